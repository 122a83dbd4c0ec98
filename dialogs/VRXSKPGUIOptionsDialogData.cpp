/*
 * Links the options dialog's record to the add-on's Ruby options object. Each check box has an
 * Option entry naming its getter, setter and flag, so one reader and one writer serve them all;
 * the three-way mode after geometry editing is made of two Ruby options instead. A record starts
 * with default flags, and the refresh at opening replaces them with what Ruby holds. Clicks are
 * written to Ruby at once, so there is nothing to apply at OK and nothing to take back. Both Ruby
 * objects stay registered with the collector until the record is removed.
 */
#include "dialogs/VRXSKPGUIOptionsDialogData.h"

#include "dialogs/VRXGUIRuby.h"

#include <new>

namespace {

// One option: its getter, its setter and the record's flag.
struct Option {
  char const* getter;
  char const* setter;
  // A pointer to member, so that one constant entry works with any record.
  int VRXSKPGUIODD::*flag;
};

// The getters and setters are Ruby method names sent as text; a misspelt one would show up only at
// run time.
Option const kInferred{"inferredConstraints", "inferredConstraintsEXT=", &VRXSKPGUIODD::inferred};
Option const kRectangle{"inferredConstraintsRectangle", "inferredConstraintsRectangleEXT=",
                        &VRXSKPGUIODD::rectangle};
Option const kPushPull{"inferredConstraintsPushPull", "inferredConstraintsPushPullEXT=",
                       &VRXSKPGUIODD::pushPull};
Option const kFullText{"fullText", "fullTextEXT=", &VRXSKPGUIODD::fullText};
Option const kImmediatelySolve{"immediatelySolve", "immediatelySolveEXT=", &VRXSKPGUIODD::immediatelySolve};
Option const kFixationForVertex{"fixationForVertexByVarimetTool", "fixationForVertexByVarimetToolEXT=",
                                &VRXSKPGUIODD::fixationForVertex};
Option const kFixationForFace{"fixationForFaceByVarimetTool", "fixationForFaceByVarimetToolEXT=",
                              &VRXSKPGUIODD::fixationForFace};

void readOption(VRXSKPGUIODD* record, Option const& option) {
  if (record == nullptr) return;
  // Only Ruby's true itself sets the flag; nil or another truthy value such as 1 gives 0.
  record->*option.flag = VRXGUICallValue(record->options, option.getter) == Qtrue ? 1 : 0;
}

void writeOption(VRXSKPGUIODD* record, Option const& option, VALUE on) {
  if (record == nullptr) return;
  // The flag follows the value asked for and not the setter's answer; a later readOption fetches
  // what Ruby really holds.
  record->*option.flag = on == Qtrue ? 1 : 0;
  VRXGUICallValue(record->options, option.setter, on);
}

// Touches the record alone, without a call into Ruby. In these values only immediatelySolve and
// fixationForVertex are on.
void setDefaults(VRXSKPGUIODD* record) {
  record->inferred = 0;
  record->rectangle = 0;
  record->pushPull = 0;
  record->fullText = 0;
  record->immediatelySolve = 1;
  record->afterEditingMode = 0;
  record->fixationForVertex = 1;
  record->fixationForFace = 0;
}

// These are keys for the language table, not finished captions, and as constant strings they need
// no freeing.
void setCaptionKeys(VRXSKPGUIODD* record) {
  record->windowTitleKey = "Varimet Options";
  record->inferredSectionKey = "Inferred dimensions:";
  record->generateInferredKey = "Generate inferred dimensions";
  record->rectangleKey = "Rectangle";
  record->pushPullKey = "Push/Pull";
  record->updateModeKey = "Update mode:";
  record->updateGeometryAfterEditingKey = "Update geometry after editing Varimet";
  record->afterGeometryEditingKey = "After Geometry Editing:";
  record->doNothingKey = "Do nothing";
  record->updateValuesKey = "Update Varimet values";
  record->updateGeometryKey = "Update geometry to satisfy Varimet";
  record->showFullNamesKey = "Show full Varimet names";
  record->restoreDefaultsKey = "Restore Defaults";
  record->okKey = "OK";
}

// A sub-box of the inferred dimensions (rectangle or push/pull) clicked; other is its sibling's flag.
VRXSKPGUIMainBox subBoxClicked(VRXSKPGUIODD* record, Option const& option, int other, bool on) {
  writeOption(record, option, VRXGUIBoolean(on));
  if (on) {
    // A sub-box has no meaning with the main option off, so turning one on turns the main option
    // on too.
    VRXSKPGUIUpdateInferredConstraintsValue(record, Qtrue);
    return VRXSKPGUIMainBox::On;
  }
  // The main option goes off with the last sub-box: rectangle off while push/pull is 1 gives Keep,
  // but with push/pull at 0 the main option is written off and the answer is Off.
  if (other != 0) return VRXSKPGUIMainBox::Keep;
  VRXSKPGUIUpdateInferredConstraintsValue(record, Qfalse);
  return VRXSKPGUIMainBox::Off;
}

void refreshCheckBoxes(VRXSKPGUIODD* record) {
  // Each of these reads its option from Ruby into the record; the controls themselves are set by
  // the caller from the flags.
  VRXSKPGUIUpdateInferredConstraintsControl(record);
  VRXSKPGUIUpdateInferredConstraintsRectangleControl(record);
  VRXSKPGUIUpdateInferredConstraintsPushPullControl(record);
  VRXSKPGUIUpdateFullTextControl(record);
  VRXSKPGUIUpdateFixationForFaceByMainToolControl(record);
  VRXSKPGUIUpdateFixationForVertexByMainToolControl(record);
  VRXSKPGUIUpdateImmediatelySolveControl(record);
}

}  // namespace

