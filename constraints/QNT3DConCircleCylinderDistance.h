#ifndef QNT3DCONCIRCLECYLINDERDISTANCE_H
#define QNT3DCONCIRCLECYLINDERDISTANCE_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraint.h"

class QNT3DConGenEqObject;

// A circle (argument 0) at a distance from a cylinder (argument 1): the stored value, or a
// variable of the geometry when one is bound. The circle is measured by itself ("S"), its axis
// line ("C" and 0) or its centre (3); the cylinder by its surface ("S") or its axis line, on
// the side of the surface that the circle's orientation names. "H" is not supported. The
// cartesian model alone gives equations.
class QNT3DConCircleCylinderDistance : public QNT3DConDimensional<QNT3DGeomIntConstraint> {
public:
  QNT3DConCircleCylinderDistance(QNT3DContextOptions const& options, double value);
  QNT3DConCircleCylinderDistance(QNT3DConCircleCylinderDistance const& other);
  ~QNT3DConCircleCylinderDistance() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  // 2.0 when an argument is missing, for an undecided side of the surface and for the
  // unsupported measure modes.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  // Only a fixed distance inside the surface can be out of reach.
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  bool supportsMeasureMode() const override;
  bool whiteBoxVariableIsPositive() const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // Decides the side of the surface (o0 '+' outside, '-' inside) when it is 0 or still "0";
  // false for a missing argument or when the circle's nearest point cannot be found.
  bool calcOrientations(QNTOrientation& o0, QNTOrientation& o1, QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // No reduced form: the reduced model is not built.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // No move.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  static char const* _stype;
  static int _nCircCylDistances;

private:
  // +1 outside or without a side, -1 inside, 0 unless the surface is measured.
  double side() const;
  // The circle itself to the cylinder: through its point H, the axis foot G and the radial U.
  bool curveEquations(bool translationOnly, QNT3DEquations& equations, QNT3DConGenEqObject const& circle,
                      QNT3DConGenEqObject const& cylinder, unsigned int k, QNT3DTolerances const& tolerances,
                      bool normalise) const;
  // Translation only, outside, the circle's normal off the axis: the centre along the normal's
  // part across the axis at the distance that puts the circle's lowest point d off the surface.
  bool tiltedOutsideEquations(QNT3DEquations& equations, QNT3DConGenEqObject const& circle, unsigned int g,
                              Math3Point const& foot, unsigned int k, QNT3DTolerances const& tolerances,
                              bool normalise) const;
  // H on the circle at the surface point P's radial ray from G, d beyond P.
  bool radialEquations(bool translationOnly, QNT3DEquations& equations, QNT3DConGenEqObject const& circle,
                       QNT3DConGenEqObject const& cylinder, unsigned int h, unsigned int g, unsigned int u,
                       Math3Point const& start, unsigned int k, QNT3DTolerances const& tolerances,
                       bool normalise) const;
};

#endif
