/*
 * Orders the parts of a diagnosis and carries verdicts from one part to the next. The constructor
 * turns articulation records into neighbour lists, groups the whole's objects by rigid set and
 * fixes the order. For each part in that order the caller runs prepare, has the part judged, then
 * passes the states to judged. What judged stores is what holdSharedSets reads for later parts, so
 * skipping it or changing the order leaves shared sets free.
 */
#include "solver/QNT3DDiagnosisParts.h"

#include <deque>

#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "solver/QNT3DDecomposer.h"
#include "solver/QNT3DPartCopies.h"

namespace {

// These bits must equal the state bits that QNT3DDiagnosticImp writes, since judged tests the
// words it is given against them.
constexpr unsigned int UNDERDEFINED = 32;
constexpr unsigned int WELLDEFINED = 64;

}  // namespace

QNT3DDiagnosisParts::QNT3DDiagnosisParts(QNT3DDecomposer const* decomposer, std::vector<QNT3DGeometryCM*> const& parts,
                                         QNT3DGeometryCM const& whole)
    : whole_(whole),
      parts_(parts),
      shared_(parts.size()),
      judged_(parts.size(), 0),
      wellDefinedSets_(parts.size()),
      members_(whole.getNbOfRigidSets()),
      membersTaken_(whole.getNbOfRigidSets(), 0),
      present_(whole.getNbOfObjects(), 0) {
  unsigned int const n = static_cast<unsigned int>(parts.size());
  QNT3DDecomposer::ArtPoint const* record = nullptr;
  // Part number -1 matches every record, so this visits the records one after another from the
  // first.
  while (decomposer != nullptr && (record = decomposer->GetArtPoint(-1, record, 0, 1)) != nullptr) {
    if (record->geometryA < 0 || record->geometryB < 0 || record->rigidSetA < 0 || record->rigidSetB < 0) continue;
    unsigned int const a = static_cast<unsigned int>(record->geometryA);
    unsigned int const b = static_cast<unsigned int>(record->geometryB);
    if (a >= n || b >= n) continue;
    unsigned int const ra = static_cast<unsigned int>(record->rigidSetA);
    unsigned int const rb = static_cast<unsigned int>(record->rigidSetB);
    // Each record is stored from both sides, so either part finds the other, whichever is judged
    // first.
    shared_[a].push_back({ra, b, rb});
    shared_[b].push_back({rb, a, ra});
  }
  for (unsigned int o = 0; o < whole.getNbOfObjects(); ++o) {
    QNT3DGeomIntObject const* object = whole.getObjectInt(o);
    int const r = object == nullptr ? -1 : object->idxRigidSet();
    if (r >= 0 && static_cast<unsigned int>(r) < members_.size()) members_[static_cast<unsigned int>(r)].push_back(o);
  }
  orderFromFixedParts();
}

// A breadth-first walk over shared rigid sets, started from all parts with a fixed set at once. If
// only part 2 holds one, 2 shares with 0, and 0 with 1, the order is 2, 0, 1.
void QNT3DDiagnosisParts::orderFromFixedParts() {
  unsigned int const n = static_cast<unsigned int>(parts_.size());
  std::vector<unsigned char> placed(n, 0);
  std::deque<unsigned int> next;
  for (unsigned int p = 0; p < n; ++p)
    if (parts_[p] != nullptr && QNT3DPartCopies::holdsFixedRigidSet(*parts_[p])) {
      // Marked when queued, not when taken out, so a part reached through several shared sets
      // enters the order once.
      placed[p] = 1;
      next.push_back(p);
    }
  while (!next.empty()) {
    unsigned int const p = next.front();
    next.pop_front();
    order_.push_back(p);
    for (Shared const& s : shared_[p])
      if (!placed[s.otherPart]) {
        placed[s.otherPart] = 1;
        next.push_back(s.otherPart);
      }
  }
  // Parts that no fixed set reaches move as a whole: nothing in them holds another.
  for (unsigned int p = 0; p < n; ++p)
    if (!placed[p]) order_.push_back(p);
}

bool QNT3DDiagnosisParts::prepare(unsigned int p) {
  if (p >= parts_.size() || parts_[p] == nullptr) return false;
  // The whole already has every member of its bodies, so only real parts are completed.
  if (parts_[p] != &whole_ && !addMembers(*parts_[p])) return false;
  holdSharedSets(p);
  return true;
}

