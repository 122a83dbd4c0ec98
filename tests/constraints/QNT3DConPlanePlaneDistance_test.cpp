/*
 * Checks a constraint that keeps two planes parallel at a given distance. Orientation 0 says on
 * which side of plane 1 plane 0 lies, and orientation 1 the reverse; 2 is the side the normal
 * points to, 3 the other, 0 leaves it open and 1 asks for a decision. Alignment 2 wants equal
 * normals and 3 opposite ones, so sides and alignment depend on each other. The tests go from
 * these rules through counting and measuring to the full equations, the motion that lets one plane
 * follow the other, and the reduced equations. Generating equations needs both planes bound and
 * sides that fit the alignment, and returns false otherwise.
 */
#include "constraints/QNT3DConPlanePlaneDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "LineConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"
#include "modelisation/QNT3DDOFRREvalProc.h"

using namespace constrainttest;

namespace {

Math3Point const O(0, 0, 0);
Math3Vector const X(1, 0, 0);
Math3Vector const Z(0, 0, 1);

// A point of the plane z = h, off the origin's vertical.
Math3Point level(double h) { return Math3Point(2, -1, h); }
// Z turned by the angle a about X.
Math3Vector tilted(double a) { return Math3Vector(0.0, -std::sin(a), std::cos(a)); }

class PlanePlaneDistance : public ConstraintFixture {
protected:
  PlanePlaneDistance() : c(options, 5.0) {}
  QNT3DConPlanePlaneDistance c;
};

TEST_F(PlanePlaneDistance, FactoryMakesItAtZeroAndEveryInstanceIsCounted) {
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPlanePlaneDistance*>(made.get()));
  EXPECT_STREQ("PlanePlaneDistance", made->stype());
  EXPECT_EQ(22, static_cast<int>(made->type()));
  EXPECT_EQ(0.0, made->getParam(0));
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
  EXPECT_EQ(before + 2, c.nObjects());
  // Destroying both objects has to bring the count back to where it started, so the destructor is
  // tested along with the constructor and the copy.
  made.reset();
  copy.reset();
  EXPECT_EQ(before, c.nObjects());
}

// Weight 3 (two rotations and a translation) and priority 2.
TEST_F(PlanePlaneDistance, ConstantsOfTheClass) {
  EXPECT_EQ(3, c.DOFRRWeight());
  EXPECT_EQ(2, c.DOFRRPriority());
  EXPECT_TRUE(c.whiteBoxVariableIsPositive());
  EXPECT_FALSE(c.useAuxPoint(0));
  // There is no axis in this constraint: the index is -1 and both pointers are null, which a
  // caller has to check before using them.
  EXPECT_EQ(-1, c.idxAxis());
  EXPECT_EQ(nullptr, c.axis());
  EXPECT_EQ(nullptr, c.axisInt());
}

// Equal sides go with opposite normals, different sides with equal ones.
TEST_F(PlanePlaneDistance, OrientationsThatContradictTheAlignmentAreInconsistent) {
  struct Case {
    QNTOrientation o0, o1;
    QNTAlignment alignment;
    bool inconsistent;
  };
  // With equal normals, a plane above the other sees it below itself, so sides 2 and 2 cannot go
  // with alignment 2. A 0 for a side or for the alignment leaves nothing to contradict, as the
  // last three rows show.
  const Case cases[] = {{2, 2, 2, true},  {3, 3, 2, true},  {2, 3, 3, true},  {3, 2, 3, true},
                        {2, 2, 3, false}, {2, 3, 2, false}, {2, 0, 2, false}, {2, 2, 0, false},
                        {0, 0, 3, false}};
  for (Case const& test : cases) {
    QNT3DConPlanePlaneDistance constraint(options, 5.0);
    constraint.setOrient(0, test.o0);
    constraint.setOrient(1, test.o1);
    constraint.setAlignment(test.alignment);
    EXPECT_EQ(test.inconsistent, constraint.isInconsistent(tolerances))
        << test.o0 << test.o1 << " " << test.alignment;
  }
}

