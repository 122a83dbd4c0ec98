/*
 * Turns value and bounds requests for free-form shapes into calls of the callback held by the
 * context, and builds the black boxes whose equations make them. Curve and surface values pass
 * through evalProc; swept values are composed from curve values and the record's own parameters.
 * setBlackBox ties three equations, one per coordinate, to one of these procedures, gives the box
 * to the object and sets its frame. The callback must be registered before that, as the bounds are
 * asked there.
 */
#include "context/QNT3DCurveSurfaceEvaluation.h"

#include <cmath>

#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DTypeBits.h"
#include "foundation/QNT3x3Matrix.h"
#include "model/QNT3DBlackBox.h"
#include "model/QNT3DEquationBlackBox.h"
#include "model/QNT3DGeomExtObject.h"

int const curveTypeCB[QNT3D_CURVE_MAX_PARAMS] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// Value numbers 15-17 ask the mixed derivative again.
int const surfaceTypeCB[QNT3D_SURFACE_MAX_PARAMS] = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
                                                     32, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};

namespace {
int call(QNT3DExtContextImp* context, unsigned int handle, int request, void** data) {
  QNT3DCurveSurfaceCB const callback = context->getCB();
  if (callback == nullptr) return 1;
  // The cast to the interface comes before the conversion to void*, so the callback must cast its
  // context argument back to QNT3DExtContext.
  return callback(static_cast<QNT3DExtContext*>(context), handle, request, data, context->getCallbackUserData());
}
}  // namespace

int evalProc(void* context, unsigned int handle, double* parameters, double* output, int i, int kind) {
  if ((kind != QNT3D_CURVE_ALL_VALUES && kind != QNT3D_SURFACE_ALL_VALUES) || parameters == nullptr ||
      output == nullptr || context == nullptr)
    return 1;
  QNT3DExtContextImp* ctx = static_cast<QNT3DExtContextImp*>(context);
  bool const surface = kind == QNT3D_SURFACE_ALL_VALUES;
  int const n = surface ? QNT3D_SURFACE_MAX_PARAMS : QNT3D_CURVE_MAX_PARAMS;
  // A value number beyond the table has no request: it fails like a declined one.
  int result = 1;
  if (i < n) {
    int const request = i >= 0 ? (surface ? surfaceTypeCB[i] : curveTypeCB[i]) : kind;
    void* data[2] = {parameters, output};
    result = call(ctx, handle, request, data);
    // A callback that declines single values is asked for all of them instead. They go to scratch,
    // since the caller's output may have room for just one number.
    if (result != 0 && i >= 0 && ctx->getCB() != nullptr) {
      // The all-values answer holds 24 surface values: value numbers 15-17 repeat 12-14.
      double scratch[QNT3D_SURFACE_MAX_PARAMS] = {};
      void* all[2] = {parameters, scratch};
      result = call(ctx, handle, kind, all);
      // Surface number 19, the y of the second v derivative, is read from scratch[16]; curve
      // numbers end at 11 and are not shifted.
      if (result == 0) output[0] = scratch[i < 15 ? i : i - 3];
    }
    // A non-finite answer is no answer: solved against it, any point would pass as on the shape.
    int const answered = i >= 0 ? 1 : (surface ? 24 : n);
    for (int k = 0; result == 0 && k < answered; ++k)
      if (!std::isfinite(output[k])) result = 1;
    if (result != 0) ctx->noteFailedEvaluation();
  }
  if (result != 0) {
    output[0] = 0.0;
    // A failed surface request clears 27 slots although an answer holds 24, so the caller's array
    // needs room for 27.
    if (i == -1)
      for (int k = 0; k < n; ++k) output[k] = 0.0;
  }
  return result;
}

int CurveEvalProc(void* context, unsigned int handle, double t, double* output, int i) {
  return evalProc(context, handle, &t, output, i, QNT3D_CURVE_ALL_VALUES);
}

int SurfaceEvalProc(void* context, unsigned int handle, double* uv, double* output, int i) {
  return evalProc(context, handle, uv, output, i, QNT3D_SURFACE_ALL_VALUES);
}

