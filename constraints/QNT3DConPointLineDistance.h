#ifndef QNT3DCONPOINTLINEDISTANCE_H
#define QNT3DCONPOINTLINEDISTANCE_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraint.h"

// A point (argument 0) at a distance from a line (argument 1): the stored value, or a variable
// of the geometry when one is bound. The cartesian model solves it through the foot H of the
// point on the line: four auxiliary unknowns, H's coordinates and its line parameter.
class QNT3DConPointLineDistance : public QNT3DConDimensional<QNT3DGeomIntConstraint> {
public:
  QNT3DConPointLineDistance(QNT3DContextOptions const& options, double value);
  QNT3DConPointLineDistance(QNT3DConPointLineDistance const& other);
  ~QNT3DConPointLineDistance() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // |distance of P from the line - target| / linTol, the target being the bound variable's value
  // or the value; 2.0 when an argument is missing.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // 2 for a fixed distance below the linear tolerance (signed, strict), else 1.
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
  static int _nPtLnDistances;
};

#endif
