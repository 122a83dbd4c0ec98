// Building the external geometry from the records.
#include <cmath>
#include <vector>

#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DTypeBits.h"
#include "foundation/QNT3DOrientationInference.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomExtConstraint.h"
#include "model/QNT3DGeomExtObject.h"
#include "model/QNT3DGeometryExt.h"
#include "model/QNT3DIntVariable.h"

namespace {

constexpr unsigned int CLEARED_WITH_CONSTRAINT_MASK = 0xA;  // inconsistent, needed no equation
// A request, not a side: sketchOrientations replaces it with SIDE_PLUS or SIDE_MINUS once the
// sketch shows which one holds.
constexpr unsigned int SIDE_DECIDE = 3;
constexpr unsigned int SIDE_PLUS = 1;
constexpr unsigned int SIDE_MINUS = 2;
constexpr unsigned int ALIGN_SAME = 1;
constexpr unsigned int ALIGN_OPPOSITE = 2;
constexpr double TWO_PI = 6.283185307179586;
constexpr double HALF_PI = 1.5707963267948966;
constexpr double PI = 3.141592653589793;
// The axis check forgives a direction just short of unit length and a hair over the tolerance.
constexpr double PERPENDICULAR_DOT_SCALE = 1.001;
constexpr double PERPENDICULAR_TOLERANCE_SCALE = 1.01;

double paramOr(QNT3DIntObject const& r, unsigned int i, double fallback) {
  double value = fallback;
  // The fallback is returned again on failure, so a value that getParam may have touched does not
  // leak out.
  return r.getParam(i, value) ? value : fallback;
}

// Parameters 0-5 of a record, zeros past its end, so that an object kind reading six never
// reads beyond a short record.
void firstSixParams(QNT3DIntObject const& r, double* out) {
  // A record with three parameters gives (p0, p1, p2, 0, 0, 0).
  for (unsigned int i = 0; i < 6; ++i) out[i] = paramOr(r, i, 0.0);
}

// The radius parameter of a circle, cylinder or sphere record.
unsigned int radiusIndex(unsigned int type) { return type == QNT3D_SPHERE ? 3u : 6u; }

// Parameters 3 to 5 hold the direction. A record too short to have one gives the zero vector.
Math3Vector directionOf(QNT3DIntObject const& r) {
  return Math3Vector(paramOr(r, 3, 0.0), paramOr(r, 4, 0.0), paramOr(r, 5, 0.0));
}

// Argument order does not matter, so a constraint entered as (axis, line) is found as well as
// (line, axis).
bool joins(QNT3DIntObject const& c, QNT3DObject a, QNT3DObject b) {
  return (c.getArg(0) == a && c.getArg(1) == b) || (c.getArg(0) == b && c.getArg(1) == a);
}

bool isPair(unsigned int t0, unsigned int t1, unsigned int a, unsigned int b) {
  return (t0 == a && t1 == b) || (t0 == b && t1 == a);
}

}  // namespace

// Fills the geometry and leaves in each built record the index of its item. On failure the chain
// stops at once, and both the geometry and the ids are left partly filled.
bool QNT3DExtContextImp::createGeometry(QNT3DGeometryExt& geometry, unsigned char reset, unsigned int constraintMask,
                                        unsigned int otherMask) {
  geometry.setTolerances(tolerances_);
  prepareRecordsForBuild(reset, constraintMask, otherMask);
  // The order is fixed by the ids: objects need set indices, constraints need object and variable
  // ids, and the axis decision sets flags that buildConstraint reads. A model that yields no set
  // still gets one, so the geometry is not left without a body.
  return buildRigidSets(geometry) && buildObjects(geometry) && buildVariables(geometry) && decidePlanarAxes() &&
         buildConstraints(geometry) && (geometry.getNbOfRigidSets() > 0 || geometry.addRigidSet() != nullptr);
}

