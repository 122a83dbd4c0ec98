/*
 * Gathers the geometry and equation steps that constraints on circles have in common. One group
 * finds a point on a circle in a given direction, with a substitute direction when there is none.
 * The other sets start values and writes equations, and reports a refusal as false so that callers
 * can stop.
 */
#include "constraints/QNT3DConCircleSupport.h"

#include "constraints/QNT3DConDOFRREquations.h"
#include "constraints/QNT3DConDimension.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConSurfaceDistance.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "model/QNT3DGeomObject.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

namespace QNT3DConCircleSupport {

Math3Vector fallbackDirection(Math3Vector const& normal, double linearTolerance) {
  // This is at right angles to the normal by construction: (0, 0.6, 0.8) gives (-0.6, 0, 0). It
  // vanishes for a normal along z, where the x axis lies in the plane.
  Math3Vector g(-normal.getY(), normal.getX(), 0.0);
  if (g.getNorm() < linearTolerance) g = Math3Vector(1.0, 0.0, 0.0);
  return g;
}

Math3Point pointTowards(Math3Point const& centre, Math3Vector const& normal, double radius, Math3Point const& reference,
                        double linearTolerance, double normaliseTolerance) {
  // For a centre at the origin, a normal along z, radius 2 and reference (3, 4, 7), g is (3, 4, 0)
  // and the result (1.2, 1.6, 0).
  Math3Vector g = QNT3DGetPointProjectionToPlane(reference, centre, normal) - centre;
  if (g.getNorm() < linearTolerance) g = fallbackDirection(normal, linearTolerance);
  g.normalize(normaliseTolerance);
  return centre + radius * g;
}

bool startHelpPoint(QNT3DEquations& equations, long k, Math3Point const& start) {
  // The sign is tested before the cast, which would turn a negative k into a huge index.
  return k >= 0 && equations.setStartPoint(static_cast<unsigned int>(k), start);
}

bool startLinear(QNT3DDOFRRContext& context, QNT3DDOFRREqData const& data, QNT3DGeomIntObject const& a,
                 QNT3DGeomIntObject const& b) {
  return QNT3DConDOFRREquations::start(context, a, b, data.coefLin());
}

TwoCircles twoCircles(QNT3DGeomObject const& first, QNT3DGeomObject const& second) {
  return {first.point(), second.point(), first.vector(), second.vector(), first.radius(), second.radius()};
}

bool parallelism(QNT3DDOFRREqData& data, double multiplier, QNT3DGeomIntObject const& a,
                 QNT3DGeomIntObject const& b, Math3Vector const& n1, Math3Vector const& n2, Math3Vector const& p1,
                 Math3Vector const& p2) {
  // Parallel directions take away two turns, hence one equation for each of p1 and p2. If the
  // second is refused, the first stays in data.
  for (Math3Vector const* p : {&p1, &p2}) {
    QNT3DDOFRRContext context;
    if (!QNT3DConDOFRREquations::start(context, a, b, multiplier)) return false;
    context.setNorm1(n1);
    context.setNorm2(n2);
    context.setNorm3(*p);
    data.setEvalProc(QNT3DDOFRREvalProc::Parallelism);
    if (!QNT3DDOFRRGenEq::addEquation(data, context)) return false;
  }
  return true;
}

bool shiftVariableDistance(QNT3DEquationQuadratic* equation, QNT3DConDimension const& dimension, double offset) {
  // Tested first, so a missing equation fails even when there is no variable to shift.
  if (equation == nullptr) return false;
  if (!dimension.hasVariable()) return true;
  long const w = dimension.equationIndex();
  if (w < 0) return false;
  QNT3DConSurfaceDistance::ShiftVariableDistance(*equation, w, offset);
  return true;
}

bool shiftedDistance(QNT3DEquations& equations, QNT3DConGenEqObject const& P, QNT3DConGenEqObject const& Q,
                     double value, double offset, QNT3DConDimension const& dimension,
                     QNT3DTolerances const& tolerances, bool normalise) {
  // The offset reaches only the variable: with w = 7 and offset 2 the distance is 9, while a fixed
  // value must already include it.
  return shiftVariableDistance(
      QNT3DConGenEq::PointPointDistanceWithWBox(equations, P, Q, value, dimension.variable(), tolerances, normalise),
      dimension, offset);
}

}  // namespace QNT3DConCircleSupport
