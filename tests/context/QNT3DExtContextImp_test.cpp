/*
 * Pins down how a context keeps its table of records: numbering of handles, reuse of freed slots,
 * checks made by the creators, removals that spread to dependent records, rigid set membership,
 * variables, iteration and snapshots. Handles start at 1, and 0 means a refused creation or the
 * end of an iteration, while the editing calls return 0 for success and another code for a
 * refusal. Tests on the fixture begin with an empty context, so the literal handles they expect
 * follow from the order of creations and removals. Since a freed handle is given to a later
 * record, many tests check that nothing goes on naming the removed one.
 */
#include "context/QNT3DExtContextImp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "context/QNT3DTypeBits.h"

namespace {

double const kOrigin[3] = {0, 0, 0};
double const kX[3] = {1, 0, 0};
double const kZ[3] = {0, 0, 1};

// Registered only so that curves can be created. It writes nothing through its pointers, which is
// enough because no test here applies changes with a curve present.
int curveCallback(void*, unsigned int, int, void*, void*) { return 1; }

class ContextTable : public ::testing::Test {
protected:
  ContextTable() : ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6)) {}
  QNT3DObject point(double x = 0) {
    double const p[3] = {x, 0, 0};
    return ctx->createPoint(p);
  }
  QNT3DObject line() { return ctx->createLine(kOrigin, kX); }
  QNT3DObject plane() { return ctx->createPlane(kOrigin, kZ); }
  std::unique_ptr<QNT3DExtContextImp> ctx;
};

// After handle 1 is removed, the next point takes that slot before the table gets a new one, so
// the point after it is 3.
TEST_F(ContextTable, HandlesCountFromOneAndFreedSlotsAreReused) {
  EXPECT_EQ(point(), 1u);
  EXPECT_EQ(point(), 2u);
  EXPECT_EQ(ctx->removeObject(1), 0u);
  EXPECT_EQ(point(), 1u);
  EXPECT_EQ(point(), 3u);
}

TEST_F(ContextTable, FreedSlotsAreReusedInTheOrderTheHintAndScanGive) {
  for (int i = 0; i < 6; ++i) point();
  ctx->removeObject(3);
  ctx->removeObject(5);
  // Both freed slots are used up before slot 7 is added after the six original ones.
  EXPECT_EQ(point(), 3u);
  EXPECT_EQ(point(), 5u);
  EXPECT_EQ(point(), 7u);
}

// Freed slots are found without reading the table again from its start for every creation:
// refilling the second half of a large table takes the order above, and time linear in it.
TEST_F(ContextTable, RefillingManyFreedSlotsTakesThemInOrderAndInLinearTime) {
  unsigned int const n = 40000;
  for (unsigned int i = 0; i < n; ++i) point();
  // This leaves slots 1 to 20000 live and frees the 20000 above them. A search starting at slot 1
  // for each refill would read past the live half every time, at least 20000 x 20000 = 400 million
  // reads.
  for (QNT3DObject h = n / 2 + 1; h <= n; ++h) ASSERT_EQ(ctx->removeObject(h), 0u);
  // The clock starts after the filling and the removals, so the limit applies to the refills
  // alone.
  auto const start = std::chrono::steady_clock::now();
  for (QNT3DObject h = n / 2 + 1; h <= n; ++h) ASSERT_EQ(point(), h);
  double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 1.0);
  EXPECT_EQ(point(), n + 1);
}

// Across the table's growths: handles stay, records keep their values, and freed slots are
// reused in the same order as in a table that never grew.
TEST_F(ContextTable, HandlesAndFreeSlotsHoldAcrossGrowth) {
  unsigned int const n = 300;
  // The x coordinate is set equal to the handle, so a record that ended up in the wrong slot would
  // show itself in the reads below.
  for (unsigned int i = 1; i <= n; ++i) ASSERT_EQ(point(i), i);
  // The slots are freed in the order 7, 250, 20 but come back as 7, 20, 250: after the first one,
  // the search goes upwards and not by time of removal.
  for (QNT3DObject h : {7u, 250u, 20u}) ASSERT_EQ(ctx->removeObject(h), 0u);
  EXPECT_EQ(point(), 7u);
  EXPECT_EQ(point(), 20u);
  EXPECT_EQ(point(), 250u);
  EXPECT_EQ(point(), n + 1);
  // 300 points less 3 removed plus 4 created gives 301, which is also the last handle in use.
  EXPECT_EQ(ctx->getObjectsCount(QNT3D_POINT, 0), n + 1);
  // None of these handles was removed above, so each record must still hold the x it was created
  // with.
  for (QNT3DObject h : {1u, 16u, 17u, 33u, 129u, 300u}) {
    double v = 0;
    ASSERT_EQ(ctx->getObjectParamValue(h, 0, &v), 0u) << h;
    EXPECT_EQ(v, static_cast<double>(h)) << h;
  }
  EXPECT_EQ(ctx->getObjectType(n + 2), 0u);
  double const p[3] = {1, 2, 3};
  // Slot 302 is one past the end. Naming a slot never extends the table; only a creation that
  // leaves the choice open, with slot 0, does.
  EXPECT_EQ(ctx->createObject(QNT3D_POINT, n + 2, 0, 3, p, 0, nullptr, 0, nullptr), 0u);
}

