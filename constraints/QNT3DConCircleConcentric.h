#ifndef QNT3DCONCIRCLECONCENTRIC_H
#define QNT3DCONCIRCLECONCENTRIC_H

#include "model/QNT3DGeomIntConstraint.h"

// A point, a line or a circle (argument 0) concentric with a circle (argument 1): a point on
// the circle's axis, or at its centre when the circle's measure mode is 3; a line, or the
// other circle's axis, along the circle's axis.
class QNT3DConCircleConcentric : public QNT3DGeomIntConstraint {
public:
  explicit QNT3DConCircleConcentric(QNT3DContextOptions const& options);
  QNT3DConCircleConcentric(QNT3DConCircleConcentric const& other);
  ~QNT3DConCircleConcentric() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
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
  // None for a point held at the centre.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // Answers the closed-form move's own success.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  static char const* _stype;
  static int _nCircConcentrics;

private:
  bool pointArgument() const;
  bool lineArgument() const;
};

#endif
