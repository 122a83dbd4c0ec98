#ifndef QNT3DCONLINELINEPARALLELISM_H
#define QNT3DCONLINELINEPARALLELISM_H

#include "model/QNT3DGeomIntConstraint.h"

// The directions of two lines are parallel: in the same sense for alignment '+', in opposite
// senses for '-', in either for none.
class QNT3DConLineLineParallelism : public QNT3DGeomIntConstraint {
public:
  explicit QNT3DConLineLineParallelism(QNT3DContextOptions const& options);
  QNT3DConLineLineParallelism(QNT3DConLineLineParallelism const& other);
  ~QNT3DConLineLineParallelism() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // The angle of the directions (or its distance from pi) by the alignment, over angTol; 2.0
  // when an argument is missing.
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
  // Two parallelism tests; a fixed second line goes first.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // The other line turns back to the angle that the two had before the move.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  // The proportionality factor of alignment none, except in a translation-only model.
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  // Three equations; a translation-only model only checks the start directions.
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  // The move of the direction classes that keep the angle the lines have now: argument i's
  // line was moved, the other one turns about its point. False for a missing argument or no move.
  static bool calcKeepAngleMove(QNT3DGeomIntConstraint const& constraint, unsigned int i,
                                QNT3DTransformation const* moved, QNT3DTransformation& other,
                                QNT3DTolerances const& tolerances);

  static char const* _stype;
  static int _nLnLnParallelisms;
};

#endif
