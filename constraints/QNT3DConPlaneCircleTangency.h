#ifndef QNT3DCONPLANECIRCLETANGENCY_H
#define QNT3DCONPLANECIRCLETANGENCY_H

#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

// A circle (argument 1) tangent to a plane (argument 0): its point nearest to the plane lies in
// it and its tangent there runs parallel to the plane. The circle's orientation, when set, puts
// the centre on the side of the plane's normal ("+") or on the other side ("-"). The help point
// of the circle, the point of contact, comes from the caller and is not seeded here.
class QNT3DConPlaneCircleTangency : public QNT3DGeomIntConstraintWithHelpPoints {
public:
  explicit QNT3DConPlaneCircleTangency(QNT3DContextOptions const& options);
  QNT3DConPlaneCircleTangency(QNT3DConPlaneCircleTangency const& other);
  ~QNT3DConPlaneCircleTangency() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  // With one help point and an orientation: the contact cannot lie beyond the centre on the
  // side the orientation puts the centre.
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  // Writes only the circle's orientation: "0" from the centre's side, none from the help point.
  bool calcOrientations(QNTOrientation& o0, QNTOrientation& o1, QNT3DTolerances const& tolerances) override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // Only without orientation and help point.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  // n·((m × n) × (H - C)) at the help point; false, nothing kept, without it.
  bool calcDotProduct(QNT3DTolerances const& tolerances);
  double getDotProduct() const { return dotProduct_; }
  void setDotProduct(double value) { dotProduct_ = value; }

  static char const* _stype;
  static int _nPlCircTangency;

private:
  double dotProduct_;
};

#endif
