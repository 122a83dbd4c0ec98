#include "solver/QNT3DSolver.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "modelisation/QNT3DCM12var.h"
#include "modelisation/QNT3DCMDOFRR.h"
#include "numerics/QNTEPProcessor.h"
#include "solver/QNT3DBiconDecomposer.h"
#include "solver/QNT3DCuttingDecomposer.h"
#include "solver/QNT3DHeuristicRigidification.h"
#include "solver/QNT3DLocalFrame.h"
#include "solver/QNT3DMUCProcess.h"
#include "solver/QNT3DNearestSolution.h"
#include "solver/QNT3DSimplifier.h"
#include "solver/QNT3DSolutionJudge.h"
#include "solver/QNT3DSolutionTrial.h"

namespace {

constexpr double DISCREPANCY_LIMIT = 1.0;

bool satisfied(QNT3DGeometryCM const& g) { return std::fabs(g.calcDiscrepancy(1)) <= DISCREPANCY_LIMIT; }

// n zeros, on the stack for a small model's unknowns (a cut part has a handful); null for none,
// as an empty vector gives.
class SmallValues {
public:
  explicit SmallValues(unsigned int n) {
    if (n > LOCAL) large_.assign(n, 0.0);
    data_ = n == 0 ? nullptr : n > LOCAL ? large_.data() : local_;
  }
  SmallValues(SmallValues const&) = delete;
  SmallValues& operator=(SmallValues const&) = delete;
  double* data() { return data_; }

private:
  static constexpr unsigned int LOCAL = 32;
  double local_[LOCAL] = {};
  std::vector<double> large_;
  double* data_;
};

}  // namespace

QNT3DSolver::QNT3DSolver(QNT3DContextOptions& options, QNT3DMUCProcess* mucProcess)
    : discrepancy_(0.0),
      interruptProc_(nullptr),
      interruptData_(nullptr),
      solutionBranch_(BRANCH_NONE),
      options_(options),
      mucProcess_(mucProcess),
      processor_(nullptr, RemoveQNTEPProcessor) {}

QNT3DSolver::~QNT3DSolver() {
  clear_solver();
  // The process outlives the solver; what a move left in it goes with the solver.
  if (mucProcess_ != nullptr) mucProcess_->releaseDatas();
}

void QNT3DSolver::clear_solver() {
  discrepancy_ = 0.0;
  solutionBranch_ = BRANCH_NONE;
}

void QNT3DSolver::raiseBranch(unsigned int branch) { solutionBranch_ = std::max(solutionBranch_, branch); }

unsigned char QNT3DSolver::dofOnly() const { return ((~options_.getBranchMask()) & 7u) == 2u ? 1 : 0; }

QNT3DSolver::InterruptFunction QNT3DSolver::setInterruptProc(InterruptFunction proc, void* data) {
  InterruptFunction const previous = interruptProc_;
  interruptProc_ = proc;
  interruptData_ = data;
  return previous;
}

bool QNT3DSolver::updateGeometry(QNT3DGeometryCM* geometry, QNT3DSolution const& solution) const {
  return geometry != nullptr && geometry->applySolution(solution) != 0;
}

int QNT3DSolver::solveGeometry(QNT3DGeometryCM const* g) {
  ProcessorRelease const release(*this);
  clear_solver();
  if (g == nullptr || g->getNbOfRigidSets() == 0) return QNT3D_ERROR;
  if (g->getNbOfConstraints() == 0 || satisfied(*g)) {
    solution_.Init(g);
    return QNT3D_OK;
  }
  QNT3DGeometryCM simplified(g->getTolerances(), g->getContextOptions());
  QNT3DSimplifier simplifier;
  simplifier.setMethods(QNT3DSimplifier::ALL_METHODS);
  int result = simplifier.simplify(*g, simplified, nullptr, nullptr);
  bool const failed = result == QNT3DSimplifier::FAILED || result == QNT3DSimplifier::INCONSISTENT;
  bool const plainCopy = result == QNT3DSimplifier::PLAIN_COPY;
  // A solution mapped back from the simplified one is set up after its parts are solved, so
  // that it reuses the memory they freed.
  if (failed || plainCopy) solution_.Init(g);
  if (failed) {
    clear_solver();
    return result;
  }
  if (plainCopy) {
    result = solveSimplifiedGeometry(&simplified, solution_);
  } else {
    QNT3DSolution reduced;
    reduced.Init(&simplified);
    result = solveSimplifiedGeometry(&simplified, reduced);
    solution_.Init(g);
    if (result == QNT3D_OK) result = simplifier.updateSolution(solution_, reduced);
  }
  if (result != QNT3D_OK) {
    clear_solver();
    return result;
  }
  // The motions are named after g's sets, as Init named them, unless they came from the parts.
  bool const named = !plainCopy && simplifier.keepsMotionNames();
  for (unsigned int k = 0; !named && k < g->getNbOfRigidSets(); ++k)
    solution_.SetTransfoName(k, g->getRigidSet(k)->numberedName());
  return QNT3D_OK;
}

