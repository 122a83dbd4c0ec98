#ifndef QNT3DCONPOINTLINECOINCIDENCE_H
#define QNT3DCONPOINTLINECOINCIDENCE_H

#include "model/QNT3DGeomIntConstraint.h"

class Math3Vector;

// A point (argument 0) lies on a line (argument 1). The cartesian model solves it with one
// auxiliary unknown, the line parameter of the point's foot.
class QNT3DConPointLineCoincidence : public QNT3DGeomIntConstraint {
public:
  explicit QNT3DConPointLineCoincidence(QNT3DContextOptions const& options);
  QNT3DConPointLineCoincidence(QNT3DConPointLineCoincidence const& other);
  ~QNT3DConPointLineCoincidence() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // The point's distance from the line over linTol; 2.0 when an argument is missing.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // After line-line coincidences (1), plane-plane distances (2), point-point coincidences (3)
  // and line-line parallelisms (4) in a link of the reduced model.
  int DOFRRWeight() const override;
  int DOFRRPriority() const override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // Two equations: the point's offset from the line along two directions across the line.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  // P - Q - t V = 0 with the auxiliary unknown t; false without a reserved unknown.
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  // The two reduced-model equations of a point on a line, shared with the point-line distance
  // at a fixed zero distance: the components of the point's offset along e1 and along V x e1.
  static bool DOFRRGenPointOnLine(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& point,
                                  QNT3DGeomIntObject const& line, Math3Vector const& e1);
  // The move of both point-line classes, keeping the distance r: when the point (i = 0) moves,
  // the line's rigid set translates; when the line (i = 1) moves, the point's rigid set does.
  // False for i > 1, a missing argument or no motion.
  static bool calcPointLineMove(QNT3DGeomIntConstraint const& constraint, unsigned int i, double r,
                                QNT3DTransformation const* moved, QNT3DTransformation& other,
                                QNT3DTolerances const& tolerances);

  static char const* _stype;
  static int _nPtLnCoincidences;
};

#endif
