/*
 * Turns one call's mode and variable vector into geometry and scalar jets, then picks the jet part
 * the mode asked for. The constructor fixes the kind and the derivative variables; point, vector
 * and target fill in just the derivatives that kind needs, and write selects v, i or ij by the
 * same kind. The frame keeps the context by reference and x by pointer, so both must outlive it.
 */
#include "modelisation/QNT3DDOFRREvalFrame.h"

#include "modelisation/QNT3DCMRigidSets.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREvalProcHelpers.h"

namespace {

QNT3DDOFRREvalFrame::Kind kindOf(unsigned int domainDim, int mode) {
  // The wider type keeps n * (n + 1) from wrapping at 32 bits. With n = 6, modes 1 to 6 are first,
  // 7 to 42 second, and -1 or 43 none.
  long long const n = domainDim;
  long long const m = mode;
  if (m == 0) return QNT3DDOFRREvalFrame::value;
  if (m >= 1 && m <= n) return QNT3DDOFRREvalFrame::first;
  if (m > n && m <= n * (n + 1)) return QNT3DDOFRREvalFrame::second;
  return QNT3DDOFRREvalFrame::none;
}

}  // namespace

QNT3DDOFRREvalFrame::QNT3DDOFRREvalFrame(QNT3DDOFRRContext const& context, double const* x, int mode)
    : context_(context),
      table_(QNT3DDOFRREvalProcHelpers::placementTable(context)),
      x_(x),
      kind_(kindOf(context.domainDim(), mode)),
      i_(0),
      j_(0) {
  QNT3DDOFRREvalProcHelpers::getInitVars(context, mode, i_, j_);
}

QNT3DTolerances const& QNT3DDOFRREvalFrame::tolerances() const { return table_->getTolerances(); }

QNT3DDOFRRVectorJet QNT3DDOFRREvalFrame::point(unsigned int rs, double const* p) const {
  QNT3DDOFRRVectorJet P;
  P.v = Math3Vector(table_->getPoint(rs, p, x_));
  unsigned int const a = static_cast<unsigned int>(i_), b = static_cast<unsigned int>(j_);
  if (kind_ == first || kind_ == second) P.i = Math3Vector(table_->getDerivPoint(rs, a, p, x_));
  if (kind_ == second) {
    P.j = Math3Vector(table_->getDerivPoint(rs, b, p, x_));
    P.ij = Math3Vector(table_->getSecondDerivPoint(rs, a, b, p, x_));
  }
  return P;
}

QNT3DDOFRRVectorJet QNT3DDOFRREvalFrame::vector(unsigned int rs, double const* v) const {
  QNT3DDOFRRVectorJet V;
  V.v = table_->getVector(rs, v, x_);
  unsigned int const a = static_cast<unsigned int>(i_), b = static_cast<unsigned int>(j_);
  if (kind_ == first || kind_ == second) V.i = table_->getDerivVector(rs, a, v, x_);
  if (kind_ == second) {
    V.j = table_->getDerivVector(rs, b, v, x_);
    V.ij = table_->getSecondDerivVector(rs, a, b, v, x_);
  }
  return V;
}

QNT3DDOFRRJet QNT3DDOFRREvalFrame::variable(int w) const {
  QNT3DDOFRRJet t(x_[w]);
  // x_w has derivative 1 by itself and 0 by the other variables; it is linear, so ij is not set
  // even when i_ and j_ both equal w.
  if (kind_ == first || kind_ == second) t.i = i_ == w ? 1.0 : 0.0;
  if (kind_ == second) t.j = j_ == w ? 1.0 : 0.0;
  return t;
}

QNT3DDOFRRJet QNT3DDOFRREvalFrame::target(double constant) const {
  int const w = context_.WBvar();
  return w >= 0 ? variable(w) : QNT3DDOFRRJet(constant);
}

QNT3DDOFRRJet QNT3DDOFRREvalFrame::squaredTarget(double constant) const {
  int const w = context_.WBvar();
  if (w < 0) return QNT3DDOFRRJet(constant);
  // The jet is squared rather than the number, so that the derivatives of x_w² come along.
  QNT3DDOFRRJet const t = variable(w);
  return t * t;
}

void QNT3DDOFRREvalFrame::write(QNT3DDOFRRJet const& f, double scale, double* out) const {
  switch (kind_) {
    case value: *out = f.v * scale; break;
    case first: *out = f.i * scale; break;
    case second: *out = f.ij * scale; break;
    case none: break;
  }
}
