/*
 * Passes numbers, text and manipulators to a stream that is either borrowed from the caller or an
 * output file owned by the object. isExternal tells the two apart, and only an owned file is
 * deleted. After an owned file is closed the stream is null, and output is dropped until the next
 * open.
 */
#include "equations/nbstream.h"

#include <fstream>
#include <locale>

#include "equations/QNTEPTraceFile.h"

nbstream::nbstream(std::ostream& external) : stream(&external), isExternal(true), plainNumbers(true) {}

nbstream::~nbstream() {
  if (!isExternal)
    delete stream;
}

void nbstream::open(char const* name) {
  if (!isExternal)
    delete stream;
  std::ofstream* file = new std::ofstream;
  // The classic locale keeps the decimal point and avoids digit grouping, whatever the global
  // locale is.
  file->imbue(std::locale::classic());
  QNTEPTraceFile::Open(*file, name);  // when refused, the stream stays failed: output is lost
  stream = file;
  isExternal = false;
}

void nbstream::close() {
  if (isExternal)
    return;
  delete stream;
  stream = nullptr;
}

void nbstream::precision(int digits) {
  if (stream != nullptr)
    stream->precision(digits);
}

nbstream& nbstream::operator<<(double value) {
  if (stream == nullptr)
    return *this;
  // In the other form 0.00001 goes out, at default precision, as
  // Read[StringToStream["1e-05"],Number].
  if (plainNumbers)
    *stream << value;
  else
    *stream << "Read[StringToStream[\"" << value << "\"],Number]";
  return *this;
}

nbstream& nbstream::operator<<(unsigned int value) {
  if (stream != nullptr)
    *stream << value;
  return *this;
}

nbstream& nbstream::operator<<(int value) {
  if (stream != nullptr)
    *stream << value;
  return *this;
}

nbstream& nbstream::operator<<(char const* text) {
  if (stream != nullptr)
    *stream << text;
  return *this;
}

nbstream& nbstream::operator<<(char* text) { return *this << static_cast<char const*>(text); }

nbstream& nbstream::operator<<(std::ostream& (*manipulator)(std::ostream&)) {
  if (stream != nullptr)
    *stream << manipulator;
  return *this;
}
