/*
 * Holds one equation system, with its equations, start values, optional weights and variables to
 * keep positive, and evaluates it. A build fills the lists, and renew empties them for the next
 * build while setting reusable quadratic equations aside. The Jacobian, the discrepancy and the
 * solution check first run the preprocessing callback on the point and then walk the equations.
 * When the equation list could not be made, its pointer is null, creating equations fails and the
 * count is -1, so counted loops do not run.
 */
#include "model/QNT3DEquations.h"

#include "constraints/QNT3DConGenEq.h"
#include "foundation/QNTMath.h"
#include "model/ICVectorImp_QNT3DEquation.h"
#include "model/QNT3DEquationLinearFormQNTEP.h"
#include "model/QNT3DEquationQuadraticQNTEP.h"
#include "model/QNT3DEquationTrigonometricQNTEP.h"
#include "model/QNT3DEquationsQNTEP.h"
#include "model/QNT3DResultCodes.h"
#include "modelisation/QNT3DEqSystemPreprocessor.h"

namespace {

constexpr unsigned int ListStep = 100;

// Small systems still start with a full step: n = 30 gives 100, n = 250 gives 250.
unsigned int listCapacity(unsigned int n) { return n > ListStep ? n : ListStep; }

}  // namespace

QNT3DEquations::QNT3DEquations(unsigned int n, QNT3DContextOptions const& options)
    : numberOfVariables_(n),
      equations_(new ICVectorImp_QNT3DEquation(listCapacity(n), ListStep)),
      variablesToPositive_(listCapacity(n), ListStep, 1),
      startValues_(listCapacity(n), ListStep, 1),
      weights_(nullptr),
      preprocessor_(nullptr),
      preprocessFunction_(nullptr),
      options_(options) {
  // An unusable list is dropped at once, so that later methods need to test for null and nothing
  // else.
  if (!equations_->Good()) {
    delete equations_;
    equations_ = nullptr;
  }
}

QNT3DEquations::~QNT3DEquations() {
  if (equations_ != nullptr) {
    equations_->Flush(1);
    delete equations_;
  }
  delete weights_;
  delete preprocessor_;
}

// Readies the system for another build over n variables. The options stay as they were; weights
// and preprocessor are deleted.
void QNT3DEquations::renew(unsigned int n) {
  numberOfVariables_ = n;
  if (equations_ != nullptr) {
    for (unsigned int i = 0; i < equations_->Count(); ++i)
      keepOrDelete((*equations_)[i]);
    // The loop above has already kept or deleted each equation, so the list is emptied with 0
    // here, where the destructor passes 1.
    equations_->Flush(0, equations_->Count(), 0);
  }
  variablesToPositive_.Flush();
  // A new system's values are zeros until they are written.
  for (unsigned int i = 0; i < startValues_.Count(); ++i)
    startValues_[i] = 0.0;
  // Must follow the zeroing, whose loop runs over the count that this resets.
  startValues_.Flush();
  setVarWeightsArray(nullptr);
  setPreprocessor(nullptr, nullptr);
}

void QNT3DEquations::keepOrDelete(QNT3DEquation* equation) {
  QNT3DEquationQuadratic* quadratic = equation != nullptr ? equation->asQuadratic() : nullptr;
  // Renewed over 0 variables because a spare can wait through several builds; newQuadratic sets
  // the real number when it hands the equation out.
  if (quadratic != nullptr && quadratic->renew(0))
    spare_.emplace_back(quadratic);
  else
    delete equation;
}

QNT3DEquationQuadratic* QNT3DEquations::newQuadratic() {
  if (spare_.empty())
    return new QNT3DEquationQuadraticQNTEP(numberOfVariables_);
  // The entry has to give up the equation before it is popped, or popping would delete it.
  QNT3DEquationQuadratic* kept = spare_.back().release();
  spare_.pop_back();
  // The spare was renewed over 0 variables, so it must get the size of this system before use.
  kept->setNumberOfVariables(numberOfVariables_);
  return kept;
}

QNT3DEquations* QNT3DCreateEquationSystem(unsigned int n, QNT3DContextOptions const& options) {
  return new QNT3DEquationsQNTEP(n, options);
}

