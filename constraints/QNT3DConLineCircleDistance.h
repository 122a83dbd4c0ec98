#ifndef QNT3DCONLINECIRCLEDISTANCE_H
#define QNT3DCONLINECIRCLEDISTANCE_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

// A line (argument 0) at a distance from a circle (argument 1): the stored value, or a
// variable of the geometry when one is bound. The circle's measure mode says what the distance
// is taken to: the axis (0, "C"), the centre (3), the circle at its nearest point ("S") or at
// its help point ("H" and any other code). Only the cartesian model solves it, and not at a
// help point: the reduced model and mode "H" generate nothing.
class QNT3DConLineCircleDistance : public QNT3DConDimensional<QNT3DGeomIntConstraintWithHelpPoints> {
public:
  QNT3DConLineCircleDistance(QNT3DContextOptions const& options, double value);
  QNT3DConLineCircleDistance(QNT3DConLineCircleDistance const& other);
  ~QNT3DConLineCircleDistance() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // 2.0 for a missing argument, when the curve's distance cannot be computed, and in mode "H"
  // without a help point or with one that is not at the minimal distance.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  bool supportsMeasureMode() const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  using QNT3DGeomIntConstraint::getVariable;
  QNT3DGeomIntConstraint* cloneInt() const override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // Only when in use: the circle point towards the line's point.
  void calcHelpParam(QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;
  bool whiteBoxVariableIsPositive() const override;

  static char const* _stype;
  static int _nLnCircDistances;
};

#endif
