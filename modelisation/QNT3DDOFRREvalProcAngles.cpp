// The evaluation procedures of angles, parallelism and plane-circle tangency.

#include "modelisation/QNT3DDOFRREvalProc.h"

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTMath.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREvalFrame.h"

#include <cmath>

namespace {

typedef QNT3DDOFRREvalFrame Frame;
typedef QNT3DDOFRRJet Jet;
typedef QNT3DDOFRRVectorJet VectorJet;

// Beyond this cosine the dot product's derivative vanishes and Angle turns to a cross product.
double const nearParallelCosine = 0.9999999999;
// Fixed directions, one of which is always far enough from N1 to read a cross product along.
constexpr Math3Vector referenceA(0.59545465, 0.46520453, 0.65499504);
constexpr Math3Vector referenceB(0.19542252, 0.85425666, 0.48172149);
// Parallelism: below this sine the angle comes from the arcsine, which is better conditioned.
double const arcsineSwitch = 0.7;
double const antiparallelSine = 1e-12;
double const parallelSine = 1e-10;
// ParallelismForDiffMUC: within 60 degrees the plain perpendicular component.
double const diffMUCCosine = 0.5;

// σ·π - a with σ the sign of a (+1 for 0): the angle on the other side of ±π/2.
double otherSide(double a) { return (a < 0 ? -QNTPI : QNTPI) - a; }

VectorJet N1(Frame const& frame) { return frame.vector(frame.context().RS0(), frame.context().norm1()); }
VectorJet N2(Frame const& frame) { return frame.vector(frame.context().RS1(), frame.context().norm2()); }

void angle(Frame const& frame, double* out) {
  QNT3DDOFRRContext const& c = frame.context();
  VectorJet const a = N1(frame), b = N2(frame);
  Jet const target = c.WBvar() >= 0 ? jetCos(frame.target(0.0)) : Jet(c.cos());
  Jet const dot = a * b;
  if (frame.kind() == Frame::first && std::fabs(dot.v) >= nearParallelCosine) {
    Math3Vector const X = std::fabs(a.v * referenceB) >= std::fabs(a.v * referenceA) ? referenceA : referenceB;
    frame.write(((a ^ b) * X) - target, c.multiplier(), out);
    return;
  }
  frame.write(dot - target, c.multiplier(), out);
}

// The target angle of PlanarAngle: x_w, or the angle of (cos, sin), within one turn.
Jet planarTarget(Frame const& frame) {
  QNT3DDOFRRContext const& c = frame.context();
  Jet theta = frame.target(0.0);
  if (c.WBvar() < 0) {
    theta = Jet(std::asin(c.sin()));
    if (c.cos() < 0) theta.v = otherSide(theta.v);
  }
  QNT3DRefineAngle(theta.v, frame.tolerances().getAngularTolerance());
  return theta;
}

void planarAngle(Frame const& frame, double* out) {
  QNT3DDOFRRContext const& c = frame.context();
  VectorJet const V[3] = {N1(frame), N2(frame), frame.vector(c.RS2(), c.norm3())};
  if (c.coord() != 0) {
    frame.write(V[c.coord() % 3] * V[(c.coord() + 1) % 3], c.multiplier(), out);
    return;
  }
  Jet const cosine = V[0] * V[1];
  VectorJet const X = V[0] ^ V[1];
  Jet const sine = X * V[2];
  Jet phi;
  // The function whose argument lies farther from ±1.
  if (std::fabs(X.v * X.v) > std::fabs(cosine.v)) {
    phi = jetArccos(cosine);
    if (sine.v < 0) phi = -phi;
  } else {
    phi = jetArcsin(sine);
    if (cosine.v < 0) phi = Jet(otherSide(phi.v), -phi.i, -phi.j, -phi.ij);
  }
  Jet f = phi - planarTarget(frame);
  QNT3DRefineAngle(f.v, frame.tolerances().getAngularTolerance());
  frame.write(f, c.multiplier(), out);
}

// The angle between the directions as a function of their cosine c alone, with the value and
// the sine s taken from the clamped cross product: phi' = -1/s, s' = -c/s.
void parallelismAngle(double c, double s, Jet const& cosine, Jet& phi, Jet& sine) {
  double phiValue = 0.0;
  if (s < arcsineSwitch) {
    phiValue = std::asin(s);
    if (c < 0) phiValue = QNTPI - phiValue;
  } else {
    phiValue = std::acos(c);
  }
  double const s3 = s * s * s;
  phi = cosine.apply(phiValue, -1.0 / s, -c / s3);
  sine = cosine.apply(s, -c / s, -1.0 / s3);
}

void parallelism(Frame const& frame, double* out) {
  QNT3DDOFRRContext const& ctx = frame.context();
  double const m = ctx.multiplier();
  VectorJet const a = N1(frame), b = N2(frame);
  Jet cosine = a * b;
  double c = cosine.v;
  if (std::fabs(c) >= 1.0) c = c < 0 ? -1.0 : 1.0;
  double const s = std::fmin((a.v ^ b.v).getNorm(), 1.0);
  cosine.v = c;
  Jet const t = frame.vector(ctx.RS0(), ctx.norm3()) * b;
  bool const antiparallel = s < antiparallelSine && c < 0;
  bool const parallel = (s < parallelSine && c > 0) || antiparallel;
  if (antiparallel) {
    // A constant residual; the derivatives keep pulling the directions apart in one sense.
    if (frame.kind() == Frame::value) *out = QNTPI * m;
    if (frame.kind() == Frame::first) *out = -std::fabs(t.i * m);
    if (frame.kind() == Frame::second) *out = t.i * m > 0 ? -t.ij * m : t.ij * m;
    return;
  }
  if (parallel) {
    frame.write(t, m, out);
    return;
  }
  Jet phi, sine;
  parallelismAngle(c, s, cosine, phi, sine);
  frame.write(phi / sine * t, m, out);
}

void parallelismOld(Frame const& frame, double* out) {
  QNT3DDOFRRContext const& c = frame.context();
  frame.write(N1(frame).component(c.coord()) - c.sign() * N2(frame).component(c.coord()), c.multiplier(), out);
}

void parallelismForDiffMUC(Frame const& frame, double* out) {
  QNT3DDOFRRContext const& c = frame.context();
  VectorJet const b = N2(frame);
  if (N1(frame).v * b.v >= diffMUCCosine) {
    frame.write(b * frame.vector(c.RS0(), c.norm3()), c.multiplier(), out);
    return;
  }
  parallelism(frame, out);
}

void planeCircleTangency(Frame const& frame, double* out) {
  QNT3DDOFRRContext const& c = frame.context();
  VectorJet const P = frame.point(c.RS0(), c.plane1P());
  VectorJet const N = frame.vector(c.RS0(), c.plane1V());
  VectorJet const C = frame.point(c.RS1(), c.plane2P());
  VectorJet const A = frame.vector(c.RS1(), c.plane2V());
  Jet const h = (P - C) * N;
  frame.write(c.dist() * c.dist() * squaredNorm(N ^ A) - h * h, c.multiplier(), out);
}

}  // namespace

