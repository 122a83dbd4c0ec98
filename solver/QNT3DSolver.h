#ifndef QNT3DSOLVER_H
#define QNT3DSOLVER_H

#include <memory>

#include "model/QNT3DEquations.h"
#include "model/QNT3DResultCodes.h"
#include "solver/QNT3DSolution.h"

class CVectorImp_int;
class QNT3DCuttingDecomposer;
class QNT3DCM12var;
class QNT3DContextOptions;
class QNT3DGeometryCM;
class QNT3DMUCProcess;
class QNT3DSolutionJudge;
class QNT3DSolutionTrial;
class QNT3DTransformations;
class QNTEPProcessor;

// Solves one internal geometry into a solution: simplifies it, cuts off the rigid sets that
// hang on few simple constraints, splits the rest into biconnected parts, solves every part by
// a cascade of methods (translation only, the reduced degree-of-freedom model, the full
// twelve-variable model, each first on a rigidified copy), glues the parts' solutions and maps
// them back onto the caller's geometry. Also validates geometries and runs the diagnostics.
//
// Result codes: 0 solved, 1 error, 2 interrupted, 5 not solved, 6 inconsistent; inside the
// pipeline also 8 (converged, but the solution exceeds the discrepancy limit), 9 (a pattern
// of the reduced model cannot be placed) and 10 (method switched off by the branch mask).
class QNT3DSolver {
public:
  typedef QNT3DEquations::InterruptFunction InterruptFunction;

  // Which method solved the last geometry.
  enum Branch { BRANCH_NONE = 0, BRANCH_TRANSLATION = 1, BRANCH_DOF = 2, BRANCH_12VARS = 4 };
  // Beside the shared result codes.
  static constexpr int NOT_VALIDATED = 8;
  static constexpr int SWITCHED_OFF = 10;
  // Parts of more objects are not solved a second time as a whole when their first solution
  // moves far: the dense solve would cost too much.
  static constexpr unsigned int WHOLE_SYSTEM_LIMIT = 200;

  // What travels down the cascade for one part.
  struct SolverSettings {
    unsigned char useHR = 0;
    unsigned char skipHR = 0;
    unsigned char hrApplied = 0;
    unsigned char dofBranch = 0;
    unsigned char dofOnly = 0;
    unsigned char translationOnly = 0;
    unsigned char use6Vars = 1;
    // The processor's decomposition switch: off, on, or only for a well-constrained system.
    unsigned char useDecomposition = 1;
    unsigned char decompositionSolved = 0;
    // The part whose fit for a trial in place (QNT3DSolutionTrial::fits) the local frame has
    // found, and that fit: its validations need not look again. Null when none is known.
    QNT3DGeometryCM const* fitKnownFor = nullptr;
    bool fits = false;
  };

  // Diagnostic counters, in this order.
  struct StateNumber {
    unsigned int overdefinedConstraints = 0;
    unsigned int welldefinedObjects = 0;
    unsigned int underdefinedObjects = 0;
    unsigned int overdefinedObjects = 0;
    unsigned int welldefinedRigidSets = 0;
    unsigned int underdefinedRigidSets = 0;
    unsigned int overdefinedRigidSets = 0;
    void setZero() { *this = StateNumber(); }
  };

  // The options are borrowed; so is the moving process (may be null).
  QNT3DSolver(QNT3DContextOptions& options, QNT3DMUCProcess* mucProcess);
  QNT3DSolver(QNT3DSolver const&) = delete;
  QNT3DSolver& operator=(QNT3DSolver const&) = delete;
  virtual ~QNT3DSolver();

