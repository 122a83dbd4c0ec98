/*
 * Turns a Ruby dimension and its name into the record behind the dimension dialog, and the user's
 * edits back into a Ruby array. Creation reads the type, finds its row in aConInfo and stores the
 * value as text; the captions are translated from the record's keys. A change in the radio group
 * stores the typed texts, moves the type to its distance or angle form and reads the value anew.
 * OK stores the texts and sets confirmed, without which the result is nil. The record owns both
 * texts and keeps the dimension registered with Ruby's collector until it is removed.
 */
#include "dialogs/VRXSKPGUIConstraintDialogData.h"

#include "dialogs/VRXGUILanguageHandler.h"
#include "dialogs/VRXGUIRuby.h"
#include "dialogs/VRXGUIStoreText.h"

#include <new>

char const VRXSKP_TEXT_LENGTH[] = "Length:";
char const VRXSKP_TEXT_RADIUS[] = "Radius:";
char const VRXSKP_TEXT_DISTANCE[] = "Distance:";
char const VRXSKP_TEXT_ANGLE[] = "Angle:";

// Types of opposite sign are the same dimension with its entities in the other order: 52 is vertex
// to edge, -52 edge to vertex. The last row stops the search, so 0 cannot be looked up as a type.
VRXSKPGUIConInfo const aConInfo[] = {
    {21, "Edge length", VRXSKP_TEXT_LENGTH, 0},
    {22, "Arccurve radius", VRXSKP_TEXT_RADIUS, 0},
    {51, "Edge Edge distance", VRXSKP_TEXT_DISTANCE, 1},
    {52, "Vertex Edge distance", VRXSKP_TEXT_DISTANCE, 0},
    {-52, "Edge Vertex distance", VRXSKP_TEXT_DISTANCE, 0},
    {53, "Vertex Vertex distance", VRXSKP_TEXT_DISTANCE, 0},
    {54, "Edge Edge planar angle", VRXSKP_TEXT_ANGLE, 2},
    {55, "Edge Edge angle", VRXSKP_TEXT_ANGLE, 2},
    {56, "Edge Face angle", VRXSKP_TEXT_ANGLE, 2},
    {-56, "Face Edge angle", VRXSKP_TEXT_ANGLE, 2},
    {57, "Vertex Face distance", VRXSKP_TEXT_DISTANCE, 0},
    {-57, "Face Vertex distance", VRXSKP_TEXT_DISTANCE, 0},
    {58, "Edge Face distance", VRXSKP_TEXT_DISTANCE, 1},
    {-58, "Face Edge distance", VRXSKP_TEXT_DISTANCE, 1},
    {59, "Face Face distance", VRXSKP_TEXT_DISTANCE, 1},
    {60, "Face Face angle", VRXSKP_TEXT_ANGLE, 2},
    {0, nullptr, nullptr, 0},
};

