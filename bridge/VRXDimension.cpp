#include "bridge/VRXDimension.h"

#include <cmath>

#include "bridge/VRXGeneral.h"
#include "bridge/VRXRuby.h"

namespace {

// The kinds of host object a dimension joins, as bits.
constexpr unsigned int NOTHING = 0;
constexpr unsigned int VERTEX = 1;
constexpr unsigned int EDGE = 2;
constexpr unsigned int FACE = 4;
constexpr unsigned int ARC_CURVE = 8;

// What a type's value must be. A length or radius of zero collapses its edge or arc, so it must
// be a positive host length; a distance between two entities may be zero (a vertex on a face,
// two faces in one plane), not negative; an angle may be any finite number, the add-on turning
// it into the angle the solver holds.
enum class Range { NONE, POSITIVE_LENGTH, DISTANCE, ANGLE };

struct Row {
  long type;
  unsigned int first;
  unsigned int second;
  Range range;
};

// The dimension types and what they take. Codes 23 to 50 are dimensions the solver does not
// hold (the add-on keeps other kinds there): they make nothing and refuse nothing. Every other
// code is unknown.
constexpr long FIRST_UNHELD_TYPE = 23;
constexpr long LAST_UNHELD_TYPE = 50;
const Row rows[] = {
    {20, VERTEX | EDGE | FACE | ARC_CURVE, NOTHING, Range::NONE},
    {21, EDGE, NOTHING, Range::POSITIVE_LENGTH},
    {22, ARC_CURVE, NOTHING, Range::POSITIVE_LENGTH},
    {51, EDGE, EDGE, Range::DISTANCE},
    {52, VERTEX, EDGE, Range::DISTANCE},
    {53, VERTEX, VERTEX, Range::DISTANCE},
    {54, EDGE, EDGE, Range::ANGLE},
    {55, EDGE, EDGE, Range::ANGLE},
    {56, EDGE, FACE, Range::ANGLE},
    {57, VERTEX, FACE, Range::DISTANCE},
    {58, EDGE, FACE, Range::DISTANCE},
    {59, FACE, FACE, Range::DISTANCE},
    {60, FACE, FACE, Range::ANGLE},
};

Row const* rowOf(long type) {
  for (Row const& row : rows) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

// Whether the entity is an unerased host object of one of the kinds; an erased one answers
// nothing but valid?.
bool takes(unsigned int kinds, VALUE entity) {
  if (!VRXRuby::isTrue(VRXRuby::call(entity, "valid?"))) return false;
  switch (VRXGeneral::VRXgetEntityType(entity)) {
    case VRXGeneral::VERTEX: return (kinds & VERTEX) != 0;
    case VRXGeneral::EDGE: return (kinds & EDGE) != 0;
    case VRXGeneral::FACE: return (kinds & FACE) != 0;
    case VRXGeneral::ARC:
    case VRXGeneral::CIRCLE: return (kinds & ARC_CURVE) != 0;
    default: return false;
  }
}

}  // namespace

VRXDimension::VRXDimension(VALUE dimension)
    : dimension_(dimension),
      entity1_(VRXRuby::call(dimension, "entity1")),
      entity2_(VRXRuby::call(dimension, "entity2")),
      valueObject_(VRXRuby::call(dimension, "value")),
      typeObject_(VRXRuby::call(dimension, "type")) {
  // A code is an Integer: 21.0 or "21" is no code, as little as 99 is.
  if (RB_FIXNUM_P(typeObject_)) type_ = FIX2LONG(typeObject_);
  isNumber_ = VRXRuby::toNumber(valueObject_, value_);
  if (!isNumber_) value_ = 0.0;
}

int VRXDimension::check(std::function<bool(VALUE)> const& inModel, char const*& reason) const {
  if (NIL_P(dimension_)) {
    reason = "no dimension under this identifier";
    return QNT3D_INVALID_OBJECT;
  }
  if (type_ >= FIRST_UNHELD_TYPE && type_ <= LAST_UNHELD_TYPE) return 0;
  Row const* row = rowOf(type_);
  if (row == nullptr) {
    reason = "unknown type";
    return QNT3D_INVALID_OBJECT;
  }
  if (!takes(row->first, entity1_)) {
    reason = "first entity missing, erased or of another kind";
    return QNT3D_INVALID_OBJECT;
  }
  if (row->second != NOTHING && !takes(row->second, entity2_)) {
    reason = "second entity missing, erased or of another kind";
    return QNT3D_INVALID_OBJECT;
  }
  // An entity of another model may still carry a handle from a request on that model, which
  // would name an unrelated object of this one.
  if (!inModel(entity1_) || (row->second != NOTHING && !inModel(entity2_))) {
    reason = "an entity not in the model";
    return QNT3D_INVALID_OBJECT;
  }
  reason = "";
  if (row->range == Range::NONE) return 0;
  if (!isNumber_) {
    reason = "value not a number";
  } else if (!std::isfinite(value_)) {
    reason = "value not finite";
  } else if (row->range == Range::POSITIVE_LENGTH && !VRXGeneral::IsPositiveLength(value_)) {
    reason = "value not a positive length";
  } else if (row->range == Range::POSITIVE_LENGTH && !std::isfinite(value_ * value_)) {
    // The host measures through squared lengths: a circle scaled to such a radius would read
    // an infinite radius and a normal of NaN.
    reason = "value too large to measure";
  } else if (row->range == Range::DISTANCE && value_ < 0.0) {
    reason = "value negative";
  }
  return *reason == '\0' ? 0 : QNT3D_OUT_OF_RANGE;
}