TEST_F(ContextTable, FillingTheHintedSlotExplicitlyMovesTheHint) {
  for (int i = 0; i < 4; ++i) point();
  ctx->removeObject(2);  // the hint
  ctx->removeObject(4);
  double const p[3] = {7, 7, 7};
  // The second argument names the slot to fill. If the hint still pointed at 2 afterwards, the
  // next creation would land on this record and its 7 would be lost.
  ASSERT_EQ(ctx->createObject(QNT3D_POINT, 2, 0, 3, p, 0, nullptr, 0, nullptr), 2u);
  // The next creation takes the other free slot and leaves the explicit record alone.
  EXPECT_EQ(point(), 4u);
  double v = 0;
  ASSERT_EQ(ctx->getObjectParamValue(2, 0, &v), 0u);
  EXPECT_EQ(v, 7.0);
  // All four slots are taken again, so the table has to grow.
  EXPECT_EQ(point(), 5u);
}

TEST_F(ContextTable, GenericCreatorChecksCountsAndHandles) {
  double const p[3] = {1, 2, 3};
  EXPECT_EQ(ctx->createObject(QNT3D_POINT, 0, 0, 2, p, 0, nullptr, 0, nullptr), 0u);
  // The point refused above still used up slot 1, so this one gets 2 and the next one 3. That is
  // why made + 1, slot 4, lies just past the end further down.
  QNT3DObject const h = ctx->createObject(QNT3D_POINT, 0, 0, 3, p, 0, nullptr, 0, nullptr);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(ctx->getObjectParamsCount(h), 3u);
  QNT3DObject const made = point();
  EXPECT_EQ(ctx->getObjectParamsCount(made), 6u);  // createPoint keeps three zeros
  // A live record is never replaced (what names it would name something else); one past the
  // last slot fails too.
  double const q[3] = {9, 9, 9};
  EXPECT_EQ(ctx->createObject(QNT3D_POINT, made, 0, 3, q, 0, nullptr, 0, nullptr), 0u);
  EXPECT_EQ(ctx->getObjectParamsCount(made), 6u);
  EXPECT_EQ(ctx->createObject(QNT3D_POINT, made + 1, 0, 3, q, 0, nullptr, 0, nullptr), 0u);
  // An unknown type fails; its slot becomes the hint and is reused.
  // Slot 1 (the failed point) stays free without being the hint; slot 4 is new.
  EXPECT_EQ(ctx->createObject(0x200000, 0, 0, 0, nullptr, 0, nullptr, 0, nullptr), 0u);
  EXPECT_EQ(point(), 4u);
  EXPECT_EQ(point(), 1u);
}

TEST_F(ContextTable, GenericConstraintsKeepTheirAxisAndAttributes) {
  QNT3DObject const a = line();
  QNT3DObject const b = line();
  QNT3DObject const axis = plane();
  QNT3DObject const args[2] = {a, b};
  double const value = 0.5;
  // The arguments are the type, the slot (0 for a free one), the axis, and then a count with a
  // pointer for the parameters, for the arguments and for the attributes.
  QNT3DObject const angle = ctx->createObject(QNT3D_PLANAR_ANGLE, 0, axis, 1, &value, 2, args, 0, nullptr);
  ASSERT_NE(angle, 0u);
  EXPECT_EQ(ctx->getAxis(angle), axis);
  // The position in the array is the attribute's index, so the 2 must come back from index 2.
  // Index 0 stays at 0 because two lines accept no orientation.
  unsigned int const aligned[3] = {0, 0, 2};
  QNT3DObject const parallel = ctx->createObject(QNT3D_PARALLELISM, 0, 0, 0, nullptr, 2, args, 3, aligned);
  ASSERT_NE(parallel, 0u);
  EXPECT_EQ(ctx->getObjectAttribute(parallel, 2), 2u);
  // An orientation between two lines is not supported: a non-zero value refuses the record.
  unsigned int const oriented[1] = {1};
  EXPECT_EQ(ctx->createObject(QNT3D_PARALLELISM, 0, 0, 0, nullptr, 2, args, 1, oriented), 0u);
  // Parallelism takes no parameter in the generic form.
  EXPECT_EQ(ctx->createObject(QNT3D_PARALLELISM, 0, 0, 1, &value, 2, args, 0, nullptr), 0u);
}

