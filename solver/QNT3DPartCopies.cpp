#include "solver/QNT3DPartCopies.h"

#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"

namespace QNT3DPartCopies {

namespace {

QNT3DGeomIntObject* copyOf(std::vector<QNT3DGeomIntObject*> const& copies, int source) {
  if (source < 0 || static_cast<std::size_t>(source) >= copies.size()) return nullptr;
  return copies[static_cast<std::size_t>(source)];
}

}  // namespace

QNT3DGeoRigidSet* addRigidSet(QNT3DGeometryCM& part, QNT3DGeoRigidSet const& source, int sourceIndex) {
  QNT3DGeoRigidSet* copy = part.addRigidSet();
  if (copy == nullptr) return nullptr;
  *copy = source;
  copy->setIdx(static_cast<int>(part.getNbOfRigidSets()) - 1);
  copy->setIdxGlobal(sourceIndex);
  return copy;
}

QNT3DGeomIntObject* addObject(QNT3DGeometryCM& part, QNT3DGeomIntObject const& source, int sourceIndex,
                              int rigidSet) {
  QNT3DGeomIntObject* copy = part.addObject(source, nullptr, rigidSet < 0 ? -1 : rigidSet);
  if (copy != nullptr) copy->setIdxGlobal(sourceIndex);
  return copy;
}

QNT3DGeomIntConstraint* addUnboundConstraint(QNT3DGeometryCM& part, QNT3DGeomIntConstraint const& source,
                                             int sourceIndex) {
  QNT3DGeomIntConstraint* copy = source.cloneInt();
  if (copy == nullptr) return nullptr;
  copy->detachArg(0);
  copy->detachArg(1);
  static_cast<QNT3DGeomConstraint*>(copy)->setAxis(static_cast<QNT3DGeomIntObject*>(nullptr));
  copy->setAxisWhenExt2CM(nullptr);
  if (part.addConstraint(copy) == nullptr) {
    delete copy;
    return nullptr;
  }
  copy->setName(source.name());
  copy->setIdxGlobal(sourceIndex);
  return copy;
}

bool bindToCopies(QNT3DGeomIntConstraint& copy, QNT3DGeomIntConstraint const& source,
                  std::vector<QNT3DGeomIntObject*> const& copies) {
  for (unsigned int k = 0; k < source.getNbOfArguments() && k < 2; ++k) {
    int const object = source.getArgIdx(k);
    if (object < 0) continue;
    QNT3DGeomIntObject* target = copyOf(copies, object);
    if (target == nullptr || !copy.setArg(k, target)) return false;
  }
  int const axis = source.idxAxis();
  if (axis < 0) return true;
  QNT3DGeomIntObject* target = copyOf(copies, axis);
  if (target == nullptr) return false;
  static_cast<QNT3DGeomConstraint&>(copy).setAxis(target);
  return true;
}

}  // namespace QNT3DPartCopies
