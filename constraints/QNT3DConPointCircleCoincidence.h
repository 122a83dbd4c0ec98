#ifndef QNT3DCONPOINTCIRCLECOINCIDENCE_H
#define QNT3DCONPOINTCIRCLECOINCIDENCE_H

#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

// A point (argument 0) on a circle (argument 1). The help point of the circle, when in use, is
// where the point meets the circle: the cartesian model puts it in the three reserved unknowns
// and ties the point to it.
class QNT3DConPointCircleCoincidence : public QNT3DGeomIntConstraintWithHelpPoints {
public:
  explicit QNT3DConPointCircleCoincidence(QNT3DContextOptions const& options);
  QNT3DConPointCircleCoincidence(QNT3DConPointCircleCoincidence const& other);
  ~QNT3DConPointCircleCoincidence() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // |P - X| / linTol, X the circle point nearest to P; with the help point in use also
  // |P - H| / linTol. QNTDoubleMax for a null normal then, 2.0 for a missing argument.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // The circle point towards P, whether or not the help point is in use.
  void calcHelpParam(QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // |P - C|² = r² and P in the circle's plane; nothing while the help point is in use.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  static char const* _stype;
  static int _nPtCircCoincidences;
};

#endif
