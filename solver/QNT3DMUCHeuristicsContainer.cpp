/*
 * Keeps the heuristics of a moving request in a fixed order and hands them out one at a time. The
 * stored entries serve as prototypes: a caller begins without a previous heuristic, gets a clone,
 * and passes it back with the same position variable to obtain the next one. The process's mask
 * and each entry's own usability test decide what is skipped.
 */
#include "solver/QNT3DMUCHeuristicsContainer.h"

#include "solver/QNT3DMUCHeuristic0.h"
#include "solver/QNT3DMUCHeuristic1.h"
#include "solver/QNT3DMUCHeuristicDC.h"
#include "solver/QNT3DMUCHeuristicDifferential.h"
#include "solver/QNT3DMUCHeuristicMain.h"
#include "solver/QNT3DMUCHeuristicRS.h"
#include "solver/QNT3DMUCHeuristicTree.h"
#include "solver/QNT3DMUCProcess.h"

template class ICVectorImp<QNT3DMUCHeuristic>;

QNT3DMUCHeuristicsContainer::QNT3DMUCHeuristicsContainer(QNT3DContextOptions& options, QNT3DMUCProcess& process)
    : heuristics_(10, 10), process_(process) {
  QNT3DMUCHeuristic* main = QNT3DCreateMUCHeuristicMain(options, process);
  heuristics_.Add(QNT3DCreateMUCHeuristic0(options, process));
  heuristics_.Add(QNT3DCreateMUCHeuristic1(options, process));
  // The container passes itself on while only two entries are in the list, so the constructor
  // called here must not rely on its contents.
  heuristics_.Add(QNT3DCreateMUCHeuristicTree(options, process, *this));
  heuristics_.Add(QNT3DCreateMUCHeuristicDC(options, process, *this));
  heuristics_.Add(QNT3DCreateMUCHeuristicRS(options, process));
  heuristics_.Add(main);
  heuristics_.Add(QNT3DCreateMUCHeuristicDifferential(options, process));
  // The second run of Main, with rotations, comes after the differential heuristic.
  heuristics_.Add(main);
}

QNT3DMUCHeuristicsContainer::~QNT3DMUCHeuristicsContainer() {
  unsigned int const count = heuristics_.Count();
  // The last entry repeats position 5 and must not be deleted twice.
  for (unsigned int i = 0; i + 1 < count; ++i) delete heuristics_[i];
  heuristics_.Flush(0);
}

QNT3DMUCHeuristic const* QNT3DMUCHeuristicsContainer::getEntry(unsigned int position) const {
  return position < heuristics_.Count() ? heuristics_[position] : nullptr;
}

QNT3DMUCHeuristic* QNT3DMUCHeuristicsContainer::getNextHeuristic(QNT3DGeometryCM const* geometry,
                                                                 QNT3DMUCHeuristic* previous,
                                                                 unsigned int& position) const {
  // Position advances only when a clone comes back: one taken from position 2 resumes the search
  // at 3, while a null previous tests the given position itself.
  if (previous != nullptr) {
    delete previous;
    ++position;
  }
  for (; position < heuristics_.Count(); ++position) {
    QNT3DMUCHeuristic const* entry = heuristics_[position];
    if (entry != nullptr && (entry->GetID() & process_.getMask()) != 0 && entry->CheckUsability(geometry) != 0)
      return entry->Clone();
  }
  // Also brings back a position that came in past the end, so the caller can compare it with the
  // count.
  position = heuristics_.Count();
  return nullptr;
}
