/*
 * Exercises a curve or surface whose x, y and z come from three black-box equations over one or
 * two parameters and are then moved by a placement transformation. Tables of plain functions feed
 * a single evaluation procedure, coordinate() binds one table to an equation, and box() joins
 * three equations into the object under test. The tests place that object, evaluate points,
 * tangents and normals, and compare them with values worked out by hand; the helix tangent is
 * instead checked against the evaluated point. The remaining tests cover bounds, flags, null
 * arguments, copying and absent coordinates.
 */
#include "model/QNT3DBlackBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/QNTMath.h"
#include "model/QNT3DEquationBlackBox.h"
#include "support/DerivativeChecker.h"

namespace {

// Coordinate functions of the parameters (u, v) with their first derivatives, served through
// the n-parameter procedure: mode 0 is the value, mode i + 1 the derivative by parameter i.
struct Coordinate {
  // All three take both parameters so that curves and surfaces share one table type; a curve's
  // functions ignore v and its dv is zero.
  double (*value)(double u, double v);
  double (*du)(double u, double v);
  double (*dv)(double u, double v);
};

double zero(double, double) { return 0.0; }
double one(double, double) { return 1.0; }
double first(double u, double) { return u; }
double second(double, double v) { return v; }
double helixX(double u, double) { return std::cos(u); }
double helixDX(double u, double) { return -std::sin(u); }
double helixY(double u, double) { return std::sin(u); }
double helixDY(double u, double) { return std::cos(u); }
double helixZ(double u, double) { return 0.5 * u; }
double half(double, double) { return 0.5; }

// Finds its functions through data, so one procedure serves every coordinate. It returns 1 after
// writing out, and -1 for a mode outside 0..2 with out left untouched.
int coordinateProc(void* data, unsigned int, unsigned int n, double* p, double* out, int mode) {
  Coordinate const& c = *static_cast<Coordinate const*>(data);
  double const u = p[0];
  // A curve passes a single parameter, so p[1] may be read only when n is at least 2.
  double const v = n > 1 ? p[1] : 0.0;
  switch (mode) {
    case 0:
      *out = c.value(u, v);
      return 1;
    case 1:
      *out = c.du(u, v);
      return 1;
    case 2:
      *out = c.dv(u, v);
      return 1;
    default:
      return -1;
  }
}

// One coordinate equation over the box's parameters, unclamped in practice.
std::unique_ptr<QNT3DEquationBlackBox> coordinate(Coordinate const* c, unsigned int parameters) {
  std::unique_ptr<QNT3DEquationBlackBox> e(QNT3DCreateEquationBlackBox(parameters));
  unsigned int const indices[] = {0, 1};
  // The table travels through an untyped pointer, hence the const_cast; coordinateProc reads it as
  // const again. The equation keeps using that pointer, so the table must outlive it, which the
  // namespace constants below do. A curve uses only the first index.
  e->setEvalProc(indices, 0u, coordinateProc, const_cast<Coordinate*>(c), 0u, parameters, 3u);
  // The bounds lie far outside the parameters used in these tests, which run from -2 to 3.
  for (unsigned int i = 0; i < parameters; ++i)
    e->setBounds(-1e6, 1e6, i);
  return e;
}

// The three equations are destroyed when this function returns, while the box is evaluated later,
// so the box must hold copies of its own. The last constructor argument is 1 for a surface over
// (u, v) and 0 for a curve over u.
std::unique_ptr<QNT3DBlackBox> box(Coordinate const* x, Coordinate const* y, Coordinate const* z, bool surface) {
  unsigned int const parameters = surface ? 2 : 1;
  auto ex = coordinate(x, parameters), ey = coordinate(y, parameters), ez = coordinate(z, parameters);
  return std::unique_ptr<QNT3DBlackBox>(new QNT3DBlackBox(ex.get(), ey.get(), ez.get(), surface ? 1 : 0));
}

Coordinate const Zero = {zero, zero, zero};
// Value u, derivative 1 by u and 0 by v.
Coordinate const U = {first, one, zero};
Coordinate const V = {second, zero, one};
Coordinate const HelixX = {helixX, helixDX, zero};
Coordinate const HelixY = {helixY, helixDY, zero};
Coordinate const HelixZ = {helixZ, half, zero};

QNT3DTransformation translation(double x, double y, double z) {
  return QNT3DTransformation(QNT3x3Matrix(), Math3Vector(x, y, z), QNTString());
}

// A quarter turn about z.
QNT3DTransformation quarterTurn() {
  // The values fill the matrix row by row: (3, 0, 0) goes to (0, 3, 0), and (0, 1, 0) goes to (-1,
  // 0, 0).
  return QNT3DTransformation(QNT3x3Matrix(0, -1, 0, 1, 0, 0, 0, 0, 1), Math3Vector(), QNTString());
}

void expectNear(Math3Vector const& expected, Math3Vector const& actual) {
  EXPECT_NEAR(expected.getX(), actual.getX(), 1e-12);
  EXPECT_NEAR(expected.getY(), actual.getY(), 1e-12);
  EXPECT_NEAR(expected.getZ(), actual.getZ(), 1e-12);
}

void expectNear(Math3Point const& expected, Math3Point const& actual) {
  // Subtracting the same default point from both sides turns them into vectors, which the overload
  // above compares component by component.
  expectNear(expected - Math3Point(), actual - Math3Point());
}

}  // namespace