// Plane 0 at z = h0 and plane 1 at z = 0, both with the normal Z unless flipped.
TEST_F(PlanePlaneDistance, OrientationsDecidedAndCompleted) {
  struct Case {
    double h0;
    double flip1;
    QNTOrientation o0, o1;
    QNTAlignment alignment;
    QNTOrientation expected0, expected1;
  };
  // In the first row plane 0 is 5 above plane 1, which gives side 2 for it, and plane 1 is 5 below
  // plane 0, which gives side 3. In the second, plane 0 is at -5 but plane 1's normal points down,
  // so (-5) * (-1) = 5 gives side 2; plane 1 is above plane 0 and gets side 2 too.
  const Case cases[] = {
      {5.0, 1.0, 1, 1, 2, 2, 3},            // both from the sides
      {-5.0, -1.0, 1, 1, 3, 2, 2},  // below, on the side the flipped normal points to
      {5.0, 1.0, 2, 0, 2, 2, 3},            // the other from the alignment
      {5.0, -1.0, 0, 2, 3, 2, 2},
      {0.3 * LIN_TOL, 1.0, 1, 0, 2, 0, 0},  // in each other: nothing to decide
      {0.3 * LIN_TOL, 1.0, 1, 3, 2, 2, 3},  // completed from the decided one
      {5.0, 1.0, 3, 0, 0, 3, 0},            // without alignment nothing follows
  };
  for (Case const& test : cases) {
    QNT3DConPlanePlaneDistance constraint(options, 5.0);
    bind(constraint, plane(level(test.h0), Z), plane(O, test.flip1 * Z));
    constraint.setOrient(0, test.o0);
    constraint.setOrient(1, test.o1);
    constraint.setAlignment(test.alignment);
    QNTOrientation o0 = test.o0, o1 = test.o1;
    ASSERT_TRUE(constraint.calcOrientations(o0, o1, tolerances));
    EXPECT_EQ(test.expected0, o0) << test.h0 << " " << test.o0 << test.o1;
    EXPECT_EQ(test.expected1, o1) << test.h0 << " " << test.o0 << test.o1;
  }
  // The constraint has no planes here. The call still succeeds, but the undecided sides stay at 1,
  // so a true result does not mean that a side was found.
  c.setOrient(0, 1);
  c.setOrient(1, 1);
  QNTOrientation o0 = 1, o1 = 1;
  EXPECT_TRUE(c.calcOrientations(o0, o1, tolerances));
  EXPECT_EQ(1, o0);
  EXPECT_EQ(1, o1);
}

TEST_F(PlanePlaneDistance, ReservedUnknownsByWhatIsLeftFree) {
  struct Case {
    double value;
    bool bound;
    QNTAlignment alignment;
    QNTOrientation o0, o1;
    bool translationOnly;
    unsigned int expected;
  };
  // At a distance other than zero the count is one, plus one if the alignment is open, plus one
  // for each open side: 1 + 1 + 2 = 4 with nothing given, 1 + 0 + 1 = 2 with alignment 2 and one
  // side. At zero distance a single unknown for the sense of the normals remains, and it goes away
  // when the alignment or both sides are given. Half a tolerance counts as zero.
  const Case cases[] = {
      {0.0, false, 0, 0, 0, true, 0},   {0.0, false, 0, 0, 0, false, 1},  {0.0, false, 0, 2, 0, false, 1},
      {0.0, false, 0, 2, 3, false, 0},  {0.0, false, 2, 0, 0, false, 0},  {0.5 * LIN_TOL, false, 0, 0, 0, false, 1},
      {0.0, true, 0, 0, 0, true, 4},    {5.0, false, 0, 0, 0, false, 4},  {5.0, false, 0, 0, 0, true, 4},
      {5.0, false, 2, 2, 3, false, 1},  {5.0, false, 2, 0, 3, false, 2},  {-5.0, false, 3, 0, 0, false, 3},
  };
  for (Case const& test : cases) {
    QNT3DConPlanePlaneDistance constraint(options, test.value);
    // A bound variable may change during a solve, so its present value of 0.0 must not select the
    // smaller layout for zero distance; the row expects 4.
    if (test.bound) constraint.setVariable(0, variable(test.value));
    constraint.setAlignment(test.alignment);
    constraint.setOrient(0, test.o0);
    constraint.setOrient(1, test.o1);
    EXPECT_EQ(test.expected, constraint.CMGetVarNum(test.translationOnly, tolerances))
        << test.value << " " << test.alignment << test.o0 << test.o1;
  }
}

