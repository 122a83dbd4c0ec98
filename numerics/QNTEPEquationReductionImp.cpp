/*
 * Shrinks a system of equations by settling variables and recording each elimination as an
 * expression that gives the variable back. SetSystem takes a working copy, lists for each variable
 * the equations it occurs in and queues the equations; RunReduction then repeats two passes over
 * the queues until an iteration achieves nothing. A rule that settles a variable retires its
 * equation, appends a record and rewrites the active equations listed for that variable, which
 * queues them again. ReturnFixedVariables walks the records backwards to rebuild the full point.
 * _aList is shared scratch: each listing of variables overwrites the one before.
 */
#include "numerics/QNTEPEquationReductionImp.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <tuple>

#include "equations/QNTEPGlobalSettings.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystem.h"
#include "numerics/QNTEPERFixedVariable.h"
#include "numerics/QNTEPMethod.h"

namespace {

// Fetched once during static initialisation, whereas tracing() looks up the trace mode on each
// call.
std::ostream* pStream = QNTEPGlobalSettings::GetInstance().GetTraceStream();

bool tracing() { return (QNTEPGlobalSettings::GetInstance().GetTraceMode() & QNTEP_TRACE_REDUCTION) != 0; }

// Coefficients below this magnitude count as zero for the rules.
constexpr double smallCoefficient = 1e-12;
constexpr unsigned int none = QNTEP_NO_VARIABLE;
// The first room of a variable's list of equations: a variable mostly occurs in a few.
constexpr unsigned int kOccurrenceRoom = 4;
// Up to this many equations the duplicate rules compare every pair directly.
constexpr unsigned int kFewEquations = 8;

// Sort rank of a term: 0 for a product of two variables, 1 for a linear term, 2 for the constant.
// isCanonical compares it before the indices, so 3*x0*x1, 2*x0, 5 is in order and 2*x0, 3*x0*x1 is
// not.
int termClass(QNTEPQuadraticEquation::term const& t) {
  if (t.var1 != none && t.var2 != none)
    return 0;
  return t.var1 != none || t.var2 != none ? 1 : 2;
}

// Whether Compress would leave the equation as it is: normalised slots, strictly increasing
// monomials, no exact zeros.
bool isCanonical(QNTEPQuadraticEquation const& q) {
  for (unsigned int k = 0; k < q.GetCount(); ++k) {
    QNTEPQuadraticEquation::term const& t = q.GetTerm(k);
    if (t.coeff == 0.0 || t.var1 > t.var2)
      return false;
    if (k == 0)
      continue;
    QNTEPQuadraticEquation::term const& p = q.GetTerm(k - 1);
    // Equality fails as well: 2*x0 followed by 3*x0 is one monomial in two terms, which still has
    // to be merged.
    if (std::make_tuple(termClass(p), p.var1, p.var2) >= std::make_tuple(termClass(t), t.var1, t.var2))
      return false;
  }
  return true;
}

// For a sorted list of count keys, where sameAsPrevious(k) tells whether key k equals key
// k - 1: the end of the run of equal keys that each position belongs to.
template <class Same>
std::vector<unsigned int> runEnds(size_t count, Same sameAsPrevious) {
  // For the sorted keys 7, 7, 9 the result is 2, 2, 3.
  std::vector<unsigned int> ends(count);
  for (size_t first = 0; first < count;) {
    size_t last = first + 1;
    while (last < count && sameAsPrevious(last))
      ++last;
    for (size_t k = first; k < last; ++k)
      ends[k] = static_cast<unsigned int>(last);
    first = last;
  }
  return ends;
}

// Replaces equation e of the system by its substitution when that is a new equation.
void substituteIn(QNTEPSystem* system, unsigned int e, unsigned int var, unsigned int by, double a, double b) {
  // The substitution is var = a * by + b. When SubstVariable hands back null or the same object,
  // the slot stays as it is. A different object takes over the slot before the old one is deleted,
  // so the system is not left pointing at a freed equation.
  QNTEPEquation* equation = system->GetEquation(e);
  QNTEPEquation* result = equation->SubstVariable(var, by, a, b);
  if (result != nullptr && result != equation) {
    system->ReplaceOneEquation(result, e);
    delete equation;
  }
}

}  // namespace

QNTEPEquationReduction::~QNTEPEquationReduction() {}

QNTEPEquationReduction* CreateQNTEPEquationReduction(QNTEPSystem* system) {
  // The object is returned even when SetSystem refuses the system; it is then unbound, and
  // RunReduction answers QNTEP_ER_ALL_FIXED.
  QNTEPEquationReductionImp* reduction = new QNTEPEquationReductionImp;
  reduction->SetSystem(system);
  return reduction;
}

void RemoveQNTEPEquationReduction(QNTEPEquationReduction* reduction) { delete reduction; }

QNTEPEquationReductionImp::QNTEPEquationReductionImp()
    : _pSystem(nullptr),
      _kept(nullptr),
      _pSubstSystem(nullptr),
      _pHead(nullptr),
      _pTail(nullptr),
      _aStatus(nullptr),
      _aList(nullptr),
      _aMarker(nullptr),
      _aNotSubstitutable(nullptr),
      _aCoefficients(nullptr),
      _n(0),
      _m(0),
      _aStartPoint(nullptr),
      _aCalculatedValues(nullptr),
      _aCalculated(nullptr),
      _aPriorities(nullptr),
      _precision(1e-8),
      _aFixed(nullptr),
      _aOccurs(nullptr),
      _aMap(nullptr),
      _aFirstOccurrence(nullptr),
      _aLastOccurrence(nullptr),
      _stamp(nullptr),
      _stampValue(0),
      _liveCount(0),
      _dirty{nullptr, nullptr},
      _sosSkipped(nullptr),
      _toCompress(nullptr),
      _allQueuedForLastEquation(false) {}

QNTEPEquationReductionImp::~QNTEPEquationReductionImp() {
  // Ends the records and the second system. The working copy outlives RemoveSystem so that it can
  // be reused, hence its separate release here.
  QNTEPEquationReductionImp::RemoveSystem();
  RemoveQNTEPSystem(_kept);
}

void QNTEPEquationReductionImp::SetSystem(QNTEPSystem* system) {
  // The earlier binding goes first, so a refused system leaves the object unbound rather than
  // bound to the old one. Start point and priorities live in the arrays bound below and have to be
  // set after this call; the precision carries over from system to system.
  RemoveSystem();
  if (system == nullptr || !QNTEPSystemFits(system))
    return;
  _pSystem = workingCopy(*system);
  _n = _pSystem->GetNumberOfVariables();
  _m = _pSystem->GetNumberOfEquations();
  bindArrays();
  _occurrences.clear();
  _occurrences.reserve(kOccurrenceRoom * static_cast<std::size_t>(_n));
  std::fill(_aFirstOccurrence, _aFirstOccurrence + _n, none);
  std::fill(_aLastOccurrence, _aLastOccurrence + _n, none);
  // startMove raises the value before using it, so the first move runs with 1 and finds no zeroed
  // stamp equal to it.
  _stampValue = 0;
  _liveCount = 0;
  // An equation waits at most once in each queue and in the list to compress: room for all
  // of them up front.
  for (Pass pass : {PASS_A, PASS_B}) {
    _pending[pass].clear();
    _pending[pass].reserve(_m);
  }
  _sosSkippedList.clear();
  _toCompressList.clear();
  _toCompressList.reserve(_m);
  _allQueuedForLastEquation = false;
  for (unsigned int e = 0; e < _m; ++e) {
    QNTEPEquation* equation = _pSystem->GetEquation(e);
    if (equation == nullptr)
      continue;
    // Only filled slots become active; a null slot is skipped and keeps the status it got from
    // bindArrays.
    setStatus(e, QNTEP_ER_ACTIVE);
    bool substitutable = true;
    if (equation->IsQuadratic())
      static_cast<QNTEPQuadraticEquation*>(equation)->Reduce(1, smallCoefficient);
    else
      substitutable = equation->AbleToSubstituteLinear();
    // Listed after the reduction of small coefficients above, so the occurrence lists follow the
    // trimmed equation.
    unsigned int count = presentVariables(equation);
    for (unsigned int k = 0; k < count; ++k) {
      addOccurrence(_aList[k], e);
      if (!substitutable)
        _aNotSubstitutable[_aList[k]] = 1;
    }
    // Each equation starts out waiting for both passes.
    markChanged(e);
  }
}

