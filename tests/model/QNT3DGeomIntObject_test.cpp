/*
 * Checks how an internal object enters the equation system and how solved values come back to it.
 * The rigid set generates its variables first; the object then appends six of its own for a line,
 * three for the point and three for the vector, ties them to the set's matrix and translation by
 * linear equations, and adds start values. Parameters marked as free form take a second path: a
 * list in the object decides which solved value goes to which parameter. Most placement tests
 * therefore call generateSet before the line's own generation, and count equations from where the
 * set stopped.
 */
#include "model/QNT3DGeomIntObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BareObjects.h"
#include "ObjectTestSupport.h"
#include "foundation/QNT3x3Matrix.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DObjIntLine.h"
#include "model/QNT3DObjIntPoint.h"

namespace {

constexpr unsigned int BEFORE = 5;
constexpr unsigned int S = BEFORE;       // the rigid set's first variable
constexpr unsigned int O = BEFORE + 12;  // the object's first variable in a free set

// A line through (1, 0, 0) along z in a free rigid set whose twelve variables come first.
class PlacementTest : public SystemFixture {
protected:
  PlacementTest() : set_(options_, 0, QNTString("r1"), 0, -1, nullptr), line_(options_) {}

  void SetUp() override {
    SystemFixture::SetUp();
    line_.setPoint(1, 0, 0);
    line_.setVector(0, 0, 1);
    line_.setRigidSet(&set_);
  }

  // Must run before the line generates anything, since the line's equations refer to the set's
  // variables. The equation count is taken afterwards, so the set's own equations are skipped by
  // objectEquation. A failed ASSERT here leaves the helper but does not end the calling test.
  void generateSet(bool translationOnly = false) {
    ASSERT_TRUE(set_.CMGenEquations(translationOnly, false, system(), tolerances_, false));
    firstObjectEquation_ = equations();
  }

  QNT3DEquationQuadratic const* objectEquation(unsigned int k) const { return quadratic(firstObjectEquation_ + k); }

  // Compares just the listed coefficients; a variable that is not in the list goes unchecked,
  // which is why expected zeros are written out.
  void expectLinear(QNT3DEquationQuadratic const* q, std::vector<std::pair<unsigned int, double>> const& terms) {
    ASSERT_NE(q, nullptr);
    for (auto const& term : terms) EXPECT_DOUBLE_EQ(q->getLinear(term.first), term.second) << "x" << term.first;
  }

