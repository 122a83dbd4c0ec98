// The spanning forest of the reduced model: every rigid set is scored as a root by a
// breadth-first search over the usable links, each group of linked sets keeps its best root,
// fixed sets become roots, and a last search per group hangs every set on its parent.
//
// The searches walk adjacency lists instead of all pairs of sets, and reset only the sets they
// reached, so one search costs what its group holds.
#include <algorithm>
#include <exception>
#include <vector>

#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "modelisation/QNT3DCMDOFRR.h"
#include "modelisation/QNT3DCMRigidSets.h"

namespace {

typedef QNT3DCMDOFRR::DOFRRLink Link;
typedef QNT3DCMDOFRR::DOFRRTreeCost Cost;

// Only a link that takes two or more degrees of freedom joins two sets.
int const kUsableWeight = 2;
// The perpendicularity class, whose already settled instances join no link.
int const kLineLinePerpendicularityType = 10;

enum class Form { scoring, splitting, final };

struct Neighbour {
  unsigned int set;
  unsigned int entry;  // the link's entry in the pair map
};

Cost makeCost(std::uint32_t eqs, std::uint32_t dof, std::uint32_t depth) {
  Cost c;
  c.nbEqs = eqs;
  c.nbDOF = dof;
  c.depth = depth;
  return c;
}

class ForestSearch {
public:
  ForestSearch(unsigned int n, std::vector<Link> const& links, std::vector<std::vector<Neighbour> > const& adjacency,
               std::vector<std::uint32_t> const& eqCount)
      : n_(n), links_(links), adjacency_(adjacency), eqCount_(eqCount), state_(n, 0), parent_(n, n), entry_(n, 0),
        cost_(n), group_(n, -1) {}

  // Scores r as a root; tree holds the equations its tree edges absorb.
  void score(unsigned int r, std::uint32_t& tree, Cost& partial) {
    reset(false);
    if (state_[r] == 0) group_[r] = static_cast<int>(r);
    root_ = r;
    start(r);
    cost_[r] = makeCost(eqCount_[r], 6, 0);
    run(Form::scoring);
    tree = 0;
    partial = Cost();
    for (unsigned int t : touched_) {
      if (parent_[t] != n_) tree += links_[entry_[t]].nbEqs;
      partial.nbDOF += cost_[t].nbDOF;
      partial.depth = std::max(partial.depth, cost_[t].depth);
    }
  }

  // Cuts the fixed set s out of its group as the root of a new one (number fresh).
  void split(unsigned int root, unsigned int s, int fresh, std::vector<unsigned int>& best) {
    reset(true);
    splitSet_ = s;
    splitGroup_ = group_[s];
    freshGroup_ = fresh;
    best_ = &best;
    start(root);
    run(Form::splitting);
  }

  void hang(unsigned int root, QNT3DCMRigidSets& table, QNT3DCMDOFRR::CMapImp_rsMap const& map) {
    reset(false);
    table_ = &table;
    map_ = &map;
    start(root);
    run(Form::final);
  }

  std::vector<int>& groups() { return group_; }

private:
  void reset(bool toZero) {
    for (unsigned int t : touched_) {
      state_[t] = toZero ? 0 : std::min<unsigned char>(state_[t], 1);
      parent_[t] = n_;
      cost_[t] = Cost();
    }
    touched_.clear();
  }

  void start(unsigned int root) {
    state_[root] = 2;
    touched_.push_back(root);
    frontier_.assign(1, root);
  }

  void run(Form form) {
    while (!frontier_.empty()) {
      level(form);
      frontier_.swap(next_);
    }
  }

  bool skip(Form form, unsigned int f, unsigned int s) const {
    if (state_[s] == 2) return true;
    if (form == Form::final) return group_[s] != group_[f];
    // Only the group being split is searched, so that an earlier split stays as it was.
    if (form == Form::splitting) return group_[s] != splitGroup_ && group_[s] != freshGroup_;
    return false;
  }

  void level(Form form) {
    for (unsigned int f : frontier_) {
      if (form == Form::scoring && state_[f] == 0) group_[f] = static_cast<int>(root_);
      state_[f] = 2;
    }
    next_.clear();
    for (unsigned int f : frontier_)
      for (Neighbour const& nb : adjacency_[f]) {
        unsigned int const s = nb.set;
        if (skip(form, f, s)) continue;
        if (state_[s] == 0 || state_[s] == 1) touched_.push_back(s);
        if (form == Form::splitting && s == splitSet_) {
          group_[s] = freshGroup_;
          best_->push_back(s);
          state_[s] = 2;
          next_.push_back(s);
          continue;
        }
        if (parent_[s] == n_ || links_[entry_[s]] < links_[nb.entry]) setParent(s, f, nb.entry);
        if (state_[s] != 3) {
          next_.push_back(s);
          if (form == Form::scoring && state_[s] == 0) group_[s] = group_[root_];
          state_[s] = 3;
        }
        placed(form, s);
      }
    improvePairs(form);
  }

