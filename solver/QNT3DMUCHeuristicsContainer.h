#ifndef QNT3DMUCHEURISTICSCONTAINER_H
#define QNT3DMUCHEURISTICSCONTAINER_H

#include "foundation/ICVectorImp.h"
#include "solver/QNT3DMUCHeuristic.h"

extern template class ICVectorImp<QNT3DMUCHeuristic>;

// Pointer vector of heuristics; Find compares by identity (QNT3DMUCHeuristic::operator==).
class ICVectorImp_QNT3DMUCHeuristic : public ICVectorImp<QNT3DMUCHeuristic> {
public:
  using ICVectorImp<QNT3DMUCHeuristic>::ICVectorImp;
};

// The fixed, ordered list of the heuristics of one moving request: 0, 1, Tree, DC, RS, Main,
// Differential and Main again (one object at positions 5 and 7), and the rule that picks the
// next enabled and usable one. The entries never run: every run works on a fresh clone.
class QNT3DMUCHeuristicsContainer {
public:
  QNT3DMUCHeuristicsContainer(QNT3DContextOptions& options, QNT3DMUCProcess& process);
  QNT3DMUCHeuristicsContainer(QNT3DMUCHeuristicsContainer const&) = delete;
  QNT3DMUCHeuristicsContainer& operator=(QNT3DMUCHeuristicsContainer const&) = delete;
  // Deletes every entry once (the last one repeats position 5).
  ~QNT3DMUCHeuristicsContainer();

  QNT3DMUCProcess& getMUCProcess() const { return process_; }
  // Deletes previous (then moves on by one), and answers a clone, owned by the caller, of the
  // first entry from position on that the process's mask enables and that can be used on the
  // geometry; null, with position at the number of entries, when none is left.
  QNT3DMUCHeuristic* getNextHeuristic(QNT3DGeometryCM const* geometry, QNT3DMUCHeuristic* previous,
                                      unsigned int& position) const;

  unsigned int getCount() const { return heuristics_.Count(); }
  QNT3DMUCHeuristic const* getEntry(unsigned int position) const;

private:
  ICVectorImp_QNT3DMUCHeuristic heuristics_;
  QNT3DMUCProcess& process_;
};

#endif
