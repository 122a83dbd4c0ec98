/*
 * Prepares a model in which rigid sets hang from parent sets in a forest. The three builds choose
 * form flags and options, then run generateForest and, if that returns 0, generateDOFRR.
 * generateForest replaces the table of sets, finds links through patterns when asked, detaches
 * moved sets and creates the transformations. Equations refer to that table and to the contexts,
 * so they are cleared before either is replaced. A map keyed by pairs of sets holds constraint
 * lists, and the weight and comparison methods rank links and trees.
 */
#include "modelisation/QNT3DCMDOFRR.h"

#include <new>

#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "modelisation/QNT3DCMRigidSets.h"
#include "modelisation/QNT3DDOFRRContexts.h"
#include "modelisation/QNT3DDOFRRPattern.h"

namespace {

// A constraint class whose four or more instances crowd the line-angle pattern out of the table.
int const kLineLineAngleType = 8;
unsigned int const kLineAnglesWithoutPattern = 4;

}  // namespace

// The smaller number goes into the upper half, so the order within a pair does not matter: (5, 2)
// and (2, 5) both give 2 * 2^32 + 5. The casts to 32 bits keep the sign of a negative number out
// of the other half.
std::uint64_t QNT3DCMDOFRR::CMapImp_rsMap::hashKey(RSPair const& k) {
  int const low = k.first < k.second ? k.first : k.second;
  int const high = k.first < k.second ? k.second : k.first;
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(low)) << 32) | static_cast<std::uint32_t>(high);
}

QNT3DCMDOFRR::CPairImp_rsMap* QNT3DCMDOFRR::CMapImp_rsMap::find(RSPair const& k) {
  // The index holds positions in pairs_, not pointers, so it stays right if the vector moves its
  // elements while growing.
  auto const found = index_.find(hashKey(k));
  return found != index_.end() ? &pairs_[found->second] : nullptr;
}

QNT3DCMDOFRR::CPairImp_rsMap const* QNT3DCMDOFRR::CMapImp_rsMap::find(RSPair const& k) const {
  auto const found = index_.find(hashKey(k));
  return found != index_.end() ? &pairs_[found->second] : nullptr;
}

// Gives operator[] something to return after a failure. The list belongs to another key or to
// none, so its content says nothing about the pair asked for.
SVectorImp_QNT3DDOFRRConstraintPriority& QNT3DCMDOFRR::CMapImp_rsMap::defaultValue() {
  return pairs_.Count() > 0 ? pairs_[0].value() : none_;
}

SVectorImp_QNT3DDOFRRConstraintPriority& QNT3DCMDOFRR::CMapImp_rsMap::operator[](RSPair const& k) {
  // The error is lasting: after one failed insertion even pairs that are present get the default
  // value, and callers have to check for the error.
  if (error_) return defaultValue();
  if (CPairImp_rsMap* found = find(k)) return found->value();
  CPairImp_rsMap fresh(k);
  if (!pairs_.Add(fresh)) {
    error_ = 1;
    return defaultValue();
  }
  unsigned int const at = pairs_.Count() - 1;
  try {
    // The new pair was appended, so its position is the last one. A failed allocation in the index
    // becomes the error flag and does not leave this method as an exception.
    index_.emplace(hashKey(k), at);
  } catch (std::bad_alloc const&) {
    error_ = 1;
    return defaultValue();
  }
  return pairs_[at].value();
}

QNT3DCMDOFRR::QNT3DCMDOFRR(QNT3DGeometryCM* geometry, unsigned char sixVars, QNT3DContextOptions const& options)
    : QNT3DCartesianModelisation(geometry, options), sixVars_(sixVars) {}

QNT3DCMDOFRR::~QNT3DCMDOFRR() {
  // The system's equations point at the contexts and the table: it goes first.
  clear_equations();
  delete contexts_;
  delete rigidSets_;
  delete[] conForEquations_;
  delete pairMap_;
  delete patterns_;
}

// The pointers are set to null because the object lives on and may be built again. The pair map
// and the patterns are kept.
void QNT3DCMDOFRR::clear_CM() {
  clear_equations();
  delete rigidSets_;
  rigidSets_ = nullptr;
  delete contexts_;
  contexts_ = nullptr;
  delete[] conForEquations_;
  conForEquations_ = nullptr;
  nbConForEquations_ = 0;
  QNT3DCartesianModelisation::clear_CM();
}

