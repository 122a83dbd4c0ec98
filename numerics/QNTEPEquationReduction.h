#ifndef QNTEPEQUATIONREDUCTION_H
#define QNTEPEQUATIONREDUCTION_H

class QNTEPSystem;

// Rule bits of RunReduction's mask; the same codes stand in the elimination records.
enum QNTEPReductionRule : unsigned int {
  QNTEP_ER_CONSTANT = 1,
  QNTEP_ER_UNIVARIATE_LINEAR = 2,  // also the variables that occur in no equation
  QNTEP_ER_LINEAR = 4,
  QNTEP_ER_SUM_OF_SQUARES = 8,
  QNTEP_ER_SAME_OTT = 16,
  QNTEP_ER_SAME_UNIVARIATE_QUADRATIC = 32,
  QNTEP_ER_UNIVARIATE_QUADRATIC = 64,
  QNTEP_ER_ALL = 127
};

// Results of RunReduction.
enum QNTEPReductionResult : int {
  QNTEP_ER_REDUCED = 0,
  QNTEP_ER_NOT_REDUCED = 1,
  QNTEP_ER_INCONSISTENT = 4,
  QNTEP_ER_ALL_FIXED = 8
};

// Removes from a system what rules can settle (constant equations, variables fixed or
// expressed linearly by one equation, sums of squares, duplicates, variables without
// equation), hands out the smaller system over the remaining variables and maps a solution
// of it back to all variables. It works on clones: the caller's systems are never changed,
// and every system it hands out belongs to the caller.
class QNTEPEquationReduction {
public:
  virtual ~QNTEPEquationReduction();

  // A system with an equation wider than its variable space is refused like a null one.
  virtual void SetSystem(QNTEPSystem* system) = 0;
  // A second system over the same variables that takes the same linear substitutions; one
  // with an equation wider than the bound system's variables is not taken.
  virtual void SetSystemForSubstitutions(QNTEPSystem* system) = 0;
  virtual void RemoveSystem() = 0;
  virtual void SetStartPoint(double const* x) = 0;
  virtual void SetPriority(int const* priorities) = 0;
  // The priorities of the remaining variables, in increasing order of index.
  virtual void GetPriority(int* priorities) = 0;
  // NaN, infinite and negative values are refused.
  virtual void SetPrecision(double precision) = 0;
  virtual QNTEPSystem* GetReductedSystem() = 0;
  virtual QNTEPSystem* GetSubstitutedSystem() = 0;
  // The start values of the remaining variables in the reduced numbering.
  virtual void GetStartPoint(double* x) = 0;
  virtual unsigned int GetFixedVariables(unsigned int* variables) = 0;
  // x (one slot per variable) holds the reduced solution in its first slots on entry and
  // the full point on return.
  virtual void ReturnFixedVariables(double* x) = 0;
  virtual unsigned int GetCalculatedVariables(unsigned int* variables) = 0;
  virtual void ReturnCalculatedVariables(double* x) = 0;
  virtual int RunReduction(unsigned int mask, bool keep) = 0;
};

QNTEPEquationReduction* CreateQNTEPEquationReduction(QNTEPSystem* system);
void RemoveQNTEPEquationReduction(QNTEPEquationReduction* reduction);

#endif
