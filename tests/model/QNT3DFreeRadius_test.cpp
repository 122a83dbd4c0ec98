/*
 * Checks that a circle, a cylinder and a sphere can hand their radius to the solver as two extra
 * variables, r and s, tied by r - s*s = 0, which keeps a solved r from being negative. Freeing the
 * radius puts it on the object's list of free parameters. Equation generation then appends the
 * pair behind the variables that place the object, and the degree-of-freedom setup creates the
 * same tie at an index chosen beforehand. After solving, the value goes back into the object and
 * is cut off at zero. The rigid set has to generate first, because the object's variables are
 * numbered after it.
 */
#include "model/QNT3DFreeRadius.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ObjectTestSupport.h"
#include "equations/QNTEPEquation.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DObjIntCircle.h"
#include "model/QNT3DObjIntCylinder.h"
#include "model/QNT3DObjIntSphere.h"
#include "support/EquationDerivativeChecker.h"

namespace {

// Where the three kinds with a radius keep it, and how many own variables come before the pair.
template <class Object>
struct RadiusKind {
  // Circle and cylinder have three point and three vector coordinates ahead of the radius, so it
  // is parameter 6; the sphere has only its point, which makes it 3.
  static constexpr unsigned int parameter = 6;
  static constexpr unsigned int own = 6;
};
template <>
struct RadiusKind<QNT3DObjIntSphere> {
  static constexpr unsigned int parameter = 3;
  static constexpr unsigned int own = 3;
};

template <class Object>
class FreeRadiusTest : public SystemFixture {
protected:
  static constexpr unsigned int RADIUS = RadiusKind<Object>::parameter;
  static constexpr unsigned int OWN = RadiusKind<Object>::own;

  // Radius 4 is a perfect square, so the expected start of s is exactly 2 and the tests can
  // compare without a tolerance.
  FreeRadiusTest() : object_(options_), set_(options_, 0, QNTString("r1"), 0, -1, nullptr) {
    object_.setPoint(1, 2, 3);
    object_.setVector(0, 0, 1);  // the sphere has none
    object_.setRadius(4.0);
    object_.setRigidSet(&set_);
  }

  // The rigid set's equations, then the object's; before: the system's variables at the object.
  bool build(bool normalise, unsigned int& before) {
    // If the set fails, before keeps the caller's value, so it may only be used after build
    // returned true.
    if (!set_.CMGenEquations(false, false, system(), tolerances_, normalise)) return false;
    before = system().getNumberOfVars();
    return object_.CMGenEquations(false, false, system(), tolerances_, normalise);
  }

  // The tie r - s*s of the pair from r, the last equation of the system.
  void expectTie(unsigned int r) {
    // Without this check an empty system would turn equations() - 1 into a huge unsigned index. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_GT(equations(), 0);
    QNT3DEquationQuadratic const* tie = quadratic(static_cast<unsigned int>(equations() - 1));
    ASSERT_NE(tie, nullptr);
    EXPECT_EQ(tie->getQuadratic(r + 1, r + 1), -1.0);
    EXPECT_EQ(tie->getLinear(r), 1.0);
    EXPECT_EQ(tie->getConstant(), 0.0);
    unsigned int present[64];
    // The buffer has 64 places, so the variable count is checked before the indices are written
    // into it.
    ASSERT_LE(system().getNumberOfVars(), 64u);
    EXPECT_EQ(tie->getPresentVariables(present), 2u);
    QNTEPEquation const* below = processorEquation<QNTEPEquation>(tie);
    ASSERT_NE(below, nullptr);
    // The other variables get 0.5 rather than 0, so that an unwanted term in one of them would
    // change the value of the tie.
    std::vector<double> x(system().getNumberOfVars(), 0.5);
    std::vector<std::vector<double>> points;
    // With r = 4 the values are -5, 4, 3.9375 and 0, each exact in binary, hence the comparison
    // with EXPECT_EQ. The points include s = 0, where the derivative by s vanishes, and a negative
    // root.
    for (double s : {-3.0, 0.0, 0.25, 2.0}) {
      x[r] = 4.0;
      x[r + 1] = s;
      points.push_back(x);
      EXPECT_EQ(tie->eval(x.data()), 4.0 - s * s);
    }
    EXPECT_TRUE(CheckEquationDerivativesAt(*below, points));
  }

