#include "modelisation/QNT3DCM12var.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CartesianTestSupport.h"
#include "foundation/CVectorImp_QNTBool.h"
#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTransformations.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DIntVariable.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "model/QNT3DObjIntSphere.h"

namespace {

using cartesiantest::GeometryFixture;
using cartesiantest::TestCMDistance;
using cartesiantest::occurs;
using cartesiantest::solveAndApply;

double distanceBetween(QNT3DGeometryCM const& g, unsigned int a, unsigned int b) {
  return g.getObject(a)->point().getDistanceTo(g.getObject(b)->point());
}

// Largest |M M^T - I| entry.
double orthonormalityError(QNT3x3Matrix const& M) {
  double m[3][3];
  M.getCoef(m);
  double worst = 0.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double dot = 0.0;
      for (int k = 0; k < 3; ++k) dot += m[i][k] * m[j][k];
      worst = std::fmax(worst, std::fabs(dot - (i == j ? 1.0 : 0.0)));
    }
  return worst;
}

class TwelveVariableModel : public ::testing::Test, protected GeometryFixture {};

// A point 10 from a fixed point in another rigid set, starting 5 % off: both sets are single
// points (three unknowns each), each point has its own three, and the only equations are the
// free point's three placements and the distance. The fixed set's and the fixed point's
// unknowns stay in the system and occur in no equation.
TEST_F(TwelveVariableModel, PointAtDistanceFromAFixedPointSolves) {
  addSet(true);
  addSet();
  unsigned int const fixedPoint = addPoint(0, Math3Point(1.0, 2.0, 3.0));
  unsigned int const moving = addPoint(1, Math3Point(1.0 + 6.3, 2.0 + 8.4, 3.0));
  ASSERT_NE(distance(fixedPoint, moving, 10.0), nullptr);

  QNT3DCM12var model(&geometry, 0, options);
  ASSERT_EQ(model.build(), 0);
  QNT3DEquations const& system = *model.getSystemOfEquations();
  EXPECT_EQ(model.getVarsNumber(), 12u);
  EXPECT_EQ(system.getNumberOfEqs(), 4);
  EXPECT_EQ(model.getSolutionShift(0), 0);
  EXPECT_EQ(model.getSolutionShift(1), 3);
  EXPECT_EQ(geometry.getObjectInt(fixedPoint)->getEquationFirstVarIdx(), 6);
  EXPECT_EQ(geometry.getObjectInt(moving)->getEquationFirstVarIdx(), 9);
  for (unsigned int v = 0; v < 12; ++v) EXPECT_EQ(occurs(system, v), v >= 3 && (v < 6 || v >= 9)) << v;

  std::vector<double> x;
  EXPECT_EQ(solveAndApply(model, geometry, &x), 0);
  EXPECT_NEAR(distanceBetween(geometry, fixedPoint, moving), 10.0, 1e-6);
  EXPECT_EQ(geometry.getObject(fixedPoint)->point().getDistanceTo(Math3Point(1.0, 2.0, 3.0)), 0.0);
  for (unsigned int v = 0; v < 3; ++v) EXPECT_EQ(x[v], 0.0);
}

// Three unknowns per set exactly when the model is translation-only or the set holds a single
// point or sphere; a free twelve-unknown set adds the determinant and six row conditions.
TEST_F(TwelveVariableModel, UnknownsPerRigidSetFollowTheModeAndTheSet) {
  struct Case {
    char const* name;
    std::vector<QNT3DGeomObject::ObjectType> kinds;
    unsigned char translationOnly;
    bool fixed;
    unsigned int unknowns;
    int equations;
  };
  // A free twelve-unknown set: the determinant and six row conditions; each object of a free
  // set: its point's three placements, and its vector's three with twelve unknowns; a fixed
  // plane: its fixation.
  Case const cases[] = {
      {"single point", {QNT3DGeomObject::OBJ_INT_POINT}, 0, false, 3, 3},
      {"single sphere", {QNT3DGeomObject::OBJ_INT_SPHERE}, 0, false, 3, 3},
      {"single line", {QNT3DGeomObject::OBJ_INT_LINE}, 0, false, 12, 7 + 6},
      {"single line, translation only", {QNT3DGeomObject::OBJ_INT_LINE}, 1, false, 3, 3},
      {"two points", {QNT3DGeomObject::OBJ_INT_POINT, QNT3DGeomObject::OBJ_INT_POINT}, 0, false, 12, 7 + 6},
      {"two points, translation only", {QNT3DGeomObject::OBJ_INT_POINT, QNT3DGeomObject::OBJ_INT_POINT}, 1, false, 3,
       6},
      {"fixed plane", {QNT3DGeomObject::OBJ_INT_PLANE}, 0, true, 12, 1},
  };
  for (Case const& c : cases) {
    GeometryFixture f;
    f.addSet(c.fixed);
    for (unsigned int k = 0; k < c.kinds.size(); ++k) f.add(c.kinds[k], 0, Math3Point(k, 1.0, 2.0));
    QNT3DCM12var model(&f.geometry, c.translationOnly, f.options);
    ASSERT_EQ(model.build(), 0) << c.name;
    EXPECT_EQ(model.is3VarsRS(0), c.unknowns == 3 ? 1 : 0) << c.name;
    unsigned int own = 0;
    for (unsigned int k = 0; k < c.kinds.size(); ++k) own += f.geometry.getObjectInt(k)->CMGetVarNum(c.translationOnly);
    EXPECT_EQ(model.getVarsNumber(), c.unknowns + own) << c.name;
    EXPECT_EQ(model.getSystemOfEquations()->getNumberOfEqs(), c.equations) << c.name;
  }
  GeometryFixture f;
  EXPECT_EQ(QNT3DCM12var(&f.geometry, 0, f.options).is3VarsRS(0), 0);
}