QNTEPSystem* QNTEPEquationReductionImp::workingCopy(QNTEPSystem const& system) {
  // The copy of the previous system is refilled where CopyFrom manages it; otherwise it is dropped
  // and a fresh clone takes its place.
  if (_kept == nullptr || !_kept->CopyFrom(system)) {
    RemoveQNTEPSystem(_kept);
    _kept = system.Clone();
  }
  return _kept;
}

// The working arrays, zeroed, each of at least one slot so that an empty system still has
// storage; they share one block, kept from one system to the next.
void QNTEPEquationReductionImp::bindArrays() {
  // SetSystem relies on the zeroes: _aFixed, _aNotSubstitutable, the stamps and the queue flags
  // are not cleared anywhere else for a new system.
  unsigned int const m = _m == 0 ? 1 : _m, n = _n == 0 ? 1 : _n;
  QNTEPWorkBlock::Layout layout;
  // The layout has to cover each take below, type by type: the five unsigned int arrays over n are
  // _aList, _aNotSubstitutable, _aMap and the two occurrence arrays. A new array needs an entry
  // here as well as its take.
  layout.add<int>(m).add<unsigned int>(n, 2).add<bool>(n).add<double>(n, 3).add<int>(n, 2).add<unsigned char>(n);
  layout.add<unsigned int>(m).add<unsigned char>(m, 4).add<unsigned char>(n).add<unsigned int>(n, 3);
  _arrays.reserve(layout);
  _aStatus = _arrays.take<int>(m);
  _aList = _arrays.take<unsigned int>(n);
  _aMarker = _arrays.take<bool>(n);
  _aNotSubstitutable = _arrays.take<unsigned int>(n);
  _aCoefficients = _arrays.take<double>(n);
  _aStartPoint = _arrays.take<double>(n);
  _aCalculatedValues = _arrays.take<double>(n);
  _aCalculated = _arrays.take<int>(n);
  _aPriorities = _arrays.take<int>(n);
  _aFixed = _arrays.take<unsigned char>(n);
  _stamp = _arrays.take<unsigned int>(m);
  _dirty[PASS_A] = _arrays.take<unsigned char>(m);
  _dirty[PASS_B] = _arrays.take<unsigned char>(m);
  _sosSkipped = _arrays.take<unsigned char>(m);
  _toCompress = _arrays.take<unsigned char>(m);
  _aOccurs = _arrays.take<unsigned char>(n);
  _aMap = _arrays.take<unsigned int>(n);
  _aFirstOccurrence = _arrays.take<unsigned int>(n);
  _aLastOccurrence = _arrays.take<unsigned int>(n);
}

void QNTEPEquationReductionImp::SetSystemForSubstitutions(QNTEPSystem* system) {
  // The second system needs a bound first one, whose variable count it is checked against.
  // Substitutions already made are not replayed on it, so it has to be set between SetSystem and
  // RunReduction.
  if (_pSystem == nullptr)
    return;
  RemoveQNTEPSystem(_pSubstSystem);
  _pSubstSystem = nullptr;
  if (system == nullptr || !substitutionsFit(system))
    return;
  _pSubstSystem = system->Clone();
  for (unsigned int e = 0; e < _pSubstSystem->GetNumberOfEquations(); ++e) {
    QNTEPEquation* equation = _pSubstSystem->GetEquation(e);
    if (equation == nullptr || equation->AbleToSubstituteLinear())
      continue;
    unsigned int count = presentVariables(equation);
    // ReduceLinear must not eliminate a variable that an equation of either system cannot have
    // replaced.
    for (unsigned int k = 0; k < count; ++k)
      _aNotSubstitutable[_aList[k]] = 1;
  }
}

// The substitutions run over the bound system's variables: no equation may be wider.
bool QNTEPEquationReductionImp::substitutionsFit(QNTEPSystem const* system) const {
  for (unsigned int e = 0; e < system->GetNumberOfEquations(); ++e)
    if (!QNTEPEquationFits(system->GetEquation(e), _n))
      return false;
  return true;
}

void QNTEPEquationReductionImp::RemoveSystem() {
  RemoveQNTEPSystem(_pSubstSystem);
  // _pSystem points at _kept, which stays for the next workingCopy; only the second system is a
  // clone to be freed here.
  _pSystem = _pSubstSystem = nullptr;
  // The records lie in _records, so they are ended before the pool takes their room back.
  RemoveFixedVariables(_pHead);
  _records.Recycle();
  _pHead = _pTail = nullptr;
  _aStatus = nullptr;
  _aList = _aNotSubstitutable = nullptr;
  _aMarker = nullptr;
  _aCoefficients = _aStartPoint = _aCalculatedValues = nullptr;
  _aCalculated = _aPriorities = nullptr;
  _aFixed = nullptr;
  _aOccurs = nullptr;
  _aMap = nullptr;
  _occurrences.clear();
  _aFirstOccurrence = _aLastOccurrence = nullptr;
  _stamp = nullptr;
  for (Pass pass : {PASS_A, PASS_B}) {
    _pending[pass].clear();
    _dirty[pass] = nullptr;
  }
  _sosSkipped = nullptr;
  _sosSkippedList.clear();
  _toCompress = nullptr;
  _toCompressList.clear();
  _liveCount = 0;
  _n = _m = 0;
}

void QNTEPEquationReductionImp::SetStartPoint(double const* x) {
  if (_pSystem == nullptr || x == nullptr)
    return;
  std::copy(x, x + _n, _aStartPoint);
}

void QNTEPEquationReductionImp::SetPriority(int const* priorities) {
  if (_pSystem == nullptr)
    return;
  // A null pointer resets the priorities to 0 instead of leaving the earlier ones in place.
  for (unsigned int v = 0; v < _n; ++v)
    _aPriorities[v] = priorities != nullptr ? priorities[v] : 0;
}

void QNTEPEquationReductionImp::GetPriority(int* priorities) {
  if (_pSystem == nullptr || priorities == nullptr)
    return;
  // Fixed variables leave no gap: with variable 1 of 0 to 3 fixed, slots 0 to 2 receive the
  // priorities of variables 0, 2 and 3. GetStartPoint and copyOver number the remaining variables
  // in the same way.
  unsigned int k = 0;
  for (unsigned int v = 0; v < _n; ++v)
    if (!_aFixed[v])
      priorities[k++] = _aPriorities[v];
}

