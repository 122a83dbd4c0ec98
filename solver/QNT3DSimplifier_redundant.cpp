#include <algorithm>
#include <functional>
#include <vector>

#include "foundation/QNTMath.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeometryCM.h"
#include "solver/QNT3DSimplifier.h"

namespace {

constexpr QNTAlignment ALIGNMENT_NONE = 0;
constexpr QNTAlignment ALIGNMENT_SAME = 2;

using Type = QNT3DGeomConstraint::ConstraintType;

int alignmentFactor(QNTAlignment al) { return al == ALIGNMENT_SAME ? 1 : -1; }

bool isParallelType(int t) {
  return t == QNT3DGeomConstraint::CON_LINE_LINE_PARALLELISM || t == QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE ||
         t == QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE;
}

// The types that isAngleType may accept, asked before the constraint is read.
bool mayBeAngleType(int t) {
  return t == QNT3DGeomConstraint::CON_LINE_LINE_PERPENDICULARITY ||
         t == QNT3DGeomConstraint::CON_LINE_PLANE_DISTANCE || t == QNT3DGeomConstraint::CON_LINE_LINE_ANGLE;
}

// Joins the classes of a and b as an aligned constraint between them says. closes: they were
// one class already, so the constraint repeats what others say; false when it contradicts them.
bool joinAligned(QNT3DSignedClasses& classes, unsigned int a, unsigned int b, QNTAlignment alignment, bool& closes) {
  int const s = alignmentFactor(alignment);
  int sa = 1;
  int sb = 1;
  closes = classes.find(a, sa) == classes.find(b, sb);
  if (!closes) classes.join(a, b, s);
  return !closes || sa * s * sb == 1;
}

// The point-point distances as a graph of points, each pair's length taken as its smallest
// value plus the tolerance: the longest that it can be.
class DistanceChains {
public:
  template <class Pair>
  DistanceChains(std::vector<Pair> const& pairs, unsigned int points, double tolerance)
      : start_(points + 1, 0), reached_(points, kUnreached) {
    for (Pair const& p : pairs) {
      ++start_[p.first + 1];
      ++start_[p.second + 1];
    }
    for (unsigned int o = 0; o < points; ++o) start_[o + 1] += start_[o];
    links_.resize(start_[points]);
    std::vector<unsigned int> next(start_.begin(), start_.end() - 1);
    for (unsigned int k = 0; k < pairs.size(); ++k) {
      double const length = pairs[k].smallest + tolerance;
      links_[next[pairs[k].first]++] = {pairs[k].second, k, length};
      links_[next[pairs[k].second]++] = {pairs[k].first, k, length};
    }
    // Shortest first: a search stops at the first link that ends beyond its bound.
    for (unsigned int o = 0; o < points; ++o)
      std::sort(links_.begin() + start_[o], links_.begin() + start_[o + 1],
                [](Link const& x, Link const& y) { return x.length < y.length; });
  }

  // Whether a chain of pairs other than `skip` joins a to b with a length below `bound`. The
  // search takes the shortest chains first and stops at the bound, or, not to grow with the
  // geometry, after kReach points (then it answers false: nothing is proven).
  bool shorterThan(unsigned int a, unsigned int b, unsigned int skip, double bound) {
    bool tied = false;
    bool const found = search(a, b, skip, bound, true, tied);
    // Among equal lengths the heap's layout, which the entries left out change, decides
    // which point comes out first; the whole search answers as it always did.
    return tied ? search(a, b, skip, bound, false, tied) : found;
  }

private:
  static constexpr unsigned int kReach = 64;
  static constexpr unsigned int kUnbounded = ~0u;
  static constexpr double kUnreached = 1e300;
  struct Link {
    unsigned int point;
    unsigned int pair;
    double length;
  };
  struct Entry {
    double length;
    unsigned int point;
    bool operator>(Entry const& other) const { return length > other.length; }
  };

