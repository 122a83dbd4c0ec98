#ifndef QNT3DCONSPHERERADIUS_H
#define QNT3DCONSPHERERADIUS_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraint.h"

// The radius of one sphere (the only argument) equals the stored value. A bound variable only
// carries the value: setParam keeps the stored value equal to it, and both the equation and the
// discrepancy read the stored value.
class QNT3DConSphereRadius : public QNT3DConDimensional<QNT3DGeomIntConstraint> {
public:
  QNT3DConSphereRadius(QNT3DContextOptions const& options, double value);
  QNT3DConSphereRadius(QNT3DConSphereRadius const& other);
  ~QNT3DConSphereRadius() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  unsigned int getNbOfArguments() const override;
  // The plain length |r - value|, not in tolerances; 2.0 without the sphere.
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
  // No reduced form: the reduced model carries no radius.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  // r - value = 0 on the radius unknown, never normalised. A sphere of fixed radius has no such
  // unknown: nothing to add when it already has the value (within linTol), else false.
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;
  bool whiteBoxVariableIsPositive() const override;

  static char const* _stype;
  static int _nSphereRadii;
};

#endif
