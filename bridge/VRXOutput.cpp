#include "bridge/VRXOutput.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <locale>
#include <sstream>

#include "bridge/VRXGeneral.h"
#include "bridge/VRXRuby.h"

bool VRXOutput::VRXLogVar = false;
bool VRXOutput::VRXDumpVar = false;
std::string VRXOutput::VRXLogName;

namespace {

// The title names a file inside TEMP: a separator in it must not lead elsewhere.
std::string fileNamePart(std::string text) {
  for (char& c : text) {
    if (c == '/' || c == '\\' || c == '\0') {
      c = '_';
    }
  }
  return text;
}

template <typename Number>
std::string withNumber(std::string const& text, Number number) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << text << number;
  return out.str();
}

}  // namespace

void VRXOutput::VRXsetInformationVariables() {
  bool const on = std::getenv("VRX_INFO") != nullptr;
  VRXLogVar = on;
  VRXDumpVar = on;
}

std::string VRXOutput::VRXgetOutputFilePath(std::string const& stem, VALUE model) {
  char const* folder = std::getenv("TEMP");
  std::string const title = VRXRuby::toText(VRXRuby::call(model, "title"));
  return std::string(folder != nullptr ? folder : ".") + "/" + stem + "_" + fileNamePart(title) + ".txt";
}

void VRXOutput::VRXsetVRXLogName(VALUE model) { VRXLogName = VRXgetOutputFilePath("VRX_Log", model); }

void VRXOutput::VRXremoveVRXLogName() { VRXLogName.clear(); }

void VRXOutput::VRXclearLogFile() {
  std::ofstream out(VRXLogName, std::ios::trunc);
  if (!out) {
    std::cout << "Error\n";
    return;
  }
  out << "Cleared \n";
}

void VRXOutput::append(std::string const& text) {
  if (!VRXLogVar) {
    return;
  }
  // Opened and closed per message, so that the file is complete whatever happens next.
  std::ofstream out(VRXLogName, std::ios::app);
  if (!out) {
    std::cout << "Error\n";
    return;
  }
  out << text;
}

void VRXOutput::VRXLogMessage(std::string const& text) { append(text); }

void VRXOutput::VRXLogMessage(std::string const& text, long number) {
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
  for (long i = 0; i < VRXRuby::arrayLength(vertices) && !VRXRuby::failed(); ++i) {
    VALUE const vertex = VRXRuby::arrayEntry(vertices, i);
    VRXLogMessage(" \n n= ", i);
    VRXLogMessage(" ent_id=  ", VRXRuby::toLong(VRXRuby::call(vertex, "entityID")));
    VRXLogMessage(" QNT_id= ", VRXGeneral::getQNT3DId(vertex));
    append("   " + VRXRuby::toText(VRXRuby::call(VRXRuby::call(vertex, "position"), "to_s")));
  }
  append("\n Leave vertices printer");
}