  void clear_solver();
  int solveGeometry(QNT3DGeometryCM const* geometry);
  // geometry's solution is already sized for it.
  int solveSimplifiedGeometry(QNT3DGeometryCM* geometry, QNT3DSolution& solution);
  int solveGeometryByAllMethods(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy,
                                QNT3DSolution& solution);
  int solveByStrongHR(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy, QNT3DSolution& solution);
  int solveByTranslationOnly(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy,
                             QNT3DSolution& solution);
  int solveByDOFRR(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy, QNT3DSolution& solution);
  int solveBy12vars(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy, QNT3DSolution& solution);
  // The twelve-variable method without the processor's decomposition; 10 when the method is
  // switched off or solves without decomposition anyway.
  int solveBy12varsWhole(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy,
                         QNT3DSolution& solution);
  // Ends a cascade that kept only solutions moving farther than warranted: the nearest of them
  // and of the whole-system twelve-variable solve, each also carried along the constraints
  // towards the start.
  int settleNearest(QNT3DGeometryCM* part, QNT3DSolutionJudge& judge, SolverSettings& settings, double& discrepancy,
                    QNT3DSolution& solution);
  int offerAboutOrigin(QNT3DGeometryCM* part, QNT3DSolutionJudge& judge, SolverSettings& settings, double& discrepancy,
                       QNT3DSolution& solution);
  int takeSolution(unsigned int branch);
  int takeNearest(QNT3DSolutionJudge const& judge, double& discrepancy, QNT3DSolution& solution);
  bool keepNearest(QNT3DGeometryCM const& part, QNT3DSolutionJudge& judge, QNT3DSolution const& solution,
                   double discrepancy, unsigned int branch) const;
  // One method (its bit of the decomposition mask: 1, 2 or 4) with its decomposition passes.
  int solveGeometryByMethods(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy,
                             QNT3DSolution& solution, unsigned int methodBit);
  int runDoSolveGeometry(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy,
                         QNT3DSolution& solution);
  int doSolveGeometry(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy, QNT3DSolution& solution,
                      unsigned char& converged);

  // Moving under constraints: moves the items (objects, then rigid sets after the object count)
  // by their motions, paired by position, and moves the rest so that the constraints hold; the
  // result is left in the solution. convRotToTrans is handed to every heuristic. 0 moved, 1 error
  // or no moving process, 2 interrupted, 5 not moved, 6 inconsistent, 8 a move that fails its
  // validation.
  int solveMUC(QNT3DGeometryCM const* geometry, CVectorImp_int& ids, QNT3DTransformations* transformations,
               unsigned char convRotToTrans);
  // Splits a simplified geometry by the moving-aware biconnected decomposition; 5 when the glued
  // parts fail validation.
  int solveMUCsimplifiedGeometry(QNT3DGeometryCM* geometry, CVectorImp_int& ids,
                                 QNT3DTransformations* transformations, unsigned char convRotToTrans,
                                 QNT3DSolution& solution);
  // Runs the heuristics that mask enables on one geometry, in the container's order, until one
  // gives a valid move; solution is untouched for an empty id list.
  int solveMUCsubgeometry(QNT3DGeometryCM* geometry, CVectorImp_int& ids, QNT3DTransformations* transformations,
                          unsigned int mask, unsigned char convRotToTrans, QNT3DSolution& solution);
  QNT3DMUCProcess* getMUCProcess() const { return mucProcess_; }
  // The items of whole that a part of it holds, in the part's numbering and each with its own
  // motion (an item the part does not hold leaves with its motion); itemSets and partSets get
  // each kept item's rigid set in whole and in the part. False when a list cannot grow.
  static bool translateItemsIntoPart(QNT3DGeometryCM const& whole, QNT3DGeometryCM const& part,
                                     CVectorImp_int const& ids, QNT3DTransformations const& transformations,
                                     CVectorImp_int& partIds, QNT3DTransformations& partMotions,
                                     CVectorImp_int& itemSets, CVectorImp_int& partSets);

  QNT3DSolution const& getSolution() const { return solution_; }
  unsigned int getSolutionBranch() const { return solutionBranch_; }
  double getDiscrepancy() const { return discrepancy_; }
  bool updateGeometry(QNT3DGeometryCM* geometry, QNT3DSolution const& solution) const;
  bool updateGeometry(QNT3DGeometryCM* geometry) const { return updateGeometry(geometry, solution_); }
  // Answers the previous callback.
  InterruptFunction setInterruptProc(InterruptFunction proc, void* data);
  QNT3DContextOptions& getContextOptions() const { return options_; }

