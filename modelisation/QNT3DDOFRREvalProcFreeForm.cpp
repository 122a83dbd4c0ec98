// The evaluation procedures of free-form curves and surfaces.
//
// The free-form object's coordinates, tangents and partial derivatives come from the context's
// equation slots, evaluated at x; its parameters are variables from idxBBparams on. These
// procedures compute values and exact first derivatives. A second derivative is refused (-1):
// the black-box equation then differences the first derivatives, which is exact enough where an
// answered first derivative posing as a second one would mislead the processor.

#include "modelisation/QNT3DDOFRREvalProc.h"

#include "model/QNT3DEquation.h"
#include "modelisation/QNT3DCMRigidSets.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREvalProcHelpers.h"
#include "modelisation/QNT3DDOFRRJet.h"
#include "modelisation/QNT3DDOFRRVectorJet.h"

#include <cmath>

namespace {

typedef QNT3DDOFRRJet Jet;
typedef QNT3DDOFRRVectorJet VectorJet;
namespace H = QNT3DDOFRREvalProcHelpers;

// The parameters of one free-form object: `count` variables from idxBBparams + `first` on.
struct Params {
  // An offset from idxBBparams, not an index into x: with idxBBparams = 12, {1, 2} stands for
  // x[13] and x[14].
  unsigned int first;
  unsigned int count;
};

// One value or first-derivative call: x and, for a derivative, the variable it is taken by.
class FreeFormCall {
public:
  // var means something only when derivative is true; a value call passes 0 there. The context and
  // x are not copied and must outlive the call object.
  FreeFormCall(QNT3DDOFRRContext const& context, double const* x, bool derivative, unsigned int var)
      : c_(context), x_(x), derivative_(derivative), var_(var) {}

  QNT3DDOFRRContext const& context() const { return c_; }

  // The free-form point of slots slot..slot+2, placed by transformation k and its rigid set.
  VectorJet point(int k, unsigned int slot, Params params) const { return placed(k, slot, params, true); }
  // The same for a tangent or partial derivative (rotations only).
  VectorJet vector(int k, unsigned int slot, Params params) const { return placed(k, slot, params, false); }

  // A point or vector of the other object, on rigid set rs.
  VectorJet point(unsigned int rs, double const* p) const {
    QNT3DCMRigidSets* table = H::placementTable(c_);
    VectorJet P;
    P.v = Math3Vector(table->getPoint(rs, p, x_));
    // The free-form parameters do not move a rigid set, so for them P.i keeps its default and the
    // table is not asked.
    if (derivative_ && !withinAnyParams()) P.i = Math3Vector(table->getDerivPoint(rs, var_, p, x_));
    return P;
  }
  VectorJet vector(unsigned int rs, double const* v) const {
    QNT3DCMRigidSets* table = H::placementTable(c_);
    VectorJet V;
    V.v = table->getVector(rs, v, x_);
    if (derivative_ && !withinAnyParams()) V.i = table->getDerivVector(rs, var_, v, x_);
    return V;
  }

  // A single derivative variable is handled per call, so the result is either v or i; j and ij
  // play no part in this file.
  void write(Jet const& f, double* out) const { *out = (derivative_ ? f.i : f.v) * c_.multiplier(); }

private:
  // Half-open range test: with idxBBparams = 12 and params {1, 2}, variables 13 and 14 are owned,
  // 12 and 15 are not.
  bool ownsVariable(Params params) const {
    unsigned int const first = c_.idxBBparams() + params.first;
    return var_ >= first && var_ < first + params.count;
  }

  // An empty slot counts as the coordinate 0.0. slotDerivatives treats it the same way, which
  // keeps value and derivative consistent.
  void slots(unsigned int slot, double* p) const {
    for (unsigned int d = 0; d < 3; ++d) {
      QNT3DEquation const* e = c_.equation(slot + d);
      p[d] = e != nullptr ? e->eval(x_) : 0.0;
    }
  }

