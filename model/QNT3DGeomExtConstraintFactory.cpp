#include "model/QNT3DGeomExtConstraintFactory.h"

// A class joins the factory through its row below: include its header here and name the
// creator that the row's comment gives in place of nullptr.

namespace {

typedef QNT3DGeomExtConstraint* (*Creator)(QNT3DContextOptions const& options);

struct ClassRow {
  QNT3DGeomConstraint::ConstraintType type;
  Creator create;
};

template <class Class>
QNT3DGeomExtConstraint* createPlain(QNT3DContextOptions const& options) {
  return new Class(options);
}

// The dimensional classes start at 0.0; the caller sets the value.
template <class Class>
QNT3DGeomExtConstraint* createValued(QNT3DContextOptions const& options) {
  return new Class(options, 0.0);
}

// One row per code from 1 to 7, in code order; a null creator makes nothing.
constexpr ClassRow classes[] = {
    {QNT3DGeomConstraint::CON_ANGLE, nullptr},                          // createValued<QNT3DConAngle>
    {QNT3DGeomConstraint::CON_DISTANCE, nullptr},                       // createValued<QNT3DConDistance>
    {QNT3DGeomConstraint::CON_TANGENCY, nullptr},                       // createPlain<QNT3DConTangency>
    {QNT3DGeomConstraint::CON_COINCIDENCE, nullptr},                    // createPlain<QNT3DConCoincidence>
    {QNT3DGeomConstraint::CON_CONCENTRICITY, nullptr},                  // createPlain<QNT3DConConcentricity>
    {QNT3DGeomConstraint::CON_WHITE_BOX_EQUATION, nullptr},             // createPlain<QNT3DConWhiteBoxEquation>
    {QNT3DGeomConstraint::CON_RADIUS, nullptr},                         // createValued<QNT3DConRadius>
};

int const firstCode = QNT3DGeomConstraint::CON_ANGLE;
int const rowCount = static_cast<int>(sizeof classes / sizeof classes[0]);

constexpr bool rowsFollowCodes() {
  for (int i = 0; i < rowCount; ++i)
    if (classes[i].type != firstCode + i) return false;
  return true;
}
static_assert(rowsFollowCodes(), "one row per code, in code order");

}  // namespace

QNT3DGeomConstraint::ConSType const QNT3DGeomExtConstraint::aExtConSType[8] = {
    {"Angle", QNT3DGeomConstraint::CON_ANGLE},
    {"Distance", QNT3DGeomConstraint::CON_DISTANCE},
    {"Tangency", QNT3DGeomConstraint::CON_TANGENCY},
    {"Coincidence", QNT3DGeomConstraint::CON_COINCIDENCE},
    {"Concentricity", QNT3DGeomConstraint::CON_CONCENTRICITY},
    {"WhiteBoxEquation", QNT3DGeomConstraint::CON_WHITE_BOX_EQUATION},
    {"Radius", QNT3DGeomConstraint::CON_RADIUS},
    {"None", QNT3DGeomConstraint::CON_NONE},
};

QNT3DGeomConstraint::ConSType const* QNT3DGeomExtConstraint::findExtConSType(QNTString const& name) {
  return findConSType(aExtConSType, name);
}

QNT3DGeomExtConstraint* QNT3DCreateGeomExtConstraint(QNT3DGeomConstraint::ConstraintType type,
                                                     QNT3DContextOptions const& options) {
  int row = static_cast<int>(type) - firstCode;
  if (row < 0 || row >= rowCount || classes[row].create == nullptr) return nullptr;
  return classes[row].create(options);
}

QNT3DGeomExtConstraint* QNT3DCreateGeomExtConstraint(QNTString const& name, QNT3DContextOptions const& options) {
  QNT3DGeomConstraint::ConSType const* row = QNT3DGeomExtConstraint::findExtConSType(name);
  return row != nullptr ? QNT3DCreateGeomExtConstraint(row->type, options) : nullptr;
}
