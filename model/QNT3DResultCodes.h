#ifndef QNT3DRESULTCODES_H
#define QNT3DRESULTCODES_H

// Result codes of the geometric solver, shared by every layer that reports one.
constexpr int QNT3D_OK = 0;
constexpr int QNT3D_ERROR = 1;
constexpr int QNT3D_INTERRUPTED_CALCULATION = 2;
constexpr int QNT3D_INVALID_OBJECT = 3;
constexpr int QNT3D_OUT_OF_RANGE = 4;
constexpr int QNT3D_NOT_SOLVED = 5;
constexpr int QNT3D_INCONSISTENT = 6;

#endif
