/*
 * Checks the procedures that evaluate constraints between points, lines, planes and directions,
 * along with the encoding of the mode argument. One table pairs procedures with setup functions
 * that fill a context; the tests loop over it, build a seeded table of placed sets, attach the
 * context and compare derivatives with central differences. Further tests use identity placements,
 * where the expected number can be worked out by hand, to fix signs, scales and the switching
 * between formulas. Preparation has a fixed order: attach the table, set the multiplier, then run
 * the setup, since a setup may itself evaluate a procedure.
 */
#include "modelisation/QNT3DDOFRREvalProc.h"

#include "foundation/QNT3DElementaryGeometry.h"
#include "modelisation/QNT3DEqSystemPreprocessor.h"
#include "modelisation/QNT3DDOFRREvalProcHelpers.h"

#include "ReducedModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using reducedtest::PlacedTable;
using reducedtest::Procedure;
namespace Proc = QNT3DDOFRREvalProc;

double const m = reducedtest::multiplier;

// How a case fills its context on a placed table: the objects on sets 1 and 2, the third
// direction of the angle kinds on set 0.
typedef std::function<void(PlacedTable&, QNT3DDOFRRContext&)> Setup;

struct Case {
  char const* name;
  Procedure procedure;
  Setup setup;
  bool anyForm;        // exact for any matrices, not only rotations: also checked in the 9-parameter form
  double linearTol;    // the table's linear tolerance (chooses the forms of LineLineDistance)
  // Set per case because a squared distance without value variable is scaled by a normalisation
  // coefficient instead of m, so the magnitudes to compare can differ widely.
  double absTol;       // of the size of the rounding in the numbers compared
};

void points(PlacedTable& t, QNT3DDOFRRContext& c) {
  c.setRS(1, 2, 0);
  c.setPoint1(t.randomPoint());
  c.setPoint2(t.randomPoint());
}

void pointPlane(PlacedTable& t, QNT3DDOFRRContext& c) {
  points(t, c);
  c.setPlane2(t.randomPoint(), t.randomUnit());
  c.setLine1(t.randomPoint(), t.randomUnit());
  c.setPlane1(t.randomPoint(), t.randomUnit());
  c.setDist(0.7);
}

void lines(PlacedTable& t, QNT3DDOFRRContext& c) {
  points(t, c);
  c.setLine1(t.randomPoint(), t.randomUnit());
  c.setLine2(t.randomPoint(), t.randomUnit());
  c.setNorm3(t.randomUnit());
  // A squared distance, so the target is 2.
  c.setDist2(4.0);
}

void directions(PlacedTable& t, QNT3DDOFRRContext& c) {
  c.setRS(1, 2, 0);
  Math3Vector const a = t.randomUnit();
  // The cross product is perpendicular to a but shorter than a unit vector in general, hence the
  // normalisation that follows.
  Math3Vector perpendicular = a ^ t.randomUnit();
  perpendicular.normalize(0);
  c.setNorm1(a);
  c.setNorm2(t.randomUnit());
  c.setNorm3(perpendicular);
  c.setCos(0.3);
  c.setSign(-1.0);
}

// Wraps another setup, which has to run first so that the value set here is the one that remains.
// The inner setup is captured by copy because the returned function outlives this call. The two
// wrappers that follow work in the same way.
Setup withValueVariable(Setup setup) {
  return [setup](PlacedTable& t, QNT3DDOFRRContext& c) {
    setup(t, c);
    // From here on x_0 supplies the target in place of the fixed distance or angle.
    c.setWBvar(0);
  };
}

Setup withCoord(Setup setup, unsigned int coord) {
  return [setup, coord](PlacedTable& t, QNT3DDOFRRContext& c) {
    setup(t, c);
    c.setCoord(coord);
  };
}

Setup withDist2(Setup setup, double dist2) {
  return [setup, dist2](PlacedTable& t, QNT3DDOFRRContext& c) {
    setup(t, c);
    c.setDist2(dist2);
  };
}

