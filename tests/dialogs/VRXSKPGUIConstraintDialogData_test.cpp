#include "DialogTestSupport.h"

#include "dialogs/VRXSKPGUIConstraintDialogData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Record = OwnedRecord<VRXSKPGUICDD, VRXSKPGUIRemoveConstraintDialogData>;

// A request [dimension, name] made by Ruby code whose last expression is the dimension.
class ConstraintDialogTest : public ::testing::Test {
protected:
  // The Ruby code may set up edges first, as its last expression is what becomes the dimension.
  // Dimension and request stay in the fixture so that calls() can ask the same object afterwards.
  Record open(std::string const& dimension, char const* name = "D1") {
    dimension_ = evalRuby(dimension);
    request_ = rb_ary_new_from_args(2, dimension_, rb_str_new_cstr(name));
    return Record(VRXSKPGUICreateConstraintDialogData(request_));
  }
  std::string calls() { return rubyInspect(rb_funcall(dimension_, rb_intern("calls"), 0)); }

  VALUE dimension_ = Qnil;
  VALUE request_ = Qnil;
};

// Two edges of the same face make an angle of type 54, two edges of different faces one of type
// 55.
char const kSharedFaceEdges[] = "f = Sketchup::Face.new; e1 = Sketchup::Edge.new(f); e2 = Sketchup::Edge.new(f);";
char const kSeparateEdges[] = "e1 = Sketchup::Edge.new(Sketchup::Face.new); e2 = Sketchup::Edge.new(Sketchup::Face.new);";

}  // namespace

TEST_F(ConstraintDialogTest, AnExistingEdgeDistanceIsLockedAndReadWithoutType) {
  Record record = open(std::string(kSharedFaceEdges) + "VRX::VRXConstraint.new(51, e1, e2, 12.5)");
  ASSERT_NE(nullptr, record);
  EXPECT_EQ(51, record->type);
  EXPECT_EQ(1, record->locked);
  EXPECT_EQ(1, record->sharesFace);
  EXPECT_EQ(1, record->kind);
  EXPECT_STREQ("12.5", record->valueText);
  EXPECT_EQ(4, record->valueLength);
  // An existing dimension is asked for its value without a type, whereas a new one is asked with
  // the type it would have.
  EXPECT_EQ("[[:currentValue]]", calls());
  EXPECT_EQ(0, VRXSKPGUIConstraintSelectedTag(*record));
  EXPECT_FALSE(VRXSKPGUIConstraintTypeEnabled(*record));
}

TEST_F(ConstraintDialogTest, ANewDimensionTakesItsTypeFromTheEntitiesWhenItHasNone) {
  // The nil is the missing type, and the closing 51 is what the entities answer for it. The value
  // is then read with that type, so the type must be settled first.
  Record record = open(std::string(kSeparateEdges) +
                       "VRX::VRXPreConstraint.new(e1, e2, nil, {51 => 3}, 51)");
  ASSERT_NE(nullptr, record);
  EXPECT_EQ(51, record->type);
  EXPECT_EQ(0, record->locked);
  EXPECT_EQ(0, record->sharesFace);
  EXPECT_NE(std::string::npos, calls().find(":getConstraintType"));
  EXPECT_NE(std::string::npos, calls().find("[:currentValue, 51]"));
  EXPECT_TRUE(VRXSKPGUIConstraintTypeEnabled(*record));
}

