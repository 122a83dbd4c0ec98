#ifndef PROCESSORTESTSUPPORT_H
#define PROCESSORTESTSUPPORT_H

// Helpers of the reduction, decomposition, solver and processor tests: quadratic equations
// written term by term, systems that delete their equations, a small non-quadratic equation
// kind, and an interrupt callback that counts its polls.

#include <cmath>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystem.h"
#include "equations/nbstream.h"
#include "numerics/QNTEPProcessor.h"

// Q(n).sq(1, 0).x(-3, 0).c(2) is x1^2 - 3 x1 + 2 over n variables.
class Q {
public:
  explicit Q(unsigned int n) : equation_(new QNTEPQuadraticEquation(n)) {}
  Q& c(double value) {
    equation_->AddConstant(value);
    return *this;
  }
  Q& x(double coefficient, unsigned int i) {
    equation_->AddLinear(coefficient, i);
    return *this;
  }
  Q& sq(double coefficient, unsigned int i) { return xy(coefficient, i, i); }
  Q& xy(double coefficient, unsigned int i, unsigned int j) {
    equation_->AddQuadratic(coefficient, i, j);
    return *this;
  }
  QNTEPQuadraticEquation* release() { return equation_.release(); }

private:
  std::unique_ptr<QNTEPQuadraticEquation> equation_;
};

struct SystemDeleter {
  void operator()(QNTEPSystem* system) const { RemoveQNTEPSystem(system); }
};
typedef std::unique_ptr<QNTEPSystem, SystemDeleter> SystemPtr;

// A system over n variables owning the given equations (null entries stay empty slots).
inline SystemPtr makeSystem(unsigned int n, std::vector<QNTEPEquation*> const& equations) {
  return SystemPtr(CreateQNTEPSystem(n, static_cast<unsigned int>(equations.size()), equations.data()));
}

inline SystemPtr makeSystemOf(unsigned int n, std::vector<Q*> const& builders) {
  std::vector<QNTEPEquation*> equations;
  for (Q* b : builders)
    equations.push_back(b != nullptr ? b->release() : nullptr);
  return makeSystem(n, equations);
}

inline SystemPtr makeSystem(unsigned int n, std::initializer_list<Q*> builders) {
  return makeSystemOf(n, std::vector<Q*>(builders));
}

inline std::string text(QNTEPEquation const* equation) {
  std::ostringstream out;
  equation->Write(out);
  return out.str();
}

// x1 - 1 = 0 over one variable, its equation widened to four variables after the system was
// made: what every method must refuse when the system is handed to it.
inline SystemPtr widenedSystem() {
  SystemPtr system = makeSystem(1, {&Q(1).x(1, 0).c(-1)});
  system->GetEquation(0)->SetNumberOfVariables(4);
  return system;
}

// a sin(x_i) + b x_j + c: a kind that is neither quadratic nor able to take a linear
// substitution. j may be QNTEP_NO_VARIABLE. The mapped copy fails when mapFails is set.
class SineEquation : public QNTEPEquation {
public:
  SineEquation(unsigned int n, double a, unsigned int i, double b, unsigned int j, double c)
      : QNTEPEquation(n), a_(a), b_(b), c_(c), i_(i), j_(j), fixedI_(false), fixedJ_(false), valueI_(0.0),
        valueJ_(0.0), mapFails(false) {}

