#ifndef QNTEPEQUATION_H
#define QNTEPEQUATION_H

#include <ostream>

class nbstream;
class QNTEPQuadraticEquation;

// Index value meaning "no variable" (term slots, mapping tables, a fixed multiplier).
constexpr unsigned int QNTEP_NO_VARIABLE = 0xFFFFFFFFu;

// One scalar function f(x) over a global space of GetNumberOfVariables() variables, referred
// to by zero-based index. Every numerical component reads equations only through this
// interface. Everything a copying or deriving operation returns belongs to the caller.
//
// A kind that overrides Write(nbstream&) hides Write(std::ostream&); add
// `using QNTEPEquation::Write;` to keep both reachable through the kind's own type.
class QNTEPEquation {
public:
  explicit QNTEPEquation(unsigned int numberOfVariables);
  // Copies the variable space only: copies never carry the comment.
  QNTEPEquation(QNTEPEquation const& other);
  QNTEPEquation& operator=(QNTEPEquation const&) = delete;
  virtual ~QNTEPEquation();

  // Identity, not equality of content.
  virtual bool operator==(QNTEPEquation const& other) const;
  virtual bool IsQuadratic() const;
  virtual bool IsLinear() const;
  virtual bool IsConstant() const;
  // Writes the distinct indices of the variables f depends on (room for
  // GetNumberOfVariables() entries) and returns their count.
  virtual unsigned int GetPresentVariables(unsigned int* variables) const = 0;
  virtual bool IsPresent(unsigned int var) const = 0;
  virtual QNTEPEquation* Clone() const = 0;
  // A copy over n variables: variable i becomes map[i], or the constant values[i] when
  // fixed[i] is non-zero. The tables are indexed by this equation's variables.
  virtual QNTEPEquation* Clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                               double const* values) const = 0;
  virtual QNTEPQuadraticEquation* ConvertToQuadratic() const;
  virtual void FixVariable(unsigned int var, double value) = 0;
  virtual double Eval(double const* x) const = 0;
  virtual double EvalFirstDeriv(unsigned int var, double const* x) const = 0;
  // Writes all GetNumberOfVariables() partials (zeros for absent variables).
  virtual void EvalGradient(double const* x, double* grad) const = 0;
  virtual bool AbleToSubstituteLinear() const;
  // x_var := a * x_by + b. Returns the equation that now stands for this one: this object
  // changed in place, or a new one (the caller then deletes the old). Null when impossible.
  virtual QNTEPEquation* SubstVariable(unsigned int var, unsigned int by, double a, double b);
  // Null stands for a derivative that is identically zero or cannot be formed.
  virtual QNTEPEquation* GetDerivative(unsigned int var) const = 0;
  virtual void Write(nbstream& out) const = 0;

  unsigned int GetNumberOfVariables() const { return numberOfVariables; }
  void SetNumberOfVariables(unsigned int n) { numberOfVariables = n; }
  // Stores a copy of the text; a null text removes the comment. The text's storage stays for
  // the next comment: an equation kept from one build to the next gets its comment again.
  void setComment(char const* text);
  // The comment, or "Null" when none is set.
  char const* getComment() const;
  // The mapped copy for callers that know the old index globalIndex[k] of every new variable
  // k < n; entries outside the old space are ignored. fixed and values are indexed by old
  // variables.
  QNTEPEquation* CloneReverseMapping(unsigned int n, unsigned int const* globalIndex, unsigned char const* fixed,
                                     double const* values) const;
  // Formula text with plain numbers: the form of text traces and dumps.
  void Write(std::ostream& out) const;

private:
  unsigned int numberOfVariables;
  // Room for commentRoom chars, holding the comment while hasComment is set.
  unsigned int commentRoom;
  char* comment;
  bool hasComment;
};

#endif
