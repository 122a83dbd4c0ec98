#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DPublicAPIExt.h"
#include "context/QNT3DTypeBits.h"
#include "foundation/QNT3DTransformations.h"

// Moves through the context: wanted placements relative to the last reset, write-back and
// accumulated motions, and the results of failed moves.
namespace {

double const kIdentity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
double const kQuarterTurn[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};  // about z

bool isIdentity(QNT3DTransformation const& t) { return t.isMatrixIdentical() && t.isVectorNull(); }

class ContextMoving : public ::testing::Test {
protected:
  ContextMoving() : ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6)) {}
  QNT3DObject point(double x, double y = 0, double z = 0) {
    double const p[3] = {x, y, z};
    return ctx->createPoint(p);
  }
  double param(QNT3DObject h, unsigned int i) {
    double v = NAN;
    EXPECT_EQ(ctx->getObjectParamValue(h, i, &v), 0u);
    return v;
  }
  double distance(QNT3DObject a, QNT3DObject b) {
    double s = 0;
    for (unsigned int i = 0; i < 3; ++i) s += (param(a, i) - param(b, i)) * (param(a, i) - param(b, i));
    return std::sqrt(s);
  }
  unsigned int shift(QNT3DObject h, double x, double y, double z) {
    double const t[3] = {x, y, z};
    return ctx->moveRotate(1, &h, kIdentity, t);
  }
  QNT3DTransformation current(QNT3DObject h) { return ctx->record(h)->getCurTransfo(); }
  bool allCurrentMotionsAreIdentities() {
    for (QNT3DObject h = 1; ctx->isObjectValid(h); ++h)
      if (!isIdentity(current(h))) return false;
    return true;
  }
  // A fixed point a at the origin and b one away on x, held by a distance.
  void tether() {
    a = point(0);
    b = point(1);
    ctx->createFixation(a);
    ctx->createDistance(1, a, b);
  }
  std::unique_ptr<QNT3DExtContextImp> ctx;
  QNT3DObject a = 0, b = 0;
};

TEST_F(ContextMoving, MovesAreRelativeToTheLastResetNotToTheLastMove) {
  QNT3DObject const p = point(1, 2, 3);
  ASSERT_EQ(shift(p, 1, 0, 0), 0u);
  ASSERT_EQ(shift(p, 0, 2, 0), 0u);
  EXPECT_DOUBLE_EQ(param(p, 0), 1.0);
  EXPECT_DOUBLE_EQ(param(p, 1), 4.0);
  EXPECT_DOUBLE_EQ(current(p).getVector().getCoord(0), 0.0);
  EXPECT_DOUBLE_EQ(current(p).getVector().getCoord(1), 2.0);
  EXPECT_EQ(ctx->getMUCBranches(), 1u);  // nothing holds it: moved as asked
  EXPECT_EQ(ctx->getObjectState(p) & QNT3D_STATE_CHANGED, QNT3D_STATE_CHANGED);
  EXPECT_EQ(ctx->getCurrentState() & 1u, 1u);
  // The reset forgets the moves: the next placement counts from where p is now.
  ctx->resetMUC();
  EXPECT_TRUE(allCurrentMotionsAreIdentities());
  ASSERT_EQ(shift(p, 0, 2, 0), 0u);
  EXPECT_DOUBLE_EQ(param(p, 1), 6.0);
}

TEST_F(ContextMoving, ADraggedPointFollowsItsConstraint) {
  tether();
  ASSERT_EQ(ctx->applyChanges(), 0u);
  ASSERT_EQ(shift(b, 0, 0.5, 0), 0u);
  EXPECT_NEAR(distance(a, b), 1.0, 1e-4);
  EXPECT_GT(param(b, 1), 0.3);
  EXPECT_DOUBLE_EQ(param(a, 0), 0.0);
  EXPECT_NE(ctx->getMUCBranches(), 0u);
  // The next placement counts from before the first move: down, not further up.
  ASSERT_EQ(shift(b, 0, -0.5, 0), 0u);
  EXPECT_NEAR(distance(a, b), 1.0, 1e-4);
  EXPECT_LT(param(b, 1), -0.3);
}

TEST_F(ContextMoving, AnUnsolvedContextIsSolvedFirst) {
  tether();
  ctx->modifyObjectParamValue(b, 0, 3.0);  // the distance now pulls b back
  ASSERT_EQ(shift(b, 0, 0, 0.5), 0u);
  EXPECT_NEAR(distance(a, b), 1.0, 1e-4);
}

