/*
 * Writes and reads the text form that equation constraints share. writeHead() puts out type, name
 * and variable list up to the equals sign; on reading, readNames() has to run first, as it leaves
 * the stream behind the closing bracket, from where readEquation() looks for that sign.
 */
#include "constraints/QNT3DConEquationText.h"

#include <string>
#include <vector>

#include "constraints/QNT3DConEquationVariables.h"
#include "context/QNT3DTextFieldReaders.h"
#include "equations/QNTEPStream.h"
#include "model/QNT3DGeomConstraint.h"
#include "model/QNT3DIntVariable.h"

namespace {

// Looks ahead without consuming. A stream that is no longer good answers end of file, which ends
// the loops below.
int next(std::istream& in) { return in.good() ? in.peek() : std::istream::traits_type::eof(); }

bool isStop(int c) { return c == std::istream::traits_type::eof() || c == '\n' || c == ',' || c == ';'; }

}  // namespace

void QNT3DConEquationText::writeHead(QNTEPStream& stream, QNT3DGeomConstraint const& constraint,
                                     QNT3DConEquationVariables const& variables) {
  stream.writeString(constraint.stype());
  stream.writeString(": ");
  stream.writeString(constraint.name().c_str());
  stream.writeString(" (");
  for (unsigned int i = 0; i < variables.count(); ++i) {
    if (i > 0) stream.writeString(", ");
    QNT3DIntVariable const* variable = variables.get(i);
    // An empty reference still gets its comma, so later names keep their position.
    if (variable != nullptr) stream.writeString(variable->name().c_str());
  }
  stream.writeString(") = ");
}

QNTString* QNT3DConEquationText::readNames(std::istream& in, unsigned int& n) {
  std::vector<QNTString> names;
  for (;;) {
    QNTString name = extractName(in);
    if (name.isEmpty()) return nullptr;
    names.push_back(name);
    skipWhite(in);
    int const c = next(in);
    if (c == ')') break;
    if (c != ',') return nullptr;
    in.get();
    skipWhite(in);
  }
  in.get();
  skipWhite(in);
  n = static_cast<unsigned int>(names.size());
  // Allocated with new[] for the caller to free; the element past the last name stays as
  // constructed.
  QNTString* result = new QNTString[names.size() + 1];
  for (std::size_t i = 0; i < names.size(); ++i) result[i] = names[i];
  return result;
}

QNTString QNT3DConEquationText::readEquation(std::istream& in) {
  skipTo(in, '=');
  skipWhite(in);
  std::string text;
  for (int c = next(in); !isStop(c); c = next(in)) text += static_cast<char>(in.get());
  // Consumes the one stop character, so reading continues behind it.
  if (next(in) != std::istream::traits_type::eof()) in.get();
  skipWhite(in);
  return QNTString(text.c_str(), text.size());
}
