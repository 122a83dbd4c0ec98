#ifndef QNTEPSTREAM_H
#define QNTEPSTREAM_H

#include <ostream>

// The minimal output handle the constraint classes write their text lines through.
// A handle without holder writes nothing.
class QNTEPStream {
public:
  enum QNTEPStreamType { QNTEP_STREAM_NONE = 0, QNTEP_STREAM_FILE = 1, QNTEP_STREAM_STDOUT = 2 };

  // Carries the stream that is written to; owns it only when it opened it itself.
  class Holder {
  public:
    explicit Holder(std::ostream* target, bool owned = false) : stream(target), ownsStream(owned) {}
    ~Holder();
    Holder(Holder const&) = delete;
    Holder& operator=(Holder const&) = delete;
    std::ostream* stream;
    bool ownsStream;
  };

  QNTEPStream() : type(QNTEP_STREAM_NONE), holder(nullptr) {}
  // Writes to a caller's stream, which must outlive the handle.
  explicit QNTEPStream(std::ostream& target);
  // A file of that name (truncated) for QNTEP_STREAM_FILE, standard output for
  // QNTEP_STREAM_STDOUT, nothing otherwise.
  QNTEPStream(char const* name, QNTEPStreamType kind);
  ~QNTEPStream();
  QNTEPStream(QNTEPStream const&) = delete;
  QNTEPStream& operator=(QNTEPStream const&) = delete;

  Holder* GetStream() const { return holder; }
  void writeString(char const* text);
  // "%.17g" as in the C locale, whatever the process's: the shortest text that always reads
  // back as the same double.
  void writeDouble(double value);

private:
  QNTEPStreamType type;
  Holder* holder;
};

#endif
