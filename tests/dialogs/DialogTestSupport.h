#ifndef DIALOGTESTSUPPORT_H
#define DIALOGTESTSUPPORT_H

#include <ruby.h>

#include <memory>
#include <string>

// The dialog tests run inside an embedded Ruby interpreter with the stand-in of the modeller
// and the add-on loaded (vrx_stand_in.rb); the language table holds fixtures/vrx.strings.

// Evaluates Ruby code; a Ruby error fails the current test and answers nil.
VALUE evalRuby(std::string const& code);
std::string rubyInspect(VALUE value);
// The folder of fixtures/ in the source tree.
std::string fixtureFolder();

// A dialog record freed by its remove function.
template <class Record, void (*Remove)(Record*)>
struct RecordRemover {
  void operator()(Record* record) const { Remove(record); }
};
template <class Record, void (*Remove)(Record*)>
using OwnedRecord = std::unique_ptr<Record, RecordRemover<Record, Remove>>;

#endif