TEST_F(ContextTable, GenericCoincidenceWithACurveStoresItsHelpParameter) {
  // Creating a curve is refused while no callback is set, so this has to come first.
  ctx->setCB(curveCallback, nullptr);
  // Nine numbers make the frame of a curve: its origin followed by two directions.
  double const frame[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  QNT3DObject const curve = ctx->createObject(QNT3D_CURVE, 0, 0, 9, frame, 0, nullptr, 0, nullptr);
  QNT3DObject const p = point();
  ASSERT_NE(curve, 0u);
  QNT3DObject const args[2] = {p, curve};
  double const t = 0.25;
  // With a curve among its arguments a coincidence accepts one parameter, a starting value on the
  // curve, and stores it; the call with two parameters at the end is refused.
  QNT3DObject const c = ctx->createObject(QNT3D_COINCIDENCE, 0, 0, 1, &t, 2, args, 0, nullptr);
  ASSERT_NE(c, 0u);
  EXPECT_EQ(ctx->getObjectParamsCount(c), 1u);
  double v = 0;
  EXPECT_EQ(ctx->getObjectParamValue(c, 0, &v), 0u);
  EXPECT_EQ(v, 0.25);
  EXPECT_EQ(ctx->createObject(QNT3D_COINCIDENCE, 0, 0, 2, frame, 2, args, 0, nullptr), 0u);
}

TEST_F(ContextTable, SpecificCreatorsCheckTheirArguments) {
  QNT3DObject const p = point();
  QNT3DObject const q = point(1);
  QNT3DObject const l = line();
  // The linear tolerance is 1e-4: a distance of -0.00005 lies within it and passes as zero, while
  // -0.0002 is beyond it and is refused.
  EXPECT_NE(ctx->createDistance(-0.5e-4, p, q), 0u);
  EXPECT_EQ(ctx->createDistance(-2e-4, p, q), 0u);
  // The same line stands on both sides in these three calls and the last one succeeds. The first
  // two are therefore refused for their type and for a point given as axis, not for the repeated
  // line.
  EXPECT_EQ(ctx->createAngle(QNT3D_PERPENDICULARITY, 0, 1.0, l, l), 0u);
  EXPECT_EQ(ctx->createAngle(QNT3D_PLANAR_ANGLE, p, 1.0, l, l), 0u);
  EXPECT_NE(ctx->createAngle(QNT3D_ANGLE, 0, 1.0, l, l), 0u);
  EXPECT_EQ(ctx->createCurve(kOrigin, kX, kZ), 0u);  // no callback yet
  ctx->setCB(curveCallback, nullptr);
  EXPECT_NE(ctx->createCurve(kOrigin, kX, kZ), 0u);
  EXPECT_EQ(ctx->createLine(kOrigin, nullptr), 0u);
  QNT3DObject const members[1] = {p};
  QNT3DObject const set = ctx->createRigidSet(1, members);
  // A fixation accepts a geometric object or a rigid set but not another constraint, as the
  // distance below shows.
  EXPECT_NE(ctx->createFixation(set), 0u);
  QNT3DObject const d = ctx->createDistance(1.0, p, q);
  EXPECT_EQ(ctx->createFixation(d), 0u);
  QNT3DObject const circle = ctx->createCircle(kOrigin, kZ, 2.0);
  EXPECT_EQ(ctx->getObjectAttribute(circle, 5), 0u);  // radius fixed
  // A radius constraint is accepted although the circle's own radius is still fixed; only an
  // object without a radius, such as the point, is refused.
  EXPECT_NE(ctx->createRadius(2.0, circle), 0u);
  EXPECT_EQ(ctx->createRadius(2.0, p), 0u);
}

TEST_F(ContextTable, ConstraintCreatorsSetTheirParametersAndAttributeSlots) {
  QNT3DObject const p = point();
  QNT3DObject const cyl = ctx->createCylinder(kOrigin, kZ, 1.0);
  QNT3DObject const l1 = line();
  QNT3DObject const l2 = line();
  QNT3DObject const d = ctx->createDistance(2.0, p, cyl);
  // The count is the number of attributes that are set, not the highest index plus one. Here
  // indices 1 and 4 hold a value, and reading index 0, on the point's side, gives
  // QNT3D_BAD_ATTRIBUTE.
  EXPECT_EQ(ctx->getObjectAttributesCount(d), 2u);  // orientation of the cylinder side, its measure mode
  EXPECT_EQ(ctx->getObjectAttribute(d, 1), 0u);
  EXPECT_EQ(ctx->getObjectAttribute(d, 4), 0u);
  EXPECT_EQ(ctx->getObjectAttribute(d, 0), QNT3D_BAD_ATTRIBUTE);
  double v = 0;
  QNT3DObject const perpendicular = ctx->createPerpendicularity(l1, l2);
  ASSERT_EQ(ctx->getObjectParamValue(perpendicular, 0, &v), 0u);
  // The creator fills in the right angle, pi/2 in radians, since the caller passes no value.
  EXPECT_DOUBLE_EQ(v, 1.5707963267948966);
  // This creator stores an angle of 0 as the parameter, whereas the generic creator refuses a
  // parallelism that is given one.
  QNT3DObject const parallel = ctx->createParallelism(l1, l2);
  ASSERT_EQ(ctx->getObjectParamValue(parallel, 0, &v), 0u);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(ctx->getObjectAttributesCount(parallel), 1u);
}

TEST_F(ContextTable, ConstraintsClearTheDiagnosticMarksOfTheirArguments) {
  QNT3DObject const p = point();
  QNT3DObject const q = point(1);
  // 97 is 64 + 32 + 1, and with 16 the state becomes 113. Creating the distance must clear bits 1,
  // 32 and 64 and leave 16, the mark of a moved object, in place.
  ctx->record(p)->addState(97 | 16);
  ctx->createDistance(1.0, p, q);
  EXPECT_EQ(ctx->getObjectState(p), 16u);
}

TEST_F(ContextTable, RemovingAnObjectRemovesItsConstraintsAndPlanarAnglesAboutIt) {
  QNT3DObject const p = point();
  QNT3DObject const q = point(1);
  QNT3DObject const l1 = line();
  QNT3DObject const l2 = line();
  QNT3DObject const axis = plane();
  QNT3DObject const d = ctx->createDistance(1.0, p, q);
  QNT3DObject const fix = ctx->createFixation(p);
  // This one names neither p nor the axis, so it must survive both removals.
  QNT3DObject const keep = ctx->createCoincidence(q, l1);
  QNT3DObject const planar = ctx->createAngle(QNT3D_PLANAR_ANGLE, axis, 0.3, l1, l2);
  ASSERT_NE(planar, 0u);
  EXPECT_EQ(ctx->removeObject(p), 0u);
  EXPECT_FALSE(ctx->isObjectValid(d));
  EXPECT_FALSE(ctx->isObjectValid(fix));
  EXPECT_TRUE(ctx->isObjectValid(keep));
  // The plane is the angle's axis and not one of its arguments, so the removal has to look at axes
  // as well. The lines the angle was measured between stay.
  EXPECT_EQ(ctx->removeObject(axis), 0u);
  EXPECT_FALSE(ctx->isObjectValid(planar));
  EXPECT_TRUE(ctx->isObjectValid(l1));
  // Nothing was created since p was removed, so its slot is still empty and the answer is 3.
  EXPECT_EQ(ctx->removeObject(p), 3u);
}

TEST_F(ContextTable, RemovingARigidSetFreesItsMembersAndItsFixation) {
  QNT3DObject const p = point();
  // An empty set is valid, and it can itself be a member of another set.
  QNT3DObject const inner = ctx->createRigidSet(0, nullptr);
  QNT3DObject const members[2] = {p, inner};
  QNT3DObject const outer = ctx->createRigidSet(2, members);
  ASSERT_NE(outer, 0u);
  EXPECT_EQ(ctx->getTopParentRigidSet(p), outer);
  QNT3DObject const fix = ctx->createFixation(outer);
  ASSERT_NE(fix, 0u);
  // Members outlive their set: only their link to it is cleared, so each becomes its own top
  // parent again. The fixation names the set as its argument and goes with it.
  EXPECT_EQ(ctx->removeObject(outer), 0u);
  EXPECT_EQ(ctx->record(p)->getRSetId(), -1);
  EXPECT_EQ(ctx->getTopParentRigidSet(p), p);
  EXPECT_EQ(ctx->getTopParentRigidSet(inner), inner);
  EXPECT_FALSE(ctx->isObjectValid(fix));
}

// Only geometric objects, rigid sets and variables are named by other records: removing a
// constraint reads no other record, nor does removing an object once no constraint is left,
// so that taking a large model apart record by record costs its size.
TEST_F(ContextTable, RemovingWhatNothingNamesReadsNoOtherRecord) {
  unsigned int const n = 20000;
  std::vector<QNT3DObject> points;
  std::vector<QNT3DObject> distances;
  for (unsigned int i = 0; i < n; ++i) {
    points.push_back(point(i));
    // The distances form a chain, so each inner point is named by two constraints.
    if (i > 0) distances.push_back(ctx->createDistance(1.0, points[i - 1], points[i]));
  }
  auto const start = std::chrono::steady_clock::now();
  // All constraints go first, so that no point is named by one when its turn comes. Reading the
  // whole table of about 40000 slots for each of the 39999 removals would take some 1.6 billion
  // reads.
  for (QNT3DObject d : distances) EXPECT_EQ(ctx->removeObject(d), 0u);
  // This mask matches every type, so the count shows that just the points are left.
  EXPECT_EQ(ctx->getObjectsCount(0xFFFFFFFF, 0), n);
  for (QNT3DObject p : points) EXPECT_EQ(ctx->removeObject(p), 0u);
  double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 1.0);
  EXPECT_EQ(ctx->getObjectsCount(0xFFFFFFFF, 0), 0u);
}

