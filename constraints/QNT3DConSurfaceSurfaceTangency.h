/*
 * Ties the tangency of two surfaces to its row in the free-form table and leaves the rest to the
 * base class. What is added is the type name, the clone and a count of live instances.
 */
#ifndef QNT3DCONSURFACESURFACETANGENCY_H
#define QNT3DCONSURFACESURFACETANGENCY_H

#include "constraints/QNT3DConFreeFormTangency.h"

// Two surfaces touching at a common point with parallel normals.
class QNT3DConSurfaceSurfaceTangency : public QNT3DConFreeFormTangency {
public:
  explicit QNT3DConSurfaceSurfaceTangency(QNT3DContextOptions const& options)
      : QNT3DConFreeFormTangency(options, QNT3DConFreeFormRows::row(CON_SURFACE_SURFACE_TANGENCY)) {
    ++_nSuSuTangency;
  }
  QNT3DConSurfaceSurfaceTangency(QNT3DConSurfaceSurfaceTangency const& other) : QNT3DConFreeFormTangency(other) { ++_nSuSuTangency; }
  ~QNT3DConSurfaceSurfaceTangency() override { --_nSuSuTangency; }

  char const* stype() const override { return _stype; }
  int nObjects() const override { return _nSuSuTangency; }
  // The new object goes through the copy constructor and is counted there: with two constraints
  // alive, a clone makes nObjects return 3 until one is deleted.
  QNT3DGeomIntConstraint* cloneInt() const override { return new QNT3DConSurfaceSurfaceTangency(*this); }

  inline static char const* _stype = "SurfaceSurfaceTangency";
  inline static int _nSuSuTangency = 0;
};

#endif
