/*
 * Checks the rigid set, which moves a group of objects as one body, from its bookkeeping to its
 * equations. Attached objects determine the set's shift and item type, and the type decides
 * between three variables for a translation and twelve for a full placement. The twelve are a 3x3
 * matrix in row order and a translation, and in a free set seven equations keep the matrix a
 * rotation. Fixed sets and sets that only translate take their variables without equations. Each
 * system starts with some variables already taken, so the expected indices are offset by that
 * number.
 */
#include "model/QNT3DGeoRigidSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "equations/QNTEPLinearFormEquation.h"
#include "equations/QNTEPMonomialEquation.h"
#include "foundation/QNT3DTransformation.h"
#include "ObjectTestSupport.h"
#include "support/EquationDerivativeChecker.h"

namespace {

// Not zero, so that an equation using indices relative to the set instead of the system would be
// noticed.
constexpr unsigned int BEFORE = 5;  // variables of the system taken before the set's

class RigidSetTest : public SystemFixture {
protected:
  QNT3DGeoRigidSet makeSet(unsigned char fixed = 0) {
    return QNT3DGeoRigidSet(options_, 3, QNTString("r4"), fixed, 17, nullptr);
  }
};

// The nine matrix entries by rows, then the translation.
const std::vector<double> IDENTITY_START = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

TEST_F(RigidSetTest, ConstructionTakesItsArgumentsAndCountsTheSet) {
  // The counter is static and shared by all sets in the process, so the test compares with its
  // value at the start instead of with zero.
  int const before = QNT3DGeoRigidSet::_nRigidSets;
  Math3Vector const shift(1, 2, 3);
  {
    QNT3DGeoRigidSet set(options_, 2, QNTString("r3"), 1, 40, &shift);
    EXPECT_EQ(set.nObjects() - before, 1);
    EXPECT_STREQ(set.stype(), "RigidSet");
    EXPECT_EQ(set.idx(), 2);
    EXPECT_TRUE(set.name() == "r3");
    EXPECT_EQ(&set.getContextOptions(), &options_);
    EXPECT_TRUE(set.isFixed());
    EXPECT_EQ(set.idxGlobal(), 40);
    EXPECT_EQ(set.getShift(), shift);
    EXPECT_EQ(set.getEquationFirstVarIdx(), -1);
    EXPECT_EQ(set.status(), 0u);
    EXPECT_EQ(set.getNbOfObjects(), 0u);
    EXPECT_EQ(set.getItemType(), 0u);
    EXPECT_EQ(set.getNumberFixedObjects(), 0u);
    // A copy counts as a set of its own, and both leave the count when the block ends.
    QNT3DGeoRigidSet copy(set);
    EXPECT_EQ(QNT3DGeoRigidSet::_nRigidSets - before, 2);
  }
  EXPECT_EQ(QNT3DGeoRigidSet::_nRigidSets, before);
}

TEST_F(RigidSetTest, AttachingKeepsTheRunningMeanAndTheItemType) {
  QNT3DGeoRigidSet set = makeSet();
  set.attachObject(Math3Point(1, 2, 3), 4);
  EXPECT_EQ(set.getShift(), Math3Vector(1, 2, 3));
  EXPECT_EQ(set.getNbOfObjects(), 1u);
  EXPECT_EQ(set.getItemType(), 4u);
  set.attachObject(Math3Point(3, 2, 1), 1);
  EXPECT_EQ(set.getShift(), Math3Vector(2, 2, 2));
  EXPECT_EQ(set.getNbOfObjects(), 2u);
  EXPECT_EQ(set.getItemType(), 256u);
  // The mean is updated from the old one and the count: (2*2 + 5)/3 = 3, (2*2 - 1)/3 = 1 and (2*2
  // + 2)/3 = 2. The type has been 256 since the second object, whatever the single types are, and
  // stays so.
  set.attachObject(Math3Point(5, -1, 2), 1);
  EXPECT_EQ(set.getShift(), Math3Vector(3, 1, 2));
  EXPECT_EQ(set.getItemType(), 256u);
}

TEST_F(RigidSetTest, CopiesRestartShiftAndObjectsAndKeepTheRest) {
  QNT3DGeoRigidSet set = makeSet(1);
  set.attachObject(Math3Point(1, 2, 3), 1);
  set.addStatus(0x12);
  set.setNumberFixedObjects(2);
  set.setEquationFirstVarIdx(QNT3DEquationVariable(9));

  QNT3DGeoRigidSet copy(set);
  QNT3DGeoRigidSet assigned(options_, 0, QNTString("other"), 0, -1, nullptr);
  // The target gets an object of its own first, so the zeros below show that assignment also
  // clears what the target had collected, not only that it skips the source's shift and objects.
  assigned.attachObject(Math3Point(4, 4, 4), 2);
  assigned = set;
  for (QNT3DGeoRigidSet const* s : {&copy, &assigned}) {
    EXPECT_EQ(s->idx(), 3);
    EXPECT_TRUE(s->name() == "r4");
    EXPECT_EQ(s->idxGlobal(), 17);
    EXPECT_TRUE(s->isFixed());
    EXPECT_EQ(s->getEquationFirstVarIdx(), 9);
    EXPECT_EQ(s->status(), 0x12u);
    EXPECT_EQ(s->getNumberFixedObjects(), 2u);
    EXPECT_EQ(s->getShift(), Math3Vector());
    EXPECT_EQ(s->getNbOfObjects(), 0u);
    EXPECT_EQ(s->getItemType(), 0u);
  }
  // Self-assignment must leave the identity of the set intact.
  assigned = assigned;
  EXPECT_EQ(assigned.idxGlobal(), 17);
}

TEST_F(RigidSetTest, EqualityLooksAtIndexAndFixedFlagOnly) {
  Math3Vector const a(1, 0, 0), b(0, 5, 0);
  QNT3DGeoRigidSet first(options_, 1, QNTString("x"), 0, 3, &a);
  // Name, global index and shift differ from the first set, yet the two compare equal because
  // index and fixed flag agree.
  QNT3DGeoRigidSet second(options_, 1, QNTString("y"), 0, 8, &b);
  EXPECT_TRUE(first == second);
  second.setFixed(1);
  EXPECT_FALSE(first == second);
  QNT3DGeoRigidSet third(options_, 2, QNTString("x"), 0, 3, &a);
  EXPECT_FALSE(first == third);
}

TEST_F(RigidSetTest, StatusBitsAndShiftSetters) {
  QNT3DGeoRigidSet set = makeSet();
  set.addStatus(0x5);
  set.addStatus(0x10);
  // 0x5 and 0x10 combine to 0x15; clearing 0x4 leaves 0x11, so the other bits survive.
  set.resetStatus(0x4);
  EXPECT_EQ(set.status(), 0x11u);
  Math3Vector const shift(1, -1, 2);
  set.setShift(&shift);
  EXPECT_EQ(set.getShift(), shift);
  // A null shift means the zero vector, as in the constructor.
  set.setShift(nullptr);
  EXPECT_EQ(set.getShift(), Math3Vector());
}

TEST_F(RigidSetTest, ApplyTransfoMovesTheShiftAsAPoint) {
  Math3Vector const shift(1, 0, 0);
  QNT3DGeoRigidSet set(options_, 0, QNTString("r1"), 0, -1, &shift);
  QNT3DTransformation quarterTurn;
  // The turn takes (1, 0, 0) to (0, 1, 0) and the translation then lifts it to (0, 1, 5). A shift
  // treated as a direction would end with z = 0.
  quarterTurn.setMatrix(QNT3x3Matrix(0, -1, 0, 1, 0, 0, 0, 0, 1), 0);
  quarterTurn.setVector(0, 0, 5);
  set.applyTransfo(quarterTurn);
  EXPECT_NEAR(set.getShift().getX(), 0.0, 1e-15);
  EXPECT_NEAR(set.getShift().getY(), 1.0, 1e-15);
  EXPECT_NEAR(set.getShift().getZ(), 5.0, 1e-15);
}

TEST_F(RigidSetTest, SinglePointsAndSpheresNeedOnlyATranslation) {
  struct Case {
    std::vector<unsigned int> types;  // API types of the attached objects
    bool translationOnly;
    unsigned int variables;
  };
  // Turning a single point (1) or sphere (128) about its own centre changes nothing, so three
  // variables suffice. Two points already need the rotation, as does an empty set, to which no
  // such exception applies. The translation-only flag gives three variables in every case.
  const Case cases[] = {
      {{}, false, 12},    {{}, true, 3},         {{1}, false, 3},      {{128}, false, 3}, {{2}, false, 12},
      {{4}, true, 3},     {{1, 1}, false, 12},   {{128, 1}, true, 3},  {{32}, false, 12},
  };
  for (Case const& c : cases) {
    QNT3DGeoRigidSet set = makeSet();
    for (unsigned int type : c.types) set.attachObject(Math3Point(), type);
    EXPECT_EQ(set.is3VarsRS(c.translationOnly), c.variables == 3) << c.types.size() << " objects";
    EXPECT_EQ(set.CMGetVarNum(c.translationOnly), c.variables) << c.types.size() << " objects";
  }
}

TEST_F(RigidSetTest, FreeSetOwnsTwelveVariablesWithSevenEquationsAndStartsAtTheIdentity) {
  QNT3DGeoRigidSet set = makeSet();
  ASSERT_TRUE(set.CMGenEquations(false, false, system(), tolerances_, false));
  EXPECT_EQ(set.getEquationFirstVarIdx(), long(BEFORE));
  EXPECT_EQ(system().getNumberOfVars(), BEFORE + 12);
  // Six quadratic conditions make the rows orthonormal and leave three of the nine matrix entries
  // free; with the translation that makes six degrees of freedom. The determinant comes first and
  // only excludes reflections, so it removes no further freedom.
  ASSERT_EQ(equations(), 7);
  EXPECT_NE(processorEquation<QNTEPLinearFormEquation>(system().getEquation(0)), nullptr);
  for (unsigned int k = 1; k < 7; ++k) EXPECT_NE(quadratic(k), nullptr);
  EXPECT_EQ(startValuesFrom(BEFORE), IDENTITY_START);
}

// Determinant: + x0x4x8 + x1x5x6 + x2x3x7 - x2x4x6 - x1x3x8 - x0x5x7 - 1, all scaled by w.
void expectDeterminant(QNTEPLinearFormEquation const& form, unsigned int s, double w) {
  // The order matters: terms 0 to 2 carry +w and the others -w. The empty last entry is a product
  // without factors, the constant 1, which the coefficient -w turns into the -1 of the formula.
  const std::vector<unsigned int> monomials[] = {{0, 4, 8}, {1, 5, 6}, {2, 3, 7}, {2, 4, 6}, {1, 3, 8}, {0, 5, 7}, {}};
  ASSERT_EQ(form.GetCount(), 7u);
  for (unsigned int k = 0; k < 7; ++k) {
    EXPECT_DOUBLE_EQ(form.GetTerm(k).coeff, k < 3 ? w : -w) << "term " << k;
    QNTEPMonomialEquation const* product = dynamic_cast<QNTEPMonomialEquation const*>(form.GetTerm(k).equation);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->GetCoeff(), 1.0);
    ASSERT_EQ(product->GetCount(), monomials[k].size()) << "term " << k;
    for (unsigned int m = 0; m < monomials[k].size(); ++m) {
      EXPECT_EQ(product->GetMultiplier(m).var, s + monomials[k][m]) << "term " << k;
      EXPECT_EQ(product->GetMultiplier(m).power, 1);
    }
  }
}

