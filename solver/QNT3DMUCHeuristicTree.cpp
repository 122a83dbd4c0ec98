/*
 * Splits the geometry into parts and carries the requested motions from part to part.
 * CreateNetwork decomposes the geometry and orders the parts, InitRS records the requests in the
 * global solution, and CalculateNet walks the order backwards, then forwards. A part learns what
 * it must do by comparing the global solution with its own current one, and
 * PropagateTransformations writes back what it did, so parts sharing a rigid set influence one
 * another. The global solution is the process's working solution, borrowed by CreateNetwork and
 * returned by finishCalculation or DestroyNetwork.
 */
#include "solver/QNT3DMUCHeuristicTree.h"

#include <algorithm>
#include <new>

#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTransformations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeometryCM.h"
#include "solver/QNT3DBiconDecomposer.h"
#include "solver/QNT3DCuttingDecomposer.h"
#include "solver/QNT3DMUCHeuristicsContainer.h"
#include "solver/QNT3DMUCItems.h"
#include "solver/QNT3DMUCProcess.h"
#include "solver/QNT3DPartCopies.h"
#include "solver/QNT3DSolution.h"
#include "solver/QNT3DSolver.h"

namespace {

// Tree and DC never run inside a part.
constexpr unsigned int NETWORK_HEURISTICS = QNT3D_MUC_HEURISTIC_TREE | QNT3D_MUC_HEURISTIC_DC;
// The second run of Main (position 7) is not used on parts.
constexpr unsigned int LAST_PART_POSITION = 6;

QNT3DSolution* newSolutionFor(QNT3DGeometryCM const& part) {
  QNT3DSolution* solution = new (std::nothrow)
      QNT3DSolution(part.getNbOfRigidSets(), part.getNbOfVariables(), part.getNbOfConstraints(), part.getNbOfObjects());
  if (solution != nullptr) solution->Init(&part);
  return solution;
}

void deleteSolutions(std::vector<QNT3DSolution*>& solutions) {
  for (QNT3DSolution* solution : solutions) delete solution;
  solutions.clear();
}

}  // namespace

QNT3DMUCHeuristicTree::QNT3DMUCHeuristicTree(QNT3DContextOptions& options, QNT3DMUCProcess& process,
                                             QNT3DMUCHeuristicsContainer const& container)
    : QNT3DMUCHeuristic(options, process),
      mainGeometry_(nullptr),
      globalSolution_(nullptr),
      movedCount_(0),
      cuttingDecomposer_(nullptr),
      cutParts_(nullptr),
      nbCutParts_(0),
      biconDecomposer_(nullptr),
      biconParts_(nullptr),
      nbBiconParts_(0),
      container_(container),
      savedTranslationOnly_(-1),
      savedMask_(0) {}

QNT3DMUCHeuristicTree::~QNT3DMUCHeuristicTree() { QNT3DMUCHeuristicTree::DestroyNetwork(); }

QNT3DMUCHeuristic* QNT3DMUCHeuristicTree::Clone() const {
  return new QNT3DMUCHeuristicTree(getContextOptions(), getMUCProcess(), container_);
}

unsigned char QNT3DMUCHeuristicTree::CheckUsability(QNT3DGeometryCM const*) const { return 1; }

int QNT3DMUCHeuristicTree::SolveMUC(QNT3DGeometryCM* g, unsigned int item, QNT3DTransformation const* motion) {
  if (motion == nullptr) return FAILED;
  QNT3DMUCItems one(item, *motion);
  return solveItems(g, one.indices, one.motions);
}

int QNT3DMUCHeuristicTree::SolveMUC(QNT3DGeometryCM* g, CVectorImp_int& items, QNT3DTransformations* motions) {
  if (motions == nullptr) return FAILED;
  return solveItems(g, items, *motions);
}

