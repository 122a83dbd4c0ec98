/*
 * Checks the placement functions that do no placing of their own but pass their data on to another
 * pattern. Each row and its delegate are run on the same constraints with separate, equally
 * prepared pattern data, and everything they leave behind is compared. Further tests cover links
 * with too few constraints, and a full placement in which the axis lies on the child and the child
 * ends up free. Child objects lie on set 1 and parent objects on set 0 throughout.
 */
#include "modelisation/QNT3DDOFRRPattern.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/QNT3DResultCodes.h"
#include "modelisation/QNT3DCanonicalTransformations.h"

#include "PatternTestSupport.h"

namespace {

using namespace patterntest;
typedef QNT3DGeomConstraint C;
typedef QNT3DDOFRRPattern P;

// What one placement function leaves in fresh pattern data.
struct Outcome {
  // Bound to the data by reference during a run, so eff receives what the placement function
  // writes.
  unsigned int result = 0, eff = 0;
  std::vector<int> variables;
  QNT3DTransformation left, right;
  bool nothingAbsorbed = false;
};

// Prepares everything anew: one effective link, 18 slots at -1 and a list with a single
// transformation. Two runs with the same constraints therefore start alike, and any difference
// comes from the function called.
Outcome run(P::PlacementFunction f, std::vector<QNT3DGeomIntConstraint const*> const& cs, Bench& bench,
            int typeRight) {
  QNT3DDOFRRPattern const table(0);
  Outcome o;
  o.eff = 1;
  int variables[18];
  for (int& v : variables) v = -1;
  QNT3DCanonicalTransformations list(1);
  QNT3DDOFRRPatternData data(static_cast<unsigned int>(cs.size()), o.eff, variables, 1, typeRight, list,
                             bench.tolerances());
  for (QNT3DGeomIntConstraint const* c : cs) data.addConstraint(c, 0, c->stype());
  o.result = (table.*f)(data);
  // The results are copied out because the slots and the transformation list end with this call.
  o.variables.assign(variables, variables + 18);
  o.left = data.getTransfoL();
  o.right = data.getTransfoR();
  o.nothingAbsorbed = data.nothingAbsorbed();
  return o;
}

// Transformations are compared exactly, without a tolerance, because a row and its delegate are
// expected to do the very same arithmetic.
void expectSame(Outcome const& a, Outcome const& b, char const* what) {
  EXPECT_EQ(a.result, b.result) << what;
  EXPECT_EQ(a.eff, b.eff) << what;
  EXPECT_EQ(a.variables, b.variables) << what;
  EXPECT_TRUE(a.left == b.left) << what;
  EXPECT_TRUE(a.right == b.right) << what;
  EXPECT_EQ(a.nothingAbsorbed, b.nothingAbsorbed) << what;
}

class DelegatingPatternTest : public ::testing::Test {
protected:
  unsigned int on(unsigned int set, Kind kind, Math3Point const& p, Math3Vector const& v = Math3Vector(0, 0, 0)) {
    return bench.add(kind, set, p, v);
  }
  // The mode goes to argument 1, which is the circle, cylinder or sphere in the concentricities
  // built here; the point or line is argument 0.
  QNT3DGeomIntConstraint* standIn(char const* name, C::ConstraintType type, unsigned int x, unsigned int y,
                                  QNTMeasureMode secondMode = 0) {
    QNT3DGeomIntConstraint* const c = bench.adopt(new StandIn(bench.options(), name, type, 5), x, y);
    c->setMMode(1, secondMode);
    return c;
  }
  Bench bench;
};

// Each row hands the same data to its delegate, which places exactly as when called itself.
TEST_F(DelegatingPatternTest, EachRowPlacesAsItsDelegate) {
  unsigned int const point = on(1, POINT, Math3Point(1, 2, 3));
  unsigned int const line = on(1, LINE, Math3Point(0, 1, 0), unit(1, 1, 0));
  unsigned int const plane = on(1, PLANE, Math3Point(0, 0, 1), Math3Vector(0, 0, 1));
  unsigned int const sphere = on(1, SPHERE, Math3Point(1, 2, 3));
  unsigned int const circle = on(0, CIRCLE, Math3Point(4, 4, 3), Math3Vector(0, 0, 1));
  unsigned int const cylinder = on(0, CYLINDER, Math3Point(4, 4, 0), Math3Vector(1, 0, 0));
  unsigned int const parentSphere = on(0, SPHERE, Math3Point(4, 4, 4));
  unsigned int const parentPlane = on(0, PLANE, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  unsigned int const parentLine = on(0, LINE, Math3Point(0, 0, 0), Math3Vector(0, 1, 0));

  QNT3DGeomIntConstraint const* const spheres = bench.adopt(sphereCoincidence(bench.options()), sphere, parentSphere);
  // Same point and circle as in onAxis, only the mode differs. Mode 3 leads to the point-point
  // pattern and mode 0 to the point-line pattern.
  QNT3DGeomIntConstraint const* const atCentre = standIn("CircleConcentric", C::CON_CIRCLE_CONCENTRIC, point, circle, 3);
  QNT3DGeomIntConstraint const* const onAxis = standIn("CircleConcentric", C::CON_CIRCLE_CONCENTRIC, point, circle, 0);
  QNT3DGeomIntConstraint const* const sharedAxis = standIn("CircleConcentric", C::CON_CIRCLE_CONCENTRIC, line, circle);
  QNT3DGeomIntConstraint const* const cyPoint = standIn("CylinderConcentric", C::CON_CYLINDER_CONCENTRIC, point, cylinder);
  QNT3DGeomIntConstraint const* const cyLine = standIn("CylinderConcentric", C::CON_CYLINDER_CONCENTRIC, line, cylinder);
  QNT3DGeomIntConstraint const* const sphPoint =
      standIn("SphereConcentric", C::CON_SPHERE_CONCENTRIC, point, parentSphere);
  QNT3DGeomIntConstraint const* const sphLine = standIn("SphereConcentric", C::CON_SPHERE_CONCENTRIC, line, parentSphere);
  QNT3DGeomIntConstraint const* const planes =
      bench.constrainWith(C::CON_PLANE_PLANE_DISTANCE, plane, parentPlane, 2, 0, 0, 1.0);
  QNT3DGeomIntConstraint const* const planeCircle = bench.adopt(planeCircleCoincidence(bench.options()), plane, circle);
  QNT3DGeomIntConstraint const* const parallel = bench.constrain(C::CON_LINE_LINE_PARALLELISM, line, parentLine);

  struct Case {
    char const* what;
    P::PlacementFunction row, delegate;
    std::vector<QNT3DGeomIntConstraint const*> link;
    int typeRight;
  };
  // A concentricity chooses its delegate by the kind of its first argument: with a cylinder, a
  // point goes to pattern_PtLnCoin and a line to pattern_LnLnCoin. With a sphere, a point goes to
  // pattern_PtPtCoin and a line to pattern_PtLnCoin. The constraints keep their order even where
  // the delegate's name has it reversed: pattern_LnLnCoin_PlPlDis is run here with the plane
  // constraint first and the concentricity second.
  Case const cases[] = {
      {"sphere coincidence", &P::pattern_SphSphCoin, &P::pattern_PtPtCoin, {spheres}, 3},
      {"two sphere coincidences", &P::pattern_SphSphCoin_SphSphCoin, &P::pattern_PtPtCoin_SphSphCoin,
       {spheres, spheres}, 3},
      {"sphere and parallelism", &P::pattern_SphSphCoin_LnLnPar, &P::pattern_PtPtCoin_LnLnPar, {spheres, parallel}, 3},
      {"plane-circle coincidence", &P::pattern_PlCiCoin, &P::pattern_PlPlDis, {planeCircle}, 6},
      {"point at a circle's centre", &P::pattern_CiConcentric, &P::pattern_PtPtCoin, {atCentre}, 3},
      {"point on a circle's axis", &P::pattern_CiConcentric, &P::pattern_PtLnCoin, {onAxis}, 3},
      {"line on a circle's axis", &P::pattern_CiConcentric, &P::pattern_LnLnCoin, {sharedAxis}, 6},
      {"point on a cylinder's axis", &P::pattern_CyConcentric, &P::pattern_PtLnCoin, {cyPoint}, 3},
      {"line on a cylinder's axis", &P::pattern_CyConcentric, &P::pattern_LnLnCoin, {cyLine}, 6},
      {"point at a sphere's centre", &P::pattern_SphConcentric, &P::pattern_PtPtCoin, {sphPoint}, 3},
      {"line through a sphere's centre", &P::pattern_SphConcentric, &P::pattern_PtLnCoin, {sphLine}, 6},
      {"plane distance, point on a cylinder's axis", &P::pattern_PlPlDis_CyConcentric, &P::pattern_PlPlDis_PtLnCoin,
       {planes, cyPoint}, 6},
      {"plane distance, line on a cylinder's axis", &P::pattern_PlPlDis_CyConcentric, &P::pattern_LnLnCoin_PlPlDis,
       {planes, cyLine}, 6},
      {"plane-circle, point at the centre", &P::pattern_PlCiCoin_CiConcentric, &P::pattern_PlPlDis_PtPtCoin,
       {planeCircle, atCentre}, 6},
      {"plane-circle, point on the axis", &P::pattern_PlCiCoin_CiConcentric, &P::pattern_PlPlDis_PtLnCoin,
       {planeCircle, onAxis}, 6},
      {"plane-circle, line on the axis", &P::pattern_PlCiCoin_CiConcentric, &P::pattern_LnLnCoin_PlPlDis,
       {planeCircle, sharedAxis}, 6}};
  for (Case const& k : cases) {
    // The row runs first, on data that is gone before the delegate's run, so it cannot influence
    // the delegate through the pattern data.
    Outcome const delegated = run(k.row, k.link, bench, k.typeRight);
    expectSame(delegated, run(k.delegate, k.link, bench, k.typeRight), k.what);
    // Two functions that both fail would compare as equal, so the row must also not end in an
    // error.
    EXPECT_NE(unsigned(QNT3D_ERROR), delegated.result) << k.what;
  }
}

TEST_F(DelegatingPatternTest, AMissingConstraintOrArgumentCannotBePlaced) {
  unsigned int const point = on(1, POINT, Math3Point(1, 2, 3));
  unsigned int const circle = on(0, CIRCLE, Math3Point(4, 4, 3), Math3Vector(0, 0, 1));
  QNT3DGeomIntConstraint const* const concentric =
      standIn("CircleConcentric", C::CON_CIRCLE_CONCENTRIC, point, circle, 3);
  // These get an empty link below, while the functions for two constraints get one constraint and
  // lack the second. An error is expected in either case, so the number of links has to be
  // respected before a constraint is used.
  P::PlacementFunction const oneConstraint[] = {&P::pattern_CiConcentric, &P::pattern_CyConcentric,
                                                &P::pattern_SphConcentric};
  P::PlacementFunction const twoConstraints[] = {&P::pattern_PlCiCoin_CiConcentric, &P::pattern_PlPlDis_CyConcentric};
  for (P::PlacementFunction f : oneConstraint) EXPECT_EQ(unsigned(QNT3D_ERROR), run(f, {}, bench, 3).result);
  for (P::PlacementFunction f : twoConstraints)
    EXPECT_EQ(unsigned(QNT3D_ERROR), run(f, {concentric}, bench, 3).result);
}

// A concentricity that places as a point on a line whose line lies on the child keeps nothing:
// the child goes free and the concentricity gives its own equations.
TEST(DelegatingPlacement, AnAxisOnTheChildLeavesTheChildFree) {
  Bench bench;
  Placement placement(bench);
  unsigned int const cylinder = bench.add(CYLINDER, 1, Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
  unsigned int const point = bench.add(POINT, 0, Math3Point(3, 0, 0));
  // Both passes share the bench and the placement, so the second one places a child that has
  // already been through the first.
  for (C::ConstraintType type : {C::CON_CYLINDER_CONCENTRIC, C::CON_SPHERE_CONCENTRIC}) {
    char const* const name = type == C::CON_CYLINDER_CONCENTRIC ? "CylinderConcentric" : "SphereConcentric";
    // The roles are swapped between the types. For the cylinder type the parent's point comes
    // first and the child's cylinder second; for the sphere type the child's cylinder comes first,
    // standing in as the line, and a new parent sphere second. In both, the parent's point (3, 0,
    // 0) lies on the child's axis, which runs through the origin along x.
    QNT3DGeomIntConstraint const* const c =
        type == C::CON_CYLINDER_CONCENTRIC
            ? bench.adopt(new StandIn(bench.options(), name, type, 5), point, cylinder)
            : bench.adopt(new StandIn(bench.options(), name, type, 5), cylinder,
                          bench.add(SPHERE, 0, Math3Point(3, 0, 0)));
    // Placing succeeds although nothing is kept: the child has no parent and no constraints, and
    // all six of its slots, 0 to 5, are free. Checking the result code alone would not tell this
    // from a child that was really attached.
    EXPECT_EQ(QNT3D_OK, placement.place({c})) << name;
    EXPECT_EQ(nullptr, placement.child().GetParent()) << name;
    EXPECT_EQ(0u, placement.child().GetNbConstraints()) << name;
    EXPECT_EQ(freed({0, 1, 2, 3, 4, 5}), slotsOf(placement.child())) << name;
  }
}

}  // namespace
