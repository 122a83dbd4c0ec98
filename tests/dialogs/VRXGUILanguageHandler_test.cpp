#include "DialogTestSupport.h"

#include "dialogs/VRXGUILanguageHandler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// One record and what ParseString makes of it: result 0 with the expected pair, or 1 with null
// texts that are not compared.
struct ParseCase {
  char const* name;
  char const* record;
  int result;
  char const* key;
  char const* translation;
};

// The first equals sign outside a comment splits a record: the key must stand quoted before it and
// the translation after it. In "a=b" = "c" that sign lies inside the key, so the key has no
// closing quote before it and the record is refused. A comment must end with a line end, even
// after a complete pair.
ParseCase const parseCases[] = {
    {"plain pair", "\"OK\" = \"Okay\"", 0, "OK", "Okay"},
    {"text around the quotes", "\nkey \"OK\" is = now \"Okay\" here ", 0, "OK", "Okay"},
    {"comment line first", "// the button\n\"OK\" = \"Okay\"", 0, "OK", "Okay"},
    {"comment after the pair", "\"OK\" = \"Okay\" // the button\n", 0, "OK", "Okay"},
    {"comment ending in a quote", "// the \"OK\"\n\"OK\" = \"Okay\"", 0, "OK", "Okay"},
    {"comment ending in an equals sign", "// a=\n\"OK\" = \"Okay\"", 0, "OK", "Okay"},
    {"two comment lines", "// one\n// two\n\"A\" = \"B\"", 0, "A", "B"},
    {"slashes inside the quotes", "\"http://a.b\" = \"//x\"", 0, "http://a.b", "//x"},
    {"single slash is text", "\"Push/Pull\" = \"Push / Pull\"", 0, "Push/Pull", "Push / Pull"},
    {"equals inside the translation", "\"a\" = \"b=c\"", 0, "a", "b=c"},
    {"empty key and translation", "\"\" = \"\"", 0, "", ""},
    {"degree sign as bytes", "\"°\" = \"deg\"", 0, "°", "deg"},
    {"first equals inside the key", "\"a=b\" = \"c\"", 1, nullptr, nullptr},
    {"no equals", "\"a\" \"b\"", 1, nullptr, nullptr},
    {"translation opens before the equals", "\"a\" \"b\" = \"c\"", 1, nullptr, nullptr},
    {"translation not closed", "\"a\" = \"b", 1, nullptr, nullptr},
    {"key not closed", "\"a = b", 1, nullptr, nullptr},
    {"comment without a line end", "\"a\" = \"b\" // note", 1, nullptr, nullptr},
    {"only a comment", "// nothing\n", 1, nullptr, nullptr},
};

// Gives every test its own resource folder and its own table, apart from the table that
// GetLangHandler answers.
class LanguageFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The test's name keeps the folders apart: the test of a missing file relies on no other test
    // writing into its folder.
    folder_ = ::testing::TempDir() + "vrxgui_strings_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The folder may remain from an earlier run, so it is made only when absent. Its path stands
    // in a single-quoted Ruby literal and must hold no quote itself.
    evalRuby("Dir.mkdir('" + folder_ + "') unless Dir.exist?('" + folder_ + "')");
    evalRuby("Sketchup.resource_folder = '" + folder_ + "'");
  }
  void TearDown() override { evalRuby("Sketchup.resource_folder = '" + fixtureFolder() + "'"); }

  void write(std::string const& content) {
    // The stream is a temporary and closes at the end of the statement, so the text is in the file
    // before a test loads it. Binary mode keeps line ends as given.
    std::ofstream(folder_ + "/vrx.strings", std::ios::binary) << content;
  }

  std::string folder_;
  VRXGUILanguageHandler table_;
};

}  // namespace

TEST(VRXGUILanguageHandlerParse, ReadsTheQuotedPairOfEveryRecordKind) {
  VRXGUILanguageHandler table;
  for (ParseCase const& c : parseCases) {
    SCOPED_TRACE(c.name);
    // The start text makes the row with the empty pair meaningful: it passes only if both buffers
    // are really written.
    char key[VRXGUILanguageHandler::kBufferSize] = "unchanged";
    char translation[VRXGUILanguageHandler::kBufferSize] = "unchanged";
    int length = static_cast<int>(std::strlen(c.record));
    ASSERT_EQ(c.result, table.ParseString(c.record, length, key, translation));
    if (c.result != 0) continue;
    EXPECT_STREQ(c.key, key);
    EXPECT_STREQ(c.translation, translation);
  }
}

TEST(VRXGUILanguageHandlerParse, ReadsOnlyTheGivenLength) {
  VRXGUILanguageHandler table;
  char key[64];
  char translation[64];
  char const record[] = "\"a\" = \"b\"\"c\" = \"d\"";
  // The first nine characters end with the closing quote of "b". With eight that quote is missing,
  // so the translation is not closed and the record is refused.
  ASSERT_EQ(0, table.ParseString(record, 9, key, translation));
  EXPECT_STREQ("a", key);
  EXPECT_STREQ("b", translation);
  EXPECT_EQ(1, table.ParseString(record, 8, key, translation));
}

TEST_F(LanguageFileTest, FirstDefinitionWinsAndEmptyRecordsAreSkipped) {
  // Between the semicolons lie an empty record and one holding only a line end. The last record
  // has no semicolon and is still read at the end of the file.
  write("\"OK\" = \"Okay\";;\n;\"OK\" = \"Fine\";\"Cancel\" = \"Stop\"");
  ASSERT_EQ(0, table_.LoadFromFile("vrx.strings"));
  EXPECT_STREQ("Okay", table_.GetString("OK"));
  EXPECT_STREQ("Stop", table_.GetString("Cancel"));
}