// Adds a new equation to the list, which then owns it; the returned pointer is for filling it in.
// When the list refuses, the equation is deleted here, so the caller gets null and has nothing to
// release.
template <class Equation>
static Equation* appendNew(ICVectorImp_QNT3DEquation* list, Equation* equation) {
  if (list->Add(equation))
    return equation;
  delete equation;
  return nullptr;
}

QNT3DEquationQuadratic* QNT3DEquations::getNewQuadraticEquation() {
  if (equations_ == nullptr)
    return nullptr;
  return appendNew<QNT3DEquationQuadratic>(equations_, newQuadratic());
}

QNT3DEquationLinearForm* QNT3DEquations::getNewLinearFormEquation() {
  if (equations_ == nullptr)
    return nullptr;
  return appendNew<QNT3DEquationLinearForm>(equations_, new QNT3DEquationLinearFormQNTEP(numberOfVariables_));
}

QNT3DEquationTrigonometric* QNT3DEquations::getNewTrigonometricEquation() {
  if (equations_ == nullptr)
    return nullptr;
  return appendNew<QNT3DEquationTrigonometric>(equations_, new QNT3DEquationTrigonometricQNTEP(numberOfVariables_));
}

// On success the system owns the equation. On false it is not deleted, unlike in the getNew
// methods, so it stays with the caller.
bool QNT3DEquations::addNewCMEquation(QNT3DEquation* equation) {
  if (equations_ == nullptr || equation == nullptr)
    return false;
  return equations_->Add(equation) != 0;
}

int QNT3DEquations::getNumberOfEqs() const {
  return equations_ != nullptr ? static_cast<int>(equations_->Count()) : -1;
}

QNT3DEquation* QNT3DEquations::getEquation(unsigned int i) {
  if (equations_ == nullptr || i >= equations_->Count())
    return nullptr;
  return (*equations_)[i];
}

QNT3DEquation const* QNT3DEquations::getEquation(unsigned int i) const {
  if (equations_ == nullptr || i >= equations_->Count())
    return nullptr;
  return (*equations_)[i];
}

bool QNT3DEquations::fixEquationVariable(unsigned int equation, unsigned int variable) {
  QNT3DEquation* e = getEquation(equation);
  if (e == nullptr || variable >= startValues_.Count())
    return false;
  // The variable is fixed at its present start value, so that value must be set beforehand.
  return e->fixVariable(variable, startValues_[variable]);
}

bool QNT3DEquations::addStartPoint(double value) {
  if (!startValues_.Add(value))
    return false;
  // Existing weights grow along with the values, by the neutral weight 1.0.
  return weights_ == nullptr || weights_->Add(1.0);
}

bool QNT3DEquations::addStartPoint(Math3Point const& point) {
  // The first failure stops the chain, and coordinates added before it stay.
  return addStartPoint(point.getX()) && addStartPoint(point.getY()) && addStartPoint(point.getZ());
}

// Overwrites an existing value and leaves its weight alone, or extends the list up to i. With two
// values and i = 5, the value goes to slot 5 and slots 2 to 4 become 0.0; two existing weights are
// extended in the same way with 1.0.
bool QNT3DEquations::setStartPoint(unsigned int i, double value) {
  unsigned int const oldCount = startValues_.Count();
  if (i < oldCount) {
    startValues_[i] = value;
    return true;
  }
  if (!startValues_.AddAt(value, i))
    return false;
  // An insertion beyond the count leaves the slots between unwritten.
  for (unsigned int k = oldCount; k < i; ++k)
    startValues_[k] = 0.0;
  if (weights_ == nullptr)
    return true;
  // Counted separately, since setVarWeightsArray accepts an array of any length.
  unsigned int const oldWeights = weights_->Count();
  if (!weights_->AddAt(1.0, i))
    return false;
  for (unsigned int k = oldWeights; k < i; ++k)
    (*weights_)[k] = 1.0;
  return true;
}

bool QNT3DEquations::setStartPoint(unsigned int i, Math3Point const& point) {
  return setStartPoint(i, point.getX()) && setStartPoint(i + 1, point.getY()) && setStartPoint(i + 2, point.getZ());
}

