#ifndef QNTEPRESIDUALEVALUATOR_H
#define QNTEPRESIDUALEVALUATOR_H

class QNTEPEquation;
class QNTEPSystem;

// The residuals of a system, for methods that evaluate it many times: the line search sixty
// times a Newton step. A system of plain quadratic equations without preprocessor, what the
// reduction hands on, is evaluated without a virtual call an equation, by the same operations
// in the same order as its own Eval; any other system through its Eval. A small plain system
// whose equations list products before linear terms before constants, as the reduction
// leaves them, is copied at binding into one flat list of its present terms with the bounds
// of those three runs, so that an evaluation neither skips absent terms nor tests the slots
// of a term; an equation in another order keeps the system from being copied.
class QNTEPResidualEvaluator {
public:
  // Looks at the system's equations as they are now (null unbinds). Bind again after an
  // equation of the system was replaced or changed.
  void Bind(QNTEPSystem const* system);
  // r[k] = F_k(x), as the system's Eval.
  void Eval(double const* x, double* r) const {
    if (!_copied) {
      evalOtherwise(x, r);
      return;
    }
    Step const* step = _steps;
    for (unsigned int k = 0; k < _m; ++k) {
      double sum = 0.0;
      Runs const& runs = _runs[k];
      for (Step const* end = _steps + runs.products; step != end; ++step)
        sum += step->coeff * x[step->var1] * x[step->var2];
      for (Step const* end = _steps + runs.linears; step != end; ++step)
        sum += step->coeff * x[step->var1];
      for (Step const* end = _steps + runs.end; step != end; ++step)
        sum += step->coeff;
      r[k] = sum;
    }
  }
  // Eval at x into rx, then at y into ry; a copied system is read once for both, which the
  // bisection's pairs of probes take.
  void EvalTwo(double const* x, double const* y, double* rx, double* ry) const {
    if (!_copied) {
      Eval(x, rx);
      Eval(y, ry);
      return;
    }
    Step const* step = _steps;
    for (unsigned int k = 0; k < _m; ++k) {
      double sx = 0.0, sy = 0.0;
      Runs const& runs = _runs[k];
      for (Step const* end = _steps + runs.products; step != end; ++step) {
        sx += step->coeff * x[step->var1] * x[step->var2];
        sy += step->coeff * y[step->var1] * y[step->var2];
      }
      for (Step const* end = _steps + runs.linears; step != end; ++step) {
        sx += step->coeff * x[step->var1];
        sy += step->coeff * y[step->var1];
      }
      for (Step const* end = _steps + runs.end; step != end; ++step) {
        sx += step->coeff;
        sy += step->coeff;
      }
      rx[k] = sx;
      ry[k] = sy;
    }
  }
  bool IsBoundTo(QNTEPSystem const* system) const { return system != nullptr && _system == system; }
  // Whether the residuals come without the system's Eval (and so without side effects).
  bool IsPlain() const { return _plain != nullptr; }

private:
  // Up to these many present terms and equations a plain system is evaluated from the copy.
  static constexpr unsigned int kCopiedTerms = 24;
  static constexpr unsigned int kCopiedEquations = 8;
  struct Step {
    double coeff;
    unsigned int var1;  // the variable of a linear term
    unsigned int var2;  // a product's second variable
  };
  // An equation's steps run up to products, then linear terms up to linears, then constants
  // up to end.
  struct Runs {
    unsigned int products;
    unsigned int linears;
    unsigned int end;
  };

  bool copyTerms();
  void evalOtherwise(double const* x, double* r) const;

  QNTEPSystem const* _system = nullptr;
  QNTEPEquation* const* _plain = nullptr;  // the system's slots when all are plain quadratics
  unsigned int _m = 0;
  bool _copied = false;
  Step _steps[kCopiedTerms];
  Runs _runs[kCopiedEquations];
};

#endif