TEST_F(LanguageFileTest, RecordsThatDoNotParseAreSkipped) {
  write("\"a=b\" = \"c\";garbage;\"d\" = \"e\";");
  ASSERT_EQ(0, table_.LoadFromFile("vrx.strings"));
  EXPECT_STREQ("e", table_.GetString("d"));
  char const key[] = "a=b";
  // Compares addresses, not characters: getting the caller's own pointer back shows that the table
  // had no entry for the key.
  EXPECT_EQ(key, table_.GetString(key));
}

TEST_F(LanguageFileTest, AnOverlongRecordIsSkippedToItsSemicolon) {
  // The tail of a record longer than the buffer holds a pair of its own; it must not be read.
  std::string tail = "\"Tail\" = \"wrong\"";
  // The record has 10 + 1100 + 1 + 16 = 1127 characters, while 1023 is the most that is read. The
  // pair after it shows that loading goes on behind the semicolon.
  std::string longRecord = "\"Long\" = \"" + std::string(1100, 'x') + "\"" + tail;
  write("\"A\" = \"1\";" + longRecord + ";\"B\" = \"2\";");
  ASSERT_EQ(0, table_.LoadFromFile("vrx.strings"));
  EXPECT_STREQ("1", table_.GetString("A"));
  EXPECT_STREQ("2", table_.GetString("B"));
  char const tailKey[] = "Tail";
  EXPECT_EQ(tailKey, table_.GetString(tailKey));
  char const longKey[] = "Long";
  EXPECT_EQ(longKey, table_.GetString(longKey));
}

TEST_F(LanguageFileTest, ARecordOfExactlyTheBufferLessOneIsRead) {
  // The key, the equals sign, the spaces and the quotes take 8 characters, which leaves 1015 for
  // the translation.
  std::string translation(1023 - 8, 'y');
  std::string record = "\"K\" = \"" + translation + "\"";
  ASSERT_EQ(1023u, record.size());
  write(record + ";");
  ASSERT_EQ(0, table_.LoadFromFile("vrx.strings"));
  EXPECT_EQ(translation, table_.GetString("K"));
}

TEST_F(LanguageFileTest, AMissingFileLeavesTheTableEmpty) {
  EXPECT_EQ(1, table_.LoadFromFile("vrx.strings"));
  char const key[] = "OK";
  EXPECT_EQ(key, table_.GetString(key));
}

TEST_F(LanguageFileTest, OnlyATrueAnswerOfTheHostMakesAValidFileName) {
  write("\"OK\" = \"Okay\";");
  // In Ruby 1 counts as true in a condition but is not the object true. The original method is
  // kept under an alias, and the same file loads once it is back.
  evalRuby("module Sketchup; class << self; alias_method :real_valid, :is_valid_filename?; "
           "def is_valid_filename?(path) = 1; end; end");
  EXPECT_EQ(1, table_.LoadFromFile("vrx.strings"));
  evalRuby("module Sketchup; class << self; alias_method :is_valid_filename?, :real_valid; end; end");
  EXPECT_EQ(0, table_.LoadFromFile("vrx.strings"));
}

TEST_F(LanguageFileTest, APathLongerThanTheBufferFails) {
  char path[VRXGUILanguageHandler::kBufferSize];
  // The path has 1101 characters and every name is declared valid, so only the length can make the
  // call fail.
  evalRuby("module Sketchup; class << self; alias_method :real_path, :get_resource_path; "
           "def get_resource_path(name) = '/' + 'x' * 1100; def is_valid_filename?(path) = true; end; end");
  // The checks made while a host method is replaced are EXPECT and not ASSERT: a failure must
  // still reach the call that restores the method.
  EXPECT_EQ(1, table_.GetFullFilePath("vrx.strings", path));
  // The validity check is put back by a new definition instead of an alias, so the tests that run
  // later depend on this wording of it.
  evalRuby("module Sketchup; class << self; alias_method :get_resource_path, :real_path; "
           "def is_valid_filename?(path) = File.file?(path); end; end");
  write("");
  ASSERT_EQ(0, table_.GetFullFilePath("vrx.strings", path));
  EXPECT_EQ(folder_ + "/vrx.strings", path);
}

TEST_F(LanguageFileTest, AHostThatRaisesLeavesTheTableEmpty) {
  write("\"OK\" = \"Okay\";");
  // The Ruby exception must end inside LoadFromFile and come out as result 1, not unwind through
  // the test.
  evalRuby("module Sketchup; class << self; alias_method :real_path, :get_resource_path; "
           "def get_resource_path(name) = raise('no resources'); end; end");
  EXPECT_EQ(1, table_.LoadFromFile("vrx.strings"));
  evalRuby("module Sketchup; class << self; alias_method :get_resource_path, :real_path; end; end");
}

TEST(VRXGUILanguageHandlerLookup, AnUnknownKeyAnswersItselfAndStaysInTheTable) {
  VRXGUILanguageHandler table;
  char key[] = "Unknown caption";
  EXPECT_EQ(key, table.GetString(key));
  // Changes the caller's buffer after the first lookup. A table that had kept the pointer would
  // now hold "Xnknown caption" and miss the second lookup.
  key[0] = 'X';
  // The table keeps its own copy: the second lookup answers the stored characters.
  char const again[] = "Unknown caption";
  char const* stored = table.GetString(again);
  EXPECT_NE(again, stored);
  EXPECT_STREQ("Unknown caption", stored);
}

// Needs the Init call that main makes before the tests, while the resource folder is still the one
// of the fixtures.
TEST(VRXGUILanguageHandlerLookup, TheBundleTableHoldsTheAddOnStrings) {
  EXPECT_STREQ("Okay", GetLangHandler().GetString("OK"));
  EXPECT_STREQ("No space is left on the disk", GetLangHandler().GetString("The disk is full"));
}
