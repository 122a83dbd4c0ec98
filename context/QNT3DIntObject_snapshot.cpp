#include <cmath>
#include <limits>
#include <memory>
#include <new>

#include "context/QNT3DBinaryStorage.h"
#include "context/QNT3DIntObject.h"
#include "context/QNT3DTypeBits.h"

// Reading and writing one record of a context snapshot. A reader never trusts a count further
// than the bytes left in the data can hold, so a damaged snapshot cannot make it allocate wildly.

namespace {
bool isOneKnownType(uint32_t type) { return type != 0 && (type & (type - 1)) == 0 && type <= QNT3D_VARIABLE; }

bool writeParams(QNT3DBinaryStorage& out, unsigned int count, double const* params) {
  if (!out.writeUInt(count)) return false;
  for (unsigned int i = 0; i < count; ++i)
    if (!out.writeDouble(params[i])) return false;
  return true;
}

bool writeHandles(QNT3DBinaryStorage& out, unsigned int count, unsigned int const* handles) {
  if (!out.writeUInt(count)) return false;
  for (unsigned int i = 0; i < count; ++i)
    if (!out.writeUInt(handles[i])) return false;
  return true;
}

// A count of items of itemSize bytes each, refused when the rest of the data cannot hold them.
bool readCount(QNT3DBinaryStorage& in, uint32_t itemSize, uint32_t& count) {
  return in.readUInt(count) && count <= in.readRemaining() / itemSize;
}

// Every number a record holds is finite: creators and edits refuse the others, which would
// reach every later solve.
bool readFinite(QNT3DBinaryStorage& in, double& out) { return in.readDouble(out) && std::isfinite(out); }

bool readItem(QNT3DBinaryStorage& in, double& out) { return readFinite(in, out); }
bool readItem(QNT3DBinaryStorage& in, uint32_t& out) { return in.readUInt(out); }

// A counted array of parameters or handles.
template <class T>
bool readArray(QNT3DBinaryStorage& in, std::unique_ptr<T[]>& items, uint32_t& count) {
  if (!readCount(in, sizeof(T), count)) return false;
  items.reset(new (std::nothrow) T[count > 0 ? count : 1]);
  if (items == nullptr) return false;
  for (uint32_t i = 0; i < count; ++i)
    if (!readItem(in, items[i])) return false;
  return true;
}
}  // namespace

bool QNT3DIntObject::writeAttributes(QNT3DBinaryStorage& out) const {
  if (!out.writeUInt(attributesCount_)) return false;
  if (attributesCount_ == 0) return true;
  for (unsigned int s = 0; s < QNT3D_ATTRIBUTE_SLOTS; ++s)
    if (!out.writeBool(attributePresent_[s])) return false;
  for (unsigned int s = 0; s < QNT3D_ATTRIBUTE_SLOTS; ++s)
    if (!out.writeUInt(attributes_[s])) return false;
  return true;
}

bool QNT3DIntObject::writeObject(QNT3DBinaryStorage& out) const {
  if (!out.writeUInt(type_) || !out.writeInt(id_) || !out.writeInt(RSetId_) || !out.writeUInt(APIId_)) return false;
  if (type_ == QNT3D_RIGID_SET) return writeHandles(out, argsCount_, args_);
  if (type_ == QNT3D_VARIABLE) return out.writeBool(fixed_) && writeParams(out, paramsCount_, params_);
  if (matches(type_, QNT3D_MASK_GEOMETRIC))
    // The attributes follow so that a round object keeps its radius mode.
    return out.writeInt(circlePlaneId_) && writeParams(out, paramsCount_, params_) && writeAttributes(out);
  if (!matches(type_, QNT3D_MASK_CONSTRAINT)) return false;
  if (!out.writeInt(axis_) || !out.writeInt(circlePlaneId_) || !out.writeUInt(helpPointsCount_)) return false;
  if (helpPointsCount_ != 0) {
    if (!out.writeBool(useHP_[0]) || !out.writeBool(useHP_[1])) return false;
    for (Math3Point const& p : helpPoints_)
      if (!out.writeDouble(p.getX()) || !out.writeDouble(p.getY()) || !out.writeDouble(p.getZ())) return false;
  }
  if (!out.writeBool(alreadyPerpendecular_) || !out.writeBool(axisIsNeeded_) || !out.writeInt(idxVarConstraint_))
    return false;
  if (type_ == QNT3D_WHITE_BOX && !out.writeString(eqString_)) return false;
  return writeParams(out, paramsCount_, params_) && writeHandles(out, argsCount_, args_) && writeAttributes(out);
}

