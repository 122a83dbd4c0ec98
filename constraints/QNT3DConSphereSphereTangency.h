#ifndef QNT3DCONSPHERESPHERETANGENCY_H
#define QNT3DCONSPHERESPHERETANGENCY_H

#include "model/QNT3DGeomIntConstraint.h"

// Two spheres (arguments 0 and 1) touch: from outside, or, when one argument's orientation is
// '-', with that sphere enclosing the other. Both '-' is impossible.
class QNT3DConSphereSphereTangency : public QNT3DGeomIntConstraint {
public:
  explicit QNT3DConSphereSphereTangency(QNT3DContextOptions const& options);
  QNT3DConSphereSphereTangency(QNT3DConSphereSphereTangency const& other);
  ~QNT3DConSphereSphereTangency() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  // |d - (rA + rB)| in linTol, a radius negated when the other sphere encloses it; 2.0 when an
  // argument is missing, 1e10 for a negative radius or both orientations '-'.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  // Decides the undecided orientations (0 or 1) from the current centres and radii.
  bool calcOrientations(QNTOrientation& o0, QNTOrientation& o1, QNT3DTolerances const& tolerances) override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // Only without orientations: the external tangency's centre distance.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // The moving sphere is put at the external tangency's distance.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  // The slack of an internal tangency, reserved whenever a radius is free.
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  static char const* _stype;
  static int _nSphSphTangency;

private:
  bool fixedRadiiEquations(QNT3DEquations& equations, QNT3DTolerances const& tolerances, bool normalise) const;
  bool freeRadiusEquations(QNT3DEquations& equations, QNT3DTolerances const& tolerances, bool normalise) const;
};

#endif