VRXSKPGUIODD* VRXSKPGUICreateOptionsDialogData(VALUE owner) {
  VALUE data;
  VALUE options;
  // The second call needs the first one's result, so it runs only if that succeeded. Nothing is
  // allocated yet, and a failure can simply answer null.
  if (!VRXGUICall(owner, "vrxSkpData", 0, nullptr, data) || !VRXGUICall(data, "options", 0, nullptr, options))
    return nullptr;
  VRXSKPGUIODD* record = new (std::nothrow) VRXSKPGUIODD();
  if (record == nullptr) return nullptr;
  record->owner = owner;
  record->options = options;
  // Held here alone while the window is open, where the collector does not look.
  rb_gc_register_address(&record->owner);
  rb_gc_register_address(&record->options);
  // Gives the flags a defined state until VRXSKPGUIOptionsRefreshAtOpening reads the real options.
  setDefaults(record);
  setCaptionKeys(record);
  return record;
}

void VRXSKPGUIRemoveOptionsDialogData(VRXSKPGUIODD* record) {
  if (record == nullptr) return;
  // The collector holds addresses inside the record, so both are withdrawn before the memory goes.
  rb_gc_unregister_address(&record->options);
  rb_gc_unregister_address(&record->owner);
  delete record;
}

void VRXSKPGUISetDefaultSettings(VRXSKPGUIODD* record) {
  if (record == nullptr) return;
  // Ruby's options and the record are reset separately, each by its own list of defaults.
  VRXGUICallValue(record->options, "setDefaultSettings");
  setDefaults(record);
}

void VRXSKPGUIUpdateInferredConstraintsControl(VRXSKPGUIODD* record) { readOption(record, kInferred); }
void VRXSKPGUIUpdateInferredConstraintsValue(VRXSKPGUIODD* record, VALUE on) {
  writeOption(record, kInferred, on);
}
void VRXSKPGUIUpdateInferredConstraintsRectangleControl(VRXSKPGUIODD* record) { readOption(record, kRectangle); }
void VRXSKPGUIUpdateInferredConstraintsRectangleValue(VRXSKPGUIODD* record, VALUE on) {
  writeOption(record, kRectangle, on);
}
void VRXSKPGUIUpdateInferredConstraintsPushPullControl(VRXSKPGUIODD* record) { readOption(record, kPushPull); }
void VRXSKPGUIUpdateInferredConstraintsPushPullValue(VRXSKPGUIODD* record, VALUE on) {
  writeOption(record, kPushPull, on);
}
void VRXSKPGUIUpdateFullTextControl(VRXSKPGUIODD* record) { readOption(record, kFullText); }
void VRXSKPGUIUpdateFullTextValue(VRXSKPGUIODD* record, VALUE on) {
  if (record == nullptr) return;
  writeOption(record, kFullText, on);
  // Sent after the option is written, so the labels are restyled by the new setting. The null test
  // above is needed for this call, as writeOption's own test does not cover it.
  VRXGUICallValue(record->owner, "applyLabelsTextStyle");
}
void VRXSKPGUIUpdateImmediatelySolveControl(VRXSKPGUIODD* record) { readOption(record, kImmediatelySolve); }
void VRXSKPGUIUpdateImmediatelySolveValue(VRXSKPGUIODD* record, VALUE on) {
  writeOption(record, kImmediatelySolve, on);
}
void VRXSKPGUIUpdateFixationForVertexByMainToolControl(VRXSKPGUIODD* record) {
  readOption(record, kFixationForVertex);
}
void VRXSKPGUIUpdateFixationForVertexByMainToolValue(VRXSKPGUIODD* record, VALUE on) {
  writeOption(record, kFixationForVertex, on);
}
void VRXSKPGUIUpdateFixationForFaceByMainToolControl(VRXSKPGUIODD* record) {
  readOption(record, kFixationForFace);
}
void VRXSKPGUIUpdateFixationForFaceByMainToolValue(VRXSKPGUIODD* record, VALUE on) {
  writeOption(record, kFixationForFace, on);
}

