/*
 * Declares the tangency constraint, built on the base that stores help points; the axis functions
 * are overridden only to report that no axis object takes part.
 */
#ifndef QNT3DCONLINECYLINDERTANGENCY_H
#define QNT3DCONLINECYLINDERTANGENCY_H

#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

// A line (argument 0) touching a cylinder (argument 1): at the radius from the axis.
class QNT3DConLineCylinderTangency : public QNT3DGeomIntConstraintWithHelpPoints {
public:
  explicit QNT3DConLineCylinderTangency(QNT3DContextOptions const& options);
  QNT3DConLineCylinderTangency(QNT3DConLineCylinderTangency const& other);
  // Lowers the live count that both constructors raise.
  ~QNT3DConLineCylinderTangency() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  // 2.0 when an argument is missing.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraintWithHelpPoints::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // Sets help point 1 from the present geometry.
  void calcHelpParam(QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // Adds exactly the one equation that DOFRREqsNumber announces.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  // Depends on whether help point 1 is in use, so that choice must not change between this call
  // and CMGenEquations.
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  // Fails for a missing argument, a radius that is not positive or unassigned unknowns.
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;

  static char const* _stype;
  // Number of live instances, clones included.
  static int _nLnCylTangency;
};

#endif
