#ifndef SLVSPROBLEM_H
#define SLVSPROBLEM_H

// The same problems for libslvs (SolveSpace's solver library), for side-by-side figures: points
// in 3-D, fixed or free, distances between them, and planes through points. Built only when
// the library was found (QNT_BENCH_WITH_SLVS); the product never links it.
#ifdef QNT_BENCH_WITH_SLVS

#include <cmath>
#include <vector>

#include "SlvsSolve.h"

namespace slvsproblem {

// Fixed entities stand in group 1, the unknowns in group 2, which is the one solved.
constexpr Slvs_hGroup kFixedGroup = 1;
constexpr Slvs_hGroup kFreeGroup = 2;

class Problem {
public:
  Slvs_hEntity addPoint(double x, double y, double z, bool fixed) {
    Slvs_hGroup const group = fixed ? kFixedGroup : kFreeGroup;
    Slvs_hParam const first = param(x, group);
    param(y, group);
    param(z, group);
    return entity(Slvs_MakePoint3d(0, group, first, first + 1, first + 2));
  }

  // A free plane through `origin` with the unit normal (nx, ny, nz); more points join it
  // with pointInPlane.
  Slvs_hEntity addPlane(Slvs_hEntity origin, double nx, double ny, double nz) {
    // Any unit vector across the normal, and the one that completes the right-handed frame.
    double ux = -ny, uy = nx, uz = 0.0;
    if (std::fabs(nz) > 0.9) {
      ux = 0.0;
      uy = -nz;
      uz = ny;
    }
    double const length = std::sqrt(ux * ux + uy * uy + uz * uz);
    ux /= length;
    uy /= length;
    uz /= length;
    double const vx = ny * uz - nz * uy, vy = nz * ux - nx * uz, vz = nx * uy - ny * ux;
    double q[4];
    Slvs_MakeQuaternion(ux, uy, uz, vx, vy, vz, &q[0], &q[1], &q[2], &q[3]);
    Slvs_hParam const first = param(q[0], kFreeGroup);
    for (int k = 1; k < 4; ++k) param(q[k], kFreeGroup);
    Slvs_hEntity const normal = entity(Slvs_MakeNormal3d(0, kFreeGroup, first, first + 1, first + 2, first + 3));
    return entity(Slvs_MakeWorkplane(0, kFreeGroup, origin, normal));
  }

  void distance(Slvs_hEntity a, Slvs_hEntity b, double value) {
    constraint(SLVS_C_PT_PT_DISTANCE, value, a, b, 0);
  }
  void pointInPlane(Slvs_hEntity point, Slvs_hEntity plane) {
    constraint(SLVS_C_PT_IN_PLANE, 0.0, point, 0, plane);
  }

  // Solves a copy of the problem (the start values stay for the next run); the solved values
  // are left in `solved`, indexed by parameter handle - 1.
  int solve(std::vector<Slvs_Param>& solved) const {
    solved = params_;
    std::vector<Slvs_Entity> entities = entities_;
    std::vector<Slvs_Constraint> constraints = constraints_;
    std::vector<Slvs_hConstraint> failed;
    return slvs::solve(solved, entities, constraints, kFreeGroup, &failed);
  }

  // The coordinates of a point entity in solved parameters.
  void coordinates(std::vector<Slvs_Param> const& solved, Slvs_hEntity point, double xyz[3]) const {
    Slvs_Entity const& e = entities_[point - 1];
    for (int k = 0; k < 3; ++k) xyz[k] = solved[e.param[k] - 1].val;
  }

private:
  Slvs_hParam param(double value, Slvs_hGroup group) {
    Slvs_hParam const h = static_cast<Slvs_hParam>(params_.size() + 1);
    params_.push_back(Slvs_MakeParam(h, group, value));
    return h;
  }
  Slvs_hEntity entity(Slvs_Entity e) {
    e.h = static_cast<Slvs_hEntity>(entities_.size() + 1);
    entities_.push_back(e);
    return e.h;
  }
  void constraint(int type, double value, Slvs_hEntity a, Slvs_hEntity b, Slvs_hEntity plane) {
    Slvs_hConstraint const h = static_cast<Slvs_hConstraint>(constraints_.size() + 1);
    constraints_.push_back(Slvs_MakeConstraint(h, kFreeGroup, type, SLVS_FREE_IN_3D, value, a, b, plane, 0));
  }

  std::vector<Slvs_Param> params_;
  std::vector<Slvs_Entity> entities_;
  std::vector<Slvs_Constraint> constraints_;
};

}  // namespace slvsproblem

#endif
#endif
