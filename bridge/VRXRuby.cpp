/*
 * Runs work in the Ruby interpreter so that an exception becomes a stored state and does not jump
 * through C++ frames. A helper wraps its work in a lambda, protect passes it to rb_protect through
 * trampoline, and the first nonzero state stays in pending_. While it is set, protect skips its
 * body and answers nil, so callers can chain calls and test failed() afterwards. Conversions check
 * the type first, because the C macros they use do not. takePending hands the state on, and
 * running_ admits one request at a time.
 */
#include "bridge/VRXRuby.h"

int VRXRuby::pending_ = 0;
bool VRXRuby::running_ = false;

namespace {

// The body runs inside rb_protect: a longjmp out of it skips its frame, so bodies hold nothing
// that needs destroying.
template <typename F>
VALUE trampoline(VALUE data) {
  // The VALUE is no Ruby object here but the address of the lambda, which lives in the frame of
  // protect's caller until rb_protect returns.
  return (*reinterpret_cast<F*>(data))();
}

bool isNumber(VALUE value) { return RB_INTEGER_TYPE_P(value) || RB_FLOAT_TYPE_P(value); }

// The interpreter's tag of a raised exception (its TAG_RAISE), the exception itself in $!.
constexpr int RAISED = 6;

}  // namespace

template <typename F>
VALUE VRXRuby::protect(F& body) {
  if (pending_ != 0) {
    return Qnil;
  }
  int state = 0;
  VALUE const result = rb_protect(trampoline<F>, reinterpret_cast<VALUE>(&body), &state);
  if (state != 0) {
    // The state is kept unchanged because rb_jump_tag needs it to resume the same exit from Ruby.
    pending_ = state;
    return Qnil;
  }
  return result;
}

VALUE VRXRuby::callv(VALUE receiver, char const* name, int argc, VALUE const* argv) {
  // A missing answer (an element of an empty or non-Array list) stays missing downstream.
  if (NIL_P(receiver)) {
    return Qnil;
  }
  // The name is interned inside the body, so that an error there is caught like one in the method
  // itself.
  auto body = [&]() { return rb_funcallv(receiver, rb_intern(name), argc, argv); };
  return protect(body);
}

VALUE VRXRuby::call(VALUE receiver, char const* name) { return callv(receiver, name, 0, nullptr); }

VALUE VRXRuby::call(VALUE receiver, char const* name, VALUE a) { return callv(receiver, name, 1, &a); }

VALUE VRXRuby::call(VALUE receiver, char const* name, VALUE a, VALUE b) {
  VALUE const args[2] = {a, b};
  return callv(receiver, name, 2, args);
}

VALUE VRXRuby::call(VALUE receiver, char const* name, VALUE a, VALUE b, VALUE c) {
  VALUE const args[3] = {a, b, c};
  return callv(receiver, name, 3, args);
}

VALUE VRXRuby::evaluate(char const* name) {
  auto body = [&]() { return rb_path2class(name); };
  return protect(body);
}

// This does not pass through protect, so it still gives the real length while an exception is
// pending. Loops that call Ruby therefore test failed() as well.
long VRXRuby::arrayLength(VALUE value) { return RB_TYPE_P(value, T_ARRAY) ? RARRAY_LEN(value) : 0; }

VALUE VRXRuby::arrayEntry(VALUE value, long index) {
  // RARRAY_AREF checks neither type nor bounds, so both are tested before it.
  if (!RB_TYPE_P(value, T_ARRAY) || index < 0 || index >= RARRAY_LEN(value)) {
    return Qnil;
  }
  return RARRAY_AREF(value, index);
}

double VRXRuby::toDouble(VALUE value) {
  if (!isNumber(value)) {
    return 0.0;
  }
  auto body = [&]() { return DBL2NUM(rb_num2dbl(value)); };
  VALUE const result = protect(body);
  // After a failure, or with an exception already pending, result is nil and the answer is 0.0.
  return RB_FLOAT_TYPE_P(result) ? RFLOAT_VALUE(result) : 0.0;
}

long VRXRuby::toLong(VALUE value) {
  // A Fixnum needs no protected call and converts even while an exception is pending. A larger
  // Integer that does not fit a long raises a RangeError, which leaves 0 and a pending exception.
  if (RB_FIXNUM_P(value)) {
    return FIX2LONG(value);
  }
  if (!RB_INTEGER_TYPE_P(value)) {
    return 0;
  }
  long converted = 0;
  auto body = [&]() {
    converted = rb_num2long(value);
    return Qnil;
  };
  protect(body);
  return converted;
}

