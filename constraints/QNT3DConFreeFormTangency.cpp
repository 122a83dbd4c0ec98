/*
 * Measures and sets up contacts in which one or both arguments are free-form curves or surfaces,
 * driven by a table with one row per constraint type. The contact parameters live in the help
 * points: the base class finds or updates them, they are then clamped to the shape's range, and
 * the discrepancy evaluates the shapes there. For the reduced model the same row gives the
 * evaluation procedure and the scale of each equation, and the shapes' own coordinate equations
 * are copied into its context.
 */
#include "constraints/QNT3DConFreeFormTangency.h"

#include <memory>

#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DBlackBox.h"
#include "model/QNT3DEquationBlackBox.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

typedef QNT3DConFreeFormTangency FF;
typedef QNT3DGeomConstraint GC;

namespace {

namespace P = QNT3DDOFRREvalProc;
FF::Equation const L = {FF::LINEAR, false};
FF::Equation const LR = {FF::LINEAR_PER_RADIUS, false};
FF::Equation const Q = {FF::QUADRATIC, false};
FF::Equation const A = {FF::ANGULAR, true};
FF::Equation const AR = {FF::ANGULAR_PER_RADIUS, true};

// The kinds stand in argument order, which tells the code below which argument is free-form and
// which help point belongs to it. The count has to match the filled part of the list, as it is
// also the number of equations announced to the reduced model. The sphere rows can be measured but
// give no equations.
FF::Row const rows[] = {
    {GC::CON_LINE_CURVE_TANGENCY, {FF::LINE, FF::CURVE}, P::LineCurveTangency, 2, {L, L}},
    {GC::CON_PLANE_CURVE_TANGENCY, {FF::PLANE, FF::CURVE}, P::PlaneCurveTangency, 2, {L, A}},
    {GC::CON_CURVE_CURVE_TANGENCY, {FF::CURVE, FF::CURVE}, P::PointOnCurvePointOnCurveCoincidence, 3, {L, L, L}},
    {GC::CON_CURVE_CIRCLE_TANGENCY, {FF::CURVE, FF::CIRCLE}, P::CurveCircleTangency, 2, {L, LR}},
    {GC::CON_CURVE_CYLINDER_TANGENCY, {FF::CURVE, FF::CYLINDER}, P::CurveCylinderTangency, 2, {LR, A}},
    {GC::CON_CURVE_SPHERE_TANGENCY, {FF::CURVE, FF::SPHERE}, nullptr, 0, {}},
    {GC::CON_LINE_SURFACE_TANGENCY, {FF::LINE, FF::SURFACE}, P::LineSurfaceTangency, 3, {L, L, A}},
    {GC::CON_PLANE_SURFACE_TANGENCY, {FF::PLANE, FF::SURFACE}, P::PlaneSurfaceTangency, 3, {L, A, A}},
    {GC::CON_CURVE_SURFACE_TANGENCY, {FF::CURVE, FF::SURFACE}, P::CurveSurfaceTangency, 4, {L, L, L, A}},
    {GC::CON_SURFACE_CIRCLE_TANGENCY, {FF::SURFACE, FF::CIRCLE}, P::SurfaceCircleTangency, 3, {L, LR, A}},
    {GC::CON_SURFACE_CYLINDER_TANGENCY, {FF::SURFACE, FF::CYLINDER}, P::SurfaceCylinderTangency, 3, {Q, A, AR}},
    {GC::CON_SURFACE_SPHERE_TANGENCY, {FF::SURFACE, FF::SPHERE}, nullptr, 0, {}},
    {GC::CON_SURFACE_SURFACE_TANGENCY, {FF::SURFACE, FF::SURFACE}, P::SurfaceSurfaceTangency, 5, {L, L, L, A, A}},
    {GC::CON_POINT_CURVE_COINCIDENCE, {FF::POINT, FF::CURVE}, P::PointCurveCoincidence, 3, {L, L, L}},
    {GC::CON_POINT_SURFACE_COINCIDENCE, {FF::POINT, FF::SURFACE}, P::PointSurfaceCoincidence, 3, {L, L, L}},
};

unsigned int parameterCount(FF::Kind kind) { return kind == FF::CURVE ? 1u : kind == FF::SURFACE ? 2u : 0u; }

// min(α, π - α) / at: parallel and antiparallel directions both hold.
double parallel(Math3Vector const& a, Math3Vector const& b, double at) {
  // At 179 degrees the smaller of 179 and 1 counts, so a reversed normal is as good as an aligned
  // one.
  double const alpha = QNTFabs(QNT3DCalcAngle(a, b, at));
  return QNTMin(alpha, QNTPI - alpha) / at;
}

// The radial direction of a cylinder (axis point O, direction A) at X. The geometry that is
// validated keeps the caller's axis, which need not be a unit vector.
Math3Vector radial(Math3Point const& X, Math3Point const& O, Math3Vector const& A) {
  // Dividing by A * A cancels the axis length: D = (3, 0, 4) and A = (0, 0, 2) give the factor 8 /
  // 4 = 2, and D - 2A = (3, 0, 0). A zero axis gives D itself.
  Math3Vector const D = X - O;
  double const AA = A * A;
  return AA > 0.0 ? D - A * ((D * A) / AA) : D;
}

// Stores box's coordinate equations (or their derivatives by parameter d) in slots slot..slot+2
// with its parameters on the variables from first on.
bool storeEquations(QNT3DDOFRRContext& context, QNT3DBlackBox const& box, unsigned int slot, unsigned int first,
                    unsigned int nbVars, int d) {
  unsigned int const map[2] = {first, first + 1};
  for (unsigned int k = 0; k < 3; ++k) {
    QNT3DEquation const* e = box.getEquations()[k];
    if (e == nullptr) return false;
    // A negative d asks for the coordinate equations themselves. The derivative is a temporary
    // that dies at the end of the pass, so the context has to receive the clone, made on the
    // system's variable numbers; it is deleted here if the context refuses it.
    std::unique_ptr<QNT3DEquation> derivative(d >= 0 ? e->getDerivative(static_cast<unsigned int>(d)) : nullptr);
    if (d >= 0) e = derivative.get();
    QNT3DEquation* copy = e != nullptr ? e->clone(nbVars, map, nullptr, nullptr) : nullptr;
    if (copy == nullptr) return false;
    if (!context.setEquation(slot + k, copy)) {
      delete copy;
      return false;
    }
  }
  return true;
}

}  // namespace

