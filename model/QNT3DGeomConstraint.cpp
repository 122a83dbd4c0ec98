/*
 * Keeps the state that external and internal constraints share and converts a constraint to a line
 * of text and back. Writing runs from write through writeTextForm to writeArgument; arguments,
 * axis and parameters come from the virtual getters of the derived class. Reading runs from read
 * through readArgument and readParameter, which store orientations, measure modes and the value in
 * this object straight away. Object names are handed back as strings, so the caller must look them
 * up and set the arguments afterwards.
 */
#include "model/QNT3DGeomConstraint.h"

#include <iostream>

#include "context/QNT3DContextOptions.h"
#include "context/QNT3DTextFieldReaders.h"
#include "equations/QNTEPStream.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "model/QNT3DGeomObject.h"
#include "model/QNT3DIntVariable.h"

namespace {

char const* objectName(QNT3DGeomObject const* object) { return object != nullptr ? object->name().c_str() : ""; }

// " [c]" for a code with a character; codes without one write nothing, so that what is
// written always reads back.
void writeBracketed(QNTEPStream& stream, char const* character) {
  if (*character == '\0') return;
  stream.writeString(" [");
  stream.writeString(character);
  stream.writeString("]");
}

// The character after an opening bracket or brace, with the rest of the group dropped.
char readGroupCharacter(std::istringstream& in, char close) {
  // Drops the opening bracket, which the caller has peeked at but not consumed.
  in.get();
  skipWhite(in);
  int c = in.get();
  skipTo(in, close);
  // End of input gives '\0' rather than a character made from the eof value.
  return c == std::char_traits<char>::eof() ? '\0' : static_cast<char>(c);
}

}  // namespace

// Measure modes start at 0 here, whereas readArgument sets 1 for an argument without braces.
QNT3DGeomConstraint::QNT3DGeomConstraint(QNT3DContextOptions const& options)
    : QNT3DCommonObject(options),
      idxGlobal_(-1),
      alignment_(0),
      args_{{0, 0}, {0, 0}},
      revertedArgs_(0),
      status_(0),
      alreadyPerpendicular_(0) {}

QNT3DGeomConstraint::QNT3DGeomConstraint(QNT3DGeomConstraint const& other) = default;

QNT3DGeomConstraint::~QNT3DGeomConstraint() = default;

bool QNT3DGeomConstraint::setOrient(unsigned int i, QNTOrientation code) {
  if (i > 1) return false;
  args_[i].orientation = code;
  return true;
}

bool QNT3DGeomConstraint::setMMode(unsigned int i, QNTMeasureMode code) {
  if (i > 1) return false;
  args_[i].measureMode = code;
  return true;
}

// Measure modes, parameters and names take no part, so two distances between the same objects can
// be equal although their values differ.
bool QNT3DGeomConstraint::operator==(QNT3DGeomConstraint const& other) const {
  if (type() != other.type() || idx() != other.idx() || idxAxis() != other.idxAxis() ||
      alignment_ != other.alignment_)
    return false;
  for (unsigned int i = 0; i < 2; ++i)
    if (getArgIdx(i) != other.getArgIdx(i) || args_[i].orientation != other.args_[i].orientation) return false;
  return true;
}

QNT3DGeomConstraint::ConSType const* QNT3DGeomConstraint::findConSType(ConSType const* table, QNTString const& name) {
  // The CON_NONE row is the loop's one bound, so a table without it would be read past its end.
  // That row is not compared, hence the name "None" gives null.
  for (ConSType const* row = table; row->type != CON_NONE; ++row)
    if (name == row->name) return row;
  return nullptr;
}

void QNT3DGeomConstraint::normalizeAngle(double tolerance) {
  int k = idxAngle();
  if (k < 0) return;
  QNT3DIntVariable* variable = getVariable(0);
  // A variable's value takes precedence over the stored parameter; both receive the result below,
  // so they agree afterwards.
  double angle = variable != nullptr ? variable->value() : getParam(static_cast<unsigned int>(k));
  // Without an axis the angle is refined in place; with one, -pi/2 becomes 3 pi/2.
  if (idxAxis() < 0)
    QNT3DRefineAngle(angle, tolerance);
  else
    angle = QNT3DRefineAngle2PIPos(angle);
  if (variable != nullptr) variable->setValue(angle);
  setParam(static_cast<unsigned int>(k), angle);
}

void QNT3DGeomConstraint::write(QNTEPStream& stream) const {
  writeTextForm(stream, getContextOptions().getEnableExtendedReplay());
}

