// The dialog bundle's Ruby entry: the classes VRXGUI and VRXGUI_LangHandler.
#import "dialogs/VRXSKPGUIAboutDialog.h"
#import "dialogs/VRXSKPGUIConstraintDialog.h"
#import "dialogs/VRXSKPGUIErrorDialog.h"
#import "dialogs/VRXSKPGUILangHandlerIf.h"
#import "dialogs/VRXSKPGUIOptionsDialog.h"

#include "dialogs/VRXGUIRuby.h"

namespace {

VALUE showOptions(VALUE owner) {
  VRXSKPGUIOptionsDialogOwner* dialog = [[VRXSKPGUIOptionsDialogOwner alloc] init];
  [dialog showOptionsDialog:owner];
  [dialog release];
  return Qnil;
}

VALUE showAbout(VALUE) {
  VRXSKPGUIAboutDialogOwner* dialog = [[VRXSKPGUIAboutDialogOwner alloc] init];
  [dialog showAboutDialog];
  [dialog release];
  return Qnil;
}

VALUE showErrorWithHLink(VALUE message) {
  VRXSKPGUIErrorHLinkDialogOwner* dialog = [[VRXSKPGUIErrorHLinkDialogOwner alloc] init];
  [dialog showErrorDialog:message];
  [dialog release];
  return Qnil;
}

VALUE showError(VALUE message) {
  VRXSKPGUIErrorDialogOwner* dialog = [[VRXSKPGUIErrorDialogOwner alloc] init];
  [dialog showErrorDialog:message];
  [dialog release];
  return Qnil;
}

VALUE showConstraint(VALUE request) {
  VRXSKPGUIConstraintDialogOwner* dialog = [[VRXSKPGUIConstraintDialogOwner alloc] init];
  [dialog showConstraintDialog:request];
  VALUE result = [dialog getConstraintData];
  [dialog release];
  return result;
}

VALUE VRXGUIShowOptions(VALUE, VALUE owner) {
  return VRXSKPGUIRunShow("showOptionsDialog", "VRXSKPGUIOptionsDialog", showOptions, owner);
}

VALUE VRXGUIShowAbout(VALUE) {
  return VRXSKPGUIRunShow("showAboutDialog", "VRXSKPGUIAboutDialog", showAbout, Qnil);
}

VALUE VRXGUIShowErrorWithHLink(VALUE, VALUE message) {
  return VRXSKPGUIRunShow("showErrorDialog", "VRXSKPGUIErrorHLinkDialog", showErrorWithHLink, message);
}

VALUE VRXGUIShowError(VALUE, VALUE message) {
  return VRXSKPGUIRunShow("showErrorDialog", "VRXSKPGUIErrorDialog", showError, message);
}

VALUE VRXGUIShowConstraint(VALUE, VALUE request) {
  return VRXSKPGUIRunShow("showConstraintDialog", "VRXSKPGUIConstraintDialog", showConstraint, request);
}

// A key that is not a String has no translation: nil.
VALUE VRXGUIGetString(VALUE, VALUE key) {
  std::string text;
  if (!VRXGUIText(key, text)) return Qnil;
  // The table's keys end at their first NUL byte, so a key holding one names none of them.
  if (text.size() != static_cast<std::size_t>(RSTRING_LEN(key))) return rb_str_dup(key);
  char const* answer = [VRXSKPGUILangHandlerIf GetString:text.c_str()];
  // An untranslated key answers as itself: a copy, in the key's own encoding.
  if (text == answer) return rb_str_dup(key);
  return VRXGUIRubyString(answer);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void Init_vrxskp_gui() {
  VALUE gui = rb_define_class("VRXGUI", rb_cObject);
  rb_define_method(gui, "VRXGUIShowOptions", RUBY_METHOD_FUNC(VRXGUIShowOptions), 1);
  rb_define_method(gui, "VRXGUIShowAbout", RUBY_METHOD_FUNC(VRXGUIShowAbout), 0);
  rb_define_method(gui, "VRXGUIShowErrorWithHlink", RUBY_METHOD_FUNC(VRXGUIShowErrorWithHLink), 1);
  rb_define_method(gui, "VRXGUIShowError", RUBY_METHOD_FUNC(VRXGUIShowError), 1);
  rb_define_method(gui, "VRXGUIShowConstraint", RUBY_METHOD_FUNC(VRXGUIShowConstraint), 1);
  NSAutoreleasePool* pool = [NSAutoreleasePool new];
  [VRXSKPGUILangHandlerIf InitDictionary];
  [pool release];
  VALUE langHandler = rb_define_class("VRXGUI_LangHandler", rb_cObject);
  rb_define_method(langHandler, "GetString", RUBY_METHOD_FUNC(VRXGUIGetString), 1);
}
