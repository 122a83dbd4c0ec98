#ifndef VRXOUTPUTFILE_H
#define VRXOUTPUTFILE_H

#include <string>

// Writes one text into a log or dump file of the TEMP folder, opening and closing the file
// each time. A link is never followed: a truncated file is removed and created afresh and
// exclusively, an appended one must be a plain file with a single name.
class VRXOutputFile {
public:
  enum class Mode { APPEND, TRUNCATE };

  // False when the file could not be opened that way or the text not written whole.
  static bool write(std::string const& path, std::string const& text, Mode mode);

private:
  static int open(std::string const& path, Mode mode);
};

#endif
