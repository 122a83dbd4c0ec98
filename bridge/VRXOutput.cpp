/*
 * Writes the bridge's log and text dumps: messages, numbers and host geometry become text in a
 * file named after the model's title. The environment sets two static switches and
 * VRXsetVRXLogName a static path, so both have to be set before the first message. Messages then
 * pass through append, which tests the log switch, to VRXwriteFile, which opens and closes the
 * file for each text. VRXwriteFile and VRXclearLogFile do not look at the switch themselves, so
 * there the caller decides.
 */
#include "bridge/VRXOutput.h"

#include <cstdlib>
#include <iostream>
#include <locale>
#include <sstream>

#include "bridge/VRXGeneral.h"
#include "bridge/VRXOutputFile.h"
#include "bridge/VRXRuby.h"

bool VRXOutput::VRXLogVar = false;
bool VRXOutput::VRXDumpVar = false;
std::string VRXOutput::VRXLogName;

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// The title names a file inside TEMP and must not lead elsewhere: its parts between separators
// are joined by "_", dot segments and empty parts dropped, and control characters replaced.
std::string fileNamePart(std::string const& title) {
  std::string result;
  std::string::size_type begin = 0;
  // The "<=" lets an empty title or one ending in a separator reach an empty last part, which is
  // dropped. "a/../b" has the parts "a", ".." and "b" and gives "a_b".
  while (begin <= title.size()) {
    std::string::size_type end = begin;
    while (end < title.size() && !isSeparator(title[end])) {
      ++end;
    }
    std::string part = title.substr(begin, end - begin);
    if (!part.empty() && part != "." && part != "..") {
      for (char& c : part) {
        // Without the cast, bytes above 0x7f, as in UTF-8 letters, would be negative where char is
        // signed and be replaced as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          c = '_';
        }
      }
      result += (result.empty() ? "" : "_") + part;
    }
    begin = end + 1;
  }
  return result;
}

template <typename Number>
std::string withNumber(std::string const& text, Number number) {
  // A double is written with the stream's default six significant digits: 1234.5678 appears as
  // 1234.57.
  std::ostringstream out = VRXOutput::textStream();
  out << text << number;
  return out.str();
}

}  // namespace

void VRXOutput::VRXsetInformationVariables() {
  // Only the variable's presence counts: VRX_INFO=0 switches the log and the dumps on as well.
  bool const on = std::getenv("VRX_INFO") != nullptr;
  VRXLogVar = on;
  VRXDumpVar = on;
}

std::string VRXOutput::VRXgetOutputFilePath(std::string const& stem, VALUE model) {
  char const* folder = std::getenv("TEMP");
  // An empty TEMP names no folder: like an unset one it means the working folder, not "/".
  if (folder == nullptr || *folder == '\0') folder = ".";
  std::string const title = VRXRuby::toText(VRXRuby::call(model, "title"));
  // A title that is no String, or that cannot be read because an exception is pending, gives an
  // empty part, and the name ends in "_.txt".
  return std::string(folder) + "/" + stem + "_" + fileNamePart(title) + ".txt";
}

void VRXOutput::VRXsetVRXLogName(VALUE model) { VRXLogName = VRXgetOutputFilePath("VRX_Log", model); }

void VRXOutput::VRXremoveVRXLogName() { VRXLogName.clear(); }

std::ostringstream VRXOutput::textStream() {
  std::ostringstream out;
  // A new stream takes the global locale, which the host may have set to one that writes 1.5 as
  // "1,5".
  out.imbue(std::locale::classic());
  return out;
}

void VRXOutput::VRXwriteFile(std::string const& path, std::string const& text, bool truncate) {
  // Opened and closed per write, so that the file is complete whatever happens next.
  if (!VRXOutputFile::write(path, text, truncate ? VRXOutputFile::Mode::TRUNCATE : VRXOutputFile::Mode::APPEND)) {
    // Flushed at once: held in a buffer it would surface at exit, long after the failed write.
    std::cout << "Error\n" << std::flush;
  }
}

void VRXOutput::VRXclearLogFile() { VRXwriteFile(VRXLogName, "Cleared \n", true); }

void VRXOutput::append(std::string const& text) {
  if (VRXLogVar) {
    VRXwriteFile(VRXLogName, text, false);
  }
}

void VRXOutput::VRXLogMessage(std::string const& text) { append(text); }

void VRXOutput::VRXLogMessage(std::string const& text, long number) {
  // The switch is tested here too, so that no text is built while the log is off.
  if (VRXLogVar) append(withNumber(text, number));
}

void VRXOutput::VRXLogMessage(std::string const& text, unsigned int number) {
  if (VRXLogVar) append(withNumber(text, number));
}

void VRXOutput::VRXLogMessage(std::string const& text, int number) {
  if (VRXLogVar) append(withNumber(text, number));
}

void VRXOutput::VRXLogMessage(std::string const& text, double number) {
  if (VRXLogVar) append(withNumber(text, number));
}

void VRXOutput::VRXputTransformation(VALUE transformation) {
  if (!VRXLogVar) return;
  append("\n\n put transformation \n");
  VALUE const values = VRXRuby::call(transformation, "to_a");
  for (long i = 0; i < 16; ++i) {
    VRXLogMessage("\n ", i);
    // An entry that is missing or no number is written as 0, so sixteen lines appear even if to_a
    // failed.
    VRXLogMessage(" ", VRXRuby::toDouble(VRXRuby::arrayEntry(values, i)));
  }
}

void VRXOutput::VRXputVertexCoordinates(VALUE vertexOrPoint, std::string const& title) {
  if (!VRXLogVar) return;
  VALUE point = vertexOrPoint;
  if (VRXGeneral::VRXgetEntityType(point) == VRXGeneral::VERTEX) {
    point = VRXRuby::call(point, "position");
  }
  append("\n" + title + " position= " + VRXRuby::toText(VRXRuby::call(point, "to_s")));
}

void VRXOutput::VRXputVerticesArray(VALUE vertices) {
  if (!VRXLogVar) return;
  append(" \n \n  vertices for face: \n");
  // Once a call has failed, the later ones answer nil and would log only zeros and empty text, so
  // the loop stops.
  for (long i = 0; i < VRXRuby::arrayLength(vertices) && !VRXRuby::failed(); ++i) {
    VALUE const vertex = VRXRuby::arrayEntry(vertices, i);
    VRXLogMessage(" \n n= ", i);
    VRXLogMessage(" ent_id=  ", VRXRuby::toLong(VRXRuby::call(vertex, "entityID")));
    VRXLogMessage(" QNT_id= ", VRXGeneral::getQNT3DId(vertex));
    append("   " + VRXRuby::toText(VRXRuby::call(VRXRuby::call(vertex, "position"), "to_s")));
  }
  append("\n Leave vertices printer");
}
