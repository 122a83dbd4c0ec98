#ifndef VRXKEPTVALUE_H
#define VRXKEPTVALUE_H

#include <ruby.h>

// A Ruby value held by a C++ object: registered with the collector for as long as the holder
// lives, so that a collection during the request cannot free it.
class VRXKeptValue {
public:
  explicit VRXKeptValue(VALUE value = Qnil);
  ~VRXKeptValue();
  VRXKeptValue(VRXKeptValue const&) = delete;
  VRXKeptValue& operator=(VRXKeptValue const&) = delete;

  VALUE get() const { return value_; }
  void set(VALUE value) { value_ = value; }

private:
  VALUE value_;
};

#endif