void QNTEPEquationReductionImp::SetPrecision(double precision) {
  if (QNTEPIsThreshold(precision))
    _precision = precision;
}

// Only removed equations are left out; those marked inconsistent are still copied.
QNTEPSystem* QNTEPEquationReductionImp::GetReductedSystem() { return copyOver(_pSystem, true, tracing()); }

// _aStatus describes the equations of the bound system, not of this one, so it must not be used to
// skip any here.
QNTEPSystem* QNTEPEquationReductionImp::GetSubstitutedSystem() { return copyOver(_pSubstSystem, false, false); }

// One mapping table for all equations: the per-equation table of CloneReverseMapping would
// cost a pass over every variable for each equation.
QNTEPSystem* QNTEPEquationReductionImp::copyOver(QNTEPSystem const* source, bool skipRemoved, bool trace) {
  if (_pSystem == nullptr || source == nullptr)
    return nullptr;
  unsigned int* const map = _aMap;
  std::fill(map, map + _n, none);
  unsigned int remaining = 0;
  for (unsigned int v = 0; v < _n; ++v) {
    if (_aFixed[v])
      continue;
    // remaining is both the next free index and the count so far: with variable 1 of 0 to 3 fixed,
    // the map becomes 0, none, 1, 2 and remaining ends at 3.
    map[v] = remaining++;
    if (trace)
      *pStream << "var " << v + 1 << "->" << remaining << std::endl;
  }
  std::vector<QNTEPEquation*> copies;
  copies.reserve(source->GetNumberOfEquations());
  for (unsigned int e = 0; e < source->GetNumberOfEquations(); ++e) {
    QNTEPEquation const* equation = source->GetEquation(e);
    // Skipped slots close up, so an equation's number in the copy can be lower than in the source.
    if (equation == nullptr || (skipRemoved && _aStatus[e] == QNTEP_ER_REMOVED))
      continue;
    QNTEPEquation* copy = equation->Clone(remaining, map, _aFixed, _aStartPoint);
    // One failed clone gives up the whole copy. The clones made so far are in no system yet and
    // have to be deleted here.
    if (copy == nullptr) {
      for (QNTEPEquation* made : copies)
        delete made;
      return nullptr;
    }
    copies.push_back(copy);
    if (trace)
      *pStream << "eq" << e + 1 << "->" << copies.size() << std::endl;
  }
  return CreateQNTEPSystem(remaining, static_cast<unsigned int>(copies.size()), copies.data());
}

void QNTEPEquationReductionImp::GetStartPoint(double* x) {
  if (_pSystem == nullptr || x == nullptr)
    return;
  unsigned int k = 0;
  for (unsigned int v = 0; v < _n; ++v)
    if (!_aFixed[v])
      x[k++] = _aStartPoint[v];
}

unsigned int QNTEPEquationReductionImp::GetFixedVariables(unsigned int* variables) {
  if (_pSystem == nullptr || variables == nullptr)
    return 0;
  // The order is that of elimination. The buffer needs _n slots, since the rest is filled with
  // zeroes; only the returned count tells padding from variable 0.
  unsigned int count = 0;
  for (QNTEPERFixedVariable const* r = _pHead; r != nullptr; r = r->next)
    for (unsigned int i = 0; i < r->count && count < _n; ++i)
      variables[count++] = r->variables[i];
  std::fill(variables + count, variables + _n, 0u);
  return count;
}

void QNTEPEquationReductionImp::ReturnFixedVariables(double* x) {
  if (_pSystem == nullptr || x == nullptr)
    return;
  unsigned int k = 0;
  // The reduced values go to _aStartPoint first and back into x afterwards, because spreading them
  // within x could overwrite values not yet read. With variable 1 of three fixed, x = 5, 7 puts 5
  // in slot 0 and 7 in slot 2. The stored start point is replaced by this solution.
  for (unsigned int v = 0; v < _n; ++v)
    if (!_aFixed[v])
      _aStartPoint[v] = x[k++];
  std::copy(_aStartPoint, _aStartPoint + _n, x);
  // Later eliminations first: each expression then finds the variables it uses final.
  for (QNTEPERFixedVariable const* r = _pTail; r != nullptr; r = r->previous) {
    // If x0 = -0.5*x1 + 2 was recorded before x1 = 4, the walk sets x1 to 4 first and then x0 to
    // 0.
    double value = r->expression->Eval(x);
    for (unsigned int i = 0; i < r->count; ++i)
      x[r->variables[i]] = value;
  }
}

unsigned int QNTEPEquationReductionImp::GetCalculatedVariables(unsigned int* variables) {
  if (_pSystem == nullptr || variables == nullptr)
    return 0;
  // Finds the variables whose value follows from the records alone, without a solution of the
  // reduced system. One backward walk is enough, because an expression uses only variables that
  // were still unfixed when it was recorded: these are either eliminated later, and so already
  // visited, or remaining. A record that depends on a remaining variable is skipped.
  std::fill(_aCalculated, _aCalculated + _n, 0);
  unsigned int count = 0;
  for (QNTEPERFixedVariable* r = _pTail; r != nullptr; r = r->previous) {
    unsigned int used = presentVariables(r->expression);
    bool known = true;
    for (unsigned int i = 0; i < used && known; ++i)
      known = _aCalculated[_aList[i]] != 0;
    if (!known)
      continue;
    // The known values are folded into the stored expression for good, leaving a constant.
    // ReturnFixedVariables evaluates that same expression later.
    for (unsigned int i = 0; i < used; ++i)
      r->expression->FixVariable(_aList[i], _aCalculatedValues[_aList[i]]);
    double value = r->expression->Eval(_aCalculatedValues);
    for (unsigned int i = 0; i < r->count; ++i) {
      unsigned int v = r->variables[i];
      _aCalculatedValues[v] = value;
      _aCalculated[v] = 1;
      if (count < _n)
        variables[count++] = v;
    }
  }
  std::fill(variables + count, variables + _n, 0u);
  return count;
}

void QNTEPEquationReductionImp::ReturnCalculatedVariables(double* x) {
  if (_pSystem == nullptr || x == nullptr)
    return;
  // Depends on an earlier call of GetCalculatedVariables, which fills both arrays; without it no
  // variable is flagged and x stays untouched.
  for (unsigned int v = 0; v < _n; ++v)
    if (_aCalculated[v])
      x[v] = _aCalculatedValues[v];
}