TEST_F(ContextTable, AddingMembersIsAllOrNothing) {
  QNT3DObject const p1 = point();
  QNT3DObject const p2 = point(1);
  QNT3DObject const first[1] = {p2};
  QNT3DObject const holder = ctx->createRigidSet(1, first);
  QNT3DObject const target = ctx->createRigidSet(0, nullptr);
  QNT3DObject const both[2] = {p1, p2};
  // p1 is free but p2 already belongs to holder. The call is refused as a whole, so p1 must not
  // have joined target either, which its set id of -1 confirms.
  EXPECT_EQ(ctx->addObjectsToRigidSet(target, 2, both), 1u);
  EXPECT_EQ(ctx->record(p1)->getRSetId(), -1);
  QNT3DObject const twice[2] = {p1, p1};
  // The same member listed twice is refused too, as it would otherwise stand twice in the list.
  EXPECT_EQ(ctx->addObjectsToRigidSet(target, 2, twice), 1u);
  // No set inside itself, directly or through its holders.
  QNT3DObject const self[1] = {target};
  EXPECT_EQ(ctx->addObjectsToRigidSet(target, 1, self), 1u);
  QNT3DObject const t[1] = {target};
  // From here a chain is built, with target inside holder and then nested inside target. Each
  // attempt to put holder into a set below it would close a loop and make the search for a top
  // parent endless.
  ASSERT_EQ(ctx->addObjectsToRigidSet(holder, 1, t), 0u);
  QNT3DObject const h[1] = {holder};
  EXPECT_EQ(ctx->addObjectsToRigidSet(target, 1, h), 1u);
  QNT3DObject const nested = ctx->createRigidSet(0, nullptr);
  QNT3DObject const n[1] = {nested};
  ASSERT_EQ(ctx->addObjectsToRigidSet(target, 1, n), 0u);
  QNT3DObject const top[1] = {holder};
  EXPECT_EQ(ctx->addObjectsToRigidSet(nested, 1, top), 1u);
  EXPECT_EQ(ctx->getTopParentRigidSet(nested), holder);
  // Removal needs every listed member to be in the set.
  QNT3DObject const wrong[1] = {p1};
  EXPECT_EQ(ctx->removeObjectsFromRigidSet(holder, 1, wrong), 1u);
  // p2 leaves the set while target stays, which is why one argument is left at the end.
  EXPECT_EQ(ctx->removeObjectsFromRigidSet(holder, 1, first), 0u);
  EXPECT_EQ(ctx->record(p2)->getRSetId(), -1);
  EXPECT_EQ(ctx->getObjectArgsCount(holder), 1u);
}

