// The equations of each line and plane constraint, solved by the equation processor from a
// violated start, leave a geometry that the constraint's own discrepancy accepts. Where the
// directions turn, unit-length equations stand in for the objects' own equations, which would
// otherwise keep them unit vectors.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "LineConstraintTestSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConLineLineAngle.h"
#include "constraints/QNT3DConLineLineCoincidence.h"
#include "constraints/QNT3DConLineLineDistance.h"
#include "constraints/QNT3DConLineLineParallelism.h"
#include "constraints/QNT3DConLineLinePerpendicularity.h"
#include "constraints/QNT3DConLinePlaneDistance.h"
#include "constraints/QNT3DConPlanePlaneDistance.h"

using namespace constrainttest;

namespace {

class LinePlaneConstraintsSolve : public ConstraintFixture {
protected:
  // Solves the constraint alone and answers its discrepancy afterwards.
  double solved(QNT3DGeomIntConstraint& c, bool translationOnly, bool normalise) {
    EXPECT_TRUE(generate(c, translationOnly, normalise)) << c.stype();
    if (!translationOnly) {
      for (auto const& object : objects()) {
        unsigned int const direction = static_cast<unsigned int>(object->getEquationFirstVarIdx()) + 3;
        EXPECT_EQ(1u, QNT3DConGenEq::VectorLength(*system, direction, 1.0, nullptr, tolerances, normalise));
      }
    }
    EXPECT_EQ(0, solveAndApply()) << c.stype();
    // The line-line distance tells too close from too far by the sign.
    return std::fabs(c.calcDiscrepancy(tolerances));
  }
};

TEST_F(LinePlaneConstraintsSolve, EachConstraintHoldsAfterItsEquationsAreSolved) {
  enum Kind { LINES, LINE_PLANE, PLANES };
  struct Case {
    char const* name;
    Kind kind;
    QNT3DGeomIntConstraint* constraint;
    QNTOrientation o0, o1;
    QNTAlignment alignment;
    bool translationOnly;
  };
  const Case cases[] = {
      {"line-line angle", LINES, new QNT3DConLineLineAngle(options, 1.2), 0, 0, 0, false},
      {"line-line angle pi", LINES, new QNT3DConLineLineAngle(options, QNTPI), 0, 0, 0, false},
      {"line-line parallelism", LINES, new QNT3DConLineLineParallelism(options), 0, 0, 0, false},
      {"line-line parallelism +", LINES, new QNT3DConLineLineParallelism(options), 0, 0, 2, false},
      {"line-line parallelism -", LINES, new QNT3DConLineLineParallelism(options), 0, 0, 3, false},
      {"line-line perpendicularity", LINES, new QNT3DConLineLinePerpendicularity(options), 0, 0, 0, false},
      {"line-line coincidence", LINES, new QNT3DConLineLineCoincidence(options), 0, 0, 0, false},
      {"line-line distance", LINES, new QNT3DConLineLineDistance(options, 2.5), 0, 0, 0, false},
      {"line-line zero distance", LINES, new QNT3DConLineLineDistance(options, 0.0), 0, 0, 0, false},
      {"line-line distance, translations only", LINES, new QNT3DConLineLineDistance(options, 2.5), 0, 0, 0, true},
      {"line-plane distance +", LINE_PLANE, new QNT3DConLinePlaneDistance(options, 1.5), 2, 0, 0, false},
      {"line-plane distance either side", LINE_PLANE, new QNT3DConLinePlaneDistance(options, 1.5), 0, 0, 0, false},
      {"line-plane distance, translations only", LINE_PLANE, new QNT3DConLinePlaneDistance(options, 1.5), 3, 0, 0,
       true},
      {"plane-plane distance", PLANES, new QNT3DConPlanePlaneDistance(options, 1.5), 2, 3, 2, false},
      {"plane-plane distance, free sides", PLANES, new QNT3DConPlanePlaneDistance(options, 1.5), 0, 0, 0, false},
      {"plane-plane coincidence", PLANES, new QNT3DConPlanePlaneDistance(options, 0.0), 0, 0, 3, false},
      {"plane-plane distance, translations only", PLANES, new QNT3DConPlanePlaneDistance(options, 1.5), 2, 3, 2,
       true},
  };
  // Two skew lines 0.8 apart in angle and 0.5 apart in space; a line and a plane, and two
  // planes, 0.5 apart and tilted by 0.1 unless the directions may not turn.
  Math3Point const p(0.3, -1.2, 2.0), q(1.0, 0.5, 2.5);
  Math3Vector const u = unit(Math3Vector(1, 2, -2));
  Math3Vector const w = unit(Math3Vector(2, -2, -1));  // orthogonal to u
  for (bool normalise : {false, true}) {
    for (Case const& test : cases) {
      std::unique_ptr<QNT3DGeomIntConstraint> c(test.constraint->cloneInt());
      c->setOrient(0, test.o0);
      c->setOrient(1, test.o1);
      c->setAlignment(test.alignment);
      double const tilt = test.translationOnly ? 0.0 : 0.1;
      Math3Point const near = p + 0.5 * w;
      switch (test.kind) {
        case LINES:
          bind(*c, line(p, u), line(test.translationOnly ? q : near, turned(u, w, test.translationOnly ? 0.5 : 0.8)));
          break;
        case LINE_PLANE:
          bind(*c, line(near, turned(u, u ^ w, tilt)), plane(p, w));
          break;
        case PLANES:
          bind(*c, plane(near, turned(w, u, tilt)), plane(p, w));
          break;
      }
      ASSERT_GT(std::fabs(c->calcDiscrepancy(tolerances)), 1.0) << test.name;
      EXPECT_LE(solved(*c, test.translationOnly, normalise), 1.0) << test.name << (normalise ? " normalised" : "");
    }
  }
  for (Case const& test : cases) delete test.constraint;
}

// About an axis the sense counts: the second line ends 2 pi - 1.2 from the first, not 1.2.
TEST_F(LinePlaneConstraintsSolve, APlanarAngleTurnsTheWayItsAxisSays) {
  Math3Vector const u = unit(Math3Vector(1, 2, -2));
  Math3Vector const w = unit(Math3Vector(2, -2, -1));
  QNT3DConLineLineAngle c(options, 2.0 * QNTPI - 1.2);
  QNT3DObjIntLine* axis = line(Math3Point(0, 0, 0), w);
  axis->setIdx(7);
  bind(c, line(Math3Point(1, 0, 0), u), line(Math3Point(0, 1, 0), turned(u, w, -0.8)));
  c.setAxis(axis);
  ASSERT_GT(c.calcDiscrepancy(tolerances), 1.0);
  EXPECT_LE(solved(c, false, false), 1.0);
  EXPECT_NEAR(1.2, angle(c.getArgInt(0)->vector(), c.getArgInt(1)->vector()), 1e-5);
}

}  // namespace
