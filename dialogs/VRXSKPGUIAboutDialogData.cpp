#include "dialogs/VRXSKPGUIAboutDialogData.h"

#include "dialogs/VRXGUILanguageHandler.h"
#include "dialogs/VRXGUIRuby.h"

#include <cstring>
#include <new>

char const VRXSKP_TAVEX_TEXT[] = "by TAVEX";
char const VRXSKP_HLINK_SITE_TEXT[] = "varimet.example";
char const VRXSKP_HLINK_SITE_URL[] = "https://varimet.example/";
char const VRXSKP_HLINK_HELP_URL[] = "https://varimet.example/help";

namespace {

// The end of a cut before index that splits no UTF-8 character: a continuation byte at index
// belongs to a character begun at most three bytes before it.
std::size_t characterStart(std::string const& text, std::size_t index) {
  std::size_t start = index;
  while (start > 0 && index - start < 3 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return start;
}

// The buffer is cleared: a text longer than it is cut to its size less the NUL, before the
// character that would not fit whole: with a split one the text is no UTF-8, and the window
// shows nothing of it.
void copyCut(std::string const& text, char* buffer) {
  std::size_t count = text.size() < kAboutTextSize - 1 ? text.size() : kAboutTextSize - 1;
  if (count < text.size()) count = characterStart(text, count);
  std::memcpy(buffer, text.data(), count);
}

void formatVersion(char* buffer) {
  VALUE version;
  std::string text;
  if (VRXGUIConstant("TAVEX_VARIMET_VERSION", version) && VRXGUIText(version, text)) copyCut(text, buffer);
}

void formatBuild(char* buffer) {
  VALUE build;
  long number = 0;
  if (VRXGUIConstant("TAVEX_VARIMET_BUILD", build) && VRXGUILong(build, number))
    copyCut(std::to_string(number), buffer);
}

}  // namespace

VRXSKPGUIADD* VRXSKPGUICreateAboutDialogData() {
  VRXSKPGUIADD* record = new (std::nothrow) VRXSKPGUIADD();
  if (record == nullptr) return nullptr;
  record->versionText = new (std::nothrow) char[kAboutTextSize]();
  record->buildText = new (std::nothrow) char[kAboutTextSize]();
  if (record->versionText == nullptr || record->buildText == nullptr) {
    VRXSKPGUIRemoveAboutDialogData(record);
    return nullptr;
  }
  record->windowTitleKey = "About Varimet";
  record->titleKey = "Varimet";
  record->makerText = VRXSKP_TAVEX_TEXT;
  record->siteLinkText = VRXSKP_HLINK_SITE_TEXT;
  record->siteLinkAddress = VRXSKP_HLINK_SITE_URL;
  record->helpLinkKey = "Help Page";
  record->helpLinkAddress = VRXSKP_HLINK_HELP_URL;
  record->versionCaptionKey = "version";
  record->buildCaptionKey = "build";
  record->okKey = "OK";
  formatBuild(record->buildText);
  formatVersion(record->versionText);
  return record;
}

void VRXSKPGUIRemoveAboutDialogData(VRXSKPGUIADD* record) {
  if (record == nullptr) return;
  delete[] record->versionText;
  delete[] record->buildText;
  delete record;
}

VRXSKPGUIAboutTexts VRXSKPGUIAboutDialogTexts(VRXSKPGUIADD const& record) {
  VRXGUILanguageHandler& table = GetLangHandler();
  VRXSKPGUIAboutTexts texts;
  texts.windowTitle = table.GetString(record.windowTitleKey);
  texts.ok = table.GetString(record.okKey);
  texts.title = table.GetString(record.titleKey);
  texts.maker = record.makerText;
  texts.helpPage = table.GetString(record.helpLinkKey);
  texts.version = std::string(table.GetString(record.versionCaptionKey)) + " " + record.versionText;
  texts.build = std::string(table.GetString(record.buildCaptionKey)) + " " + record.buildText;
  texts.siteLinkText = record.siteLinkText;
  texts.siteLinkAddress = record.siteLinkAddress;
  texts.helpLinkAddress = record.helpLinkAddress;
  return texts;
}
