#include "context/QNT3DScriptCPP.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <locale>
#include <sstream>
#include <unistd.h>

#include "context/QNT3DContextOptions.h"

int32_t QNT3DScriptCPP::scrNum = 0;

namespace {
// Numbers taken by files that already exist are skipped; this many in a row means the folder
// is unusable, and the journal is then lost like any file that cannot be opened.
constexpr int kMaxTakenNumbers = 10000;
}

QNT3DScriptCPP::QNT3DScriptCPP(QNT3DContextOptions const& options)
    : counter_(1), file_(nullptr), enabled_(options.getScr() ? 1 : 0) {
  if (!enabled_) return;
  open(options);
  put("#include \"QNT3DPublicAPIExt.h\"\n#include \"QNT3DObjects.h\"\n\nint main ()\n{\n  QNT3DObjects _;\n  ", true);
}

QNT3DScriptCPP::~QNT3DScriptCPP() {
  if (!enabled_) return;
  put("QNT3DRemoveContext (ctx);\n  return 0;\n}\n", true);
  if (file_ != nullptr) std::fclose(file_);
}

// The file is created, never reused: an existing file or link under the name (one left from an
// earlier run, or planted) is passed over for the next number, and no link is followed.
void QNT3DScriptCPP::open(QNT3DContextOptions const& options) {
  std::string folder = options.getTraceDir().c_str();
  if (folder.empty()) folder = ".";
  for (int tries = 0; tries < kMaxTakenNumbers; ++tries) {
    std::string const candidate = folder + "/qnt3d_scr" + std::to_string(scrNum) + ".cpp";
    ++scrNum;
    int const fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST || errno == ELOOP) continue;
      return;
    }
    file_ = ::fdopen(fd, "w");
    if (file_ == nullptr) {
      ::close(fd);
      return;
    }
    path_ = candidate;
    return;
  }
}

void QNT3DScriptCPP::put(std::string const& text, bool flush) {
  if (file_ == nullptr) return;
  std::fwrite(text.data(), 1, text.size(), file_);
  if (flush) std::fflush(file_);
}

unsigned int QNT3DScriptCPP::nextVector() { return ++counter_; }

// 15 significant digits, or as many more as it takes for the replay to read back the very same
// double (a replay must rebuild the same geometry, to the last bit).
std::string QNT3DScriptCPP::num(double v) {
  // The stream writes "inf" and "nan", which no compiler reads: these are written as constant
  // expressions of plain literals instead (an infinity less an infinity is a negative NaN).
  if (std::isinf(v)) return v > 0 ? "(1e308 * 10)" : "(-1e308 * 10)";
  if (std::isnan(v)) return std::signbit(v) ? "(1e308 * 10 - 1e308 * 10)" : "-(1e308 * 10 - 1e308 * 10)";
  // "-0" would be the integer 0 negated, which converts to +0.0.
  if (v == 0.0 && std::signbit(v)) return "-0.0";
  std::string text;
  for (int digits = 15; digits <= 17; ++digits) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(digits);
    out << v;
    text = out.str();
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double back = 0.0;
    if (in >> back && back == v) break;
  }
  return text;
}

std::string QNT3DScriptCPP::handle(unsigned int h) { return "_[" + std::to_string(static_cast<uint32_t>(h - 1u)) + "]"; }

std::string QNT3DScriptCPP::vect(unsigned int V, char const* suffix) {
  return V == 0 ? std::string("0") : "vect_" + std::to_string(V) + suffix;
}

std::string QNT3DScriptCPP::quoted(char const* text) {
  if (text == nullptr) return "0";
  static char const digits[] = "01234567";
  std::string out = "\"";
  for (unsigned char const* c = reinterpret_cast<unsigned char const*>(text); *c != 0; ++c) {
    switch (*c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      // A compiler of an older standard reads "??/" and its kind as trigraphs, "??/" as a
      // backslash that would end the literal early: no two question marks are written side by side.
      case '?': out += out.back() == '?' ? "\\?" : "?"; break;
      default:
        if (*c < 0x20 || *c > 0x7E) {
          // Three octal digits always, so that a following digit cannot join the escape.
          out += '\\';
          out += digits[(*c >> 6) & 7];
          out += digits[(*c >> 3) & 7];
          out += digits[*c & 7];
        } else {
          out += static_cast<char>(*c);
        }
    }
  }
  return out + "\"";
}

