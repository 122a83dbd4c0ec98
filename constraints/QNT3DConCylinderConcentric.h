#ifndef QNT3DCONCYLINDERCONCENTRIC_H
#define QNT3DCONCYLINDERCONCENTRIC_H

#include "model/QNT3DGeomIntConstraint.h"

// A point, a line, a circle or a cylinder (argument 0) on the axis of a cylinder (argument
// 1): a point lies on the axis; a line, or the other object's axis, runs along it with the
// constraint's alignment.
class QNT3DConCylinderConcentric : public QNT3DGeomIntConstraint {
public:
  explicit QNT3DConCylinderConcentric(QNT3DContextOptions const& options);
  QNT3DConCylinderConcentric(QNT3DConCylinderConcentric const& other);
  ~QNT3DConCylinderConcentric() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // 2.0 when an argument is missing or argument 0 is of another kind.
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
  // The point on the axis, and for any other argument the directions parallel too.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // Answers the closed-form move's own success.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  static char const* _stype;
  static int _nCylConcentrics;

private:
  bool pointArgument() const;
};

#endif