void VRXSKPGUIUpdateAfterEditingGeometryControl(VRXSKPGUIODD* record) {
  if (record == nullptr) return;
  bool values = VRXGUICallValue(record->options, "autoRecalculateConstraintsValues") == Qtrue;
  bool model = VRXGUICallValue(record->options, "autoRecalculateModel") == Qtrue;
  // Mode 2 stands for the model alone and 1 for the values alone. Both on or both off give 0, so a
  // pair that is on together is shown as "Do nothing".
  record->afterEditingMode = model && !values ? 2 : values && !model ? 1 : 0;
}

void VRXSKPGUIUpdateAfterEditingGeometryValue(VRXSKPGUIODD* record) {
  if (record == nullptr) return;
  // Both options are written each time, so the one not chosen is turned off: mode 2 writes true
  // and false, mode 1 false and true, mode 0 false twice.
  VRXGUICallValue(record->options, "autoRecalculateModelEXT=", VRXGUIBoolean(record->afterEditingMode == 2));
  VRXGUICallValue(record->options, "autoRecalculateConstraintsValuesEXT=",
                  VRXGUIBoolean(record->afterEditingMode == 1));
}

void VRXSKPGUIOptionsRefreshAtOpening(VRXSKPGUIODD* record) {
  if (record == nullptr) return;
  // Only reads, so opening the dialog changes no option.
  VRXSKPGUIUpdateAfterEditingGeometryControl(record);
  refreshCheckBoxes(record);
}

void VRXSKPGUIOptionsMainBoxClicked(VRXSKPGUIODD* record, bool on) {
  if (record == nullptr) return;
  VALUE value = VRXGUIBoolean(on);
  // The sub-boxes follow the main box both ways: on turns all three options on, off turns all
  // three off.
  VRXSKPGUIUpdateInferredConstraintsValue(record, value);
  VRXSKPGUIUpdateInferredConstraintsPushPullValue(record, value);
  VRXSKPGUIUpdateInferredConstraintsRectangleValue(record, value);
}

VRXSKPGUIMainBox VRXSKPGUIOptionsRectangleClicked(VRXSKPGUIODD* record, bool on) {
  if (record == nullptr) return VRXSKPGUIMainBox::Keep;
  // The sibling's flag is taken from the record, so it must be up to date: the refresh at opening
  // and each click keep it so.
  return subBoxClicked(record, kRectangle, record->pushPull, on);
}

VRXSKPGUIMainBox VRXSKPGUIOptionsPushPullClicked(VRXSKPGUIODD* record, bool on) {
  if (record == nullptr) return VRXSKPGUIMainBox::Keep;
  return subBoxClicked(record, kPushPull, record->rectangle, on);
}

void VRXSKPGUIOptionsModeChanged(VRXSKPGUIODD* record, int tag) {
  if (record == nullptr) return;
  // The tag is the mode itself, stored first because the writer takes the mode from the record.
  record->afterEditingMode = tag;
  VRXSKPGUIUpdateAfterEditingGeometryValue(record);
}

void VRXSKPGUIOptionsRestoreDefaults(VRXSKPGUIODD* record) {
  if (record == nullptr) return;
  // The reset comes before the reading, so the flags end up with what Ruby holds after it, even
  // where its defaults differ from those of setDefaults.
  VRXSKPGUISetDefaultSettings(record);
  refreshCheckBoxes(record);
  VRXSKPGUIUpdateAfterEditingGeometryControl(record);
}
