#ifndef QNT3DEQUATIONINCIDENCE_H
#define QNT3DEQUATIONINCIDENCE_H

#include <utility>
#include <vector>

class QNT3DEquations;

// The equations of a system that each equation variable occurs in. Fixing a variable in every
// equation substitutes its start value wherever it occurs and leaves the other equations as they
// are, so visiting only those equations gives the same system as visiting all of them, without
// the cost of (fixed variables) x (equations) when a large fixed body is fixed.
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
  // The indexed equations that the variable occurs in, in equation order.
  std::vector<unsigned int> const& equationsOf(unsigned int variable) const;

private:
  QNT3DEquations& system_;
  unsigned int indexed_;
  unsigned int present_;
  std::vector<std::vector<unsigned int> > equationsOf_;
  std::vector<unsigned int> buffer_;
  // (variable, equation) entries of one update, and the count per variable.
  std::vector<std::pair<unsigned int, unsigned int> > pairs_;
  std::vector<unsigned int> added_;
  std::vector<unsigned int> none_;
};

#endif
