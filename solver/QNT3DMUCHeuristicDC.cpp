/*
 * Spreads a move through a network of parts that share rigid sets. InitRS gives a set its motion
 * and activates the parts holding it; CalculateNet then moves active parts in turn. Proposals
 * gathered per shared set wait until no part is active, when the mean of one set's proposals is
 * written to the global solution and may activate parts again. The records are indexed by the
 * rigid set's global number and exist between CreateNetwork and DestroyNetwork.
 */
#include "solver/QNT3DMUCHeuristicDC.h"

#include <utility>

#include "foundation/QNT3x3Matrix.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeometryCM.h"
#include "solver/QNT3DMUCProcess.h"
#include "solver/QNT3DSolution.h"

QNT3DMUCHeuristicDC::dataRS::dataRS() : parts(10, 10, 1), proposingParts(10, 10, 1), proposedMotions(10) {}

QNT3DMUCHeuristicDC::QNT3DMUCHeuristicDC(QNT3DContextOptions& options, QNT3DMUCProcess& process,
                                         QNT3DMUCHeuristicsContainer const& container)
    : QNT3DMUCHeuristicTree(options, process, container), activeCount_(0), iterations_(0) {}

// Virtual dispatch inside a destructor reaches no further than this class, and the qualified name
// makes that explicit; the call also releases the base class's network.
QNT3DMUCHeuristicDC::~QNT3DMUCHeuristicDC() { QNT3DMUCHeuristicDC::DestroyNetwork(); }

QNT3DMUCHeuristic* QNT3DMUCHeuristicDC::Clone() const {
  return new QNT3DMUCHeuristicDC(getContextOptions(), getMUCProcess(), getHeurContainer());
}

int QNT3DMUCHeuristicDC::CreateNetwork(QNT3DGeometryCM* g) {
  // The base network goes first, since the loops below read its parts and their set numbering.
  int const result = QNT3DMUCHeuristicTree::CreateNetwork(g);
  if (result != SETTLED) return result;
  active_.assign(getGeoCount(), 0);
  activeCount_ = 0;
  records_.assign(g->getNbOfRigidSets(), dataRS());
  rsOrder_.resize(g->getNbOfRigidSets());
  for (unsigned int r = 0; r < rsOrder_.size(); ++r) rsOrder_[r] = r;
  for (unsigned int k = 0; k < getGeoCount(); ++k) {
    QNT3DGeometryCM const* part = getGeo(k);
    for (unsigned int s = 0; s < part->getNbOfRigidSets(); ++s) {
      int const global = getRSidx(k, s);
      // Inverts the numbering from part to whole: if set 4 of the whole occurs in parts 0 and 2,
      // its record lists {0, 2}. Local sets without a global number are skipped.
      if (global >= 0 && static_cast<unsigned int>(global) < records_.size())
        records_[static_cast<unsigned int>(global)].parts.Add(static_cast<int>(k));
    }
  }
  return SETTLED;
}

void QNT3DMUCHeuristicDC::DestroyNetwork() {
  records_.clear();
  rsOrder_.clear();
  active_.clear();
  activeCount_ = 0;
  QNT3DMUCHeuristicTree::DestroyNetwork();
}

int QNT3DMUCHeuristicDC::InitRS(unsigned int item, QNT3DTransformation const& motion) {
  QNT3DGeoRigidSet const* rigidSet = getMUCProcess().getRS(getMainGeometry(), item);
  if (rigidSet == nullptr || rigidSet->idx() < 0) return FAILED;
  // Needs CreateNetwork first: while the records are empty, ActivateRS returns without activating
  // a part.
  ActivateRS(rigidSet->idx());
  SetTr(rigidSet->idx(), motion);
  return SETTLED;
}

void QNT3DMUCHeuristicDC::ActivateRS(int rigidSet) {
  QNT3DSolution const* global = getGlobalSolution();
  if (global == nullptr || rigidSet < 0 || static_cast<unsigned int>(rigidSet) >= global->getNbTransfo() ||
      static_cast<unsigned int>(rigidSet) >= records_.size())
    return;
  CVectorImp_int const& parts = records_[static_cast<unsigned int>(rigidSet)].parts;
  for (unsigned int i = 0; i < parts.Count(); ++i) {
    unsigned int const part = static_cast<unsigned int>(parts[i]);
    // Skipping parts that are active already keeps activeCount_ equal to the number of nonzero
    // flags, on which the loop in CalculateNet depends.
    if (part >= active_.size() || active_[part] != 0) continue;
    active_[part] = 1;
    ++activeCount_;
  }
}

void QNT3DMUCHeuristicDC::DeactivateGeo(unsigned int part) {
  if (part >= active_.size() || active_[part] == 0) return;
  active_[part] = 0;
  --activeCount_;
}

unsigned char QNT3DMUCHeuristicDC::CheckIterations() {
  // The counter is compared before it grows: with 3 parts the first 30 calls return 1 and the next
  // returns 0. CalculateNet sets it back to zero.
  return iterations_++ < ITERATIONS_PER_PART * getGeoCount() ? 1 : 0;
}

