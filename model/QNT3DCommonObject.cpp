#include "model/QNT3DCommonObject.h"

#include <cstring>

QNT3DCommonObject::QNT3DCommonObject(QNT3DContextOptions const& options)
    : index_(-1), numberedPrefix_(nullptr), nameNumber_(0), options_(options) {}

QNT3DCommonObject::QNT3DCommonObject(QNT3DCommonObject const& other)
    : index_(other.index_),
      name_(other.name_),
      numberedPrefix_(other.numberedPrefix_),
      nameNumber_(other.nameNumber_),
      options_(other.options_) {}

QNT3DCommonObject::~QNT3DCommonObject() {}

// One text record for the whole name, where concatenating a prefix and a number would make three.
void QNT3DCommonObject::spellNumberedName() const {
  char text[64];
  unsigned long const prefixLength = std::strlen(numberedPrefix_);
  if (prefixLength + 10 < sizeof text) {
    std::memcpy(text, numberedPrefix_, prefixLength);
    unsigned long size = prefixLength;
    char digits[10];
    unsigned int count = 0;
    unsigned int rest = nameNumber_;
    do {
      digits[count++] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    while (count > 0) text[size++] = digits[--count];
    name_ = QNTString(text, size);
  } else {
    name_ = QNTString(numberedPrefix_) + QNTString(nameNumber_);
  }
  numberedPrefix_ = nullptr;
}