namespace {

char const VRXSKP_DIMENSION_TYPE_CAPT[] = "Dimension type:";
char const VRXSKP_DIMENSION_NAME_CAPT[] = "Dimension name:";
char const VRXSKP_ANGLE_CAPT[] = "Angle";
char const VRXSKP_DISTANCE_CAPT[] = "Distance";
char const VRXSKP_DEGREES_SIGN_CAPT[] = "°";
char const VRXSKP_OK_CAPT[] = "OK";
char const VRXSKP_CANCEL_CAPT[] = "Cancel";

// The angle as the add-on shows it to the user, in degrees.
VALUE inDegrees(VALUE radians) {
  VALUE vrx;
  if (!VRXGUIConstant("VRX", vrx)) return Qnil;
  return VRXGUICallValue(vrx, "roundAngleRAD2DEG", radians);
}

// Any Ruby value will do, as its to_s is what gets stored; on false the old value text is still
// there.
bool storeValue(VRXSKPGUICDD* record, VALUE value) {
  std::string text;
  if (!VRXGUIText(VRXGUICallValue(value, "to_s"), text)) return false;
  return VRXGUIStoreText(record->valueText, record->valueLength, text.c_str());
}

// The keys point to constant strings, so they are shared with the table and not freed with the
// record. The type is left to the caller, which looked the row up by it.
void takeRow(VRXSKPGUICDD* record, VRXSKPGUIConInfo const& row) {
  record->typeNameKey = row.typeNameKey;
  record->valueCaptionKey = row.valueCaptionKey;
  record->kind = row.kind;
}

bool readType(VRXSKPGUICDD* record, VALUE e1, VALUE e2) {
  VALUE dimension = record->dimension;
  VALUE type;
  if (VRXGUIIsKindOf(dimension, "VRX::VRXPreConstraint")) {
    // A VRXPreConstraint may have no type yet; it is then asked for the one that fits its two
    // entities. Its type may still be switched in the dialog, while that of any other dimension is
    // locked.
    type = rb_ivar_get(dimension, rb_intern("@type"));
    if (NIL_P(type)) {
      VALUE entities[] = {e1, e2};
      type = VRXGUICallValue(dimension, "getConstraintType", 2, entities);
    }
    record->locked = 0;
  } else {
    type = VRXGUICallValue(dimension, "type");
    record->locked = 1;
  }
  return VRXGUILong(type, record->type);
}

bool bothEdges(VALUE e1, VALUE e2) {
  return !NIL_P(e1) && !NIL_P(e2) && VRXGUIIsKindOf(e1, "Sketchup::Edge") &&
         VRXGUIIsKindOf(e2, "Sketchup::Edge");
}

// Only a VRXPreConstraint is asked with a type, since its value depends on the form chosen in the
// dialog; a locked dimension is asked without one.
VALUE currentValue(VRXSKPGUICDD const* record, bool withType) {
  if (!withType) return VRXGUICallValue(record->dimension, "currentValue");
  return VRXGUICallValue(record->dimension, "currentValue", LONG2NUM(record->type));
}

bool fillFromDimension(VRXSKPGUICDD* record, VALUE request) {
  // Checked before the entries are read: the dimension is entry 0 and the name entry 1, and
  // further entries are ignored.
  if (!RB_TYPE_P(request, T_ARRAY) || RARRAY_LEN(request) < 2) return false;
  record->dimension = rb_ary_entry(request, 0);
  std::string name;
  if (!VRXGUIText(rb_ary_entry(request, 1), name) ||
      !VRXGUIStoreText(record->nameText, record->nameLength, name.c_str()))
    return false;
  VALUE e1 = rb_ivar_get(record->dimension, rb_intern("@entity1"));
  VALUE e2 = rb_ivar_get(record->dimension, rb_intern("@entity2"));
  if (!readType(record, e1, e2)) return false;
  // Two edges with a face in common become a planar angle (54) when 51 is switched, others a plain
  // one (55). For other entities sharesFace stays 0.
  if (bothEdges(e1, e2)) record->sharesFace = NIL_P(VRXGUICallValue(e1, "common_face", e2)) ? 0 : 1;
  VRXSKPGUIConInfo const* row = VRXSKPGUIFindConInfo(record->type);
  if (row == nullptr) return false;
  takeRow(record, *row);
  // Needs the type and locked that readType has set, and comes before the angle is turned into
  // degrees below.
  VALUE value = currentValue(record, record->locked == 0);
  // A flag of 0 marks the form not chosen. Kind 0 leaves both at 1, so no radio cell is selected
  // and no switch takes place.
  if (record->kind == 1) {
    record->distanceSelected = 1;
    record->angleSelected = 0;
  } else if (record->kind == 2) {
    record->distanceSelected = 0;
    record->angleSelected = 1;
    value = inDegrees(value);
  }
  if (!storeValue(record, value)) return false;
  record->typeCaptionKey = VRXSKP_DIMENSION_TYPE_CAPT;
  record->nameCaptionKey = VRXSKP_DIMENSION_NAME_CAPT;
  record->angleCaptionKey = VRXSKP_ANGLE_CAPT;
  record->distanceCaptionKey = VRXSKP_DISTANCE_CAPT;
  record->degreeSign = VRXSKP_DEGREES_SIGN_CAPT;
  record->okCaptionKey = VRXSKP_OK_CAPT;
  record->cancelCaptionKey = VRXSKP_CANCEL_CAPT;
  return true;
}

// The new type of a switch between the distance and the angle form, or the type itself.
long switchedType(VRXSKPGUICDD const& record) {
  // The form wanted is read from the flag that is 0: distanceSelected 0 asks for the angle,
  // angleSelected 0 for the distance. With both at 1 the type stays.
  bool toAngle = record.distanceSelected == 0;
  bool toDistance = record.angleSelected == 0;
  switch (record.type) {
    // With the angle chosen, 51 becomes 54 if sharesFace is 1 and 55 if not; with the distance
    // chosen, both go back to 51. The other pairs are one to one, and negative types keep their
    // sign, so the order of the entities is not lost.
    case 51: return toAngle ? (record.sharesFace == 1 ? 54 : 55) : 51;
    case 54:
    case 55: return toDistance ? 51 : record.type;
    case 56: return toDistance ? 58 : 56;
    case 58: return toAngle ? 56 : 58;
    case 59: return toAngle ? 60 : 59;
    case 60: return toDistance ? 59 : 60;
    case -58: return toAngle ? -56 : -58;
    case -56: return toDistance ? -58 : -56;
    default: return record.type;
  }
}

// A key not set gives an empty caption.
std::string translated(char const* key) { return key ? GetLangHandler().GetString(key) : ""; }

}  // namespace

