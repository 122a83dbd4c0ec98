#include "dialogs/VRXGUILanguageHandler.h"

#include "dialogs/VRXGUIRuby.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

VRXGUILanguageHandler theLangHandler;

char const kStringsFile[] = "vrx.strings";

// The first "//" that does not lie between double quotes, or -1.
int findComment(char const* text, int length) {
  bool quoted = false;
  for (int i = 0; i + 1 < length; ++i) {
    if (text[i] == '"') quoted = !quoted;
    else if (!quoted && text[i] == '/' && text[i + 1] == '/') return i;
  }
  return -1;
}

int findChar(char const* text, int from, int length, char c) {
  for (int i = from; i < length; ++i) {
    if (text[i] == c) return i;
  }
  return -1;
}

void copyText(char const* from, int count, char* to) {
  std::memcpy(to, from, static_cast<std::size_t>(count));
  to[count] = '\0';
}

// A record without comments: "key" = "translation", anything outside the quotes ignored.
int parsePair(char const* text, int length, char* key, char* translation) {
  int equals = findChar(text, 0, length, '=');
  if (equals < 0) return 1;
  int keyOpen = findChar(text, 0, length, '"');
  int keyClose = keyOpen < 0 ? -1 : findChar(text, keyOpen + 1, length, '"');
  if (keyClose < 0 || keyClose > equals) return 1;
  int open = findChar(text, keyClose + 1, length, '"');
  int close = open < 0 ? -1 : findChar(text, open + 1, length, '"');
  if (close < 0 || open < equals) return 1;
  copyText(text + keyOpen + 1, keyClose - keyOpen - 1, key);
  copyText(text + open + 1, close - open - 1, translation);
  return 0;
}

// Reads up to the next ';' or the end of the file. A record that does not fit the buffer is
// consumed whole and answers false, so its tail is never taken for the next record.
bool readRecord(std::FILE* file, char* record, int& length, bool& more) {
  length = 0;
  bool fits = true;
  int c;
  while ((c = std::fgetc(file)) != EOF && c != ';') {
    if (length < VRXGUILanguageHandler::kBufferSize - 1) record[length++] = static_cast<char>(c);
    else fits = false;
  }
  more = c != EOF;
  return fits;
}

}  // namespace

VRXGUILanguageHandler& GetLangHandler() { return theLangHandler; }

int VRXGUILanguageHandler::Init() {
  LoadFromFile(kStringsFile);
  return 0;
}

int VRXGUILanguageHandler::LoadFromFile(char const* fileName) {
  char path[kBufferSize];
  if (GetFullFilePath(fileName, path) != 0) return 1;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return 1;
  char record[kBufferSize];
  char key[kBufferSize];
  char translation[kBufferSize];
  bool more = true;
  while (more) {
    int length = 0;
    bool fits = readRecord(file, record, length, more);
    if (!fits || length == 0) continue;
    // emplace keeps an existing entry: the first definition of a key wins.
    if (ParseString(record, length, key, translation) == 0) table_.emplace(key, translation);
  }
  std::fclose(file);
  return 0;
}

int VRXGUILanguageHandler::GetFullFilePath(char const* fileName, char* path) {
  VALUE sketchup;
  if (!VRXGUIConstant("Sketchup", sketchup)) return 1;
  VALUE fullPath = VRXGUICallValue(sketchup, "get_resource_path", VRXGUIRubyString(fileName));
  std::string text;
  if (!VRXGUIText(fullPath, text)) return 1;
  if (VRXGUICallValue(sketchup, "is_valid_filename?", fullPath) != Qtrue) return 1;
  if (text.size() >= static_cast<std::size_t>(kBufferSize)) return 1;
  std::memcpy(path, text.c_str(), text.size() + 1);
  return 0;
}

int VRXGUILanguageHandler::ParseString(char const* text, int length, char* key, char* translation) {
  int comment = findComment(text, length);
  if (comment < 0) return parsePair(text, length, key, translation);
  int lineEnd = findChar(text, comment, length, '\n');
  if (lineEnd < 0) return 1;
  if (ParseString(text, comment + 1, key, translation) == 0) return 0;
  // The rest starts at the line end itself: starting a character earlier would take the
  // comment's last character (a quote or an "=") for part of the record.
  return ParseString(text + lineEnd, length - lineEnd, key, translation);
}

char const* VRXGUILanguageHandler::GetString(char const* key) {
  if (key == nullptr) return "";
  auto found = table_.find(key);
  if (found != table_.end()) return found->second.GetString();
  table_.emplace(key, key);
  return key;
}