void QNT3DExtContextImp::prepareRecordsForBuild(unsigned char reset, unsigned int constraintMask,
                                                unsigned int otherMask) {
  for (QNT3DObject h = 1; h <= slotCount(); ++h) {
    QNT3DIntObject* r = slot(h);
    if (r == nullptr) continue;
    // Done even when reset is zero. An id of -1 means not built, and later steps rely on that to
    // refuse stale references from an earlier build.
    r->setId(-1);
    unsigned int const type = r->getType();
    if (type == 0 || !reset) continue;
    if (matches(type, QNT3D_MASK_CONSTRAINT))
      r->resetState(constraintMask | CLEARED_WITH_CONSTRAINT_MASK);
    else if (matches(type, QNT3D_MASK_MEMBER) || type == QNT3D_VARIABLE)
      r->resetState(otherMask);
  }
}

bool QNT3DExtContextImp::buildRigidSets(QNT3DGeometryExt& geometry) {
  // Top-level sets come first, so that their indices do not depend on how many free objects
  // precede them; the busiest of them is the one kept in place when nothing is fixed.
  for (QNT3DObject h = getFirstObject(QNT3D_RIGID_SET, 0); h != 0; h = getNextObject(QNT3D_RIGID_SET, 0, h)) {
    QNT3DIntObject* r = record(h);
    // A set id of -1 marks a set that lies in no other set.
    if (r->getRSetId() != -1) continue;
    QNT3DGeoRigidSet const* rigidSet = geometry.addRigidSet();
    if (rigidSet == nullptr) return false;
    // The new set is the last one, so its index is the count minus one.
    r->setId(static_cast<int>(geometry.getNbOfRigidSets()) - 1);
  }
  for (QNT3DObject h = getFirstObject(QNT3D_RIGID_SET, 0); h != 0; h = getNextObject(QNT3D_RIGID_SET, 0, h)) {
    QNT3DIntObject* r = record(h);
    if (r->getRSetId() == -1) continue;
    // Nested sets get no body of their own but share the index of their topmost set. That index is
    // assigned in the loop above, so the two loops cannot be merged.
    int const top = getParentOfRigidSet(static_cast<QNT3DObject>(r->getRSetId()));
    if (top < 0) return false;
    r->setId(top);
  }
  // Each free object gets a body of its own after the top-level sets. With 2 such sets and 3 free
  // objects the sets are 0 and 1, and the objects' bodies 2, 3 and 4.
  for (QNT3DObject h = getFirstObject(QNT3D_MASK_GEOMETRIC, 0); h != 0;
       h = getNextObject(QNT3D_MASK_GEOMETRIC, 0, h))
    if (record(h)->getRSetId() == -1 && geometry.addRigidSet() == nullptr) return false;
  return true;
}

int QNT3DExtContextImp::rigidSetOfObject(QNT3DIntObject const& r, unsigned int& nextFree) const {
  // Hands out the bodies of free objects in traversal order. This matches buildRigidSets just
  // because both walk the geometric records in the same order.
  if (r.getRSetId() == -1) return static_cast<int>(nextFree++);
  QNT3DObject const owner = static_cast<QNT3DObject>(r.getRSetId());
  if (typeOf(owner) != QNT3D_RIGID_SET) return -1;
  return getParentOfRigidSet(owner);
}

bool QNT3DExtContextImp::buildObjects(QNT3DGeometryExt& geometry) {
  unsigned int topLevel = 0;
  for (QNT3DObject h = getFirstObject(QNT3D_RIGID_SET, 0); h != 0; h = getNextObject(QNT3D_RIGID_SET, 0, h))
    if (record(h)->getRSetId() == -1) ++topLevel;
  // The first free body follows the top-level sets, so the count must use the same test as the
  // first loop of buildRigidSets.
  unsigned int nextFree = topLevel;
  for (QNT3DObject h = getFirstObject(QNT3D_MASK_GEOMETRIC, 0); h != 0;
       h = getNextObject(QNT3D_MASK_GEOMETRIC, 0, h))
    if (!buildObject(geometry, h, nextFree)) return false;
  return true;
}

