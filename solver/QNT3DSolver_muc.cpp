// The solver's moving entry: moves chosen items under constraints through the heuristics of the
// moving process, part by part of the moving-aware biconnected decomposition.
#include <memory>
#include <new>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTransformations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "solver/QNT3DBiconDecomposer.h"
#include "solver/QNT3DMUCHeuristicsContainer.h"
#include "solver/QNT3DMUCProcess.h"
#include "solver/QNT3DSimplifier.h"
#include "solver/QNT3DSolver.h"

namespace {

// The moving part may use every heuristic but DC; the parts it drags along only RS.
constexpr unsigned int MOVING_PART_HEURISTICS = 123;
constexpr unsigned int DRAGGED_PART_HEURISTICS = QNT3D_MUC_HEURISTIC_RS;
// Past this position of the container the second run of the main heuristic may rotate.
constexpr unsigned int LAST_TRANSLATION_ONLY_POSITION = 6;
// Bit of the options' norm scale that solveMUCsubgeometry clears while the heuristics run, unless
// the options ask for normalised moving equations.
constexpr uint32_t NORMALISE_EQUATIONS = 1;

// The rigid set of an item of g (objects first, then rigid sets); -1 when there is none.
int rigidSetOfItem(QNT3DGeometryCM const& g, int item) {
  int const objects = static_cast<int>(g.getNbOfObjects());
  if (item < 0) return -1;
  if (item < objects) return g.getObjectInt(static_cast<unsigned int>(item))->idxRigidSet();
  // With 5 objects and 3 rigid sets, item 6 gives set 1, while item 8 gives 3, which is past the
  // last set, and so -1.
  return item - objects < static_cast<int>(g.getNbOfRigidSets()) ? item - objects : -1;
}

// Linear search of the part for the set that carries this index in the whole geometry; -1 tells
// the callers that the part does not hold it.
int findRigidSetByGlobal(QNT3DGeometryCM const& part, int global) {
  for (unsigned int s = 0; s < part.getNbOfRigidSets(); ++s)
    if (part.getRigidSet(s)->idxGlobal() == global) return static_cast<int>(s);
  return -1;
}

int findObjectByGlobal(QNT3DGeometryCM const& part, int global) {
  for (unsigned int i = 0; i < part.getNbOfObjects(); ++i)
    if (part.getObjectInt(i)->idxGlobal() == global) return static_cast<int>(i);
  return -1;
}

// The motions that the first heuristic wrote for the items it took off the list. The later
// heuristics write whole solutions and know nothing of those items, so the motions are put back
// over their answer: a free-standing set keeps its requested motion, a fixed one the identity.
struct SettledMotions {
  // Parallel lists: motions[k] belongs to sets[k]. The sets are borrowed pointers, so the geometry
  // they come from has to outlive this record; the motions are copies.
  std::vector<QNT3DGeoRigidSet const*> sets;
  std::vector<QNT3DTransformation> motions;
};

// A set counts as held as soon as one of its objects takes part in a constraint.
bool isHeldSet(QNT3DGeometryCM const& g, int rigidSet) {
  for (unsigned int i = 0; i < g.getNbOfObjects(); ++i) {
    QNT3DGeomIntObject const* object = g.getObjectInt(i);
    if (object != nullptr && object->idxRigidSet() == rigidSet && object->getNbOfConstraints() > 0) return true;
  }
  return false;
}

// Finds the items that the heuristic removed by comparing its list before and after the run, and
// records the motion that the working solution holds for each one's rigid set.
void noteSettled(QNT3DMUCProcess const& process, QNT3DGeometryCM* g, CVectorImp_int const& before,
                 CVectorImp_int const& after, SettledMotions& settled) {
  QNT3DSolution const* working = process.getSolution();
  if (working == nullptr) return;
  // Items leave the list in place, so what is left is the list with gaps.
  unsigned int kept = 0;
  // Walks both lists in step. With before {4, 7, 9} and after {4, 9}, 4 matches and moves kept to
  // 1, 7 differs from 9 and is taken as settled, then 9 matches. This relies on the heuristic
  // keeping the order of the items it leaves.
  for (unsigned int i = 0; i < before.Count(); ++i) {
    if (kept < after.Count() && after[kept] == before[i]) {
      ++kept;
      continue;
    }
    QNT3DGeoRigidSet const* rigidSet = before[i] < 0 ? nullptr : process.getRS(g, static_cast<unsigned int>(before[i]));
    // A set without a place in the working solution has no motion to record.
    if (rigidSet == nullptr || rigidSet->idx() < 0 || static_cast<unsigned int>(rigidSet->idx()) >= working->getNbTransfo())
      continue;
    // A held set that was only asked to stay is the later heuristics' to place.
    if (!rigidSet->isFixed() && isHeldSet(*g, rigidSet->idx())) continue;
    settled.sets.push_back(rigidSet);
    // The motion is copied now because the next heuristic writes over the working solution.
    settled.motions.push_back((*working)[static_cast<unsigned int>(rigidSet->idx())]);
  }
}

// Has to run on a heuristic's answer before it is postprocessed and validated, so that the check
// sees the settled items' motions too.
void restoreSettled(QNT3DMUCProcess& process, SettledMotions const& settled) {
  for (std::size_t k = 0; k < settled.sets.size(); ++k) process.setTransformation(settled.sets[k], &settled.motions[k]);
}

}  // namespace