int QNT3DSolver::solveSimplifiedGeometry(QNT3DGeometryCM* g, QNT3DSolution& solution) {
  QNT3DCuttingDecomposer cutter;
  // One cut part at a time: each is built just before it is solved and freed right after.
  cutter.setBuildOnDemand(true);
  cutter.setGeometry(g);
  bool const cut = cutter.decompose() == 0;
  QNT3DGeometryCM* main = cut ? cutter.getGeometries()[0] : g;
  QNT3DBiconDecomposer bicon;
  bicon.setGeometry(main);
  bool const split = bicon.decompose() == 0;
  std::vector<QNT3DGeometryCM*> parts;
  if (split)
    parts.assign(bicon.getGeometries(), bicon.getGeometries() + bicon.getNbOfGeometries());
  else
    parts.push_back(main);
  std::vector<double> partDiscrepancies(parts.size(), 0.0);
  std::unique_ptr<QNT3DSolution[]> partSolutions(new (std::nothrow) QNT3DSolution[parts.size()]);
  if (!partSolutions) {
    clear_solver();
    return QNT3D_ERROR;
  }
  SolverSettings settings;
  settings.dofOnly = dofOnly();
  int const sortOrder = options_.getSubGeomSortOrder();
  std::vector<unsigned int> order(parts.size());
  for (unsigned int i = 0; i < order.size(); ++i) order[i] = i;
  if (sortOrder != 0) {
    int const sign = sortOrder == 2 ? 1 : -1;
    std::sort(order.begin(), order.end(), [&](unsigned int a, unsigned int b) {
      return sign * static_cast<long>(parts[a]->getNbOfConstraints()) <
             sign * static_cast<long>(parts[b]->getNbOfConstraints());
    });
  }
  for (unsigned int i : order) {
    int const result = solveInLocalFrame(parts[i], settings, partDiscrepancies[i], partSolutions[i]);
    if (result != QNT3D_OK) {
      clear_solver();
      return result;
    }
  }
  QNT3DSolution whole(main->getNbOfRigidSets(), main->getNbOfVariables(), main->getNbOfConstraints(),
                      main->getNbOfObjects());
  whole.Init(main);
  if (split) {
    if (bicon.resolve(partSolutions.get(), whole) != 0) {
      clear_solver();
      return QNT3D_ERROR;
    }
  } else {
    whole = partSolutions[0];
  }
  discrepancy_ = 0.0;
  for (unsigned int k = 0; k < main->getNbOfRigidSets(); ++k) {
    QNT3DGeoRigidSet const* r = main->getRigidSet(k);
    if (r->isFixed()) continue;
    int const target = cut ? r->idxGlobal() : r->idx();
    if (target >= 0 && static_cast<unsigned int>(target) < solution.getNbTransfo())
      solution[static_cast<unsigned int>(target)] = whole[k];
  }
  for (unsigned int i = 0; i < main->getNbOfObjects() && i < whole.getNbParams(); ++i) {
    int const global = main->getObjectInt(i)->idxGlobal();
    unsigned int const target = cut && global >= 0 ? static_cast<unsigned int>(global) : i;
    if (target < solution.getNbParams()) solution.setParamsOfObject(target, whole.getParamsOfObject(i));
  }
  solution.CopyVars(whole, main, cut ? 1 : 0);
  solution.CopyHelpPoints(whole, main, cut ? 1 : 0);
  if (cut) {
    int const result = solveCutParts(cutter, solution);
    if (result != QNT3D_OK) {
      clear_solver();
      return result;
    }
    settleCutGeometry(*g, solution);
  }
  for (double d : partDiscrepancies) discrepancy_ += d * d;
  discrepancy_ = std::sqrt(discrepancy_);
  return QNT3D_OK;
}