bool QNT3DExtContextImp::buildObject(QNT3DGeometryExt& geometry, QNT3DObject h, unsigned int& nextFree) {
  QNT3DIntObject& r = *record(h);
  int const rigidSet = rigidSetOfObject(r, nextFree);
  int const kind = getRespectiveObjType(r.getType());
  // Refuses an object whose owner does not lead to a built set, and a type with no counterpart in
  // the geometry.
  if (rigidSet < 0 || kind == 0) return false;
  double params[6];
  firstSixParams(r, params);
  QNT3DGeomObject* object = geometry.addObject(static_cast<QNT3DGeomObject::ObjectType>(kind),
                                               static_cast<unsigned int>(rigidSet), params, nullptr);
  if (object == nullptr) return false;
  // Constraints, fixations and diagnostics find the object through this id.
  r.setId(object->idx());
  QNT3DGeomExtObject& ext = *geometry.getObjectExt(static_cast<unsigned int>(object->idx()));
  unsigned int const type = r.getType();
  if (matches(type, QNT3D_MASK_ROUND)) {
    double radius = 0.0;
    // Attribute 5 says whether the radius may change: 0 fixes it, and -1, an unset mode, makes the
    // build fail.
    int const mode = r.getAttribute(5);
    if (!r.getParam(radiusIndex(type), radius) || mode == -1) return false;
    object->setRadius(radius);
    // A body keeps its shape: a round object in a rigid set never changes its radius.
    bool const fixedRadius = mode == 0 || r.getRSetId() != -1;
    object->fixRadius(fixedRadius ? 1 : 0);
    return true;
  }
  if (type == QNT3D_CURVE || type == QNT3D_SURFACE) {
    // The number of parameters selects the surface form, 9 or 12. Any other count leaves this
    // false and fails the build.
    bool boxed = false;
    if (type == QNT3D_CURVE)
      boxed = setBlackBoxForCurve(ext, h);
    else if (r.getParamsCount() == 9)
      boxed = setBlackBoxForSurface(ext, h);
    else if (r.getParamsCount() == 12)
      boxed = setBlackBoxForSweptSurface(ext, h);
    if (!boxed) return false;
    // The shape lives in the box's local frame; the object itself sits at the frame's origin.
    object->setPoint(0.0, 0.0, 0.0);
    object->setVector(0.0, 0.0, 0.0);
  }
  return true;
}

bool QNT3DExtContextImp::buildVariables(QNT3DGeometryExt& geometry) {
  for (QNT3DObject h = getFirstObject(QNT3D_VARIABLE, 0); h != 0; h = getNextObject(QNT3D_VARIABLE, 0, h)) {
    QNT3DIntObject& r = *record(h);
    double value = 0.0;
    if (!r.getParam(0, value)) return false;
    QNT3DIntVariable const* variable = geometry.addVariable(value, r.getFixed());
    if (variable == nullptr) return false;
    // White boxes and bound constraints refer to the variable by this index, so the variables must
    // be complete before buildConstraints starts.
    r.setId(static_cast<int>(geometry.getNbOfVariables()) - 1);
  }
  return true;
}

bool QNT3DExtContextImp::decidePlanarAxes() {
  for (QNT3DObject h = getFirstObject(QNT3D_PLANAR_ANGLE, 0); h != 0; h = getNextObject(QNT3D_PLANAR_ANGLE, 0, h)) {
    // 0 means the axis can be used, 6 that perpendicularity is not established, and 1 that a
    // record is missing or unreadable. On 6 the build goes on, and the constraint is built as a
    // plain angle without its axis.
    unsigned int const verdict = checkPlanarAngleAxis(h);
    if (verdict == 1) return false;
    record(h)->setAxisIsNeeded(verdict == 0 ? 1 : 0);
  }
  return true;
}

bool QNT3DExtContextImp::buildConstraints(QNT3DGeometryExt& geometry) {
  // Shared by all fixations of this build: the first one that needs a fixed body creates it and
  // later ones reuse it. -1 means not created yet.
  int fixedSet = -1;
  for (QNT3DObject h = getFirstObject(QNT3D_MASK_CONSTRAINT, 0); h != 0;
       h = getNextObject(QNT3D_MASK_CONSTRAINT, 0, h)) {
    QNT3DIntObject& r = *record(h);
    bool built = false;
    if (r.getType() == QNT3D_FIXATION)
      built = buildFixation(geometry, r, fixedSet);
    else if (r.getType() == QNT3D_WHITE_BOX)
      built = buildWhiteBox(geometry, r);
    else
      built = buildConstraint(geometry, r);
    if (!built) return false;
  }
  return true;
}