// The signed angle wraps at ±pi: the target sits 0.4 below the measured angle.
Setup planarAngle(bool valueVariable) {
  return [valueVariable](PlacedTable& t, QNT3DDOFRRContext& c) {
    directions(t, c);
    c.setRS(1, 2, 0);
    // A target angle of 0 makes the value the measured angle itself, times m. Dividing by m is
    // right only because prepare sets the multiplier before it runs the setup.
    c.setCos(1.0);
    c.setSin(0.0);
    double phi = t.value(Proc::PlanarAngle, c, t.x()) / m;
    // The equation is left with a residual of 0.4, well away from the jump at ±pi that would spoil
    // central differences. An angle of -3.0 gives -3.4, which a whole turn brings to 2.883.
    double theta = phi - 0.4;
    QNT3DRefineAngle(theta, 0.0);
    // The same target goes either into variable x_0 as an angle or into the context as cosine and
    // sine.
    if (valueVariable) {
      c.setWBvar(0);
      t.setValueVariable(theta);
    } else {
      c.setCos(std::cos(theta));
      c.setSin(std::sin(theta));
    }
  };
}

// Plane 2 carries the centre and the axis of the circle, and the distance is its radius.
void planeCircle(PlacedTable& t, QNT3DDOFRRContext& c) {
  c.setRS(1, 2, 0);
  c.setPlane1(t.randomPoint(), t.randomUnit());
  c.setPlane2(t.randomPoint(), t.randomUnit());
  c.setDist(0.8);
}

double const lin = QNT3D_DEFAULT_LINEAR_TOLERANCE;

// The signed angle and the two parallelism kinds that work with an angle are marked as exact for
// rotations only. In the parallel case the target 200 corresponds to a distance of 14.1, above the
// linear tolerance of 10, so that it does not count as zero and lead to the mixed product.
Case const cases[] = {
    {"PointPointCoincidence x", Proc::PointPointCoincidence, withCoord(points, 0), true, lin, 1e-7},
    {"PointPointCoincidence z", Proc::PointPointCoincidence, withCoord(points, 2), true, lin, 1e-7},
    {"PointPointDistance", Proc::PointPointDistance, withDist2(points, 2.25), true, lin, 1e-7},
    {"PointPointDistance, value variable", Proc::PointPointDistance, withValueVariable(points), true, lin, 1e-7},
    {"PointPlaneDistance", Proc::PointPlaneDistance, pointPlane, true, lin, 1e-7},
    {"PointPlaneDistance, value variable", Proc::PointPlaneDistance, withValueVariable(pointPlane), true, lin, 1e-7},
    {"LinePlaneDistance", Proc::LinePlaneDistance, pointPlane, true, lin, 1e-7},
    {"PlanePlaneDistance", Proc::PlanePlaneDistance, pointPlane, true, lin, 1e-7},
    {"PointLineCoincidence", Proc::PointLineCoincidence, lines, true, lin, 1e-7},
    {"PointLineDistance", Proc::PointLineDistance, lines, true, lin, 1e-7},
    {"PointLineDistance, value variable", Proc::PointLineDistance, withValueVariable(lines), true, lin, 1e-7},
    {"LineLineCoincidence y", Proc::LineLineCoincidence, withCoord(lines, 1), true, lin, 1e-7},
    {"LineLineCoincidence z", Proc::LineLineCoincidence, withCoord(lines, 2), true, lin, 1e-7},
    {"LineLineDistance, skew", Proc::LineLineDistance, lines, true, lin, 1e-7},
    {"LineLineDistance, skew, value variable", Proc::LineLineDistance, withValueVariable(lines), true, lin, 1e-7},
    {"LineLineDistance, mixed product", Proc::LineLineDistance, withDist2(lines, 0.0), true, lin, 1e-7},
    // A tolerance as large as the squared sine of any angle turns every pair parallel.
    {"LineLineDistance, parallel", Proc::LineLineDistance, withDist2(lines, 200.0), true, 10.0, 1e-18},
    {"LineLineDistance, parallel, value variable", Proc::LineLineDistance, withValueVariable(lines), true, 10.0, 1e-7},
    {"Angle", Proc::Angle, directions, true, lin, 1e-7},
    {"Angle, value variable", Proc::Angle, withValueVariable(directions), true, lin, 1e-7},
    {"PlanarAngle", Proc::PlanarAngle, planarAngle(false), false, lin, 1e-7},
    {"PlanarAngle, value variable", Proc::PlanarAngle, planarAngle(true), false, lin, 1e-7},
    {"PlanarAngle, dot product 1", Proc::PlanarAngle, withCoord(directions, 1), true, lin, 1e-7},
    {"PlanarAngle, dot product 2", Proc::PlanarAngle, withCoord(directions, 2), true, lin, 1e-7},
    {"PlanarAngle, dot product 3", Proc::PlanarAngle, withCoord(directions, 3), true, lin, 1e-7},
    {"Parallelism", Proc::Parallelism, directions, false, lin, 1e-7},
    {"ParallelismOld", Proc::ParallelismOld, withCoord(directions, 1), true, lin, 1e-7},
    {"ParallelismForDiffMUC", Proc::ParallelismForDiffMUC, directions, false, lin, 1e-7},
    {"PlaneCircleTangency", Proc::PlaneCircleTangency, planeCircle, true, lin, 1e-7},
};

