#ifndef TESTLOCALE_H
#define TESTLOCALE_H

#include <string>

// One category of the C library's locale set to a named locale for the object's life, the one
// before put back after. A machine that ships only C and C.UTF-8 lacks the locales that show a
// dependence on them, so a missing one is made with localedef in a folder of the process's own.
class TestLocale {
public:
  // name as setlocale takes it ("de_DE.ISO-8859-1"), made from the locale source `source`
  // ("de_DE") and the character map `charmap` ("ISO-8859-1") when the machine lacks it.
  TestLocale(int category, char const* name, char const* source, char const* charmap);
  ~TestLocale();
  TestLocale(TestLocale const&) = delete;
  TestLocale& operator=(TestLocale const&) = delete;

  // False where neither the locale nor localedef's sources are there.
  bool isSet() const { return set_; }

private:
  int category_;
  std::string previous_;
  bool set_;
};

#endif
