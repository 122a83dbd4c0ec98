#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DPublicAPIExt.h"
#include "context/QNT3DTypeBits.h"

// Diagnostics as the caller reads them back: record marks (1 over, 32 under, 64 well, 16 took
// part, 4 on fixations) and the context's verdict (4 over, 16 under, 32 well, 8 inconsistent).
namespace {

constexpr unsigned int kOver = 1;
constexpr unsigned int kTookPart = 16;
constexpr unsigned int kUnder = 32;
constexpr unsigned int kWell = 64;
constexpr unsigned int kMarks = kOver | kUnder | kWell;
constexpr unsigned int kContextOver = 4;
constexpr unsigned int kContextUnder = 16;
constexpr unsigned int kContextWell = 32;
constexpr unsigned int kVerdicts = 4 | 8 | 16 | 32;

class ContextDiagnostics : public ::testing::Test {
protected:
  ContextDiagnostics() : ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6)) {}
  QNT3DObject point(double x, double y = 0, double z = 0) {
    double const p[3] = {x, y, z};
    return ctx->createPoint(p);
  }
  unsigned int state(QNT3DObject h) { return ctx->getObjectState(h); }
  unsigned int verdict() { return ctx->getCurrentState() & kVerdicts; }
  // Two fixed points and the distance between them, which over-defines them.
  QNT3DObject fixedPair() {
    fixedA = point(0);
    fixedB = point(1);
    ctx->createFixation(fixedA);
    ctx->createFixation(fixedB);
    return ctx->createDistance(1, fixedA, fixedB);
  }
  std::unique_ptr<QNT3DExtContextImp> ctx;
  QNT3DObject fixedA = 0;
  QNT3DObject fixedB = 0;
};

TEST_F(ContextDiagnostics, WithoutConstraintsRecordsOnlyTakePart) {
  QNT3DObject const a = point(0);
  QNT3DObject const b = point(1);
  QNT3DObject const body = ctx->createRigidSet(1, &b);
  QNT3DVariable const v = ctx->createVariable(2.0);
  EXPECT_EQ(ctx->runDiagnostics(), 0u);
  EXPECT_EQ(state(a), kTookPart);
  EXPECT_EQ(state(b), kTookPart);
  EXPECT_EQ(state(body), kTookPart);
  EXPECT_EQ(state(v), 0u);  // variables carry no mark
  EXPECT_EQ(verdict(), 0u);
}

TEST_F(ContextDiagnostics, AnOverdefinedConstraintMakesTheContextOverdefined) {
  QNT3DObject const a = point(0);
  QNT3DObject const b = point(1);
  QNT3DObject const c = point(2);
  QNT3DObject const fa = ctx->createFixation(a);
  ctx->createFixation(b);
  QNT3DObject const ab = ctx->createDistance(1, a, b);  // both ends fixed: nothing left to hold
  QNT3DObject const bc = ctx->createDistance(1, b, c);  // leaves c free to turn around b
  EXPECT_EQ(ctx->runDiagnostics(), 0u);
  EXPECT_EQ(state(ab) & kOver, kOver);
  EXPECT_EQ(state(bc) & kOver, 0u);
  EXPECT_EQ(state(fa), 4u);
  EXPECT_EQ(state(c) & kUnder, kUnder);
  // Over-defined beats the under-defined point, whatever the order of the records.
  EXPECT_EQ(verdict(), kContextOver);
}

TEST_F(ContextDiagnostics, AFreeBodyIsUnderdefinedAndItsMembersSayso) {
  QNT3DObject const a = point(0);
  QNT3DObject const b = point(1);
  QNT3DObject const c = point(2);
  QNT3DObject const pair[2] = {a, b};
  QNT3DObject const body = ctx->createRigidSet(2, pair);
  QNT3DObject const d = ctx->createDistance(1, b, c);
  EXPECT_EQ(ctx->runDiagnostics(), 0u);
  for (QNT3DObject h : {a, b, c, body}) EXPECT_EQ(state(h), kTookPart | kUnder) << h;
  EXPECT_EQ(state(d) & kMarks, 0u);
  EXPECT_EQ(verdict(), kContextUnder);
}

