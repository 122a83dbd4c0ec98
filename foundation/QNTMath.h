#ifndef QNTMATH_H
#define QNTMATH_H

// Constants and small numeric helpers shared by every geometric computation.

constexpr double QNTPI = 3.141592653589793;
constexpr double QNT2PI = 6.283185307179586;
constexpr double QNTPIBY2 = 1.5707963267948966;
constexpr double QNTSQRT3 = 1.7320508075688772;
constexpr double QNTDoubleMax = 1.7976931348623157e308;
constexpr unsigned int QNTUIntMax = 4294967295u;
// Below this length a given normal counts as degenerate.
constexpr double QNTMinInitialNormalLength = 1e-8;
// 2^-40: below this magnitude a small intermediate quantity counts as zero.
constexpr double QNT3DToleranceDelimiter = 9.094947017729282e-13;

inline double QNTFabs(double x) { return x >= 0 ? x : -x; }
// On ties QNTMax answers its first argument and QNTMin its second; callers rely on it.
inline double QNTMax(double a, double b) { return b > a ? b : a; }
inline double QNTMax(double a, double b, double c) { return QNTMax(QNTMax(a, b), c); }
inline double QNTMin(double a, double b) { return b > a ? a : b; }
inline int QNTMaxInt(int a, int b) { return a < b ? b : a; }
inline int QNTMinInt(int a, int b) { return a < b ? a : b; }
inline unsigned int QNTMaxUInt(unsigned int a, unsigned int b) { return a < b ? b : a; }
inline double QNTSign(double x) { return x > 0 ? 1.0 : (x == 0 ? 0.0 : -1.0); }
inline double QNTSquare(double x) { return x * x; }
inline void QNTSwap(int& a, int& b) {
  int t = a;
  a = b;
  b = t;
}
inline void QNTSwapUInt(unsigned int& a, unsigned int& b) {
  unsigned int t = a;
  a = b;
  b = t;
}

// The square root that never fails: QNTDoubleMax for a negative argument.
double QNTSqrt(double x);
// Full-circle arc tangent in [0, 2pi) of sine s and cosine c, from the better-conditioned inverse.
double QNTAtan2(double s, double c);

#endif
