/*
 * Keeps the parts of a split geometry and the articulation records between them, and answers
 * lookups over both. Parts enter through addGeometry, which takes ownership, and clear_decomposer
 * deletes them together with the records, because records name parts by position. Record walks
 * hand out pointers into the record list, so such a pointer holds only until that list changes.
 */
#include "solver/QNT3DDecomposer.h"

#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"

QNT3DDecomposer::QNT3DDecomposer() : geometry_(nullptr), mucMode_(0), movingItems_(nullptr) {}

QNT3DDecomposer::~QNT3DDecomposer() {
  geometry_ = nullptr;
  clear_decomposer();
}

int QNT3DDecomposer::clear_decomposer() {
  for (QNT3DGeometryCM* part : geometries_) delete part;
  geometries_.clear();
  artPoints_.clear();
  return 1;
}

bool QNT3DDecomposer::addGeometry(QNT3DGeometryCM* part) {
  if (part == nullptr) return false;
  geometries_.push_back(part);
  return true;
}

int QNT3DDecomposer::ifNotDecomposed() {
  clear_decomposer();
  if (geometry_ == nullptr) return 1;
  QNT3DGeometryCM* copy = new QNT3DGeometryCM(*geometry_);
  if (!addGeometry(copy)) return 1;
  // Nothing is split here, so position and global index coincide: for the single part, GetRSidx(0,
  // 5) answers 5 when it has a sixth rigid set.
  for (unsigned int i = 0; i < copy->getNbOfRigidSets(); ++i) copy->getRigidSet(i)->setIdxGlobal(static_cast<int>(i));
  for (unsigned int i = 0; i < copy->getNbOfObjects(); ++i) copy->getObjectInt(i)->setIdxGlobal(static_cast<int>(i));
  for (unsigned int i = 0; i < copy->getNbOfConstraints(); ++i)
    copy->getConstraintInt(i)->setIdxGlobal(static_cast<int>(i));
  return 0;
}

int QNT3DDecomposer::GetRSidx(int g, int r) const {
  if (g < 0 || static_cast<std::size_t>(g) >= geometries_.size() || r < 0) return -1;
  QNT3DGeoRigidSet const* rigidSet =
      geometries_[static_cast<std::size_t>(g)]->getRigidSet(static_cast<unsigned int>(r));
  return rigidSet != nullptr ? rigidSet->idxGlobal() : -1;
}

bool QNT3DDecomposer::matches(ArtPoint const& record, int rigidSet, int byRigidSet) const {
  if (rigidSet < 0) return true;
  // With byRigidSet 0 a record of parts 0 and 2 matches 0 or 2; otherwise each side's local
  // position is first translated to a global index.
  if (byRigidSet == 0) return record.geometryA == rigidSet || record.geometryB == rigidSet;
  return GetRSidx(record.geometryA, record.rigidSetA) == rigidSet ||
         GetRSidx(record.geometryB, record.rigidSetB) == rigidSet;
}

QNT3DDecomposer::ArtPoint const* QNT3DDecomposer::GetArtPoint(int rigidSet, ArtPoint const* previous, int byRigidSet,
                                                              int step) const {
  if (artPoints_.empty()) return nullptr;
  long const count = static_cast<long>(artPoints_.size());
  long index = 0;
  if (previous != nullptr) {
    // A record that is not one of ours has no position to go on from.
    if (previous < artPoints_.data() || previous >= artPoints_.data() + count) return nullptr;
    // The position comes from the pointer's offset in the list. With 4 records, previous at 1 and
    // step 2, the walk looks at 3, then ends at 5.
    index = (previous - artPoints_.data()) + step;
  } else if (step < 0) {
    index = count - 1;
  }
  // A step of 0 looks at one record only, so that the walk always ends.
  for (; index >= 0 && index < count; index += step) {
    if (matches(artPoints_[static_cast<std::size_t>(index)], rigidSet, byRigidSet))
      return &artPoints_[static_cast<std::size_t>(index)];
    if (step == 0) break;
  }
  return nullptr;
}
