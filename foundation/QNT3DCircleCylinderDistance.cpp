#include "foundation/QNT3DCircleCylinderDistance.h"

#include <cmath>

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DPolynomialRoots.h"
#include "foundation/QNTMath.h"

namespace {

struct Cylinder {
  Math3Point const& point;
  Math3Vector const& direction;
  double radius;

  double gap(Math3Point const& x) const {
    return QNTFabs(QNT3DCalcPointLineDistance(x, point, direction) - radius);
  }
};

// Keeps the candidate closest to the cylinder surface in best/near and the farthest in
// worst/far; strict comparisons, so ties keep the earlier candidate.
struct Selection {
  double best = QNTDoubleMax;
  double worst = -1.0;
  Math3Point nearPoint;
  Math3Point farPoint;

  void consider(Math3Point const& candidate, Cylinder const& cylinder) {
    double value = cylinder.gap(candidate);
    if (value < best) {
      best = value;
      nearPoint = candidate;
    }
    if (value > worst) {
      worst = value;
      farPoint = candidate;
    }
  }
};

// The axis is parallel to the circle's plane.
bool axisParallelToPlane(Math3Point const& centre, Math3Vector const& normal, double radius, Cylinder const& cylinder,
                         QNT3DTolerances const& tolerances, Selection& selection) {
  double lin = tolerances.getLinearTolerance();
  double h = QNT3DCalcLinePlaneDistance(cylinder.point, cylinder.direction, centre, normal, tolerances);
  double e = QNT3DCalcPointLineDistance(centre, cylinder.point, cylinder.direction);
  // e >= |h| in exact arithmetic; rounding must not turn the in-plane offset into a NaN.
  double s = std::sqrt(QNTMax(e * e - h * h, 0.0));
  Math3Vector w = normal ^ cylinder.direction;
  w.normalize(lin);
  if (QNTFabs(s) < lin) {
    selection.nearPoint = centre + (radius / cylinder.direction.getNorm()) * cylinder.direction;
    selection.farPoint = centre + radius * w;
    return true;
  }
  Math3Point trace = QNT3DGetPointProjectionToPlane(cylinder.point, centre, normal);
  double sigma = (trace - centre) * w >= 0 ? 1.0 : -1.0;
  if (s >= radius) {
    selection.nearPoint = centre + sigma * radius * w;
    selection.farPoint = centre - sigma * radius * w;
    return true;
  }
  // The axis' trace crosses the circle: both extremes and a crossing point compete.
  selection.consider(centre + sigma * radius * w, cylinder);
  selection.consider(centre - sigma * radius * w, cylinder);
  selection.consider(centre + sigma * s * w + std::sqrt(radius * radius - s * s) * cylinder.direction, cylinder);
  return false;
}

// The axis is parallel to the circle's normal.
void axisAlongNormal(Math3Point const& centre, Math3Vector const& normal, double radius, Cylinder const& cylinder,
                     double lin, Selection& selection) {
  Math3Point trace = QNT3DGetPointProjectionToPlane(cylinder.point, centre, normal);
  Math3Vector v = trace - centre;
  if (v.getNorm() < lin) {
    // Coaxial: every circle point is equally far; take a fixed direction in the plane.
    v = QNTFabs(normal.getX()) > 0.8 ? Math3Vector(0.0, 1.0, 0.0) : Math3Vector(1.0, 0.0, 0.0);
    v = v - (v * normal) * normal;
    v.normalize(0);
  } else {
    v.normalize(lin);
  }
  selection.nearPoint = centre + radius * v;
  selection.farPoint = centre - radius * v;
}

Math3Point circlePoint(Math3Point const& centre, Math3Vector const& e1, Math3Vector const& e2, double phi) {
  return centre + std::sin(phi) * e2 + std::cos(phi) * e1;
}

// General position: the stationary points of the distance to the axis, from a quartic in tan(phi/2).
bool generalPosition(Math3Point const& centre, Math3Vector const& normal, double radius, Cylinder const& cylinder,
                     QNT3DTolerances const& tolerances, Selection& selection) {
  double lin = tolerances.getLinearTolerance();
  double ang = tolerances.getAngularTolerance();
  Math3Vector const& d = cylinder.direction;
  if (d.getNorm() < lin || normal.getNorm() < lin) return false;
  Math3Vector e1 = d ^ normal;
  e1.normalize(lin);
  Math3Vector e2 = normal ^ e1;
  e2.normalize(lin);
  // Turned by 45 degrees so that both axes lean equally on d, which removes the sin 2phi term.
  Math3Vector f1 = e1 + e2;
  Math3Vector f2 = normal ^ f1;
  f1.normalize(lin);
  f2.normalize(lin);
  f1 *= radius;
  f2 *= radius;
  double d1 = d * f1;
  double d2 = d * f2;
  if (d1 - d2 >= lin) return false;
  Math3Vector m = centre - cylinder.point;
  double md = m * d;
  double A = md * d1 - m * f1;
  double B = m * f2 - md * d2;
  double K = -d1 * d2;
  double roots[4];
  int count = QNT3DQuarticEquationRoots(K - B, 2.0 * A, -6.0 * K, 2.0 * A, K + B, roots);
  for (int i = 0; i < count; ++i) {
    double theta = std::atan(roots[i]);
    QNT3DRefineAngle(theta, ang);
    double phi = 2.0 * theta;
    QNT3DRefineAngle(phi, ang);
    selection.consider(circlePoint(centre, f1, f2, phi), cylinder);
  }
  // phi = pi is t = infinity: a stationary point exactly when the leading coefficient vanishes,
  // which is where the quartic solver drops a degree and loses it.
  if (QNTFabs(K - B) < QNT3DTolerances::QNTEpsg) selection.consider(circlePoint(centre, f1, f2, QNTPI), cylinder);
  return true;
}

}  // namespace