  // One search. `shortened` leaves out the entries that cannot come out before the search
  // ends (see expand), so that a point of many links costs what is settled, not its links,
  // and gives up, setting `tied`, when two entries of the shortest length meet at the top:
  // their order depends on the heap's layout, which the entries left out change.
  bool search(unsigned int a, unsigned int b, unsigned int skip, double bound, bool shortened, bool& tied) {
    bool found = false;
    unsigned int settled = 0;
    push({0.0, a});
    reach(a, 0.0);
    while (!queue_.empty() && !found && settled < kReach) {
      if (shortened && tiedAtTop()) {
        tied = true;
        break;
      }
      Entry const e = pop();
      if (e.length > reached_[e.point]) continue;
      found = e.point == b;
      ++settled;
      if (!found) expand(e, skip, bound, shortened ? kReach - settled : kUnbounded);
    }
    for (unsigned int point : touched_) reached_[point] = kUnreached;
    touched_.clear();
    // Emptied in place: its room serves the next search.
    queue_.clear();
    return found;
  }

  // Queues the links of a settled entry below the bound. At most `more` points are settled
  // after it, each no later than its entry's length: once `more` entries are queued, a longer
  // link's entry could only come out after the search ends.
  void expand(Entry const& e, unsigned int skip, double bound, unsigned int more) {
    unsigned int queued = 0;
    double longestQueued = 0.0;
    for (unsigned int l = start_[e.point]; l < start_[e.point + 1]; ++l) {
      Link const& link = links_[l];
      double const length = e.length + link.length;
      if (length >= bound || (queued >= more && length > longestQueued)) break;
      if (link.pair == skip || length >= reached_[link.point]) continue;
      reach(link.point, length);
      push({length, link.point});
      ++queued;
      longestQueued = length;
    }
  }

  // The heap of std::priority_queue, the shortest entry on top, pushed and popped as it does.
  void push(Entry const& entry) {
    queue_.push_back(entry);
    std::push_heap(queue_.begin(), queue_.end(), std::greater<Entry>());
  }
  Entry pop() {
    Entry const top = queue_.front();
    std::pop_heap(queue_.begin(), queue_.end(), std::greater<Entry>());
    queue_.pop_back();
    return top;
  }
  // Entries of the top's length lie next to it: no child is shorter than its parent.
  bool tiedAtTop() const {
    return (queue_.size() > 1 && queue_[1].length == queue_[0].length) ||
           (queue_.size() > 2 && queue_[2].length == queue_[0].length);
  }

  void reach(unsigned int point, double length) {
    if (reached_[point] == kUnreached) touched_.push_back(point);
    reached_[point] = length;
  }

  std::vector<unsigned int> start_;
  std::vector<Link> links_;
  std::vector<double> reached_;
  std::vector<unsigned int> touched_;
  std::vector<Entry> queue_;
};

}  // namespace

int QNT3DSimplifier::compareConstraints(DuplicateKey const& a, DuplicateKey const& b) {
  if (a.first != b.first) return a.first < b.first ? -1 : 1;
  if (a.second != b.second) return a.second < b.second ? -1 : 1;
  return 0;
}

// ---- Duplicates ----

int QNT3DSimplifier::removeDuplicateConstraints() {
  if (nbConstraints_ < 2) return 0;
  std::vector<DuplicateKey> keys;
  keys.reserve(nbConstraints_);
  for (unsigned int i = 0; i < nbConstraints_; ++i) {
    if (constraintDeleted_[i]) continue;
    QNT3DGeomIntConstraint const* c = input_->getConstraintInt(i);
    unsigned int a = 0;
    unsigned int b = 0;
    if (c == nullptr || c->getNbOfArguments() != 2 || c->getNbOfParameters() != 0 || c->getNbOfHelpPoints() != 0 ||
        c->type() == QNT3DGeomConstraint::CON_EQUATION_INT || !argumentsOf(i, a, b))
      continue;
    keys.push_back({std::min(a, b), std::max(a, b), i, c->type(), c->alignment(), c->idxAxis()});
  }
  // Keys of one pair are further ordered by what makes two of them duplicates, so that every
  // set of duplicates lies together and one walk finds them all.
  std::sort(keys.begin(), keys.end(), [](DuplicateKey const& x, DuplicateKey const& y) {
    int const order = compareConstraints(x, y);
    if (order != 0) return order < 0;
    if (x.type != y.type) return x.type < y.type;
    if (x.alignment != y.alignment) return x.alignment < y.alignment;
    if (x.axis != y.axis) return x.axis < y.axis;
    return x.index < y.index;
  });
  for (unsigned int i = 1; i < keys.size(); ++i) {
    DuplicateKey const& kept = keys[i - 1];
    DuplicateKey const& key = keys[i];
    if (compareConstraints(kept, key) != 0 || kept.type != key.type || kept.alignment != key.alignment ||
        kept.axis != key.axis)
      continue;
    constraintDeleted_[key.index] = 1;
    modified_ = 1;
  }
  return 0;
}