namespace QNT3DConFreeFormRows {

FF::Row const& row(QNT3DGeomConstraint::ConstraintType type) {
  // A type that has no row falls back to the first one. The table is static, which lets a
  // constraint keep the returned reference for its whole life.
  for (FF::Row const& r : rows)
    if (r.type == type) return r;
  return rows[0];
}

}  // namespace QNT3DConFreeFormRows

QNT3DConFreeFormTangency::QNT3DConFreeFormTangency(QNT3DContextOptions const& options, Row const& row)
    : QNT3DGeomIntConstraintWithHelpPoints(options), row_(row) {}

void QNT3DConFreeFormTangency::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomIntConstraintWithHelpPoints::calcHelpParam(tolerances);
  keepParametersInRange();
}

void QNT3DConFreeFormTangency::updateHelpPoints(QNT3DHelpAuxValue const& values) {
  QNT3DGeomIntConstraintWithHelpPoints::updateHelpPoints(values);
  keepParametersInRange();
}

void QNT3DConFreeFormTangency::keepParametersInRange() {
  for (unsigned int i = 0; i < 2; ++i) {
    QNT3DGeomObject const* object = getArg(i);
    QNT3DBlackBox const* box = object != nullptr ? object->blackBox() : nullptr;
    if (box == nullptr) continue;
    Math3Point const h = getHelpPoint(i);
    Math3Point kept = h;
    for (unsigned int j = 0; j < box->getNumberOfParameters(); ++j) {
      double const lower = box->getMinBound()[j], upper = box->getMaxBound()[j];
      // An empty or reversed range sets no limit. With a range of 0 to 1, a parameter of 1.2 is
      // clamped to 1.0 and stored if the shape gives the same point for both; a closed shape that
      // evaluates 1.2 as 0.2 keeps its 1.2.
      if (lower < upper) kept.setCoord(static_cast<int>(j), QNTMin(QNTMax(h.getCoord(static_cast<int>(j)), lower), upper));
    }
    // Only where the shape itself stops at its range: a shape that repeats keeps its value.
    if (!(kept == h) && box->evalPointOnSurface(kept) == box->evalPointOnSurface(h)) setHelpPoint(i, kept);
  }
}