int QNTEPEquationReductionImp::RunReduction(unsigned int mask, bool keep) {
  if (_pSystem == nullptr)
    return QNTEP_ER_ALL_FIXED;
  if (tracing()) {
    *pStream << "-----System for reduction-----" << std::endl;
    PrintSystem();
  }
  unsigned int iteration = 0;
  bool succeeded = false;
  // At least two iterations run, because the two-variable rule joins only in the second. That lets
  // the cheaper rules fix variables to plain values before any variable is expressed by another.
  do {
    ++iteration;
    succeeded = false;
    if (iteration == 2)
      queueAllActive(PASS_A);  // the two-variable rule joins in: every equation is new to it
    if (runPassA(mask, keep, iteration >= 2, succeeded) == QNTEP_ER_INCONSISTENT)
      return QNTEP_ER_INCONSISTENT;
    if (runPassB(mask, keep, iteration, succeeded) == QNTEP_ER_INCONSISTENT)
      return QNTEP_ER_INCONSISTENT;
    // Rewriting can leave terms to merge or cancel; tidying them up may let a rule apply in the
    // next iteration.
    if (succeeded)
      compressChanged();
  } while (succeeded || iteration == 1);
  // Duplicates and absent variables wait until the loop has finished, when the equations have
  // taken their final form.
  removeDuplicates(mask);
  if (mask & QNTEP_ER_UNIVARIATE_LINEAR)
    FixNotPresentedVariables();
  unsigned int fixed = 0;
  for (unsigned int v = 0; v < _n; ++v)
    fixed += _aFixed[v] ? 1 : 0;
  // Tested before the zero count, so a system without variables reports QNTEP_ER_ALL_FIXED.
  if (fixed == _n)
    return QNTEP_ER_ALL_FIXED;
  return fixed == 0 ? QNTEP_ER_NOT_REDUCED : QNTEP_ER_REDUCED;
}

int QNTEPEquationReductionImp::runPassA(unsigned int mask, bool keep, bool withLinear, bool& succeeded) {
  for (unsigned int e = nextPending(PASS_A); e != none; e = nextPending(PASS_A)) {
    // An equation may have been retired after it was queued.
    if (_aStatus[e] != QNTEP_ER_ACTIVE)
      continue;
    dropSmallCoefficients(e);
    // The rules run from the simplest form to the widest, and each is tried only if those before
    // it left the equation alone.
    int r = QNTEP_ER_NOT_REDUCED;
    if (mask & QNTEP_ER_CONSTANT)
      r = ReduceConstant(e);
    if (r == QNTEP_ER_NOT_REDUCED && (mask & QNTEP_ER_UNIVARIATE_LINEAR))
      r = ReduceUnivariateLinear(e);
    if (r == QNTEP_ER_NOT_REDUCED && withLinear && (mask & QNTEP_ER_LINEAR))
      r = ReduceLinear(e);
    // Without keep, the first contradiction ends the reduction. With keep it counts as a success
    // and the run goes on; the equation is no longer active, so it cannot be reported again and
    // again.
    if (r == QNTEP_ER_INCONSISTENT && !keep)
      return QNTEP_ER_INCONSISTENT;
    if (r == QNTEP_ER_NOT_REDUCED)
      _dirty[PASS_A][e] = 0;  // its own rewriting does not make a rule of this pass apply
    else
      succeeded = true;
  }
  return 0;
}

int QNTEPEquationReductionImp::runPassB(unsigned int mask, bool keep, unsigned int iteration, bool& succeeded) {
  bool withSums = mask & QNTEP_ER_SUM_OF_SQUARES;
  // The sum-of-squares rule runs in the first iteration, and later only while nothing else has
  // succeeded in the current one. succeeded arrives here with the outcome of pass A.
  if (withSums && (iteration == 1 || !succeeded)) {
    // Equations last seen while the sum-of-squares rule was held back meet it now.
    for (unsigned int e : _sosSkippedList)
      if (_sosSkipped[e]) {
        _sosSkipped[e] = 0;
        queue(PASS_B, e);
      }
    _sosSkippedList.clear();
  }
  for (unsigned int e = nextPending(PASS_B);; e = nextPending(PASS_B)) {
    // Tested on each round, even with an empty queue, because the live count may have dropped to 1
    // with the last equation handled. The flag limits this to once per system, so the loop still
    // ends.
    if (_liveCount <= 1 && !_allQueuedForLastEquation) {
      // A lone equation may take a root that was held back while others remained.
      _allQueuedForLastEquation = true;
      queueAllActive(PASS_B);
      // e has already been taken from the queue and would otherwise be lost by the continue.
      if (e != none)
        queue(PASS_B, e);
      continue;
    }
    if (e == none)
      break;
    if (_aStatus[e] != QNTEP_ER_ACTIVE)
      continue;
    dropSmallCoefficients(e);
    // Evaluated anew for each equation: a success earlier in this pass holds the rule back for
    // those that follow.
    bool trySums = withSums && (iteration == 1 || !succeeded);
    int r = QNTEP_ER_NOT_REDUCED;
    if (trySums) {
      _sosSkipped[e] = 0;
      r = ReduceSumOfSquares(e);
    }
    if (r == QNTEP_ER_NOT_REDUCED && (mask & QNTEP_ER_UNIVARIATE_QUADRATIC))
      r = ReduceUnivariateQuadratic(e);
    if (r == QNTEP_ER_INCONSISTENT && !keep)
      return QNTEP_ER_INCONSISTENT;
    // A contradiction tolerated by keep arrives here too and counts as progress.
    if (r != QNTEP_ER_NOT_REDUCED) {
      succeeded = true;
      continue;
    }
    // Cancels a request that the rules just made for this same equation; nextPending will pass
    // over the entry.
    _dirty[PASS_B][e] = 0;
    // Remembers that the equation was handled without the sum-of-squares rule, so that a later
    // pass can offer it again. The flag keeps it from being listed twice.
    if (withSums && !trySums && !_sosSkipped[e]) {
      _sosSkipped[e] = 1;
      _sosSkippedList.push_back(e);
    }
  }
  return 0;
}

// Compressing and queueing add nothing to the list to compress: it is read in place and
// emptied after, keeping its room for the next pass.
void QNTEPEquationReductionImp::compressChanged() {
  for (unsigned int e : _toCompressList) {
    // Cleared before the status test, so that a retired equation does not keep a flag without a
    // list entry.
    _toCompress[e] = 0;
    if (_aStatus[e] != QNTEP_ER_ACTIVE)
      continue;
    QNTEPQuadraticEquation* q = quadratic(e);
    // An equation already in order is not queued: compressing it would show the rules nothing new.
    if (q == nullptr || isCanonical(*q))
      continue;
    q->Compress();
    queue(PASS_A, e);
    queue(PASS_B, e);
  }
  _toCompressList.clear();
}

void QNTEPEquationReductionImp::markChanged(unsigned int e) {
  queue(PASS_A, e);
  queue(PASS_B, e);
  queueCompress(e);
}

void QNTEPEquationReductionImp::queueCompress(unsigned int e) {
  if (_toCompress[e])
    return;
  _toCompress[e] = 1;
  _toCompressList.push_back(e);
}

void QNTEPEquationReductionImp::queue(Pass pass, unsigned int e) {
  // The flag stands for a pending request; an equation that already has one is not pushed again.
  if (_dirty[pass][e])
    return;
  _dirty[pass][e] = 1;
  _pending[pass].push(e);
}

unsigned int QNTEPEquationReductionImp::nextPending(Pass pass) {
  while (!_pending[pass].empty()) {
    unsigned int e = _pending[pass].top();
    _pending[pass].pop();
    // An entry whose flag was cleared in the meantime is stale and dropped. Clearing the flag on
    // the way out lets the equation be queued again while it is being handled.
    if (_dirty[pass][e]) {
      _dirty[pass][e] = 0;
      return e;
    }
  }
  return none;
}

