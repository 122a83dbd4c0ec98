// Queries and edits of existing records.
#include <cmath>

#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DTypeBits.h"
#include "context/QNT3DValueChecks.h"

namespace {
// Callers number the first two attributes the other way round from the record: 0 maps to slot 1, 1
// to slot 0, and 2 and above stay as they are.
unsigned int slotOfAttribute(unsigned int number) { return number < 2 ? 1 - number : number; }

// Whether value differs from the record's parameter beyond what an edit counts as no change.
bool changesParam(QNT3DIntObject const& r, unsigned int index, double value) {
  double old = 0.0;
  // A parameter the record does not have counts as unchanged. The edit itself refuses such an
  // index later, when it reads the old value.
  return r.getParam(index, old) && std::fabs(old - value) > QNT3DTolerances::QNTEpsilon;
}
}  // namespace

// ---- parameters

int QNT3DExtContextImp::getCoincidenceHelpParametersCount(QNT3DIntObject const& coincidence) const {
  QNT3DIntObject const* a0 = record(coincidence.getArg(0));
  QNT3DIntObject const* a1 = record(coincidence.getArg(1));
  if (a0 == nullptr || a1 == nullptr) return -1;
  unsigned int const k0 = a0->getType();
  unsigned int const k1 = a1->getType();
  // The kind facing the point, whichever argument the point is. Two points give QNT3D_POINT and a
  // pair without a point gives 0, and both end in a count of 0.
  unsigned int const other = k0 == QNT3D_POINT ? k1 : (k1 == QNT3D_POINT ? k0 : 0u);
  if (other == QNT3D_CURVE) return 1;
  if (other == QNT3D_SURFACE) return 2;
  return 0;
}

// Turns a flat parameter index into a help point and a coordinate in it. A point on a surface
// accepts i = 0 and 1, a point on a curve just i = 0.
unsigned int QNT3DExtContextImp::getCoincidenceHelpParameterIndices(QNT3DIntObject const& coincidence, unsigned int i,
                                                                    unsigned int& helpPoint,
                                                                    unsigned int& coordinate) const {
  int const count = getCoincidenceHelpParametersCount(coincidence);
  if (count < 0) return QNT3D_INVALID_OBJECT;
  if (i >= static_cast<unsigned int>(count)) return QNT3D_OUT_OF_RANGE;
  // The help point belongs to the argument that is not the point: with the point as argument 0 it
  // is help point 1, otherwise help point 0.
  helpPoint = typeOf(coincidence.getArg(0)) == QNT3D_POINT ? 1u : 0u;
  coordinate = i;
  return QNT3D_OK;
}

unsigned int QNT3DExtContextImp::getObjectParamsCount(QNT3DObject h) {
  QNT3DIntObject const* r = record(h);
  if (r == nullptr) return 0xFFFFFFFFu;
  // A missing argument gives -1, which the cast turns into 0xFFFFFFFF, the same answer as for an
  // unknown handle.
  if (r->getType() == QNT3D_COINCIDENCE) return static_cast<unsigned int>(getCoincidenceHelpParametersCount(*r));
  return r->getParamsCount();
}

unsigned int QNT3DExtContextImp::getObjectParamValue(QNT3DObject h, unsigned int index, double* value) {
  QNT3DIntObject const* r = record(h);
  if (r == nullptr) return QNT3D_INVALID_OBJECT;
  if (value == nullptr) return QNT3D_ERROR;
  // A coincidence without help parameters, or with a missing argument, falls through to the
  // ordinary parameter path below.
  if (r->getType() == QNT3D_COINCIDENCE && getCoincidenceHelpParametersCount(*r) > 0) {
    unsigned int helpPoint = 0;
    unsigned int coordinate = 0;
    // The coordinate is read from the stored help point when its use flag is set. An unflagged
    // help point reads as 0.0.
    unsigned int const result = getCoincidenceHelpParameterIndices(*r, index, helpPoint, coordinate);
    if (result != QNT3D_OK) return result;
    *value = r->getUseHP(helpPoint) ? r->getStoredHelpPoint(helpPoint).getCoord(static_cast<int>(coordinate)) : 0.0;
    return QNT3D_OK;
  }
  if (index >= r->getParamsCount()) return QNT3D_OUT_OF_RANGE;
  QNT3DIntObject const* source = r;
  // The first value of a bound constraint lives in its variable, as the variable's parameter 0.
  // Other indices are still read from the constraint itself.
  if (index == 0 && r->getIdxVarConstraint() > 0) source = record(static_cast<QNT3DObject>(r->getIdxVarConstraint()));
  if (source == nullptr) return QNT3D_ERROR;
  return source->getParam(source == r ? index : 0, *value) ? QNT3D_OK : QNT3D_ERROR;
}