static std::string u(unsigned int v) { return std::to_string(v); }

void QNT3DScriptCPP::addAs_1(char const* N, double v) {
  write([&] { return std::string(N) + " (ctx, " + num(v) + ");"; });
}

void QNT3DScriptCPP::addAs_1h(char const* N, unsigned int a) {
  write([&] { return std::string(N) + " (ctx, " + handle(a) + ");"; });
}

void QNT3DScriptCPP::manipulator0(char const* N) {
  write([&] { return std::string(N) + " (ctx);"; });
}

void QNT3DScriptCPP::manipulator01(char const* N, unsigned int a, unsigned int b) {
  write([&] { return std::string(N) + " (ctx, " + handle(a) + ", " + handle(b) + ");"; });
}

void QNT3DScriptCPP::manipulator02(char const* N, unsigned int a, unsigned int i, unsigned int j) {
  write([&] { return std::string(N) + " (ctx, " + handle(a) + ", " + u(i) + ", " + u(j) + ");"; });
}

void QNT3DScriptCPP::manipulator03(char const* N, unsigned int a, unsigned int i) {
  write([&] { return std::string(N) + " (ctx, " + handle(a) + ", " + u(i) + ");"; });
}

void QNT3DScriptCPP::manipulator04(char const* N, unsigned int a, double v) {
  write([&] { return std::string(N) + " (ctx, " + handle(a) + ", " + num(v) + ");"; });
}

void QNT3DScriptCPP::manipulator1(char const* N, unsigned int a, unsigned int i, double v) {
  write([&] { return std::string(N) + " (ctx, " + handle(a) + ", " + u(i) + ", " + num(v) + ");"; });
}

void QNT3DScriptCPP::manipulatorByArray(char const* N, unsigned int a, unsigned int n, unsigned int V) {
  write([&] { return std::string(N) + " (ctx, " + handle(a) + ", " + u(n) + ", " + vect(V) + ");"; },
        false);
  ++counter_;
}

void QNT3DScriptCPP::createR(char const* N, unsigned int h, double v) {
  write([&] { return handle(h) + "=" + N + "(ctx, " + num(v) + ");"; });
  ++counter_;
}

void QNT3DScriptCPP::createV(char const* N, unsigned int h, unsigned int V) {
  write([&] { return handle(h) + "=" + N + " (ctx, " + vect(V) + ");"; });
  ++counter_;
}

void QNT3DScriptCPP::createVV(char const* N, unsigned int h, unsigned int V1, unsigned int V2) {
  write([&] { return handle(h) + "=" + N + " (ctx, " + vect(V1, "_1") + ", " + vect(V2, "_2") + ");"; });
  ++counter_;
}

void QNT3DScriptCPP::createVVV(char const* N, unsigned int h, unsigned int V1, unsigned int V2, unsigned int V3) {
  write([&] {
    return handle(h) + "=" + N + " (ctx, " + vect(V1, "_1") + ", " + vect(V2, "_2") + ", " + vect(V3, "_3") + ");";
  });
  ++counter_;
}

void QNT3DScriptCPP::createVVVV(char const* N, unsigned int h, unsigned int V1, unsigned int V2, unsigned int V3,
                                unsigned int V4) {
  write([&] {
    return handle(h) + "=" + N + " (ctx, " + vect(V1, "_1") + ", " + vect(V2, "_2") + ", " + vect(V3, "_3") + ", " +
           vect(V4, "_4") + ");";
  });
  ++counter_;
}

void QNT3DScriptCPP::createVR(char const* N, unsigned int h, unsigned int V, double v) {
  write([&] { return handle(h) + "=" + N + " (ctx, " + vect(V) + ", " + num(v) + ");"; });
  ++counter_;
}

void QNT3DScriptCPP::createVVR(char const* N, unsigned int h, unsigned int V1, unsigned int V2, double v) {
  write([&] {
    return handle(h) + "=" + N + " (ctx, " + vect(V1, "_1") + ", " + vect(V2, "_2") + ", " + num(v) + ");";
  });
  ++counter_;
}

