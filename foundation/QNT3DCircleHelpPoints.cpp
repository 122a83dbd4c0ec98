/*
 * Finds the nearest and farthest points of a circle relative to a point, a line, a plane, a sphere
 * or a second circle, and uses them to pull a caller's rough help point onto the better match. The
 * base step projects a point into the circle's plane and scales the radial direction to the
 * radius; the far point is that result mirrored through the centre. Lines are solved in closed
 * form first and, when that gives no candidate, by sampling and iteration. Two circles go straight
 * to coarse sampling followed by alternating projections. Nothing is kept between calls, and
 * results leave through reference or pointer arguments.
 */
#include "foundation/QNT3DCircleHelpPoints.h"

#include <cmath>

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DPolynomialRoots.h"
#include "foundation/QNT3DSphereCylinderHelpPoints.h"
#include "foundation/QNTMath.h"

namespace {

// Mirrors p through the centre as 2C - p. For a point on the circle this is the other end of its
// diameter, so a far point costs no second projection once the near point is known.
Math3Point opposite(Math3Point const& centre, Math3Point const& p) {
  return Math3Point(2.0 * centre.getX() - p.getX(), 2.0 * centre.getY() - p.getY(), 2.0 * centre.getZ() - p.getZ());
}

// The circle point at angle theta in an orthonormal in-plane frame, with the coarse sample count.
class CircleSampler {
public:
  // Needs a unit normal: v_ is taken straight from the cross product and is a unit vector only if
  // both factors are. Samples run over theta = 0, step, 2 step and so on, so the point at 0 is not
  // repeated at 2 pi.
  CircleSampler(Math3Point const& centre, Math3Vector const& unitNormal, double radius)
      : centre_(centre), radius_(radius), samples_(sampleCount(radius)), step_(QNT2PI / samples_) {
    u_ = unitNormal ^ Math3Vector(1.0, 0.0, 0.0);
    // A normal along x leaves no cross product; any unit vector in the plane serves.
    if (!u_.normalize(0)) QNT3DGetOrthogonalVector(unitNormal, u_, 0);
    v_ = unitNormal ^ u_;
  }

  Math3Point at(double theta) const { return centre_ + radius_ * (std::cos(theta) * u_ + std::sin(theta) * v_); }
  // Signed angle of a point in the frame, so a refinement window stays on the point's side.
  double angleOf(Math3Point const& p) const {
    // The length of w and its component along the normal do not affect the angle, so a point
    // slightly off the circle still maps to a usable theta in the range -pi to pi.
    Math3Vector w = p - centre_;
    return std::atan2(w * v_, w * u_);
  }
  unsigned int samples() const { return samples_; }
  double step() const { return step_; }

private:
  // 100 samples per unit of radius, 10 for tiny circles, bounded so huge radii cannot stall.
  static unsigned int sampleCount(double radius) {
    // Both tests are written as negations so that a NaN takes the early return; the cast at the
    // end then sees only a finite count below the bound. A radius of 2.5 asks for 250 samples,
    // subject to that bound.
    if (!(radius > 0.01)) return 10;
    double count = std::floor(100.0 * radius);
    if (!(count < QNT3DCircleMaxSamples)) return QNT3DCircleMaxSamples;
    return static_cast<unsigned int>(count);
  }