bool QNT3DEquations::setStartPoint(unsigned int i, Math3Vector const& vector) {
  return setStartPoint(i, vector.getX()) && setStartPoint(i + 1, vector.getY()) && setStartPoint(i + 2, vector.getZ());
}

// An index past the end reads as 0.0, the same value that setStartPoint writes into gaps.
double QNT3DEquations::getStartPoint(unsigned int i) const { return i < startValues_.Count() ? startValues_[i] : 0.0; }

Math3Point QNT3DEquations::getStartPointAsPoint(unsigned int i) const {
  return Math3Point(getStartPoint(i), getStartPoint(i + 1), getStartPoint(i + 2));
}

Math3Vector QNT3DEquations::getStartPointAsVector(unsigned int i) const {
  return Math3Vector(getStartPoint(i), getStartPoint(i + 1), getStartPoint(i + 2));
}

double const* QNT3DEquations::getStartPointsArray() const { return &startValues_[0]; }

double const* QNT3DEquations::getVarWeightsArray() const { return weights_ != nullptr ? &(*weights_)[0] : nullptr; }

// Returns start values for at least numberOfVariables_ entries. The result points either into the
// system's own list or into buffer, so buffer must outlive its use. With five variables and the
// values 1, 2, 3 the buffer holds 1, 2, 3, 0, 0.
double const* QNT3DEquations::fullStartPoint(std::vector<double>& buffer) const {
  if (startValues_.Count() >= numberOfVariables_)
    return getStartPointsArray();
  buffer.assign(numberOfVariables_, 0.0);
  for (unsigned int i = 0; i < startValues_.Count(); ++i)
    buffer[i] = startValues_[i];
  return buffer.data();
}

// Null means no weights and is passed on as such; a short array is padded with 1.0, so variables
// without a weight count normally.
double const* QNT3DEquations::fullWeights(std::vector<double>& buffer) const {
  if (weights_ == nullptr)
    return nullptr;
  if (weights_->Count() >= numberOfVariables_)
    return getVarWeightsArray();
  buffer.assign(numberOfVariables_, 1.0);
  for (unsigned int i = 0; i < weights_->Count(); ++i)
    buffer[i] = (*weights_)[i];
  return buffer.data();
}

void QNT3DEquations::setVarWeightsArray(CVectorImp_double* weights) {
  // Setting the array already held must do nothing, because the delete below would destroy it.
  if (weights == weights_)
    return;
  delete weights_;
  weights_ = weights;
}

// The first equation with a linear coefficient for v decides: only quadratic equations have
// them.
static bool occursLinearly(QNT3DEquations const& system, unsigned int v) {
  int const count = system.getNumberOfEqs();
  for (int e = 0; e < count; ++e) {
    QNT3DEquation const* equation = system.getEquation(static_cast<unsigned int>(e));
    if (equation != nullptr && equation->getLinear(v) != 0.0)
      return true;
  }
  return false;
}

// Treats each listed variable in one of two ways. One with a linear coefficient in some equation
// gets a slack variable and an extra equation; another is stored for getVarToPositive. With six
// variables and a linear v = 2, the slack gets index 6 and the system then has seven variables. A
// false return leaves the changes made so far in place.
bool QNT3DEquations::addInequalitiesForPositiveVars(CVectorImp_int const& variables,
                                                    QNT3DTolerances const& tolerances) {
  for (unsigned int k = 0; k < variables.Count(); ++k) {
    int const v = variables[k];
    // The sign is tested before the cast to unsigned; a negative index skips the search and is
    // stored as it is.
    if (v >= 0 && occursLinearly(*this, static_cast<unsigned int>(v))) {
      unsigned int slack = numberOfVariables_;
      ++numberOfVariables_;
      if (!setStartPoint(slack, 0.0))
        return false;
      // Equations carry their own number of variables, so the existing ones are raised to the new
      // size before the equation that uses the slack is made.
      for (int e = 0; e < getNumberOfEqs(); ++e) {
        QNT3DEquation* equation = getEquation(static_cast<unsigned int>(e));
        if (equation == nullptr || !equation->setNumberOfVariables(numberOfVariables_))
          return false;
      }
      if (QNT3DConGenEq::VariablePositivism(*this, static_cast<unsigned int>(v), slack, tolerances) == nullptr)
        return false;
    } else if (!variablesToPositive_.Add(v)) {
      return false;
    }
  }
  return true;
}

