/*
 * Maps a pair of object kinds to the constraint types that can join them, through a constant table
 * with one row per unordered pair. A lookup puts the smaller kind first and computes the row's
 * index directly instead of searching. That works only while the table is complete and sorted,
 * which the two static assertions check when the file is compiled. Pairs outside the known kinds
 * give null, and whether a pair can take an angle is decided apart from the table.
 */
#include "constraints/QNT3DConPairCodes.h"

#include "model/QNT3DGeomExtConstraint.h"
#include "model/QNT3DGeomExtObject.h"

namespace {

typedef QNT3DGeomConstraint G;
typedef QNT3DConPairCodes::Row Row;

// Kinds run from 1 to KINDS. Raising this number calls for new rows as well: one more kind would
// need nine, one for each pairing with the kinds 1 to 9.
constexpr int KINDS = 8;
// Fills a column where the pair has no such constraint, as the distance of (1, 4). One type may
// also fill several columns: (1, 3) uses its distance for zero distance and coincidence too.
constexpr G::ConstraintType NO = G::CON_NONE;

// One row per unordered pair, low kind first, in ascending order of (low, high).
constexpr Row rows[] = {
    // low, high, distance, zero distance, mode decides, coincidence, concentricity, tangency
    {1, 1, G::CON_POINT_POINT_DISTANCE, G::CON_POINT_POINT_COINCIDENCE, false, G::CON_POINT_POINT_COINCIDENCE,
     G::CON_POINT_POINT_COINCIDENCE, NO},
    {1, 2, G::CON_POINT_LINE_DISTANCE, G::CON_POINT_LINE_COINCIDENCE, false, G::CON_POINT_LINE_COINCIDENCE,
     G::CON_POINT_LINE_COINCIDENCE, NO},
    {1, 3, G::CON_POINT_PLANE_DISTANCE, G::CON_POINT_PLANE_DISTANCE, false, G::CON_POINT_PLANE_DISTANCE, NO, NO},
    {1, 4, NO, NO, false, G::CON_POINT_CURVE_COINCIDENCE, NO, NO},
    {1, 5, NO, NO, false, G::CON_POINT_SURFACE_COINCIDENCE, NO, NO},
    {1, 6, G::CON_POINT_CIRCLE_DISTANCE, G::CON_POINT_CIRCLE_COINCIDENCE, true, G::CON_POINT_CIRCLE_COINCIDENCE,
     G::CON_CIRCLE_CONCENTRIC, NO},
    {1, 7, G::CON_POINT_CYLINDER_DISTANCE, G::CON_POINT_CYLINDER_COINCIDENCE, true, G::CON_POINT_CYLINDER_COINCIDENCE,
     G::CON_CYLINDER_CONCENTRIC, NO},
    {1, 8, G::CON_POINT_SPHERE_DISTANCE, G::CON_POINT_SPHERE_COINCIDENCE, true, G::CON_POINT_SPHERE_COINCIDENCE,
     G::CON_SPHERE_CONCENTRIC, NO},
    {2, 2, G::CON_LINE_LINE_DISTANCE, G::CON_LINE_LINE_DISTANCE, false, G::CON_LINE_LINE_COINCIDENCE,
     G::CON_LINE_LINE_COINCIDENCE, NO},
    {2, 3, G::CON_LINE_PLANE_DISTANCE, G::CON_LINE_PLANE_DISTANCE, false, G::CON_LINE_PLANE_DISTANCE, NO, NO},
    {2, 4, NO, NO, false, NO, NO, G::CON_LINE_CURVE_TANGENCY},
    {2, 5, NO, NO, false, NO, NO, G::CON_LINE_SURFACE_TANGENCY},
    {2, 6, G::CON_LINE_CIRCLE_DISTANCE, G::CON_LINE_CIRCLE_DISTANCE, false, NO, G::CON_CIRCLE_CONCENTRIC,
     G::CON_LINE_CIRCLE_TANGENCY},
    {2, 7, G::CON_LINE_CYLINDER_DISTANCE, G::CON_LINE_CYLINDER_DISTANCE, false, G::CON_LINE_CYLINDER_COINCIDENCE,
     G::CON_CYLINDER_CONCENTRIC, G::CON_LINE_CYLINDER_TANGENCY},
    {2, 8, G::CON_LINE_SPHERE_DISTANCE, G::CON_LINE_SPHERE_DISTANCE, false, NO, G::CON_SPHERE_CONCENTRIC,
     G::CON_LINE_SPHERE_TANGENCY},
    {3, 3, G::CON_PLANE_PLANE_DISTANCE, G::CON_PLANE_PLANE_DISTANCE, false, G::CON_PLANE_PLANE_DISTANCE, NO, NO},
    {3, 4, NO, NO, false, NO, NO, G::CON_PLANE_CURVE_TANGENCY},
    {3, 5, NO, NO, false, NO, NO, G::CON_PLANE_SURFACE_TANGENCY},
    {3, 6, G::CON_PLANE_CIRCLE_DISTANCE, G::CON_PLANE_CIRCLE_TANGENCY, true, G::CON_PLANE_CIRCLE_COINCIDENCE, NO,
     G::CON_PLANE_CIRCLE_TANGENCY},
    {3, 7, G::CON_PLANE_CYLINDER_DISTANCE, G::CON_PLANE_CYLINDER_DISTANCE, false, NO, NO,
     G::CON_PLANE_CYLINDER_TANGENCY},
    {3, 8, G::CON_PLANE_SPHERE_DISTANCE, G::CON_PLANE_SPHERE_DISTANCE, false, NO, NO, G::CON_PLANE_SPHERE_TANGENCY},
    {4, 4, NO, NO, false, NO, NO, G::CON_CURVE_CURVE_TANGENCY},
    {4, 5, NO, NO, false, NO, NO, G::CON_CURVE_SURFACE_TANGENCY},
    {4, 6, NO, NO, false, NO, NO, G::CON_CURVE_CIRCLE_TANGENCY},
    {4, 7, NO, NO, false, NO, NO, G::CON_CURVE_CYLINDER_TANGENCY},
    {4, 8, NO, NO, false, NO, NO, G::CON_CURVE_SPHERE_TANGENCY},
    {5, 5, NO, NO, false, NO, NO, G::CON_SURFACE_SURFACE_TANGENCY},
    {5, 6, NO, NO, false, NO, NO, G::CON_SURFACE_CIRCLE_TANGENCY},
    {5, 7, NO, NO, false, NO, NO, G::CON_SURFACE_CYLINDER_TANGENCY},
    {5, 8, NO, NO, false, NO, NO, G::CON_SURFACE_SPHERE_TANGENCY},
    {6, 6, G::CON_CIRCLE_CIRCLE_DISTANCE, G::CON_CIRCLE_CIRCLE_DISTANCE, false, G::CON_CIRCLE_CIRCLE_COINCIDENCE,
     G::CON_CIRCLE_CONCENTRIC, G::CON_CIRCLE_CIRCLE_TANGENCY},
    {6, 7, G::CON_CIRCLE_CYLINDER_DISTANCE, G::CON_CIRCLE_CYLINDER_DISTANCE, false,
     G::CON_CIRCLE_CYLINDER_COINCIDENCE, G::CON_CYLINDER_CONCENTRIC, G::CON_CIRCLE_CYLINDER_TANGENCY},
    {6, 8, G::CON_CIRCLE_SPHERE_DISTANCE, G::CON_CIRCLE_SPHERE_DISTANCE, false, G::CON_CIRCLE_SPHERE_COINCIDENCE,
     G::CON_SPHERE_CONCENTRIC, G::CON_CIRCLE_SPHERE_TANGENCY},
    {7, 7, G::CON_CYLINDER_CYLINDER_DISTANCE, G::CON_CYLINDER_CYLINDER_DISTANCE, false,
     G::CON_CYLINDER_CYLINDER_COINCIDENCE, G::CON_CYLINDER_CONCENTRIC, G::CON_CYLINDER_CYLINDER_TANGENCY},
    {7, 8, G::CON_CYLINDER_SPHERE_DISTANCE, G::CON_CYLINDER_SPHERE_DISTANCE, false, NO, G::CON_SPHERE_CONCENTRIC,
     G::CON_CYLINDER_SPHERE_TANGENCY},
    {8, 8, G::CON_SPHERE_SPHERE_DISTANCE, G::CON_SPHERE_SPHERE_DISTANCE, false, G::CON_SPHERE_SPHERE_COINCIDENCE,
     G::CON_SPHERE_CONCENTRIC, G::CON_SPHERE_SPHERE_TANGENCY},
};

// Eight kinds give 8 * 9 / 2 = 36 rows. A missing or extra row stops compilation here.
static_assert(sizeof rows / sizeof rows[0] == KINDS * (KINDS + 1) / 2, "one row per unordered pair of kinds");

// The place of (low, high) in the rows: the rows of the lower kinds come before.
constexpr unsigned int place(int low, int high) {
  // Kind 1 has 8 rows, kind 2 has 7, and so on. For (3, 5) the index is 16 - 1 + 2 = 17, two after
  // (3, 3) at 15, and (8, 8) gives the last one, 35. Callers must pass low <= high: (2, 1) would
  // give 7, the row of (1, 8).
  return static_cast<unsigned int>((low - 1) * KINDS - (low - 1) * (low - 2) / 2 + (high - low));
}

// Recomputes the index of each pair and compares the kinds stored there. The size check alone
// would miss two swapped rows, and lookups would then return the constraints of another pair.
constexpr bool rowsInOrder() {
  for (int low = 1; low <= KINDS; ++low)
    for (int high = low; high <= KINDS; ++high)
      if (rows[place(low, high)].low != low || rows[place(low, high)].high != high) return false;
  return true;
}
static_assert(rowsInOrder(), "rows in ascending order of their kinds");

}  // namespace

