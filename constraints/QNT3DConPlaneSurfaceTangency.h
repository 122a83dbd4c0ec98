/*
 * Fits the general free-form tangency to a plane and a surface: the base class receives the table
 * row for this type, and only naming, counting and cloning are added.
 */
#ifndef QNT3DCONPLANESURFACETANGENCY_H
#define QNT3DCONPLANESURFACETANGENCY_H

#include "constraints/QNT3DConFreeFormTangency.h"

// A plane (argument 0) touching a surface: the surface point in it, the normals parallel.
class QNT3DConPlaneSurfaceTangency : public QNT3DConFreeFormTangency {
public:
  explicit QNT3DConPlaneSurfaceTangency(QNT3DContextOptions const& options)
      : QNT3DConFreeFormTangency(options, QNT3DConFreeFormRows::row(CON_PLANE_SURFACE_TANGENCY)) {
    ++_nPlSuTangency;
  }
  // Copies count too, as the destructor lowers the count for them.
  QNT3DConPlaneSurfaceTangency(QNT3DConPlaneSurfaceTangency const& other) : QNT3DConFreeFormTangency(other) { ++_nPlSuTangency; }
  ~QNT3DConPlaneSurfaceTangency() override { --_nPlSuTangency; }

  char const* stype() const override { return _stype; }
  int nObjects() const override { return _nPlSuTangency; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new QNT3DConPlaneSurfaceTangency(*this); }

  // Inline statics need no definition in a source file.
  inline static char const* _stype = "PlaneSurfaceTangency";
  inline static int _nPlSuTangency = 0;
};

#endif