VRXSKPGUIConInfo const* VRXSKPGUIFindConInfo(long type) {
  // The end row is tested before the comparison, so a search for 0 answers null and not that row.
  for (VRXSKPGUIConInfo const* row = aConInfo; row->type != 0; ++row) {
    if (row->type == type) return row;
  }
  return nullptr;
}

VRXSKPGUICDD* VRXSKPGUICreateConstraintDialogData(VALUE request) {
  VRXSKPGUICDD* record = new (std::nothrow) VRXSKPGUICDD();
  if (record == nullptr) return nullptr;
  // Brings the fields to their starting values before the collector learns the address, so
  // dimension is a valid Ruby value from the first time it is looked at.
  clearConstraintDialogDataInternals(record);
  // Held here alone while the window is open, where the collector does not look.
  rb_gc_register_address(&record->dimension);
  if (fillFromDimension(record, request)) return record;
  // Also frees what was stored before the failure, such as the name when the type turned out to be
  // unknown.
  VRXSKPGUIRemoveConstraintDialogData(record);
  return nullptr;
}

void VRXSKPGUIRemoveConstraintDialogData(VRXSKPGUICDD* record) {
  if (record == nullptr) return;
  clearConstraintDialogDataInternals(record);
  // The registered address lies inside the record, so it is withdrawn before the delete; otherwise
  // the collector would read freed memory.
  rb_gc_unregister_address(&record->dimension);
  delete record;
}

void clearConstraintDialogDataInternals(VRXSKPGUICDD* record) {
  if (record == nullptr) return;
  // Both texts are freed before the record is overwritten, which would lose their pointers. The
  // record must have been initialized, as its pointers are passed to delete.
  VRXGUIFreeText(record->valueText, record->valueLength);
  VRXGUIFreeText(record->nameText, record->nameLength);
  *record = VRXSKPGUICDD();
  // A zeroed VALUE is Ruby's false, so nil is set for no dimension.
  record->dimension = Qnil;
  record->angleSelected = 1;
  record->distanceSelected = 1;
}

