#ifndef QNTEPCOMMONEQUATIONDERIVATIVE_H
#define QNTEPCOMMONEQUATIONDERIVATIVE_H

class QNTEPCommonEquationStructure;

// The rules of differentiation over expression trees, node kind by node kind. The source
// tree is never changed; the result is a new, unsimplified tree owned by the caller.
class QNTEPCommonEquationDerivative {
public:
  // The product rule copies every factor once per factor, so derivatives of long formulas
  // grow with the square of their size; past this many copied nodes the derivative is not
  // formed (the deepest formulas the parser accepts stay below it).
  static constexpr unsigned long MaxNodes = 4000000;

  // d node / d x_var, or null when some node of the subtree has no rule (an empty node, an
  // unknown function, a division or power without two children, an elementary function
  // without one child) or the result would exceed MaxNodes.
  static QNTEPCommonEquationStructure* Of(QNTEPCommonEquationStructure const& node, unsigned int var);
  // The same derivative for a caller that folds it at once: every product of the product rule
  // whose derivative factor is the constant 0 is that constant 0, as folding would leave it,
  // and the other factors are not copied for it. Equal to Of once folded.
  static QNTEPCommonEquationStructure* ForFolding(QNTEPCommonEquationStructure const& node, unsigned int var);

  QNTEPCommonEquationDerivative() = delete;
};

#endif