int SweptSurfaceEvalProc(void* context, unsigned int handle, double* uv, double* output, int i) {
  if (context == nullptr || uv == nullptr || output == nullptr) return 1;
  QNT3DExtContextImp* ctx = static_cast<QNT3DExtContextImp*>(context);
  int const r = i >= 0 && i < QNT3D_SURFACE_MAX_PARAMS ? surfaceTypeCB[i] : 0;
  double const u = uv[0];
  double v = uv[1];
  auto curve = [&](int valueNumber, double& out) {
    return CurveEvalProc(context, handle, v, &out, valueNumber) == 0;
  };
  // A swept record holds twelve parameters with D last, so coordinate c of D is parameter 9 + c.
  auto sweep = [&](int c, double& out) { return ctx->getObjectParamValue(handle, 9 + c, &out) == 0; };
  double value = 0.0;
  double d = 0.0;
  bool ok = true;
  if (r >= 18 && r <= 20) {
    ok = curve(r - 18, value) && sweep(r - 18, d);
    // The y of the point has r = 19: with C_y(v) = 5, u = 2 and D_y = 0.5 it is 5 + 2 * 0.5 = 6.
    value += u * d;
  } else if (r >= 21 && r <= 23) {
    ok = sweep(r - 21, value);
  } else if (r >= 24 && r <= 26) {
    ok = curve(r - 24 + 3, value);
  } else if (r >= 33 && r <= 35) {
    // This branch must stay ahead of the 27 to 41 range, which also covers 33 to 35 and would
    // answer 0.
    ok = curve(r - 33 + 6, value);  // d2/dv2 of C(v) + u D is C''(v)
  } else if (r >= 27 && r <= 41) {
    value = 0.0;  // every derivative that involves u twice, or u and v, vanishes
  } else {
    ok = false;
  }
  output[0] = ok ? value : 0.0;
  return ok ? 0 : 1;
}

int getCurveOrSurfaceBounds(void* context, unsigned int handle, double* lower, double* upper, int* flags,
                            int request) {
  if ((request != QNT3D_CURVE_BOUNDS && request != QNT3D_SURFACE_BOUNDS) || context == nullptr || lower == nullptr ||
      upper == nullptr || flags == nullptr)
    return 1;
  void* data[3] = {lower, upper, flags};
  int const result = call(static_cast<QNT3DExtContextImp*>(context), handle, request, data);
  if (result != 0) {
    int const n = request == QNT3D_SURFACE_BOUNDS ? 2 : 1;
    // setBlackBox ignores the result and uses the arrays as they stand, so anything a declining
    // callback wrote there has to be cleared.
    for (int k = 0; k < n; ++k) {
      lower[k] = upper[k] = 0.0;
      flags[k] = 0;
    }
  }
  return result;
}

// The earlier user data is replaced without being returned: whoever means to restore the earlier
// callback must have kept its data.
QNT3DCurveSurfaceCB QNT3DExtContextImp::setCB(QNT3DCurveSurfaceCB callback, void* userData) {
  QNT3DCurveSurfaceCB const previous = callback_;
  callback_ = callback;
  callbackData_ = userData;
  return previous;
}

// Reads U from p[3] to p[5] and V from p[6] to p[8]. Both are written even when the answer is
// false, so callers must not use them then.
bool QNT3DExtContextImp::frameDirections(double const* p, Math3Vector& U, Math3Vector& V) const {
  U = Math3Vector(p[3], p[4], p[5]);
  V = Math3Vector(p[6], p[7], p[8]);
  if (U.getX() == V.getX() && U.getY() == V.getY() && U.getZ() == V.getZ()) return false;
  double const eps = tolerances_.getLinearTolerance();
  return U.normalize(eps) && V.normalize(eps);
}

// Creation asks the same test as getTransfoForCurveOrSurface, so an accepted frame also passes at
// the build while its parameters and the linear tolerance stay unchanged.
bool QNT3DExtContextImp::hasCurveOrSurfaceFrame(double const* p) const {
  Math3Vector U, V;
  return frameDirections(p, U, V);
}

bool QNT3DExtContextImp::getTransfoForCurveOrSurface(QNT3DObject h, QNT3DTransformation& out) const {
  QNT3DIntObject const* r = record(h);
  if (r == nullptr || !matches(r->getType(), QNT3D_MASK_HELP_PARAMETER_OBJECT) || r->getParamsCount() < 9) return false;
  double const* p = r->getParams();
  Math3Vector U, V;
  if (!frameDirections(p, U, V)) return false;
  QNT3x3Matrix rotation;
  rotation.setRotation(Math3Vector(1.0, 0.0, 0.0), Math3Vector(0.0, 1.0, 0.0), U, V, tolerances_, 0);
  out.setMatrix(rotation, 0);
  out.setVector(Math3Vector(p[0], p[1], p[2]));
  return true;
}

// ---- black boxes of the external curve and surface objects

namespace {
enum class FreeForm { curve, surface, swept };

void deleteAll(QNT3DEquationBlackBox* (&equations)[3]) {
  for (QNT3DEquationBlackBox*& e : equations) {
    delete e;
    e = nullptr;
  }
}
}  // namespace

