#ifndef MINIMISATIONPROBLEMS_H
#define MINIMISATIONPROBLEMS_H

// Small constrained minimisations with known minima, shared by the tests of both
// minimisation methods and their facade. Each problem owns its objective and its constraint
// system.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystem.h"

// sum_i (x_i - t_i)^2 over the first t.size() of n variables.
inline QNTEPQuadraticEquation* squaredDistance(unsigned int n, std::vector<double> const& t,
                                               unsigned int first = 0) {
  QNTEPQuadraticEquation* q = new QNTEPQuadraticEquation(n);
  double constant = 0.0;
  for (unsigned int i = 0; i < t.size(); ++i) {
    q->AddQuadratic(1.0, first + i, first + i);
    q->AddLinear(-2.0 * t[i], first + i);
    constant += t[i] * t[i];
  }
  q->AddConstant(constant);
  return q;
}

// sum_i x_i^2 - r^2 over the given variables.
inline QNTEPQuadraticEquation* sphere(unsigned int n, std::vector<unsigned int> const& vars, double r) {
  QNTEPQuadraticEquation* q = new QNTEPQuadraticEquation(n);
  for (unsigned int v : vars)
    q->AddQuadratic(1.0, v, v);
  q->AddConstant(-r * r);
  return q;
}

// sum_i c_i x_i + c0.
inline QNTEPQuadraticEquation* affine(unsigned int n, std::vector<double> const& c, double c0) {
  QNTEPQuadraticEquation* q = new QNTEPQuadraticEquation(n);
  for (unsigned int i = 0; i < c.size(); ++i)
    if (c[i] != 0.0)
      q->AddLinear(c[i], i);
  q->AddConstant(c0);
  return q;
}

class Problem {
public:
  Problem(std::string name, unsigned int n, QNTEPEquation* objective, std::vector<QNTEPEquation*> const& constraints,
          std::vector<double> start, std::vector<double> minimum)
      : name(std::move(name)), n(n), objective(objective),
        system(CreateQNTEPSystem(n, static_cast<unsigned int>(constraints.size()), constraints.data())),
        start(std::move(start)), minimum(std::move(minimum)) {}
  ~Problem() { RemoveQNTEPSystem(system); }
  Problem(Problem const&) = delete;
  Problem& operator=(Problem const&) = delete;

  // Euclidean distance from the known minimum.
  double error(std::vector<double> const& x) const {
    double sum = 0.0;
    for (unsigned int i = 0; i < n; ++i)
      sum += (x[i] - minimum[i]) * (x[i] - minimum[i]);
    return std::sqrt(sum);
  }
  // How far the objective at x lies above its constrained minimum.
  double objectiveExcess(std::vector<double> const& x) const {
    return objective->Eval(x.data()) - objective->Eval(minimum.data());
  }
  // Largest constraint residual.
  double residual(std::vector<double> const& x) const {
    std::vector<double> r(system->GetNumberOfEquations() + 1, 0.0);
    system->Eval(x.data(), r.data());
    double largest = 0.0;
    for (unsigned int k = 0; k < system->GetNumberOfEquations(); ++k)
      largest = std::fabs(r[k]) > largest ? std::fabs(r[k]) : largest;
    return largest;
  }

  std::string name;
  unsigned int n;
  std::unique_ptr<QNTEPEquation> objective;
  QNTEPSystem* system;
  std::vector<double> start;
  std::vector<double> minimum;
};

inline std::unique_ptr<Problem> circleTowards(char const* name, double tx, double ty) {
  double r = std::sqrt(tx * tx + ty * ty);
  return std::unique_ptr<Problem>(new Problem(name, 2, squaredDistance(2, {tx, ty}), {sphere(2, {0, 1}, 1.0)},
                                              {1.0, 0.0}, {tx / r, ty / r}));
}

// A point of the unit circle at (1, 0) dragged towards (1.2, 0.3).
inline std::unique_ptr<Problem> circleProblem() { return circleTowards("circle", 1.2, 0.3); }

// The same pulled far, towards (3, 4): the minimum is (0.6, 0.8).
inline std::unique_ptr<Problem> farCircleProblem() { return circleTowards("far circle", 3.0, 4.0); }

