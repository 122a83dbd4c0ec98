#ifndef VRXGUILANGUAGEHANDLER_H
#define VRXGUILANGUAGEHANDLER_H

#include "dialogs/VRXGUI_cString.h"

#include <map>

// The translation table of the dialogs' captions: English text (the key) to its translation,
// read once from the add-on's strings file. A key the file does not translate stands for itself.
class VRXGUILanguageHandler {
public:
  // Records, keys, translations and the file's path are read into buffers of this size.
  static constexpr int kBufferSize = 1024;

  int Init();
  int LoadFromFile(char const* fileName);
  int GetFullFilePath(char const* fileName, char* path);
  // key and translation must hold length + 1 bytes each.
  int ParseString(char const* text, int length, char* key, char* translation);
  char const* GetString(char const* key);

private:
  std::map<VRXGUI_cString, VRXGUI_cString> table_;
};

VRXGUILanguageHandler& GetLangHandler();

#endif