TEST_F(ContextDiagnostics, ABodyWithAWellAndAnUnderdefinedMemberIsUnderdefined) {
  // Fixed at a, the body can still turn around a: a stays, b moves.
  QNT3DObject const a = point(0);
  QNT3DObject const b = point(1);
  QNT3DObject const c = point(0, 1);
  QNT3DObject const pair[2] = {a, b};
  QNT3DObject const body = ctx->createRigidSet(2, pair);
  ctx->createFixation(a);
  ctx->createDistance(1, a, c);
  EXPECT_EQ(ctx->runDiagnostics(), 0u);
  EXPECT_EQ(state(a) & kWell, kWell);
  EXPECT_EQ(state(b) & kUnder, kUnder);
  EXPECT_EQ(state(body), kTookPart | kUnder);
  EXPECT_EQ(verdict(), kContextUnder);
}

TEST_F(ContextDiagnostics, AFixedPointIsWellDefined) {
  QNT3DObject const a = point(0);
  ctx->createFixation(a);
  EXPECT_EQ(ctx->runDiagnostics(), 0u);
  EXPECT_EQ(state(a) & kWell, kWell);
  EXPECT_EQ(verdict(), kContextWell);
  // A point that can still turn around a makes the whole model under-defined.
  QNT3DObject const b = point(1);
  ctx->createDistance(1, a, b);
  ctx->runDiagnostics();
  EXPECT_EQ(verdict(), kContextUnder);
}

TEST_F(ContextDiagnostics, TheResultIsKeptUntilTheModelChanges) {
  QNT3DObject const a = point(0);
  QNT3DObject const b = point(1);
  ctx->createDistance(1, a, b);
  EXPECT_EQ(ctx->runDiagnostics(), 0u);
  EXPECT_FALSE(ctx->isGeometryChanged());
  // A new point does not change what was diagnosed: the second call does no work and the new
  // record stays unmarked.
  QNT3DObject const c = point(2);
  EXPECT_EQ(ctx->runDiagnostics(), 0u);
  EXPECT_EQ(state(c), 0u);
  EXPECT_EQ(verdict(), kContextUnder);
  // A new constraint does: the next call diagnoses again and marks c.
  ctx->createDistance(1, b, c);
  EXPECT_TRUE(ctx->isGeometryChanged());
  EXPECT_EQ(ctx->runDiagnostics(), 0u);
  EXPECT_EQ(state(c) & kTookPart, kTookPart);
}

// Binding a variable, fixing it or adding an equation over one changes how defined the model is:
// the next call diagnoses again. A distance between two fixed points is over-defined once its
// variable is fixed.
TEST_F(ContextDiagnostics, VariablesAndEquationsAreChangesADiagnosisSees) {
  QNT3DObject const k = fixedPair();
  QNT3DVariable const v = ctx->createVariable(1.0);
  ASSERT_EQ(ctx->runDiagnostics(), 0u);
  EXPECT_EQ(ctx->setConstraintParameter(k, v), 0u);
  EXPECT_TRUE(ctx->isGeometryChanged());
  ASSERT_EQ(ctx->runDiagnostics(), 0u);
  EXPECT_EQ(verdict(), kContextWell);  // the free variable takes the distance of the fixed points
  EXPECT_EQ(ctx->fixVariable(v, 1), 0u);
  EXPECT_TRUE(ctx->isGeometryChanged());
  ASSERT_EQ(ctx->runDiagnostics(), 0u);
  EXPECT_EQ(verdict(), kContextOver);
  QNT3DVariable const w = ctx->createVariable(2.0);
  ASSERT_EQ(ctx->runDiagnostics(), 0u);
  EXPECT_NE(ctx->createWhiteBoxEquation(1, &w, "x0 - 2"), 0u);
  EXPECT_TRUE(ctx->isGeometryChanged());
}

// Each fixation holds its point in a part of its own: the second fixed point is as well-defined
// as the first, wherever it is.
TEST_F(ContextDiagnostics, EveryFixedPointIsWellDefined) {
  QNT3DObject const a = point(0);
  QNT3DObject const b = point(1, 2, 3);
  ctx->createFixation(a);
  ctx->createFixation(b);
  ASSERT_EQ(ctx->runDiagnostics(), 0u);
  EXPECT_EQ(state(a) & kMarks, kWell);
  EXPECT_EQ(state(b) & kMarks, kWell);
  EXPECT_EQ(verdict(), kContextWell);
}

