#ifndef QNTEPSYSTEMDUMP_H
#define QNTEPSYSTEMDUMP_H

#include <ostream>

class QNTEPSystem;

// Text dumps of a system and of a start point, written to the shared trace file.
void WriteSystem(QNTEPSystem const* system);
// priorities may be null.
void WriteStartPoint(unsigned int n, double const* x, int const* priorities);

// The same dumps on any stream.
void WriteSystem(QNTEPSystem const* system, std::ostream& out);
void WriteStartPoint(unsigned int n, double const* x, int const* priorities, std::ostream& out);

// "eq<k + 1> = " and the text of equation k of the system, "0" for an empty slot (it is the
// zero equation); no line end.
void WriteEquationLine(QNTEPSystem const& system, unsigned int k, std::ostream& out);

#endif
