#ifndef QNT3DEQUATIONINCIDENCE_H
#define QNT3DEQUATIONINCIDENCE_H

#include <vector>

class QNT3DEquations;

// The equations of a system that each equation variable occurs in. Fixing a variable in every
// equation substitutes its start value wherever it occurs and leaves the other equations as they
// are, so visiting only those equations gives the same system as visiting all of them, without
// the cost of (fixed variables) x (equations) when a large fixed body is fixed.
//
// The lists of the first update, which indexes nearly every equation, are packed in one block
// together with their bounds: a model is built for each of thousands of tiny parts, and every
// allocation counts. Equations indexed by later updates (a few fixations) get lists of their own.
class QNT3DEquationIncidence {
public:
  explicit QNT3DEquationIncidence(QNT3DEquations& system);

  // Indexes the equations appended since the last call.
  void update();
  // Whether the system holds any equation.
  bool hasEquations() const { return present_ > 0; }
  // Fixes the variable in each equation it occurs in (in equation order, indexed ones only);
  // false when the system refuses. An equation no longer holds a variable once it is fixed.
  bool fixEverywhere(unsigned int variable);
  // The same for first..last, both included.
  bool fixEverywhere(unsigned int first, unsigned int last);
  // The indexed equations that the variable occurs in, in equation order; valid until the next
  // call.
  std::vector<unsigned int> const& equationsOf(unsigned int variable) const;

private:
  // Calls add(variable, equation) for each variable below n of each equation not yet indexed,
  // in equation order.
  template <class Add>
  void gather(unsigned int n, Add add);
  void pack(unsigned int variables);
  // [begin, end) in store_ of the equations of a variable of the first update.
  unsigned int& begin(unsigned int variable) { return store_[2 * variable]; }
  unsigned int& end(unsigned int variable) { return store_[2 * variable + 1]; }
  unsigned int begin(unsigned int variable) const { return store_[2 * variable]; }
  unsigned int end(unsigned int variable) const { return store_[2 * variable + 1]; }

  QNT3DEquations& system_;
  unsigned int indexed_;
  unsigned int present_;
  // The variables seen by the updates so far.
  unsigned int variables_;
  // The variables of the first update; 0 until it has packed its lists.
  unsigned int spans_;
  bool packed_;
  // After the first update: the bounds of each of its variables (emptied when the variable is
  // fixed), its (variable, equation) entries, then each variable's equations in equation order.
  std::vector<unsigned int> store_;
  // Per variable: the equations of later updates.
  std::vector<std::vector<unsigned int> > later_;
  std::vector<unsigned int> buffer_;
  mutable std::vector<unsigned int> listed_;
};

#endif
