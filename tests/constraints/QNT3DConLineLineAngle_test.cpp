/*
 * Tests the angle between two lines, in space, where it has no sense, and about an axis, where it
 * runs over a full turn from the first direction to the second. The target is the stored value or
 * a bound variable; together with the axis and the perpendicular flag it decides which equations
 * appear. The first fixture covers the discrepancy, the general equations and the move of a line,
 * the reduced one the contexts written for the evaluation procedures. Lines must be bound before
 * directions can be compared, and a discrepancy of 1 means one angular tolerance.
 */
#include "constraints/QNT3DConLineLineAngle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "LineConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"
#include "model/QNT3DObjExtLine.h"
#include "modelisation/QNT3DDOFRREvalProc.h"

using namespace constrainttest;

namespace {

Math3Point const Q0(1, 1, 0);
Math3Point const Q1(-2, 0, 3);
Math3Vector const X(1, 0, 0);
Math3Vector const Z(0, 0, 1);
double const TWO_PI = 2.0 * QNTPI;

// X turned by a about Z: the planar angle a from X about Z.
Math3Vector inPlane(double a) { return Math3Vector(std::cos(a), std::sin(a), 0.0); }

class LineLineAngle : public ConstraintFixture {
protected:
  // The target 1.2 lies well away from 0, pi and 2 pi, so c takes the plain cosine form unless a
  // test changes it.
  LineLineAngle() : c(options, 1.2) {}

  // An internal axis along Z that the constraint knows by index.
  QNT3DObjIntLine* axisLine() {
    QNT3DObjIntLine* axis = line(Math3Point(0, 0, 0), Z);
    axis->setIdx(5);
    return axis;
  }

  QNT3DConLineLineAngle c;
};

TEST_F(LineLineAngle, FactoryMakesItAtZeroAndEveryInstanceIsCounted) {
  // The count is read as a baseline because c already exists. The factory's object and the clone
  // then add 2, and releasing both must bring the count back.
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_LINE_LINE_ANGLE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConLineLineAngle*>(made.get()));
  EXPECT_STREQ("LineLineAngle", made->stype());
  EXPECT_EQ(8, static_cast<int>(made->type()));
  EXPECT_EQ(0.0, made->getParam(0));
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
  EXPECT_EQ(before + 2, c.nObjects());
  EXPECT_EQ(1.2, copy->getParam(0));
  made.reset();
  copy.reset();
  EXPECT_EQ(before, c.nObjects());
}

TEST_F(LineLineAngle, ConstantsOfTheClass) {
  // No line, axis or variable is bound here, so these answers hold for the bare constraint.
  EXPECT_EQ(0, c.DOFRRWeight());
  EXPECT_EQ(0, c.DOFRRPriority());
  EXPECT_EQ(6u, c.CMGetVarNum(false, tolerances));
  EXPECT_EQ(6u, c.CMGetVarNum(true, tolerances));
  EXPECT_EQ(0, c.idxAngle());
  EXPECT_FALSE(c.whiteBoxVariableIsPositive());
  EXPECT_FALSE(c.isInconsistent(tolerances));
  EXPECT_FALSE(c.useAuxPoint(0));
  EXPECT_TRUE(c.isDimensional());
  EXPECT_EQ(1u, c.getNbOfParameters());
}

// Slot 0 is the angle, through a bound variable when there is one; bringing it into range
// works on the variable too, into (0, 2 pi] about an axis.
TEST_F(LineLineAngle, TheAngleSlotAndItsRange) {
  EXPECT_EQ(1.2, c.getParam(0));
  // A write outside slot 0 is refused, and a read there gives 0 instead of the angle.
  EXPECT_FALSE(c.setParam(1, 7.0));
  EXPECT_EQ(0.0, c.getParam(1));
  // 2.5 pi is one full turn too many: normalizing subtracts 2 pi and leaves 0.5 pi, written back
  // into the variable itself.
  QNT3DIntVariable* w = variable(2.5 * QNTPI);
  w->setIdx(2);
  c.setVariable(0, w);
  EXPECT_EQ(1u, c.getVarsCount());
  EXPECT_EQ(2, c.getVariableIdx(0));
  c.normalizeAngle(ANG_TOL);
  EXPECT_NEAR(0.5 * QNTPI, w->value(), 1e-12);
  EXPECT_NEAR(0.5 * QNTPI, c.getParam(0), 1e-12);
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
  QNT3DGeomIntConstraint const& copied = *copy;
  // The clone refers to the same variable object, so a later change of its value reaches both
  // constraints.
  EXPECT_EQ(w, copied.getVariable(0));

  // The range is open at 0 and closed at 2 pi: a target of 0 becomes 2 pi, and -1 becomes 2 pi -
  // 1, about 5.283.
  QNT3DConLineLineAngle planar(options, 0.0);
  planar.setAxis(axisLine());
  planar.normalizeAngle(ANG_TOL);
  EXPECT_NEAR(TWO_PI, planar.getParam(0), 1e-12);
  planar.setParam(0, -1.0);
  planar.normalizeAngle(ANG_TOL);
  EXPECT_NEAR(TWO_PI - 1.0, planar.getParam(0), 1e-12);
}