// The parts are measured in units of their tolerance and the largest one is returned: a gap of
// 0.003 at a linear tolerance of 0.001 gives 3.0, however good the angle. The help points have to
// be up to date before the call.
double QNT3DConFreeFormTangency::calcDiscrepancy(QNT3DTolerances const& tol) const {
  QNT3DGeomObject const* a[2] = {getArg(0), getArg(1)};
  for (unsigned int i = 0; i < 2; ++i)
    if (a[i] == nullptr || (isFreeForm(row_.kinds[i]) && a[i]->blackBox() == nullptr)) return 2.0;
  double const lt = tol.getLinearTolerance(), at = tol.getAngularTolerance();
  Math3Point Pf[2];
  Math3Vector T[2], N[2];
  for (unsigned int i = 0; i < 2; ++i) {
    if (!isFreeForm(row_.kinds[i])) continue;
    QNT3DBlackBox const* box = a[i]->blackBox();
    Math3Point const h = getHelpPoint(i);
    Pf[i] = box->evalPointOnSurface(h);
    if (row_.kinds[i] == CURVE) T[i] = box->evalVectorOnCurve(h);
    else N[i] = box->evalNormalOnSurface(h);
  }
  // The other argument's geometry.
  QNT3DGeomObject const& o = isFreeForm(row_.kinds[0]) ? *a[1] : *a[0];
  Math3Point const Oq = o.point();
  Math3Vector const d = o.vector();
  double const r = o.radius();
  auto dpl = [&](Math3Point const& X) { return QNTFabs(QNT3DCalcPointPlaneDistance(X, Oq, d, lt)) / lt; };
  auto orth = [&](Math3Vector const& u, Math3Vector const& w) { return QNT3DCalcDiscrepancy::Orthogonality(u, w, tol); };
  switch (row_.type) {
    case CON_LINE_CURVE_TANGENCY: return QNTFabs(QNT3DCalcPointLineDistance(Pf[1], Oq, d)) / lt;
    case CON_PLANE_CURVE_TANGENCY: return QNTMax(dpl(Pf[1]), orth(d, T[1]));
    case CON_CURVE_CURVE_TANGENCY: return (Pf[0] - Pf[1]).getNorm() / lt;
    case CON_CURVE_CIRCLE_TANGENCY: return QNT3DCalcDiscrepancy::PointCircleDistance(Pf[0], Oq, d, r, 0, nullptr, tol);
    case CON_CURVE_CYLINDER_TANGENCY:
      return QNTMax(QNTFabs(QNT3DCalcPointLineDistance(Pf[0], Oq, d) - r) / lt, orth(radial(Pf[0], Oq, d), T[0]));
    case CON_CURVE_SPHERE_TANGENCY: return QNTMax(QNTFabs((Pf[0] - Oq).getNorm() - r) / lt, orth(Pf[0] - Oq, T[0]));
    case CON_LINE_SURFACE_TANGENCY:
      return QNTMax(QNTFabs(QNT3DCalcPointLineDistance(Pf[1], Oq, d)) / lt, orth(d, N[1]));
    case CON_PLANE_SURFACE_TANGENCY: return QNTMax(dpl(Pf[1]), parallel(d, N[1], at));
    case CON_CURVE_SURFACE_TANGENCY: return QNTMax((Pf[0] - Pf[1]).getNorm() / lt, orth(T[0], N[1]));
    case CON_SURFACE_CIRCLE_TANGENCY:
      // Contact point minus centre, crossed with the circle's normal, is the circle's tangent
      // there: (r, 0, 0) ^ (0, 0, 1) = (0, -r, 0). It has to lie across the surface normal.
      return QNTMax(QNT3DCalcDiscrepancy::PointCircleDistance(Pf[0], Oq, d, r, 0, nullptr, tol),
                    orth((Pf[0] - Oq) ^ d, N[0]));
    case CON_SURFACE_CYLINDER_TANGENCY:
      return QNTMax(QNT3DCalcDiscrepancy::PointLineDistance(Pf[0], Oq, d, r, tol), parallel(N[0], radial(Pf[0], Oq, d), at));
    case CON_SURFACE_SPHERE_TANGENCY:
      return QNTMax(QNT3DCalcDiscrepancy::PointPointDistance(Pf[0], Oq, r, tol), parallel(N[0], Pf[0] - Oq, at));
    case CON_POINT_CURVE_COINCIDENCE:
    case CON_POINT_SURFACE_COINCIDENCE: return (Oq - Pf[1]).getNorm() / lt;
    case CON_SURFACE_SURFACE_TANGENCY: return QNTMax((Pf[0] - Pf[1]).getNorm() / lt, parallel(N[0], N[1], at));
    default: return 2.0;
  }
}