  void slotDerivatives(unsigned int slot, double* p) const {
    for (unsigned int d = 0; d < 3; ++d) {
      QNT3DEquation const* e = c_.equation(slot + d);
      p[d] = e != nullptr ? e->evalFirstDeriv(var_, x_) : 0.0;
    }
  }

  // Evaluates the object in its own frame and then places it. The derivative has three cases: a
  // parameter of this object moves the point within its frame, a variable outside the parameter
  // range moves the frame, and a parameter of the other object changes nothing.
  VectorJet placed(int k, unsigned int slot, Params params, bool isPoint) const {
    double p[3];
    slots(slot, p);
    // q keeps the local coordinates for the derivative call below, so that call does not depend on
    // what the placement does with p.
    double q[3] = {p[0], p[1], p[2]};
    VectorJet J;
    J.v = isPoint ? Math3Vector(H::getCSPointAfterTransfo(&c_, k, x_, p)) : H::getCSVectorAfterTransfo(&c_, k, x_, p);
    if (!derivative_) return J;
    if (ownsVariable(params)) {
      double dp[3];
      slotDerivatives(slot, dp);
      // The derivative of a placed point is a direction, so points and vectors alike go through
      // the vector transformation here; the point version would add the translation.
      J.i = H::getCSVectorAfterTransfo(&c_, k, x_, dp);
    } else if (!withinAnyParams()) {
      // The local coordinates are held fixed here and only the placement is differentiated. The
      // slots are therefore expected to depend on their own parameters and on no other variable.
      int const var = static_cast<int>(var_);
      J.i = isPoint ? Math3Vector(H::getCSDerivPointAfterTransfo(&c_, k, var, x_, q))
                    : H::getCSDerivVectorAfterTransfo(&c_, k, var, x_, q);
    }
    return J;
  }

  // A parameter of the other free-form object leaves this one (and every rigid set) in place.
  bool withinAnyParams() const {
    // numBBparams has to cover the parameters of both free-form objects. With idxBBparams = 12 and
    // a curve plus a surface, it is 3 and the range is 12 to 14.
    return var_ >= c_.idxBBparams() && var_ < c_.idxBBparams() + c_.numBBparams();
  }

  QNT3DDOFRRContext const& c_;
  double const* x_;
  bool derivative_;
  unsigned int var_;
};

// n(a)·n(b) with its first derivative.
Jet cosine(VectorJet const& a, VectorJet const& b) {
  // Dividing by the lengths makes the residual independent of how fast the curve or surface is
  // parametrised. A zero result means perpendicular directions, which is how the tangency
  // conditions below use it.
  return {H::getNormalizedScalarProduct(a.v, b.v), H::getNormalizedScalarProductDeriv(a.v, b.v, a.i, b.i), 0.0, 0.0};
}

Jet norm(VectorJet const& a) {
  // The derivative is (a·a') / |a|: for a = (3, 4, 0) and a' = (1, 0, 0) it is 3 / 5 = 0.6. A zero
  // vector has no such derivative, and 0.0 avoids the division.
  double const n = a.v.getNorm();
  return {n, n > 0.0 ? (a.v * a.i) / n : 0.0, 0.0, 0.0};
}

// These describe the object whose parameters come first. When a second free-form object takes
// part, its Params must start after the first one's count.
Params const curve = {0, 1};
Params const surface = {0, 2};

// Runs a body in the free-form frame: a null context, or one without rigid-set table, writes 0;
// the value and first derivatives are answered, anything else is refused with -1.
template <class Body>
int evaluateFreeForm(void* context, double const* x, double* out, int mode, Body body) {
  QNT3DDOFRRContext const* c = static_cast<QNT3DDOFRRContext const*>(context);
  if (c == nullptr || c->rigidSets() == nullptr) {
    *out = 0.0;
    return 0;
  }
  // Mode m > 0 means the derivative by x[m - 1]. With n = 15, mode 4 gives variable 3, while mode
  // 16 returns -1 and leaves out untouched.
  long long const m = mode, n = c->domainDim();
  if (m < 0 || m > n) return -1;
  FreeFormCall const call(*c, x, m > 0, m > 0 ? static_cast<unsigned int>(m - 1) : 0u);
  call.write(body(call), out);
  return 0;
}

// The surface normal S_u × S_v from the partial-derivative slots su and sv.
VectorJet surfaceNormal(FreeFormCall const& f, int k, unsigned int su, unsigned int sv, Params params) {
  // The product is not normalised; callers pass it to cosine, which divides by the length. The
  // order of su and sv sets the normal's sense, hence the sign of the residual but not its zeros.
  return f.vector(k, su, params) ^ f.vector(k, sv, params);
}

}  // namespace