// A nonzero internal skips the journal, the range checks on the new value and the final
// markChanged. The finiteness test and the index tests hold for both kinds of call.
unsigned int QNT3DExtContextImp::modifyObjectParamValue(QNT3DObject h, unsigned int index, double value,
                                                        unsigned char internal) {
  // Written before any check, so refused calls are in the journal too.
  if (!internal) journal_.manipulator1("QNT3DModifyObjectParamValue", h, index, value);
  QNT3DIntObject* r = record(h);
  if (r == nullptr || r->getType() == QNT3D_RIGID_SET) return QNT3D_INVALID_OBJECT;
  if (!std::isfinite(value)) return QNT3D_OUT_OF_RANGE;
  // The caller's radius must stay a length its record takes; the solve's own write-back is not
  // judged.
  bool const radius =
      static_cast<int>(index) == radiusIndex(r->getType()) || (r->getType() == QNT3D_RADIUS && index == 0);
  if (!internal && radius && !takesRadius(*r, value)) return QNT3D_OUT_OF_RANGE;
  if (!internal && index == 0 && !acceptsConstraintValue(*r, value)) return QNT3D_OUT_OF_RANGE;
  // A variable carries the values of the constraints bound to it: each must take the new one.
  if (!internal && r->getType() == QNT3D_VARIABLE && index == 0 && !boundConstraintsAccept(h, value))
    return QNT3D_OUT_OF_RANGE;
  // Writing back the angle such a type already has, within QNTEpsilon, is accepted. Just a real
  // change is refused.
  if (!internal && holdsFixedAngle(r->getType()) && changesParam(*r, index, value)) return QNT3D_OUT_OF_RANGE;
  if (!internal && !keepsDirection(*r, index, value)) return QNT3D_OUT_OF_RANGE;
  if (r->getType() == QNT3D_COINCIDENCE) {
    unsigned int helpPoint = 0;
    unsigned int coordinate = 0;
    // Every parameter of a coincidence is a help parameter: stored in a help point, unflagged.
    unsigned int const result = getCoincidenceHelpParameterIndices(*r, index, helpPoint, coordinate);
    // With a help parameter count of 0 the result is out of range for any index, so such a
    // coincidence takes no parameter edit.
    if (result != QNT3D_OK) return result;
    double point[3] = {0.0, 0.0, 0.0};
    // Editing one coordinate must keep the other: with (0.2, 0.7, 0) stored and index 1 set to
    // 0.9, the point written is (0.2, 0.9, 0). Without a flagged point the rest starts at zero.
    if (r->getUseHP(helpPoint)) r->getHelpPoint(helpPoint, point);
    point[coordinate] = value;
    return static_cast<unsigned int>(r->modifyHelpPoint(helpPoint, point));
  }
  QNT3DIntObject* target = r;
  // Index 0 of a bound constraint is redirected to the variable, whose value sits at its own index
  // 0. Any other index stays with the record.
  bool const bound = index == 0 && r->getIdxVarConstraint() > 0;
  if (bound) target = record(static_cast<QNT3DObject>(r->getIdxVarConstraint()));
  unsigned int const targetIndex = bound ? 0u : index;
  double old = 0.0;
  // Covers both a variable that no longer resolves and an index past the end of the record.
  if (target == nullptr || !target->getParam(targetIndex, old)) return QNT3D_OUT_OF_RANGE;
  if (std::fabs(old - value) > QNT3DTolerances::QNTEpsilon) {
    if (!target->setParam(targetIndex, value)) return QNT3D_ERROR;
    target->addState(QNT3D_STATE_CHANGED);
    if (bound) {
      // The constraint keeps its own copy in step with the variable, because buildConstraint takes
      // its values, and the alignment of an angle, from the constraint's parameters.
      if (!r->setParam(index, value)) return QNT3D_ERROR;
      r->addState(QNT3D_STATE_CHANGED);
    }
  }
  // A caller's edit reaches this even when the difference was within QNTEpsilon and nothing was
  // written.
  if (!internal) markChanged();
  return QNT3D_OK;
}

