/*
 * Keeps the record of both error dialogs and turns it into the texts they show. A new record
 * starts with the message "ERROR", which VRXSKPGUISetMessageText replaces before the texts are
 * built. The record owns the message alone; its keys and link point to constant strings.
 */
#include "dialogs/VRXSKPGUIErrorDialogData.h"

#include "dialogs/VRXGUILanguageHandler.h"
#include "dialogs/VRXGUIStoreText.h"

#include <new>

char const VRXSKP_HLINK_FORUM_TEXT[] = "Varimet forum";
char const VRXSKP_HLINK_FORUM_URL[] = "https://varimet.example/forum";

VRXSKPGUIEDD* VRXSKPGUICreateErrorDialogData() {
  VRXSKPGUIEDD* record = new (std::nothrow) VRXSKPGUIEDD();
  if (record == nullptr) return nullptr;
  if (!VRXGUIStoreText(record->message, record->messageLength, "ERROR")) {
    // The failed store has left message null, so the record is all there is to free.
    delete record;
    return nullptr;
  }
  record->linkText = VRXSKP_HLINK_FORUM_TEXT;
  record->linkAddress = VRXSKP_HLINK_FORUM_URL;
  record->titleKey = "Varimet Error";
  record->promptKey = "If you think it is a bug, please submit it to";
  record->okKey = "OK";
  return record;
}

void VRXSKPGUIRemoveErrorDialogData(VRXSKPGUIEDD* record) {
  if (record == nullptr) return;
  VRXGUIFreeText(record->message, record->messageLength);
  delete record;
}

void VRXSKPGUISetMessageText(VRXSKPGUIEDD* record, char const* message) {
  if (record == nullptr) return;
  // When the new message is null or cannot be stored, the earlier one stays, so there is still
  // something to show.
  VRXGUIStoreText(record->message, record->messageLength, message);
}

VRXSKPGUIErrorTexts VRXSKPGUIErrorDialogTexts(VRXSKPGUIEDD const& record) {
  VRXGUILanguageHandler& table = GetLangHandler();
  VRXSKPGUIErrorTexts texts;
  texts.title = table.GetString(record.titleKey);
  texts.ok = table.GetString(record.okKey);
  // The message is itself the key looked up in the language table.
  texts.message = table.GetString(VRXGUITextOf(record.message));
  texts.prompt = table.GetString(record.promptKey);
  texts.linkText = record.linkText;
  texts.linkAddress = record.linkAddress;
  return texts;
}