int QNT3DDOFRREvalProc::PointCurveCoincidence(void* context, unsigned int, unsigned int, double* x, double* out,
                                              int mode) {
  return evaluateFreeForm(context, x, out, mode, [](FreeFormCall const& f) {
    QNT3DDOFRRContext const& c = f.context();
    // coord picks one of three components, so a full coincidence takes three equations. Any other
    // coord is answered with a default jet, not with an error code.
    if (c.coord() > 2) return Jet();
    return (f.point(c.RS0(), c.point1P()) - f.point(1, 0, curve)).component(c.coord());
  });
}

int QNT3DDOFRREvalProc::PointSurfaceCoincidence(void* context, unsigned int, unsigned int, double* x, double* out,
                                                int mode) {
  return evaluateFreeForm(context, x, out, mode, [](FreeFormCall const& f) {
    QNT3DDOFRRContext const& c = f.context();
    if (c.coord() > 2) return Jet();
    // Unlike the curve case, two variables belong to the object here; passing curve instead would
    // treat the second parameter as one that leaves the surface point in place.
    return (f.point(c.RS0(), c.point1P()) - f.point(1, 0, surface)).component(c.coord());
  });
}

int QNT3DDOFRREvalProc::LineCurveTangency(void* context, unsigned int, unsigned int, double* x, double* out,
                                          int mode) {
  return evaluateFreeForm(context, x, out, mode, [](FreeFormCall const& f) {
    QNT3DDOFRRContext const& c = f.context();
    // The curve point's offset from the line's point, measured along norm3. coord is not read, so
    // the norm3 of the context decides which direction is constrained.
    return (f.point(1, 0, curve) - f.point(c.RS0(), c.line1P())) * f.vector(c.RS0(), c.norm3());
  });
}

int QNT3DDOFRREvalProc::PointOnCurvePointOnCurveCoincidence(void* context, unsigned int, unsigned int, double* x,
                                                            double* out, int mode) {
  return evaluateFreeForm(context, x, out, mode, [](FreeFormCall const& f) {
    QNT3DDOFRRContext const& c = f.context();
    if (c.coord() > 2) return Jet();
    // Slots 0 to 2 hold the first curve, placed by transformation 0, and slots 3 to 5 the second,
    // placed by transformation 1. The second curve's parameter directly follows the first's.
    return (f.point(0, 0, curve) - f.point(1, 3, Params{1, 1})).component(c.coord());
  });
}

int QNT3DDOFRREvalProc::PlaneCurveTangency(void* context, unsigned int, unsigned int, double* x, double* out,
                                           int mode) {
  return evaluateFreeForm(context, x, out, mode, [](FreeFormCall const& f) {
    QNT3DDOFRRContext const& c = f.context();
    VectorJet const N = f.vector(c.RS0(), c.plane1V());
    // Condition 0 puts the curve point on the plane; condition 1 makes the tangent in slots 3 to 5
    // perpendicular to the plane's normal.
    if (c.coord() == 0) return (f.point(1, 0, curve) - f.point(c.RS0(), c.plane1P())) * N;
    if (c.coord() == 1) return cosine(f.vector(1, 3, curve), N);
    return Jet();
  });
}

