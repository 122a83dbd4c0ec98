#ifndef VRXSKPGUICONSTRAINTDIALOGDATA_H
#define VRXSKPGUICONSTRAINTDIALOGDATA_H

#include <ruby.h>

#include <string>

// The dimension dialog's record and logic; the window's controller only moves texts between
// its controls and these functions.

// Kind of a dimension type: 0 has no alternative form, 1 a distance, 2 an angle.
struct VRXSKPGUIConInfo {
  long type;
  char const* typeNameKey;
  char const* valueCaptionKey;
  int kind;
};

extern char const VRXSKP_TEXT_LENGTH[];
extern char const VRXSKP_TEXT_RADIUS[];
extern char const VRXSKP_TEXT_DISTANCE[];
extern char const VRXSKP_TEXT_ANGLE[];
// Ends with a row of type 0.
extern VRXSKPGUIConInfo const aConInfo[];
VRXSKPGUIConInfo const* VRXSKPGUIFindConInfo(long type);

struct VRXSKPGUICDD {
  VALUE dimension;
  long type;
  char* valueText;
  char* nameText;
  int valueLength;
  int nameLength;
  int sharesFace;
  int confirmed;
  char const* valueCaptionKey;
  char const* typeNameKey;
  char const* typeCaptionKey;
  char const* nameCaptionKey;
  char const* angleCaptionKey;
  char const* distanceCaptionKey;
  char const* degreeSign;
  char const* okCaptionKey;
  char const* cancelCaptionKey;
  int kind;
  int angleSelected;
  int distanceSelected;
  int locked;
};

// request: the Array [dimension, name]. Null when the type is not in aConInfo or a text is missing.
VRXSKPGUICDD* VRXSKPGUICreateConstraintDialogData(VALUE request);
void VRXSKPGUIRemoveConstraintDialogData(VRXSKPGUICDD* record);
void clearConstraintDialogDataInternals(VRXSKPGUICDD* record);
void VRXSKPGUIFixConstraintNameAndValue(VRXSKPGUICDD* record, char const* name, char const* value);
void VRXSKPGUISwitchConstraintType(VRXSKPGUICDD* record);
// nil unless confirmed, else [value text, name text, type].
VALUE VRXSKPGUIGetConstraintData(VRXSKPGUICDD const* record);

// What the window shows, translated.
struct VRXSKPGUIConstraintCaptions {
  std::string title;
  std::string name;
  std::string nameCaption;
  std::string valueCaption;
  std::string value;
  std::string typeCaption;
  std::string angle;
  std::string distance;
  std::string ok;
  std::string cancel;
};
VRXSKPGUIConstraintCaptions VRXSKPGUIConstraintDialogCaptions(VRXSKPGUICDD const& record);
// The radio cell to select at opening: 0 distance, 1 angle, -1 none.
int VRXSKPGUIConstraintSelectedTag(VRXSKPGUICDD const& record);
bool VRXSKPGUIConstraintTypeEnabled(VRXSKPGUICDD const& record);
// The radio group's action: tag of the selected cell and the texts the fields hold.
void VRXSKPGUIConstraintTypeChanged(VRXSKPGUICDD* record, int tag, char const* name, char const* value);
// OK: the texts as typed.
void VRXSKPGUIConstraintConfirm(VRXSKPGUICDD* record, char const* value, char const* name);

#endif