int QNT3DDOFRREvalProc::Angle(void* context, unsigned int, unsigned int, double* x, double* out, int mode) {
  return QNT3DDOFRREvaluate(context, x, out, mode, angle);
}

int QNT3DDOFRREvalProc::PlanarAngle(void* context, unsigned int, unsigned int, double* x, double* out, int mode) {
  return QNT3DDOFRREvaluate(context, x, out, mode, planarAngle);
}

int QNT3DDOFRREvalProc::Parallelism(void* context, unsigned int, unsigned int, double* x, double* out, int mode) {
  return QNT3DDOFRREvaluate(context, x, out, mode, parallelism);
}

int QNT3DDOFRREvalProc::ParallelismOld(void* context, unsigned int, unsigned int, double* x, double* out, int mode) {
  return QNT3DDOFRREvaluate(context, x, out, mode, parallelismOld);
}

int QNT3DDOFRREvalProc::ParallelismForDiffMUC(void* context, unsigned int, unsigned int, double* x, double* out,
                                              int mode) {
  return QNT3DDOFRREvaluate(context, x, out, mode, parallelismForDiffMUC);
}

int QNT3DDOFRREvalProc::PlaneCircleTangency(void* context, unsigned int, unsigned int, double* x, double* out,
                                            int mode) {
  return QNT3DDOFRREvaluate(context, x, out, mode, planeCircleTangency);
}