void QNT3DGeomConstraint::writeTextForm(QNTEPStream& stream, bool extendedReplay) const {
  stream.writeString(stype());
  stream.writeString(": ");
  stream.writeString(name().c_str());
  stream.writeString(" (");
  for (unsigned int i = 0; i < getNbOfArguments(); ++i) {
    if (i > 0) stream.writeString(", ");
    writeArgument(stream, i, extendedReplay);
  }
  if (idxAxis() != -1) {
    stream.writeString(", ");
    stream.writeString(objectName(axis()));
  }
  stream.writeString(")");
  // Several values are written as " = 1, 2", but readParameter takes back the first one alone.
  for (unsigned int k = 0; k < getNbOfParameters(); ++k) {
    stream.writeString(k == 0 ? " = " : ", ");
    stream.writeDouble(getParam(k));
  }
  // Codes 0 and 1 are left out, and read sets 0 when no bracket follows, so an alignment of 1
  // comes back as 0.
  if (alignment_ != 0 && alignment_ != 1) writeBracketed(stream, alignToString(alignment_));
}

void QNT3DGeomConstraint::writeArgument(QNTEPStream& stream, unsigned int i, bool extendedReplay) const {
  QNT3DGeomObject const* object = getArg(i);
  stream.writeString(objectName(object));
  QNTOrientation orientation = getOrient(i);
  if (orientation != 0 && orientation != 1) writeBracketed(stream, orientToString(orientation));
  QNTMeasureMode mode = getMMode(i);
  if (extendedReplay) {
    // Only the centre mode is replayed; the others are the default or cannot be given back.
    if (mode == 2) {
      stream.writeString(" {");
      stream.writeString(distanceModeToString(mode));
      stream.writeString("}");
    }
  } else if (supportsMeasureMode() && object != nullptr && object->supportsMeasureMode() && mode != 1) {
    std::cerr << "W! Replay-file will not be identical to real geometry because of measuring mode in "
              << name().c_str() << " constraint!" << std::endl;
  }
}

// For two arguments and one parameter, "(A, B, C) = 5" gives the names A, B, C and an empty
// string, and sets parameter 0 to 5. The array is released here on a syntax error and passes to
// the caller otherwise.
QNTString* QNT3DGeomConstraint::read(std::istringstream& in) {
  unsigned int n = getNbOfArguments();
  QNTString* names = new QNTString[n + 2];
  skipWhite(in);
  bool ok = in.get() == '(';
  for (unsigned int i = 0; ok && i < n; ++i) ok = readArgument(in, i, i + 1 == n, names[i]);
  // A comma still waiting after the last argument announces an axis, which must then have a name.
  if (ok && in.peek() == ',') {
    in.get();
    skipWhite(in);
    names[n] = extractName(in);
    ok = !names[n].isEmpty();
  }
  if (ok) {
    skipTo(in, ')');
    ok = readParameter(in);
  }
  if (!ok) {
    delete[] names;
    return nullptr;
  }
  skipWhite(in);
  // Runs even without a bracket, so an alignment set earlier does not survive a successful read.
  setAlignment(in.peek() == '[' ? charToAlign(readGroupCharacter(in, ']')) : 0);
  skipDelimiter(in);
  skipWhite(in);
  return names;
}

bool QNT3DGeomConstraint::readArgument(std::istringstream& in, unsigned int i, bool last, QNTString& name) {
  name = extractName(in);
  if (name.isEmpty()) return false;
  skipWhite(in);
  if (in.peek() == '[') {
    setOrient(i, charToOrient(readGroupCharacter(in, ']')));
    skipWhite(in);
  }
  // The measure mode is reset for text without braces, while an orientation without brackets keeps
  // its earlier value.
  setMMode(i, 1);
  if (in.peek() == '{') {
    setMMode(i, charToDMode(readGroupCharacter(in, '}')));
    skipWhite(in);
  }
  int next = in.peek();
  // A closing parenthesis is accepted after the last argument alone: "(A)" suits a one-argument
  // constraint and fails for two. The separator stays in the stream for read to examine.
  if (next != ',' && !(last && next == ')')) return false;
  skipWhite(in);
  return true;
}

bool QNT3DGeomConstraint::readParameter(std::istringstream& in) {
  if (getNbOfParameters() == 0) return true;
  skipWhite(in);
  // A missing value is no error; the parameter keeps what it had.
  if (in.peek() != '=') return true;
  skipTo(in, '=');
  skipWhite(in);
  double value = 0.0;
  if (!extractDouble(in, value)) return false;
  setParam(0, value);
  return true;
}
