#ifndef QNT3DCONCIRCLECIRCLECOINCIDENCE_H
#define QNT3DCONCIRCLECIRCLECOINCIDENCE_H

#include "model/QNT3DGeomIntConstraint.h"

// Two circles are one: the same centre, parallel normals (in the constraint's alignment) and
// equal radii. A free radius follows the other circle's; two fixed ones must already agree.
class QNT3DConCircleCircleCoincidence : public QNT3DGeomIntConstraint {
public:
  explicit QNT3DConCircleCircleCoincidence(QNT3DContextOptions const& options);
  QNT3DConCircleCircleCoincidence(QNT3DConCircleCircleCoincidence const& other);
  ~QNT3DConCircleCircleCoincidence() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  // Both radii fixed and more than linTol apart.
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // The other circle follows the dragged one's centre and normal.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  static char const* _stype;
  static int _nCircCircCoincidences;

private:
  bool genRadii(QNT3DEquations& equations, QNT3DGeomIntObject const& a, QNT3DGeomIntObject const& b,
                QNT3DTolerances const& tolerances, bool normalise) const;
};

#endif
