#include "foundation/QNTNumberedName.h"

#include <cstring>

// One text record for the whole name, where concatenating a prefix and a number would make three.
void QNTNumberedName::spell() const {
  char text[64];
  unsigned long const prefixLength = std::strlen(prefix_);
  if (prefixLength + 10 < sizeof text) {
    std::memcpy(text, prefix_, prefixLength);
    unsigned long size = prefixLength;
    char digits[10];
    unsigned int count = 0;
    unsigned int rest = number_;
    do {
      digits[count++] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    while (count > 0) text[size++] = digits[--count];
    text_ = QNTString(text, size);
  } else {
    text_ = QNTString(prefix_) + QNTString(number_);
  }
  prefix_ = nullptr;
}