int QNT3DDOFRREvalProc::CurveSurfaceTangency(void* context, unsigned int, unsigned int, double* x, double* out,
                                             int mode) {
  return evaluateFreeForm(context, x, out, mode, [](FreeFormCall const& f) {
    QNT3DDOFRRContext const& c = f.context();
    // The curve's parameter comes first and the surface's two follow. The slots are the curve
    // point at 0, surface point at 3, curve tangent at 6 and the two surface partials at 9 and 12.
    Params const s = {1, 2};
    if (c.coord() <= 2) return (f.point(0, 0, curve) - f.point(1, 3, s)).component(c.coord());
    if (c.coord() == 3) return cosine(surfaceNormal(f, 1, 9, 12, s), f.vector(0, 6, curve));
    return Jet();
  });
}

int QNT3DDOFRREvalProc::CurveCircleTangency(void* context, unsigned int, unsigned int, double* x, double* out,
                                            int mode) {
  return evaluateFreeForm(context, x, out, mode, [](FreeFormCall const& f) {
    QNT3DDOFRRContext const& c = f.context();
    // D runs from the circle's centre to the curve point. Condition 0 keeps the point in the
    // circle's plane and condition 1 puts it on the sphere of squared radius dist2; together they
    // place it on the circle.
    VectorJet const D = f.point(0, 0, curve) - f.point(c.RS1(), c.plane2P());
    if (c.coord() == 0) return D * f.vector(c.RS1(), c.plane2V());
    if (c.coord() == 1) return squaredNorm(D) - Jet(c.dist2());
    return Jet();
  });
}

int QNT3DDOFRREvalProc::CurveCylinderTangency(void* context, unsigned int, unsigned int, double* x, double* out,
                                              int mode) {
  return evaluateFreeForm(context, x, out, mode, [](FreeFormCall const& f) {
    QNT3DDOFRRContext const& c = f.context();
    VectorJet const A = f.vector(c.RS1(), c.line2V());
    VectorJet const D = f.point(0, 0, curve) - f.point(c.RS1(), c.line2P());
    // W is the part of D perpendicular to the axis, scaled by |A|². For A = (0, 0, 1) and D = (3,
    // 4, 7) it is (3, 4, 0), and D·W / |W| = 25 / 5 = 5 is the distance from the axis.
    VectorJet const W = (A ^ D) ^ A;
    if (c.coord() == 0) {
      // When the fallback divisor is taken, it is a constant without derivative. The multiplier
      // thus acts both as threshold and as output scale, so changing it also changes the residual
      // near the axis.
      Jet const length = norm(W);
      // On the axis W vanishes: the multiplier bounds the divisor away from zero.
      Jet const divisor = length.v > c.multiplier() ? length : Jet(c.multiplier());
      return (D * W) / divisor - Jet(c.dist());
    }
    // W points radially, so a zero cosine means that the curve's tangent lies in the cylinder's
    // tangent plane.
    if (c.coord() == 1) return cosine(W, f.vector(0, 3, curve));
    return Jet();
  });
}

int QNT3DDOFRREvalProc::LineSurfaceTangency(void* context, unsigned int, unsigned int, double* x, double* out,
                                            int mode) {
  return evaluateFreeForm(context, x, out, mode, [](FreeFormCall const& f) {
    QNT3DDOFRRContext const& c = f.context();
    // Conditions 0 and 1 share one formula; they differ through the norm3 stored in their
    // contexts.
    if (c.coord() <= 1)
      return (f.point(1, 0, surface) - f.point(c.RS0(), c.line1P())) * f.vector(c.RS0(), c.norm3());
    // The line direction is tangent to the surface when it is perpendicular to the normal built
    // from slots 3 and 6.
    if (c.coord() == 2) return cosine(surfaceNormal(f, 1, 3, 6, surface), f.vector(c.RS0(), c.line1V()));
    return Jet();
  });
}