void QNTEPEquationReductionImp::queueAllActive(Pass pass) {
  for (unsigned int e = 0; e < _m; ++e)
    if (_aStatus[e] == QNTEP_ER_ACTIVE)
      queue(pass, e);
}

void QNTEPEquationReductionImp::dropSmallCoefficients(unsigned int e) {
  QNTEPQuadraticEquation* q = quadratic(e);
  if (q == nullptr)
    return;
  q->Reduce(1, smallCoefficient);
  queueCompress(e);
}

// The quadratic equation e for a rule; null where no rule applies (no system, no such
// equation, an empty slot, another kind).
QNTEPQuadraticEquation* QNTEPEquationReductionImp::subject(unsigned int e) const {
  // Removed and inconsistent equations pass this test as well; it is the passes that restrict
  // their rules to active ones.
  return _pSystem != nullptr && e < _m && _aStatus[e] != QNTEP_ER_EMPTY ? quadratic(e) : nullptr;
}

QNTEPQuadraticEquation* QNTEPEquationReductionImp::quadratic(unsigned int e) const {
  QNTEPEquation* equation = _pSystem != nullptr ? _pSystem->GetEquation(e) : nullptr;
  return equation != nullptr && equation->IsQuadratic() ? static_cast<QNTEPQuadraticEquation*>(equation) : nullptr;
}

unsigned int QNTEPEquationReductionImp::presentVariables(QNTEPEquation const* equation, unsigned int limit) {
  // Overwrites _aList, so callers copy out the indices they need before the next listing. limit
  // reaches only the quadratic listing; callers that pass 1 or 2 compare the result with that same
  // number to reject equations with more variables.
  if (equation->GetNumberOfVariables() > _n)
    return presentVariablesOfWider(equation);
  if (equation->IsQuadratic())
    return static_cast<QNTEPQuadraticEquation const*>(equation)->GetPresentVariablesCache(_aList, _aMarker, limit);
  return equation->GetPresentVariables(_aList);
}

// An equation in a wider space than the system: listed without overrunning the buffer.
unsigned int QNTEPEquationReductionImp::presentVariablesOfWider(QNTEPEquation const* equation) {
  std::vector<unsigned int> wide(equation->GetNumberOfVariables());
  unsigned int const count = equation->GetPresentVariables(wide.data());
  unsigned int kept = 0;
  // Indices from _n on have no slot in the working arrays and are left out.
  for (unsigned int k = 0; k < count; ++k)
    if (wide[k] < _n && kept < _n)
      _aList[kept++] = wide[k];
  return kept;
}

void QNTEPEquationReductionImp::setStatus(unsigned int e, int status) {
  // An inconsistent equation still counts as live, so while it stands pass B does not treat the
  // one remaining active equation as alone. The old status is compared before it is overwritten,
  // which keeps _liveCount right however often a status is set.
  auto live = [](int s) { return s == QNTEP_ER_ACTIVE || s == QNTEP_ER_INCONSISTENT_EQUATION; };
  if (live(_aStatus[e]) && !live(status))
    --_liveCount;
  else if (!live(_aStatus[e]) && live(status))
    ++_liveCount;
  _aStatus[e] = status;
}

QNTEPERFixedVariable* QNTEPEquationReductionImp::record(unsigned int count, unsigned int e, unsigned int rule,
                                                        double constant, unsigned int linearVariable,
                                                        double linearCoefficient) {
  // Room for the two terms it takes, rather than the default room of a general equation.
  QNTEPERFixedVariable* r = CreateFixedVariablesWithExpression(count, e, rule, _n, 2, _pTail, &_records);
  // The expression is linearCoefficient * linearVariable + constant, or the constant alone without
  // a linear variable. The variables it determines are still 0 here; the caller writes them into
  // the returned record.
  if (linearVariable != none)
    r->expression->AddLinear(linearCoefficient, linearVariable);
  r->expression->AddConstant(constant);
  // Creation has already linked the record behind _pTail, so only the two ends need updating.
  if (_pHead == nullptr)
    _pHead = r;
  _pTail = r;
  return r;
}

// A variable leaves the system: its equations are each to be visited once from here on.
void QNTEPEquationReductionImp::startMove(unsigned int var) {
  _aFixed[var] = 1;
  // When the counter wraps to 0, stamps of long past moves could match again; they are cleared and
  // counting restarts at 1, since 0 means never visited.
  if (++_stampValue == 0) {
    std::fill(_stamp, _stamp + _m, 0u);
    _stampValue = 1;
  }
}

// Whether equation e is active and not yet visited in this move; marks it visited.
bool QNTEPEquationReductionImp::firstVisit(unsigned int e) {
  // An equation can stand in a variable's list more than once: substituteVariable appends it to
  // the list of by even if by already occurred there. The stamp keeps one move from rewriting it
  // twice.
  if (_stamp[e] == _stampValue || _aStatus[e] != QNTEP_ER_ACTIVE)
    return false;
  _stamp[e] = _stampValue;
  return true;
}

void QNTEPEquationReductionImp::addOccurrence(unsigned int var, unsigned int e) {
  // The lists of all variables share one vector and link by index, which stays valid when the
  // vector grows. Appending at the tail keeps each list in the order of insertion.
  unsigned int const node = static_cast<unsigned int>(_occurrences.size());
  _occurrences.push_back({e, none});
  if (_aLastOccurrence[var] == none)
    _aFirstOccurrence[var] = node;
  else
    _occurrences[_aLastOccurrence[var]].next = node;
  _aLastOccurrence[var] = node;
}

void QNTEPEquationReductionImp::fixVariable(unsigned int var, double value) {
  // Callers retire the equation that gave the value first: only active equations are rewritten, so
  // that one keeps its variable.
  startMove(var);
  for (unsigned int node = _aFirstOccurrence[var]; node != none; node = _occurrences[node].next) {
    unsigned int const e = _occurrences[node].equation;
    if (!firstVisit(e))
      continue;
    _pSystem->GetEquation(e)->FixVariable(var, value);
    markChanged(e);
  }
  // Once fixed, the variable's list is not needed again.
  _aFirstOccurrence[var] = _aLastOccurrence[var] = none;
}

void QNTEPEquationReductionImp::substituteVariable(unsigned int var, unsigned int by, double a, double b) {
  startMove(var);
  // The equations that cannot take the substitution stay in var's list, in their order.
  unsigned int node = _aFirstOccurrence[var];
  // The list is detached and rebuilt during the walk from the nodes that have to stay.
  _aFirstOccurrence[var] = _aLastOccurrence[var] = none;
  while (node != none) {
    // Both fields are copied out first: relinking changes the node's next, and addOccurrence may
    // move the whole vector.
    unsigned int const e = _occurrences[node].equation, next = _occurrences[node].next;
    if (firstVisit(e)) {
      if (!_pSystem->GetEquation(e)->AbleToSubstituteLinear()) {
        _occurrences[node].next = none;
        if (_aLastOccurrence[var] == none)
          _aFirstOccurrence[var] = node;
        else
          _occurrences[_aLastOccurrence[var]].next = node;
        _aLastOccurrence[var] = node;
      } else {
        substituteIn(_pSystem, e, var, by, a, b);
        setStatus(e, QNTEP_ER_ACTIVE);
        // The equation now depends on by, so a later move of by has to find it.
        addOccurrence(by, e);
        markChanged(e);
      }
    }
    node = next;
  }
  if (_pSubstSystem == nullptr)
    return;
  // No occurrence lists exist for the second system, so each of its equations that can take the
  // substitution is offered it.
  for (unsigned int e = 0; e < _pSubstSystem->GetNumberOfEquations(); ++e) {
    QNTEPEquation* equation = _pSubstSystem->GetEquation(e);
    if (equation != nullptr && equation->AbleToSubstituteLinear())
      substituteIn(_pSubstSystem, e, var, by, a, b);
  }
}

