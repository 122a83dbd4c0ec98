#ifndef VRXSKPGUIABOUTDIALOGDATA_H
#define VRXSKPGUIABOUTDIALOGDATA_H

#include <string>

struct VRXSKPGUIADD {
  char const* windowTitleKey;
  char const* titleKey;
  char const* makerText;
  char const* siteLinkText;
  char const* siteLinkAddress;
  char const* helpLinkKey;
  char const* helpLinkAddress;
  char* versionText;  // kAboutTextSize bytes
  char* buildText;    // kAboutTextSize bytes
  char const* versionCaptionKey;
  char const* buildCaptionKey;
  char const* okKey;
};

constexpr int kAboutTextSize = 128;

// Reads the add-on's constants TAVEX_VARIMET_VERSION (a String) and TAVEX_VARIMET_BUILD (an
// Integer); a missing one leaves its text empty. Null when a buffer cannot be had.
VRXSKPGUIADD* VRXSKPGUICreateAboutDialogData();
void VRXSKPGUIRemoveAboutDialogData(VRXSKPGUIADD* record);

// The about controller's prepared texts.
struct VRXSKPGUIAboutTexts {
  std::string windowTitle;
  std::string ok;
  std::string title;
  std::string maker;
  std::string helpPage;
  std::string version;
  std::string build;
  std::string siteLinkText;
  std::string siteLinkAddress;
  std::string helpLinkAddress;
};
VRXSKPGUIAboutTexts VRXSKPGUIAboutDialogTexts(VRXSKPGUIADD const& record);

#endif
