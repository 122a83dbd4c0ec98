#ifndef QNT3DCONPOINTPLANEDISTANCE_H
#define QNT3DCONPOINTPLANEDISTANCE_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraint.h"

// A point (argument 0) at a distance from a plane (argument 1): the stored value, or a variable
// of the geometry when one is bound. The orientation of argument 0 says on which side: '+' the
// side into which the normal points, '-' the other, none either (the cartesian model then uses
// one auxiliary unknown, the signed distance); 1 is decided from the geometry at creation.
class QNT3DConPointPlaneDistance : public QNT3DConDimensional<QNT3DGeomIntConstraint> {
public:
  QNT3DConPointPlaneDistance(QNT3DContextOptions const& options, double value);
  QNT3DConPointPlaneDistance(QNT3DConPointPlaneDistance const& other);
  ~QNT3DConPointPlaneDistance() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // The signed distance against the target on the oriented side; a target below the linear
  // tolerance is a plain coincidence whatever the orientation. 2.0 when an argument is missing
  // or the orientation is not none, '+' or '-'.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // Replaces a stored orientation 1 of argument 0 by the point's current side: '+', '-', or
  // none within the linear tolerance of the plane. o1 is left alone.
  bool calcOrientations(QNTOrientation& o0, QNTOrientation& o1, QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // One equation, (P - Q)·N = t, on the oriented side or, without orientation, on the current one.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // Keeps the current signed distance, not the value: the plane follows the point's
  // displacement along the normal (i = 0), or the point keeps its distance from the moved plane
  // (i = 1). A translation only; false for a degenerate normal.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  // The signed-distance unknown when the side is free.
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;
  bool whiteBoxVariableIsPositive() const override;

  static char const* _stype;
  static int _nPtPlDistances;
};

#endif
