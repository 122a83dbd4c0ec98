#ifndef DIALOGTESTSUPPORT_H
#define DIALOGTESTSUPPORT_H

#include <ruby.h>

#include <string>

// The dialog tests run inside an embedded Ruby interpreter with the stand-in of the modeller
// and the add-on loaded (vrx_stand_in.rb); the language table holds fixtures/vrx.strings.

// Evaluates Ruby code; a Ruby error fails the current test and answers nil.
VALUE evalRuby(std::string const& code);
std::string rubyInspect(VALUE value);
// The folder of fixtures/ in the source tree.
std::string fixtureFolder();

#endif
