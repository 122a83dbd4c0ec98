#ifndef QNT3DCONEQUATIONTEXT_H
#define QNT3DCONEQUATIONTEXT_H

#include <istream>

#include "foundation/QNTString.h"

class QNTEPStream;
class QNT3DGeomConstraint;
class QNT3DConEquationVariables;

// The text form of a user equation, "<stype>: <name> (<variable>, ...) = <equation>", shared
// by its caller-level and internal classes. Reading starts behind the constraint's name.
class QNT3DConEquationText {
public:
  // Everything up to and including ") = ".
  static void writeHead(QNTEPStream& stream, QNT3DGeomConstraint const& constraint,
                        QNT3DConEquationVariables const& variables);
  // The variable names up to the closing ")" and the white space behind it: a new array of
  // the n names and an empty end mark, released with delete[]; null for an empty name or
  // another character than "," or ")" behind a name.
  static QNTString* readNames(std::istream& in, unsigned int& n);
  // The equation behind the next "=" and the white space after it: up to the end, a line
  // feed, "," or ";" (consumed, not kept); then white space is skipped. Held whole, however
  // long.
  static QNTString readEquation(std::istream& in);
};

#endif