  Math3Point centre_;
  double radius_;
  // Must stay declared before step_, whose initialiser divides by it; members are initialised in
  // declaration order.
  unsigned int samples_;
  double step_;
  Math3Vector u_;
  Math3Vector v_;
};

// Coarse sampling of the circle against a distance measure; only the searches that are on move.
template <typename Distance>
void coarseSample(CircleSampler const& sampler, Distance const& distance, bool nearOn, bool farOn, Math3Point& nearPoint,
                  Math3Point& farPoint, double& farAngle) {
  // Angle 0 matches the first sample, which is the starting best for both searches. When the far
  // search is off the value stays 0 and says nothing about the caller's own far start.
  farAngle = 0.0;
  if (!nearOn && !farOn) return;
  Math3Point first = sampler.at(0.0);
  double dmin = distance(first);
  double dmax = dmin;
  if (nearOn) nearPoint = first;
  if (farOn) farPoint = first;
  for (unsigned int i = 1; i < sampler.samples(); ++i) {
    double theta = i * sampler.step();
    Math3Point x = sampler.at(theta);
    double delta = distance(x);
    // Strict comparisons keep the earliest sample on ties. The else branch loses nothing, because
    // a value below dmin cannot also exceed dmax.
    if (nearOn && delta < dmin) {
      nearPoint = x;
      dmin = delta;
    } else if (farOn && delta > dmax) {
      farPoint = x;
      dmax = delta;
      farAngle = theta;
    }
  }
}

// After alternating projections between two curves: true when the segment between the points
// is perpendicular to both tangents (a null segment or tangent counts as perpendicular).
bool perpendicularToTangents(Math3Point const& onFirst, Math3Point const& centre1, Math3Vector const& normal1,
                             Math3Point const& onSecond, Math3Point const& centre2, Math3Vector const& normal2,
                             QNT3DTolerances const& tolerances) {
  double lin = tolerances.getLinearTolerance();
  double ang = tolerances.getAngularTolerance();
  Math3Vector segment = onSecond - onFirst;
  // The radial vector crossed with the normal gives the tangent at that circle point. Its sign
  // depends on the operand order but does not matter, since only the absolute angle is compared
  // with 90 degrees.
  Math3Vector tangent1 = (onFirst - centre1) ^ normal1;
  Math3Vector tangent2 = (onSecond - centre2) ^ normal2;
  segment.normalize(lin);
  tangent1.normalize(lin);
  tangent2.normalize(lin);
  double alpha1 = QNT3DCalcAngle(segment, tangent1, ang);
  double alpha2 = QNT3DCalcAngle(segment, tangent2, ang);
  QNT3DRefineAngle(alpha1, ang);
  QNT3DRefineAngle(alpha2, ang);
  return QNTFabs(QNTFabs(alpha1) - QNTPIBY2) < ang && QNTFabs(QNTFabs(alpha2) - QNTPIBY2) < ang;
}

using CircleProjection = Math3Point (*)(Math3Point const&, Math3Point const&, Math3Vector const&, double, double);

// Alternates between the two circles with the given projection until the distance settles and
// the segment is perpendicular to both tangents, or the pass bound is reached.
void alternateBetweenCircles(CircleProjection project, Math3Point const& centre1, Math3Vector const& normal1,
                             Math3Vector const& unit1, double radius1, Math3Point const& centre2,
                             Math3Vector const& normal2, Math3Vector const& unit2, double radius2,
                             QNT3DTolerances const& tolerances, Math3Point& onFirst, Math3Point& onSecond) {
  // onFirst is both the start and a result, while onSecond is purely a result written by the first
  // pass. With the near projection the segment cannot grow from one step to the next, with the far
  // projection it cannot shrink, so the length settles; which stationary pair it settles on
  // depends on the start point.
  double lin = tolerances.getLinearTolerance();
  double a = 1.0;
  double b = 2.0;
  // Starts as true so that the first pass runs whatever the tolerance; the different seeds in a
  // and b alone would do so only for a tolerance below 1.
  bool notPerpendicular = true;
  for (unsigned int pass = 0; pass < QNT3DCircleMaxAlternations && (QNTFabs(a - b) > lin || notPerpendicular);
       ++pass) {
    onSecond = project(onFirst, centre2, unit2, radius2, lin);
    // a and b measure the segment before and after onFirst moves, both against the same onSecond.
    // Their difference is therefore the gain of half a pass, and a tiny gain alone does not stop
    // the loop while the segment is still oblique.
    a = (onSecond - onFirst).getNorm();
    onFirst = project(onSecond, centre1, unit1, radius1, lin);
    b = (onFirst - onSecond).getNorm();
    notPerpendicular = !perpendicularToTangents(onFirst, centre1, normal1, onSecond, centre2, normal2, tolerances);
  }
}

}  // namespace

