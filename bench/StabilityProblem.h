#ifndef STABILITYPROBLEM_H
#define STABILITYPROBLEM_H

// Random consistent problems of points, lines and planes for the stability benchmark, the
// measure of how far a solution lies from its start, and an independent check of the
// constraints. Nothing here uses the solver: the generator builds a configuration that meets
// every constraint by construction and counts its remaining freedom on its own Jacobian.

#include <cstdint>
#include <vector>

namespace stability {

struct V3 {
  double x = 0, y = 0, z = 0;
};

enum class Kind { Point, Line, Plane };

// A point uses p; a line its point p and unit direction d; a plane its point p and unit normal d.
struct Object {
  Kind kind = Kind::Point;
  V3 p;
  V3 d;
  bool fixed = false;
};

enum class Relation { Distance, Coincidence, Angle, Perpendicular, Parallel };

// Between objects a and b (indices into the configuration, a before b in object order).
struct Constraint {
  Relation relation = Relation::Distance;
  int a = 0;
  int b = 0;
  double value = 0;  // a length or an angle in radians
};

struct Problem {
  double size = 10;  // the model size that the measures and perturbations scale with
  std::vector<Object> generating;
  std::vector<Constraint> constraints;
  int freedom = 0;  // degrees of freedom left, fixed objects held: 0 well-defined
};

// A problem generated from one seed: 3 to 8 objects, one or two of them fixed, constraints
// added while they reduce the freedom, down to 0 for about half of the seeds and to 1 to 3
// for the others (or as far as the fixed objects allow).
Problem generate(std::uint32_t seed);

// The start: every free object moved off the generating configuration by fraction x size (a
// point by that distance, a line or plane also turned by fraction radians about its point).
std::vector<Object> perturb(Problem const& problem, double fraction, std::uint32_t seed);

// How far configuration to lies from configuration from: the largest move of an object, a
// point by its distance, a line by two points size / 2 along it either side of its point (each
// measured to the other line), a plane by four points size / 2 away in it (each to the other
// plane), so that a line sliding along itself or a plane within itself does not count.
double distance(Problem const& problem, std::vector<Object> const& from, std::vector<Object> const& to);

// True when every constraint holds on the configuration within the given slack (lengths, and
// radians for angles); an angle may be met by its supplement, a signed distance by its opposite.
bool meets(Problem const& problem, std::vector<Object> const& configuration, double linear, double angular);

}  // namespace stability

#endif
