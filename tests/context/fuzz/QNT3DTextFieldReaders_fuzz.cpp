// Fuzz target for the text field readers: any text, read by any order of readers, stays inside
// the text, leaves the stream usable and gives only well-formed fields.
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "context/QNT3DTextFieldReaders.h"

namespace {

// Longer texts only repeat what shorter ones reach.
constexpr size_t MaxText = 1 << 16;

void check(bool condition) {
  if (!condition)
    std::abort();
}

// The read position, asked of the buffer so that the stream's flags stay as the readers left them.
size_t position(std::istringstream& in) {
  return static_cast<size_t>(in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in));
}

bool atEnd(std::istringstream& in, std::string const& text) { return position(in) >= text.size(); }

void checkName(QNTString const& name, std::string const& text, size_t before, size_t after) {
  std::string const value(name.c_str(), name.size());
  check(value.size() <= QNT3D_MAX_NAME_LENGTH);
  if (value.empty())
    return;
  check(std::isalpha(static_cast<unsigned char>(value[0])) != 0);
  for (char c : value)
    check(std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_');
  check(after >= before + value.size() && text.compare(after - value.size(), value.size(), value) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
  if (size == 0 || size > MaxText)
    return 0;
  // The first byte chooses the order of the readers and the character skipTo looks for.
  unsigned int const seed = data[0];
  std::string const text(reinterpret_cast<char const*>(data) + 1, size - 1);
  std::istringstream in(text);
  char const targets[] = {'(', ')', '=', ']', '}', static_cast<char>(seed | 0x80)};
  for (size_t step = 0; step < 4 * text.size() + 8; ++step) {
    size_t const before = position(in);
    switch ((seed + step) % 5) {
      case 0: {
        QNTString const name = extractName(in);
        checkName(name, text, before, position(in));
        break;
      }
      case 1: {
        double value = 0.0;
        bool const read = extractDouble(in, value);
        check(!in.fail());
        check(read ? std::isfinite(value) : value == 0.0);
        break;
      }
      case 2: {
        char const c = targets[(seed + step / 5) % 6];
        skipTo(in, c);
        check(atEnd(in, text) || text[position(in) - 1] == c);
        break;
      }
      case 3:
        skipWhite(in);
        check(atEnd(in, text) || std::isspace(static_cast<unsigned char>(text[position(in)])) == 0);
        break;
      default:
        skipDelimiter(in);
        check(atEnd(in, text) || std::isspace(static_cast<unsigned char>(text[position(in)])) == 0);
        break;
    }
    check(!in.bad() && !in.fail());
    check(position(in) >= before && position(in) <= text.size());
    if (atEnd(in, text))
      break;
  }
  return 0;
}
