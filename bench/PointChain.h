#ifndef POINTCHAIN_H
#define POINTCHAIN_H

// The chain of points that the cartesian models' benchmarks solve: each point alone in a rigid
// set of its own, the first set fixed, every further point at a given distance from the one
// before, starting a few per cent off.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DEquations.h"
#include "solver/QNT3DSolution.h"

namespace pointchain {

struct Chain {
  QNT3DContextOptions options;
  QNT3DGeometryCM geometry{QNT3DTolerances(), options};
  std::vector<double> distances;
};

// Points on a gentle space curve that runs along z (or along x); the distances are those of
// these positions, the start positions are the same points scaled by 1.03 and shaken by up
// to 2 %.
//
// The chain is under-determined (two free coordinates a point). In the twelve-variable model
// the decomposition solves it
// piece by piece in chain order: each point's placements leave its x and y where they start
// and its distance equation is left with z alone. Along z that piece always has a root; along
// x the start distances in x alone exceed the targets, the piece has no real root, and the
// processor then solves the whole under-determined part in one Newton over dense Gauss-Jordan
// steps, which grows faster than n^3.
inline void buildChain(unsigned int points, bool alongZ, Chain& chain) {
  std::vector<Math3Point> answer;
  for (unsigned int k = 0; k < points; ++k) {
    double const along = 1.0 * k, across = std::sin(0.3 * k), other = 0.5 * std::cos(0.2 * k);
    answer.push_back(alongZ ? Math3Point(across, other, along) : Math3Point(along, across, other));
  }
  double const scale = 1.03;
  for (unsigned int k = 0; k < points; ++k) {
    QNT3DGeoRigidSet* set = chain.geometry.addRigidSet();
    set->setFixed(k == 0 ? 1 : 0);
    double const shake = k == 0 ? 0.0 : 0.02 * std::sin(1.7 * k);
    double const start[3] = {answer[k].getX() * scale + shake, answer[k].getY() * scale - shake,
                             answer[k].getZ() * scale + shake};
    chain.geometry.addObject(QNT3DGeomObject::OBJ_INT_POINT, k, start, nullptr);
  }
  for (unsigned int k = 1; k < points; ++k) {
    double const value[2] = {answer[k].getDistanceTo(answer[k - 1]), 0.0};
    chain.distances.push_back(value[0]);
    chain.geometry.addConstraint(QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, k - 1, k, 0, 0, 0, 0, 0, -1, value, 0);
  }
}

// The largest |distance - target| of the chain after applying the solution to a copy.
inline double chainError(Chain const& chain, QNT3DSolution const& solution) {
  QNT3DGeometryCM solved(chain.geometry);
  if (solved.applySolution(solution) == 0) return 1e300;
  double error = 0.0;
  for (unsigned int k = 1; k < solved.getNbOfObjects(); ++k) {
    double const d = solved.getObject(k)->point().getDistanceTo(solved.getObject(k - 1)->point());
    error = std::fmax(error, std::fabs(d - chain.distances[k - 1]));
  }
  return error;
}

// What the last timed solve gave.
struct SolveRecord {
  int built = -1;
  int solved = -1;
  unsigned int unknowns = 0;
  int equations = 0;
  QNT3DSolution solution;
};

// The timed loop: each iteration makes a Model(geometry, flag, options) on the chain, builds,
// solves and fills a solution, as the solve pipeline does.
template <class Model, class State>
void timeSolves(State& state, Chain& chain, unsigned char flag, SolveRecord& record) {
  std::vector<double> x;
  for (auto _ : state) {
    Model model(&chain.geometry, flag, chain.options);
    record.built = model.build();
    if (record.built != 0) break;
    record.unknowns = model.getVarsNumber();
    record.equations = model.getSystemOfEquations()->getNumberOfEqs();
    x.assign(record.unknowns + 1, 0.0);
    double discrepancy = 0.0;
    QNT3DEquations::Tuner tuner;
    record.solved = model.solveSystemOfEquations(&tuner, x.data(), &discrepancy, nullptr, nullptr);
    record.solution.Init(&chain.geometry);
    model.fillSolution(record.solution, x.data(), 0);
    benchmark::DoNotOptimize(x.data());
  }
}

}  // namespace pointchain

#endif
