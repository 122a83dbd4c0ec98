#ifndef QNTEPTRACEFILE_H
#define QNTEPTRACEFILE_H

#include <fstream>

// Opens the trace file and the notebook files. They are written by name in the working folder
// and truncated; a link planted there under one of those names would have a traced run
// overwrite whatever file the link leads to, so the name is never followed.
class QNTEPTraceFile {
public:
  // Opens file on name for output, truncated, when name is a regular file of its own or does
  // not exist yet (it is then created). A symbolic link, anything but a regular file, a file
  // with further hard links or any other failure leaves file closed and failed, so that the
  // output to it is lost, and writes one line saying why on standard error. Returns whether
  // file is open.
  static bool Open(std::ofstream& file, char const* name);
};

#endif
