/*
 * Sets up the shared free-form tangency for a curve and a cylinder by handing the base the table
 * row of that pair, and adds a name, an object count and cloning.
 */
#ifndef QNT3DCONCURVECYLINDERTANGENCY_H
#define QNT3DCONCURVECYLINDERTANGENCY_H

#include "constraints/QNT3DConFreeFormTangency.h"

// A curve (argument 0) touching a cylinder: on it, the tangent orthogonal to the radial direction.
class QNT3DConCurveCylinderTangency : public QNT3DConFreeFormTangency {
public:
  // The pair is fixed by the row chosen here, so a wrong code would give this class another pair's
  // behaviour.
  explicit QNT3DConCurveCylinderTangency(QNT3DContextOptions const& options)
      : QNT3DConFreeFormTangency(options, QNT3DConFreeFormRows::row(CON_CURVE_CYLINDER_TANGENCY)) {
    ++_nCyCuTangency;
  }
  QNT3DConCurveCylinderTangency(QNT3DConCurveCylinderTangency const& other) : QNT3DConFreeFormTangency(other) { ++_nCyCuTangency; }
  ~QNT3DConCurveCylinderTangency() override { --_nCyCuTangency; }

  char const* stype() const override { return _stype; }
  int nObjects() const override { return _nCyCuTangency; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new QNT3DConCurveCylinderTangency(*this); }

  inline static char const* _stype = "CurveCylinderTangency";
  inline static int _nCyCuTangency = 0;
};

#endif
