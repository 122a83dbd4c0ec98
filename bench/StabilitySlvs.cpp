/*
 * Translates one stability problem into libslvs's parameters, entities and constraints, solves it
 * and reads the points back into objects. Objects have to be added first and in configuration
 * order, because constraints name them by index. Whatever belongs to a free object goes into group
 * 2, the one that is solved, and a fixed object into group 1. The solution is read from the same
 * parameter list that was handed to the solver.
 */
#include "StabilitySlvs.h"

#include <cmath>
#include <map>
#include <vector>

#include "SlvsSolve.h"

namespace stability {

namespace {

double const DEGREES = 180.0 / 3.14159265358979323846;

class SlvsProblem {
public:
  explicit SlvsProblem(double size) : half_(size / 2) {}

  // Each object's entities: its point, and for a line or plane a second point and their segment.
  void add(Object const& o) {
    // Solving group 2 leaves the parameters of group 1 at their given values, which is what holds
    // a fixed object in place.
    Slvs_hGroup const group = o.fixed ? 1 : 2;
    Entities e;
    e.point = point(group, o.p);
    if (o.kind != Kind::Point) {
      double const n = std::sqrt(o.d.x * o.d.x + o.d.y * o.d.y + o.d.z * o.d.z);
      // Dividing by n makes the tip's distance independent of the length of d, which must not be
      // zero. With size 10 and d = (0, 0, 2), n is 2 and the tip lies at p + (0, 0, 5).
      V3 const tip{o.p.x + half_ * o.d.x / n, o.p.y + half_ * o.d.y / n, o.p.z + half_ * o.d.z / n};
      e.tip = point(group, tip);
      e.segment = next();
      entities_.push_back(Slvs_MakeLineSegment(e.segment, group, SLVS_FREE_IN_3D, e.point, e.tip));
    }
    objects_.push_back(e);
  }

  // sign: the side of the plane, along its normal, on which a measured point lies; for a
  // parallelism, whether the two directions agree.
  void add(Constraint const& c, Kind ka, Kind kb, double sign) {
    Entities const& a = objects_[c.a];
    Entities const& b = objects_[c.b];
    switch (c.relation) {
      case Relation::Distance:
        if (kb == Kind::Point) constrain(SLVS_C_PT_PT_DISTANCE, c.value, a.point, b.point, 0, 0);
        if (kb == Kind::Line) constrain(SLVS_C_PT_LINE_DISTANCE, c.value, a.point, 0, b.segment, 0);
        // The projected distance is signed along the normal, so a point 3 behind the plane needs
        // -3; plain 3 would ask for the opposite side.
        if (kb == Kind::Plane) constrain(SLVS_C_PROJ_PT_DISTANCE, sign * c.value, a.point, b.point, b.segment, 0);
        return;
      case Relation::Coincidence:
        if (ka == Kind::Point && kb == Kind::Line) constrain(SLVS_C_PT_ON_LINE, 0, a.point, 0, b.segment, 0);
        if (ka == Kind::Point && kb == Kind::Plane) constrain(SLVS_C_PROJ_PT_DISTANCE, 0, a.point, b.point, b.segment, 0);
        if (ka == Kind::Line) {
          // Both ends of the segment are put into the plane, which keeps the whole line in it
          // without a separate condition on its direction.
          constrain(SLVS_C_PROJ_PT_DISTANCE, 0, a.point, b.point, b.segment, 0);
          constrain(SLVS_C_PROJ_PT_DISTANCE, 0, a.tip, b.point, b.segment, 0);
        }
        return;
      case Relation::Angle:
        // libslvs takes angles in degrees, while the problem holds radians: pi / 3 becomes 60.
        constrain(SLVS_C_ANGLE, c.value * DEGREES, 0, 0, a.segment, b.segment);
        return;
      case Relation::Perpendicular:
        constrain(SLVS_C_PERPENDICULAR, 0, 0, 0, a.segment, b.segment);
        return;
      case Relation::Parallel:
        // libslvs refuses a parallelism in space: an angle of 0 or 180 degrees instead.
        constrain(SLVS_C_ANGLE, sign < 0 ? 180.0 : 0.0, 0, 0, a.segment, b.segment);
        return;
    }
  }