bool QNT3DExtContextImp::buildFixation(QNT3DGeometryExt& geometry, QNT3DIntObject const& fixation, int& fixedSet) {
  QNT3DIntObject const* argument = record(fixation.getArg(0));
  if (argument == nullptr) return false;
  unsigned int const type = argument->getType();
  if (type == QNT3D_RIGID_SET) {
    // For a nested set the id is that of its topmost set, so fixing it holds the whole outer body.
    QNT3DGeoRigidSet* rigidSet = argument->getId() >= 0 ? geometry.getRigidSet(argument->getId()) : nullptr;
    if (rigidSet == nullptr) return false;
    rigidSet->setFixed(1);
    return true;
  }
  if (!matches(type, QNT3D_MASK_GEOMETRIC) || argument->getId() < 0) return false;
  QNT3DGeomExtObject* object = geometry.getObjectExt(static_cast<unsigned int>(argument->getId()));
  if (object == nullptr) return false;
  if (type == QNT3D_CURVE || type == QNT3D_SURFACE) {
    // Only its own body can hold a free-form object: a copy would have nothing to coincide on.
    if (object->getRigidSet() == nullptr) return false;
    // Holds everything else in that body too, unlike the copy used for other kinds below.
    object->getRigidSet()->setFixed(1);
    return true;
  }
  // Created just when needed, so a model whose fixations concern whole sets gets no additional
  // body.
  if (fixedSet < 0) {
    QNT3DGeoRigidSet* rigidSet = geometry.addRigidSet();
    if (rigidSet == nullptr) return false;
    rigidSet->setFixed(1);
    fixedSet = static_cast<int>(geometry.getNbOfRigidSets()) - 1;
  }
  // The object is not fixed itself. It is tied to a copy that cannot move, so its body keeps the
  // freedom that the coincidence leaves.
  return addFixedCopy(geometry, *argument, *object, static_cast<unsigned int>(fixedSet));
}

// Puts a twin with the record's current parameters into the fixed set and makes the object
// coincide with it.
bool QNT3DExtContextImp::addFixedCopy(QNT3DGeometryExt& geometry, QNT3DIntObject const& argument,
                                      QNT3DGeomExtObject const& object, unsigned int fixedSet) {
  double params[6];
  firstSixParams(argument, params);
  QNT3DGeomObject* copy = geometry.addObject(object.type(), fixedSet, params, nullptr);
  if (copy == nullptr) return false;
  if (matches(argument.getType(), QNT3D_MASK_ROUND)) {
    double radius = 0.0;
    if (!argument.getParam(radiusIndex(argument.getType()), radius)) return false;
    copy->setRadius(radius);
    // With a variable radius the twin could change size to follow the object and would no longer
    // hold it to the stored radius.
    copy->fixRadius(1);
  }
  // The tail of the call passes no axis, no values and no claim of perpendicularity. The
  // constraint has no record, so its index is not stored.
  return geometry.addConstraint(QNT3DGeomConstraint::CON_COINCIDENCE, static_cast<unsigned int>(object.idx()),
                                static_cast<unsigned int>(copy->idx()), QNTOrientation(2), QNTOrientation(3),
                                QNTAlignment(2), QNTMeasureMode(0), QNTMeasureMode(0), -1, nullptr, 0) != nullptr;
}

bool QNT3DExtContextImp::buildWhiteBox(QNT3DGeometryExt& geometry, QNT3DIntObject& box) {
  unsigned int const n = box.getArgsCount();
  // An equation without variables adds nothing and is no failure. The box keeps the id -1.
  if (n == 0) return true;
  std::vector<unsigned int> variables(n, 0);
  for (unsigned int i = 0; i < n; ++i) {
    QNT3DIntObject const* v = record(box.getArg(i));
    // A variable without an id was not built, and its cast would give a huge index.
    if (v == nullptr || v->getId() < 0) return false;
    variables[i] = static_cast<unsigned int>(v->getId());
  }
  QNT3DGeomExtConstraint const* equation = geometry.addWhiteBox(n, variables.data(), box.getEqString());
  if (equation == nullptr) return false;
  box.setId(equation->idx());
  return true;
}

// Null covers three cases alike: no such record, a record that is not geometric, and one not built
// into the current geometry.
QNT3DIntObject const* QNT3DExtContextImp::geometricArgument(QNT3DObject h) const {
  QNT3DIntObject const* r = record(h);
  return r != nullptr && matches(r->getType(), QNT3D_MASK_GEOMETRIC) && r->getId() >= 0 ? r : nullptr;
}