int QNT3DMUCHeuristicTree::solveItems(QNT3DGeometryCM* g, CVectorImp_int const& items,
                                      QNT3DTransformations const& motions) {
  if (g == nullptr || motions.Count() < items.Count()) return FAILED;
  int result = CreateNetwork(g);
  for (unsigned int k = 0; result == SETTLED && k < items.Count(); ++k)
    result = items[k] < 0 ? FAILED : InitRS(static_cast<unsigned int>(items[k]), motions[k]);
  if (result != SETTLED) {
    DestroyNetwork();
    return result;
  }
  return CalculateNet(g->getTolerances());
}

// Parts share one numbering, cut parts first: with 3 cut parts and 2 biconnected ones, 0 to 2 are
// cut parts, 3 is biconParts_[0], 4 is biconParts_[1] and 5 gives null.
QNT3DGeometryCM* QNT3DMUCHeuristicTree::getGeo(unsigned int part) const {
  if (part < nbCutParts_) return cutParts_[part];
  if (part < getGeoCount()) return biconParts_[part - nbCutParts_];
  return nullptr;
}

QNT3DSolution* QNT3DMUCHeuristicTree::getCurrentSolution(unsigned int part) const {
  return part < currentSolutions_.size() ? currentSolutions_[part] : nullptr;
}

QNT3DSolution* QNT3DMUCHeuristicTree::getDeltaSolution(unsigned int part) const {
  return part < deltaSolutions_.size() ? deltaSolutions_[part] : nullptr;
}

// Turns a part's set number into the main geometry's number, negative if there is none. For a
// biconnected part this can take two steps: global index 4 names set 4 of cut part 0, and if that
// set has global index 9 the answer is 9. Without cut parts the first index is already the main
// one.
int QNT3DMUCHeuristicTree::getRSidx(unsigned int part, unsigned int s) const {
  QNT3DGeometryCM const* g = getGeo(part);
  QNT3DGeoRigidSet const* rigidSet = g == nullptr ? nullptr : g->getRigidSet(s);
  if (rigidSet == nullptr) return -1;
  int const index = rigidSet->idxGlobal();
  if (part < nbCutParts_ || nbCutParts_ == 0 || index < 0) return index;
  // A biconnected part was cut from cut part 0: its global index names a set of that part.
  QNT3DGeoRigidSet const* inCutPart = cutParts_[0]->getRigidSet(static_cast<unsigned int>(index));
  return inCutPart == nullptr ? -1 : inCutPart->idxGlobal();
}

bool QNT3DMUCHeuristicTree::isGlobalRigidSet(int rigidSet) const {
  return globalSolution_ != nullptr && rigidSet >= 0 &&
         static_cast<unsigned int>(rigidSet) < globalSolution_->getNbTransfo();
}

void QNT3DMUCHeuristicTree::SetTr(int rigidSet, QNT3DTransformation const& motion) {
  if (isGlobalRigidSet(rigidSet)) (*globalSolution_)[static_cast<unsigned int>(rigidSet)] = motion;
}

// Answers a place in order_, not a part number; getGeoCount() means that no ordered part holds the
// set.
unsigned int QNT3DMUCHeuristicTree::FindFirstGeoByRS(int rigidSet) const {
  for (unsigned int p = 0; p < order_.size(); ++p) {
    if (order_[p] < 0) continue;
    unsigned int const part = static_cast<unsigned int>(order_[p]);
    QNT3DGeometryCM const* g = getGeo(part);
    for (unsigned int s = 0; g != nullptr && s < g->getNbOfRigidSets(); ++s)
      if (getRSidx(part, s) == rigidSet) return p;
  }
  return getGeoCount();
}