  QNT3DGeoRigidSet set_;
  QNT3DObjIntLine line_;
  int firstObjectEquation_ = 0;
};

TEST_F(PlacementTest, FreeSetPlacesThePointThroughItsMatrixAndTranslation) {
  generateSet();
  Math3Point const local(1, 0, 0);
  ASSERT_TRUE(line_.CMGenCommonEquations(false, false, system(), &local, nullptr, tolerances_, false));
  EXPECT_EQ(line_.getEquationFirstVarIdx(), long(O));
  EXPECT_EQ(system().getNumberOfVars(), O + 6);
  ASSERT_EQ(equations() - firstObjectEquation_, 3);
  QNT3DEquationQuadratic const* first = objectEquation(0);
  // The matrix takes nine variables row by row and the translation the next three. For the local
  // point (1, 0, 0) the first row gives M00 * 1 + t0 - o0 = 0, so S and S + 9 have coefficient 1
  // and the object's own variable has -1.
  expectLinear(first, {{S, 1.0}, {S + 1, 0.0}, {S + 2, 0.0}, {S + 9, 1.0}, {O, -1.0}});
  EXPECT_EQ(first->getConstant(), 0.0);
  EXPECT_TRUE(first->getComment() == "Object translation");
  expectLinear(objectEquation(2), {{S + 6, 1.0}, {S + 11, 1.0}, {O + 2, -1.0}});
  EXPECT_EQ(startValuesFrom(O), (std::vector<double>{1, 0, 0, 0, 0, 1}));
}

TEST_F(PlacementTest, MovingUnderConstraintsTurnsAboutTheShiftAndStaysUnscaled) {
  generateSet();
  Math3Vector const shift(1, 1, 1);
  set_.setShift(&shift);
  Math3Point const local(1, 0, 0);
  ASSERT_TRUE(line_.CMGenCommonEquations(false, true, system(), &local, nullptr, tolerances_, true));
  QNT3DEquationQuadratic const* first = objectEquation(0);
  // Turning about the shift means M (P - c) + t + c. With P = (1, 0, 0) and c = (1, 1, 1), P - c
  // is (0, -1, -1), which gives the three matrix coefficients, and the added c leaves the constant
  // 1. The last argument asks for normalising, yet the coefficients stay at full size.
  expectLinear(first, {{S, 0.0}, {S + 1, -1.0}, {S + 2, -1.0}, {S + 9, 1.0}, {O, -1.0}});
  EXPECT_EQ(first->getConstant(), 1.0);
}

TEST_F(PlacementTest, NormalisedPlacementScalesPointsByLinearAndVectorsByAngularTolerance) {
  generateSet();
  tolerances_.setLinearTolerance(1e-4);
  tolerances_.setAngularTolerance(1e-6);
  ASSERT_TRUE(line_.CMGenEquations(false, false, system(), tolerances_, true));
  ASSERT_EQ(equations() - firstObjectEquation_, 6);
  // Equations 0 to 2 place the point and 3 to 5 the vector. The local vector (0, 0, 1) picks the
  // third matrix column, hence S + 2 in the first row and S + 8 in the third, with no translation
  // term because a direction does not shift.
  expectLinear(objectEquation(0), {{S, 1e-4}, {S + 9, 1e-4}, {O, -1e-4}});
  expectLinear(objectEquation(3), {{S + 2, 0.01}, {O + 3, -0.01}});
  expectLinear(objectEquation(5), {{S + 8, 0.01}, {O + 5, -0.01}});
  EXPECT_TRUE(objectEquation(3)->getComment() == "Object's normal rotation");
}

// At a motion (M, t) of the set, the object's own variables at M P + t and M V satisfy every
// placement equation, in both the plain and the moving-under-constraints form.
TEST_F(PlacementTest, PlacementHoldsExactlyAtTheMovedObject) {
  for (bool moving : {false, true}) {
    SCOPED_TRACE(moving ? "moving under constraints" : "plain");
    makeSystem(BEFORE);
    generateSet();
    Math3Vector const shift(0.5, -2, 3);
    // The shift is set in both rounds, so the plain form must also show that it ignores it.
    set_.setShift(&shift);
    ASSERT_TRUE(line_.CMGenEquations(false, moving, system(), tolerances_, true));
    QNT3x3Matrix m;
    m.setRotation(0.4, 0.2, -0.9);
    Math3Vector const t(3, -1, 2);
    Math3Vector const c = moving ? shift : Math3Vector();
    Math3Point const p(m * (Math3Vector(1, 0, 0) - c) + t + c);
    Math3Vector const v = m * Math3Vector(0, 0, 1);
    double coef[3][3];
    m.getCoef(coef);
    // Builds a full solution in variable order: unused leading variables, nine matrix entries by
    // rows, translation, moved point, moved vector. Any change to the order in which set and
    // object allocate variables breaks this layout.
    std::vector<double> x(BEFORE, 0.0);
    for (auto const& row : coef) x.insert(x.end(), row, row + 3);
    x.insert(x.end(), {t.getX(), t.getY(), t.getZ(), p.getX(), p.getY(), p.getZ(), v.getX(), v.getY(), v.getZ()});
    for (int k = firstObjectEquation_; k < equations(); ++k) EXPECT_NEAR(residual(k, x), 0.0, 1e-15) << k;
  }
}

TEST_F(PlacementTest, TranslationOnlyFormHasConstantsAndNoVectorEquations) {
  generateSet(true);
  ASSERT_TRUE(line_.CMGenEquations(true, false, system(), tolerances_, true));
  // A set that can just translate has three variables instead of twelve, so the object's own begin
  // at S + 3.
  unsigned int const o = S + 3;
  ASSERT_EQ(equations() - firstObjectEquation_, 3);
  for (unsigned int k = 0; k < 3; ++k) {
    QNT3DEquationQuadratic const* q = objectEquation(k);
    expectLinear(q, {{S + k, 0.01}, {o + k, -0.01}});
    // Without a matrix the local coordinates enter as constants: 1 scaled by 0.01 for x, and 0 for
    // y and z.
    EXPECT_DOUBLE_EQ(q->getConstant(), k == 0 ? 0.01 : 0.0);
  }
  EXPECT_EQ(startValuesFrom(o), (std::vector<double>{1, 0, 0, 0, 0, 1}));
}

TEST_F(PlacementTest, SetOfASinglePointUsesTheTranslationForm) {
  QNT3DGeoRigidSet pointSet(options_, 1, QNTString("r2"), 0, -1, nullptr);
  QNT3DObjIntPoint point(options_);
  point.setPoint(2, 3, 4);
  // The point has to be attached before the set generates, because the set picks the
  // three-variable form from its contents, even though translation-only was not asked for.
  point.setRigidSet(&pointSet);
  ASSERT_TRUE(pointSet.CMGenEquations(false, false, system(), tolerances_, false));
  EXPECT_EQ(system().getNumberOfVars(), S + 3);
  ASSERT_TRUE(point.CMGenEquations(false, false, system(), tolerances_, false));
  ASSERT_EQ(equations(), 3);
  expectLinear(quadratic(1), {{S + 1, 1.0}, {S + 4, -1.0}});
  EXPECT_EQ(quadratic(1)->getConstant(), 3.0);
}

TEST_F(PlacementTest, DegenerateVectorFailsAfterThePointEquations) {
  generateSet();
  line_.setVector(0, 0, 1e-4);  // squared length 1e-8, below the linear tolerance
  EXPECT_FALSE(line_.CMGenEquations(false, false, system(), tolerances_, false));
  // The failure is not rolled back: three point equations and six variables remain, but no start
  // values were added, so variables and start points no longer match in number.
  EXPECT_EQ(equations() - firstObjectEquation_, 3);
  EXPECT_EQ(system().getNumberOfVars(), O + 6);
  EXPECT_EQ(system().getStartPointsCount(), O);
}

TEST_F(PlacementTest, FixedSetGivesVariablesAndStartValuesButNoEquation) {
  set_.setFixed(1);
  generateSet();
  ASSERT_TRUE(line_.CMGenEquations(false, false, system(), tolerances_, true));
  // The set keeps its twelve variables when fixed, so the line still starts at O.
  EXPECT_EQ(equations(), 0);
  EXPECT_EQ(system().getNumberOfVars(), O + 6);
  EXPECT_EQ(startValuesFrom(O), (std::vector<double>{1, 0, 0, 0, 0, 1}));
}

TEST_F(PlacementTest, RefusesWithoutPointRigidSetOrSetVariables) {
  Math3Point const local(1, 0, 0);
  // The set has no equation variables yet.
  EXPECT_FALSE(line_.CMGenCommonEquations(false, false, system(), &local, nullptr, tolerances_, false));
  // The refusal comes after the line's six variables were added, so a caller cannot take false to
  // mean an untouched system.
  EXPECT_EQ(system().getNumberOfVars(), BEFORE + 6);
  EXPECT_FALSE(line_.CMGenCommonEquations(false, false, system(), nullptr, nullptr, tolerances_, false));
  QNT3DObjIntLine loose(options_);
  EXPECT_FALSE(loose.CMGenCommonEquations(false, false, system(), &local, nullptr, tolerances_, false));
  EXPECT_EQ(equations(), 0);
}

TEST_F(PlacementTest, ObjectiveTermIsTheSquaredDistanceToTheTargets) {
  std::unique_ptr<QNT3DEquationQuadratic> objective(QNT3DCreateEquationQuadratic(10));
  double const targets[6] = {1, -2, 3, 0.5, 0, 4};
  ASSERT_TRUE(line_.CMGenObjFunction(false, objective.get(), targets, 2));
  // The line's six variables are read from position 2 to 7. The nines around them would change the
  // sum if a neighbour were included by mistake.
  std::vector<double> x = {9, 9, 0, 0, 0, 0, 0, 0, 9, 9};
  double const expected = 1 + 4 + 9 + 0.25 + 0 + 16;
  EXPECT_DOUBLE_EQ(objective->eval(x.data()), expected);
  // Moving the first variable onto its target 1 removes its squared distance of 1, so 30.25 drops
  // to 29.25.
  x[2] = 1;
  EXPECT_DOUBLE_EQ(objective->eval(x.data()), expected - 1);
  EXPECT_FALSE(line_.CMGenObjFunction(false, nullptr, targets, 0));
  EXPECT_FALSE(line_.CMGenObjFunction(false, objective.get(), nullptr, 0));
}

class FreeParameterTest : public SystemFixture {
protected:
  FreeParameterTest() : line_(options_) {}
  CVectorImp_double values(std::vector<double> const& v) {
    CVectorImp_double result(4, 4, 1);
    for (double d : v) result.Add(d);
    return result;
  }
  QNT3DObjIntLine line_;
};

TEST_F(FreeParameterTest, ListKeepsOneCopyOfEachParameter) {
  EXPECT_TRUE(line_.addFreeFormParameter(4));
  EXPECT_TRUE(line_.addFreeFormParameter(0));
  EXPECT_FALSE(line_.addFreeFormParameter(4));
  EXPECT_EQ(line_.getNbOfObjectParams(), 2u);
  EXPECT_TRUE(line_.isFreeFormObject());
  EXPECT_TRUE(line_.isFreeFormParameter(0));
  EXPECT_FALSE(line_.isFreeFormParameter(5));
  // The list keeps the order of insertion, not of parameter number, and a position past its end
  // reads as -1.
  EXPECT_EQ(line_.getFreeFormParameter(0), 4);
  EXPECT_EQ(line_.getFreeFormParameter(1), 0);
  EXPECT_EQ(line_.getFreeFormParameter(2), -1);
  line_.deleteFreeFormParameter(4);
  // Parameter 3 is not listed, so deleting it changes nothing; deleting 4 moved 0 to the front.
  line_.deleteFreeFormParameter(3);
  EXPECT_EQ(line_.getFreeFormParameter(0), 0);
  EXPECT_EQ(line_.getNbOfObjectParams(), 1u);
  std::unique_ptr<QNT3DGeomIntObject> copy(line_.cloneInt());
  EXPECT_EQ(copy->getFreeFormParameter(0), 0);
  EXPECT_EQ(copy->getNbOfObjectParams(), 1u);
}

TEST_F(FreeParameterTest, SolvedValuesGoToTheListedParametersInListOrder) {
  line_.addFreeFormParameter(4);
  line_.addFreeFormParameter(0);
  // One value for two listed parameters is refused before anything is written, so parameter 4 is
  // still 0. In the next call the surplus third value is ignored.
  EXPECT_FALSE(line_.updateParamsOfObject(values({7})));
  EXPECT_EQ(line_.getParam(4), 0.0);
  ASSERT_TRUE(line_.updateParamsOfObject(values({7, 8, 9})));
  EXPECT_EQ(line_.getParam(4), 7.0);
  EXPECT_EQ(line_.getParam(0), 8.0);
  EXPECT_EQ(line_.getParam(1), 0.0);

  ASSERT_TRUE(line_.fillStartPointsForParams(false, system()));
  EXPECT_EQ(startValuesFrom(BEFORE), (std::vector<double>{7, 8}));

  // Fixing writes the values and then empties the list. With too few values it fails and the
  // parameters stay free.
  EXPECT_FALSE(line_.fixObject(values({})));
  EXPECT_TRUE(line_.isFreeFormObject());
  ASSERT_TRUE(line_.fixObject(values({1, 2})));
  EXPECT_EQ(line_.getParam(4), 1.0);
  EXPECT_FALSE(line_.isFreeFormObject());
  EXPECT_EQ(line_.getNbOfObjectParams(), 0u);
}

TEST_F(FreeParameterTest, LargestVectorCoordinateTakesTheFirstOnTies) {
  struct Case {
    Math3Vector vector;
    unsigned int coordinate;
  };
  // Parameters 3 to 5 are the vector's coordinates and sizes compare by absolute value: (1, -2, 2)
  // ties at 2 and gives 4, the first of the two. No tolerance applies, so -1e-9 still beats zeros.
  const Case cases[] = {
      {Math3Vector(0, 0, 0), 3}, {Math3Vector(1, -2, 2), 4}, {Math3Vector(0, 0, -1e-9), 5},
      {Math3Vector(3, 3, 3), 3}, {Math3Vector(-1, 0.5, 0.9), 3},
  };
  for (Case const& c : cases) {
    line_.setVector(c.vector);
    EXPECT_EQ(line_.GetMaxVectorCoord(), c.coordinate);
  }
  QNT3DObjIntPoint point(options_);
  // A point has no vector, and 0 cannot be mistaken for a coordinate in the range 3 to 5.
  EXPECT_EQ(point.GetMaxVectorCoord(), 0u);
}

TEST_F(FreeParameterTest, CloneAndPrefixGoThroughTheInternalLayer) {
  BareIntObject bare(options_);
  bare.setEquationFirstVarIdx(QNT3DEquationVariable(4));
  bare.setEquationFirstParIdx(QNT3DEquationVariable(9));
  std::unique_ptr<QNT3DGeomObject> copy(bare.clone());
  BareIntObject const* typed = dynamic_cast<BareIntObject const*>(copy.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->getEquationFirstVarIdx(), 4);
  EXPECT_EQ(typed->getEquationFirstParIdx(), 9);
}

}  // namespace