// Two rigid bodies of two points each; the free one must turn to meet two distances from fixed
// points. Its matrix comes back a rotation and its own points keep their distance.
TEST_F(TwelveVariableModel, FreeBodyTurnsToMeetTwoDistances) {
  addSet(true);
  addSet();
  unsigned int const o = addPoint(0, Math3Point(0.0, 0.0, 0.0));
  unsigned int const q = addPoint(0, Math3Point(12.0, 6.0, 0.0));
  unsigned int const a = addPoint(1, Math3Point(10.3, 0.2, 0.0));
  unsigned int const b = addPoint(1, Math3Point(10.3, 5.2, 0.0));
  distance(o, a, 10.0);
  distance(q, b, 3.0);

  QNT3DCM12var model(&geometry, 0, options);
  ASSERT_EQ(model.build(), 0);
  EXPECT_EQ(model.getVarsNumber(), 12u + 12u + 4u * 3u);
  EXPECT_EQ(model.getSystemOfEquations()->getNumberOfEqs(), 7 + 6 + 2);
  std::vector<double> x;
  EXPECT_EQ(solveAndApply(model, geometry, &x), 0);
  EXPECT_NEAR(distanceBetween(geometry, o, a), 10.0, 1e-6);
  EXPECT_NEAR(distanceBetween(geometry, q, b), 3.0, 1e-6);
  EXPECT_NEAR(distanceBetween(geometry, a, b), 5.0, 1e-9);
  QNT3DSolution solution;
  solution.Init(&geometry);
  ASSERT_NE(model.fillSolution(solution, x.data(), 0), 0);
  EXPECT_LT(orthonormalityError(solution[1].getMatrix()), 1e-14);
}

// A fixed twelve-unknown set: the determinant and row conditions are not generated, every one
// of its unknowns stays in the system and is replaced by its start value wherever it occurred.
TEST_F(TwelveVariableModel, FixedSetKeepsItsUnknownsFixedInEveryEquation) {
  addSet(true);
  addSet();
  unsigned int const a = addPoint(0, Math3Point(0.0, 0.0, 0.0));
  addPoint(0, Math3Point(1.0, 0.0, 0.0));
  unsigned int const b = addPoint(1, Math3Point(5.0, 0.0, 0.0));
  distance(a, b, 4.0);
  QNT3DCM12var model(&geometry, 0, options);
  ASSERT_EQ(model.build(), 0);
  QNT3DEquations const& system = *model.getSystemOfEquations();
  EXPECT_EQ(model.getVarsNumber(), 12u + 3u + 9u);
  for (unsigned int v = 0; v < 12; ++v) EXPECT_FALSE(occurs(system, v)) << v;
  for (unsigned int v = 15; v < 21; ++v) EXPECT_FALSE(occurs(system, v)) << v;
  for (unsigned int v = 0; v < 12; ++v) EXPECT_EQ(system.getStartPoint(v), v % 4 == 0 && v < 9 ? 1.0 : 0.0) << v;
  EXPECT_EQ(solveAndApply(model, geometry), 0);
  EXPECT_NEAR(distanceBetween(geometry, a, b), 4.0, 1e-6);
  EXPECT_EQ(geometry.getObject(a)->point().getDistanceTo(Math3Point()), 0.0);
}

