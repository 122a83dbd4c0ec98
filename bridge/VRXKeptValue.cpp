/*
 * Keeps the held value's address registered with Ruby's collector until destruction.
 */
#include "bridge/VRXKeptValue.h"

#include "bridge/VRXRuby.h"

VRXKeptValue::VRXKeptValue(VALUE value) : value_(value) { VRXRuby::keep(&value_); }

VRXKeptValue::~VRXKeptValue() { VRXRuby::release(&value_); }