TEST_F(ContextTable, RemovingAVariableUnbindsItsConstraints) {
  QNT3DObject const p = point();
  QNT3DObject const q = point(1);
  QNT3DVariable const v = ctx->createVariable(3.0);
  QNT3DObject const d = ctx->createDistance(1.0, p, q);
  ASSERT_EQ(ctx->setConstraintParameter(d, v), 0u);
  EXPECT_EQ(ctx->getConstraintParameterVariable(d), v);
  double value = 0;
  // Once bound, the distance gives the variable's 3 and not the 1 it was created with.
  ASSERT_EQ(ctx->getObjectParamValue(d, 0, &value), 0u);
  EXPECT_EQ(value, 3.0);
  ctx->removeObject(v);
  EXPECT_EQ(ctx->getConstraintParameterVariable(d), 0u);
  // The slot is reused by an unrelated record, which the distance must not follow.
  QNT3DObject const r = point(5);
  EXPECT_EQ(r, v);
  // After the removal the distance keeps 3, the last value it had from the variable. It does not
  // fall back to 1.
  ASSERT_EQ(ctx->getObjectParamValue(d, 0, &value), 0u);
  EXPECT_EQ(value, 3.0);
  // The new value must go to the distance itself. A binding left over would send the 4 to the
  // point now in the variable's slot, whose x has to stay at 5.
  EXPECT_EQ(ctx->modifyObjectParamValue(d, 0, 4.0), 0u);
  ASSERT_EQ(ctx->getObjectParamValue(r, 0, &value), 0u);
  EXPECT_EQ(value, 5.0);
}

// A removed member, point or nested set, leaves its set's list of members: the next record given
// its handle is no member, and joins the list only when it is added.
TEST_F(ContextTable, ARemovedMemberLeavesItsSetsList) {
  // Both rounds share one context. The first leaves no free slot, because d fills the one that a
  // left, so in the second round the freed handle is again the next one given.
  for (bool const nested : {false, true}) {
    QNT3DObject const a = nested ? ctx->createRigidSet(0, nullptr) : point();
    QNT3DObject const b = point(1);
    QNT3DObject const ab[2] = {a, b};
    QNT3DObject const set = ctx->createRigidSet(2, ab);
    ASSERT_NE(set, 0u);
    ASSERT_EQ(ctx->removeObject(a), 0u);
    ASSERT_EQ(ctx->getObjectArgsCount(set), 1u) << nested;
    EXPECT_EQ(ctx->getObjectArg(set, 0), b) << nested;
    QNT3DObject const d = point(2);
    ASSERT_EQ(d, a);
    EXPECT_EQ(ctx->getObjectArgsCount(set), 1u) << nested;
    // The reused handle alone does not make d a member, so taking it out of the set is refused.
    EXPECT_EQ(ctx->removeObjectsFromRigidSet(set, 1, &d), 1u) << nested;
    ASSERT_EQ(ctx->addObjectsToRigidSet(set, 1, &d), 0u) << nested;
    ASSERT_EQ(ctx->getObjectArgsCount(set), 2u) << nested;
    // b moved up to index 0 when a left, and the new member is added after it.
    EXPECT_EQ(ctx->getObjectArg(set, 1), d) << nested;
  }
}

// The freed handle goes to the next variable, which an equation left over the removed one would
// take for its own unknown and move.
TEST_F(ContextTable, RemovingAVariableRemovesTheWhiteBoxesOverIt) {
  QNT3DVariable const a = ctx->createVariable(1.0);
  QNT3DVariable const b = ctx->createVariable(3.0);
  QNT3DVariable const ab[2] = {a, b};
  // The unknowns are numbered by their place in the array, so x0 is a and x1 is b. The equation
  // already holds at the start: 1 - 3 + 2 = 0.
  QNT3DObject const over = ctx->createWhiteBoxEquation(2, ab, "x0 - x1 + 2");
  QNT3DVariable const c = ctx->createVariable(2.0);
  QNT3DVariable const d = ctx->createVariable(5.0);
  QNT3DVariable const cd[2] = {c, d};
  QNT3DObject const other = ctx->createWhiteBoxEquation(2, cd, "x0 - x1 + 1");
  ASSERT_NE(over, 0u);
  ASSERT_NE(other, 0u);
  // With c held at 2, the second equation has one solution: 2 - d + 1 = 0 gives d = 3.
  ASSERT_EQ(ctx->fixVariable(c, 1), 0u);
  ASSERT_EQ(ctx->applyChanges(), 0u);
  ASSERT_EQ(ctx->removeObject(b), 0u);
  EXPECT_FALSE(ctx->isObjectValid(over));
  EXPECT_EQ(ctx->getWhiteBox(over), nullptr);
  EXPECT_TRUE(ctx->isObjectValid(other));
  // The value is far from what the removed equation would ask. With a at 1 it would want 3 here,
  // so any remaining trace of it would pull this variable away from 100.
  QNT3DVariable const fresh = ctx->createVariable(100.0);
  EXPECT_EQ(fresh, b);
  // Moving d off its solution gives the second apply real work. It must come back to 3 while the
  // new variable keeps its 100.
  ASSERT_EQ(ctx->modifyObjectParamValue(d, 0, 7.0), 0u);
  ASSERT_EQ(ctx->applyChanges(), 0u);
  double value = 0;
  ASSERT_EQ(ctx->getObjectParamValue(fresh, 0, &value), 0u);
  EXPECT_EQ(value, 100.0);
  ASSERT_EQ(ctx->getObjectParamValue(d, 0, &value), 0u);
  EXPECT_NEAR(value, 3.0, 1e-4);
}