void VRXSKPGUIFixConstraintNameAndValue(VRXSKPGUICDD* record, char const* name, char const* value) {
  if (record == nullptr) return;
  VRXGUIStoreText(record->nameText, record->nameLength, name);
  VRXGUIStoreText(record->valueText, record->valueLength, value);
}

void VRXSKPGUISwitchConstraintType(VRXSKPGUICDD* record) {
  if (record == nullptr) return;
  // The type changes first, because currentValue is asked for the value under the new type.
  record->type = switchedType(*record);
  VALUE value = currentValue(record, true);
  // Angles come in radians and are shown in degrees; distances are stored as they come.
  if (record->distanceSelected == 0) value = inDegrees(value);
  storeValue(record, value);
  VRXSKPGUIConInfo const* row = VRXSKPGUIFindConInfo(record->type);
  if (row != nullptr) takeRow(record, *row);
}

VALUE VRXSKPGUIGetConstraintData(VRXSKPGUICDD const* record) {
  // Without OK the flag stays 0, so closing the window in any other way yields nil.
  if (record == nullptr || record->confirmed != 1) return Qnil;
  return rb_ary_new_from_args(3, VRXGUIRubyString(VRXGUITextOf(record->valueText)),
                              VRXGUIRubyString(VRXGUITextOf(record->nameText)), LONG2NUM(record->type));
}

VRXSKPGUIConstraintCaptions VRXSKPGUIConstraintDialogCaptions(VRXSKPGUICDD const& record) {
  VRXSKPGUIConstraintCaptions captions;
  captions.title = translated(record.typeNameKey);
  captions.name = VRXGUITextOf(record.nameText);
  captions.nameCaption = translated(record.nameCaptionKey);
  captions.valueCaption = translated(record.valueCaptionKey);
  captions.value = VRXGUITextOf(record.valueText);
  // The sign is added to the shown text alone; valueText is not changed by it.
  if (record.distanceSelected == 0 && record.degreeSign) captions.value += record.degreeSign;
  captions.typeCaption = translated(record.typeCaptionKey);
  captions.angle = translated(record.angleCaptionKey);
  captions.distance = translated(record.distanceCaptionKey);
  captions.ok = translated(record.okCaptionKey);
  captions.cancel = translated(record.cancelCaptionKey);
  return captions;
}

int VRXSKPGUIConstraintSelectedTag(VRXSKPGUICDD const& record) {
  // The inverse of the tags taken by VRXSKPGUIConstraintTypeChanged: angleSelected 0 means that
  // the distance is chosen, which is tag 0.
  if (record.angleSelected == 0) return 0;
  if (record.distanceSelected == 0) return 1;
  return -1;
}

bool VRXSKPGUIConstraintTypeEnabled(VRXSKPGUICDD const& record) {
  // Kind 0 has no other form to switch to, and a locked dimension must keep its type.
  return record.kind != 0 && record.locked == 0;
}

void VRXSKPGUIConstraintTypeChanged(VRXSKPGUICDD* record, int tag, char const* name, char const* value) {
  // Without a record (a type the dialog does not know) the controls keep the resource's texts.
  if (record == nullptr) return;
  // Exactly one flag is 0 after tag 0 or 1; another tag leaves the choice as it was.
  if (tag == 0) {
    record->distanceSelected = 1;
    record->angleSelected = 0;
  } else if (tag == 1) {
    record->distanceSelected = 0;
    record->angleSelected = 1;
  }
  // The typed texts go in first: the switch then replaces the value with the one read for the new
  // type, while the typed name stays.
  VRXSKPGUIFixConstraintNameAndValue(record, name, value);
  VRXSKPGUISwitchConstraintType(record);
}

void VRXSKPGUIConstraintConfirm(VRXSKPGUICDD* record, char const* value, char const* name) {
  if (record == nullptr) return;
  // The name comes before the value here, the reverse of this function's own parameters; both are
  // plain strings, so the compiler would not notice a swap.
  VRXSKPGUIFixConstraintNameAndValue(record, name, value);
  record->confirmed = 1;
}
