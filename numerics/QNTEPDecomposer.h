#ifndef QNTEPDECOMPOSER_H
#define QNTEPDECOMPOSER_H

class QNTEPSystem;

// Results of the decomposer's operations.
enum QNTEPDecomposerResult : int {
  QNTEP_DECOMP_OK = 0,
  QNTEP_DECOMP_CANNOT_CREATE = 1,  // a subsystem could not be created
  QNTEP_DECOMP_NO_SYSTEM = 2,
  QNTEP_DECOMP_NOT_DECOMPOSED = 3,
  QNTEP_DECOMP_CANNOT_COPY = 4,  // an equation could not be copied over the subsystem's variables
  QNTEP_DECOMP_PENDING = 5,      // subsystems remain to be handed out
  QNTEP_DECOMP_EMPTY_SLOT = 6    // the bound system has an empty equation slot
};

// Splits a system, from which variables occur in which equations alone, into subsystems
// that can be solved one after the other: a maximum matching between equations and
// variables, the over-, well- and under-determined parts, and within each part its
// irreducible blocks, handed out in an order in which every block needs only variables of
// earlier ones. The bound system is read, never changed or owned; every subsystem handed out
// belongs to the caller.
class QNTEPDecomposer {
public:
  virtual ~QNTEPDecomposer();

  // A system with an equation wider than its variable space is refused like a null one.
  virtual int SetSystem(QNTEPSystem* system) = 0;
  virtual int Decompose() = 0;
  // n start values; they also initialise the global solution.
  virtual int SetStartPoint(double const* x) = 0;
  virtual int SetPriorityList(int const* priorities) = 0;
  // Before Decompose: a redundant variable, and every equation holding one, is left out of
  // the matching.
  virtual int SetRedundantVariables(bool const* redundant) = 0;
  virtual int GetSolution(double* x) = 0;
  // start and priorities need room for the subsystem's variables.
  virtual int GenerateFirstSubSystem(QNTEPSystem*& subsystem, double* start, int* priorities) = 0;
  // Stores the previous subsystem's solution, then hands out the next subsystem (null when
  // all have been handed out).
  virtual int GenerateNextSubSystem(double const* previousSolution, QNTEPSystem*& subsystem, double* start,
                                    int* priorities) = 0;
  // One subsystem of the whole part of the subsystem last handed out; the part's remaining
  // blocks are skipped.
  virtual int RegenerateSubSystem(QNTEPSystem*& subsystem, double* start, int* priorities) = 0;
  virtual int CopyToGlobalSolution(double const* solution) = 0;
  // After Decompose: true when every equation and every variable that occurs in one lies in
  // the well-determined part, so that every block is square.
  virtual bool IsWellConstrained() const = 0;
};

QNTEPDecomposer* CreateQNTEPDecomposer(QNTEPSystem* system);
void RemoveQNTEPDecomposer(QNTEPDecomposer* decomposer);

#endif
