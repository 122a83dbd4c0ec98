#ifndef TRACECAPTURE_H
#define TRACECAPTURE_H

// Reading back the trace file of the working folder, for the trace tests that run in processes
// of their own.

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

#include "equations/QNTEPGlobalSettings.h"

inline std::ofstream& traceStream() { return *QNTEPGlobalSettings::GetInstance().GetTraceStream(); }

inline std::string fileText(char const* name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The text a step adds to ".trace.txt"; the stream is flushed before each look.
class TraceCapture {
public:
  TraceCapture() : start_(written().size()) {}
  std::string text() const {
    std::string whole = written();
    return whole.size() >= start_ ? whole.substr(start_) : std::string();
  }

private:
  static std::string written() {
    traceStream().flush();
    return fileText(".trace.txt");
  }

  std::size_t start_;
};

#endif
