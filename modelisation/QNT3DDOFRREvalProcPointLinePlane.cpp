// The evaluation procedures of points, lines and planes.

#include "modelisation/QNT3DDOFRREvalProc.h"

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DTolerances.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREvalFrame.h"

#include <cmath>

namespace {

typedef QNT3DDOFRREvalFrame Frame;
typedef QNT3DDOFRRJet Jet;
typedef QNT3DDOFRRVectorJet VectorJet;

// The squared-distance kinds: a constant target gets the coefficient that turns one linear
// tolerance of distance error into the equation processor's tolerance; a value variable keeps
// the constraint's own multiplier.
double squaredDistanceScale(Frame const& frame) {
  QNT3DDOFRRContext const& c = frame.context();
  if (c.WBvar() >= 0) return c.multiplier();
  // dist2 is a square, so its root recovers the distance; fabs keeps the root defined if the
  // stored value is below zero.
  return QNT3DNormCoeffQuadraticLinear(std::sqrt(std::fabs(c.dist2())), frame.tolerances());
}

// (P - Q)·N - t with Q and N the second plane.
void pointPlane(Frame const& frame, double const* localPoint, double* out) {
  // The point moves with RS0 and the plane with RS1. The sign is kept, so the side of the plane
  // matters: for Q = (0,0,2), N = (0,0,1) and target 3, P = (0,0,5) gives 0 but P = (0,0,-1) gives
  // -6.
  QNT3DDOFRRContext const& c = frame.context();
  VectorJet const P = frame.point(c.RS0(), localPoint);
  VectorJet const Q = frame.point(c.RS1(), c.plane2P());
  VectorJet const N = frame.vector(c.RS1(), c.plane2V());
  frame.write((P - Q) * N - frame.target(c.dist()), c.multiplier(), out);
}

// Squared distance of parallel lines minus d², |V2|² scaling both: E·W - q² - W·d².
Jet parallelLinesForm(VectorJet const& D, VectorJet const& V2, Jet const& d2) {
  // No division occurs, so V2 need not have unit length. For D = (3,4,0), V2 = (2,0,0) and d2 =
  // 16: W = 4, q = 6, and 25·4 - 36 - 4·16 = 0, the lines being 4 apart.
  Jet const W = squaredNorm(V2);
  Jet const q = D * V2;
  return squaredNorm(D) * W - q * q - W * d2;
}

}  // namespace

int QNT3DDOFRREvalProc::PointPointCoincidence(void* context, unsigned int, unsigned int, double* x, double* out,
                                              int mode) {
  // The formula is written once in jets, and its derivatives come out with its value. One equation
  // covers one coordinate, so full coincidence takes three, with coord 0, 1 and 2.
  return QNT3DDOFRREvaluate(context, x, out, mode, [](Frame const& frame, double* result) {
    QNT3DDOFRRContext const& c = frame.context();
    VectorJet const D = frame.point(c.RS0(), c.point1P()) - frame.point(c.RS1(), c.point2P());
    frame.write(D.component(c.coord()), c.multiplier(), result);
  });
}

int QNT3DDOFRREvalProc::PointPointDistance(void* context, unsigned int, unsigned int, double* x, double* out,
                                           int mode) {
  return QNT3DDOFRREvaluate(context, x, out, mode, [](Frame const& frame, double* result) {
    QNT3DDOFRRContext const& c = frame.context();
    VectorJet const D = frame.point(c.RS0(), c.point1P()) - frame.point(c.RS1(), c.point2P());
    // Comparing squares avoids a square root, whose derivative does not exist when the points
    // meet. D = (1,2,2) against dist2 = 9 gives 0.
    frame.write(squaredNorm(D) - frame.squaredTarget(c.dist2()), squaredDistanceScale(frame), result);
  });
}

int QNT3DDOFRREvalProc::PointPlaneDistance(void* context, unsigned int, unsigned int, double* x, double* out,
                                           int mode) {
  return QNT3DDOFRREvaluate(context, x, out, mode, [](Frame const& frame, double* result) {
    pointPlane(frame, frame.context().point1P(), result);
  });
}

int QNT3DDOFRREvalProc::LinePlaneDistance(void* context, unsigned int, unsigned int, double* x, double* out,
                                          int mode) {
  return QNT3DDOFRREvaluate(context, x, out, mode, [](Frame const& frame, double* result) {
    // Only the line's point enters, not its direction, so this equation alone does not hold the
    // line parallel to the plane.
    pointPlane(frame, frame.context().line1P(), result);
  });
}

