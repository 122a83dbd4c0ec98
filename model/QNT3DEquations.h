#ifndef QNT3DEQUATIONS_H
#define QNT3DEQUATIONS_H

#include <memory>
#include <vector>

#include "foundation/CVectorImp_double.h"
#include "foundation/CVectorImp_int.h"
#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"

class ICVectorImp_QNT3DEquation;
class QNT3DContextOptions;
class QNT3DEqSystemPreprocessor;
class QNT3DEquation;
class QNT3DEquationLinearForm;
class QNT3DEquationQuadratic;
class QNT3DEquationTrigonometric;
class QNT3DTolerances;
class QNTEPProcessor;

// The geometric solver's system of equations: an owning list of equations over n variables,
// one start value per variable, optional weights kept parallel to them, the variables that
// must end non-negative and an optional preprocessor that recomputes dependent data before
// every evaluation. Solving never changes the equations, start values or weights.
class QNT3DEquations {
public:
  // Settings of one solve, and what it reports back.
  class Tuner {
  public:
    Tuner() : decomposition(1), restrictedRun(0), decompositionResult(0), processor(nullptr) {}
    unsigned char decomposition;        // in: handed to the processor's EnableDecomp
    unsigned char restrictedRun;        // in: no reduction, no decomposition, method 4, 10 iterations
    unsigned char decompositionResult;  // out: 1 when the decomposition alone reached the precision
    // in: a processor of the caller's, made in the normal mode and kept from one solve to the
    // next (its arrays with it), run instead of a new one unless the run is restricted; a solve
    // leaves it without a system.
    QNTEPProcessor* processor;
  };

  typedef int (*PreprocessFunction)(void* preprocessor, double const* x);
  typedef int (*InterruptFunction)(void* data);

  QNT3DEquations(unsigned int n, QNT3DContextOptions const& options);
  QNT3DEquations(QNT3DEquations const&) = delete;
  QNT3DEquations& operator=(QNT3DEquations const&) = delete;
  // Deletes every equation, then the weights and the preprocessor.
  virtual ~QNT3DEquations();

  // Empties the system to the state of a new one over n variables, for the next build of the
  // model that owns it: the equations, start values, weights, variables to keep non-negative and
  // the preprocessor go, the quadratic equations kept aside for getNewQuadraticEquation to hand
  // out again (a model builds the same few for each of thousands of cut parts).
  void renew(unsigned int n);

  // Minimises the objective under the equations; x gets n values. Solver result codes.
  virtual int solveSystemMUC(QNT3DEquationQuadratic const* objective, double* x, unsigned char restricted,
                             unsigned int method, InterruptFunction interrupt, void* data,
                             QNT3DTolerances const& tolerances) = 0;
  // Solves the equations; x gets n values and discrepancy the largest absolute residual there.
  virtual int solveSystemOfEquations(Tuner* tuner, double* x, double* discrepancy, InterruptFunction interrupt,
                                     void* data) = 0;
  // A basis of the Jacobian's kernel at x (the start values when null) in the first dimension
  // rows of the caller's n x n array. 1 for a computed kernel, 0 for a failure.
  virtual int calcJacobianKernel(double** kernel, unsigned int& dimension, double const* x, unsigned char orthonormal,
                                 int const* priorities) const = 0;

  // Equations. A new equation has the current number of variables and belongs to the system;
  // null without an equation list or when it cannot be appended.
  QNT3DEquationQuadratic* getNewQuadraticEquation();
  QNT3DEquationLinearForm* getNewLinearFormEquation();
  QNT3DEquationTrigonometric* getNewTrigonometricEquation();
  // The system owns the equation once it is appended.
  bool addNewCMEquation(QNT3DEquation* equation);
  // -1 without an equation list.
  int getNumberOfEqs() const;
  QNT3DEquation* getEquation(unsigned int i);
  QNT3DEquation const* getEquation(unsigned int i) const;
  unsigned int getNumberOfVars() const { return numberOfVariables_; }
  void addNumberOfUsedVars(unsigned int k) { numberOfVariables_ += k; }
  // Replaces the variable in the equation by its start value.
  bool fixEquationVariable(unsigned int equation, unsigned int variable);

