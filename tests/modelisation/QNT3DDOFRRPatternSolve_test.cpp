/*
 * Solves one small geometry for each placement pattern, from a displaced start back to satisfied
 * constraints. A table pairs a pattern name with a function that lays out the objects and
 * constraints through the fixture's helpers. The parameterised test runs that function, copies the
 * geometry for the six- and the nine-variable form, moves set 1 away, builds the reduced model,
 * solves it and applies the result. Success is judged on the full geometry, by the discrepancy of
 * each constraint.
 */
#include "modelisation/QNT3DDOFRRPattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "foundation/QNTMath.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeometryCM.h"
#include "modelisation/QNT3DCMDOFRR.h"
#include "modelisation/QNT3DCMRigidSets.h"

#include "CartesianTestSupport.h"
#include "PatternTestSupport.h"

namespace {

using namespace patterntest;
typedef QNT3DGeomConstraint C;

// Set 0 fixed, set 1 joined to it by one link. The child's objects are laid out where the
// constraints hold, then set 1 is moved away; the reduced model must bring it back.
class PatternSolve : public ::testing::Test {
public:
  // The sets get their indices by the order of these calls: the fixed parent must come first to be
  // set 0, and the child second to be set 1.
  PatternSolve() : geometry(QNT3DTolerances(), options) {
    geometry.addRigidSet()->setFixed(1);
    geometry.addRigidSet();
  }

  // The position fills the first three parameters and the direction the last three; points and
  // spheres leave the direction at zero.
  unsigned int add(Kind kind, unsigned int set, Math3Point const& p, Math3Vector const& v = Math3Vector(0, 0, 0)) {
    double const parameters[6] = {p.getX(), p.getY(), p.getZ(), v.getX(), v.getY(), v.getZ()};
    return static_cast<unsigned int>(geometry.addObject(kind, set, parameters, nullptr)->idx());
  }
  // Both sides of a link object: the parent's, then the child's at the same place.
  std::pair<unsigned int, unsigned int> twin(Kind kind, Math3Point const& p, Math3Vector const& v = Math3Vector(0, 0, 0)) {
    // The parent's object is added first, yet the pair returns the child's index as first and the
    // parent's as second.
    unsigned int const b = add(kind, 0, p, v);
    return std::make_pair(add(kind, 1, p, v), b);
  }
  void join(C::ConstraintType type, unsigned int a, unsigned int b, double value = 0.0) {
    double const parameters[2] = {value, 0.0};
    // A failed ASSERT leaves just this function, so the layout that called it runs on although the
    // test is already marked as failed.
    ASSERT_NE(nullptr, geometry.addConstraint(type, a, b, 0, 0, 0, 0, 0, -1, parameters, 0));
  }
  void spheres(unsigned int a, unsigned int b) {
    QNT3DGeomIntConstraint* const c = geometry.addConstraint(sphereCoincidence(options));
    geometry.setConstraintArg(c, 0, a);
    geometry.setConstraintArg(c, 1, b);
  }

  // Must stay above geometry: members are built in the order of declaration, and the geometry's
  // constructor takes the options.
  QNT3DContextOptions options;
  QNT3DGeometryCM geometry;
};

struct Case {
  // Also becomes the suffix of the test's name, so it has to be unique and made of letters, digits
  // and underscores.
  char const* pattern;
  std::function<void(PatternSolve&)> lay;
};

// The parameter is an index into cases(), and each index gets a fresh fixture with an empty
// layout.
class PatternSolveEach : public PatternSolve, public ::testing::WithParamInterface<unsigned int> {};

Math3Vector const X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);

