/*
 * Exercises the sphere-sphere tangency constraint from creation through to solving. A shared
 * helper puts two spheres a chosen distance apart along one direction and binds them; each test
 * then compares what the constraint reports with radii arithmetic done by hand. Two plus sides
 * mean touching from outside at rA + rB, while a minus marks the sphere that encloses the other,
 * at the difference of the radii. The later tests solve the generated equations, drag the spheres,
 * and compare the full model with the reduced one, which accepts the constraint only when no side
 * is set.
 */
#include "constraints/QNT3DConSphereSphereTangency.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CircleConstraintTestSupport.h"
#include "SphereModelsTestSupport.h"
#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

// The centre is off the origin and the direction, (2/3, 1/3, -2/3), has no zero component, so an
// error in any single coordinate shows up in the results.
Math3Point const TAN_C(1, -2, 0.5);
Math3Vector const TAN_U = unit(Math3Vector(2, 1, -2));

constexpr QNTOrientation TAN_NONE = 0, TAN_DECIDE = 1, TAN_PLUS = 2, TAN_MINUS = 3;

class SphereSphereTangency : public SurfaceFixture {
protected:
  SphereSphereTangency() : c(options) {}

  // Sphere A of radius rA at TAN_C, B of radius rB at the distance d along TAN_U.
  void place(QNT3DConSphereSphereTangency& constraint, double rA, double rB, double d, bool fixedA = true,
             bool fixedB = true) {
    // Because TAN_U has unit length, d is exactly the distance between the centres.
    bind(constraint, sphere(TAN_C, rA, fixedA, 0), sphere(TAN_C + d * TAN_U, rB, fixedB));
  }

  QNT3DConSphereSphereTangency c;
};

TEST_F(SphereSphereTangency, FactoryCountersAndConstants) {
  // The fixture's own constraint is already alive, so the counter is compared with this starting
  // value rather than with zero.
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_SPHERE_SPHERE_TANGENCY, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConSphereSphereTangency*>(made.get()));
  EXPECT_EQ(43, static_cast<int>(made->type()));
  EXPECT_STREQ("SphereSphereTangency", made->stype());
  EXPECT_EQ(before + 1, c.nObjects());
  made.reset();
  EXPECT_EQ(before, c.nObjects());
  // No spheres are bound to c here. It still counts one reduced equation and reports a discrepancy
  // of 2, but it declines to choose sides or to generate equations.
  EXPECT_EQ(1u, c.DOFRREqsNumber(tolerances, 0));
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
  QNTOrientation o0 = 1, o1 = 1;
  EXPECT_FALSE(c.calcOrientations(o0, o1, tolerances));
  EXPECT_FALSE(generate(c));
}

TEST_F(SphereSphereTangency, OrientationsFromTheCurrentSpheres) {
  struct Case {
    double rA, rB, d;
    QNTOrientation in0, in1, out0, out1;
  };
  // With both sides open, the centres are looked at first: at d = 2 with radii 3 and 1, B's centre
  // is inside A but A's is outside B, so A encloses. At d = 0.5 each centre is inside the other
  // sphere, so the larger radius encloses, and A does on a tie. A side already given is kept and
  // limits the other: with B plus, A becomes minus only if it is the larger.
  const Case cases[] = {
      {2.0, 1.0, 4.0, TAN_DECIDE, TAN_NONE, TAN_PLUS, TAN_PLUS},    // apart
      {3.0, 1.0, 2.0, TAN_NONE, TAN_NONE, TAN_MINUS, TAN_PLUS},     // B's centre inside A
      {1.0, 3.0, 2.0, TAN_DECIDE, TAN_DECIDE, TAN_PLUS, TAN_MINUS}, // A's centre inside B
      {1.0, 3.0, 0.5, TAN_DECIDE, TAN_DECIDE, TAN_PLUS, TAN_MINUS}, // by the radii
      {3.0, 1.0, 0.5, TAN_DECIDE, TAN_DECIDE, TAN_MINUS, TAN_PLUS},
      {2.0, 2.0, 0.5, TAN_DECIDE, TAN_DECIDE, TAN_MINUS, TAN_PLUS}, // equal radii
      {3.0, 1.0, 0.5, TAN_DECIDE, TAN_MINUS, TAN_PLUS, TAN_MINUS},  // beside an enclosing B
      {3.0, 1.0, 0.5, TAN_DECIDE, TAN_PLUS, TAN_MINUS, TAN_PLUS},
      {1.0, 3.0, 0.5, TAN_DECIDE, TAN_PLUS, TAN_PLUS, TAN_PLUS},    // rA < rB
      {1.0, 3.0, 0.5, TAN_PLUS, TAN_DECIDE, TAN_PLUS, TAN_MINUS},
      {3.0, 1.0, 0.5, TAN_PLUS, TAN_DECIDE, TAN_PLUS, TAN_PLUS},
      {3.0, 1.0, 0.5, TAN_MINUS, TAN_NONE, TAN_MINUS, TAN_PLUS},
      {3.0, 1.0, 0.5, TAN_PLUS, TAN_MINUS, TAN_PLUS, TAN_MINUS},    // set sides stay
  };
  for (Case const& test : cases) {
    QNT3DConSphereSphereTangency constraint(options);
    place(constraint, test.rA, test.rB, test.d);
    // The sides are read and overwritten in place, so copies keep the table's inputs intact for
    // the failure messages.
    QNTOrientation o0 = test.in0, o1 = test.in1;
    ASSERT_TRUE(constraint.calcOrientations(o0, o1, tolerances));
    EXPECT_EQ(test.out0, o0) << test.rA << " " << test.rB << " " << test.d << " " << test.in0 << test.in1;
    EXPECT_EQ(test.out1, o1) << test.rA << " " << test.rB << " " << test.d << " " << test.in0 << test.in1;
  }
}