// A circle counts as moved by any motion of its set, but a free point elsewhere does not move
// the fixed set that holds it.
TEST_F(ContextDiagnostics, AFixedCircleIsWellDefinedBesideAFreePoint) {
  double const centre[3] = {0, 0, 0};
  double const normal[3] = {0, 0, 1};
  QNT3DObject const circle = ctx->createCircle(centre, normal, 2.0);
  QNT3DObject const anchor = point(0);
  QNT3DObject const held[2] = {circle, anchor};
  ctx->createFixation(ctx->createRigidSet(2, held));
  QNT3DObject const free = point(5);
  ctx->createDistance(5, anchor, free);
  ASSERT_EQ(ctx->runDiagnostics(), 0u);
  EXPECT_EQ(state(circle) & kMarks, kWell);
  EXPECT_EQ(state(anchor) & kMarks, kWell);
  EXPECT_EQ(state(free) & kMarks, kUnder);
  EXPECT_EQ(verdict(), kContextUnder);
}

// Two models with fewer equations than freedoms, as found far from the origin and moved near
// it: no constraint is over-defined in either place (the rounding of turns about the origin
// once made one look dependent far away).
class FarDiagnostics : public ContextDiagnostics {
protected:
  struct Shift {
    double x, y, z;
  };
  QNT3DObject pointAt(double const* p, Shift s) { return point(p[0] - s.x, p[1] - s.y, p[2] - s.z); }
  QNT3DObject lineAt(double const* p, double const* d, Shift s) {
    double const q[3] = {p[0] - s.x, p[1] - s.y, p[2] - s.z};
    return ctx->createLine(q, d);
  }
  void expectNothingOverDefined(std::vector<QNT3DObject> const& constraints) {
    ASSERT_EQ(ctx->runDiagnostics(), 0u);
    for (QNT3DObject c : constraints) EXPECT_EQ(state(c) & kOver, 0u) << c;
    EXPECT_EQ(verdict(), kContextUnder);
  }
};

