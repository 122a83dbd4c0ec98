/*
 * Writes a system, a start point and a solve command as notebook input through one static stream
 * that its methods share. getNextMathStream has to run first, because the writers send their text
 * to the file it last opened. WriteSystem defines x, eq and eqcomment, and WritePoint defines x0.
 * WriteSolveCommand writes expressions that use all four names, so it belongs last.
 */
#include "equations/QNTEPMathTrace.h"

#include <cstdio>

#include "equations/QNTEPEquation.h"
#include "equations/QNTEPSystem.h"

int QNTEPMathTrace::traceFileCounter = 0;
nbstream QNTEPMathTrace::mathStream;

nbstream& QNTEPMathTrace::getNextMathStream() {
  if (traceFileCounter != 0)
    mathStream.close();
  char name[32];
  // Pads to at least four digits: 7 gives .trace.0007.nb, and 12345 keeps its five.
  std::snprintf(name, sizeof name, ".trace.%.4i.nb", traceFileCounter);
  ++traceFileCounter;
  mathStream.open(name);
  return mathStream;
}

void QNTEPMathTrace::WriteSystem(QNTEPSystem const* system) {
  if (system == nullptr)
    return;
  unsigned int n = system->GetNumberOfVariables();
  unsigned int m = system->GetNumberOfEquations();
  if (m == 0) {
    mathStream << "Empty system" << std::endl;
    return;
  }
  mathStream << "x={x1";
  for (unsigned int k = 2; k <= n; ++k)
    mathStream << ",x" << k;
  mathStream << "};" << std::endl << std::endl;
  mathStream << "eq = {";
  for (unsigned int k = 0; k < m; ++k) {
    if (k > 0)
      mathStream << ",";
    QNTEPEquation const* equation = system->GetEquation(k);
    if (equation != nullptr)
      equation->Write(mathStream);
    else
      mathStream << "0";  // an empty slot is the zero equation
  }
  mathStream << "};" << std::endl;
  mathStream << "eqcomment = {";
  // One entry per slot, in the order of eq, so that Transpose in the solve command pairs a
  // residual with its own comment.
  for (unsigned int k = 0; k < m; ++k) {
    if (k > 0)
      mathStream << ",";
    QNTEPEquation const* equation = system->GetEquation(k);
    mathStream << (equation != nullptr ? equation->getComment() : "Null");
  }
  mathStream << "};" << std::endl;
}

void QNTEPMathTrace::WriteSolveCommand() {
  mathStream << "\n"
             << "sol=FindMinimum[eq.eq,Transpose[{x,x/.x0}],MaxIterations->1000]" << std::endl
             << "MatrixForm[Transpose[{eq,eq/.x0,eq/.sol[[2]],eqcomment}]]" << std::endl;
}

void QNTEPMathTrace::WritePoint(unsigned int n, double const* x) {
  if (n == 0)
    return;
  mathStream << std::endl << "x0 = {";
  for (unsigned int i = 0; i < n; ++i) {
    if (i > 0)
      mathStream << ",";
    mathStream << "x" << i + 1;
    mathStream.precision(20);
    mathStream << "->" << x[i];
  }
  mathStream << "};" << std::endl;
}
