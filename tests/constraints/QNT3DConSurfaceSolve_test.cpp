// The normalised equations of each constraint with a cylinder or a sphere, solved by the
// equation processor from a violated start, leave a geometry that the constraint's own
// discrepancy accepts (translation only, as the directions have no equations of their own).

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "constraints/QNT3DConLineCylinderCoincidence.h"
#include "constraints/QNT3DConLineCylinderDistance.h"
#include "constraints/QNT3DConLineCylinderTangency.h"
#include "constraints/QNT3DConLineSphereDistance.h"
#include "constraints/QNT3DConLineSphereTangency.h"
#include "constraints/QNT3DConPlaneCylinderDistance.h"
#include "constraints/QNT3DConPlaneCylinderTangency.h"
#include "constraints/QNT3DConPlaneSphereDistance.h"
#include "constraints/QNT3DConPlaneSphereTangency.h"
#include "constraints/QNT3DConPointCylinderCoincidence.h"
#include "constraints/QNT3DConPointCylinderDistance.h"
#include "constraints/QNT3DConPointSphereCoincidence.h"
#include "constraints/QNT3DConPointSphereDistance.h"

using namespace constrainttest;

namespace {

// The centre lies off the origin, so an equation that ignored the surface's position would miss
// the solution.
Math3Point const O(0.5, -1.0, 2.0);
// Equals (1, 2, 2) / 3, oblique to all three coordinate axes, so each component of the axis
// direction enters the equations.
Math3Vector const U = unit(Math3Vector(1, 2, 2));
Math3Vector const ACROSS = unit(Math3Vector(2, -1, 0));  // orthogonal to U
// Completes an orthogonal frame with U and ACROSS. An offset along it is perpendicular both to the
// cylinder's axis and to a line running along ACROSS.
Math3Vector const SKEW = unit(U ^ ACROSS);

class SurfaceConstraintsSolve : public SurfaceFixture {
protected:
  // The first argument violated by a fraction of the radius, the second a surface of radius 4
  // about O on the fixed rigid set.
  enum First { POINT, LINE_ALONG, LINE_ACROSS, PLANE };
  enum Surface { CYLINDER, SPHERE };
  // Builds the two arguments, binds them and computes the help parameters. Each offset direction
  // is chosen so that |offset| is exactly the distance of the first argument from the axis or the
  // centre. The constraint's modes, orientations and help flag must be set before the call, since
  // the last step here already works on the constraint.
  void place(QNT3DGeomIntConstraint& c, First first, Surface surface, double offset) {
    // With the surface held, the solve can only remove the violation by moving the first argument,
    // which is on set 0.
    rigidSet(1).setFixed(1);
    QNT3DGeomIntObject* a = nullptr;
    switch (first) {
      case POINT:
        a = point(O + offset * ACROSS, 0);
        break;
      case LINE_ALONG:
        // Parallel to the axis, as a line lying on a cylinder must be. The solve only translates,
        // so the direction has to be right from the start.
        a = line(O + offset * ACROSS, U, 0);
        break;
      case LINE_ACROSS:
        // Perpendicular to the axis and shifted along the common normal of the two, so the closest
        // points of line and axis are |offset| apart.
        a = line(O + offset * SKEW, ACROSS, 0);
        break;
      case PLANE:
        // The normal is orthogonal to U, so the plane is parallel to the axis. With a negative
        // offset the plane lies behind O, which is then on its positive side.
        a = plane(O + offset * SKEW, SKEW, 0);
        break;
    }
    QNT3DGeomIntObject* b = surface == CYLINDER ? static_cast<QNT3DGeomIntObject*>(cylinder(O, U, 4.0))
                                                : static_cast<QNT3DGeomIntObject*>(sphere(O, 4.0));
    bind(c, a, b);
    // Comes after bind because the parameters depend on the arguments, here in their violated
    // position.
    c.calcHelpParam(tolerances);
  }
};

// Runs the same steps for each table row: make the constraint, configure it, place a violated
// geometry, solve, then let the constraint judge the result.
TEST_F(SurfaceConstraintsSolve, EachConstraintHoldsAfterItsNormalisedEquationsAreSolved) {
  struct Case {
    char const* name;
    std::function<QNT3DGeomIntConstraint*(QNT3DContextOptions const&)> make;
    First first;
    Surface surface;
    // Signed distance of the first argument from O, along the direction that place picks for its
    // kind.
    double offset;
    bool help;
  };
  // Every row starts 0.5 too far out. Coincidence and tangency need 4, the radius, and start at
  // 4.5; a distance of 1 needs 4 + 1 = 5 and starts at 5.5. Plane rows use the same sizes with a
  // minus sign.
  const Case cases[] = {
      {"point on cylinder", [](auto const& o) { return new QNT3DConPointCylinderCoincidence(o); }, POINT, CYLINDER, 4.5,
       false},
      {"point on cylinder, help", [](auto const& o) { return new QNT3DConPointCylinderCoincidence(o); }, POINT,
       CYLINDER, 4.5, true},
      {"point-cylinder distance", [](auto const& o) { return new QNT3DConPointCylinderDistance(o, 1.0); }, POINT,
       CYLINDER, 5.5, false},
      {"point on sphere", [](auto const& o) { return new QNT3DConPointSphereCoincidence(o); }, POINT, SPHERE, 4.5,
       false},
      {"point-sphere distance", [](auto const& o) { return new QNT3DConPointSphereDistance(o, 1.0); }, POINT, SPHERE,
       5.5, false},
      {"line on cylinder", [](auto const& o) { return new QNT3DConLineCylinderCoincidence(o); }, LINE_ALONG, CYLINDER,
       4.5, false},
      {"line on cylinder, help", [](auto const& o) { return new QNT3DConLineCylinderCoincidence(o); }, LINE_ALONG,
       CYLINDER, 4.5, true},
      {"line-cylinder distance", [](auto const& o) { return new QNT3DConLineCylinderDistance(o, 1.0); }, LINE_ACROSS,
       CYLINDER, 5.5, false},
      {"line touching cylinder", [](auto const& o) { return new QNT3DConLineCylinderTangency(o); }, LINE_ACROSS,
       CYLINDER, 4.5, false},
      {"line touching cylinder, help", [](auto const& o) { return new QNT3DConLineCylinderTangency(o); }, LINE_ACROSS,
       CYLINDER, 4.5, true},
      {"line-sphere distance", [](auto const& o) { return new QNT3DConLineSphereDistance(o, 1.0); }, LINE_ACROSS,
       SPHERE, 5.5, false},
      {"line-sphere distance, help", [](auto const& o) { return new QNT3DConLineSphereDistance(o, 1.0); }, LINE_ACROSS,
       SPHERE, 5.5, true},
      {"line touching sphere", [](auto const& o) { return new QNT3DConLineSphereTangency(o); }, LINE_ACROSS, SPHERE,
       4.5, false},
      {"plane-cylinder distance", [](auto const& o) { return new QNT3DConPlaneCylinderDistance(o, 1.0); }, PLANE,
       CYLINDER, -5.5, false},
      {"plane touching cylinder", [](auto const& o) { return new QNT3DConPlaneCylinderTangency(o); }, PLANE, CYLINDER,
       -4.5, false},
      {"plane-sphere distance", [](auto const& o) { return new QNT3DConPlaneSphereDistance(o, 1.0); }, PLANE, SPHERE,
       -5.5, false},
      {"plane touching sphere", [](auto const& o) { return new QNT3DConPlaneSphereTangency(o); }, PLANE, SPHERE, -4.5,
       false},
      {"plane touching sphere, help", [](auto const& o) { return new QNT3DConPlaneSphereTangency(o); }, PLANE, SPHERE,
       -4.5, true},
  };
  for (Case const& test : cases) {
    // The factory returns a raw pointer, and the constraint is released at the end of each pass,
    // so no setting carries over to the next row.
    std::unique_ptr<QNT3DGeomIntConstraint> c(test.make(options));
    // Surface measures, outside: the plane's side seen from the surface is '-' (the centre
    // lies on the plane's positive side).
    c->setMMode(1, 1);
    c->setOrient(0, 2);
    c->setOrient(1, test.first == PLANE ? 2 : 0);
    // Rows with "help" in their name repeat an earlier geometry with this flag on, so both
    // settings must reach a valid solution.
    c->setUseHelpPoint(1, test.help);
    place(*c, test.first, test.surface, test.offset);
    // Proves that the start is violated; otherwise a solve that moved nothing would pass the next
    // check. A failure here ends the whole test, so later rows do not run.
    ASSERT_GT(c->calcDiscrepancy(tolerances), 1.0) << test.name;
    // The second argument asks for the normalised equations. A discrepancy of at most 1 counts as
    // satisfied, and a failure still lets the remaining rows run.
    EXPECT_LE(solvedDiscrepancy(*c, true), 1.0) << test.name;
  }
}

}  // namespace
