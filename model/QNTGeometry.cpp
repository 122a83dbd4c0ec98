/*
 * Fills, copies, moves and measures a geometry made of rigid sets, variables, objects and
 * constraints. Sets and variables are built in item blocks and listed in pointer vectors, so
 * adding, copying and clearing must keep each vector and its blocks in step. Objects and
 * constraints are reached by index through virtual calls, and an object belongs to the set whose
 * position equals its idxRigidSet(). The adding methods check their indices before they create
 * anything, and the motion methods move a set's objects before the set itself.
 */
#include "model/QNTGeometry.h"

#include "foundation/QNT3DTransformation.h"
#include "foundation/QNT3DTransformations.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DBlackBox.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DIntVariable.h"
#include "model/QNTCounterpartCodes.h"

namespace {

// Internal points, circles and spheres: objects that have a centre of their own.
bool isPointLike(QNT3DGeomObject::ObjectType type) {
  return type == QNT3DGeomObject::OBJ_INT_POINT || type == QNT3DGeomObject::OBJ_INT_CIRCLE ||
         type == QNT3DGeomObject::OBJ_INT_SPHERE;
}

// Cylinders count as lines because representativePoint needs just their axis, not their radius.
bool isLineLike(QNT3DGeomObject::ObjectType type) {
  return type == QNT3DGeomObject::OBJ_EXT_LINE || type == QNT3DGeomObject::OBJ_EXT_CYLINDER ||
         type == QNT3DGeomObject::OBJ_INT_LINE || type == QNT3DGeomObject::OBJ_INT_CYLINDER;
}

bool isPlane(QNT3DGeomObject::ObjectType type) {
  return type == QNT3DGeomObject::OBJ_EXT_PLANE || type == QNT3DGeomObject::OBJ_INT_PLANE;
}

// The point by which a non point-like object joins a centre of gravity around the mean p of
// the point-like ones: the foot of p on a line or axis, its projection on a plane.
Math3Point representativePoint(QNT3DGeomObject const& object, Math3Point const& p) {
  // Both projections below hold only for a unit v, so objects should have been through
  // normalizeObjects first. With q = (0,0,0), v = (0,0,1) and p = (1,2,5), a line gives (0,0,5)
  // and a plane gives (1,2,0). Kinds that are neither answer with their own point.
  Math3Point const q = object.point();
  Math3Vector const v = object.vector();
  if (isLineLike(object.type())) return q + ((p - q) * v) * v;
  if (isPlane(object.type())) return p + ((q - p) * v) * v;
  return q;
}

// The model's code for interface code i of the list, 0 when the list is shorter.
template <class Map>
int codeAt(unsigned int const* codes, int count, int i, Map map) {
  // A missing code gives 0 without going through map, which matters for measure modes: there a
  // code that is present but unknown gives 2, not 0.
  return codes != nullptr && i < count ? map(codes[i]) : 0;
}

}  // namespace

// Keeps the address of the options, so they must outlive this geometry and its copies.
QNTGeometry::QNTGeometry(QNT3DTolerances const& tolerances, QNT3DContextOptions const& options)
    : tolerances_(tolerances),
      options_(&options) {}

QNTGeometry::QNTGeometry(QNTGeometry const& other)
    : tolerances_(other.tolerances_),
      options_(other.options_) {
  // init touches just this class's own members and makes no virtual call, so it can run while the
  // derived part is not yet constructed.
  init(other);
}

QNTGeometry::~QNTGeometry() { clearGeometry(); }

void QNTGeometry::init(QNTGeometry const& other) {
  // The vectors are sized for the total, the blocks for the newcomers alone: with 3 sets here and
  // 5 to copy, the vector is asked for 8 slots and the blocks for 5 items.
  rigidSets_.Reserve(getNbOfRigidSets() + other.getNbOfRigidSets());
  variables_.Reserve(getNbOfVariables() + other.getNbOfVariables());
  rigidSetBlocks_.reserve(other.getNbOfRigidSets());
  variableBlocks_.reserve(other.getNbOfVariables());
  for (unsigned int i = 0; i < other.getNbOfRigidSets(); ++i) {
    QNT3DGeoRigidSet const* rigidSet = other.rigidSets_[i];
    // A null entry in the source is skipped, so the copies after it sit one position lower than
    // their originals.
    if (rigidSet != nullptr) keep(rigidSets_, rigidSetBlocks_, rigidSetBlocks_.make(*rigidSet));
  }
  for (unsigned int i = 0; i < other.getNbOfVariables(); ++i) {
    QNT3DIntVariable const* variable = other.variables_[i];
    if (variable != nullptr) keep(variables_, variableBlocks_, variableBlocks_.make(*variable));
  }
  tolerances_ = other.tolerances_;
}

