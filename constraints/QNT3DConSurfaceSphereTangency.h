/*
 * Gives the pair of a surface and a sphere its own class on the free-form tangency base, which is
 * handed the table row for this pair's code. The class itself adds a type name, a clone and a
 * count of live instances.
 */
#ifndef QNT3DCONSURFACESPHERETANGENCY_H
#define QNT3DCONSURFACESPHERETANGENCY_H

#include "constraints/QNT3DConFreeFormTangency.h"

// A surface (argument 0) touching a sphere; measured only, without equations in either model.
class QNT3DConSurfaceSphereTangency : public QNT3DConFreeFormTangency {
public:
  explicit QNT3DConSurfaceSphereTangency(QNT3DContextOptions const& options)
      : QNT3DConFreeFormTangency(options, QNT3DConFreeFormRows::row(CON_SURFACE_SPHERE_TANGENCY)) {
    ++_nSpSuTangency;
  }
  // A default copy would leave the counter alone while the destructor still lowered it, so every
  // clone would make the count drift.
  QNT3DConSurfaceSphereTangency(QNT3DConSurfaceSphereTangency const& other) : QNT3DConFreeFormTangency(other) { ++_nSpSuTangency; }
  ~QNT3DConSurfaceSphereTangency() override { --_nSpSuTangency; }

  char const* stype() const override { return _stype; }
  int nObjects() const override { return _nSpSuTangency; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new QNT3DConSurfaceSphereTangency(*this); }

  inline static char const* _stype = "SurfaceSphereTangency";
  inline static int _nSpSuTangency = 0;
};

#endif