TEST_F(FarDiagnostics, TwoLinesAndOneCoincidence) {
  for (Shift s : {Shift{0, 0, 0}, Shift{776, 155, 26}}) {
    ctx.reset(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
    double const p0[3] = {778.78397225422214, 154.92964241416655, 26.61810502837767};
    double const p1[3] = {774.76024406887427, 156.094745771096, 26.616223952766777};
    double const d[3] = {-0.96054249032456851, 0.27813292260291744, -0.00044904948061762917};
    QNT3DObject const a = lineAt(p0, d, s);
    QNT3DObject const b = lineAt(p1, d, s);
    expectNothingOverDefined({ctx->createCoincidence(b, a)});
  }
}

TEST_F(FarDiagnostics, ABodyHeldByAnAngleACoincidenceAndADistance) {
  for (Shift s : {Shift{0, 0, 0}, Shift{-47760, 48230, 67245}}) {
    ctx.reset(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
    double const p0[3] = {-47758.52515758876, 48234.466761162621, 67248.524730814228};
    double const p1[3] = {-47772.634700902614, 48232.860280012006, 67243.712364687686};
    double const p2[3] = {-47772.161820197478, 48231.873693290428, 67258.329264961096};
    double const d2[3] = {0.91942576880998905, 0.22595653524449688, 0.32186938317967267};
    double const p3[3] = {-47775.74985650248, 48226.428802005554, 67242.605301754927};
    double const d3[3] = {0.43077956316322291, 0.88937749569611468, 0.15309029397780385};
    QNT3DObject const body[3] = {lineAt(p2, d2, s), pointAt(p1, s), pointAt(p0, s)};
    ctx->createRigidSet(3, body);
    QNT3DObject const free = lineAt(p3, d3, s);
    expectNothingOverDefined({ctx->createAngle(QNT3D_ANGLE, 0, 0.86806336010269747, body[0], free),
                              ctx->createCoincidence(body[1], free),
                              ctx->createDistance(12.524454479800436, body[2], free)});
  }
}

// Three fixed points and a fourth held by its distances to them (well-defined), or the fourth
// held by one distance only (under-defined): the same verdicts at the origin and far from it,
// where the rounding of the expanded squares once passed for motions of fixed points.
TEST_F(FarDiagnostics, FixedPointsStayWellDefinedFarFromTheOrigin) {
  struct Case {
    double offset;
    bool held;
  };
  Case const cases[] = {{0, true}, {1e6, true}, {1e7, true}, {0, false}, {1e7, false}};
  for (Case const& c : cases) {
    ctx.reset(QNT3DCreateExtContextImp(nullptr, 1e-5, 1e-6));
    QNT3DObject const fixed[3] = {point(c.offset), point(c.offset + 1), point(c.offset, 1)};
    QNT3DObject const tip = point(c.offset + 0.3, 0.3, 0.8);
    for (QNT3DObject f : fixed) ctx->createFixation(f);
    ctx->createDistance(std::sqrt(0.82), fixed[0], tip);
    if (c.held) {
      ctx->createDistance(std::sqrt(1.22), fixed[1], tip);
      ctx->createDistance(std::sqrt(1.22), fixed[2], tip);
    }
    ASSERT_EQ(ctx->runDiagnostics(), 0u) << c.offset;
    for (QNT3DObject f : fixed) EXPECT_EQ(state(f) & kMarks, kWell) << c.offset << " " << f;
    EXPECT_EQ(state(tip) & kMarks, c.held ? kWell : kUnder) << c.offset;
    EXPECT_EQ(verdict(), c.held ? kContextWell : kContextUnder) << c.offset;
  }
}

TEST_F(ContextDiagnostics, AFailureIsKeptUntilTheModelChanges) {
  QNT3DObject const a = point(0);
  QNT3DObject const b = point(1);
  ctx->createDistance(1, a, b);
  QNT3DVariable const v = ctx->createVariable(1.0);
  QNT3DObject const box = ctx->createWhiteBoxEquation(1, &v, "x1 = (");
  EXPECT_EQ(ctx->runDiagnostics(), 1u);
  EXPECT_EQ(verdict(), 0u);
  EXPECT_EQ(state(a), 0u);
  // Mending the text is no change a diagnosis must see: the failure is answered again.
  EXPECT_EQ(ctx->modifyWhiteBox(box, "x0 - 1"), 0u);
  EXPECT_FALSE(ctx->isGeometryChanged());
  EXPECT_EQ(ctx->runDiagnostics(), 1u);
  EXPECT_EQ(state(a), 0u);
  ctx->createDistance(2, a, b);
  EXPECT_EQ(ctx->runDiagnostics(), 0u);
  EXPECT_EQ(state(a) & kTookPart, kTookPart);
}

TEST_F(ContextDiagnostics, ADiagnosisClearsTheMarksOfTheLastOne) {
  QNT3DObject const ab = fixedPair();
  ctx->runDiagnostics();
  ASSERT_EQ(state(ab) & kOver, kOver);
  ASSERT_EQ(verdict(), kContextOver);
  ctx->removeObject(ab);
  QNT3DObject const c = point(2);
  ctx->createDistance(1, fixedB, c);
  EXPECT_EQ(ctx->runDiagnostics(), 0u);
  EXPECT_EQ(state(fixedA) & kOver, 0u);
  EXPECT_EQ(verdict(), kContextUnder);
}

TEST(ContextDiagnosticsInterface, ThePublicFunctionForwardsAndANullContextFails) {
  EXPECT_EQ(QNT3DRunDiagnostics(nullptr), 1u);
  QNT3DContext ctx = QNT3DCreateContext(1e-4, 1e-6);
  double const p[3] = {0, 0, 0};
  QNT3DObject const a = QNT3DCreatePoint(ctx, p);
  EXPECT_EQ(QNT3DRunDiagnostics(ctx), 0u);
  EXPECT_EQ(QNT3DGetObjectState(ctx, a), kTookPart);
  QNT3DRemoveContext(ctx);
}

}  // namespace