unsigned int QNT3DSolver::enabledHeuristics() const {
  return QNT3DMUCProcess::enabledHeuristics(options_.getMUCHeuristicMask());
}

// Simplifies the geometry together with the moved items, solves the simplified one, maps the
// answer back to g's rigid sets and finally checks it against the request as the caller gave it.
int QNT3DSolver::solveMUC(QNT3DGeometryCM const* g, CVectorImp_int& ids, QNT3DTransformations* transformations,
                          unsigned char convRotToTrans) {
  if (mucProcess_ == nullptr) return QNT3D_ERROR;
  ProcessorRelease const release(*this);
  mucProcess_->resetOKBranch(static_cast<QNT3DMUCBranch>(enabledHeuristics()));
  // A move that reached the later heuristics allowed rotations: each move decides afresh.
  mucProcess_->useTranslationOnly(-1);
  if (g == nullptr || g->getNbOfRigidSets() == 0 || transformations == nullptr) return QNT3D_ERROR;
  clear_solver();
  QNT3DGeometryCM simplified(g->getTolerances(), g->getContextOptions());
  QNT3DSimplifier simplifier;
  simplifier.setMethods(QNT3DSimplifier::ALL_METHODS | QNT3DSimplifier::MOVED_ITEMS);
  // The simplifier renumbers this copy; ids keeps the caller's numbering, which the final
  // validation against g needs.
  CVectorImp_int renumbered(ids);
  int result = simplifier.simplify(*g, simplified, &renumbered, transformations);
  // These two simplifier codes go back to the caller as they are, so they have to agree with the
  // solver's own result codes.
  if (result == QNT3DSimplifier::FAILED || result == QNT3DSimplifier::INCONSISTENT) {
    clear_solver();
    return result;
  }
  // Each motion belongs to the item at its position: an item that the simplification dropped
  // would pair the rest with the wrong motions.
  if (renumbered.Count() != ids.Count()) {
    clear_solver();
    return QNT3D_ERROR;
  }
  // A plain copy keeps the caller's numbering, so the original ids and solution_ serve directly
  // and nothing has to be mapped back.
  if (result == QNT3DSimplifier::PLAIN_COPY) {
    solution_.Init(&simplified);
    result = solveMUCsimplifiedGeometry(&simplified, ids, transformations, convRotToTrans, solution_);
  } else {
    // This answer is numbered by the simplified geometry's rigid sets; updateSolution carries it
    // over into solution_, which must first be sized for g.
    QNT3DSolution reduced;
    reduced.Init(&simplified);
    result = solveMUCsimplifiedGeometry(&simplified, renumbered, transformations, convRotToTrans, reduced);
    if (result == QNT3D_OK) {
      solution_.Init(g);
      result = simplifier.updateSolution(solution_, reduced);
    }
  }
  if (result != QNT3D_OK) {
    clear_solver();
    return result;
  }
  // The names come from the caller's geometry, since the solution may have been built for a
  // simplified one. The double bound keeps the index inside both lists.
  for (unsigned int k = 0; k < g->getNbOfRigidSets() && k < solution_.getNbTransfo(); ++k)
    solution_.SetTransfoName(k, g->getRigidSet(k)->numberedName());
  // Checked on the caller's geometry with the caller's items, so that an error in the
  // simplification or the mapping back shows as well. The solution is not cleared when this check
  // fails.
  return validateMUCsolution(g, ids, *transformations, solution_) ? QNT3D_OK : NOT_VALIDATED;
}

