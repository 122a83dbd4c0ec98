/*
 * Configures the shared free-form tangency for a surface and a circle: the base receives the row
 * looked up for this constraint type, while the class itself supplies the name, the clone and the
 * instance count.
 */
#ifndef QNT3DCONSURFACECIRCLETANGENCY_H
#define QNT3DCONSURFACECIRCLETANGENCY_H

#include "constraints/QNT3DConFreeFormTangency.h"

// A surface (argument 0) touching a circle at a point of it.
class QNT3DConSurfaceCircleTangency : public QNT3DConFreeFormTangency {
public:
  explicit QNT3DConSurfaceCircleTangency(QNT3DContextOptions const& options)
      : QNT3DConFreeFormTangency(options, QNT3DConFreeFormRows::row(CON_SURFACE_CIRCLE_TANGENCY)) {
    ++_nCiSuTangency;
  }
  // The copy must count itself, or destroying clones would drive the count below zero.
  QNT3DConSurfaceCircleTangency(QNT3DConSurfaceCircleTangency const& other) : QNT3DConFreeFormTangency(other) { ++_nCiSuTangency; }
  ~QNT3DConSurfaceCircleTangency() override { --_nCiSuTangency; }

  char const* stype() const override { return _stype; }
  int nObjects() const override { return _nCiSuTangency; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new QNT3DConSurfaceCircleTangency(*this); }

  inline static char const* _stype = "SurfaceCircleTangency";
  inline static int _nCiSuTangency = 0;
};

#endif