// The argument point carries the parameters in its coordinates, so (2, 0, 0) asks for u = 2. The
// line gives (2, 0, 0) there and the placement lifts it to z = 5.
TEST(QNT3DBlackBox, PlacedCurveGivesPointAndTangent) {
  std::unique_ptr<QNT3DBlackBox> line = box(&U, &Zero, &Zero, false);
  EXPECT_FALSE(line->isSurface());
  line->setTransformation(translation(0, 0, 5));
  expectNear(Math3Point(2, 0, 5), line->evalPointOnSurface(Math3Point(2, 0, 0)));
  expectNear(Math3Vector(1, 0, 0), line->evalVectorOnCurve(Math3Point(2, 0, 0)));  // no translation
}

// The turn takes (3, 0, 0) to (0, 3, 0) and the shift then gives (1, 5, 3). In the opposite order
// the result would be (-2, 4, 3), so the expected point tells the two orders apart.
TEST(QNT3DBlackBox, LaterTransformationsApplyAfterEarlierOnes) {
  std::unique_ptr<QNT3DBlackBox> line = box(&U, &Zero, &Zero, false);
  line->applyTransformation(quarterTurn());
  line->applyTransformation(translation(1, 2, 3));
  // R (3, 0, 0) + t
  expectNear(Math3Point(1, 5, 3), line->evalPointOnSurface(Math3Point(3, 0, 0)));
  expectNear(Math3Vector(0, 1, 0), line->evalVectorOnCurve(Math3Point(3, 0, 0)));
}

// The evaluated point is the function and evalVector its claimed derivative, so a tangent that
// missed the turn or picked up the shift would fail.
TEST(QNT3DBlackBox, TangentIsTheDerivativeOfThePlacedPoint) {
  std::unique_ptr<QNT3DBlackBox> helix = box(&HelixX, &HelixY, &HelixZ, false);
  helix->applyTransformation(quarterTurn());
  helix->applyTransformation(translation(-1, 4, 2));
  for (double t : {0.0, 0.7, 2.5}) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(CheckJacobian(
        [&](std::vector<double> const& p, std::vector<double>& r) {
          Math3Point point;
          helix->evalPoint(p.data(), point);
          r = {point.getX(), point.getY(), point.getZ()};
        },
        [&](std::vector<double> const& p, std::vector<std::vector<double>>& J) {
          Math3Vector tangent;
          helix->evalVector(p.data(), tangent, 0);
          // Three results by one parameter: each row of the Jacobian has a single column.
          J = {{tangent.getX()}, {tangent.getY()}, {tangent.getZ()}};
        },
        {t}, 3));
  }
}

// The normal is the u tangent crossed with the v tangent: (1, 0, 0) x (0, 1, 0) = (0, 0, 1).
// Exchanging the x and y functions exchanges the tangents and flips the sign. A turn about z moves
// both tangents but keeps their normal.
TEST(QNT3DBlackBox, NormalIsTheOrderedCrossProduct) {
  std::unique_ptr<QNT3DBlackBox> plane = box(&U, &V, &Zero, true);
  EXPECT_TRUE(plane->isSurface());
  expectNear(Math3Vector(0, 0, 1), plane->evalNormalOnSurface(Math3Point(0.3, -2, 0)));
  std::unique_ptr<QNT3DBlackBox> swapped = box(&V, &U, &Zero, true);
  expectNear(Math3Vector(0, 0, -1), swapped->evalNormalOnSurface(Math3Point(0.3, -2, 0)));
  plane->applyTransformation(quarterTurn());
  plane->applyTransformation(translation(5, 5, 5));
  expectNear(Math3Vector(0, 0, 1), plane->evalNormalOnSurface(Math3Point(1, 1, 0)));
  expectNear(Math3Vector(0, 1, 0), plane->evalVectorOnSurface(Math3Point(1, 1, 0), 0));
  expectNear(Math3Vector(-1, 0, 0), plane->evalVectorOnSurface(Math3Point(1, 1, 0), 1));
  // (1, 1, 0) turns to (-1, 1, 0), and the shift by 5 gives (4, 6, 5).
  expectNear(Math3Point(4, 6, 5), plane->evalPointOnSurface(Math3Point(1, 1, 0)));
}

TEST(QNT3DBlackBox, OutOfRangeRequestsLeaveResultsAlone) {
  std::unique_ptr<QNT3DBlackBox> plane = box(&U, &V, &Zero, true);
  // Directions are 0 for u and 1 for v. For direction 2 the form that returns a vector gives zero,
  // while the form that fills an argument leaves it as it was.
  EXPECT_EQ(Math3Vector(0, 0, 0), plane->evalVectorOnSurface(Math3Point(1, 1, 0), 2));
  // The sevens are a marker that shows whether a refused call wrote anything.
  Math3Vector v(7, 7, 7);
  double const p[] = {1.0, 1.0};
  plane->evalVector(p, v, 2);
  EXPECT_EQ(Math3Vector(7, 7, 7), v);
  plane->evalVector(nullptr, v, 0);
  plane->evalNormal(nullptr, v);
  EXPECT_EQ(Math3Vector(7, 7, 7), v);
  Math3Point point(1, 2, 3);
  plane->evalPoint(nullptr, point);
  EXPECT_EQ(Math3Point(1, 2, 3), point);
}