bool VRXRuby::toNumber(VALUE value, double& number) {
  if (isNumber(value) || RB_TYPE_P(value, T_RATIONAL)) {
    auto body = [&]() { return DBL2NUM(rb_num2dbl(value)); };
    VALUE const result = protect(body);
    // A nil here means that the conversion raised or was skipped; number is written only after
    // this test.
    if (!RB_FLOAT_TYPE_P(result)) return false;
    number = RFLOAT_VALUE(result);
    return true;
  }
  // A Complex is a Numeric too, but not a real one; its to_f would raise.
  if (RB_SPECIAL_CONST_P(value) || RB_TYPE_P(value, T_COMPLEX) ||
      !isTrue(call(value, "kind_of?", rb_cNumeric)) || !isTrue(call(value, "real?"))) {
    return false;
  }
  VALUE const result = call(value, "to_f");
  if (!RB_FLOAT_TYPE_P(result)) return false;
  number = RFLOAT_VALUE(result);
  return true;
}

std::string VRXRuby::inspect(VALUE value) { return toText(call(value, "inspect")); }

unsigned int VRXRuby::toUnsigned(VALUE value) {
  if (!RB_INTEGER_TYPE_P(value)) {
    return 0;
  }
  unsigned int converted = 0;
  auto body = [&]() {
    converted = NUM2UINT(value);
    return Qnil;
  };
  protect(body);
  return converted;
}

std::string VRXRuby::toText(VALUE value) {
  if (!RB_TYPE_P(value, T_STRING)) {
    return std::string();
  }
  // The explicit length keeps NUL bytes inside the text, and the copy no longer depends on the
  // Ruby String.
  return std::string(RSTRING_PTR(value), static_cast<size_t>(RSTRING_LEN(value)));
}

VALUE VRXRuby::newArray() {
  auto body = [&]() { return rb_ary_new(); };
  return protect(body);
}

VALUE VRXRuby::newIdentityHash() { return call(call(evaluate("Hash"), "new"), "compare_by_identity"); }

void VRXRuby::push(VALUE array, VALUE value) {
  // An array that could not be created is nil, and rb_ary_push must not be given one.
  if (!RB_TYPE_P(array, T_ARRAY)) {
    return;
  }
  auto body = [&]() { return rb_ary_push(array, value); };
  protect(body);
}

void VRXRuby::store(VALUE array, long index, VALUE value) {
  if (!RB_TYPE_P(array, T_ARRAY)) {
    return;
  }
  auto body = [&]() {
    // An index past the end fills the gap with nil: storing at 3 in an array of one element leaves
    // 1 and 2 nil.
    rb_ary_store(array, index, value);
    return Qnil;
  };
  protect(body);
}

VALUE VRXRuby::newString(std::string const& text) {
  auto body = [&]() { return rb_str_new(text.data(), static_cast<long>(text.size())); };
  return protect(body);
}

VALUE VRXRuby::newFloat(double value) {
  auto body = [&]() { return DBL2NUM(value); };
  return protect(body);
}

VALUE VRXRuby::newInteger(long value) {
  auto body = [&]() { return LONG2NUM(value); };
  return protect(body);
}

void VRXRuby::keep(VALUE* address) {
  // Registration allocates, so it is protected like any other call; unregistering an address
  // that never got registered is harmless.
  int state = 0;
  // protect is not used, since it would skip the registration while an exception is pending, which
  // is just when setPendingAside calls this.
  auto body = [&]() {
    rb_gc_register_address(address);
    return Qnil;
  };
  rb_protect(trampoline<decltype(body)>, reinterpret_cast<VALUE>(&body), &state);
  if (state != 0 && pending_ == 0) {
    pending_ = state;
  }
}

void VRXRuby::release(VALUE* address) { rb_gc_unregister_address(address); }

void VRXRuby::setPendingAside(std::function<void()> const& body) {
  int const state = pending_;
  if (state == 0) {
    // With nothing set aside, an exception raised in body stays pending as usual.
    body();
    return;
  }
  if (state != RAISED) return;
  VALUE error = rb_errinfo();
  if (!RB_TYPE_P(error, T_OBJECT) || !rb_obj_is_kind_of(error, rb_eException)) return;
  // The exception is registered before body runs, because body may replace $! and the collector
  // could then free it.
  keep(&error);
  pending_ = 0;
  body();
  // This also overwrites a state that body itself left behind.
  pending_ = state;
  // A later exception, raised and caught on the way, may have taken the first one's place.
  rb_set_errinfo(error);
  release(&error);
}

int VRXRuby::takePending() {
  int const state = pending_;
  pending_ = 0;
  return state;
}

bool VRXRuby::beginRequest() {
  if (running_) return false;
  // Each successful call needs an endRequest, or later requests are refused.
  running_ = true;
  return true;
}
