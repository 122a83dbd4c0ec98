#ifndef QNT3DCONLINELINEANGLE_H
#define QNT3DCONLINELINEANGLE_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraint.h"

// The angle between the directions of two lines, in radians: unoriented in space, or, with an
// axis object, the signed planar angle from the first direction to the second about the axis's
// direction (from the second to the first when the conversion swapped the caller's arguments).
// The value may be carried by a variable of the geometry.
class QNT3DConLineLineAngle : public QNT3DConDimensional<QNT3DGeomIntConstraint> {
public:
  QNT3DConLineLineAngle(QNT3DContextOptions const& options, double value);
  QNT3DConLineLineAngle(QNT3DConLineLineAngle const& other);
  ~QNT3DConLineLineAngle() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // The angle measure in multiples of angTol, with a target within angTol of 2 pi taken as 0
  // and one within angTol of pi as pi; 2.0 when an argument is missing.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  // The index of axis(), -1 when there is none.
  int idxAxis() const override;
  // The internal axis once the internal geometry has bound it, else the caller's axis.
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  // Binds the internal axis.
  void setAxis(QNT3DGeomIntObject* object) override;
  int idxAngle() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  // Keeps the caller's axis while the external geometry is converted.
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // 3 about an axis; in space 2 for a fixed parallel or opposite angle, else 1; 0 with the
  // already-perpendicular flag and no axis.
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // The other line turns about the axis, or about the normal of the two directions.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  // Three for an axis direction of its own, three for the generators' unknowns.
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  // The generators' equations for a fixed angle; trigonometric ones for a variable angle.
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  static char const* _stype;
  static int _nLnLnAngles;

private:
  // d0·d1 = cos w, and d0 × d1 = sin w times the internal axis's direction when it has one.
  bool CMGenTrigonometricEquations(bool translationOnly, QNT3DEquations& equations) const;
  bool hasAxis() const { return idxAxis() != -1; }
  // The caller measured a planar angle from its first argument to its second; with the
  // arguments swapped into kind order the angle runs the other way round the axis.
  bool isReversedPlanar() const;
  // The value (stored or the variable's, always in the caller's sense) as this constraint's
  // argument order measures it: 2 pi - a for a reversed planar angle.
  double measured(double a) const;

  QNT3DGeomExtObject const* externalAxis_;
  QNT3DGeomIntObject* internalAxis_;
};

#endif