// The cut-off sets are solved one after the other, each against its neighbours as already
// moved, so the moves add up along a chain of them: a glued solution that moves farther than
// the violations warrant is compared with the whole geometry solved at once with the smallest
// steps, and the nearer kept (for geometries within the whole-system limit).
void QNT3DSolver::settleCutGeometry(QNT3DGeometryCM const& g, QNT3DSolution& solution) const {
  // The smallest steps' cost grows with the square of a chain's length.
  if (options_.getValidateDisable() || g.getNbOfObjects() > WHOLE_SYSTEM_LIMIT) return;
  QNT3DSolutionJudge judge(g);
  if (judge.nearEnough(solution, QNT3DSolutionJudge::GLUED_FACTOR)) return;
  judge.keep(solution, 0.0, 0);
  QNT3DSolution least(solution);
  if (solveByLeastSteps(g, least)) judge.keep(least, 0.0, 0);
  solution = judge.nearest();
}

// The twelve-variable model of the whole geometry solved from the start with the smallest
// steps; true when that solution meets every constraint.
bool QNT3DSolver::solveByLeastSteps(QNT3DGeometryCM const& g, QNT3DSolution& solution) const {
  QNT3DGeometryCM modelled(g);
  QNT3DCM12var model(&modelled, 0, options_);
  if (model.build() != 0) return false;
  std::vector<double> x(model.getVarsNumber(), 0.0);
  if (model.solveByLeastSteps(x.data(), interruptProc_, interruptData_) != 0) return false;
  if (model.fillSolution(solution, x.data(), 0) == 0) return false;
  QNT3DGeometryCM copy(g);
  return copy.applySolution(solution) != 0 && satisfied(copy);
}

int QNT3DSolver::solveCutParts(QNT3DCuttingDecomposer& cutter, QNT3DSolution& solution) {
  SolverSettings settings;
  settings.dofOnly = dofOnly();
  QNT3DSolution partSolution;
  for (unsigned int c = 1; c < cutter.getNbOfGeometries(); ++c) {
    if (cutter.updateAndFixCuttedGeometry(c, solution) != 0) return QNT3D_ERROR;
    QNT3DGeometryCM* part = cutter.cutPart(c);
    double partDiscrepancy = 0.0;
    int const result = solveInLocalFrame(part, settings, partDiscrepancy, partSolution);
    if (result != QNT3D_OK) return result;
    QNT3DGeoRigidSet const* cutSet = part->getRigidSet(0);
    if (cutSet == nullptr || cutSet->idxGlobal() < 0) return QNT3D_ERROR;
    solution[static_cast<unsigned int>(cutSet->idxGlobal())] = partSolution[0];
    for (unsigned int i = 0; i < cutSet->getNbOfObjects() && i < part->getNbOfObjects(); ++i) {
      QNT3DGeomIntObject const* object = part->getObjectInt(i);
      int const global = object->idxGlobal();
      if (!object->isFreeFormObject() || global < 0 || static_cast<unsigned int>(global) >= solution.getNbParams())
        continue;
      solution.setParamsOfObject(static_cast<unsigned int>(global), partSolution.getParamsOfObject(i));
    }
    solution.CopyHelpPoints(partSolution, part, 1);
    solution.CopyVars(partSolution, part, 1);
    discrepancy_ += partDiscrepancy * partDiscrepancy;
    cutter.releaseCutPart(c);
  }
  return QNT3D_OK;
}

