/*
 * Places points and vectors given in an object's own frame and differentiates that placement, and
 * gives values and derivatives of normalized vectors. The placing functions share one path: the
 * context's transformation k is applied to p in place, then the rigid-set table places the result
 * with the variables x. Without a context or table, a value call returns p as it came and a
 * derivative call returns a default-constructed result.
 */
#include "modelisation/QNT3DDOFRREvalProcHelpers.h"

#include "foundation/QNT3DTransformation.h"
#include "modelisation/QNT3DCMRigidSets.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREvalProc.h"

#include <cmath>

namespace QNT3DDOFRREvalProcHelpers {

// Worked example with n = 6: mode 3 gives i = 2, j = 0, and mode 20 gives i = 13 / 6 = 2, j = 13
// mod 6 = 1. With n = 0 neither branch is entered, so there is no division by zero. The 64-bit
// copies keep (n + 1) * n from overflowing int.
void getInitVars(QNT3DDOFRRContext const& context, int mode, int& i, int& j) {
  long long const n = context.domainDim();
  long long const m = mode;
  i = 0;
  j = 0;
  if (m >= 1 && m <= n) {
    i = mode - 1;
  } else if (m > n && m <= (n + 1) * n) {
    i = static_cast<int>((m - n - 1) / n);
    j = static_cast<int>((m - n - 1) % n);
  }
}

QNT3DCMRigidSets* placementTable(QNT3DDOFRRContext const& context) {
  return const_cast<QNT3DCMRigidSets*>(context.rigidSets());
}

namespace {

unsigned int rigidSetOf(QNT3DDOFRRContext const& context, int k) { return k != 0 ? context.RS1() : context.RS0(); }

// p := the context's transformation k applied to p, as a point or a vector.
void transformPoint(QNT3DDOFRRContext const& context, int k, double* p) {
  // A negative k applies no transformation, yet rigidSetOf still selects RS1 for it.
  QNT3DTransformation const* T = k >= 0 ? context.transfo(static_cast<unsigned int>(k)) : nullptr;
  // The result overwrites the caller's p, so a second call on the same array would transform it
  // twice.
  if (T != nullptr) (*T * Math3Point(p)).getCoord(p);
}

void transformVector(QNT3DDOFRRContext const& context, int k, double* p) {
  QNT3DTransformation const* T = k >= 0 ? context.transfo(static_cast<unsigned int>(k)) : nullptr;
  if (T != nullptr) (*T * Math3Vector(p)).getCoord(p);
}

}  // namespace

Math3Point getCSPointAfterTransfo(QNT3DDOFRRContext const* context, int k, double const* x, double* p) {
  if (context == nullptr || context->rigidSets() == nullptr) return Math3Point(p);
  transformPoint(*context, k, p);
  return placementTable(*context)->getPoint(rigidSetOf(*context, k), p, x);
}

Math3Vector getCSVectorAfterTransfo(QNT3DDOFRRContext const* context, int k, double const* x, double* p) {
  if (context == nullptr || context->rigidSets() == nullptr) return Math3Vector(p);
  transformVector(*context, k, p);
  return placementTable(*context)->getVector(rigidSetOf(*context, k), p, x);
}

Math3Point getCSDerivPointAfterTransfo(QNT3DDOFRRContext const* context, int k, int var, double const* x, double* p) {
  if (context == nullptr || context->rigidSets() == nullptr || var < 0) return Math3Point();
  // The transformation is fetched by k alone, without x, so only the placement is differentiated.
  transformPoint(*context, k, p);
  return placementTable(*context)->getDerivPoint(rigidSetOf(*context, k), static_cast<unsigned int>(var), p, x);
}

Math3Vector getCSDerivVectorAfterTransfo(QNT3DDOFRRContext const* context, int k, int var, double const* x,
                                         double* p) {
  if (context == nullptr || context->rigidSets() == nullptr || var < 0) return Math3Vector();
  transformVector(*context, k, p);
  return placementTable(*context)->getDerivVector(rigidSetOf(*context, k), static_cast<unsigned int>(var), p, x);
}

Math3Vector getNormalizedVector(Math3Vector const& v) {
  Math3Vector n(v);
  n.normalize(0);
  return n;
}

Math3Vector getNormalizedVectorDeriv(Math3Vector const& v, Math3Vector const& dv) {
  double const norm = v.getNorm();
  if (norm < QNT3DDOFRREvalProcNormLimit) return dv;
  // Removes the part of dv along v, then divides by the length. For v = (2,0,0) and dv = (1,4,0):
  // (1,4,0) - (1,0,0) = (0,4,0), times 1/2 gives (0,2,0).
  return (dv - v * ((v * dv) / (norm * norm))) * (1.0 / norm);
}

double getNormalizedScalarProduct(Math3Vector const& a, Math3Vector const& b) {
  return getNormalizedVector(a) * getNormalizedVector(b);
}

double getNormalizedScalarProductDeriv(Math3Vector const& a, Math3Vector const& b, Math3Vector const& da,
                                       Math3Vector const& db) {
  return getNormalizedVectorDeriv(a, da) * getNormalizedVector(b) + getNormalizedVector(a) * getNormalizedVectorDeriv(b, db);
}

}  // namespace QNT3DDOFRREvalProcHelpers