// Drops p into the circle's plane and walks one radius from the centre towards it. With centre at
// the origin, normal along z, radius 10 and p = (3, 4, 7), the projection is (3, 4, 0), u is (0.6,
// 0.8, 0) and the result is (6, 8, 0). If p lies on the axis there is no radial direction, and
// some vector orthogonal to the normal replaces it.
Math3Point QNT3DGetClosestPointOnCircle(Math3Point const& centre, Math3Vector const& normal, Math3Point const& p,
                                        double radius, double tolerance) {
  Math3Point inPlane = QNT3DGetPointProjectionToPlane(p, centre, normal);
  Math3Vector u = inPlane - centre;
  if (!u.normalize(0)) QNT3DGetOrthogonalVector(normal, u, 0.001);
  if ((inPlane - centre).getNorm() < tolerance) {
    // Near the axis the radial direction is noise; keep only its in-plane part.
    QNT3DVectorSubtractProjectionOnAxis(u, normal);
    u.normalize(0);
  }
  return centre + radius * u;
}

Math3Point getNearPointForPointCircle(Math3Point const& p, Math3Point const& centre, Math3Vector const& normal,
                                      double radius, double tolerance) {
  return QNT3DGetClosestPointOnCircle(centre, normal, p, radius, tolerance);
}

// The farthest circle point lies on the same diameter as the nearest one. A radius within
// tolerance makes the circle count as a point, so near and far coincide.
Math3Point getFarPointForPointCircle(Math3Point const& p, Math3Point const& centre, Math3Vector const& normal,
                                     double radius, double tolerance) {
  Math3Point nearPoint = getNearPointForPointCircle(p, centre, normal, radius, tolerance);
  return radius <= tolerance ? nearPoint : opposite(centre, nearPoint);
}

void QNT3DGetNFPointsForPointCircle(Math3Point const& p, Math3Point const& centre, Math3Vector const& normal,
                                    double radius, Math3Point& nearPoint, Math3Point& farPoint, double tolerance) {
  nearPoint = getNearPointForPointCircle(p, centre, normal, radius, tolerance);
  farPoint = radius <= tolerance ? nearPoint : opposite(centre, nearPoint);
}

// Measures to the curve, not to the disc it bounds: a point at the centre is one radius away, not
// zero.
double QNT3DCalcPointCircleDistance(Math3Point const& p, Math3Point const& centre, Math3Vector const& normal,
                                    double radius, double tolerance) {
  return (p - getNearPointForPointCircle(p, centre, normal, radius, tolerance)).getNorm();
}

// Replaces the help point by the nearest or farthest circle point seen from p, whichever is closer
// to the old help point; a tie goes to the far point. The old help point is thus an input that
// selects the solution.
void QNT3DRefineHelpPointForPointCircle(Math3Point const& p, Math3Point const& centre, Math3Vector const& normal,
                                        double radius, Math3Point& helpPoint, double tolerance) {
  if ((p - centre).getNorm() > tolerance) {
    Math3Point nearPoint = getNearPointForPointCircle(p, centre, normal, radius, tolerance);
    if (radius <= tolerance) {
      helpPoint = nearPoint;
      return;
    }
    Math3Point farPoint = opposite(centre, nearPoint);
    helpPoint = (farPoint - helpPoint).getNorm() > (nearPoint - helpPoint).getNorm() ? nearPoint : farPoint;
    return;
  }
  // The point sits at the centre: every circle point is equally near; keep the help point's direction.
  Math3Vector v = helpPoint - centre;
  // Without a usable help direction, three vectors perpendicular to the normal are tried in turn,
  // because one of them vanishes when the normal lies along a coordinate axis. For the normal (0,
  // 0, 1) the first is zero and the second gives (0, -1, 0). The x axis remains for a normal that
  // is itself null.
  if (v.getNorm() <= tolerance) v.setCoord(-normal.getY(), normal.getX(), 0.0);
  if (v.getNorm() <= tolerance) v.setCoord(0.0, -normal.getZ(), normal.getY());
  if (v.getNorm() <= tolerance) v.setCoord(-normal.getZ(), 0.0, normal.getX());
  if (v.getNorm() <= tolerance)
    v.setCoord(1.0, 0.0, 0.0);
  else
    v = v / v.getNorm();
  // v is scaled but not projected, so the help point is expected to lie in the circle's plane.
  helpPoint = centre + radius * v;
}