TEST_F(ContextTable, AConstraintInTheSlotOfABoundOneHasNoBinding) {
  QNT3DObject const p = point();
  QNT3DObject const q = point(1);
  QNT3DVariable const v = ctx->createVariable(3.0);
  QNT3DObject const d = ctx->createDistance(1.0, p, q);
  ctx->setConstraintParameter(d, v);
  ctx->removeObject(d);
  // The new distance gets the old handle, so a binding kept for the slot and not cleared at the
  // removal would show up here.
  EXPECT_EQ(ctx->createDistance(2.0, p, q), d);
  EXPECT_EQ(ctx->getConstraintParameterVariable(d), 0u);
}

TEST_F(ContextTable, VariablesAndWhiteBoxes) {
  QNT3DVariable const v = ctx->createVariable(1.0);
  // The 7 is neither of the answers expected for a flag, so the check below proves that the call
  // wrote its result.
  unsigned char fixed = 7;
  EXPECT_EQ(ctx->isVariableFixed(v, nullptr), 1u);
  EXPECT_EQ(ctx->fixVariable(v, 1), 0u);
  EXPECT_EQ(ctx->isVariableFixed(v, &fixed), 0u);
  EXPECT_EQ(fixed, 1);
  QNT3DObject const p = point();
  // fixVariable and modifyWhiteBox answer 3 for a live record of another type, the same code
  // removeObject gives for an empty slot.
  EXPECT_EQ(ctx->fixVariable(p, 1), 3u);
  QNT3DVariable const vars[1] = {v};
  QNT3DObject const wb = ctx->createWhiteBoxEquation(1, vars, "x1 = 2");
  ASSERT_NE(wb, 0u);
  EXPECT_STREQ(ctx->getWhiteBox(wb), "x1 = 2");
  EXPECT_EQ(ctx->modifyWhiteBox(wb, nullptr), 1u);
  EXPECT_EQ(ctx->modifyWhiteBox(p, "x"), 3u);
  // The refused edits above must have left the text alone; this one replaces it, and getWhiteBox
  // returns it unchanged.
  EXPECT_EQ(ctx->modifyWhiteBox(wb, "x1 = 3"), 0u);
  EXPECT_STREQ(ctx->getWhiteBox(wb), "x1 = 3");
  EXPECT_EQ(ctx->getWhiteBox(p), nullptr);
  // Only variables are unknowns of a white box.
  QNT3DVariable const notVariables[2] = {v, p};
  EXPECT_EQ(ctx->createWhiteBoxEquation(2, notVariables, "x1 = x2"), 0u);
  EXPECT_EQ(ctx->createWhiteBoxEquation(0, vars, "x1 = 2"), 0u);
  EXPECT_EQ(ctx->createWhiteBoxEquation(1, vars, nullptr), 0u);
  // Each variable once: a repeat would be refused at the apply or not, as other variables exist.
  QNT3DVariable const twice[2] = {v, v};
  EXPECT_EQ(ctx->createWhiteBoxEquation(2, twice, "x0 * x1 - 9"), 0u);
  EXPECT_EQ(ctx->setConstraintParameter(p, v), 1u);
}

TEST_F(ContextTable, IterationFiltersByTypeAndState) {
  QNT3DObject const p = point();
  QNT3DObject const l = line();
  QNT3DObject const q = point(1);
  ctx->record(q)->addState(16);
  EXPECT_EQ(ctx->getObjectsCount(QNT3D_POINT, 0), 2u);
  // A state of 0 sets no condition, which is why both points were counted above. With 16 only
  // records carrying that bit are kept, here q.
  EXPECT_EQ(ctx->getObjectsCount(QNT3D_MASK_GEOMETRIC, 16), 1u);
  EXPECT_EQ(ctx->getFirstObject(QNT3D_POINT, 0), p);
  EXPECT_EQ(ctx->getNextObject(QNT3D_POINT, 0, p), q);
  EXPECT_EQ(ctx->getNextObject(QNT3D_POINT, 0, q), 0u);
  EXPECT_EQ(ctx->getNextObject(QNT3D_POINT, 0, l), 0u);  // l does not match itself
  ctx->removeObject(p);
  EXPECT_EQ(ctx->getFirstObject(QNT3D_POINT, 0), q);
}