TEST_F(ConstraintDialogTest, SwitchingEdgeDistancesToAnglesDependsOnACommonFace) {
  struct Case {
    char const* edges;
    long angleType;
  };
  // Tag 1 asks for the angle and tag 0 for the distance. With a common face 51 becomes 54 and PI /
  // 4 shows as 45.0 degrees; going back gives 51 and the value 10 again, read from the dimension
  // and not from the typed text.
  Case const cases[] = {{kSharedFaceEdges, 54}, {kSeparateEdges, 55}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.angleType);
    Record record = open(std::string(c.edges) + "VRX::VRXPreConstraint.new(e1, e2, 51, {51 => 10, " +
                         std::to_string(c.angleType) + " => Math::PI / 4})");
    ASSERT_NE(nullptr, record);
    VRXSKPGUIConstraintTypeChanged(record.get(), 1, "D1", "10");
    EXPECT_EQ(c.angleType, record->type);
    EXPECT_STREQ("45.0", record->valueText);
    EXPECT_EQ(2, record->kind);
    EXPECT_EQ("45.0°", VRXSKPGUIConstraintDialogCaptions(*record).value);
    VRXSKPGUIConstraintTypeChanged(record.get(), 0, "D1", "45.0°");
    EXPECT_EQ(51, record->type);
    EXPECT_STREQ("10", record->valueText);
    EXPECT_EQ("10", VRXSKPGUIConstraintDialogCaptions(*record).value);
  }
}

TEST_F(ConstraintDialogTest, TheTypeSwitchFollowsItsTable) {
  struct Case {
    long from;
    int tag;
    long to;
  };
  // The pairs are 56 with 58 and 59 with 60, and a negative type keeps its sign. Nothing changes
  // when the type already has the wanted form, as 56 with tag 1, when it has no counterpart, as
  // 52, or when the tag is unknown, as 7.
  Case const cases[] = {{56, 0, 58},  {58, 1, 56},   {59, 1, 60},  {60, 0, 59}, {-58, 1, -56},
                        {-56, 0, -58}, {56, 1, 56},  {59, 0, 59},  {52, 1, 52}, {51, 7, 51}};
  for (Case const& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " tag " + std::to_string(c.tag));
    // The hash answers 0.5 for every type, so a value is found whichever type the switch arrives
    // at.
    Record record = open("VRX::VRXPreConstraint.new(nil, nil, " + std::to_string(c.from) +
                         ", Hash.new(0.5))");
    ASSERT_NE(nullptr, record);
    VRXSKPGUIConstraintTypeChanged(record.get(), c.tag, "D1", "1");
    EXPECT_EQ(c.to, record->type);
    EXPECT_STREQ(VRXSKPGUIFindConInfo(c.to)->typeNameKey, record->typeNameKey);
  }
}

TEST_F(ConstraintDialogTest, AKindWithoutAlternativeSelectsNothingAndIsDisabled) {
  Record record = open("VRX::VRXPreConstraint.new(Sketchup::Vertex.new, Sketchup::Edge.new, 52, {52 => 7})");
  ASSERT_NE(nullptr, record);
  // Type 52 is neither of the two forms, so no tag is selected, and both flags keep the 1 that a
  // cleared record has.
  EXPECT_EQ(-1, VRXSKPGUIConstraintSelectedTag(*record));
  EXPECT_FALSE(VRXSKPGUIConstraintTypeEnabled(*record));
  EXPECT_EQ(1, record->angleSelected);
  EXPECT_EQ(1, record->distanceSelected);
}

TEST_F(ConstraintDialogTest, AnAngleOpensInDegreesWithTheSign) {
  Record record = open(std::string(kSharedFaceEdges) + "VRX::VRXPreConstraint.new(e1, e2, 54, {54 => Math::PI / 4})");
  ASSERT_NE(nullptr, record);
  EXPECT_EQ(1, VRXSKPGUIConstraintSelectedTag(*record));
  EXPECT_EQ("45.0°", VRXSKPGUIConstraintDialogCaptions(*record).value);
}

TEST_F(ConstraintDialogTest, CaptionsAreTranslatedAndTheNameShownAsItIs) {
  // The name is the user's own text and must not go through the language table, unlike the
  // captions around it.
  Record record = open("VRX::VRXConstraint.new(51, nil, nil, 2)", "Breite");
  ASSERT_NE(nullptr, record);
  VRXSKPGUIConstraintCaptions captions = VRXSKPGUIConstraintDialogCaptions(*record);
  EXPECT_EQ("Distance between edges", captions.title);
  EXPECT_EQ("Breite", captions.name);
  EXPECT_EQ("Name:", captions.nameCaption);
  EXPECT_EQ("Length value:", captions.valueCaption);
  EXPECT_EQ("2", captions.value);
  EXPECT_EQ("Type:", captions.typeCaption);
  EXPECT_EQ("Angle form", captions.angle);
  EXPECT_EQ("Length form", captions.distance);
  EXPECT_EQ("Okay", captions.ok);
  EXPECT_EQ("Dismiss", captions.cancel);
}