int QNT3DCMDOFRR::build() {
  solveForm_ = 1;
  // Both form flags must be set before generateForest, which reads centredForm_ when it fills the
  // table.
  centredForm_ = turnsAboutCentres_;
  int const forest = generateForest(1, 1, nullptr);
  return forest != 0 ? forest : generateDOFRR();
}

// No patterns are used and no set is held in place, so a model without fixed items keeps its
// freedom to move as a whole.
int QNT3DCMDOFRR::buildDiag() {
  solveForm_ = 0;
  centredForm_ = 1;
  int const forest = generateForest(0, 0, nullptr);
  return forest != 0 ? forest : generateDOFRR();
}

int QNT3DCMDOFRR::buildMUC(CVectorImp_int const& movedItems) {
  solveForm_ = 0;
  centredForm_ = 0;
  QNT3DGeometryCM const* g = getGeometry();
  if (g == nullptr) return 1;
  CVectorImp_int sets(movedItems.Count() + 1, 10, 1);
  unsigned int const objects = g->getNbOfObjects();
  for (unsigned int k = 0; k < movedItems.Count(); ++k) {
    int const item = movedItems[k];
    // Moved items become set numbers: with 10 objects, item 12 is set 2 and item 7 gives the set
    // of object 7. Negative results are passed on, since generateForest skips numbers outside the
    // table; a set listed twice is merely detached twice.
    int set = item - static_cast<int>(objects);
    if (item >= 0 && static_cast<unsigned int>(item) < objects) {
      QNT3DGeomIntObject const* object = g->getObjectInt(static_cast<unsigned int>(item));
      set = object != nullptr ? object->idxRigidSet() : -1;
    }
    if (!sets.Add(set)) return 1;
  }
  int const forest = generateForest(1, 0, &sets);
  return forest != 0 ? forest : generateDOFRR();
}

// Returns 0 on success, otherwise 1 or a code passed on from the pattern search or from a
// transformation. A geometry without rigid sets or without objects counts as a failure.
int QNT3DCMDOFRR::generateForest(unsigned char withPatterns, unsigned char fixOneSet, CVectorImp_int const* detached) {
  QNT3DGeometryCM* g = getGeometry();
  if (g == nullptr || g->getNbOfRigidSets() == 0 || g->getNbOfObjects() == 0) return 1;
  unsigned int const n = g->getNbOfRigidSets();
  // The previous system evaluates through the table replaced here: it cannot outlive it.
  clear_equations();
  delete rigidSets_;
  rigidSets_ = new (std::nothrow) QNT3DCMRigidSets(n, g->getTolerances());
  if (rigidSets_ == nullptr || rigidSets_->size() != n) return 1;
  bool anyFixed = false;
  for (unsigned int i = 0; i < n; ++i) {
    QNT3DGeoRigidSet const* rigidSet = g->getRigidSet(i);
    if (rigidSet == nullptr) return 1;
    QNT3DCMRigidSet& entry = (*rigidSets_)[i];
    entry.SetIndex(i);
    entry.SetModelisation(sixVars_);
    entry.SetFixed(rigidSet->isFixed() ? 1 : 0);
    entry.SetNumberFixedObjects(rigidSet->getNumberFixedObjects());
    if (centredForm_ != 0) entry.SetFreeBodyCentre(Math3Point(rigidSet->getShift()));
    // A set that merely contains fixed objects also holds the model, and then no set needs to be
    // fixed in addition.
    anyFixed = anyFixed || rigidSet->isFixed() || rigidSet->getNumberFixedObjects() > 0;
  }
  // A model that nothing holds would drift as a whole: its first set stands still.
  if (!anyFixed && fixOneSet != 0) (*rigidSets_)[0].SetFixed(1);
  if (withPatterns != 0) {
    initDOFRRPattern();
    int const forest = generateForestPattern();
    if (forest != 0) return forest;
  }
  // Detaching follows the pattern search, whose links it cuts, and precedes the transformations.
  // If B hangs from A and C from B, detaching B cuts both links and leaves all three without a
  // parent.
  if (detached != nullptr) {
    for (unsigned int k = 0; k < detached->Count(); ++k) {
      int const d = (*detached)[k];
      if (d < 0 || static_cast<unsigned int>(d) >= n) continue;
      QNT3DCMRigidSet* const moved = &(*rigidSets_)[static_cast<unsigned int>(d)];
      moved->SetParent(nullptr, nullptr);
      for (unsigned int i = 0; i < n; ++i)
        if ((*rigidSets_)[i].GetParent() == moved) (*rigidSets_)[i].SetParent(nullptr, nullptr);
    }
  }
  for (unsigned int i = 0; i < n; ++i) {
    // Only the results 6 and 1 end the build and are handed to the caller; any other value lets
    // the loop go on.
    int const placed = (*rigidSets_)[i].CreateTransformation(g, patterns_);
    if (placed == 6 || placed == 1) return placed;
  }
  return rigidSets_->createParentStructure(withPatterns) ? 0 : 1;
}

