/*
 * Samples the circle at equal angles and compares each sample's distance to the line with those of
 * its two neighbours. Where the middle one is a local extreme, the bracket around it goes to
 * refine, which narrows it and stores one point. The smallest and largest distances are then taken
 * over those stored points alone, so they depend on the constructor having found at least one.
 */
#ifndef CIRCLELINESTATIONARYPOINTS_H
#define CIRCLELINESTATIONARYPOINTS_H

#include <cmath>
#include <vector>

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"

// Reference by brute force: the circle points where the distance to a line is stationary,
// located by a dense sample of the circle and refined by ternary search.
class CircleLineStationaryPoints {
public:
  CircleLineStationaryPoints(Math3Point const& centre, Math3Vector const& normal, double radius,
                             Math3Point const& linePoint, Math3Vector const& lineDirection, int samples = 20000)
      : centre_(centre), radius_(radius), linePoint_(linePoint), lineDirection_(lineDirection) {
    QNT3DGetOrthogonalVector(normal, u_, 0);
    // v_ takes its length from normal, so a normal that is not of unit length would turn the
    // circle into an ellipse.
    v_ = normal ^ u_;
    double const step = QNT2PI / samples;
    for (int i = 0; i < samples; ++i) {
      double previous = distance((i - 1) * step);
      double here = distance(i * step);
      double next = distance((i + 1) * step);
      // Strict on one side and inclusive on the other, so distances 3, 2, 2, 3 give one minimum,
      // not two. A constant distance gives no point.
      if (here < previous && here <= next) points_.push_back(refine((i - 1) * step, (i + 1) * step, true));
      if (here > previous && here >= next) points_.push_back(refine((i - 1) * step, (i + 1) * step, false));
    }
  }

  std::vector<Math3Point> const& points() const { return points_; }
  double toLine(Math3Point const& p) const { return QNT3DCalcPointLineDistance(p, linePoint_, lineDirection_); }

  // The distances of the circle's nearest and farthest points to the line.
  double smallest() const {
    // Stays at QNTDoubleMax when no stationary point was found.
    double best = QNTDoubleMax;
    for (Math3Point const& p : points_) best = QNTMin(best, toLine(p));
    return best;
  }
  double largest() const {
    // Below any real distance, so -1 tells that there were no points.
    double best = -1.0;
    for (Math3Point const& p : points_) best = QNTMax(best, toLine(p));
    return best;
  }

private:
  Math3Point at(double phi) const { return centre_ + radius_ * (std::cos(phi) * u_ + std::sin(phi) * v_); }
  double distance(double phi) const { return toLine(at(phi)); }

  Math3Point refine(double low, double high, bool minimum) const {
    // Each round keeps two thirds of the bracket; 200 rounds shrink it by about 1e-35, far below
    // double resolution.
    for (int i = 0; i < 200; ++i) {
      double a = low + (high - low) / 3;
      double b = high - (high - low) / 3;
      bool keepLeft = minimum ? distance(a) < distance(b) : distance(a) > distance(b);
      if (keepLeft)
        high = b;
      else
        low = a;
    }
    return at((low + high) / 2);
  }

  Math3Point centre_;
  double radius_;
  Math3Point linePoint_;
  Math3Vector lineDirection_;
  Math3Vector u_;
  Math3Vector v_;
  std::vector<Math3Point> points_;
};

#endif
