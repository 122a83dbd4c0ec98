#ifndef QNTEPEQUATIONREDUCTIONIMP_H
#define QNTEPEQUATIONREDUCTIONIMP_H

#include <cstddef>
#include <functional>
#include <queue>
#include <vector>

#include "numerics/QNTEPERFixedVariable.h"
#include "numerics/QNTEPEquationReduction.h"
#include "numerics/QNTEPWorkBlock.h"

class QNTEPEquation;
class QNTEPQuadraticEquation;

// Status of an equation of the working system.
enum QNTEPEREquationStatus : int {
  QNTEP_ER_EMPTY = 0,
  QNTEP_ER_ACTIVE = 1,
  QNTEP_ER_REMOVED = 2,
  QNTEP_ER_INCONSISTENT_EQUATION = 4
};

// The rules restart their pass from the first equation after every success. An equation
// that was looked at and has not changed since cannot start to apply, so each pass keeps the
// changed equations in an ordered queue and visits only those, smallest index first: the
// same equations in the same order as a full rescan, without the rescan. Every variable
// keeps the list of equations it occurs in, so fixing or substituting it touches only those.
class QNTEPEquationReductionImp : public QNTEPEquationReduction {
public:
  QNTEPEquationReductionImp();
  ~QNTEPEquationReductionImp() override;

  void SetSystem(QNTEPSystem* system) override;
  void SetSystemForSubstitutions(QNTEPSystem* system) override;
  void RemoveSystem() override;
  void SetStartPoint(double const* x) override;
  void SetPriority(int const* priorities) override;
  void GetPriority(int* priorities) override;
  void SetPrecision(double precision) override;
  QNTEPSystem* GetReductedSystem() override;
  QNTEPSystem* GetSubstitutedSystem() override;
  void GetStartPoint(double* x) override;
  unsigned int GetFixedVariables(unsigned int* variables) override;
  void ReturnFixedVariables(double* x) override;
  unsigned int GetCalculatedVariables(unsigned int* variables) override;
  void ReturnCalculatedVariables(double* x) override;
  int RunReduction(unsigned int mask, bool keep) override;

  // The rules; each takes an equation index and answers 0 success, 1 not applicable or
  // 4 inconsistent.
  int ReduceConstant(unsigned int e);
  int ReduceUnivariateLinear(unsigned int e);
  int ReduceLinear(unsigned int e);
  int ReduceSumOfSquares(unsigned int e);
  int RemoveTheSameOTT(unsigned int e);
  int RemoveTheSameUnivariateQuadratic(unsigned int e);
  int ReduceUnivariateQuadratic(unsigned int e);
  void FixNotPresentedVariables();

  int GetEquationStatus(unsigned int e) const { return e < _m ? _aStatus[e] : QNTEP_ER_EMPTY; }
  // The working clone, for callers that inspect a reduction step by step.
  QNTEPSystem* GetWorkingSystem() const { return _pSystem; }
  QNTEPERFixedVariable const* GetFirstRecord() const { return _pHead; }

private:
  // The equations waiting for a pass, lowest first; emptied, it keeps its room for the next
  // system.
  class Pending : public std::priority_queue<unsigned int, std::vector<unsigned int>, std::greater<unsigned int>> {
  public:
    void clear() { c.clear(); }
    void reserve(std::size_t count) { c.reserve(count); }
  };
  enum Pass { PASS_A = 0, PASS_B = 1 };

  void PrintSystem() const;
  void Trace(char const* ruleName) const;
  void InconsistentSystem(unsigned int e, char const* ruleName);
  int inconsistent(unsigned int e, char const* ruleName);

  QNTEPQuadraticEquation* subject(unsigned int e) const;
  QNTEPQuadraticEquation* quadratic(unsigned int e) const;
  // The present variables of an equation into _aList, sorted; a quadratic one is listed only
  // up to limit + 1 of them (the answer then, the list incomplete).
  unsigned int presentVariables(QNTEPEquation const* equation, unsigned int limit = 0xFFFFFFFFu);
  unsigned int presentVariablesOfWider(QNTEPEquation const* equation);
  bool substitutionsFit(QNTEPSystem const* system) const;
  void setStatus(unsigned int e, int status);
  void bindArrays();
  QNTEPERFixedVariable* record(unsigned int count, unsigned int e, unsigned int rule, double constant,
                               unsigned int linearVariable = 0xFFFFFFFFu, double linearCoefficient = 0.0);
  void startMove(unsigned int var);
  bool firstVisit(unsigned int e);
  void addOccurrence(unsigned int var, unsigned int e);
  void fixVariable(unsigned int var, double value);
  void substituteVariable(unsigned int var, unsigned int by, double a, double b);
  void dropSmallCoefficients(unsigned int e);

  // Change tracking of the passes.
  void markChanged(unsigned int e);
  void queueCompress(unsigned int e);
  void queue(Pass pass, unsigned int e);
  unsigned int nextPending(Pass pass);
  void queueAllActive(Pass pass);
  int runPassA(unsigned int mask, bool keep, bool withLinear, bool& succeeded);
  int runPassB(unsigned int mask, bool keep, unsigned int iteration, bool& succeeded);
  void compressChanged();
  void removeDuplicates(unsigned int mask);
  void removeAsDuplicate(unsigned int kept, unsigned int other, char const* kind);
  QNTEPSystem* copyOver(QNTEPSystem const* source, bool skipRemoved, bool trace);
  // The copy of the system to work on, made in the kept copy where it can be.
  QNTEPSystem* workingCopy(QNTEPSystem const& system);

  QNTEPSystem* _pSystem;  // _kept while a system is bound
  // The copy of the last system bound, kept for the next one to be copied into.
  QNTEPSystem* _kept;
  QNTEPSystem* _pSubstSystem;
  QNTEPERFixedVariable* _pHead;
  QNTEPERFixedVariable* _pTail;
  QNTEPERRecordPool _records;  // the room of the records from _pHead on
  int* _aStatus;
  unsigned int* _aList;
  bool* _aMarker;
  unsigned int* _aNotSubstitutable;
  double* _aCoefficients;
  unsigned int _n;
  unsigned int _m;
  double* _aStartPoint;
  double* _aCalculatedValues;
  int* _aCalculated;
  int* _aPriorities;
  double _precision;

  unsigned char* _aFixed;                             // per variable: determined by a record
  unsigned char* _aOccurs;                            // per variable: named by an equation
  unsigned int* _aMap;                                // per variable: its place in the reduced system
  // Per variable, the equations it may occur in, in the order they came: lists of nodes in
  // one pool, so that a system costs no allocation a variable.
  struct Occurrence {
    unsigned int equation;
    unsigned int next;
  };
  std::vector<Occurrence> _occurrences;
  unsigned int* _aFirstOccurrence;
  unsigned int* _aLastOccurrence;
  unsigned int* _stamp;                               // per equation, to visit each once per move
  unsigned int _stampValue;
  unsigned int _liveCount;                            // equations of status 1 or 4
  Pending _pending[2];
  unsigned char* _dirty[2];
  unsigned char* _sosSkipped;                         // last pass B visit did not try the sum of squares
  std::vector<unsigned int> _sosSkippedList;
  unsigned char* _toCompress;
  std::vector<unsigned int> _toCompressList;
  bool _allQueuedForLastEquation;
  QNTEPWorkBlock _arrays;  // the storage of the working arrays above
};

#endif