int QNT3DMUCHeuristicDC::FindRSTransfo(int rigidSet, unsigned int part) const {
  if (rigidSet < 0 || static_cast<unsigned int>(rigidSet) >= records_.size()) return -1;
  CVectorImp_int const& proposing = records_[static_cast<unsigned int>(rigidSet)].proposingParts;
  for (unsigned int i = 0; i < proposing.Count(); ++i)
    if (proposing[i] == static_cast<int>(part)) return static_cast<int>(i);
  return -1;
}

void QNT3DMUCHeuristicDC::AddDelayedSolution(int rigidSet, unsigned int part, QNT3DTransformation const& motion) {
  if (part >= getGeoCount() || rigidSet < 0 || static_cast<unsigned int>(rigidSet) >= records_.size()) return;
  dataRS& record = records_[static_cast<unsigned int>(rigidSet)];
  int const position = FindRSTransfo(rigidSet, part);
  if (position >= 0) {
    // A part has one vote per set: its newer proposal replaces the older one. Entry i of
    // proposingParts and entry i of proposedMotions belong together.
    record.proposedMotions[static_cast<unsigned int>(position)] = motion;
    return;
  }
  record.proposingParts.Add(static_cast<int>(part));
  record.proposedMotions.Add(motion);
}

void QNT3DMUCHeuristicDC::SortRSs() {
  // Most shared sets first, ties by most proposals.
  auto before = [this](unsigned int a, unsigned int b) {
    dataRS const& x = records_[a];
    dataRS const& y = records_[b];
    return x.parts.Count() > y.parts.Count() ||
           (x.parts.Count() == y.parts.Count() && x.proposingParts.Count() > y.proposingParts.Count());
  };
  for (unsigned int i = 0; i < rsOrder_.size(); ++i)
    for (unsigned int j = i + 1; j < rsOrder_.size(); ++j)
      if (before(rsOrder_[j], rsOrder_[i])) std::swap(rsOrder_[i], rsOrder_[j]);
}

bool QNT3DMUCHeuristicDC::applyOneProposal(QNT3DTolerances const& tolerances) {
  unsigned int position = static_cast<unsigned int>(rsOrder_.size());
  while (position > 0 && records_[rsOrder_[position - 1]].proposingParts.Count() == 0) --position;
  if (position == 0) return false;
  // The scan runs from the back of the sorted order, so among the sets with proposals the one
  // shared by the fewest parts goes first.
  unsigned int const r = rsOrder_[position - 1];
  dataRS& record = records_[r];
  unsigned int const n = record.proposedMotions.Count();
  QNT3DTransformation mean(QNT3x3Matrix(0.0), QNTString(), 1);
  for (unsigned int i = 0; i < n; ++i) {
    mean.setMatrix(mean.getMatrix() + record.proposedMotions[i].getMatrix(), 1);
    mean.setVector(mean.getVector() + record.proposedMotions[i].getVector());
  }
  if (n > 1) {
    mean.setMatrix(mean.getMatrix() / static_cast<double>(n), 1);
    mean.setVector(mean.getVector() / static_cast<double>(n));
  }
  // A mean of rotations is in general no rotation: averaging the identity with a quarter turn
  // about z gives x and y columns of length 0.707. It is therefore normalized before being
  // compared or stored.
  mean.normalize(tolerances);
  QNT3DSolution const* global = getGlobalSolution();
  // A mean that hardly differs from the current global motion activates nothing, which is how the
  // iteration comes to rest.
  if (global != nullptr && r < global->getNbTransfo() && QNT3DCalcDifference((*global)[r], mean) > SAME_MOTION) {
    SetTr(static_cast<int>(r), mean);
    // Activates every part that holds the set, the proposers too, so the single proposer can be
    // switched off only afterwards.
    ActivateRS(static_cast<int>(r));
    // The only proposer follows its own proposal already.
    if (n == 1) DeactivateGeo(static_cast<unsigned int>(record.proposingParts[0]));
  }
  // Cleared whether or not the mean was used. Each call thus uses up one set's proposals, and
  // ApplyDelayedTransformation runs out of work in the end.
  record.proposingParts.Flush();
  record.proposedMotions.Flush();
  return true;
}

void QNT3DMUCHeuristicDC::ApplyDelayedTransformation(QNT3DTolerances const& tolerances) {
  // Proposals are applied until one of them makes a part move again.
  do {
    if (!applyOneProposal(tolerances)) return;
  } while (activeCount_ == 0);
}

int QNT3DMUCHeuristicDC::CalculateNet(QNT3DTolerances const& tolerances) {
  prepareProcess();
  iterations_ = 0;
  SortRSs();
  int result = SETTLED;
  unsigned int k = 0;
  unsigned int const parts = getGeoCount();
  while (activeCount_ != 0 && parts != 0) {
    if (isActive(k)) {
      result = MoveGeometry(k);
      if (result != SETTLED) break;
    }
    // Parts take turns, wrapping from the last to the first. If the delayed proposals activate
    // nothing either, the loop ends with the last result, SETTLED.
    k = k + 1 < parts ? k + 1 : 0;
    if (activeCount_ == 0) ApplyDelayedTransformation(tolerances);
  }
  return finishCalculation(result);
}

QNT3DMUCHeuristic* QNT3DCreateMUCHeuristicDC(QNT3DContextOptions& options, QNT3DMUCProcess& process,
                                             QNT3DMUCHeuristicsContainer const& container) {
  return new QNT3DMUCHeuristicDC(options, process, container);
}
