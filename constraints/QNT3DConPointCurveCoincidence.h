/*
 * Puts a point on a curve by means of the free-form base class, adding its own type name, instance
 * count, clone and a typed call for the foot-point solve.
 */
#ifndef QNT3DCONPOINTCURVECOINCIDENCE_H
#define QNT3DCONPOINTCURVECOINCIDENCE_H

#include "constraints/QNT3DConPointFreeFormCoincidence.h"

// A point (argument 0) on a curve at the help parameter t.
class QNT3DConPointCurveCoincidence : public QNT3DConPointFreeFormCoincidence {
public:
  explicit QNT3DConPointCurveCoincidence(QNT3DContextOptions const& options)
      : QNT3DConPointFreeFormCoincidence(options, QNT3DConFreeFormRows::row(CON_POINT_CURVE_COINCIDENCE), 7) {
    ++_nPtCuCoincidences;
  }
  QNT3DConPointCurveCoincidence(QNT3DConPointCurveCoincidence const& other) : QNT3DConPointFreeFormCoincidence(other) {
    // Clones come through here, so they must be counted to balance the destructor.
    ++_nPtCuCoincidences;
  }
  ~QNT3DConPointCurveCoincidence() override { --_nPtCuCoincidences; }

  char const* stype() const override { return _stype; }
  int nObjects() const override { return _nPtCuCoincidences; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new QNT3DConPointCurveCoincidence(*this); }

  using QNT3DConPointFreeFormCoincidence::calcHelpParam;
  // The foot-point solve of P from t.
  int calcHelpParam(Math3Point& P, double& t, unsigned char fixPoint, QNT3DTolerances const& tolerances) const {
    // t is passed by address, so the base solve can both read it and write to it; the return code
    // is handed on unchanged.
    return solveFootPoint(P, &t, fixPoint, tolerances);
  }

  inline static char const* _stype = "PointCurveCoincidence";
  // Being inline, both statics are defined in this header and shared by the whole program.
  inline static int _nPtCuCoincidences = 0;
};

#endif
