#ifndef QNT3DCONCYLINDERCYLINDERCOINCIDENCE_H
#define QNT3DCONCYLINDERCYLINDERCOINCIDENCE_H

#include "model/QNT3DGeomIntConstraint.h"

// Two cylinders are one: their axes coincide with the constraint's alignment and their radii
// are equal.
class QNT3DConCylinderCylinderCoincidence : public QNT3DGeomIntConstraint {
public:
  explicit QNT3DConCylinderCylinderCoincidence(QNT3DContextOptions const& options);
  QNT3DConCylinderCylinderCoincidence(QNT3DConCylinderCylinderCoincidence const& other);
  ~QNT3DConCylinderCylinderCoincidence() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // The larger of the radii's difference and the axes' concentricity; 2.0 without an argument.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  // Fixed radii that differ by more than linTol.
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // Only for radii already equal: the axes parallel (unless already so) and one on the other.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // Answers the closed-form move's own success.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  static char const* _stype;
  static int _nCylCylCoincidences;
};

#endif