std::vector<Case> const& cases() {
  // Built on the first call, so the range and the test names can both ask for it without depending
  // on the order of initialisation.
  static std::vector<Case> const all = {
      {"LnLnCoin", [](PatternSolve& s) {
         auto l = s.twin(LINE, Math3Point(1, 2, 3), unit(1, 1, 0));
         s.join(C::CON_LINE_LINE_COINCIDENCE, l.first, l.second);
       }},
      {"LnLnCoin_LnLnCoin", [](PatternSolve& s) {
         auto l0 = s.twin(LINE, Math3Point(0, 0, 0), X);
         // The second line is 2 away from the first and at 45 degrees to it, so neither a slide
         // nor a turn is left to the child.
         auto l1 = s.twin(LINE, Math3Point(0, 0, 2), unit(1, 1, 0));
         s.join(C::CON_LINE_LINE_COINCIDENCE, l0.first, l0.second);
         s.join(C::CON_LINE_LINE_COINCIDENCE, l1.second, l1.first);
       }},
      {"LnLnCoin_PtPtCoin", [](PatternSolve& s) {
         auto l = s.twin(LINE, Math3Point(0, 0, 0), X);
         // The point lies 1 off the line; on the line itself it would stop the slide but not the
         // turn.
         auto p = s.twin(POINT, Math3Point(2, 1, 0));
         s.join(C::CON_LINE_LINE_COINCIDENCE, l.first, l.second);
         s.join(C::CON_POINT_POINT_COINCIDENCE, p.first, p.second);
       }},
      {"LnLnCoin_LnLnPar", [](PatternSolve& s) {
         auto l = s.twin(LINE, Math3Point(0, 0, 0), X);
         // The direction is perpendicular to the first line, so the parallelism stops the turn and
         // leaves the slide along x. The position plays no part in a parallelism.
         auto m = s.twin(LINE, Math3Point(5, 5, 5), unit(0, 1, 1));
         s.join(C::CON_LINE_LINE_COINCIDENCE, l.first, l.second);
         s.join(C::CON_LINE_LINE_PARALLELISM, m.first, m.second);
       }},
      {"LnLnCoin_PlPlDis", [](PatternSolve& s) {
         auto l = s.twin(LINE, Math3Point(0, 0, 0), Z);
         // The normal runs along the line, so the distance takes away the slide and leaves the
         // turn about z.
         unsigned int const b = s.add(PLANE, 0, Math3Point(0, 0, 0), Z), a = s.add(PLANE, 1, Math3Point(0, 0, 2), Z);
         s.join(C::CON_LINE_LINE_COINCIDENCE, l.first, l.second);
         s.join(C::CON_PLANE_PLANE_DISTANCE, a, b, 2.0);
       }},
      {"LnLnCoin_SphSphCoin", [](PatternSolve& s) {
         auto l = s.twin(LINE, Math3Point(0, 0, 0), X);
         auto c = s.twin(SPHERE, Math3Point(3, 2, 0));
         s.join(C::CON_LINE_LINE_COINCIDENCE, l.first, l.second);
         s.spheres(c.first, c.second);
       }},
      {"LnLnPar", [](PatternSolve& s) {
         auto l = s.twin(LINE, Math3Point(1, 1, 1), unit(1, 2, 2));
         s.join(C::CON_LINE_LINE_PARALLELISM, l.first, l.second);
       }},
      {"LnLnAng", [](PatternSolve& s) {
         unsigned int const b = s.add(LINE, 0, Math3Point(0, 0, 0), X);
         // The cosine of the angle to x is 0.5, which agrees with the value of pi / 3 given to the
         // constraint.
         unsigned int const a = s.add(LINE, 1, Math3Point(1, 1, 1), Math3Vector(0.5, std::sqrt(3.0) / 2, 0));
         s.join(C::CON_LINE_LINE_ANGLE, a, b, QNTPI / 3);
       }},
      {"LnLnPar_LnLnPar", [](PatternSolve& s) {
         auto l0 = s.twin(LINE, Math3Point(0, 0, 0), X);
         auto l1 = s.twin(LINE, Math3Point(0, 4, 0), unit(0, 1, 1));
         s.join(C::CON_LINE_LINE_PARALLELISM, l0.first, l0.second);
         s.join(C::CON_LINE_LINE_PARALLELISM, l1.first, l1.second);
       }},
      {"PlPlDis", [](PatternSolve& s) {
         unsigned int const b = s.add(PLANE, 0, Math3Point(0, 0, 0), Z), a = s.add(PLANE, 1, Math3Point(1, 1, 3), Z);
         s.join(C::CON_PLANE_PLANE_DISTANCE, a, b, 3.0);
         // A distance that the free turn and slides must meet through an equation.
         unsigned int const p = s.add(POINT, 1, Math3Point(1, 1, 3)), q = s.add(POINT, 0, Math3Point(4, 0, 0));
         // The points are sqrt(19), about 4.36, apart as laid out, so 5 does not hold yet. With
         // the height fixed at 3, the solver has to bring the horizontal distance from sqrt(10) to
         // 4.
         s.join(C::CON_POINT_POINT_DISTANCE, p, q, 5.0);
       }},
      {"PlPlDis_PlPlDis", [](PatternSolve& s) {
         unsigned int const b0 = s.add(PLANE, 0, Math3Point(0, 0, 0), Z), a0 = s.add(PLANE, 1, Math3Point(0, 0, 1), Z);
         unsigned int const b1 = s.add(PLANE, 0, Math3Point(0, 0, 0), X), a1 = s.add(PLANE, 1, Math3Point(2, 0, 0), X);
         s.join(C::CON_PLANE_PLANE_DISTANCE, a0, b0, 1.0);
         s.join(C::CON_PLANE_PLANE_DISTANCE, b1, a1, 2.0);
       }},
      {"PlPlDis_PtPtCoin", [](PatternSolve& s) {
         unsigned int const b = s.add(PLANE, 0, Math3Point(0, 0, 0), Z), a = s.add(PLANE, 1, Math3Point(0, 0, 2), Z);
         // The point is 1 above the child's plane and 3 above the parent's, which fits the
         // distance of 2; a turn about the normal through it is left.
         auto p = s.twin(POINT, Math3Point(1, 1, 3));
         s.join(C::CON_PLANE_PLANE_DISTANCE, a, b, 2.0);
         s.join(C::CON_POINT_POINT_COINCIDENCE, p.first, p.second);
       }},
      {"PlPlDis_LnLnPar", [](PatternSolve& s) {
         unsigned int const b = s.add(PLANE, 0, Math3Point(0, 0, 0), Z), a = s.add(PLANE, 1, Math3Point(0, 0, 2), Z);
         auto l = s.twin(LINE, Math3Point(1, 1, 3), X);
         s.join(C::CON_PLANE_PLANE_DISTANCE, a, b, 2.0);
         s.join(C::CON_LINE_LINE_PARALLELISM, l.first, l.second);
       }},
      {"PlPlDis_LnPlDis", [](PatternSolve& s) {
         unsigned int const b = s.add(PLANE, 0, Math3Point(0, 0, 0), Z), a = s.add(PLANE, 1, Math3Point(0, 0, 2), Z);
         // The line lies in the child's plane and 1 from the side plane, so it stops both the turn
         // about z and the slide along y.
         unsigned int const l = s.add(LINE, 1, Math3Point(0, 1, 2), X), side = s.add(PLANE, 0, Math3Point(0, 0, 0), Y);
         s.join(C::CON_PLANE_PLANE_DISTANCE, a, b, 2.0);
         s.join(C::CON_LINE_PLANE_DISTANCE, l, side, 1.0);
       }},
      {"PlPlDis_PtLnCoin", [](PatternSolve& s) {
         unsigned int const b = s.add(PLANE, 0, Math3Point(0, 0, 0), Z), a = s.add(PLANE, 1, Math3Point(0, 0, 2), Z);
         unsigned int const p = s.add(POINT, 1, Math3Point(3, 3, 3)), l = s.add(LINE, 0, Math3Point(3, 3, 0), Z);
         s.join(C::CON_PLANE_PLANE_DISTANCE, a, b, 2.0);
         s.join(C::CON_POINT_LINE_COINCIDENCE, p, l);
       }},
      {"PlPlDis_PtLnCoin_LineOnTheChild", [](PatternSolve& s) {
         unsigned int const b = s.add(PLANE, 0, Math3Point(0, 0, 0), Z), a = s.add(PLANE, 1, Math3Point(0, 0, 2), Z);
         // The roles are swapped against the case above: the line moves with the child and the
         // point stays. The line runs along the plane normal.
         unsigned int const p = s.add(POINT, 0, Math3Point(3, 3, 3)), l = s.add(LINE, 1, Math3Point(3, 3, 0), Z);
         s.join(C::CON_PLANE_PLANE_DISTANCE, a, b, 2.0);
         s.join(C::CON_POINT_LINE_COINCIDENCE, p, l);
       }},
      {"PlPlDis_LnPlDis_LineAlongTheNormal", [](PatternSolve& s) {
         unsigned int const b = s.add(PLANE, 0, Math3Point(0, 0, 0), Z), a = s.add(PLANE, 1, Math3Point(0, 0, 2), Z);
         // A line along the normal keeps its direction when the child turns about z, so here the
         // distance limits the position and not the turn.
         unsigned int const l = s.add(LINE, 1, Math3Point(0, 1, 2), Z), side = s.add(PLANE, 0, Math3Point(0, 0, 0), Y);
         s.join(C::CON_PLANE_PLANE_DISTANCE, a, b, 2.0);
         s.join(C::CON_LINE_PLANE_DISTANCE, l, side, 1.0);
       }},
      {"PlPlDis_SphSphCoin", [](PatternSolve& s) {
         unsigned int const b = s.add(PLANE, 0, Math3Point(0, 0, 0), Z), a = s.add(PLANE, 1, Math3Point(0, 0, 2), Z);
         auto c = s.twin(SPHERE, Math3Point(1, 2, 5));
         s.join(C::CON_PLANE_PLANE_DISTANCE, a, b, 2.0);
         s.spheres(c.first, c.second);
       }},
      {"SphSphCoin", [](PatternSolve& s) {
         auto c = s.twin(SPHERE, Math3Point(1, 2, 5));
         s.spheres(c.second, c.first);
       }},
  };
  return all;
}

