#include "DialogTestSupport.h"

#include "dialogs/VRXGUILanguageHandler.h"

#include <gtest/gtest.h>

VALUE evalRuby(std::string const& code) {
  int state = 0;
  VALUE answer = rb_eval_string_protect(code.c_str(), &state);
  if (state == 0) return answer;
  VALUE message = rb_funcall(rb_errinfo(), rb_intern("full_message"), 0);
  rb_set_errinfo(Qnil);
  ADD_FAILURE() << "Ruby error in:\n" << code << "\n" << StringValueCStr(message);
  return Qnil;
}

std::string rubyInspect(VALUE value) {
  VALUE text = rb_inspect(value);
  return std::string(RSTRING_PTR(text), static_cast<std::size_t>(RSTRING_LEN(text)));
}

std::string fixtureFolder() { return VRXGUI_TEST_SOURCE_DIR "/fixtures"; }

// The interpreter keeps its heap until the process ends; only its own allocations are excused.
extern "C" const char* __lsan_default_suppressions() { return "leak:libruby\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

int main(int argc, char** argv) {
  // The interpreter scans this frame's stack for values: it must enclose every test.
  RUBY_INIT_STACK;
  ruby_init();
  ruby_init_loadpath();
  ::testing::InitGoogleTest(&argc, argv);
  int state = 0;
  rb_load_protect(rb_str_new_cstr(VRXGUI_TEST_SOURCE_DIR "/vrx_stand_in.rb"), 0, &state);
  if (state != 0) {
    std::fprintf(stderr, "cannot load the stand-in of the add-on\n");
    return 2;
  }
  evalRuby("Sketchup.resource_folder = '" + fixtureFolder() + "'");
  // As when the bundle is loaded: the table is read before any caption is asked for.
  GetLangHandler().Init();
  int result = RUN_ALL_TESTS();
  ruby_cleanup(0);
  return result;
}
