/*
 * Sets up the shared free-form tangency for a curve and a surface by handing the base the table
 * row of that pair, and adds a name, an object count and cloning.
 */
#ifndef QNT3DCONCURVESURFACETANGENCY_H
#define QNT3DCONCURVESURFACETANGENCY_H

#include "constraints/QNT3DConFreeFormTangency.h"

// A curve (argument 0) touching a surface: a common point, the tangent orthogonal to the normal.
class QNT3DConCurveSurfaceTangency : public QNT3DConFreeFormTangency {
public:
  explicit QNT3DConCurveSurfaceTangency(QNT3DContextOptions const& options)
      : QNT3DConFreeFormTangency(options, QNT3DConFreeFormRows::row(CON_CURVE_SURFACE_TANGENCY)) {
    ++_nCuSuTangency;
  }
  QNT3DConCurveSurfaceTangency(QNT3DConCurveSurfaceTangency const& other) : QNT3DConFreeFormTangency(other) { ++_nCuSuTangency; }
  ~QNT3DConCurveSurfaceTangency() override { --_nCuSuTangency; }

  char const* stype() const override { return _stype; }
  int nObjects() const override { return _nCuSuTangency; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new QNT3DConCurveSurfaceTangency(*this); }

  inline static char const* _stype = "CurveSurfaceTangency";
  // Inline, so the definition can stay in the header and still be one counter for the whole
  // program.
  inline static int _nCuSuTangency = 0;
};

#endif
