#ifndef QNT3DCONCIRCLECYLINDERTANGENCY_H
#define QNT3DCONCIRCLECYLINDERTANGENCY_H

#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

// A circle (argument 0) touching a cylinder (argument 1) at one point without crossing it: the
// contact lies on both, and the circle's tangent there lies in the cylinder's tangent plane.
// Help point 0, the contact on the circle, is seeded at the circle's point nearest to the
// axis. The dot product, the sign of a · (n × (q - c)) at the contact q, says which way the
// circle runs along the axis there; with help point 0 in use the equations keep it.
class QNT3DConCircleCylinderTangency : public QNT3DGeomIntConstraintWithHelpPoints {
public:
  explicit QNT3DConCircleCylinderTangency(QNT3DContextOptions const& options);
  QNT3DConCircleCylinderTangency(QNT3DConCircleCylinderTangency const& other);
  ~QNT3DConCircleCylinderTangency() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  // 2.0 when an argument is missing, when the circle has no extreme points with respect to the
  // axis, or when help point 0 in use is no contact with the stored sense.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraintWithHelpPoints::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // Help point 0 only; the origin when an argument is missing.
  void calcHelpParam(QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // No reduced form: the reduced model is not built.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // No move.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  // False for a radius that is not positive, and for help point 0 in use in a model that
  // turns its rigid sets.
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;

  // The sense at the extreme point of the circle on help point 0's side; false, nothing kept,
  // without help point 0 in use or without extreme points.
  bool calcDotProduct(QNT3DTolerances const& tolerances);
  double getDotProduct() const { return dotProduct_; }
  void setDotProduct(double value) { dotProduct_ = value; }

  static char const* _stype;
  static int _nCircCylTangency;

private:
  // The start values of the contact and its auxiliary vectors, from help point h (refined) and
  // the foot of the stored one.
  bool setStarts(QNT3DEquations& equations, Math3Point const& stored, Math3Point const& h, double linTol) const;

  double dotProduct_;
};

#endif