static bool setBlackBox(QNT3DExtContextImp& ctx, QNT3DGeomExtObject& object, QNT3DObject h, FreeForm form) {
  // All three start null so that deleteAll can follow a partial creation: deleting a null pointer
  // does nothing.
  QNT3DEquationBlackBox* equations[3] = {nullptr, nullptr, nullptr};
  for (QNT3DEquationBlackBox*& e : equations) {
    e = QNT3DCreateEquationBlackBox(2);
    if (e == nullptr) {
      deleteAll(equations);
      return false;
    }
  }
  unsigned int const variables[2] = {0, 1};
  for (unsigned int k = 0; k < 3; ++k) {
    if (form == FreeForm::curve) {
      equations[k]->setEvalProc(CurveEvalProc, nullptr, &ctx, h, 0, k, 0, 2, 3);
      // The equation's first variable (the coordinate slot) is fixed at 0; the curve parameter
      // becomes variable 0.
      unsigned int const map[2] = {0xFFFFFFFFu, 0};
      unsigned char const fixed[2] = {1, 0};
      double const values[2] = {0.0, 0.0};
      QNT3DEquationBlackBox* const mapped = equations[k]->cloneBlackBox(2, map, fixed, values);
      delete equations[k];
      // Stored before the null check: the original is already deleted, and deleteAll would delete
      // it again if the slot still held it.
      equations[k] = mapped;
      if (mapped == nullptr) {
        deleteAll(equations);
        return false;
      }
    } else {
      equations[k]->setEvalProc(variables, form == FreeForm::surface ? SurfaceEvalProc : SweptSurfaceEvalProc, &ctx,
                                h, 0, k, 3, 2, 3);
    }
  }
  double lower[2] = {0.0, 0.0};
  double upper[2] = {0.0, 0.0};
  int flags[2] = {0, 0};
  unsigned int parameters = 1;
  if (form == FreeForm::curve) {
    getCurveOrSurfaceBounds(&ctx, h, lower, upper, flags, QNT3D_CURVE_BOUNDS);
  } else if (form == FreeForm::surface) {
    getCurveOrSurfaceBounds(&ctx, h, lower, upper, flags, QNT3D_SURFACE_BOUNDS);
    parameters = 2;
  } else {
    // The profile's parameter is v, the second variable, so its bounds and flag go to element 1; u
    // runs over the whole double range.
    getCurveOrSurfaceBounds(&ctx, h, lower + 1, upper + 1, flags + 1, QNT3D_CURVE_BOUNDS);
    lower[0] = QNT3DTolerances::QNTMinDoubleValueNegative;
    upper[0] = QNT3DTolerances::QNTMaxDoubleValue;
    parameters = 2;
  }
  for (QNT3DEquationBlackBox* e : equations)
    for (unsigned int p = 0; p < parameters; ++p) e->setBounds(lower[p], upper[p], p);
  // The box must not keep these three pointers, as the equations are deleted on the next line.
  QNT3DBlackBox* box = new QNT3DBlackBox(equations[0], equations[1], equations[2], form == FreeForm::curve ? 0 : 1);
  deleteAll(equations);
  object.setBlackBox(box);
  if (object.blackBox() != box) {
    delete box;  // an object that takes no box leaves it to us
    return false;
  }
  unsigned char const nonPeriodic[2] = {static_cast<unsigned char>(flags[0] != 0),
                                        static_cast<unsigned char>(flags[1] != 0)};
  box->setNonPeriodic(nonPeriodic);
  unsigned char const bounded[2] = {0, 1};
  box->setBounds(lower, upper, form == FreeForm::swept ? bounded : nullptr);
  QNT3DTransformation frame;
  // The object holds the box by now, so a failure here returns false without deleting it.
  if (!ctx.getTransfoForCurveOrSurface(h, frame)) return false;
  box->setTransformation(frame);
  return true;
}

// The equations are given this context's address to evaluate with, so the context must outlive
// them.
bool QNT3DExtContextImp::setBlackBoxForCurve(QNT3DGeomExtObject& object, QNT3DObject h) {
  return setBlackBox(*this, object, h, FreeForm::curve);
}

bool QNT3DExtContextImp::setBlackBoxForSurface(QNT3DGeomExtObject& object, QNT3DObject h) {
  return setBlackBox(*this, object, h, FreeForm::surface);
}

// The profile has no handle of its own: the callback gets curve requests under h, the handle of
// the surface's record.
bool QNT3DExtContextImp::setBlackBoxForSweptSurface(QNT3DGeomExtObject& object, QNT3DObject h) {
  return setBlackBox(*this, object, h, FreeForm::swept);
}
