#ifndef QNT3DCONPLANESPHEREDISTANCE_H
#define QNT3DCONPLANESPHEREDISTANCE_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

// A plane (argument 0) at a distance from a sphere (argument 1): the centre, or in the surface
// mode the sphere's nearest ('+') or farthest ('-') point along the normal, at the signed
// distance whose side the sphere's orientation names.
class QNT3DConPlaneSphereDistance : public QNT3DConDimensional<QNT3DGeomIntConstraintWithHelpPoints> {
public:
  QNT3DConPlaneSphereDistance(QNT3DContextOptions const& options, double value);
  QNT3DConPlaneSphereDistance(QNT3DConPlaneSphereDistance const& other);
  ~QNT3DConPlaneSphereDistance() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  // 2.0 when an argument is missing.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  bool supportsMeasureMode() const override;
  bool whiteBoxVariableIsPositive() const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraintWithHelpPoints::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  bool calcOrientations(QNTOrientation& o0, QNTOrientation& o1, QNT3DTolerances const& tolerances) override;
  void calcHelpParam(QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;

  static char const* _stype;
  static int _nPlSphDistances;
};

#endif
