/*
 * Solves small constraint models from end to end and judges the outcome by geometry worked out
 * here from the coordinates read back. The fixture holds one context; a test creates geometry in
 * it, ties it with constraints, applies the changes and then reads parameters, states and motions.
 * Return code 0 means the model was solved, while a failing apply must give another code and leave
 * the coordinates as they were. Moved coordinates are compared within a tolerance, whereas points
 * that must stay put are compared exactly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "context/QNT3DExtContext.h"
#include "context/QNT3DPublicAPIExt.h"

// Whole applies through the public functions only: what the caller reads back must satisfy
// every constraint it made.
namespace {

using Vec = std::array<double, 3>;

double const kPi = 3.141592653589793;
// Serves both as the linear tolerance of the context and as the allowed error when solved lengths
// are checked, so loosening it weakens the tests as well as the solve.
double const kLinear = 1e-4;
// Given to the context only. Checks on directions allow 1e-5, ten times as much, so a result right
// at the solver's tolerance still passes.
double const kAngular = 1e-6;

double dot(Vec const& a, Vec const& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec minus(Vec const& a, Vec const& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double norm(Vec const& a) { return std::sqrt(dot(a, a)); }
Vec cross(Vec const& a, Vec const& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// Both atan2 arguments scale with the lengths of a and b, so neither has to be a unit vector, and
// the result covers 0 to pi. For (1,0,0) and (1,1,0) the cross product has length 1 and the dot
// product is 1, which gives pi/4. Unlike acos, this stays accurate for nearly parallel vectors.
double angleBetween(Vec const& a, Vec const& b) { return std::atan2(norm(cross(a, b)), dot(a, b)); }

// Owns the context through a raw pointer that the destructor releases. GoogleTest builds a new
// fixture object for each test, so no geometry or handle carries over. A test that swaps the
// context must remove the old one first and store the new one in ctx.
class Solving : public ::testing::Test {
protected:
  Solving() : ctx(QNT3DCreateContext(kLinear, kAngular)) {}
  ~Solving() override { QNT3DRemoveContext(ctx); }
  QNT3DObject point(double x, double y, double z) {
    double const p[3] = {x, y, z};
    return QNT3DCreatePoint(ctx, p);
  }
  QNT3DObject line(Vec const& p, Vec const& d) { return QNT3DCreateLine(ctx, p.data(), d.data()); }
  QNT3DObject plane(Vec const& p, Vec const& n) { return QNT3DCreatePlane(ctx, p.data(), n.data()); }
  double param(QNT3DObject h, unsigned int i) {
    // Starting from NaN makes a read that leaves v unwritten fail the caller's comparison too,
    // because the EXPECT below does not stop the test.
    double v = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(QNT3DGetObjectParamValue(ctx, h, i, &v), 0u);
    return v;
  }
  Vec at(QNT3DObject h) { return {param(h, 0), param(h, 1), param(h, 2)}; }
  // Parameters 3 to 5 hold the direction of a line. Its length need not be 1, so callers divide by
  // the norm wherever length would affect a check.
  Vec direction(QNT3DObject h) { return {param(h, 3), param(h, 4), param(h, 5)}; }
  // Measures between the first three parameters of both objects, so it is the true distance for
  // points only; for a line it would use just its base point.
  double distance(QNT3DObject a, QNT3DObject b) { return norm(minus(at(a), at(b))); }
  // Returns the shift reported for an object by the last apply. The rotation is fetched because
  // the call delivers both, but it is not checked.
  Vec translation(QNT3DObject h) {
    double r[3][3];
    Vec t{};
    EXPECT_EQ(QNT3DGetTransformations(ctx, h, r, t.data()), 0u);
    return t;
  }

  QNT3DContext ctx;
};

TEST_F(Solving, NothingToSolveChangesNothing) {
  QNT3DObject const a = point(0, 0, 0);
  QNT3DObject const b = point(1, 0, 0);
  QNT3DObject const body = QNT3DCreateRigidSet(ctx, 1, &b);
  ASSERT_EQ(QNT3DApplyChanges(ctx), 0u);
  EXPECT_EQ(ctx->getCurrentState(), 1u);
  EXPECT_EQ(QNT3DGetObjectState(ctx, a), 0u);
  EXPECT_EQ(QNT3DGetObjectState(ctx, body), 0u);
  EXPECT_EQ(translation(body), (Vec{0, 0, 0}));
  // The points are already 1 apart, so this constraint is met without motion: both points keep
  // state 0 while the constraint itself gains bit 4.
  QNT3DObject const d = QNT3DCreateDistance(ctx, 1.0, a, b);
  ASSERT_EQ(QNT3DApplyChanges(ctx), 0u);
  EXPECT_EQ(QNT3DGetObjectState(ctx, a), 0u);
  EXPECT_EQ(QNT3DGetObjectState(ctx, b), 0u);
  EXPECT_EQ(QNT3DGetObjectState(ctx, d) & 4u, 4u);
}

TEST_F(Solving, ADistanceMovesTheFreePointOnly) {
  QNT3DObject const a = point(0, 0, 0);
  QNT3DObject const b = point(1, 0, 0);
  QNT3DObject const fix = QNT3DCreateFixation(ctx, a);
  QNT3DObject const d = QNT3DCreateDistance(ctx, 2.5, a, b);
  ASSERT_EQ(QNT3DApplyChanges(ctx), 0u);
  EXPECT_NEAR(distance(a, b), 2.5, kLinear);
  EXPECT_EQ(at(a), (Vec{0, 0, 0}));
  EXPECT_EQ(QNT3DGetObjectState(ctx, a), 0u);
  // State 16 marks an object whose value the solve changed, against 0 for one that stayed; a
  // solved variable reports the same 16 further down.
  EXPECT_EQ(QNT3DGetObjectState(ctx, b), 16u);
  EXPECT_EQ(QNT3DGetObjectState(ctx, fix), 4u);
  EXPECT_EQ(QNT3DGetObjectState(ctx, d) & 4u, 4u);
  // The mask keeps bits 1 and 8 of the context state: a solved model has 1 set and 8 clear, and an
  // inconsistent distance inside one body gives the reverse.
  EXPECT_EQ(ctx->getCurrentState() & 9u, 1u);
  // The point starts at x = 1 and must end at x = 2.5 on the same side of the fixed origin, a
  // shift of 1.5.
  EXPECT_NEAR(translation(b)[0], 1.5, kLinear);
  // The next apply starts from the solved positions.
  ASSERT_EQ(QNT3DModifyObjectParamValue(ctx, d, 0, 4.0), 0u);
  ASSERT_EQ(QNT3DApplyChanges(ctx), 0u);
  EXPECT_NEAR(distance(a, b), 4.0, kLinear);
}

TEST_F(Solving, ADistanceInsideOneBodyIsSettledOrInconsistent) {
  QNT3DObject const a = point(0, 0, 0);
  QNT3DObject const b = point(3, 4, 0);
  QNT3DObject const members[2] = {a, b};
  QNT3DCreateRigidSet(ctx, 2, members);
  // Members of one rigid set cannot move against each other, so this distance can only be checked.
  // The points are sqrt(9 + 16) = 5 apart, so 5.0 holds, and the later 6.0 must fail with code 6
  // and state bit 2.
  QNT3DObject const d = QNT3DCreateDistance(ctx, 5.0, a, b);
  ASSERT_EQ(QNT3DApplyChanges(ctx), 0u);
  EXPECT_EQ(QNT3DGetObjectState(ctx, d), 4u | 8u);
  ASSERT_EQ(QNT3DModifyObjectParamValue(ctx, d, 0, 6.0), 0u);
  EXPECT_EQ(QNT3DApplyChanges(ctx), 6u);
  EXPECT_EQ(QNT3DGetObjectState(ctx, d) & 0xEu, 2u);
  EXPECT_EQ(ctx->getCurrentState() & 9u, 8u);
  EXPECT_EQ(at(b), (Vec{3, 4, 0}));
}

// Directions as the caller gave them, of any length: the solve sees them normalised, whether
// or not the internal geometry needs a normalised copy for that.
TEST_F(Solving, DirectionsOfAnyLengthAreSolvedAsUnitOnes) {
  struct Case {
    char const* name;
    Vec direction;
  };
  Case const cases[] = {
      {"a unit direction", {0, 0, 1}},
      {"a long direction", {0, 0, 3}},
      {"a short slanted direction", {0.1, 0, 0.2}},
  };
  for (Case const& c : cases) {
    // The old context goes before its replacement is stored, so every pass starts empty and the
    // destructor has just the last one to release.
    QNT3DRemoveContext(ctx);
    ctx = QNT3DCreateContext(kLinear, kAngular);
    QNT3DObject const l = line({0, 0, 0}, c.direction);
    QNT3DObject const n = plane({0, 0, 0}, c.direction);
    QNT3DCreateFixation(ctx, l);
    QNT3DCreateFixation(ctx, n);
    QNT3DObject const p = point(2, 0, 0.5);
    QNT3DObject const q = point(-2, 1, 3);
    QNT3DCreateDistance(ctx, 1.0, p, l);
    QNT3DCreateDistance(ctx, 0.25, q, n);
    ASSERT_EQ(QNT3DApplyChanges(ctx), 0u) << c.name;
    Vec const unit = {c.direction[0] / norm(c.direction), c.direction[1] / norm(c.direction),
                      c.direction[2] / norm(c.direction)};
    // Line and plane both pass through the origin, so the cross product with the unit direction
    // gives the distance of p from the line, and the dot product gives that of q from the plane.
    // For the direction (0,0,1), p starts 2 from the line and q 3 from the plane, so both must
    // move. The absolute value accepts either side of the plane.
    EXPECT_NEAR(norm(cross(at(p), unit)), 1.0, kLinear) << c.name;
    EXPECT_NEAR(std::fabs(dot(at(q), unit)), 0.25, kLinear) << c.name;
  }
}

// A line without direction could only make every later apply inconsistent: it is refused.
TEST_F(Solving, ALineWithoutDirectionIsRefusedAndTheRestSolves) {
  EXPECT_EQ(line({0, 0, 0}, {0, 0, 0}), 0u);
  // This point starts sqrt(2) from the line along x, so the apply has real work to do and its
  // success shows that the refused line left nothing behind to upset it.
  QNT3DObject const p = point(1, 1, 1);
  QNT3DObject const l = line({0, 0, 0}, {1, 0, 0});
  QNT3DCreateDistance(ctx, 1.0, p, l);
  EXPECT_EQ(QNT3DApplyChanges(ctx), 0u);
  EXPECT_EQ(ctx->getCurrentState() & 9u, 1u);
}

TEST_F(Solving, ImpossibleDistancesAreInconsistentAndChangeNothing) {
  QNT3DObject const a = point(0, 0, 0);
  QNT3DObject const b = point(1, 0, 0);
  QNT3DObject const c = point(0, 1, 0);
  QNT3DCreateFixation(ctx, a);
  QNT3DCreateDistance(ctx, 1.0, a, b);
  QNT3DCreateDistance(ctx, 1.0, b, c);
  QNT3DCreateDistance(ctx, 5.0, a, c);
  // A side longer than the other two together: found before any numerical solve.
  EXPECT_EQ(QNT3DApplyChanges(ctx), 6u);
  EXPECT_EQ(ctx->getCurrentState() & 1u, 0u);
  // Exact comparison is right here: a failed apply must write nothing back, not even a rounding
  // difference.
  EXPECT_EQ(at(b), (Vec{1, 0, 0}));
  EXPECT_EQ(at(c), (Vec{0, 1, 0}));
}

TEST_F(Solving, AnglesPerpendicularityAndParallelismHoldAfterTheSolve) {
  QNT3DObject const base = line({0, 0, 0}, {1, 0, 0});
  // The four free lines start off their targets, so an apply that did nothing would fail the
  // checks: l3, for example, begins at 45 degrees to the base and must reach 60.
  QNT3DObject const l1 = line({0, 1, 0}, {1, 0.3, 0});
  QNT3DObject const l2 = line({0, 2, 0}, {0.2, 1, 0.1});
  QNT3DObject const l3 = line({0, 3, 0}, {1, 1, 0});
  QNT3DObject const l4 = line({0, 4, 0}, {1, 0, 0.7});
  QNT3DObject const constraints[5] = {
      QNT3DCreateFixation(ctx, base), QNT3DCreateParallelism(ctx, base, l1), QNT3DCreatePerpendicularity(ctx, base, l2),
      QNT3DCreateAngle(ctx, kPi / 3, base, l3), QNT3DCreatePlanarAngle(ctx, l2, kPi / 6, base, l4)};
  ASSERT_EQ(QNT3DApplyChanges(ctx), 0u);
  for (QNT3DObject c : constraints) EXPECT_EQ(QNT3DGetObjectState(ctx, c) & 4u, 4u) << c;
  Vec const b = direction(base);
  // The base direction is a unit vector, so dividing by the other length leaves the sine of the
  // angle here and the cosine in the next check; both must vanish.
  EXPECT_NEAR(norm(cross(b, direction(l1))) / norm(direction(l1)), 0.0, 1e-5);
  EXPECT_NEAR(dot(b, direction(l2)) / norm(direction(l2)), 0.0, 1e-5);
  EXPECT_NEAR(angleBetween(b, direction(l3)), kPi / 3, 1e-5);
  // Nothing holds l4 across the planar angle's axis, so it is solved as a plain angle.
  EXPECT_NEAR(angleBetween(b, direction(l4)), kPi / 6, 1e-5);
  EXPECT_EQ(b, (Vec{1, 0, 0}));
}

TEST_F(Solving, APlanarAngleAboutAnAxisBothArgumentsAreHeldAcross) {
  QNT3DObject const axis = line({0, 0, 0}, {0, 0, 1});
  QNT3DObject const a0 = line({0, 0, 0}, {1, 0, 0});
  QNT3DObject const a1 = line({0, 0, 1}, {0.8, 0.5, 0.3});
  QNT3DCreateFixation(ctx, axis);
  QNT3DCreateFixation(ctx, a0);
  QNT3DCreatePerpendicularity(ctx, a0, axis);
  QNT3DCreatePerpendicularity(ctx, a1, axis);
  QNT3DObject const angle = QNT3DCreatePlanarAngle(ctx, axis, kPi / 4, a0, a1);
  ASSERT_EQ(QNT3DApplyChanges(ctx), 0u);
  EXPECT_EQ(QNT3DGetObjectState(ctx, angle) & 4u, 4u);
  Vec const d1 = direction(a1);
  EXPECT_NEAR(d1[2] / norm(d1), 0.0, 1e-5);
  double const a = angleBetween(direction(a0), d1);
  // Folds the angle to the range 0 to pi/2, so 3*pi/4 counts as pi/4: a turn either way along the
  // line is accepted.
  EXPECT_NEAR(std::fmin(a, kPi - a), kPi / 4, 1e-5);
}

TEST_F(Solving, CoincidencesOfPointsLinesAndPlanes) {
  QNT3DObject const ground = plane({0, 0, 0}, {0, 0, 1});
  QNT3DObject const p = point(1, 2, 0.5);
  QNT3DObject const l = line({0, 0, 1}, {1, 0, 0.2});
  QNT3DObject const q = point(3, 3, 3);
  QNT3DCreateFixation(ctx, ground);
  QNT3DCreateCoincidence(ctx, p, ground);
  QNT3DCreateCoincidence(ctx, l, ground);
  QNT3DCreateCoincidence(ctx, q, l);
  ASSERT_EQ(QNT3DApplyChanges(ctx), 0u);
  EXPECT_NEAR(at(p)[2], 0.0, kLinear);
  EXPECT_NEAR(at(l)[2], 0.0, kLinear);
  EXPECT_NEAR(direction(l)[2], 0.0, 1e-5);
  Vec const fromLine = minus(at(q), at(l));
  // The cross product divided by the direction's length is the distance of q from the line. Both
  // are read after the apply, since the line itself moves onto the plane.
  EXPECT_NEAR(norm(cross(fromLine, direction(l))) / norm(direction(l)), 0.0, kLinear);
}

TEST_F(Solving, ABoundVariableCarriesTheDistance) {
  QNT3DObject const a = point(0, 0, 0);
  QNT3DObject const b = point(1, 0, 0);
  QNT3DCreateFixation(ctx, a);
  // Created with 1.0, which the points already satisfy, so reaching 3.0 proves that the bound
  // variable's value replaces the constraint's own.
  QNT3DObject const d = QNT3DCreateDistance(ctx, 1.0, a, b);
  QNT3DVariable const length = QNT3DCreateVariable(ctx, 3.0);
  ASSERT_EQ(QNT3DFixVariable(ctx, length, 1), 0u);
  ASSERT_EQ(QNT3DSetConstraintParameter(ctx, d, length), 0u);
  ASSERT_EQ(QNT3DApplyChanges(ctx), 0u);
  EXPECT_NEAR(distance(a, b), 3.0, kLinear);
  EXPECT_EQ(param(length, 0), 3.0);
  EXPECT_EQ(QNT3DGetObjectState(ctx, length), 0u);
}

// Formula variables are zero-based in the equation's own list: x0 is `length`, x1 is `half`.
TEST_F(Solving, AWhiteBoxEquationDrivesABoundDistance) {
  QNT3DObject const a = point(0, 0, 0);
  QNT3DObject const b = point(1, 0, 0);
  QNT3DCreateFixation(ctx, a);
  QNT3DObject const d = QNT3DCreateDistance(ctx, 1.0, a, b);
  QNT3DVariable const length = QNT3DCreateVariable(ctx, 1.0);
  QNT3DVariable const half = QNT3DCreateVariable(ctx, 1.5);
  ASSERT_EQ(QNT3DSetConstraintParameter(ctx, d, length), 0u);
  ASSERT_EQ(QNT3DFixVariable(ctx, half, 1), 0u);
  QNT3DVariable const both[2] = {length, half};
  // The formula is solved for zero: with x1 held at 1.5, x0 must become 3. That variable is left
  // free so the equation can move it from 1, and the distance follows.
  ASSERT_NE(QNT3DCreateWhiteBoxEquation(ctx, 2, both, "x0 - 2 * x1"), 0u);
  ASSERT_EQ(QNT3DApplyChanges(ctx), 0u);
  EXPECT_NEAR(param(length, 0), 3.0, kLinear);
  EXPECT_EQ(QNT3DGetObjectState(ctx, length), 16u);
  EXPECT_EQ(param(half, 0), 1.5);
  EXPECT_NEAR(distance(a, b), 3.0, kLinear);
}

// A radius bound to a variable takes the variable's value, also after the caller wrote the
// variable, and the variable holds it: an equation that would move the variable cannot be met
// with the radius left behind.
TEST_F(Solving, ABoundVariableCarriesTheRadiusAndHoldsIt) {
  double const centre[3] = {5, 5, 5};
  double const normal[3] = {0, 0, 1};
  QNT3DObject const circle = QNT3DCreateCircle(ctx, centre, normal, 1.0);
  ASSERT_EQ(QNT3DSetObjectAttribute(ctx, circle, 5, 1), 0u);  // its radius may change
  QNT3DObject const r = QNT3DCreateRadius(ctx, 1.0, circle);
  QNT3DVariable const radius = QNT3DCreateVariable(ctx, 2.0);
  ASSERT_EQ(QNT3DSetConstraintParameter(ctx, r, radius), 0u);
  ASSERT_EQ(QNT3DApplyChanges(ctx), 0u);
  EXPECT_NEAR(param(circle, 6), 2.0, kLinear);
  ASSERT_EQ(QNT3DModifyObjectParamValue(ctx, radius, 0, 5.0), 0u);
  ASSERT_EQ(QNT3DApplyChanges(ctx), 0u);
  EXPECT_NEAR(param(circle, 6), 5.0, kLinear);
  EXPECT_EQ(param(radius, 0), 5.0);

  // Asks for 3 while the bound radius holds the variable at 5, so the apply must fail and keep
  // both values. Rewriting the formula to x0 - 5 then shows that the same context can still be
  // solved.
  QNT3DObject const box = QNT3DCreateWhiteBoxEquation(ctx, 1, &radius, "x0 - 3");
  ASSERT_NE(box, 0u);
  EXPECT_NE(QNT3DApplyChanges(ctx), 0u);
  EXPECT_EQ(param(radius, 0), 5.0);
  EXPECT_NEAR(param(circle, 6), 5.0, kLinear);
  ASSERT_EQ(QNT3DModifyWhiteBox(ctx, box, "x0 - 5"), 0u);
  ASSERT_EQ(QNT3DApplyChanges(ctx), 0u);
  EXPECT_EQ(param(radius, 0), 5.0);
  EXPECT_NEAR(param(circle, 6), 5.0, kLinear);
}

TEST_F(Solving, WithNothingFixedTheBusiestBodyStays) {
  QNT3DObject const a = point(0, 0, 0);
  QNT3DObject const b = point(1, 0, 0);
  QNT3DObject const c = point(0, 1, 0);
  QNT3DObject const members[2] = {a, c};
  QNT3DObject const body = QNT3DCreateRigidSet(ctx, 2, members);
  QNT3DCreateDistance(ctx, 2.0, a, b);
  QNT3DCreateDistance(ctx, 2.0, c, b);
  ASSERT_EQ(QNT3DApplyChanges(ctx), 0u);
  EXPECT_EQ(at(a), (Vec{0, 0, 0}));
  EXPECT_EQ(QNT3DGetObjectState(ctx, body), 0u);
  // Distances are checked instead of a position because b may lie anywhere on a circle around the
  // line through a and c: y = 0.5 and x*x + z*z = 3.75.
  EXPECT_NEAR(distance(a, b), 2.0, kLinear);
  EXPECT_NEAR(distance(c, b), 2.0, kLinear);
}

TEST_F(Solving, AnInterruptedSolveGivesTwoAndChangesNothing) {
  QNT3DObject const a = point(0, 0, 0);
  QNT3DObject const b = point(1, 0.1, 0);
  QNT3DCreateFixation(ctx, a);
  QNT3DCreateDistance(ctx, 3.0, a, b);
  // A non-zero answer from the callback stops the solve. The points start about 1.005 apart and
  // need 3, so there is work to interrupt, and code 2 tells this from the 6 of an inconsistent
  // model.
  ctx->setInterruptProc([](void*) { return 1; }, nullptr);
  EXPECT_EQ(QNT3DApplyChanges(ctx), 2u);
  EXPECT_EQ(at(b), (Vec{1, 0.1, 0}));
}

// Coordinates near the largest double overflow inside the solve; the failure must leave the
// model as it was, not a non-finite motion or variable behind a success code.
TEST_F(Solving, AnOverflowingApplyFailsAndChangesNothing) {
  // Multiplying the largest double by the normal's -5 already overflows to infinity, as happens
  // when the plane's offset is computed.
  QNT3DObject const p = plane({-4.27, std::numeric_limits<double>::max(), -9.28}, {7.7, -5, 9});
  QNT3DObject const q = point(9.5, 7.8, 2.17);
  QNT3DCreateCoincidence(ctx, q, p);
  ASSERT_EQ(QNT3DSetLinearTolerance(ctx, 1e-12), 0u);
  EXPECT_NE(QNT3DApplyChanges(ctx), 0u);
  EXPECT_EQ(at(q), (Vec{9.5, 7.8, 2.17}));
  double r[3][3];
  Vec t{};
  // After a failed apply the query may either refuse or answer; only an answer has to be finite.
  if (QNT3DGetTransformations(ctx, q, r, t.data()) == 0u) {
    for (double c : t) EXPECT_TRUE(std::isfinite(c));
  }
}

TEST_F(Solving, AnOverflowingMoveFailsAndLeavesTheVariablesAlone) {
  QNT3DVariable const v = QNT3DCreateVariable(ctx, 3.0);
  QNT3DObject const far = point(1e160, 0, 0);
  // Held by a fixed neighbour, not fixed itself: the request of a fixed body is dropped.
  QNT3DObject const anchor = point(1e160, 1, 0);
  QNT3DCreateFixation(ctx, anchor);
  QNT3DCreateDistance(ctx, 1.0, far, anchor);
  double const quarterTurn[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
  double const still[3] = {0, 0, 0};
  // A quarter turn takes the point about 1.4e160 away from its anchor, and squaring that exceeds
  // the largest double, near 1.8e308. The variable belongs to no constraint, so the failed move
  // must leave it at exactly 3.
  EXPECT_NE(QNT3DMoveRotate(ctx, 1, &far, quarterTurn, still), 0u);
  EXPECT_EQ(param(v, 0), 3.0);
}

}  // namespace
