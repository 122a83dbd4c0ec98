#ifndef QNT3DDOFRRJET_H
#define QNT3DDOFRRJET_H

#include <cmath>

// A number with its first derivatives by two variables x_i and x_j and its second derivative by
// both. Evaluation procedures compute their formulas in these numbers, so that the product and
// chain rules give the exact first and second derivatives of the value formula; the unused parts
// stay zero when only the value or one first derivative is asked for.
struct QNT3DDOFRRJet {
  double v = 0.0;
  double i = 0.0;
  double j = 0.0;
  double ij = 0.0;

  QNT3DDOFRRJet() = default;
  explicit QNT3DDOFRRJet(double value) : v(value) {}
  QNT3DDOFRRJet(double value, double di, double dj, double dij) : v(value), i(di), j(dj), ij(dij) {}

  // g(this) for g with value g0, first derivative g1 and second derivative g2 at v.
  QNT3DDOFRRJet apply(double g0, double g1, double g2) const { return {g0, g1 * i, g1 * j, g2 * i * j + g1 * ij}; }
};

inline QNT3DDOFRRJet operator+(QNT3DDOFRRJet const& a, QNT3DDOFRRJet const& b) {
  return {a.v + b.v, a.i + b.i, a.j + b.j, a.ij + b.ij};
}
inline QNT3DDOFRRJet operator-(QNT3DDOFRRJet const& a, QNT3DDOFRRJet const& b) {
  return {a.v - b.v, a.i - b.i, a.j - b.j, a.ij - b.ij};
}
inline QNT3DDOFRRJet operator-(QNT3DDOFRRJet const& a) { return {-a.v, -a.i, -a.j, -a.ij}; }
inline QNT3DDOFRRJet operator*(QNT3DDOFRRJet const& a, QNT3DDOFRRJet const& b) {
  return {a.v * b.v, a.i * b.v + a.v * b.i, a.j * b.v + a.v * b.j, a.ij * b.v + a.i * b.j + a.j * b.i + a.v * b.ij};
}
inline QNT3DDOFRRJet operator*(double f, QNT3DDOFRRJet const& a) { return {f * a.v, f * a.i, f * a.j, f * a.ij}; }
inline QNT3DDOFRRJet operator*(QNT3DDOFRRJet const& a, double f) { return f * a; }
inline QNT3DDOFRRJet reciprocal(QNT3DDOFRRJet const& a) {
  double const r = 1.0 / a.v;
  return a.apply(r, -r * r, 2.0 * r * r * r);
}
inline QNT3DDOFRRJet operator/(QNT3DDOFRRJet const& a, QNT3DDOFRRJet const& b) { return a * reciprocal(b); }

inline QNT3DDOFRRJet jetCos(QNT3DDOFRRJet const& a) {
  double const c = std::cos(a.v);
  return a.apply(c, -std::sin(a.v), -c);
}
// Undefined where |a| >= 1, as the formulas that use them are.
inline QNT3DDOFRRJet jetArccos(QNT3DDOFRRJet const& a) {
  double const q = 1.0 - a.v * a.v;
  double const r = 1.0 / std::sqrt(q);
  return a.apply(std::acos(a.v), -r, -a.v * r / q);
}
inline QNT3DDOFRRJet jetArcsin(QNT3DDOFRRJet const& a) {
  double const q = 1.0 - a.v * a.v;
  double const r = 1.0 / std::sqrt(q);
  return a.apply(std::asin(a.v), r, a.v * r / q);
}

#endif
