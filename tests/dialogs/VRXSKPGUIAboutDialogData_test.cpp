/*
 * Checks how the add-on's version and build constants reach the about dialog's record and its
 * captions. Each test sets the constants in the shared interpreter, creates a record, which reads
 * them, and compares the stored texts. The fixture restores the constants after each test, because
 * the first test sets none and expects the usual values.
 */
#include "DialogTestSupport.h"

#include "dialogs/VRXSKPGUIAboutDialogData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Record = OwnedRecord<VRXSKPGUIADD, VRXSKPGUIRemoveAboutDialogData>;

// Replaces the add-on's version constants for one test.
class AboutDialogTest : public ::testing::Test {
protected:
  // Both arguments are Ruby source, not plain text: "'3.2.1'" makes a String and "4711" an
  // Integer. An empty argument leaves its constant undefined. The old constant is removed first,
  // as Ruby warns when an existing one is set again.
  void constants(std::string const& version, std::string const& build) {
    evalRuby("Object.send(:remove_const, :TAVEX_VARIMET_VERSION) if defined?(TAVEX_VARIMET_VERSION); "
             "Object.send(:remove_const, :TAVEX_VARIMET_BUILD) if defined?(TAVEX_VARIMET_BUILD); " +
             (version.empty() ? "" : "Object.const_set(:TAVEX_VARIMET_VERSION, " + version + "); ") +
             (build.empty() ? "" : "Object.const_set(:TAVEX_VARIMET_BUILD, " + build + ")"));
  }
  void TearDown() override { constants("'3.2.1'", "4711"); }
};

}  // namespace

TEST_F(AboutDialogTest, ShowsTheVersionAndBuildConstants) {
  Record record(VRXSKPGUICreateAboutDialogData());
  ASSERT_NE(nullptr, record);
  EXPECT_STREQ("3.2.1", record->versionText);
  EXPECT_STREQ("4711", record->buildText);
  VRXSKPGUIAboutTexts texts = VRXSKPGUIAboutDialogTexts(*record);
  EXPECT_EQ("About the add-on", texts.windowTitle);
  EXPECT_EQ("Okay", texts.ok);
  EXPECT_EQ("Varimet", texts.title);
  EXPECT_EQ(record->makerText, texts.maker);
  EXPECT_EQ("Help", texts.helpPage);
  EXPECT_EQ("Version 3.2.1", texts.version);
  EXPECT_EQ("Build 4711", texts.build);
  EXPECT_EQ(record->siteLinkText, texts.siteLinkText);
  // Position 0 means that the address starts with the scheme; the rest of it is left open.
  EXPECT_EQ(0u, texts.siteLinkAddress.find("https://"));
  EXPECT_EQ(0u, texts.helpLinkAddress.find("https://"));
}

TEST_F(AboutDialogTest, AVersionLongerThanTheBufferIsCutTo127Characters) {
  struct Case {
    std::size_t length;
    std::size_t shown;
  };
  Case const cases[] = {{126, 126}, {127, 127}, {128, 127}, {300, 127}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.length);
    // One 'v' and length - 1 times 'x' give the wanted length, and the different first letter
    // shows that the cut takes characters from the end.
    constants("'v' + 'x' * " + std::to_string(c.length - 1), "-12");
    Record record(VRXSKPGUICreateAboutDialogData());
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(std::string("v") + std::string(c.shown - 1, 'x'), record->versionText);
    EXPECT_STREQ("-12", record->buildText);
  }
}

TEST_F(AboutDialogTest, AVersionIsCutBeforeACharacterThatDoesNotFitWhole) {
  struct Case {
    std::size_t letters;    // 'v's before three of the character
    char const* character;  // UTF-8
    std::size_t shown;      // bytes kept
  };
  // At most 127 bytes are kept. After 126 letters a two-byte character would need byte 128, so it
  // is dropped whole and 126 bytes remain. After 121 letters all three characters fit, as 121 + 3
  // * 2 = 127.
  Case const cases[] = {
      {126, "\xc3\xa9", 126},          // two bytes, the second beyond the buffer
      {125, "\xe2\x82\xac", 125},      // three bytes
      {124, "\xf0\x9d\x84\x9e", 124},  // four bytes
      {121, "\xc3\xa9", 127},          // fits exactly
      {127, "\xc3\xa9", 127},          // the cut falls between characters
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::to_string(c.letters) + " " + c.character);
    std::string const version = std::string(c.letters, 'v') + c.character + c.character + c.character;
    constants("'" + version + "'", "1");
    Record record(VRXSKPGUICreateAboutDialogData());
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(version.substr(0, c.shown), record->versionText);
  }
}

TEST_F(AboutDialogTest, MissingOrMistypedConstantsLeaveTheirTextsEmpty) {
  constants("", "");
  Record missing(VRXSKPGUICreateAboutDialogData());
  ASSERT_NE(nullptr, missing);
  EXPECT_STREQ("", missing->versionText);
  EXPECT_STREQ("", missing->buildText);
  // The types are swapped here: an Integer for the version and a String for the build. Neither is
  // converted, and the caption keeps its leading word and space.
  constants("321", "'4711'");
  Record mistyped(VRXSKPGUICreateAboutDialogData());
  EXPECT_STREQ("", mistyped->versionText);
  EXPECT_STREQ("", mistyped->buildText);
  EXPECT_EQ("Version ", VRXSKPGUIAboutDialogTexts(*mistyped).version);
}
