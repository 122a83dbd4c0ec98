#ifndef QNT3DCONCYLINDERSPHERETANGENCY_H
#define QNT3DCONCYLINDERSPHERETANGENCY_H

#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

// A sphere (argument 1) touching a cylinder (argument 0), from outside (the centre rA + rB
// from the axis) or from inside (|rA - rB|). Without help points the cylinder's orientation
// names the contact ('-' outside, '+' inside); with help points, and in the reduced model, the
// sphere's does ('-' inside, any other decided code outside). Help point 0 lies on the
// cylinder, help point 1 on the sphere: both at the contact point when given.
class QNT3DConCylinderSphereTangency : public QNT3DGeomIntConstraintWithHelpPoints {
public:
  explicit QNT3DConCylinderSphereTangency(QNT3DContextOptions const& options);
  QNT3DConCylinderSphereTangency(QNT3DConCylinderSphereTangency const& other);
  ~QNT3DConCylinderSphereTangency() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  // 2.0 when an argument is missing or the deciding orientation is still undecided.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraintWithHelpPoints::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // Writes the kind of contact into o0 only.
  bool calcOrientations(QNTOrientation& o0, QNTOrientation& o1, QNT3DTolerances const& tolerances) override;
  // The sphere's point facing the axis and the cylinder's point facing the sphere.
  void calcHelpParam(QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;

  static char const* _stype;
  static int _nCylSphTangency;

private:
  bool helpPointEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                          bool normalise) const;
};

#endif
