#ifndef VRXGUIRUBY_H
#define VRXGUIRUBY_H

#include <ruby.h>

#include <string>

// The dialogs' calls into the add-on's scripts. A Ruby error raised by a script must not unwind
// through a running modal window, so every call is protected: the error is cleared and the call
// answers false (or nil). The bundle itself raises no Ruby error.

bool VRXGUICall(VALUE receiver, char const* method, int argc, VALUE const* argv, VALUE& answer);
// The answer of a call, nil when it raised.
VALUE VRXGUICallValue(VALUE receiver, char const* method, int argc = 0, VALUE const* argv = nullptr);
VALUE VRXGUICallValue(VALUE receiver, char const* method, VALUE argument);
// The value of a constant given by its full name, such as "VRX::VRXPreConstraint".
bool VRXGUIConstant(char const* name, VALUE& answer);
// `kind_of?` with the class of that name; true only when it answers `true`.
bool VRXGUIIsKindOf(VALUE object, char const* className);
// An Integer that fits a long.
bool VRXGUILong(VALUE value, long& answer);
// The characters of a String up to its first NUL byte; false for anything else.
bool VRXGUIText(VALUE value, std::string& answer);
VALUE VRXGUIRubyString(char const* text);
inline VALUE VRXGUIBoolean(bool on) { return on ? Qtrue : Qfalse; }

#endif
