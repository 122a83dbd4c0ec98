/*
 * Writes a system of equations and a start point as bracketed text blocks, each opened by a #!
 * line that gives a count. WriteSystem goes through the equations in index order and leaves the
 * text of one to WriteEquationLine. Names count from 1, so variable 0 is x1 and equation 0 is eq1.
 */
#include "equations/QNTEPSystemDump.h"

#include "equations/QNTEPEquation.h"
#include "equations/QNTEPGlobalSettings.h"
#include "equations/QNTEPSystem.h"

void WriteSystem(QNTEPSystem const* system, std::ostream& out) {
  if (system == nullptr)
    return;
  unsigned int n = system->GetNumberOfVariables();
  unsigned int m = system->GetNumberOfEquations();
  if (m == 0) {
    out << "Empty system" << std::endl;
    return;
  }
  out << "#!VARIABLES " << n << std::endl << std::endl;
  out << "Variables := [" << std::endl << "x1";
  for (unsigned int k = 2; k <= n; ++k)
    out << ",x" << k;
  out << std::endl << "];" << std::endl << std::endl;
  out << "#!EQSYSTEM  " << m << std::endl << std::endl;
  out << "EqSystem := [" << std::endl;
  for (unsigned int k = 0; k < m; ++k) {
    WriteEquationLine(*system, k, out);
    // Commas only separate: with m = 2, eq1 gets one and eq2 none.
    if (k + 1 < m)
      out << ",";
    out << std::endl;
  }
  out << "];" << std::endl;
}

void WriteEquationLine(QNTEPSystem const& system, unsigned int k, std::ostream& out) {
  out << "eq" << k + 1 << " = ";
  QNTEPEquation const* equation = system.GetEquation(k);
  if (equation != nullptr)
    equation->Write(out);
  else
    out << "0";
}

void WriteStartPoint(unsigned int n, double const* x, int const* priorities, std::ostream& out) {
  if (n == 0)
    return;
  out << std::endl << "#!STARTPOINTS 1" << std::endl << std::endl << "StartPoint[1] := [" << std::endl;
  for (unsigned int i = 0; i < n; ++i) {
    out << "x" << i + 1;
    if (priorities != nullptr)
      out << "(" << priorities[i] << ")";
    // The precision stays set on the caller's stream after the return. Priority 3 and value 0.5
    // give x1(3) = 0.5.
    out.precision(20);
    out << " = " << x[i];
    if (i + 1 < n)
      out << ",";
    out << std::endl;
  }
  out << "];" << std::endl;
}

// Needs a trace stream in the settings even when system is null, since the pointer is dereferenced
// for the call.
void WriteSystem(QNTEPSystem const* system) { WriteSystem(system, *QNTEPGlobalSettings::GetInstance().GetTraceStream()); }

void WriteStartPoint(unsigned int n, double const* x, int const* priorities) {
  WriteStartPoint(n, x, priorities, *QNTEPGlobalSettings::GetInstance().GetTraceStream());
}
