/*
 * Keeps a heap copy of a text for each object: the constructors and assignments take theirs from
 * copyOf, so text_ is never null and no two objects share an array.
 */
#include "dialogs/VRXGUI_cString.h"

#include <cstring>

VRXGUI_cString::VRXGUI_cString(char const* text) : text_(copyOf(text)) {}

VRXGUI_cString::VRXGUI_cString(VRXGUI_cString const& other) : text_(copyOf(other.text_)) {}

VRXGUI_cString::~VRXGUI_cString() { delete[] text_; }

VRXGUI_cString& VRXGUI_cString::operator=(VRXGUI_cString const& other) {
  return *this = other.text_;
}

VRXGUI_cString& VRXGUI_cString::operator=(char const* text) {
  if (text != text_) {
    // Copied before the old text goes: text may point inside text_, and when new throws the object
    // keeps what it had.
    char* copy = copyOf(text);
    delete[] text_;
    text_ = copy;
  }
  return *this;
}

bool VRXGUI_cString::operator<(VRXGUI_cString const& other) const {
  return std::strcmp(text_, other.text_) < 0;
}

// A null text is kept as an empty one, so GetString never answers null.
char* VRXGUI_cString::copyOf(char const* text) {
  if (text == nullptr) text = "";
  std::size_t size = std::strlen(text) + 1;
  char* copy = new char[size];
  std::memcpy(copy, text, size);
  return copy;
}
