#include "numerics/QNTEPOptimizationTrace.h"

#include "equations/QNTEPEquation.h"
#include "equations/QNTEPSystem.h"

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
  unsigned int m = system != nullptr ? system->GetNumberOfEquations() : 0;
  if (m == 0) {
    out << "<none>" << std::endl << std::endl;
    return;
  }
  out << std::endl;
  for (unsigned int k = 0; k < m; ++k) {
    out << "eq" << k + 1 << " = ";
    QNTEPEquation const* equation = system->GetEquation(k);
    if (equation != nullptr)
      equation->Write(out);
    else
      out << "0";  // an empty slot evaluates as the zero equation
    out << std::endl;
  }
  out << std::endl;
}
