#ifndef QNT3DCONSPHERESPHERECOINCIDENCE_H
#define QNT3DCONSPHERESPHERECOINCIDENCE_H

#include "model/QNT3DGeomIntConstraint.h"

// Two spheres (arguments 0 and 1) are one: the same centre and the same radius.
class QNT3DConSphereSphereCoincidence : public QNT3DGeomIntConstraint {
public:
  explicit QNT3DConSphereSphereCoincidence(QNT3DContextOptions const& options);
  QNT3DConSphereSphereCoincidence(QNT3DConSphereSphereCoincidence const& other);
  ~QNT3DConSphereSphereCoincidence() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  // The larger of the centre distance and the radius difference, in linTol; 2.0 when an
  // argument is missing.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  // Two fixed radii that differ by more than linTol never coincide.
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  int DOFRRWeight() const override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // The centres coincide; refused when the radii differ by more than linTol, as the reduced
  // model carries no radius.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  // One radius equation where a radius is free, then the three centre equations.
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  static char const* _stype;
  static int _nSphSphCoincidences;
};

#endif