void QNTGeometry::clearGeometry() {
  // The pointer lists are emptied before the items they point to are destroyed, so no list holds a
  // dangling pointer.
  rigidSets_.Flush(0);
  variables_.Flush(0);
  rigidSetBlocks_.clear();
  variableBlocks_.clear();
}

void QNTGeometry::emptyGeometry() {
  rigidSets_.Flush(0);
  variables_.Flush(0);
  // empty() is an action here, not a query: it destroys the items, frees the later blocks and
  // keeps the first for reuse. Pointers handed out earlier become invalid all the same.
  rigidSetBlocks_.empty();
  variableBlocks_.empty();
}

void QNTGeometry::getObjectCoord(unsigned int index, double* coordinates) const {
  QNT3DGeomObject const* object = getObject(index);
  if (coordinates == nullptr || object == nullptr) return;
  object->point().getCoord(coordinates);
  object->vector().getCoord(coordinates + 3);
}

int QNTGeometry::findRigidSet(int globalIndex) const {
  // A negative index names no set, also where positions stand in for global indices.
  if (globalIndex < 0) return -1;
  // An index of -1 marks a set without a global index; one set that has one is enough to switch
  // off the lookup by position.
  bool anyGlobal = false;
  for (unsigned int i = 0; i < getNbOfRigidSets() && !anyGlobal; ++i) anyGlobal = rigidSets_[i]->idxGlobal() != -1;
  // With three unmarked sets, 2 gives 2 and 3 gives -1.
  if (!anyGlobal) return static_cast<unsigned int>(globalIndex) < getNbOfRigidSets() ? globalIndex : -1;
  // The first match wins. For sets with global indices -1 and 7, asking for 7 gives 1, and asking
  // for 0 gives -1 although position 0 exists.
  for (unsigned int i = 0; i < getNbOfRigidSets(); ++i)
    if (rigidSets_[i]->idxGlobal() == globalIndex) return static_cast<int>(i);
  return -1;
}

QNT3DGeoRigidSet* QNTGeometry::addRigidSet() {
  // The count before appending is the new set's index, while its name counts from one: the first
  // set has index 0 and the name r1.
  unsigned int const n = getNbOfRigidSets();
  QNT3DGeoRigidSet* rigidSet =
      keep(rigidSets_, rigidSetBlocks_, rigidSetBlocks_.make(*options_, static_cast<int>(n), QNTString(), 0, -1, nullptr));
  if (rigidSet != nullptr) rigidSet->setNumberedName("r", n + 1);
  return rigidSet;
}

QNT3DIntVariable* QNTGeometry::addVariable(double value, unsigned char fixed) {
  unsigned int const n = getNbOfVariables();
  QNT3DIntVariable* variable = keep(variables_, variableBlocks_, variableBlocks_.make(*options_, value, fixed, -1));
  if (variable == nullptr) return nullptr;
  variable->setIdx(static_cast<int>(n));
  variable->setNumberedName("v", n + 1);
  return variable;
}

