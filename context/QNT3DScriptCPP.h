#ifndef QNT3DSCRIPTCPP_H
#define QNT3DSCRIPTCPP_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "context/QNT3DPublicAPIExt.h"

class QNT3DContextOptions;

// The journal of one context: a C++ program that replays every call made on the context. It is
// written only when the options' scr switch was on at construction; otherwise every writer does
// nothing and answers 0. Handles are written as elements of the replay's handle table "_", handle
// h as "_[h-1]" (so handle 0 as "_[4294967295]"). A file that cannot be created loses the journal
// silently; the context works as usual.
class QNT3DScriptCPP {
public:
  explicit QNT3DScriptCPP(QNT3DContextOptions const& options);
  QNT3DScriptCPP(QNT3DScriptCPP const&) = delete;
  QNT3DScriptCPP& operator=(QNT3DScriptCPP const&) = delete;
  ~QNT3DScriptCPP();

  bool isEnabled() const { return enabled_ != 0; }
  // Where the journal went; empty when it is off or no file could be created.
  std::string const& getPath() const { return path_; }
  // Journal files opened in the process so far (numbers taken, also those found taken).
  static int32_t scrNum;

  // Statements. N is the public function's name, handles are the context's. The vectors of the
  // multi-vector creators are those declared with the suffixes _1 to _4.
  void addAs_1(char const* N, double v);
  void addAs_1h(char const* N, unsigned int a);
  void manipulator0(char const* N);
  void manipulator01(char const* N, unsigned int a, unsigned int b);
  void manipulator02(char const* N, unsigned int a, unsigned int i, unsigned int j);
  void manipulator03(char const* N, unsigned int a, unsigned int i);
  void manipulator04(char const* N, unsigned int a, double v);
  void manipulator1(char const* N, unsigned int a, unsigned int i, double v);
  void manipulatorByArray(char const* N, unsigned int a, unsigned int n, unsigned int V);
  void createR(char const* N, unsigned int h, double v);
  void createV(char const* N, unsigned int h, unsigned int V);
  void createVV(char const* N, unsigned int h, unsigned int V1, unsigned int V2);
  void createVVV(char const* N, unsigned int h, unsigned int V1, unsigned int V2, unsigned int V3);
  void createVVVV(char const* N, unsigned int h, unsigned int V1, unsigned int V2, unsigned int V3,
                  unsigned int V4);
  void createVR(char const* N, unsigned int h, unsigned int V, double v);
  void createVVR(char const* N, unsigned int h, unsigned int V1, unsigned int V2, double v);
  // The text is written as a string literal; a null text as a null pointer.
  void createVIS(char const* N, unsigned int h, unsigned int V, unsigned int n, char const* text);
  void createByArray(char const* N, unsigned int h, unsigned int n, unsigned int V);
  void constraint01(char const* N, unsigned int h, unsigned int a);
  void constraint11(char const* N, unsigned int h, double v, unsigned int a);
  void constraint02(char const* N, unsigned int h, unsigned int a, unsigned int b);
  void constraint12(char const* N, unsigned int h, double v, unsigned int a, unsigned int b);
  void constraint13(char const* N, unsigned int h, unsigned int axis, double v, unsigned int a, unsigned int b);
  void modifyWhiteBox(char const* N, unsigned int a, char const* text);
  void createContext(double linear, double angular);
  void moveRotate(unsigned int n, unsigned int Vh, unsigned int Vr, unsigned int Vt);
  void moveRotateEx(unsigned int n, unsigned int Vh, unsigned int Vm);
  // The generic creator's statement, over four lines; the axis handle is kept so that the
  // replay creates the same record.
  void newObj(unsigned int type, unsigned int givenHandle, unsigned int handle, unsigned int axisHandle,
              unsigned int paramCount, unsigned int Vp, unsigned int argCount, unsigned int Vh,
              unsigned int attributeCount, unsigned int Vi);

  // Array declarations; each answers its vector number, or 0 when it declares nothing. Null
  // arrays declare nothing (the statement then names the null vector 0), so that the replay
  // passes a null array where the call got one; a null row of a matrix is written as zeros. An
  // empty array that is not null declares one element, which no call reads.
  unsigned int newPVect(char const* suffix, unsigned int n, double const* values);
  unsigned int newPPVect(char const* suffix, unsigned int n, unsigned int m, double const* const* rows);
  unsigned int newHVect(unsigned int n, unsigned int const* handles);
  unsigned int newIVect(unsigned int n, unsigned int const* values);
  unsigned int newVVect(unsigned int n, unsigned int const* variables);
  unsigned int newTrVect(char const* suffix, unsigned int n, QNT3DMoveRotateTransfo const* moves);

  // A C++ string literal of the text: quotes, backslashes, every byte outside the printable
  // ASCII range and a question mark after another escaped, so that any text replays unchanged.
  static std::string quoted(char const* text);

private:
  void open(QNT3DContextOptions const& options);
  void put(std::string const& text, bool flush);
  // A statement: the text that build() makes, the line break and the next statement's
  // indentation. With the journal off the text is never made: a writer then costs nothing.
  template <class Build>
  void write(Build const& build, bool flush = true) {
    if (enabled_) put(build() + "\n  ", flush);
  }
  unsigned int nextVector();
  static std::string num(double v);
  static std::string handle(unsigned int h);
  // "vect_V" with the suffix, or the null pointer for the vector number 0.
  static std::string vect(unsigned int V, char const* suffix = "");

  uint32_t counter_;
  std::FILE* file_;
  unsigned char enabled_;
  std::string path_;
};

#endif
