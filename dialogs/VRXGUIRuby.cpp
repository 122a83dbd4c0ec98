/*
 * Runs Ruby method calls and constant lookups under rb_protect, and converts between Ruby values
 * and C++ ones. A raised error ends as false or nil with Ruby's error state cleared, so callers
 * need no rescue of their own.
 */
#include "dialogs/VRXGUIRuby.h"

#include <cstring>

namespace {

// rb_protect hands its function a single VALUE, so a call's parts travel as the address of this
// struct, which stays on the caller's stack until rb_protect returns.
struct Call {
  VALUE receiver;
  ID method;
  int argc;
  VALUE const* argv;
};

VALUE invoke(VALUE data) {
  Call const* call = reinterpret_cast<Call const*>(data);
  return rb_funcallv(call->receiver, call->method, call->argc, call->argv);
}

VALUE evaluate(VALUE name) { return rb_eval_string(reinterpret_cast<char const*>(name)); }

bool finished(int state) {
  if (state == 0) return true;
  rb_set_errinfo(Qnil);
  return false;
}

}  // namespace

bool VRXGUICall(VALUE receiver, char const* method, int argc, VALUE const* argv, VALUE& answer) {
  Call call{receiver, rb_intern(method), argc, argv};
  int state = 0;
  answer = rb_protect(invoke, reinterpret_cast<VALUE>(&call), &state);
  if (finished(state)) return true;
  answer = Qnil;
  return false;
}

VALUE VRXGUICallValue(VALUE receiver, char const* method, int argc, VALUE const* argv) {
  VALUE answer;
  VRXGUICall(receiver, method, argc, argv, answer);
  return answer;
}

VALUE VRXGUICallValue(VALUE receiver, char const* method, VALUE argument) {
  return VRXGUICallValue(receiver, method, 1, &argument);
}

bool VRXGUIConstant(char const* name, VALUE& answer) {
  int state = 0;
  // The name is evaluated as Ruby source, which is how a nested name with "::" resolves.
  answer = rb_protect(evaluate, reinterpret_cast<VALUE>(name), &state);
  if (finished(state)) return true;
  answer = Qnil;
  return false;
}

bool VRXGUIIsKindOf(VALUE object, char const* className) {
  VALUE klass;
  if (!VRXGUIConstant(className, klass)) return false;
  return VRXGUICallValue(object, "kind_of?", klass) == Qtrue;
}

bool VRXGUILong(VALUE value, long& answer) {
  if (FIXNUM_P(value)) {
    answer = FIX2LONG(value);
    return true;
  }
  // A Fixnum holds a bit less than a long: the Bignums next to it fit one too. Packed in two's
  // complement, a value fits exactly when the packed long has the value's own sign.
  if (!RB_TYPE_P(value, T_BIGNUM)) return false;
  long packed = 0;
  int sign = rb_integer_pack(value, &packed, 1, sizeof packed, 0,
                             INTEGER_PACK_LSWORD_FIRST | INTEGER_PACK_NATIVE_BYTE_ORDER | INTEGER_PACK_2COMP);
  // With a 64-bit long, 2^62 packs positive with sign 1 and fits; 2^63 packs negative with sign 1
  // and is refused. Beyond the packed width the sign is 2 or -2, which neither test accepts.
  if (!(sign == 1 && packed > 0) && !(sign == -1 && packed < 0)) return false;
  answer = packed;
  return true;
}

bool VRXGUIText(VALUE value, std::string& answer) {
  if (!RB_TYPE_P(value, T_STRING)) return false;
  char const* text = RSTRING_PTR(value);
  long length = RSTRING_LEN(value);
  // The search is bounded by the String's own length, so no terminator is needed; "ab", NUL, "cd"
  // gives "ab".
  char const* nul = static_cast<char const*>(std::memchr(text, 0, static_cast<std::size_t>(length)));
  answer.assign(text, nul ? static_cast<std::size_t>(nul - text) : static_cast<std::size_t>(length));
  return true;
}

VALUE VRXGUIRubyString(char const* text) { return rb_utf8_str_new_cstr(text ? text : ""); }
