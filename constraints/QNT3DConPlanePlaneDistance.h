#ifndef QNT3DCONPLANEPLANEDISTANCE_H
#define QNT3DCONPLANEPLANEDISTANCE_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraint.h"

// Two parallel planes at a distance. Orientation i tells on which side of the other plane
// plane i lies ('+' on the side into which the other's normal points); the alignment tells
// whether the normals point the same way. The value may be carried by a variable.
class QNT3DConPlanePlaneDistance : public QNT3DConDimensional<QNT3DGeomIntConstraint> {
public:
  QNT3DConPlanePlaneDistance(QNT3DContextOptions const& options, double value);
  QNT3DConPlanePlaneDistance(QNT3DConPlanePlaneDistance const& other);
  ~QNT3DConPlanePlaneDistance() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // The larger of the normals' parallelism and the smaller point-plane distance error; 2.0 when
  // an argument is missing or the planes lie on sides that the orientations forbid.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  // Orientations that contradict the alignment: equal sides need opposite normals.
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // Decides orientations 1 from the present sides, then completes one from the other and the
  // alignment.
  bool calcOrientations(QNTOrientation& o0, QNTOrientation& o1, QNT3DTolerances const& tolerances) override;
  int DOFRRWeight() const override;
  int DOFRRPriority() const override;
  // The distance and two or three parallelism equations; 4 when the orientations cannot be
  // completed.
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  // The slacks and factors of what is left free: the alignment and each orientation.
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;
  bool whiteBoxVariableIsPositive() const override;

  static char const* _stype;
  static int _nPlPlDistances;
};

#endif
