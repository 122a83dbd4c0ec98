/*
 * Declares a dimensional constraint whose value, measure mode on argument 1 and orientation on
 * argument 0 together decide which axis distance is demanded. The orientation should be settled
 * before equations are generated, since CMGenEquations refuses orientation 1. CMGetVarNum depends
 * on whether a variable is bound and whether the radius is fixed, so a change to either alters the
 * unknowns needed.
 */
#ifndef QNT3DCONLINECYLINDERDISTANCE_H
#define QNT3DCONLINECYLINDERDISTANCE_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraint.h"

// A line (argument 0) at a distance from a cylinder (argument 1): from its axis in the centre
// mode, from its surface in the surface mode, on the side that the line's orientation names.
class QNT3DConLineCylinderDistance : public QNT3DConDimensional<QNT3DGeomIntConstraint> {
public:
  QNT3DConLineCylinderDistance(QNT3DContextOptions const& options, double value);
  QNT3DConLineCylinderDistance(QNT3DConLineCylinderDistance const& other);
  ~QNT3DConLineCylinderDistance() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  // 2.0 when an argument is missing.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  // Reports just the case of an inside distance larger than the radius, and not with a bound
  // variable.
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  bool supportsMeasureMode() const override;
  bool whiteBoxVariableIsPositive() const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // Rewrites o0 only when it comes in as 0 or 1, leaves o1 alone and returns true even without
  // arguments.
  bool calcOrientations(QNTOrientation& o0, QNTOrientation& o1, QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  static char const* _stype;
  // Counts live instances, copies included.
  static int _nLnCylDistances;
};

#endif