// Accepts the kinds in either order, so (8, 3) and (3, 8) both return row 20, whose low is 3 and
// high is 8. The pointer refers to the constant table, so the caller must not free it. The range
// test has to come first, since place does not check its input.
QNT3DConPairCodes::Row const* QNT3DConPairCodes::of(int first, int second) {
  if (first < 1 || first > KINDS || second < 1 || second > KINDS) return nullptr;
  return first <= second ? &rows[place(first, second)] : &rows[place(second, first)];
}

// True only when both objects are of a kind with a direction to measure from: line, plane, circle
// or cylinder. A line with a sphere gives false, and so does a number that is no known kind.
bool QNT3DConPairCodes::takesAngle(int first, int second) {
  auto const directed = [](int kind) {
    return kind == QNT3DGeomObject::OBJ_EXT_LINE || kind == QNT3DGeomObject::OBJ_EXT_PLANE ||
           kind == QNT3DGeomObject::OBJ_EXT_CIRCLE || kind == QNT3DGeomObject::OBJ_EXT_CYLINDER;
  };
  return directed(first) && directed(second);
}

// Looks at the first two arguments only, and their order does not matter. Null means that one of
// them is absent or that its type lies outside the table, so callers must test the result before
// reading a column.
QNT3DConPairCodes::Row const* QNT3DConPairCodes::of(QNT3DGeomExtConstraint const& constraint) {
  QNT3DGeomExtObject const* a = constraint.getArgExt(0);
  QNT3DGeomExtObject const* b = constraint.getArgExt(1);
  if (a == nullptr || b == nullptr) return nullptr;
  return of(static_cast<int>(a->type()), static_cast<int>(b->type()));
}
