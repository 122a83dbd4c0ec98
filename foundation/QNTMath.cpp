/*
 * Guards a square root against negative input and recovers angles.
 */
#include "foundation/QNTMath.h"

#include <cmath>

double QNTSqrt(double x) { return x < 0 ? QNTDoubleMax : std::sqrt(x); }

double QNTAtan2(double s, double c) {
  double r = QNTSqrt(c * c + s * s);
  if (r == 0) return 0;
  double cn = c / r;
  double sn = s / r;
  if (QNTFabs(cn) < 0.7) {
    double angle = std::acos(cn);
    return sn < 0 ? QNT2PI - angle : angle;
  }
  double angle = std::asin(sn);
  // For s = 0, c = -1, asin gives 0, reflected here to pi.
  if (cn < 0) angle = QNTPI - angle;
  if (angle < 0) angle += QNT2PI;
  return angle;
}
