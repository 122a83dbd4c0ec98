#ifndef RUBYEVAL_H
#define RUBYEVAL_H

#include <gtest/gtest.h>
#include <ruby.h>

#include <string>

// Evaluates Ruby code in the embedded interpreter; an exception fails the test.
inline VALUE eval(std::string const& code) {
  int state = 0;
  VALUE const value = rb_eval_string_protect(code.c_str(), &state);
  EXPECT_EQ(state, 0) << code;
  return value;
}

#endif
