#ifndef SLVSSOLVE_H
#define SLVSSOLVE_H

// One Slvs_Solve of a group over the given arrays, for the libslvs side of the benchmarks.
// Built only where libslvs was found; the product never links it.
#include <cstring>  // the header's inline helpers use memset without including it

#include <slvs.h>

#include <vector>

namespace slvs {

// The solver's result code (SLVS_RESULT_OKAY when solved); the parameters hold the answer.
// With `failed`, room for every constraint to be named, though none is asked for.
inline int solve(std::vector<Slvs_Param>& params, std::vector<Slvs_Entity>& entities,
                 std::vector<Slvs_Constraint>& constraints, Slvs_hGroup group,
                 std::vector<Slvs_hConstraint>* failed = nullptr) {
  Slvs_System sys = {};
  sys.param = params.data();
  sys.params = static_cast<int>(params.size());
  sys.entity = entities.data();
  sys.entities = static_cast<int>(entities.size());
  sys.constraint = constraints.data();
  sys.constraints = static_cast<int>(constraints.size());
  if (failed != nullptr) {
    failed->assign(constraints.size() + 1, 0);
    sys.failed = failed->data();
    sys.faileds = static_cast<int>(failed->size());
  }
  sys.calculateFaileds = 0;
  Slvs_Solve(&sys, group);
  return sys.result;
}

}  // namespace slvs

#endif
