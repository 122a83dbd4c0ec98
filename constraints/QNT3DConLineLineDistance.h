#ifndef QNT3DCONLINELINEDISTANCE_H
#define QNT3DCONLINELINEDISTANCE_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraint.h"

// Two lines at a distance: the stored value, or a variable of the geometry when one is bound.
class QNT3DConLineLineDistance : public QNT3DConDimensional<QNT3DGeomIntConstraint> {
public:
  QNT3DConLineLineDistance(QNT3DContextOptions const& options, double value);
  QNT3DConLineLineDistance(QNT3DConLineLineDistance const& other);
  ~QNT3DConLineLineDistance() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // (distance of the lines - target) / linTol; 2.0 when an argument is missing.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // One equation on the squared distance of the stored value.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // The other line moves along the common perpendicular to the stored value.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  // Two help points on the common perpendicular with their line parameters (8); one more in a
  // translation-only model with a non-zero or variable distance.
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;
  bool whiteBoxVariableIsPositive() const override;

  static char const* _stype;
  static int _nLnLnDistances;
};

#endif
