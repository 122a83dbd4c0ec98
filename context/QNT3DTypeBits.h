#ifndef QNT3DTYPEBITS_H
#define QNT3DTYPEBITS_H

// The interface's record types: one bit per kind. Type 0 marks an empty slot of the object table.
constexpr unsigned int QNT3D_POINT = 0x1;
constexpr unsigned int QNT3D_LINE = 0x2;
constexpr unsigned int QNT3D_PLANE = 0x4;
constexpr unsigned int QNT3D_CURVE = 0x8;
constexpr unsigned int QNT3D_SURFACE = 0x10;
constexpr unsigned int QNT3D_CIRCLE = 0x20;
constexpr unsigned int QNT3D_CYLINDER = 0x40;
constexpr unsigned int QNT3D_SPHERE = 0x80;
constexpr unsigned int QNT3D_RIGID_SET = 0x100;
constexpr unsigned int QNT3D_FIXATION = 0x200;
constexpr unsigned int QNT3D_COINCIDENCE = 0x400;
constexpr unsigned int QNT3D_DISTANCE = 0x800;
constexpr unsigned int QNT3D_ANGLE = 0x1000;
constexpr unsigned int QNT3D_PLANAR_ANGLE = 0x2000;
constexpr unsigned int QNT3D_PERPENDICULARITY = 0x4000;
constexpr unsigned int QNT3D_PARALLELISM = 0x8000;
constexpr unsigned int QNT3D_CONCENTRICITY = 0x10000;
constexpr unsigned int QNT3D_TANGENCY = 0x20000;
constexpr unsigned int QNT3D_WHITE_BOX = 0x40000;
constexpr unsigned int QNT3D_RADIUS = 0x80000;
constexpr unsigned int QNT3D_VARIABLE = 0x100000;

// Groups of kinds.
constexpr unsigned int QNT3D_MASK_GEOMETRIC = 0xFF;
constexpr unsigned int QNT3D_MASK_MEMBER = 0x1FF;           // objects and rigid sets
constexpr unsigned int QNT3D_MASK_ROUND = 0xE0;             // circle, cylinder, sphere
constexpr unsigned int QNT3D_MASK_AXIS = 0x66;              // line, plane, circle, cylinder
constexpr unsigned int QNT3D_MASK_ORIENTABLE = 0xC4;        // plane, cylinder, sphere
constexpr unsigned int QNT3D_MASK_ANGLES = 0x3000;
constexpr unsigned int QNT3D_MASK_CONSTRAINT = 0xFFE00;
constexpr unsigned int QNT3D_MASK_HELP_POINT_CONSTRAINT = 0x20000;
constexpr unsigned int QNT3D_MASK_HELP_PARAMETER_CONSTRAINT = 0x20C00;
constexpr unsigned int QNT3D_MASK_HELP_POINT_OBJECT = 0x20;
constexpr unsigned int QNT3D_MASK_HELP_PARAMETER_OBJECT = 0x18;

// Record state bits.
constexpr unsigned int QNT3D_STATE_CHANGED = 16;
// The diagnostic marks that a new constraint clears on its arguments.
constexpr unsigned int QNT3D_STATE_DIAGNOSTIC_MARKS = 97;

// The value of an attribute that a record does not have.
constexpr unsigned int QNT3D_BAD_ATTRIBUTE = 0xFFFFFFFFu;

// Inline: every pass over the object table asks these once per record.
inline bool matches(unsigned int value, unsigned int mask) { return (value & mask) != 0; }
// The filter of object iteration: the type shares a bit with typeMask and the state holds every
// bit of stateMask.
inline bool matches(unsigned int type, unsigned int state, unsigned int typeMask, unsigned int stateMask) {
  return matches(type, typeMask) && (state & stateMask) == stateMask;
}

bool isConstraintSupportHelpPoints(unsigned int type);
bool isObjectSupportHelpPoints(unsigned int type);
bool isConstraintSupportHelpParameters(unsigned int type);
bool isObjectSupportHelpParameters(unsigned int type);

// The solver's external object kind (1 point .. 8 sphere), 0 for anything else.
int getRespectiveObjType(unsigned int bit);
// The caller-level constraint type (1 angle .. 7 radius), 0 for anything else; the four angle
// kinds all become angles.
int getRespectiveCnstrType(unsigned int bit);

#endif