int QNTEPEquationReductionImp::ReduceConstant(unsigned int e) {
  if (_pSystem == nullptr || e >= _m || _aStatus[e] == QNTEP_ER_EMPTY)
    return QNTEP_ER_NOT_REDUCED;
  QNTEPEquation* equation = _pSystem->GetEquation(e);
  // Does not ask for an active status, because other rules call it after marking the equation
  // removed. The cast below relies on an equation that calls itself linear being a quadratic one.
  if (!equation->IsLinear() || !equation->IsConstant())
    return QNTEP_ER_NOT_REDUCED;
  double c = static_cast<QNTEPQuadraticEquation*>(equation)->GetConstant();
  // With the default precision of 1e-8, a constant of 5e-9 counts as satisfied and 1e-3 as a
  // contradiction. NaN fails the comparison and is a contradiction too.
  if (std::fabs(c) <= _precision) {
    setStatus(e, QNTEP_ER_REMOVED);
    if (tracing())
      *pStream << "ReduceConstant (" << e + 1 << ")" << std::endl;
    return QNTEP_ER_REDUCED;
  }
  return inconsistent(e, "ReduceConstant");
}

// A rule that proves equation e unsatisfiable, or that would fix a variable to a value that
// is not a number (NaN or infinite coefficients, an overflowing quotient): no finite point
// solves such an equation.
int QNTEPEquationReductionImp::inconsistent(unsigned int e, char const* ruleName) {
  // Turns a removed equation live again when the calling rule had already retired it.
  setStatus(e, QNTEP_ER_INCONSISTENT_EQUATION);
  InconsistentSystem(e, ruleName);
  return QNTEP_ER_INCONSISTENT;
}

int QNTEPEquationReductionImp::ReduceUnivariateLinear(unsigned int e) {
  QNTEPQuadraticEquation* q = subject(e);
  if (q == nullptr || !q->IsLinear() || presentVariables(q, 1) != 1)
    return QNTEP_ER_NOT_REDUCED;
  unsigned int x = _aList[0];
  double a = q->GetLinear(x);
  double c = q->GetConstant();
  // Retired before fixVariable runs, which thereby leaves this equation alone.
  setStatus(e, QNTEP_ER_REMOVED);
  // Without a usable coefficient only the constant is left to judge; ReduceConstant then settles
  // the final status.
  if (std::fabs(a) <= smallCoefficient) {
    q->SetLinear(0.0, x);
    return ReduceConstant(e);
  }
  // 2*x - 6 = 0 gives a = 2, c = -6 and the value 3. A coefficient of 1e-11 with a constant of
  // 1e300 overflows and is reported as inconsistent.
  double value = -c / a;
  if (!std::isfinite(value))
    return inconsistent(e, "ReduceUnivariateLinear");
  // The record comes before the tracing call, which prints whatever stands at _pTail.
  record(1, e, QNTEP_ER_UNIVARIATE_LINEAR, value)->variables[0] = x;
  fixVariable(x, value);
  Trace("ReduceUnivariateLinear");
  return QNTEP_ER_REDUCED;
}

int QNTEPEquationReductionImp::ReduceLinear(unsigned int e) {
  QNTEPQuadraticEquation* q = subject(e);
  if (q == nullptr || !q->IsLinear() || presentVariables(q, 2) != 2)
    return QNTEP_ER_NOT_REDUCED;
  unsigned int x0 = _aList[0], x1 = _aList[1];
  double a0 = q->GetLinear(x0), a1 = q->GetLinear(x1), c = q->GetConstant();
  // A variable is barred from elimination if it occurs in an equation that cannot take a linear
  // substitution; with both barred the equation stays.
  bool fixed0 = _aNotSubstitutable[x0] != 0, fixed1 = _aNotSubstitutable[x1] != 0;
  if (fixed0 && fixed1)
    return QNTEP_ER_NOT_REDUCED;
  // When either may go, the one with the larger coefficient does, so the factor -ao / ak stays at
  // 1 or below in magnitude; on a tie it is the second. When one is barred, the other goes
  // whatever its coefficient.
  bool eliminateFirst = fixed1 || (!fixed0 && std::fabs(a0) > std::fabs(a1));
  unsigned int xk = eliminateFirst ? x0 : x1, xo = eliminateFirst ? x1 : x0;
  double ak = eliminateFirst ? a0 : a1, ao = eliminateFirst ? a1 : a0;
  // With a vanishing divisor the equation has in effect fewer variables, so it is passed on to the
  // rule for one variable or for none.
  if (std::fabs(ak) <= smallCoefficient) {
    markChanged(e);
    if (std::fabs(ao) <= smallCoefficient) {
      q->SetLinear(0.0, x0);
      q->SetLinear(0.0, x1);
      return ReduceConstant(e);
    }
    q->Compress();
    return ReduceUnivariateLinear(e);
  }
  // Checked before anything is recorded or retired, so that no infinite or NaN factor spreads into
  // other equations.
  if (!std::isfinite(-c / ak) || !std::isfinite(-ao / ak))
    return inconsistent(e, "ReduceLinear");
  setStatus(e, QNTEP_ER_REMOVED);
  // 4*x0 + 2*x1 - 8 = 0 eliminates x0: the constant is 8 / 4 = 2 and the factor -2 / 4 = -0.5, so
  // x0 = -0.5*x1 + 2. The substitution below takes the same two numbers in the opposite order.
  record(1, e, QNTEP_ER_LINEAR, -c / ak, xo, -ao / ak)->variables[0] = xk;
  substituteVariable(xk, xo, -ao / ak, -c / ak);
  Trace("ReduceLinear");
  return QNTEP_ER_REDUCED;
}

int QNTEPEquationReductionImp::ReduceSumOfSquares(unsigned int e) {
  QNTEPQuadraticEquation* q = subject(e);
  unsigned int k = 0;
  if (q == nullptr || !q->IsQuadraticSummOnly(_aCoefficients, _aMarker, _aList, &k))
    return QNTEP_ER_NOT_REDUCED;
  // No squares at all: the equation is judged by its constant.
  if (k == 0)
    return ReduceConstant(e);
  double c = q->GetConstant();
  // A sum such as 2*x0^2 + 3*x1^2 = 0 holds only with every variable at 0, so one equation fixes
  // all k of them.
  if (std::fabs(c) < smallCoefficient) {
    setStatus(e, QNTEP_ER_REMOVED);
    std::vector<unsigned int> variables(_aList, _aList + k);
    std::sort(variables.begin(), variables.end());
    // A single record covers the whole group, since one constant expression is the value of each
    // of its variables.
    QNTEPERFixedVariable* r = record(k, e, QNTEP_ER_SUM_OF_SQUARES, 0.0);
    std::copy(variables.begin(), variables.end(), r->variables);
    for (unsigned int v : variables)
      fixVariable(v, 0.0);
    Trace("ReduceSumOfSquares");
    return QNTEP_ER_REDUCED;
  }
  // 2*x0^2 + 3*x1^2 + 1 = 0 gives 1 * 2 > 0: both sides of the sum push the same way and no real
  // point solves it. With -1 the product is negative, the equation has solutions and stays.
  // Testing one coefficient relies on IsQuadraticSummOnly accepting only squares of equal sign.
  if (c * _aCoefficients[_aList[0]] > 0.0)
    return inconsistent(e, "ReduceSumOfSquares");
  return QNTEP_ER_NOT_REDUCED;
}