// An edit after an apply leaves the records unsolved again: the move solves them first, and the
// distance it drags along is the edited one.
TEST_F(ContextMoving, AnEditAfterAnApplyIsSolvedBeforeTheMove) {
  tether();
  ASSERT_EQ(ctx->applyChanges(), 0u);
  EXPECT_EQ(ctx->getCurrentState() & 1u, 1u);
  QNT3DObject const d = ctx->getFirstObject(QNT3D_DISTANCE, 0);
  ASSERT_EQ(ctx->modifyObjectParamValue(d, 0, 2.0), 0u);
  EXPECT_EQ(ctx->getCurrentState() & 1u, 0u);
  ASSERT_EQ(shift(b, 0, 0.5, 0), 0u);
  EXPECT_NEAR(distance(a, b), 2.0, 1e-4);
}

TEST_F(ContextMoving, AModelThatCannotBeSolvedGivesSixAndForgetsEveryMove) {
  QNT3DObject const p = point(5);
  ASSERT_EQ(shift(p, 1, 0, 0), 0u);
  ASSERT_FALSE(isIdentity(current(p)));
  tether();
  QNT3DObject const c = point(2);
  ctx->createFixation(b);  // a and b fixed one apart, but asked to be two apart
  ctx->createDistance(2, a, b);
  ctx->createDistance(1, b, c);
  ASSERT_NE(ctx->applyChanges(), 0u);
  EXPECT_EQ(shift(c, 0, 1, 0), 6u);
  EXPECT_TRUE(allCurrentMotionsAreIdentities());
}

TEST_F(ContextMoving, ARequestWithoutObjectsGivesFiveAndForgetsEveryMove) {
  QNT3DObject const p = point(0);
  ASSERT_EQ(shift(p, 1, 0, 0), 0u);
  QNT3DVariable const v = ctx->createVariable(1.0);
  QNT3DObject const handles[2] = {v, 999};
  double const t[3] = {1, 0, 0};
  EXPECT_EQ(ctx->moveRotate(2, handles, kIdentity, t), 5u);
  EXPECT_TRUE(allCurrentMotionsAreIdentities());
  EXPECT_EQ(ctx->moveRotate(0, handles, kIdentity, t), 0u);
}

TEST_F(ContextMoving, ASetInTheFixedBodyIsDroppedButTheRequestStands) {
  QNT3DObject const p = point(0);
  QNT3DObject const q = point(1);
  QNT3DObject const pair[2] = {p, q};
  QNT3DObject const body = ctx->createRigidSet(2, pair);
  ctx->createFixation(body);
  QNT3DObject const c = point(3);
  ctx->createDistance(2, q, c);
  EXPECT_EQ(shift(body, 0, 5, 0), 0u);
  EXPECT_DOUBLE_EQ(param(q, 1), 0.0);
}