// ---- attributes

unsigned int QNT3DExtContextImp::getObjectAttributesCount(QNT3DObject h) {
  QNT3DIntObject const* r = record(h);
  return r != nullptr ? r->getAttributesCount() : 0xFFFFFFFFu;
}

unsigned int QNT3DExtContextImp::getObjectAttribute(QNT3DObject h, unsigned int number) {
  QNT3DIntObject const* r = record(h);
  if (r == nullptr || number > 5) return QNT3D_BAD_ATTRIBUTE;
  // The signed slot value is cast, so a slot holding -1 is returned as 0xFFFFFFFF.
  return static_cast<unsigned int>(r->getAttribute(slotOfAttribute(number)));
}

unsigned int QNT3DExtContextImp::setObjectAttribute(QNT3DObject h, unsigned int number, unsigned int value) {
  journal_.manipulator02("QNT3DSetObjectAttribute", h, number, value);
  QNT3DIntObject* r = record(h);
  if (r == nullptr) return QNT3D_INVALID_OBJECT;
  unsigned int const s = slotOfAttribute(number);
  unsigned int k0 = 0;
  unsigned int k1 = 0;
  // The kinds of both arguments decide which attributes a constraint may have. A circle, cylinder
  // or sphere has no such pair and is checked with both kinds left at 0.
  if (r->getArgsCount() == 2) {
    k0 = typeOf(r->getArg(0));
    k1 = typeOf(r->getArg(1));
    if (k0 == 0 || k1 == 0) return QNT3D_INVALID_OBJECT;
  } else if (!matches(r->getType(), QNT3D_MASK_ROUND)) {
    return QNT3D_INVALID_OBJECT;
  }
  // Zero means supported. Any other value is already the result code for the caller and is passed
  // on as it is.
  unsigned int const support = isSupportAttribute(r->getType(), k0, k1, s, value);
  if (support != 0) return support;
  int const old = r->getAttribute(s);
  // A negative current value means the slot cannot be edited on this record, even though its type
  // passed the check above.
  if (old < 0) return QNT3D_ERROR;
  // Setting the value already held succeeds without flagging the record or the model.
  if (static_cast<unsigned int>(old) != value) {
    if (!r->setAttribute(s, value)) return QNT3D_OUT_OF_RANGE;
    r->addState(QNT3D_STATE_CHANGED);
    markChanged();
  }
  return QNT3D_OK;
}

// ---- help points

unsigned int QNT3DExtContextImp::helpPointTargets(QNT3DObject h, unsigned int i, QNT3DIntObject*& A,
                                                  QNT3DIntObject*& B, bool& proper) const {
  QNT3DIntObject const* c = record(h);
  if (c == nullptr || !matches(c->getType(), QNT3D_MASK_CONSTRAINT)) return QNT3D_INVALID_OBJECT;
  unsigned int const type = c->getType();
  // The test on i must come before the arguments are read: i is unsigned, so 1 - i would wrap
  // around for i = 2.
  if ((!isConstraintSupportHelpPoints(type) && !isConstraintSupportHelpParameters(type)) || i > 1)
    return QNT3D_OUT_OF_RANGE;
  A = record(c->getArg(i));
  B = record(c->getArg(1 - i));
  if (A == nullptr || B == nullptr) return QNT3D_INVALID_OBJECT;
  // A proper help point lies on a circle whose partner has an axis, and its use is also flagged on
  // the two argument records. Otherwise the call succeeds through help parameters, with proper
  // false.
  proper = isConstraintSupportHelpPoints(type) && A->getType() == QNT3D_CIRCLE && matches(B->getType(), QNT3D_MASK_AXIS);
  bool const parameters = isConstraintSupportHelpParameters(type) && isObjectSupportHelpParameters(A->getType());
  return proper || parameters ? QNT3D_OK : QNT3D_OUT_OF_RANGE;
}

unsigned int QNT3DExtContextImp::getHelpPointsCount(QNT3DObject h) {
  QNT3DIntObject const* r = record(h);
  if (r == nullptr || !isConstraintSupportHelpParameters(r->getType())) return 0;
  return r->getHelpPointsCount();
}

