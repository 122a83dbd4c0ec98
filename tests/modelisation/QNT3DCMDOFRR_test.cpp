#include "modelisation/QNT3DCMDOFRR.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNT3DTransformations.h"
#include "model/QNT3DEquation.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DIntVariable.h"
#include "modelisation/QNT3DCMRigidSets.h"
#include "modelisation/QNT3DDOFRRPattern.h"
#include "solver/QNT3DSolution.h"

#include "CartesianTestSupport.h"

namespace {

typedef QNT3DCMDOFRR::DOFRRTreeCost Cost;

// Points in rigid sets of their own (or shared) joined by the real constraint classes.
class ReducedModel : public ::testing::Test {
protected:
  explicit ReducedModel(QNT3DTolerances const& tolerances = QNT3DTolerances()) : geometry(tolerances, options) {}

  unsigned int addSet(bool fixed = false) {
    geometry.addRigidSet()->setFixed(fixed ? 1 : 0);
    return geometry.getNbOfRigidSets() - 1;
  }
  unsigned int addPoint(unsigned int set, Math3Point const& p) {
    double const parameters[6] = {p.getX(), p.getY(), p.getZ(), 0.0, 0.0, 1.0};
    geometry.addObject(QNT3DGeomObject::OBJ_INT_POINT, set, parameters, nullptr);
    return geometry.getNbOfObjects() - 1;
  }
  QNT3DGeomConstraint* join(QNT3DGeomConstraint::ConstraintType type, unsigned int a, unsigned int b,
                            double value = 0.0) {
    double const parameters[2] = {value, 0.0};
    return geometry.addConstraint(type, a, b, 0, 0, 0, 0, 0, -1, parameters, 0);
  }
  QNT3DGeomConstraint* coincide(unsigned int a, unsigned int b) {
    return join(QNT3DGeomConstraint::CON_POINT_POINT_COINCIDENCE, a, b);
  }
  QNT3DGeomConstraint* distance(unsigned int a, unsigned int b, double d) {
    return join(QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, a, b, d);
  }

  // Sets a, b, c with ball joints a-b and b-c; b's two points are apart.
  void chainOfThree(bool fixEnds) {
    addSet(fixEnds);
    addSet();
    addSet(fixEnds);
    unsigned int const a = addPoint(0, Math3Point(0.0, 0.0, 0.0));
    unsigned int const b0 = addPoint(1, Math3Point(0.0, 0.0, 0.0));
    b1 = addPoint(1, Math3Point(1.0, 0.0, 0.0));
    c = addPoint(2, Math3Point(1.0, 0.0, 0.0));
    coincide(a, b0);
    coincide(b1, c);
  }

  QNT3DCMRigidSet& entry(unsigned int r) { return (*model.getRigidSets())[r]; }
  unsigned int freeSlots(unsigned int r) {
    int variables[QNT3DCMRigidSet::nbSlots];
    return entry(r).GetVariablesIdx(variables);
  }
  int parentOf(unsigned int r) {
    QNT3DCMRigidSet const* parent = entry(r).GetParent();
    return parent != nullptr ? static_cast<int>(parent->GetIndex()) : -1;
  }
  QNT3DEquations& system() { return *model.getSystemOfEquations(); }
  bool occurs(int equation, unsigned int v) {
    QNT3DEquation const* e = system().getEquation(static_cast<unsigned int>(equation));
    std::vector<unsigned int> present(system().getNumberOfVars() + 1);
    unsigned int const found = e->getPresentVariables(present.data());
    for (unsigned int k = 0; k < found; ++k)
      if (present[k] == v) return true;
    return false;
  }

  int solveAndApply() { return cartesiantest::solveAndApply(model, geometry); }
  double gap(unsigned int a, unsigned int b) {
    return geometry.getObject(a)->point().getDistanceTo(geometry.getObject(b)->point());
  }

