/*
 * Tests the help parameters of internal constraints: how they are numbered, bounded, searched for
 * a good start, and passed to and from flat arrays. Numbering runs through argument 0 and then
 * argument 1; a free-form argument adds its curve or surface parameters, another argument adds
 * three coordinates if its help point is in use. The search varies only free-form parameters,
 * halving a box around a centre and trying each combination of minus and plus steps. The fixture
 * makes the discrepancy a function of these values and records them, so the tests can follow the
 * search step by step.
 */
#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "ConstraintTestTypes.h"
#include "foundation/QNTMath.h"

namespace {

double const kNaN = std::numeric_limits<double>::quiet_NaN();
// Two entries each, for the two parameters of a surface; a curve has just one parameter.
double const unitLower[2] = {0.0, 0.0};
double const unitUpper[2] = {1.0, 1.0};
unsigned char const bothBounded[2] = {1, 1};
unsigned char const noneBounded[2] = {0, 0};

// A constraint between two test objects whose discrepancy is a function of its help
// parameters; every evaluation records the parameter values it saw.
class HelpParameters : public ::testing::Test {
protected:
  HelpParameters()
      : point(options, QNT3DGeomObject::OBJ_EXT_POINT, "pt"),
        curve(options, QNT3DGeomObject::OBJ_EXT_CURVE, "cu"),
        surface(options, QNT3DGeomObject::OBJ_EXT_SURFACE, "su"),
        constraint(options) {}

  // A null argument leaves its slot empty, which lets a test build a constraint with a missing
  // side.
  void bind(QNT3DGeomExtObject* first, QNT3DGeomExtObject* second) {
    if (first != nullptr) constraint.setArgWhenExt2CM(0, first);
    if (second != nullptr) constraint.setArgWhenExt2CM(1, second);
  }

  // The discrepancy f(help parameter k, number of the evaluation from 1); the values of k
  // seen are recorded.
  void measureParameter(unsigned int k, std::function<double(double, std::size_t)> f) {
    // The function is captured by value because the callback outlives this call. It stays
    // installed until another one replaces it, and each evaluation adds to seen.
    constraint.setDiscrepancy([this, k, f](TestConstraintSlots<QNT3DGeomIntConstraintWithHelpPoints> const& c) {
      double u = c.getHelpParameter(k);
      // Recording comes before the call to f, so that seen.size() is already 1 on the first
      // evaluation.
      seen.push_back(u);
      return f(u, seen.size());
    });
  }

