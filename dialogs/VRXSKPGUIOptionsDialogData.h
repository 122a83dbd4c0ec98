#ifndef VRXSKPGUIOPTIONSDIALOGDATA_H
#define VRXSKPGUIOPTIONSDIALOGDATA_H

#include <ruby.h>

// The options dialog's record and logic. The add-on's options object is the truth: every click
// is written through its setters at once, and the check boxes show the record's flags.
struct VRXSKPGUIODD {
  VALUE owner;
  VALUE options;
  int inferred;
  int rectangle;
  int pushPull;
  int fullText;
  int immediatelySolve;
  int afterEditingMode;  // 0 do nothing, 1 update the dimension values, 2 update the geometry
  int fixationForVertex;
  int fixationForFace;
  char const* windowTitleKey;
  char const* inferredSectionKey;
  char const* generateInferredKey;
  char const* rectangleKey;
  char const* pushPullKey;
  char const* updateModeKey;
  char const* updateGeometryAfterEditingKey;
  char const* afterGeometryEditingKey;
  char const* doNothingKey;
  char const* updateValuesKey;
  char const* updateGeometryKey;
  char const* showFullNamesKey;
  char const* restoreDefaultsKey;
  char const* okKey;
};

// Null when memory runs out or the owner has no options object.
VRXSKPGUIODD* VRXSKPGUICreateOptionsDialogData(VALUE owner);
void VRXSKPGUIRemoveOptionsDialogData(VRXSKPGUIODD* record);
void VRXSKPGUISetDefaultSettings(VRXSKPGUIODD* record);

void VRXSKPGUIUpdateInferredConstraintsControl(VRXSKPGUIODD* record);
void VRXSKPGUIUpdateInferredConstraintsValue(VRXSKPGUIODD* record, VALUE on);
void VRXSKPGUIUpdateInferredConstraintsRectangleControl(VRXSKPGUIODD* record);
void VRXSKPGUIUpdateInferredConstraintsRectangleValue(VRXSKPGUIODD* record, VALUE on);
void VRXSKPGUIUpdateInferredConstraintsPushPullControl(VRXSKPGUIODD* record);
void VRXSKPGUIUpdateInferredConstraintsPushPullValue(VRXSKPGUIODD* record, VALUE on);
void VRXSKPGUIUpdateFullTextControl(VRXSKPGUIODD* record);
void VRXSKPGUIUpdateFullTextValue(VRXSKPGUIODD* record, VALUE on);
void VRXSKPGUIUpdateImmediatelySolveControl(VRXSKPGUIODD* record);
void VRXSKPGUIUpdateImmediatelySolveValue(VRXSKPGUIODD* record, VALUE on);
void VRXSKPGUIUpdateFixationForVertexByMainToolControl(VRXSKPGUIODD* record);
void VRXSKPGUIUpdateFixationForVertexByMainToolValue(VRXSKPGUIODD* record, VALUE on);
void VRXSKPGUIUpdateFixationForFaceByMainToolControl(VRXSKPGUIODD* record);
void VRXSKPGUIUpdateFixationForFaceByMainToolValue(VRXSKPGUIODD* record, VALUE on);
void VRXSKPGUIUpdateAfterEditingGeometryControl(VRXSKPGUIODD* record);
// Writes the record's mode.
void VRXSKPGUIUpdateAfterEditingGeometryValue(VRXSKPGUIODD* record);

// The controller's actions. All of them do nothing without a record.
enum class VRXSKPGUIMainBox { On, Off, Keep };
void VRXSKPGUIOptionsRefreshAtOpening(VRXSKPGUIODD* record);
void VRXSKPGUIOptionsMainBoxClicked(VRXSKPGUIODD* record, bool on);
VRXSKPGUIMainBox VRXSKPGUIOptionsRectangleClicked(VRXSKPGUIODD* record, bool on);
VRXSKPGUIMainBox VRXSKPGUIOptionsPushPullClicked(VRXSKPGUIODD* record, bool on);
void VRXSKPGUIOptionsModeChanged(VRXSKPGUIODD* record, int tag);
void VRXSKPGUIOptionsRestoreDefaults(VRXSKPGUIODD* record);

#endif