QNT3DGeomObject* QNTGeometry::addObject(QNT3DGeomObject::ObjectType type, unsigned int rigidSet,
                                        double const* parameters, QNT3DBlackBox const* blackBox) {
  if (rigidSet >= getNbOfRigidSets()) return nullptr;
  // The box is copied first, so that a failed copy leaves nothing behind in the geometry or
  // in the rigid set's counts.
  QNT3DBlackBox* box = nullptr;
  if (blackBox != nullptr) {
    box = blackBox->clone();
    if (box == nullptr) return nullptr;
  }
  QNT3DGeomObject* object = addObject(type);
  if (object == nullptr) {
    delete box;
    return nullptr;
  }
  // The virtual addObject has already appended the object, so its position is the new count less
  // one.
  object->setIdx(static_cast<int>(getNbOfObjects()) - 1);
  double const zeros[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  double const* p = parameters != nullptr ? parameters : zeros;
  // The parameter count tells what the kind has: more than 2 means a point, more than 5 also a
  // vector. The caller's array must be that long; for a kind with three parameters, entries 3 to 5
  // are not read.
  if (object->getNbOfParameters() > 2) object->setPoint(Math3Point(p[0], p[1], p[2]));
  if (object->getNbOfParameters() > 5) object->setVector(Math3Vector(p[3], p[4], p[5]));
  object->setRigidSet(rigidSets_[rigidSet]);
  if (box != nullptr) {
    object->setBlackBox(box);
    // A kind without a box ignores it; the copy must not be lost.
    if (object->blackBox() != box) delete box;
  }
  // The number comes from the class's live count, not from the position in this geometry, so the
  // two can differ.
  nameByClass(*object);
  return object;
}

QNT3DGeomConstraint* QNTGeometry::addConstraint(QNT3DGeomConstraint::ConstraintType type, unsigned int first,
                                                unsigned int second, QNTOrientation firstOrientation,
                                                QNTOrientation secondOrientation, QNTAlignment alignment,
                                                QNTMeasureMode firstMode, QNTMeasureMode secondMode, int axis,
                                                double const* parameters, unsigned char alreadyPerpendicular) {
  // All indices are checked before the constraint is created, so a refused call leaves the
  // geometry unchanged.
  unsigned int const n = getNbOfObjects();
  if (first >= n) return nullptr;
  if (second != NO_SECOND_ARGUMENT && second >= n) return nullptr;
  // The comparison is signed so that a negative axis passes as "no axis"; compared as unsigned, -1
  // would become a huge index and be refused.
  if (axis >= static_cast<long>(n)) return nullptr;
  QNT3DGeomConstraint* constraint = addConstraint(type);
  if (constraint == nullptr) return nullptr;
  setConstraintArg(constraint, 0, first);
  if (second != NO_SECOND_ARGUMENT) setConstraintArg(constraint, 1, second);
  constraint->setOrient(0, firstOrientation);
  constraint->setOrient(1, secondOrientation);
  constraint->setMMode(0, firstMode);
  constraint->setMMode(1, secondMode);
  constraint->setAlignment(alignment);
  if (axis > -1) setConstraintAxis(constraint, static_cast<unsigned int>(axis));
  nameByClass(*constraint);
  constraint->setParam(0, parameters != nullptr ? parameters[0] : 0.0);
  constraint->setParam(1, parameters != nullptr ? parameters[1] : 0.0);
  constraint->setAlreadyPerpendecular(alreadyPerpendicular);
  return constraint;
}

QNT3DGeomConstraint* QNTGeometry::addConstraint(QNT3DGeomConstraint::ConstraintType type, unsigned int first,
                                                unsigned int second, unsigned int const* codes, int numberOfCodes,
                                                unsigned char reverse, int axis, double const* parameters,
                                                unsigned char alreadyPerpendicular) {
  // Codes {1, 2, 3} give orientations 2 and 3 and alignment 1, and both measure modes stay 0
  // because the list ends before them.
  QNTOrientation firstOrientation = codeAt(codes, numberOfCodes, 0, getRespectiveOrientation);
  QNTOrientation secondOrientation = codeAt(codes, numberOfCodes, 1, getRespectiveOrientation);
  QNTAlignment const alignment = codeAt(codes, numberOfCodes, 2, getRespectiveAlignment);
  QNTMeasureMode const firstMode = codeAt(codes, numberOfCodes, 3, getRespectiveMeasureMode);
  QNTMeasureMode const secondMode = codeAt(codes, numberOfCodes, 4, getRespectiveMeasureMode);
  // Just the orientations trade places; the arguments and measure modes keep theirs.
  if (reverse) {
    QNTOrientation const swapped = firstOrientation;
    firstOrientation = secondOrientation;
    secondOrientation = swapped;
  }
  return addConstraint(type, first, second, firstOrientation, secondOrientation, alignment, firstMode, secondMode, axis,
                       parameters, alreadyPerpendicular);
}

void QNTGeometry::applyTransfoToParams(QNT3DTransformation const* transformation, double* parameters) {
  if (transformation == nullptr || parameters == nullptr) return;
  QNT3x3Matrix const& m = transformation->getMatrix();
  // Both results are complete before anything is written back, so every new coordinate is computed
  // from old ones. The translation is left out for the vector, since a direction does not shift. A
  // quarter turn about z with shift (1,0,0) takes point (1,0,0) to (1,1,0) and vector (1,0,0) to
  // (0,1,0).
  Math3Vector const p = m * Math3Vector(parameters[0], parameters[1], parameters[2]) + transformation->getVector();
  Math3Vector const v = m * Math3Vector(parameters[3], parameters[4], parameters[5]);
  p.getCoord(parameters);
  v.getCoord(parameters + 3);
}

int QNTGeometry::applyTransfoToObject(unsigned int index, QNT3DTransformation const& transformation) {
  QNT3DGeomObject* object = getObject(index);
  if (object == nullptr) return 0;
  object->applyTransfo(transformation);
  return 1;
}

int QNTGeometry::applyTransfoToRigidSet(unsigned int index, QNT3DTransformation const& transformation) {
  if (index >= getNbOfRigidSets()) return 0;
  // Every call scans all objects, so to move all sets applyTransfosToRigidSets is the cheaper way.
  for (unsigned int i = 0; i < getNbOfObjects(); ++i) {
    QNT3DGeomObject const* object = getObject(i);
    if (object == nullptr || object->idxRigidSet() != static_cast<int>(index)) continue;
    if (!applyTransfoToObject(i, transformation)) return 0;
  }
  rigidSets_[index]->applyTransfo(transformation);
  return 1;
}

int QNTGeometry::applyTransfosToRigidSets(QNT3DTransformations const& transformations) {
  unsigned int const sets = getNbOfRigidSets();
  // Surplus motions are ignored; too few are refused before anything has moved.
  if (transformations.Count() < sets) return 0;
  // One pass in object order: a motion changes only its own object (or set), and moving an
  // object that is there cannot fail, so this is what set after set would do, without
  // grouping the objects first.
  for (unsigned int i = 0; i < getNbOfObjects(); ++i) {
    QNT3DGeomObject const* object = getObject(i);
    // An object whose index names no set stays where it is, and the check also keeps the lookup in
    // transformations within range.
    if (object == nullptr || object->idxRigidSet() < 0 || static_cast<unsigned int>(object->idxRigidSet()) >= sets)
      continue;
    if (!applyTransfoToObject(i, transformations[static_cast<unsigned int>(object->idxRigidSet())])) return 0;
  }
  // Sets without objects get their motion here too.
  for (unsigned int k = 0; k < sets; ++k) rigidSets_[k]->applyTransfo(transformations[k]);
  return 1;
}

int QNTGeometry::normalizeObjects() {
  for (unsigned int i = 0; i < getNbOfObjects(); ++i) {
    QNT3DGeomObject* object = getObject(i);
    // A missing object or a direction the length limit rejects ends the work at once: objects
    // before it are already normalized, and no constraint angle has been touched.
    if (object == nullptr || !object->normalizeVector(QNTMinInitialNormalLength)) return 0;
  }
  for (unsigned int i = 0; i < getNbOfConstraints(); ++i) {
    QNT3DGeomConstraint* constraint = getConstraint(i);
    if (constraint != nullptr) constraint->normalizeAngle(getAngularTolerance());
  }
  return 1;
}

double QNTGeometry::calcDiscrepancy(unsigned char stopAtViolation) const {
  double largest = 0.0;
  for (unsigned int i = 0; i < getNbOfConstraints(); ++i) {
    QNT3DGeomConstraint const* constraint = getConstraint(i);
    if (constraint == nullptr) continue;
    double const d = QNTFabs(constraint->calcDiscrepancy(tolerances_));
    if (d > largest) largest = d;
    // A stopped scan returns a value above 1.0 that need not be the maximum: for 0.4, 1.7 and 3.2
    // it gives 1.7, the full scan 3.2. Exactly 1.0 does not stop it.
    if (stopAtViolation && largest > 1.0) break;
  }
  return largest;
}

unsigned char QNTGeometry::calcRScenterOfGravity(int rigidSet, Math3Point& centre, unsigned char& hasPointLike) const {
  // On this return centre and hasPointLike are left as the caller had them.
  if (rigidSet < 0 || static_cast<unsigned int>(rigidSet) >= getNbOfRigidSets()) return 0;
  // First pass: the point-like objects' mean, which the others are projected towards.
  Math3Vector pointLikeSum(0.0);
  unsigned int pointLike = 0;
  unsigned int others = 0;
  for (unsigned int i = 0; i < getNbOfObjects(); ++i) {
    QNT3DGeomObject const* object = getObject(i);
    if (object == nullptr || object->idxRigidSet() != rigidSet) continue;
    if (isPointLike(object->type())) {
      pointLikeSum += object->point() - Math3Point();
      ++pointLike;
    } else {
      ++others;
    }
  }
  hasPointLike = pointLike > 0 ? 1 : 0;
  Math3Point const mean = pointLike > 0 ? Math3Point() + pointLikeSum / pointLike : Math3Point();
  // The point-like objects are already in the sum, so the second pass adds the others alone and is
  // skipped when there are none.
  Math3Vector sum = pointLikeSum;
  for (unsigned int i = 0; i < getNbOfObjects() && others > 0; ++i) {
    QNT3DGeomObject const* object = getObject(i);
    if (object == nullptr || object->idxRigidSet() != rigidSet || isPointLike(object->type())) continue;
    // Without point-like objects there is no mean to project, so each object contributes its own
    // stored point.
    Math3Point const q = pointLike > 0 ? representativePoint(*object, mean) : object->point();
    sum += q - Math3Point();
  }
  unsigned int const count = pointLike + others;
  // Points (0,0,0) and (2,0,0) have mean (1,0,0); a line through (0,3,0) along x adds its foot
  // (1,3,0), and the centre is (3,3,0) / 3 = (1,1,0). A set without objects yields the default
  // point, still with result 1.
  centre = count > 0 ? Math3Point() + sum / count : Math3Point();
  return 1;
}