int QNT3DMUCHeuristicTree::CreateNetwork(QNT3DGeometryCM* g) {
  DestroyNetwork();
  mainGeometry_ = g;
  if (g == nullptr) return FAILED;
  if (!decompose(*g)) return FAILED;
  // Four parts are enough for eight rigid sets (2 * 4 = 8) but not for nine. The test comes before
  // the working solution is borrowed.
  unsigned int const parts = getGeoCount();
  // Too few or too coarse parts: moving part by part would not pay.
  if (parts < 3 || 2 * parts < g->getNbOfRigidSets()) return NOT_SETTLED;
  // From here on the process is without its working solution; MoveGeometry lends it a part's delta
  // solution instead. DestroyNetwork undoes the exchange on the ways out that do not reach
  // finishCalculation.
  globalSolution_ = getMUCProcess().replaceSolutions(nullptr);
  if (globalSolution_ == nullptr) return FAILED;
  // The current solution adds up the motion a part has received so far; the delta solution takes
  // the outcome of a single solve.
  for (unsigned int k = 0; k < parts; ++k) {
    currentSolutions_.push_back(newSolutionFor(*getGeo(k)));
    deltaSolutions_.push_back(newSolutionFor(*getGeo(k)));
    if (currentSolutions_.back() == nullptr || deltaSolutions_.back() == nullptr) return FAILED;
  }
  movedCount_ = 0;
  order_.assign(parts, -1);
  SortGeos();
  return SETTLED;
}

bool QNT3DMUCHeuristicTree::decompose(QNT3DGeometryCM const& g) {
  cuttingDecomposer_ = new (std::nothrow) QNT3DCuttingDecomposer();
  biconDecomposer_ = new (std::nothrow) QNT3DBiconDecomposer();
  if (cuttingDecomposer_ == nullptr || biconDecomposer_ == nullptr) return false;
  cuttingDecomposer_->setMUC(1);
  cuttingDecomposer_->setGeometry(&g);
  // The biconnected decomposition works on cut part 0, or on the whole geometry if cutting gave
  // fewer than two parts. Finding nothing to split is no error: the count stays 0 and
  // CreateNetwork judges the total.
  QNT3DGeometryCM const* rest = &g;
  if (cuttingDecomposer_->decompose() == 0 && cuttingDecomposer_->getNbOfGeometries() >= 2) {
    nbCutParts_ = cuttingDecomposer_->getNbOfGeometries();
    cutParts_ = cuttingDecomposer_->getGeometries();
    rest = cutParts_[0];
  }
  biconDecomposer_->setMUC(0);
  biconDecomposer_->setGeometry(rest);
  if (biconDecomposer_->decompose() == 0 && biconDecomposer_->getNbOfGeometries() >= 2) {
    nbBiconParts_ = biconDecomposer_->getNbOfGeometries();
    biconParts_ = biconDecomposer_->getGeometries();
  }
  return true;
}

bool QNT3DMUCHeuristicTree::isPlaced(int part) const {
  for (int placed : order_) {
    if (placed < 0) return false;
    if (placed == part) return true;
  }
  return false;
}

// The record numbers biconnected parts from 0, hence the shift before isPlaced. A part already
// placed goes first, geometryA being asked before geometryB; if neither is placed, geometryB leads
// only when it holds a fixed rigid set.
int QNT3DMUCHeuristicTree::SelectFirstGeo(QNT3DDecomposer::ArtPoint const& record) const {
  int const a = record.geometryA;
  int const b = record.geometryB;
  if (isPlaced(static_cast<int>(nbCutParts_) + a)) return a;
  if (isPlaced(static_cast<int>(nbCutParts_) + b)) return b;
  QNT3DGeometryCM const* partB = b >= 0 ? getGeo(nbCutParts_ + static_cast<unsigned int>(b)) : nullptr;
  return partB != nullptr && QNT3DPartCopies::holdsFixedRigidSet(*partB) ? b : a;
}

bool QNT3DMUCHeuristicTree::placePart(int part, unsigned int& filled) {
  // A record that would place a part twice, or more parts than there are places, is ignored.
  if (part < static_cast<int>(nbCutParts_) || part >= static_cast<int>(getGeoCount()) || isPlaced(part)) return false;
  if (filled >= order_.size()) return false;
  order_[filled++] = part;
  return true;
}