// The caller's axis until the internal geometry binds its own; copies keep both.
TEST_F(LineLineAngle, TheInternalAxisTakesOverFromTheCallersAxis) {
  EXPECT_EQ(-1, c.idxAxis());
  EXPECT_EQ(nullptr, c.axis());
  QNT3DObjExtLine external(options);
  external.setIdx(3);
  c.setAxisWhenExt2CM(&external);
  EXPECT_EQ(&external, c.axis());
  EXPECT_EQ(3, c.idxAxis());
  // The external axis answers through axis() and idxAxis(), but it must not pass for an internal
  // one.
  EXPECT_EQ(nullptr, c.axisInt());
  QNT3DObjIntLine* internal = axisLine();
  c.setAxis(internal);
  EXPECT_EQ(internal, c.axis());
  EXPECT_EQ(internal, c.axisInt());
  EXPECT_EQ(5, c.idxAxis());
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
  // The clone points to the same internal line and does not make a second axis.
  EXPECT_EQ(internal, copy->axisInt());
  EXPECT_EQ(5, copy->idxAxis());
}

// A target within angTol of 2 pi counts as 0, one within angTol of pi as pi.
TEST_F(LineLineAngle, DiscrepancyInSpaceWithTheAngleConversions) {
  struct Case {
    Math3Vector d1;
    double value;
    double expected;
  };
  // Expected values are in units of ANG_TOL. The conversions apply only near 0, pi and 2 pi: half
  // a tolerance off 1.2 still reads 0.5, while half a tolerance off pi reads 0. At 2 pi minus 3
  // tolerances the target is no longer converted, and equal directions miss it by 3.
  const Case cases[] = {
      {inPlane(1.2), 1.2, 0.0},
      {inPlane(-1.2), 1.2, 0.0},  // in space the angle has no sense
      {inPlane(1.2), 1.2 + 0.5 * ANG_TOL, 0.5},
      {inPlane(1.2), 1.2 - 4.0 * ANG_TOL, 4.0},
      {X, TWO_PI - 0.5 * ANG_TOL, 0.0},
      {X, TWO_PI - 3.0 * ANG_TOL, 3.0},
      {X, 0.5 * ANG_TOL, 0.0},
      {-1.0 * X, QNTPI + 0.5 * ANG_TOL, 0.0},
      {-1.0 * X, QNTPI - 0.5 * ANG_TOL, 0.0},
      {-1.0 * X, QNTPI - 2.0 * ANG_TOL, 2.0},
  };
  for (Case const& test : cases) {
    QNT3DConLineLineAngle constraint(options, test.value);
    bind(constraint, line(Q0, X), line(Q1, test.d1));
    // The margin grows with the expected value, since dividing by a small tolerance also enlarges
    // the rounding error.
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-6 * (1 + test.expected)) << test.value;
  }
  // Without lines nothing can be measured, and the answer 2 lies above the limit of 1, so the
  // constraint does not count as satisfied.
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

