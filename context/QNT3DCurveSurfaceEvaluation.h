#ifndef QNT3DCURVESURFACEEVALUATION_H
#define QNT3DCURVESURFACEEVALUATION_H

// The evaluation procedures that black-box equations of curves and surfaces call: each turns a
// request for value number i = 3 * d + c (c the coordinate, d the derivative) into a call of the
// callback registered with the context. context is the QNT3DExtContextImp, handle the object's.

constexpr int QNT3D_CURVE_MAX_PARAMS = 12;
constexpr int QNT3D_SURFACE_MAX_PARAMS = 27;
constexpr int QNT3D_CURVE_ALL_VALUES = 0;
constexpr int QNT3D_CURVE_BOUNDS = 13;
constexpr int QNT3D_SURFACE_ALL_VALUES = 17;
constexpr int QNT3D_SURFACE_BOUNDS = 42;

// The callback's request code for each value number.
extern int const curveTypeCB[QNT3D_CURVE_MAX_PARAMS];
extern int const surfaceTypeCB[QNT3D_SURFACE_MAX_PARAMS];

// kind 0 curve, 17 surface; i = -1 asks all values. 0 when the callback answered; on failure
// output[0] (all outputs for i = -1) is 0.0.
int evalProc(void* context, unsigned int handle, double* parameters, double* output, int i, int kind);
int CurveEvalProc(void* context, unsigned int handle, double t, double* output, int i);
int SurfaceEvalProc(void* context, unsigned int handle, double* uv, double* output, int i);
// S(u, v) = C(v) + u * D, from the profile curve C and the record's sweep vector D.
int SweptSurfaceEvalProc(void* context, unsigned int handle, double* uv, double* output, int i);
// request 13 (curve) or 42 (surface); a declined or impossible request leaves 0.0 to 0.0 and
// clears the flags, and answers non-zero.
int getCurveOrSurfaceBounds(void* context, unsigned int handle, double* lower, double* upper, int* flags,
                            int request);

#endif