  void setParent(unsigned int s, unsigned int p, unsigned int entry) {
    parent_[s] = p;
    entry_[s] = entry;
  }

  void placed(Form form, unsigned int s) {
    unsigned int const p = parent_[s];
    Link const& link = links_[entry_[s]];
    switch (form) {
      case Form::scoring:
        cost_[s] = makeCost(eqCount_[s], static_cast<std::uint32_t>(6 - link.weight), cost_[p].depth + 1);
        break;
      case Form::splitting:
        group_[s] = group_[p];
        break;
      case Form::final:
        (*table_)[s].SetParent(&(*table_)[p], &map_->getVector()[entry_[s]].value());
        break;
    }
  }

  // Two sets of the new level joined by a usable link: one may hang on the other instead of
  // on its own parent when that keeps fewer degrees of freedom free.
  void improvePairs(Form form) {
    sorted_ = next_;
    std::sort(sorted_.begin(), sorted_.end());
    for (unsigned int a : sorted_) {
      if (state_[a] != 3) continue;
      for (Neighbour const& nb : adjacency_[a]) {
        unsigned int const b = nb.set;
        if (b <= a || state_[b] != 3) continue;
        Link const& la = links_[entry_[a]];
        Link const& lb = links_[entry_[b]];
        Link const& lab = links_[nb.entry];
        Cost P = makeCost(la.nbEqs + lb.nbEqs, static_cast<std::uint32_t>(12 - la.weight - lb.weight), 1);
        Cost Q = makeCost(la.nbEqs + lab.nbEqs, static_cast<std::uint32_t>(12 - la.weight - lab.weight), 2);
        Cost R = makeCost(lb.nbEqs + lab.nbEqs, static_cast<std::uint32_t>(12 - lb.weight - lab.weight), 2);
        if (QNT3DCMDOFRR::compareTreeLinks(R, Q) == 0) {
          if (QNT3DCMDOFRR::compareTreeLinks(Q, P) == 1) {
            setParent(b, a, nb.entry);
            state_[a] = 2;
            reparented(form, b);
          }
        } else if (QNT3DCMDOFRR::compareTreeCosts(R, P) == 1) {
          setParent(a, b, nb.entry);
          state_[b] = 2;
          reparented(form, a);
        }
      }
    }
  }

  void reparented(Form form, unsigned int s) {
    if (form != Form::splitting) placed(form, s);
  }

  unsigned int n_;
  std::vector<Link> const& links_;
  std::vector<std::vector<Neighbour> > const& adjacency_;
  std::vector<std::uint32_t> const& eqCount_;
  std::vector<unsigned char> state_;
  std::vector<unsigned int> parent_;
  std::vector<unsigned int> entry_;
  std::vector<Cost> cost_;
  std::vector<int> group_;
  std::vector<unsigned int> touched_, frontier_, next_, sorted_;
  unsigned int root_ = 0;
  unsigned int splitSet_ = 0;
  int splitGroup_ = -1;
  int freshGroup_ = -1;
  std::vector<unsigned int>* best_ = nullptr;
  QNT3DCMRigidSets* table_ = nullptr;
  QNT3DCMDOFRR::CMapImp_rsMap const* map_ = nullptr;
};

}  // namespace