void QNT3DScriptCPP::createVIS(char const* N, unsigned int h, unsigned int V, unsigned int n, char const* text) {
  write([&] { return handle(h) + "=" + N + "(ctx, " + u(n) + ", " + vect(V) + ", " + quoted(text) + ");"; });
  ++counter_;
}

void QNT3DScriptCPP::createByArray(char const* N, unsigned int h, unsigned int n, unsigned int V) {
  write([&] { return handle(h) + "=" + N + " (ctx, " + u(n) + ", " + vect(V) + ");"; }, false);
  ++counter_;
}

void QNT3DScriptCPP::constraint01(char const* N, unsigned int h, unsigned int a) {
  write([&] { return handle(h) + "=" + N + " (ctx, " + handle(a) + ");"; });
  ++counter_;
}

void QNT3DScriptCPP::constraint11(char const* N, unsigned int h, double v, unsigned int a) {
  write([&] { return handle(h) + "=" + N + " (ctx, " + num(v) + ", " + handle(a) + ");"; });
  ++counter_;
}

void QNT3DScriptCPP::constraint02(char const* N, unsigned int h, unsigned int a, unsigned int b) {
  write([&] { return handle(h) + "=" + N + " (ctx, " + handle(a) + ", " + handle(b) + ");"; });
  ++counter_;
}

void QNT3DScriptCPP::constraint12(char const* N, unsigned int h, double v, unsigned int a, unsigned int b) {
  write([&] { return handle(h) + "=" + N + " (ctx, " + num(v) + ", " + handle(a) + ", " + handle(b) + ");"; });
  ++counter_;
}

void QNT3DScriptCPP::constraint13(char const* N, unsigned int h, unsigned int axis, double v, unsigned int a,
                                  unsigned int b) {
  write([&] {
    return handle(h) + "=" + N + " (ctx, " + handle(axis) + ", " + num(v) + ", " + handle(a) + ", " + handle(b) + ");";
  });
  ++counter_;
}

void QNT3DScriptCPP::modifyWhiteBox(char const* N, unsigned int a, char const* text) {
  write([&] { return std::string(N) + " (ctx, " + handle(a) + ", " + quoted(text) + ");"; });
}

void QNT3DScriptCPP::createContext(double linear, double angular) {
  write([&] { return "QNT3DContext ctx = QNT3DCreateContext (" + num(linear) + ", " + num(angular) + ");"; },
        false);
}

void QNT3DScriptCPP::moveRotate(unsigned int n, unsigned int Vh, unsigned int Vr, unsigned int Vt) {
  write([&] { return "QNT3DMoveRotate (ctx, " + u(n) + ", " + vect(Vh) + ", " + vect(Vr) + ", " + vect(Vt) + ");"; });
  ++counter_;
}

void QNT3DScriptCPP::moveRotateEx(unsigned int n, unsigned int Vh, unsigned int Vm) {
  write([&] { return "QNT3DMoveRotateEx (ctx, " + u(n) + ", " + vect(Vh) + ", " + vect(Vm) + ");"; });
  ++counter_;
}

void QNT3DScriptCPP::newObj(unsigned int type, unsigned int givenHandle, unsigned int handleUsed,
                            unsigned int axisHandle, unsigned int paramCount, unsigned int Vp, unsigned int argCount,
                            unsigned int Vh, unsigned int attributeCount, unsigned int Vi) {
  auto array = [](unsigned int n, unsigned int V) {
    return n == 0 && V == 0 ? std::string("0, 0") : u(n) + ", " + vect(V);
  };
  write([&] {
    return handle(handleUsed) + " = QNT3DCreateObject (ctx, " + u(type) + ", " + u(givenHandle) + ", " +
           handle(axisHandle) + ",\n\t" + array(paramCount, Vp) + ",\n\t" + array(argCount, Vh) + ",\n\t" +
           array(attributeCount, Vi) + ");";
  });
}

// Values separated by ", ", three to a line.
static std::string valueList(unsigned int n, double const* values, std::string (*format)(double)) {
  std::string out;
  for (unsigned int i = 0; i < n; ++i) {
    if (i > 0) out += (i % 3 == 0) ? ", \n\t" : ", ";
    out += format(values != nullptr ? values[i] : 0.0);
  }
  return out;
}