int QNT3DDOFRREvalProc::PlaneSurfaceTangency(void* context, unsigned int, unsigned int, double* x, double* out,
                                             int mode) {
  return evaluateFreeForm(context, x, out, mode, [](FreeFormCall const& f) {
    QNT3DDOFRRContext const& c = f.context();
    VectorJet const N = f.vector(c.RS0(), c.plane1V());
    if (c.coord() == 0) return (f.point(1, 0, surface) - f.point(c.RS0(), c.plane1P())) * N;
    // Conditions 1 and 2 test the two partials against N separately. Both being perpendicular to N
    // aligns the surface normal with it, without forming the cross product.
    if (c.coord() == 1) return cosine(f.vector(1, 3, surface), N);
    if (c.coord() == 2) return cosine(f.vector(1, 6, surface), N);
    return Jet();
  });
}

int QNT3DDOFRREvalProc::SurfaceSurfaceTangency(void* context, unsigned int, unsigned int, double* x, double* out,
                                               int mode) {
  return evaluateFreeForm(context, x, out, mode, [](FreeFormCall const& f) {
    QNT3DDOFRRContext const& c = f.context();
    // With idxBBparams = 12 the first surface owns x[12] and x[13], the second x[14] and x[15].
    // Its partials start at slots 12 and 15, after the first surface's at 6 and 9.
    Params const second = {2, 2};
    if (c.coord() <= 2) return (f.point(0, 0, surface) - f.point(1, 3, second)).component(c.coord());
    // Conditions 3 and 4 make the first surface's normal perpendicular to both partials of the
    // second, so the two tangent planes agree.
    if (c.coord() == 3) return cosine(surfaceNormal(f, 0, 6, 9, surface), f.vector(1, 12, second));
    if (c.coord() == 4) return cosine(surfaceNormal(f, 0, 6, 9, surface), f.vector(1, 15, second));
    return Jet();
  });
}

int QNT3DDOFRREvalProc::SurfaceCircleTangency(void* context, unsigned int, unsigned int, double* x, double* out,
                                              int mode) {
  return evaluateFreeForm(context, x, out, mode, [](FreeFormCall const& f) {
    QNT3DDOFRRContext const& c = f.context();
    VectorJet const D = f.point(0, 0, surface) - f.point(c.RS1(), c.plane2P());
    VectorJet const A = f.vector(c.RS1(), c.plane2V());
    if (c.coord() == 0) return D * A;
    if (c.coord() == 1) return squaredNorm(D) - Jet(c.dist2());
    // D × A is the circle's tangent direction at the contact point, and it must be perpendicular
    // to the surface normal.
    if (c.coord() == 2) return cosine(surfaceNormal(f, 0, 3, 6, surface), D ^ A);
    return Jet();
  });
}

int QNT3DDOFRREvalProc::SurfaceCylinderTangency(void* context, unsigned int, unsigned int, double* x, double* out,
                                                int mode) {
  return evaluateFreeForm(context, x, out, mode, [](FreeFormCall const& f) {
    QNT3DDOFRRContext const& c = f.context();
    VectorJet const D = f.point(0, 0, surface) - f.point(c.RS1(), c.line2P());
    VectorJet const A = f.vector(c.RS1(), c.line2V());
    if (c.coord() == 0) {
      Jet const axial = D * A;
      // For a unit A this is dist2 minus the squared distance from the axis: A = (0, 0, 1), D =
      // (3, 4, 7) and dist2 = 25 give 49 + 25 - 74 = 0. It is positive inside the cylinder and
      // needs no square root or division.
      return axial * axial + Jet(c.dist2()) - squaredNorm(D);
    }
    // Conditions 1 and 2 make the normal perpendicular to the axis and to the circumferential
    // direction A × D, which leaves the radial direction.
    if (c.coord() == 1) return cosine(surfaceNormal(f, 0, 3, 6, surface), A);
    if (c.coord() == 2) return cosine(surfaceNormal(f, 0, 3, 6, surface), A ^ D);
    return Jet();
  });
}