unsigned int QNT3DExtContextImp::getHelpPoint(QNT3DObject h, unsigned int index, double* point) {
  QNT3DIntObject* A = nullptr;
  QNT3DIntObject* B = nullptr;
  bool proper = false;
  unsigned int const result = helpPointTargets(h, index, A, B, proper);
  if (result != QNT3D_OK) return result;
  QNT3DIntObject const* c = record(h);
  // The handle was resolved by helpPointTargets, so c is not null here. A help point that is not
  // in use is reported as out of range, not as zeros.
  if (!c->getUseHP(index)) return QNT3D_OUT_OF_RANGE;
  return static_cast<unsigned int>(c->getHelpPoint(index, point));
}

unsigned int QNT3DExtContextImp::modifyHelpPoint(QNT3DObject h, unsigned int index, double const* point,
                                                 unsigned char internal) {
  if (!internal)
    journal_.manipulatorByArray("QNT3DModifyHelpPoint", h, index, journal_.newPVect("", 3, point));
  QNT3DIntObject* A = nullptr;
  QNT3DIntObject* B = nullptr;
  bool proper = false;
  unsigned int const result = helpPointTargets(h, index, A, B, proper);
  if (result != QNT3D_OK) return result;
  // A null point skips the finiteness test and is passed on to the record, which decides what it
  // means.
  if (point != nullptr && !allFinite(3, point)) return QNT3D_OUT_OF_RANGE;
  QNT3DIntObject* c = record(h);
  if (c->modifyHelpPoint(index, point) != 0) return QNT3D_ERROR;
  // For help parameters the flag is not put on the arguments, since just the constraint holds the
  // point.
  if (proper) {
    A->setUseHP(index, 1);
    B->setUseHP(index, 1);
  }
  c->addState(QNT3D_STATE_CHANGED);
  markChanged();
  return QNT3D_OK;
}

unsigned int QNT3DExtContextImp::removeHelpPoint(QNT3DObject h, unsigned int index) {
  journal_.manipulator03("QNT3DRemoveHelpPoint", h, index);
  QNT3DIntObject* A = nullptr;
  QNT3DIntObject* B = nullptr;
  bool proper = false;
  unsigned int const result = helpPointTargets(h, index, A, B, proper);
  if (result != QNT3D_OK) return result;
  QNT3DIntObject* c = record(h);
  if (c->setUseHP(index, 0)) c->addState(QNT3D_STATE_CHANGED);
  // Cleared on both arguments without looking at proper, unlike in modifyHelpPoint, where they are
  // set for a proper help point alone.
  A->setUseHP(index, 0);
  B->setUseHP(index, 0);
  markChanged();
  return QNT3D_OK;
}

// ---- motions, axis, radius, identifiers, tolerances

unsigned int QNT3DExtContextImp::getTransformations(QNT3DObject h, double rotation[3][3], double translation[3]) {
  QNT3DIntObject const* r = record(h);
  // Just members that already have a last transformation can answer. One without it gives the same
  // code as a bad handle.
  if (r == nullptr || !matches(r->getType(), QNT3D_MASK_MEMBER) || r->getLastTransfo() == nullptr)
    return QNT3D_INVALID_OBJECT;
  if (rotation == nullptr || translation == nullptr) return QNT3D_ERROR;
  r->getLastTransfo()->getMatrix(rotation);
  r->getLastTransfo()->getVector(translation);
  return QNT3D_OK;
}

unsigned int QNT3DExtContextImp::setAxis(QNT3DObject angle, QNT3DObject axis) {
  journal_.manipulator01("QNT3DSetAngleAxis", angle, axis);
  // A type match also proves that both handles resolve, which is why the record below is used
  // without a null test.
  if (!matches(typeOf(angle), QNT3D_MASK_ANGLES) || !matches(typeOf(axis), QNT3D_MASK_AXIS))
    return QNT3D_INVALID_OBJECT;
  QNT3DIntObject* r = record(angle);
  // The axis is stored as its handle minus one, so handle 5 is kept as 4 and -1 is left to mean no
  // axis. getAxis and the geometry build add the one back.
  r->setAxis(static_cast<int>(axis) - 1);
  // Whatever angle type it was, it is now one that decidePlanarAxes visits during the build.
  r->changeType(QNT3D_PLANAR_ANGLE);
  markChanged();
  return QNT3D_OK;
}

