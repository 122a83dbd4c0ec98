#include "modelisation/QNT3DCartesianModelisation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CartesianTestSupport.h"
#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTransformations.h"
#include "model/QNT3DEquationQuadratic.h"
#include "modelisation/QNT3DCM12var.h"

namespace {

using cartesiantest::GeometryFixture;

// The twelve-variable model with its help-point filling counted, to see what the base part of
// the solution reading asks of the derived model.
class CountingModel : public QNT3DCM12var {
public:
  using QNT3DCM12var::QNT3DCM12var;
  int fillHelpPoint(unsigned int i, double const* x, QNT3DHelpAuxValue& record) const override {
    asked.push_back(i);
    QNT3DCM12var::fillHelpPoint(i, x, record);
    return 1;  // ignored by the base
  }
  mutable std::vector<unsigned int> asked;
};

// Two sets (the first fixed), three points, one variable, two constraints.
class ModelisationBase : public ::testing::Test, protected GeometryFixture {
protected:
  void SetUp() override {
    addSet(true);
    addSet();
    addPoint(0, Math3Point());
    addPoint(1, Math3Point(3.0, 4.0, 0.0));
    addPoint(1, Math3Point(3.0, 5.0, 0.0));
    geometry.addVariable(5.0, 0);
    distance(0, 1, 0.0)->setVariable(0, geometry.getVariable(0));
    distance(0, 2, 6.0)->helpUnknowns = 1;
    ASSERT_EQ(model.build(), 0);
    x.assign(model.getVarsNumber(), 0.0);
    for (unsigned int v = 0; v < x.size(); ++v) x[v] = 100.0 + v;
  }