TEST_F(PlanePlaneDistance, DiscrepancyOfDistanceSidesAndParallelism) {
  struct Case {
    char const* name;
    double h0;
    Math3Vector n0, n1;
    QNTOrientation o0, o1;
    QNTAlignment alignment;
    double value;
    double expected;
  };
  // The errors are in tolerances: a distance off by half a LIN_TOL gives 0.5, and normals turned
  // by 3 * ANG_TOL give 3.0. Normals opposite to the demanded sense are an angle of pi apart,
  // hence QNTPI / ANG_TOL. A forbidden side and an undecided alignment give the fixed value 2.0.
  const Case cases[] = {
      {"at the distance", 5.0, Z, Z, 2, 3, 2, 5.0, 0.0},
      {"any side", -5.0, Z, -1.0 * Z, 0, 0, 0, 5.0, 0.0},
      {"off by half a tolerance", 5.0 + 0.5 * LIN_TOL, Z, Z, 2, 3, 2, 5.0, 0.5},
      {"on a forbidden side", -5.0, Z, Z, 2, 3, 2, 5.0, 2.0},
      {"normals turned", 5.0, Z, tilted(3.0 * ANG_TOL), 0, 0, 2, 5.0, 3.0},
      {"normals opposite to the alignment", 5.0, Z, -1.0 * Z, 0, 0, 2, 5.0, QNTPI / ANG_TOL},
      {"undecided alignment", 5.0, Z, Z, 0, 0, 1, 5.0, 2.0},
      {"coinciding", 0.0, Z, -1.0 * Z, 0, 0, 3, 0.5 * LIN_TOL, 0.0},
      // A zero distance whose sides are violated: the sides still fix the normals' sense.
      {"zero distance, sides asking opposite normals", 1.0, Z, Z, 2, 2, 0, 0.0, QNTPI / ANG_TOL},
  };
  for (Case const& test : cases) {
    QNT3DConPlanePlaneDistance constraint(options, test.value);
    bind(constraint, plane(level(test.h0), test.n0), plane(O, test.n1));
    constraint.setOrient(0, test.o0);
    constraint.setOrient(1, test.o1);
    constraint.setAlignment(test.alignment);
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-6 * (1 + test.expected)) << test.name;
  }
  // The variable's value 2.0 takes the place of the 5.0 given to the constructor. Plane 0 lies at
  // -2, which is accepted because no side is set.
  QNT3DConPlanePlaneDistance bound(options, 5.0);
  bound.setVariable(0, variable(2.0));
  bind(bound, plane(level(-2.0), Z), plane(O, Z));
  EXPECT_NEAR(0.0, bound.calcDiscrepancy(tolerances), 1e-6);
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

// Planes parallel to within half the angular tolerance, their points far apart along them: the
// first plane's point is at the distance from the second plane, the second's is not from the
// first. Both measures must hold, or a solve could meet the distance at one far point only.
TEST_F(PlanePlaneDistance, TheDistanceHoldsFromBothPlanesPoints) {
  double const a = 0.5 * ANG_TOL, along = 1e5;
  QNT3DConPlanePlaneDistance apart(options, 5.0);
  bind(apart, plane(Math3Point(0.0, along, 5.0), tilted(a)), plane(O, Z));
  // Distance of the origin, which is plane 1's point, from plane 0. The term along * sin(a) is the
  // error caused by the lean; it grows with the distance between the points although the angle
  // itself is within tolerance.
  double const fromSecond = std::fabs(along * std::sin(a) - 5.0 * std::cos(a));
  EXPECT_NEAR(std::fabs(fromSecond - 5.0) / LIN_TOL, apart.calcDiscrepancy(tolerances), 1e-6);
  EXPECT_GT(apart.calcDiscrepancy(tolerances), 100.0);
}

