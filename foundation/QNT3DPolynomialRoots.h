#ifndef QNT3DPOLYNOMIALROOTS_H
#define QNT3DPOLYNOMIALROOTS_H

// Real roots of polynomials of degree two to four, in closed form. Each writes its roots into
// the caller's array and returns their number; elements beyond the count are not meaningful.
// A null array gives 0 and nothing is written. QNT3DTolerances::QNTEpsg is the one threshold
// for degenerate leading coefficients and vanishing discriminants. Double roots are reported
// twice; roots are not sorted.

// a x^2 + b x + c = 0; the array needs 2 elements.
int QNT3DQuadraticEquationRoots(double a, double b, double c, double* roots);
// a x^3 + b x^2 + c x + d = 0; the array needs 3 elements (a double root also fills the third).
int QNT3DCubicEquationRoots(double a, double b, double c, double d, double* roots);
// a x^4 + b x^3 + c x^2 + d x + e = 0; the array needs 4 elements (it also serves the resolvent).
int QNT3DQuarticEquationRoots(double a, double b, double c, double d, double e, double* roots);

#endif