int QNT3DEquations::getVarToPositive(unsigned int i) const {
  // The -1 past the end lets a caller step through the stored variables without asking for their
  // count.
  return i < variablesToPositive_.Count() ? variablesToPositive_[i] : -1;
}

void QNT3DEquations::setPreprocessor(QNT3DEqSystemPreprocessor* preprocessor, PreprocessFunction function) {
  // Passing the preprocessor already held replaces just the function; a different one causes the
  // old to be deleted, as the system owns it.
  if (preprocessor != preprocessor_)
    delete preprocessor_;
  preprocessor_ = preprocessor;
  preprocessFunction_ = function;
}

void QNT3DEquations::preprocess(double const* x) const {
  if (PreprocessorExists())
    preprocessFunction_(preprocessor_, x);
}

// Fills one row per equation with its gradient at x, or at the start point when x is null. The
// caller provides the rows, each with room for all variables. On false, rows before the failing
// one may already be written.
bool QNT3DEquations::generateJacobiMatrix(double** rows, double const* x) const {
  if (rows == nullptr)
    return false;
  // Declared at this level because x may point into it until the last gradient is done.
  std::vector<double> padded;
  if (x == nullptr)
    x = fullStartPoint(padded);
  preprocess(x);
  int const count = getNumberOfEqs();
  for (int e = 0; e < count; ++e) {
    QNT3DEquation const* equation = getEquation(static_cast<unsigned int>(e));
    if (rows[e] == nullptr || equation == nullptr)
      return false;
    // A row holds one entry per variable of the system: an equation over more would write past
    // it, and one over fewer leaves the rest of the row to be zeroed here.
    unsigned int const width = equation->getNumberOfVariables();
    if (width > numberOfVariables_)
      return false;
    // With five variables and an equation over three, entries 3 and 4 are zeroed here and
    // evalGradient is left with entries 0 to 2.
    for (unsigned int k = width; k < numberOfVariables_; ++k)
      rows[e][k] = 0.0;
    equation->evalGradient(x, rows[e]);
  }
  return true;
}

double QNT3DEquations::getMaxDiscrepancy(double const* x) const {
  // Without a point the answer is the largest double, so the result cannot pass for a solved
  // system.
  if (x == nullptr)
    return QNTDoubleMax;
  preprocess(x);
  double largest = 0.0;
  int const count = getNumberOfEqs();
  for (int e = 0; e < count; ++e) {
    QNT3DEquation const* equation = getEquation(static_cast<unsigned int>(e));
    // The sign is dropped: values of -0.5 and 0.2 give 0.5. A null entry is passed over.
    if (equation != nullptr)
      largest = QNTMax(largest, QNTFabs(equation->eval(x)));
  }
  return largest;
}

bool QNT3DEquations::checkSolution(double const* x, double tolerance) const {
  if (x == nullptr)
    return false;
  preprocess(x);
  int const count = getNumberOfEqs();
  for (int e = 0; e < count; ++e) {
    QNT3DEquation const* equation = getEquation(static_cast<unsigned int>(e));
    // A value exactly equal to the tolerance still passes, and the first one beyond it ends the
    // check.
    if (equation != nullptr && QNTFabs(equation->eval(x)) > tolerance)
      return false;
  }
  return true;
}

// Maps a numeric result code to the solver's own codes. Anything but 0, 2 and 3, so 1 as well,
// becomes QNT3D_ERROR.
int QNTResultCode(unsigned int code) {
  switch (code) {
    case 0:
      return QNT3D_OK;
    case 2:
      return QNT3D_NOT_SOLVED;
    case 3:
      return QNT3D_INTERRUPTED_CALCULATION;
    default:
      return QNT3D_ERROR;
  }
}

// The maximum norm: 1, -4, 3 gives 4. A null array gives 0 whatever the count, and so does a count
// of zero.
double calcSystemNorm(unsigned int count, double const* values) {
  double largest = 0.0;
  if (values == nullptr)
    return largest;
  for (unsigned int i = 0; i < count; ++i)
    largest = QNTMax(largest, QNTFabs(values[i]));
  return largest;
}
