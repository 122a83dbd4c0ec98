#include "numerics/QNTEPResidualEvaluator.h"

#include <typeinfo>

#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystemImp.h"

void QNTEPResidualEvaluator::Bind(QNTEPSystem const* system) {
  _system = system;
  _plain = nullptr;
  _m = 0;
  _copied = false;
  if (system == nullptr || typeid(*system) != typeid(QNTEPSystemImp) || system->PreprocessorExists())
    return;
  QNTEPEquation* const* slots = static_cast<QNTEPSystemImp const*>(system)->GetEquations();
  unsigned int const m = system->GetNumberOfEquations();
  // Exactly the quadratic kind: a derived kind may evaluate otherwise.
  for (unsigned int k = 0; k < m; ++k)
    if (slots[k] == nullptr || typeid(*slots[k]) != typeid(QNTEPQuadraticEquation))
      return;
  _plain = slots;
  _m = m;
  _copied = copyTerms();
}

// The present terms in their order, as EvalTerms reads them; false when they do not fit or
// an equation's terms are not in runs of products, linear terms and constants.
bool QNTEPResidualEvaluator::copyTerms() {
  if (_m > kCopiedEquations)
    return false;
  unsigned int used = 0;
  for (unsigned int k = 0; k < _m; ++k) {
    QNTEPQuadraticEquation const* q = static_cast<QNTEPQuadraticEquation const*>(_plain[k]);
    Runs& runs = _runs[k];
    runs.products = runs.linears = used;
    for (unsigned int j = 0; j < q->GetCount(); ++j) {
      QNTEPQuadraticEquation::term const& t = q->GetTerm(j);
      if (t.coeff == 0.0)  // absent; NaN counts as present
        continue;
      if (used == kCopiedTerms)
        return false;
      bool const product = t.var1 != QNTEP_NO_VARIABLE && t.var2 != QNTEP_NO_VARIABLE;
      unsigned int const var = t.var1 != QNTEP_NO_VARIABLE ? t.var1 : t.var2;
      if (product) {
        if (runs.linears != runs.products || used != runs.products)
          return false;
        ++runs.products;
        ++runs.linears;
      } else if (var != QNTEP_NO_VARIABLE) {
        if (used != runs.linears)
          return false;
        ++runs.linears;
      }
      _steps[used++] = Step{t.coeff, var, t.var2};
    }
    runs.end = used;
  }
  return true;
}

void QNTEPResidualEvaluator::evalOtherwise(double const* x, double* r) const {
  if (_plain == nullptr) {
    _system->Eval(x, r);
    return;
  }
  for (unsigned int k = 0; k < _m; ++k)
    r[k] = static_cast<QNTEPQuadraticEquation const*>(_plain[k])->EvalTerms(x);
}