// A fixed degenerate plane holds all its own unknowns by its fixation equation (n . (x - p) =
// 0 with a normal below the pivot threshold): its kind names the range 0..2 in translation-only
// mode and 0..5 otherwise, and the last unknown of the range is fixed too.
TEST_F(TwelveVariableModel, FixationRangeIncludesItsLastUnknown) {
  for (unsigned char translationOnly = 0; translationOnly < 2; ++translationOnly) {
    GeometryFixture f;
    f.addSet(true);
    unsigned int const plane =
        f.add(QNT3DGeomObject::OBJ_INT_PLANE, 0, Math3Point(1.0, 2.0, 3.0), Math3Vector(4e-9, 5e-9, 6e-9));
    QNT3DCM12var model(&f.geometry, translationOnly, f.options);
    ASSERT_EQ(model.build(), 0);
    QNT3DEquations const& system = *model.getSystemOfEquations();
    ASSERT_EQ(system.getNumberOfEqs(), 1);
    unsigned int from = 9, to = 9;
    ASSERT_TRUE(f.geometry.getObjectInt(plane)->CMGetFixedVars(translationOnly, from, to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, translationOnly ? 2u : 5u);
    unsigned int const first = static_cast<unsigned int>(f.geometry.getObjectInt(plane)->getEquationFirstVarIdx());
    for (unsigned int k = 0; k < 3; ++k) EXPECT_FALSE(occurs(system, first + k)) << k;
    double const zero[64] = {0.0};
    // Everything substituted: the equation is the constant n . p - n . p.
    EXPECT_NEAR(system.getEquation(0)->eval(zero), 0.0, 1e-20);
  }
}

// A fixed variable keeps its unknown, fixed wherever it occurs.
TEST_F(TwelveVariableModel, FixedVariableIsSubstituted) {
  addSet(true);
  addSet();
  unsigned int const a = addPoint(0, Math3Point());
  unsigned int const b = addPoint(1, Math3Point(3.0, 0.0, 0.0));
  geometry.addVariable(2.0, 1);
  distance(a, b, 0.0)->setVariable(0, geometry.getVariable(0));
  QNT3DCM12var model(&geometry, 0, options);
  ASSERT_EQ(model.build(), 0);
  EXPECT_EQ(model.getVariableShift(0), 12);
  EXPECT_EQ(model.getVarsNumber(), 13u);
  EXPECT_FALSE(occurs(*model.getSystemOfEquations(), 12));
  EXPECT_EQ(solveAndApply(model, geometry), 0);
  EXPECT_NEAR(distanceBetween(geometry, a, b), 2.0, 1e-6);
}

// A free variable solved with the geometry: its value comes back through the solution.
TEST_F(TwelveVariableModel, FreeVariableIsSolvedAndWrittenBack) {
  addSet(true);
  addSet(true);
  unsigned int const a = addPoint(0, Math3Point());
  unsigned int const b = addPoint(1, Math3Point(3.0, 4.0, 0.0));
  geometry.addVariable(4.0, 0);
  distance(a, b, 0.0)->setVariable(0, geometry.getVariable(0));
  QNT3DCM12var model(&geometry, 0, options);
  ASSERT_EQ(model.build(), 0);
  EXPECT_EQ(solveAndApply(model, geometry), 0);
  EXPECT_NEAR(std::fabs(geometry.getVariable(0)->value()), 5.0, 1e-6);
}

// A positive white-box variable that occurs linearly gets a slack: one unknown and one equation
// more. The model reads the constraint's variable through the constant form.
TEST_F(TwelveVariableModel, PositiveVariableGetsASlackThroughTheConstantForm) {
  struct Case {
    char const* name;
    int form;  // 0 both forms, 1 constant form only, 2 modifiable form only
    bool positive;
    unsigned int slacks;
  };
  Case const cases[] = {
      {"both forms, positive", 0, true, 1},
      {"constant form only", 1, true, 1},
      {"modifiable form only", 2, true, 0},
      {"not positive", 0, false, 0},
  };
  for (Case const& c : cases) {
    GeometryFixture f;
    f.addSet(true);
    f.addSet();
    unsigned int const a = f.addPoint(0, Math3Point());
    unsigned int const b = f.addPoint(1, Math3Point(3.0, 4.0, 0.0));
    f.geometry.addVariable(25.0, 0);
    TestCMDistance* constraint = nullptr;
    if (c.form == 0) constraint = f.distance(a, b, 0.0);
    if (c.form == 1) constraint = f.distance<cartesiantest::TestCMDistanceConstVariable>(a, b, 0.0);
    if (c.form == 2) constraint = f.distance<cartesiantest::TestCMDistanceModifiableVariable>(a, b, 0.0);
    constraint->setVariable(0, f.geometry.getVariable(0));
    constraint->positive = c.positive;
    constraint->linearVariable = true;
    QNT3DCM12var model(&f.geometry, 0, f.options);
    ASSERT_EQ(model.build(), 0) << c.name;
    unsigned int const before = 13;
    EXPECT_EQ(model.getVarsNumber(), before + c.slacks) << c.name;
    EXPECT_EQ(model.getSystemOfEquations()->getNumberOfEqs(), 4 + static_cast<int>(c.slacks)) << c.name;
  }
}

// Every step that fails inside generation discards the half-built system.
TEST_F(TwelveVariableModel, FailedBuildLeavesNoSystem) {
  addSet(true);
  addSet();
  unsigned int const a = addPoint(0, Math3Point());
  unsigned int const b = addPoint(1, Math3Point(3.0, 0.0, 0.0));
  TestCMDistance* constraint = distance(a, b, 2.0);
  QNT3DCM12var model(&geometry, 0, options);
  ASSERT_EQ(model.build(), 0);
  QNT3DEquations const* first = model.getSystemOfEquations();
  ASSERT_NE(first, nullptr);
  constraint->refuse = true;
  EXPECT_EQ(model.build(), 1);
  EXPECT_EQ(model.getSystemOfEquations(), nullptr);
  EXPECT_EQ(model.getVarsNumber(), 0u);

  // A line in a free set cannot be placed with a null direction.
  GeometryFixture f;
  f.addSet();
  f.add(QNT3DGeomObject::OBJ_INT_LINE, 0, Math3Point(), Math3Vector(0.0, 0.0, 0.0));
  QNT3DCM12var lineModel(&f.geometry, 0, f.options);
  EXPECT_EQ(lineModel.build(), 1);
  EXPECT_EQ(lineModel.getSystemOfEquations(), nullptr);

  QNT3DCM12var none(nullptr, 0, options);
  EXPECT_EQ(none.build(), 1);
  for (int (QNT3DCM12var::*step)() : {&QNT3DCM12var::genRigidSetEquations, &QNT3DCM12var::genObjectsEquations,
                                      &QNT3DCM12var::genVariablesEquations, &QNT3DCM12var::genConstraintsEquations,
                                      &QNT3DCM12var::fixVariables, &QNT3DCM12var::addPositiveVariablesIneqs})
    EXPECT_EQ((none.*step)(), 1);
}

// Each build discards the system of the one before and takes the unknowns afresh, and an old
// parameter position cannot survive into a build that gives the object none.
TEST_F(TwelveVariableModel, RebuildStartsAfresh) {
  addSet(true);
  addSet();
  unsigned int const a = addPoint(0, Math3Point());
  unsigned int const b = addPoint(1, Math3Point(3.0, 0.0, 0.0));
  TestCMDistance* constraint = distance(a, b, 2.0);
  constraint->helpUnknowns = 2;
  geometry.getObjectInt(b)->setEquationFirstParIdx(QNT3DEquationVariable(5));
  QNT3DCM12var model(&geometry, 0, options);
  ASSERT_EQ(model.build(), 0);
  EXPECT_EQ(model.getFreeFormParametersShift(b), -1);
  EXPECT_EQ(constraint->getEquationFirstVarIdx(), 12);
  EXPECT_EQ(model.getVarsNumber(), 14u);
  ASSERT_EQ(model.build(), 0);
  EXPECT_EQ(model.getVarsNumber(), 14u);
  EXPECT_EQ(model.getSystemOfEquations()->getNumberOfEqs(), 3 + 1 + 2);
}

// A free radius takes the parameter unknowns r and s; the solved r comes back as the sphere's
// parameter through the solution.
TEST_F(TwelveVariableModel, FreeRadiusIsReadBackIntoTheSolution) {
  addSet(true);
  unsigned int const sphere = add(QNT3DGeomObject::OBJ_INT_SPHERE, 0, Math3Point());
  QNT3DObjIntSphere* s = static_cast<QNT3DObjIntSphere*>(geometry.getObjectInt(sphere));
  s->setRadius(4.0);
  s->fixRadius(0);
  ASSERT_EQ(s->getNbOfObjectParams(), 1u);
  QNT3DCM12var model(&geometry, 0, options);
  ASSERT_EQ(model.build(), 0);
  long const r = model.getFreeFormParametersShift(sphere);
  ASSERT_GE(r, 0);
  std::vector<double> x(model.getVarsNumber(), 0.0);
  x[r] = 6.5;
  QNT3DSolution solution;
  solution.Init(&geometry);
  ASSERT_NE(model.fillSolution(solution, x.data(), 0), 0);
  ASSERT_EQ(solution.getParamsOfObject(sphere).Count(), 1u);
  EXPECT_EQ(solution.getParamsOfObject(sphere)[0], 6.5);
}

// In translation-only mode the distance can still be met by moving the point.
TEST_F(TwelveVariableModel, TranslationOnlyModeSolvesWithThreeUnknownsPerSet) {
  addSet(true);
  addSet();
  unsigned int const a = addPoint(0, Math3Point());
  unsigned int const b = addPoint(1, Math3Point(10.5, 0.0, 0.0));
  unsigned int const c = addPoint(1, Math3Point(10.5, 1.0, 0.0));
  distance(a, b, 10.0);
  QNT3DCM12var model(&geometry, 1, options);
  ASSERT_EQ(model.build(), 0);
  EXPECT_EQ(model.getVarsNumber(), 3u + 3u + 9u);
  EXPECT_EQ(solveAndApply(model, geometry), 0);
  EXPECT_NEAR(distanceBetween(geometry, a, b), 10.0, 1e-6);
  Math3Vector const along = geometry.getObject(c)->point() - geometry.getObject(b)->point();
  EXPECT_NEAR(along.getY(), 1.0, 1e-12);
}

// Solution reading: identity and translation for three unknowns; for twelve the matrix made a
// rotation again and, with the centre flag, the translation read as the move of the centre.
// Built to solve, the model reads a set's translation unknowns as the move of its centre,
// whatever the centre flag; built for moving, as the translation of the motion unless the flag
// asks for the centre.
TEST_F(TwelveVariableModel, FillSolutionReadsMotions) {
  addSet();
  addSet();
  addPoint(0, Math3Point(1.0, 0.0, 0.0));
  addPoint(0, Math3Point(3.0, 0.0, 0.0));
  addPoint(1, Math3Point(5.0, 5.0, 5.0));
  for (bool const forMoving : {false, true}) {
    QNT3DCM12var model(&geometry, 0, options);
    CVectorImp_int const none(1, 1, 1);
    ASSERT_EQ(forMoving ? model.buildMUC(none) : model.build(), 0);
    Math3Vector const c = model.getRigidSetCenter(0);
    EXPECT_EQ(c.getX(), 2.0);
    EXPECT_EQ(model.getRigidSetCenter(7).getNorm(), 0.0);
    std::vector<double> x(model.getSystemOfEquations()->getStartPointsArray(),
                          model.getSystemOfEquations()->getStartPointsArray() + model.getVarsNumber());
    QNT3DSolution solution;
    solution.Init(&geometry);
    ASSERT_EQ(model.fillSolution(solution, x.data(), 1), 1);
    EXPECT_TRUE(solution[0].isMatrixIdentical());
    EXPECT_TRUE(solution[0].isVectorNull());

    // A quarter turn about z, slightly off orthonormal, translation (1, 2, 3); the second set moves by (7, 8, 9).
    double const e = 1e-7;
    double const turn[9] = {e, -1.0, 0.0, 1.0, e, 0.0, 0.0, 0.0, 1.0 + e};
    for (int k = 0; k < 9; ++k) x[k] = turn[k];
    x[9] = 1.0, x[10] = 2.0, x[11] = 3.0;
    x[12] = 7.0, x[13] = 8.0, x[14] = 9.0;
    for (unsigned char centre = 0; centre < 2; ++centre) {
      ASSERT_EQ(model.fillSolution(solution, x.data(), centre), 1);
      QNT3DTransformation const& motion = solution[0];
      EXPECT_LT(orthonormalityError(motion.getMatrix()), 1e-15);
      bool const aboutCentre = centre != 0 || !forMoving;
      Math3Vector const expected = aboutCentre ? Math3Vector(1.0 + 2.0, 2.0 - 2.0, 3.0) : Math3Vector(1.0, 2.0, 3.0);
      EXPECT_NEAR((motion.getVector() - expected).getNorm(), 0.0, 1e-6) << int(centre) << forMoving;
      EXPECT_TRUE(solution[1].isMatrixIdentical());
      EXPECT_EQ(solution[1].getVector().getY(), 8.0);
    }
    // The centre moves by the translation exactly.
    Math3Point const moved = solution[0] * Math3Point(c);
    EXPECT_NEAR(moved.getDistanceTo(Math3Point(2.0 + 1.0, 2.0, 3.0)), 0.0, 1e-14);
    EXPECT_EQ(model.fillSolution(solution, nullptr, 0), 0);

    // A solution with a motion the model has no unknowns for cannot be read.
    QNT3DSolution wider(3, 0, 0, 3);
    wider.GetTransformations().Init(3);
    EXPECT_EQ(model.fillSolution(wider, x.data(), 0), 0);
  }
}

// Built to solve, a set's translation unknowns are the move of its centre, far from the origin
// as near it: a quarter turn with them null satisfies every equation with the objects turned
// about the centre, and the solution read back moves them there.
TEST_F(TwelveVariableModel, ASolvingBuildTurnsASetAboutItsCentre) {
  addSet();
  Math3Point const points[2] = {Math3Point(101.0, 100.0, 100.0), Math3Point(99.0, 100.0, 102.0)};
  for (Math3Point const& p : points) addPoint(0, p);
  QNT3DCM12var model(&geometry, 0, options);
  ASSERT_EQ(model.build(), 0);
  Math3Vector const c = model.getRigidSetCenter(0);
  EXPECT_EQ(c.getZ(), 101.0);
  QNT3DEquations const& system = *model.getSystemOfEquations();
  std::vector<double> x(model.getVarsNumber(), 0.0);
  double const quarter[9] = {0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};
  for (int k = 0; k < 9; ++k) x[k] = quarter[k];
  QNT3x3Matrix const R(0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0);
  Math3Point turned[2];
  for (unsigned int i = 0; i < 2; ++i) {
    turned[i] = Math3Point(c) + R * (points[i] - Math3Point(c));
    unsigned int const f = static_cast<unsigned int>(geometry.getObjectInt(i)->getEquationFirstVarIdx());
    for (int k = 0; k < 3; ++k) x[f + k] = turned[i].getCoord(k);
  }
  for (int e = 0; e < system.getNumberOfEqs(); ++e) EXPECT_NEAR(system.getEquation(e)->eval(x.data()), 0.0, 1e-12) << e;
  QNT3DSolution solution;
  solution.Init(&geometry);
  ASSERT_EQ(model.fillSolution(solution, x.data(), 0), 1);
  for (unsigned int i = 0; i < 2; ++i) EXPECT_LT((solution[0] * points[i]).getDistanceTo(turned[i]), 1e-12) << i;
}

// The smallest steps from the start: a point 6 from a fixed point that wants to be 5 from it
// moves straight towards it, 1, the least any solution moves it.
TEST_F(TwelveVariableModel, LeastStepsFindTheNearestSolution) {
  addSet(true);
  addSet();
  unsigned int const fixedPoint = addPoint(0, Math3Point(0.0, 0.0, 0.0));
  unsigned int const moving = addPoint(1, Math3Point(6.0, 0.0, 0.0));
  ASSERT_NE(distance(fixedPoint, moving, 5.0), nullptr);
  QNT3DCM12var model(&geometry, 0, options);
  std::vector<double> x(12, 0.0);
  EXPECT_EQ(model.solveByLeastSteps(x.data(), nullptr, nullptr), 1) << "no system yet";
  ASSERT_EQ(model.build(), 0);
  x.assign(model.getVarsNumber(), 0.0);
  EXPECT_EQ(model.solveByLeastSteps(nullptr, nullptr, nullptr), 1);
  ASSERT_EQ(model.solveByLeastSteps(x.data(), nullptr, nullptr), 0);
  QNT3DSolution solution;
  solution.Init(&geometry);
  ASSERT_EQ(model.fillSolution(solution, x.data(), 0), 1);
  ASSERT_NE(geometry.applySolution(solution), 0);
  EXPECT_NEAR(geometry.getObject(moving)->point().getDistanceTo(Math3Point(5.0, 0.0, 0.0)), 0.0, 1e-6);
  EXPECT_EQ(geometry.getObject(fixedPoint)->point().getDistanceTo(Math3Point(0.0, 0.0, 0.0)), 0.0);
  auto interrupted = [](void*) { return 1; };
  EXPECT_EQ(model.solveByLeastSteps(x.data(), interrupted, nullptr), 2);
}

// Help values come from the constraint's own unknowns; a missing record stops the filling.
TEST_F(TwelveVariableModel, HelpPointsAreFilledFromTheConstraints) {
  addSet(true);
  addSet();
  unsigned int const a = addPoint(0, Math3Point(1.0, 2.0, 3.0));
  unsigned int const b = addPoint(1, Math3Point(3.0, 0.0, 0.0));
  TestCMDistance* constraint = distance(a, b, 2.0);
  constraint->helpUnknowns = 3;
  QNT3DCM12var model(&geometry, 0, options);
  ASSERT_EQ(model.build(), 0);
  std::vector<double> x(model.getVarsNumber(), 0.0);
  long const h = constraint->getEquationFirstVarIdx();
  for (int k = 0; k < 3; ++k) x[h + k] = 10.0 + k;
  QNT3DSolution solution;
  solution.Init(&geometry);
  ASSERT_EQ(model.fillSolution(solution, x.data(), 0), 1);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(solution.GetHelpPoint(0)->first[k], 10.0 + k);

  double help[6] = {0.0}, aux[6] = {0.0};
  QNT3DHelpAuxValue record(help, aux);
  EXPECT_EQ(model.fillHelpPoint(0, x.data(), record), 0);
  EXPECT_EQ(help[2], 12.0);
  EXPECT_EQ(model.fillHelpPoint(1, x.data(), record), 1);
  EXPECT_EQ(model.fillHelpPoint(0, nullptr, record), 1);
  EXPECT_EQ(QNT3DCM12var(nullptr, 0, options).fillHelpPoint(0, x.data(), record), 1);
}

// Moving under constraints: a translation-only build that fails is given up for good for a
// twelve-unknown one, which the heuristics learn from getTranslationOnly.
TEST_F(TwelveVariableModel, BuildForMovingFallsBackToTwelveUnknowns) {
  addSet(true);
  addSet();
  unsigned int const a = addPoint(0, Math3Point());
  unsigned int const b = addPoint(1, Math3Point(3.0, 0.0, 0.0));
  addPoint(1, Math3Point(3.0, 1.0, 0.0));
  TestCMDistance* constraint = distance(a, b, 2.0);
  constraint->refuseTranslationOnly = true;
  CVectorImp_int moved(2, 2, 1);
  moved.Add(b);

  QNT3DCM12var plain(&geometry, 1, options);
  EXPECT_EQ(plain.build(), 1);
  EXPECT_EQ(plain.getTranslationOnly(), 1);
  EXPECT_EQ(plain.isGenerateMUC(), 0);

  QNT3DCM12var model(&geometry, 1, options);
  EXPECT_EQ(model.buildMUC(moved), 0);
  EXPECT_EQ(model.getTranslationOnly(), 0);
  EXPECT_EQ(model.isGenerateMUC(), 1);
  EXPECT_EQ(model.getVarsNumber(), 3u + 12u + 9u);
  // The plain build, then the refused translation-only and the twelve-unknown builds.
  EXPECT_EQ(constraint->built, 3);

  constraint->refuse = true;
  QNT3DCM12var refused(&geometry, 1, options);
  EXPECT_EQ(refused.buildMUC(moved), 1);
  EXPECT_EQ(refused.getSystemOfEquations(), nullptr);
  EXPECT_EQ(refused.setTranslationOnly(1), 0);
  EXPECT_EQ(refused.getTranslationOnly(), 1);
}

// The objective pulls each moved item to its target: it vanishes exactly at the targets of the
// moved items' unknowns and is positive away from them.
class MovingObjective : public TwelveVariableModel {
protected:
  void SetUp() override {
    addSet();
    addSet();
    addPoint(0, Math3Point(1.0, 0.0, 0.0));
    addPoint(0, Math3Point(3.0, 0.0, 0.0));
    addPoint(1, Math3Point(5.0, 5.0, 5.0));
    target.setMatrix(QNT3x3Matrix(0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0), 0);
    target.setVector(1.0, 2.0, 3.0);
    targets.Init(1);
    targets[0] = target;
  }
  double valueAt(QNT3DEquationQuadratic const& objective, std::vector<double> const& x) const {
    return objective.eval(x.data());
  }

  QNT3DTransformation target;
  QNT3DTransformations targets{1};
  // The model does not read the moving process (its class belongs to the moving heuristics);
  // any object stands for it.
  alignas(16) char storage[64] = {};
  QNT3DMUCProcess const* process = reinterpret_cast<QNT3DMUCProcess const*>(storage);
};

TEST_F(MovingObjective, RigidSetTargetsAreItsMatrixAndTheMoveOfItsCentre) {
  for (unsigned char muc = 0; muc < 2; ++muc) {
    QNT3DCM12var model(&geometry, 0, options);
    CVectorImp_int moved(2, 2, 1);
    moved.Add(static_cast<int>(geometry.getNbOfObjects()));  // rigid set 0
    ASSERT_EQ(muc ? model.buildMUC(moved) : model.build(), 0);
    unsigned int const n = model.getVarsNumber();
    std::unique_ptr<QNT3DEquationQuadratic> objective(QNT3DCreateEquationQuadratic(n));
    ASSERT_EQ(model.buildMUCobjectiveFunction(moved, targets, objective.get(), *process), 1);
    std::vector<double> x(n, 0.5);
    double const expected[12] = {0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 2.0, 3.0};
    for (int k = 0; k < 12; ++k) x[k] = expected[k];
    // Centre (2, 0, 0) turned to (0, 2, 0) and moved by (1, 2, 3): the centre moves by (-1, 4, 3).
    if (muc) x[9] = -1.0, x[10] = 4.0, x[11] = 3.0;
    EXPECT_NEAR(valueAt(*objective, x), 0.0, 1e-12) << int(muc);
    x[10] += 0.5;
    EXPECT_NEAR(valueAt(*objective, x), 0.25, 1e-12) << int(muc);
  }
}

TEST_F(MovingObjective, SinglePointSetTargetIsTheMoveOfItsCentre) {
  QNT3DCM12var model(&geometry, 0, options);
  ASSERT_EQ(model.build(), 0);
  CVectorImp_int moved(2, 2, 1);
  moved.Add(static_cast<int>(geometry.getNbOfObjects()) + 1);  // rigid set 1, a single point
  std::unique_ptr<QNT3DEquationQuadratic> objective(QNT3DCreateEquationQuadratic(model.getVarsNumber()));
  ASSERT_EQ(model.buildMUCobjectiveFunction(moved, targets, objective.get(), *process), 1);
  std::vector<double> x(model.getVarsNumber(), 0.0);
  long const s = model.getSolutionShift(1);
  // (5, 5, 5) goes to (-5 + 1, 5 + 2, 5 + 3).
  x[s] = -9.0, x[s + 1] = 2.0, x[s + 2] = 3.0;
  EXPECT_NEAR(valueAt(*objective, x), 0.0, 1e-12);
}

TEST_F(MovingObjective, ObjectTargetIsItsMovedPosition) {
  QNT3DCM12var model(&geometry, 0, options);
  ASSERT_EQ(model.build(), 0);
  CVectorImp_int moved(2, 2, 1);
  moved.Add(1);  // the point (3, 0, 0)
  std::unique_ptr<QNT3DEquationQuadratic> objective(QNT3DCreateEquationQuadratic(model.getVarsNumber()));
  ASSERT_EQ(model.buildMUCobjectiveFunction(moved, targets, objective.get(), *process), 1);
  std::vector<double> x(model.getVarsNumber(), 0.0);
  long const f = geometry.getObjectInt(1)->getEquationFirstVarIdx();
  x[f] = 1.0, x[f + 1] = 5.0, x[f + 2] = 3.0;
  EXPECT_NEAR(valueAt(*objective, x), 0.0, 1e-12);
  x[f] = 2.0;
  EXPECT_NEAR(valueAt(*objective, x), 1.0, 1e-12);
}

TEST_F(MovingObjective, EmptyListAddsNothingAndBadItemsFail) {
  QNT3DCM12var model(&geometry, 0, options);
  ASSERT_EQ(model.build(), 0);
  std::unique_ptr<QNT3DEquationQuadratic> objective(QNT3DCreateEquationQuadratic(model.getVarsNumber()));
  CVectorImp_int moved(2, 2, 1);
  EXPECT_EQ(model.buildMUCobjectiveFunction(moved, targets, objective.get(), *process), 1);
  std::vector<double> x(model.getVarsNumber(), 3.0);
  EXPECT_EQ(valueAt(*objective, x), 0.0);
  for (int item : {-1, 5, 9}) {
    CVectorImp_int bad(2, 2, 1);
    bad.Add(item);
    EXPECT_EQ(model.buildMUCobjectiveFunction(bad, targets, objective.get(), *process), 0) << item;
  }
  // More moved items than targets.
  moved.Add(0);
  moved.Add(1);
  EXPECT_EQ(model.buildMUCobjectiveFunction(moved, targets, objective.get(), *process), 0);
  EXPECT_EQ(QNT3DCM12var(nullptr, 0, options).buildMUCobjectiveFunction(moved, targets, objective.get(), *process),
            0);
  EXPECT_EQ(model.generateRSObjFunction(2, &target, objective.get()), 1);
  EXPECT_EQ(model.generateObjFunction(nullptr, 0, objective.get(), nullptr), 1);
}

// What this model does not offer it reports as absent.
TEST_F(TwelveVariableModel, ServicesOfTheReducedModelAreAbsent) {
  addSet();
  addPoint(0, Math3Point());
  QNT3DCM12var model(&geometry, 0, options);
  EXPECT_EQ(model.buildDiag(), 1);
  EXPECT_EQ(model.getSystemOfEquations(), nullptr);
  CVectorImp_int items(1, 1, 1), a(1, 1, 1), t(1, 1, 1), r(1, 1, 1);
  double* values = nullptr;
  unsigned int count = 0;
  EXPECT_EQ(model.getMUCtargetParameters(items, nullptr, values, a, t, r, count), 0);
  CVectorImp_QNTBool flags(1, 1, 1);
  EXPECT_EQ(model.getVariableType(flags), 0);
  double point[3] = {0.0}, step[3] = {0.0};
  EXPECT_EQ(model.convertRotationsToTranslations(point, point, 0, step), 0);
  double x[3] = {0.0}, discrepancy = 0.0;
  EXPECT_EQ(model.solveSystemOfEquations(nullptr, x, &discrepancy, nullptr, nullptr), 1);
  ASSERT_EQ(model.build(), 0);
  EXPECT_EQ(model.solveSystemOfEquations(nullptr, nullptr, &discrepancy, nullptr, nullptr), 1);
}

// The constraint classes of points, lines and planes between a fixed object and one alone in a
// free rigid set (three unknowns for a point, twelve for a line or plane), each starting a few
// per cent off: the solve meets the constraint by the class's own measure and by one computed
// here from the solved objects.
struct EndToEndCase {
  char const* name;
  QNT3DGeomConstraint::ConstraintType type;
  QNT3DGeomObject::ObjectType fixedKind;
  Math3Point fixedPoint;
  Math3Vector fixedVector;
  QNT3DGeomObject::ObjectType movingKind;
  Math3Point movingPoint;
  Math3Vector movingVector;
  double value;
  // The measured value; and a second quantity that must vanish (0 where there is none).
  double (*measure)(QNT3DGeomObject const& fixed, QNT3DGeomObject const& moving);
  double (*vanishing)(QNT3DGeomObject const& fixed, QNT3DGeomObject const& moving);
};

double pointPoint(QNT3DGeomObject const& a, QNT3DGeomObject const& b) { return a.point().getDistanceTo(b.point()); }
double pointToLine(QNT3DGeomObject const& a, QNT3DGeomObject const& b) {
  return QNT3DCalcPointLineDistance(a.point(), b.point(), b.vector());
}
double pointToPlane(QNT3DGeomObject const& a, QNT3DGeomObject const& b) {
  return std::fabs(QNT3DCalcPointPlaneDistance(a.point(), b.point(), b.vector(), 0.0));
}
double lineToLine(QNT3DGeomObject const& a, QNT3DGeomObject const& b) {
  return QNT3DCalcLineLineDistance(a.point(), a.vector(), b.point(), b.vector(), QNT3DTolerances());
}
double linePointToPlane(QNT3DGeomObject const& a, QNT3DGeomObject const& b) { return pointToPlane(a, b); }
double planeToPlane(QNT3DGeomObject const& a, QNT3DGeomObject const& b) { return pointToPlane(b, a); }
double angleBetween(QNT3DGeomObject const& a, QNT3DGeomObject const& b) {
  return QNT3DCalcAngle(a.vector(), b.vector(), 1e-12);
}
// The sine of the angle between two directions.
double notParallel(QNT3DGeomObject const& a, QNT3DGeomObject const& b) {
  return (a.vector() ^ b.vector()).getNorm() / (a.vector().getNorm() * b.vector().getNorm());
}
// The cosine of the angle between a direction and a normal.
double notAcross(QNT3DGeomObject const& a, QNT3DGeomObject const& b) {
  return std::fabs(a.vector() * b.vector()) / (a.vector().getNorm() * b.vector().getNorm());
}
double none(QNT3DGeomObject const&, QNT3DGeomObject const&) { return 0.0; }

double const PI = 3.141592653589793;
QNT3DGeomObject::ObjectType const POINT = QNT3DGeomObject::OBJ_INT_POINT;
QNT3DGeomObject::ObjectType const LINE = QNT3DGeomObject::OBJ_INT_LINE;
QNT3DGeomObject::ObjectType const PLANE = QNT3DGeomObject::OBJ_INT_PLANE;
Math3Vector const X(1.0, 0.0, 0.0), Z(0.0, 0.0, 1.0);

EndToEndCase const END_TO_END[] = {
    {"point-point distance", QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, POINT, Math3Point(1.0, 2.0, 3.0), Z, POINT,
     Math3Point(7.3, 10.4, 3.0), Z, 10.0, pointPoint, none},
    {"point-line distance", QNT3DGeomConstraint::CON_POINT_LINE_DISTANCE, POINT, Math3Point(), Z, LINE,
     Math3Point(0.0, 4.2, 0.0), X, 4.0, pointToLine, none},
    {"point-plane distance", QNT3DGeomConstraint::CON_POINT_PLANE_DISTANCE, POINT, Math3Point(), Z, PLANE,
     Math3Point(0.0, 0.0, 3.15), Z, 3.0, pointToPlane, none},
    {"line-line distance", QNT3DGeomConstraint::CON_LINE_LINE_DISTANCE, LINE, Math3Point(), X, LINE,
     Math3Point(0.0, 0.0, 5.25), Math3Vector(0.0, 1.0, 0.0), 5.0, lineToLine, none},
    {"line-plane distance", QNT3DGeomConstraint::CON_LINE_PLANE_DISTANCE, LINE, Math3Point(), X, PLANE,
     Math3Point(0.0, 0.0, 2.1), Math3Vector(0.03, 0.0, 1.0), 2.0, linePointToPlane, notAcross},
    {"plane-plane distance", QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE, PLANE, Math3Point(), Z, PLANE,
     Math3Point(0.0, 0.0, 2.1), Math3Vector(0.02, 0.0, 1.0), 2.0, planeToPlane, notParallel},
    {"line-line angle", QNT3DGeomConstraint::CON_LINE_LINE_ANGLE, LINE, Math3Point(), X, LINE,
     Math3Point(0.0, 0.0, 1.0), Math3Vector(std::cos(PI * 33 / 180), std::sin(PI * 33 / 180), 0.0), PI / 6,
     angleBetween, none},
    {"line-line parallelism", QNT3DGeomConstraint::CON_LINE_LINE_PARALLELISM, LINE, Math3Point(), X, LINE,
     Math3Point(0.0, 1.0, 0.0), Math3Vector(1.0, 0.05, 0.02), 0.0, none, notParallel},
    {"line-line perpendicularity", QNT3DGeomConstraint::CON_LINE_LINE_PERPENDICULARITY, LINE, Math3Point(), X, LINE,
     Math3Point(0.0, 1.0, 0.0), Math3Vector(0.05, 1.0, 0.0), PI / 2, angleBetween, none},
    {"point-line coincidence", QNT3DGeomConstraint::CON_POINT_LINE_COINCIDENCE, POINT, Math3Point(0.0, 0.1, 0.0), Z,
     LINE, Math3Point(), X, 0.0, pointToLine, none},
    {"line-line coincidence", QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE, LINE, Math3Point(), X, LINE,
     Math3Point(0.0, 0.1, 0.0), Math3Vector(1.0, 0.04, 0.0), 0.0, lineToLine, notParallel},
};

class TwelveVariableEndToEnd : public ::testing::TestWithParam<EndToEndCase> {};

TEST_P(TwelveVariableEndToEnd, ConstraintBetweenRigidSetsSolves) {
  EndToEndCase const& c = GetParam();
  GeometryFixture f;
  f.addSet(true);
  f.addSet();
  unsigned int const fixed = f.add(c.fixedKind, 0, c.fixedPoint, c.fixedVector);
  unsigned int const moving = f.add(c.movingKind, 1, c.movingPoint, c.movingVector);
  ASSERT_NE(f.geometry.normalizeObjects(), 0);
  double const value[2] = {c.value, 0.0};
  ASSERT_NE(f.geometry.addConstraint(c.type, fixed, moving, 0, 0, 0, 0, 0, -1, value, 0), nullptr);
  EXPECT_GT(f.geometry.calcDiscrepancy(0), 1.0);

  QNT3DCM12var model(&f.geometry, 0, f.options);
  ASSERT_EQ(model.build(), 0);
  EXPECT_EQ(model.is3VarsRS(1), c.movingKind == POINT ? 1 : 0);
  EXPECT_EQ(solveAndApply(model, f.geometry), 0);
  EXPECT_LE(f.geometry.calcDiscrepancy(0), 1.0);
  QNT3DGeomObject const& a = *f.geometry.getObject(fixed);
  QNT3DGeomObject const& b = *f.geometry.getObject(moving);
  EXPECT_NEAR(c.measure(a, b), c.value, 2e-6);
  EXPECT_NEAR(c.vanishing(a, b), 0.0, 2e-6);
  // The fixed object has not moved.
  EXPECT_EQ(a.point().getDistanceTo(c.fixedPoint), 0.0);
}

INSTANTIATE_TEST_SUITE_P(PointLinePlane, TwelveVariableEndToEnd, ::testing::ValuesIn(END_TO_END),
                         [](::testing::TestParamInfo<EndToEndCase> const& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == ' ' || ch == '-') ch = '_';
                           return name;
                         });