TEST_F(PlanePlaneDistance, EquationsVanishAtParallelPlanesAtTheDistance) {
  struct Case {
    char const* name;
    double value;
    double h0;
    Math3Vector n1;
    QNTOrientation o0, o1;
    QNTAlignment alignment;
    int expected;
  };
  // The second row uses a normal of length 2 that points the other way. Its residuals must still
  // vanish at the start, so the equations may not depend on a normal being given with unit length.
  const Case cases[] = {
      {"sides and sense given", 5.0, 5.0, Z, 2, 3, 2, 4},
      {"everything free", 5.0, -5.0, -2.0 * Z, 0, 0, 0, 5},
      {"coinciding", 0.0, 0.0, Z, 0, 0, 2, 4},
  };
  for (Case const& test : cases) {
    QNT3DConPlanePlaneDistance constraint(options, test.value);
    // Kept in a variable because the test later shifts the unknowns that belong to plane 0.
    QNT3DObjIntPlane* p0 = plane(level(test.h0), Z);
    bind(constraint, p0, plane(O, test.n1));
    constraint.setOrient(0, test.o0);
    constraint.setOrient(1, test.o1);
    constraint.setAlignment(test.alignment);
    ASSERT_TRUE(generate(constraint)) << test.name;
    EXPECT_EQ(test.expected, equations()) << test.name;
    std::vector<double> x = startPoint();
    EXPECT_NEAR(0.0, largestResidual(x), 1e-12) << test.name;
    x[static_cast<unsigned int>(p0->getEquationFirstVarIdx()) + 2] += 0.5;  // plane 0 moves along its normal
    // Without this check, equations that vanish everywhere would pass the test for zero residuals
    // above.
    EXPECT_LT(0.1, largestResidual(x)) << test.name;
    // The derivatives are compared at the displaced point, where the residuals are not zero.
    EXPECT_TRUE(derivativesHold(x));
  }
}

// When rigid sets may only translate, no unknown can turn a normal. The one equation left is for
// the distance, and whether the normals are parallel has to be settled before it is generated.
TEST_F(PlanePlaneDistance, TranslationOnlyChecksTheNormals) {
  c.setOrient(0, 2);
  c.setOrient(1, 3);
  c.setAlignment(2);
  bind(c, plane(level(5.0), Z), plane(O, Z));
  ASSERT_TRUE(generate(c, true));
  EXPECT_EQ(1, equations());
  EXPECT_NEAR(0.0, largestResidual(startPoint()), 1e-12);
  QNT3DConPlanePlaneDistance turned1(options, 5.0);
  turned1.setAlignment(2);
  // Two angular tolerances are too much for a translation to make good, so generation must fail
  // instead of producing an equation for planes that are not parallel.
  bind(turned1, plane(level(5.0), Z), plane(O, tilted(2.0 * ANG_TOL)));
  EXPECT_FALSE(generate(turned1, true));
}

TEST_F(PlanePlaneDistance, ContradictingSidesOrMissingArgumentsGiveNoEquation) {
  c.setOrient(0, 2);
  c.setOrient(1, 2);
  c.setAlignment(2);
  bind(c, plane(level(5.0), Z), plane(O, Z));
  EXPECT_FALSE(generate(c));
  EXPECT_EQ(0, equations());
  QNT3DConPlanePlaneDistance loose(options, 5.0);
  // Accepting the first argument is not enough: with the second plane still unset, generation has
  // to be refused.
  ASSERT_TRUE(loose.setArg(0u, plane(O, Z)));
  EXPECT_FALSE(generate(loose));
  // The sides are corrected and a full generation succeeds first, so that the index of -1 set next
  // is the one reason left for the refusal.
  c.setOrient(1, 3);
  ASSERT_TRUE(generate(c));
  c.setEquationFirstVarIdx(QNT3DEquationVariable(-1));
  EXPECT_FALSE(c.CMGenEquations(false, *system, tolerances, false));
}

// The other plane turns back parallel and keeps the distance that it had.
TEST_F(PlanePlaneDistance, MoveKeepsTheDistance) {
  QNT3DTransformation const turn = turnAbout(Math3Point(0, 0, 1), Math3Vector(1, 1, 0), 0.4);
  QNT3DTransformation const shift = translation(Math3Vector(1, 2, 3));
  QNT3DTransformation const* motions[] = {&turn, &shift};
  for (unsigned int moved = 0; moved < 2; ++moved) {
    for (QNT3DTransformation const* motion : motions) {
      QNT3DConPlanePlaneDistance constraint(options, 5.0);
      QNT3DObjIntPlane* p0 = plane(level(5.0), Z);
      QNT3DObjIntPlane* p1 = plane(O, Z);
      bind(constraint, p0, p1);
      QNT3DTransformation result;
      // The follow-up motion is computed while both planes are still in their old places. The
      // given motion then goes to the moved plane and the result to the other one; applying either
      // earlier would change the geometry the computation starts from.
      ASSERT_TRUE(constraint.calcMUCTransfo(moved, nullptr, motion, result, tolerances)) << moved;
      ASSERT_TRUE((moved == 0 ? p0 : p1)->applyTransfo(*motion));
      ASSERT_TRUE((moved == 0 ? p1 : p0)->applyTransfo(result));
      EXPECT_NEAR(0.0, angle(p0->vector(), p1->vector()), 1e-8) << moved;
      // The product keeps its sign, so ending up at the right distance on the wrong side would
      // fail with -5.
      EXPECT_NEAR(5.0, (p0->point() - p1->point()) * p1->vector(), 1e-9) << moved;
    }
  }
}