unsigned int QNT3DScriptCPP::newPVect(char const* suffix, unsigned int n, double const* values) {
  if (!enabled_ || values == nullptr) return 0;
  unsigned int const V = nextVector();
  if (n == 0) {
    write([&] { return "QNT3DReal " + vect(V, suffix) + "[1] = {0};"; });
    return V;
  }
  write([&] { return "QNT3DReal " + vect(V, suffix) + "[" + u(n) + "] = {" + valueList(n, values, num) + "};"; });
  return V;
}

unsigned int QNT3DScriptCPP::newPPVect(char const* suffix, unsigned int n, unsigned int m, double const* const* rows) {
  if (!enabled_ || n == 0 || m == 0 || rows == nullptr) return 0;
  unsigned int const V = nextVector();
  std::string text = "QNT3DReal " + vect(V, suffix) + "[" + u(n) + "][" + u(m) + "] = {";
  for (unsigned int i = 0; i < n; ++i) {
    text += i == 0 ? "{" : ", {";
    double const* row = rows != nullptr ? rows[i] : nullptr;
    for (unsigned int j = 0; j < m; ++j) text += (j > 0 ? ", " : "") + num(row != nullptr ? row[j] : 0.0);
    text += "}";
  }
  write([&] { return text + "};"; });
  return V;
}

static std::string handleList(unsigned int n, unsigned int const* handles, std::string (*format)(unsigned int)) {
  std::string out;
  for (unsigned int i = 0; i < n; ++i) out += (i > 0 ? ", " : "") + format(handles[i]);
  return out;
}

unsigned int QNT3DScriptCPP::newHVect(unsigned int n, unsigned int const* handles) {
  if (!enabled_ || handles == nullptr) return 0;
  unsigned int const V = nextVector();
  // An empty list is not a null one to every call: the replay gets an array too, of one unread
  // element, as no array may be empty.
  if (n == 0) {
    write([&] { return "QNT3DObject " + vect(V) + "[1] = {0};"; });
    return V;
  }
  write([&] { return "QNT3DObject " + vect(V) + "[" + u(n) + "] = {" + handleList(n, handles, handle) + "};"; });
  return V;
}

unsigned int QNT3DScriptCPP::newIVect(unsigned int n, unsigned int const* values) {
  if (!enabled_ || n == 0 || values == nullptr) return 0;
  unsigned int const V = nextVector();
  std::string list;
  for (unsigned int i = 0; i < n; ++i) {
    if (i > 0) list += (i % 3 == 0) ? ", \n\t" : ", ";
    list += u(values[i]);
  }
  write([&] { return "QNT3DInt " + vect(V) + "[" + u(n) + "] = { " + list + "};"; });
  return V;
}

unsigned int QNT3DScriptCPP::newVVect(unsigned int n, unsigned int const* variables) {
  if (!enabled_ || n == 0 || variables == nullptr) return 0;
  unsigned int const V = nextVector();
  write([&] { return "QNT3DVariable " + vect(V) + "[" + u(n) + "]={" + handleList(n, variables, handle) + "};"; });
  return V;
}

unsigned int QNT3DScriptCPP::newTrVect(char const* suffix, unsigned int n, QNT3DMoveRotateTransfo const* moves) {
  // A null array is never spelled out as n zero motions: n may be anything the caller passed.
  if (!enabled_ || (n != 0 && moves == nullptr)) return 0;
  std::string elements;
  for (unsigned int k = 0; k < n; ++k) {
    unsigned int const V = nextVector();
    double const* groups[4] = {moves[k].row1, moves[k].row2, moves[k].row3, moves[k].translation};
    std::string text = "QNT3DMoveRotateTransfo " + vect(V, suffix) + " = {";
    for (unsigned int g = 0; g < 4; ++g) {
      text += g > 0 ? ",{" : "{";
      for (unsigned int c = 0; c < 3; ++c) text += (c > 0 ? "," : "") + num(groups[g][c]);
      text += "}";
    }
    write([&] { return text + "};"; });
    elements += (k > 0 ? "," : "") + vect(V, suffix);
  }
  unsigned int const A = nextVector();
  write([&] { return "QNT3DMoveRotateTransfo " + vect(A, suffix) + "[" + u(n) + "] = {" + elements + "};"; });
  return A;
}