// Gives each equation a context of its own and adds them in table order. A missing procedure,
// argument or black box, or an argument in no rigid set, returns false before anything is added.
bool QNT3DConFreeFormTangency::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* a[2] = {getArgInt(0), getArgInt(1)};
  if (row_.procedure == nullptr) return false;
  for (unsigned int i = 0; i < 2; ++i)
    if (a[i] == nullptr || a[i]->idxRigidSet() < 0 || (isFreeForm(row_.kinds[i]) && a[i]->blackBox() == nullptr))
      return false;
  bool const both = isFreeForm(row_.kinds[0]) && isFreeForm(row_.kinds[1]);
  unsigned int const n = getNbHelpParameters(), idx = data.idxBBparams();
  unsigned int const nbVars = static_cast<unsigned int>(data.nbVars());
  double const cl = data.coefLin(), ca = data.coefAng();
  QNT3DGeomIntObject const& other = isFreeForm(row_.kinds[0]) ? *a[1] : *a[0];
  Kind const otherKind = isFreeForm(row_.kinds[0]) ? row_.kinds[1] : row_.kinds[0];
  Math3Point const Oq = other.point();
  Math3Vector const d = other.vector();
  double const r = other.radius();
  Math3Vector n0;
  // A point on a line needs two conditions, so its offset is taken along two directions across the
  // line: the first equation uses n0, later ones n1.
  if (otherKind == LINE) QNT3DGetOrthogonalVector(d, n0, cl);
  Math3Vector const n1 = d ^ n0;
  for (unsigned int k = 0; k < row_.count; ++k) {
    Equation const& e = row_.equations[k];
    QNT3DDOFRRContext context;
    // A radius below cl is replaced by cl, which avoids a division by zero: with cl = 0.5, r = 50
    // gives 0.02 and r = 0 gives 2.
    double const perRadius = 1.0 / QNTMax(r, cl);
    // Indexed by the Scale value, so the order here must follow that enumeration.
    double const scales[] = {cl, ca, cl * perRadius, ca * perRadius, QNT3DNormCoeffQuadraticLinear(r, data.tolerances())};
    context.setMultiplier(scales[e.scale]);
    data.setEvalProc(row_.procedure);
    context.setRS(static_cast<unsigned int>(a[0]->idxRigidSet()), static_cast<unsigned int>(a[1]->idxRigidSet()), 0);
    // The 1 or 2 in the setters for points, lines and planes follows the argument's place in the
    // row: line, point and plane come first there, circle and cylinder second.
    switch (otherKind) {
      case LINE:
        context.setLine1(Oq, d);
        context.setNorm3(k == 0 ? n0 : n1);
        break;
      case POINT: context.setPoint1(Oq, d); break;
      case PLANE: context.setPlane1(Oq, d); break;
      case CIRCLE: context.setPlane2(Oq, d); break;
      case CYLINDER: context.setLine2(Oq, d); break;
      default: break;
    }
    if (otherKind == CIRCLE || otherKind == CYLINDER) {
      context.setDist(r);
      context.setDist2(r * r);
    }
    context.setNumBBparams(n);
    context.setIdxBBparams(idx);
    context.setCoord(k);
    // Coordinate groups come first, derivative groups behind them. For a curve and a surface,
    // slots 0 to 2 hold the curve, 3 to 5 the surface, 6 to 8 the curve's tangent, 9 to 14 the
    // surface's two partial derivatives. The variables run on likewise: with idx = 20 the curve
    // takes 20, the surface 21 and 22.
    unsigned int first = idx, directionSlot = both ? 6u : 3u;
    for (unsigned int s = 0; s < 2; ++s) {
      if (!isFreeForm(row_.kinds[s])) continue;
      QNT3DBlackBox const& box = *a[s]->blackBox();
      context.setBBox(s, &box);
      context.setTransfo(s, &box.getTransformation());
      unsigned int const params = parameterCount(row_.kinds[s]);
      if (!storeEquations(context, box, both ? 3 * s : 0, first, nbVars, -1)) return false;
      for (unsigned int p = 0; e.directions && p < params; ++p, directionSlot += 3)
        if (!storeEquations(context, box, directionSlot, first, nbVars, static_cast<int>(p))) return false;
      first += params;
    }
    if (!QNT3DDOFRRGenEq::addEquation(data, context)) return false;
  }
  // Moved on after the last equation, because the equations of one constraint share its contact
  // parameters. After a failure the index stays where it was.
  data.setIdxBBparams(idx + n);
  return true;
}
