/*
 * Checks the last leg of an apply without running a solver: values put by hand in a solution must
 * reach the context's records, with the state marks and motions that go with them. Each test
 * creates records, calls convert() to build the external and then the internal geometry, edits the
 * solution and calls writeBack(). That order is needed, because a handle leads to its rigid set
 * only through the internal geometry, and the solution is initialised from it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DTypeBits.h"
#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomExtConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DGeometryExt.h"
#include "model/QNT3DIntVariable.h"
#include "solver/QNT3DSolution.h"

namespace {

double const p0[3] = {0, 0, 0};
double const x[3] = {1, 0, 0};

// Builds and converts the records as an apply does, then plays the solver: the test moves
// rigid sets and variables in a solution, applies it to the internal geometry and writes back.
class WriteBack : public ::testing::Test {
protected:
  WriteBack() : ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6)) {}
  QNT3DObject point(double x, double y = 0, double z = 0) {
    double const p[3] = {x, y, z};
    return ctx->createPoint(p);
  }
  // An ASSERT in a helper leaves only the helper, so after a failed conversion the calling test
  // still goes on, with the failure recorded. Calling it again replaces both geometries, as the
  // test that loops over cases does.
  void convert() {
    external.reset(new QNT3DGeometryExt(ctx->getTolerances(), ctx->getContextOptions()));
    internal.reset(new QNT3DGeometryCM(ctx->getTolerances(), ctx->getContextOptions()));
    ASSERT_TRUE(ctx->createGeometry(*external, 1, 4, 16));
    ASSERT_EQ(external->getCMGeometry(*internal, 0, 0), 1);
    solution.Init(internal.get());
  }
  // Goes from the handle to its record, from the record's id to the internal object, and from
  // there to the rigid set. It therefore needs convert() first.
  int rigidSetOf(QNT3DObject h) { return internal->getObjectInt(ctx->record(h)->getId())->idxRigidSet(); }
  // The motion belongs to the rigid set, so whatever shares the set with h moves too.
  void move(QNT3DObject h, double dx, double dy, double dz) {
    solution[static_cast<unsigned int>(rigidSetOf(h))].setVector(dx, dy, dz);
  }
  // applySolution is expected to return 1 even for a solution holding a NaN; the refusal that some
  // tests look for comes from updateContext, whose answer is returned.
  bool writeBack() {
    EXPECT_EQ(internal->applySolution(solution), 1);
    return ctx->updateContext(*internal, solution, QNT3DConvertedConstraints(*external));
  }
  double param(QNT3DObject h, unsigned int i) {
    double v = 0;
    EXPECT_EQ(ctx->getObjectParamValue(h, i, &v), 0u);
    return v;
  }
  // A record with no stored motion gives false, which keeps "written back without moving" apart
  // from "never written back".
  bool motionIsIdentity(QNT3DObject h) {
    QNT3DTransformation const* t = ctx->record(h)->getLastTransfo();
    return t != nullptr && t->isMatrixIdentical() && t->isVectorNull();
  }

  // Members are destroyed in reverse order, so the solution and both geometries go before the
  // context they were built from.
  std::unique_ptr<QNT3DExtContextImp> ctx;
  std::unique_ptr<QNT3DGeometryExt> external;
  std::unique_ptr<QNT3DGeometryCM> internal;
  QNT3DSolution solution;
};

TEST_F(WriteBack, AMovedPointIsMarkedAndTheFixedBodyKeepsTheIdentity) {
  QNT3DObject const still = point(0);
  QNT3DObject const moved = point(1);
  QNT3DObject const fix = ctx->createFixation(still);
  QNT3DObject const d = ctx->createDistance(3.0, still, moved);
  convert();
  // The point goes from 1 to 3, which is the distance asked from the fixed point at 0.
  move(moved, 2, 0, 0);
  ASSERT_TRUE(writeBack());
  EXPECT_EQ(param(moved, 0), 3.0);
  EXPECT_EQ(ctx->getObjectState(moved), 16u);
  EXPECT_EQ(ctx->getObjectState(still), 0u);
  EXPECT_TRUE(motionIsIdentity(still));
  double r[3][3];
  double t[3];
  ASSERT_EQ(ctx->getTransformations(moved, r, t), 0u);
  EXPECT_EQ(t[0], 2.0);
  EXPECT_EQ(r[0][0], 1.0);
  EXPECT_EQ(ctx->getObjectState(fix), 4u);
  EXPECT_EQ(ctx->getObjectState(d), 0u);
}

TEST_F(WriteBack, ATinyChangeLeavesNoMarkAndAFixedSetGivesTheIdentity) {
  QNT3DObject const a = point(0);
  QNT3DObject const b = point(1);
  QNT3DObject const body = ctx->createRigidSet(1, &b);
  ctx->createDistance(1.0, a, b);
  ctx->createFixation(body);
  convert();
  // The point starts at 0 because 0 + 1e-16 is still 1e-16 in a double, while 1 + 1e-16 rounds
  // back to 1. The missing mark thus comes from the write-back's own comparison and not from
  // rounding.
  move(a, 1e-16, 0, 0);
  ASSERT_TRUE(writeBack());
  EXPECT_EQ(ctx->getObjectState(a), 0u);
  EXPECT_TRUE(motionIsIdentity(b));
  EXPECT_TRUE(motionIsIdentity(body));
  EXPECT_EQ(ctx->getObjectState(body), 0u);
}

TEST_F(WriteBack, AMovedBodyAndAChangedVariableAreMarked) {
  QNT3DObject const anchor = point(0);
  QNT3DObject const member = point(5);
  QNT3DObject const nested = ctx->createRigidSet(1, &member);
  QNT3DObject const outer = ctx->createRigidSet(1, &nested);
  ASSERT_NE(outer, 0u);
  ctx->createFixation(anchor);
  QNT3DObject const d = ctx->createDistance(6.0, anchor, member);
  QNT3DVariable const v = ctx->createVariable(5.0);
  ASSERT_EQ(ctx->setConstraintParameter(d, v), 0u);
  convert();
  // Only the innermost member is named, yet both sets around it must be marked. The move takes it
  // from 5 to 6, in step with the variable that drives the distance.
  move(member, 1, 0, 0);
  solution.SetVar(0, 6.0);
  ASSERT_TRUE(writeBack());
  EXPECT_EQ(param(member, 0), 6.0);
  EXPECT_EQ(ctx->getObjectState(outer), 16u);
  EXPECT_EQ(ctx->getObjectState(nested), 16u);
  EXPECT_FALSE(motionIsIdentity(nested));
  EXPECT_EQ(ctx->getObjectState(v), 16u);
  EXPECT_EQ(param(v, 0), 6.0);
}

TEST_F(WriteBack, AFreeRadiusIsWrittenBack) {
  double const o[3] = {0, 0, 0};
  double const z[3] = {0, 0, 1};
  QNT3DObject const circle = ctx->createCircle(o, z, 2.0);
  // A new circle has attribute 5 at 0, which keeps its radius fixed. Setting it to 1 makes the
  // radius an unknown, so the internal object then carries one parameter.
  ASSERT_EQ(ctx->setObjectAttribute(circle, 5, 1), 0u);
  QNT3DObject const p = point(3);
  ctx->createFixation(p);
  convert();
  QNT3DGeomIntObject const* object = internal->getObjectInt(ctx->record(circle)->getId());
  ASSERT_EQ(object->getNbOfObjectParams(), 1u);
  // The same radius is parameter 0 in the solution but parameter 6 in the record, after three
  // numbers for the centre and three for the axis.
  solution.getParamsOfObject(ctx->record(circle)->getId())[0] = 2.5;
  ASSERT_TRUE(writeBack());
  EXPECT_EQ(param(circle, 6), 2.5);
  EXPECT_EQ(ctx->getObjectState(circle), 16u);
}

TEST_F(WriteBack, APointOfTheGenericCreatorTakesItsThreeCoordinates) {
  double const p[3] = {1, 2, 3};
  // createPoint stores six parameters and this call only the three given, so the write-back must
  // cope with the shorter record and leave its length at 3.
  QNT3DObject const shortPoint = ctx->createObject(QNT3D_POINT, 0, 0, 3, p, 0, nullptr, 0, nullptr);
  ASSERT_NE(shortPoint, 0u);
  QNT3DObject const other = point(0);
  ctx->createDistance(1.0, shortPoint, other);
  ctx->createFixation(other);
  convert();
  move(shortPoint, 1, 0, 0);
  ASSERT_TRUE(writeBack());
  EXPECT_EQ(param(shortPoint, 0), 2.0);
  EXPECT_EQ(ctx->getObjectParamsCount(shortPoint), 3u);
}

// Results that overflowed are refused whole: the records before the first non-finite value used
// to keep their new values, and a non-finite variable was written as it came.
TEST_F(WriteBack, ANonFiniteResultIsRefusedBeforeAnyRecordIsWritten) {
  struct Case {
    char const* what;
    double lastMove;
    double variable;
  };
  // Each case holds a single non-finite value, so the check on motions and the check on variables
  // must each catch theirs alone.
  Case const cases[] = {{"a motion", std::numeric_limits<double>::quiet_NaN(), 1.5},
                        {"a variable", 1.0, std::numeric_limits<double>::infinity()}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    ctx.reset(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
    QNT3DObject const anchor = point(0);
    QNT3DObject const first = point(1);
    QNT3DObject const last = point(2);
    ctx->createFixation(anchor);
    ctx->createDistance(2.0, anchor, first);
    QNT3DObject const d = ctx->createDistance(1.0, first, last);
    QNT3DVariable const v = ctx->createVariable(1.0);
    ASSERT_EQ(ctx->setConstraintParameter(d, v), 0u);
    convert();
    // This motion is finite and belongs to an earlier record. Writing record by record would
    // already have put 2 in it before reaching the bad value.
    move(first, 1, 0, 0);
    move(last, c.lastMove, 0, 0);
    solution.SetVar(0, c.variable);
    EXPECT_FALSE(writeBack());
    EXPECT_EQ(param(first, 0), 1.0);
    EXPECT_EQ(ctx->getObjectState(first), 0u);
    EXPECT_EQ(ctx->record(first)->getLastTransfo(), nullptr);
    EXPECT_EQ(param(v, 0), 1.0);
  }
}

TEST_F(WriteBack, ALineWithoutItsDirectionStopsTheWriteBack) {
  QNT3DObject const l = ctx->createLine(p0, x);
  QNT3DObject const other = point(0);
  ctx->createDistance(1.0, other, l);
  ctx->createFixation(other);
  convert();
  move(l, 1, 0, 0);
  // A record cut short after the build: the write-back stops at its first missing parameter.
  double const three[3] = {0, 0, 0};
  // Clearing the record would lose its link to the internal object, so the id is saved and put
  // back. Three parameters hold the line's point but not its direction.
  QNT3DIntObject& r = *ctx->record(l);
  int const e = r.getId();
  r.clearObject();
  ASSERT_EQ(r.initialiseObject(QNT3D_LINE, -1, 3, three, 0, nullptr, nullptr, nullptr), 0);
  r.setId(e);
  EXPECT_FALSE(writeBack());
}

// The write-back reads an external constraint's statuses and internal index from the table kept
// after the conversion: one settled inside a body (no internal copy) and one converted.
TEST_F(WriteBack, TheConvertedConstraintsKeepEachStatusAndInternalIndex) {
  QNT3DObject const a = point(0);
  QNT3DObject const b = point(1);
  QNT3DObject const c = point(2);
  QNT3DObject const pair[2] = {a, b};
  ctx->createRigidSet(2, pair);
  // Both ends lie in one body, so no motion can change this distance: it is settled at the
  // conversion and its internal index stays -1. The next one links the body to a free point and
  // must be converted.
  QNT3DObject const inside = ctx->createDistance(1.0, a, b);
  QNT3DObject const across = ctx->createDistance(1.0, b, c);
  convert();
  QNT3DConvertedConstraints const converted(*external);
  for (QNT3DObject h : {inside, across}) {
    int const id = ctx->record(h)->getId();
    QNT3DGeomExtConstraint const* source = external->getConstraintExt(static_cast<unsigned int>(id));
    QNT3DConvertedConstraints::Constraint const* kept = converted.at(id);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->status, source->status());
    EXPECT_EQ(kept->internal, source->idxInternal());
  }
  EXPECT_EQ(converted.at(ctx->record(inside)->getId())->internal, -1);
  EXPECT_NE(converted.at(ctx->record(inside)->getId())->status & QNT3DGeometryExt::STATUS_SETTLED, 0u);
  EXPECT_GE(converted.at(ctx->record(across)->getId())->internal, 0);
  EXPECT_EQ(converted.at(-1), nullptr);
  // Ids count from 0, so the number of constraints is the first id past the end.
  EXPECT_EQ(converted.at(static_cast<int>(external->getNbOfConstraints())), nullptr);
}

}  // namespace
