#include "solver/QNT3DDiagnosisParts.h"

#include <deque>

#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "solver/QNT3DDecomposer.h"
#include "solver/QNT3DPartCopies.h"

namespace {

constexpr unsigned int UNDERDEFINED = 32;
constexpr unsigned int WELLDEFINED = 64;

bool holdsFixedSet(QNT3DGeometryCM const& part) {
  for (unsigned int r = 0; r < part.getNbOfRigidSets(); ++r)
    if (part.getRigidSet(r)->isFixed()) return true;
  return false;
}

}  // namespace

QNT3DDiagnosisParts::QNT3DDiagnosisParts(QNT3DDecomposer const* decomposer, std::vector<QNT3DGeometryCM*> const& parts,
                                         QNT3DGeometryCM const& whole)
    : whole_(whole), parts_(parts), judged_(parts.size(), 0), wellDefinedSets_(parts.size()) {
  unsigned int const n = static_cast<unsigned int>(parts.size());
  QNT3DDecomposer::ArtPoint const* record = nullptr;
  while (decomposer != nullptr && (record = decomposer->GetArtPoint(-1, record, 0, 1)) != nullptr) {
    if (record->geometryA < 0 || record->geometryB < 0 || record->rigidSetA < 0 || record->rigidSetB < 0) continue;
    unsigned int const a = static_cast<unsigned int>(record->geometryA);
    unsigned int const b = static_cast<unsigned int>(record->geometryB);
    if (a >= n || b >= n) continue;
    unsigned int const ra = static_cast<unsigned int>(record->rigidSetA);
    unsigned int const rb = static_cast<unsigned int>(record->rigidSetB);
    shared_.push_back({a, ra, b, rb});
    shared_.push_back({b, rb, a, ra});
  }
  orderFromFixedParts();
}

void QNT3DDiagnosisParts::orderFromFixedParts() {
  unsigned int const n = static_cast<unsigned int>(parts_.size());
  std::vector<unsigned char> placed(n, 0);
  std::deque<unsigned int> next;
  for (unsigned int p = 0; p < n; ++p)
    if (parts_[p] != nullptr && holdsFixedSet(*parts_[p])) {
      placed[p] = 1;
      next.push_back(p);
    }
  while (!next.empty()) {
    unsigned int const p = next.front();
    next.pop_front();
    order_.push_back(p);
    for (Shared const& s : shared_)
      if (s.part == p && !placed[s.otherPart]) {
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
  if (parts_[p] != &whole_ && !addMembers(*parts_[p])) return false;
  holdSharedSets(p);
  return true;
}

bool QNT3DDiagnosisParts::addMembers(QNT3DGeometryCM& part) const {
  unsigned int const objects = whole_.getNbOfObjects();
  std::vector<unsigned char> present(objects, 0);
  for (unsigned int i = 0; i < part.getNbOfObjects(); ++i) {
    int const global = part.getObjectInt(i)->idxGlobal();
    if (global >= 0 && static_cast<unsigned int>(global) < objects) present[static_cast<unsigned int>(global)] = 1;
  }
  std::vector<int> localSet(whole_.getNbOfRigidSets(), -1);
  for (unsigned int r = 0; r < part.getNbOfRigidSets(); ++r) {
    QNT3DGeoRigidSet const* set = part.getRigidSet(r);
    int const global = set->idxGlobal();
    if (!set->isFixed() && global >= 0 && static_cast<unsigned int>(global) < localSet.size())
      localSet[static_cast<unsigned int>(global)] = static_cast<int>(r);
  }
  for (unsigned int o = 0; o < objects; ++o) {
    QNT3DGeomIntObject const* object = whole_.getObjectInt(o);
    int const set = object == nullptr ? -1 : object->idxRigidSet();
    int const local = set < 0 || static_cast<unsigned int>(set) >= localSet.size() ? -1 : localSet[static_cast<unsigned int>(set)];
    if (present[o] || local < 0) continue;
    // The part's set keeps the centre and the count of the whole's: adding recomputes them.
    QNT3DGeoRigidSet* target = part.getRigidSet(static_cast<unsigned int>(local));
    Math3Vector const centre = target->getShift();
    unsigned int const count = target->getNbOfObjects();
    if (QNT3DPartCopies::addObject(part, *object, static_cast<int>(o), local) == nullptr) return false;
    target->setShift(&centre);
    target->setNbOfObjects(count);
  }
  return true;
}

void QNT3DDiagnosisParts::holdSharedSets(unsigned int p) {
  for (Shared const& s : shared_) {
    if (s.part != p || !judged_[s.otherPart]) continue;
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
  for (unsigned int r = 0; r < sets; ++r) well[r] = well[r] && !moved[r];
  wellDefinedSets_[p] = well;
  judged_[p] = 1;
}

bool QNT3DDiagnosisParts::judgedBefore(unsigned int p, int r) const {
  for (Shared const& s : shared_)
    if (s.part == p && static_cast<int>(s.rigidSet) == r && judged_[s.otherPart]) return true;
  return false;
}