void QNT3DMUCHeuristicTree::SortGeos() {
  unsigned int filled = 0;
  if (nbBiconParts_ == 0) {
    for (unsigned int i = 0; i < nbCutParts_ && i < order_.size(); ++i) order_[i] = static_cast<int>(i);
    return;
  }
  // With 3 cut parts and 2 biconnected ones, a single record joining 0 and 1, without fixed sets,
  // places parts 3 and 4, and cut parts 1 and 2 follow. The order is 3, 4, 1, 2, -1: the place
  // left over by cut part 0 stays negative, so readers of order_ must skip such entries.
  int const shift = static_cast<int>(nbCutParts_);
  QNT3DDecomposer::ArtPoint const* record = nullptr;
  while ((record = biconDecomposer_->GetNextArtPointbyRS(-1, record)) != nullptr) {
    int const first = SelectFirstGeo(*record);
    int const second = first == record->geometryA ? record->geometryB : record->geometryA;
    // Only the first record places both parts; later ones add the part not yet placed.
    placePart(shift + first, filled);
    placePart(shift + second, filled);
  }
  // Cut part 0 is represented by its biconnected parts.
  for (unsigned int i = 1; i < nbCutParts_ && filled < order_.size(); ++i) order_[filled++] = static_cast<int>(i);
}

int QNT3DMUCHeuristicTree::InitRS(unsigned int item, QNT3DTransformation const& motion) {
  QNT3DGeoRigidSet const* rigidSet = getMUCProcess().getRS(mainGeometry_, item);
  if (rigidSet == nullptr || rigidSet->idx() < 0) return FAILED;
  SetTr(rigidSet->idx(), motion);
  unsigned int const place = FindFirstGeoByRS(rigidSet->idx());
  // The backward pass must start at the farthest place a request needs: sets first found at places
  // 1 and 3 give movedCount_ 4. A set found in no part changes only the global solution.
  if (place < getGeoCount()) movedCount_ = std::max(movedCount_, place + 1);
  return SETTLED;
}

// Tells whether the part lags behind the global solution for this set, and by what motion. False
// means either that the set cannot be looked up or that the difference is within SAME_MOTION; in
// the second case motion has been overwritten all the same.
bool QNT3DMUCHeuristicTree::relativeMotion(unsigned int part, unsigned int s, QNT3DTransformation& motion) const {
  int const global = getRSidx(part, s);
  QNT3DSolution const* current = getCurrentSolution(part);
  if (!isGlobalRigidSet(global) || current == nullptr || s >= current->getNbTransfo()) return false;
  motion = QNT3DGetRelativeTransfo((*globalSolution_)[static_cast<unsigned int>(global)], (*current)[s]);
  return QNT3DCalcDifference(motion, identityTransformation()) > SAME_MOTION;
}

int QNT3DMUCHeuristicTree::MoveGeometry(unsigned int k) {
  QNT3DGeometryCM* part = getGeo(k);
  if (part == nullptr) return FAILED;
  CVectorImp_int items(10, 10, 1);
  QNT3DTransformations motions(10);
  for (unsigned int s = 0; s < part->getNbOfRigidSets(); ++s) {
    QNT3DTransformation relative;
    if (!relativeMotion(k, s, relative)) continue;
    // Item numbers count a part's objects first and its rigid sets after them: set 2 of a part
    // with 5 objects is item 7.
    items.Add(static_cast<int>(part->getNbOfObjects() + s));
    motions.Add(relative);
  }
  if (items.Count() == 0) {
    DeactivateGeo(k);
    return SETTLED;
  }
  if (CheckIterations() == 0) return NOT_SETTLED;
  QNT3DMUCProcess& process = getMUCProcess();
  // The heuristics work on the process's working solution, so the part's delta solution stands in
  // for it until the search is over.
  QNT3DSolution* previous = process.replaceSolutions(deltaSolutions_[k]);
  int result = NOT_SETTLED;
  unsigned int position = 0;
  QNT3DMUCHeuristic* heuristic = nullptr;
  // FAILED and NOT_SETTLED let the next heuristic try, while a settled result or an interruption
  // ends the search. After a settled result, a failure in PropagateTransformations is final.
  while ((heuristic = container_.getNextHeuristic(part, heuristic, position)) != nullptr &&
         position <= LAST_PART_POSITION) {
    unsigned char const flag = process.forHeuristicTree();
    process.setForHeuristicTree(1);
    int const r = heuristic->SolveMUC(part, items, &motions);
    process.setForHeuristicTree(flag);
    if (r == SETTLED) {
      result = PropagateTransformations(k);
      break;
    }
    if (r == INTERRUPTED) {
      result = INTERRUPTED;
      break;
    }
  }
  DeactivateGeo(k);
  process.replaceSolutions(previous);
  delete heuristic;
  return result;
}