// Looks each item up by its index in the whole geometry and appends to the four output lists
// together, so that one position means the same item in all of them. The lists are not emptied
// first.
bool QNT3DSolver::translateItemsIntoPart(QNT3DGeometryCM const& whole, QNT3DGeometryCM const& part,
                                         CVectorImp_int const& ids, QNT3DTransformations const& transformations,
                                         CVectorImp_int& partIds, QNT3DTransformations& partMotions,
                                         CVectorImp_int& itemSets, CVectorImp_int& partSets) {
  int const objects = static_cast<int>(whole.getNbOfObjects());
  for (unsigned int k = 0; k < ids.Count(); ++k) {
    int const item = ids[k];
    int id = -1;
    int set = -1;
    if (item >= objects) {
      set = findRigidSetByGlobal(part, item - objects);
      // Part items are numbered like whole ones, objects before sets. If whole has 10 objects,
      // item 12 is its set 2; a part with 4 objects that holds it as set 1 gets item 5.
      if (set >= 0) id = static_cast<int>(part.getNbOfObjects()) + set;
    } else {
      id = findObjectByGlobal(part, item);
      if (id >= 0) set = part.getObjectInt(static_cast<unsigned int>(id))->idxRigidSet();
    }
    // An item that the part does not hold leaves with its motion, so that the rest stay paired.
    if (id < 0) continue;
    // A failure between two of these calls leaves the lists with different lengths, so the caller
    // must drop them all when this returns false.
    if (!partIds.Add(id) || !partMotions.Add(transformations[k]) || !itemSets.Add(rigidSetOfItem(whole, item)) ||
        !partSets.Add(set))
      return false;
  }
  return true;
}