// Two free planes at 30 degrees are still near enough for the three-coordinate form, at 40
// they take two tests; a fixed plane or the differential moving always takes two.
TEST_F(PlanePlaneDistance, ReducedCountsByTheFormAndTheCompletion) {
  double const deg = QNTPI / 180.0;
  struct Case {
    char const* name;
    Math3Vector n1;
    QNTAlignment alignment;
    QNTOrientation o0, o1;
    bool fixed;
    unsigned char forDiffMUC;
    unsigned char perpendicular;
    unsigned int expected;
  };
  // The form with three coordinates needs 3 + 1 = 4 equations, the one with two tests 2 + 1 = 3.
  // With alignment 3 the angle is measured from the opposite direction, so 150 degrees counts as
  // 30 and 140 as 40. Planes already parallel by construction need just the distance.
  // Contradicting sides do not change the count, although generation refuses them.
  const Case cases[] = {
      {"30 degrees", tilted(30 * deg), 2, 0, 0, false, 0, 0, 4},
      {"40 degrees", tilted(40 * deg), 2, 0, 0, false, 0, 0, 3},
      {"150 degrees opposite", tilted(150 * deg), 3, 0, 0, false, 0, 0, 4},
      {"140 degrees opposite", tilted(140 * deg), 3, 0, 0, false, 0, 0, 3},
      {"a fixed plane", Z, 2, 0, 0, true, 0, 0, 3},
      {"differential", Z, 2, 0, 0, false, 1, 0, 3},
      {"parallel by construction", Z, 2, 0, 0, false, 0, 1, 1},
      {"contradicting sides", Z, 2, 2, 2, false, 0, 0, 4},
  };
  for (Case const& test : cases) {
    QNT3DConPlanePlaneDistance constraint(options, 5.0);
    QNT3DObjIntPlane* p1 = plane(O, test.n1, 1);
    bind(constraint, plane(level(5.0), Z, 0), p1);
    constraint.setAlignment(test.alignment);
    constraint.setOrient(0, test.o0);
    constraint.setOrient(1, test.o1);
    constraint.setAlreadyPerpendecular(test.perpendicular);
    p1->getRigidSet()->setFixed(test.fixed ? 1 : 0);
    EXPECT_EQ(test.expected, constraint.DOFRREqsNumber(tolerances, test.forDiffMUC)) << test.name;
  }
  // Without planes there is no angle to choose the form by, and the larger count of 4 is returned.
  EXPECT_EQ(4u, c.DOFRREqsNumber(tolerances, 0));
}

class PlanePlaneDistanceReduced : public ReducedFixture {
protected:
  PlanePlaneDistanceReduced() : c(options, 5.0) {}
  QNT3DTolerances const& tol() { return table.table().getTolerances(); }
  QNT3DConPlanePlaneDistance c;
};

// Free and nearly parallel: three coordinate equations, then the distance of plane 0's point.
TEST_F(PlanePlaneDistanceReduced, FreePlanesTakeTheCoordinateForm) {
  c.setAlignment(3);
  bind(c, plane(level(-5.0), Z, 0), plane(O, -1.0 * Z, 1));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  // The number announced beforehand has to match what was generated, or the two would disagree
  // about the size of the system.
  ASSERT_EQ(static_cast<int>(c.DOFRREqsNumber(tol(), 0)), equations());
  ASSERT_EQ(4u, contexts->count());
  for (unsigned int k = 0; k < 3; ++k) {
    EXPECT_EQ(data.coefAng(), context(k).multiplier());
    EXPECT_EQ(k, context(k).coord());
    // Opposite normals are compared coordinate by coordinate with the sign -1, so that n0 + n1
    // rather than n0 - n1 has to vanish.
    EXPECT_EQ(-1.0, context(k).sign());
    // The planes were made with the indices 0 and 1, while the contexts show 1 and 2: their
    // numbering starts one higher.
    EXPECT_EQ(1u, context(k).RS0());
    EXPECT_EQ(2u, context(k).RS1());
  }
  // The signed distance is the offset of plane 0's point along plane 1's normal, (-5) * (-1) = 5.
  QNT3DDOFRRContext& distance = context(3);
  EXPECT_EQ(data.coefLin(), distance.multiplier());
  EXPECT_EQ(1u, distance.RS0());
  EXPECT_EQ(2u, distance.RS1());
  // Plane 0 lies on the side into which plane 1's downward normal points: side '+'.
  EXPECT_EQ(5.0, distance.dist());
  EXPECT_EQ(level(-5.0), Math3Point(distance.plane1P()));
  EXPECT_EQ(O, Math3Point(distance.plane2P()));
  EXPECT_EQ(QNT3DDOFRREvalProc::PlanePlaneDistance, data.evalProc());
  EXPECT_TRUE(derivativesHold());
}

