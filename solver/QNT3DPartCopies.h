#ifndef QNT3DPARTCOPIES_H
#define QNT3DPARTCOPIES_H

#include <vector>

class QNT3DGeoRigidSet;
class QNT3DGeomIntConstraint;
class QNT3DGeomIntObject;
class QNT3DGeometryCM;

// Copies of a decomposed geometry's items into one of its parts, and what the decompositions
// read of the items. Every copy carries the
// item's index in the decomposed geometry as its global index, so that the part's solution
// can be mapped back.
namespace QNT3DPartCopies {

// A copy of the rigid set appended to the part (index = its position there); null on failure.
QNT3DGeoRigidSet* addRigidSet(QNT3DGeometryCM& part, QNT3DGeoRigidSet const& source, int sourceIndex);

// A copy in the part's rigid set rigidSet (-1 for none); null on failure.
QNT3DGeomIntObject* addObject(QNT3DGeometryCM& part, QNT3DGeomIntObject const& source, int sourceIndex, int rigidSet);

// A copy with the source's name whose arguments and axis are not bound yet: binding by index,
// as the container does, would name the part's objects at the source's positions. Its
// variables are bound by index to the part's variables (none when the part has no such one).
// Null on failure.
QNT3DGeomIntConstraint* addUnboundConstraint(QNT3DGeometryCM& part, QNT3DGeomIntConstraint const& source,
                                             int sourceIndex);

// Binds the copy's arguments and axis to copies[i] for the source's object i. False when an
// object of the source has no copy.
bool bindToCopies(QNT3DGeomIntConstraint& copy, QNT3DGeomIntConstraint const& source,
                  std::vector<QNT3DGeomIntObject*> const& copies);
// The same for the source's objects as objectsOf lists them.
bool bindToCopies(QNT3DGeomIntConstraint& copy, int const (&objects)[3], std::vector<QNT3DGeomIntObject*> const& copies);

// Whether a rigid set of the part is fixed.
bool holdsFixedRigidSet(QNT3DGeometryCM const& part);
// The rigid set of object `object` of g; -1 for none or no such object.
int rigidSetOf(QNT3DGeometryCM const& g, int object);
// The objects of the constraint's arguments (at most two), then of its axis; -1 where none.
void objectsOf(QNT3DGeomIntConstraint const& constraint, int (&objects)[3]);

}  // namespace QNT3DPartCopies

#endif