// A fixed object, or a set holding one, asked again and again for a step within the tolerances
// (a reset between the moves): each move may answer 0, but the object stays where it was fixed.
TEST_F(ContextMoving, AFixedObjectStaysThroughRepeatedSmallMoves) {
  struct Case {
    char const* name;
    unsigned int type;
    bool inSet;
    bool turn;  // a turn within the angular tolerance, else a step within the linear one
  };
  Case const cases[] = {{"point", QNT3D_POINT, false, false},  {"point in a set", QNT3D_POINT, true, false},
                        {"line", QNT3D_LINE, false, true},     {"line in a set", QNT3D_LINE, true, true},
                        {"plane", QNT3D_PLANE, false, false},  {"circle", QNT3D_CIRCLE, false, true}};
  double const small = 0.4e-6;  // rad, within the angular tolerance; the step within the linear one
  double const turn[3][3] = {{std::cos(small), -std::sin(small), 0}, {std::sin(small), std::cos(small), 0}, {0, 0, 1}};
  double const step[3] = {4e-5, 4e-5, 4e-5};
  double const none[3] = {0, 0, 0};
  for (Case const& c : cases) {
    ctx.reset(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
    double const p[3] = {1, 2, 3};
    double const d[3] = {0.6, -0.8, 0};
    QNT3DObject fixed = 0;
    if (c.type == QNT3D_POINT) fixed = ctx->createPoint(p);
    if (c.type == QNT3D_LINE) fixed = ctx->createLine(p, d);
    if (c.type == QNT3D_PLANE) fixed = ctx->createPlane(p, d);
    if (c.type == QNT3D_CIRCLE) fixed = ctx->createCircle(p, d, 2.0);
    QNT3DObject moved = fixed;
    if (c.inSet) {
      QNT3DObject const pair[2] = {fixed, point(5, 5, 5)};
      moved = ctx->createRigidSet(2, pair);
    }
    ctx->createFixation(fixed);
    ASSERT_EQ(ctx->applyChanges(), 0u) << c.name;
    double before[6];
    for (unsigned int i = 0; i < 6; ++i) before[i] = param(fixed, i);
    for (int k = 0; k < 10; ++k) {
      ctx->resetMUC();
      ASSERT_EQ(ctx->moveRotate(1, &moved, c.turn ? turn : kIdentity, c.turn ? none : step), 0u) << c.name;
    }
    for (unsigned int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(param(fixed, i), before[i]) << c.name << " " << i;
  }
}

TEST_F(ContextMoving, ATurnedBodyHandsItsMotionToItsMembers) {
  QNT3DObject const p = point(1);
  QNT3DObject const q = point(2);
  QNT3DObject const pair[2] = {p, q};
  QNT3DObject const body = ctx->createRigidSet(2, pair);
  double const none[3] = {0, 0, 0};
  ASSERT_EQ(ctx->moveRotate(1, &body, kQuarterTurn, none), 0u);
  EXPECT_NEAR(param(q, 0), 0.0, 1e-9);
  EXPECT_NEAR(param(q, 1), 2.0, 1e-9);
  for (QNT3DObject h : {p, q, body}) {
    double rotation[3][3];
    double translation[3];
    ASSERT_EQ(ctx->getTransformations(h, rotation, translation), 0u);
    EXPECT_NEAR(rotation[1][0], 1.0, 1e-9) << h;
    double turn[3][3];
    current(h).getMatrix(turn);
    EXPECT_NEAR(turn[1][0], 1.0, 1e-9) << h;
    EXPECT_EQ(ctx->getObjectState(h) & QNT3D_STATE_CHANGED, QNT3D_STATE_CHANGED) << h;
  }
}

TEST_F(ContextMoving, OneMotionPerItem) {
  QNT3DObject const p = point(0);
  QNT3DObject const q = point(10);
  QNT3DObject const both[2] = {p, q};
  QNT3DMoveRotateTransfo const motions[2] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}},
                                             {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 2}}};
  ASSERT_EQ(ctx->moveRotateEx(2, both, motions), 0u);
  EXPECT_DOUBLE_EQ(param(p, 1), 1.0);
  EXPECT_DOUBLE_EQ(param(q, 2), 2.0);
  EXPECT_EQ(ctx->moveRotateEx(0, both, motions), 0u);
  EXPECT_EQ(ctx->moveRotateEx(1, both, nullptr), 1u);
}

TEST_F(ContextMoving, AFreePointAndATetheredPointMoveTogether) {
  tether();
  QNT3DObject const r = point(5, 5, 5);
  ASSERT_EQ(ctx->applyChanges(), 0u);
  QNT3DObject const both[2] = {b, r};
  QNT3DMoveRotateTransfo const motions[2] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0.5, 0}},
                                             {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 2}}};
  ASSERT_EQ(ctx->moveRotateEx(2, both, motions), 0u);
  EXPECT_NEAR(distance(a, b), 1.0, 1e-4);
  EXPECT_GT(param(b, 1), 0.3);
  EXPECT_DOUBLE_EQ(param(r, 2), 7.0);
}

struct Reentry {
  QNT3DExtContextImp* ctx;
  QNT3DObject h;
  unsigned int calls;
  unsigned int result;
};

int moveFromInside(void* data) {
  Reentry& r = *static_cast<Reentry*>(data);
  double const t[3] = {0, 1, 0};
  if (r.calls++ == 0) r.result = r.ctx->moveRotate(1, &r.h, kIdentity, t);
  return 0;
}

int resetFromInside(void* data) {
  Reentry& r = *static_cast<Reentry*>(data);
  ++r.calls;
  r.ctx->resetMUC();
  return 0;
}

int createFromInside(void* data) {
  Reentry& r = *static_cast<Reentry*>(data);
  double const p[3] = {7, 7, 7};
  if (r.calls++ == 0) r.result = r.ctx->createPoint(p);
  return 0;
}