TEST_F(LineLineAngle, DiscrepancyAboutAnAxisHasASense) {
  struct Case {
    Math3Vector d1;
    double value;
    double expected;
  };
  // About Z the direction at -1 is reached from X by a turn of 2 pi - 1, so that target gives 0.
  // In the third row the directions are 1.5 apart against a target of 1.0, which leaves 0.5 /
  // ANG_TOL.
  const Case cases[] = {
      {inPlane(1.0), 1.0, 0.0},
      {inPlane(-1.0), TWO_PI - 1.0, 0.0},
      {inPlane(1.5), 1.0, 0.5 / ANG_TOL},
      {inPlane(1.0 + 3.0 * ANG_TOL), 1.0, 3.0},
      {X, TWO_PI - 0.5 * ANG_TOL, 0.0},
      {-1.0 * X, QNTPI + 0.5 * ANG_TOL, 0.0},
  };
  for (Case const& test : cases) {
    QNT3DConLineLineAngle constraint(options, test.value);
    bind(constraint, line(Q0, X), line(Q1, test.d1));
    constraint.setAxis(axisLine());
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-6 * (1 + test.expected)) << test.value;
  }
}

TEST_F(LineLineAngle, ABoundVariableIsTheTarget) {
  // The variable's 0.7 has to win over the 1.2 that c stores: the lines are 0.7 apart, so using
  // the stored value would show up at once.
  QNT3DIntVariable* w = variable(0.7);
  c.setVariable(0, w);
  bind(c, line(Q0, X), line(Q1, inPlane(0.7)));
  EXPECT_NEAR(0.0, c.calcDiscrepancy(tolerances), 1e-6);
  // Only the variable changes. The value is read again at the next call, and the lines are now 1.2
  // - 0.7 = 0.5 off.
  w->setValue(1.2);
  EXPECT_NEAR(0.5 / ANG_TOL, c.calcDiscrepancy(tolerances), 1e-3);
}

// The generators' forms by the target: the cosine, equal or opposite directions, and about an
// axis the sine equations with the orthogonalities near a multiple of pi.
TEST_F(LineLineAngle, EquationsOfAFixedAngle) {
  struct Case {
    double value;
    Math3Vector d1;
    bool withAxis;
    int expected;
  };
  // In space a general angle needs one equation, while 0 and pi need three because the whole
  // direction is tied. About the axis 0.005 is close to 0 without being 0 and gives six; exactly
  // pi gives four.
  const Case cases[] = {
      {1.2, inPlane(1.2), false, 1},
      {QNTPI, -1.0 * X, false, 3},
      {0.0, X, false, 3},
      {1.0, inPlane(1.0), true, 4},
      {0.005, inPlane(0.005), true, 6},
      {QNTPI, -1.0 * X, true, 4},
  };
  for (Case const& test : cases) {
    QNT3DConLineLineAngle constraint(options, test.value);
    bind(constraint, line(Q0, X), line(Q1, test.d1));
    if (test.withAxis) constraint.setAxis(axisLine());
    ASSERT_TRUE(generate(constraint)) << test.value;
    EXPECT_EQ(test.expected, equations()) << test.value;
    // Each case starts with its angle already satisfied, so a residual at the start point means a
    // wrong equation and not an unsolved one.
    std::vector<double> x = startPoint();
    EXPECT_NEAR(0.0, largestResidual(x), 1e-12) << test.value;
    EXPECT_TRUE(derivativesHold(x));
  }
}

// A variable angle: d0·d1 = cos w, and with an internal axis d0 × d1 = sin w times its direction.
TEST_F(LineLineAngle, AVariableAngleIsTrigonometric) {
  struct Case {
    bool withAxis;
    int expected;
  };
  const Case cases[] = {{false, 1}, {true, 4}};
  for (Case const& test : cases) {
    // The stored 1.0 differs on purpose from the variable's 0.8. The lines are 0.8 apart, so zero
    // residuals prove that the variable is the one used.
    QNT3DConLineLineAngle constraint(options, 1.0);
    QNT3DIntVariable* angleVariable = variable(0.8);
    constraint.setVariable(0, angleVariable);
    bind(constraint, line(Q0, X), line(Q1, inPlane(0.8)));
    if (test.withAxis) constraint.setAxis(axisLine());
    ASSERT_TRUE(generate(constraint));
    ASSERT_EQ(test.expected, equations());
    std::vector<double> x = startPoint();
    EXPECT_NEAR(0.0, largestResidual(x), 1e-12);
    // The place of the angle among the unknowns is known only after the equations have been
    // generated.
    unsigned int const w = static_cast<unsigned int>(angleVariable->getEquationFirstVarIdx());
    // With the axis, -0.8 has the same cosine as 0.8, but its sine moves from 0.717 to -0.717.
    // Without it the sign would go unnoticed, so 0.9 is used: the cosine falls from 0.697 to
    // 0.622, a change of 0.075 that passes the 0.05 below.
    x[w] = test.withAxis ? -0.8 : 0.9;  // the sine tells the sense, the cosine only the size
    EXPECT_LT(0.05, largestResidual(x));
    EXPECT_TRUE(derivativesHold(x));
  }
  // Directions that cannot turn cannot follow a variable angle.
  QNT3DConLineLineAngle constant(options, 1.0);
  constant.setVariable(0, variable(0.8));
  bind(constant, line(Q0, X), line(Q1, inPlane(0.8)));
  EXPECT_FALSE(generate(constant, true));
}