int QNTEPEquationReductionImp::ReduceUnivariateQuadratic(unsigned int e) {
  QNTEPQuadraticEquation* q = subject(e);
  if (q == nullptr || presentVariables(q, 1) != 1)
    return QNTEP_ER_NOT_REDUCED;
  unsigned int x = _aList[0];
  double a = q->GetQuadratic(x, x), b = q->GetLinear(x), c = q->GetConstant();
  // Without its square the equation is linear; it is queued again so that pass A can take it.
  if (std::fabs(a) <= smallCoefficient) {
    q->SetQuadratic(0.0, x, x);
    markChanged(e);
    return QNTEP_ER_NOT_REDUCED;
  }
  double D = b * b - 4.0 * a * c;
  // A clearly negative discriminant leaves the equation in the system unchanged. Rounding noise
  // between -1e-12 and 0 passes and is raised to 0 below.
  if (D < -smallCoefficient)
    return QNTEP_ER_NOT_REDUCED;
  // x0 is the midpoint of the two roots and h half the distance between them: x^2 - 4 = 0 has D =
  // 16, x0 = 0 and h = 2.
  double x0 = b / (-2.0 * a);
  double h = std::fabs(std::sqrt(std::max(D, 0.0)) / (2.0 * a));
  // Two distinct roots are a choice, which is put off while another live equation might still
  // decide it. Roots within the precision of their midpoint count as one and are taken at once.
  if (h > _precision && _liveCount >= 2)
    return QNTEP_ER_NOT_REDUCED;
  setStatus(e, QNTEP_ER_REMOVED);
  // The start point picks the side: for x^2 - 4 = 0 a start of 1 gives 2 and a start of -1 gives
  // -2. A start exactly at the midpoint takes x0 - h.
  double root = h <= _precision ? x0 : (_aStartPoint[x] > x0 ? x0 + h : x0 - h);
  if (!std::isfinite(root))
    return inconsistent(e, "ReduceUnivariateQuadratic");
  record(1, e, QNTEP_ER_UNIVARIATE_QUADRATIC, root)->variables[0] = x;
  fixVariable(x, root);
  Trace("ReduceUnivariateQuadratic");
  return QNTEP_ER_REDUCED;
}

int QNTEPEquationReductionImp::RemoveTheSameOTT(unsigned int e) {
  QNTEPQuadraticEquation* q = subject(e);
  if (q == nullptr || presentVariables(q, 2) != 2)
    return QNTEP_ER_NOT_REDUCED;
  unsigned int x0 = _aList[0], x1 = _aList[1];
  // Two equations count as the same here when both pass IsOTT for the same pair of variables; no
  // coefficients are compared in this method.
  if (!q->IsOTT(x0, x1))
    return QNTEP_ER_NOT_REDUCED;
  int result = QNTEP_ER_NOT_REDUCED;
  // Searching only behind e means that the lowest-numbered equation of a set survives.
  for (unsigned int j = e + 1; j < _m; ++j) {
    QNTEPQuadraticEquation* other = _aStatus[j] == QNTEP_ER_ACTIVE ? quadratic(j) : nullptr;
    if (other == nullptr || !other->IsOTT(x0, x1))
      continue;
    removeAsDuplicate(e, j, "OTT");
    result = QNTEP_ER_REDUCED;
  }
  return result;
}

int QNTEPEquationReductionImp::RemoveTheSameUnivariateQuadratic(unsigned int e) {
  QNTEPQuadraticEquation* q = subject(e);
  if (q == nullptr || presentVariables(q, 1) != 1)
    return QNTEP_ER_NOT_REDUCED;
  // Copied out because listing the variables of other overwrites _aList.
  unsigned int x = _aList[0];
  double a = q->GetQuadratic(x, x), b = q->GetLinear(x), c = q->GetConstant();
  int result = QNTEP_ER_NOT_REDUCED;
  for (unsigned int j = e + 1; j < _m; ++j) {
    QNTEPQuadraticEquation* other = _aStatus[j] == QNTEP_ER_ACTIVE ? quadratic(j) : nullptr;
    if (other == nullptr || presentVariables(other, 1) != 1 || _aList[0] != x)
      continue;
    // The match is exact: equations that are multiples of each other or differ by rounding are
    // both kept.
    if (other->GetQuadratic(x, x) != a || other->GetLinear(x) != b || other->GetConstant() != c)
      continue;
    removeAsDuplicate(e, j, "univariate quadratic");
    result = QNTEP_ER_REDUCED;
  }
  return result;
}

// Equation other repeats equation kept, which stays.
void QNTEPEquationReductionImp::removeAsDuplicate(unsigned int kept, unsigned int other, char const* kind) {
  setStatus(other, QNTEP_ER_REMOVED);
  if (tracing())
    *pStream << "Equations " << kept + 1 << " and " << other + 1 << " are the same " << kind << "!" << std::endl;
}

