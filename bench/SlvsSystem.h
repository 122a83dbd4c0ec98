#ifndef SLVSSYSTEM_H
#define SLVSSYSTEM_H

// A libslvs problem of free 3-D points and point-point distances, for side-by-side figures:
// fixed points go to a group that is not solved, everything else to the solved group. Handles
// are positions + 1, so reading a point back is two look-ups.
#include <vector>

#include "SlvsSolve.h"

namespace slvs {

class System {
public:
  Slvs_hEntity addPoint(double const p[3], bool fixed) {
    Slvs_hGroup const group = fixed ? kFixedGroup : kSolvedGroup;
    Slvs_hParam first = static_cast<Slvs_hParam>(params_.size()) + 1;
    for (unsigned int k = 0; k < 3; ++k) params_.push_back(Slvs_MakeParam(first + k, group, p[k]));
    Slvs_hEntity const h = static_cast<Slvs_hEntity>(entities_.size()) + 1;
    entities_.push_back(Slvs_MakePoint3d(h, group, first, first + 1, first + 2));
    return h;
  }

  void addDistance(Slvs_hEntity a, Slvs_hEntity b, double value) {
    Slvs_hConstraint const h = static_cast<Slvs_hConstraint>(constraints_.size()) + 1;
    constraints_.push_back(
        Slvs_MakeConstraint(h, kSolvedGroup, SLVS_C_PT_PT_DISTANCE, SLVS_FREE_IN_3D, value, a, b, 0, 0));
  }

  // The solver's result code (SLVS_RESULT_OKAY when solved); the points hold the answer.
  int solve() { return slvs::solve(params_, entities_, constraints_, kSolvedGroup); }

  void point(Slvs_hEntity h, double p[3]) const {
    Slvs_Entity const& e = entities_[h - 1];
    for (unsigned int k = 0; k < 3; ++k) p[k] = params_[e.param[k] - 1].val;
  }

  void reserve(unsigned int points, unsigned int distances) {
    params_.reserve(3 * points);
    entities_.reserve(points);
    constraints_.reserve(distances);
  }

private:
  static constexpr Slvs_hGroup kFixedGroup = 1;
  static constexpr Slvs_hGroup kSolvedGroup = 2;

  std::vector<Slvs_Param> params_;
  std::vector<Slvs_Entity> entities_;
  std::vector<Slvs_Constraint> constraints_;
};

}  // namespace slvs

#endif