TEST_F(SphereSphereTangency, InconsistentSides) {
  struct Case {
    QNTOrientation o0, o1;
    double rA, rB;
    bool fixedB, inconsistent;
  };
  // Two minus sides contradict each other whatever the radii. With one minus, the enclosing sphere
  // may be smaller by half of LIN_TOL but not by twice that. A free radius lifts the objection,
  // since solving can still change the size: radii 3 and 1 with B enclosing pass once B is free.
  const Case cases[] = {
      {TAN_MINUS, TAN_MINUS, 3.0, 1.0, true, true},      {TAN_PLUS, TAN_PLUS, 3.0, 1.0, true, false},
      {TAN_MINUS, TAN_PLUS, 3.0, 1.0, true, false},      {TAN_MINUS, TAN_PLUS, 1.0, 1.0 + 2 * LIN_TOL, true, true},
      {TAN_MINUS, TAN_PLUS, 1.0, 1.0 + 0.5 * LIN_TOL, true, false}, {TAN_PLUS, TAN_MINUS, 3.0, 1.0, true, true},
      {TAN_PLUS, TAN_MINUS, 3.0, 1.0, false, false},
  };
  for (Case const& test : cases) {
    QNT3DConSphereSphereTangency constraint(options);
    constraint.setOrient(0, test.o0);
    constraint.setOrient(1, test.o1);
    place(constraint, test.rA, test.rB, 1.0, true, test.fixedB);
    EXPECT_EQ(test.inconsistent, constraint.isInconsistent(tolerances)) << test.o0 << test.o1 << " " << test.rB;
  }
  // The contradiction lies in the sides alone, so it must be found even with no spheres bound.
  QNT3DConSphereSphereTangency unbound(options);
  unbound.setOrient(0, TAN_MINUS);
  unbound.setOrient(1, TAN_MINUS);
  EXPECT_TRUE(unbound.isInconsistent(tolerances));
}

TEST_F(SphereSphereTangency, DiscrepancyBySides) {
  struct Case {
    QNTOrientation o0, o1;
    double rA, rB, d;
    double expected;
  };
  // The result is the distance error in units of LIN_TOL, without sign. For radii 3 and 1 with A
  // enclosing, contact is at 2, so a distance of 2 - 2 * LIN_TOL gives 2. Contradictory sides or a
  // negative radius give 1e10 instead of a distance error.
  const Case cases[] = {
      {TAN_PLUS, TAN_PLUS, 2.0, 1.0, 3.0 + 3 * LIN_TOL, 3.0},  {TAN_MINUS, TAN_PLUS, 3.0, 1.0, 2.0 - 2 * LIN_TOL, 2.0},
      {TAN_PLUS, TAN_MINUS, 1.0, 3.0, 2.0, 0.0},               {TAN_NONE, TAN_NONE, 2.0, 1.0, 3.0, 0.0},
      {TAN_MINUS, TAN_MINUS, 2.0, 1.0, 3.0, 1e10},             {TAN_PLUS, TAN_PLUS, -1.0, 1.0, 3.0, 1e10},
  };
  for (Case const& test : cases) {
    QNT3DConSphereSphereTangency constraint(options);
    constraint.setOrient(0, test.o0);
    constraint.setOrient(1, test.o1);
    place(constraint, test.rA, test.rB, test.d);
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-6) << test.o0 << test.o1;
  }
}