int QNT3DDOFRREvalProc::PlanePlaneDistance(void* context, unsigned int, unsigned int, double* x, double* out,
                                           int mode) {
  return QNT3DDOFRREvaluate(context, x, out, mode, [](Frame const& frame, double* result) {
    // As for a line, the first plane contributes one point; its normal is not constrained here.
    pointPlane(frame, frame.context().plane1P(), result);
  });
}

int QNT3DDOFRREvalProc::PointLineCoincidence(void* context, unsigned int, unsigned int, double* x, double* out,
                                             int mode) {
  return QNT3DDOFRREvaluate(context, x, out, mode, [](Frame const& frame, double* result) {
    QNT3DDOFRRContext const& c = frame.context();
    VectorJet const D = frame.point(c.RS0(), c.point1P()) - frame.point(c.RS1(), c.line2P());
    // Measures the offset from the line's point along one direction that turns with RS1. An offset
    // perpendicular to that direction leaves the residual at zero, so one such equation cannot fix
    // the point on the line.
    frame.write(D * frame.vector(c.RS1(), c.norm3()), c.multiplier(), result);
  });
}

int QNT3DDOFRREvalProc::PointLineDistance(void* context, unsigned int, unsigned int, double* x, double* out,
                                          int mode) {
  return QNT3DDOFRREvaluate(context, x, out, mode, [](Frame const& frame, double* result) {
    QNT3DDOFRRContext const& c = frame.context();
    VectorJet const D = frame.point(c.RS0(), c.point1P()) - frame.point(c.RS1(), c.line2P());
    // q is the offset along the line, and by Pythagoras |D|² - q² is the squared distance. This
    // needs a line2V of unit length. For D = (3,4,0), V = (1,0,0) and a squared target of 16: 9 +
    // 16 - 25 = 0. The sign is opposite to that of PointPointDistance.
    Jet const q = D * frame.vector(c.RS1(), c.line2V());
    frame.write(q * q + frame.squaredTarget(c.dist2()) - squaredNorm(D), squaredDistanceScale(frame), result);
  });
}

int QNT3DDOFRREvalProc::LineLineCoincidence(void* context, unsigned int, unsigned int, double* x, double* out,
                                            int mode) {
  return QNT3DDOFRREvaluate(context, x, out, mode, [](Frame const& frame, double* result) {
    QNT3DDOFRRContext const& c = frame.context();
    // The second index wraps round: coord 2 pairs components 2 and 0.
    unsigned int const a = c.coord(), b = (c.coord() + 1) % 3;
    VectorJet const D = frame.point(c.RS0(), c.line1P()) - frame.point(c.RS1(), c.line2P());
    VectorJet const V = frame.vector(c.RS1(), c.line2V());
    frame.write(V.component(a) * D.component(b) - D.component(a) * V.component(b), c.multiplier(), result);
  });
}

int QNT3DDOFRREvalProc::LineLineDistance(void* context, unsigned int, unsigned int, double* x, double* out,
                                         int mode) {
  return QNT3DDOFRREvaluate(context, x, out, mode, [](Frame const& frame, double* result) {
    QNT3DDOFRRContext const& c = frame.context();
    double const linTol = frame.tolerances().getLinearTolerance();
    double const angTol = frame.tolerances().getAngularTolerance();
    VectorJet const D = frame.point(c.RS0(), c.line1P()) - frame.point(c.RS1(), c.line2P());
    VectorJet const V2 = frame.vector(c.RS1(), c.line2V());
    // C is perpendicular to both lines, and S, its squared length, shrinks to zero as they become
    // parallel. S therefore decides below which formula can be used.
    VectorJet const C = frame.vector(c.RS0(), c.line1V()) ^ V2;
    Jet const S = squaredNorm(C);
    // Crossing lines meant to meet: the mixed product, free of the squares that would make the
    // residual vanish to second order.
    if (c.WBvar() == -1 && linTol * linTol > c.dist2() && std::sqrt(S.v) > angTol) {
      // D * C is zero exactly when the two lines lie in one plane, which for crossing directions
      // means that they meet. It is reached only with a constant target whose square is below the
      // squared linear tolerance.
      frame.write(D * C, c.multiplier(), result);
      return;
    }
    Jet const d2 = frame.squaredTarget(c.dist2());
    double const scale = squaredDistanceScale(frame);
    if (S.v > linTol) {
      Jet const p = D * C;
      // The squared distance of skew lines is the squared projection of D on C. For directions x
      // and y and D = (5,7,3): C = (0,0,1), p = 3, S = 1, giving 9. Dividing is possible because S
      // is above the threshold here.
      frame.write(p * p / S - d2, scale, result);
      return;
    }
    // Near parallel, C fades out and p * p / S would lose its meaning, so the distance is taken
    // across V2 alone.
    frame.write(parallelLinesForm(D, V2, d2), scale, result);
  });
}