// The case's context on t, and checker tolerances of the case's scale.
DerivativeCheckOptions prepare(Case const& test, PlacedTable& t, QNT3DDOFRRContext& c) {
  // A fatal assertion cannot be used in a function that returns a value, so a table that failed to
  // build is reported and the run goes on.
  EXPECT_TRUE(t.built());
  t.attach(c);
  c.setMultiplier(m);
  // Comes last, because planarAngle evaluates a procedure inside its setup and needs the table and
  // the multiplier.
  test.setup(t, c);
  DerivativeCheckOptions options;
  options.absTol = test.absTol;
  return options;
}

QNT3DTolerances tolerancesOf(Case const& test) {
  return QNT3DTolerances(test.linearTol, QNT3D_DEFAULT_ANGULAR_TOLERANCE);
}

TEST(QNT3DDOFRREvalProcTest, ValuesFirstAndSecondDerivativesAgreeWithCentralDifferences) {
  for (Case const& test : cases)
    for (unsigned char six = 0; six < 2; ++six) {
      // In the nine-parameter form a matrix entry varies on its own and the matrix stops being a
      // rotation, so cases that rely on rotations are skipped.
      if (six == 0 && !test.anyForm) continue;
      for (unsigned int seed = 1; seed <= 4; ++seed) {
        PlacedTable t(six, seed, tolerancesOf(test));
        QNT3DDOFRRContext c;
        DerivativeCheckOptions const options = prepare(test, t, c);
        EXPECT_TRUE(t.checkDerivatives(test.procedure, c, t.x(), options))
            << test.name << ", " << (six ? "six" : "nine") << "-parameter form, seed " << seed;
      }
    }
}

// Below a moving parent a set's placement depends on the parent's variables too.
TEST(QNT3DDOFRREvalProcTest, FirstDerivativesFollowTheParentChain) {
  for (Case const& test : cases)
    for (unsigned int seed = 1; seed <= 2; ++seed) {
      // The last argument puts the sets below a moving parent. Only the six-parameter form and
      // first derivatives are covered here.
      PlacedTable t(1, seed, tolerancesOf(test), true);
      QNT3DDOFRRContext c;
      DerivativeCheckOptions const options = prepare(test, t, c);
      EXPECT_TRUE(t.checkFirstDerivatives(test.procedure, c, t.x(), options)) << test.name << ", seed " << seed;
    }
}

// The seeds above must reach both branches of the kinds that switch on the geometry.
TEST(QNT3DDOFRREvalProcTest, RandomConfigurationsReachBothBranchesOfTheSwitchingKinds) {
  // arcsine counts pairs whose cross product is shorter than 0.7, that is within about 44 degrees
  // of parallel or opposite; the other pairs go to arccosine. farther counts pairs more than 60
  // degrees apart, where the dot product is below 0.5.
  unsigned int arcsine = 0, arccosine = 0, nearer = 0, farther = 0;
  // Same seeds and same order of random draws as in the derivative test, so these are the
  // directions used there. Changing the draws in directions can empty a branch and make this test
  // fail.
  for (unsigned int seed = 1; seed <= 4; ++seed) {
    PlacedTable t(1, seed);
    QNT3DDOFRRContext c;
    t.attach(c);
    directions(t, c);
    QNT3DCMRigidSets& table = t.table();
    ASSERT_TRUE(table.recalculateRStransformations(t.x().data()));
    Math3Vector const a = table.getVector(1, c.norm1(), t.x().data()), b = table.getVector(2, c.norm2(), t.x().data());
    ((a ^ b).getNorm() < 0.7 ? arcsine : arccosine)++;
    (a * b >= 0.5 ? nearer : farther)++;
  }
  EXPECT_GT(arcsine, 0u);
  EXPECT_GT(arccosine, 0u);
  EXPECT_GT(farther, 0u);
}

// A mode and the variable indices expected from it; j has a meaning for second derivatives only
// and is 0 otherwise.
struct ModeCase {
  int mode;
  int i, j;
};