bool QNT3DExtContextImp::buildConstraint(QNT3DGeometryExt& geometry, QNT3DIntObject& r) {
  QNT3DIntObject const* a0 = geometricArgument(r.getArg(0));
  // Argument 0 means the constraint has a single argument. A nonzero handle that does not lead to
  // a built object is an error, which the next test separates from that case.
  QNT3DIntObject const* a1 = r.getArg(1) == 0 ? nullptr : geometricArgument(r.getArg(1));
  if (a0 == nullptr || (r.getArg(1) != 0 && a1 == nullptr)) return false;
  int const type = getRespectiveCnstrType(r.getType());
  if (type == 0) return false;
  double const values[2] = {paramOr(r, 0, 0.0), paramOr(r, 1, 0.0)};
  // Must run before the attributes are copied, because it may rewrite the side attributes of the
  // record.
  sketchOrientations(r);
  unsigned int codes[5];
  for (unsigned int s = 0; s < 5; ++s) {
    int const a = r.getAttribute(s);
    // An unset attribute is passed as code 0.
    codes[s] = a == -1 ? 0u : static_cast<unsigned int>(a);
  }
  bool const plainAngle = r.getType() == QNT3D_ANGLE || (r.getType() == QNT3D_PLANAR_ANGLE && !r.getAxisIsNeeded());
  // Near 0, pi or two pi the angle itself dictates the alignment and overrides the attribute in
  // slot 2. An angle that uses its axis keeps the attribute as set.
  if (plainAngle) alignmentFromAngle(values[0], codes[2]);
  int axis = -1;
  // The axis is used just after decidePlanarAxes has accepted it. Otherwise -1 is passed, even if
  // the record names one.
  if (r.getAxisIsNeeded() && r.getAxis() >= 0) {
    QNT3DIntObject const* x = record(static_cast<QNT3DObject>(r.getAxis() + 1));
    if (x == nullptr || x->getId() < 0) return false;
    axis = x->getId();
  }
  unsigned int const second = a1 != nullptr ? static_cast<unsigned int>(a1->getId()) : QNTGeometry::NO_SECOND_ARGUMENT;
  QNT3DGeomConstraint* c =
      geometry.addConstraint(static_cast<QNT3DGeomConstraint::ConstraintType>(type),
                             static_cast<unsigned int>(a0->getId()), second, codes, 5, 0, axis, values,
                             r.getAlreadyPerpendecular());
  if (c == nullptr || !copyHelpPoints(r, *c)) return false;
  // The constraint was created with the record's own values and is then tied to the variable,
  // which must have been built already.
  if (r.getIdxVarConstraint() > 0) {
    QNT3DIntObject const* v = record(static_cast<QNT3DObject>(r.getIdxVarConstraint()));
    if (v == nullptr || v->getType() != QNT3D_VARIABLE || v->getId() < 0) return false;
    c->setVariable(0, geometry.getVariable(static_cast<unsigned int>(v->getId())));
  }
  // Set last, so a constraint that fails on the way keeps -1.
  r.setId(c->idx());
  return true;
}

void QNT3DExtContextImp::alignmentFromAngle(double value, unsigned int& alignment) const {
  double const tol = tolerances_.getAngularTolerance();
  // The sign is dropped, so -pi gives the opposite alignment just like pi. A value such as pi/2
  // matches neither test and leaves the given alignment alone.
  double const v = QNTFabs(value);
  if (v < tol || QNTFabs(v - TWO_PI) < tol)
    alignment = ALIGN_SAME;
  else if (QNTFabs(v - PI) < tol)
    alignment = ALIGN_OPPOSITE;
}

bool QNT3DExtContextImp::copyHelpPoints(QNT3DIntObject const& r, QNT3DGeomConstraint& c) const {
  if (!r.getUseHP(0) && !r.getUseHP(1)) return true;
  for (unsigned int i = 0; i < 2; ++i) {
    if (r.getUseHP(i) && !c.setUseHelpPoint(i, 1)) return false;
    // Asks the built constraint, not the record: coordinates are copied for each help point the
    // constraint uses.
    if (!c.useHelpPoint(i)) continue;
    Math3Point point;
    if (r.getHelpPoint(i, point) != 0 || !c.setHelpPoint(i, point)) return false;
  }
  return true;
}

