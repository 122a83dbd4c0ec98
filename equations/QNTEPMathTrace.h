#ifndef QNTEPMATHTRACE_H
#define QNTEPMATHTRACE_H

#include "equations/nbstream.h"

class QNTEPSystem;

// The notebook trace: one numbered file ".trace.NNNN.nb" per processor run that replays the
// system in a computer-algebra notebook (minimise the squared residuals from the start point
// and tabulate every equation).
class QNTEPMathTrace {
public:
  // Closes the previous file (if any) and opens the next number in the current directory.
  static nbstream& getNextMathStream();
  static void WriteSystem(QNTEPSystem const* system);
  static void WriteSolveCommand();
  static void WritePoint(unsigned int n, double const* x);

  static int traceFileCounter;
  static nbstream mathStream;

  QNTEPMathTrace() = delete;
};

#endif