int QNT3DMUCHeuristicTree::PropagateTransformations(unsigned int k) {
  QNT3DGeometryCM* part = getGeo(k);
  QNT3DSolution* current = getCurrentSolution(k);
  QNT3DSolution* delta = getDeltaSolution(k);
  if (part == nullptr || current == nullptr || delta == nullptr) return FAILED;
  // A part that cannot take its own solution would drift from the motions recorded for it.
  if (part->applySolution(*delta) == 0) return FAILED;
  for (unsigned int s = 0; s < part->getNbOfRigidSets(); ++s) {
    int const global = getRSidx(k, s);
    if (global < 0 || s >= current->getNbTransfo() || s >= delta->getNbTransfo()) continue;
    QNT3DTransformation& motion = (*current)[s];
    // The new step is multiplied onto what the part had done before. Delta then returns to the
    // identity, so that a later visit does not count the step twice.
    motion = (*delta)[s] * motion;
    (*delta)[s] = identityTransformation();
    // A shared set carries the motion on: once the global solution changes, relativeMotion finds
    // the other parts holding the set behind when their turn comes.
    if (isGlobalRigidSet(global) &&
        QNT3DCalcDifference((*globalSolution_)[static_cast<unsigned int>(global)], motion) > SAME_MOTION)
      AddDelayedSolution(global, k, motion);
  }
  return SETTLED;
}

int QNT3DMUCHeuristicTree::CalcGeometry(unsigned int k) {
  // Cut part 0 is moved through its biconnected parts.
  if (k == 0) return SETTLED;
  QNT3DGeometryCM* part = getGeo(k);
  QNT3DSolution* current = getCurrentSolution(k);
  if (part == nullptr || current == nullptr) return FAILED;
  unsigned int moved = 0;
  for (unsigned int s = 0; s < part->getNbOfRigidSets(); ++s) {
    QNT3DTransformation relative;
    if (!relativeMotion(k, s, relative)) continue;
    ++moved;
    // The lagging set goes straight to its global place, and current is set to match, so that
    // PropagateTransformations later adds only what the solver contributes.
    part->applyTransfoToRigidSet(s, relative);
    (*current)[s] = (*globalSolution_)[static_cast<unsigned int>(getRSidx(k, s))];
  }
  // What the part hangs on in cut part 0 is placed already.
  for (unsigned int s = 0; s < part->getNbOfRigidSets(); ++s)
    if (sharedWithCutPart0(part->getRigidSet(s)->idxGlobal())) part->getRigidSet(s)->setFixed(1);
  if (moved == 0) return SETTLED;
  QNT3DSolver* solver = getMUCProcess().getSolver();
  if (solver == nullptr) return NOT_SETTLED;
  int const result = solver->solveGeometry(part);
  if (result != SETTLED) return result;
  *deltaSolutions_[k] = solver->getSolution();
  return PropagateTransformations(k);
}

