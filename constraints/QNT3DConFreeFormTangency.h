#ifndef QNT3DCONFREEFORMTANGENCY_H
#define QNT3DCONFREEFORMTANGENCY_H

#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"
#include "modelisation/QNT3DDOFRREqData.h"

// What the tangencies of free-form curves and surfaces share. They differ only in their
// argument kinds, so one table row per class says what each equation of the reduced model is;
// the named classes over this one add nothing but their names and counters. The point-on-curve
// and point-on-surface coincidences share its reduced-model equations.
class QNT3DConFreeFormTangency : public QNT3DGeomIntConstraintWithHelpPoints {
public:
  enum Kind { POINT, LINE, PLANE, CURVE, SURFACE, CIRCLE, CYLINDER, SPHERE };
  // The scale of one equation: cl, ca, cl / max(r, cl), ca / max(r, cl), or the coefficient of a
  // squared distance of radius r.
  enum Scale { LINEAR, ANGULAR, LINEAR_PER_RADIUS, ANGULAR_PER_RADIUS, QUADRATIC };
  struct Equation {
    Scale scale;
    bool directions;  // the context also holds the tangent or partial-derivative groups
  };
  struct Row {
    ConstraintType type;
    Kind kinds[2];
    QNT3DDOFRREqData::EvalProc procedure;  // null for a class without equations
    unsigned int count;
    Equation equations[5];
  };

  QNT3DConFreeFormTangency(QNT3DContextOptions const& options, Row const& row);
  QNT3DConFreeFormTangency(QNT3DConFreeFormTangency const& other) = default;

  ConstraintType type() const override { return row_.type; }
  // The search and the solved values of the bases, then each contact parameter brought back
  // into its shape's range where the shape stops there: beyond it the shape is evaluated at the
  // range's end, and the caller must be handed the parameter of the point that was measured.
  void calcHelpParam(QNT3DTolerances const& tolerances) override;
  void updateHelpPoints(QNT3DHelpAuxValue const& values) override;
  // 2.0 when an argument or a free-form argument's black box is missing.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const&) const override { return false; }
  unsigned int DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const override { return row_.count; }
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // Only the reduced model holds these constraints.
  unsigned int CMGetVarNum(bool, QNT3DTolerances const&) const override { return 0; }
  bool CMGenEquations(bool, QNT3DEquations&, QNT3DTolerances const&, bool) override { return false; }
  bool calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*, QNT3DTransformation&,
                      QNT3DTolerances const&) override {
    return false;
  }
  int idxAxis() const override { return -1; }
  QNT3DGeomObject* axis() const override { return nullptr; }
  using QNT3DGeomIntConstraintWithHelpPoints::setAxis;
  void setAxis(QNT3DGeomIntObject*) override {}
  void setAxisWhenExt2CM(QNT3DGeomExtObject const*) override {}
  QNT3DGeomIntObject* axisInt() const override { return nullptr; }

  static bool isFreeForm(Kind kind) { return kind == CURVE || kind == SURFACE; }

protected:
  void keepParametersInRange();

private:
  Row const& row_;
};

// The rows of the thirteen tangencies and the two point coincidences, by type code.
namespace QNT3DConFreeFormRows {
QNT3DConFreeFormTangency::Row const& row(QNT3DGeomConstraint::ConstraintType type);
}

#endif