// Fixed radii: one distance or coincidence; a free radius: one squared distance over the radii
// and, inside, the slack that keeps the enclosing sphere the larger.
TEST_F(SphereSphereTangency, EquationsBySidesAndRadiiAndTheirSolution) {
  struct Case {
    QNTOrientation o0, o1;
    double rA, rB;
    bool fixedA, fixedB;
    int equations;
    unsigned int reserved, used;
  };
  // Equal fixed radii with one sphere inside the other bring the contact distance to 0, so the
  // centres must coincide, which takes three equations. Any free radius reserves one extra
  // unknown, but only the enclosing cases use it, so the reserved and used counts differ for
  // outside contact.
  const Case cases[] = {
      {TAN_PLUS, TAN_PLUS, 2.0, 1.0, true, true, 1, 0, 0},    {TAN_MINUS, TAN_PLUS, 3.0, 1.0, true, true, 1, 0, 0},
      {TAN_MINUS, TAN_PLUS, 2.0, 2.0, true, true, 3, 0, 0},   {TAN_PLUS, TAN_PLUS, 2.0, 1.0, false, false, 1, 1, 0},
      {TAN_MINUS, TAN_PLUS, 3.0, 1.0, false, false, 2, 1, 1}, {TAN_PLUS, TAN_MINUS, 1.0, 3.0, false, true, 2, 1, 1},
      {TAN_PLUS, TAN_PLUS, 2.0, 1.0, true, false, 1, 1, 0},   {TAN_MINUS, TAN_PLUS, 3.0, 1.0, true, false, 2, 1, 1},
  };
  for (Case const& test : cases) {
    for (bool normalise : {false, true}) {
      QNT3DConSphereSphereTangency constraint(options);
      constraint.setOrient(0, test.o0);
      constraint.setOrient(1, test.o1);
      // This distance never satisfies the tangency in the table: radii 2 and 1 start at 2.1
      // instead of 3, and 3 and 1 at 2.8 instead of 2. The solver therefore has real work to do.
      place(constraint, test.rA, test.rB, 0.7 * (test.rA + test.rB), test.fixedA, test.fixedB);
      SCOPED_TRACE(::testing::Message() << test.o0 << test.o1 << test.fixedA << test.fixedB << normalise);
      ASSERT_TRUE(generatesSoundly(constraint, normalise));
      EXPECT_EQ(test.equations, equations());
      EXPECT_EQ(test.reserved, reserved);
      EXPECT_EQ(test.used, usedReserved());
      if (!test.fixedA || !test.fixedB) {
        EXPECT_EQ("SphereSphereTangency", comment(0));
      }
      EXPECT_LE(solvedDiscrepancy(constraint, normalise), 1.0);
    }
  }
}

// Inside: the slack's equation reads k (rP - rQ) = u^2 / linTol, so that it has no real root
// when the enclosing sphere is the smaller.
TEST_F(SphereSphereTangency, TheSlackKeepsTheEnclosingSphereTheLarger) {
  c.setOrient(0, TAN_MINUS);
  c.setOrient(1, TAN_PLUS);
  place(c, 3.0, 1.0, 2.0, false, false);
  ASSERT_TRUE(generate(c));
  ASSERT_EQ(2, equations());
  std::vector<double> x = startPoint();
  unsigned int const u = firstReserved;
  x[u] = std::sqrt(2.0 * LIN_TOL);
  EXPECT_NEAR(0.0, residual(1, x), 1e-12);  // rA - rB = 2 = u^2 / linTol
  // The swap relies on the radius being the first equation parameter of a sphere. Afterwards rA -
  // rB is -2, and the squared slack can only lower the residual further, so it stays negative for
  // every slack tried.
  long const pA = c.getArgInt(0)->getEquationFirstParIdx(), pB = c.getArgInt(1)->getEquationFirstParIdx();
  std::swap(x[pA], x[pB]);
  for (double slack : {0.0, 0.5, 1.0}) {
    x[u] = slack;
    EXPECT_LT(residual(1, x), 0.0) << slack;
  }
}