// ---- Contradicting distances ----

// Each pair once, with the range of its values; a distance bound to a variable can still
// change and is left out.
void QNT3DSimplifier::makeDistancePairs(std::vector<DistancePair>& pairs) const {
  pairs.clear();
  pairs.reserve(nbConstraints_);
  for (unsigned int i = 0; i < nbConstraints_; ++i) {
    if (constraintDeleted_[i]) continue;
    QNT3DGeomIntConstraint const* c = input_->getConstraintInt(i);
    unsigned int a = 0;
    unsigned int b = 0;
    if (c == nullptr || c->type() != QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE || c->getVariable(0) != nullptr ||
        !argumentsOf(i, a, b) || a == b || std::max(a, b) >= nbObjects_)
      continue;
    double const value = QNTFabs(c->getParam(0));
    pairs.push_back({std::min(a, b), std::max(a, b), value, value});
  }
  auto const byPoints = [](DistancePair const& x, DistancePair const& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  };
  // Equal pairs only merge their ranges, so any order among them gives the same result; pairs
  // often come in order already (a chain, a mesh numbered along).
  if (!std::is_sorted(pairs.begin(), pairs.end(), byPoints)) std::sort(pairs.begin(), pairs.end(), byPoints);
  unsigned int kept = 0;
  for (unsigned int i = 0; i < pairs.size(); ++i) {
    if (kept > 0 && pairs[kept - 1].first == pairs[i].first && pairs[kept - 1].second == pairs[i].second) {
      pairs[kept - 1].smallest = std::min(pairs[kept - 1].smallest, pairs[i].smallest);
      pairs[kept - 1].largest = std::max(pairs[kept - 1].largest, pairs[i].largest);
    } else {
      pairs[kept++] = pairs[i];
    }
  }
  pairs.resize(kept);
}

// A distance holds when the points' distance is within the tolerance of its value. No
// placement of the points meets two values further apart than twice the tolerance, nor a
// distance longer than a chain of other distances between its points by more than the
// tolerance of every one of them (a triangle's side longer than the other two by more than
// three tolerances): the numerical solve of such a request could only fail, after trying
// every method.
int QNT3DSimplifier::findContradictingDistances() const {
  if (nbConstraints_ < 2) return 0;
  double const tolerance = input_->getLinearTolerance();
  std::vector<DistancePair> pairs;
  makeDistancePairs(pairs);
  for (DistancePair const& p : pairs)
    if (p.largest - p.smallest > 2.0 * tolerance) return INCONSISTENT;
  if (pairs.size() < 3) return 0;
  DistanceChains chains(pairs, nbObjects_, tolerance);
  for (unsigned int k = 0; k < pairs.size(); ++k)
    if (chains.shorterThan(pairs[k].first, pairs[k].second, k, pairs[k].largest - tolerance)) return INCONSISTENT;
  return 0;
}

// ---- Chains and redundant directions ----

int QNT3DSimplifier::removeRedundantConstraints() {
  if (nbConstraints_ < 2) return 0;
  QNT3DSignedClasses classes;
  if (!classes.init(nbObjects_)) return FAILED;
  std::vector<unsigned int> pending;
  unsigned int points = 0;
  unsigned int lines = 0;
  unsigned int planes = 0;
  unsigned int angles = 0;
  if (methods_ & REMOVE_POINT_CHAINS) {
    int const code = removeCoincidenceChainsOfPoints(classes, points);
    if (code != 0) return code;
  }
  if (methods_ & (REMOVE_LINE_CHAINS | REMOVE_PLANE_CHAINS)) {
    int const code = removeCoincidenceChainsOfLinesAndPlanes(classes, lines, planes, pending);
    if (code != 0) return code;
  }
  if (methods_ & REMOVE_REDUNDANT_ANGLES) {
    int const code = removeRedundantAngles(angles, pending);
    if (code != 0) return code;
  }
  if (points + lines + planes + angles != 0) modified_ = 1;
  return 0;
}

