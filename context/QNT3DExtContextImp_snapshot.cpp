#include <new>

#include "context/QNT3DBinaryStorage.h"
#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DTypeBits.h"
#include "context/QNT3DValueChecks.h"

namespace {
constexpr unsigned int kAllTypes = 0xFFFFFFFFu;
// The smallest entry: a handle and the four header words of a record and a count.
constexpr uint32_t kMinEntrySize = 24;
// Removed records leave slots that the snapshot does not store, so a handle may lie beyond the
// entries; but not so far beyond that a few damaged bytes could make the table huge.
constexpr uint64_t kHandlesPerByte = 16;
constexpr uint64_t kHandleSlack = 65536;

// The four groups of a snapshot, in their order.
constexpr unsigned int kGroups[] = {QNT3D_RIGID_SET, QNT3D_MASK_GEOMETRIC, QNT3D_VARIABLE, QNT3D_MASK_CONSTRAINT};
}  // namespace

unsigned char const* QNT3DExtContextImp::getBinaryData(unsigned int* size) {
  if (size == nullptr) return nullptr;
  delete snapshot_;
  snapshot_ = new (std::nothrow) QNT3DBinaryStorage();
  if (snapshot_ == nullptr) return nullptr;
  if (!snapshot_->writeDouble(tolerances_.getLinearTolerance()) ||
      !snapshot_->writeDouble(tolerances_.getAngularTolerance()) || !snapshot_->writeUInt(freeHint_) ||
      !snapshot_->writeUInt(getObjectsCount(kAllTypes, 0)) || !writeGroups(*snapshot_)) {
    delete snapshot_;
    snapshot_ = nullptr;
    return nullptr;
  }
  *size = snapshot_->getDataSize();
  return snapshot_->getDataArray();
}

bool QNT3DExtContextImp::writeGroups(QNT3DBinaryStorage& out) {
  for (unsigned int group : kGroups)
    for (QNT3DObject h = 1; h <= slotCount(); ++h) {
      QNT3DIntObject const* r = record(h);
      if (r == nullptr || !matches(r->getType(), group)) continue;
      if (!out.writeUInt(h) || !r->writeObject(out)) return false;
    }
  return true;
}

bool QNT3DExtContextImp::loadFromBinary(void const* data, unsigned int size) {
  if (data == nullptr) return false;
  delete snapshot_;
  snapshot_ = new (std::nothrow) QNT3DBinaryStorage(data, size);
  if (snapshot_ == nullptr) return false;
  QNT3DTolerances const before = tolerances_;
  QNT3DObject const hintBefore = freeHint_;
  double linear, angular;
  // Tolerances that no context would take mean a damaged snapshot.
  bool ok = snapshot_->readDouble(linear) && snapshot_->readDouble(angular) && isUsableLinearTolerance(linear) &&
            isUsableAngularTolerance(angular);
  if (ok) {
    tolerances_.setLinearTolerance(linear);
    tolerances_.setAngularTolerance(angular);
    ok = readObjects(*snapshot_);
  }
  if (!ok) {
    // Nothing half-read stays: the table is empty and the context as it was built.
    objects_.Flush(0);
    records_.clear();
    tolerances_ = before;
    freeHint_ = hintBefore;
  }
  delete snapshot_;
  snapshot_ = nullptr;
  markChanged();
  return ok;
}

bool QNT3DExtContextImp::readObjects(QNT3DBinaryStorage& in) {
  uint32_t hint, n;
  if (!in.readUInt(hint) || !in.readUInt(n) || n > in.readRemaining() / kMinEntrySize) return false;
  uint64_t const maxHandle = kHandlesPerByte * in.getDataSize() + kHandleSlack;
  for (uint32_t k = 0; k < n; ++k) {
    uint32_t h;
    if (!in.readUInt(h) || h == 0 || h > maxHandle || !placeRecord(h, in)) return false;
  }
  // The free slots past the last record are not stored, but the hint may name one of them: the
  // table reaches it again, so that the next creations take the handles they took before. Not
  // so far past the last record that a damaged hint could make the table huge; the bound does
  // not depend on the data's size, so that a snapshot of the loaded context reads back alike.
  if (hint > slotCount() && hint - slotCount() <= kHandleSlack && !objects_.AddAt(nullptr, hint - 1)) return false;
  // A hint is kept only when it names a free slot.
  freeHint_ = isFree(hint) ? hint : 0;
  return true;
}

bool QNT3DExtContextImp::placeRecord(QNT3DObject h, QNT3DBinaryStorage& in) {
  // Slots that no record names stay null, so that loading costs what the snapshot holds, not
  // what its largest handle is; a slot that already holds a record read before means a
  // damaged stream.
  if (slot(h) != nullptr) return false;
  QNT3DIntObject* fresh = records_.make();
  if (fresh == nullptr) return false;
  if (h <= slotCount()) {
    objects_[h - 1] = fresh;
  } else if (!objects_.AddAt(fresh, h - 1)) {
    records_.dropLast();
    return false;
  }
  fresh->joinTypeIndex(&typeIndex_, h);
  return fresh->initialiseObject(in);
}
