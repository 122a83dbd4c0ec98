#ifndef QNT3DCONCIRCLECIRCLEDISTANCE_H
#define QNT3DCONCIRCLECIRCLEDISTANCE_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

class QNT3DConGenEqObject;

// Two circles at a distance: the stored value, or a variable of the geometry when one is
// bound. Each argument's measure mode says what of it is measured: the circle itself ("S"),
// its axis line ("C", and mode 0), or its centre (3); "H" is not supported. The cartesian
// model alone gives equations. The two aux points are the circles' nearest points as the last
// circle-to-circle solve left them in the first six reserved unknowns.
class QNT3DConCircleCircleDistance : public QNT3DConDimensional<QNT3DGeomIntConstraintWithHelpPoints> {
public:
  QNT3DConCircleCircleDistance(QNT3DContextOptions const& options, double value);
  QNT3DConCircleCircleDistance(QNT3DConCircleCircleDistance const& other);
  ~QNT3DConCircleCircleDistance() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // 2.0 for a missing argument and for any pair with mode "H".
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
  // Refines the help points in use together; nothing when none is.
  void calcHelpParam(QNT3DTolerances const& tolerances) override;
  unsigned int getNbOfAuxPoints() const override;
  bool useAuxPoint(unsigned int m) const override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // No reduced form.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // No move.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  // False with a help point in use: the equations cannot measure there.
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool whiteBoxVariableIsPositive() const override;

  static char const* _stype;
  static int _nCircCircDistances;

private:
  // Argument i's measure mode, none read as the axis ("C").
  QNTMeasureMode mode(unsigned int i) const;
  // Without a variable and with a stored value below linTol (negative ones too).
  bool fixedZero(QNT3DTolerances const& tolerances) const;
  // The nearest points Q0 and Q1 of the two circles, |Q1 - Q0| the distance.
  bool genCurveCurve(bool translationOnly, QNT3DEquations& equations, QNT3DConGenEqObject const& A,
                     QNT3DConGenEqObject const& B, unsigned int f, QNT3DTolerances const& tolerances,
                     bool normalise) const;
  // The centre of `from` to its nearest point H on the circle `to`.
  bool genCentreCurve(bool translationOnly, QNT3DEquations& equations, QNT3DGeomIntObject const& from,
                      QNT3DGeomIntObject const& to, unsigned int f, QNT3DTolerances const& tolerances,
                      bool normalise) const;
};

#endif