double QNT3DCalcCircleCylinderDistance(Math3Point const& centre, Math3Vector const& normal, double radius,
                                       Math3Point const& axisPoint, Math3Vector const& axisDirection,
                                       double cylinderRadius, Math3Point& nearPoint, Math3Point& farPoint,
                                       QNT3DTolerances const& tolerances) {
  double lin = tolerances.getLinearTolerance();
  double ang = tolerances.getAngularTolerance();
  Cylinder cylinder{axisPoint, axisDirection, cylinderRadius};
  if (radius < lin) {
    nearPoint = centre;
    farPoint = centre;
    return cylinder.gap(centre);
  }
  double alpha = QNT3DCalcAngle(axisDirection, normal, ang);
  QNT3DRefineAngle(alpha, ang);
  Selection selection;
  bool reEvaluate;
  if (QNTFabs(QNTFabs(alpha) - QNTPIBY2) < ang) {
    reEvaluate = axisParallelToPlane(centre, normal, radius, cylinder, tolerances, selection);
  } else if (QNTFabs(alpha) < ang || QNTFabs(QNTFabs(alpha) - QNTPI) < ang) {
    reEvaluate = true;
    axisAlongNormal(centre, normal, radius, cylinder, lin, selection);
  } else {
    reEvaluate = false;
    if (!generalPosition(centre, normal, radius, cylinder, tolerances, selection)) return QNTDoubleMax;
  }
  if (reEvaluate) {
    selection.best = cylinder.gap(selection.nearPoint);
    double other = cylinder.gap(selection.farPoint);
    if (cylinderRadius > lin && other < selection.best) {
      selection.best = other;
      Math3Point swap = selection.nearPoint;
      selection.nearPoint = selection.farPoint;
      selection.farPoint = swap;
    }
  }
  nearPoint = selection.nearPoint;
  farPoint = selection.farPoint;
  return selection.best;
}
