// Stability benchmark: random consistent problems of points, lines and planes, each solved
// through the public functions from starts moved 1 %, 10 % and 30 % of the model size off the
// configuration that generated it. Per tier it prints the problems solved and the share of
// solutions that lie farther from the start than the generating configuration by more than the
// perturbation, for all problems and for the well- and under-defined ones apart; with libslvs
// built in, the same figures for it. Every solution is checked against its constraints.
//
//   build/bench/qnt_stability [problems [first seed]]     (default: 400 problems from seed 1)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "StabilityProblem.h"
#include "context/QNT3DPublicAPIExt.h"
#ifdef QNT_WITH_SLVS
#include "StabilitySlvs.h"
#endif

namespace {

using stability::Kind;
using stability::Object;
using stability::Problem;
using stability::Relation;

bool solveWithQNT3D(Problem const& problem, std::vector<Object> const& start, std::vector<Object>& result) {
  QNT3DContext ctx = QNT3DCreateContext(1e-4, 1e-6);
  std::vector<QNT3DObject> handles;
  for (Object const& o : start) {
    double const p[3] = {o.p.x, o.p.y, o.p.z};
    double const d[3] = {o.d.x, o.d.y, o.d.z};
    QNT3DObject const h = o.kind == Kind::Point  ? QNT3DCreatePoint(ctx, p)
                          : o.kind == Kind::Line ? QNT3DCreateLine(ctx, p, d)
                                                 : QNT3DCreatePlane(ctx, p, d);
    if (o.fixed) QNT3DCreateFixation(ctx, h);
    handles.push_back(h);
  }
  for (stability::Constraint const& c : problem.constraints) {
    QNT3DObject const a = handles[c.a], b = handles[c.b];
    switch (c.relation) {
      case Relation::Distance: QNT3DCreateDistance(ctx, c.value, a, b); break;
      case Relation::Coincidence: QNT3DCreateCoincidence(ctx, a, b); break;
      case Relation::Angle: QNT3DCreateAngle(ctx, c.value, a, b); break;
      case Relation::Perpendicular: QNT3DCreatePerpendicularity(ctx, a, b); break;
      case Relation::Parallel: QNT3DCreateParallelism(ctx, a, b); break;
    }
  }
  result = start;
  bool const solved = QNT3DApplyChanges(ctx) == QNT3D_OK;
  for (std::size_t i = 0; solved && i < start.size(); ++i) {
    double v[6] = {0, 0, 0, 0, 0, 0};
    unsigned int const n = start[i].kind == Kind::Point ? 3 : 6;
    for (unsigned int k = 0; k < n; ++k) QNT3DGetObjectParamValue(ctx, handles[i], k, &v[k]);
    result[i].p = {v[0], v[1], v[2]};
    if (n == 6) result[i].d = {v[3], v[4], v[5]};
  }
  QNT3DRemoveContext(ctx);
  return solved;
}

// Counts of one solver on one tier, for all problems and per class (0 well-, 1 under-defined).
struct Tally {
  int problems[2] = {0, 0};
  int solved[2] = {0, 0};
  int far[2] = {0, 0};
  int wrong = 0;
  double seconds = 0;

  void add(bool under, bool solvedIt, bool farIt, bool wrongIt) {
    problems[under]++;
    solved[under] += solvedIt;
    far[under] += solvedIt && farIt;
    wrong += solvedIt && wrongIt;
  }
  static double share(int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }
  void print(char const* name) const {
    int const all = solved[0] + solved[1];
    std::printf("  %-7s solved %4d / %4d  too far %5.1f %%  (well-defined %5.1f %% of %d, under-defined %5.1f %% of %d)"
                "  failing %d  %.2f s\n",
                name, all, problems[0] + problems[1], share(far[0] + far[1], all), share(far[0], solved[0]),
                solved[0], share(far[1], solved[1]), solved[1], wrong, seconds);
  }
};

template <class Solve>
void run(Problem const& problem, std::vector<Object> const& start, double perturbation, Tally& tally, Solve solve) {
  auto const begin = std::chrono::steady_clock::now();
  std::vector<Object> result;
  bool const solved = solve(problem, start, result);
  tally.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  double const reference = stability::distance(problem, start, problem.generating);
  bool const far = solved && stability::distance(problem, start, result) > reference + perturbation;
  bool const wrong = solved && !stability::meets(problem, result, 1e-3, 1e-4);
  tally.add(problem.freedom > 0, solved, far, wrong);
}

}  // namespace

int main(int argc, char** argv) {
  int const count = argc > 1 ? std::atoi(argv[1]) : 400;
  unsigned int const first = argc > 2 ? static_cast<unsigned int>(std::atoi(argv[2])) : 1u;
  std::vector<Problem> problems;
  int under = 0;
  for (int i = 0; i < count; ++i) {
    problems.push_back(stability::generate(first + static_cast<unsigned int>(i)));
    under += problems.back().freedom > 0;
  }
  std::printf("%d problems from seed %u: %d well-defined, %d under-defined\n", count, first, count - under, under);
  for (double fraction : {0.01, 0.10, 0.30}) {
    Tally qnt;
#ifdef QNT_WITH_SLVS
    Tally slvs;
#endif
    for (int i = 0; i < count; ++i) {
      Problem const& problem = problems[static_cast<std::size_t>(i)];
      std::vector<Object> const start = stability::perturb(problem, fraction, first + static_cast<unsigned int>(i));
      double const perturbation = fraction * problem.size;
      run(problem, start, perturbation, qnt, solveWithQNT3D);
#ifdef QNT_WITH_SLVS
      run(problem, start, perturbation, slvs, stability::solveWithSlvs);
#endif
    }
    std::printf("start %g %% off:\n", fraction * 100);
    qnt.print("QNT3D");
#ifdef QNT_WITH_SLVS
    slvs.print("libslvs");
#endif
  }
  return 0;
}
