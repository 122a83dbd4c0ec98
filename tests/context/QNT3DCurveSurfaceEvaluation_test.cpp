/*
 * Runs the evaluation of curves and surfaces whose geometry is supplied by a callback. One
 * callback answers just the bulk requests, which forces the fallback path and makes each value
 * reveal its position; the other computes a real parabola and a real saddle one coordinate at a
 * time. The fixture holds the context and the recorder, and a test has to install a callback with
 * setCB before it can expect geometry. Later tests go from raw values to swept surfaces, local
 * frames and black boxes that return points in the model frame.
 */
#include "context/QNT3DCurveSurfaceEvaluation.h"

#include <gtest/gtest.h>

#include <memory>

#include "context/QNT3DExtContextImp.h"
#include "model/QNT3DBlackBox.h"
#include "model/QNT3DObjExtCurve.h"
#include "model/QNT3DObjExtSurface.h"

namespace {

// Answers only the all-values requests (0 curve, 17 surface) with value k + 100 * request at
// position k; the bounds requests with fixed ranges. Records the requests it saw.
struct Recorder {
  // Only the entries below count are meaningful, as the array starts uninitialized and recording
  // stops after eight requests.
  int requests[8];
  int count = 0;
  bool answersBounds = true;
};

// The user pointer must be a Recorder. A return of 0 means answered and 1 declined. For values,
// data holds the parameter pointer and then the output; for bounds it holds lower, upper and
// flags.
int allValuesOnly(void* context, unsigned int, int request, void* data, void* user) {
  Recorder& rec = *static_cast<Recorder*>(user);
  // Recorded before anything can be declined, so refused requests show up in the list too.
  if (rec.count < 8) rec.requests[rec.count++] = request;
  if (context == nullptr) return 1;
  void** pointers = static_cast<void**>(data);
  if (request == 0 || request == 17) {
    double* out = static_cast<double*>(pointers[1]);
    // Three coordinates for each derivative: 4 * 3 for a curve, 8 * 3 for a surface. Position 14
    // of request 17 therefore holds 14 + 1700 = 1714.
    int const n = request == 0 ? 12 : 24;
    for (int k = 0; k < n; ++k) out[k] = k + 100.0 * request;
    return 0;
  }
  if ((request == 13 || request == 42) && rec.answersBounds) {
    static_cast<double*>(pointers[0])[0] = -1.0;
    static_cast<double*>(pointers[1])[0] = 2.0;
    static_cast<int*>(pointers[2])[0] = 1;
    return 0;
  }
  return 1;
}

class CurveSurfaceEvaluation : public ::testing::Test {
protected:
  // No callback is installed here; the test of the missing callback depends on that.
  CurveSurfaceEvaluation() : ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6)) {}
  std::unique_ptr<QNT3DExtContextImp> ctx;
  Recorder rec;
};

TEST_F(CurveSurfaceEvaluation, ADeclinedSingleRequestIsServedFromAllValues) {
  ctx->setCB(allValuesOnly, &rec);
  double out = -1;
  // The single request 8 is declined, so request 0 fetches all twelve values and position 7 is
  // picked from them: 7 + 100 * 0 = 7.
  EXPECT_EQ(CurveEvalProc(ctx.get(), 1, 0.5, &out, 7), 0);
  EXPECT_EQ(out, 7.0);
  ASSERT_EQ(rec.count, 2);
  EXPECT_EQ(rec.requests[0], 8);  // value number 7 asks code 8
  EXPECT_EQ(rec.requests[1], 0);
}

TEST_F(CurveSurfaceEvaluation, SurfaceValueNumbers15To17RepeatTheMixedDerivative) {
  ctx->setCB(allValuesOnly, &rec);
  double uv[2] = {0.1, 0.2};
  struct Case {
    int i;
    int request;
    double value;
  };
  // Value numbers up to 14 ask code 18 + i, those from 15 on ask 15 + i, since the callback has no
  // second mixed derivative. Number 15 thus asks 30, whose position is 30 - 18 = 12, giving 1712,
  // the same as number 12 would.
  Case const cases[] = {{0, 18, 1700}, {14, 32, 1714}, {15, 30, 1712}, {17, 32, 1714}, {26, 41, 1723}};
  for (Case const& c : cases) {
    // Restarts the list so that entry 0 is the first request of this case.
    rec.count = 0;
    double out = -1;
    EXPECT_EQ(SurfaceEvalProc(ctx.get(), 1, uv, &out, c.i), 0) << c.i;
    EXPECT_EQ(rec.requests[0], c.request) << c.i;
    EXPECT_EQ(out, c.value) << c.i;
  }
}

