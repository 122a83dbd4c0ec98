#ifndef QNT3DCONCIRCLECIRCLETANGENCY_H
#define QNT3DCONCIRCLECIRCLETANGENCY_H

#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

// Two circles touch in one point where their tangents are parallel. The cartesian model puts
// the contact point in the constraint's first three unknowns, where the help-point base reads
// it back after a solve.
class QNT3DConCircleCircleTangency : public QNT3DGeomIntConstraintWithHelpPoints {
public:
  explicit QNT3DConCircleCircleTangency(QNT3DContextOptions const& options);
  QNT3DConCircleCircleTangency(QNT3DConCircleCircleTangency const& other);
  ~QNT3DConCircleCircleTangency() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // From the candidate contact on circle 0 (near or opposite to circle 1's centre) and its
  // nearest point on circle 1: their midpoint's height above either plane, in radii, against
  // angTol, then the parallelism of the two tangents there.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  unsigned int getNbOfAuxPoints() const override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // No reduced form.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // The other circle stays tangent to the dragged circle's tangent line at its point nearest
  // to the other centre, touching it where the dragged one does. True only when both
  // closed-form moves succeed.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  static char const* _stype;
  static int _nCircCircTangency;
};

#endif