int QNT3DSolver::solveGeometryByAllMethods(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy,
                                           QNT3DSolution& solution) {
  // No Init of the solution here: every method that solves initialises it from the geometry it
  // models, and a failed cascade's solution is not read.
  int const strongBranch = options_.getStrongHRBranch();
  // Reported when no method solves; a cascade whose every method is switched off has not solved.
  int failure = QNT3D_NOT_SOLVED;
  // A solution that validates but moves the objects farther than the violations warrant is
  // kept while the later methods look for a nearer one. Without validation nothing is compared:
  // a solution that does not meet the constraints would count as near.
  QNT3DSolutionJudge judge(*part);
  bool const judging = !options_.getValidateDisable();
  auto strongAt = [&](int branch, int& result) {
    if (strongBranch != branch) return false;
    result = solveByStrongHR(part, settings, discrepancy, solution);
    if (result == QNT3D_OK || result == QNT3D_INTERRUPTED_CALCULATION) return true;
    if (result != SWITCHED_OFF) failure = result;
    return false;
  };
  // True when the cascade ends with the method's result; inconsistency ends it only for the
  // methods that can tell, and only while no solution is kept.
  auto ends = [&](int result, unsigned int branch, bool inconsistencyEnds) {
    if (result == QNT3D_OK) {
      double const factor = branch == BRANCH_TRANSLATION && judge.turnable() ? QNT3DSolutionJudge::TRANSLATION_FACTOR
                                                                             : QNT3DSolutionJudge::WARRANT_FACTOR;
      if (!judging || judge.nearEnough(solution, factor)) {
        raiseBranch(branch);
        return true;
      }
      if (!keepNearest(*part, judge, solution, discrepancy, branch)) return false;
      takeNearest(judge, discrepancy, solution);
      return true;
    }
    if (result == QNT3D_INTERRUPTED_CALCULATION) return true;
    if (result != SWITCHED_OFF) failure = result;
    return inconsistencyEnds && result == QNT3D_INCONSISTENT && !judge.holds();
  };
  int result = SWITCHED_OFF;
  if (strongAt(1, result)) return result;
  result = solveByTranslationOnly(part, settings, discrepancy, solution);
  if (ends(result, BRANCH_TRANSLATION, false)) return result;
  if (!judge.holds() && strongAt(2, result)) return result;
  result = solveByDOFRR(part, settings, discrepancy, solution);
  if (ends(result, BRANCH_DOF, true)) return result;
  if (!judge.holds() && strongAt(3, result)) return result;
  result = solveBy12vars(part, settings, discrepancy, solution);
  if (ends(result, BRANCH_12VARS, true)) return result;
  if (judge.holds()) return settleNearest(part, judge, settings, discrepancy, solution);
  if (strongAt(4, result)) return result;
  if (judging && part->getNbOfObjects() <= WHOLE_SYSTEM_LIMIT) {
    result = offerAboutOrigin(part, judge, settings, discrepancy, solution);
    if (result == QNT3D_INTERRUPTED_CALCULATION) return result;
    if (judge.holds()) return takeNearest(judge, discrepancy, solution);
  }
  clear_solver();
  return failure;
}

// Every method has had its turn and none came near enough: the twelve-variable model once more
// on the whole system (its decomposed parts, solved apart, drift where the part is
// under-defined), then both turning methods about the origin; the solution that moves the
// objects least is kept.
int QNT3DSolver::settleNearest(QNT3DGeometryCM* part, QNT3DSolutionJudge& judge, SolverSettings& settings,
                               double& discrepancy, QNT3DSolution& solution) {
  if (part->getNbOfObjects() <= WHOLE_SYSTEM_LIMIT) {
    int result = solveBy12varsWhole(part, settings, discrepancy, solution);
    if (result == QNT3D_INTERRUPTED_CALCULATION) return result;
    if (result == QNT3D_OK) {
      if (judge.nearEnough(solution)) return takeSolution(BRANCH_12VARS);
      if (keepNearest(*part, judge, solution, discrepancy, BRANCH_12VARS)) return takeNearest(judge, discrepancy, solution);
    }
    result = offerAboutOrigin(part, judge, settings, discrepancy, solution);
    if (result == QNT3D_INTERRUPTED_CALCULATION) return result;
  }
  return takeNearest(judge, discrepancy, solution);
}

// The reduced and the twelve-variable method once more with every motion about the origin, the
// path they took before sets turned about their centres: it ends nearer in some parts, and
// solves some that the first path does not. 2 when interrupted, else 0; what solves is kept.
int QNT3DSolver::offerAboutOrigin(QNT3DGeometryCM* part, QNT3DSolutionJudge& judge, SolverSettings& settings,
                                  double& discrepancy, QNT3DSolution& solution) {
  turnsAboutCentres_ = 0;
  int result = solveByDOFRR(part, settings, discrepancy, solution);
  bool const near = result == QNT3D_OK && keepNearest(*part, judge, solution, discrepancy, BRANCH_DOF);
  if (!near && result != QNT3D_INTERRUPTED_CALCULATION) {
    result = solveBy12vars(part, settings, discrepancy, solution);
    if (result == QNT3D_OK) keepNearest(*part, judge, solution, discrepancy, BRANCH_12VARS);
  }
  turnsAboutCentres_ = 1;
  return result == QNT3D_INTERRUPTED_CALCULATION ? result : QNT3D_OK;
}