TEST_F(RigidSetTest, RotationEquationsHaveTheTableTermsAndAreScaledOnlyWhenNormalising) {
  struct Case {
    bool normalise;
    bool movingUnderConstraints;
    double angular;
    double w;
  };
  // The weight depends on the angular tolerance alone: both tolerances fit w = 1e-8 / angular, so
  // 1e-6 gives 0.01 and 1e-4 gives 1e-4. Without normalising it is 1, and the second flag changes
  // nothing in either case.
  const Case cases[] = {
      {false, false, 1e-6, 1.0}, {true, false, 1e-6, 0.01}, {true, true, 1e-6, 0.01},
      {false, true, 1e-6, 1.0},  {true, false, 1e-4, 1e-4},
  };
  // Variable pairs of the six quadratic equations: the first three sum the squares of one row, the
  // last three multiply two different rows entry by entry.
  const unsigned int pairs[6][3][2] = {{{0, 0}, {1, 1}, {2, 2}}, {{3, 3}, {4, 4}, {5, 5}}, {{6, 6}, {7, 7}, {8, 8}},
                                       {{0, 3}, {1, 4}, {2, 5}}, {{0, 6}, {1, 7}, {2, 8}}, {{3, 6}, {4, 7}, {5, 8}}};
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::Message() << "normalise " << c.normalise << " muc " << c.movingUnderConstraints);
    // Each case needs a new system, since equations and variables of the previous one would
    // otherwise shift every index.
    makeSystem(BEFORE);
    tolerances_.setAngularTolerance(c.angular);
    QNT3DGeoRigidSet set = makeSet();
    ASSERT_TRUE(set.CMGenEquations(false, c.movingUnderConstraints, system(), tolerances_, c.normalise));
    ASSERT_EQ(equations(), 7);
    QNTEPLinearFormEquation const* form = processorEquation<QNTEPLinearFormEquation>(system().getEquation(0));
    ASSERT_NE(form, nullptr);
    expectDeterminant(*form, BEFORE, c.w);
    for (unsigned int k = 0; k < 6; ++k) {
      QNT3DEquationQuadratic const* q = quadratic(k + 1);
      ASSERT_NE(q, nullptr);
      for (auto const& pair : pairs[k])
        EXPECT_DOUBLE_EQ(q->getQuadratic(BEFORE + pair[0], BEFORE + pair[1]), c.w) << "row " << k;
      // Unit length reads |row|^2 - 1 = 0 and so has the constant -w; perpendicular rows have a
      // product of 0 and no constant.
      EXPECT_DOUBLE_EQ(q->getConstant(), k < 3 ? -c.w : 0.0) << "row " << k;
      EXPECT_EQ(q->getLinear(BEFORE), 0.0);
    }
  }
}