// A fixed first plane becomes the second, with the orientations swapped: two tests about the
// fixed normal and the free plane's point against the fixed plane.
TEST_F(PlanePlaneDistanceReduced, AFixedPlaneBecomesTheReference) {
  QNT3DObjIntPlane* fixedPlane = plane(O, Z, 0);
  fixedPlane->getRigidSet()->setFixed(1);
  c.setOrient(0, 0);
  // Plane 1 has to lie on the negative side of plane 0. After the exchange this becomes the side
  // of the free plane against the fixed one, which is where the expected distance of -5 comes
  // from.
  c.setOrient(1, 3);
  c.setAlignment(2);
  bind(c, fixedPlane, plane(level(-5.0), Z, 1));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  ASSERT_EQ(3u, contexts->count());
  for (unsigned int k = 0; k < 2; ++k) {
    EXPECT_EQ(1u, context(k).RS0());
    EXPECT_EQ(2u, context(k).RS1());
    EXPECT_TRUE(near(Math3Vector(context(k).norm1()), Z));
    // The third vector is perpendicular to the fixed normal, as a test for parallel normals needs:
    // the free plane's normal must have no part along it.
    EXPECT_NEAR(0.0, Math3Vector(context(k).norm3()) * Z, 1e-12);
  }
  QNT3DDOFRRContext& distance = context(2);
  // The numbers are the other way round than in the two angular contexts, because here the first
  // set is the one whose point is measured and the second carries the reference plane.
  EXPECT_EQ(2u, distance.RS0());
  EXPECT_EQ(1u, distance.RS1());
  EXPECT_EQ(-5.0, distance.dist());
  EXPECT_EQ(level(-5.0), Math3Point(distance.plane1P()));
  EXPECT_TRUE(derivativesHold());
}

TEST_F(PlanePlaneDistanceReduced, SatisfiedDistancesGiveZeroResiduals) {
  unsigned char const differential[] = {0, 1};
  for (unsigned char forDiffMUC : differential) {
    // The flag selects the form: 4 equations with three coordinates when it is 0, and 3 with two
    // tests when it is 1. Both have to vanish for planes that already satisfy the distance.
    data.setForDiffMUC(forDiffMUC);
    QNT3DConPlanePlaneDistance constraint(options, 5.0);
    bind(constraint, plane(level(5.0), Z, 0), plane(O, Z, 0));
    // Equations of the previous pass stay in the data, so the new ones are counted and evaluated
    // from this index on.
    unsigned int const first = static_cast<unsigned int>(equations());
    ASSERT_TRUE(constraint.DOFRRGenEquations(data));
    EXPECT_EQ(forDiffMUC ? 3u : 4u, static_cast<unsigned int>(equations()) - first);
    for (unsigned int i = first; i < static_cast<unsigned int>(equations()); ++i) EXPECT_NEAR(0.0, value(i), 1e-9);
  }
}

TEST_F(PlanePlaneDistanceReduced, ContradictionsAndMissingArgumentsGiveNoEquation) {
  c.setOrient(0, 2);
  c.setOrient(1, 2);
  c.setAlignment(2);
  bind(c, plane(level(5.0), Z, 0), plane(O, Z, 1));
  EXPECT_FALSE(c.DOFRRGenEquations(data));
  QNT3DConPlanePlaneDistance loose(options, 5.0);
  EXPECT_FALSE(loose.DOFRRGenEquations(data));
  // Checked after both refusals, so neither of them may leave a partial set of equations behind.
  EXPECT_EQ(0, equations());
}

}  // namespace
