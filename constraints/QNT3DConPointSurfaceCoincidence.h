#ifndef QNT3DCONPOINTSURFACECOINCIDENCE_H
#define QNT3DCONPOINTSURFACECOINCIDENCE_H

#include "constraints/QNT3DConFreeFormTangency.h"

// A point (argument 0) on a surface at the help parameters u, v. Its equations are those of the reduced model only.
class QNT3DConPointSurfaceCoincidence : public QNT3DConFreeFormTangency {
public:
  explicit QNT3DConPointSurfaceCoincidence(QNT3DContextOptions const& options)
      : QNT3DConFreeFormTangency(options, QNT3DConFreeFormRows::row(CON_POINT_SURFACE_COINCIDENCE)) {
    ++_nPtSuCoincidences;
  }
  QNT3DConPointSurfaceCoincidence(QNT3DConPointSurfaceCoincidence const& other) : QNT3DConFreeFormTangency(other) { ++_nPtSuCoincidences; }
  ~QNT3DConPointSurfaceCoincidence() override { --_nPtSuCoincidences; }

  char const* stype() const override { return _stype; }
  int nObjects() const override { return _nPtSuCoincidences; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new QNT3DConPointSurfaceCoincidence(*this); }

  inline static char const* _stype = "PointSurfaceCoincidence";
  inline static int _nPtSuCoincidences = 0;
};

#endif
