#ifndef QNT3DCONPOINTCURVECOINCIDENCE_H
#define QNT3DCONPOINTCURVECOINCIDENCE_H

#include "constraints/QNT3DConFreeFormTangency.h"

// A point (argument 0) on a curve at the help parameter t. Its equations are those of the reduced model only.
class QNT3DConPointCurveCoincidence : public QNT3DConFreeFormTangency {
public:
  explicit QNT3DConPointCurveCoincidence(QNT3DContextOptions const& options)
      : QNT3DConFreeFormTangency(options, QNT3DConFreeFormRows::row(CON_POINT_CURVE_COINCIDENCE)) {
    ++_nPtCuCoincidences;
  }
  QNT3DConPointCurveCoincidence(QNT3DConPointCurveCoincidence const& other) : QNT3DConFreeFormTangency(other) { ++_nPtCuCoincidences; }
  ~QNT3DConPointCurveCoincidence() override { --_nPtCuCoincidences; }

  char const* stype() const override { return _stype; }
  int nObjects() const override { return _nPtCuCoincidences; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new QNT3DConPointCurveCoincidence(*this); }

  inline static char const* _stype = "PointCurveCoincidence";
  inline static int _nPtCuCoincidences = 0;
};

#endif