// A record made from the callback is not in the solved geometry: the move that cannot write it
// back writes nothing.
TEST_F(ContextMoving, ACreationFromInsideAMoveLeavesTheModelAsItWas) {
  tether();
  QNT3DObject const c = point(3);
  ctx->createDistance(2, b, c);
  ASSERT_EQ(ctx->applyChanges(), 0u);
  Reentry reentry{ctx.get(), b, 0, 0};
  ctx->setInterruptProc(createFromInside, &reentry);
  unsigned int const answer = shift(b, 0, 0.5, 0);
  ctx->setInterruptProc(nullptr, nullptr);
  ASSERT_GT(reentry.calls, 0u);
  ASSERT_NE(reentry.result, 0u);
  EXPECT_NE(answer, 0u);
  double const expected[2][3] = {{1, 0, 0}, {3, 0, 0}};
  QNT3DObject const moved[2] = {b, c};
  for (unsigned int k = 0; k < 2; ++k)
    for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(param(moved[k], i), expected[k][i]) << k << " " << i;
  EXPECT_EQ(ctx->applyChanges(), 0u);
}

struct EditReentry {
  QNT3DExtContextImp* ctx;
  QNT3DObject h;
  unsigned int index;
  double value;
  unsigned int calls;
};

int editFromInside(void* data) {
  EditReentry& r = *static_cast<EditReentry*>(data);
  if (r.calls++ == 0) r.ctx->modifyObjectParamValue(r.h, r.index, r.value);
  return 0;
}