  // Options come first because the objects and the constraint below are built from them.
  QNT3DContextOptions options;
  QNT3DTolerances tolerances;
  TestObject point, curve, surface;
  TestIntConstraint constraint;
  std::vector<double> seen;
};

TEST_F(HelpParameters, NumberingCountsFreeFormParametersAndHelpPointsInUse) {
  surface.makeFreeForm(true, unitLower, unitUpper, bothBounded);
  curve.makeFreeForm(false, unitLower, unitUpper, bothBounded);
  TestObject line(options, QNT3DGeomObject::OBJ_EXT_LINE, "ln");
  struct Case {
    QNT3DGeomExtObject* first;
    QNT3DGeomExtObject* second;
    unsigned char use0, use1;
    unsigned int count;
  };
  // Point and curve with the first help point in use give 3 + 1 = 4. Curve and surface give 1 + 2
  // = 3 although both use flags are set, because a free-form argument counts its parameters and
  // ignores the flag. With the first argument missing its flag adds nothing, which leaves the
  // curve's 1.
  const Case cases[] = {
      {&point, &surface, 0, 0, 2}, {&point, &surface, 0, 1, 2}, {&point, &line, 1, 1, 6},
      {&point, &curve, 1, 0, 4},   {&curve, &surface, 1, 1, 3}, {&point, &line, 0, 0, 0},
      {nullptr, &curve, 1, 0, 1},
  };
  for (Case const& c : cases) {
    TestIntConstraint numbered(options);
    if (c.first != nullptr) numbered.setArgWhenExt2CM(0, c.first);
    numbered.setArgWhenExt2CM(1, c.second);
    numbered.setUseHelpPoint(0, c.use0);
    numbered.setUseHelpPoint(1, c.use1);
    EXPECT_EQ(c.count, numbered.getNbHelpParameters()) << c.first << " " << c.second->name().c_str();
  }
}

TEST_F(HelpParameters, ParametersInsideAHelpPointBlockReadZeroAndCannotBeSet) {
  curve.makeFreeForm(false, unitLower, unitUpper, bothBounded);
  bind(&point, &curve);
  // Numbers 0 to 2 now stand for the point's coordinates and push the curve parameter to number 3.
  constraint.setUseHelpPoint(0, 1);
  constraint.setHelpPoint(0, Math3Point(7.0, 8.0, 9.0));
  constraint.setHelpPoint(1, Math3Point(0.4, 0.0, 0.0));
  for (unsigned int k = 0; k < 3; ++k) {
    EXPECT_EQ(0.0, constraint.getHelpParameter(k));
    constraint.setHelpParameter(k, 1.5);
  }
  EXPECT_EQ(Math3Point(7.0, 8.0, 9.0), constraint.getHelpPoint(0));
  EXPECT_EQ(0.4, constraint.getHelpParameter(3));
  constraint.setHelpParameter(3, 0.6);
  // The curve parameter lives in the x coordinate of help point 1, so setting number 3 changes x
  // and leaves y and z alone.
  EXPECT_EQ(Math3Point(0.6, 0.0, 0.0), constraint.getHelpPoint(1));
  // Number 4 is past the end and reads as 0.
  EXPECT_EQ(0.0, constraint.getHelpParameter(4));
}

TEST_F(HelpParameters, BoundsOfFreeFormParametersOnlyAndTheWalkEndsAtAMissingArgument) {
  double const lower[2] = {-1.0, 2.0};
  double const upper[2] = {1.0, 5.0};
  unsigned char const bounded[2] = {0, 1};
  surface.makeFreeForm(true, lower, upper, bounded);
  bind(&point, &surface);
  constraint.setUseHelpPoint(0, 1);
  double low = 9.0, high = 9.0, isBounded = 9.0;
  EXPECT_FALSE(constraint.getHelpParameterBoundAndPeriod(low, high, isBounded, 0));
  EXPECT_EQ(9.0, low) << "nothing written for a help point's coordinate";
  // After the three coordinates, numbers 3 and 4 are the surface's two parameters. The bounds
  // differ per direction, and so do the bounded flags 0 and 1, so a mix-up of the directions would
  // show.
  ASSERT_TRUE(constraint.getHelpParameterBoundAndPeriod(low, high, isBounded, 3));
  EXPECT_EQ(-1.0, low);
  EXPECT_EQ(1.0, high);
  EXPECT_EQ(0.0, isBounded);
  ASSERT_TRUE(constraint.getHelpParameterBoundAndPeriod(low, high, isBounded, 4));
  EXPECT_EQ(2.0, low);
  EXPECT_EQ(5.0, high);
  EXPECT_EQ(1.0, isBounded);
  EXPECT_FALSE(constraint.getHelpParameterBoundAndPeriod(low, high, isBounded, 5));

  TestIntConstraint firstMissing(options);
  firstMissing.setArgWhenExt2CM(1, &surface);
  EXPECT_EQ(2u, firstMissing.getNbHelpParameters());
  // The count steps over a missing first argument, but the walk for the bounds stops there. The
  // two therefore disagree: two parameters are counted and none has bounds to report.
  EXPECT_FALSE(firstMissing.getHelpParameterBoundAndPeriod(low, high, isBounded, 0));
}

TEST_F(HelpParameters, BoundedCurveSearchHalvesTheBoxTenTimes) {
  curve.makeFreeForm(false, unitLower, unitUpper, bothBounded);
  bind(&point, &curve);
  double const target = 0.3;
  // The constant 10 keeps the discrepancy well above the level at which the constraint counts as
  // satisfied; otherwise the search would end after its first check. The absolute difference makes
  // the candidate nearer to 0.3 win.
  measureParameter(0, [target](double u, std::size_t) { return 10.0 + std::fabs(u - target); });
  constraint.calcHelpParam(tolerances);

  ASSERT_EQ(21u, seen.size()) << "one check, then ten passes of two patterns";
  // The search starts from the middle of the box and not from the stored value: centre 0.5 and
  // half step 0.25 give the candidates 0.25 and 0.75.
  EXPECT_EQ(0.0, seen[0]) << "the check at creation sees the start value";
  EXPECT_EQ(0.25, seen[1]);
  EXPECT_EQ(0.75, seen[2]);
  EXPECT_EQ(0.125, seen[3]) << "0.25 won: centre 0.25, half step 0.125";
  EXPECT_EQ(0.375, seen[4]);
  EXPECT_EQ(0.3125, seen[5]) << "0.375 won: centre 0.375, half step 0.0625";
  EXPECT_EQ(0.4375, seen[6]);
  // Exact comparison works here because all values are sums of powers of two.
  EXPECT_EQ(seen[20] - seen[19], 2.0 * 0.25 / 512.0) << "the tenth pass's half step is 0.25 / 2^9";
  double final = constraint.getHelpParameter(0);
  EXPECT_TRUE(final == seen[19] || final == seen[20]) << "the best candidate of the tenth pass is stored";
  // The target never lies farther from the centre than twice the half step. Moving to the nearer
  // candidate leaves it within one half step, which is twice the next one, so the error after the
  // last pass is at most 0.25 / 512, about 0.0005.
  EXPECT_LE(std::fabs(final - target), 0.25 / 512.0);
  EXPECT_EQ(0.0, constraint.getHelpPoint(1).getY());
}

TEST_F(HelpParameters, UnboundedParameterIsSearchedThroughTheTangent) {
  curve.makeFreeForm(false, unitLower, unitUpper, noneBounded);
  bind(&point, &curve);
  double const target = 5.0;
  // The difference is measured between the arctangents because the search steps evenly there;
  // measured on u itself the steps would have very unequal lengths.
  measureParameter(0, [target](double u, std::size_t) { return 10.0 + std::fabs(std::atan(u) - std::atan(target)); });
  constraint.calcHelpParam(tolerances);
  ASSERT_EQ(21u, seen.size());
  // The box (-pi/2, pi/2) has centre 0 and half step pi/4, so that the passes reach almost
  // all of it: the whole line through the tangent.
  EXPECT_DOUBLE_EQ(std::tan(-QNTPI / 4.0), seen[1]);
  EXPECT_DOUBLE_EQ(std::tan(QNTPI / 4.0), seen[2]);
  EXPECT_DOUBLE_EQ(std::tan(QNTPI / 8.0), seen[3]) << "-pi/4 lost: centre pi/4, half step pi/8";
  EXPECT_DOUBLE_EQ(std::tan(3.0 * QNTPI / 8.0), seen[4]);
  // Every pass moved up towards atan(5): the final centre is the sum of the half steps.
  double centre = 0.0, half = QNTPI / 4.0;
  // Replays the search: the two candidates lie symmetrically about the centre, so the nearer one
  // is on the target's side. With atan(5) near 1.3734, three steps up reach 7 pi / 16, about
  // 1.3744, and the fourth goes down.
  for (int pass = 0; pass < 10; ++pass, half /= 2.0) centre += std::atan(target) > centre ? half : -half;
  EXPECT_DOUBLE_EQ(std::tan(centre), constraint.getHelpParameter(0));
}

TEST_F(HelpParameters, TiesKeepTheFirstPatternAndNaNNeverWins) {
  curve.makeFreeForm(false, unitLower, unitUpper, bothBounded);
  bind(&point, &curve);
  struct Case {
    char const* what;
    std::function<double(double, std::size_t)> discrepancy;
    double expected;
  };
  // The half steps 0.25, 0.125 and so on add up to 0.5 - 0.5 / 1024 over ten passes. Going down
  // each time from 0.5 therefore ends at 0.5 / 1024, going up at 1 - 0.5 / 1024.
  double const allDown = 0.5 / 1024.0;  // 0.5 minus every half step
  double const allUp = 1.0 - 0.5 / 1024.0;
  // A candidate must be strictly smaller than the best so far. On a tie the minus pattern, tried
  // first, stays; a NaN fails the comparison and cannot win; and if nothing wins, the minus
  // pattern is used as well. The first evaluation has to miss the satisfied level too: 2.0 does,
  // and so does NaN.
  const Case cases[] = {
      {"a tie keeps the minus pattern", [](double, std::size_t) { return 5.0; }, allDown},
      {"no pattern wins: every centre moves down", [](double, std::size_t) { return kNaN; }, allDown},
      // Evaluation 1 is the check at creation; then each pass tries minus (even) before plus (odd).
      {"NaN on the minus side loses to a number",
       [](double, std::size_t n) { return n == 1 ? 2.0 : n % 2 == 0 ? kNaN : 3.0; }, allUp},
      {"a value of 1e100 never beats the start", [](double, std::size_t n) { return n == 1 ? 2.0 : 1e100; },
       allDown},
  };
  for (Case const& c : cases) {
    // Each case starts from the same point, and clearing seen makes the evaluation number passed
    // to the function begin at 1 again.
    constraint.setHelpPoint(1, Math3Point());
    seen.clear();
    measureParameter(0, c.discrepancy);
    constraint.calcHelpParam(tolerances);
    EXPECT_EQ(c.expected, constraint.getHelpParameter(0)) << c.what;
  }
}

TEST_F(HelpParameters, SatisfiedConstraintKeepsItsHelpPoints) {
  curve.makeFreeForm(false, unitLower, unitUpper, bothBounded);
  bind(&point, &curve);
  constraint.setHelpPoint(1, Math3Point(0.9, 0.0, 0.0));
  // A discrepancy of 1.0 counts as satisfied, so the single check ends the search and 0.9 stays. A
  // search would have moved it, since its passes begin at the middle of the box.
  measureParameter(0, [](double, std::size_t) { return 1.0; });
  constraint.calcHelpParam(tolerances);
  EXPECT_EQ(1u, seen.size());
  EXPECT_EQ(0.9, constraint.getHelpParameter(0));
}

TEST_F(HelpParameters, TwoSurfacesTrySixteenPatternsPerPass) {
  TestObject other(options, QNT3DGeomObject::OBJ_EXT_SURFACE, "su2");
  surface.makeFreeForm(true, unitLower, unitUpper, bothBounded);
  other.makeFreeForm(true, unitLower, unitUpper, bothBounded);
  bind(&surface, &other);
  // Each parameter wants its own target; the search must find all four.
  double const targets[4] = {0.1, 0.6, 0.35, 0.9};
  constraint.setDiscrepancy([&](TestConstraintSlots<QNT3DGeomIntConstraintWithHelpPoints> const& c) {
    double sum = 10.0;
    for (unsigned int k = 0; k < 4; ++k) sum += std::fabs(c.getHelpParameter(k) - targets[k]);
    return sum;
  });
  constraint.calcHelpParam(tolerances);
  // Four parameters with a minus or plus step each give 2^4 = 16 patterns, over ten passes and
  // after the one check: 161 evaluations.
  EXPECT_EQ(1 + 10 * 16, constraint.evaluations);
  for (unsigned int k = 0; k < 4; ++k) EXPECT_NEAR(targets[k], constraint.getHelpParameter(k), 0.25 / 512.0) << k;
}

// A help point in use before the free-form argument shifts the curve parameter to number 3;
// the search must still vary it.
TEST_F(HelpParameters, SearchVariesTheFreeFormParameterBehindAHelpPointInUse) {
  curve.makeFreeForm(false, unitLower, unitUpper, bothBounded);
  bind(&point, &curve);
  constraint.setUseHelpPoint(0, 1);
  constraint.setHelpPoint(0, Math3Point(1.0, 2.0, 3.0));
  // Number 3 is read, since numbers 0 to 2 are the coordinates of the help point and read as 0. If
  // the search varied number 0 instead, the recorded values would not move.
  measureParameter(3, [](double u, std::size_t) { return 10.0 + std::fabs(u - 0.8); });
  constraint.calcHelpParam(tolerances);
  ASSERT_EQ(21u, seen.size());
  EXPECT_EQ(0.25, seen[1]);
  EXPECT_EQ(0.75, seen[2]);
  EXPECT_NEAR(0.8, constraint.getHelpParameter(3), 0.25 / 512.0);
  EXPECT_EQ(Math3Point(1.0, 2.0, 3.0), constraint.getHelpPoint(0)) << "the help point is not searched";
}

TEST_F(HelpParameters, ReadingBackClampsNonPeriodicParametersOnly) {
  // The array passed to makeFreeForm flags the directions that are not periodic, so a 0 means
  // periodic. Passing no array leaves the curve non-periodic.
  unsigned char const periodic[1] = {0};
  struct Case {
    unsigned char const* nonPeriodic;
    double value;
    double stored;
  };
  // On the box from 0 to 1 the non-periodic values -0.5 and 1.5 are pulled to the nearest bound
  // and 0.5 passes through. On a periodic curve -0.5 is a valid parameter and is stored as it is.
  const Case cases[] = {{nullptr, -0.5, 0.0}, {nullptr, 1.5, 1.0}, {nullptr, 0.5, 0.5}, {periodic, -0.5, -0.5}};
  for (Case const& c : cases) {
    TestObject freeForm(options, QNT3DGeomObject::OBJ_EXT_CURVE, "cu");
    freeForm.makeFreeForm(false, unitLower, unitUpper, bothBounded, c.nonPeriodic);
    TestIntConstraint read(options);
    read.setArgWhenExt2CM(0, &point);
    read.setArgWhenExt2CM(1, &freeForm);
    // The y and z values must survive the update, because a curve writes back x alone.
    read.setHelpPoint(1, Math3Point(0.0, 7.0, 8.0));
    double help[6] = {c.value, 0, 0, 0, 0, 0};
    read.updateHelpPoints(QNT3DHelpAuxValue(help, nullptr));
    EXPECT_EQ(Math3Point(c.stored, 7.0, 8.0), read.getHelpPoint(1)) << c.value;
    // No auxiliary array was given, so the auxiliary points may not be marked as initialised.
    EXPECT_FALSE(read.areAuxPointsInitialised());
  }
}

TEST_F(HelpParameters, HelpValuesTravelInNumberingOrder) {
  surface.makeFreeForm(true, unitLower, unitUpper, bothBounded);
  bind(&point, &surface);
  constraint.setUseHelpPoint(0, 1);
  constraint.setHelpPoint(0, Math3Point(1.0, 2.0, 3.0));
  constraint.setHelpPoint(1, Math3Point(0.25, 0.75, 9.0));
  // Two auxiliary points fill the six values of the auxiliary array.
  constraint.auxPoints = 2;
  double help[6] = {-1, -1, -1, -1, -1, -1};
  double aux[6] = {-1, -1, -1, -1, -1, -1};
  QNT3DHelpAuxValue values(help, aux);
  ASSERT_TRUE(constraint.initHelpPoints(values));
  // Three coordinates of the point come first, then the two surface parameters. The 9.0 in z is no
  // parameter and is not written, so the last entry keeps its -1.
  const double expectedHelp[6] = {1.0, 2.0, 3.0, 0.25, 0.75, -1};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(expectedHelp[k], help[k]) << k;
  for (int k = 0; k < 6; ++k) EXPECT_EQ(0.0, aux[k]) << k;
  QNT3DHelpAuxValue helpOnly(help, nullptr);
  // With auxiliary points to set up, a missing array makes the call report false.
  EXPECT_FALSE(constraint.initHelpPoints(helpOnly));

  double solvedHelp[6] = {4.0, 5.0, 6.0, 0.5, 0.125, 0};
  double solvedAux[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(Math3Point(), constraint.getAuxPoint(0)) << "not initialised yet";
  constraint.updateHelpPoints(QNT3DHelpAuxValue(solvedHelp, solvedAux));
  EXPECT_EQ(Math3Point(4.0, 5.0, 6.0), constraint.getHelpPoint(0));
  // The surface parameters replace x and y; z keeps its 9.0.
  EXPECT_EQ(Math3Point(0.5, 0.125, 9.0), constraint.getHelpPoint(1));
  EXPECT_TRUE(constraint.areAuxPointsInitialised());
  EXPECT_EQ(Math3Point(4.0, 5.0, 6.0), constraint.getAuxPoint(1));
  // Two points exist, so index 2 is out of range and gives a default point.
  EXPECT_EQ(Math3Point(), constraint.getAuxPoint(2));

  std::unique_ptr<QNT3DGeomIntConstraint> copy(constraint.cloneInt());
  EXPECT_EQ(Math3Point(4.0, 5.0, 6.0), copy->getAuxPoint(1)) << "initialised auxiliary points are copied";
  EXPECT_EQ(Math3Point(0.5, 0.125, 9.0), copy->getHelpPoint(1));
}

TEST_F(HelpParameters, MotionMovesHelpPointValuesAtTheirOffsetAndLeavesParameters) {
  TestObject line(options, QNT3DGeomObject::OBJ_EXT_LINE, "ln");
  QNT3DTransformation shift;
  shift.setVector(10.0, 20.0, 30.0);
  constraint.auxPoints = 1;
  struct Case {
    QNT3DGeomExtObject* second;
    double expected[6];
  };
  curve.makeFreeForm(false, unitLower, unitUpper, bothBounded);
  // The use flag is set for argument 1 in both cases, but only the line's help point is a position
  // in space. The second half of the array belongs to no help point in use and stays.
  const Case cases[] = {
      {&line, {11.0, 22.0, 33.0, 4.0, 5.0, 6.0}},  // argument 0 has no help point: argument 1 at offset 0
      {&curve, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}},    // a curve parameter is no position
  };
  for (Case const& c : cases) {
    TestIntConstraint moved(options);
    moved.auxPoints = 1;
    moved.setArgWhenExt2CM(0, &point);
    moved.setArgWhenExt2CM(1, c.second);
    moved.setUseHelpPoint(1, 1);
    double help[6] = {1, 2, 3, 4, 5, 6};
    double aux[6] = {1, 2, 3, 4, 5, 6};
    QNT3DHelpAuxValue values(help, aux);
    moved.transformHelpAuxPoints(values, shift);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(c.expected[k], help[k]) << k;
    // One auxiliary point means that the first three values move by the shift; the remaining three
    // are left.
    const double expectedAux[6] = {11, 22, 33, 4, 5, 6};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(expectedAux[k], aux[k]) << k;
  }
}

TEST_F(HelpParameters, CopyAndSolutionFillRespectCountsAndMissingArrays) {
  TestObject line(options, QNT3DGeomObject::OBJ_EXT_LINE, "ln");
  bind(&point, &line);
  constraint.setUseHelpPoint(1, 1);
  constraint.auxPoints = 1;
  constraint.helpPointShift = 3;

  double fromHelp[6] = {1, 2, 3, 4, 5, 6}, fromAux[6] = {7, 8, 9, 10, 11, 12};
  double toHelp[6] = {0}, toAux[6] = {0};
  QNT3DHelpAuxValue to(toHelp, toAux);
  constraint.copyHelpAuxPoints(QNT3DHelpAuxValue(fromHelp, fromAux), to);
  // All six help values are copied though one help point is in use, but of the auxiliary values
  // just the three of the one existing point.
  const double copiedAux[6] = {7, 8, 9, 0, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(fromHelp[k], toHelp[k]) << k;
  for (int k = 0; k < 6; ++k) EXPECT_EQ(copiedAux[k], toAux[k]) << k;
  QNT3DHelpAuxValue none(nullptr, nullptr);
  // A target without arrays must be accepted and skipped.
  constraint.copyHelpAuxPoints(QNT3DHelpAuxValue(fromHelp, fromAux), none);

  const double x[10] = {0, 0, 100, 101, 102, 103, 104, 105, 106, 107};
  double help[6] = {-1, -1, -1, -1, -1, -1}, aux[6] = {-1, -1, -1, -1, -1, -1};
  QNT3DHelpAuxValue values(help, aux);
  constraint.CMFillHelpPoints(x, values);
  EXPECT_EQ(-1.0, help[0]) << "no equation variables yet";
  // From here the constraint's variables begin at x[2]. The auxiliary point takes x[2] to x[4],
  // and helpPointShift 3 puts the help point at x[5] to x[7], which gives 103 to 105.
  constraint.setEquationFirstVarIdx(QNT3DEquationVariable(2));
  constraint.CMFillHelpPoints(nullptr, values);
  // Without a solution vector nothing is written either, even though the variables are now
  // numbered.
  EXPECT_EQ(-1.0, help[0]);
  constraint.CMFillHelpPoints(x, values);
  // The help point belongs to argument 1 but is written at offset 0, because argument 0
  // contributes no values.
  const double expectedHelp[6] = {103, 104, 105, -1, -1, -1};
  const double expectedAux[6] = {100, 101, 102, -1, -1, -1};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(expectedHelp[k], help[k]) << k;
  for (int k = 0; k < 6; ++k) EXPECT_EQ(expectedAux[k], aux[k]) << k;
}

TEST(QNT3DGeomIntConstraintWithHelpPoints, CopyLeavesUninitialisedAuxiliaryPointsAtTheOrigin) {
  QNT3DContextOptions options;
  TestIntConstraint c(options);
  c.auxPoints = 1;
  c.setUseHelpPoint(0, 1);
  c.setHelpPoint(0, Math3Point(1.0, 1.0, 1.0));
  double aux[6] = {5, 5, 5, 0, 0, 0};
  // Marks the auxiliary point as initialised through the auxiliary array alone.
  c.updateHelpPoints(QNT3DHelpAuxValue(nullptr, aux));
  EXPECT_EQ(Math3Point(1.0, 1.0, 1.0), c.getHelpPoint(0)) << "no help values: help points stay";
  // This one never receives auxiliary values, so its clone must not claim to have any and reads
  // the origin, unlike c, which was updated above.
  TestIntConstraint fresh(options);
  fresh.auxPoints = 1;
  std::unique_ptr<QNT3DGeomIntConstraint> copy(fresh.cloneInt());
  EXPECT_FALSE(static_cast<TestIntConstraint*>(copy.get())->areAuxPointsInitialised());
  EXPECT_EQ(Math3Point(), copy->getAuxPoint(0));
  EXPECT_EQ(Math3Point(5.0, 5.0, 5.0), c.getAuxPoint(0));
}

}  // namespace