void QNT3DCMDOFRR::initDOFRRPattern() {
  QNT3DGeometryCM const* g = getGeometry();
  if (g == nullptr) return;
  unsigned int lineAngles = 0;
  for (unsigned int i = 0; i < g->getNbOfConstraints(); ++i) {
    QNT3DGeomIntConstraint const* constraint = g->getConstraintInt(i);
    if (constraint != nullptr && constraint->type() == kLineLineAngleType) ++lineAngles;
  }
  // Three constraints of the counted class keep the line-angle pattern, four exclude it. If the
  // allocation fails, patterns_ is null and calcDOFRRWeight leaves links unweighted.
  delete patterns_;
  patterns_ = new (std::nothrow)
      QNT3DDOFRRPattern(lineAngles >= kLineAnglesWithoutPattern ? QNT3DDOFRRPattern::excludeLineAngle : 0);
}

// Returns 1 with the link untouched when there is nothing to weigh or no pattern, and 0 on
// failure. The link is written only after all checks have passed.
int QNT3DCMDOFRR::calcDOFRRWeight(SVectorImp_QNT3DDOFRRConstraintPriority const& linkConstraints, DOFRRLink& link) {
  QNT3DGeometryCM const* g = getGeometry();
  if (linkConstraints.Count() == 0 || patterns_ == nullptr) return 1;
  if (g == nullptr) return 0;
  unsigned int weight = 0;
  if (!patterns_->weighLink(linkConstraints, g->getTolerances(), weight)) return 0;
  QNT3DGeomIntConstraint const* first = linkConstraints[0].getConstraint();
  if (first == nullptr) return 0;
  link.weight = static_cast<int>(weight);
  // The weight is replaced, but the equation count is added to what the link already has. At most
  // the first two constraints count: with 2 and 1 equations, a count of 0 becomes 3.
  link.nbEqs += first->DOFRREqsNumber(g->getTolerances(), 0);
  if (linkConstraints.Count() >= 2 && linkConstraints[1].getConstraint() != nullptr)
    link.nbEqs += linkConstraints[1].getConstraint()->DOFRREqsNumber(g->getTolerances(), 0);
  return 1;
}

// Returns 1 when b is preferred: larger nbDOF first, then smaller nbEqs, then larger depth. A full
// tie gives 0 and keeps a.
int QNT3DCMDOFRR::compareTreeLinks(DOFRRTreeCost& a, DOFRRTreeCost& b) {
  if (b.nbDOF != a.nbDOF) return b.nbDOF > a.nbDOF ? 1 : 0;
  if (b.nbEqs != a.nbEqs) return b.nbEqs < a.nbEqs ? 1 : 0;
  return b.depth > a.depth ? 1 : 0;
}

// Here 1 speaks for a, not b, and nbEqs is compared before nbDOF; the smaller value wins at each
// stage. Equal costs give 0 in both directions, so the order is strict.
int QNT3DCMDOFRR::compareTreeCosts(DOFRRTreeCost& a, DOFRRTreeCost& b) {
  if (a.nbEqs != b.nbEqs) return a.nbEqs < b.nbEqs ? 1 : 0;
  if (a.nbDOF != b.nbDOF) return a.nbDOF < b.nbDOF ? 1 : 0;
  return a.depth < b.depth ? 1 : 0;
}