  bool solve() {
    std::vector<Slvs_hConstraint> failed;
    return slvs::solve(params_, entities_, constraints_, 2, &failed) == SLVS_RESULT_OKAY;
  }

  // Expects result to hold the start already: its kinds decide whether a tip is read, and its
  // fixed flags stay as they are.
  void read(std::vector<Object>& result) const {
    for (std::size_t i = 0; i < result.size(); ++i) {
      Entities const& e = objects_[i];
      result[i].p = at(e.point);
      if (result[i].kind == Kind::Point) continue;
      V3 const tip = at(e.tip);
      // Not a unit vector, since no constraint holds the segment's length; distance() and meets()
      // normalise directions themselves.
      result[i].d = {tip.x - result[i].p.x, tip.y - result[i].p.y, tip.z - result[i].p.z};
    }
  }

private:
  struct Entities {
    Slvs_hEntity point = 0, tip = 0, segment = 0;
  };

  Slvs_hEntity next() { return ++handle_; }

  Slvs_hEntity point(Slvs_hGroup group, V3 p) {
    // Parameter handles count from 1, so handle h sits at params_[h - 1]. The second point gets
    // handles 4 to 6 at indices 3 to 5, and at() relies on this.
    Slvs_hParam const first = static_cast<Slvs_hParam>(params_.size() + 1);
    params_.push_back(Slvs_MakeParam(first, group, p.x));
    params_.push_back(Slvs_MakeParam(first + 1, group, p.y));
    params_.push_back(Slvs_MakeParam(first + 2, group, p.z));
    Slvs_hEntity const h = next();
    entities_.push_back(Slvs_MakePoint3d(h, group, first, first + 1, first + 2));
    // Segments draw from the same entity numbering as points, so a point's parameters cannot be
    // computed from its handle and are looked up here.
    pointParams_[h] = first;
    return h;
  }

  V3 at(Slvs_hEntity point) const {
    Slvs_hParam const first = pointParams_.at(point);
    return {params_[first - 1].val, params_[first].val, params_[first + 1].val};
  }

  void constrain(int type, double value, Slvs_hEntity ptA, Slvs_hEntity ptB, Slvs_hEntity eA, Slvs_hEntity eB) {
    constraints_.push_back(Slvs_MakeConstraint(static_cast<Slvs_hConstraint>(constraints_.size() + 1), 2, type,
                                               SLVS_FREE_IN_3D, value, ptA, ptB, eA, eB));
  }

  double half_;
  Slvs_hEntity handle_ = 0;
  std::vector<Slvs_Param> params_;
  std::vector<Slvs_Entity> entities_;
  std::vector<Slvs_Constraint> constraints_;
  std::vector<Entities> objects_;
  std::map<Slvs_hEntity, Slvs_hParam> pointParams_;
};

}  // namespace

bool solveWithSlvs(Problem const& problem, std::vector<Object> const& start, std::vector<Object>& result) {
  SlvsProblem slvs(problem.size);
  for (Object const& o : start) slvs.add(o);
  for (Constraint const& c : problem.constraints) {
    Object const& a = problem.generating[c.a];
    Object const& b = problem.generating[c.b];
    // Taken from the generating configuration, which meets the constraints; a perturbed start may
    // already lie across the plane.
    double const along = c.relation == Relation::Parallel
                             ? a.d.x * b.d.x + a.d.y * b.d.y + a.d.z * b.d.z
                             : (a.p.x - b.p.x) * b.d.x + (a.p.y - b.p.y) * b.d.y + (a.p.z - b.p.z) * b.d.z;
    slvs.add(c, start[c.a].kind, start[c.b].kind, along < 0 ? -1.0 : 1.0);
  }
  // Set before solving, so that a failure leaves the start in result and read() finds the kinds it
  // needs.
  result = start;
  if (!slvs.solve()) return false;
  slvs.read(result);
  return true;
}

}  // namespace stability