int QNT3DSolver::takeSolution(unsigned int branch) {
  raiseBranch(branch);
  return QNT3D_OK;
}

int QNT3DSolver::takeNearest(QNT3DSolutionJudge const& judge, double& discrepancy, QNT3DSolution& solution) {
  solution = judge.nearest();
  discrepancy = judge.nearestDiscrepancy();
  return takeSolution(judge.nearestBranch());
}

// A solution that moves farther than warranted is kept with the one carried from it along the
// constraints towards the start, when that one meets them. True when the nearest kept is then
// near enough.
bool QNT3DSolver::keepNearest(QNT3DGeometryCM const& part, QNT3DSolutionJudge& judge, QNT3DSolution const& solution,
                              double discrepancy, unsigned int branch) const {
  judge.keep(solution, discrepancy, branch);
  QNT3DNearestSolution const carrier(options_, interruptProc_, interruptData_);
  QNT3DSolution carried;
  if (carrier.carry(part, solution, judge.lever(), carried)) {
    QNT3DGeometryCM copy(part);
    if (copy.applySolution(carried) != 0 && satisfied(copy)) judge.keep(carried, discrepancy, branch);
  }
  return judge.nearestIsNearEnough();
}

int QNT3DSolver::solveByStrongHR(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy,
                                 QNT3DSolution& solution) {
  if (part == nullptr) return QNT3D_ERROR;
  std::unique_ptr<QNT3DHeuristicRigidification> strong(
      QNT3DCreateHeuristicRigidification(options_, QNT3DHeuristicRigidification::STRONG));
  if (!strong) return QNT3D_ERROR;
  QNT3DGeometryCM* reduced = runHR(part, strong.get());
  if (reduced == nullptr) return QNT3D_ERROR;
  int const methods = options_.getStrongHRMethod();
  int result = SWITCHED_OFF;
  auto mapBack = [&](unsigned int branch) {
    strong->getSolutionForInitGeometry(solution);
    solutionBranch_ = branch;
  };
  if (methods & 1) {
    result = solveByTranslationOnly(reduced, settings, discrepancy, solution);
    if (result == QNT3D_OK) mapBack(BRANCH_TRANSLATION);
    if (result == QNT3D_OK || result == QNT3D_INTERRUPTED_CALCULATION) return result;
  }
  if (methods & 2) {
    result = solveByDOFRR(reduced, settings, discrepancy, solution);
    if (result == QNT3D_OK) mapBack(BRANCH_DOF);
    if (result == QNT3D_OK || result == QNT3D_INTERRUPTED_CALCULATION || result == QNT3D_INCONSISTENT) return result;
  }
  if (methods & 4) {
    result = solveBy12vars(reduced, settings, discrepancy, solution);
    if (result == QNT3D_OK) mapBack(BRANCH_12VARS);
  }
  return result;
}

int QNT3DSolver::solveByTranslationOnly(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy,
                                        QNT3DSolution& solution) {
  if (part == nullptr) return QNT3D_ERROR;
  if (options_.getBranchMask() & 1u) return SWITCHED_OFF;
  settings.translationOnly = 1;
  return solveGeometryByMethods(part, settings, discrepancy, solution, 1);
}

int QNT3DSolver::solveByDOFRR(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy,
                              QNT3DSolution& solution) {
  if (part == nullptr) return QNT3D_ERROR;
  if (options_.getBranchMask() & 2u) return SWITCHED_OFF;
  settings.translationOnly = 0;
  settings.dofBranch = 1;
  int const result = solveGeometryByMethods(part, settings, discrepancy, solution, 2);
  settings.dofBranch = 0;
  return result;
}

int QNT3DSolver::solveBy12vars(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy,
                               QNT3DSolution& solution) {
  if (part == nullptr) return QNT3D_ERROR;
  if (options_.getBranchMask() & 4u) return SWITCHED_OFF;
  settings.translationOnly = 0;
  settings.dofBranch = 0;
  return solveGeometryByMethods(part, settings, discrepancy, solution, 4);
}

