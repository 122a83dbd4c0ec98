/*
 * Drives the options dialog's record without a window, against a Ruby options object that logs the
 * setter calls it receives. A test opens a record, performs a click or choice, then compares the
 * record's int fields, the value returned for the main box, and the journal as inspected text,
 * which fixes both the calls and their order. Creation fills in defaults and the refresh replaces
 * them with what the getters report, so the two steps are tested apart.
 */
#include "DialogTestSupport.h"

#include "dialogs/VRXSKPGUIOptionsDialogData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Record = OwnedRecord<VRXSKPGUIODD, VRXSKPGUIRemoveOptionsDialogData>;

// The options object starts with the given flags; the journal lists every call it receives.
class OptionsDialogTest : public ::testing::Test {
protected:
  // Builds journal, options and owner in that order, since each script names the globals set
  // before it. The globals also keep the journal and the options reachable for the collector,
  // which does not scan the fixture's heap memory.
  Record open(std::string const& flags = "") {
    journal_ = evalRuby("[]");
    rb_gv_set("$options_journal", journal_);
    options_ = evalRuby("VRX::Options.new($options_journal" + (flags.empty() ? "" : ", " + flags) + ")");
    rb_gv_set("$options", options_);
    owner_ = evalRuby("VRX::OptionsOwner.new($options, $options_journal)");
    Record record(VRXSKPGUICreateOptionsDialogData(owner_));
    VRXSKPGUIOptionsRefreshAtOpening(record.get());
    return record;
  }
  // The journal since the last look.
  std::string journal() {
    std::string text = rubyInspect(journal_);
    // Clears the array in place: the options object holds this same array, so a new one put in
    // journal_ would receive no further calls.
    rb_ary_clear(journal_);
    return text;
  }
  bool flag(char const* name) { return evalRuby(std::string("$options.") + name) == Qtrue; }

  VALUE journal_ = Qnil;
  VALUE options_ = Qnil;
  VALUE owner_ = Qnil;
};

}  // namespace

TEST_F(OptionsDialogTest, OpeningTakesEveryFlagFromTheGetters) {
  Record record = open("inferredConstraints: true, inferredConstraintsPushPull: true, fullText: true, "
                       "immediatelySolve: false, fixationForVertexByVarimetTool: false, "
                       "fixationForFaceByVarimetTool: true, autoRecalculateConstraintsValues: true");
  ASSERT_NE(nullptr, record);
  EXPECT_EQ(owner_, record->owner);
  EXPECT_EQ(options_, record->options);
  EXPECT_EQ(1, record->inferred);
  EXPECT_EQ(0, record->rectangle);
  EXPECT_EQ(1, record->pushPull);
  EXPECT_EQ(1, record->fullText);
  EXPECT_EQ(0, record->immediatelySolve);
  EXPECT_EQ(0, record->fixationForVertex);
  EXPECT_EQ(1, record->fixationForFace);
  EXPECT_EQ(1, record->afterEditingMode);
  EXPECT_EQ("[]", journal());  // opening writes nothing
}

// Ruby treats 1 and 'yes' as true, but the record accepts just the true object. A new record has
// immediatelySolve at 1, so its 0 here comes from reading nil.
TEST_F(OptionsDialogTest, OnlyTrueCountsAsOn) {
  Record record = open("inferredConstraints: 1, fullText: 'yes', immediatelySolve: nil");
  EXPECT_EQ(0, record->inferred);
  EXPECT_EQ(0, record->fullText);
  EXPECT_EQ(0, record->immediatelySolve);
}

TEST_F(OptionsDialogTest, TheAfterEditingModeIsReadFromTwoFlags) {
  struct Case {
    char const* flags;
    int mode;
  };
  // The mode is 2 with just the model flag on, 1 with just the values flag on, and 0 when both
  // agree, whether on or off.
  Case const cases[] = {{"autoRecalculateModel: true, autoRecalculateConstraintsValues: true", 0},
                        {"autoRecalculateModel: false, autoRecalculateConstraintsValues: false", 0},
                        {"autoRecalculateModel: true", 2},
                        {"autoRecalculateConstraintsValues: true", 1}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(c.mode, open(c.flags)->afterEditingMode);
  }
}

TEST_F(OptionsDialogTest, ChoosingAModeWritesTheModelFlagThenTheValuesFlag) {
  struct Case {
    int tag;
    char const* calls;
  };
  Case const cases[] = {
      {2, "[[:autoRecalculateModelEXT=, true], [:autoRecalculateConstraintsValuesEXT=, false]]"},
      {1, "[[:autoRecalculateModelEXT=, false], [:autoRecalculateConstraintsValuesEXT=, true]]"},
      {0, "[[:autoRecalculateModelEXT=, false], [:autoRecalculateConstraintsValuesEXT=, false]]"}};
  for (Case const& c : cases) {
    // Both flags start on, which makes each write matter: if tag 2 left the values flag alone,
    // both would be on and the next opening would read mode 0.
    Record record = open("autoRecalculateModel: true, autoRecalculateConstraintsValues: true");
    VRXSKPGUIOptionsModeChanged(record.get(), c.tag);
    EXPECT_EQ(c.tag, record->afterEditingMode);
    EXPECT_EQ(c.calls, journal());
  }
}