QNT3DObject QNT3DExtContextImp::getAxis(QNT3DObject h) {
  QNT3DIntObject const* r = record(h);
  // No axis, stored as -1, gives handle 0, which is also the answer for an unknown handle.
  return r != nullptr ? static_cast<QNT3DObject>(r->getAxis() + 1) : 0u;
}

bool QNT3DExtContextImp::takesRadius(QNT3DIntObject const& r, double value) const {
  // The value of a radius constraint is judged together with the object it measures. An object's
  // own radius is judged alone.
  return r.getType() == QNT3D_RADIUS ? acceptsRadius(value, r.getArg(0)) : isUsableRadius(value);
}

// Components are edited one at a time, but the direction is judged as a whole. Changing (1,0,0) to
// (0,1,0) by setting index 3 first tests (0,0,0), while setting index 4 first tests (1,1,0).
bool QNT3DExtContextImp::keepsDirection(QNT3DIntObject const& r, unsigned int index, double value) {
  if (!matches(r.getType(), QNT3D_MASK_AXIS) || index < 3 || index > 5) return true;
  double direction[3] = {0.0, 0.0, 0.0};
  for (unsigned int k = 0; k < 3; ++k)
    if (!r.getParam(3 + k, direction[k])) return true;  // no such parameter: the edit refuses it
  direction[index - 3] = value;
  return isSoundDirection(direction);
}

unsigned int QNT3DExtContextImp::setRadius(QNT3DObject h, double value) {
  journal_.manipulator04("QNT3DSetRadius", h, value);
  QNT3DIntObject* r = record(h);
  // A radius belongs to a circle, cylinder or sphere, or is the value of a radius constraint.
  if (r == nullptr || r->getParamsCount() == 0 || !matches(r->getType(), QNT3D_MASK_ROUND | QNT3D_RADIUS))
    return QNT3D_INVALID_OBJECT;
  if (!takesRadius(*r, value)) return QNT3D_OUT_OF_RANGE;
  // A radius constraint's value is its first parameter, whatever more the generic creator gave
  // it; a circle, cylinder or sphere keeps its radius last.
  r->setParam(r->getType() == QNT3D_RADIUS ? 0 : r->getParamsCount() - 1, value);
  // A bound radius constraint is read and built from its variable's value: the variable takes
  // the new one too, as an edit of the constraint's value gives it.
  QNT3DIntObject* variable = r->getType() == QNT3D_RADIUS && r->getIdxVarConstraint() > 0
                                 ? record(static_cast<QNT3DObject>(r->getIdxVarConstraint()))
                                 : nullptr;
  // Written directly to parameter 0, without the check of other bound constraints that
  // modifyObjectParamValue makes for a variable.
  if (variable != nullptr) variable->setParam(0, value);
  return QNT3D_OK;
}

unsigned int QNT3DExtContextImp::setObjectID(QNT3DObject h, unsigned int id) {
  journal_.manipulator03("QNT3DSetObjectID", h, id);
  QNT3DIntObject* r = record(h);
  if (r == nullptr) return QNT3D_INVALID_OBJECT;
  r->setAPIId(id);
  return QNT3D_OK;
}

unsigned int QNT3DExtContextImp::getObjectID(QNT3DObject h) {
  QNT3DIntObject const* r = record(h);
  return r != nullptr ? r->getAPIId() : 0u;
}

unsigned int QNT3DExtContextImp::setAngularTolerance(double value) {
  journal_.addAs_1("QNT3DSetAngularTolerance", value);
  if (!isUsableAngularTolerance(value)) return QNT3D_OUT_OF_RANGE;
  // The comparison is exact on purpose: the same tolerance set again must not mark the model
  // changed, while the smallest real difference does.
  if (value == tolerances_.getAngularTolerance()) return QNT3D_OK;
  tolerances_.setAngularTolerance(value);
  markChanged();
  return QNT3D_OK;
}

unsigned int QNT3DExtContextImp::setLinearTolerance(double value) {
  journal_.addAs_1("QNT3DSetLinearTolerance", value);
  if (!isUsableLinearTolerance(value)) return QNT3D_OUT_OF_RANGE;
  if (value == tolerances_.getLinearTolerance()) return QNT3D_OK;
  tolerances_.setLinearTolerance(value);
  // createGeometry hands the tolerances to each geometry it builds, so a new value takes effect
  // with the next build.
  markChanged();
  return QNT3D_OK;
}
