/*
 * Defines the line-surface tangency as a thin class over the general free-form tangency, which it
 * configures with one table row, adding only a name, a clone and a count of live instances.
 */
#ifndef QNT3DCONLINESURFACETANGENCY_H
#define QNT3DCONLINESURFACETANGENCY_H

#include "constraints/QNT3DConFreeFormTangency.h"

// A line (argument 0) touching a surface at a point: through it, orthogonal to the normal.
class QNT3DConLineSurfaceTangency : public QNT3DConFreeFormTangency {
public:
  explicit QNT3DConLineSurfaceTangency(QNT3DContextOptions const& options)
      : QNT3DConFreeFormTangency(options, QNT3DConFreeFormRows::row(CON_LINE_SURFACE_TANGENCY)) {
    ++_nLiSuTangency;
  }
  // The base copy carries the state over, so no row is looked up again; only the count needs care.
  QNT3DConLineSurfaceTangency(QNT3DConLineSurfaceTangency const& other) : QNT3DConFreeFormTangency(other) { ++_nLiSuTangency; }
  ~QNT3DConLineSurfaceTangency() override { --_nLiSuTangency; }

  char const* stype() const override { return _stype; }
  int nObjects() const override { return _nLiSuTangency; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new QNT3DConLineSurfaceTangency(*this); }

  inline static char const* _stype = "LineSurfaceTangency";
  inline static int _nLiSuTangency = 0;
};

#endif