  Object object_;
  QNT3DGeoRigidSet set_;
};

using RadiusKinds = ::testing::Types<QNT3DObjIntCircle, QNT3DObjIntCylinder, QNT3DObjIntSphere>;
TYPED_TEST_SUITE(FreeRadiusTest, RadiusKinds);

TYPED_TEST(FreeRadiusTest, TheRadiusIsFreeExactlyWhileListed) {
  TypeParam& object = this->object_;
  EXPECT_TRUE(object.isRadiusFixed());
  EXPECT_FALSE(object.isFreeFormObject());
  EXPECT_EQ(object.DOFRRGetVarNum(), 0u);
  // Freeing twice must list the radius once: the parameter count below stays 1.
  object.fixRadius(0);
  object.fixRadius(0);
  EXPECT_FALSE(object.isRadiusFixed());
  EXPECT_EQ(object.getNbOfObjectParams(), 1u);
  EXPECT_EQ(object.getFreeFormParameter(0), static_cast<int>(this->RADIUS));
  EXPECT_TRUE(object.isFreeFormObject());
  EXPECT_EQ(object.DOFRRGetVarNum(), 2u);
  // A nonzero argument takes the radius off the list again, which leaves no free parameter.
  object.fixRadius(1);
  EXPECT_TRUE(object.isRadiusFixed());
  EXPECT_EQ(object.getNbOfObjectParams(), 0u);
  object.fixRadius(0);
  CVectorImp_double solved;
  // One value per listed parameter: fixObject stores 6 as the radius and ends the freedom, so the
  // object is fixed afterwards.
  solved.Add(6.0);
  ASSERT_TRUE(object.fixObject(solved));
  EXPECT_EQ(object.radius(), 6.0);
  EXPECT_TRUE(object.isRadiusFixed());
}

TYPED_TEST(FreeRadiusTest, AFixedRadiusAddsOnlyThePlacement) {
  unsigned int before = 0;
  ASSERT_TRUE(this->build(false, before));
  // The equation count with a fixed radius is the base for the second half, where the tie must be
  // the only addition.
  int const placement = this->equations();
  EXPECT_EQ(this->object_.getEquationFirstParIdx(), -1);
  EXPECT_EQ(this->system().getNumberOfVars(), before + this->OWN);
  EXPECT_EQ(this->system().getStartPointsCount(), before + this->OWN);

  // A fresh system is needed here; otherwise the second build would add to the equations already
  // counted.
  this->makeSystem(5);
  this->object_.fixRadius(0);
  ASSERT_TRUE(this->build(false, before));
  EXPECT_EQ(this->equations(), placement + 1);
}

// r and s follow the own variables; the tie stays unscaled although the placement is scaled.
TYPED_TEST(FreeRadiusTest, AFreeRadiusIsAnUnscaledPairAfterTheOwnVariables) {
  this->object_.fixRadius(0);
  unsigned int before = 0;
  ASSERT_TRUE(this->build(true, before));
  // r comes directly after the own variables and s is r + 1; expectTie relies on the two being
  // neighbours.
  unsigned int const r = before + this->OWN;
  EXPECT_EQ(this->object_.getEquationFirstVarIdx(), static_cast<long>(before));
  EXPECT_EQ(this->object_.getEquationFirstParIdx(), static_cast<long>(r));
  EXPECT_EQ(this->system().getNumberOfVars(), r + 2);
  this->expectTie(r);
  std::vector<double> const starts = this->startValuesFrom(r);
  EXPECT_EQ(starts, (std::vector<double>{4.0, 2.0}));
  EXPECT_EQ(this->system().getStartPointsCount(), r + 2);
  // The first own variable still starts at the x coordinate of the point (1, 2, 3), so the pair
  // has not displaced the placement.
  EXPECT_EQ(this->system().getStartPoint(before), 1.0);
}

// r starts at the stored -2.25, while s starts at sqrt(2.25) = 1.5. Taking the root of the signed
// value would give NaN as a start.
TYPED_TEST(FreeRadiusTest, ANegativeRadiusStartsTheRootAtItsMagnitude) {
  this->object_.fixRadius(0);
  this->object_.setRadius(-2.25);
  unsigned int before = 0;
  ASSERT_TRUE(this->build(false, before));
  EXPECT_EQ(this->startValuesFrom(before + this->OWN), (std::vector<double>{-2.25, 1.5}));

  // The same start values are expected on the degree-of-freedom path, with the pair at 6 and 7,
  // the last two of eight variables.
  this->makeSystem(8);
  this->object_.setEquationFirstParIdx(QNT3DEquationVariable(6));
  std::vector<double> bounds(16, 7.0);
  ASSERT_TRUE(this->object_.DOFRRSetupVars(nullptr, bounds.data(), nullptr, this->system(), this->tolerances_));
  EXPECT_EQ(this->system().getStartPoint(6), -2.25);
  EXPECT_EQ(this->system().getStartPoint(7), 1.5);
  EXPECT_FALSE(std::isnan(QNT3DFreeRadius::rootStart(-1e-300)));
}

// In a fixed rigid set the own variables are held, never the pair.
TYPED_TEST(FreeRadiusTest, FixationLeavesThePairFree) {
  this->set_.setFixed(1);
  this->object_.fixRadius(0);
  unsigned int before = 0;
  ASSERT_TRUE(this->build(false, before));
  // Neither the fixed set nor the placement adds an equation, so the one that remains is the tie.
  EXPECT_EQ(this->equations(), 1);
  this->expectTie(before + this->OWN);
  for (bool translationOnly : {false, true}) {
    // 99 lies above both values of OWN, so a last index left unset would fail. The limit is OWN
    // and not before + OWN because the indices count from the object's first variable; r would be
    // at OWN.
    unsigned int first = 99, last = 99;
    ASSERT_TRUE(this->object_.CMGetFixedVars(translationOnly, first, last));
    EXPECT_LT(last, this->OWN);
  }
}

TYPED_TEST(FreeRadiusTest, DegreeOfFreedomPairGetsTieStartsAndWideBounds) {
  this->makeSystem(6);
  // Two entries per variable, lower then upper bound, for six variables. The value 7 marks entries
  // that nobody wrote.
  std::vector<double> bounds(12, 7.0);
  ASSERT_TRUE(this->object_.DOFRRSetupVars(nullptr, bounds.data(), nullptr, this->system(), this->tolerances_));
  EXPECT_EQ(this->equations(), 0);
  EXPECT_EQ(bounds, std::vector<double>(12, 7.0));

  this->object_.fixRadius(0);
  this->object_.setEquationFirstParIdx(QNT3DEquationVariable(4));
  ASSERT_TRUE(this->object_.DOFRRSetupVars(nullptr, bounds.data(), nullptr, this->system(), this->tolerances_));
  this->expectTie(4);
  EXPECT_EQ(this->system().getStartPoint(4), 4.0);
  EXPECT_EQ(this->system().getStartPoint(5), 2.0);
  // With the pair at 4 and 5, its bounds are entries 8 to 11; the eight entries of variables 0 to
  // 3 must keep their mark.
  for (unsigned int i = 0; i < 8; ++i) EXPECT_EQ(bounds[i], 7.0) << i;
  EXPECT_EQ(std::vector<double>(bounds.begin() + 8, bounds.end()), (std::vector<double>{-1e10, 1e10, -1e10, 1e10}));

  // A pair that the model did not number cannot be set up.
  this->object_.setEquationFirstParIdx(QNT3DEquationVariable());
  EXPECT_FALSE(this->object_.DOFRRSetupVars(nullptr, bounds.data(), nullptr, this->system(), this->tolerances_));
  this->object_.setEquationFirstParIdx(QNT3DEquationVariable(4));
  EXPECT_FALSE(this->object_.DOFRRSetupVars(nullptr, nullptr, nullptr, this->system(), this->tolerances_));
}

TYPED_TEST(FreeRadiusTest, ASolvedRadiusBelowZeroIsKeptAsZero) {
  TypeParam& object = this->object_;
  CVectorImp_double none;
  EXPECT_TRUE(object.updateParamsOfObject(none));  // a fixed radius takes no value
  object.fixRadius(0);
  // Once free, the radius needs a value. An empty vector is refused and the old radius 4 stays.
  EXPECT_FALSE(object.updateParamsOfObject(none));
  EXPECT_EQ(object.radius(), 4.0);
  struct Case {
    double solved, kept;
  };
  // A tiny negative result such as -1e-12 and a plainly negative one such as -3 both become 0;
  // zero and positive values are stored unchanged.
  const Case cases[] = {{-1e-12, 0.0}, {2.5, 2.5}, {0.0, 0.0}, {-3.0, 0.0}};
  for (Case const& c : cases) {
    CVectorImp_double values;
    values.Add(c.solved);
    values.Add(99.0);  // extra values are ignored
    ASSERT_TRUE(object.updateParamsOfObject(values));
    EXPECT_EQ(object.radius(), c.kept) << c.solved;
    EXPECT_EQ(object.getParam(this->RADIUS), c.kept);
  }
}

}  // namespace