bool QNT3DIntObject::readAttributes(QNT3DBinaryStorage& in, unsigned char* flags, uint32_t* values) {
  uint32_t count;
  if (!in.readUInt(count)) return false;
  if (count == 0) return true;
  unsigned int const slots = in.version() > QNT3D_VER_FIVE_ATTRIBUTES ? QNT3D_ATTRIBUTE_SLOTS : 5;
  for (unsigned int s = 0; s < slots; ++s)
    if (!in.readBool(flags[s])) return false;
  for (unsigned int s = 0; s < slots; ++s)
    if (!in.readUInt(values[s])) return false;
  return true;
}

bool QNT3DIntObject::initialiseObject(QNT3DBinaryStorage& in) {
  if (readBody(in)) return true;
  clearObject();
  return false;
}

bool QNT3DIntObject::readBody(QNT3DBinaryStorage& in) {
  clearObject();
  uint32_t type, apiId;
  int32_t id, rsetId;
  if (!in.readUInt(type) || !in.readInt(id) || !in.readInt(rsetId) || !in.readUInt(apiId)) return false;
  if (!isOneKnownType(type)) return false;
  std::unique_ptr<double[]> params;
  std::unique_ptr<uint32_t[]> args;
  uint32_t paramCount = 0, argCount = 0;
  unsigned char flags[QNT3D_ATTRIBUTE_SLOTS] = {};
  uint32_t values[QNT3D_ATTRIBUTE_SLOTS] = {};
  int32_t axis = -1, circlePlane = -1, idxVar = -1;
  unsigned char fixed = 0, perpendicular = 0, axisNeeded = 1, use[2] = {0, 0};
  Math3Point points[2];
  QNTString text;
  if (type == QNT3D_RIGID_SET) {
    if (!readArray(in, args, argCount)) return false;
  } else if (type == QNT3D_VARIABLE) {
    if (!in.readBool(fixed) || !readArray(in, params, paramCount)) return false;
  } else if (matches(type, QNT3D_MASK_GEOMETRIC)) {
    if (!in.readInt(circlePlane) || !readArray(in, params, paramCount)) return false;
    if (in.version() > QNT3D_VER_FIVE_ATTRIBUTES) {
      if (!readAttributes(in, flags, values)) return false;
    } else if (matches(type, QNT3D_MASK_ROUND)) {
      // Older streams store no radius mode, which every build of a round object reads: it gets
      // the fixed radius its creator gives it.
      flags[5] = 1;
    }
  } else {
    uint32_t helpPoints;
    if (!in.readInt(axis) || !in.readInt(circlePlane) || !in.readUInt(helpPoints)) return false;
    // An axis is the slot of a record, whose handle axis + 1 must be a number too.
    if (axis == std::numeric_limits<int32_t>::max()) return false;
    if (helpPoints != 0) {
      if (!in.readBool(use[0]) || !in.readBool(use[1])) return false;
      for (Math3Point& p : points) {
        double c[3];
        if (!readFinite(in, c[0]) || !readFinite(in, c[1]) || !readFinite(in, c[2])) return false;
        p.setCoord(c);
      }
    }
    if (!in.readBool(perpendicular) || !in.readBool(axisNeeded)) return false;
    if (in.version() > QNT3D_VER_NO_VARIABLE_LINK && !in.readInt(idxVar)) return false;
    if (type == QNT3D_WHITE_BOX && !in.readString(text)) return false;
    if (!readArray(in, params, paramCount) || !readArray(in, args, argCount)) return false;
    if (!readAttributes(in, flags, values)) return false;
  }
  if (initialiseObject(type, axis, paramCount, params.get(), argCount, args.get(), flags, values) != 0) return false;
  id_ = id;
  RSetId_ = rsetId;
  APIId_ = apiId;
  circlePlaneId_ = circlePlane;
  fixed_ = fixed;
  alreadyPerpendecular_ = perpendicular;
  axisIsNeeded_ = axisNeeded;
  idxVarConstraint_ = idxVar;
  eqString_ = text;
  for (unsigned int i = 0; i < 2; ++i) {
    useHP_[i] = use[i];
    helpPoints_[i] = points[i];
    helpPointsCount_ += use[i];
  }
  return true;
}
