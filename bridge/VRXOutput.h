#ifndef VRXOUTPUT_H
#define VRXOUTPUT_H

#include <ruby.h>

#include <sstream>
#include <string>

// The switches of the bridge's log and dumps and the log's file. Both switches are set afresh
// at the start of every request from the environment.
class VRXOutput {
public:
  static bool VRXLogVar;
  static bool VRXDumpVar;
  // Full path of the current request's log; empty outside a request.
  static std::string VRXLogName;

  static void VRXsetInformationVariables();
  // TEMP (or "." when unset or empty), "/", stem, "_", the model's title made a plain file name, ".txt".
  static std::string VRXgetOutputFilePath(std::string const& stem, VALUE model);
  static void VRXsetVRXLogName(VALUE model);
  static void VRXremoveVRXLogName();
  static void VRXclearLogFile();

  static void VRXLogMessage(std::string const& text);
  static void VRXLogMessage(std::string const& text, long number);
  static void VRXLogMessage(std::string const& text, unsigned int number);
  static void VRXLogMessage(std::string const& text, int number);
  static void VRXLogMessage(std::string const& text, double number);
  // A host transformation's 16 entries, a vertex's or point's position, a face loop's vertices.
  static void VRXputTransformation(VALUE transformation);
  static void VRXputVertexCoordinates(VALUE vertexOrPoint, std::string const& title);
  static void VRXputVerticesArray(VALUE vertices);

  // Writes a text to a log or dump file (appended or truncated); "Error" on standard output
  // when the file cannot be written.
  static void VRXwriteFile(std::string const& path, std::string const& text, bool truncate);
  // A text stream that writes numbers the same in every locale.
  static std::ostringstream textStream();

private:
  static void append(std::string const& text);
};

#endif
