#ifndef QNT3DCONCYLINDERCYLINDERTANGENCY_H
#define QNT3DCONCYLINDERCYLINDERTANGENCY_H

#include "model/QNT3DGeomIntConstraint.h"

// Two cylinders touch along a line: their axes |r0 - r1| apart when cylinder 0's orientation
// is '+' (one inside the other), r0 + r1 apart when it is '-' (side by side), either when none.
class QNT3DConCylinderCylinderTangency : public QNT3DGeomIntConstraint {
public:
  explicit QNT3DConCylinderCylinderTangency(QNT3DContextOptions const& options);
  QNT3DConCylinderCylinderTangency(QNT3DConCylinderCylinderTangency const& other);
  ~QNT3DConCylinderCylinderTangency() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // 2.0 when an argument is missing or the kind of contact is still to be decided.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // The kind of contact into o0: from two set orientations ('-' when equal), else from the
  // current geometry ('-' when the axes lie farther apart than the larger radius).
  bool calcOrientations(QNTOrientation& o0, QNTOrientation& o1, QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // The axis distance of the contact that the current geometry is nearer.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // Keeps the current axis distance.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  static char const* _stype;
  static int _nCylCylTangency;
};

#endif
