#ifndef QNT3DCONPOINTSURFACECOINCIDENCE_H
#define QNT3DCONPOINTSURFACECOINCIDENCE_H

#include "constraints/QNT3DConPointFreeFormCoincidence.h"

// A point (argument 0) on a surface at the help parameters u, v. Of its eighteen reserved
// unknowns it uses ten at most.
class QNT3DConPointSurfaceCoincidence : public QNT3DConPointFreeFormCoincidence {
public:
  explicit QNT3DConPointSurfaceCoincidence(QNT3DContextOptions const& options)
      : QNT3DConPointFreeFormCoincidence(options, QNT3DConFreeFormRows::row(CON_POINT_SURFACE_COINCIDENCE), 18) {
    ++_nPtSuCoincidences;
  }
  QNT3DConPointSurfaceCoincidence(QNT3DConPointSurfaceCoincidence const& other)
      : QNT3DConPointFreeFormCoincidence(other) {
    ++_nPtSuCoincidences;
  }
  ~QNT3DConPointSurfaceCoincidence() override { --_nPtSuCoincidences; }

  char const* stype() const override { return _stype; }
  int nObjects() const override { return _nPtSuCoincidences; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new QNT3DConPointSurfaceCoincidence(*this); }

  using QNT3DConPointFreeFormCoincidence::calcHelpParam;
  // The foot-point solve of P from (u, v).
  int calcHelpParam(Math3Point& P, double& u, double& v, unsigned char fixPoint,
                    QNT3DTolerances const& tolerances) const {
    double parameters[2] = {u, v};
    int const result = solveFootPoint(P, parameters, fixPoint, tolerances);
    u = parameters[0];
    v = parameters[1];
    return result;
  }

  inline static char const* _stype = "PointSurfaceCoincidence";
  inline static int _nPtSuCoincidences = 0;
};

#endif
