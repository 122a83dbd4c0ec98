#ifndef QNT3DCONOBJECTRADIUS_H
#define QNT3DCONOBJECTRADIUS_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraint.h"

// What the radius constraints of round objects share: the radius of the only argument equals
// the value, the bound variable's when there is one (setParam keeps the stored value equal to
// it). A bound variable carries the value and is not moved by the solve: the equations hold a
// free one at its value. The named classes add their type, name and instance counter.
class QNT3DConObjectRadius : public QNT3DConDimensional<QNT3DGeomIntConstraint> {
public:
  QNT3DConObjectRadius(QNT3DContextOptions const& options, double value);
  QNT3DConObjectRadius(QNT3DConObjectRadius const& other) = default;

  unsigned int getNbOfArguments() const override;
  // |r - value| in linear tolerances, as every discrepancy is read (a plain length let a radius
  // up to a unit off count as held); 2.0 without the object.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // No reduced form.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  // r - value = 0 on the radius unknown, never normalised, and w - value = 0 on the unknown w of
  // a free bound variable. An object of fixed radius has no radius unknown: false when its
  // radius is not the value (within linTol), else only the variable's equation.
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;
  bool whiteBoxVariableIsPositive() const override;
};

#endif
