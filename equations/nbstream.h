#ifndef NBSTREAM_H
#define NBSTREAM_H

#include <ostream>

// The stream every equation writes its formula text to. Wrapping a caller's stream gives
// plain numbers (text traces, dumps); a default-built stream opened on a file writes every
// double in the notebook's number-reading form, so the notebook reads back the exact digits.
class nbstream {
public:
  constexpr nbstream() : stream(nullptr), isExternal(false), plainNumbers(false) {}
  explicit nbstream(std::ostream& external);
  ~nbstream();
  nbstream(nbstream const&) = delete;
  nbstream& operator=(nbstream const&) = delete;

  // Replaces an owned stream by a new output file on name (truncated); plainNumbers stays.
  // A name that cannot be opened safely (see QNTEPTraceFile) leaves the stream failed: nothing
  // is written until the next open.
  void open(char const* name);
  // Drops an owned stream; an external one is left alone.
  void close();
  // Sets the underlying stream's precision; it stays set on that stream.
  void precision(int digits);

  nbstream& operator<<(double value);
  nbstream& operator<<(unsigned int value);
  nbstream& operator<<(int value);
  nbstream& operator<<(char const* text);
  nbstream& operator<<(char* text);
  nbstream& operator<<(std::ostream& (*manipulator)(std::ostream&));

  std::ostream* GetStream() const { return stream; }
  bool IsExternal() const { return isExternal; }
  bool IsPlainNumbers() const { return plainNumbers; }

private:
  std::ostream* stream;
  bool isExternal;
  bool plainNumbers;
};

#endif
