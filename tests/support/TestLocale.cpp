#include "support/TestLocale.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// The folder the made locales go to, removed when the process ends.
class MadeLocales {
public:
  MadeLocales() {
    char folder[] = "/tmp/qnt-locales-XXXXXX";
    if (mkdtemp(folder) != nullptr) path_ = folder;
  }
  ~MadeLocales() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // Makes the locale and points the C library at the folder; false when localedef fails.
  bool make(char const* name, char const* source, char const* charmap) const {
    if (path_.empty()) return false;
    std::string const command = "localedef -i " + std::string(source) + " -f " + charmap + " " + path_ + "/" +
                                name + " >/dev/null 2>&1";
    // localedef answers 1 for warnings with the locale written; the locale's presence decides.
    (void)std::system(command.c_str());
    if (!std::filesystem::exists(path_ + "/" + name)) return false;
    return setenv("LOCPATH", path_.c_str(), 1) == 0;
  }

private:
  std::string path_;
};

}  // namespace

TestLocale::TestLocale(int category, char const* name, char const* source, char const* charmap)
    : category_(category), previous_(std::setlocale(category, nullptr)), set_(false) {
  set_ = std::setlocale(category, name) != nullptr;
  if (set_) return;
  static MadeLocales const made;
  set_ = made.make(name, source, charmap) && std::setlocale(category, name) != nullptr;
}

TestLocale::~TestLocale() { std::setlocale(category_, previous_.c_str()); }
