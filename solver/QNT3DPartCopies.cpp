/*
 * Fills a part with copies of rigid sets, objects and constraints, each remembering its source
 * index as its global index. The steps build on one another: an object copy names its rigid set by
 * the index in the part, and a constraint goes in with neither arguments nor axis and is bound
 * afterwards through a table holding, at each source index, that object's copy. The objects a
 * constraint names must therefore be copied before it is bound.
 */
#include "solver/QNT3DPartCopies.h"

#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"

namespace QNT3DPartCopies {

namespace {

// An index outside the table gives null just like an object without a copy, so bindToCopies fails
// the same way on both.
QNT3DGeomIntObject* copyOf(std::vector<QNT3DGeomIntObject*> const& copies, int source) {
  if (source < 0 || static_cast<std::size_t>(source) >= copies.size()) return nullptr;
  return copies[static_cast<std::size_t>(source)];
}

}  // namespace

QNT3DGeoRigidSet* addRigidSet(QNT3DGeometryCM& part, QNT3DGeoRigidSet const& source, int sourceIndex) {
  QNT3DGeoRigidSet* copy = part.addRigidSet();
  if (copy == nullptr) return nullptr;
  *copy = source;
  // Both indices are set after the assignment, so nothing it brought from the source can remain in
  // them. The new set is the last one, hence the count minus one.
  copy->setIdx(static_cast<int>(part.getNbOfRigidSets()) - 1);
  copy->setIdxGlobal(sourceIndex);
  return copy;
}

QNT3DGeomIntObject* addObject(QNT3DGeometryCM& part, QNT3DGeomIntObject const& source, int sourceIndex, int rigidSet) {
  QNT3DGeomIntObject* copy = part.addObject(source, nullptr, rigidSet < 0 ? -1 : rigidSet);
  if (copy != nullptr) copy->setIdxGlobal(sourceIndex);
  return copy;
}

QNT3DGeomIntConstraint* addUnboundConstraint(QNT3DGeometryCM& part, QNT3DGeomIntConstraint const& source,
                                             int sourceIndex) {
  QNT3DGeomIntConstraint* copy = source.cloneInt();
  if (copy == nullptr) return nullptr;
  // Arguments and axis are emptied before the part receives the copy, so that addConstraint finds
  // no source index to resolve among the part's own objects.
  copy->detachArg(0);
  copy->detachArg(1);
  static_cast<QNT3DGeomConstraint*>(copy)->setAxis(static_cast<QNT3DGeomIntObject*>(nullptr));
  copy->setAxisWhenExt2CM(nullptr);
  if (part.addConstraint(copy) == nullptr) {
    // A refused copy still belongs to this function.
    delete copy;
    return nullptr;
  }
  copy->takeNameOf(source);
  copy->setIdxGlobal(sourceIndex);
  return copy;
}

bool holdsFixedRigidSet(QNT3DGeometryCM const& part) {
  for (unsigned int r = 0; r < part.getNbOfRigidSets(); ++r)
    if (part.getRigidSet(r) != nullptr && part.getRigidSet(r)->isFixed()) return true;
  return false;
}

int rigidSetOf(QNT3DGeometryCM const& g, int object) {
  QNT3DGeomIntObject const* o = object >= 0 ? g.getObjectInt(static_cast<unsigned int>(object)) : nullptr;
  return o != nullptr ? o->idxRigidSet() : -1;
}

void objectsOf(QNT3DGeomIntConstraint const& constraint, int (&objects)[3]) {
  objects[0] = objects[1] = -1;
  for (unsigned int k = 0; k < constraint.getNbOfArguments() && k < 2; ++k) objects[k] = constraint.getArgIdx(k);
  objects[2] = constraint.idxAxis();
}

bool bindToCopies(QNT3DGeomIntConstraint& copy, QNT3DGeomIntConstraint const& source,
                  std::vector<QNT3DGeomIntObject*> const& copies) {
  int objects[3];
  objectsOf(source, objects);
  return bindToCopies(copy, objects, copies);
}

bool bindToCopies(QNT3DGeomIntConstraint& copy, int const (&objects)[3], std::vector<QNT3DGeomIntObject*> const& copies) {
  for (unsigned int k = 0; k < 2; ++k) {
    // Source objects {4, -1, 7} bind argument 0 to copies[4], skip argument 1 and bind the axis to
    // copies[7]. A later failure does not undo an argument already bound.
    if (objects[k] < 0) continue;
    QNT3DGeomIntObject* target = copyOf(copies, objects[k]);
    if (target == nullptr || !copy.setArg(k, target)) return false;
  }
  int const axis = objects[2];
  if (axis < 0) return true;
  QNT3DGeomIntObject* target = copyOf(copies, axis);
  if (target == nullptr) return false;
  static_cast<QNT3DGeomConstraint&>(copy).setAxis(target);
  return true;
}

}  // namespace QNT3DPartCopies