// With the product's distance class: the unknowns and equations of the smallest solve, and
// the distance met.
TEST(TwelveVariableCounts, PointAtDistanceTenWithTheDistanceClass) {
  GeometryFixture f;
  f.addSet(true);
  f.addSet();
  unsigned int const a = f.addPoint(0, Math3Point(1.0, 2.0, 3.0));
  unsigned int const b = f.addPoint(1, Math3Point(7.3, 10.4, 3.0));
  double const value[2] = {10.0, 0.0};
  ASSERT_NE(f.geometry.addConstraint(QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, a, b, 0, 0, 0, 0, 0, -1, value, 0),
            nullptr);
  QNT3DCM12var model(&f.geometry, 0, f.options);
  ASSERT_EQ(model.build(), 0);
  EXPECT_EQ(model.getVarsNumber(), 12u);
  EXPECT_EQ(model.getSystemOfEquations()->getNumberOfEqs(), 4);
  EXPECT_EQ(solveAndApply(model, f.geometry), 0);
  EXPECT_NEAR(distanceBetween(f.geometry, a, b), 10.0, 1e-6);
}

// The product's distance classes keep a bound variable readable through the constant form
// only: the model still finds it and keeps it non-negative, by a slack or by taking its
// absolute value after the solve, and the variable comes back as the distance.
TEST(TwelveVariableCounts, BoundVariableOfTheDistanceClassIsKeptNonNegative) {
  GeometryFixture f;
  f.addSet(true);
  f.addSet(true);
  unsigned int const a = f.addPoint(0, Math3Point());
  unsigned int const b = f.addPoint(1, Math3Point(3.0, 4.0, 0.0));
  f.geometry.addVariable(4.0, 0);
  double const value[2] = {4.0, 0.0};
  QNT3DGeomConstraint* c =
      f.geometry.addConstraint(QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, a, b, 0, 0, 0, 0, 0, -1, value, 0);
  ASSERT_NE(c, nullptr);
  c->setVariable(0, f.geometry.getVariable(0));
  ASSERT_EQ(static_cast<QNT3DGeomConstraint&>(*c).getVariable(0), nullptr);
  ASSERT_TRUE(static_cast<QNT3DGeomIntConstraint const&>(*f.geometry.getConstraintInt(0)).whiteBoxVariableIsPositive());
  QNT3DCM12var model(&f.geometry, 0, f.options);
  ASSERT_EQ(model.build(), 0);
  unsigned int const unknowns = 3 + 3 + 6 + 1;
  EXPECT_EQ(model.getVarsNumber() - unknowns + model.getSystemOfEquations()->getNbOfVarsToPositive(), 1u);
  EXPECT_EQ(solveAndApply(model, f.geometry), 0);
  EXPECT_NEAR(f.geometry.getVariable(0)->value(), 5.0, 1e-6);
}

