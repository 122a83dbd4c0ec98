/*
 * Converts between the distance D of two axes or centres and the distance between the round
 * surfaces about them, for each way the surfaces can lie. Configuration sorts the pair by radius,
 * and its distanceFor and signedGap are inverse to each other, with limit bounding the distance.
 * The checks and discrepancies build on it, while signsOf gives the same relation as signs on the
 * radii for equations in which radii or the distance are unknown. Those equation helpers append to
 * the caller's system and draw variables from the caller's counter; nothing is stored between
 * calls.
 */
#include "constraints/QNT3DConCylinderSupport.h"

#include <cmath>

#include "constraints/QNT3DConDimension.h"
#include "constraints/QNT3DConSurfaceDistance.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"

namespace QNT3DConCylinderSupport {

double axisDistance(QNT3DGeomObject const& a, QNT3DGeomObject const& b, QNT3DTolerances const& tolerances) {
  return QNTFabs(QNT3DCalcLineLineDistance(a.point(), a.vector(), b.point(), b.vector(), tolerances));
}

// With R = 5, r = 3 and v = 1, the sides (big, small) give D = 7 for '-' '-', 1 for '-' '+', 3 for
// '+' '-' and 9 for '+' '+'.
double Configuration::distanceFor(double v) const {
  if (big == MINUS) return small == MINUS ? R + r - v : R - r - v;
  return small == MINUS ? v + R - r : v + R + r;
}

// Solves distanceFor for v, so a change to one must be mirrored in the other. A negative result
// means that D lies beyond the contact position of this configuration.
double Configuration::signedGap(double D) const {
  if (big == MINUS) return small == MINUS ? R + r - D : R - r - D;
  return small == MINUS ? D - R + r : D - R - r;
}

// The largest distance before the pair passes into another configuration. For R = 5 and r = 3 it
// is 3 for '-' '-', 2 for '-' '+' and 3 for '+' '-'; surfaces lying apart have no bound.
double Configuration::limit() const {
  if (big == MINUS) return small == MINUS ? r : R - r;
  return small == MINUS ? r : QNTDoubleMax;
}

Configuration configuration(double r0, double r1, QNTOrientation o0, QNTOrientation o1) {
  // Equal radii leave argument 0 as the larger, the same tie rule as in orientationsFromDistance.
  if (r1 > r0) return Configuration{o1, o0, r1, r0};
  return Configuration{o0, o1, r0, r1};
}

void orientationsFromDistance(double D, double r0, double r1, QNTOrientation& o0, QNTOrientation& o1) {
  // The starting pair stands for the smaller surface held inside the larger. For radii 5 and 3 it
  // applies below D = 2; from 2 the sides are '+' '-', from 5 '-' '-' and from 8 '+' '+'.
  // signedGap is not negative in any of these ranges.
  QNTOrientation big = MINUS, small = PLUS;
  if (D >= r0 + r1) {
    big = PLUS;
    small = PLUS;
  } else if (D >= QNTMax(r0, r1)) {
    small = MINUS;
  } else if (D >= QNTFabs(r0 - r1)) {
    big = PLUS;
    small = MINUS;
  }
  o0 = r1 > r0 ? small : big;
  o1 = r1 > r0 ? big : small;
}

// Apart or interpenetrating, both radii add. With different orientations the one marked '-'
// holds the other: when it is the larger, the distance shrinks the axis distance; otherwise
// (the larger marked '+', or radii equal within the tolerance) the distance widens it.
Signs signsOf(double r0, double r1, QNTOrientation o0, QNTOrientation o1, double linearTolerance) {
  // The signs are read as D = s0 * r0 + s1 * r1 + sv * d.
  if (o0 == o1) return Signs{1.0, 1.0, o0 == MINUS ? -1.0 : 1.0};
  double const insideLarger = o0 == MINUS ? r0 - r1 : r1 - r0;
  double const s0 = o0 == MINUS ? -1.0 : 1.0;
  // For r0 = 5, r1 = 3, o0 '-' and d = 0.5 this gives D = 5 - 3 - 0.5 = 1.5. With the two sides
  // exchanged the last line gives 5 - 3 + 0.5 = 2.5.
  if (insideLarger >= linearTolerance) return Signs{-s0, s0, -1.0};
  return Signs{s0, -s0, 1.0};
}

bool distanceImpossible(QNTMeasureMode m0, QNTMeasureMode m1, QNTOrientation o0, QNTOrientation o1, double r0,
                        double r1, double value, double linearTolerance) {
  if (atAxis(m0) && atAxis(m1)) return false;
  if ((!atAxis(m0) && m0 != SURFACE_MODE) || (!atAxis(m1) && m1 != SURFACE_MODE)) return false;
  // An axis or centre inside the other surface is never farther than its radius from it.
  if (atAxis(m0)) return o0 == MINUS && value > r1 + linearTolerance;
  if (atAxis(m1)) return o1 == MINUS && value > r0 + linearTolerance;
  // Two surfaces without decided sides name no configuration, so no distance can be met.
  if (!sided(o0) || !sided(o1)) return true;
  // With equal radii the tie rule could pick the case whose limit is R - r = 0. Radii of 4 and a
  // value of 3 would then be refused, though axes 3 apart satisfy it.
  if (o0 != o1 && QNTFabs(r0 - r1) < linearTolerance && value <= QNTMin(r0, r1)) return false;
  return value > configuration(r0, r1, o0, o1).limit() + linearTolerance;
}

double distanceDiscrepancy(QNTMeasureMode m0, QNTMeasureMode m1, QNTOrientation o0, QNTOrientation o1, double r0,
                           double r1, double D, double d, double linearTolerance) {
  double const lt = linearTolerance;
  if (atAxis(m0) && atAxis(m1)) return QNTFabs(D - d) / lt;
  if (atAxis(m0) || atAxis(m1)) {
    // The orientation comes from the argument measured at its axis, the radius from the other one.
    // For r = 5 and d = 2 the axis distance is 7 outside and 3 inside.
    QNTOrientation const o = atAxis(m0) ? o0 : o1;
    double const r = atAxis(m0) ? r1 : r0;
    double const outside = QNTFabs(d - D + r) / lt, inside = QNTFabs(d + D - r) / lt;
    if (o == PLUS) return outside;
    if (o == MINUS) return inside;
    if (o == NO_ORIENTATION) return QNTMin(outside, inside);
    return 2.0;
  }
  if (m0 != SURFACE_MODE || m1 != SURFACE_MODE || !sided(o0) || !sided(o1)) return 2.0;
  Configuration const c = configuration(r0, r1, o0, o1);
  // How far D is from the two contact positions R - r and R + r; e, the nearer of them, does not
  // depend on the orientations.
  double const e2 = QNTFabs(c.R - c.r - D);
  double const e = QNTMin(QNTFabs(c.R + c.r - D), e2);
  // Equal radii with different sides: the axes or centres lie the distance apart.
  if (o0 != o1 && c.R - c.r < lt) return QNTMax(QNTFabs(e2 - e), QNTFabs(e2 - d)) / lt;
  double const gap = c.signedGap(D);
  // The gap must equal d and also e, which rejects a D outside the configuration's range. For
  // radii 5 and 3, sides '+' '-' and d = 4, D = 6 gives gap 4, yet e = 2 leaves an error of 2.
  return QNTMax(QNTFabs(gap - d), QNTFabs(gap - e)) / lt;
}

// A fixed radius enters as a constant, a free one as a linear term on its parameter; a free radius
// without a parameter index fails.
bool addRadius(QNT3DEquationQuadratic& equation, double sign, QNT3DGeomIntObject const& object) {
  if (sign == 0.0) return true;
  if (object.isRadiusFixed()) {
    equation.addConstant(sign * object.radius());
    return true;
  }
  long const r = object.getEquationFirstParIdx();
  if (r < 0) return false;
  equation.addLinear(sign, static_cast<unsigned int>(r));
  return true;
}

// Makes the axis distance an unknown, delta, tied by 0 = -delta + s0 * r0 + s1 * r1 + sv * d. It
// takes one to three variables from counter, in the order delta, square for the distance, square
// for delta, so the caller must have reserved them. A failure can leave counter advanced and
// equations already added.
bool axisDistanceOfRadii(QNT3DEquations& equations, QNT3DGeomIntObject const& object0,
                         QNT3DGeomIntObject const& object1, Signs const& signs, QNT3DConDimension const& dimension,
                         double D0, bool deltaNonNegative, unsigned int& counter, unsigned int& delta,
                         QNT3DTolerances const& tolerances) {
  if (!dimension.hasUnknown()) return false;
  double const lt = tolerances.getLinearTolerance();
  delta = counter++;
  if (!equations.setStartPoint(delta, D0)) return false;
  if (dimension.hasVariable() &&
      !QNT3DConSurfaceDistance::NonNegativeSquare(equations, static_cast<unsigned int>(dimension.equationIndex()),
                                                  counter++, QNTMax(dimension.target(), 0.0), lt))
    return false;
  if (deltaNonNegative && !QNT3DConSurfaceDistance::NonNegativeSquare(equations, delta, counter++, D0, lt))
    return false;
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr) return false;
  equation->addLinear(-1.0, delta);
  if (!addRadius(*equation, signs.s0, object0) || !addRadius(*equation, signs.s1, object1)) return false;
  if (dimension.hasVariable())
    equation->addLinear(signs.sv, static_cast<unsigned int>(dimension.equationIndex()));
  else
    equation->addConstant(signs.sv * dimension.value());
  return true;
}

// Requires k * w + c >= 0 by setting it equal to x squared, which no real x can make negative.
bool signedDistanceNonNegative(QNT3DEquations& equations, long w, double k, double c, unsigned int x, double w0) {
  if (w < 0) return false;
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr) return false;
  equation->addLinear(k, static_cast<unsigned int>(w));
  equation->addConstant(c);
  equation->addQuadratic(-1.0, x, x);
  double const start = k * w0 + c;
  // With k = -1, c = 5 and w0 = 1 the start is 2. At w0 = 7 the expression is -2, so x starts at
  // 1: at zero the derivative of x squared vanishes and a gradient step could not move x.
  return equations.setStartPoint(x, start > 0.0 ? std::sqrt(start) : 1.0);
}

}  // namespace QNT3DConCylinderSupport
