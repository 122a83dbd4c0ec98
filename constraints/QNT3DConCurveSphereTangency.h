/*
 * Sets up the shared free-form tangency for a curve and a sphere by handing the base the table row
 * of that pair, and adds a name, an object count and cloning.
 */
#ifndef QNT3DCONCURVESPHERETANGENCY_H
#define QNT3DCONCURVESPHERETANGENCY_H

#include "constraints/QNT3DConFreeFormTangency.h"

// A curve (argument 0) touching a sphere; measured only, without equations in either model.
class QNT3DConCurveSphereTangency : public QNT3DConFreeFormTangency {
public:
  explicit QNT3DConCurveSphereTangency(QNT3DContextOptions const& options)
      : QNT3DConFreeFormTangency(options, QNT3DConFreeFormRows::row(CON_CURVE_SPHERE_TANGENCY)) {
    ++_nSpCuTangency;
  }
  QNT3DConCurveSphereTangency(QNT3DConCurveSphereTangency const& other) : QNT3DConFreeFormTangency(other) { ++_nSpCuTangency; }
  // Lowers the count raised by either constructor, so nObjects gives the number of objects alive,
  // clones included.
  ~QNT3DConCurveSphereTangency() override { --_nSpCuTangency; }

  char const* stype() const override { return _stype; }
  int nObjects() const override { return _nSpCuTangency; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new QNT3DConCurveSphereTangency(*this); }

  inline static char const* _stype = "CurveSphereTangency";
  inline static int _nSpCuTangency = 0;
};

#endif