int QNT3DSimplifier::removeCoincidenceChainsOfPoints(QNT3DSignedClasses& classes, unsigned int& removed) {
  removed = 0;
  for (unsigned int i = 0; i < nbConstraints_; ++i) {
    if (constraintDeleted_[i] || typeOf(i) != QNT3DGeomConstraint::CON_POINT_POINT_COINCIDENCE) continue;
    QNT3DGeomIntConstraint const* c = input_->getConstraintInt(i);
    unsigned int a = 0;
    unsigned int b = 0;
    if (c == nullptr || !argumentsOf(i, a, b)) continue;
    // Already one class: the coincidence closes a cycle that the others hold.
    if (!classes.joinKeepingSigns(a, b)) {
      constraintDeleted_[i] = 1;
      ++removed;
    }
  }
  return 0;
}

int QNT3DSimplifier::removeCoincidenceChainsOfLinesAndPlanes(QNT3DSignedClasses& classes, unsigned int& removedLines,
                                                              unsigned int& removedPlanes,
                                                              std::vector<unsigned int>& pending) {
  if (classes.count() != nbObjects_) return FAILED;
  removedLines = removedPlanes = 0;
  pending.clear();
  bool const lines = (methods_ & REMOVE_LINE_CHAINS) != 0;
  bool const planes = (methods_ & REMOVE_PLANE_CHAINS) != 0;
  if (!lines && !planes) return 0;
  double const tolerance = input_->getLinearTolerance();
  auto count = [&](QNT3DGeomIntConstraint const& c) {
    if (c.type() == QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE)
      ++removedLines;
    else
      ++removedPlanes;
  };
  for (unsigned int i = 0; i < nbConstraints_; ++i) {
    int const type = typeOf(i);
    bool const mayChain =
        type == QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE || type == QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE;
    if (constraintDeleted_[i] || !mayChain) continue;
    QNT3DGeomIntConstraint const* c = input_->getConstraintInt(i);
    unsigned int a = 0;
    unsigned int b = 0;
    if (c == nullptr || !argumentsOf(i, a, b)) continue;
    bool const chain = (lines && c->type() == QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE) ||
                       (planes && c->type() == QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE &&
                        isCoincidenceConstraint(*c, tolerance));
    if (!chain) continue;
    if (c->alignment() == ALIGNMENT_NONE) {
      pending.push_back(i);
      continue;
    }
    bool closes = false;
    // The alignments around the cycle contradict each other.
    if (!joinAligned(classes, a, b, c->alignment(), closes)) return INCONSISTENT;
    if (!closes) continue;
    constraintDeleted_[i] = 1;
    count(*c);
  }
  for (unsigned int i : pending) {
    QNT3DGeomIntConstraint const* c = input_->getConstraintInt(i);
    unsigned int a = 0;
    unsigned int b = 0;
    argumentsOf(i, a, b);
    if (classes.joinKeepingSigns(a, b)) continue;
    constraintDeleted_[i] = 1;
    count(*c);
  }
  return 0;
}

void QNT3DSimplifier::markRedundant(unsigned int constraint) {
  // Constraints that also place their objects keep those equations; only their direction goes.
  switch (input_->getConstraintInt(constraint)->type()) {
    case QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE:
    case QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE:
    case QNT3DGeomConstraint::CON_LINE_PLANE_DISTANCE:
      directionRedundant_[constraint] = 1;
      break;
    default:
      constraintDeleted_[constraint] = 1;
      break;
  }
}

