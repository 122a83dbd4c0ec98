/*
 * Checks how equations are generated for the reduced model: a context and the shared equation data
 * go in, and an appended equation, a stored context and advanced counters come out. The fixture
 * passes raw pointers to its own vectors into the equation data, so these must keep their storage
 * for the whole test. Results are compared with the same evaluation procedure called directly
 * through the table. The table's transformations must match a variable vector before an equation
 * is evaluated at it, which is done by hand or through the system's preprocess hook.
 */
#include "modelisation/QNT3DDOFRRGenEq.h"

#include "context/QNT3DContextOptions.h"
#include "model/QNT3DEquation.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DObjIntPoint.h"
#include "modelisation/QNT3DDOFRRContexts.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DEqSystemPreprocessor.h"

#include "ReducedModelTestSupport.h"
#include "support/DerivativeChecker.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using reducedtest::PlacedTable;
namespace Proc = QNT3DDOFRREvalProc;

// A generation over the whole variable vector of a placed table, as the reduced model sets it up.
class GenerationTest : public ::testing::Test {
protected:
  // Members are initialized in declaration order, so options and the table exist before the system
  // built from them, and both system and table before data.
  GenerationTest()
      : t(1, 9),
        system(QNT3DCreateEquationSystem(t.nVars(), options)),
        contexts(new QNT3DDOFRRContexts(4)),
        data(*system, t.table()),
        constraintOf(200, -1),
        bounds(2 * t.nVars()),
        period(t.nVars(), 0.0) {
    // Bounds lie in pairs, lower at 2i and upper at 2i + 1, so variable 3 uses entries 6 and 7.
    // The loop has to finish before vars.data() is taken, because push_back may move the storage.
    for (unsigned int i = 0; i < t.nVars(); ++i) {
      vars.push_back(i);
      bounds[2 * i] = -1e10;
      bounds[2 * i + 1] = 1e10;
    }
    data.setContexts(contexts.get());
    data.setVars(vars.data(), static_cast<int>(vars.size()));
    data.setDomainDim(t.nVars());
    data.setBounds(bounds.data());
    data.setPeriod(period.data());
    data.setCoefLin(0.01);
    data.setCoefAng(0.02);
    data.setConForEquationArray(constraintOf.data());
    data.setConIdx(5);
    rigidSets.push_back(QNT3DGeoRigidSet(options, 1, QNTString("r2"), 0, -1, nullptr));
    rigidSets.push_back(QNT3DGeoRigidSet(options, 2, QNTString("r3"), 0, -1, nullptr));
  }

  // A point on rigid set 1 or 2 of the table.
  std::unique_ptr<QNT3DObjIntPoint> point(unsigned int set, Math3Point const& p) {
    std::unique_ptr<QNT3DObjIntPoint> object(new QNT3DObjIntPoint(options));
    object->setPoint(p);
    // Sets are numbered from 1 while the vector starts at 0, so set 2 reads rigidSets[1] and set 0
    // would index out of range. The address is that of a vector element, so nothing may be added
    // to rigidSets once points refer to it.
    object->setRigidSet(&rigidSets[set - 1]);
    return object;
  }

  QNT3DEquation& equation(unsigned int i) { return *system->getEquation(i); }
  // Refreshes the table's transformations for x first; otherwise the equation would be evaluated
  // with those of an earlier vector.
  double evalAt(QNT3DEquation const& e, std::vector<double> const& x) {
    EXPECT_TRUE(t.table().recalculateRStransformations(x.data()));
    return e.eval(x.data());
  }

  QNT3DContextOptions options;
  PlacedTable t;
  std::unique_ptr<QNT3DEquations> system;
  std::unique_ptr<QNT3DDOFRRContexts> contexts;
  QNT3DDOFRREqData data;
  std::vector<int> constraintOf;
  std::vector<unsigned int> vars;
  std::vector<double> bounds;
  std::vector<double> period;
  std::vector<QNT3DGeoRigidSet> rigidSets;
};