TEST_F(SphereSphereTangency, TheFollowerTouchesFromOutside) {
  QNT3DTransformation const drags[] = {translation(Math3Vector(0.5, -1, 2)), turnAboutZ(0.4, Math3Vector(1, 0, 0))};
  for (unsigned int i = 0; i < 2; ++i) {
    for (QNT3DTransformation const& drag : drags) {
      QNT3DConSphereSphereTangency constraint(options);
      constraint.setOrient(0, TAN_PLUS);
      constraint.setOrient(1, TAN_PLUS);
      // The spheres start in exact contact, 2 + 1 = 3, so only the drag can break the tangency.
      place(constraint, 2.0, 1.0, 3.0);
      EXPECT_LE(afterMove(constraint, i, drag, tolerances), 1.0) << i;
    }
  }
}

TEST_F(SphereSphereTangency, TextForm) {
  QNT3DGeomIntObject* a = sphere(TAN_C, 2.0, true, 0);
  QNT3DGeomIntObject* b = sphere(TAN_C + TAN_U, 1.0);
  a->setName(QNTString("s1"));
  b->setName(QNTString("s2"));
  c.setName(QNTString("t"));
  bind(c, a, b);
  c.setOrient(0, TAN_MINUS);
  c.setOrient(1, TAN_PLUS);
  EXPECT_EQ("SphereSphereTangency: t (s1 [-], s2 [+])", writtenForm(c));
}

class SphereSphereTangencyReduced : public SurfaceReducedFixture {};

TEST_F(SphereSphereTangencyReduced, OnlyWithoutSides) {
  QNT3DConSphereSphereTangency c(options);
  bind(c, sphere(TAN_C, 2.0, true, 0), sphere(TAN_C + 3.0 * TAN_U, 1.0, true, 0));
  EXPECT_TRUE(addsWhatItCounts(c));
  QNT3DConSphereSphereTangency across(options);
  // Here the centres are 2 apart while the radii add up to 3, so the spheres do not start in
  // contact.
  bind(across, sphere(TAN_C, 2.0, true, 0), sphere(TAN_C + 2.0 * TAN_U, 1.0, true, 1));
  EXPECT_TRUE(addsWhatItCounts(across, false));
  // Taken after the two accepted constraints, so that a refused one is shown to leave no equations
  // behind.
  int const before = equations();
  // One side on the second sphere is enough for a refusal, and a side still to be decided counts
  // as set.
  for (QNTOrientation side : {TAN_PLUS, TAN_MINUS, TAN_DECIDE}) {
    QNT3DConSphereSphereTangency sided(options);
    sided.setOrient(1, side);
    bind(sided, sphere(TAN_C, 2.0, true, 0), sphere(TAN_C + 3.0 * TAN_U, 1.0, true, 0));
    EXPECT_FALSE(sided.DOFRRGenEquations(data)) << side;
  }
  EXPECT_EQ(before, equations());
}

// Without sides both models make the spheres touch from outside; with sides only the full model
// builds them, the one '-' enclosing the other.
TEST(SphereTangencyModels, BothReachTheSameConfiguration) {
  using namespace spheremodelstest;
  // The start distance of 3.4 has to close to 2 + 1 = 3 in both models.
  SphereJoint const plain{QNT3DGeomConstraint::CON_SPHERE_SPHERE_TANGENCY, 0, 0, TAN_NONE, TAN_NONE, 0.0};
  for (SphereModel kind : {SphereModel::Full, SphereModel::Reduced})
    EXPECT_NEAR(3.0, solvedSphereCentres(plain, TAN_C, TAN_U, 2.0, 1.0, 3.4, kind), 1e-5);
  // With the first sphere enclosing, the centres must move from 0.6 to 2 - 1 = 1 apart.
  SphereJoint const inside{QNT3DGeomConstraint::CON_SPHERE_SPHERE_TANGENCY, 0, 0, TAN_MINUS, TAN_PLUS, 0.0};
  EXPECT_NEAR(1.0, solvedSphereCentres(inside, TAN_C, TAN_U, 2.0, 1.0, 0.6, SphereModel::Full), 1e-5);
  // A distance cannot be negative, so -1 marks that no solution was obtained and can be compared
  // exactly.
  EXPECT_EQ(-1.0, solvedSphereCentres(inside, TAN_C, TAN_U, 2.0, 1.0, 0.6, SphereModel::Reduced, 0));
}

}  // namespace
