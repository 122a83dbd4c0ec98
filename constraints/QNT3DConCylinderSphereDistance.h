#ifndef QNT3DCONCYLINDERSPHEREDISTANCE_H
#define QNT3DCONCYLINDERSPHEREDISTANCE_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

// A cylinder (argument 0) and a sphere (argument 1) at a distance, the cylinder measured at
// its axis or its surface, the sphere at its centre or its surface (modes 0 and 2 at the axis
// or centre): the orientations say on which side of a surface the other measure lies, and for
// two surfaces they select the configuration by the larger and the smaller radius. Help point
// 0 on the cylinder and help point 1 on the sphere carry the measured segment's ends.
class QNT3DConCylinderSphereDistance : public QNT3DConDimensional<QNT3DGeomIntConstraintWithHelpPoints> {
public:
  QNT3DConCylinderSphereDistance(QNT3DContextOptions const& options, double value);
  QNT3DConCylinderSphereDistance(QNT3DConCylinderSphereDistance const& other);
  ~QNT3DConCylinderSphereDistance() override;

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
  using QNT3DGeomIntConstraintWithHelpPoints::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // Decides the orientations that are none or undecided from the current geometry.
  bool calcOrientations(QNTOrientation& o0, QNTOrientation& o1, QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // Only without help points and a side across a measured surface: the centre (value +
  // measured radii) from the axis.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  // The sphere's point nearest to the axis and the cylinder's point on the same radius.
  void calcHelpParam(QNT3DTolerances const& tolerances) override;

  static char const* _stype;
  static int _nCylSphDistances;

private:
  bool helpPointEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances) const;
  bool oneSurfaceEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                           bool normalise) const;
  bool twoSurfacesEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                            bool normalise) const;
};

#endif
