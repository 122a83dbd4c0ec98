/*
 * Pins the angle, range-reduction, distance, projection and small vector functions to hand-worked
 * values. The tests share just the constant kTolerances, so they can run in any order. Exact
 * comparison is used where a result must snap to a constant or the arithmetic is exact in binary,
 * and a small bound where rounding is expected. Much of the coverage is degenerate input: the
 * distance functions answer QNTDoubleMax for a direction or normal too short to use, whereas the
 * projections hand back one of the points they were given.
 */
#include "foundation/QNT3DElementaryGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GeometryTestHelpers.h"
#include "foundation/QNT3DGeometryConstants.h"
#include "foundation/QNTMath.h"

namespace {

QNT3DTolerances const kTolerances;  // 1e-6 linear and angular

// The dot product 1e-8 lies inside the tolerance 1e-6, so the result snaps to the constant itself
// and exact equality can be asked for. A null vector has a zero dot product with anything, so it
// counts as perpendicular in either position.
TEST(QNT3DCalcAngle, PerpendicularWithinToleranceIsExactlyHalfPi) {
  EXPECT_EQ(QNT3DCalcAngle(Math3Vector(1, 0, 0), Math3Vector(1e-8, 1, 0), 1e-6), QNTPIBY2);
  EXPECT_EQ(QNT3DCalcAngle(Math3Vector(0, 0, 0), Math3Vector(1, 2, 3), 1e-6), QNTPIBY2);
  EXPECT_EQ(QNT3DCalcAngle(Math3Vector(1, 2, 3), Math3Vector(0, 0, 0), 1e-6), QNTPIBY2);
  // Just outside the tolerance the cosine branch answers.
  EXPECT_LT(QNT3DCalcAngle(Math3Vector(1, 0, 0), Math3Vector(1e-5, 1, 0), 1e-6), QNTPIBY2);
}

TEST(QNT3DCalcAngle, GeneralAnglesComeFromTheCosine) {
  EXPECT_DOUBLE_EQ(QNT3DCalcAngle(Math3Vector(1, 0, 0), Math3Vector(1, 1, 0), 1e-6), QNTPI / 4);
  // Inputs need not be unit length: the dot product -2 over the lengths 2 and sqrt(2) gives a
  // cosine of about -0.707, hence 3/4 pi.
  EXPECT_DOUBLE_EQ(QNT3DCalcAngle(Math3Vector(2, 0, 0), Math3Vector(-1, 1, 0), 1e-6), 3 * QNTPI / 4);
}

TEST(QNT3DCalcAngle, NearlyParallelVectorsTakeTheSineBranch) {
  double const tiny = 1e-9;
  Math3Vector a(1, 0, 0);
  Math3Vector b(std::cos(tiny), std::sin(tiny), 0);
  Math3Vector opposite(-std::cos(tiny), std::sin(tiny), 0);
  // acos would lose the angle entirely here: the cosine rounds to 1.
  EXPECT_NEAR(QNT3DCalcAngle(a, b, 1e-12), tiny, 1e-20);
  // The tolerance decides whether a small angle is reported or flattened: 1e-9 survives a
  // tolerance of 1e-12 above, but 1e-6 turns it into exactly 0, or exactly pi for the opposite
  // vector.
  EXPECT_EQ(QNT3DCalcAngle(a, b, 1e-6), 0.0);
  EXPECT_EQ(QNT3DCalcAngle(a, opposite, 1e-12), QNTPI - std::asin(tiny));
  EXPECT_EQ(QNT3DCalcAngle(a, opposite, 1e-6), QNTPI);
  EXPECT_EQ(QNT3DCalcAngle(a, Math3Vector(-3, 0, 0), 0.0), QNTPI);
}

TEST(QNT3DCalcAngle, OtherFormsMeasureTheSameAngle) {
  Math3Vector x(1, 0, 0);
  Math3Vector y(0, 1, 0);
  Math3Vector z(0, 0, 1);
  EXPECT_DOUBLE_EQ(QNT3DCalcAngleAtan2(x, Math3Vector(1, 1, 0)), QNTPI / 4);
  EXPECT_DOUBLE_EQ(QNT3DCalcAngleAtan2(x, Math3Vector(-1, 0, 0)), QNTPI);
  // From x to y is a quarter turn about z. Seen about -z it becomes -pi/2 in the signed form but
  // 3/2 pi in the full form, which counts upwards from 0.
  EXPECT_DOUBLE_EQ(QNT3DCalcAngleOriented(x, y, z), QNTPIBY2);
  EXPECT_DOUBLE_EQ(QNT3DCalcAngleOriented(x, y, -z), -QNTPIBY2);
  EXPECT_DOUBLE_EQ(QNT3DCalcAngleOrientedFull(x, y, z, kTolerances), QNTPIBY2);
  EXPECT_DOUBLE_EQ(QNT3DCalcAngleOrientedFull(x, y, -z, kTolerances), 3 * QNTPIBY2);
  // Near parallel and near opposite the sine form is used; the orientation still flips.
  EXPECT_DOUBLE_EQ(QNT3DCalcAngleOrientedFull(x, Math3Vector(-1, 0.1, 0), z, kTolerances), QNTPI - std::atan(0.1));
  EXPECT_DOUBLE_EQ(QNT3DCalcAngleOrientedFull(x, Math3Vector(1, -0.1, 0), z, kTolerances), QNT2PI - std::atan(0.1));
  EXPECT_EQ(QNT3DCalcAngleOrientedFull(x, x, z, kTolerances), 0.0);
}

// A vector that is too short gives 0 here, while QNT3DCalcAngle answers pi/2 for a null one, so
// the two are not interchangeable on degenerate input. The length 5e-9 shows that the cut-off lies
// above zero.
TEST(QNT3DCalcAngle, OrientedFullOfNearlyNullVectorsIsZero) {
  Math3Vector z(0, 0, 1);
  EXPECT_EQ(QNT3DCalcAngleOrientedFull(Math3Vector(5e-9, 0, 0), Math3Vector(0, 1, 0), z, kTolerances), 0.0);
  EXPECT_EQ(QNT3DCalcAngleOrientedFull(Math3Vector(0, 1, 0), Math3Vector(), z, kTolerances), 0.0);
}

TEST(QNT3DRefineAngle, BringsAnglesIntoRangeByWholeTurns) {
  struct Case {
    double angle;
    double tolerance;
    double expected;
  };
  // Whole turns are added or removed: 7 pi + 0.25 loses four turns, because three would leave pi +
  // 0.25, still beyond the range. With a zero tolerance -3 pi gains two turns, since the first
  // lands on -pi, which the inclusive test moves on to pi.
  Case const cases[] = {
      {3 * QNTPI / 2, 1e-6, -QNTPI / 2},
      {QNTPI + 1e-7, 1e-6, QNTPI + 1e-7},  // within the tolerance beyond pi: left alone
      {-3 * QNTPI, 0.0, QNTPI},
      {QNTPI, 0.0, QNTPI},  // both tests are inclusive: pi goes to -pi and back
      {0.5, 1e-6, 0.5},
      {7 * QNTPI + 0.25, 1e-6, -QNTPI + 0.25},
      {-QNTPI / 2 - QNT2PI, 1e-6, -QNTPI / 2},
  };
  for (Case const& c : cases) {
    double angle = c.angle;
    QNT3DRefineAngle(angle, c.tolerance);
    EXPECT_NEAR(angle, c.expected, 1e-12) << "angle " << c.angle;
  }
  // The loop's 1e-12 bound would also accept an angle that was shifted and shifted back with
  // rounding; exact equality proves it was not touched.
  double unchanged = QNTPI + 1e-7;
  QNT3DRefineAngle(unchanged, 1e-6);
  EXPECT_EQ(unchanged, QNTPI + 1e-7);
}

TEST(QNT3DRefineAngle, HugeAndNonFiniteAnglesStayDefined) {
  double huge = 1e300;
  QNT3DRefineAngle(huge, 1e-6);  // the turn count saturates instead of overflowing
  // Neighbouring doubles near 1e300 lie far more than a turn apart, so no particular reduced angle
  // can be expected, just a finite one.
  EXPECT_TRUE(std::isfinite(huge));
  double notANumber = std::nan("");
  QNT3DRefineAngle(notANumber, 1e-6);
  EXPECT_TRUE(std::isnan(notANumber));
}

// The range leaves out 0 and includes 2 pi, so a zero angle comes back as a full turn. The result
// is returned, whereas QNT3DRefineAngle changes its argument in place.
TEST(QNT3DRefineAngle2PIPos, BringsAnglesIntoTheHalfOpenTurn) {
  struct Case {
    double angle;
    double expected;
  };
  Case const cases[] = {
      {0.0, QNT2PI}, {QNT2PI, QNT2PI}, {-QNTPI / 2, 3 * QNTPI / 2}, {5 * QNTPI, QNTPI}, {1.0, 1.0}, {-QNT2PI, QNT2PI},
  };
  for (Case const& c : cases) EXPECT_NEAR(QNT3DRefineAngle2PIPos(c.angle), c.expected, 1e-12) << "angle " << c.angle;
  EXPECT_EQ(QNT3DRefineAngle2PIPos(0.0), QNT2PI);
  EXPECT_EQ(QNT3DRefineAngle2PIPos(QNT2PI), QNT2PI);
}

TEST(QNT3DDistances, PointPointLineAndSphere) {
  EXPECT_EQ(QNT3DCalcPointPointDistance(Math3Point(1, 2, 3), Math3Point(4, 6, 3)), 5.0);
  // The offset (3, 4, 6) loses its part along the line and leaves (3, 4, 0), of length 5; the
  // direction's own length of 5 has no influence.
  EXPECT_DOUBLE_EQ(QNT3DCalcPointLineDistance(Math3Point(3, 4, 7), Math3Point(0, 0, 1), Math3Vector(0, 0, 5)), 5.0);
  EXPECT_EQ(QNT3DCalcPointLineDistance(Math3Point(3, 4, 7), Math3Point(0, 0, 1), Math3Vector()), QNTDoubleMax);
  // Sphere distances are signed: 1 - 3 = -2 for a point inside, 5 - 3 = 2 for one outside.
  EXPECT_EQ(QNT3DCalcPointSphereDistance(Math3Point(0, 0, 1), Math3Point(), 3.0), -2.0);
  EXPECT_EQ(QNT3DCalcPointSphereDistance(Math3Point(0, 0, 5), Math3Point(), 3.0), 2.0);
}

TEST(QNT3DDistances, PointPlaneDividesOutTheNormalLength) {
  Math3Point const above(1, 2, 3);
  Math3Point const planePoint(7, -1, 1);
  // The offset (-6, 3, 2) times the normal (0, 0, 2) is 4, and dividing by the normal's length
  // gives 2. Reversing the normal reverses the sign.
  EXPECT_EQ(QNT3DCalcPointPlaneDistance(above, planePoint, Math3Vector(0, 0, 2), 1e-6), 2.0);
  EXPECT_EQ(QNT3DCalcPointPlaneDistance(above, planePoint, Math3Vector(0, 0, -2), 1e-6), -2.0);
  EXPECT_EQ(QNT3DCalcPointPlaneDistance(above, planePoint, Math3Vector(0, 0, 5e-9), 1e-6), QNTDoubleMax);
  // The double is not read: any value gives the same answer.
  EXPECT_EQ(QNT3DCalcPointPlaneDistance(above, planePoint, Math3Vector(0, 0, 2), 1e6), 2.0);
}

TEST(QNT3DDistances, PointPlaneThroughTheAngleAgreesWithTheDirectForm) {
  struct Case {
    Math3Point p;
    Math3Vector n;
  };
  // The cases cover both sides of the plane, oblique and non-unit normals, and a normal of length
  // 1e-3, which is short but still above the linear tolerance.
  Case const cases[] = {
      {Math3Point(1, 2, 3), Math3Vector(0, 0, 2)},     {Math3Point(1, 2, -3), Math3Vector(0, 0, 1)},
      {Math3Point(5, -4, 1e-3), Math3Vector(1, 1, 1)}, {Math3Point(0, 0, 0), Math3Vector(3, 0, 4)},
      {Math3Point(2, 2, 2), Math3Vector(1e-3, 0, 0)},
  };
  Math3Point const planePoint(0.5, 0.25, -0.125);
  for (Case const& c : cases) {
    double direct = QNT3DCalcPointPlaneDistance(c.p, planePoint, c.n, 0.0);
    EXPECT_NEAR(QNT3DCalcPointPlaneDistance(c.p, planePoint, c.n, kTolerances), direct, 1e-12);
  }
  // A point in the plane, seen at exactly pi/2, answers 0.
  EXPECT_NEAR(QNT3DCalcPointPlaneDistance(Math3Point(3, 4, 0), Math3Point(), Math3Vector(0, 0, 1), kTolerances), 0.0,
              1e-15);
  // Normals shorter than the linear tolerance cannot measure.
  EXPECT_EQ(QNT3DCalcPointPlaneDistance(Math3Point(1, 1, 1), Math3Point(), Math3Vector(0, 0, 5e-7), kTolerances),
            QNTDoubleMax);
}

TEST(QNT3DDistances, LineLine) {
  Math3Point const origin;
  // Skew: the common perpendicular.
  EXPECT_DOUBLE_EQ(
      QNT3DCalcLineLineDistance(origin, Math3Vector(1, 0, 0), Math3Point(5, 7, 3), Math3Vector(0, 2, 0), kTolerances),
      3.0);
  // Parallel and anti-parallel: the distance of q1 from line 2.
  EXPECT_DOUBLE_EQ(QNT3DCalcLineLineDistance(Math3Point(4, 2, 0), Math3Vector(1, 0, 0), origin, Math3Vector(2, 0, 0),
                                             kTolerances),
                   2.0);
  EXPECT_DOUBLE_EQ(QNT3DCalcLineLineDistance(Math3Point(4, 2, 0), Math3Vector(1, 0, 0), origin, Math3Vector(-2, 0, 0),
                                             kTolerances),
                   2.0);
  // A null direction defines no line, so the answer is QNTDoubleMax and not the distance from the
  // point.
  EXPECT_EQ(QNT3DCalcLineLineDistance(origin, Math3Vector(), Math3Point(0, 0, 1), Math3Vector(0, 1, 0), kTolerances),
            QNTDoubleMax);
}

TEST(QNT3DDistances, LinePlaneIsSignedOnlyWhenParallel) {
  Math3Point const planePoint(0, 0, 1);
  Math3Vector const up(0, 0, 1);
  EXPECT_EQ(QNT3DCalcLinePlaneDistance(Math3Point(0, 0, 4), Math3Vector(1, 1, 1), planePoint, up, kTolerances), 0.0);
  EXPECT_EQ(QNT3DCalcLinePlaneDistance(Math3Point(0, 0, 4), Math3Vector(1, 1, 0), planePoint, up, kTolerances), 3.0);
  // The slope 1e-8 is within the angular tolerance, so the line counts as parallel and is measured
  // at its own point, -4 - 1 = -5, although it would meet the plane very far away.
  EXPECT_EQ(QNT3DCalcLinePlaneDistance(Math3Point(0, 0, -4), Math3Vector(1, 0, 1e-8), planePoint, up, kTolerances),
            -5.0);
}

TEST(QNT3DDistances, LineSphere) {
  Math3Point const centre(0, 5, 0);
  EXPECT_EQ(QNT3DCalcLineSphereDistance(Math3Point(), Math3Vector(0, 0, 1), centre, 2.0), 3.0);
  // A line passing through the sphere gives a negative value, 5 - 7 = -2. A negative radius or a
  // null direction gives QNTDoubleMax instead.
  EXPECT_EQ(QNT3DCalcLineSphereDistance(Math3Point(), Math3Vector(0, 0, 1), centre, 7.0), -2.0);
  EXPECT_EQ(QNT3DCalcLineSphereDistance(Math3Point(), Math3Vector(0, 0, 1), centre, -1.0), QNTDoubleMax);
  EXPECT_EQ(QNT3DCalcLineSphereDistance(Math3Point(), Math3Vector(), centre, 1.0), QNTDoubleMax);
}

TEST(QNT3DDistances, PlaneSphereMeasuresToTheNearerSurface) {
  struct Case {
    double centreHeight;
    double expected;
  };
  // The size is the centre's height less the radius 2, and the sign turns over with the centre's
  // side. A cut sphere therefore reverses the usual reading: height 1 gives -1 and height -1 gives
  // 1, so the sign alone does not tell the side.
  Case const cases[] = {{5, 3}, {-5, -3}, {1, -1}, {-1, 1}};
  for (Case const& c : cases)
    EXPECT_EQ(QNT3DCalcPlaneSphereDistance(Math3Point(), Math3Vector(0, 0, 1), Math3Point(3, 4, c.centreHeight), 2.0,
                                           1e-6),
              c.expected)
        << "centre at " << c.centreHeight;
  EXPECT_EQ(QNT3DCalcPlaneSphereDistance(Math3Point(), Math3Vector(0, 0, 1), Math3Point(), -2.0, 1e-6), QNTDoubleMax);
  EXPECT_EQ(QNT3DCalcPlaneSphereDistance(Math3Point(), Math3Vector(), Math3Point(0, 0, 5), 2.0, 1e-6), QNTDoubleMax);
}

TEST(QNT3DProjections, OntoPlanesAndLines) {
  EXPECT_TRUE(PointNear(QNT3DGetPointProjectionToPlane(Math3Point(1, 2, 3), Math3Point(0, 0, 1), Math3Vector(0, 0, 7)),
                        Math3Point(1, 2, 1), 0.0));
  // With a null normal the projected point comes back unchanged, while a line direction that is
  // too short returns the line's point.
  EXPECT_EQ(QNT3DGetPointProjectionToPlane(Math3Point(1, 2, 3), Math3Point(0, 0, 1), Math3Vector()),
            Math3Point(1, 2, 3));
  EXPECT_TRUE(PointNear(
      QNT3DGetPointProjectionToLine(Math3Point(3, 4, 5), Math3Point(1, 0, 0), Math3Vector(0, 0, 2), 1e-6),
      Math3Point(1, 0, 5), 0.0));
  // A direction of length exactly the tolerance is too short.
  EXPECT_EQ(QNT3DGetPointProjectionToLine(Math3Point(3, 4, 5), Math3Point(1, 0, 0), Math3Vector(0, 0, 0.5), 0.5),
            Math3Point(1, 0, 0));
}

TEST(QNT3DGetOrthogonalVector, StartsFromTheLeastAlignedAxis) {
  struct Case {
    Math3Vector axis;
    Math3Vector expected;
  };
  // In the third case x loses its part along the axis: (1, 0, 0) - 0.6 * (0.6, 0.8, 0) = (0.64,
  // -0.48, 0), which scales to (0.8, -0.6, 0). Even an axis below the tolerance yields a unit
  // vector.
  Case const cases[] = {
      {Math3Vector(1, 0, 0), Math3Vector(0, 1, 0)},
      {Math3Vector(0, 0, 1), Math3Vector(1, 0, 0)},
      {Math3Vector(0.6, 0.8, 0), Math3Vector(0.8, -0.6, 0)},
      {Math3Vector(0, 0, 1e-9), Math3Vector(1, 0, 0)},  // shorter than the tolerance
  };
  for (Case const& c : cases) {
    // The filler values make the comparison fail if the function returns without writing its
    // output.
    Math3Vector result(7, 7, 7);
    QNT3DGetOrthogonalVector(c.axis, result, 1e-6);
    EXPECT_TRUE(VectorNear(result, c.expected, 1e-15));
  }
}

TEST(QNT3DVectorSubtractProjectionOnAxis, RemovesTheComponentAlongAUnitAxis) {
  Math3Vector w(1, 2, 3);
  QNT3DVectorSubtractProjectionOnAxis(w, Math3Vector(0, 0, 1));
  EXPECT_EQ(w, Math3Vector(1, 2, 0));
}

TEST(QNT3DNormCoeffQuadraticLinear, ScalesTheResidualToTheEquationTolerance) {
  EXPECT_DOUBLE_EQ(QNT3DNormCoeffQuadraticLinear(0.0, kTolerances), 1e4);
  double d = 3.0;
  double lin = kTolerances.getLinearTolerance();
  // A point off by the linear tolerance at distance 3 changes the squared distance by 2 * 3 * lin
  // + lin * lin, and the coefficient scales that change to QNTEPTolerance. The distance goes in
  // negated.
  double coefficient = QNT3DNormCoeffQuadraticLinear(-d, kTolerances);
  EXPECT_NEAR(coefficient * (2 * d * lin + lin * lin), QNT3DTolerances::QNTEPTolerance, 1e-22);
  // This forms the same residual by subtracting two values near 9, which loses digits, hence the
  // wider bound.
  EXPECT_NEAR(coefficient * (QNTSquare(d + lin) - d * d), QNT3DTolerances::QNTEPTolerance, 1e-15);
}

// Constant-initialised: usable in constant expressions, so no start-up order can observe them unset.
constexpr Math3Point kOrigin = zeroPoint;
constexpr Math3Vector kX = xUnitVector;

// The build already fails if zeroPoint or xUnitVector stop being constant expressions; the test
// then checks their values.
TEST(QNT3DGeometryConstants, OriginNullVectorAndXAxis) {
  EXPECT_EQ(kOrigin, Math3Point(0, 0, 0));
  EXPECT_EQ(zeroVector, Math3Vector(0, 0, 0));
  EXPECT_EQ(kX, Math3Vector(1, 0, 0));
}

}  // namespace