TEST_F(OptionsDialogTest, TheMainBoxSetsAllThreeInOrder) {
  Record record = open();
  VRXSKPGUIOptionsMainBoxClicked(record.get(), true);
  // Push/pull is written before rectangle; comparing the whole text catches a swapped, missing or
  // extra call.
  EXPECT_EQ("[[:inferredConstraintsEXT=, true], [:inferredConstraintsPushPullEXT=, true], "
            "[:inferredConstraintsRectangleEXT=, true]]",
            journal());
  EXPECT_EQ(1, record->inferred);
  EXPECT_EQ(1, record->rectangle);
  EXPECT_EQ(1, record->pushPull);
  VRXSKPGUIOptionsMainBoxClicked(record.get(), false);
  EXPECT_EQ("[[:inferredConstraintsEXT=, false], [:inferredConstraintsPushPullEXT=, false], "
            "[:inferredConstraintsRectangleEXT=, false]]",
            journal());
  EXPECT_EQ(0, record->rectangle);
}

TEST_F(OptionsDialogTest, CheckingRectangleAloneTurnsTheMainOptionOn) {
  Record record = open();
  // The return value tells the caller what to do with the main box: On, Off, or Keep to leave it
  // as it is. The sub-option's setter comes first, then the main one.
  EXPECT_EQ(VRXSKPGUIMainBox::On, VRXSKPGUIOptionsRectangleClicked(record.get(), true));
  EXPECT_EQ("[[:inferredConstraintsRectangleEXT=, true], [:inferredConstraintsEXT=, true]]", journal());
  EXPECT_EQ(1, record->inferred);
  EXPECT_TRUE(flag("inferredConstraints"));
}

TEST_F(OptionsDialogTest, UncheckingOneSubBoxWhileTheOtherStaysKeepsTheMainOption) {
  struct Case {
    char const* name;
    VRXSKPGUIMainBox (*click)(VRXSKPGUIODD*, bool);
    char const* setter;
  };
  Case const cases[] = {{"rectangle", VRXSKPGUIOptionsRectangleClicked, "inferredConstraintsRectangleEXT="},
                        {"push/pull", VRXSKPGUIOptionsPushPullClicked, "inferredConstraintsPushPullEXT="}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Record record = open("inferredConstraints: true, inferredConstraintsRectangle: true, "
                         "inferredConstraintsPushPull: true");
    EXPECT_EQ(VRXSKPGUIMainBox::Keep, c.click(record.get(), false));
    EXPECT_EQ(std::string("[[:") + c.setter + ", false]]", journal());
    EXPECT_EQ(1, record->inferred);
    EXPECT_TRUE(flag("inferredConstraints"));
  }
}

TEST_F(OptionsDialogTest, UncheckingTheLastSubBoxTurnsTheMainOptionOff) {
  // Rectangle is not among the starting flags, so push/pull is the last sub-option on, and
  // clearing it leaves none to hold the main option.
  Record record = open("inferredConstraints: true, inferredConstraintsPushPull: true");
  EXPECT_EQ(VRXSKPGUIMainBox::Off, VRXSKPGUIOptionsPushPullClicked(record.get(), false));
  EXPECT_EQ("[[:inferredConstraintsPushPullEXT=, false], [:inferredConstraintsEXT=, false]]", journal());
  EXPECT_EQ(0, record->inferred);
}

TEST_F(OptionsDialogTest, EveryOtherBoxWritesItsOwnSetter) {
  struct Case {
    void (*write)(VRXSKPGUIODD*, VALUE);
    int VRXSKPGUIODD::*flag;
    char const* calls;
  };
  Case const cases[] = {
      {VRXSKPGUIUpdateImmediatelySolveValue, &VRXSKPGUIODD::immediatelySolve, "[[:immediatelySolveEXT=, false]]"},
      {VRXSKPGUIUpdateFixationForVertexByMainToolValue, &VRXSKPGUIODD::fixationForVertex,
       "[[:fixationForVertexByVarimetToolEXT=, false]]"},
      {VRXSKPGUIUpdateFixationForFaceByMainToolValue, &VRXSKPGUIODD::fixationForFace,
       "[[:fixationForFaceByVarimetToolEXT=, false]]"},
      {VRXSKPGUIUpdateFullTextValue, &VRXSKPGUIODD::fullText, "[[:fullTextEXT=, false], [:applyLabelsTextStyle]]"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.calls);
    Record record = open();
    // Set by hand so that the 0 expected below shows a real write; fixationForFace, for one,
    // starts at 0 in a new record.
    record.get()->*c.flag = 1;
    c.write(record.get(), Qfalse);
    EXPECT_EQ(0, record.get()->*c.flag);
    EXPECT_EQ(c.calls, journal());
  }
}

