#ifndef QNTEPOPTIMIZATIONTRACE_H
#define QNTEPOPTIMIZATIONTRACE_H

#include <ostream>

class QNTEPEquation;
class QNTEPSystem;

// The problem listing both minimisations open their trace with: the title line, the
// objective and the constraints ("<none>" for a missing objective or a system without
// equations).
void QNTEPWriteOptimizationProblem(std::ostream& out, char const* title, QNTEPSystem const* system,
                                   QNTEPEquation const* objective);

#endif
