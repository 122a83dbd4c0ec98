/*
 * Chooses active rigid sets that cover the constraints needing motion and freezes the others
 * together along satisfied constraints. run marks satisfied constraints without a bound variable
 * as absorbed and lists the rest under the sets they touch; coverViolated then activates sets
 * until no uncovered entry is left. A second pass takes back absorbed constraints that touch an
 * active set and joins the sets of the others. States and map belong to the base class, whose
 * finish builds the reduced geometry from them.
 */
#include "solver/QNT3DRigidificationStrong.h"

#include <algorithm>
#include <cmath>

#include "context/QNT3DContextOptions.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeometryCM.h"
#include "solver/QNT3DPartCopies.h"

namespace {

constexpr int ACTIVE = 1;

bool hasBoundVariable(QNT3DGeomIntConstraint const& c) {
  for (unsigned int j = 0; j < c.getVarsCount(); ++j)
    if (c.getVariableIdx(j) >= 0) return true;
  return false;
}

}  // namespace

QNT3DRigidificationStrong::QNT3DRigidificationStrong(QNT3DContextOptions const& options, int method)
    : QNT3DRigidificationWellDefined(options, method) {}

void QNT3DRigidificationStrong::setGeometry(QNT3DGeometryCM* geometry) {
  constraintLists_.clear();
  QNT3DRigidificationWellDefined::setGeometry(geometry);
}

// The constraint is dereferenced unchecked, so run skips null ones before calling this.
void QNT3DRigidificationStrong::rigidSetsOf(unsigned int constraint, int (&sets)[3]) const {
  int objects[3];
  QNT3DPartCopies::objectsOf(*geometry_->getConstraintInt(constraint), objects);
  for (unsigned int k = 0; k < 3; ++k) sets[k] = QNT3DPartCopies::rigidSetOf(*geometry_, objects[k]);
}

int QNT3DRigidificationStrong::run() {
  dropReducedGeometry();
  if (geometry_ == nullptr || method_ != STRONG || geometry_->getNbOfConstraints() == 0 ||
      geometry_->getNbOfRigidSets() < 3)
    return 1;
  unsigned int const n = geometry_->getNbOfConstraints();
  unsigned int const nbSets = geometry_->getNbOfRigidSets();
  // Only a reserve, not a limit: 30 constraints on 6 sets give 90 / 6 = 15 entries per list, while
  // 4 constraints on 3 sets give 4, raised to 10.
  unsigned int const room = std::max(10u, 3u * n / nbSets);
  constraintLists_.assign(nbSets, std::vector<int>());
  for (std::vector<int>& list : constraintLists_) list.reserve(room);
  resetRun();
  for (unsigned int i = 0; i < n; ++i) {
    QNT3DGeomIntConstraint const* c = geometry_->getConstraintInt(i);
    if (c == nullptr) {
      constraintState_[i] = ABSORBED;
      continue;
    }
    if (!hasBoundVariable(*c) && std::fabs(c->calcDiscrepancy(geometry_->getTolerances())) <= 1.0) {
      constraintState_[i] = ABSORBED;
      continue;
    }
    int sets[3];
    rigidSetsOf(i, sets);
    for (int r : sets)
      if (r >= 0) constraintLists_[static_cast<std::size_t>(r)].push_back(static_cast<int>(i));
  }
  coverViolated();
  // A constraint whose objects lie in no rigid set entered no list, so the cover never reached it;
  // it is kept here.
  for (int& state : constraintState_)
    if (state == UNDECIDED) state = RETAINED;
  unsigned int absorbed = 0;
  for (unsigned int i = 0; i < n; ++i) {
    if (constraintState_[i] != ABSORBED || geometry_->getConstraintInt(i) == nullptr) continue;
    int sets[3];
    rigidSetsOf(i, sets);
    bool touchesActive = false;
    for (int r : sets) touchesActive = touchesActive || (r >= 0 && rigidSetState_[static_cast<std::size_t>(r)] == ACTIVE);
    // Absorbing this constraint would join an active set to its neighbours and take away the
    // freedom it was chosen for.
    if (touchesActive) {
      constraintState_[i] = RETAINED;
      continue;
    }
    ++absorbed;
    join(sets[0], sets[1]);
    join(sets[0], sets[2]);
  }
  if (absorbed == 0) return 1;
  // With 3 of 12 constraints absorbed the share is 25, so a level of 30 refuses and a level of 25
  // accepts.
  double const share = 100.0 * absorbed / n;
  if (getContextOptions().getStrongHRLevel() > share) return 1;
  return finish(absorbed);
}

// Each round activates one more set, so the loop ends. With lists {1, 2}, {2} and {1, 3}, set 0
// wins the tie by its lower index and covers 1 and 2; set 1 is left empty, set 2 keeps 3 and
// becomes active next.
void QNT3DRigidificationStrong::coverViolated() {
  for (;;) {
    int best = -1;
    for (unsigned int r = 0; r < constraintLists_.size(); ++r) {
      if (rigidSetState_[r] != 0 || constraintLists_[r].empty()) continue;
      if (best < 0 || constraintLists_[r].size() > constraintLists_[static_cast<std::size_t>(best)].size())
        best = static_cast<int>(r);
    }
    if (best < 0) return;
    rigidSetState_[static_cast<std::size_t>(best)] = ACTIVE;
    std::vector<int> const& covered = constraintLists_[static_cast<std::size_t>(best)];
    for (int c : covered) constraintState_[static_cast<std::size_t>(c)] = RETAINED;
    for (unsigned int r = 0; r < constraintLists_.size(); ++r) {
      if (rigidSetState_[r] != 0) continue;
      std::vector<int>& list = constraintLists_[r];
      list.erase(std::remove_if(list.begin(), list.end(),
                                [this](int c) { return constraintState_[static_cast<std::size_t>(c)] == RETAINED; }),
                 list.end());
    }
  }
}