TEST_F(OptionsDialogTest, FullNamesRestyleTheLabelsAfterTheSetter) {
  Record record = open();
  VRXSKPGUIUpdateFullTextValue(record.get(), Qtrue);
  EXPECT_EQ("[[:fullTextEXT=, true], [:applyLabelsTextStyle]]", journal());
  EXPECT_EQ(1, record->fullText);
}

TEST_F(OptionsDialogTest, RestoreDefaultsShowsWhatTheOptionsReportAfterwards) {
  Record record = open("inferredConstraints: true, inferredConstraintsRectangle: true, fullText: true, "
                       "autoRecalculateModel: true");
  // The add-on's own defaults differ from the record's: the getters decide.
  evalRuby("$options.define_singleton_method(:setDefaultSettings) { $options_journal << [:setDefaultSettings]; "
           "@flags = Hash.new(false).merge(inferredConstraintsPushPull: true, autoRecalculateConstraintsValues: true) }");
  VRXSKPGUIOptionsRestoreDefaults(record.get());
  // The single entry shows that the restore reads the flags back and does not write them through
  // the setters.
  EXPECT_EQ("[[:setDefaultSettings]]", journal());
  EXPECT_EQ(0, record->inferred);
  EXPECT_EQ(0, record->rectangle);
  EXPECT_EQ(1, record->pushPull);
  EXPECT_EQ(0, record->fullText);
  // A new record holds 1 here and in fixationForVertex, so a restore that used the record's own
  // defaults would fail on both.
  EXPECT_EQ(0, record->immediatelySolve);
  EXPECT_EQ(0, record->fixationForVertex);
  EXPECT_EQ(1, record->afterEditingMode);
}

// open() would refresh the record and hide its defaults, so the owner and the record are built
// here by hand.
TEST_F(OptionsDialogTest, TheRecordStartsWithItsDefaultsAndCaptionKeys) {
  journal_ = evalRuby("[]");
  rb_gv_set("$options_journal", journal_);
  VALUE owner = evalRuby("VRX::OptionsOwner.new(VRX::Options.new($options_journal), $options_journal)");
  Record record(VRXSKPGUICreateOptionsDialogData(owner));
  ASSERT_NE(nullptr, record);
  EXPECT_EQ(0, record->inferred);
  EXPECT_EQ(1, record->immediatelySolve);
  EXPECT_EQ(1, record->fixationForVertex);
  EXPECT_EQ(0, record->fixationForFace);
  EXPECT_STREQ("Varimet Options", record->windowTitleKey);
  EXPECT_STREQ("Update geometry to satisfy Varimet", record->updateGeometryKey);
  EXPECT_STREQ("OK", record->okKey);
}

TEST_F(OptionsDialogTest, AnOwnerWithoutOptionsHasNoRecordAndTheActionsDoNothing) {
  // A plain object offers no options to read, so creation yields null. The calls below are given
  // null as well: they have to return quietly, and the sub-box clicks answer Keep.
  EXPECT_EQ(nullptr, VRXSKPGUICreateOptionsDialogData(evalRuby("Object.new")));
  VRXSKPGUIOptionsRefreshAtOpening(nullptr);
  VRXSKPGUIOptionsMainBoxClicked(nullptr, true);
  EXPECT_EQ(VRXSKPGUIMainBox::Keep, VRXSKPGUIOptionsRectangleClicked(nullptr, true));
  EXPECT_EQ(VRXSKPGUIMainBox::Keep, VRXSKPGUIOptionsPushPullClicked(nullptr, true));
  VRXSKPGUIOptionsModeChanged(nullptr, 2);
  VRXSKPGUIOptionsRestoreDefaults(nullptr);
  VRXSKPGUIUpdateFullTextValue(nullptr, Qtrue);
}

// The record holds the options object while the window is open, and the collector may run from
// any script the dialog calls: the owner may answer an options object held nowhere else.
TEST_F(OptionsDialogTest, TheOptionsObjectOutlivesACollectionWhileTheRecordLives) {
  journal_ = evalRuby("[]");
  rb_gv_set("$options_journal", journal_);
  // The method builds a new options object on each call, so after creation the record is the one
  // place that still refers to it.
  VALUE owner = evalRuby("o = Object.new; def o.vrxSkpData = VRX::SkpData.new(VRX::Options.new($options_journal, "
                         "fullText: true)); o");
  Record record(VRXSKPGUICreateOptionsDialogData(owner));
  ASSERT_NE(nullptr, record);
  rb_gc_start();
  // Allocates many objects so that the slot of a collected options object would likely be reused,
  // turning a dangling reference into a visible failure.
  evalRuby("Array.new(10_000) { Object.new }");
  VRXSKPGUIOptionsRefreshAtOpening(record.get());
  EXPECT_EQ(1, record->fullText);
  VRXSKPGUIOptionsModeChanged(record.get(), 2);
  EXPECT_EQ("[[:autoRecalculateModelEXT=, true], [:autoRecalculateConstraintsValuesEXT=, false]]", journal());
  // Keeps owner visible to the collector up to this point, so that just the options object's
  // survival is in question.
  RB_GC_GUARD(owner);
}