// Solves the part with the moved items first, then gives its motions to the parts that share the
// moved rigid sets, solves the remaining parts as usual and glues everything into one solution.
int QNT3DSolver::solveMUCsimplifiedGeometry(QNT3DGeometryCM* g, CVectorImp_int& ids,
                                            QNT3DTransformations* transformations, unsigned char convRotToTrans,
                                            QNT3DSolution& solution) {
  // The intersection keeps a heuristic that the options switch off out of the run, even though the
  // part's mask names it.
  unsigned int const movingMask = enabledHeuristics() & MOVING_PART_HEURISTICS;
  QNT3DBiconDecomposer bicon;
  bicon.setGeometry(g);
  bicon.setMovingObjects(&ids);
  bicon.setMUC(1);
  // The geometry, the moved items and the moving mode have to be set before decompose(). When it
  // fails, gives a single part or is switched off in the options, the whole geometry is moved as
  // one part.
  bool const split = bicon.decompose() == 0;
  if (!split || !options_.getMUCBiconDecomposition() || bicon.getNbOfGeometries() <= 1)
    return solveMUCsubgeometry(g, ids, transformations, movingMask, convRotToTrans, solution);
  if (transformations == nullptr) return QNT3D_ERROR;
  unsigned int const count = bicon.getNbOfGeometries();
  QNT3DGeometryCM* const* parts = bicon.getGeometries();
  // The index of the part that carries the moved items; it is checked against the number of parts
  // before use.
  int const moving = bicon.getMucGeometryIdx();
  std::unique_ptr<QNT3DSolution[]> partSolutions(new (std::nothrow) QNT3DSolution[count]);
  if (!partSolutions || parts == nullptr || moving < 0 || static_cast<unsigned int>(moving) >= count ||
      parts[moving] == nullptr) {
    clear_solver();
    return QNT3D_ERROR;
  }
  QNT3DGeometryCM* movingPart = parts[moving];
  CVectorImp_int partIds(10, 10, 1);
  QNT3DTransformations partMotions(10);
  CVectorImp_int itemSets(10, 10, 1);  // each translated item's rigid set in g
  CVectorImp_int partSets(10, 10, 1);  // and in the moving part
  if (!translateItemsIntoPart(*g, *movingPart, ids, *transformations, partIds, partMotions, itemSets, partSets)) {
    clear_solver();
    return QNT3D_ERROR;
  }
  // This part goes first because the dragged parts below take their motions from its answer.
  // solution serves only as a scratch buffer here, hence the copy into partSolutions.
  int result = solveMUCsubgeometry(movingPart, partIds, &partMotions, movingMask, convRotToTrans, solution);
  if (result != QNT3D_OK) {
    clear_solver();
    return result;
  }
  partSolutions[moving] = solution;
  std::vector<double> discrepancies(count, 0.0);
  SolverSettings settings;
  settings.dofOnly = dofOnly();
  for (unsigned int k = 0; k < count; ++k) {
    if (static_cast<int>(k) == moving) continue;
    QNT3DGeometryCM* part = parts[k];
    // The rigid sets it shares with the moved items follow the moving part's motions.
    CVectorImp_int dragged(10, 10, 1);
    QNT3DTransformations draggedMotions(10);
    for (unsigned int i = 0; i < itemSets.Count(); ++i) {
      // An item's set is known by its index in g, its motion by its index in the moving part. If
      // set 7 of g is set 2 there and set 0 of this part, which has 5 objects, item 5 is dragged
      // with motion 2 of the moving part.
      int const set = findRigidSetByGlobal(*part, itemSets[i]);
      int const from = partSets[i];
      // Skips the moved sets that this part does not hold and those for which the moving part has
      // no motion.
      if (set < 0 || from < 0 || static_cast<unsigned int>(from) >= partSolutions[moving].getNbTransfo()) continue;
      if (!dragged.Add(static_cast<int>(part->getNbOfObjects()) + set) ||
          !draggedMotions.Add(partSolutions[moving][static_cast<unsigned int>(from)])) {
        clear_solver();
        return QNT3D_ERROR;
      }
    }
    // A part that shares a moved set must accept the motion already found for it; one that shares
    // none is free and goes through the ordinary cascade. Either way a single failing part ends
    // the whole move.
    if (dragged.Count() > 0) {
      result = solveMUCsubgeometry(part, dragged, &draggedMotions, enabledHeuristics() & DRAGGED_PART_HEURISTICS,
                                   convRotToTrans, solution);
      if (result == QNT3D_OK) partSolutions[k] = solution;
    } else {
      result = solveGeometryByAllMethods(part, settings, discrepancies[k], partSolutions[k]);
    }
    if (result != QNT3D_OK) {
      clear_solver();
      return result;
    }
  }
  // The part runs above used solution as their buffer, so it has to be sized for g again before
  // the parts are glued into it.
  solution.Init(g);
  if (bicon.resolve(partSolutions.get(), solution) != 0) return QNT3D_ERROR;
  // The parts were solved one by one; this is the check of the glued result against all
  // constraints and the full list of requested motions.
  return validateMUCsolution(g, ids, *transformations, solution) ? QNT3D_OK : QNT3D_NOT_SOLVED;
}

// Lends the moving process a fresh working solution, lets the heuristics fill it and takes it
// back. The process's former solution and the options' norm scale are put back afterwards.
int QNT3DSolver::solveMUCsubgeometry(QNT3DGeometryCM* g, CVectorImp_int& ids, QNT3DTransformations* transformations,
                                     unsigned int mask, unsigned char convRotToTrans, QNT3DSolution& solution) {
  clear_solver();
  if (ids.Count() == 0) return QNT3D_OK;
  if (g == nullptr || g->getNbOfRigidSets() == 0 || transformations == nullptr || mucProcess_ == nullptr)
    return QNT3D_ERROR;
  uint32_t const normFlags = options_.getNormScale();
  // This changes the shared options for the length of the run, so every return below must come
  // after the old flags are restored. Flags 3, for example, become 2.
  if (!options_.getNormMUCEquations()) options_.setNormScale(normFlags & ~NORMALISE_EQUATIONS);
  std::unique_ptr<QNT3DSolution> working(new (std::nothrow) QNT3DSolution());
  if (!working) {
    options_.setNormScale(normFlags);
    return QNT3D_ERROR;
  }
  working->Init(g);
  // From here the process holds the raw pointer, and previous must be handed back to it once the
  // heuristics are done.
  QNT3DSolution* const lent = working.release();
  QNT3DSolution* const previous = mucProcess_->replaceSolutions(lent);
  mucProcess_->setSolver(this);
  mucProcess_->setInterruptProc(interruptProc_, interruptData_);
  // The heuristics renumber and shorten their own lists; the request itself stays as it came.
  CVectorImp_int workingIds(ids);
  QNT3DTransformations workingMotions(*transformations);
  QNT3DGeometryCM* preprocessed = mucProcess_->preprocessGeometry(g, workingIds);
  int const result = runHeuristics(g, preprocessed, ids, *transformations, workingIds, workingMotions, mask,
                                   convRotToTrans);
  // Runs whatever the result was, and while the process still holds the working solution.
  mucProcess_->postprocessSolution(0, 1);
  // Ends the loan: the process gets its former solution again, and the one it held is now owned
  // here and freed on every return.
  std::unique_ptr<QNT3DSolution> answer(mucProcess_->replaceSolutions(previous));
  options_.setNormScale(normFlags);
  // Must come before the answer is copied, because solution can be the member solution_ itself, as
  // when solveMUC works on a plain copy.
  clear_solver();
  if (result != QNT3D_OK) return result;
  if (!answer) return QNT3D_ERROR;
  solution = *answer;
  return QNT3D_OK;
}

