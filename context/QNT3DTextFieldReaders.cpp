#include "context/QNT3DTextFieldReaders.h"

#include <locale>

// Every reader looks at the next character with peek before taking it, so that reaching the
// end of the text sets only the end-of-stream flag and a later field can still be tried.

namespace {

// Letters, digits and white space are the ASCII ones: the <cctype> tests follow the process's
// locale, under which an 8-bit one takes bytes above 127 for letters or spaces.
bool isLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isNameCharacter(int c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_'; }
bool isWhite(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The next character, or the end: a stream already at its end (or failed) is not asked again,
// since asking would set its fail flag.
int next(std::istream& in) { return in.good() ? in.peek() : std::istream::traits_type::eof(); }

}  // namespace

QNTString extractName(std::istream& in) {
  int c = next(in);
  while (c != std::istream::traits_type::eof() && !isLetter(c)) {
    in.get();
    c = next(in);
  }
  char name[QNT3D_MAX_NAME_LENGTH];
  unsigned long length = 0;
  bool overlong = false;
  while (c != std::istream::traits_type::eof() && isNameCharacter(c)) {
    in.get();
    // A name beyond the limit is read to its end, so that its tail is not taken for the next
    // field, and then refused.
    if (length < QNT3D_MAX_NAME_LENGTH)
      name[length++] = static_cast<char>(c);
    else
      overlong = true;
    c = next(in);
  }
  if (overlong)
    return QNTString();
  return QNTString(name, length);
}

bool extractDouble(std::istream& in, double& value) {
  value = 0.0;
  // Number text is the same whatever locale the caller's stream carries.
  std::locale const callers = in.imbue(std::locale::classic());
  in >> value;
  in.imbue(callers);
  bool const read = (in.rdstate() & (std::ios::failbit | std::ios::badbit)) == 0;
  // An out-of-range number leaves the largest double behind: a refused field reads 0.
  if (!read)
    value = 0.0;
  in.clear(in.rdstate() & std::ios::eofbit);
  return read;
}

void skipTo(std::istream& in, char c) {
  // The stream hands out characters as 0..255: a c above 127, as a signed byte, never matches.
  int const wanted = static_cast<signed char>(c);
  int found = next(in);
  while (found != std::istream::traits_type::eof()) {
    in.get();
    if (found == wanted)
      return;
    found = next(in);
  }
}

void skipWhite(std::istream& in) {
  int c = next(in);
  while (c != std::istream::traits_type::eof() && isWhite(c)) {
    in.get();
    c = next(in);
  }
}

void skipDelimiter(std::istream& in) {
  skipWhite(in);
  int const c = next(in);
  if (c == ',' || c == ';')
    in.get();
  skipWhite(in);
}
