#ifndef QNT3DCONPLANECIRCLECOINCIDENCE_H
#define QNT3DCONPLANECIRCLECOINCIDENCE_H

#include "model/QNT3DGeomIntConstraint.h"

// A circle (argument 1) lying in a plane (argument 0): parallel normals, with the sense that the
// constraint's alignment names, and the centre in the plane.
class QNT3DConPlaneCircleCoincidence : public QNT3DGeomIntConstraint {
public:
  explicit QNT3DConPlaneCircleCoincidence(QNT3DContextOptions const& options);
  QNT3DConPlaneCircleCoincidence(QNT3DConPlaneCircleCoincidence const& other);
  ~QNT3DConPlaneCircleCoincidence() override;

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
  int DOFRRWeight() const override;
  int DOFRRPriority() const override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // A fixed plane takes the reference role: the circle is then placed on it.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  static char const* _stype;
  static int _nPlCircCoincidences;
};

#endif
