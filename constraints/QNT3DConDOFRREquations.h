#ifndef QNT3DCONDOFRREQUATIONS_H
#define QNT3DCONDOFRREQUATIONS_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "modelisation/QNT3DDOFRREqData.h"

class QNT3DGeomIntObject;

// Black-box equations of the reduced model that several line and plane constraints share. The
// vectors and points are those of the current geometry; the first ones are placed by a's rigid
// set, the second ones by b's. Each answers false when an object lies in no rigid set or an
// equation is refused; equations already added stay.
class QNT3DConDOFRREquations {
public:
  QNT3DConDOFRREquations() = delete;

  // n1·n2 - cos, with the angular scale.
  static bool Angle(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& a, QNT3DGeomIntObject const& b,
                    Math3Vector const& n1, Math3Vector const& n2, double cosine);
  // Two equations that turn n2 parallel to n1, tested along the perpendiculars p1 and p2 of n1
  // (placed with n1), with the angular scale and the given procedure.
  static bool Parallelism(QNT3DDOFRREqData& data, QNT3DDOFRREqData::EvalProc procedure, QNT3DGeomIntObject const& a,
                          QNT3DGeomIntObject const& b, Math3Vector const& n1, Math3Vector const& n2,
                          Math3Vector const& p1, Math3Vector const& p2);
  // Three equations n1 - sign·n2 = 0, one per coordinate, with the angular scale.
  static bool ParallelismOld(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& a, QNT3DGeomIntObject const& b,
                             Math3Vector const& n1, Math3Vector const& n2, double sign);
  // A context of a's and b's rigid sets (third set 0) with the multiplier; false when either
  // object lies in no rigid set.
  static bool start(QNT3DDOFRRContext& context, QNT3DGeomIntObject const& a, QNT3DGeomIntObject const& b,
                    double multiplier);
};

#endif
