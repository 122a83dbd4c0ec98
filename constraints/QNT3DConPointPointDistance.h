#ifndef QNT3DCONPOINTPOINTDISTANCE_H
#define QNT3DCONPOINTPOINTDISTANCE_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraint.h"

// Two points at a distance: the stored value, or a variable of the geometry when one is bound.
// A fixed distance within the linear tolerance of zero is solved as a coincidence.
class QNT3DConPointPointDistance final : public QNT3DConDimensional<QNT3DGeomIntConstraint> {
public:
  QNT3DConPointPointDistance(QNT3DContextOptions const& options, double value);
  QNT3DConPointPointDistance(QNT3DConPointPointDistance const& other);
  ~QNT3DConPointPointDistance() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // | |P0 P1| - target | / linTol, the target being the bound variable's value or the value.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  QNT3DGeomIntConstraint* cloneIntIn(QNTGeometryBytes& room) const override { return makeIn<QNT3DConPointPointDistance>(room, *this); }
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // 3 for a fixed distance below the linear tolerance (signed, strict), else 1.
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // Keeps the stored value (not the variable's) between the moved point and the other one.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  // |P0 - P1|^2 = d^2 (or the variable's square); three coincidence equations for a fixed
  // distance of at most the linear tolerance.
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;
  bool whiteBoxVariableIsPositive() const override;

  static char const* _stype;
  static int _nPtPtDistances;
};

#endif
