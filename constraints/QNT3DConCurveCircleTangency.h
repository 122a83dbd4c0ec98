/*
 * Sets up the shared free-form tangency for a curve and a circle by handing the base the table row
 * of that pair, and adds a name, an object count and cloning.
 */
#ifndef QNT3DCONCURVECIRCLETANGENCY_H
#define QNT3DCONCURVECIRCLETANGENCY_H

#include "constraints/QNT3DConFreeFormTangency.h"

// A curve (argument 0) through a point of a circle.
class QNT3DConCurveCircleTangency : public QNT3DConFreeFormTangency {
public:
  explicit QNT3DConCurveCircleTangency(QNT3DContextOptions const& options)
      : QNT3DConFreeFormTangency(options, QNT3DConFreeFormRows::row(CON_CURVE_CIRCLE_TANGENCY)) {
    ++_nCiCuTangency;
  }
  // The base copies itself, but the count must be raised here because the destructor also runs for
  // copies.
  QNT3DConCurveCircleTangency(QNT3DConCurveCircleTangency const& other) : QNT3DConFreeFormTangency(other) { ++_nCiCuTangency; }
  ~QNT3DConCurveCircleTangency() override { --_nCiCuTangency; }

  char const* stype() const override { return _stype; }
  int nObjects() const override { return _nCiCuTangency; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new QNT3DConCurveCircleTangency(*this); }

  inline static char const* _stype = "CurveCircleTangency";
  inline static int _nCiCuTangency = 0;
};

#endif