// x: the five earlier variables, the matrix in row order, the translation.
std::vector<double> pointWithMatrix(QNT3x3Matrix const& m) {
  // The earlier variables and the translation get arbitrary nonzero values: the residuals must not
  // depend on them.
  std::vector<double> x(BEFORE, 3.0);
  double coef[3][3];
  m.getCoef(coef);
  for (auto const& row : coef) x.insert(x.end(), row, row + 3);
  x.insert(x.end(), {0.5, -2.0, 7.0});
  return x;
}

TEST_F(RigidSetTest, EquationsVanishExactlyOnRotations) {
  QNT3DGeoRigidSet set = makeSet();
  ASSERT_TRUE(set.CMGenEquations(false, false, system(), tolerances_, true));
  QNT3x3Matrix rotation;
  rotation.setRotation(0.3, -1.1, 2.0);
  std::vector<double> const onRotation = pointWithMatrix(rotation);
  // The weight 0.01 shrinks rounding errors along with the residuals, which is why the bound can
  // be as tight as 1e-16.
  for (unsigned int k = 0; k < 7; ++k) EXPECT_NEAR(residual(k, onRotation), 0.0, 1e-16) << "equation " << k;

  // diag(2, 1, 1): det - 1 = 1, row 0 has squared length 4; a reflection has det -1.
  std::vector<double> const stretched = pointWithMatrix(QNT3x3Matrix(2, 0, 0, 0, 1, 0, 0, 0, 1));
  EXPECT_DOUBLE_EQ(residual(0, stretched), 0.01 * 1.0);
  EXPECT_DOUBLE_EQ(residual(1, stretched), 0.01 * 3.0);
  // Exchanging two rows of the identity keeps them orthonormal, so the six quadratic equations are
  // satisfied. Only the determinant equation tells the reflection from a rotation, with -1 - 1 =
  // -2 times the weight.
  std::vector<double> const reflected = pointWithMatrix(QNT3x3Matrix(0, 1, 0, 1, 0, 0, 0, 0, 1));
  EXPECT_DOUBLE_EQ(residual(0, reflected), 0.01 * -2.0);
  for (unsigned int k = 1; k < 7; ++k) EXPECT_EQ(residual(k, reflected), 0.0);
}

