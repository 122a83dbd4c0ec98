#ifndef QNT3DCONPOINTPOINTCOINCIDENCE_H
#define QNT3DCONPOINTPOINTCOINCIDENCE_H

#include "model/QNT3DGeomIntConstraint.h"

// Two points coincide (argument 0 and argument 1, both points).
class QNT3DConPointPointCoincidence : public QNT3DGeomIntConstraint {
public:
  explicit QNT3DConPointPointCoincidence(QNT3DContextOptions const& options);
  QNT3DConPointPointCoincidence(QNT3DConPointPointCoincidence const& other);
  ~QNT3DConPointPointCoincidence() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // |P0 P1| / linTol; 2.0 when an argument is missing.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  int DOFRRWeight() const override;
  int DOFRRPriority() const override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // The other point's rigid set follows the moved point by a pure translation.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  // Three linear equations, one per coordinate.
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  // The move of both point-point classes: argument i's point A goes to A' by moved, and the other
  // point's rigid set translates so that it ends at the distance |r| from A' on the line from A'
  // (it follows A's displacement when it lies on A'). False for i > 1, a missing argument or no
  // motion.
  static bool calcPointPointMove(QNT3DGeomIntConstraint const& constraint, unsigned int i, double r,
                                 QNT3DTransformation const* moved, QNT3DTransformation& other);

  static char const* _stype;
  static int _nPtPtCoincidences;
};

#endif