int QNT3DCMDOFRR::generateForestPattern() {
  QNT3DGeometryCM const* g = getGeometry();
  if (g == nullptr || rigidSets_ == nullptr) return 1;
  unsigned int const n = g->getNbOfRigidSets();
  if (rigidSets_->size() != n) return 1;
  try {
    // A. The links, by pair of rigid sets; entry 0 is the default pair's and is never weighed.
    delete pairMap_;
    pairMap_ = nullptr;
    pairMap_ = new CMapImp_rsMap(10 + 1, 10);
    (*pairMap_)[RSPair()];
    if (pairMap_->isError()) return 1;
    std::vector<std::uint32_t> eqCount(n, 0);
    for (unsigned int c = 0; c < g->getNbOfConstraints(); ++c) {
      QNT3DGeomIntConstraint const* constraint = g->getConstraintInt(c);
      if (constraint == nullptr || constraint->getArgIdx(0) == -1 || constraint->getArgIdx(1) == -1) continue;
      if (constraint->alreadyPerpendecular() != 0 && constraint->type() == kLineLinePerpendicularityType) continue;
      QNT3DGeomIntObject const* o0 = g->getObjectInt(static_cast<unsigned int>(constraint->getArgIdx(0)));
      QNT3DGeomIntObject const* o1 = g->getObjectInt(static_cast<unsigned int>(constraint->getArgIdx(1)));
      if (o0 == nullptr || o1 == nullptr) return 1;
      int const a = o0->idxRigidSet(), b = o1->idxRigidSet();
      if (a < 0 || b < 0 || static_cast<unsigned int>(a) >= n || static_cast<unsigned int>(b) >= n) return 1;
      SVectorImp_QNT3DDOFRRConstraintPriority& links = (*pairMap_)[RSPair(a, b)];
      if (pairMap_->isError() || !links.Add(QNT3DDOFRRConstraintPriority(constraint))) return 1;
      std::uint32_t const eqs = constraint->DOFRREqsNumber(g->getTolerances(), isForDiffMUC());
      eqCount[static_cast<unsigned int>(a)] += eqs;
      eqCount[static_cast<unsigned int>(b)] += eqs;
    }

    // B. The weights; only usable links between two sets enter the searches.
    CVectorImp_CPairImp_rsMap const& entries = pairMap_->getVector();
    std::vector<Link> links(entries.Count());
    std::vector<std::vector<Neighbour> > adjacency(n);
    for (unsigned int e = 1; e < entries.Count(); ++e) {
      if (calcDOFRRWeight(entries[e].value(), links[e]) == 0) return 1;
      unsigned int const a = static_cast<unsigned int>(entries[e].key().first);
      unsigned int const b = static_cast<unsigned int>(entries[e].key().second);
      if (a == b || links[e].weight < kUsableWeight) continue;
      adjacency[a].push_back(Neighbour{b, e});
      adjacency[b].push_back(Neighbour{a, e});
    }
    // The searches meet the sets of a frontier set's links in index order.
    for (std::vector<Neighbour>& list : adjacency)
      std::sort(list.begin(), list.end(), [](Neighbour const& x, Neighbour const& y) { return x.set < y.set; });

    // C. Every set scored as a root.
    ForestSearch search(n, links, adjacency, eqCount);
    std::vector<std::uint32_t> tree(n, 0);
    std::vector<Cost> total(n);
    for (unsigned int r = 0; r < n; ++r) search.score(r, tree[r], total[r]);
    std::vector<int>& group = search.groups();
    // What every group holds: its sets' equations and those of the links inside it, counted in
    // 32 bits as the score wants them (a negative count wraps).
    std::vector<std::uint32_t> groupEqs(n, 0), groupLinks(n, 0);
    for (unsigned int s = 0; s < n; ++s) groupEqs[static_cast<unsigned int>(group[s])] += eqCount[s];
    for (unsigned int e = 1; e < entries.Count(); ++e) {
      unsigned int const a = static_cast<unsigned int>(entries[e].key().first);
      unsigned int const b = static_cast<unsigned int>(entries[e].key().second);
      if (a != b && group[a] == group[b]) groupLinks[static_cast<unsigned int>(group[a])] += links[e].nbEqs;
    }
    for (unsigned int r = 0; r < n; ++r) {
      unsigned int const k = static_cast<unsigned int>(group[r]);
      total[r].nbEqs = groupEqs[k] - groupLinks[k] - 2u * tree[r];
    }

    // D. One root per group, groups numbered in the order of their smallest member.
    std::vector<int> number(n, -1);
    std::vector<unsigned int> best;
    for (unsigned int s = 0; s < n; ++s)
      if (group[s] == static_cast<int>(s)) {
        number[s] = static_cast<int>(best.size());
        best.push_back(s);
      }
    for (unsigned int s = 0; s < n; ++s) group[s] = number[static_cast<unsigned int>(group[s])];
    std::vector<Cost> bestTotal;
    for (unsigned int root : best) bestTotal.push_back(total[root]);
    for (unsigned int s = 0; s < n; ++s) {
      unsigned int const k = static_cast<unsigned int>(group[s]);
      if (compareTreeCosts(total[s], bestTotal[k]) == 1) {
        best[k] = s;
        bestTotal[k] = total[s];
      }
    }

    // E. Fixed sets become roots.
    for (unsigned int s = 0; s < n; ++s) {
      unsigned int const k = static_cast<unsigned int>(group[s]);
      if (!(*rigidSets_)[s].IsFixed() || best[k] == s) continue;
      if (!(*rigidSets_)[best[k]].IsFixed()) {
        best[k] = s;
        continue;
      }
      search.split(best[k], s, static_cast<int>(best.size()), best);
    }

    // F. The forest.
    for (unsigned int k = 0; k < best.size(); ++k) search.hang(best[k], *rigidSets_, *pairMap_);
  } catch (std::exception const&) {
    return 1;
  }
  return 0;
}
