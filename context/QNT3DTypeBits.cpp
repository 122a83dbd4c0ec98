/*
 * Classifies a record's type word against the help masks and translates single kinds into small
 * type codes, without any state. The tests are true as soon as one bit is shared, while the
 * translations compare the whole word, so a combination of kinds yields 0.
 */
#include "context/QNT3DTypeBits.h"

bool isConstraintSupportHelpPoints(unsigned int type) { return matches(type, QNT3D_MASK_HELP_POINT_CONSTRAINT); }
bool isObjectSupportHelpPoints(unsigned int type) { return matches(type, QNT3D_MASK_HELP_POINT_OBJECT); }
bool isConstraintSupportHelpParameters(unsigned int type) {
  return matches(type, QNT3D_MASK_HELP_PARAMETER_CONSTRAINT);
}
bool isObjectSupportHelpParameters(unsigned int type) { return matches(type, QNT3D_MASK_HELP_PARAMETER_OBJECT); }

int getRespectiveObjType(unsigned int bit) {
  switch (bit) {
    case QNT3D_POINT: return 1;
    case QNT3D_LINE: return 2;
    case QNT3D_PLANE: return 3;
    case QNT3D_CURVE: return 4;
    case QNT3D_SURFACE: return 5;
    case QNT3D_CIRCLE: return 6;
    case QNT3D_CYLINDER: return 7;
    case QNT3D_SPHERE: return 8;
    default: return 0;
  }
}

// A fixation (0x200) lies within QNT3D_MASK_CONSTRAINT yet has no case here, so it yields 0 like
// the geometric kinds.
int getRespectiveCnstrType(unsigned int bit) {
  switch (bit) {
    case QNT3D_ANGLE:
    case QNT3D_PLANAR_ANGLE:
    case QNT3D_PERPENDICULARITY:
    case QNT3D_PARALLELISM: return 1;
    case QNT3D_DISTANCE: return 2;
    case QNT3D_TANGENCY: return 3;
    case QNT3D_COINCIDENCE: return 4;
    case QNT3D_CONCENTRICITY: return 5;
    case QNT3D_WHITE_BOX: return 6;
    case QNT3D_RADIUS: return 7;
    default: return 0;
  }
}