// Iteration and types are answered from an index of the slots' types: after every kind of
// change to the table they must be what reading each record gives.
void expectIterationAsTheRecordsGive(QNT3DExtContextImp& ctx, char const* when) {
  unsigned int const masks[] = {QNT3D_POINT,    QNT3D_LINE,         QNT3D_RIGID_SET,     QNT3D_DISTANCE,
                                QNT3D_ANGLE,    QNT3D_PLANAR_ANGLE, QNT3D_FIXATION,      QNT3D_VARIABLE,
                                QNT3D_SPHERE,   QNT3D_MASK_MEMBER,  QNT3D_MASK_CONSTRAINT, 0xFFFFFFFFu};
  // Handles can exceed the number of live records once some were removed, so the range goes 40
  // past that number to cover the freed slots and some handles beyond the table.
  QNT3DObject const beyond = ctx.getObjectsCount(0xFFFFFFFFu, 0) + 40;
  for (unsigned int mask : masks) {
    std::vector<QNT3DObject> expected, iterated;
    for (QNT3DObject h = 1; h <= beyond; ++h) {
      QNT3DIntObject const* r = ctx.record(h);
      if (r != nullptr && matches(r->getType(), mask)) expected.push_back(h);
    }
    for (QNT3DObject h = ctx.getFirstObject(mask, 0); h != 0; h = ctx.getNextObject(mask, 0, h)) iterated.push_back(h);
    EXPECT_EQ(iterated, expected) << when << ", mask " << mask;
    EXPECT_EQ(ctx.getObjectsCount(mask, 0), expected.size()) << when << ", mask " << mask;
  }
  // This loop starts at 0, since handle 0, empty slots and handles past the end must all give type
  // 0.
  for (QNT3DObject h = 0; h <= beyond; ++h) {
    QNT3DIntObject const* r = ctx.record(h);
    EXPECT_EQ(ctx.getObjectType(h), r != nullptr ? r->getType() : 0u) << when << ", handle " << h;
  }
}

TEST_F(ContextTable, IterationAndTypesFollowEveryChangeOfTheTable) {
  expectIterationAsTheRecordsGive(*ctx, "empty");
  std::vector<QNT3DObject> points;
  for (int i = 0; i < 40; ++i) points.push_back(point(i));
  QNT3DObject const l1 = line(), l2 = line(), pl = plane();
  // The step of 3 gives 13 distances, on the pairs 0-1, 3-4 and so on up to 36-37, so removing
  // points 3 and 10 takes one distance each.
  for (int i = 0; i + 1 < 40; i += 3) ctx->createDistance(1.0, points[i], points[i + 1]);
  QNT3DObject const angle = ctx->createAngle(QNT3D_ANGLE, 0, 0.5, l1, l2);
  QNT3DObject const members[] = {points[30], points[31]};
  QNT3DObject const set = ctx->createRigidSet(2, members);
  ASSERT_NE(set, 0u);
  expectIterationAsTheRecordsGive(*ctx, "created");
  ASSERT_EQ(ctx->setAxis(angle, pl), 0u);  // the angle becomes a planar angle in place
  expectIterationAsTheRecordsGive(*ctx, "retyped");
  for (QNT3DObject h : {points[3], points[10], l1}) ASSERT_EQ(ctx->removeObject(h), 0u);  // with their constraints
  ASSERT_EQ(ctx->removeObject(set), 0u);
  expectIterationAsTheRecordsGive(*ctx, "removed");
  point(), line();  // into freed slots
  double const p[3] = {5, 5, 5};
  // 58 records were created, 9 went and 2 came back... so the count plus 20 lies well past slot 58
  // and naming that slot must fail.
  QNT3DObject const far = ctx->getObjectsCount(0xFFFFFFFFu, 0) + 20;
  ASSERT_EQ(ctx->createObject(QNT3D_POINT, far, 0, 3, p, 0, nullptr, 0, nullptr), 0u) << "beyond the table";
  expectIterationAsTheRecordsGive(*ctx, "refilled");
  unsigned int size = 0;
  unsigned char const* data = ctx->getBinaryData(&size);
  ASSERT_NE(data, nullptr);
  // The bytes are copied so that the second context is built from a buffer the test itself holds.
  // The table has gaps at this point, and they have to survive the round trip.
  std::vector<unsigned char> const bytes(data, data + size);
  std::unique_ptr<QNT3DExtContextImp> loaded(QNT3DCreateExtContextImp(bytes.data(), size, 1e-4, 1e-6));
  ASSERT_EQ(loaded->isBadContext(), 0);
  expectIterationAsTheRecordsGive(*loaded, "loaded");
  EXPECT_EQ(loaded->getObjectsCount(0xFFFFFFFFu, 0), ctx->getObjectsCount(0xFFFFFFFFu, 0));
}