void QNT3DRefineHelpPointForPlaneCircle(Math3Point const&, Math3Vector const& planeNormal, Math3Point const& centre,
                                        Math3Vector const& normal, double radius, Math3Point& helpPoint,
                                        QNT3DTolerances const& tolerances) {
  // The plane's position is not needed, since the extremes along its normal depend on orientation
  // alone. w is the direction common to both planes; when it vanishes the planes are parallel, no
  // circle point stands out, and the help point is merely brought onto the circle.
  Math3Vector w = planeNormal ^ normal;
  if (w.getNorm() > tolerances.getLinearTolerance()) {
    // Against the plane normal's in-plane component: C + u and C - u are the extreme points.
    Math3Vector u = w ^ normal;
    // The division cannot meet a zero length: w is longer than the tolerance and perpendicular to
    // a non-zero normal, so u is non-zero too.
    u = u * radius / u.getNorm();
    helpPoint = (helpPoint - centre) * u > tolerances.getAngularTolerance() ? centre + u : centre - u;
    return;
  }
  helpPoint = getNearPointForPointCircle(helpPoint, centre, normal, radius, tolerances.getLinearTolerance());
}

// Writes circle points where the distance to the line can be extreme and returns how many, or 0
// for a null array or a quartic without roots. The array needs room for four. Callers must measure
// the candidates themselves, as their order does not say which is nearest or farthest.
int getNearAndFarPointsForLineCircle(Math3Point const& linePoint, Math3Vector const& direction,
                                     Math3Point const& centre, Math3Vector const& normal, double radius,
                                     Math3Point* candidates, QNT3DTolerances const& tolerances) {
  if (candidates == nullptr) return 0;
  double lin = tolerances.getLinearTolerance();
  double ang = tolerances.getAngularTolerance();
  // Read as the cosine between line and normal before anything is normalised, so direction and
  // normal must arrive as unit vectors for the two special cases to be recognised.
  double c = direction * normal;
  if (QNTMin(ang, 1e-6) > QNTFabs(c)) {
    // The line is parallel to the circle's plane.
    Math3Vector w = direction ^ normal;
    Math3Vector e = direction;
    w.normalize(0);
    e.normalize(0);
    // The foot is the line point closest to the centre, and b is its signed in-plane offset along
    // w. For a circle of radius 5 at the origin with normal z and a line along x through (0, 3,
    // 2), w is (0, -1, 0), b is -3 and h is 4. The crossings are then (4, 3, 0) and (-4, 3, 0),
    // directly below the line.
    Math3Point foot = linePoint + ((centre - linePoint) * e) * e;
    double b = (foot - centre) * w;
    candidates[0] = centre - radius * w;
    candidates[1] = centre + radius * w;
    // The line's trace misses the circle, so there are no crossing points; leaving here also keeps
    // the square root's argument from going negative.
    if (radius < QNTFabs(b)) return 2;
    double h = std::sqrt(radius * radius - b * b);
    candidates[2] = centre + h * e + b * w;
    candidates[3] = centre - h * e + b * w;
    return 4;
  }
  if (ang > QNTFabs(QNTFabs(c) - 1.0)) {
    // The line runs along the circle's axis direction.
    Math3Point trace = QNT3DGetPointProjectionToPlane(linePoint, centre, normal);
    candidates[0] = getNearPointForPointCircle(trace, centre, normal, radius, lin);
    candidates[1] = opposite(centre, candidates[0]);
    return 2;
  }
  // Stationary points of the distance between the line point p + t e and the circle.
  Math3Vector v = linePoint - centre;
  Math3Vector un = normal;
  Math3Vector ue = direction;
  un.normalize(lin);
  ue.normalize(lin);
  double A = un * v;
  double B = un * ue;
  double D = ue * v;
  double E = ue.getSquareNorm();
  double V = v.getSquareNorm();
  // a, b and c2 are the products of v and ue with their parts along the axis removed. For a line
  // point at parameter t, the squared distance from the axis is c2 + 2at + bt^2. b is non-zero
  // because lines along the axis have already returned.
  double a = D - B * A;
  double b = E - B * B;
  double c2 = V - A * A;
  double r2 = radius * radius;
  double roots[4];
  // With rho the distance of the line point from the axis, the distance to the circle is
  // stationary where (D + tE) rho = r (a + bt). Squaring removes the root in rho, and the
  // arguments are the coefficients of (D + tE)^2 rho^2 - r^2 (a + bt)^2, from t^4 down to the
  // constant.
  int count = QNT3DQuarticEquationRoots(E * E * b, 2.0 * (E * E * a + D * E * b),
                                        E * E * c2 + 4.0 * D * E * a + D * D * b - r2 * b * b,
                                        2.0 * (D * E * c2 + D * D * a - r2 * a * b), D * D * c2 - r2 * a * a, roots);
  if (count < 1) return 0;
  // Squaring merged the near branch, (D + tE)(a + bt) > 0, with the far one, < 0. A root where both
  // factors vanish is stationary for both: its first copy gives the near point, the next the far one.
  bool farCopyDue = false;
  for (int i = 0; i < count; ++i) {
    double alongLine = D + roots[i] * E;
    double acrossAxis = a + roots[i] * b;
    bool both = QNTFabs(alongLine) <= lin && QNTFabs(acrossAxis) <= lin;
    // Outside the double case the sign decides: factors of 2 and -0.5 give -1, so the root belongs
    // to the far branch and its projected point is flipped to the other end of the diameter below.
    bool far = both ? farCopyDue : alongLine * acrossAxis < 0;
    if (both) farCopyDue = !farCopyDue;
    candidates[i] = getNearPointForPointCircle(linePoint + roots[i] * ue, centre, un, radius, lin);
    if (far) candidates[i] = opposite(centre, candidates[i]);
  }
  return count;
}

