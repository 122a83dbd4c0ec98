#ifndef QNT3DCONCYLINDERCYLINDERDISTANCE_H
#define QNT3DCONCYLINDERCYLINDERDISTANCE_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraint.h"

// Two cylinders at a distance, each measured at its axis (modes 0 and 2) or at its surface:
// the orientations say on which side of a surface the other measure lies, and for two
// surfaces they select the configuration by the larger and the smaller cylinder.
class QNT3DConCylinderCylinderDistance : public QNT3DConDimensional<QNT3DGeomIntConstraint> {
public:
  QNT3DConCylinderCylinderDistance(QNT3DContextOptions const& options, double value);
  QNT3DConCylinderCylinderDistance(QNT3DConCylinderCylinderDistance const& other);
  ~QNT3DConCylinderCylinderDistance() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  // 2.0 when an argument is missing, an orientation is undecided, or the modes and
  // orientations name no configuration.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  // True without an argument; only fixed radii and a fixed value can be impossible.
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  bool supportsMeasureMode() const override;
  bool whiteBoxVariableIsPositive() const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // Decides the orientations that are none or undecided from the current geometry. Two
  // surfaces first exchange the stored orientations.
  bool calcOrientations(QNTOrientation& o0, QNTOrientation& o1, QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // Only without a side across a measured surface: the axes (value + measured radii) apart.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  static char const* _stype;
  static int _nCylCylDistances;

private:
  bool oneSurfaceEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                           bool normalise) const;
  bool twoSurfacesEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                            bool normalise) const;
};

#endif
