/*
 * Checks the motions that let one object follow another that has been dragged, so that the
 * constraint between them holds again. In most tests a drag is built with turn or shift, the
 * function under test fills a transformation for the other object, and the test applies both and
 * measures the constraint on the moved geometry. Where the exact motion is prescribed, it is
 * compared directly. The last tests cover pulled rigid sets, whose motion argument is input and
 * output at once: it holds the raw drag on entry and the corrected motion on return.
 */
#include "foundation/QNT3DCalcMUC.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GeometryTestHelpers.h"
#include "context/QNT3DContextOptions.h"
#include "foundation/QNT3DCircleHelpPoints.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeoRigidSet.h"

namespace {

QNT3DTolerances const kTolerances;  // 1e-6 linear and angular
// Bound for lengths and angles computed from coordinates of ordinary size, far tighter than the
// tolerances handed to the functions.
double const kClose = 1e-12;
double const kDegree = QNTPI / 180;

// The turn by angle about the line through the point along the unit axis, then the shift.
QNT3DTransformation turn(Math3Vector const& axis, double angle, Math3Point const& through,
                         Math3Vector const& shift = Math3Vector()) {
  QNT3DTransformation t;
  QNT3x3Matrix m;
  m.setRotation(axis, angle);
  t.setMatrix(m, 0);
  // The point c goes to m*c + (c - m*c) + shift = c + shift, so the turn leaves it fixed and only
  // the shift moves it.
  t.setVector(Math3Vector(through) - m * Math3Vector(through) + shift);
  return t;
}

QNT3DTransformation shift(Math3Vector const& v) {
  QNT3DTransformation t;
  t.setVector(v);
  return t;
}

::testing::AssertionResult IsRotation(QNT3DTransformation const& t) {
  QNT3x3Matrix transposed;
  t.getMatrix().transpose(transposed);
  QNT3x3Matrix const product = t.getMatrix() * transposed;
  // Both conditions are needed: a mirror image also satisfies M * transposed(M) = identity, but
  // its determinant is -1.
  if ((product - QNT3x3Matrix()).infiniteNorm() > 1e-12 || std::fabs(t.getMatrix().determinant() - 1) > 1e-12)
    return ::testing::AssertionFailure() << "not a rotation";
  return ::testing::AssertionSuccess();
}

// The tests ask this for angles of 0 and pi to within 1e-12. An arc cosine gets only about 1e-8
// there, because the cosine is flat at both ends.
double angleOf(Math3Vector const& a, Math3Vector const& b) { return QNT3DCalcAngleAtan2(a, b); }

TEST(QNT3DCalcMUCOptimalTransformation, LineOntoLine) {
  Math3Point const p1(1, 2, 3);
  Math3Vector const d1(0, 0, 5);
  Math3Point const p2(4, 0, 0);
  Math3Vector const d2(1, 1, 0);
  // The directions have different lengths, 5 and sqrt(2), and must be matched by direction only.
  // In mode 1 the point lands on its foot on the target line: (-3, 2, 3).(1, 1, 0) / 2 = -0.5,
  // hence (4, 0, 0) - 0.5 * (1, 1, 0) = (3.5, -0.5, 0).
  for (int mode : {0, 1}) {
    QNT3DTransformation t;
    ASSERT_TRUE(QNT3DCalcMUC::OptimalTransformation(p1, d1, p2, d2, t, mode, kTolerances));
    EXPECT_TRUE(IsRotation(t));
    EXPECT_TRUE(VectorNear(t * Unit(0, 0, 1), Unit(1, 1, 0), kClose)) << mode;
    // Mode 0 takes the point onto the target point, mode 1 onto its nearest place there.
    Math3Point const wanted = mode == 0 ? p2 : QNT3DGetPointProjectionToLine(p1, p2, d2, 1e-6);
    EXPECT_TRUE(PointNear(t * p1, wanted, kClose)) << mode;
  }
  // Parallel lines only shift.
  QNT3DTransformation t;
  ASSERT_TRUE(QNT3DCalcMUC::OptimalTransformation(p1, d1, p2, Math3Vector(0, 0, 2), t, 0, kTolerances));
  EXPECT_TRUE(t.isMatrixIdentical());
  // With mode 0 the shift is the full difference between the points, including the part along the
  // lines.
  EXPECT_TRUE(VectorNear(t.getVector(), p2 - p1, kClose));
}

TEST(QNT3DCalcMUCOptimalTransformation, ReferencePointComesIntoItsHalfPlane) {
  Math3Point const p1(0, 0, 0);
  Math3Vector const d1(1, 0, 0);
  Math3Point const p2(0, 5, 0);
  Math3Vector const d2(0, 0, 2);
  QNT3DTransformation t;
  // The line-onto-line motion leaves a free turn about the target line, and the reference points
  // settle it. The first is 3 along its line and 4 off it. Only the direction (-1, 0, 0) from the
  // target line to the second is used, so the result is (0, 5, 0) + 3 * (0, 0, 1) + 4 * (-1, 0, 0)
  // = (-4, 5, 3).
  ASSERT_TRUE(QNT3DCalcMUC::OptimalTransformation(p1, d1, Math3Point(3, 0, 4), p2, d2, Math3Point(-1, 5, 7), t,
                                                  kTolerances));
  EXPECT_TRUE(IsRotation(t));
  EXPECT_TRUE(PointNear(t * p1, p2, kClose));
  EXPECT_TRUE(VectorNear(t * d1, Unit(0, 0, 1), kClose));
  // The reference point, 4 off its line, lands 4 off the target line on the side of (-1, 5, 7).
  EXPECT_TRUE(PointNear(t * Math3Point(3, 0, 4), Math3Point(-4, 5, 3), kClose));
}

TEST(QNT3DCalcMUCOptimalTransformation, ReferencePointsOnTheirLines) {
  Math3Point const p1(0, 0, 0);
  Math3Vector const d1(1, 0, 0);
  Math3Point const p2(0, 5, 0);
  Math3Vector const d2(0, 0, 1);
  // Parallel to d2, so the motion is a pure shift and a reference point exactly on the line stays
  // exactly on it, with no rounding from a turn.
  Math3Vector const d1z(0, 0, 3);
  QNT3DTransformation lineOnly;
  QNT3DCalcMUC::OptimalTransformation(p1, d1z, p2, d2, lineOnly, 0, kTolerances);
  // Both exactly on their lines (a pure shift keeps them there): the line-onto-line motion.
  QNT3DTransformation t;
  ASSERT_TRUE(QNT3DCalcMUC::OptimalTransformation(p1, d1z, Math3Point(0, 0, 2), p2, d2, Math3Point(0, 5, 9), t,
                                                  kTolerances));
  // Exact equality is meant: with no half plane to reach, the result has to be the line-only
  // motion itself.
  EXPECT_EQ(t, lineOnly);
  EXPECT_TRUE(VectorNear(t.getVector(), p2 - p1, kClose));
  // Only one on its line: no answer, the output untouched.
  QNT3DTransformation const untouched = shift(Math3Vector(7, 7, 7));
  QNT3DTransformation u = untouched;
  EXPECT_FALSE(QNT3DCalcMUC::OptimalTransformation(p1, d1z, Math3Point(0, 0, 2), p2, d2, Math3Point(1, 5, 9), u,
                                                   kTolerances));
  EXPECT_EQ(u, untouched);
  // The mirrored situation: the first reference point is 1 off its line and the second lies on its
  // own.
  EXPECT_FALSE(QNT3DCalcMUC::OptimalTransformation(p1, d1, Math3Point(2, 1, 0), p2, d2, Math3Point(0, 5, 9), u,
                                                   kTolerances));
  EXPECT_EQ(u, untouched);
}

TEST(QNT3DCalcMUCPointPoint, TranslatesTowardsTheNewPosition) {
  Math3Point const p(0, 0, 0);
  Math3Point const q(3, 0, 0);
  struct Case {
    char const* name;
    Math3Point r;
    double d;
    Math3Vector expected;
  };
  // q is the point that moves and r the new place of p. In the second row q starts 5 from r and
  // slides towards it to (0, 0, 0), which is 2 away, a move of -3. In the last row r equals q,
  // which leaves no direction from one to the other, so q repeats the drag (3, 0, 0).
  Case const cases[] = {
      {"zero distance lands on the new position", Math3Point(1, 4, 0), 0, Math3Vector(-2, 4, 0)},
      {"back to the distance", Math3Point(-2, 0, 0), 2, Math3Vector(-3, 0, 0)},
      {"negative distance counts by its size", Math3Point(-2, 0, 0), -2, Math3Vector(-3, 0, 0)},
      {"new position on the adjusted point follows the drag", q, 2, q - p},
  };
  for (Case const& c : cases) {
    // Starts from a real rotation, since a fresh transformation would hide a matrix that was never
    // reset.
    QNT3DTransformation t = turn(Unit(1, 2, 3), 1, Math3Point(1, 1, 1));  // the matrix must be reset
    ASSERT_TRUE(QNT3DCalcMUC::PointPoint(p, q, c.r, c.d, t)) << c.name;
    EXPECT_TRUE(t.isMatrixIdentical()) << c.name;
    EXPECT_TRUE(VectorNear(t.getVector(), c.expected, kClose)) << c.name;
  }
}

TEST(QNT3DCalcMUCPointLine, LineFollowsThePoint) {
  Math3Point const p(0, 0, 2);
  Math3Point const linePoint(5, 0, 0);
  Math3Vector const direction(0, 3, 0);
  QNT3DTransformation t;
  // Dragged to 5 above the line: the line comes along across itself, to the distance 2.
  ASSERT_TRUE(QNT3DCalcMUC::PointLine(p, linePoint, direction, Math3Point(5, 1, 5), 2, t, kTolerances));
  EXPECT_TRUE(t.isMatrixIdentical());
  // The foot of (5, 1, 5) on the line is (5, 1, 0), a gap of 5. Closing it to 2 takes 3 along z,
  // and the 1 along the line does not matter.
  EXPECT_TRUE(VectorNear(t.getVector(), Math3Vector(0, 0, 3), kClose));
  // Dragged onto the line: the line is pushed by the point's old offset to it, keeping the
  // old distance from the new position.
  QNT3DTransformation u;
  ASSERT_TRUE(QNT3DCalcMUC::PointLine(p, linePoint, direction, Math3Point(5, 8, 0), 2, u, kTolerances));
  // The old offset runs from (0, 0, 2) to its foot (5, 0, 0), which is (5, 0, -2). The line ends
  // sqrt(29) from the new position, as it was before, and not at the distance 2 passed in.
  EXPECT_TRUE(VectorNear(u.getVector(), Math3Vector(5, 0, -2), kClose));
}

TEST(QNT3DCalcMUCLinePoint, PointKeepsItsDistanceToTheDraggedLine) {
  Math3Point const linePoint(0, 0, 0);
  Math3Vector const direction(2, 0, 0);
  Math3Point const p(1, 3, 0);
  QNT3DTransformation const drag = turn(Unit(0, 0, 1), 30 * kDegree, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  QNT3DTransformation t;
  ASSERT_TRUE(QNT3DCalcMUC::LinePoint(linePoint, direction, p, 3, &drag, t, kTolerances));
  EXPECT_TRUE(t.isMatrixIdentical());
  // Only the distance to the moved line is checked, because the place along that line is not
  // prescribed. The turn in the drag matters here: the distance has to be taken to the turned line
  // and not just to a shifted one.
  EXPECT_NEAR(QNT3DCalcPointLineDistance(t * p, drag * linePoint, drag * direction), 3, 1e-12);
}

TEST(QNT3DCalcMUC, NullDragIsNoMove) {
  Math3Point const p(0, 0, 0);
  Math3Vector const e(1, 0, 0);
  Math3Point const q(0, 3, 0);
  Math3Vector const n(0, 0, 1);
  QNT3DTransformation const fresh;
  QNT3DTransformation t;
  EXPECT_FALSE(QNT3DCalcMUC::LinePoint(p, e, q, 3, nullptr, t, kTolerances));
  // The first null is the axis, which is optional, as the next test shows. The refusal comes from
  // the second null, the drag.
  EXPECT_FALSE(QNT3DCalcMUC::LineLineAngle(e, n, q, 1, nullptr, nullptr, t, kTolerances));
  EXPECT_FALSE(QNT3DCalcMUC::LineLineCoinc(p, e, q, e, nullptr, t, kTolerances));
  EXPECT_FALSE(QNT3DCalcMUC::LineCircle(p, e, q, n, 1, nullptr, t, kTolerances));
  EXPECT_FALSE(QNT3DCalcMUC::CircleLine(q, n, p, e, 1, nullptr, t, kTolerances));
  // All five calls write to the same t, so this one check covers them together.
  EXPECT_EQ(t, fresh);
}

TEST(QNT3DCalcMUCLineLineAngle, RightAngleRestoredAfterATenDegreeTurn) {
  Math3Vector const a(1, 0, 0);
  Math3Vector const b(0, 2, 0);
  Math3Point const c(0, 7, 1);
  QNT3DTransformation const drag = turn(Unit(0, 0, 1), 10 * kDegree, Math3Point(0, 0, 0));
  // The sign of the wanted angle makes no difference, because the angle between two directions
  // carries no sense of turning.
  for (double value : {QNTPIBY2, -QNTPIBY2}) {
    QNT3DTransformation t;
    ASSERT_TRUE(QNT3DCalcMUC::LineLineAngle(a, b, c, value, nullptr, &drag, t, kTolerances));
    EXPECT_TRUE(IsRotation(t));
    // The angle alone would not settle the motion: turning 170 degrees the other way also restores
    // a right angle. This check demands the smaller turn.
    EXPECT_NEAR(t.getMatrix().getRotationAngle(), 10 * kDegree, 1e-12);
    EXPECT_NEAR(angleOf(drag * a, t * b), QNTPIBY2, 1e-12);
    EXPECT_TRUE(PointNear(t * c, c, kClose));  // turned about its own point
  }
}

TEST(QNT3DCalcMUCLineLineAngle, GivenAxis) {
  // 60 degrees between the lines; the drag tilts the dragged line by 20 degrees out of their
  // plane, and the adjusted line may only turn about the z axis.
  Math3Vector const a(1, 0, 0);
  Math3Vector const b(std::cos(60 * kDegree), std::sin(60 * kDegree), 0);
  Math3Vector const axis(0, 0, 1);
  Math3Point const c(2, 2, 2);
  QNT3DTransformation const drag = turn(Unit(0, 0, 1), -20 * kDegree, Math3Point(0, 0, 0));
  QNT3DTransformation t;
  ASSERT_TRUE(QNT3DCalcMUC::LineLineAngle(a, b, c, 60 * kDegree, &axis, &drag, t, kTolerances));
  EXPECT_NEAR(angleOf(drag * a, t * b), 60 * kDegree, 1e-12);
  // Leaving both the axis direction and the point c in place makes the motion a turn about the
  // line through c along the axis.
  EXPECT_TRUE(VectorNear(t * axis, axis, kClose));
  EXPECT_TRUE(PointNear(t * c, c, kClose));
}

TEST(QNT3DCalcMUCLineLineCoinc, FollowsAndSlidesToTheFoot) {
  Math3Point const p1(0, 0, 0);
  Math3Vector const d1(1, 0, 0);
  Math3Point const p2(4, 0, 0);  // on the dragged line
  // Points against d1 on purpose: the lines coincide as they are, and the adjusted line must not
  // be flipped to match the sense.
  Math3Vector const d2(-3, 0, 0);
  QNT3DTransformation const drag = turn(Unit(0, 1, 0), 25 * kDegree, Math3Point(1, 0, 0), Math3Vector(0, 2, 0));
  QNT3DTransformation t;
  ASSERT_TRUE(QNT3DCalcMUC::LineLineCoinc(p1, d1, p2, d2, &drag, t, kTolerances));
  Math3Point const movedPoint = drag * p1;
  Math3Vector const movedDirection = drag * d1;
  EXPECT_NEAR(QNT3DCalcPointLineDistance(t * p2, movedPoint, movedDirection), 0, 1e-12);
  // The angle is still pi, so the opposite sense was kept through the motion.
  EXPECT_NEAR(angleOf(t * d2, movedDirection), QNTPI, 1e-12);
  // The point goes to the foot of its old position on the moved line, the nearest place there, and
  // not to where the drag itself would carry it.
  EXPECT_TRUE(PointNear(t * p2, QNT3DGetPointProjectionToLine(p2, movedPoint, movedDirection, 1e-6), kClose));
}

TEST(QNT3DCalcMUCLineCircle, CircleRidesOnTheLine) {
  Math3Point const linePoint(0, 0, 0);
  Math3Vector const direction(0, 0, 4);
  Math3Point const centre(3, 0, 1);
  QNT3DTransformation const drag = turn(Unit(1, 0, 0), 40 * kDegree, Math3Point(0, 0, 0), Math3Vector(1, 1, 0));
  QNT3DTransformation t;
  ASSERT_TRUE(QNT3DCalcMUC::LineCircle(linePoint, direction, centre, Math3Vector(0, 0, 1), 2, &drag, t, kTolerances));
  Math3Point const movedPoint = drag * linePoint;
  Math3Vector const movedDirection = drag * direction;
  Math3Point const centreNow = t * centre;
  // The distance kept is that of the centre before the drag: (3, 0, 1) is 3 from the z axis.
  EXPECT_NEAR(QNT3DCalcPointLineDistance(centreNow, movedPoint, movedDirection), 3, 1e-12);
  // Equal feet before and after mean that the centre moved only across the dragged line and did
  // not slide along it.
  EXPECT_TRUE(PointNear(QNT3DGetPointProjectionToLine(centreNow, movedPoint, movedDirection, 1e-6),
                        QNT3DGetPointProjectionToLine(centre, movedPoint, movedDirection, 1e-6), kClose));
}

TEST(QNT3DCalcMUCCircleLine, LineBecomesATangent) {
  Math3Point const centre(0, 0, 0);
  Math3Vector const normal(0, 0, 3);
  Math3Point const linePoint(2, -5, 0);  // a tangent of the circle of radius 2
  Math3Vector const direction(0, 1, 0);
  struct Case {
    char const* name;
    QNT3DTransformation drag;
  };
  Case const cases[] = {
      {"shifted", shift(Math3Vector(1, 0.5, 0))},
      {"tilted", turn(Unit(1, 0, 0), 30 * kDegree, Math3Point(0, 0, 0), Math3Vector(0.5, 0, 1))},
  };
  for (Case const& c : cases) {
    QNT3DTransformation t;
    ASSERT_TRUE(QNT3DCalcMUC::CircleLine(centre, normal, linePoint, direction, 2, &c.drag, t, kTolerances)) << c.name;
    Math3Point const movedCentre = c.drag * centre;
    Math3Vector const movedNormal = c.drag * normal;
    Math3Point const p = t * linePoint;
    Math3Vector const e = t * direction;
    // The four checks work together. A direction across the normal and a point in the plane put
    // the whole line into the circle's plane. Only then does a distance of 2 from the centre mean
    // that it touches the circle, because a line outside the plane can pass the centre at 2 as
    // well. The last check rules out the reversed tangent.
    EXPECT_NEAR(e * movedNormal, 0, 1e-12) << c.name;                                    // in the circle's plane
    EXPECT_NEAR(QNT3DCalcPointPlaneDistance(p, movedCentre, movedNormal, 0.0), 0, 1e-12) << c.name;
    EXPECT_NEAR(QNT3DCalcPointLineDistance(movedCentre, p, e), 2, 1e-12) << c.name;      // touching it
    EXPECT_GT(e * direction, 0) << c.name;                                               // keeping its sense
  }
}

TEST(QNT3DCalcMUCCirclePoint, PointKeepsItsDistance) {
  Math3Point const centre(0, 0, 0);
  Math3Vector const normal(0, 0, 1);
  Math3Point const p(3, 0, 0);
  QNT3DTransformation const drag = shift(Math3Vector(0, 0, 2));
  QNT3DTransformation t;
  ASSERT_TRUE(QNT3DCalcMUC::CirclePoint(centre, normal, 2, p, 1, drag, t, kTolerances));
  // Towards the dragged circle's nearest point (2, 0, 2), to the distance 1.
  EXPECT_TRUE(VectorNear(t.getVector(), (1 - 1 / std::sqrt(5.0)) * Math3Vector(-1, 0, 2), kClose));
  EXPECT_NEAR(QNT3DCalcPointCircleDistance(t * p, drag * centre, normal, 2, 1e-12), 1, 1e-12);
  // Already on the dragged circle's nearest point: no move.
  QNT3DTransformation u;
  // With radius 3 the point lies on the circle itself, so there is no direction in which to
  // restore the distance 1. The call still succeeds, with a zero shift.
  ASSERT_TRUE(QNT3DCalcMUC::CirclePoint(centre, normal, 3, p, 1, shift(Math3Vector(0, 0, 0)), u, kTolerances));
  EXPECT_TRUE(u.isVectorNull());
}

TEST(QNT3DCalcMUCPointCircle, ThreeWaysToKeepTheDistance) {
  Math3Point const centre(0, 0, 0);
  Math3Vector const normal(0, 0, 1);
  struct Case {
    char const* name;
    double radius, d;
    Math3Point p, dragged;
    bool withTheDrag;
  };
  // In each row the dragged point lands exactly on the circle's old position, at the distance of
  // the radius from the centre. The nearest point of the circle then coincides with it and gives
  // no direction for a plain shift, so one of the other ways has to be taken.
  Case const cases[] = {
      {"pulled like a rod", 2, 1, Math3Point(2, 0, 1), Math3Point(2, 0, 0), false},
      {"radius above the distance: moves with the point", 2, 1, Math3Point(-2, -2, 0), Math3Point(2, 0, 0), true},
      {"placed around the point", 1, 2, Math3Point(1, 0, 2), Math3Point(1, 0, 0), false},
  };
  for (Case const& c : cases) {
    // The drag is a pure shift from the old position of the point to the new one.
    QNT3DTransformation const drag = shift(c.dragged - c.p);
    QNT3DTransformation t;
    ASSERT_TRUE(QNT3DCalcMUC::PointCircle(c.p, c.d, centre, normal, c.radius, drag, t, kTolerances)) << c.name;
    EXPECT_EQ(t == drag, c.withTheDrag) << c.name;
    // Moving along with the point keeps the old gap, which in that row is sqrt(8) - 2, about 0.83,
    // and not the distance 1. The check below would fail for it.
    if (c.withTheDrag) continue;
    EXPECT_TRUE(IsRotation(t)) << c.name;
    EXPECT_NEAR(QNT3DCalcPointCircleDistance(c.dragged, t * centre, t * normal, c.radius, 1e-12), c.d, 1e-12)
        << c.name;
  }
}

TEST(QNT3DCalcMUCPointCircle, PlacedCircleSurroundsThePoint) {
  // Every point of the placed circle lies at the distance from the dragged point.
  Math3Point const centre(0, 0, 0);
  Math3Vector const normal(0, 0, 1);
  Math3Point const dragged(1, 0, 0);
  QNT3DTransformation t;
  ASSERT_TRUE(QNT3DCalcMUC::PointCircle(Math3Point(1, 0, 2), 2, centre, normal, 1,
                                        shift(dragged - Math3Point(1, 0, 2)), t, kTolerances));
  // The centre sits on the circle's axis at the height that puts every point of the circle 2 away:
  // sqrt(2 * 2 - 1 * 1) = sqrt(3).
  EXPECT_NEAR(((t * centre) - dragged).getNorm(), std::sqrt(3.0), 1e-12);
  // The dragged point lies on the axis only if the normal runs along the line from it to the
  // centre. Without this the right centre distance would not be enough.
  EXPECT_NEAR(angleOf(t * normal, (t * centre) - dragged), 0, 1e-12);
  // A zero distance (reached only with a degenerate radius) leaves no placement around the point.
  QNT3DTransformation u;
  EXPECT_FALSE(QNT3DCalcMUC::PointCircle(Math3Point(1, 0, 2), 0, centre, normal, -1,
                                         shift(dragged - Math3Point(1, 0, 2)), u, kTolerances));
}

TEST(QNT3DCalcMUCLinePlaneDistance, DistanceBeforeTheDragKept) {
  Math3Point const linePoint(1, 1, 3);
  Math3Vector const direction(1, 0, 0);  // parallel to the plane, 3 above it
  Math3Point const planePoint(0, 0, 0);
  Math3Vector const normal(0, 0, 2);
  QNT3DTransformation const drag = turn(Unit(0, 1, 0), 15 * kDegree, Math3Point(0, 0, 0), Math3Vector(1, 0, 2));
  for (int index : {0, 1}) {
    QNT3DTransformation t;
    // The 99 is the distance argument. It must not influence the result, since the distance to
    // keep is the 3 measured between line and plane before the drag.
    ASSERT_TRUE(QNT3DCalcMUC::LinePlaneDistance(index, linePoint, direction, planePoint, normal, 99, drag, t,
                                                kTolerances))
        << index;
    // index 0: the line was dragged and the plane follows; index 1 the other way round.
    QNT3DTransformation const& lineMotion = index == 0 ? drag : t;
    QNT3DTransformation const& planeMotion = index == 0 ? t : drag;
    Math3Vector const n = planeMotion * normal;
    Math3Point const q = planeMotion * planePoint;
    EXPECT_NEAR(QNT3DCalcPointPlaneDistance(lineMotion * linePoint, q, n, 0.0), 3, 1e-12) << index;
    // The distance above is measured at a single point of the line. It holds for the whole line
    // only because the line stays parallel to the plane, which is a right angle to the normal.
    EXPECT_NEAR(angleOf(lineMotion * direction, n), QNTPIBY2, 1e-12) << index;
  }
}

TEST(QNT3DCalcMUCPlanePlaneDistance, DistanceBeforeTheDragKept) {
  Math3Point const p1(0, 0, 0);
  Math3Vector const n1(0, 0, 1);
  Math3Point const p2(2, 1, 4);
  Math3Vector const n2(0, 0, -3);
  QNT3DTransformation const drag = turn(Unit(1, 0, 0), 20 * kDegree, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  for (int index : {0, 1}) {
    QNT3DTransformation t;
    // As with the line and the plane, 99 must be ignored in favour of the 4 found before the drag.
    ASSERT_TRUE(QNT3DCalcMUC::PlanePlaneDistance(index, p1, n1, p2, n2, 99, drag, t, kTolerances)) << index;
    QNT3DTransformation const& first = index == 0 ? drag : t;
    QNT3DTransformation const& second = index == 0 ? t : drag;
    EXPECT_NEAR(QNT3DCalcPointPlaneDistance(second * p2, first * p1, first * n1, 0.0), 4, 1e-12) << index;
    // The normals were opposite at the start and have to stay so. With parallel planes, the
    // distance measured at one point holds everywhere.
    EXPECT_NEAR(angleOf(first * n1, second * n2), QNTPI, 1e-12) << index;
  }
}

TEST(QNT3DCalcMUCLineLineDistance, AdjustedLineMovesAcross) {
  Math3Point const p1(0, 0, 0);
  Math3Vector const d1(1, 0, 0);
  Math3Point const p2(0, 0, 3);
  Math3Vector const d2(0, 1, 0);
  struct Case {
    char const* name;
    int index;
    QNT3DTransformation drag;
  };
  // The lines start at heights 0 and 3. The first row leaves a gap of 2. In the second row the
  // dragged line passes to the other side, to height 4, and is turned as well. In the third the
  // second line ends at height -3.
  Case const cases[] = {
      {"first dragged closer", 0, shift(Math3Vector(0, 0, 1))},
      {"first dragged and turned", 0, turn(Unit(0, 0, 1), 30 * kDegree, Math3Point(0, 0, 0), Math3Vector(0, 0, 4))},
      {"second dragged below", 1, shift(Math3Vector(5, 0, -6))},
  };
  for (Case const& c : cases) {
    QNT3DTransformation t;
    ASSERT_TRUE(QNT3DCalcMUC::LineLineDistance(c.index, p1, d1, p2, d2, 3, c.drag, t, kTolerances)) << c.name;
    EXPECT_TRUE(t.isMatrixIdentical()) << c.name;
    // The index names the line that was dragged, so its motion is the drag and the other line gets
    // the computed one.
    QNT3DTransformation const& first = c.index == 0 ? c.drag : t;
    QNT3DTransformation const& second = c.index == 0 ? t : c.drag;
    EXPECT_NEAR(QNT3DCalcLineLineDistance(first * p1, first * d1, second * p2, second * d2, kTolerances), 3, 1e-12)
        << c.name;
  }
}

TEST(QNT3DCalcMUCLineLineDistance, ParallelAfterTheDragActsLikePointLine) {
  Math3Point const p1(0, 0, 0);
  Math3Vector const d1(1, 0, 0);
  Math3Point const p2(0, 0, 3);
  Math3Vector const d2(0, 1, 0);
  // The quarter turn brings the x direction parallel to d2, and two parallel lines have no single
  // common perpendicular to move along.
  QNT3DTransformation const drag = turn(Unit(0, 0, 1), 90 * kDegree, Math3Point(0, 0, 0), Math3Vector(2, 0, 1));
  QNT3DTransformation t;
  ASSERT_TRUE(QNT3DCalcMUC::LineLineDistance(0, p1, d1, p2, d2, 3, drag, t, kTolerances));
  QNT3DTransformation expected;
  // The dragged line is represented by its own point, which goes from p1 to (2, 0, 1). That is
  // sqrt(8), about 2.83, from the second line, which has to back away to 3.
  QNT3DCalcMUC::PointLine(p1, p2, d2, drag * p1, 3, expected, kTolerances);
  EXPECT_EQ(t, expected);
  EXPECT_NEAR(QNT3DCalcPointLineDistance(drag * p1, t * p2, d2), 3, 1e-12);
}

TEST(QNT3DCalcMUCLineLineDistance, NearlyParallelUnderACoarseLinearTolerance) {
  // 1e-5 apart in direction: not parallel for the angular tolerance, yet the common
  // perpendicular is shorter than the linear tolerance; the lines are taken as parallel.
  QNT3DTolerances const coarse(1e-4, 1e-6);
  Math3Point const p1(0, 0, 0);
  Math3Vector const d1(1, 0, 0);
  Math3Point const p2(0, 0, 3);
  Math3Vector const d2(std::cos(1e-5), std::sin(1e-5), 0);
  QNT3DTransformation const drag = shift(Math3Vector(0, 0, 1));
  QNT3DTransformation t;
  ASSERT_TRUE(QNT3DCalcMUC::LineLineDistance(0, p1, d1, p2, d2, 3, drag, t, coarse));
  QNT3DTransformation expected;
  QNT3DCalcMUC::PointLine(p1, p2, Unit(std::cos(1e-5), std::sin(1e-5), 0), drag * p1, 3, expected, coarse);
  EXPECT_EQ(t, expected);
  // Equality alone would also accept two results that are infinite in the same way.
  EXPECT_TRUE(std::isfinite(t.getVector().getNorm()));
}

TEST(QNT3DCalcMUCRigidSets, PulledAtAPointLikeARod) {
  Math3Point const a(1, 0, 0);
  Math3Point const centre(0, 0, 0);
  // Holds the pull on entry and the corrected motion on return.
  QNT3DTransformation motion = shift(Math3Vector(0, 2, 0));
  ASSERT_TRUE(QNT3DCalcMUC::PointRS(a, centre, motion, kTolerances));
  EXPECT_TRUE(IsRotation(motion));
  // A pull at one point fixes where that point goes. The turn of the set about it is still free,
  // and the far end decides it.
  EXPECT_TRUE(PointNear(motion * a, Math3Point(1, 2, 0), kClose));  // the pulled point goes where it was pulled
  // The far end of the rod follows at the rod's length, on the line towards it.
  Math3Point const farEnd = motion * Math3Point(-1, 0, 0);
  EXPECT_NEAR((farEnd - Math3Point(1, 2, 0)).getNorm(), 2, 1e-12);
  EXPECT_NEAR(QNT3DCalcPointLineDistance(farEnd, Math3Point(1, 2, 0), Math3Point(-1, 0, 0) - Math3Point(1, 2, 0)), 0,
              1e-12);
}

TEST(QNT3DCalcMUCRigidSets, PulledAtALine) {
  Math3Point const linePoint(0, 0, 0);
  Math3Vector const direction(0, 0, 1);
  // The centre on the moved line: nothing to correct.
  QNT3DTransformation const along = shift(Math3Vector(0, 0, 5));
  QNT3DTransformation motion = along;
  ASSERT_TRUE(QNT3DCalcMUC::LineRS(linePoint, direction, Math3Point(0, 0, 2), motion, kTolerances));
  EXPECT_EQ(motion, along);
  // Off the line, the set turns about the moved line so the centre's mirror stays nearest to
  // where it was.
  Math3Point const centre(1, 0, 0);
  // Turns about the pulled line itself, so the line would be in the same place with or without the
  // turn.
  QNT3DTransformation const swing = turn(Unit(0, 0, 1), 90 * kDegree, Math3Point(0, 0, 0), Math3Vector(0, 0, 3));
  motion = swing;
  ASSERT_TRUE(QNT3DCalcMUC::LineRS(linePoint, direction, centre, motion, kTolerances));
  EXPECT_TRUE(PointNear(motion * linePoint, Math3Point(0, 0, 3), kClose));
  EXPECT_TRUE(VectorNear(motion * direction, direction, kClose));
  // (2, 0, 0) is the mirror of the line's point through the centre (1, 0, 0). The swing alone
  // would carry it a quarter of the way round. The correction undoes that turn and leaves only the
  // shift of 3 along the line.
  EXPECT_TRUE(PointNear(motion * Math3Point(2, 0, 0), Math3Point(2, 0, 3), kClose));
  // A null direction pulls at the point.
  QNT3DTransformation atPoint = shift(Math3Vector(0, 2, 0));
  // Copied before the call to LineRS, which overwrites atPoint with the corrected motion.
  QNT3DTransformation rod = atPoint;
  QNT3DCalcMUC::PointRS(Math3Point(1, 0, 0), Math3Point(0, 0, 0), rod, kTolerances);
  ASSERT_TRUE(QNT3DCalcMUC::LineRS(Math3Point(1, 0, 0), Math3Vector(), Math3Point(0, 0, 0), atPoint, kTolerances));
  EXPECT_EQ(atPoint, rod);
}

TEST(QNT3DCalcMUCRigidSets, CorrectionReadsTheSetsCentre) {
  QNT3DContextOptions options;
  Math3Vector const centre(1, 0, 0);
  QNT3DGeoRigidSet const rigidSet(options, 0, QNTString(), 0, 0, &centre);
  // Three coordinates of the pulled point followed by the three of its direction, as the
  // comparison with LineRS below shows.
  double const data[6] = {0, 0, 0, 0, 0, 1};
  QNT3DTransformation const swing = turn(Unit(0, 0, 1), 90 * kDegree, Math3Point(0, 0, 0), Math3Vector(0, 0, 3));
  QNT3DTransformation motion = swing;
  ASSERT_TRUE(QNT3DCalcMUC::CorrectRS(data, &rigidSet, motion, kTolerances));
  QNT3DTransformation expected = swing;
  QNT3DCalcMUC::LineRS(Math3Point(0, 0, 0), Math3Vector(0, 0, 1), Math3Point(1, 0, 0), expected, kTolerances);
  EXPECT_EQ(motion, expected);
  // Guards against both functions agreeing only because neither of them changed the motion.
  EXPECT_NE(motion, swing);
  // Without a rigid set there is nothing to correct.
  QNT3DTransformation untouched = swing;
  // Reports false and must leave the raw drag as it was, so the caller can still use it.
  EXPECT_FALSE(QNT3DCalcMUC::CorrectRS(data, nullptr, untouched, kTolerances));
  EXPECT_EQ(untouched, swing);
}

}  // namespace