TEST_F(ConstraintDialogTest, OkAnswersTheTextsAsTypedAndTheType) {
  Record record = open(std::string(kSharedFaceEdges) + "VRX::VRXPreConstraint.new(e1, e2, 54, {54 => 1.0})");
  ASSERT_NE(nullptr, record);
  // Until the dialog is confirmed there is no result, and nil tells the caller so.
  EXPECT_TRUE(NIL_P(VRXSKPGUIGetConstraintData(record.get())));
  VRXSKPGUIConstraintConfirm(record.get(), "30°", "Winkel");
  VALUE result = VRXSKPGUIGetConstraintData(record.get());
  ASSERT_TRUE(RB_TYPE_P(result, T_ARRAY));
  ASSERT_EQ(3, RARRAY_LEN(result));
  VALUE value = rb_ary_entry(result, 0);
  VALUE name = rb_ary_entry(result, 1);
  // The value goes back as typed, with its degree sign; it is not turned into a number or into
  // radians here.
  EXPECT_EQ("30°", std::string(StringValueCStr(value)));
  EXPECT_EQ("Winkel", std::string(StringValueCStr(name)));
  // The inspected text has no quotes, which shows that the type is an Integer and not a String.
  EXPECT_EQ("54", rubyInspect(rb_ary_entry(result, 2)));
  // Ruby marks a string made from bare bytes as binary, so the encoding has to be set for the
  // degree sign to count as one character.
  EXPECT_EQ("#<Encoding:UTF-8>", rubyInspect(rb_funcall(rb_ary_entry(result, 0), rb_intern("encoding"), 0)));
}

TEST_F(ConstraintDialogTest, ATypeOutsideTheTableHasNoRecordAndOkAnswersNil) {
  // Type 20 has no row in the table, so there are no captions to show and no record is made.
  Record record = open("VRX::VRXConstraint.new(20, nil, nil, 0)");
  EXPECT_EQ(nullptr, record);
  // The controller's actions meet no record: nothing is written, OK answers nil.
  VRXSKPGUIConstraintTypeChanged(nullptr, 1, "a", "b");
  VRXSKPGUIConstraintConfirm(nullptr, "1", "a");
  VRXSKPGUIFixConstraintNameAndValue(nullptr, "a", "1");
  VRXSKPGUISwitchConstraintType(nullptr);
  EXPECT_TRUE(NIL_P(VRXSKPGUIGetConstraintData(nullptr)));
}

TEST_F(ConstraintDialogTest, RequestsWithoutTheirTextsHaveNoRecord) {
  EXPECT_EQ(nullptr, VRXSKPGUICreateConstraintDialogData(Qnil));
  // The name is missing here, and in the next request it is a number instead of a String.
  EXPECT_EQ(nullptr, VRXSKPGUICreateConstraintDialogData(evalRuby("[VRX::VRXConstraint.new(51, nil, nil, 1)]")));
  EXPECT_EQ(nullptr, VRXSKPGUICreateConstraintDialogData(evalRuby("[VRX::VRXConstraint.new(51, nil, nil, 1), 7]")));
  // A value whose to_s answers no String.
  EXPECT_EQ(nullptr, VRXSKPGUICreateConstraintDialogData(evalRuby(
                         "v = Object.new; def v.to_s = nil; [VRX::VRXConstraint.new(51, nil, nil, v), 'D']")));
  // A dimension whose scripts raise.
  EXPECT_EQ(nullptr, VRXSKPGUICreateConstraintDialogData(evalRuby("[Object.new, 'D']")));
}

