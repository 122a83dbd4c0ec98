#ifndef QNT3DCONPOINTCIRCLEDISTANCE_H
#define QNT3DCONPOINTCIRCLEDISTANCE_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

class QNT3DConGenEqObject;

// A point (argument 0) at a distance from a circle (argument 1): the stored value, or a
// variable of the geometry when one is bound. The circle's measure mode says what the distance
// is taken to: the axis (0, "C"), the centre (3), the circle at its nearest point ("S") or at
// its help point ("H" and any other code).
class QNT3DConPointCircleDistance : public QNT3DConDimensional<QNT3DGeomIntConstraintWithHelpPoints> {
public:
  QNT3DConPointCircleDistance(QNT3DContextOptions const& options, double value);
  QNT3DConPointCircleDistance(QNT3DConPointCircleDistance const& other);
  ~QNT3DConPointCircleDistance() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // 2.0 for a missing argument, and in mode "H" without a help point, with one off the circle
  // or with the point outside the circle's normal plane through it.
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
  // The circle point towards P, whether or not the help point is in use.
  void calcHelpParam(QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // Keeps the stored value (not the variable's).
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;
  bool whiteBoxVariableIsPositive() const override;

  static char const* _stype;
  static int _nPtCircDistances;

private:
  // Mode "S" with a free radius: the point's foot on the circle's plane, its height above it
  // and the in-plane gap to the circle, all from k on.
  bool genCurveFreeRadius(bool translationOnly, QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                          QNT3DConGenEqObject const& C, unsigned int k, QNT3DTolerances const& tolerances,
                          bool normalise) const;
  // Mode "H": the help point, carried by the circle's rigid set, at the distance from P.
  bool genHelpPoint(bool translationOnly, QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                    QNT3DConGenEqObject const& C, unsigned int k, QNT3DTolerances const& tolerances,
                    bool normalise) const;
};

#endif
