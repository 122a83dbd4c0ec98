/*
 * Declares the constraint that puts a circle on a sphere and the two ways of writing its
 * equations, one through help points and one through the centres. A caller first asks CMGetVarNum
 * for the number of extra unknowns, assigns their first index, and then calls CMGenEquations,
 * which hands over to one of the private builders.
 */
#ifndef QNT3DCONCIRCLESPHERECOINCIDENCE_H
#define QNT3DCONCIRCLESPHERECOINCIDENCE_H

#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

// A circle (argument 0) on a sphere (argument 1): the sphere's centre on the circle's axis at
// sqrt(|R^2 - r^2|) from the circle's centre.
class QNT3DConCircleSphereCoincidence : public QNT3DGeomIntConstraintWithHelpPoints {
public:
  explicit QNT3DConCircleSphereCoincidence(QNT3DContextOptions const& options);
  QNT3DConCircleSphereCoincidence(QNT3DConCircleSphereCoincidence const& other);
  ~QNT3DConCircleSphereCoincidence() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  // 2.0 when an argument is missing or the normal does not run along the line of the centres.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraintWithHelpPoints::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // Overwrites both help points, or neither when an argument is missing.
  void calcHelpParam(QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // False when a help point is in use or the circle's radius exceeds the sphere's by more than the
  // linear tolerance.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // Offers no direct move: x and the transformation are left untouched.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;

  static char const* _stype;
  // Live instances, copies included.
  static int _nCircSphCoincidence;

private:
  bool helpPointEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                          bool normalise) const;
  bool centreEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                       bool normalise) const;
};

#endif
