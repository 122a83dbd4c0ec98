#include "equations/QNTEPStream.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <locale>

QNTEPStream::Holder::~Holder() {
  if (ownsStream)
    delete stream;
}

QNTEPStream::QNTEPStream(std::ostream& target) : type(QNTEP_STREAM_NONE), holder(new Holder(&target)) {}

QNTEPStream::QNTEPStream(char const* name, QNTEPStreamType kind) : type(kind), holder(nullptr) {
  if (kind == QNTEP_STREAM_FILE && name != nullptr) {
    std::ofstream* file = new std::ofstream;
    file->imbue(std::locale::classic());
    file->open(name, std::ios::out | std::ios::trunc);
    holder = new Holder(file, true);
  } else if (kind == QNTEP_STREAM_STDOUT) {
    holder = new Holder(&std::cout);
  }
}

QNTEPStream::~QNTEPStream() { delete holder; }

void QNTEPStream::writeString(char const* text) {
  if (holder == nullptr || holder->stream == nullptr || text == nullptr)
    return;
  *holder->stream << text;
}

void QNTEPStream::writeDouble(double value) {
  if (holder == nullptr || holder->stream == nullptr)
    return;
  // to_chars writes as "%.17g" does in the C locale: snprintf would write the decimal comma of
  // the process's numeric locale, which the readers of the text take for a delimiter.
  char buffer[32];
  std::to_chars_result const written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
  holder->stream->write(buffer, written.ptr - buffer);
}
