#ifndef QNT3DDOFRREVALPROCHELPERS_H
#define QNT3DDOFRREVALPROCHELPERS_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"

class QNT3DCMRigidSets;
class QNT3DDOFRRContext;

// Functions shared by the evaluation procedures only (not part of the procedures' interface).
namespace QNT3DDOFRREvalProcHelpers {

// n = the context's domainDim; i = j = 0, then i = mode - 1 for 1 <= mode <= n, and
// i = (mode - n - 1) / n, j = (mode - n - 1) mod n for n < mode <= n(n + 1).
void getInitVars(QNT3DDOFRRContext const& context, int mode, int& i, int& j);

// The context's rigid-set table for placing. Placing writes the current values into the
// table's records (a cache of x), which is why a procedure's const table is placed through this.
QNT3DCMRigidSets* placementTable(QNT3DDOFRRContext const& context);

// p (three doubles) := the context's transformation k (a free-form object's own frame into its
// rigid set's frame; none leaves p), then the placed point on RS1 for k != 0, else on RS0.
Math3Point getCSPointAfterTransfo(QNT3DDOFRRContext const* context, int k, double const* x, double* p);
// The same for a vector (the transformation's matrix only).
Math3Vector getCSVectorAfterTransfo(QNT3DDOFRRContext const* context, int k, double const* x, double* p);
// p transformed as above, then the derivative of its placement by variable var.
Math3Point getCSDerivPointAfterTransfo(QNT3DDOFRRContext const* context, int k, int var, double const* x, double* p);
Math3Vector getCSDerivVectorAfterTransfo(QNT3DDOFRRContext const* context, int k, int var, double const* x,
                                         double* p);

// v / |v|; a null vector stays null.
Math3Vector getNormalizedVector(Math3Vector const& v);
// The derivative of v / |v| for a derivative dv of v; dv itself below QNT3DDOFRREvalProcNormLimit.
Math3Vector getNormalizedVectorDeriv(Math3Vector const& v, Math3Vector const& dv);
double getNormalizedScalarProduct(Math3Vector const& a, Math3Vector const& b);
double getNormalizedScalarProductDeriv(Math3Vector const& a, Math3Vector const& b, Math3Vector const& da,
                                       Math3Vector const& db);

}  // namespace QNT3DDOFRREvalProcHelpers

#endif
