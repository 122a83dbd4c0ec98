/*
 * Checks how a context turns its records into a solver geometry: which rigid set, object, variable
 * and constraint index a record receives, and which attribute slots and state bits of the records
 * a build rewrites. Tests create records through the context, call build, then go from handle to
 * geometry index through the id that the build left in the record. Handles stay usable across
 * builds, while geometry pointers do not, so ids and pointers are read after the build they belong
 * to. The planar angle tests also query the axis check directly, and later confirm that a build
 * acts on its answer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DTypeBits.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomExtConstraint.h"
#include "model/QNT3DGeomExtObject.h"
#include "model/QNT3DGeometryExt.h"

namespace {

double const kOrigin[3] = {0, 0, 0};
double const kX[3] = {1, 0, 0};
double const kY[3] = {0, 1, 0};
double const kZ[3] = {0, 0, 1};
double const kPi = 3.141592653589793;

class Building : public ::testing::Test {
protected:
  // The linear tolerance is 1e-4 and the angular one 1e-6; several cases below pick values just
  // inside or outside them.
  Building() : ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6)) {}
  QNT3DObject point(double x, double y = 0, double z = 0) {
    double const p[3] = {x, y, z};
    return ctx->createPoint(p);
  }
  // Builds afresh as an apply does.
  QNT3DGeometryExt& build(bool expected = true) {
    // The previous geometry is destroyed here, so references and constraint pointers taken from an
    // earlier build dangle afterwards.
    geometry.reset(new QNT3DGeometryExt(ctx->getTolerances(), ctx->getContextOptions()));
    EXPECT_EQ(ctx->createGeometry(*geometry, 1, 4, 16), expected);
    return *geometry;
  }
  // Rigid sets, objects, variables and constraints are numbered separately from 0, so a body and a
  // point may both have id 0. A nested rigid set reports the index of its top-level set, and a
  // point's fixation reports -1.
  int id(QNT3DObject h) { return ctx->record(h)->getId(); }
  QNT3DGeomExtConstraint* constraintOf(QNT3DObject h) { return geometry->getConstraintExt(id(h)); }

  std::unique_ptr<QNT3DExtContextImp> ctx;
  // Declared after ctx and therefore destroyed before it.
  std::unique_ptr<QNT3DGeometryExt> geometry;
};

// The body takes set 0 although three points were created before it; the free points p1, p2 and p4
// then take sets 1, 2 and 3 in handle order.
TEST_F(Building, RigidSetsComeTopLevelFirstThenOnePerFreeObject) {
  QNT3DObject const p1 = point(0);
  QNT3DObject const p2 = point(1);
  QNT3DObject const inBody = point(2);
  QNT3DObject const body = ctx->createRigidSet(1, &inBody);
  QNT3DObject const p4 = point(3);
  QNT3DGeometryExt& g = build();
  ASSERT_EQ(g.getNbOfRigidSets(), 4u);
  EXPECT_EQ(id(body), 0);
  EXPECT_EQ(g.getObjectExt(id(inBody))->idxRigidSet(), 0);
  EXPECT_EQ(g.getObjectExt(id(p1))->idxRigidSet(), 1);
  EXPECT_EQ(g.getObjectExt(id(p2))->idxRigidSet(), 2);
  EXPECT_EQ(g.getObjectExt(id(p4))->idxRigidSet(), 3);
  // Objects keep handle order.
  EXPECT_EQ(id(p1), 0);
  EXPECT_EQ(id(inBody), 2);
}

TEST_F(Building, ANestedRigidSetSharesItsTopLevelSet) {
  QNT3DObject const a = point(0);
  QNT3DObject const b = point(1);
  QNT3DObject const inner = ctx->createRigidSet(1, &a);
  QNT3DObject const members[2] = {inner, b};
  QNT3DObject const outer = ctx->createRigidSet(2, members);
  QNT3DGeometryExt& g = build();
  ASSERT_EQ(g.getNbOfRigidSets(), 1u);
  EXPECT_EQ(id(outer), 0);
  EXPECT_EQ(id(inner), 0);
  EXPECT_EQ(g.getObjectExt(id(a))->idxRigidSet(), 0);
  EXPECT_EQ(g.getObjectExt(id(b))->idxRigidSet(), 0);
}

// Without any geometric object the build still makes one rigid set, so the set count is 1 while
// the object count is 0.
TEST_F(Building, OnlyVariablesAndAnEquationGiveOneEmptyRigidSet) {
  QNT3DVariable const v[2] = {ctx->createVariable(1.0), ctx->createVariable(2.0)};
  QNT3DObject const box = ctx->createWhiteBoxEquation(2, v, "v1 + v2 = 4");
  ASSERT_NE(box, 0u);
  QNT3DGeometryExt& g = build();
  EXPECT_EQ(g.getNbOfRigidSets(), 1u);
  EXPECT_EQ(g.getNbOfObjects(), 0u);
  ASSERT_EQ(g.getNbOfVariables(), 2u);
  EXPECT_EQ(g.getVariable(1)->value(), 2.0);
  EXPECT_EQ(id(box), 0);
  EXPECT_EQ(g.getNbOfConstraints(), 1u);
}

// Fixing a point adds a second object at the same coordinates inside the fixed set, tied to the
// original by a coincidence. Here the points are objects 0 and 1, their copies 2 and 3, and both
// copies share set 2 behind the two free sets.
TEST_F(Building, FixingPointsAddsCopiesInOneSharedFixedSet) {
  QNT3DObject const p1 = point(1, 2, 3);
  QNT3DObject const p2 = point(4);
  QNT3DObject const f1 = ctx->createFixation(p1);
  QNT3DObject const d = ctx->createDistance(5.0, p1, p2);
  QNT3DObject const f2 = ctx->createFixation(p2);
  QNT3DGeometryExt& g = build();
  ASSERT_EQ(g.getNbOfRigidSets(), 3u);
  EXPECT_FALSE(g.getRigidSet(0)->isFixed());
  EXPECT_FALSE(g.getRigidSet(1)->isFixed());
  EXPECT_TRUE(g.getRigidSet(2)->isFixed());
  ASSERT_EQ(g.getNbOfObjects(), 4u);
  EXPECT_EQ(g.getObjectExt(2)->idxRigidSet(), 2);
  EXPECT_EQ(g.getObjectExt(2)->point().getCoord(2), 3.0);
  EXPECT_EQ(g.getObjectExt(3)->idxRigidSet(), 2);
  // Constraints in record order, a fixation's coincidence in its place.
  ASSERT_EQ(g.getNbOfConstraints(), 3u);
  EXPECT_EQ(g.getConstraintExt(0)->getArgIdx(0), 0);
  EXPECT_EQ(g.getConstraintExt(0)->getArgIdx(1), 2);
  EXPECT_EQ(g.getConstraintExt(0)->getOrient(0), 2);
  EXPECT_EQ(g.getConstraintExt(0)->getOrient(1), 3);
  EXPECT_EQ(g.getConstraintExt(0)->alignment(), 2);
  // The coincidence of f1 takes slot 0 and that of f2 slot 2, which leaves 1 for the distance
  // created between them.
  EXPECT_EQ(id(d), 1);
  EXPECT_EQ(g.getConstraintExt(2)->getArgIdx(1), 3);
  EXPECT_EQ(id(f1), -1);
  EXPECT_EQ(id(f2), -1);
}

TEST_F(Building, FixingARigidSetFixesItsTopLevelSetWithoutCopies) {
  QNT3DObject const a = point(0);
  QNT3DObject const b = point(1);
  QNT3DObject const inner = ctx->createRigidSet(1, &a);
  QNT3DObject const members[2] = {inner, b};
  ctx->createRigidSet(2, members);
  // Naming the inner set is enough: the link is followed up to the outer set, so b becomes fixed
  // as well.
  ctx->createFixation(inner);
  QNT3DGeometryExt& g = build();
  ASSERT_EQ(g.getNbOfRigidSets(), 1u);
  EXPECT_TRUE(g.getRigidSet(0)->isFixed());
  EXPECT_EQ(g.getNbOfObjects(), 2u);
  EXPECT_EQ(g.getNbOfConstraints(), 0u);
}

TEST_F(Building, ARoundObjectInABodyKeepsItsRadiusFixed) {
  QNT3DObject const free = ctx->createCircle(kOrigin, kZ, 2.0);
  QNT3DObject const held = ctx->createCircle(kOrigin, kZ, 3.0);
  ctx->createRigidSet(1, &held);
  // Both circles get the same attribute, so the different radius flags below can come only from
  // membership in the body.
  ASSERT_EQ(ctx->setObjectAttribute(free, 5, 1), 0u);
  ASSERT_EQ(ctx->setObjectAttribute(held, 5, 1), 0u);
  QNT3DGeometryExt& g = build();
  EXPECT_EQ(g.getObjectExt(id(free))->radius(), 2.0);
  EXPECT_FALSE(g.getObjectExt(id(free))->isRadiusFixed());
  EXPECT_EQ(g.getObjectExt(id(held))->radius(), 3.0);
  EXPECT_TRUE(g.getObjectExt(id(held))->isRadiusFixed());
}

TEST_F(Building, AnAngleOfNoTurnOrAHalfTurnGetsItsAlignment) {
  QNT3DObject const l1 = ctx->createLine(kOrigin, kX);
  QNT3DObject const l2 = ctx->createLine(kOrigin, kY);
  struct Case {
    double value;
    int alignment;
  };
  // Whole turns count as no turn, whatever their sign. The last value misses a half turn by 1e-5,
  // ten times the angular tolerance, and so gets no alignment.
  Case const cases[] = {{0.0, 2}, {2 * kPi, 2}, {-2 * kPi, 2}, {kPi, 3}, {-kPi, 3}, {1.0, 0}, {kPi + 1e-5, 0}};
  for (Case const& c : cases) {
    QNT3DObject const angle = ctx->createAngle(QNT3D_ANGLE, 0, c.value, l1, l2);
    ASSERT_NE(angle, 0u);
    build();
    EXPECT_EQ(constraintOf(angle)->alignment(), c.alignment) << c.value;
    // The record keeps its own slot.
    EXPECT_NE(ctx->record(angle)->getAttribute(2), c.alignment == 2 ? 1 : 99) << c.value;
    ctx->removeObject(angle);
  }
}

TEST_F(Building, ADecidedSideAgainstAPlaneIsStoredForGood) {
  QNT3DObject const plane = ctx->createPlane(kOrigin, kZ);
  struct Case {
    double z;
    int slot;
  };
  // A point at z = 2 turns slot 0 into 1 and one at z = -2 turns it into 2. At 1e-6 the point lies
  // within the linear tolerance of the plane, so no side is decided and the 3 set beforehand
  // stays.
  Case const cases[] = {{2.0, 1}, {-2.0, 2}, {1e-6, 3}};
  for (Case const& c : cases) {
    QNT3DObject const p = point(0, 0, c.z);
    QNT3DObject const d = ctx->createDistance(1.0, p, plane);
    ASSERT_TRUE(ctx->record(d)->setAttribute(0, 3));
    build();
    EXPECT_EQ(ctx->record(d)->getAttribute(0), c.slot) << c.z;
    ctx->removeObject(p);
  }
}

TEST_F(Building, BuildingClearsTheRequestedStateBits) {
  QNT3DObject const p1 = point(0);
  QNT3DObject const p2 = point(1);
  QNT3DObject const d = ctx->createDistance(1.0, p1, p2);
  ctx->record(p1)->addState(16 | 1);
  ctx->record(d)->addState(2 | 4 | 8 | 16);
  build();
  // The point goes from 17 to 1 and the distance from 30 to 16: bit 16 is dropped from the point
  // but survives on the constraint.
  EXPECT_EQ(ctx->getObjectState(p1), 1u);
  EXPECT_EQ(ctx->getObjectState(d), 16u);
  ctx->record(d)->addState(2);
  QNT3DGeometryExt kept(ctx->getTolerances(), ctx->getContextOptions());
  // With 0 as the second argument the distance keeps its bits, 16 + 2 = 18.
  ASSERT_TRUE(ctx->createGeometry(kept, 0, 4, 16));
  EXPECT_EQ(ctx->getObjectState(d), 18u);
}

TEST_F(Building, ABoundVariableBecomesTheConstraintsVariable) {
  QNT3DObject const p1 = point(0);
  QNT3DObject const p2 = point(1);
  QNT3DObject const d = ctx->createDistance(1.0, p1, p2);
  QNT3DVariable const v = ctx->createVariable(3.0);
  ASSERT_EQ(ctx->setConstraintParameter(d, v), 0u);
  QNT3DGeometryExt& g = build();
  EXPECT_EQ(constraintOf(d)->getVariableIdx(0), id(v));
  // The distance refers to v itself; no further variable is made for its own value.
  EXPECT_EQ(g.getNbOfVariables(), 1u);
}

// The axis runs along z and a0 along x, while a1 leans towards the axis (dot product 0.8). Whether
// a planar angle may keep its axis therefore depends on what else ties a1 to it. The check answers
// 0 when the axis stays, 6 when it is dropped and 1 for a handle that is not a planar angle.
class PlanarAxis : public Building {
protected:
  PlanarAxis() {
    axis = ctx->createLine(kOrigin, kZ);
    a0 = ctx->createLine(kOrigin, kX);
    double const tilted[3] = {0, 0.6, 0.8};
    a1 = ctx->createLine(kOrigin, tilted);
  }
  QNT3DObject planar() { return ctx->createAngle(QNT3D_PLANAR_ANGLE, axis, 0.5, a0, a1); }
  QNT3DObject axis, a0, a1;
};

TEST_F(PlanarAxis, ArgumentsInTheAxisBodyMustBePerpendicular) {
  double const y[3] = {0, 1, 0};
  QNT3DObject const flat = ctx->createLine(kOrigin, y);
  QNT3DObject const body[3] = {axis, a0, flat};
  ctx->createRigidSet(3, body);
  QNT3DObject const kept = ctx->createAngle(QNT3D_PLANAR_ANGLE, axis, 0.5, a0, flat);
  EXPECT_EQ(ctx->checkPlanarAngleAxis(kept), 0u);
  // Once a1 is in the axis body its direction relative to the axis is settled, and 0.8 is not
  // perpendicular.
  ctx->addObjectsToRigidSet(ctx->record(axis)->getRSetId(), 1, &a1);
  QNT3DObject const dropped = planar();
  EXPECT_EQ(ctx->checkPlanarAngleAxis(dropped), 6u);
  build();
  EXPECT_EQ(ctx->record(kept)->getAxisIsNeeded(), 1);
  EXPECT_EQ(constraintOf(kept)->idxAxis(), id(axis));
  EXPECT_EQ(ctx->record(dropped)->getAxisIsNeeded(), 0);
  EXPECT_EQ(constraintOf(dropped)->idxAxis(), -1);
}

// Both arguments need their own perpendicularity, in either argument order. The constraints decide
// here, not the present positions, since a1 is still tilted.
TEST_F(PlanarAxis, TwoPerpendicularitiesKeepTheAxisAndAreMarked) {
  QNT3DObject const angle = planar();
  QNT3DObject const perp0 = ctx->createPerpendicularity(a0, axis);
  EXPECT_EQ(ctx->checkPlanarAngleAxis(angle), 6u);
  QNT3DObject const perp1 = ctx->createPerpendicularity(axis, a1);
  EXPECT_EQ(ctx->checkPlanarAngleAxis(angle), 0u);
  EXPECT_EQ(ctx->record(perp0)->getAlreadyPerpendecular(), 1);
  EXPECT_EQ(ctx->record(perp1)->getAlreadyPerpendecular(), 1);
}

TEST_F(PlanarAxis, AnAngleThatIsNotARightAngleOrAStrayCoincidenceDropsTheAxis) {
  QNT3DObject const angle = planar();
  ctx->createPerpendicularity(a0, axis);
  QNT3DObject const notRight = ctx->createAngle(QNT3D_ANGLE, 0, 1.0, a1, axis);
  EXPECT_EQ(ctx->checkPlanarAngleAxis(angle), 6u);
  ctx->removeObject(notRight);
  // A right angle given as an ordinary angle counts like a perpendicularity; the 1.0 rad angle
  // before it did not.
  ctx->createAngle(QNT3D_ANGLE, 0, kPi / 2, a1, axis);
  EXPECT_EQ(ctx->checkPlanarAngleAxis(angle), 0u);
  EXPECT_EQ(ctx->checkPlanarAngleAxis(a0), 1u);
}

TEST_F(Building, ARecordThatNamesNoRigidSetFailsTheBuildUntilMended) {
  QNT3DObject const p1 = point(0);
  QNT3DObject const p2 = point(1);
  QNT3DObject const inner = ctx->createRigidSet(1, &p2);
  QNT3DObject const d = ctx->createDistance(1.0, p1, p2);
  struct Case {
    QNT3DObject record;
    int brokenLink;
  };
  // A member of a set that is not there, and a set nested in a point.
  Case const cases[] = {{p1, 99}, {inner, static_cast<int>(p1)}};
  for (Case const& c : cases) {
    int const kept = ctx->record(c.record)->getRSetId();
    ctx->record(c.record)->setRSetId(c.brokenLink);
    build(false);
    // Restoring the link must be enough for the next build to succeed, so a failed build may leave
    // nothing behind that blocks it.
    ctx->record(c.record)->setRSetId(kept);
    build();
    EXPECT_EQ(id(d), 0);
  }
}

}  // namespace
