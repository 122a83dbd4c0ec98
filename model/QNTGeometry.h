#ifndef QNTGEOMETRY_H
#define QNTGEOMETRY_H

#include "foundation/ICVectorImp.h"
#include "foundation/Math3Point.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTString.h"
#include "model/ICVectorImp_QNT3DGeoRigidSet.h"
#include "model/ICVectorImp_QNT3DIntVariable.h"
#include "model/QNT3DGeomConstraint.h"
#include "model/QNT3DGeomObject.h"
#include "model/QNTGeometryItemBlocks.h"
#include "model/QNTOrientation.h"

class QNT3DBlackBox;
class QNT3DContextOptions;
class QNT3DTransformation;
class QNT3DTransformations;

// What both geometry containers share: the owned rigid sets and variables, the tolerances and
// the solver context's options (shared, never owned). Objects and constraints live in the
// derived classes and are reached through the virtual operations below, in this order.
class QNTGeometry {
public:
  // The second argument of a constraint that has only one.
  static constexpr unsigned int NO_SECOND_ARGUMENT = 0xFFFFFFFFu;

  QNTGeometry(QNT3DTolerances const& tolerances, QNT3DContextOptions const& options);
  // Deep copies of the rigid sets and variables; the options are shared.
  QNTGeometry(QNTGeometry const& other);
  QNTGeometry& operator=(QNTGeometry const&) = delete;
  virtual ~QNTGeometry();

  virtual QNT3DGeomObject* getObject(unsigned int index) = 0;
  virtual QNT3DGeomObject const* getObject(unsigned int index) const = 0;
  virtual QNT3DGeomConstraint* getConstraint(unsigned int index) = 0;
  virtual QNT3DGeomConstraint const* getConstraint(unsigned int index) const = 0;
  virtual unsigned int getNbOfObjects() const = 0;
  virtual unsigned int getNbOfConstraints() const = 0;
  virtual char const* stype() const = 0;
  virtual QNTGeometry* clone() const = 0;
  virtual bool setConstraintArg(QNT3DGeomConstraint* constraint, unsigned int position, unsigned int object) = 0;
  virtual int setConstraintAxis(QNT3DGeomConstraint* constraint, unsigned int object) = 0;
  // Created by the layer's factory, appended, indexed (constraints also named); null on failure.
  virtual QNT3DGeomConstraint* addConstraint(QNT3DGeomConstraint::ConstraintType type) = 0;
  virtual QNT3DGeomObject* addObject(QNT3DGeomObject::ObjectType type) = 0;
  virtual QNT3DGeomConstraint* addConstraint(QNTString const& className) = 0;
  virtual QNT3DGeomObject* addObject(QNTString const& className) = 0;

  // Appends deep copies of the other's rigid sets and variables and takes its tolerances.
  void init(QNTGeometry const& other);
  // Destroys the rigid sets and variables; objects and constraints are the derived classes'.
  void clearGeometry();
  // As clearGeometry, but the storage stays for the next sets and variables.
  void emptyGeometry();

  unsigned int getNbOfRigidSets() const { return rigidSets_.Count(); }
  unsigned int getNbOfVariables() const { return variables_.Count(); }
  // Inline: the solve of every cut part reads its sets and variables by the dozen.
  QNT3DGeoRigidSet* getRigidSet(unsigned int index) {
    return index < getNbOfRigidSets() ? rigidSets_[index] : nullptr;
  }
  QNT3DGeoRigidSet const* getRigidSet(unsigned int index) const {
    return index < getNbOfRigidSets() ? rigidSets_[index] : nullptr;
  }
  QNT3DIntVariable* getVariable(unsigned int index) {
    return index < getNbOfVariables() ? variables_[index] : nullptr;
  }
  QNT3DIntVariable const* getVariable(unsigned int index) const {
    return index < getNbOfVariables() ? variables_[index] : nullptr;
  }
  QNT3DTolerances const& getTolerances() const { return tolerances_; }
  void setTolerances(QNT3DTolerances const& tolerances) { tolerances_ = tolerances; }
  QNT3DContextOptions const& getContextOptions() const { return *options_; }
  double getLinearTolerance() const { return tolerances_.getLinearTolerance(); }
  double getAngularTolerance() const { return tolerances_.getAngularTolerance(); }
  void setLinearTolerance(double value) { tolerances_.setLinearTolerance(value); }
  void setAngularTolerance(double value) { tolerances_.setAngularTolerance(value); }
  void setAdditionalCoefTolerance(double value) { tolerances_.setAdditionalCoef(value); }

  // Point then vector of the object into six doubles; nothing for a null array or object.
  void getObjectCoord(unsigned int index, double* coordinates) const;
  // The position of the rigid set with that global index, or, when no set carries one, the
  // index itself while it names a set; -1 otherwise (and for every negative index).
  int findRigidSet(int globalIndex) const;

