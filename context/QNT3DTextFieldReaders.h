#ifndef QNT3DTEXTFIELDREADERS_H
#define QNT3DTEXTFIELDREADERS_H

#include <istream>

#include "foundation/QNTString.h"

// Readers of single fields of the text form of objects and constraints. They hold no state:
// everything they know is the stream's position and flags, and none reads past the end.

// The longest name extractName accepts.
constexpr unsigned int QNT3D_MAX_NAME_LENGTH = 256;

// Skips to the first ASCII letter, then collects ASCII letters, digits and '_', whatever the
// process's locale; the first other character stays in the stream. Empty when the stream ends
// before a letter, and for a name longer than QNT3D_MAX_NAME_LENGTH, which is consumed whole
// and refused.
QNTString extractName(std::istream& in);
// value := 0, then the stream's number extraction. True when that read set neither the fail
// nor the bad flag; both are cleared afterwards (the end-of-stream flag stays), so reading
// can go on after a field that was not a number.
bool extractDouble(std::istream& in, double& value);
// Drops characters up to and including the first c, or to the end of the stream. c is
// compared as a signed byte, so a c above 127 is never found.
void skipTo(std::istream& in, char c);
// Drops ASCII white space (' ', '\t' to '\r'); the first other character stays next.
void skipWhite(std::istream& in);
// skipWhite, at most one ',' or ';', skipWhite.
void skipDelimiter(std::istream& in);

#endif