  QNT3DContextOptions options;
  QNT3DGeometryCM geometry;
  QNT3DCMDOFRR model{&geometry, 1, options};
  unsigned int b1 = 0, c = 0;
};

// A ball joint: the child keeps its three turns, the coincidence gives no equation.
TEST_F(ReducedModel, BallJointPlacesTheChildWithThreeTurnsAndNoEquation) {
  addSet();
  addSet();
  unsigned int const p = addPoint(0, Math3Point(1.0, 2.0, 3.0));
  // The child starts away from the joint: its placement carries it there.
  unsigned int const q = addPoint(1, Math3Point(1.5, 2.5, 2.0));
  addPoint(1, Math3Point(4.0, 0.0, 0.0));
  coincide(p, q);
  ASSERT_EQ(model.build(), 0);
  EXPECT_TRUE(entry(0).IsFixed());  // nothing held the model: its first set stands still
  EXPECT_EQ(parentOf(0), -1);
  EXPECT_EQ(parentOf(1), 0);
  EXPECT_EQ(freeSlots(0), 0u);
  EXPECT_EQ(freeSlots(1), 3u);
  EXPECT_EQ(entry(1).GetNbConstraints(), 1u);
  EXPECT_EQ(model.getVarsNumber(), 3u);
  EXPECT_EQ(system().getNumberOfEqs(), 0);
  EXPECT_EQ(solveAndApply(), 0);
  EXPECT_LT(gap(p, q), 1e-9);
}

// A free body of a build to solve turns about its own centre, however far from the origin: its
// angles alone leave the centre in place. The build for moving turns it about the origin, whose
// motion its services read back as parameters.
TEST_F(ReducedModel, AFreeBodyTurnsAboutItsCentreWhenBuiltToSolve) {
  addSet(true);
  addSet();
  addPoint(0, Math3Point(0.0, 0.0, 0.0));
  addPoint(1, Math3Point(99.0, 100.0, 100.0));
  addPoint(1, Math3Point(101.0, 100.0, 100.0));
  Math3Point const centre(100.0, 100.0, 100.0);
  for (bool const forMoving : {false, true}) {
    CVectorImp_int const none(1, 1, 1);
    ASSERT_EQ(forMoving ? model.buildMUC(none) : model.build(), 0);
    ASSERT_EQ(freeSlots(1), 6u);
    std::vector<double> x(model.getVarsNumber(), 0.0);
    for (unsigned int k = 3; k < 6; ++k) x[k] = 0.3;
    ASSERT_TRUE(model.getRigidSets()->recalculateRStransformations(x.data()));
    double const moved = (model.getTransformation(1, x.data()) * centre).getDistanceTo(centre);
    if (forMoving)
      EXPECT_GT(moved, 10.0);
    else
      EXPECT_LT(moved, 1e-12);
    QNT3DTransformation motion;
    double parameters[QNT3DCMRigidSet::nbSlots];
    EXPECT_EQ(entry(1).parametersByTransformation(motion, parameters), forMoving);
  }
}

// A set hung on its parent by a parallelism keeps its three translations, relative to the
// parent: the values that put its line's point back where it started undo a move of the parent.
TEST_F(ReducedModel, ASetHeldByDirectionsOnlyCanBePutBackAtItsStart) {
  addSet(true);
  addSet();
  addSet();
  addPoint(0, Math3Point(0.0, 0.0, 0.0));
  double const first[6] = {1.0, 2.0, 3.0, 1.0, 0.0, 0.0};
  double const second[6] = {4.0, 7.0, 3.0, 1.0, 0.0, 0.0};
  unsigned int const a = geometry.addObject(QNT3DGeomObject::OBJ_INT_LINE, 1, first, nullptr)->idx();
  unsigned int const b = geometry.addObject(QNT3DGeomObject::OBJ_INT_LINE, 2, second, nullptr)->idx();
  join(QNT3DGeomConstraint::CON_LINE_LINE_PARALLELISM, a, b);
  ASSERT_EQ(model.build(), 0);
  ASSERT_EQ(parentOf(2), 1);
  EXPECT_TRUE(entry(2).SettledByDirectionsOnly());
  EXPECT_FALSE(entry(1).SettledByDirectionsOnly());
  EXPECT_EQ(entry(2).GetReferencePoint().getDistanceTo(Math3Point(4.0, 7.0, 3.0)), 0.0);
  // The parent moves by (0.5, -1, 2) and turns about z; the child's own values stay.
  std::vector<double> x(model.getVarsNumber(), 0.0);
  int parent[QNT3DCMRigidSet::nbSlots], child[QNT3DCMRigidSet::nbSlots];
  entry(1).GetVariables(parent);
  entry(2).GetVariables(child);
  double const move[6] = {0.5, -1.0, 2.0, 0.0, 0.0, 0.2};
  for (unsigned int k = 0; k < 6; ++k) x[static_cast<unsigned int>(parent[k])] = move[k];
  ASSERT_TRUE(model.getRigidSets()->recalculateRStransformations(x.data()));
  Math3Point const reference(4.0, 7.0, 3.0);
  EXPECT_GT((model.getTransformation(2, x.data()) * reference).getDistanceTo(reference), 1.0) << "carried along";
  double back[3];
  ASSERT_TRUE(entry(2).TranslationsBackAtReference(back));
  for (unsigned int k = 0; k < 3; ++k) x[static_cast<unsigned int>(child[k])] = back[k];
  ASSERT_TRUE(model.getRigidSets()->recalculateRStransformations(x.data()));
  EXPECT_LT((model.getTransformation(2, x.data()) * reference).getDistanceTo(reference), 1e-12);
  EXPECT_FALSE(entry(1).TranslationsBackAtReference(back)) << "a root";
}

// A new forest drops the system that read the replaced table, also when the build stops there.
TEST_F(ReducedModel, NewForestDropsTheOldSystem) {
  addSet();
  addSet();
  unsigned int const p = addPoint(0, Math3Point(0.0, 0.0, 0.0));
  unsigned int const q = addPoint(1, Math3Point(0.0, 0.0, 0.0));
  coincide(p, q);
  ASSERT_EQ(model.build(), 0);
  ASSERT_NE(model.getSystemOfEquations(), nullptr);
  std::vector<double> x(model.getVarsNumber() + 1, 0.0);
  ASSERT_EQ(model.generateForest(1, 1, nullptr), 0);
  EXPECT_EQ(model.getSystemOfEquations(), nullptr);
  EXPECT_EQ(model.solveSystemOfEquations(nullptr, x.data(), nullptr, nullptr, nullptr), 1);
}

// Without the automatic fixing both sets score alike as roots (the wrapped -3 equations, nine
// free degrees of freedom, depth 1): the lower index is the root.
TEST_F(ReducedModel, EqualScoresKeepTheLowerIndexAsRoot) {
  addSet();
  addSet();
  unsigned int const p = addPoint(1, Math3Point(0.0, 0.0, 0.0));
  unsigned int const q = addPoint(0, Math3Point(0.0, 0.0, 0.0));
  coincide(p, q);
  CVectorImp_int none(1, 1, 1);
  ASSERT_EQ(model.buildMUC(none), 0);
  EXPECT_EQ(parentOf(0), -1);
  EXPECT_EQ(parentOf(1), 0);
  EXPECT_EQ(model.getVarsNumber(), 9u);
  EXPECT_EQ(system().getNumberOfEqs(), 0);
}

// In a chain of three ball joints the middle set gives the shallowest tree.
TEST_F(ReducedModel, ShallowestTreeChoosesTheMiddleOfAChain) {
  chainOfThree(false);
  CVectorImp_int none(1, 1, 1);
  ASSERT_EQ(model.buildMUC(none), 0);
  EXPECT_EQ(parentOf(1), -1);
  EXPECT_EQ(parentOf(0), 1);
  EXPECT_EQ(parentOf(2), 1);
  EXPECT_EQ(model.getVarsNumber(), 12u);
}

// Moving an object detaches its set and the set's children: here every set becomes a root.
TEST_F(ReducedModel, MovedObjectDetachesItsSetAndItsChildren) {
  chainOfThree(false);
  CVectorImp_int moved(1, 1, 1);
  ASSERT_TRUE(moved.Add(1));  // an object of the middle set
  ASSERT_EQ(model.buildMUC(moved), 0);
  for (unsigned int r = 0; r < 3; ++r) {
    EXPECT_EQ(parentOf(r), -1);
    EXPECT_EQ(freeSlots(r), 6u);
  }
  EXPECT_EQ(system().getNumberOfEqs(), 6);
}

// A moved rigid set is named past the objects; a free root gives six target parameters.
TEST_F(ReducedModel, MovingServicesNameRigidSetsPastTheObjects) {
  chainOfThree(false);
  CVectorImp_int moved(1, 1, 1);
  ASSERT_TRUE(moved.Add(static_cast<int>(geometry.getNbOfObjects()) + 2));
  ASSERT_EQ(model.buildMUC(moved), 0);
  EXPECT_EQ(parentOf(2), -1);
  EXPECT_EQ(parentOf(0), 1);
  QNT3DTransformations targets(1);
  ASSERT_TRUE(targets.Add(QNT3DTransformation()));
  double* values = nullptr;
  CVectorImp_int variables(1, 1, 1), translations(1, 1, 1), rotations(1, 1, 1);
  unsigned int count = 0;
  ASSERT_EQ(model.getMUCtargetParameters(moved, &targets, values, variables, translations, rotations, count), 1);
  EXPECT_EQ(count, 6u);
  EXPECT_EQ(variables.Count(), 6u);
  EXPECT_EQ(translations.Count(), 3u);
  EXPECT_EQ(rotations.Count(), 3u);
  delete[] values;
}

// Two fixed sets in one group end as the roots of two groups; the set between them hangs on one.
TEST_F(ReducedModel, TwoFixedSetsOfOneGroupBothBecomeRoots) {
  chainOfThree(true);
  ASSERT_EQ(model.build(), 0);
  EXPECT_EQ(parentOf(0), -1);
  EXPECT_EQ(parentOf(2), -1);
  EXPECT_EQ(parentOf(1), 0);
  EXPECT_EQ(freeSlots(1), 3u);
  // The coincidence with the other fixed set stays an equation, one per coordinate.
  EXPECT_EQ(model.getVarsNumber(), 3u);
  EXPECT_EQ(system().getNumberOfEqs(), 3);
  EXPECT_EQ(solveAndApply(), 0);
  EXPECT_LT(gap(b1, c), 1e-6);
}

// A distance matches no pattern: the sets stay roots and the distance is one equation.
TEST_F(ReducedModel, UnrecognisedLinkLeavesRootsAndOneEquation) {
  addSet();
  addSet();
  unsigned int const p = addPoint(0, Math3Point(0.0, 0.0, 0.0));
  unsigned int const q = addPoint(1, Math3Point(1.1, 0.2, 0.0));
  distance(p, q, 1.0);
  ASSERT_EQ(model.build(), 0);
  EXPECT_EQ(parentOf(1), -1);
  EXPECT_EQ(freeSlots(1), 6u);
  EXPECT_EQ(model.getVarsNumber(), 6u);
  ASSERT_EQ(system().getNumberOfEqs(), 1);
  int count = 0;
  int const* table = model.getIndexesConstraintForEquations(count);
  ASSERT_GT(count, 0);
  EXPECT_EQ(table[0], 0);
  EXPECT_EQ(solveAndApply(), 0);
  EXPECT_NEAR(gap(p, q), 1.0, 1e-6);
}

// Two coincidences whose child points lie within the tolerance of each other are placed as
// one ball joint; the second, its points opposite ways off, does not hold at the start.
TEST_F(ReducedModel, AbsorbedConstraintViolatedAtTheStartGivesNine) {
  addSet();
  addSet();
  unsigned int const p0 = addPoint(0, Math3Point(0.0, 0.0, 0.0));
  unsigned int const p1 = addPoint(0, Math3Point(-0.9e-6, 0.0, 0.0));
  unsigned int const q0 = addPoint(1, Math3Point(0.0, 0.0, 0.0));
  unsigned int const q1 = addPoint(1, Math3Point(0.9e-6, 0.0, 0.0));
  coincide(p0, q0);
  coincide(p1, q1);
  EXPECT_EQ(model.build(), 9);
  EXPECT_EQ(entry(1).GetNbConstraints(), 2u);
  ASSERT_NE(model.getSystemOfEquations(), nullptr);
  EXPECT_EQ(system().getNumberOfEqs(), 0);
}

// The equation of a constraint between sets 0 and 1 does not move with set 2, nor with a fixed
// variable; a free variable stays in it.
TEST_F(ReducedModel, EquationsHoldOnlyTheVariablesTheirSetsMove) {
  addSet(true);
  addSet();
  addSet();
  unsigned int const p = addPoint(0, Math3Point(0.0, 0.0, 0.0));
  unsigned int const q = addPoint(1, Math3Point(1.1, 0.0, 0.0));
  unsigned int const r = addPoint(2, Math3Point(0.0, 2.1, 0.0));
  distance(p, q, 1.0);
  distance(p, r, 2.0);
  geometry.addVariable(0.5, 0);
  geometry.addVariable(0.7, 1);
  ASSERT_EQ(model.build(), 0);
  ASSERT_EQ(model.getVarsNumber(), 14u);  // two free roots and two variables
  ASSERT_EQ(system().getNumberOfEqs(), 2);
  int set1[QNT3DCMRigidSet::nbSlots], set2[QNT3DCMRigidSet::nbSlots];
  ASSERT_EQ(entry(1).GetVariablesIdx(set1), 6u);
  ASSERT_EQ(entry(2).GetVariablesIdx(set2), 6u);
  long const free = geometry.getVariable(0)->getEquationFirstVarIdx();
  long const fixed = geometry.getVariable(1)->getEquationFirstVarIdx();
  ASSERT_EQ(free, 12);
  ASSERT_EQ(fixed, 13);
  for (unsigned int k = 0; k < 6; ++k) {
    EXPECT_TRUE(occurs(0, static_cast<unsigned int>(set1[k])));
    EXPECT_FALSE(occurs(0, static_cast<unsigned int>(set2[k])));
    EXPECT_TRUE(occurs(1, static_cast<unsigned int>(set2[k])));
    EXPECT_FALSE(occurs(1, static_cast<unsigned int>(set1[k])));
  }
  for (int e = 0; e < 2; ++e) {
    EXPECT_TRUE(occurs(e, static_cast<unsigned int>(free)));
    EXPECT_FALSE(occurs(e, static_cast<unsigned int>(fixed)));
  }
  EXPECT_EQ(solveAndApply(), 0);
  EXPECT_NEAR(gap(p, q), 1.0, 1e-6);
  EXPECT_NEAR(gap(p, r), 2.0, 1e-6);
}

// The pair (a, b) and the pair (b, a) name one link.
TEST_F(ReducedModel, BothOrdersOfAPairCollectIntoOneLink) {
  addSet();
  addSet();
  unsigned int const p0 = addPoint(0, Math3Point(0.0, 0.0, 0.0));
  unsigned int const p1 = addPoint(0, Math3Point(2.0, 0.0, 0.0));
  unsigned int const q0 = addPoint(1, Math3Point(0.0, 0.0, 0.0));
  unsigned int const q1 = addPoint(1, Math3Point(2.0, 0.0, 0.0));
  coincide(p0, q0);
  coincide(q1, p1);
  ASSERT_EQ(model.build(), 0);
  ASSERT_NE(model.getRSPairMap(), nullptr);
  EXPECT_EQ(model.getRSPairMap()->getVector().Count(), 2u);  // the default pair and (0, 1)
  EXPECT_EQ(model.getRSPairMap()->getVector()[1].value().Count(), 2u);
  // The hinge: one turn, both coincidences absorbed.
  EXPECT_EQ(freeSlots(1), 1u);
  EXPECT_EQ(entry(1).GetNbConstraints(), 2u);
  EXPECT_EQ(system().getNumberOfEqs(), 0);
}

// The diagnostic build uses no pattern: every set is a root with its own six parameters.
TEST_F(ReducedModel, DiagnosticBuildKeepsEverySetARoot) {
  addSet();
  addSet();
  unsigned int const p = addPoint(0, Math3Point(0.0, 0.0, 0.0));
  unsigned int const q = addPoint(1, Math3Point(0.5, 0.0, 0.0));
  coincide(p, q);
  ASSERT_EQ(model.buildDiag(), 0);
  EXPECT_FALSE(entry(0).IsFixed());
  EXPECT_EQ(parentOf(1), -1);
  EXPECT_EQ(model.getVarsNumber(), 12u);
  EXPECT_EQ(system().getNumberOfEqs(), 3);
}

// Lines of set 0 against lines of set 1; the constraints of the kind, already settled or not.
class LineLinks : public ReducedModel {
protected:
  static void lines(QNT3DGeometryCM& geometry, unsigned int pairs, QNT3DGeomConstraint::ConstraintType type,
                    unsigned char settled, double value) {
    geometry.addRigidSet();
    geometry.addRigidSet();
    for (unsigned int k = 0; k < pairs; ++k) {
      double const a[6] = {0.0, 1.0 * k, 0.0, 1.0, 0.0, 0.0};
      double const b[6] = {0.0, 1.0 * k, 1.0, 0.0, 1.0, 0.0};
      geometry.addObject(QNT3DGeomObject::OBJ_INT_LINE, 0, a, nullptr);
      geometry.addObject(QNT3DGeomObject::OBJ_INT_LINE, 1, b, nullptr);
      double const parameters[2] = {value, 0.0};
      ASSERT_NE(geometry.addConstraint(type, 2 * k, 2 * k + 1, 0, 0, 0, 0, 0, -1, parameters, settled), nullptr);
    }
  }
};

TEST_F(LineLinks, SettledPerpendicularityJoinsNoLink) {
  lines(geometry, 1, QNT3DGeomConstraint::CON_LINE_LINE_PERPENDICULARITY, 1, 0.0);
  ASSERT_EQ(model.build(), 0);
  EXPECT_EQ(model.getRSPairMap()->getVector().Count(), 1u);  // the default pair alone
}

TEST_F(LineLinks, FourLineAnglesLeaveTheirPatternOut) {
  struct Case {
    unsigned int angles;
    bool known;
  };
  Case const cases[] = {{3, true}, {4, false}, {5, false}};
  for (Case c : cases) {
    QNT3DGeometryCM angles(QNT3DTolerances(), options);
    lines(angles, c.angles, QNT3DGeomConstraint::CON_LINE_LINE_ANGLE, 0, 1.0);
    QNT3DCMDOFRR counted(&angles, 1, options);
    counted.initDOFRRPattern();
    ASSERT_NE(counted.getPatterns(), nullptr);
    EXPECT_EQ(counted.getPatterns()->getPatternFunction(QNTString("LineLineAngle")) != nullptr, c.known) << c.angles;
  }
}

TEST_F(ReducedModel, BuildWithoutObjectsFails) {
  addSet();
  EXPECT_EQ(model.build(), 1);
  QNT3DCMDOFRR empty(nullptr, 1, options);
  EXPECT_EQ(empty.build(), 1);
}

// A fixed-only geometry builds an empty system.
TEST_F(ReducedModel, FixedGeometryBuildsAnEmptySystem) {
  addSet(true);
  addPoint(0, Math3Point(0.0, 0.0, 0.0));
  EXPECT_EQ(model.build(), 0);
  EXPECT_EQ(model.getVarsNumber(), 0u);
}

class HingeWeights : public ReducedModel {
protected:
  static QNT3DTolerances tolerances(double linear, double angular) {
    QNT3DTolerances t;
    t.setLinearTolerance(linear);
    t.setAngularTolerance(angular);
    return t;
  }
  explicit HingeWeights(QNT3DTolerances const& t) : ReducedModel(t) {}