TEST_F(LineLineAngle, TranslationOnlyChecksTheStartDirections) {
  struct Case {
    double value;
    Math3Vector d1;
    bool withAxis;
    bool holds;
  };
  // Translations cannot turn a line, so the angle either holds already or never will. The second
  // and third rows bracket the limit at one tolerance, and the fourth fails because about Z the
  // direction at -1 stands at 2 pi - 1, not at 1.
  const Case cases[] = {
      {1.2, inPlane(1.2), false, true},
      {1.2, inPlane(1.2 + 0.99 * ANG_TOL), false, true},
      {1.2, inPlane(1.2 + 1.01 * ANG_TOL), false, false},
      {1.0, inPlane(-1.0), true, false},
      {TWO_PI - 1.0, inPlane(-1.0), true, true},
  };
  for (Case const& test : cases) {
    QNT3DConLineLineAngle constraint(options, test.value);
    bind(constraint, line(Q0, X), line(Q1, test.d1));
    if (test.withAxis) constraint.setAxis(axisLine());
    EXPECT_EQ(test.holds, generate(constraint, true)) << test.value;
    // The outcome is told by the return value alone; a failed check leaves no equation behind
    // either.
    EXPECT_EQ(0, equations());
  }
}

TEST_F(LineLineAngle, PerpendicularByConstructionInSpaceOnly) {
  c.setAlreadyPerpendecular(1);
  // The lines are 0.3 apart and the target is 1.2, yet generation succeeds: with the flag set the
  // directions are not compared.
  bind(c, line(Q0, X), line(Q1, inPlane(0.3)));
  EXPECT_TRUE(generate(c));
  EXPECT_EQ(0, equations());
  QNT3DConLineLineAngle planar(options, 1.0);
  planar.setAlreadyPerpendecular(1);
  bind(planar, line(Q0, X), line(Q1, inPlane(1.0)));
  planar.setAxis(axisLine());
  ASSERT_TRUE(generate(planar));
  // With an axis the flag changes nothing, and the four equations of a general planar angle
  // remain.
  EXPECT_EQ(4, equations());
}

TEST_F(LineLineAngle, MissingArgumentsOrUnknownsGiveNoEquation) {
  ASSERT_TRUE(c.setArg(0u, line(Q0, X)));
  EXPECT_FALSE(generate(c));
  ASSERT_TRUE(c.setArg(1u, line(Q1, inPlane(1.2))));
  ASSERT_TRUE(generate(c));
  int const made = equations();
  // An index of -1 means that no unknowns have been assigned. Generation has to stop before it
  // adds anything, which the unchanged count confirms.
  c.setEquationFirstVarIdx(QNT3DEquationVariable(-1));
  EXPECT_FALSE(c.CMGenEquations(false, *system, tolerances, false));
  EXPECT_EQ(made, equations());
}

TEST_F(LineLineAngle, ReducedCounts) {
  struct Case {
    double value;
    bool bound;
    bool withAxis;
    unsigned char perpendicular;
    unsigned int expected;
  };
  // No lines are bound, so the count follows from the target, the variable, the axis and the flag.
  // At pi the two parallelism equations shrink to one once a variable is bound, since its value
  // may change. An axis gives three whatever the flag says.
  const Case cases[] = {
      {QNTPI, false, false, 0, 2},       {TWO_PI, false, false, 0, 2}, {0.5 * ANG_TOL, false, false, 0, 2},
      {1.2, false, false, 0, 1},         {QNTPI, true, false, 0, 1},   {0.0, false, true, 0, 3},
      {1.2, false, false, 1, 0},         {1.2, false, true, 1, 3},
  };
  for (Case const& test : cases) {
    QNT3DConLineLineAngle constraint(options, test.value);
    if (test.bound) constraint.setVariable(0, variable(test.value));
    if (test.withAxis) constraint.setAxis(axisLine());
    constraint.setAlreadyPerpendecular(test.perpendicular);
    EXPECT_EQ(test.expected, constraint.DOFRREqsNumber(tolerances, 0)) << test.value;
  }
}

