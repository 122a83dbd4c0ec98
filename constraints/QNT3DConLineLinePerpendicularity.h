#ifndef QNT3DCONLINELINEPERPENDICULARITY_H
#define QNT3DCONLINELINEPERPENDICULARITY_H

#include "model/QNT3DGeomIntConstraint.h"

// The directions of two lines are perpendicular. With the already-perpendicular flag the pair
// is perpendicular by construction and no model gets an equation.
class QNT3DConLineLinePerpendicularity : public QNT3DGeomIntConstraint {
public:
  explicit QNT3DConLineLinePerpendicularity(QNT3DContextOptions const& options);
  QNT3DConLineLinePerpendicularity(QNT3DConLineLinePerpendicularity const& other);
  ~QNT3DConLineLinePerpendicularity() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // |angle - pi/2| / angTol; 2.0 when an argument is missing.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // The cosine of the directions' angle made 0.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // The other line turns back to the angle that the two had before the move.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  // One scalar-product equation; a translation-only model only checks the start directions.
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;

  static char const* _stype;
  static int _nLnLnPerps;
};

#endif