// The duplicate rules over all equations. A duplicate of equation i has exactly i's
// variables, so only equations over the same variables are compared; and as being a
// duplicate is an equivalence, the first equation of each such group finds all of them.
void QNTEPEquationReductionImp::removeDuplicates(unsigned int mask) {
  bool sameOTT = mask & QNTEP_ER_SAME_OTT, sameUnivariate = mask & QNTEP_ER_SAME_UNIVARIATE_QUADRATIC;
  if (!sameOTT && !sameUnivariate)
    return;
  if (_m <= kFewEquations) {
    // The rules themselves, equation by equation: for a few equations the grouping below
    // costs more than the pairs it saves. They remove only active equations after the one
    // they start from, so none starts from the last active one or beyond.
    unsigned int end = 0;
    // Finds the last active equation, the bound for the loop below.
    for (unsigned int e = 0; e < _m; ++e)
      if (_aStatus[e] == QNTEP_ER_ACTIVE)
        end = e;
    for (unsigned int e = 0; e < end; ++e) {
      if (_aStatus[e] == QNTEP_ER_EMPTY)
        continue;
      if (sameOTT)
        RemoveTheSameOTT(e);
      if (sameUnivariate)
        RemoveTheSameUnivariateQuadratic(e);
    }
    return;
  }
  typedef std::tuple<unsigned int, unsigned int, unsigned int> PairKey;             // x0, x1, equation
  typedef std::tuple<unsigned int, double, double, double, unsigned int> UniKey;  // x, a, b, c, equation
  std::vector<PairKey> pairs;
  std::vector<UniKey> singles;
  for (unsigned int e = 0; e < _m; ++e) {
    // Equations that are no longer active are grouped too, as in the rules themselves; an active
    // one behind them can still be dropped as their repeat.
    QNTEPQuadraticEquation* q = _aStatus[e] != QNTEP_ER_EMPTY ? quadratic(e) : nullptr;
    if (q == nullptr)
      continue;
    unsigned int count = presentVariables(q);
    if (count == 2) {
      pairs.emplace_back(_aList[0], _aList[1], e);
    } else if (count == 1) {
      unsigned int x = _aList[0];
      double a = q->GetQuadratic(x, x), b = q->GetLinear(x), c = q->GetConstant();
      // NaN would also break the strict ordering that std::sort requires.
      if (!std::isnan(a) && !std::isnan(b) && !std::isnan(c))  // NaN equals nothing
        singles.emplace_back(x, a, b, c, e);
    }
  }
  if (pairs.size() < 2 && singles.size() < 2)
    return;  // no equation has a twin: the usual case of a small system
  // The equation number is the last part of each key, so within a run of equal keys the equations
  // stand in increasing order.
  std::sort(pairs.begin(), pairs.end());
  std::sort(singles.begin(), singles.end());
  // Each equation's position in its sorted list, and the end of the run of equal keys there.
  std::vector<unsigned int> pairGroup(_m, none), singleGroup(_m, none);
  std::vector<unsigned int> pairEnd = runEnds(pairs.size(), [&](size_t k) {
    return std::get<0>(pairs[k]) == std::get<0>(pairs[k - 1]) && std::get<1>(pairs[k]) == std::get<1>(pairs[k - 1]);
  });
  std::vector<unsigned int> singleEnd = runEnds(singles.size(), [&](size_t k) {
    UniKey const& s = singles[k];
    UniKey const& p = singles[k - 1];
    return std::get<0>(s) == std::get<0>(p) && std::get<1>(s) == std::get<1>(p) && std::get<2>(s) == std::get<2>(p) &&
           std::get<3>(s) == std::get<3>(p);
  });
  for (size_t k = 0; k < pairs.size(); ++k)
    pairGroup[std::get<2>(pairs[k])] = static_cast<unsigned int>(k);
  for (size_t k = 0; k < singles.size(); ++k)
    singleGroup[std::get<4>(singles[k])] = static_cast<unsigned int>(k);
  std::vector<unsigned char> pairDone(pairs.size(), 0), singleDone(singles.size(), 0);
  for (unsigned int i = 0; i < _m; ++i) {
    if (_aStatus[i] == QNTEP_ER_EMPTY)
      continue;
    unsigned int k = pairGroup[i];
    // Equations are visited in increasing order, so the first of a group that passes IsOTT becomes
    // the one to keep. One that fails leaves the group open for the next member to try.
    if (sameOTT && k != none && !pairDone[k]) {
      unsigned int x0 = std::get<0>(pairs[k]), x1 = std::get<1>(pairs[k]);
      if (quadratic(i)->IsOTT(x0, x1)) {
        // The members behind k have higher numbers than i, which matches the forward search of
        // RemoveTheSameOTT.
        for (unsigned int j = k + 1; j < pairEnd[k]; ++j) {
          unsigned int other = std::get<2>(pairs[j]);
          if (_aStatus[other] != QNTEP_ER_ACTIVE || !quadratic(other)->IsOTT(x0, x1))
            continue;
          removeAsDuplicate(i, other, "OTT");
        }
        for (unsigned int j = k; j < pairEnd[k]; ++j)
          pairDone[j] = 1;
      }
    }
    k = singleGroup[i];
    if (sameUnivariate && k != none && !singleDone[k]) {
      // Equal keys already mean equal variable and coefficients, so only the status is left to
      // check.
      for (unsigned int j = k + 1; j < singleEnd[k]; ++j) {
        unsigned int other = std::get<4>(singles[j]);
        if (_aStatus[other] != QNTEP_ER_ACTIVE)
          continue;
        removeAsDuplicate(i, other, "univariate quadratic");
      }
      for (unsigned int j = k; j < singleEnd[k]; ++j)
        singleDone[j] = 1;
    }
  }
}

void QNTEPEquationReductionImp::FixNotPresentedVariables() {
  if (_pSystem == nullptr)
    return;
  unsigned char* const occurs = _aOccurs;
  std::fill(occurs, occurs + _n, 0);
  for (unsigned int e = 0; e < _m; ++e) {
    QNTEPEquation const* equation = _pSystem->GetEquation(e);
    if (equation == nullptr)
      continue;
    if (equation->IsQuadratic() && equation->GetNumberOfVariables() <= _n) {
      // Marked term by term: neither a list nor its order is needed here.
      QNTEPQuadraticEquation const* q = static_cast<QNTEPQuadraticEquation const*>(equation);
      for (unsigned int k = 0; k < q->GetCount(); ++k) {
        QNTEPQuadraticEquation::term const& t = q->GetTerm(k);
        if (t.coeff == 0.0)  // absent; NaN counts as present
          continue;
        if (t.var1 != none)
          occurs[t.var1] = 1;
        if (t.var2 != none)
          occurs[t.var2] = 1;
      }
      continue;
    }
    unsigned int count = presentVariables(equation);
    for (unsigned int k = 0; k < count; ++k)
      occurs[_aList[k]] = 1;
  }
  for (unsigned int v = 0; v < _n; ++v) {
    if (occurs[v] || _aFixed[v])
      continue;
    // Such a variable keeps its start value. Index 0 merely fills the equation field, since no
    // equation produced this record.
    record(1, 0, QNTEP_ER_UNIVARIATE_LINEAR, _aStartPoint[v])->variables[0] = v;
    // Set directly rather than through fixVariable, as there is no equation to rewrite.
    _aFixed[v] = 1;
    if (tracing())
      *pStream << "Fixed not presented variable x" << v + 1 << " = " << _aStartPoint[v] << std::endl;
  }
}

void QNTEPEquationReductionImp::PrintSystem() const {
  for (unsigned int e = 0; e < _m; ++e) {
    if (_aStatus[e] != QNTEP_ER_ACTIVE && _aStatus[e] != QNTEP_ER_INCONSISTENT_EQUATION)
      continue;
    *pStream << "  eq" << e + 1 << " = ";
    _pSystem->GetEquation(e)->Write(*pStream);
    *pStream << std::endl;
  }
}

void QNTEPEquationReductionImp::Trace(char const* ruleName) const {
  // Describes the newest record, so a rule has to call this after record and before another
  // elimination.
  if (!tracing() || _pTail == nullptr)
    return;
  *pStream << ruleName << " (" << _pTail->equationIndex + 1 << ") : ";
  for (unsigned int i = 0; i < _pTail->count; ++i)
    *pStream << "x" << _pTail->variables[i] + 1 << (i + 1 < _pTail->count ? ", " : " ");
  *pStream << "= ";
  _pTail->expression->Write(*pStream);
  *pStream << std::endl;
  PrintSystem();
}

void QNTEPEquationReductionImp::InconsistentSystem(unsigned int e, char const* ruleName) {
  // The equation is compressed whether or not tracing is on, so the system does not depend on the
  // trace mode.
  QNTEPQuadraticEquation* q = quadratic(e);
  if (q != nullptr)
    q->Compress();
  if (!tracing())
    return;
  *pStream << "Inconsistent system : (eq" << e + 1 << ") 0 = ";
  _pSystem->GetEquation(e)->Write(*pStream);
  *pStream << std::endl << ruleName << std::endl;
}