// Ranks the closed-form candidates by their distance to the line. False means there was no
// candidate, and both output points are then left as they were.
bool getNFPointsForLineCircle(Math3Point const& linePoint, Math3Vector const& direction, Math3Point const& centre,
                              Math3Vector const& normal, double radius, Math3Point& nearPoint, Math3Point& farPoint,
                              QNT3DTolerances const& tolerances) {
  Math3Point candidates[4];
  int count = getNearAndFarPointsForLineCircle(linePoint, direction, centre, normal, radius, candidates, tolerances);
  if (count < 1) return false;
  nearPoint = candidates[0];
  farPoint = candidates[0];
  if (tolerances.getLinearTolerance() >= radius) return true;
  double dmin = QNT3DCalcPointLineDistance(candidates[0], linePoint, direction);
  double dmax = dmin;
  for (int i = 1; i < count; ++i) {
    double delta = QNT3DCalcPointLineDistance(candidates[i], linePoint, direction);
    if (delta < dmin) {
      nearPoint = candidates[i];
      dmin = delta;
    } else if (delta > dmax) {
      farPoint = candidates[i];
      dmax = delta;
    }
  }
  return true;
}

// A given start point replaces the coarse sampling for its own search, so either can be supplied
// alone. A circle within tolerance collapses to its centre before the vectors are checked; a null
// normal or direction otherwise returns false without touching the outputs.
bool getNFPointsForLineCircleIterative(Math3Point const& linePoint, Math3Vector const& direction,
                                       Math3Point const& centre, Math3Vector const& normal, double radius,
                                       Math3Point& nearPoint, Math3Point& farPoint, QNT3DTolerances const& tolerances,
                                       Math3Point const* nearStart, Math3Point const* farStart) {
  double lin = tolerances.getLinearTolerance();
  double ang = tolerances.getAngularTolerance();
  if (lin >= radius) {
    nearPoint = centre;
    farPoint = centre;
    return true;
  }
  if (normal.getNorm() <= lin || direction.getNorm() <= lin) return false;
  Math3Vector un = normal;
  Math3Vector ue = direction;
  un.normalize(lin);
  ue.normalize(lin);
  CircleSampler sampler(centre, un, radius);
  auto toLine = [&](Math3Point const& x) { return QNT3DCalcPointLineDistance(x, linePoint, ue); };
  Math3Point np = nearStart != nullptr ? *nearStart : Math3Point();
  Math3Point fp = farStart != nullptr ? *farStart : Math3Point();
  double farAngle = 0.0;
  coarseSample(sampler, toLine, nearStart == nullptr, farStart == nullptr, np, fp, farAngle);

  // Near point: alternating projections between the line and the circle.
  double a = 1.0;
  double b = 2.0;
  for (unsigned int pass = 0; pass < QNT3DCircleMaxAlternations && QNTFabs(a - b) > lin; ++pass) {
    Math3Point y = getNearPointForPointLine(np, linePoint, ue, ang);
    a = (y - np).getNorm();
    np = getNearPointForPointCircle(y, centre, un, radius, lin);
    b = (np - y).getNorm();
  }
  nearPoint = np;

  // Far point: ever finer sampling in a window on both sides of the best angle so far.
  if (farStart != nullptr) farAngle = sampler.angleOf(fp);
  double dmax = toLine(fp);
  double step = sampler.step();
  unsigned int m = sampler.samples();
  // One below dmax, so the first pass runs for a tolerance below 1. Afterwards previous holds the
  // best value before a pass, and the loop ends when a pass improves it by no more than the
  // tolerance.
  double previous = dmax - 1.0;
  for (unsigned int pass = 0; pass < QNT3DCircleMaxRefinements && QNTFabs(previous - dmax) > lin; ++pass) {
    if (dmax > previous) previous = dmax;
    // The window is fixed before the scan, because farAngle may move during it. With m = 100 the
    // new step is a hundredth of the old one and i runs from 1 to 199: i = 100 lands on the old
    // best angle, and the window's two ends are left out.
    double start = farAngle - step;
    step = step / m;
    for (unsigned int i = 1; i < 2 * m; ++i) {
      double theta = start + i * step;
      Math3Point x = sampler.at(theta);
      double delta = toLine(x);
      if (delta > dmax) {
        fp = x;
        dmax = delta;
        farAngle = theta;
      }
    }
  }
  farPoint = fp;
  return true;
}

