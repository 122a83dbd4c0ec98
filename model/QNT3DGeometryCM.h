#ifndef QNT3DGEOMETRYCM_H
#define QNT3DGEOMETRYCM_H

#include "model/ICVectorImp_QNT3DGeomIntConstraint.h"
#include "model/ICVectorImp_QNT3DGeomIntObject.h"
#include "model/QNTGeometry.h"
#include "model/QNTGeometryBytes.h"

class QNT3DSolution;

// The internal geometry: the objects and constraints that the cartesian models turn into
// equations, owned. A constraint added here is bound, by index, to this geometry's objects,
// axis and variables; a binding whose index names nothing here is cleared, so that no
// constraint or object keeps a pointer into the geometry it was copied from.
class QNT3DGeometryCM : public QNTGeometry {
public:
  QNT3DGeometryCM(QNT3DTolerances const& tolerances, QNT3DContextOptions const& options);
  QNT3DGeometryCM(QNT3DGeometryCM const& other);
  QNT3DGeometryCM& operator=(QNT3DGeometryCM const& other);
  ~QNT3DGeometryCM() override;

  using QNTGeometry::addConstraint;
  using QNTGeometry::addObject;

  QNT3DGeomObject* getObject(unsigned int index) override { return getObjectInt(index); }
  QNT3DGeomObject const* getObject(unsigned int index) const override { return getObjectInt(index); }
  QNT3DGeomConstraint* getConstraint(unsigned int index) override { return getConstraintInt(index); }
  QNT3DGeomConstraint const* getConstraint(unsigned int index) const override { return getConstraintInt(index); }
  unsigned int getNbOfObjects() const override { return objects_.Count(); }
  unsigned int getNbOfConstraints() const override { return constraints_.Count(); }
  char const* stype() const override { return "QNT3DGeometryCM"; }
  QNTGeometry* clone() const override { return cloneInt(); }
  bool setConstraintArg(QNT3DGeomConstraint* constraint, unsigned int position, unsigned int object) override;
  int setConstraintAxis(QNT3DGeomConstraint* constraint, unsigned int object) override;
  QNT3DGeomIntConstraint* addConstraint(QNT3DGeomConstraint::ConstraintType type) override;
  QNT3DGeomIntObject* addObject(QNT3DGeomObject::ObjectType type) override;
  QNT3DGeomIntConstraint* addConstraint(QNTString const& className) override;
  QNT3DGeomIntObject* addObject(QNTString const& className) override;
  virtual QNT3DGeometryCM* cloneInt() const;

  // False while no constraint ever added keeps help points: the passes over the constraints'
  // help points can then be left out.
  bool mayHoldHelpPoints() const { return helpPointsKept_; }
  unsigned char isInconsistent() const { return inconsistent_; }
  void setInconsistentFlag(unsigned char flag) { inconsistent_ = flag; }
  // Inline and without the virtual counts: the solve of every cut part reads its items by the
  // dozen.
  QNT3DGeomIntObject* getObjectInt(unsigned int index) {
    return index < objects_.Count() ? objects_[index] : nullptr;
  }
  QNT3DGeomIntObject const* getObjectInt(unsigned int index) const {
    return index < objects_.Count() ? objects_[index] : nullptr;
  }
  QNT3DGeomIntConstraint* getConstraintInt(unsigned int index) {
    return index < constraints_.Count() ? constraints_[index] : nullptr;
  }
  QNT3DGeomIntConstraint const* getConstraintInt(unsigned int index) const {
    return index < constraints_.Count() ? constraints_[index] : nullptr;
  }

  // Ends the objects and constraints; the rigid sets and variables stay.
  void clearGeometry();
  // Ends everything, as the destructor does, and is as newly made with the same tolerances and
  // options, but keeps its storage: a geometry refilled for part after part of a solve takes
  // and gives back no memory for its vectors and first blocks.
  void emptyGeometry();

  // Adopts the object (index = position); null, the caller keeping it, when it cannot be added.
  QNT3DGeomIntObject* addObject(QNT3DGeomIntObject* object);
  // Adds a copy in a rigid set of this geometry: rigidSet >= 0 that set (none when out of
  // range); -1 none; below -1 the set at the source object's set position or, with a source
  // geometry, first the set whose global index is that position. The copy keeps the name.
  QNT3DGeomIntObject* addObject(QNT3DGeomIntObject const& object, QNT3DGeometryCM const* source, int rigidSet);
  // Adds a copy bound to this geometry by the source's indices and names it.
  QNT3DGeomIntConstraint* addConstraint(QNT3DGeomIntConstraint const& constraint);
  // Adopts the constraint, binds it by its own indices and names it; null, the caller keeping
  // it, when it cannot be added.
  QNT3DGeomIntConstraint* addConstraint(QNT3DGeomIntConstraint* constraint);
  // A copy to be adopted by this geometry alone, made in its room where the class allows: no
  // allocation of its own per constraint. One that is not adopted goes to endCopy.
  QNT3DGeomIntConstraint* copyToAdopt(QNT3DGeomIntConstraint const& constraint) {
    return constraint.cloneIntIn(room_);
  }
  void endCopy(QNT3DGeomIntConstraint& copy) { end(copy); }
  // Appends copies of the other's objects (in the rigid sets at the same positions) and
  // constraints (keeping index and name).
  void init(QNT3DGeometryCM const& other);

  // Solved parameters, rigid motions, free variables and help points into the geometry. 0
  // when the counts differ (nothing written), a parameter vector or motion is refused, or a
  // fixed variable would move: an angle by more than the angular tolerance modulo whole turns,
  // any other by more than the linear tolerance. What was written before a refusal stays.
  int applySolution(QNT3DSolution const& solution);

private:
  QNT3DGeomIntConstraint* appendConstraint(QNT3DGeomIntConstraint* constraint);
  void noteHelpPoints(QNT3DGeomIntConstraint const& constraint) {
    helpPointsKept_ = helpPointsKept_ || constraint.keepsHelpPoints();
  }
  // Binds target's axis, arguments and variables to this geometry's items at the indices that
  // source holds; an index that names nothing here clears the binding.
  void rebind(QNT3DGeomIntConstraint& target, QNT3DGeomIntConstraint const& source);
  QNT3DGeoRigidSet* rigidSetForCopy(QNT3DGeomIntObject const& object, QNT3DGeometryCM const* source, int rigidSet);
  bool acceptsFixedVariable(QNT3DIntVariable const& variable, double solved, bool angle) const;

  unsigned char inconsistent_;
  // Set for good by the first constraint that keeps help points; removing it leaves it set.
  bool helpPointsKept_ = false;
  Doubling<ICVectorImp_QNT3DGeomIntObject> objects_;
  Doubling<ICVectorImp_QNT3DGeomIntConstraint> constraints_;
  // Where the objects and constraints that the geometry creates are made, and its copies of
  // those whose classes can be copied there.
  QNTGeometryBytes room_;
};

#endif
