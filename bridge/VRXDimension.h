#ifndef VRXDIMENSION_H
#define VRXDIMENSION_H

#include <ruby.h>

#include <functional>

#include "context/QNT3DPublicAPIExt.h"

// One stored dimension as the bridge takes it: its type, entities and value, read once from the
// add-on's object and checked before any constraint is made of it. A dimension the solver could
// not hold, or could hold only by collapsing the geometry, stops the request before anything
// moves instead of being read as 0 or skipped. It lives on the stack of one request, where the
// collector sees the values it holds.
class VRXDimension {
public:
  explicit VRXDimension(VALUE dimension);

  // 0 when the dimension can be applied; else the status that refuses the request:
  // QNT3D_INVALID_OBJECT for a type that is not the Integer code of a known dimension or an
  // entity that is missing, erased, of a kind the type does not take or not one that inModel
  // admits, QNT3D_OUT_OF_RANGE for a value that is not a finite number in the type's range. The
  // reason is set either way.
  int check(std::function<bool(VALUE)> const& inModel, char const*& reason) const;

  VALUE object() const { return dimension_; }
  // The type code; 0 unless the type is an Integer.
  long type() const { return type_; }
  VALUE typeObject() const { return typeObject_; }
  VALUE entity1() const { return entity1_; }
  VALUE entity2() const { return entity2_; }
  // The value as the add-on gave it, and as a number (0 when it is none).
  VALUE valueObject() const { return valueObject_; }
  double value() const { return value_; }

private:
  VALUE dimension_;
  VALUE entity1_;
  VALUE entity2_;
  VALUE valueObject_;
  VALUE typeObject_;
  long type_ = 0;
  bool isNumber_ = false;
  double value_ = 0.0;
};

#endif
