#ifndef VRXSKPGUIERRORDIALOGDATA_H
#define VRXSKPGUIERRORDIALOGDATA_H

#include <string>

// The record of the error dialog and of the error dialog with a link to the forum.
struct VRXSKPGUIEDD {
  char* message;
  int messageLength;
  char const* linkText;
  char const* linkAddress;
  char const* titleKey;
  char const* promptKey;
  char const* okKey;
};

VRXSKPGUIEDD* VRXSKPGUICreateErrorDialogData();
void VRXSKPGUIRemoveErrorDialogData(VRXSKPGUIEDD* record);
void VRXSKPGUISetMessageText(VRXSKPGUIEDD* record, char const* message);

// What the windows show: title, OK and message translated; the link neither.
struct VRXSKPGUIErrorTexts {
  std::string title;
  std::string ok;
  std::string message;
  std::string prompt;
  std::string linkText;
  std::string linkAddress;
};
VRXSKPGUIErrorTexts VRXSKPGUIErrorDialogTexts(VRXSKPGUIEDD const& record);

#endif
