/*
 * Ties the free-form tangency to a plane and a curve: the constructor hands the base class the row
 * looked up by CON_PLANE_CURVE_TANGENCY, and the class adds only its name, a live count and a
 * clone.
 */
#ifndef QNT3DCONPLANECURVETANGENCY_H
#define QNT3DCONPLANECURVETANGENCY_H

#include "constraints/QNT3DConFreeFormTangency.h"

// A plane (argument 0) touching a curve: the curve point in it, the tangent orthogonal to its normal.
class QNT3DConPlaneCurveTangency : public QNT3DConFreeFormTangency {
public:
  explicit QNT3DConPlaneCurveTangency(QNT3DContextOptions const& options)
      : QNT3DConFreeFormTangency(options, QNT3DConFreeFormRows::row(CON_PLANE_CURVE_TANGENCY)) {
    ++_nPlCuTangency;
  }
  // Copies count as live objects too, since the destructor lowers the count for them as well.
  QNT3DConPlaneCurveTangency(QNT3DConPlaneCurveTangency const& other) : QNT3DConFreeFormTangency(other) { ++_nPlCuTangency; }
  ~QNT3DConPlaneCurveTangency() override { --_nPlCuTangency; }

  char const* stype() const override { return _stype; }
  int nObjects() const override { return _nPlCuTangency; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new QNT3DConPlaneCurveTangency(*this); }

  inline static char const* _stype = "PlaneCurveTangency";
  inline static int _nPlCuTangency = 0;
};

#endif
