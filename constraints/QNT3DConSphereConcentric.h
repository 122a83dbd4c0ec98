#ifndef QNT3DCONSPHERECONCENTRIC_H
#define QNT3DCONSPHERECONCENTRIC_H

#include "model/QNT3DGeomIntConstraint.h"

// The centre of a sphere (argument 1) at a point-like object or on the axis of a line-like one
// (argument 0: a point, line, circle, cylinder or sphere).
class QNT3DConSphereConcentric : public QNT3DGeomIntConstraint {
public:
  explicit QNT3DConSphereConcentric(QNT3DContextOptions const& options);
  QNT3DConSphereConcentric(QNT3DConSphereConcentric const& other);
  ~QNT3DConSphereConcentric() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  // 2.0 when an argument is missing.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // The reduced model decides by the exact zero vector alone: 3 for a point or sphere, else 2.
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  // One unknown, the line parameter, reserved whether or not argument 0 is an axis.
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;
  // Whether the object acts as its centre (true) or as its axis: points and spheres, a circle in
  // measure mode 3, and any object whose vector is shorter than linTol; false for null.
  virtual bool objectIsPoint(QNT3DGeomObject const* object, QNTMeasureMode mode,
                             QNT3DTolerances const& tolerances) const;

  static char const* _stype;
  static int _nSphConcentrics;
};

#endif
