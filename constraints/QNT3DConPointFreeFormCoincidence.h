#ifndef QNT3DCONPOINTFREEFORMCOINCIDENCE_H
#define QNT3DCONPOINTFREEFORMCOINCIDENCE_H

#include "constraints/QNT3DConFreeFormTangency.h"

class QNT3DEquation;

// What a point (argument 0) on a curve or a surface (argument 1) adds to the free-form rows:
// the twelve-variable model, the foot-point solve that seeds the contact parameters and moves
// the point onto the shape, and the single-constraint move. The curve and the surface differ
// in their parameter count, and a surface also keeps its bounded parameters inside their
// bounds.
class QNT3DConPointFreeFormCoincidence : public QNT3DConFreeFormTangency {
public:
  // reserved: the unknowns the twelve-variable model keeps for the constraint.
  QNT3DConPointFreeFormCoincidence(QNT3DContextOptions const& options, Row const& row, unsigned int reserved);
  QNT3DConPointFreeFormCoincidence(QNT3DConPointFreeFormCoincidence const& other) = default;

  // Improves the parameters for the point where it stands, then moves the point onto the
  // shape when the free solve succeeds; whatever the current discrepancy.
  void calcHelpParam(QNT3DTolerances const& tolerances) override;
  // The same count whatever the model.
  unsigned int CMGetVarNum(bool, QNT3DTolerances const&) const override { return reserved_; }
  // The parameters follow the local point among the reserved unknowns.
  unsigned int getCMHelpPointShift() const override { return 3; }
  // No equation is scaled: the normalise flag is not read.
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  // Only the translation of other is written; x is not read.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  // The contact is given by the shape's parameters alone, so a help point on the point is
  // refused: the parameters then always come first among the help parameters.
  bool setUseHelpPoint(unsigned int i, unsigned char flag) override;

  // Deletes the three equations that are not null, then the array; nothing for null.
  void deleteBBEquations(QNT3DEquation** E) const;

protected:
  // The foot-point solve of P (geometry frame) from the parameters: with fixPoint the point is
  // held and only the parameters move (they take the solver's last values whatever the
  // result); without it both move, and P and the parameters change on success only. Solved to
  // 1e-9 whatever the tolerances. The solve's result code, or 1 when its set-up fails.
  int solveFootPoint(Math3Point& P, double* parameters, unsigned char fixPoint, QNT3DTolerances const& tolerances) const;

private:
  // The black box of argument 1, null when it or the argument is missing.
  QNT3DBlackBox const* shape() const;
  // The coordinate equations copied onto n unknowns with the parameters on first onwards;
  // null (nothing left over) when an equation is missing, has not exactly two variables
  // (exactlyTwo) or more than two, or cannot be copied.
  QNT3DEquation** copyCoordinates(QNT3DBlackBox const& box, unsigned int n, unsigned int first, bool exactlyTwo) const;
  // The start parameters of the twelve-variable model: the middle of the bounds, refined for
  // the point where it stands and, for a surface, pulled into the bounds.
  void startParameters(QNT3DBlackBox const& box, double* parameters, QNT3DTolerances const& tolerances) const;
  bool addPlacementOfPoint(QNT3DEquations& equations, bool translationOnly, unsigned int p, unsigned int s,
                           unsigned int y) const;
  bool addCoordinates(QNT3DEquations& equations, QNT3DBlackBox const& box, unsigned int c,
                      double const* parameters) const;
  bool addPlacementOfShape(QNT3DEquations& equations, QNT3DBlackBox const& box, unsigned int c, unsigned int y) const;
  bool addBounds(QNT3DEquations& equations, QNT3DBlackBox const& box, unsigned int c, double const* parameters) const;

  bool isSurface() const { return parameterCount_ == 2; }

  unsigned int parameterCount_;
  unsigned int reserved_;
};

#endif
