#ifndef QNT3DCONLINECIRCLETANGENCY_H
#define QNT3DCONLINECIRCLETANGENCY_H

#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

// A line (argument 0) tangent to a circle (argument 1): parallel to the circle's plane, in it,
// and at the radius from the centre. The translation-only model cannot turn the line into the
// plane, so the constraint fails there.
class QNT3DConLineCircleTangency : public QNT3DGeomIntConstraintWithHelpPoints {
public:
  explicit QNT3DConLineCircleTangency(QNT3DContextOptions const& options);
  QNT3DConLineCircleTangency(QNT3DConLineCircleTangency const& other);
  ~QNT3DConLineCircleTangency() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // The largest of: the centre's foot on the line off the circle, the line across the circle's
  // plane, the line across the radius at the foot, the foot off the line. The help point is not
  // read.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // Only when in use: the circle point whose tangent runs along the line, on the line's side.
  void calcHelpParam(QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  static char const* _stype;
  static int _nLnCircTangency;
};

#endif
