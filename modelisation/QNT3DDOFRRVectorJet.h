#ifndef QNT3DDOFRRVECTORJET_H
#define QNT3DDOFRRVECTORJET_H

#include "foundation/Math3Vector.h"
#include "modelisation/QNT3DDOFRRJet.h"

// A placed point or vector with its derivatives by x_i and x_j and by both (see QNT3DDOFRRJet).
// Points travel as vectors from the origin: only their differences and products are used.
struct QNT3DDOFRRVectorJet {
  Math3Vector v;
  Math3Vector i;
  Math3Vector j;
  Math3Vector ij;

  QNT3DDOFRRJet component(unsigned int c) const {
    int const k = static_cast<int>(c);
    return {v.getCoord(k), i.getCoord(k), j.getCoord(k), ij.getCoord(k)};
  }
};

inline QNT3DDOFRRVectorJet operator+(QNT3DDOFRRVectorJet const& a, QNT3DDOFRRVectorJet const& b) {
  return {a.v + b.v, a.i + b.i, a.j + b.j, a.ij + b.ij};
}
inline QNT3DDOFRRVectorJet operator-(QNT3DDOFRRVectorJet const& a, QNT3DDOFRRVectorJet const& b) {
  return {a.v - b.v, a.i - b.i, a.j - b.j, a.ij - b.ij};
}
// The dot product.
inline QNT3DDOFRRJet operator*(QNT3DDOFRRVectorJet const& a, QNT3DDOFRRVectorJet const& b) {
  return {a.v * b.v, a.i * b.v + a.v * b.i, a.j * b.v + a.v * b.j, a.ij * b.v + a.i * b.j + a.j * b.i + a.v * b.ij};
}
// The cross product.
inline QNT3DDOFRRVectorJet operator^(QNT3DDOFRRVectorJet const& a, QNT3DDOFRRVectorJet const& b) {
  return {a.v ^ b.v, (a.i ^ b.v) + (a.v ^ b.i), (a.j ^ b.v) + (a.v ^ b.j),
          (a.ij ^ b.v) + (a.i ^ b.j) + (a.j ^ b.i) + (a.v ^ b.ij)};
}
// A constant vector stays constant: its derivatives vanish.
inline QNT3DDOFRRJet operator*(QNT3DDOFRRVectorJet const& a, Math3Vector const& b) {
  return {a.v * b, a.i * b, a.j * b, a.ij * b};
}
inline QNT3DDOFRRJet squaredNorm(QNT3DDOFRRVectorJet const& a) { return a * a; }

#endif