int QNT3DSimplifier::removeRedundantAngles(unsigned int& removed, std::vector<unsigned int>& pending) {
  removed = 0;
  QNT3DSignedClasses aligned;
  QNT3DSignedClasses full;
  if (!aligned.init(nbObjects_)) return FAILED;
  pending.clear();
  for (unsigned int i = 0; i < nbConstraints_; ++i) {
    if (constraintDeleted_[i] || !isParallelType(typeOf(i))) continue;
    QNT3DGeomIntConstraint const* c = input_->getConstraintInt(i);
    unsigned int a = 0;
    unsigned int b = 0;
    if (c == nullptr || !argumentsOf(i, a, b)) continue;
    if (c->alignment() == ALIGNMENT_NONE) {
      pending.push_back(i);
      continue;
    }
    bool closes = false;
    if (!joinAligned(aligned, a, b, c->alignment(), closes)) return INCONSISTENT;
    if (!closes) continue;
    markRedundant(i);
    ++removed;
  }
  full = aligned;
  for (unsigned int i : pending) {
    unsigned int a = 0;
    unsigned int b = 0;
    argumentsOf(i, a, b);
    if (full.joinKeepingSigns(a, b)) continue;
    markRedundant(i);
    ++removed;
  }
  return removeAnglesAroundObjects(aligned, full, removed);
}

bool QNT3DSimplifier::isAngleType(QNT3DGeomIntConstraint const& c) const {
  switch (c.type()) {
    case QNT3DGeomConstraint::CON_LINE_LINE_PERPENDICULARITY:
    case QNT3DGeomConstraint::CON_LINE_PLANE_DISTANCE:
      return true;
    case QNT3DGeomConstraint::CON_LINE_LINE_ANGLE:
      return c.idxAxis() == -1 && c.getVariable(0) == nullptr;
    default:
      return false;
  }
}

void QNT3DSimplifier::makeAngleLists(AngleLists& lists) const {
  lists.start.assign(nbObjects_ + 1, 0);
  auto forEachAngle = [&](auto&& visit) {
    for (unsigned int i = 0; i < nbConstraints_; ++i) {
      if (constraintDeleted_[i] || !mayBeAngleType(typeOf(i))) continue;
      QNT3DGeomIntConstraint const* c = input_->getConstraintInt(i);
      unsigned int a = 0;
      unsigned int b = 0;
      if (c != nullptr && isAngleType(*c) && argumentsOf(i, a, b) && a < nbObjects_ && b < nbObjects_)
        visit(i, a, b);
    }
  };
  forEachAngle([&](unsigned int, unsigned int a, unsigned int b) {
    ++lists.start[a + 1];
    ++lists.start[b + 1];
  });
  for (unsigned int o = 0; o < nbObjects_; ++o) lists.start[o + 1] += lists.start[o];
  lists.neighbour.assign(lists.start[nbObjects_], 0);
  lists.constraint.assign(lists.start[nbObjects_], 0);
  std::vector<unsigned int> next(lists.start.begin(), lists.start.end() - 1);
  forEachAngle([&](unsigned int i, unsigned int a, unsigned int b) {
    lists.neighbour[next[a]] = b;
    lists.constraint[next[a]++] = i;
    lists.neighbour[next[b]] = a;
    lists.constraint[next[b]++] = i;
  });
}

void QNT3DSimplifier::makeParallelPairs(std::vector<PairKey>& pairs) const {
  pairs.clear();
  pairs.reserve(nbConstraints_);
  for (unsigned int i = 0; i < nbConstraints_; ++i) {
    if (!isParallelType(typeOf(i))) continue;
    QNT3DGeomIntConstraint const* c = input_->getConstraintInt(i);
    unsigned int a = 0;
    unsigned int b = 0;
    if (c != nullptr && argumentsOf(i, a, b))
      pairs.push_back({std::min(a, b), std::max(a, b), i});
  }
  std::sort(pairs.begin(), pairs.end(), [](PairKey const& x, PairKey const& y) {
    if (x.first != y.first) return x.first < y.first;
    if (x.second != y.second) return x.second < y.second;
    return x.index < y.index;
  });
}

