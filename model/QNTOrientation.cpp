/*
 * Translates between the characters of the constraint text and integer codes: orientation and
 * alignment share one reader and one table, while measure modes have a pair of switches of their
 * own.
 */
#include "model/QNTOrientation.h"

namespace {

// The index is the code, so the order must agree with signCharToCode: '+' is read as 2 and entry 2
// writes "+" again.
char const* const orientCharacters[] = {"", "0", "+", "-", "!", "*"};

int signCharToCode(char c) {
  switch (c) {
    case '-':
      return 3;
    case '0':
      return 1;
    case '+':
      return 2;
    default:
      return 0;
  }
}

char const* codeToSignChars(int code) {
  if (code < 0 || code >= static_cast<int>(sizeof orientCharacters / sizeof orientCharacters[0])) return "";
  return orientCharacters[code];
}

}  // namespace

QNTOrientation charToOrient(char c) { return signCharToCode(c); }
QNTAlignment charToAlign(char c) { return signCharToCode(c); }
char const* orientToString(QNTOrientation code) { return codeToSignChars(code); }
char const* alignToString(QNTAlignment code) { return codeToSignChars(code); }

// Both cases of a letter are read, but distanceModeToString writes capitals, so "s" comes back as
// "S".
QNTMeasureMode charToDMode(char c) {
  switch (c) {
    case 'S':
    case 's':
      return 1;
    case 'C':
    case 'c':
      return 2;
    case 'H':
    case 'h':
      return 4;
    default:
      return 0;
  }
}

char const* distanceModeToString(QNTMeasureMode code) {
  switch (code) {
    case 1:
      return "S";
    case 2:
      return "C";
    case 4:
      return "H";
    default:
      return " ";
  }
}