  unsigned int GetPresentVariables(unsigned int* variables) const override {
    unsigned int count = 0;
    if (!fixedI_)
      variables[count++] = i_;
    if (j_ != QNTEP_NO_VARIABLE && !fixedJ_ && b_ != 0.0)
      variables[count++] = j_;
    if (count == 2 && variables[0] > variables[1])
      std::swap(variables[0], variables[1]);
    return count;
  }
  bool IsPresent(unsigned int var) const override {
    return (var == i_ && !fixedI_) || (var == j_ && !fixedJ_ && b_ != 0.0);
  }
  QNTEPEquation* Clone() const override { return new SineEquation(*this); }
  QNTEPEquation* Clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                       double const* values) const override {
    if (mapFails)
      return nullptr;
    SineEquation* copy = new SineEquation(*this);
    copy->SetNumberOfVariables(n);
    auto place = [&](unsigned int var, bool& isFixed, double& value) -> bool {
      if (var == QNTEP_NO_VARIABLE || isFixed)
        return true;
      if (fixed != nullptr && fixed[var]) {
        isFixed = true;
        value = values[var];
        return true;
      }
      return map[var] < n;
    };
    if (!place(i_, copy->fixedI_, copy->valueI_) || !place(j_, copy->fixedJ_, copy->valueJ_)) {
      delete copy;
      return nullptr;
    }
    if (!copy->fixedI_)
      copy->i_ = map[i_];
    if (j_ != QNTEP_NO_VARIABLE && !copy->fixedJ_)
      copy->j_ = map[j_];
    return copy;
  }
  void FixVariable(unsigned int var, double value) override {
    if (var == i_ && !fixedI_) {
      fixedI_ = true;
      valueI_ = value;
    }
    if (var == j_ && !fixedJ_) {
      fixedJ_ = true;
      valueJ_ = value;
    }
  }
  double Eval(double const* x) const override {
    double xi = fixedI_ ? valueI_ : x[i_];
    double xj = j_ == QNTEP_NO_VARIABLE ? 0.0 : (fixedJ_ ? valueJ_ : x[j_]);
    return a_ * std::sin(xi) + b_ * xj + c_;
  }
  double EvalFirstDeriv(unsigned int var, double const* x) const override {
    double d = 0.0;
    if (var == i_ && !fixedI_)
      d += a_ * std::cos(x[i_]);
    if (var == j_ && !fixedJ_)
      d += b_;
    return d;
  }
  void EvalGradient(double const* x, double* grad) const override {
    for (unsigned int k = 0; k < GetNumberOfVariables(); ++k)
      grad[k] = EvalFirstDeriv(k, x);
  }
  QNTEPEquation* GetDerivative(unsigned int) const override { return nullptr; }
  void Write(nbstream& out) const override {
    out << a_ << "*Sin[x" << i_ + 1 << "]";
    if (j_ != QNTEP_NO_VARIABLE)
      out << " + " << b_ << "*x" << j_ + 1;
    out << " + " << c_;
  }
  using QNTEPEquation::Write;

private:
  double a_, b_, c_;
  unsigned int i_, j_;
  bool fixedI_, fixedJ_;
  double valueI_, valueJ_;

public:
  bool mapFails;
};

// Interrupt callback: counts its polls and asks to stop from poll number stopAt on (never
// when stopAt is 0).
struct PollCounter {
  int polls = 0;
  int stopAt = 0;
  static int poll(void* data) {
    PollCounter* self = static_cast<PollCounter*>(data);
    ++self->polls;
    return self->stopAt != 0 && self->polls >= self->stopAt ? 1 : 0;
  }
};

struct ProcessorDeleter {
  void operator()(QNTEPProcessor* p) const { RemoveQNTEPProcessor(p); }
};
typedef std::unique_ptr<QNTEPProcessor, ProcessorDeleter> ProcessorPtr;

// A processor set up as the geometric solver sets it up: unit weights, priorities 0, precision
// 1e-8, the reduction and the decomposition on or off as asked.
inline ProcessorPtr makeProcessor(SystemPtr const& system, std::vector<double> const& start, unsigned int er,
                                  unsigned int decomp, QNTEPInterruptProc proc = nullptr, void* data = nullptr,
                                  QNTEPProcessorMode mode = QNTEP_PROCESSOR_NORMAL) {
  ProcessorPtr p(CreateQNTEPProcessor(system.get(), proc, data, mode));
  std::vector<double> weights(start.size(), 1.0);
  p->SetStartPoint(start.data(), weights.data());
  p->SetPriority(nullptr);
  p->SetPrecision(1e-8);
  p->EnableER(er);
  p->EnableDecomp(decomp);
  return p;
}

#endif