bool QNT3DGetNFPointsForLineCircle(Math3Point const& linePoint, Math3Vector const& direction,
                                   Math3Point const& centre, Math3Vector const& normal, double radius,
                                   Math3Point& nearPoint, Math3Point& farPoint, QNT3DTolerances const& tolerances) {
  if (getNFPointsForLineCircle(linePoint, direction, centre, normal, radius, nearPoint, farPoint, tolerances))
    return true;
  return getNFPointsForLineCircleIterative(linePoint, direction, centre, normal, radius, nearPoint, farPoint,
                                           tolerances);
}

// Returns false and leaves the help point alone when neither the closed form nor the iteration
// succeeds. Otherwise it snaps to the closer of the near and far points, with ties going to the
// far one.
bool QNT3DRefineHelpPointForLineCircle(Math3Point const& linePoint, Math3Vector const& direction,
                                       Math3Point const& centre, Math3Vector const& normal, double radius,
                                       Math3Point& helpPoint, QNT3DTolerances const& tolerances) {
  Math3Point nearPoint;
  Math3Point farPoint;
  if (!QNT3DGetNFPointsForLineCircle(linePoint, direction, centre, normal, radius, nearPoint, farPoint, tolerances))
    return false;
  helpPoint = (farPoint - helpPoint).getNorm() > (nearPoint - helpPoint).getNorm() ? nearPoint : farPoint;
  return true;
}