int QNT3DSimplifier::removeAnglesAroundObjects(QNT3DSignedClasses& aligned, QNT3DSignedClasses& full,
                                               unsigned int& removed) {
  unsigned int angleTypes = 0;
  for (unsigned int i = 0; i < nbConstraints_ && angleTypes < 2; ++i) {
    if (!mayBeAngleType(typeOf(i))) continue;
    QNT3DGeomIntConstraint const* c = input_->getConstraintInt(i);
    if (c != nullptr && isAngleType(*c)) ++angleTypes;
  }
  if (angleTypes < 2) return 0;
  AngleLists lists;
  makeAngleLists(lists);
  std::vector<PairKey> pairs;
  makeParallelPairs(pairs);
  // Only entries whose neighbours are parallel are compared: the entries of one object are
  // grouped by their neighbour's class, in list order within a group.
  std::vector<std::pair<unsigned int, unsigned int>> byClass;
  std::vector<unsigned int> group;
  for (unsigned int o = 0; o < nbObjects_; ++o) {
    unsigned int const first = lists.start[o];
    unsigned int const end = lists.start[o + 1];
    if (end - first < 3) continue;
    byClass.clear();
    for (unsigned int e = first; e < end; ++e) byClass.emplace_back(full.find(lists.neighbour[e]), e);
    std::sort(byClass.begin(), byClass.end());
    for (unsigned int g = 0; g < byClass.size();) {
      group.clear();
      unsigned int h = g;
      for (; h < byClass.size() && byClass[h].first == byClass[g].first; ++h) group.push_back(byClass[h].second);
      g = h;
      if (group.size() < 2) continue;
      int const code = removeAnglesInGroup(group, lists, pairs, aligned, removed);
      if (code != 0) return code;
    }
  }
  return 0;
}

int QNT3DSimplifier::removeAnglesInGroup(std::vector<unsigned int> const& group, AngleLists const& lists,
                                         std::vector<PairKey> const& pairs, QNT3DSignedClasses& aligned,
                                         unsigned int& removed) {
  for (unsigned int j = 0; j < group.size(); ++j) {
    unsigned int const i1 = lists.constraint[group[j]];
    if (constraintDeleted_[i1]) continue;
    QNT3DGeomIntConstraint const& c1 = *input_->getConstraintInt(i1);
    bool const angle1 = c1.type() == QNT3DGeomConstraint::CON_LINE_LINE_ANGLE;
    for (unsigned int k = j + 1; k < group.size(); ++k) {
      unsigned int const i2 = lists.constraint[group[k]];
      QNT3DGeomIntConstraint const& c2 = *input_->getConstraintInt(i2);
      bool const angle2 = c2.type() == QNT3DGeomConstraint::CON_LINE_LINE_ANGLE;
      // An angle and a right angle to two parallel objects cannot both hold.
      if (angle1 != angle2) return INCONSISTENT;
      bool redundant = true;
      if (angle1) {
        int const code = compareAngles(lists.neighbour[group[j]], lists.neighbour[group[k]], c1, c2, pairs, aligned,
                                       redundant);
        if (code != 0) return code;
      }
      if (!redundant) continue;
      markRedundant(i2);
      ++removed;
    }
    // A right angle that stays repeats the same verdicts on the entries after it.
    if (!angle1) return 0;
  }
  return 0;
}

int QNT3DSimplifier::compareAngles(unsigned int x, unsigned int y, QNT3DGeomIntConstraint const& c1,
                                   QNT3DGeomIntConstraint const& c2, std::vector<PairKey> const& pairs,
                                   QNT3DSignedClasses& aligned, bool& redundant) {
  double const tolerance = input_->getAngularTolerance();
  double const a1 = c1.getParam(0);
  double const a2 = c2.getParam(0);
  int s = 0;
  if (QNTFabs(a1 - a2) < tolerance) s = 1;
  if (QNTFabs(a1 + a2 - QNTPI) < tolerance) s = -1;
  // Parallel objects make equal or supplementary angles with a third one.
  if (s == 0) return INCONSISTENT;
  int sx = 1;
  int sy = 1;
  if (aligned.find(x, sx) == aligned.find(y, sy)) {
    if (sx * sy != s) return INCONSISTENT;
    redundant = true;
    return 0;
  }
  // The angles tell how the two parallel objects point: the constraints between them learn it.
  PairKey const key{std::min(x, y), std::max(x, y), 0};
  auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](PairKey const& p, PairKey const& k) {
    return p.first != k.first ? p.first < k.first : p.second < k.second;
  });
  redundant = false;
  for (; it != pairs.end() && it->first == key.first && it->second == key.second; ++it) {
    alignmentOverride_[it->index] = s;
    redundant = true;
  }
  return 0;
}