// A geometry per pattern solves through the reduced model with every constraint satisfied.
TEST_P(PatternSolveEach, SolvesWithEveryConstraintWithinTolerance) {
  Case const& k = cases()[GetParam()];
  k.lay(*this);
  for (unsigned char sixVars : {1, 0}) {
    // Each form works on its own copy, so the second one does not start from the first one's
    // solution.
    QNT3DGeometryCM g(geometry);
    // The child starts away from where its link holds.
    QNT3x3Matrix turn;
    turn.setRotation(unit(1, 2, 3), 0.25);
    // Success is a nonzero return here, while build() and solveAndApply() below report it with 0.
    ASSERT_NE(0, g.applyTransfoToRigidSet(1, QNT3DTransformation(turn, Math3Vector(0.3, -0.2, 0.4), QNTString())));
    double before = 0.0;
    for (unsigned int i = 0; i < g.getNbOfConstraints(); ++i)
      before = std::max(before, g.getConstraint(i)->calcDiscrepancy(g.getTolerances()));
    // A discrepancy up to 1.0 counts as satisfied at the end, so the start has to exceed it;
    // otherwise a solve that did nothing would pass.
    ASSERT_GT(before, 1.0) << k.pattern;
    QNT3DCMDOFRR model(&g, sixVars, options);
    ASSERT_EQ(0, model.build()) << k.pattern;
    QNT3DCMRigidSet const& child = (*model.getRigidSets())[1];
    // The constraints could also be met by solving for an unplaced child, so the parent link is
    // checked to show that the pattern itself was used.
    EXPECT_NE(nullptr, child.GetParent()) << k.pattern << " leaves the child unplaced";
    EXPECT_EQ(0, cartesiantest::solveAndApply(model, g)) << k.pattern;
    // The discrepancies are read from the geometry after the solution was applied, which also
    // covers constraints that the placement took out of the equations.
    for (unsigned int i = 0; i < g.getNbOfConstraints(); ++i)
      EXPECT_LE(g.getConstraint(i)->calcDiscrepancy(g.getTolerances()), 1.0)
          << k.pattern << " constraint " << i << (sixVars ? " (6)" : " (9)");
  }
}

// The upper end of the range is exclusive, so the size of the table covers its last entry and new
// cases join in without a change here.
INSTANTIATE_TEST_SUITE_P(EveryPattern, PatternSolveEach, ::testing::Range(0u, static_cast<unsigned int>(cases().size())),
                         [](::testing::TestParamInfo<unsigned int> const& info) {
                           return std::string(cases()[info.param].pattern);
                         });

}  // namespace