TEST_F(GenerationTest, AddEquationAppendsOneEquationOverACopyOfTheContext) {
  data.setEqIndex(7);
  data.setWBvar(0);
  data.setEvalProc(Proc::PointPlaneDistance);
  QNT3DDOFRRContext c;
  c.setRS(1, 2, 0);
  c.setPoint1(Math3Point(1, 2, 3));
  c.setPlane2(Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  c.setMultiplier(0.01);
  ASSERT_TRUE(QNT3DDOFRRGenEq::addEquation(data, c));
  // One equation moves the index from 7 to 8. The constraint index 5 goes into slot 7, the index
  // before the step, and slot 8 keeps its initial -1.
  EXPECT_EQ(data.eqIndex(), 8);
  EXPECT_EQ(data.eqShift(), 1);
  EXPECT_EQ(constraintOf[7], 5);
  EXPECT_EQ(constraintOf[8], -1);
  ASSERT_EQ(contexts->count(), 1u);
  ASSERT_EQ(system->getNumberOfEqs(), 1);
  // A reference into the list, not a copy, so that the new multiplier set below reaches the
  // equation.
  QNT3DDOFRRContext& stored = (*contexts)[0];
  EXPECT_EQ(stored.rigidSets(), &t.table());
  EXPECT_EQ(stored.WBvar(), 0);
  EXPECT_EQ(stored.domainDim(), t.nVars());
  // The equation reads the stored copy: changing it changes the equation, changing the
  // caller's context does not.
  double const before = evalAt(equation(0), t.x());
  EXPECT_EQ(before, t.value(Proc::PointPlaneDistance, stored, t.x()));
  c.setMultiplier(5.0);
  EXPECT_EQ(evalAt(equation(0), t.x()), before);
  stored.setMultiplier(0.02);
  EXPECT_DOUBLE_EQ(evalAt(equation(0), t.x()), 2 * before);
}

TEST_F(GenerationTest, FailedAdditionsLeaveNeitherEquationNorContextNorCounts) {
  struct Case {
    char const* name;
    bool contextList;
    bool constraintArray;
    bool procedure;
  };
  Case const cases[] = {{"no context list", false, true, true},
                        {"no constraint array", true, false, true},
                        {"no procedure", true, true, false}};
  // All three settings are made anew in every pass, so a row does not inherit the gap of the row
  // before. The zero counts rely on every earlier pass having added nothing.
  for (Case const& test : cases) {
    data.setContexts(test.contextList ? contexts.get() : nullptr);
    data.setConForEquationArray(test.constraintArray ? constraintOf.data() : nullptr);
    data.setEvalProc(test.procedure ? Proc::PointPointCoincidence : nullptr);
    QNT3DDOFRRContext c;
    EXPECT_FALSE(QNT3DDOFRRGenEq::addEquation(data, c)) << test.name;
    EXPECT_EQ(data.eqIndex(), 0) << test.name;
    EXPECT_EQ(data.eqShift(), 0) << test.name;
    EXPECT_EQ(contexts->count(), 0u) << test.name;
    EXPECT_EQ(system->getNumberOfEqs(), 0) << test.name;
  }
}

TEST_F(GenerationTest, PointPointCoincidenceAddsTheThreeComponentsAtTheLinearScale) {
  auto a = point(1, Math3Point(1, 2, 3));
  auto b = point(2, Math3Point(-1, 0.5, 2));
  data.setEqIndex(3);
  ASSERT_TRUE(QNT3DDOFRRGenEq::PointPointCoincidence(data, *a, *b));
  EXPECT_EQ(data.eqIndex(), 6);
  EXPECT_EQ(data.eqShift(), 3);
  ASSERT_EQ(contexts->count(), 3u);
  // Equation k compares coordinate k and takes the linear factor 0.01, not the angular 0.02.
  // Starting at index 3, the equations fill constraint slots 3, 4 and 5.
  for (unsigned int k = 0; k < 3; ++k) {
    QNT3DDOFRRContext& c = (*contexts)[k];
    EXPECT_EQ(c.coord(), k);
    EXPECT_EQ(c.multiplier(), 0.01);
    EXPECT_EQ(c.RS0(), 1u);
    EXPECT_EQ(c.RS1(), 2u);
    EXPECT_EQ(Math3Point(c.point1P()), Math3Point(1, 2, 3));
    EXPECT_EQ(Math3Point(c.point2P()), Math3Point(-1, 0.5, 2));
    EXPECT_EQ(constraintOf[3 + k], 5);
    EXPECT_EQ(evalAt(equation(k), t.x()), t.value(Proc::PointPointCoincidence, c, t.x()));
  }
}

TEST_F(GenerationTest, PointPointDistanceHoldsTheSquareOfTheDistance) {
  auto a = point(1, Math3Point(1, 2, 3));
  auto b = point(2, Math3Point(-1, 0.5, 2));
  // The sign of the distance vanishes in the square: -2.0 is stored as 4.0.
  ASSERT_TRUE(QNT3DDOFRRGenEq::PointPointDistance(data, *a, *b, -2.0));
  ASSERT_EQ(contexts->count(), 1u);
  EXPECT_EQ((*contexts)[0].dist2(), 4.0);
  EXPECT_EQ(data.eqShift(), 1);
  EXPECT_EQ(evalAt(equation(0), t.x()), t.value(Proc::PointPointDistance, (*contexts)[0], t.x()));

  // A point that was given no rigid set is refused as second and as first argument, and the count
  // stays at the one context added above.
  QNT3DObjIntPoint loose(options);
  EXPECT_FALSE(QNT3DDOFRRGenEq::PointPointDistance(data, *a, loose, 1.0));
  EXPECT_FALSE(QNT3DDOFRRGenEq::PointPointCoincidence(data, loose, *b));
  EXPECT_EQ(contexts->count(), 1u);
}

// Far more equations than the room reserved: each still reads its own context.
TEST_F(GenerationTest, EquationsKeepTheirContextsWhenTheListGrows) {
  data.setEvalProc(Proc::PointPointCoincidence);
  unsigned int const count = 75;
  // Each k gets its own point, so that equations reading a neighbour's context would show: k = 4
  // compares coordinate 1 of (4, 2, -4). Equation indexes run from 0 to 74 and stay within the 200
  // slots of constraintOf.
  for (unsigned int k = 0; k < count; ++k) {
    QNT3DDOFRRContext c;
    c.setRS(1, 2, 0);
    c.setCoord(k % 3);
    c.setPoint1(Math3Point(k, 0.5 * k, -1.0 * k));
    ASSERT_TRUE(QNT3DDOFRRGenEq::addEquation(data, c));
  }
  ASSERT_EQ(system->getNumberOfEqs(), static_cast<int>(count));
  for (unsigned int k = 0; k < count; ++k) {
    QNT3DDOFRRContext expected;
    t.attach(expected);
    expected.setRS(1, 2, 0);
    expected.setCoord(k % 3);
    expected.setPoint1(Math3Point(k, 0.5 * k, -1.0 * k));
    EXPECT_EQ(evalAt(equation(k), t.x()), t.value(Proc::PointPointCoincidence, expected, t.x())) << k;
  }
}

// The black-box equation, its gradient and its derivative equations through the system's
// preprocess hook: the procedures' mode encoding is the equation's own.
TEST_F(GenerationTest, BlackBoxEquationsDifferentiateExactlyThroughTheSystemsPreprocessHook) {
  system->setPreprocessor(new QNT3DEqSystemPreprocessor(&t.table()), Proc::PreprocessSystemOfEquations);
  data.setEvalProc(Proc::PointLineDistance);
  data.setWBvar(0);
  QNT3DDOFRRContext c;
  c.setRS(1, 2, 0);
  c.setMultiplier(0.3);
  c.setPoint1(Math3Point(1, -2, 0.5));
  c.setLine2(Math3Point(0, 1, 2), Math3Vector(0.6, 0, 0.8));
  ASSERT_TRUE(QNT3DDOFRRGenEq::addEquation(data, c));
  QNT3DEquation const& e = equation(0);
  unsigned int const n = t.nVars();

  // The system's Jacobian needs no manual recomputation of the transformations.
  std::vector<double> x(t.x());
  // The shift moves x away from the table's starting vector, so the Jacobian can only match if the
  // hook refreshes the transformations for the vector it is given.
  for (double& v : x) v += 0.1;
  std::vector<double> row(n);
  double* rows[1] = {row.data()};
  ASSERT_TRUE(system->generateJacobiMatrix(rows, x.data()));
  for (unsigned int i = 0; i < n; ++i)
    EXPECT_DOUBLE_EQ(row[i], t.first(Proc::PointLineDistance, (*contexts)[0], x, i)) << i;

  // Runs the hook for y and then returns y's data, so that used as an argument it completes before
  // eval or evalGradient starts. The pointer is valid only as long as y is.
  auto preprocessed = [&](std::vector<double> const& y) {
    EXPECT_EQ(Proc::PreprocessSystemOfEquations(system->getEqSystemPreprocessor(), y.data()), 1);
    return y.data();
  };
  std::vector<std::unique_ptr<QNT3DEquation> > derivatives;
  for (unsigned int i = 0; i < n; ++i) derivatives.emplace_back(e.getDerivative(i));
  EXPECT_TRUE(CheckSecondOrder([&](std::vector<double> const& y) { return e.eval(preprocessed(y)); },
                               [&](std::vector<double> const& y, unsigned int i) {
                                 return derivatives[i]->eval(preprocessed(y));
                               },
                               [&](std::vector<double> const& y, unsigned int i, unsigned int j) {
                                 // Entry j of the gradient of derivative i is the second
                                 // derivative by i and j. The whole gradient is computed again for
                                 // each pair.
                                 std::vector<double> g(n);
                                 derivatives[i]->evalGradient(preprocessed(y), g.data());
                                 return g[j];
                               },
                               t.x()));
}

}  // namespace
