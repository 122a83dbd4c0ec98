#ifndef QNTEPSYSTEM_H
#define QNTEPSYSTEM_H

class QNTEPEquation;

// Called with its data and the point before every evaluation of a system; its effect is on
// shared state that the equations read. The answer is not looked at by Eval and EvalDeriv.
typedef int (*QNTEPPreprocessor)(void* data, double const* x);

// An ordered list of m equation slots over n variables. The system owns its slot array but
// not the equations: deleting a system leaves them alive; RemoveQNTEPSystem deletes both.
// A slot may be empty; it evaluates as the zero equation.
class QNTEPSystem {
public:
  QNTEPSystem() {}
  QNTEPSystem(QNTEPSystem const&) = delete;
  QNTEPSystem& operator=(QNTEPSystem const&) = delete;
  virtual ~QNTEPSystem();

  // Same sizes, slot k holds a Clone() of equation k (empty slots stay empty); no preprocessor.
  virtual QNTEPSystem* Clone() const = 0;
  // Becomes the copy that other.Clone() makes, for a system that owns its equations (a copy):
  // those it does not refill are deleted. False, and nothing changed, where it cannot; by
  // default it cannot.
  virtual bool CopyFrom(QNTEPSystem const& other);
  // Returns the previous equation of slot k (not deleted); null and no change for k >= m and
  // for an equation whose variable space is larger than the system's.
  virtual QNTEPEquation* ReplaceOneEquation(QNTEPEquation* equation, unsigned int k) = 0;
  // Deletes the equations and empties the slots (last is clipped to m - 1).
  virtual void RemoveEquations() = 0;
  virtual void RemoveEquations(unsigned int first, unsigned int last) = 0;
  virtual unsigned int GetNumberOfEquations() const = 0;
  virtual unsigned int GetNumberOfVariables() const = 0;
  // Slot k, null for k >= m; the system keeps ownership.
  virtual QNTEPEquation* GetEquation(unsigned int k) const = 0;
  // r[k] = f_k(x) (m entries), after the preprocessor.
  virtual void Eval(double const* x, double* r) const = 0;
  // Row k of J (m rows of n entries) = gradient of f_k at x, after the preprocessor.
  virtual void EvalDeriv(double const* x, double** J) const = 0;
  virtual bool PreprocessorExists() const;
  // A null callback removes the preprocessor.
  virtual void SetPreprocessor(void* data, QNTEPPreprocessor callback) = 0;
  // 1 without preprocessor or when it answered 0; otherwise 0.
  virtual int PreprocessSystem(double const* x) const = 0;
};

// A system over n variables whose m slots take the given pointers (all empty for a null array).
// Null when one of the equations lives in a variable space larger than n: evaluating it would
// read and write past the system's arrays. The equations then stay the caller's.
QNTEPSystem* CreateQNTEPSystem(unsigned int n, unsigned int m, QNTEPEquation* const* equations);
// Whether the equation (null fits) lives in a variable space of at most n variables.
bool QNTEPEquationFits(QNTEPEquation const* equation, unsigned int n);
// Whether every equation of the system fits the system's variable space (null fits). The
// methods refuse a system that does not, as they refuse a null one.
bool QNTEPSystemFits(QNTEPSystem const* system);
// Deletes the equations and then the system; nothing for null.
void RemoveQNTEPSystem(QNTEPSystem* system);

#endif