// In both pairs index 0 lies on the first circle and index 1 on the second. The optional starts
// are points for the first circle only; the matching points on the second come out of the
// projections.
bool QNT3DGetNFPointsForCirclesIterative(Math3Point const& centre1, Math3Vector const& normal1,
                                         Math3Point const& centre2, Math3Vector const& normal2, double radius1,
                                         double radius2, Math3Point* nearPair, Math3Point* farPair,
                                         Math3Point const* nearStart, Math3Point const* farStart,
                                         QNT3DTolerances const& tolerances) {
  if (nearPair == nullptr || farPair == nullptr) return false;
  double lin = tolerances.getLinearTolerance();
  // A circle within tolerance is treated as its centre, so a single projection onto the other
  // circle settles both pairs without iteration, and the small circle's normal is not used.
  if (radius1 <= lin) {
    nearPair[0] = farPair[0] = centre1;
    if (radius2 > lin) {
      nearPair[1] = getNearPointForPointCircle(centre1, centre2, normal2, radius2, lin);
      farPair[1] = opposite(centre2, nearPair[1]);
    } else {
      nearPair[1] = farPair[1] = centre2;
    }
    return true;
  }
  if (radius2 <= lin) {
    nearPair[1] = farPair[1] = centre2;
    nearPair[0] = getNearPointForPointCircle(centre2, centre1, normal1, radius1, lin);
    farPair[0] = opposite(centre1, nearPair[0]);
    return true;
  }
  if (normal1.getNorm() <= lin || normal2.getNorm() <= lin) return false;
  Math3Vector unit1 = normal1;
  Math3Vector unit2 = normal2;
  unit1.normalize(lin);
  unit2.normalize(lin);
  CircleSampler sampler(centre1, unit1, radius1);
  auto toSecond = [&](Math3Point const& x) { return QNT3DCalcPointCircleDistance(x, centre2, unit2, radius2, lin); };
  Math3Point np = nearStart != nullptr ? *nearStart : Math3Point();
  Math3Point fp = farStart != nullptr ? *farStart : Math3Point();
  double farAngle = 0.0;
  coarseSample(sampler, toSecond, nearStart == nullptr, farStart == nullptr, np, fp, farAngle);

  Math3Point y;
  alternateBetweenCircles(getNearPointForPointCircle, centre1, normal1, unit1, radius1, centre2, normal2, unit2,
                          radius2, tolerances, np, y);
  nearPair[0] = np;
  nearPair[1] = y;
  Math3Point z;
  alternateBetweenCircles(getFarPointForPointCircle, centre1, normal1, unit1, radius1, centre2, normal2, unit2,
                          radius2, tolerances, fp, z);
  farPair[0] = fp;
  farPair[1] = z;
  return true;
}