TEST(QNT3DBlackBox, BoundsAndFlagsUntilGiven) {
  std::unique_ptr<QNT3DBlackBox> surface = box(&U, &V, &Zero, true);
  double lower[2] = {9, 9}, upper[2] = {9, 9};
  unsigned char bounded[2] = {9, 9};
  surface->getBounds(lower, upper, bounded);
  for (unsigned int i = 0; i < 2; ++i) {
    EXPECT_EQ(0.0, lower[i]);
    EXPECT_EQ(0.0, upper[i]);
    EXPECT_EQ(0, bounded[i]);  // searched over the whole line until bounded flags are given
    EXPECT_EQ(1, surface->getNonPeriodic(i));
  }
  double const low[] = {-1.0, 2.0}, high[] = {1.0, 3.0};
  // Without the upper array the lower one is not taken either, so the minimum stays 0.
  surface->setBounds(low, nullptr, nullptr);
  EXPECT_EQ(0.0, surface->getMinBound()[0]);
  // Null flags do not block the bounds: both arrays are taken and the bounded flags stay 0.
  surface->setBounds(low, high, nullptr);
  EXPECT_EQ(-1.0, surface->getMinBound()[0]);
  EXPECT_EQ(3.0, surface->getMaxBound()[1]);
  EXPECT_EQ(0, surface->getBounded(1));
  unsigned char const flags[] = {1, 0};
  surface->setBounds(low, high, flags);
  unsigned char const periodicFirst[] = {0, 1};
  surface->setNonPeriodic(periodicFirst);
  EXPECT_EQ(1, surface->getBounded(0));
  EXPECT_EQ(0, surface->getBounded(1));
  EXPECT_EQ(0, surface->getNonPeriodic(0));
  // A null array keeps the flags given before.
  surface->setNonPeriodic(nullptr);
  EXPECT_EQ(0, surface->getNonPeriodic(0));
  surface->getBounds(nullptr, upper, bounded);  // nothing written
  EXPECT_EQ(0.0, lower[0]);

  std::unique_ptr<QNT3DBlackBox> curve = box(&U, &Zero, &Zero, false);
  double const curveLow[] = {-4.0}, curveHigh[] = {4.0};
  curve->setBounds(curveLow, curveHigh, nullptr);
  EXPECT_EQ(4.0, curve->getMaxBound()[0]);
  EXPECT_EQ(0.0, curve->getMaxBound()[1]);  // a curve has one parameter only
}

TEST(QNT3DBlackBox, CloneCopiesEverything) {
  std::unique_ptr<QNT3DBlackBox> surface = box(&U, &V, &Zero, true);
  surface->applyTransformation(translation(0, 0, 1));
  double const low[] = {-1.0, 2.0}, high[] = {1.0, 3.0};
  unsigned char const flags[] = {1, 0};
  surface->setBounds(low, high, flags);
  // Zeros differ from the initial value 1, so reading 0 from the copy proves that the flags were
  // copied.
  unsigned char const periodic[] = {0, 0};
  surface->setNonPeriodic(periodic);
  std::unique_ptr<QNT3DBlackBox> copy(surface->clone());
  ASSERT_NE(nullptr, copy);
  for (unsigned int k = 0; k < 3; ++k) {
    // Equal pointers would mean equations shared between the two boxes.
    EXPECT_NE(surface->getEquations()[k], copy->getEquations()[k]);
    EXPECT_NE(nullptr, copy->getEquations()[k]);
  }
  EXPECT_EQ(surface->getTransformation(), copy->getTransformation());
  EXPECT_EQ(2.0, copy->getMinBound()[1]);
  EXPECT_EQ(1, copy->getBounded(0));
  EXPECT_EQ(0, copy->getNonPeriodic(1));
  surface.reset();  // the copy owns equations of its own
  expectNear(Math3Point(0.5, 2.5, 1), copy->evalPointOnSurface(Math3Point(0.5, 2.5, 0)));
}

// A null coordinate stays null in the box and in its clone, and contributes 0 to the point, so a
// box with x alone still evaluates.
TEST(QNT3DBlackBox, MissingCoordinatesReadZero) {
  std::unique_ptr<QNT3DEquationBlackBox> x = coordinate(&U, 1);
  QNT3DBlackBox partial(x.get(), nullptr, nullptr, 0);
  EXPECT_EQ(nullptr, partial.getEquations()[1]);
  expectNear(Math3Point(2, 0, 0), partial.evalPointOnSurface(Math3Point(2, 0, 0)));
  std::unique_ptr<QNT3DBlackBox> copy(partial.clone());
  EXPECT_EQ(nullptr, copy->getEquations()[2]);
}
