/*
 * Checks the record behind the error dialog: what a new one holds, how its message is replaced,
 * and which of its texts are translated for display. Each test wraps a fresh record together with
 * its remove function, changes it through the setter, and reads back the fields or the translated
 * texts.
 */
#include "DialogTestSupport.h"

#include "dialogs/VRXSKPGUIErrorDialogData.h"

#include <gtest/gtest.h>


namespace {

using Record = OwnedRecord<VRXSKPGUIEDD, VRXSKPGUIRemoveErrorDialogData>;

}  // namespace

TEST(ErrorDialogData, StartsWithErrorAndItsKeys) {
  Record record(VRXSKPGUICreateErrorDialogData());
  ASSERT_NE(nullptr, record);
  EXPECT_STREQ("ERROR", record->message);
  EXPECT_EQ(5, record->messageLength);
  EXPECT_STREQ("Varimet Error", record->titleKey);
  EXPECT_STREQ("If you think it is a bug, please submit it to", record->promptKey);
  EXPECT_STREQ("OK", record->okKey);
}

TEST(ErrorDialogData, AMessageIsStoredUnlessItIsNull) {
  Record record(VRXSKPGUICreateErrorDialogData());
  char* buffer = record->message;
  VRXSKPGUISetMessageText(record.get(), "Fails");
  EXPECT_EQ(buffer, record->message);  // same length, same buffer
  EXPECT_STREQ("Fails", record->message);
  VRXSKPGUISetMessageText(record.get(), nullptr);
  EXPECT_STREQ("Fails", record->message);
  VRXSKPGUISetMessageText(record.get(), "A longer message");
  EXPECT_STREQ("A longer message", record->message);
  // The length leaves out the terminator: 16 is the character count of the text just stored, up
  // from the 5 of ERROR.
  EXPECT_EQ(16, record->messageLength);
  VRXSKPGUISetMessageText(nullptr, "ignored");
}

TEST(ErrorDialogData, TitleOkPromptAndMessageAreTranslatedTheLinkIsNot) {
  struct Case {
    char const* message;
    char const* shown;
  };
  // The first message has a translation; the second has none and has to come through unchanged.
  Case const cases[] = {{"The disk is full", "No space is left on the disk"},
                        {"Something else went wrong", "Something else went wrong"}};
  for (Case const& c : cases) {
    Record record(VRXSKPGUICreateErrorDialogData());
    VRXSKPGUISetMessageText(record.get(), c.message);
    VRXSKPGUIErrorTexts texts = VRXSKPGUIErrorDialogTexts(*record);
    EXPECT_EQ(c.shown, texts.message);
    EXPECT_EQ("Varimet has a problem", texts.title);
    EXPECT_EQ("Okay", texts.ok);
    EXPECT_EQ("Please report bugs to", texts.prompt);
    EXPECT_EQ(record->linkText, texts.linkText);
    EXPECT_EQ(record->linkAddress, texts.linkAddress);
    EXPECT_EQ(0u, texts.linkAddress.find("https://"));
  }
}