  // A hinge through two coincident pairs, the first set fixed: the weight of its one angle in a
  // build for moving, or the weights a build to solve installs (null: the processor's own).
  double const* hingeWeights(bool forMoving) {
    addSet(true);
    addSet();
    unsigned int const p0 = addPoint(0, Math3Point(0.0, 0.0, 0.0));
    unsigned int const p1 = addPoint(0, Math3Point(0.0, 0.0, 1.0));
    unsigned int const q0 = addPoint(1, Math3Point(0.0, 0.0, 0.0));
    unsigned int const q1 = addPoint(1, Math3Point(0.0, 0.0, 1.0));
    coincide(p0, q0);
    coincide(p1, q1);
    CVectorImp_int const none(1, 1, 1);
    EXPECT_EQ(forMoving ? model.buildMUC(none) : model.build(), 0);
    EXPECT_EQ(model.getVarsNumber(), 1u);
    return system().getVarWeightsArray();
  }
  double hingeWeight() {
    double const* weights = hingeWeights(true);
    return weights != nullptr ? weights[0] : -1.0;
  }
};

class FineAngles : public HingeWeights {
protected:
  FineAngles() : HingeWeights(tolerances(1e-4, 1e-6)) {}
};
class CoarseAngles : public HingeWeights {
protected:
  CoarseAngles() : HingeWeights(tolerances(1e-6, 1e-4)) {}
};

TEST_F(FineAngles, AngleWeighsTheToleranceRatio) { EXPECT_DOUBLE_EQ(hingeWeight(), 100.0); }
TEST_F(CoarseAngles, AngleWeighsOneWhenAnglesAreCoarser) { EXPECT_DOUBLE_EQ(hingeWeight(), 1.0); }
// The processor weighs each vector of its smallest-step correction alone, which is the smallest
// step only with equal weights: a build to solve leaves them equal.
TEST_F(FineAngles, ABuildToSolveKeepsEqualWeights) { EXPECT_EQ(hingeWeights(false), nullptr); }

Cost cost(std::uint32_t eqs, std::uint32_t dof, std::uint32_t depth) {
  Cost c;
  c.nbEqs = eqs;
  c.nbDOF = dof;
  c.depth = depth;
  return c;
}

TEST(QNT3DCMDOFRRScore, ComparisonsReadTheScoreAsUnsigned) {
  struct Case {
    Cost a, b;
    int links, costs;
  };
  std::uint32_t const minus3 = static_cast<std::uint32_t>(-3);
  Case const cases[] = {
      {cost(0, 9, 1), cost(0, 10, 1), 1, 1},          // fewer free degrees of freedom first
      {cost(5, 9, 1), cost(3, 9, 1), 1, 0},           // links: more equations; costs: fewer
      {cost(3, 9, 1), cost(3, 9, 2), 1, 1},           // then a shallower tree
      {cost(3, 9, 1), cost(3, 9, 1), 0, 0},           // equal: neither
      {cost(7, 9, 1), cost(minus3, 9, 1), 0, 1},      // a wrapped negative count is the largest
      {cost(minus3, 9, 1), cost(minus3 - 1, 9, 1), 1, 0},  // negatives keep their order
  };
  for (Case c : cases) {
    EXPECT_EQ(QNT3DCMDOFRR::compareTreeLinks(c.a, c.b), c.links);
    EXPECT_EQ(QNT3DCMDOFRR::compareTreeCosts(c.a, c.b), c.costs);
  }
}

TEST(QNT3DCMDOFRRMap, UnorderedKeysNameOneEntry) {
  QNT3DCMDOFRR::CMapImp_rsMap map(11, 10);
  map[QNT3DCMDOFRR::RSPair()];
  SVectorImp_QNT3DDOFRRConstraintPriority& ab = map[QNT3DCMDOFRR::RSPair(2, 5)];
  EXPECT_EQ(&map[QNT3DCMDOFRR::RSPair(5, 2)], &ab);
  EXPECT_EQ(map.find(QNT3DCMDOFRR::RSPair(5, 2)), map.find(QNT3DCMDOFRR::RSPair(2, 5)));
  EXPECT_EQ(map.find(QNT3DCMDOFRR::RSPair(2, 4)), nullptr);
  EXPECT_EQ(map.getVector().Count(), 2u);
}

}  // namespace