TEST_F(RigidSetTest, RotationEquationsHaveConsistentDerivatives) {
  QNT3DGeoRigidSet set = makeSet();
  ASSERT_TRUE(set.CMGenEquations(false, false, system(), tolerances_, false));
  // Deliberately no rotation and without a zero entry, so that no product in the derivatives drops
  // out by chance.
  std::vector<double> x = pointWithMatrix(QNT3x3Matrix(0.9, -0.3, 0.2, 0.1, 1.2, -0.4, 0.5, 0.3, 0.8));
  for (int k = 0; k < equations(); ++k) {
    QNTEPEquation const* equation = processorEquation<QNTEPEquation>(system().getEquation(k));
    ASSERT_NE(equation, nullptr);
    EXPECT_TRUE(CheckEquationDerivatives(*equation, x)) << "equation " << k;
  }
}

TEST_F(RigidSetTest, SetsWithoutRotationGenerateNoEquation) {
  struct Case {
    char const* what;
    unsigned char fixed;
    unsigned int objectType;  // 0: nothing attached
    bool translationOnly;
    std::vector<double> start;
  };
  // A fixed set still takes twelve variables starting at the identity, so its layout is that of a
  // free set; only the equations are left out. The translation-only flag reduces even a fixed set
  // to three.
  const Case cases[] = {
      {"fixed", 1, 0, false, IDENTITY_START},
      {"fixed with two objects", 1, 256, false, IDENTITY_START},
      {"single point", 0, 1, false, {0, 0, 0}},
      {"single sphere", 0, 128, false, {0, 0, 0}},
      {"translation only", 0, 2, true, {0, 0, 0}},
      {"fixed, translation only", 1, 0, true, {0, 0, 0}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    makeSystem(BEFORE);
    QNT3DGeoRigidSet set = makeSet(c.fixed);
    // 256 is the type a set reports for several objects, not one to attach, so two points are
    // attached to reach it.
    if (c.objectType == 256) {
      set.attachObject(Math3Point(), 1);
      set.attachObject(Math3Point(), 1);
    } else if (c.objectType) {
      // The position (4, 5, 6) goes into the shift of the set; the translation variables still
      // start at zero.
      set.attachObject(Math3Point(4, 5, 6), c.objectType);
    }
    ASSERT_TRUE(set.CMGenEquations(c.translationOnly, false, system(), tolerances_, true));
    EXPECT_EQ(set.getEquationFirstVarIdx(), long(BEFORE));
    EXPECT_EQ(system().getNumberOfVars(), BEFORE + c.start.size());
    EXPECT_EQ(equations(), 0);
    EXPECT_EQ(startValuesFrom(BEFORE), c.start);
  }
}

TEST_F(RigidSetTest, StartValuesAloneFollowTheVariableCount) {
  QNT3DGeoRigidSet set = makeSet();
  ASSERT_TRUE(set.fillStartPoints(false, system()));
  EXPECT_EQ(startValuesFrom(BEFORE), IDENTITY_START);
  // The second call appends its three zeros behind the twelve values of the first, and neither
  // call creates an equation.
  ASSERT_TRUE(set.fillStartPoints(true, system()));
  EXPECT_EQ(startValuesFrom(BEFORE + 12), std::vector<double>(3, 0.0));
  EXPECT_EQ(equations(), 0);
}

}  // namespace
