#include "foundation/QNTString.h"

#include <cstdio>
#include <cstring>

namespace {

// strncpy semantics: stop at a NUL of the source and pad with NULs, so a text shorter than
// the stated count is never over-read.
char* newText(unsigned long count, char const* source) {
  char* text = new char[count + 1];
  std::strncpy(text, source, count);
  text[count] = '\0';
  return text;
}

}  // namespace

QNTString::Srep::Srep(unsigned long count, char const* source)
    : text(newText(count, source)), length(count), refs(1) {}

QNTString::Srep::~Srep() { delete[] text; }

// The copy comes first: an allocation that fails leaves the shared record and its count as
// they were.
QNTString::Srep* QNTString::Srep::getOwnCopy() {
  if (refs == 1) return this;
  Srep* own = new Srep(length, text);
  --refs;
  return own;
}

// The source may lie inside the current text (a string's own tail), so the old array is
// released only after the copy.
void QNTString::Srep::assign(unsigned long count, char const* source) {
  if (count != length) {
    char* fresh = newText(count, source);
    delete[] text;
    text = fresh;
    length = count;
    return;
  }
  // Equal lengths reuse the array; a source of equal length inside it can only be the text itself.
  if (source != text) std::strncpy(text, source, count);
  text[count] = '\0';
}

void QNTString::Srep::add(unsigned long count, char const* source) {
  unsigned long oldLength = length;
  char* fresh = new char[oldLength + count + 1];
  std::memcpy(fresh, text, oldLength);
  std::strncpy(fresh + oldLength, source, count);
  fresh[oldLength + count] = '\0';
  delete[] text;
  text = fresh;
  length = oldLength + count;
}

QNTString const& QNTString::emptyString() {
  static QNTString const es("");
  return es;
}

QNTString::QNTString() : rep_(emptyString().rep_) { ++rep_->refs; }

QNTString::QNTString(QNTString const& other) : rep_(other.rep_) { ++rep_->refs; }

QNTString::QNTString(char const* text) : rep_(new Srep(std::strlen(text), text)) {}

QNTString::QNTString(char const* text, unsigned long count) : rep_(new Srep(count, text)) {}

QNTString::QNTString(unsigned int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%u", value);
  rep_ = new Srep(std::strlen(buffer), buffer);
}

QNTString::QNTString(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  rep_ = new Srep(std::strlen(buffer), buffer);
}

QNTString::~QNTString() { release(); }

void QNTString::release() {
  if (--rep_->refs == 0) delete rep_;
}

QNTString& QNTString::operator=(QNTString const& other) {
  if (this == &other) return *this;
  ++other.rep_->refs;
  release();
  rep_ = other.rep_;
  return *this;
}

QNTString& QNTString::operator=(char const* text) {
  if (rep_->refs > 1) {
    Srep* own = new Srep(std::strlen(text), text);
    --rep_->refs;
    rep_ = own;
  } else {
    rep_->assign(std::strlen(text), text);
  }
  return *this;
}

QNTString& QNTString::operator+=(QNTString const& other) {
  if (this == &other || other.isEmpty()) return *this;
  makeOwn();
  rep_->add(other.size(), other.c_str());
  return *this;
}

QNTString& QNTString::operator+=(char const* text) {
  if (text == nullptr || text == rep_->text || *text == '\0') return *this;
  makeOwn();
  rep_->add(std::strlen(text), text);
  return *this;
}

QNTString& QNTString::operator+=(int value) { return *this += QNTString(value); }

QNTString operator+(QNTString const& left, QNTString const& right) {
  QNTString result(left);
  result += right;
  return result;
}

QNTString operator+(QNTString const& left, char const* right) {
  QNTString result(left);
  result += right;
  return result;
}

QNTString operator+(char const* left, QNTString const& right) {
  QNTString result(left);
  result += right;
  return result;
}

bool operator==(QNTString const& left, QNTString const& right) {
  return std::strcmp(left.c_str(), right.c_str()) == 0;
}

bool operator==(QNTString const& left, char const* right) { return std::strcmp(left.c_str(), right) == 0; }