// The heuristics work on the preprocessed geometry with the working lists, while their answers are
// judged on g with the original ids and transformations.
int QNT3DSolver::runHeuristics(QNT3DGeometryCM* g, QNT3DGeometryCM* preprocessed, CVectorImp_int const& ids,
                               QNT3DTransformations const& transformations, CVectorImp_int& workingIds,
                               QNT3DTransformations& workingMotions, unsigned int mask, unsigned char convRotToTrans) {
  QNT3DMUCHeuristicsContainer container(options_, *mucProcess_);
  mucProcess_->useMask(mask);
  // This stays the result when the mask leaves no heuristic to run.
  int result = QNT3D_NOT_SOLVED;
  unsigned int position = 0;
  QNT3DMUCHeuristic* heuristic = nullptr;
  SettledMotions settled;
  while ((heuristic = container.getNextHeuristic(preprocessed, heuristic, position)) != nullptr) {
    if (heuristic->GetID() == QNT3D_MUC_HEURISTIC_MAIN && position > LAST_TRANSLATION_ONLY_POSITION)
      mucProcess_->useTranslationOnly(0);
    heuristic->SetConvRotToTransMode(convRotToTrans);
    bool const first = heuristic->GetID() == QNT3D_MUC_HEURISTIC_0;
    // Only this first heuristic's removals are recorded, so the list is copied for it alone.
    CVectorImp_int const before(first ? workingIds : CVectorImp_int(1, 10, 1));
    result = heuristic->SolveMUC(preprocessed, workingIds, &workingMotions);
    clear_solver();
    // Needed only when work is left over for later heuristics; if the first one solves everything,
    // its own answer already has these motions.
    if (first && result == QNT3D_NOT_SOLVED) noteSettled(*mucProcess_, preprocessed, before, workingIds, settled);
    if (result == QNT3D_OK) {
      QNT3DSolution* working = mucProcess_->getSolution();
      if (working == nullptr) {
        result = QNT3D_ERROR;
      } else {
        restoreSettled(*mucProcess_, settled);
        // Taken after the settled motions are back but before postprocessing, so that a rejected
        // answer can be returned to this state for the next heuristic.
        QNT3DSolution const saved(*working);
        mucProcess_->postprocessSolution(1, 0);
        if (validateMUCsolution(g, ids, transformations, *working)) {
          mucProcess_->addOKBranch(static_cast<QNT3DMUCBranch>(heuristic->GetID()));
        } else {
          // A heuristic that claims success but fails the validation counts as not solved, and the
          // loop goes on to the next one.
          result = QNT3D_NOT_SOLVED;
          *working = saved;
          mucProcess_->replaceSolutions(working);
        }
      }
    }
    // Only a valid move or an interruption stops the loop. After any other result, an error
    // included, the next heuristic is tried, and the last one's result is returned.
    if (result == QNT3D_OK || result == QNT3D_INTERRUPTED_CALCULATION) {
      // A heuristic that ends the loop is not handed back to the container through
      // getNextHeuristic, so it is deleted here.
      delete heuristic;
      break;
    }
  }
  return result;
}