inline std::unique_ptr<Problem> sphereTowards(char const* name, double tx, double ty, double tz) {
  double k = 2.0 / std::sqrt(tx * tx + ty * ty + tz * tz);
  return std::unique_ptr<Problem>(new Problem(name, 3, squaredDistance(3, {tx, ty, tz}),
                                              {sphere(3, {0, 1, 2}, 2.0)}, {2.0, 0.0, 0.0},
                                              {k * tx, k * ty, k * tz}));
}

// A point of the sphere of radius 2 at (2, 0, 0) dragged towards (2.4, 0.6, 0.4).
inline std::unique_ptr<Problem> sphereProblem() { return sphereTowards("sphere", 2.4, 0.6, 0.4); }

// The same pulled far, towards (2, 4, 4): the minimum is (2, 4, 4) / 3.
inline std::unique_ptr<Problem> farSphereProblem() { return sphereTowards("far sphere", 2.0, 4.0, 4.0); }

// x + 2y + 10 on the unit circle, from (0, -1): smallest at -(1, 2) / sqrt(5), where it
// stays positive.
inline std::unique_ptr<Problem> linearObjectiveProblem() {
  double s = std::sqrt(5.0);
  return std::unique_ptr<Problem>(new Problem("linear", 2, affine(2, {1.0, 2.0}, 10.0), {sphere(2, {0, 1}, 1.0)},
                                              {0.0, -1.0}, {-1.0 / s, -2.0 / s}));
}

// A vertex (x1, y1) at (1, 0) dragged towards (1.2, 0.3) while it keeps distance 1 from a
// vertex (x2, y2) held at the origin. The holding equations are what the reduction fixes.
inline std::unique_ptr<Problem> dragProblem() {
  QNTEPQuadraticEquation* distance = new QNTEPQuadraticEquation(4);
  distance->AddQuadratic(1.0, 0, 0);
  distance->AddQuadratic(-2.0, 0, 2);
  distance->AddQuadratic(1.0, 2, 2);
  distance->AddQuadratic(1.0, 1, 1);
  distance->AddQuadratic(-2.0, 1, 3);
  distance->AddQuadratic(1.0, 3, 3);
  distance->AddConstant(-1.0);
  double r = std::sqrt(1.2 * 1.2 + 0.3 * 0.3);
  return std::unique_ptr<Problem>(new Problem("drag", 4, squaredDistance(4, {1.2, 0.3}),
                                              {distance, affine(4, {0.0, 0.0, 1.0, 0.0}, 0.0),
                                               affine(4, {0.0, 0.0, 0.0, 1.0}, 0.0)},
                                              {1.0, 0.0, 0.0, 0.0}, {1.2 / r, 0.3 / r, 0.0, 0.0}));
}

typedef std::unique_ptr<Problem> (*ProblemMaker)();
// Drags of a modest length, the moves under constraints are made of: every method and
// calculation mode reaches their minima.
inline std::vector<ProblemMaker> smallDrags() { return {circleProblem, sphereProblem, dragProblem}; }
// Far pulls and a linear objective: the projected gradient's own loop oscillates along
// tangents that overshoot, so only Lagrange and the refining calculation mode 2 reach them.
inline std::vector<ProblemMaker> farMinima() { return {farCircleProblem, farSphereProblem, linearObjectiveProblem}; }
inline std::vector<ProblemMaker> knownMinima() {
  std::vector<ProblemMaker> all = smallDrags();
  for (ProblemMaker make : farMinima())
    all.push_back(make);
  return all;
}

// The minimum is reached within the precision: the constraints hold and the objective lies
// no further from its minimum value than the precision, at the minimum sought (not at
// another stationary point).
inline ::testing::AssertionResult reachesTheMinimum(Problem const& problem, std::vector<double> const& x,
                                                    double precision) {
  double residual = problem.residual(x);
  double excess = problem.objectiveExcess(x);
  double error = problem.error(x);
  if (residual <= precision && std::fabs(excess) <= precision && error < 1e-3)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << problem.name << ": residual " << residual << ", objective excess "
                                       << excess << ", distance from the minimum " << error;
}

#endif