// The other line turns back to the stored angle with the moved one.
TEST_F(LineLineAngle, MoveRestoresTheAngle) {
  QNT3DTransformation const motion = turnAbout(Math3Point(0, 1, 0), Math3Vector(1, 2, 2), 0.5);
  for (unsigned int moved = 0; moved < 2; ++moved) {
    QNT3DConLineLineAngle constraint(options, 1.2);
    QNT3DObjIntLine* l0 = line(Q0, X);
    // The turning axis is orthogonal to X, so a turn of 1.2 about it puts the directions exactly
    // 1.2 apart.
    QNT3DObjIntLine* l1 = line(Q1, turned(X, Math3Vector(0, 1, 1), 1.2));
    bind(constraint, l0, l1);
    QNT3DTransformation result;
    ASSERT_TRUE(constraint.calcMUCTransfo(moved, nullptr, &motion, result, tolerances)) << moved;
    // The dragged line follows the given motion and the other one the computed result, so a and b
    // are the two directions after the move.
    Math3Vector const a = motion * (moved == 0 ? l0->vector() : l1->vector());
    Math3Vector const b = result * (moved == 0 ? l1->vector() : l0->vector());
    EXPECT_NEAR(1.2, angle(a, b), 1e-9) << moved;
  }
  QNT3DTransformation result;
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, &motion, result, tolerances));
}

class LineLineAngleReduced : public ReducedFixture {
protected:
  LineLineAngleReduced() : c(options, 1.2) {}
  // The reduced tests ask for counts with the table's own tolerances, because a count depends on
  // them near 0, pi and 2 pi.
  QNT3DTolerances const& tol() { return table.table().getTolerances(); }
  QNT3DConLineLineAngle c;
};

TEST_F(LineLineAngleReduced, ACommonAngleIsOneCosineEquation) {
  bind(c, line(Q0, X, 0), line(Q1, inPlane(1.2), 1));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  // The announced number of equations and the number generated must agree; the two come from
  // separate methods.
  ASSERT_EQ(static_cast<int>(c.DOFRREqsNumber(tol(), 0)), equations());
  ASSERT_EQ(1u, contexts->count());
  EXPECT_EQ(data.coefAng(), context(0).multiplier());
  // The contexts number the rigid sets one higher than the arguments of line(): set 0 appears as 1
  // and set 1 as 2.
  EXPECT_EQ(1u, context(0).RS0());
  EXPECT_EQ(2u, context(0).RS1());
  EXPECT_EQ(std::cos(1.2), context(0).cos());
  EXPECT_EQ(X, Math3Vector(context(0).norm1()));
  EXPECT_EQ(QNT3DDOFRREvalProc::Angle, data.evalProc());
  EXPECT_TRUE(derivativesHold());
}

