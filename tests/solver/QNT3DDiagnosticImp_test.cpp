/*
 * Tests the search for dependent constraints, first on bare linear systems and then through the
 * solver on small geometries. The linear tests write equations row by row, name the constraint of
 * each row in a table, run the diagnostic and read back the constraints reported. The geometric
 * tests tie a point to fixed anchors by distances that already hold, then read the verdicts from
 * status bits and counters. A system or geometry has to be set before the run, and results are
 * read after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SolverTestSupport.h"
#include "foundation/CVectorImp_int.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquationsQNTEP.h"
#include "solver/QNT3DDiagnosticImp.h"
#include "solver/QNT3DSolver.h"

namespace {

// A linear system given row by row (coefficients over n unknowns), with its constraint table.
class SystemDiagnostic : public ::testing::Test {
protected:
  // Each row becomes the equation "sum of coefficients times unknowns, minus 1". The constant has
  // no part in the derivatives, so rows {1, 1, 0} and {2, 2, 0} count as dependent although no
  // values could satisfy both equations. Calling this again replaces the earlier system.
  void system(unsigned int n, std::vector<std::vector<double> > const& rows) {
    equations.reset(new QNT3DEquationsQNTEP(n, options));
    for (std::vector<double> const& row : rows) {
      QNT3DEquationQuadratic* e = equations->getNewQuadraticEquation();
      for (unsigned int k = 0; k < row.size(); ++k)
        if (row[k] != 0.0) e->addLinear(row[k], k);
      e->addConstant(-1.0);
    }
  }
  // Entry i of the table is the constraint that equation i belongs to, so the table needs as many
  // entries as there are equations. The reported count sizes the result before the indexes are
  // fetched.
  std::vector<int> overdefined(std::vector<int> const& table) {
    QNT3DDiagnosticImp diagnostic(options);
    diagnostic.SetSystem(equations.get());
    diagnostic.SetConstraints(static_cast<unsigned int>(table.size()), table.data());
    EXPECT_EQ(diagnostic.run(), 0);
    std::vector<int> out(static_cast<std::size_t>(diagnostic.GetNumberOverdefinedConstraints()));
    diagnostic.GetIndexesOverdefinedConstraints(out.empty() ? nullptr : out.data());
    return out;
  }
  QNT3DContextOptions options;
  std::unique_ptr<QNT3DEquationsQNTEP> equations;
};

TEST_F(SystemDiagnostic, ReportsTheConstraintsOfADependency) {
  // Row 1 is twice row 0, while rows 0, 2 and 3 are independent, so the one dependency involves
  // the first two rows only.
  system(3, {{1.0, 1.0, 0.0}, {2.0, 2.0, 0.0}, {0.0, 0.0, 1.0}, {1.0, -1.0, 0.0}});
  struct Case {
    std::vector<int> table;
    std::vector<int> reported;
  };
  // The answer holds constraint numbers, not row numbers: with {5, 7, 7, 7} the dependent rows 0
  // and 1 belong to constraints 5 and 7, and 7 is listed once although it has three rows.
  const Case cases[] = {
      {{0, 1, 2, 3}, {0, 1}},
      // Within one constraint (its equations come together) a dependency says nothing.
      {{0, 0, 1, 3}, {}},
      {{5, 7, 7, 7}, {5, 7}},
  };
  for (Case const& c : cases) EXPECT_EQ(overdefined(c.table), c.reported);
  system(2, {{1.0, 0.0}, {0.0, 1.0}});
  EXPECT_TRUE(overdefined({0, 1}).empty());
}

TEST_F(SystemDiagnostic, RefusesOnlyJacobiansLargeBothWays) {
  struct Case {
    unsigned int equations;
    unsigned int unknowns;
    int result;
  };
  // Only the system with 500 both ways gives 1; lowering either dimension to 400 is enough for the
  // run to go through.
  const Case cases[] = {{500, 400, 0}, {500, 500, 1}, {400, 500, 0}};
  for (Case const& c : cases) {
    std::vector<std::vector<double> > rows(c.equations, std::vector<double>(c.unknowns, 0.0));
    // One coefficient per row, wrapping round the columns: with 500 rows and 400 unknowns, row 400
    // uses column 0 again. Those repeated rows are dependent, but only the return code is checked
    // here.
    for (unsigned int i = 0; i < c.equations; ++i) rows[i][i % c.unknowns] = 1.0;
    system(c.unknowns, rows);
    std::vector<int> table(c.equations);
    for (unsigned int i = 0; i < c.equations; ++i) table[i] = static_cast<int>(i);
    QNT3DDiagnosticImp diagnostic(options);
    diagnostic.SetSystem(equations.get());
    diagnostic.SetConstraints(c.equations, table.data());
    EXPECT_EQ(diagnostic.run(), c.result) << c.equations << "x" << c.unknowns;
  }
}

TEST_F(SystemDiagnostic, OrthogonalisationFlagsDependentRows) {
  QNT3DDiagnosticImp diagnostic(options);
  QNT3DGeometryCM geometry(QNT3DTolerances(), options);
  // The tolerance depends on whether a geometry has been set: 0.01 before, 1e-10 after. The rows
  // below are therefore judged with the finer value.
  EXPECT_DOUBLE_EQ(diagnostic.getZeroTolerance(), 0.01);
  diagnostic.SetGeometry(&geometry);
  EXPECT_DOUBLE_EQ(diagnostic.getZeroTolerance(), 1e-10);
  std::vector<std::vector<double> > rows = {{1.0, 0.0}, {2.0, 0.0}, {1.0, 1.0}};
  std::vector<unsigned char> flags(3, 0);
  // The range includes its last row. Row 1 is twice row 0, so nothing is left of it and it is
  // flagged; row 2 loses its component along row 0 and goes from {1, 1} to {0, 1}.
  diagnostic.OrthogonalizeMatrix(rows, 0, 2, &flags);
  EXPECT_EQ(flags, (std::vector<unsigned char>{0, 1, 0}));
  EXPECT_EQ(rows[1], (std::vector<double>{0.0, 0.0}));
  EXPECT_NEAR(rows[2][0], 0.0, 1e-15);
  EXPECT_NEAR(rows[2][1], 1.0, 1e-15);
}

TEST(GeometryDiagnostic, NoConstraintsNoVerdicts) {
  SolverGeometry g;
  g.point(g.rigidSet(), 0.0);
  std::unique_ptr<QNT3DDiagnostic> diagnostic(QNT3DCreateDiagnostic(g.options));
  diagnostic->SetGeometry(&g.geometry);
  EXPECT_EQ(diagnostic->run(), 0);
  EXPECT_EQ(diagnostic->GetNumberOverdefinedConstraints(), 0);
  EXPECT_EQ(diagnostic->GetObjectStates(nullptr), 0u);
  QNT3DSolver solver(g.options, nullptr);
  QNT3DSolver::StateNumber counters;
  // A leftover count must be cleared by the run, even when there is nothing to diagnose.
  counters.welldefinedObjects = 3;
  EXPECT_TRUE(solver.runDiagnostics(g.geometry, &counters));
  EXPECT_EQ(counters.welldefinedObjects, 0u);
  EXPECT_EQ(g.geometry.getObject(0)->status(), 0u);
}

// Verdicts of the whole run: a point held by one distance is under-defined, one held by three
// independent distances is well-defined, and a fourth distance over-defines it.
class DefinitionFixture : public ::testing::Test, public SolverGeometry {
protected:
  // Seen from the origin, the first three anchors lie along the three axes, so their distances
  // restrain independent directions. The fourth lies along (-1, -1, -1), a combination of all
  // three, so adding it makes the four distances dependent.
  DefinitionFixture() : solver(options, nullptr) {
    fixedSet = rigidSet(true);
    anchors[0] = point(fixedSet, 4.0);
    anchors[1] = point(fixedSet, 0.0, 4.0);
    anchors[2] = point(fixedSet, 0.0, 0.0, 4.0);
    anchors[3] = point(fixedSet, -2.0, -2.0, -2.0);
    // At the origin, about which the reduced model turns its sets: the turns that leave the
    // distances alone leave the point too.
    held = point(rigidSet(), 0.0);
  }
  // The distance asked for is the one measured now, so no constraint is violated and the verdict
  // depends on the number and directions of the ties alone.
  void tieTo(unsigned int anchor) {
    distance(anchors[anchor], held, distanceBetween(geometry, anchors[anchor], held));
  }
  QNT3DSolver solver;
  QNT3DSolver::StateNumber counters;
  int fixedSet = -1, held = -1;
  int anchors[4] = {-1, -1, -1, -1};
};

TEST_F(DefinitionFixture, OneDistanceLeavesThePointUnderDefined) {
  tieTo(0);
  ASSERT_TRUE(solver.runDiagnostics(geometry, &counters));
  // The mask 97 is 1 + 32 + 64: over-defined, under-defined and well-defined. Comparing the masked
  // value with 32 also proves that the other two bits are clear.
  EXPECT_EQ(geometry.getObject(static_cast<unsigned int>(held))->status() & 97u, 32u);
  EXPECT_EQ(geometry.getRigidSet(1)->status() & 97u, 32u);
  EXPECT_EQ(counters.underdefinedRigidSets, 1u);
  EXPECT_EQ(counters.overdefinedConstraints, 0u);
}

TEST_F(DefinitionFixture, ThreeDistancesWellDefineIt) {
  for (unsigned int k = 0; k < 3; ++k) tieTo(k);
  ASSERT_TRUE(solver.runDiagnostics(geometry, &counters));
  EXPECT_EQ(geometry.getObject(static_cast<unsigned int>(held))->status() & 97u, 64u);
  EXPECT_EQ(geometry.getRigidSet(1)->status() & 97u, 64u);
  // The fixed set is well-defined too.
  EXPECT_EQ(counters.welldefinedRigidSets, 2u);
  // The four anchors and the held point.
  EXPECT_EQ(counters.welldefinedObjects, 5u);
  EXPECT_EQ(counters.overdefinedConstraints, 0u);
}

TEST_F(DefinitionFixture, AFourthDistanceOverDefinesIt) {
  for (unsigned int k = 0; k < 4; ++k) tieTo(k);
  ASSERT_TRUE(solver.runDiagnostics(geometry, &counters));
  // All four distances are marked, not just the one added last, because each of them takes part in
  // the dependency.
  EXPECT_EQ(counters.overdefinedConstraints, 4u);
  for (unsigned int c = 0; c < 4; ++c) EXPECT_EQ(geometry.getConstraintInt(c)->status() & 1u, 1u) << c;
  EXPECT_EQ(geometry.getObject(static_cast<unsigned int>(held))->status() & 97u, 1u);
  EXPECT_EQ(geometry.getRigidSet(1)->status() & 97u, 1u);
}

}  // namespace

namespace {

// The reduced model turns every set about the origin; a point away from it, held by three
// distances, is well-defined all the same (the turns that keep the distances turn about the
// point), and one distance still leaves it under-defined.
TEST(GeometryDiagnostic, APointsVerdictDoesNotDependOnWhereItIs) {
  struct Case {
    double x, y, z;
    unsigned int ties;
    unsigned int verdict;
  };
  const Case cases[] = {
      {3.0, 5.0, 7.0, 3, 64u}, {1e3, -2e3, 5e2, 3, 64u}, {3.0, 5.0, 7.0, 1, 32u}, {1e3, -2e3, 5e2, 1, 32u}};
  for (Case const& c : cases) {
    SolverGeometry g;
    int const fixedSet = g.rigidSet(true);
    int const anchors[3] = {g.point(fixedSet, c.x + 4.0, c.y, c.z), g.point(fixedSet, c.x, c.y + 4.0, c.z),
                            g.point(fixedSet, c.x, c.y, c.z + 4.0)};
    // The point is offset by (1, 1, 1) from the centre of the anchors, so the vectors to them are
    // (3, -1, -1), (-1, 3, -1) and (-1, -1, 3). These are independent and the same in each case,
    // which leaves position as the only difference between cases with equal ties.
    int const held = g.point(g.rigidSet(), c.x + 1.0, c.y + 1.0, c.z + 1.0);
    for (unsigned int k = 0; k < c.ties; ++k)
      g.distance(anchors[k], held, g.distanceBetween(g.geometry, anchors[k], held));
    QNT3DSolver solver(g.options, nullptr);
    // The counters are optional: the verdicts are written to the geometry without them.
    ASSERT_TRUE(solver.runDiagnostics(g.geometry, nullptr));
    EXPECT_EQ(g.geometry.getObject(static_cast<unsigned int>(held))->status() & 97u, c.verdict)
        << c.x << " with " << c.ties << " distances";
  }
}

// The held point's set also carries a line through it, which the free turns move: the set
// first counted well-defined by its point ends under-defined by its line.
TEST_F(DefinitionFixture, AnUnderDefinedObjectTurnsItsWellDefinedSetUnderDefined) {
  for (unsigned int k = 0; k < 3; ++k) tieTo(k);
  // Set 1 is the held point's set. The line runs through that point, so turning about the point
  // keeps the three distances but changes the line's direction.
  int const turning = line(1, Math3Point(0.0, 0.0, 0.0), Math3Vector(1.0, 0.0, 0.0));
  ASSERT_TRUE(solver.runDiagnostics(geometry, &counters));
  EXPECT_EQ(geometry.getObject(static_cast<unsigned int>(held))->status() & 97u, 64u);
  EXPECT_EQ(geometry.getObject(static_cast<unsigned int>(turning))->status() & 97u, 32u);
  EXPECT_EQ(geometry.getRigidSet(1)->status() & 97u, 32u);
  // Only the fixed set remains here: the held set has to leave this count when it enters the
  // under-defined one.
  EXPECT_EQ(counters.welldefinedRigidSets, 1u);
  EXPECT_EQ(counters.underdefinedRigidSets, 1u);
  EXPECT_EQ(counters.underdefinedObjects, 1u);
}

}  // namespace