  // Named "r" and "v" followed by the new count.
  QNT3DGeoRigidSet* addRigidSet();
  QNT3DIntVariable* addVariable(double value, unsigned char fixed);
  // A new object of the kind in rigid set rigidSet: point from parameters 0-2 and vector from
  // 3-5 where the kind has them (origin and zero vector without parameters), a copy of the box
  // when one is given. Null, with nothing added, when the set does not exist or a step fails.
  QNT3DGeomObject* addObject(QNT3DGeomObject::ObjectType type, unsigned int rigidSet, double const* parameters,
                             QNT3DBlackBox const* blackBox);
  // A constraint between objects first and second (NO_SECOND_ARGUMENT for none), with an axis
  // object when axis > -1 and parameters 0 and 1 (0.0 without the array). Null for an argument
  // or axis that names no object and when the layer cannot create the type.
  QNT3DGeomConstraint* addConstraint(QNT3DGeomConstraint::ConstraintType type, unsigned int first, unsigned int second,
                                     QNTOrientation firstOrientation, QNTOrientation secondOrientation,
                                     QNTAlignment alignment, QNTMeasureMode firstMode, QNTMeasureMode secondMode,
                                     int axis, double const* parameters, unsigned char alreadyPerpendicular);
  // The same with the public interface's codes: orientations, alignment, measure modes in
  // that order, missing ones 0; reverse swaps the two orientations.
  QNT3DGeomConstraint* addConstraint(QNT3DGeomConstraint::ConstraintType type, unsigned int first, unsigned int second,
                                     unsigned int const* codes, int numberOfCodes, unsigned char reverse, int axis,
                                     double const* parameters, unsigned char alreadyPerpendicular);

  // Point p -> M p + t in parameters 0-2, vector v -> M v in 3-5.
  static void applyTransfoToParams(QNT3DTransformation const* transformation, double* parameters);
  int applyTransfoToObject(unsigned int index, QNT3DTransformation const& transformation);
  // Moves every object of the set, then the set itself; 0 at the first failure.
  int applyTransfoToRigidSet(unsigned int index, QNT3DTransformation const& transformation);
  // Motion k to rigid set k for every set, with the result of calling applyTransfoToRigidSet
  // for k = 0, 1, ..., in one pass over the objects. 0 when there are fewer motions than sets.
  int applyTransfosToRigidSets(QNT3DTransformations const& transformations);
  // Unit directions (0 at the first object that has none), then constraint angles in range.
  int normalizeObjects();

  // The largest constraint violation in multiples of the tolerances; with stopAtViolation the
  // scan ends once the maximum exceeds 1.0.
  double calcDiscrepancy(unsigned char stopAtViolation) const;
  // The mean of the set's objects' points; with point-like objects (points, circles, spheres)
  // the others contribute their point nearest to the mean of those. 0 for no such set.
  unsigned char calcRScenterOfGravity(int rigidSet, Math3Point& centre, unsigned char& hasPointLike) const;

protected:
  // A geometry's pointer vector: no slots until the first item, then a few, doubled whenever
  // it is full, so that a small geometry stays small (an empty one allocates nothing; geometries
  // are copied for every part of a solve) and a large one is still built in linear time.
  // Reserve sizes it once for a known count. Its capacity is never seen outside the geometry.
  template <class Vector>
  class Doubling : public Vector {
  public:
    static constexpr unsigned int FIRST_CAPACITY = 8;
    Doubling() : Vector(0, FIRST_CAPACITY) {}
    unsigned int NextDelta(unsigned int n) override {
      unsigned int const stepped = Vector::NextDelta(n);
      return stepped > this->Limit() ? stepped : this->Limit();
    }
    void Reserve(unsigned int count) {
      if (count > this->Limit()) this->Resize(count);
    }
  };

  // The automatic name of an item: its class prefix followed by its class's live count now.
  template <class Item>
  static void nameByClass(Item& item) {
    item.setNumberedName(item.prefix(), static_cast<unsigned int>(item.nObjects()));
  }
  // Objects and constraints are made in the derived geometry's room where their classes allow
  // (see QNTGeometryBytes), else on the heap; these end either kind.
  //
  // Ends an item: in place when it was made in the room (whose memory is released later),
  // else deleted.
  template <class Item>
  static void end(Item& item, void* = nullptr) {
    if (item.isMadeInRoom())
      item.~Item();
    else
      delete &item;
  }
  // Ends every item of the vector and empties it.
  template <class Item>
  static void endAll(ICVectorImp<Item>& items) {
    items.ForEach(end<Item>, nullptr, 0, items.Limit());
    items.Flush(0);
  }
  // Appends an item made for the geometry, index = position; ends it and answers null when it
  // cannot be appended (and null for none).
  template <class Item>
  static Item* appendMade(ICVectorImp<Item>& items, Item* item) {
    if (item == nullptr) return nullptr;
    if (!items.Add(item)) {
      end(*item);
      return nullptr;
    }
    item->setIdx(static_cast<int>(items.Count()) - 1);
    return item;
  }

private:
  // Appends an item just made in the blocks; destroys it and answers null when it cannot be
  // appended (and null for none).
  template <class Item>
  static Item* keep(ICVectorImp<Item>& items, QNTGeometryItemBlocks<Item>& blocks, Item* item) {
    if (item == nullptr) return nullptr;
    if (!items.Add(item)) {
      blocks.dropLast();
      return nullptr;
    }
    return item;
  }

  // The vectors point into the blocks, which own the sets and variables.
  Doubling<ICVectorImp_QNT3DGeoRigidSet> rigidSets_;
  Doubling<ICVectorImp_QNT3DIntVariable> variables_;
  QNTGeometryItemBlocks<QNT3DGeoRigidSet> rigidSetBlocks_;
  QNTGeometryItemBlocks<QNT3DIntVariable> variableBlocks_;
  QNT3DTolerances tolerances_;
  QNT3DContextOptions const* options_;
};

#endif