bool QNT3DDiagnosisParts::addMembers(QNT3DGeometryCM& part) {
  unsigned int const objects = part.getNbOfObjects();
  for (unsigned int i = 0; i < objects; ++i) {
    int const global = part.getObjectInt(i)->idxGlobal();
    // Marks what the part already holds, so that the loop below copies only the missing members
    // and makes no duplicates.
    if (global >= 0 && static_cast<unsigned int>(global) < present_.size()) present_[static_cast<unsigned int>(global)] = 1;
  }
  bool added = true;
  for (unsigned int r = 0; r < part.getNbOfRigidSets() && added; ++r) {
    QNT3DGeoRigidSet* target = part.getRigidSet(r);
    int const global = target->idxGlobal();
    if (target->isFixed() || global < 0 || static_cast<unsigned int>(global) >= members_.size() ||
        membersTaken_[static_cast<unsigned int>(global)])
      continue;
    // Taken before the members are copied, so a later part sharing this set does not add them
    // again.
    membersTaken_[static_cast<unsigned int>(global)] = 1;
    // The part's set keeps the centre and the count of the whole's: adding recomputes them.
    Math3Vector const centre = target->getShift();
    unsigned int const count = target->getNbOfObjects();
    for (unsigned int o : members_[static_cast<unsigned int>(global)])
      if (!present_[o] && added) added = QNT3DPartCopies::addObject(part, *whole_.getObjectInt(o), static_cast<int>(o),
                                                                   static_cast<int>(r)) != nullptr;
    target = part.getRigidSet(r);
    target->setShift(&centre);
    target->setNbOfObjects(count);
  }
  // Clears the scratch marks for the next part. The loop stops at the original object count, as
  // the members added above were never marked.
  for (unsigned int i = 0; i < objects; ++i) {
    int const global = part.getObjectInt(i)->idxGlobal();
    if (global >= 0 && static_cast<unsigned int>(global) < present_.size()) present_[static_cast<unsigned int>(global)] = 0;
  }
  return added;
}

void QNT3DDiagnosisParts::holdSharedSets(unsigned int p) {
  for (Shared const& s : shared_[p]) {
    // A neighbour not judged yet has no verdict, so its shared set stays as it is.
    if (!judged_[s.otherPart]) continue;
    std::vector<unsigned char> const& well = wellDefinedSets_[s.otherPart];
    if (s.otherRigidSet < well.size() && well[s.otherRigidSet] && s.rigidSet < parts_[p]->getNbOfRigidSets())
      parts_[p]->getRigidSet(s.rigidSet)->setFixed(1);
  }
}

void QNT3DDiagnosisParts::judged(unsigned int p, std::vector<unsigned int> const& states) {
  if (p >= parts_.size() || parts_[p] == nullptr) return;
  QNT3DGeometryCM const& part = *parts_[p];
  unsigned int const sets = part.getNbOfRigidSets();
  std::vector<unsigned char> well(sets, 0), moved(sets, 0);
  for (unsigned int i = 0; i < states.size() && i < part.getNbOfObjects(); ++i) {
    int const r = part.getObjectInt(i)->idxRigidSet();
    if (r < 0 || static_cast<unsigned int>(r) >= sets) continue;
    if (states[i] & UNDERDEFINED) moved[static_cast<unsigned int>(r)] = 1;
    if (states[i] & WELLDEFINED) well[static_cast<unsigned int>(r)] = 1;
  }
  // One moving object spoils its whole set: states 64, 64, 32 give not well-defined. A set without
  // any judged object is not well-defined either, so it is never held.
  for (unsigned int r = 0; r < sets; ++r) well[r] = well[r] && !moved[r];
  wellDefinedSets_[p] = well;
  judged_[p] = 1;
}

// The flags carry no order, so ask before later parts are judged; afterwards a later neighbour
// would count as well.
bool QNT3DDiagnosisParts::judgedBefore(unsigned int p, int r) const {
  if (p >= shared_.size()) return false;
  for (Shared const& s : shared_[p])
    if (static_cast<int>(s.rigidSet) == r && judged_[s.otherPart]) return true;
  return false;
}
