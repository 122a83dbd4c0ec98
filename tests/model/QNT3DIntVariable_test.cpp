/*
 * Checks how a variable keeps its value, indices and instance count, and how it enters an equation
 * system. There are two ways in: CMGenEquations appends a new system variable, while
 * DOFRRGenEquations occupies a position the caller names. Both record that position as the
 * equation variable index and set the start value.
 */
#include "model/QNT3DIntVariable.h"

#include <gtest/gtest.h>

#include "ObjectTestSupport.h"

namespace {

// The number of variables the fixture's system already holds, so the next free index is 5 and the
// last existing one is 4.
constexpr unsigned int BEFORE = 5;

class IntVariableTest : public SystemFixture {};

TEST_F(IntVariableTest, NewVariableHasDefaultBoundsAndIsCounted) {
  // The counter is static and shared by the whole process, so it is compared with its value at the
  // start rather than with 0.
  int const before = QNT3DIntVariable::_nVariables;
  {
    QNT3DIntVariable variable(options_, 2.5, 1, 7);
    EXPECT_EQ(variable.nObjects() - before, 1);
    EXPECT_STREQ(variable.stype(), "Variable");
    EXPECT_EQ(variable.idx(), -1);
    EXPECT_EQ(variable.idxGlobal(), -1);
    EXPECT_EQ(variable.value(), 2.5);
    EXPECT_TRUE(variable.isFixed());
    EXPECT_EQ(variable.getEquationFirstVarIdx(), 7);
    EXPECT_EQ(variable.CMGetVarNum(), 1u);
    double bounds[2] = {0, 0};
    variable.getBounds(bounds);
    EXPECT_EQ(bounds[0], -1e10);
    EXPECT_EQ(bounds[1], 1e10);
    // A null array must be tolerated; the call has no result to check.
    variable.getBounds(nullptr);

    variable.setIdx(4);
    variable.setName(QNTString("v5"));
    variable.setIdxGlobal(11);
    QNT3DIntVariable copy(variable);
    EXPECT_EQ(QNT3DIntVariable::_nVariables - before, 2);
    EXPECT_EQ(copy.idx(), 4);
    EXPECT_TRUE(copy.name() == "v5");
    EXPECT_EQ(copy.idxGlobal(), 11);
    EXPECT_EQ(copy.getEquationFirstVarIdx(), 7);
    EXPECT_TRUE(copy == variable);
  }
  EXPECT_EQ(QNT3DIntVariable::_nVariables, before);
}

TEST_F(IntVariableTest, GenerationTakesTheNextVariableAndStartsItAtTheValue) {
  QNT3DIntVariable variable(options_, -3.25, 0, -1);
  ASSERT_TRUE(variable.CMGenEquations(system()));
  EXPECT_EQ(variable.getEquationFirstVarIdx(), long(BEFORE));
  EXPECT_EQ(system().getNumberOfVars(), BEFORE + 1);
  // One start value is appended, and no equation, since a variable by itself constrains nothing.
  EXPECT_EQ(startValuesFrom(BEFORE), std::vector<double>{-3.25});
  EXPECT_EQ(equations(), 0);
  ASSERT_TRUE(variable.fillStartPoints(system()));
  // fillStartPoints appends the value again for the same variable instead of overwriting the
  // first.
  EXPECT_EQ(startValuesFrom(BEFORE), (std::vector<double>{-3.25, -3.25}));
}

TEST_F(IntVariableTest, ReducedModelPlacesTheVariableOnlyWithinTheSystem) {
  QNT3DIntVariable variable(options_, 4.0, 0, 1);
  ASSERT_TRUE(variable.DOFRRGenEquations(system(), BEFORE - 1));
  EXPECT_EQ(variable.getEquationFirstVarIdx(), long(BEFORE - 1));
  EXPECT_EQ(system().getStartPoint(BEFORE - 1), 4.0);

  // Index 5 is one past the end. The refused call must change neither the recorded index, still 4,
  // nor the number of start points.
  EXPECT_FALSE(variable.DOFRRGenEquations(system(), BEFORE));
  EXPECT_EQ(variable.getEquationFirstVarIdx(), long(BEFORE - 1));
  EXPECT_EQ(system().getStartPointsCount(), BEFORE);
}

TEST_F(IntVariableTest, EqualityComparesIndexValueAndFixedFlag) {
  struct Case {
    int index;
    double value;
    unsigned char fixed;
    bool equal;
  };
  // The value is compared exactly: 1.0 + 1e-15 differs from 1.0 by a few units in the last place
  // of a double and already counts as unequal.
  const Case cases[] = {
      {0, 1.0, 0, true}, {1, 1.0, 0, false}, {0, 1.0 + 1e-15, 0, false}, {0, 1.0, 1, false},
  };
  QNT3DIntVariable reference(options_, 1.0, 0, 3);
  reference.setIdx(0);
  for (Case const& c : cases) {
    QNT3DIntVariable other(options_, c.value, c.fixed, 9);
    other.setIdx(c.index);
    other.setIdxGlobal(5);  // neither the global index nor the equation variable counts
    EXPECT_EQ(other == reference, c.equal) << c.index << " " << c.value << " " << int(c.fixed);
  }
}

}  // namespace
