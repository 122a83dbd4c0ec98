#ifndef QNT3DCONPLANECIRCLEDISTANCE_H
#define QNT3DCONPLANECIRCLEDISTANCE_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

class QNT3DConGenEqObject;

// A circle (argument 1) at a distance from a plane (argument 0): the stored value, or a
// variable of the geometry when one is bound. The circle's measure mode says what is measured:
// its axis, parallel to the plane (0, "C"), its centre (3), its point nearest to the plane
// ("S"), or its help point ("H" and any other code). The circle's orientation puts the measured
// point on the side of the plane's normal ("+"), on the other side ("-") or either side (none).
class QNT3DConPlaneCircleDistance : public QNT3DConDimensional<QNT3DGeomIntConstraintWithHelpPoints> {
public:
  QNT3DConPlaneCircleDistance(QNT3DContextOptions const& options, double value);
  QNT3DConPlaneCircleDistance(QNT3DConPlaneCircleDistance const& other);
  ~QNT3DConPlaneCircleDistance() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // 2.0 for a missing argument, and in mode "H" without a help point, or with one whose tangent
  // is not parallel to the plane or that is not at the height of the near point.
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
  // Decides orientation "0" of the circle from the side of its centre, or of its near point.
  bool calcOrientations(QNTOrientation& o0, QNTOrientation& o1, QNT3DTolerances const& tolerances) override;
  // Only when in use: the circle's point nearest to the plane.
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
  static int _nPlCircDistances;

private:
  // The distance in effect: the variable's value when one is bound, else the stored value.
  double target() const { return dimension_.target(); }
  // Mode "S" with the constraint's own unknowns: the measured circle point X at the extreme
  // height, at the oriented distance from the plane.
  bool genCurve(bool translationOnly, QNT3DEquations& equations, QNT3DConGenEqObject const& N,
                QNT3DConGenEqObject const& C, unsigned int k, QNT3DTolerances const& tolerances,
                bool normalise) const;
  // The help point, carried by the circle's rigid set, at the oriented distance, its tangent
  // parallel to the plane.
  bool genHelpPoint(bool translationOnly, QNT3DEquations& equations, QNT3DConGenEqObject const& N,
                    QNT3DConGenEqObject const& C, unsigned int k, QNT3DTolerances const& tolerances,
                    bool normalise) const;
};

#endif