// n = 3: 0 the value, 1..3 first derivatives, 4..12 the pairs row by row.
ModeCase const modes[] = {{0, 0, 0}, {1, 0, 0}, {3, 2, 0}, {4, 0, 0}, {5, 0, 1}, {7, 1, 0},
                          {12, 2, 2}, {13, 0, 0}, {-1, 0, 0}};

// A second derivative by variables i and j has mode n + 1 + i * n + j. With n = 3, mode 7 is 4 + 1
// * 3 + 0, so i = 1 and j = 0. Modes 13 and -1 lie outside the encoding and give 0 for both
// indices.
TEST(QNT3DDOFRREvalProcTest, ModesDecodeRowByRowAfterTheFirstDerivatives) {
  QNT3DDOFRRContext c;
  c.setDomainDim(3);
  for (ModeCase const& test : modes) {
    // Both start at 9, which no mode yields here, so an expected 0 must have been written by the
    // decoder.
    int i = 9, j = 9;
    QNT3DDOFRREvalProcHelpers::getInitVars(c, test.mode, i, j);
    EXPECT_EQ(i, test.i) << "mode " << test.mode;
    EXPECT_EQ(j, test.j) << "mode " << test.mode;
  }
}

TEST(QNT3DDOFRREvalProcTest, ModesOutsideTheEncodingLeaveTheResultAndNullContextsWriteZero) {
  PlacedTable t(1, 3);
  QNT3DDOFRRContext c;
  t.attach(c);
  points(t, c);
  // The last valid mode is n * (n + 1), made up of n first and n² second derivatives, so adding
  // one gives the first invalid mode.
  int const n = static_cast<int>(t.nVars());
  for (int mode : {-1, -7, n * (n + 1) + 1, 1 << 30})
    EXPECT_EQ(t.call(Proc::PointPointCoincidence, c, t.x(), mode, 42.0), 42.0) << "mode " << mode;
  for (Procedure p : {Proc::PointPointDistance, Proc::LineLineDistance, Proc::Angle, Proc::PlanarAngle,
                      Proc::Parallelism, Proc::ParallelismForDiffMUC, Proc::PlaneCircleTangency}) {
    // Set to a value that cannot be the right answer, so the zero checked below must have been
    // written by the call.
    double out = 42.0;
    std::vector<double> x(t.x());
    EXPECT_EQ(p(nullptr, 0, t.nVars(), x.data(), &out, 0), 0);
    EXPECT_EQ(out, 0.0);
    // A context without rigid-set table cannot place anything either.
    QNT3DDOFRRContext detached;
    out = 42.0;
    EXPECT_EQ(p(&detached, 0, t.nVars(), x.data(), &out, 1), 0);
    EXPECT_EQ(out, 0.0);
  }
}

TEST(QNT3DDOFRREvalProcTest, PreprocessHookRecomputesTheTransformationsOfItsTable) {
  PlacedTable t(1, 5);
  QNT3DEqSystemPreprocessor hook(&t.table());
  std::vector<double> x(t.x());
  double const p[3] = {0.5, -1.0, 2.0};
  // The hook returns 1 when it has recomputed and 0 when there is no table or no hook, as the end
  // of the test shows.
  ASSERT_EQ(Proc::PreprocessSystemOfEquations(&hook, x.data()), 1);
  Math3Point const before = t.table().getPoint(0, p, x.data());
  x[2] += 0.5;  // a translation of set 0
  // The placement follows x only through the hook.
  EXPECT_EQ(t.table().getPoint(0, p, x.data()), before);
  ASSERT_EQ(Proc::PreprocessSystemOfEquations(&hook, x.data()), 1);
  EXPECT_FALSE(t.table().getPoint(0, p, x.data()) == before);

  // Both calls must return without touching a table.
  QNT3DEqSystemPreprocessor withoutTable(nullptr);
  EXPECT_EQ(Proc::PreprocessSystemOfEquations(&withoutTable, x.data()), 0);
  EXPECT_EQ(Proc::PreprocessSystemOfEquations(nullptr, x.data()), 0);
}

}  // namespace