TEST_F(CurveSurfaceEvaluation, WithoutACallbackEverythingReadsZero) {
  double out[27];
  // A nonzero fill shows that a failed evaluation overwrites all 27 values, nine derivatives of
  // three coordinates, when index -1 asks for everything.
  for (double& o : out) o = 5;
  double t = 0.3;
  EXPECT_NE(evalProc(ctx.get(), 1, &t, out, -1, 17), 0);
  for (double o : out) EXPECT_EQ(o, 0.0);
  double lower[2] = {5, 5};
  double upper[2] = {5, 5};
  int flags[2] = {5, 5};
  EXPECT_NE(getCurveOrSurfaceBounds(ctx.get(), 1, lower, upper, flags, 42), 0);
  EXPECT_EQ(lower[1], 0.0);
  EXPECT_EQ(upper[0], 0.0);
  EXPECT_EQ(flags[1], 0);
  EXPECT_EQ(evalProc(ctx.get(), 1, &t, out, 0, 5), 1);  // unknown kind
  EXPECT_EQ(evalProc(ctx.get(), 1, &t, out, 12, 0), 1);  // beyond the curve table
  EXPECT_EQ(getCurveOrSurfaceBounds(ctx.get(), 1, lower, upper, flags, 14), 1);
}

TEST_F(CurveSurfaceEvaluation, BoundsComeFromTheCallback) {
  ctx->setCB(allValuesOnly, &rec);
  double lower = 0;
  double upper = 0;
  int flag = 0;
  EXPECT_EQ(getCurveOrSurfaceBounds(ctx.get(), 1, &lower, &upper, &flag, 13), 0);
  EXPECT_EQ(lower, -1.0);
  EXPECT_EQ(upper, 2.0);
  EXPECT_EQ(flag, 1);
}

TEST_F(CurveSurfaceEvaluation, ASweptSurfaceIsItsProfileMovedAlongTheSweep) {
  ctx->setCB(allValuesOnly, &rec);
  double const a[3] = {0, 0, 0};
  double const b[3] = {1, 0, 0};
  double const c[3] = {0, 1, 0};
  double const d[3] = {0, 0, 2};
  QNT3DObject const h = ctx->createSweptSurface(a, b, c, d);
  ASSERT_NE(h, 0u);
  // The first parameter is the distance along the sweep in units of d, the second is the curve's
  // own parameter, which this callback ignores.
  double uv[2] = {3.0, 0.5};
  struct Case {
    int i;
    double value;
  };
  // Curve values are k at position k: the point z is 2 + 3 * 2, d/du is D whatever (u, v), d/dv the
  // curve's first derivative, d2/dv2 its second, mixed ones 0.
  Case const cases[] = {{2, 2 + 3.0 * 2}, {0, 0}, {5, 2}, {3, 0}, {7, 4}, {20, 8}, {9, 0}, {12, 0}, {24, 0}};
  for (Case const& cs : cases) {
    double out = -1;
    EXPECT_EQ(SweptSurfaceEvalProc(ctx.get(), h, uv, &out, cs.i), 0) << cs.i;
    EXPECT_EQ(out, cs.value) << cs.i;
  }
  double out = -1;
  // Numbers run from 0 to 26; the first one past the end fails and still clears the output.
  EXPECT_EQ(SweptSurfaceEvalProc(ctx.get(), h, uv, &out, 27), 1);
  EXPECT_EQ(out, 0.0);
}

TEST_F(CurveSurfaceEvaluation, TheLocalFrameOfACurve) {
  ctx->setCB(allValuesOnly, &rec);
  double const origin[3] = {1, 2, 3};
  double const u[3] = {0, 2, 0};
  double const v[3] = {0, 0, 5};
  // The directions have lengths 2 and 5, yet the frame's axes have length 1: (1, 0, 0) lands on
  // (1, 3, 3) and (0, 1, 0) on (1, 2, 4).
  QNT3DObject const curve = ctx->createCurve(origin, u, v);
  QNT3DTransformation t;
  ASSERT_TRUE(ctx->getTransfoForCurveOrSurface(curve, t));
  Math3Point const x = t * Math3Point(1, 0, 0);
  EXPECT_NEAR(x.getX(), 1.0, 1e-12);
  EXPECT_NEAR(x.getY(), 3.0, 1e-12);
  Math3Point const y = t * Math3Point(0, 1, 0);
  EXPECT_NEAR(y.getZ(), 4.0, 1e-12);
  // Two equal directions span no plane, so no frame can be built from them.
  QNT3DObject const same = ctx->createCurve(origin, u, u);
  EXPECT_FALSE(ctx->getTransfoForCurveOrSurface(same, t));
  QNT3DObject const p = ctx->createPoint(origin);
  EXPECT_FALSE(ctx->getTransfoForCurveOrSurface(p, t));
}

}  // namespace

