#ifndef STABILITYSLVS_H
#define STABILITYSLVS_H

#include <vector>

#include "StabilityProblem.h"

namespace stability {

// Solves the problem from the start with libslvs, for side-by-side figures: a line is a
// segment between two points, a plane a point and a segment along its normal. False when the
// solve fails; result then holds the start.
bool solveWithSlvs(Problem const& problem, std::vector<Object> const& start, std::vector<Object>& result);

}  // namespace stability

#endif
