// The public functions: a null context gives the listed result, anything else is the context's.
#include "context/QNT3DPublicAPIExt.h"

#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DTypeBits.h"

namespace {
// The functions here are thin C entry points to the solver: each tests the context pointer and
// then hands its arguments, unchecked and unchanged, to one member function of the context, whose
// result is returned as it is. No state is kept on this side, so objects, variables and tolerances
// are reached through the context alone. QNT3DCreateContext comes first and QNT3DRemoveContext
// last. Creators answer a null context with 0, which serves as no handle, while functions that
// return a result code answer with this constant, 1, since 0 would read as QNT3D_OK.
constexpr QNT3DInt kNullError = QNT3D_ERROR;
}

extern "C" {

// The tolerances are not tested here, so the bounds promised in the public header rest on the
// function called. A caller that goes on with a null result gets 0 handles and error codes from
// the later calls, not a crash.
QNT3DContext QNT3DCreateContext(QNT3DReal linearTolerance, QNT3DReal angularTolerance) {
  return QNT3DCreateExtContextImp(nullptr, linearTolerance, angularTolerance);
}

QNT3DInt QNT3DRemoveContext(QNT3DContext ctx) {
  // Deleting a null pointer does nothing in C++, so no test is needed. The caller's copy of the
  // pointer dangles afterwards, and the null tests in the other functions cannot detect that.
  delete ctx;
  return 0;
}

QNT3DInt QNT3DRemoveObject(QNT3DContext ctx, QNT3DObject h) { return ctx ? ctx->removeObject(h) : kNullError; }

// With a null context nothing is written to value, so the caller must look at the result before
// reading it.
QNT3DInt QNT3DGetObjectParamValue(QNT3DContext ctx, QNT3DObject h, QNT3DInt index, QNT3DReal* value) {
  return ctx ? ctx->getObjectParamValue(h, index, value) : kNullError;
}

QNT3DObject QNT3DCreatePoint(QNT3DContext ctx, QNT3DReal const* p) { return ctx ? ctx->createPoint(p) : 0; }

QNT3DObject QNT3DCreateLine(QNT3DContext ctx, QNT3DReal const* p, QNT3DReal const* direction) {
  return ctx ? ctx->createLine(p, direction) : 0;
}

QNT3DObject QNT3DCreatePlane(QNT3DContext ctx, QNT3DReal const* p, QNT3DReal const* normal) {
  return ctx ? ctx->createPlane(p, normal) : 0;
}

QNT3DObject QNT3DCreateFixation(QNT3DContext ctx, QNT3DObject h) { return ctx ? ctx->createFixation(h) : 0; }

QNT3DObject QNT3DCreateDistance(QNT3DContext ctx, QNT3DReal value, QNT3DObject h1, QNT3DObject h2) {
  return ctx ? ctx->createDistance(value, h1, h2) : 0;
}

QNT3DObject QNT3DCreateCoincidence(QNT3DContext ctx, QNT3DObject h1, QNT3DObject h2) {
  return ctx ? ctx->createCoincidence(h1, h2) : 0;
}

// Shares createAngle with QNT3DCreatePlanarAngle; the type constant tells the two apart, and the 0
// stands for no axis.
QNT3DObject QNT3DCreateAngle(QNT3DContext ctx, QNT3DReal value, QNT3DObject h1, QNT3DObject h2) {
  return ctx ? ctx->createAngle(QNT3D_ANGLE, 0, value, h1, h2) : 0;
}

// Handles, variables and integers are all unsigned int, so the compiler accepts an axis swapped
// with h1 or h2. The order here, axis before value, is also the one the journal's constraint13
// writes.
QNT3DObject QNT3DCreatePlanarAngle(QNT3DContext ctx, QNT3DObject axis, QNT3DReal value, QNT3DObject h1,
                                   QNT3DObject h2) {
  return ctx ? ctx->createAngle(QNT3D_PLANAR_ANGLE, axis, value, h1, h2) : 0;
}

QNT3DObject QNT3DCreatePerpendicularity(QNT3DContext ctx, QNT3DObject h1, QNT3DObject h2) {
  return ctx ? ctx->createPerpendicularity(h1, h2) : 0;
}

QNT3DObject QNT3DCreateParallelism(QNT3DContext ctx, QNT3DObject h1, QNT3DObject h2) {
  return ctx ? ctx->createParallelism(h1, h2) : 0;
}

// The length of handles cannot be checked from a pointer, so count must not exceed the number of
// elements the caller really has.
QNT3DObject QNT3DCreateRigidSet(QNT3DContext ctx, QNT3DInt count, QNT3DObject const* handles) {
  return ctx ? ctx->createRigidSet(count, handles) : 0;
}

QNT3DInt QNT3DAddObjectsToRigidSet(QNT3DContext ctx, QNT3DObject rigidSet, QNT3DInt count,
                                   QNT3DObject const* handles) {
  return ctx ? ctx->addObjectsToRigidSet(rigidSet, count, handles) : kNullError;
}

QNT3DVariable QNT3DCreateVariable(QNT3DContext ctx, QNT3DReal value) { return ctx ? ctx->createVariable(value) : 0; }

QNT3DInt QNT3DFixVariable(QNT3DContext ctx, QNT3DVariable variable, QNT3DInt flag) {
  return ctx ? ctx->fixVariable(variable, flag) : kNullError;
}

QNT3DInt QNT3DSetConstraintParameter(QNT3DContext ctx, QNT3DObject constraint, QNT3DVariable variable) {
  return ctx ? ctx->setConstraintParameter(constraint, variable) : kNullError;
}

QNT3DObject QNT3DCreateWhiteBoxEquation(QNT3DContext ctx, QNT3DInt count, QNT3DVariable const* variables,
                                        char const* text) {
  return ctx ? ctx->createWhiteBoxEquation(count, variables, text) : 0;
}

QNT3DInt QNT3DApplyChanges(QNT3DContext ctx) { return ctx ? ctx->applyChanges() : kNullError; }

// A null context gives 0 and not kNullError, because the value returned is a state and a 1 could
// be taken for one.
QNT3DInt QNT3DGetObjectState(QNT3DContext ctx, QNT3DObject h) { return ctx ? ctx->getObjectState(h) : 0; }

QNT3DInt QNT3DModifyObjectParamValue(QNT3DContext ctx, QNT3DObject h, QNT3DInt index, QNT3DReal value) {
  return ctx ? ctx->modifyObjectParamValue(h, index, value) : kNullError;
}

// The array sizes in the parameter list are not enforced for translation, which is a plain
// pointer. Neither array is written for a null context.
QNT3DInt QNT3DGetTransformations(QNT3DContext ctx, QNT3DObject h, QNT3DReal rotation[3][3], QNT3DReal translation[3]) {
  return ctx ? ctx->getTransformations(h, rotation, translation) : kNullError;
}

// ---- the rest of a journal's statements

QNT3DObject QNT3DCreateObject(QNT3DContext ctx, QNT3DInt type, QNT3DObject handle, QNT3DObject axis,
                              QNT3DInt paramCount, QNT3DReal const* params, QNT3DInt argCount,
                              QNT3DObject const* args, QNT3DInt attributeCount, QNT3DInt const* attributes) {
  // Each count comes just before its array. The journal writes an absent array as "0, 0", so a
  // replay arrives here with count 0 and a null pointer.
  return ctx ? ctx->createObject(type, handle, axis, paramCount, params, argCount, args, attributeCount, attributes)
             : 0;
}

// A journal writes a vector that was null as 0, so a replayed call can pass null for a, b or c,
// and that pointer goes on to the context.
QNT3DObject QNT3DCreateCurve(QNT3DContext ctx, QNT3DReal const* a, QNT3DReal const* b, QNT3DReal const* c) {
  return ctx ? ctx->createCurve(a, b, c) : 0;
}

QNT3DObject QNT3DCreateSurface(QNT3DContext ctx, QNT3DReal const* a, QNT3DReal const* b, QNT3DReal const* c) {
  return ctx ? ctx->createSurface(a, b, c) : 0;
}

QNT3DObject QNT3DCreateSweptSurface(QNT3DContext ctx, QNT3DReal const* a, QNT3DReal const* b, QNT3DReal const* c,
                                    QNT3DReal const* d) {
  return ctx ? ctx->createSweptSurface(a, b, c, d) : 0;
}

QNT3DObject QNT3DCreateCircle(QNT3DContext ctx, QNT3DReal const* centre, QNT3DReal const* normal, QNT3DReal radius) {
  return ctx ? ctx->createCircle(centre, normal, radius) : 0;
}

QNT3DObject QNT3DCreateCylinder(QNT3DContext ctx, QNT3DReal const* p, QNT3DReal const* axis, QNT3DReal radius) {
  return ctx ? ctx->createCylinder(p, axis, radius) : 0;
}

QNT3DObject QNT3DCreateSphere(QNT3DContext ctx, QNT3DReal const* centre, QNT3DReal radius) {
  return ctx ? ctx->createSphere(centre, radius) : 0;
}

QNT3DObject QNT3DCreateConcentricity(QNT3DContext ctx, QNT3DObject h1, QNT3DObject h2) {
  return ctx ? ctx->createConcentricity(h1, h2) : 0;
}

QNT3DObject QNT3DCreateTangency(QNT3DContext ctx, QNT3DObject h1, QNT3DObject h2) {
  return ctx ? ctx->createTangency(h1, h2) : 0;
}

QNT3DObject QNT3DCreateRadius(QNT3DContext ctx, QNT3DReal value, QNT3DObject h) {
  return ctx ? ctx->createRadius(value, h) : 0;
}

QNT3DInt QNT3DRemoveObjectsFromRigidSet(QNT3DContext ctx, QNT3DObject rigidSet, QNT3DInt count,
                                        QNT3DObject const* handles) {
  return ctx ? ctx->removeObjectsFromRigidSet(rigidSet, count, handles) : kNullError;
}

QNT3DInt QNT3DSetObjectAttribute(QNT3DContext ctx, QNT3DObject h, QNT3DInt number, QNT3DInt value) {
  return ctx ? ctx->setObjectAttribute(h, number, value) : kNullError;
}

// A null context gives 1 and a refused value 4, so the caller can tell the two apart.
QNT3DInt QNT3DSetAngularTolerance(QNT3DContext ctx, QNT3DReal value) {
  return ctx ? ctx->setAngularTolerance(value) : kNullError;
}

QNT3DInt QNT3DSetLinearTolerance(QNT3DContext ctx, QNT3DReal value) {
  return ctx ? ctx->setLinearTolerance(value) : kNullError;
}

QNT3DInt QNT3DModifyHelpPoint(QNT3DContext ctx, QNT3DObject h, QNT3DInt index, QNT3DReal const* point) {
  return ctx ? ctx->modifyHelpPoint(h, index, point) : kNullError;
}

QNT3DInt QNT3DRemoveHelpPoint(QNT3DContext ctx, QNT3DObject h, QNT3DInt index) {
  return ctx ? ctx->removeHelpPoint(h, index) : kNullError;
}

// A null text is journalled as 0 and so replays as a null pointer, distinct from an empty string.
QNT3DInt QNT3DModifyWhiteBox(QNT3DContext ctx, QNT3DObject h, char const* text) {
  return ctx ? ctx->modifyWhiteBox(h, text) : kNullError;
}

QNT3DInt QNT3DSetObjectID(QNT3DContext ctx, QNT3DObject h, QNT3DInt id) {
  return ctx ? ctx->setObjectID(h, id) : kNullError;
}

QNT3DInt QNT3DSetAngleAxis(QNT3DContext ctx, QNT3DObject angle, QNT3DObject axis) {
  return ctx ? ctx->setAxis(angle, axis) : kNullError;
}

// The handle comes before the value, the reverse of QNT3DCreateRadius. Numbers convert silently,
// so a swapped call with 2.5 and 7 would address handle 2 with radius 7.
QNT3DInt QNT3DSetRadius(QNT3DContext ctx, QNT3DObject h, QNT3DReal value) {
  return ctx ? ctx->setRadius(h, value) : kNullError;
}

QNT3DInt QNT3DRunDiagnostics(QNT3DContext ctx) { return ctx ? ctx->runDiagnostics() : kNullError; }

QNT3DInt QNT3DMoveRotate(QNT3DContext ctx, QNT3DInt count, QNT3DObject const* handles, QNT3DReal const rotation[3][3],
                         QNT3DReal const translation[3]) {
  return ctx ? ctx->moveRotate(count, handles, rotation, translation) : kNullError;
}

// One count is passed for two arrays, so handles and motions must both have at least that many
// elements.
QNT3DInt QNT3DMoveRotateEx(QNT3DContext ctx, QNT3DInt count, QNT3DObject const* handles,
                           QNT3DMoveRotateTransfo const* motions) {
  return ctx ? ctx->moveRotateEx(count, handles, motions) : kNullError;
}

QNT3DInt QNT3DReset(QNT3DContext ctx) {
  if (!ctx) return kNullError;
  // No result of resetMUC is passed on, so QNT3D_OK is returned whenever there is a context. The
  // context is not deleted here and still has to be given to QNT3DRemoveContext.
  ctx->resetMUC();
  return QNT3D_OK;
}

}  // extern "C"