  CountingModel model{&geometry, 0, options};
  std::vector<double> x;
};

TEST_F(ModelisationBase, ShiftsNameTheFirstUnknownsOrMinusOne) {
  EXPECT_EQ(model.getSolutionShift(0), 0);
  EXPECT_EQ(model.getSolutionShift(1), 3);
  EXPECT_EQ(model.getSolutionShift(2), -1);
  EXPECT_EQ(model.getVariableShift(0), 3 + 12 + 9);
  EXPECT_EQ(model.getVariableShift(1), -1);
  EXPECT_EQ(model.getFreeFormParametersShift(0), -1);
  EXPECT_EQ(model.getFreeFormParametersShift(3), -1);
  QNT3DCM12var none(nullptr, 0, options);
  EXPECT_EQ(none.getSolutionShift(0), -1);
  EXPECT_EQ(none.getVariableShift(0), -1);
  EXPECT_EQ(none.getFreeFormParametersShift(0), -1);
  EXPECT_EQ(none.getVarsNumber(), 0u);
}

// Variables and help values come from x; every constraint's record is asked for in order.
TEST_F(ModelisationBase, FillSolutionWritesVariablesAndAsksForEveryHelpRecord) {
  QNT3DSolution solution;
  solution.Init(&geometry);
  ASSERT_EQ(model.fillSolution(solution, x.data(), 0), 1);
  EXPECT_EQ(solution.GetVar(0), x[model.getVariableShift(0)]);
  EXPECT_EQ(model.asked, (std::vector<unsigned int>{0, 1}));
  long const help = geometry.getConstraintInt(1)->getEquationFirstVarIdx();
  EXPECT_EQ(solution.GetHelpPoint(1)->first[0], x[help]);
}

TEST_F(ModelisationBase, FillSolutionWithoutHelpRecordsAsksForNone) {
  QNT3DSolution solution;
  solution.Init(&geometry);
  solution.ResizeHelpPoints(0);
  ASSERT_EQ(solution.getNbHelpPoints(), 0u);
  EXPECT_EQ(model.fillSolution(solution, x.data(), 0), 1);
  EXPECT_TRUE(model.asked.empty());
  EXPECT_EQ(solution.GetVar(0), x[model.getVariableShift(0)]);
}

// Refusals: no values (nothing written), a missing help record (what came before stays), a
// variable the geometry does not have (no value to take).
TEST_F(ModelisationBase, FillSolutionRefusals) {
  QNT3DSolution solution;
  solution.Init(&geometry);
  double const before = solution.GetVar(0);
  EXPECT_EQ(model.QNT3DCartesianModelisation::fillSolution(solution, nullptr, 0), 0);
  EXPECT_EQ(solution.GetVar(0), before);

  solution.ResizeHelpPoints(1);
  EXPECT_EQ(model.QNT3DCartesianModelisation::fillSolution(solution, x.data(), 0), 0);
  EXPECT_EQ(model.asked, std::vector<unsigned int>{0});
  EXPECT_EQ(solution.GetVar(0), x[model.getVariableShift(0)]);

  QNT3DSolution wider;
  GeometryFixture other;
  other.geometry.addVariable(1.0, 0);
  other.geometry.addVariable(2.0, 0);
  wider.Init(&other.geometry);
  ASSERT_EQ(wider.getNbVars(), 2u);
  EXPECT_EQ(model.QNT3DCartesianModelisation::fillSolution(wider, x.data(), 0), 0);
}

TEST_F(ModelisationBase, ClearingDropsTheSystemAndThenTheGeometry) {
  double discrepancy = 0.0;
  EXPECT_EQ(model.solveSystemOfEquations(nullptr, x.data(), &discrepancy, nullptr, nullptr), 0);
  model.clearAfterMUC();
  EXPECT_EQ(model.getSystemOfEquations(), nullptr);
  EXPECT_EQ(model.solveSystemMUC(nullptr, x.data(), 0, 0, nullptr, nullptr, geometry.getTolerances()), 1);
  EXPECT_EQ(model.getGeometry(), &geometry);
  EXPECT_EQ(model.build(), 0);
  EXPECT_EQ(model.solveSystemMUC(nullptr, nullptr, 0, 0, nullptr, nullptr, geometry.getTolerances()), 1);

  model.clear_CM();
  EXPECT_EQ(model.getSystemOfEquations(), nullptr);
  EXPECT_EQ(model.getGeometry(), nullptr);
  EXPECT_EQ(model.build(), 1);
  EXPECT_EQ(model.clear_equations(), 1);
}

// Moving under constraints end to end: the free point is pulled to its target, a quarter turn
// about z that keeps its distance from the fixed point, through the objective and the
// constrained minimisation; the solution is read with the centre flag.
TEST(ModelisationMoving, PointIsMovedToItsTargetUnderTheDistance) {
  GeometryFixture f;
  f.addSet(true);
  f.addSet();
  unsigned int const o = f.addPoint(0, Math3Point());
  unsigned int const p = f.addPoint(1, Math3Point(3.0, 4.0, 0.0));
  f.distance(o, p, 5.0);
  QNT3DCM12var model(&f.geometry, 0, f.options);
  CVectorImp_int moved(2, 2, 1);
  moved.Add(static_cast<int>(p));
  ASSERT_EQ(model.buildMUC(moved), 0);
  QNT3DTransformations targets(1);
  targets.Init(1);
  targets[0].setMatrix(QNT3x3Matrix(0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0), 0);
  std::unique_ptr<QNT3DEquationQuadratic> objective(QNT3DCreateEquationQuadratic(model.getVarsNumber()));
  alignas(16) char process[64] = {};
  ASSERT_EQ(model.buildMUCobjectiveFunction(moved, targets, objective.get(),
                                            *reinterpret_cast<QNT3DMUCProcess const*>(process)),
            1);
  QNT3DTolerances tolerances = f.geometry.getTolerances();
  tolerances.setAdditionalCoef(1.0);
  std::vector<double> x(model.getVarsNumber(), 0.0);
  ASSERT_EQ(model.solveSystemMUC(objective.get(), x.data(), 0, 0, nullptr, nullptr, tolerances), 0);
  QNT3DSolution solution;
  solution.Init(&f.geometry);
  ASSERT_EQ(model.fillSolution(solution, x.data(), 1), 1);
  ASSERT_NE(f.geometry.applySolution(solution), 0);
  EXPECT_NEAR(f.geometry.getObject(p)->point().getDistanceTo(Math3Point(-4.0, 3.0, 0.0)), 0.0, 1e-5);
}

}  // namespace