// The case's two objects and its constraint in a new geometry over the options.
std::unique_ptr<QNT3DGeometryCM> caseGeometry(EndToEndCase const& c, QNT3DContextOptions& options) {
  std::unique_ptr<QNT3DGeometryCM> g(new QNT3DGeometryCM(QNT3DTolerances(), options));
  g->addRigidSet()->setFixed(1);
  g->addRigidSet()->setFixed(0);
  double const fixed[6] = {c.fixedPoint.getX(),  c.fixedPoint.getY(),  c.fixedPoint.getZ(),
                           c.fixedVector.getX(), c.fixedVector.getY(), c.fixedVector.getZ()};
  double const moving[6] = {c.movingPoint.getX(),  c.movingPoint.getY(),  c.movingPoint.getZ(),
                            c.movingVector.getX(), c.movingVector.getY(), c.movingVector.getZ()};
  g->addObject(c.fixedKind, 0, fixed, nullptr);
  g->addObject(c.movingKind, 1, moving, nullptr);
  g->normalizeObjects();
  double const value[2] = {c.value, 0.0};
  g->addConstraint(c.type, 0, 1, 0, 0, 0, 0, 0, -1, value, 0);
  return g;
}

// Every equation (comment and formula) and every start value to the bit.
std::string systemText(QNT3DEquations const& system) {
  std::ostringstream text;
  text << system.getNumberOfVars() << " variables, " << system.getNbOfVarsToPositive() << " positive\n";
  for (int e = 0; e < system.getNumberOfEqs(); ++e) {
    QNT3DEquation const* equation = system.getEquation(static_cast<unsigned int>(e));
    text << equation->getComment().c_str() << ' ' << equation->getNumberOfVariables() << ": ";
    equation->write(text);
    text << '\n';
  }
  for (unsigned int i = 0; i < system.getStartPointsCount(); ++i) text << std::hexfloat << system.getStartPoint(i) << ' ';
  return text.str();
}

