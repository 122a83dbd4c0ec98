#ifndef QNTNUMBEREDNAME_H
#define QNTNUMBEREDNAME_H

#include "foundation/QNTString.h"

// A name that may stand as "<prefix><number>" (unsigned decimal) until it is first read. Most
// items and motions of a solve are named and never asked for their name; a name spelled out
// would cost an allocation, and every copy a reference count on text scattered through memory.
// The prefix must be text of static storage.
class QNTNumberedName {
public:
  QNTNumberedName() = default;
  explicit QNTNumberedName(QNTString const& text) : text_(text) {}

  QNTString const& text() const {
    if (prefix_ != nullptr) spell();
    return text_;
  }
  // Without spelling a numbered name out: the number always gives it a digit.
  bool isEmpty() const { return prefix_ == nullptr && text_.isEmpty(); }
  void set(QNTString const& text) {
    text_ = text;
    prefix_ = nullptr;
  }
  void setNumbered(char const* prefix, unsigned int number) {
    prefix_ = prefix;
    number_ = number;
  }

private:
  void spell() const;

  // A numbered name not spelled out yet replaces text_ when it is read.
  mutable QNTString text_;
  mutable char const* prefix_ = nullptr;
  unsigned int number_ = 0;
};

#endif