// Looks for proof that both arguments are perpendicular to the axis, first from shared bodies,
// then from other constraints.
unsigned int QNT3DExtContextImp::checkPlanarAngleAxis(QNT3DObject h) {
  QNT3DIntObject* angle = record(h);
  if (angle == nullptr || angle->getType() != QNT3D_PLANAR_ANGLE) return 1;
  QNT3DObject const a0 = angle->getArg(0);
  QNT3DObject const a1 = angle->getArg(1);
  QNT3DObject const x = static_cast<QNT3DObject>(angle->getAxis() + 1);
  QNT3DIntObject const* A0 = record(a0);
  QNT3DIntObject const* A1 = record(a1);
  QNT3DIntObject const* X = record(x);
  if (A0 == nullptr || A1 == nullptr || X == nullptr) return 1;
  bool settled[2] = {false, false};
  QNT3DIntObject const* args[2] = {A0, A1};
  double const tol = tolerances_.getAngularTolerance();
  for (unsigned int i = 0; i < 2; ++i) {
    // Inside one body the relative direction cannot change, so the current parameters settle the
    // matter. Across bodies they prove nothing, and the argument stays unsettled.
    if (!inOneBody(*args[i], *X)) continue;
    settled[i] = true;
    double const d = directionOf(*args[i]) * directionOf(*X);
    // The arcsine of the dot product is the deviation from a right angle. Clamping keeps rounding
    // from pushing it outside the arcsine's domain. For unit vectors, parallel ones give 1 / 1.001
    // and about 1.526 radians, so the axis is refused.
    if (QNTFabs(std::asin(QNTMax(-1.0, QNTMin(1.0, d / PERPENDICULAR_DOT_SCALE)))) > tol / PERPENDICULAR_TOLERANCE_SCALE)
      return 6;
  }
  if (settled[0] && settled[1]) return 0;
  return settleAxisByConstraints(h, a0, a1, x, settled);
}

bool QNT3DExtContextImp::inOneBody(QNT3DIntObject const& a, QNT3DIntObject const& b) const {
  // A free object shares a body with nothing, so two free objects must not match on their common
  // -1.
  if (a.getRSetId() == -1 || b.getRSetId() == -1) return false;
  int const ta = getAPIParentOfRigidSet(static_cast<QNT3DObject>(a.getRSetId()));
  // Compares topmost sets, so members of different nested sets still count as one body when those
  // sets share an outer one. A negative parent is a failed lookup and must not match another.
  return ta >= 0 && ta == getAPIParentOfRigidSet(static_cast<QNT3DObject>(b.getRSetId()));
}

// Scans the other constraints for those joining an argument to the axis. It returns 0 as soon as
// both sides are settled, and 6 when one contradicts a right angle or the list runs out.
unsigned int QNT3DExtContextImp::settleAxisByConstraints(QNT3DObject angle, QNT3DObject a0, QNT3DObject a1,
                                                         QNT3DObject x, bool* settled) {
  unsigned int const candidates = QNT3D_COINCIDENCE | QNT3D_DISTANCE | QNT3D_MASK_ANGLES | QNT3D_PERPENDICULARITY |
                                  QNT3D_TANGENCY;
  QNT3DIntObject* remembered = nullptr;
  for (QNT3DObject k = getFirstObject(candidates, 0); k != 0; k = getNextObject(candidates, 0, k)) {
    // The angle cannot serve as its own proof.
    if (k == angle) continue;
    QNT3DIntObject* c = record(k);
    bool const concerns0 = joins(*c, a0, x);
    bool const concerns1 = joins(*c, a1, x);
    if (!concerns0 && !concerns1) continue;
    QNT3DIntObject const* first = record(c->getArg(0));
    QNT3DIntObject const* second = record(c->getArg(1));
    if (first == nullptr || second == nullptr) return 1;
    unsigned int const t0 = first->getType();
    unsigned int const t1 = second->getType();
    unsigned int const type = c->getType();
    if (type == QNT3D_DISTANCE && distanceLeavesAngleFree(*c, t0, t1)) continue;
    // A tangent plane and cylinder have a right angle between plane normal and cylinder axis.
    // Tangency of other pairs is passed over as no evidence, not taken as a contradiction.
    if (type == QNT3D_TANGENCY && !isPair(t0, t1, QNT3D_PLANE, QNT3D_CYLINDER)) continue;
    settled[0] = settled[0] || concerns0;
    settled[1] = settled[1] || concerns1;
    if (matches(type, QNT3D_MASK_ANGLES)) {
      double v = 0.0;
      if (!c->getParam(0, v)) return 1;
      // The sign is ignored, so -pi/2 passes, but 3pi/2 does not: it differs from pi/2 by pi.
      if (QNTFabs(QNTFabs(v) - HALF_PI) > tolerances_.getAngularTolerance()) return 6;
    }
    // A line lying in a plane is perpendicular to the plane's normal. Other coincidences make the
    // directions agree or say too little, so they rule the axis out.
    if (type == QNT3D_COINCIDENCE && !isPair(t0, t1, QNT3D_LINE, QNT3D_PLANE)) return 6;
    if (settled[0] && settled[1]) {
      // Marks the constraint that completed the proof and the one before it, if any.
      // buildConstraint passes the flag on, which is why this has to happen before the constraints
      // are built. A side settled by a shared body has no constraint to mark.
      c->setAlreadyPerpendecular(1);
      if (remembered != nullptr) remembered->setAlreadyPerpendecular(1);
      return 0;
    }
    remembered = c;
  }
  return 6;
}