  // No constraint above limit (every constraint is visited; those within get status 4); out,
  // when given, gets one value per constraint.
  bool validateGeometry(QNT3DGeometryCM& geometry, double limit, double* out) const;
  bool validateMUCsolution(QNT3DGeometryCM const* geometry, CVectorImp_int const& items,
                           QNT3DTransformations const& motions, QNT3DSolution const& solution) const;
  // Marks over-, under- and well-defined objects, rigid sets and over-defined constraints.
  bool runDiagnostics(QNT3DGeometryCM& geometry, StateNumber* counters) const;

private:
  // Raises solutionBranch_ to at least branch.
  void raiseBranch(unsigned int branch);
  // Whether the solution applies to the part and meets its constraints; the part is left as it
  // was (tried in place where it fits QNT3DSolutionTrial, else on a copy).
  bool validates(QNT3DGeometryCM& part, QNT3DSolution const& solution, bool& applied,
                 SolverSettings const& settings) const;
  // The same, told whether the part fits QNT3DSolutionTrial.
  bool validates(QNT3DGeometryCM& part, QNT3DSolution const& solution, bool& applied, bool fitsTrial) const;
  // The same in place, put back by a trial of the part.
  bool validates(QNT3DGeometryCM& part, QNT3DSolution const& solution, bool& applied,
                 QNT3DSolutionTrial& back) const;
  int solveCutParts(QNT3DCuttingDecomposer& cutter, QNT3DSolution& solution);
  // The cascade on a part moved near the origin when it lies far from it (QNT3DLocalFrame); an
  // answer that does not hold on the part where it lies is sought again there.
  int solveInLocalFrame(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy,
                        QNT3DSolution& solution);
  void settleCutGeometry(QNT3DGeometryCM const& geometry, QNT3DSolution& solution) const;
  bool solveByLeastSteps(QNT3DGeometryCM const& geometry, QNT3DSolution& solution) const;
  unsigned char dofOnly() const;
  // The heuristics that the options leave on.
  unsigned int enabledHeuristics() const;
  // The heuristics' loop of solveMUCsubgeometry on the process's working solution.
  int runHeuristics(QNT3DGeometryCM* geometry, QNT3DGeometryCM* preprocessed, CVectorImp_int const& ids,
                    QNT3DTransformations const& transformations, CVectorImp_int& workingIds,
                    QNT3DTransformations& workingMotions, unsigned int mask, unsigned char convRotToTrans);

  double discrepancy_;
  QNT3DSolution solution_;
  InterruptFunction interruptProc_;
  void* interruptData_;
  unsigned int solutionBranch_;
  QNT3DContextOptions& options_;
  QNT3DMUCProcess* mucProcess_;
  // 0 while the cascade tries the methods with their motions about the origin.
  unsigned char turnsAboutCentres_ = 1;
  // Made at the first model of a solve and run for every model after it, until the solve
  // ends: a geometry cut into thousands of tiny parts would otherwise make and free a
  // processor, its solver and their arrays for each of them.
  std::unique_ptr<QNTEPProcessor, void (*)(QNTEPProcessor*)> processor_;
  // The twelve-variable model, kept like the processor: each part's model is built in the
  // emptied equations of the part's before.
  std::unique_ptr<QNT3DCM12var> fullModel_;
  // The kept model set up for the part.
  QNT3DCM12var& keptFullModel(QNT3DGeometryCM* part, unsigned char translationOnly);
  // Frees the kept processor and model when a solve or a move ends, however it returns: their
  // arrays are sized for the largest model that they ran.
  class ProcessorRelease {
  public:
    explicit ProcessorRelease(QNT3DSolver& solver) : solver_(solver) {}
    ~ProcessorRelease();
    ProcessorRelease(ProcessorRelease const&) = delete;
    ProcessorRelease& operator=(ProcessorRelease const&) = delete;

  private:
    QNT3DSolver& solver_;
  };
};

#endif