// Either help point may be null and is then skipped. The two are chosen independently, so one can
// take its near point while the other takes its far point. If no pairs can be computed, each is
// projected onto its own circle.
void QNT3DRefineHelpPointsForCircles(Math3Point const& centre1, Math3Vector const& normal1,
                                     Math3Point const& centre2, Math3Vector const& normal2, double radius1,
                                     double radius2, Math3Point* helpPoint1, Math3Point* helpPoint2,
                                     QNT3DTolerances const& tolerances) {
  if (helpPoint1 == nullptr && helpPoint2 == nullptr) return;
  double lin = tolerances.getLinearTolerance();
  Math3Point nearPair[2];
  Math3Point farPair[2];
  if (!QNT3DGetNFPointsForCirclesIterative(centre1, normal1, centre2, normal2, radius1, radius2, nearPair, farPair,
                                           nullptr, nullptr, tolerances)) {
    if (helpPoint1 != nullptr) *helpPoint1 = getNearPointForPointCircle(*helpPoint1, centre1, normal1, radius1, lin);
    if (helpPoint2 != nullptr) *helpPoint2 = getNearPointForPointCircle(*helpPoint2, centre2, normal2, radius2, lin);
    return;
  }
  auto choose = [](Math3Point& h, Math3Point const& nearPoint, Math3Point const& farPoint) {
    h = (farPoint - h).getNorm() > (nearPoint - h).getNorm() ? nearPoint : farPoint;
  };
  if (helpPoint1 != nullptr) choose(*helpPoint1, nearPair[0], farPair[0]);
  if (helpPoint2 != nullptr) choose(*helpPoint2, nearPair[1], farPair[1]);
}

void QNT3DRefineHelpPointsForCircleSphere(Math3Point const& centre, Math3Vector const& normal,
                                          Math3Point const& sphereCentre, double radius, double sphereRadius,
                                          Math3Point* helpPoints, QNT3DTolerances const& tolerances) {
  if (helpPoints == nullptr) return;
  Math3Point nearPoint;
  Math3Point farPoint;
  QNT3DGetNFPointsForPointCircle(sphereCentre, centre, normal, radius, nearPoint, farPoint,
                                 tolerances.getLinearTolerance());
  // Near and far points are opposite ends of a diameter, so the sign of this product tells which
  // one is closer to the help point, and zero selects the near one. It must be settled before the
  // next call, which overwrites both points with those on the sphere.
  helpPoints[0] = (helpPoints[0] - centre) * (nearPoint - centre) >= 0 ? nearPoint : farPoint;
  QNT3DGetNFPointsForPointSphere(centre, sphereCentre, sphereRadius, nearPoint, farPoint, tolerances);
  helpPoints[1] = (helpPoints[1] - sphereCentre) * (nearPoint - sphereCentre) >= 0 ? nearPoint : farPoint;
}

// Compares the gap to the sphere surface at the circle's nearest and farthest points from the
// sphere centre, and returns the smaller. With those points 1 and 7 away and a sphere radius of 6,
// the gaps are 5 and 1, so the far point wins. The value refers to these two points even where the
// circle crosses the sphere in between.
double QNT3DCalcCircleSphereDistance(Math3Point const& centre, Math3Vector const& normal,
                                     Math3Point const& sphereCentre, double radius, double sphereRadius,
                                     QNTProjectionMode& mode, Math3Point* chosenPoint, double tolerance) {
  Math3Point nearPoint = QNT3DGetClosestPointOnCircle(centre, normal, sphereCentre, radius, tolerance);
  Math3Point farPoint = opposite(centre, nearPoint);
  double dNear = QNTFabs(QNT3DCalcPointPointDistance(nearPoint, sphereCentre) - sphereRadius);
  double dFar = QNTFabs(QNT3DCalcPointPointDistance(farPoint, sphereCentre) - sphereRadius);
  mode = QNTProjectionNear;
  Math3Point chosen = nearPoint;
  double distance = dNear;
  if (dFar < dNear) {
    mode = QNTProjectionFar;
    chosen = farPoint;
    distance = dFar;
  }
  // Equal gaps within tolerance change just the mode; the point and distance already chosen stay.
  // Points 3 and 7 away from the centre of a sphere of radius 5 both give 2, so the near point is
  // reported with the either mode.
  if (QNTFabs(dNear - dFar) < tolerance) mode = QNTProjectionEither;
  if (chosenPoint != nullptr) *chosenPoint = chosen;
  return distance;
}