int QNT3DSolver::solveBy12varsWhole(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy,
                                    QNT3DSolution& solution) {
  if (part == nullptr) return QNT3D_ERROR;
  // Switched off, or the method has already solved the whole system.
  if ((options_.getBranchMask() & 4u) != 0 || (options_.getUseADMask() & 4u) != 0) return SWITCHED_OFF;
  settings.translationOnly = 0;
  settings.dofBranch = 0;
  settings.useDecomposition = QNTEP_DECOMP_OFF;
  settings.decompositionSolved = 0;
  return runDoSolveGeometry(part, settings, discrepancy, solution);
}

// A method whose mask bit skips the pass with the decomposition still decomposes a system
// that is well-constrained (every block square): solved block by block, a rigid truss costs
// about linear time instead of cubic, and no under-determined part is there to drift. Every
// other system is solved in that pass exactly as without the decomposition.
int QNT3DSolver::solveGeometryByMethods(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy,
                                        QNT3DSolution& solution, unsigned int methodBit) {
  bool const skipped = (options_.getUseADMask() & methodBit) != 0;
  settings.useDecomposition = skipped ? QNTEP_DECOMP_WHEN_WELL_CONSTRAINED : QNTEP_DECOMP_ON;
  settings.decompositionSolved = 0;
  int const result = runDoSolveGeometry(part, settings, discrepancy, solution);
  if (result != NOT_VALIDATED || !settings.decompositionSolved) return result;
  settings.useDecomposition = QNTEP_DECOMP_OFF;
  settings.decompositionSolved = 0;
  return runDoSolveGeometry(part, settings, discrepancy, solution);
}

bool QNT3DSolver::validates(QNT3DGeometryCM& part, QNT3DSolution const& solution, bool& applied,
                            SolverSettings const& settings) const {
  bool const fits = settings.fitKnownFor == &part ? settings.fits : QNT3DSolutionTrial::fits(part);
  return validates(part, solution, applied, fits);
}

bool QNT3DSolver::validates(QNT3DGeometryCM& part, QNT3DSolution const& solution, bool& applied,
                            bool fitsTrial) const {
  if (fitsTrial) {
    QNT3DSolutionTrial trial(part);
    return validates(part, solution, applied, trial);
  }
  QNT3DGeometryCM copy(part);
  applied = copy.applySolution(solution) != 0;
  return applied && (options_.getValidateDisable() || satisfied(copy));
}

bool QNT3DSolver::validates(QNT3DGeometryCM& part, QNT3DSolution const& solution, bool& applied,
                            QNT3DSolutionTrial& back) const {
  applied = part.applySolution(solution) != 0;
  bool const valid = applied && (options_.getValidateDisable() || satisfied(part));
  back.restore();
  return valid;
}

int QNT3DSolver::runDoSolveGeometry(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy,
                                    QNT3DSolution& solution) {
  settings.hrApplied = 0;
  settings.useHR = 1;
  settings.skipHR = 0;
  unsigned char converged = 1;
  discrepancy = std::fabs(part->calcDiscrepancy(0));
  if (discrepancy <= DISCREPANCY_LIMIT) {
    solution.Init(part);
    return QNT3D_OK;
  }
  auto withoutRigidification = [&]() {
    settings.useHR = settings.hrApplied = settings.skipHR = 0;
    converged = 1;
    return doSolveGeometry(part, settings, discrepancy, solution, converged);
  };
  int result = doSolveGeometry(part, settings, discrepancy, solution, converged);
  if (result != QNT3D_OK && !settings.hrApplied) return result;
  bool applied = false;
  if (result != QNT3D_OK) {
    result = withoutRigidification();
  } else if (settings.hrApplied) {
    if (validates(*part, solution, applied, settings)) return QNT3D_OK;
    result = withoutRigidification();
  }
  if (result != QNT3D_OK) return result;
  if (validates(*part, solution, applied, settings)) return QNT3D_OK;
  if (!applied) return QNT3D_ERROR;
  return converged ? NOT_VALIDATED : QNT3D_NOT_SOLVED;
}

