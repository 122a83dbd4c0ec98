/*
 * Creates external constraints from a type code or from a type name. The three creation functions
 * share one table of creators, and the name version also uses the public name table, which serves
 * findExtConSType as well. A new kind therefore needs a row in both tables, under the same code.
 */
#include "model/QNT3DGeomExtConstraintFactory.h"

#include "constraints/QNT3DConAngle.h"
#include "constraints/QNT3DConCoincidence.h"
#include "constraints/QNT3DConConcentricity.h"
#include "constraints/QNT3DConDistance.h"
#include "constraints/QNT3DConRadius.h"
#include "constraints/QNT3DConTangency.h"
#include "constraints/QNT3DConWhiteBoxEquation.h"
#include "model/QNT3DConstraintCreators.h"

// A class joins the factory through its row below: include its header here and replace the
// row's nullptr by the creator that its comment names, as in
//     {QNT3DGeomConstraint::CON_LINE_LINE_ANGLE, Creators::valued<QNT3DConLineLineAngle>},

namespace {

// Binds the creator templates to the external base class, so the functions below return
// QNT3DGeomExtConstraint pointers.
typedef QNT3DConstraintCreators<QNT3DGeomExtConstraint> Creators;

// One row per code from 1 to 7, in code order; a null creator makes nothing.
constexpr Creators::Row classes[] = {
    {QNT3DGeomConstraint::CON_ANGLE, Creators::valued<QNT3DConAngle>},
    {QNT3DGeomConstraint::CON_DISTANCE, Creators::valued<QNT3DConDistance>},
    {QNT3DGeomConstraint::CON_TANGENCY, Creators::plain<QNT3DConTangency>},
    {QNT3DGeomConstraint::CON_COINCIDENCE, Creators::plain<QNT3DConCoincidence>},
    {QNT3DGeomConstraint::CON_CONCENTRICITY, Creators::plain<QNT3DConConcentricity>},
    {QNT3DGeomConstraint::CON_WHITE_BOX_EQUATION, Creators::plain<QNT3DConWhiteBoxEquation>},
    {QNT3DGeomConstraint::CON_RADIUS, Creators::valued<QNT3DConRadius>},
};
// Checked at compile time, so a misplaced row stops the build instead of producing the wrong
// class.
static_assert(Creators::rowsFollowCodes(classes), "one row per code, in code order");

}  // namespace

// The size is fixed at 8 in the class declaration, seven kinds and the end row, and must grow with
// the table. The "None" row has to stay last because it ends the search in findConSType.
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

// "Angle" gives the first row, while "angle" and "None" give null.
QNT3DGeomConstraint::ConSType const* QNT3DGeomExtConstraint::findExtConSType(QNTString const& name) {
  return findConSType(aExtConSType, name);
}

QNT3DGeomExtConstraint* QNT3DCreateGeomExtConstraint(QNT3DGeomConstraint::ConstraintType type,
                                                     QNT3DContextOptions const& options) {
  return Creators::create(classes, type, options);
}

// Differs from the version above in passing the address of the caller's room on to the creator.
QNT3DGeomExtConstraint* QNT3DCreateGeomExtConstraint(QNT3DGeomConstraint::ConstraintType type,
                                                     QNT3DContextOptions const& options, QNTGeometryBytes& room) {
  return Creators::create(classes, type, options, &room);
}

// The name leads to a code and the code to a creator: "Radius" gives CON_RADIUS and so a
// QNT3DConRadius.
QNT3DGeomExtConstraint* QNT3DCreateGeomExtConstraint(QNTString const& name, QNT3DContextOptions const& options) {
  return Creators::create(classes, QNT3DGeomExtConstraint::aExtConSType, name, options);
}
