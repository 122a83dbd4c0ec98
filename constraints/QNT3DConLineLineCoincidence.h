#ifndef QNT3DCONLINELINECOINCIDENCE_H
#define QNT3DCONLINELINECOINCIDENCE_H

#include "model/QNT3DGeomIntConstraint.h"

// Two lines are the same line, their directions in the sense that the alignment asks for.
class QNT3DConLineLineCoincidence : public QNT3DGeomIntConstraint {
public:
  explicit QNT3DConLineLineCoincidence(QNT3DContextOptions const& options);
  QNT3DConLineLineCoincidence(QNT3DConLineLineCoincidence const& other);
  ~QNT3DConLineLineCoincidence() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // The larger of the parallelism and the point-to-line distance measures; 2.0 when an
  // argument is missing.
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
  // 6 for two free, nearly parallel lines; else 4, or 2 with the already-perpendicular flag.
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // The other line follows the moved one back onto it.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  // A line parameter, and the proportionality factor of the directions unless the model is
  // translation-only.
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  static char const* _stype;
  static int _nLnLnCoincidences;

private:
  // +1 or -1: the sense the alignment asks for, else the present one of the two directions.
  double sense(Math3Vector const& d0, Math3Vector const& d1) const;
};

#endif