int QNT3DSolver::doSolveGeometry(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy,
                                 QNT3DSolution& solution, unsigned char& converged) {
  std::unique_ptr<QNT3DHeuristicRigidification> rigidification;
  std::unique_ptr<QNT3DGeometryCM> copy;
  QNT3DGeometryCM* modelled = part;
  if (settings.useHR) {
    settings.hrApplied = settings.skipHR = 0;
    // Spares two copies of the part that both methods would refuse.
    if (QNT3DHRMayReduce(*part))
      rigidification.reset(QNT3DCreateHeuristicRigidification(options_, QNT3DHeuristicRigidification::CYCLES));
  }
  if (rigidification) {
    copy.reset(new (std::nothrow) QNT3DGeometryCM(*part));
    QNT3DGeometryCM* reduced = copy ? runHR(copy.get(), rigidification.get()) : nullptr;
    if (reduced == nullptr) {
      copy.reset(new (std::nothrow) QNT3DGeometryCM(*part));
      rigidification->setMethod(QNT3DHeuristicRigidification::TWO_STEP);
      reduced = copy ? runHR(copy.get(), rigidification.get()) : nullptr;
    }
    if (reduced != nullptr) {
      modelled = reduced;
      settings.hrApplied = 1;
    } else {
      copy.reset();
    }
  }
  QNT3DEquations::Tuner tuner;
  tuner.decomposition = settings.useDecomposition;
  if (!processor_)
    processor_.reset(CreateQNTEPProcessor(nullptr, interruptProc_, interruptData_, QNTEP_PROCESSOR_NORMAL));
  tuner.processor = processor_.get();
  // On the stack: a model is built for each of thousands of cut parts.
  std::optional<QNT3DCMDOFRR> reduced;
  QNT3DCartesianModelisation* model = nullptr;
  if (settings.dofBranch) {
    reduced.emplace(modelled, settings.use6Vars, options_);
    reduced->setTurnsAboutCentres(turnsAboutCentres_);
    model = &*reduced;
    tuner.restrictedRun = settings.dofOnly ? 0 : 1;
  } else {
    QNT3DCM12var& full = keptFullModel(modelled, settings.translationOnly);
    full.setTurnsAboutCentres(turnsAboutCentres_);
    model = &full;
  }
  int result = model->build();
  if (result != 0) return result;
  solution.Init(modelled);
  SmallValues values(model->getVarsNumber());
  double* const x = values.data();
  result = model->solveSystemOfEquations(&tuner, x, &discrepancy, interruptProc_, interruptData_);
  settings.decompositionSolved = tuner.decompositionResult;
  if (result == 0)
    converged = 1;
  else if (result == QNT3D_NOT_SOLVED)
    converged = 0;
  else
    return result;
  if (model->fillSolution(solution, x, 0) == 0) return QNT3D_ERROR;
  if (settings.hrApplied) {
    rigidification->getSolutionForInitGeometry(solution);
    if (solution.getNbTransfo() == 0) return QNT3D_ERROR;
  }
  return QNT3D_OK;
}

QNT3DSolver::ProcessorRelease::~ProcessorRelease() {
  solver_.processor_.reset();
  solver_.fullModel_.reset();
}

QNT3DCM12var& QNT3DSolver::keptFullModel(QNT3DGeometryCM* part, unsigned char translationOnly) {
  if (fullModel_)
    fullModel_->rebind(part, translationOnly);
  else
    fullModel_.reset(new QNT3DCM12var(part, translationOnly, options_));
  return *fullModel_;
}

int QNT3DSolver::solveInLocalFrame(QNT3DGeometryCM* part, SolverSettings& settings, double& discrepancy,
                                   QNT3DSolution& solution) {
  QNT3DLocalFrame frame(part);
  if (!frame.isShifted()) return solveGeometryByAllMethods(part, settings, discrepancy, solution);
  // Only a part that fits a trial is moved in place.
  if (frame.isMovedInPlace()) {
    settings.fitKnownFor = frame.geometry();
    settings.fits = true;
  }
  int const result = solveGeometryByAllMethods(frame.geometry(), settings, discrepancy, solution);
  settings.fitKnownFor = nullptr;
  frame.restore();
  if (result != QNT3D_OK) return result;
  frame.toPart(solution);
  bool applied = false;
  // A part moved in place is back in the state the frame saved: the trial puts it back there
  // without saving it again.
  QNT3DSolutionTrial* const saved = frame.saved();
  bool const valid = saved != nullptr ? validates(*part, solution, applied, *saved)
                                      : validates(*part, solution, applied, false);
  if (valid) return QNT3D_OK;
  return solveGeometryByAllMethods(part, settings, discrepancy, solution);
}