// True means the distance does not tie the two directions together, so the caller skips it as
// evidence. A line or cylinder with a plane gives false, and so does a circle with a plane when
// the circle's measure attribute is 0 or 2.
bool QNT3DExtContextImp::distanceLeavesAngleFree(QNT3DIntObject const& c, unsigned int t0, unsigned int t1) const {
  if (t0 == QNT3D_LINE && t1 == QNT3D_LINE) return true;
  if ((t0 == QNT3D_CYLINDER && t1 != QNT3D_PLANE) || (t1 == QNT3D_CYLINDER && t0 != QNT3D_PLANE)) return true;
  // Attribute 3 belongs to argument 0 and attribute 4 to argument 1. Each is looked at just when
  // its own argument is the circle.
  int const m0 = c.getAttribute(3);
  int const m1 = c.getAttribute(4);
  if (t0 == QNT3D_CIRCLE && (t1 != QNT3D_PLANE || (m0 != 0 && m0 != 2))) return true;
  if (t1 == QNT3D_CIRCLE && (t0 != QNT3D_PLANE || (m1 != 0 && m1 != 2))) return true;
  return false;
}

// Settles an undecided side of a plane from where the other object now lies. The plane can be
// either argument, so both orders are tried.
void QNT3DExtContextImp::sketchOrientations(QNT3DIntObject& r) {
  if (r.getType() != QNT3D_DISTANCE && r.getType() != QNT3D_TANGENCY) return;
  for (unsigned int i = 0; i < 2; ++i) {
    unsigned int const j = 1 - i;
    QNT3DIntObject const* plane = record(r.getArg(i));
    QNT3DIntObject const* other = record(r.getArg(j));
    if (plane == nullptr || other == nullptr || plane->getType() != QNT3D_PLANE) continue;
    if (other->getType() == QNT3D_CURVE || other->getType() == QNT3D_SURFACE) continue;
    // The attribute belongs to the other object's position, not to the plane's. A side already
    // chosen is left alone.
    if (r.getAttribute(j) != static_cast<int>(SIDE_DECIDE)) continue;
    Math3Point const p(paramOr(*other, 0, 0.0), paramOr(*other, 1, 0.0), paramOr(*other, 2, 0.0));
    Math3Point const q(paramOr(*plane, 0, 0.0), paramOr(*plane, 1, 0.0), paramOr(*plane, 2, 0.0));
    QNTOrientation const side =
        QNT3DCalcOrientationForPointPlaneDistance(p, q, directionOf(*plane), tolerances_.getLinearTolerance());
    // The choice is stored in the record, so later builds keep this side even if the object has
    // since moved across the plane. Any other answer leaves the side undecided.
    if (side == QNTOrientation(2)) r.setAttribute(j, SIDE_PLUS);
    if (side == QNTOrientation(3)) r.setAttribute(j, SIDE_MINUS);
  }
}
