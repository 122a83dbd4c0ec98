#ifndef VRXRUBY_H
#define VRXRUBY_H

#include <ruby.h>

#include <functional>
#include <string>

// Every call of the bundle into the interpreter goes through here. Each runs under rb_protect,
// so that a Ruby exception never unwinds C++ frames; the first exception of a request is kept
// pending and every later call answers nil without entering Ruby, until the entry point
// destroys what the request built and re-raises it (takePending). The pending state is
// process-wide because requests run one at a time on the host's thread; beginRequest keeps
// them so, against a request started from a callback of a running one.
class VRXRuby {
public:
  // A call on nil answers nil without entering Ruby.
  static VALUE call(VALUE receiver, char const* name);
  static VALUE call(VALUE receiver, char const* name, VALUE a);
  static VALUE call(VALUE receiver, char const* name, VALUE a, VALUE b);
  static VALUE call(VALUE receiver, char const* name, VALUE a, VALUE b, VALUE c);
  static VALUE callv(VALUE receiver, char const* name, int argc, VALUE const* argv);

  // The value of a constant's name such as "Geom::Point3d"; nil (and pending) when undefined.
  static VALUE evaluate(char const* name);

  // Only Ruby true counts as true.
  static bool isTrue(VALUE value) { return value == Qtrue; }

  // A non-Array reads as empty: length 0 and nil for every element.
  static long arrayLength(VALUE value);
  static VALUE arrayEntry(VALUE value, long index);

  // Numbers: an Integer or Float converts; anything else reads as 0.
  static double toDouble(VALUE value);
  static long toLong(VALUE value);
  static unsigned int toUnsigned(VALUE value);
  // A real number: an Integer, Float or Rational, or another real Numeric (such as a host
  // length) whose to_f answers a Float. False, with number untouched, for anything else (a
  // String, nil, a Symbol, an Array, a Complex); NaN and the infinities are numbers here.
  static bool toNumber(VALUE value, double& number);
  // The value's inspect text, for logs; empty when it cannot be had.
  static std::string inspect(VALUE value);
  // A String's text; anything else reads as empty.
  static std::string toText(VALUE value);

  static VALUE newArray();
  // An empty Hash that compares its keys by identity, as host objects are told apart.
  static VALUE newIdentityHash();
  static void push(VALUE array, VALUE value);
  static void store(VALUE array, long index, VALUE value);
  static VALUE newString(std::string const& text);
  static VALUE newFloat(double value);
  static VALUE newInteger(long value);

  // Keeps a C++-held value alive for the collector (registered address).
  static void keep(VALUE* address);
  static void release(VALUE* address);

  static bool failed() { return pending_ != 0; }
  // Runs body with a pending exception set aside, so that body can still call into Ruby (to put
  // back what a failed request changed); afterwards that exception is pending again. An
  // exception raised inside body ends body and is dropped: the first one is what the caller
  // sees. Only a raised exception is set aside; another way out of Ruby (a throw) runs nothing.
  static void setPendingAside(std::function<void()> const& body);
  // The pending exception's tag (0 when none), cleared; the caller re-raises it with rb_jump_tag.
  static int takePending();

  // Marks a request as running: false, and nothing marked, while another one runs.
  static bool beginRequest();
  static void endRequest() { running_ = false; }

private:
  template <typename F>
  static VALUE protect(F& body);

  static int pending_;
  static bool running_;
};

#endif
