/*
 * Writes a readable listing of a minimisation problem to the given stream: the title, the
 * objective, then one line per constraint.
 */
#include "numerics/QNTEPOptimizationTrace.h"

#include "equations/QNTEPEquation.h"
#include "equations/QNTEPSystem.h"
#include "equations/QNTEPSystemDump.h"

void QNTEPWriteOptimizationProblem(std::ostream& out, char const* title, QNTEPSystem const* system,
                                   QNTEPEquation const* objective) {
  out << title << std::endl;
  out << "Objective function:" << std::endl;
  if (objective != nullptr) {
    out << std::endl;
    objective->Write(out);
    out << std::endl << std::endl;
  } else {
    out << "<none>" << std::endl;
  }
  out << "Constraints:" << std::endl;
  // A null system counts as zero equations, so the early return below covers both cases and
  // *system is dereferenced only when there is one.
  unsigned int m = system != nullptr ? system->GetNumberOfEquations() : 0;
  if (m == 0) {
    out << "<none>" << std::endl << std::endl;
    return;
  }
  out << std::endl;
  for (unsigned int k = 0; k < m; ++k) {
    WriteEquationLine(*system, k, out);
    out << std::endl;
  }
  out << std::endl;
}
