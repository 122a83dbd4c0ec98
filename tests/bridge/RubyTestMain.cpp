// Runs the bundle's helper tests inside an embedded interpreter with the host layer loaded.
#include <gtest/gtest.h>
#include <ruby.h>

#include <cstdio>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  ruby_init();
  char program[] = "ruby";
  char flag[] = "-e";
  char script[] = "";
  char* options[] = {program, flag, script};
  ruby_options(3, options);
  int state = 0;
  rb_eval_string_protect("require '" QNT_HOST_DIR "/host_models'", &state);
  if (state != 0) {
    std::fprintf(stderr, "the host layer did not load\n");
    return 1;
  }
  int const result = RUN_ALL_TESTS();
  ruby_cleanup(0);
  return result;
}