// A record edited from the callback is not the one the solution answers: the move or apply
// writes nothing, the edit stays, and the next apply solves the edited model.
TEST_F(ContextMoving, AnEditFromInsideAMoveOrAnApplyLeavesTheEditAndNothingMoved) {
  enum class Edited { distance, fixedPoint, draggedAlongPoint };
  struct Case {
    char const* name;
    Edited edited;
    unsigned int index;
    double value;
  };
  Case const cases[] = {{"distance value", Edited::distance, 0, 2.0},
                        {"fixed point", Edited::fixedPoint, 1, 0.5},
                        {"dragged-along point", Edited::draggedAlongPoint, 2, 0.5}};
  for (bool const byApply : {false, true})
    for (Case const& e : cases) {
      SCOPED_TRACE(std::string(byApply ? "apply, " : "move, ") + e.name);
      ctx.reset(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
      tether();
      QNT3DObject const d = ctx->getFirstObject(QNT3D_DISTANCE, 0);
      QNT3DObject const c = point(3);
      ctx->createDistance(2, b, c);
      ASSERT_EQ(ctx->applyChanges(), 0u);
      // b where the move leaves it when refused; an apply first has b taken off its distance.
      double const expected[3] = {1, byApply ? 0.5 : 0.0, 0};
      if (byApply) {
        ASSERT_EQ(ctx->modifyObjectParamValue(b, 1, expected[1]), 0u);
      }
      QNT3DObject const edited = e.edited == Edited::distance ? d : e.edited == Edited::fixedPoint ? a : c;
      EditReentry reentry{ctx.get(), edited, e.index, e.value, 0};
      ctx->setInterruptProc(editFromInside, &reentry);
      unsigned int const answer = byApply ? ctx->applyChanges() : shift(b, 0, 0.5, 0);
      ctx->setInterruptProc(nullptr, nullptr);
      ASSERT_GT(reentry.calls, 0u);
      EXPECT_NE(answer, 0u);
      EXPECT_EQ(param(edited, e.index), e.value);
      for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(param(b, i), expected[i]) << i;
      EXPECT_EQ(ctx->applyChanges(), 0u);
      EXPECT_NEAR(distance(a, b), param(d, 0), 1e-4);
    }
}

TEST_F(ContextMoving, AMoveFromInsideAMoveIsRefused) {
  tether();
  ASSERT_EQ(ctx->applyChanges(), 0u);
  Reentry reentry{ctx.get(), b, 0, 99};
  ctx->setInterruptProc(moveFromInside, &reentry);
  EXPECT_EQ(shift(b, 0, 0.5, 0), 0u);
  ASSERT_GT(reentry.calls, 0u) << "the move never polled its callback";
  EXPECT_EQ(reentry.result, 1u);
  EXPECT_NEAR(distance(a, b), 1.0, 1e-4);
}

TEST_F(ContextMoving, AResetFromInsideAMoveLeavesTheMoveItsGeometries) {
  tether();
  ASSERT_EQ(ctx->applyChanges(), 0u);
  Reentry reentry{ctx.get(), b, 0, 0};
  ctx->setInterruptProc(resetFromInside, &reentry);
  EXPECT_EQ(shift(b, 0, 0.5, 0), 0u);
  ASSERT_GT(reentry.calls, 0u);
  EXPECT_NEAR(distance(a, b), 1.0, 1e-4);
  EXPECT_FALSE(isIdentity(current(b)));
  ctx->setInterruptProc(nullptr, nullptr);
  ctx->resetMUC();  // outside a move it forgets the moves
  EXPECT_TRUE(allCurrentMotionsAreIdentities());
}

TEST_F(ContextMoving, AnOutsideSolutionIsCheckedAgainstTheWantedMotion) {
  a = point(0);
  b = point(1);
  ctx->createDistance(1, a, b);
  ASSERT_EQ(ctx->applyChanges(), 0u);
  // One motion per rigid set of the internal geometry: a's, then b's.
  QNT3DTransformation const wanted = QNT3DTransformation(kQuarterTurn, nullptr, QNTString());
  QNT3DTransformations turned(3);
  turned.Add(QNT3DTransformation());
  turned.Add(wanted);
  EXPECT_EQ(ctx->validateExternalMUCsolution(1, &b, wanted, turned), 0u);
  QNT3DTransformations still(3);
  still.Add(QNT3DTransformation());
  still.Add(QNT3DTransformation());
  EXPECT_EQ(ctx->validateExternalMUCsolution(1, &b, wanted, still), 8u);  // b not moved at all
  EXPECT_EQ(ctx->validateExternalMUCsolution(1, &b, wanted, turned), 0u) << "records unchanged";
  QNT3DTransformations tooFew(3);
  tooFew.Add(wanted);
  EXPECT_EQ(ctx->validateExternalMUCsolution(1, &b, wanted, tooFew), 1u);
  QNT3DObject const bad = 999;
  EXPECT_EQ(ctx->validateExternalMUCsolution(1, &bad, wanted, turned), 1u);
  QNT3DObject const constraint = b + 1;  // the distance: passed over, leaving no item
  EXPECT_EQ(ctx->validateExternalMUCsolution(1, &constraint, wanted, turned), 1u);
}

TEST(ContextMovingInterface, PublicFunctionsForwardAndANullContextFails) {
  double const t[3] = {1, 0, 0};
  QNT3DObject const h = 1;
  QNT3DMoveRotateTransfo const m = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
  EXPECT_EQ(QNT3DMoveRotate(nullptr, 1, &h, kIdentity, t), 1u);
  EXPECT_EQ(QNT3DMoveRotateEx(nullptr, 1, &h, &m), 1u);
  EXPECT_EQ(QNT3DReset(nullptr), 1u);
  QNT3DContext ctx = QNT3DCreateContext(1e-4, 1e-6);
  double const origin[3] = {0, 0, 0};
  QNT3DObject const p = QNT3DCreatePoint(ctx, origin);
  EXPECT_EQ(QNT3DMoveRotate(ctx, 1, &p, kIdentity, t), 0u);
  EXPECT_EQ(QNT3DMoveRotateEx(ctx, 1, &p, &m), 0u);
  double value = 0;
  QNT3DGetObjectParamValue(ctx, p, 0, &value);
  EXPECT_DOUBLE_EQ(value, 1.0);  // the same placement twice: moved once
  EXPECT_EQ(QNT3DReset(ctx), 0u);
  EXPECT_EQ(ctx->getSolutionBranch(), 0u);
  QNT3DRemoveContext(ctx);
}

// A move answers from the records alone: what earlier moves of the context tried, failed
// moves above all, changes none of its bits. Each history runs in one context before the same
// move, which must then give the coordinates of that move in a fresh context.
namespace history {

double const kOrigin[3] = {0, 0, 0};

// Three fixed points and a fourth held by its distances to them: no move of the fourth holds.
std::vector<QNT3DObject> heldTetrahedron(QNT3DContext ctx) {
  double const corners[4][3] = {{1, 0, 0}, {-0.5, 0.866, 0.4}, {-0.5, -0.866, 0.8}, {1.02, 0, 1.22}};
  std::vector<QNT3DObject> made;
  for (auto const& c : corners) made.push_back(QNT3DCreatePoint(ctx, c));
  for (unsigned int i = 0; i < 3; ++i) made.push_back(QNT3DCreateFixation(ctx, made[i]));
  for (unsigned int i = 0; i < 3; ++i) made.push_back(QNT3DCreateDistance(ctx, 1.2, made[3], made[i]));
  return made;
}

unsigned int shiftHeldCorner(QNT3DContext ctx, std::vector<QNT3DObject> const& tetrahedron) {
  double const t[3] = {0.1, 0.2, 0.3};
  return QNT3DMoveRotate(ctx, 1, &tetrahedron[3], kIdentity, t);
}

void removeAll(QNT3DContext ctx, std::vector<QNT3DObject> const& made) {
  for (QNT3DObject h : made) QNT3DRemoveObject(ctx, h);
}

// A point at a distance from a fixed cylinder and from a free point, applied and moved: every
// coordinate of the three.
std::vector<double> movedNearCylinder(QNT3DContext ctx) {
  double const axis[3] = {0, 0, 1}, near[3] = {3.1, 0.5, 0.7}, far[3] = {5, 5, 5}, t[3] = {0.1, -0.2, 0.25};
  QNT3DObject const cylinder = QNT3DCreateCylinder(ctx, kOrigin, axis, 1.5);
  QNT3DCreateFixation(ctx, cylinder);
  QNT3DObject const p = QNT3DCreatePoint(ctx, near);
  QNT3DObject const q = QNT3DCreatePoint(ctx, far);
  QNT3DCreateDistance(ctx, 0.8, p, cylinder);
  QNT3DCreateDistance(ctx, 2.0, p, q);
  std::vector<double> all{double(QNT3DApplyChanges(ctx)), double(QNT3DMoveRotate(ctx, 1, &p, kIdentity, t))};
  for (QNT3DObject h : {cylinder, p, q})
    for (unsigned int i = 0; i < 3; ++i) {
      double v = NAN;
      QNT3DGetObjectParamValue(ctx, h, i, &v);
      all.push_back(v);
    }
  return all;
}

struct Case {
  char const* name;
  void (*before)(QNT3DContext ctx);
};

Case const cases[] = {
    {"a failed move, its records removed",
     [](QNT3DContext ctx) {
       std::vector<QNT3DObject> const t = heldTetrahedron(ctx);
       ASSERT_EQ(QNT3DApplyChanges(ctx), 0u);
       ASSERT_NE(shiftHeldCorner(ctx, t), 0u);
       removeAll(ctx, t);
     }},
    {"a failed move and a reset, its records removed",
     [](QNT3DContext ctx) {
       std::vector<QNT3DObject> const t = heldTetrahedron(ctx);
       ASSERT_NE(shiftHeldCorner(ctx, t), 0u);
       ASSERT_EQ(QNT3DReset(ctx), 0u);
       removeAll(ctx, t);
     }},
    {"two failed moves, then a good one, its records removed",
     [](QNT3DContext ctx) {
       std::vector<QNT3DObject> t = heldTetrahedron(ctx);
       ASSERT_NE(shiftHeldCorner(ctx, t), 0u);
       ASSERT_NE(shiftHeldCorner(ctx, t), 0u);
       QNT3DObject const free = QNT3DCreatePoint(ctx, kOrigin);
       t.push_back(free);
       double const step[3] = {0, 0, 1};
       ASSERT_EQ(QNT3DMoveRotate(ctx, 1, &free, kIdentity, step), 0u);
       removeAll(ctx, t);
     }},
};

TEST(ContextMovingHistory, AMoveGivesTheBitsOfAFreshContextWhateverWasMovedBefore) {
  QNT3DContext fresh = QNT3DCreateContext(1e-4, 1e-6);
  std::vector<double> const expected = movedNearCylinder(fresh);
  QNT3DRemoveContext(fresh);
  ASSERT_EQ(expected[0], 0.0);
  ASSERT_EQ(expected[1], 0.0);
  for (Case const& c : cases) {
    QNT3DContext ctx = QNT3DCreateContext(1e-4, 1e-6);
    c.before(ctx);
    std::vector<double> const got = movedNearCylinder(ctx);
    QNT3DRemoveContext(ctx);
    ASSERT_EQ(got.size(), expected.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(std::memcmp(&got[i], &expected[i], sizeof(double)), 0) << c.name << ", value " << i;
  }
}

}  // namespace history

}  // namespace