namespace {

using reducedtest::IdentityTable;

typedef reducedtest::IdentityContextTest IdentityPlacementTest;

TEST_F(IdentityPlacementTest, PointPointCoincidenceGivesOneComponentOfTheDifference) {
  c.setPoint1(Math3Point(1, 2, 3));
  c.setPoint2(Math3Point(0.5, -1, 7));
  // Point 1 minus point 2: 1 - 0.5, 2 - (-1) and 3 - 7.
  double const expected[3] = {0.5, 3.0, -4.0};
  for (unsigned int coord = 0; coord < 3; ++coord) {
    c.setCoord(coord);
    EXPECT_DOUBLE_EQ(t.value(Proc::PointPointCoincidence, c), expected[coord] * m) << coord;
  }
}

// Without a value variable the scale makes one linear tolerance of error one processor
// tolerance, whatever the multiplier; with one, the multiplier scales.
TEST_F(IdentityPlacementTest, SquaredDistanceScaleIsTheNormalisationCoefficientOnlyWithoutValueVariable) {
  c.setPoint1(Math3Point(3, 4, 0));
  c.setPoint2(Math3Point(0, 0, 0));
  c.setDist2(0.0);
  double const lin = QNT3D_DEFAULT_LINEAR_TOLERANCE;
  // At target 0 the scale is 1e-8 / lin². A distance error of lin gives a squared error of lin²,
  // which comes out as 1e-8; the squared distance here is 3² + 4² = 25.
  EXPECT_NEAR(t.value(Proc::PointPointDistance, c), 25.0 * 1e-8 / (lin * lin), 1e-6);
  c.setWBvar(0);
  // The variable holds the distance, not its square, so 2 is subtracted as 4.
  t.x()[0] = 2.0;
  EXPECT_DOUBLE_EQ(t.value(Proc::PointPointDistance, c), (25.0 - 4.0) * m);
}

// Expected first and second derivative by x_0 for one procedure.
struct ValueVariableCase {
  char const* name;
  Procedure procedure;
  double byVariable;       // d f / d x_0 at x_0 = 1.5, over m
  double byVariableTwice;  // d² f / d x_0², over m
};

// A target term of -x_0² gives -2 * 1.5 = -3 and then -2, and a plain -x_0 gives -1 and 0.
// PointLineDistance has the opposite sign, target minus geometry, hence +3 and +2.
ValueVariableCase const valueVariableCases[] = {
    {"PointPointDistance", Proc::PointPointDistance, -3.0, -2.0},
    {"PointPlaneDistance", Proc::PointPlaneDistance, -1.0, 0.0},
    {"PointLineDistance", Proc::PointLineDistance, 3.0, 2.0},
    {"LineLineDistance", Proc::LineLineDistance, -3.0, -2.0},
};

TEST_F(IdentityPlacementTest, DerivativesByTheValueVariableAreThoseOfTheTargetTerm) {
  c.setPoint1(Math3Point(3, 4, 0));
  c.setPlane2(Math3Point(0, 0, -1), Math3Vector(0, 0, 1));
  c.setLine1(Math3Point(0, 0, 1), Math3Vector(1, 0, 0));
  c.setLine2(Math3Point(0, 0, 0), Math3Vector(0, 1, 0));
  // The fixed targets 5 and 25 differ from x_0 = 1.5 on purpose: a procedure that still used them
  // would miss the values checked at the end.
  c.setDist(5.0);
  c.setDist2(25.0);
  c.setWBvar(0);
  t.x()[0] = 1.5;
  for (ValueVariableCase const& test : valueVariableCases) {
    EXPECT_DOUBLE_EQ(t.first(test.procedure, c, 0), test.byVariable * m) << test.name;
    EXPECT_DOUBLE_EQ(t.second(test.procedure, c, 0, 0), test.byVariableTwice * m) << test.name;
    // The target term and the geometry are separate summands, so mixed derivatives vanish exactly,
    // whichever index comes first.
    EXPECT_EQ(t.second(test.procedure, c, 0, 3), 0.0) << test.name;
    EXPECT_EQ(t.second(test.procedure, c, 3, 0), 0.0) << test.name;
  }
  // The value and the geometric derivatives use the target x_0: |D|² - x_0².
  EXPECT_DOUBLE_EQ(t.value(Proc::PointPointDistance, c), (25.0 - 2.25) * m);
  // The point lies 1 above the plane z = -1, so the value is 1 - 1.5.
  EXPECT_DOUBLE_EQ(t.value(Proc::PointPlaneDistance, c), (1.0 - 1.5) * m);
}

TEST(QNT3DDOFRREvalProcTest, PointLineAndPlanePlaneDistancesAgreeWithPointPlaneDistanceForTheSamePoint) {
  PlacedTable t(1, 11);
  QNT3DDOFRRContext c;
  t.attach(c);
  c.setMultiplier(m);
  pointPlane(t, c);
  Math3Point const p = t.randomPoint();
  c.setPoint1(p);
  c.setLine1(p, t.randomUnit());
  c.setPlane1(p, t.randomUnit());
  unsigned int const n = t.nVars();
  // The value, the first derivatives by x_1 and x_6, and the second derivatives by the pairs (2,
  // 9) and (7, 1). Equality is exact, without tolerance.
  for (int mode : {0, 2, 7, static_cast<int>(n + 1 + 2 * n + 9), static_cast<int>(n + 1 + 7 * n + 1)}) {
    double const expected = t.call(Proc::PointPlaneDistance, c, t.x(), mode);
    EXPECT_EQ(t.call(Proc::LinePlaneDistance, c, t.x(), mode), expected) << "mode " << mode;
    EXPECT_EQ(t.call(Proc::PlanePlaneDistance, c, t.x(), mode), expected) << "mode " << mode;
  }
}

// With a linear tolerance of 1e-4 a target of 1e-10 counts as zero.
TEST(QNT3DDOFRREvalProcTest, LineLineDistanceOfLinesMeantToMeetIsTheirMixedProduct) {
  QNT3DTolerances const tolerances(1e-4, QNT3D_DEFAULT_ANGULAR_TOLERANCE);
  IdentityTable t(4, tolerances);
  QNT3DDOFRRContext c;
  t.attach(c);
  c.setMultiplier(m);
  c.setRS(0, 1, 2);
  c.setDist2(1e-10);
  // Direction x crossed with direction y is z, and the offset between the lines is (0, 0, 2), so
  // the mixed product is 2.
  c.setLine1(Math3Point(0, 0, 2), Math3Vector(1, 0, 0));
  c.setLine2(Math3Point(0, 0, 0), Math3Vector(0, 1, 0));
  EXPECT_DOUBLE_EQ(t.value(Proc::LineLineDistance, c), 2.0 * m);
  // Parallel lines: the squared distance 9 between them, with the normalisation coefficient.
  c.setLine1(Math3Point(3, 0, 0), Math3Vector(0, 1, 0));
  // The coefficient takes the distance, not its square: 1e-5 is the root of the target 1e-10.
  double const s = QNT3DNormCoeffQuadraticLinear(1e-5, tolerances);
  EXPECT_NEAR(t.value(Proc::LineLineDistance, c), (9.0 - 1e-10) * s, 1e-12 * s);
}

// The squared sine of the angle between the lines against the linear tolerance chooses the form.
TEST_F(IdentityPlacementTest, LineLineDistanceTurnsParallelBelowTheLinearTolerance) {
  // The offset is (3, 0, 0.5). In the skew form p = 0.5 * sine and S = sine², so p²/S = 0.25
  // whatever the angle. In the parallel form E = 9 + 0.25, and q drops out because the offset has
  // no component along y.
  struct FormCase {
    double squaredSine;
    double expected;  // over the scale: skew p²/S - d² = 0.25 - 4, parallel E - q² - d² = 9.25 - 4
  };
  double const lin = QNT3D_DEFAULT_LINEAR_TOLERANCE;
  // One percent above and below the tolerance brackets the switch. The two results, -3.75 and
  // 5.25, are too far apart to be confused.
  FormCase const forms[] = {{1.01 * lin, 0.25 - 4.0}, {0.99 * lin, 9.25 - 4.0}};
  c.setDist2(4.0);
  // The argument 2 is the root of the squared target 4 set above.
  double const s = QNT3DNormCoeffQuadraticLinear(2.0, QNT3DTolerances());
  for (FormCase const& test : forms) {
    double const sine = std::sqrt(test.squaredSine);
    c.setLine1(Math3Point(3, 0, 0.5), Math3Vector(sine, std::sqrt(1 - test.squaredSine), 0));
    c.setLine2(Math3Point(0, 0, 0), Math3Vector(0, 1, 0));
    EXPECT_NEAR(t.value(Proc::LineLineDistance, c), test.expected * s, 1e-9 * s) << test.squaredSine;
  }
}

// This constant decides which short vectors the helpers leave unnormalised, so changing it alters
// results for nearly null directions.
TEST(QNT3DDOFRREvalProcTest, NormLimitStartsAtTheSmallestNormalisedNorm) { EXPECT_EQ(QNT3DDOFRREvalProcNormLimit, 1e-20); }

}  // namespace
