#ifndef QNT3DDOFRREVALPROC_H
#define QNT3DDOFRREVALPROC_H

// The norm below which a vector is not normalised in derivative formulas.
extern double QNT3DDOFRREvalProcNormLimit;

// The evaluation procedures of the reduced model's black-box equations. Each reads its
// QNT3DDOFRRContext (context), the rigid-set table the context names and the variable vector x
// of the equation's domain, and writes into out, times the context's scale, what mode asks for:
//   0                     the value f;
//   1 .. n                the first derivative by x_(mode - 1);
//   n < mode <= n(n + 1)  the second derivative by x_i and x_j, i = (mode - n - 1) / n and
//                         j = (mode - n - 1) mod n;
// with n the context's domainDim. Any other mode writes nothing. A null context (or one without
// rigid-set table) writes 0.0. Every procedure returns 0: the numbers are exact derivatives of
// the value formula, except where a procedure's comment says otherwise. The transformations of
// the rigid sets must be current for x (PreprocessSystemOfEquations).
namespace QNT3DDOFRREvalProc {

// The equation system's hook: recomputes the rigid-set transformations of the
// QNT3DEqSystemPreprocessor that preprocessor points to from x; 1 on success, else 0.
int PreprocessSystemOfEquations(void* preprocessor, double const* x);

// (P1 - P2)[coord], P1 = point1 on RS0, P2 = point2 on RS1.
int PointPointCoincidence(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
// |P1 - P2|² - d², d² = dist2 or x_w².
int PointPointDistance(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
// (P - Q)·N - t with P = point1 on RS0, Q and N the second plane on RS1, t = dist or x_w.
int PointPlaneDistance(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
// The same with P the first line's point, or the first plane's point.
int LinePlaneDistance(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
int PlanePlaneDistance(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
// (P - L)·N with P = point1 on RS0, L the second line's point and N = norm3 on RS1.
int PointLineCoincidence(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
// (D·V)² + d² - |D|², D = P - L, V the second line's direction.
int PointLineDistance(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
// Component coord of V × D, D = L1 - L2, V the second line's direction.
int LineLineCoincidence(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
// The squared distance of two lines against d², or their mixed product when d is zero.
int LineLineDistance(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);

// N1·N2 - cos, N1 = norm1 on RS0, N2 = norm2 on RS1. Near parallel directions the first
// derivative is that of a cross-product component instead, which does not vanish there.
int Angle(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
// coord 0: the signed angle from N1 to N2 about norm3 on RS2, minus the target; otherwise a dot
// product of two of the three directions.
int PlanarAngle(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
// (phi / sin phi)·(N3·N2) with N3 = norm3 on RS0 perpendicular to N1; pi at antiparallel
// directions, whose first derivative is a non-positive surrogate.
int Parallelism(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
// N1[coord] - sign·N2[coord].
int ParallelismOld(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
// N3·N2 while N1·N2 >= 0.5, Parallelism beyond.
int ParallelismForDiffMUC(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
// r²|N × A|² - ((P - C)·N)²: the plane (point, normal) on RS0, the circle (centre, axis) on RS1.
int PlaneCircleTangency(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);

// Free-form curves and surfaces: the black box's coordinate equations in the context's slots,
// its parameters from idxBBparams on, one condition per coord. Value and first derivatives only:
// a second-derivative mode (or any mode beyond) returns -1 and writes nothing.
int PointCurveCoincidence(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
int PointSurfaceCoincidence(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
int LineCurveTangency(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
int PointOnCurvePointOnCurveCoincidence(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
int PlaneCurveTangency(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
int CurveSurfaceTangency(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
int CurveCircleTangency(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
int CurveCylinderTangency(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
int LineSurfaceTangency(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
int PlaneSurfaceTangency(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
int SurfaceSurfaceTangency(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
int SurfaceCircleTangency(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);
int SurfaceCylinderTangency(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);

}  // namespace QNT3DDOFRREvalProc

#endif