  // Start values and weights (a new start value gets the weight 1.0 when weights exist).
  bool addStartPoint(double value);
  bool addStartPoint(Math3Point const& point);
  // Beyond the count, the values between the old count and i become 0.0 (weights 1.0).
  bool setStartPoint(unsigned int i, double value);
  bool setStartPoint(unsigned int i, Math3Point const& point);
  bool setStartPoint(unsigned int i, Math3Vector const& vector);
  // 0.0 beyond the count.
  double getStartPoint(unsigned int i) const;
  Math3Point getStartPointAsPoint(unsigned int i) const;
  Math3Vector getStartPointAsVector(unsigned int i) const;
  unsigned int getStartPointsCount() const { return startValues_.Count(); }
  double const* getStartPointsArray() const;
  // Null without weights.
  double const* getVarWeightsArray() const;
  // Takes the weights over (null removes them); the old ones are deleted.
  void setVarWeightsArray(CVectorImp_double* weights);

  // Keeps the listed variables non-negative: by a slack s with v - s*s = 0 where v occurs
  // linearly in an equation, else by taking absolute values after each solve.
  bool addInequalitiesForPositiveVars(CVectorImp_int const& variables, QNT3DTolerances const& tolerances);
  unsigned int getNbOfVarsToPositive() const { return variablesToPositive_.Count(); }
  // -1 beyond the count.
  int getVarToPositive(unsigned int i) const;

  // Takes the preprocessor over (an earlier one is deleted).
  void setPreprocessor(QNT3DEqSystemPreprocessor* preprocessor, PreprocessFunction function);
  bool PreprocessorExists() const { return preprocessFunction_ != nullptr && preprocessor_ != nullptr; }
  QNT3DEqSystemPreprocessor* getEqSystemPreprocessor() const { return preprocessor_; }
  PreprocessFunction getPreprocessSystemOfEquationsFunction() const { return preprocessFunction_; }

  // Evaluation; x defaults to the start values where stated.
  // Row i gets the gradient of equation i (x null: the start values).
  bool generateJacobiMatrix(double** rows, double const* x) const;
  // The largest absolute residual; QNTDoubleMax for a null x.
  double getMaxDiscrepancy(double const* x) const;
  // No residual above the tolerance; false for a null x.
  bool checkSolution(double const* x, double tolerance) const;
  QNT3DContextOptions const& getContextOptions() const { return options_; }

protected:
  // Calls the preprocessing function on x when both it and the preprocessor are set.
  void preprocess(double const* x) const;
  // The start values, or a copy padded with zeros to the number of variables when there are
  // fewer (buffer holds the copy).
  double const* fullStartPoint(std::vector<double>& buffer) const;
  // The weights padded with 1.0 to the number of variables in the same way; null without weights.
  double const* fullWeights(std::vector<double>& buffer) const;

private:
  // A new quadratic equation over the current number of variables, emptied or made.
  QNT3DEquationQuadratic* newQuadratic();
  // Keeps the equation aside when it can be emptied, else deletes it.
  void keepOrDelete(QNT3DEquation* equation);

  unsigned int numberOfVariables_;
  ICVectorImp_QNT3DEquation* equations_;
  // Emptied quadratic equations of earlier builds.
  std::vector<std::unique_ptr<QNT3DEquationQuadratic> > spare_;
  CVectorImp_int variablesToPositive_;
  CVectorImp_double startValues_;
  CVectorImp_double* weights_;
  QNT3DEqSystemPreprocessor* preprocessor_;
  PreprocessFunction preprocessFunction_;
  QNT3DContextOptions const& options_;
};

// A new system over n variables solved through the equation processor, owned by the caller.
QNT3DEquations* QNT3DCreateEquationSystem(unsigned int n, QNT3DContextOptions const& options);

// The solver's code for an equation processor's result: 0 ok, 1 error, 2 not solved (5),
// 3 interrupted (2); anything else is an error.
int QNTResultCode(unsigned int code);
// The largest absolute value; 0.0 for a null array or no values.
double calcSystemNorm(unsigned int count, double const* values);

#endif