namespace {

// The local shapes: curve (t, t^2, 0), surface (u, v, u v); bounds [-1, 5], not periodic.
double curveValue(int code, double t) {
  int const d = (code - 1) / 3;
  int const c = (code - 1) % 3;
  double const values[4][3] = {{t, t * t, 0}, {1, 2 * t, 0}, {0, 2, 0}, {0, 0, 0}};
  return d < 4 ? values[d][c] : 0.0;
}

// Same split starting from 18: code 32 gives d = 4 and c = 2, the mixed derivative of u v, which
// is 1. Codes below 18 must not get here.
double surfaceValue(int code, double u, double v) {
  int const d = (code - 18) / 3;
  int const c = (code - 18) % 3;
  double const values[8][3] = {{u, v, u * v}, {1, 0, v}, {0, 1, u}, {0, 0, 0},
                               {0, 0, 1},     {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  return d < 8 ? values[d][c] : 0.0;
}

int analytic(void*, unsigned int, int request, void* data, void*) {
  void** pointers = static_cast<void**>(data);
  // Handled before the values because here the first pointer is an output, while below it is the
  // input parameter.
  if (request == 13 || request == 42) {
    for (int k = 0; k < (request == 42 ? 2 : 1); ++k) {
      static_cast<double*>(pointers[0])[k] = -1.0;
      static_cast<double*>(pointers[1])[k] = 5.0;
      static_cast<int*>(pointers[2])[k] = 1;
    }
    return 0;
  }
  double const* x = static_cast<double*>(pointers[0]);
  double* out = static_cast<double*>(pointers[1]);
  if (request >= 1 && request <= 12) {
    out[0] = curveValue(request, x[0]);
    return 0;
  }
  if (request >= 18 && request <= 41) {
    out[0] = surfaceValue(request, x[0], x[1]);
    return 0;
  }
  // The bulk requests 0 and 17 end here, so with this callback the single codes have to deliver
  // everything.
  return 1;
}

TEST_F(CurveSurfaceEvaluation, BlackBoxesEvaluateThroughTheCallbackInTheModelFrame) {
  ctx->setCB(analytic, nullptr);
  double const origin[3] = {1, 2, 3};
  double const u[3] = {1, 0, 0};
  double const v[3] = {0, 1, 0};
  double const sweep[3] = {0, 0, 2};
  struct Case {
    char const* name;
    QNT3DObject h;
    // A member pointer lets one loop run the three set-up methods, which share a signature.
    bool (QNT3DExtContextImp::*setUp)(QNT3DGeomExtObject&, QNT3DObject);
    double parameters[2];
    double expected[3];
    double lowerU;
  };
  // Expected points are the local ones shifted by the origin (1, 2, 3). The curve at 2 is (2, 4,
  // 0), giving (3, 6, 3); the surface at (2, 3) is (2, 3, 6), giving (3, 5, 9); the swept one adds
  // 1.5 * (0, 0, 2) to the curve point, giving (3, 6, 6). The sweep direction has no range from
  // the callback, hence its lower bound of -1e10.
  Case const cases[] = {
      {"curve", ctx->createCurve(origin, u, v), &QNT3DExtContextImp::setBlackBoxForCurve, {2, 0}, {3, 6, 3}, -1},
      {"surface", ctx->createSurface(origin, u, v), &QNT3DExtContextImp::setBlackBoxForSurface, {2, 3}, {3, 5, 9}, -1},
      {"swept surface", ctx->createSweptSurface(origin, u, v, sweep), &QNT3DExtContextImp::setBlackBoxForSweptSurface,
       {1.5, 2}, {3, 6, 6}, -1e10},
  };
  for (Case const& c : cases) {
    ASSERT_NE(c.h, 0u) << c.name;
    // Only the first case is a curve; both kinds of surface use the same object class.
    std::unique_ptr<QNT3DGeomExtObject> object(c.h == cases[0].h
                                                   ? static_cast<QNT3DGeomExtObject*>(new QNT3DObjExtCurve(ctx->getContextOptions()))
                                                   : new QNT3DObjExtSurface(ctx->getContextOptions()));
    ASSERT_TRUE(((*ctx).*c.setUp)(*object, c.h)) << c.name;
    QNT3DBlackBox const* box = object->blackBox();
    ASSERT_NE(box, nullptr) << c.name;
    Math3Point p;
    box->evalPoint(c.parameters, p);
    EXPECT_NEAR(p.getX(), c.expected[0], 1e-12) << c.name;
    EXPECT_NEAR(p.getY(), c.expected[1], 1e-12) << c.name;
    EXPECT_NEAR(p.getZ(), c.expected[2], 1e-12) << c.name;
    EXPECT_EQ(box->getMinBound()[0], c.lowerU) << c.name;
    // The last parameter is the one whose range comes from the callback in all three cases, for
    // the swept surface too.
    EXPECT_EQ(box->getMaxBound()[box->getNumberOfParameters() - 1], 5.0) << c.name;
  }
  // A frame whose directions coincide gets no usable box.
  QNT3DObject const flat = ctx->createCurve(origin, u, u);
  QNT3DObjExtCurve curve(ctx->getContextOptions());
  EXPECT_FALSE(ctx->setBlackBoxForCurve(curve, flat));
}

}  // namespace