bool QNT3DMUCHeuristicTree::sharedWithCutPart0(int global) const {
  if (global < 0 || nbCutParts_ == 0) return false;
  QNT3DGeometryCM const* part0 = cutParts_[0];
  for (unsigned int r = 0; r < part0->getNbOfRigidSets(); ++r)
    if (part0->getRigidSet(r)->idxGlobal() == global) return true;
  return false;
}

// Main takes the value 0 as leave to use the full model inside the parts. The previous settings
// are kept because restoreProcess has to put them back after the walk.
void QNT3DMUCHeuristicTree::prepareProcess() {
  QNT3DMUCProcess& process = getMUCProcess();
  savedTranslationOnly_ = process.useTranslationOnly(0);
  savedMask_ = process.useMask(process.getMask() & ~NETWORK_HEURISTICS);
}

void QNT3DMUCHeuristicTree::restoreProcess() {
  QNT3DMUCProcess& process = getMUCProcess();
  process.useTranslationOnly(savedTranslationOnly_);
  process.useMask(savedMask_);
}

// Reached with every result of the walk, so the process gets its solution and settings back after
// a failure too. The pointer is cleared before DestroyNetwork, which would otherwise hand the
// solution over a second time.
int QNT3DMUCHeuristicTree::finishCalculation(int result) {
  getMUCProcess().replaceSolutions(globalSolution_);
  globalSolution_ = nullptr;
  DestroyNetwork();
  restoreProcess();
  return result;
}

int QNT3DMUCHeuristicTree::CalculateNet(QNT3DTolerances const&) {
  prepareProcess();
  int result = SETTLED;
  // With movedCount_ 3 this visits places 2, 1 and 0, carrying the requests towards the start of
  // the order. Either pass stops at the first result other than SETTLED.
  for (unsigned int p = movedCount_; p > 0 && result == SETTLED; --p)
    if (order_[p - 1] >= 0) result = MoveGeometry(static_cast<unsigned int>(order_[p - 1]));
  // Starting again at place 0 compares the parts already visited once more and moves them only if
  // later solves left them behind. Cut parts now go to the ordinary solver through CalcGeometry,
  // biconnected ones to the heuristics.
  for (unsigned int p = 0; p < order_.size() && result == SETTLED; ++p) {
    if (order_[p] < 0) continue;
    unsigned int const part = static_cast<unsigned int>(order_[p]);
    result = part >= nbCutParts_ ? MoveGeometry(part) : CalcGeometry(part);
  }
  return finishCalculation(result);
}

// Can be called at any stage, even twice, since empty lists and null pointers are passed over. The
// part arrays were obtained from the decomposers, so their pointers are dropped together with
// them.
void QNT3DMUCHeuristicTree::DestroyNetwork() {
  order_.clear();
  deleteSolutions(currentSolutions_);
  deleteSolutions(deltaSolutions_);
  if (globalSolution_ != nullptr) {
    getMUCProcess().replaceSolutions(globalSolution_);
    globalSolution_ = nullptr;
  }
  delete cuttingDecomposer_;
  cuttingDecomposer_ = nullptr;
  cutParts_ = nullptr;
  nbCutParts_ = 0;
  delete biconDecomposer_;
  biconDecomposer_ = nullptr;
  biconParts_ = nullptr;
  nbBiconParts_ = 0;
  movedCount_ = 0;
  mainGeometry_ = nullptr;
}

void QNT3DMUCHeuristicTree::DeactivateGeo(unsigned int) {}

unsigned char QNT3DMUCHeuristicTree::CheckIterations() { return 1; }

// Takes effect at once and ignores the part number: the next part compared with the global
// solution sees the new motion.
void QNT3DMUCHeuristicTree::AddDelayedSolution(int rigidSet, unsigned int, QNT3DTransformation const& motion) {
  SetTr(rigidSet, motion);
}

QNT3DMUCHeuristic* QNT3DCreateMUCHeuristicTree(QNT3DContextOptions& options, QNT3DMUCProcess& process,
                                               QNT3DMUCHeuristicsContainer const& container) {
  return new QNT3DMUCHeuristicTree(options, process, container);
}