// pi and 2 pi become parallelism tests of the signed direction of the second line, or of the
// first line when it is the fixed one; a value variable keeps the cosine form.
TEST_F(LineLineAngleReduced, ParallelAnglesBecomeTwoParallelismTests) {
  struct Case {
    double value;
    bool firstFixed;
    int valueVariable;
    double mode;
    unsigned int count;
  };
  // The mode is the sign put on the direction under test, -1 for pi and 1 for 2 pi. It is not used
  // in the last row, where a value variable is given.
  const Case cases[] = {
      {QNTPI, false, -1, -1.0, 2}, {TWO_PI, false, -1, 1.0, 2}, {QNTPI, true, -1, -1.0, 2}, {QNTPI, false, 0, 0.0, 1}};
  for (Case const& test : cases) {
    QNT3DConLineLineAngle constraint(options, test.value);
    QNT3DObjIntLine* l0 = line(Q0, X, 0);
    // Z is at a right angle to X, so none of these targets is met: the form depends on the target,
    // not on the present directions.
    QNT3DObjIntLine* l1 = line(Q1, Z, 1);
    l0->getRigidSet()->setFixed(test.firstFixed ? 1 : 0);
    bind(constraint, l0, l1);
    data.setWBvar(test.valueVariable);
    // Contexts pile up over the cases, so each case looks only at those added after this mark.
    unsigned int const first = contexts->count();
    ASSERT_TRUE(constraint.DOFRRGenEquations(data));
    ASSERT_EQ(first + test.count, contexts->count()) << test.value;
    if (test.count == 1) {
      EXPECT_EQ(QNT3DDOFRREvalProc::Angle, data.evalProc());
      continue;
    }
    // s is the line whose signed direction is tested and f the other one; fixing the first line
    // exchanges the roles.
    QNT3DObjIntLine const* s = test.firstFixed ? l0 : l1;
    QNT3DObjIntLine const* f = test.firstFixed ? l1 : l0;
    for (unsigned int k = first; k < first + 2; ++k) {
      EXPECT_EQ(static_cast<unsigned int>(s->idxRigidSet()), context(k).RS0());
      EXPECT_EQ(static_cast<unsigned int>(f->idxRigidSet()), context(k).RS1());
      EXPECT_TRUE(near(Math3Vector(context(k).norm1()), test.mode * s->vector()));
      EXPECT_TRUE(near(Math3Vector(context(k).norm2()), f->vector()));
      // The third vector is orthogonal to the tested direction.
      EXPECT_NEAR(0.0, Math3Vector(context(k).norm3()) * s->vector(), 1e-12);
    }
    EXPECT_EQ(QNT3DDOFRREvalProc::Parallelism, data.evalProc());
    l0->getRigidSet()->setFixed(0);
  }
}

TEST_F(LineLineAngleReduced, AboutAnAxisThreePlanarAngleEquations) {
  QNT3DConLineLineAngle planar(options, 0.0);
  // The axis is placed in set 0 together with the first line, which is why RS2 repeats RS0 below.
  QNT3DObjIntLine* axis = line(Math3Point(0, 0, 0), Z, 0);
  axis->setIdx(5);
  bind(planar, line(Q0, X, 0), line(Q1, X, 1));
  planar.setAxis(axis);
  ASSERT_TRUE(planar.DOFRRGenEquations(data));
  ASSERT_EQ(static_cast<int>(planar.DOFRREqsNumber(tol(), 0)), equations());
  ASSERT_EQ(3u, contexts->count());
  for (unsigned int k = 0; k < 3; ++k) {
    EXPECT_EQ(k, context(k).coord());
    EXPECT_EQ(1u, context(k).RS0());
    EXPECT_EQ(2u, context(k).RS1());
    EXPECT_EQ(1u, context(k).RS2());
    EXPECT_EQ(Z, Math3Vector(context(k).norm3()));
    // The target is 0, so its sine and cosine are exactly 0 and 1 and can be compared without a
    // margin.
    EXPECT_EQ(0.0, context(k).sin());
    EXPECT_EQ(1.0, context(k).cos());
  }
  EXPECT_EQ(QNT3DDOFRREvalProc::PlanarAngle, data.evalProc());
  EXPECT_TRUE(derivativesHold());
}

TEST_F(LineLineAngleReduced, SatisfiedAnglesGiveZeroResiduals) {
  struct Case {
    double value;
    Math3Vector d1;
  };
  const Case cases[] = {{1.2, inPlane(1.2)}, {QNTPI, -1.0 * X}, {TWO_PI, X}};
  for (Case const& test : cases) {
    QNT3DConLineLineAngle constraint(options, test.value);
    // Both lines lie in set 0 and already form the target angle, so the residuals must vanish for
    // the cosine form and for both parallel forms.
    bind(constraint, line(Q0, X, 0), line(Q1, test.d1, 0));
    unsigned int const first = static_cast<unsigned int>(equations());
    ASSERT_TRUE(constraint.DOFRRGenEquations(data));
    for (unsigned int i = first; i < static_cast<unsigned int>(equations()); ++i)
      EXPECT_NEAR(0.0, value(i), 1e-9) << test.value;
  }
  // No lines are bound here. The flag alone is enough for success without equations, whereas the
  // unflagged constraint below fails for want of lines.
  QNT3DConLineLineAngle perpendicular(options, 1.2);
  perpendicular.setAlreadyPerpendecular(1);
  int const before = equations();
  EXPECT_TRUE(perpendicular.DOFRRGenEquations(data));
  EXPECT_EQ(before, equations());
  QNT3DConLineLineAngle loose(options, 1.2);
  EXPECT_FALSE(loose.DOFRRGenEquations(data));
}

}  // namespace