TEST_F(ConstraintDialogTest, TextsAreReplacedOnlyWhenGiven) {
  Record record = open("VRX::VRXConstraint.new(51, nil, nil, 12.5)");
  ASSERT_NE(nullptr, record);
  // "99.9" is as long as "12.5", so the text is overwritten in place and the address must stay the
  // same.
  char* buffer = record->valueText;
  VRXSKPGUIFixConstraintNameAndValue(record.get(), nullptr, "99.9");
  EXPECT_EQ(buffer, record->valueText);  // same length, same buffer
  EXPECT_STREQ("99.9", record->valueText);
  EXPECT_STREQ("D1", record->nameText);
  VRXSKPGUIFixConstraintNameAndValue(record.get(), "Longer name", nullptr);
  EXPECT_STREQ("Longer name", record->nameText);
  EXPECT_EQ(11, record->nameLength);
  EXPECT_STREQ("99.9", record->valueText);
}

TEST_F(ConstraintDialogTest, ClearingPutsTheRecordBackToItsStart) {
  Record record = open("VRX::VRXConstraint.new(51, nil, nil, 12.5)");
  ASSERT_NE(nullptr, record);
  // Empties the record without freeing it: the record's owner still passes it to the remove
  // function at the end of the test, which has to cope with the cleared fields.
  clearConstraintDialogDataInternals(record.get());
  EXPECT_EQ(nullptr, record->valueText);
  EXPECT_EQ(nullptr, record->nameText);
  EXPECT_EQ(0, record->kind);
  EXPECT_EQ(1, record->angleSelected);
  EXPECT_EQ(1, record->distanceSelected);
  EXPECT_EQ(0, record->locked);
  EXPECT_TRUE(NIL_P(record->dimension));
}

TEST(ConstraintTypeTable, EndsWithTypeZeroAndKnowsTheDimensionKinds) {
  struct Case {
    long type;
    char const* valueCaption;
    int kind;
  };
  // Kind 1 marks a distance and 2 an angle that the type switch handles; 0 marks a type without an
  // alternative. Negative types have rows of their own.
  Case const cases[] = {{21, "Length:", 0}, {22, "Radius:", 0}, {51, "Distance:", 1}, {-52, "Distance:", 0},
                        {55, "Angle:", 2},  {-56, "Angle:", 2}, {-58, "Distance:", 1}, {60, "Angle:", 2}};
  for (Case const& c : cases) {
    VRXSKPGUIConInfo const* row = VRXSKPGUIFindConInfo(c.type);
    ASSERT_NE(nullptr, row) << c.type;
    EXPECT_STREQ(c.valueCaption, row->valueCaptionKey);
    EXPECT_EQ(c.kind, row->kind);
  }
  EXPECT_EQ(nullptr, VRXSKPGUIFindConInfo(20));
  // Type 0 only ends the table, so a search for it must answer null and not that last row.
  EXPECT_EQ(nullptr, VRXSKPGUIFindConInfo(0));
  int rows = 0;
  while (aConInfo[rows].type != 0) ++rows;
  // A row added to the table or taken from it has to be counted here too.
  EXPECT_EQ(16, rows);
}

// The record holds the dimension while the window is open, and the collector may run from any
// script the dialog calls: the request need not hold the dimension any more.
TEST(ConstraintDialogRecord, TheDimensionOutlivesACollectionWhileTheRecordLives) {
  VALUE request = evalRuby(std::string(kSeparateEdges) +
                           "[VRX::VRXPreConstraint.new(e1, e2, 51, {51 => 10, 55 => Math::PI / 4}), 'D1']");
  Record record(VRXSKPGUICreateConstraintDialogData(request));
  ASSERT_NE(nullptr, record);
  // From here on only the record refers to the dimension.
  rb_ary_clear(request);
  rb_gc_start();
  // The new objects would take the place of a dimension that had been collected, so the type
  // change below would meet a wrong object instead of one that still looks right by chance.
  evalRuby("Array.new(10_000) { Object.new }");
  VRXSKPGUIConstraintTypeChanged(record.get(), 1, "D1", "10");
  EXPECT_EQ(55, record->type);
  EXPECT_STREQ("45.0", record->valueText);
  // Keeps the compiler from dropping the request early, so that the array itself stays alive
  // through the collection.
  RB_GC_GUARD(request);
}
