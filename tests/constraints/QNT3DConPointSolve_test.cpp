// The equations of each point constraint, solved by the equation processor from a violated
// start, leave a geometry that the constraint's own discrepancy accepts. The directions and
// normals stay as they are (translation only): alone, without the objects' own equations,
// nothing would keep them unit vectors.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ConstraintTestSupport.h"
#include "constraints/QNT3DConPointLineCoincidence.h"
#include "constraints/QNT3DConPointLineDistance.h"
#include "constraints/QNT3DConPointPlaneDistance.h"
#include "constraints/QNT3DConPointPointCoincidence.h"
#include "constraints/QNT3DConPointPointDistance.h"

using namespace constrainttest;

namespace {

class PointConstraintsSolve : public ConstraintFixture {
protected:
  // Solves the constraint alone and answers its discrepancy afterwards.
  double solved(QNT3DGeomIntConstraint& c, bool normalise) {
    EXPECT_TRUE(generate(c, true, normalise)) << c.stype();
    EXPECT_EQ(0, solveAndApply()) << c.stype();
    return c.calcDiscrepancy(tolerances);
  }
};

TEST_F(PointConstraintsSolve, EachConstraintHoldsAfterItsEquationsAreSolved) {
  struct Case {
    char const* name;
    int kind;  // 0 point-point, 1 point-line, 2 point-plane
    QNT3DGeomIntConstraint* constraint;
    QNTOrientation orientation;
  };
  Math3Point const p(0.3, -1.2, 2.0), q(1.0, 0.5, -0.5);
  Math3Vector const v = unit(Math3Vector(1, 2, -2));
  const Case cases[] = {
      {"point-point coincidence", 0, new QNT3DConPointPointCoincidence(options), 0},
      {"point-point distance", 0, new QNT3DConPointPointDistance(options, 4.0), 0},
      {"point-line coincidence", 1, new QNT3DConPointLineCoincidence(options), 0},
      {"point-line distance", 1, new QNT3DConPointLineDistance(options, 0.7), 0},
      {"point-line zero distance", 1, new QNT3DConPointLineDistance(options, 0.0), 0},
      {"point-plane distance +", 2, new QNT3DConPointPlaneDistance(options, 1.5), 2},
      {"point-plane distance -", 2, new QNT3DConPointPlaneDistance(options, 1.5), 3},
      {"point-plane distance either side", 2, new QNT3DConPointPlaneDistance(options, 1.5), 0},
      {"point-plane coincidence", 2, new QNT3DConPointPlaneDistance(options, 0.0), 2},
  };
  for (bool normalise : {false, true}) {
    for (Case const& test : cases) {
      std::unique_ptr<QNT3DGeomIntConstraint> c(test.constraint->cloneInt());
      c->setOrient(0, test.orientation);
      QNT3DGeomIntObject* other = test.kind == 0   ? static_cast<QNT3DGeomIntObject*>(point(q, 1))
                                  : test.kind == 1 ? static_cast<QNT3DGeomIntObject*>(line(q, v))
                                                   : static_cast<QNT3DGeomIntObject*>(plane(q, v));
      bind(*c, point(p), other);
      ASSERT_GT(c->calcDiscrepancy(tolerances), 1.0) << test.name;
      EXPECT_LE(solved(*c, normalise), 1.0) << test.name << (normalise ? " normalised" : "");
    }
  }
  for (Case const& test : cases) delete test.constraint;
}

}  // namespace