// The solved values, the discrepancy and the result code to the bit.
std::string solvedText(QNT3DCM12var& model) {
  std::vector<double> x(model.getVarsNumber() + 1, 0.0);
  double discrepancy = 0.0;
  QNT3DEquations::Tuner tuner;
  int const result = model.solveSystemOfEquations(&tuner, x.data(), &discrepancy, nullptr, nullptr);
  std::ostringstream text;
  text << result << std::hexfloat << ' ' << discrepancy;
  for (double value : x) text << ' ' << value;
  return text.str();
}

// A model set up for one geometry after another, of other kinds, unknowns and equations, builds
// in the emptied system of the geometry before: each build and solve is that of a new model,
// both ways through the kinds and in both modes.
TEST(TwelveVariableRebinding, EachGeometryBuildsAndSolvesAsInANewModel) {
  QNT3DContextOptions options;
  std::unique_ptr<QNT3DGeometryCM> first = caseGeometry(END_TO_END[0], options);
  QNT3DCM12var kept(first.get(), 0, options);
  ASSERT_EQ(kept.build(), 0);
  std::vector<EndToEndCase const*> order;
  for (EndToEndCase const& c : END_TO_END) order.push_back(&c);
  for (auto c = std::rbegin(END_TO_END); c != std::rend(END_TO_END); ++c) order.push_back(&*c);
  for (std::size_t k = 0; k < order.size(); ++k) {
    EndToEndCase const& c = *order[k];
    unsigned char const translationOnly = k < order.size() / 2 ? 0 : 1;
    SCOPED_TRACE(std::string(c.name) + (translationOnly ? ", translations" : ""));
    std::unique_ptr<QNT3DGeometryCM> forKept = caseGeometry(c, options), forNew = caseGeometry(c, options);
    kept.rebind(forKept.get(), translationOnly);
    QNT3DCM12var fresh(forNew.get(), translationOnly, options);
    QNT3DEquations const* const before = kept.getSystemOfEquations();
    int const built = fresh.build();
    ASSERT_EQ(kept.build(), built);
    if (built != 0) continue;
    // Built in the system of the build before.
    EXPECT_TRUE(before == nullptr || kept.getSystemOfEquations() == before);
    EXPECT_EQ(systemText(*kept.getSystemOfEquations()), systemText(*fresh.getSystemOfEquations()));
    EXPECT_EQ(solvedText(kept), solvedText(fresh));
  }
}

}  // namespace
