#ifndef QNT3DGEOMETRYEXT_H
#define QNT3DGEOMETRYEXT_H

#include "model/ICVectorImp_QNT3DGeomExtConstraint.h"
#include "model/ICVectorImp_QNT3DGeomExtObject.h"
#include "model/QNTGeometry.h"
#include "model/QNTGeometryBytes.h"

class QNT3DGeometryCM;

// The external geometry: the objects and constraints as the caller of the solver gave them,
// owned. It converts into the internal geometry that the solver works on, settling on the way
// the constraints that lie inside one rigid body.
class QNT3DGeometryExt : public QNTGeometry {
public:
  // Status bits of a constraint: violated (or inconsistent), and satisfied without equations.
  static constexpr unsigned int STATUS_INCONSISTENT = 2;
  static constexpr unsigned int STATUS_SETTLED = 12;

  QNT3DGeometryExt(QNT3DTolerances const& tolerances, QNT3DContextOptions const& options);
  QNT3DGeometryExt(QNT3DGeometryExt const& other);
  QNT3DGeometryExt& operator=(QNT3DGeometryExt const&) = delete;
  ~QNT3DGeometryExt() override;

  using QNTGeometry::addConstraint;
  using QNTGeometry::addObject;

  QNT3DGeomObject* getObject(unsigned int index) override { return getObjectExt(index); }
  QNT3DGeomObject const* getObject(unsigned int index) const override { return getObjectExt(index); }
  QNT3DGeomConstraint* getConstraint(unsigned int index) override { return getConstraintExt(index); }
  QNT3DGeomConstraint const* getConstraint(unsigned int index) const override { return getConstraintExt(index); }
  unsigned int getNbOfObjects() const override { return objects_.Count(); }
  unsigned int getNbOfConstraints() const override { return constraints_.Count(); }
  char const* stype() const override { return "QNT3DGeometryExt"; }
  QNTGeometry* clone() const override { return cloneExt(); }
  bool setConstraintArg(QNT3DGeomConstraint* constraint, unsigned int position, unsigned int object) override;
  int setConstraintAxis(QNT3DGeomConstraint* constraint, unsigned int object) override;
  QNT3DGeomExtConstraint* addConstraint(QNT3DGeomConstraint::ConstraintType type) override;
  QNT3DGeomExtObject* addObject(QNT3DGeomObject::ObjectType type) override;
  QNT3DGeomExtConstraint* addConstraint(QNTString const& className) override;
  QNT3DGeomExtObject* addObject(QNTString const& className) override;
  virtual QNT3DGeometryExt* cloneExt() const;

  QNT3DGeomExtObject* getObjectExt(unsigned int index);
  QNT3DGeomExtObject const* getObjectExt(unsigned int index) const;
  QNT3DGeomExtConstraint* getConstraintExt(unsigned int index);
  QNT3DGeomExtConstraint const* getConstraintExt(unsigned int index) const;

  // Deletes the objects and constraints; the rigid sets and variables stay.
  void clearGeometry();
  // Appends copies of the other's objects and constraints, bound to this geometry's items at
  // the same indices.
  void init(QNT3DGeometryExt const& other);

  // A white-box equation over n variables of this geometry named by their indices; null for
  // no variables, more than the geometry has, an index that names none, or a failed creation.
  QNT3DGeomExtConstraint* addWhiteBox(unsigned int n, unsigned int const* variables, QNTString const& text);

  // Converts into target, a new empty internal geometry, and writes the internal indices and
  // settling statuses back into this geometry's items. Without either flag (a plain solve)
  // and with nothing fixed, the rigid set in the most two-argument constraints is fixed.
  // 0 when an item has no internal counterpart or cannot be added; target is then to be
  // discarded. A violated constraint inside one body marks target inconsistent and is no failure.
  int getCMGeometry(QNT3DGeometryCM& target, unsigned char forMovingUnderConstraints,
                    unsigned char forDiagnostics) const;

protected:
  // Takes over a new constraint: appended, indexed and named; deleted and null when the
  // append fails. The creating operations end here.
  QNT3DGeomExtConstraint* appendConstraint(QNT3DGeomExtConstraint* constraint);

private:
  // Null for a negative index too.
  QNT3DGeomExtObject const* objectAt(int index) const;
  bool convertRigidSets(QNT3DGeometryCM& target) const;
  bool convertVariables(QNT3DGeometryCM& target) const;
  bool convertObjects(QNT3DGeometryCM& target, bool& fixedFound) const;
  bool convertConstraints(QNT3DGeometryCM& target) const;
  // Settles c when it lies inside one rigid body (true); false when it is to be converted.
  // failed is set when an argument lies in no rigid set.
  bool settleInsideOneBody(QNT3DGeomExtConstraint& c, QNT3DGeometryCM& target, bool& failed) const;
  bool convertConstraint(QNT3DGeomExtConstraint& c, QNT3DGeometryCM& target) const;
  bool isFreeFormArgument(QNT3DGeomExtObject const& argument, QNT3DGeometryCM const& target) const;

  Doubling<ICVectorImp_QNT3DGeomExtObject> objects_;
  Doubling<ICVectorImp_QNT3DGeomExtConstraint> constraints_;
  // Where the objects and constraints that the geometry creates are made.
  QNTGeometryBytes room_;
};

#endif