TEST_F(ContextTable, GeometryChangedFlagMarksExactlyTheChangesDiagnosticsSee) {
  struct Case {
    char const* name;
    // The expected flag after the edit, which starts from a cleared one.
    bool sets;
    // A plain function pointer: the lambdas capture nothing, so whatever an edit works on must
    // come in as an argument. The result, a handle or a code, is not looked at.
    unsigned int (*edit)(QNT3DExtContextImp&, QNT3DObject p, QNT3DObject q, QNT3DObject v, QNT3DObject d);
  };
  Case const cases[] = {
      {"point", false, [](QNT3DExtContextImp& c, QNT3DObject, QNT3DObject, QNT3DObject, QNT3DObject) {
         return c.createPoint(kOrigin);
       }},
      {"variable", false, [](QNT3DExtContextImp& c, QNT3DObject, QNT3DObject, QNT3DObject, QNT3DObject) {
         return c.createVariable(1.0);
       }},
      {"white box", true, [](QNT3DExtContextImp& c, QNT3DObject, QNT3DObject, QNT3DObject v, QNT3DObject) {
         return c.createWhiteBoxEquation(1, &v, "x1 = 1");
       }},
      {"fix", true, [](QNT3DExtContextImp& c, QNT3DObject, QNT3DObject, QNT3DObject v, QNT3DObject) {
         return c.fixVariable(v, 1);
       }},
      {"bind", true, [](QNT3DExtContextImp& c, QNT3DObject, QNT3DObject, QNT3DObject v, QNT3DObject d) {
         return c.setConstraintParameter(d, v);
       }},
      {"distance", true, [](QNT3DExtContextImp& c, QNT3DObject p, QNT3DObject q, QNT3DObject, QNT3DObject) {
         return c.createDistance(1.0, p, q);
       }},
      {"rigid set", true, [](QNT3DExtContextImp& c, QNT3DObject, QNT3DObject, QNT3DObject, QNT3DObject) {
         return c.createRigidSet(0, nullptr);
       }},
      {"removal", true, [](QNT3DExtContextImp& c, QNT3DObject, QNT3DObject, QNT3DObject, QNT3DObject d) {
         return c.removeObject(d);
       }},
      {"tiny parameter change", true, [](QNT3DExtContextImp& c, QNT3DObject p, QNT3DObject, QNT3DObject, QNT3DObject) {
         // Even 1e-16 on a coordinate of 0 sets the flag: an edit by the caller counts however
         // small it is.
         return c.modifyObjectParamValue(p, 0, 1e-16);
       }},
      {"internal parameter change", false,
       [](QNT3DExtContextImp& c, QNT3DObject p, QNT3DObject, QNT3DObject, QNT3DObject) {
         // The last argument, 1, marks the change as internal, and such a change leaves the flag
         // alone even when the value moves by a whole unit.
         return c.modifyObjectParamValue(p, 0, 1.0, 1);
       }},
      {"same tolerance", false, [](QNT3DExtContextImp& c, QNT3DObject, QNT3DObject, QNT3DObject, QNT3DObject) {
         // The context was created with this very tolerance, so nothing changes; the next case
         // passes a different angular one and must set the flag.
         c.setLinearTolerance(1e-4);
         return 0u;
       }},
      {"new tolerance", true, [](QNT3DExtContextImp& c, QNT3DObject, QNT3DObject, QNT3DObject, QNT3DObject) {
         c.setAngularTolerance(1e-7);
         return 0u;
       }},
      {"radius", false, [](QNT3DExtContextImp& c, QNT3DObject, QNT3DObject, QNT3DObject, QNT3DObject) {
         // Neither creating the circle nor changing its radius may set the flag, since both happen
         // in this one edit.
         return c.setRadius(c.createCircle(kOrigin, kZ, 1.0), 4.0);
       }},
      {"identifier", false, [](QNT3DExtContextImp& c, QNT3DObject p, QNT3DObject, QNT3DObject, QNT3DObject) {
         return c.setObjectID(p, 9);
       }},
  };
  for (Case const& c : cases) {
    QNT3DObject const p = point();
    QNT3DObject const q = point(1);
    QNT3DVariable const v = ctx->createVariable(2.0);
    QNT3DObject const d = ctx->createDistance(1.0, p, q);
    // Creating the distance has just set the flag, so it is cleared here for the edit to be judged
    // alone. The records of earlier cases stay in the context.
    ctx->clearGeometryChanged();
    c.edit(*ctx, p, q, v, d);
    EXPECT_EQ(ctx->isGeometryChanged(), c.sets) << c.name;
  }
}

TEST_F(ContextTable, ApplyingChangesReplacesBits1And8AndKeepsTheDiagnosticVerdicts) {
  point();
  // The state goes from 12 to 5: the apply drops 8, sets 1 and keeps 4.
  ctx->addState(8u | 4u);
  EXPECT_EQ(ctx->applyChanges(), 0u);
  EXPECT_EQ(ctx->getCurrentState(), 1u | 4u);
}

TEST(ContextSnapshot, AContextAskedForASnapshotItCannotReadStartsEmptyAndBad) {
  unsigned char const bytes[8] = {'Q', 'N', 'T', '3', 0, 0, 0, 0};
  // Unreadable bytes still give a context object and not a null pointer, so the caller has to ask
  // isBadContext. A null snapshot means that none was asked for, and the context made from it is a
  // good one.
  std::unique_ptr<QNT3DExtContextImp> ctx(QNT3DCreateExtContextImp(bytes, 1e-4, 1e-6));
  EXPECT_EQ(ctx->isBadContext(), 1);
  EXPECT_EQ(ctx->getObjectsCount(0xFFFFFFFF, 0), 0u);
  std::unique_ptr<QNT3DExtContextImp> fresh(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
  EXPECT_EQ(fresh->isBadContext(), 0);
}

}  // namespace
