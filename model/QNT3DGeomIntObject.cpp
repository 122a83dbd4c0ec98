/*
 * Links one object of the cartesian model to the solver's equation system. CMGenCommonEquations
 * reserves the object's block of variables, writes linear equations that express them through the
 * variables of its rigid set, and appends start values in the same order; unless the set is fixed,
 * it must have its own variables beforehand. Free parameters are further unknowns kept in a list:
 * fillStartPointsForParams seeds them in list order, and updateParamsOfObject reads the solution
 * back in that order. Other helpers support the fixation of an object, using the largest vector
 * coordinate as pivot.
 */
#include "model/QNT3DGeomIntObject.h"

#include <algorithm>

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeoRigidSet.h"

namespace {

// The count of own variables as a signed number: all bits set (free-form kinds) means none.
int ownVariableCount(unsigned int count) { return static_cast<int>(count); }

// Where the placement equations of one object go, and how they are scaled.
struct Placement {
  QNT3DEquations& system;
  // A full set has its nine matrix entries here, row by row, then the translation from s + 9; for
  // a translation-only placement the translation starts at s itself.
  unsigned int s;  // the rigid set's first variable
  unsigned int o;  // the object's first variable
  bool scaled;
};

// Runs last for each equation, because a term added after the scaling would miss the factor.
void finishPlacement(Placement const& at, QNT3DEquationQuadratic* equation, double factor, char const* comment) {
  if (at.scaled) equation->multiplyByScalar(factor);
  equation->setComment(comment);
}

double coordinate(Math3Point const& p, unsigned int k) { return p.getCoord(static_cast<int>(k)); }
double coordinate(Math3Vector const& v, unsigned int k) { return v.getCoord(static_cast<int>(k)); }

// P + t - p = 0, for k = x, y, z.
bool placeByTranslation(Placement const& at, Math3Point const& local, double factor) {
  for (unsigned int k = 0; k < 3; ++k) {
    QNT3DEquationQuadratic* equation = at.system.getNewQuadraticEquation();
    if (!equation) return false;
    // With P = 5 and t = 2 the equation 5 + 2 - p = 0 gives p = 7.
    equation->addConstant(coordinate(local, k));
    equation->addLinear(1.0, at.s + k);
    equation->addLinear(-1.0, at.o + k);
    finishPlacement(at, equation, factor, "Object translation");
  }
  return true;
}

// p = M (P - C) + t + C, row by row.
bool placePoint(Placement const& at, Math3Point const& local, Math3Vector const& centre, double factor) {
  for (unsigned int r = 0; r < 3; ++r) {
    QNT3DEquationQuadratic* equation = at.system.getNewQuadraticEquation();
    if (!equation) return false;
    // The matrix entries are the unknowns and P - C is known, so the equation stays linear. For r
    // = 1, c = 2 the variable is s + 5, and P_z = 7 with C_z = 3 gives it the coefficient 4.
    for (unsigned int c = 0; c < 3; ++c)
      equation->addLinear(coordinate(local, c) - coordinate(centre, c), at.s + 3 * r + c);
    equation->addLinear(1.0, at.s + 9 + r);
    equation->addLinear(-1.0, at.o + r);
    if (coordinate(centre, r) != 0.0) equation->addConstant(coordinate(centre, r));
    finishPlacement(at, equation, factor, "Object translation");
  }
  return true;
}

// v = M V, row by row.
bool placeVector(Placement const& at, Math3Vector const& local, double factor) {
  for (unsigned int r = 0; r < 3; ++r) {
    QNT3DEquationQuadratic* equation = at.system.getNewQuadraticEquation();
    if (!equation) return false;
    // A direction does not follow the translation, so only matrix entries appear; the results are
    // the own variables 3 to 5.
    for (unsigned int c = 0; c < 3; ++c) equation->addLinear(coordinate(local, c), at.s + 3 * r + c);
    equation->addLinear(-1.0, at.o + 3 + r);
    finishPlacement(at, equation, factor, "Object's normal rotation");
  }
  return true;
}

}  // namespace

QNT3DGeomObject::ObjSType const QNT3DGeomIntObject::aObjSType[9] = {
    {"Point", OBJ_INT_POINT},   {"Line", OBJ_INT_LINE},       {"Plane", OBJ_INT_PLANE},
    {"Curve", OBJ_INT_CURVE},   {"Surface", OBJ_INT_SURFACE}, {"Circle", OBJ_INT_CIRCLE},
    {"Cylinder", OBJ_INT_CYLINDER}, {"Sphere", OBJ_INT_SPHERE}, {"None", OBJ_NONE},
};

QNT3DGeomIntObject::QNT3DGeomIntObject(QNT3DContextOptions const& options)
    : QNT3DGeomObject(options) {}

QNT3DGeomIntObject::QNT3DGeomIntObject(QNT3DGeomIntObject const& other)
    : QNT3DGeomObject(other),
      firstVariable_(other.firstVariable_),
      freeParameters_(other.freeParameters_),
      firstParameter_(other.firstParameter_) {}

QNT3DGeomIntObject::~QNT3DGeomIntObject() {}

char const* QNT3DGeomIntObject::prefix() const { return "o"; }

QNT3DGeomObject* QNT3DGeomIntObject::clone() const { return cloneInt(); }

QNT3DGeomIntObject* QNT3DGeomIntObject::getInternalObject() const { return nullptr; }

unsigned int QNT3DGeomIntObject::getNbOfObjectParams() const {
  return static_cast<unsigned int>(freeParameters_.size());
}

bool QNT3DGeomIntObject::CMGenObjFunction(bool translationOnly, QNT3DEquationQuadratic* objective,
                                          double const* targets, unsigned int first) {
  if (!objective || !targets) return false;
  // For kinds without own variables the count becomes -1, the loop is skipped and the objective
  // stays as it was, still with a true result.
  int const count = ownVariableCount(CMGetVarNum(translationOnly));
  for (int v = 0; v < count; ++v) {
    unsigned int const x = first + static_cast<unsigned int>(v);
    // Adds (x - t)^2 term by term: a target of 3 gives x^2 - 6x + 9.
    objective->addQuadratic(1.0, x, x);
    objective->addLinear(-2.0 * targets[v], x);
    objective->addConstant(targets[v] * targets[v]);
  }
  return true;
}

bool QNT3DGeomIntObject::updateParamsOfObject(CVectorImp_double const& values) {
  // Checked before the first write so that the object is not left half updated; surplus values are
  // ignored.
  if (values.Count() < getNbOfObjectParams()) return false;
  for (unsigned int i = 0; i < getNbOfObjectParams(); ++i)
    setParam(static_cast<unsigned int>(freeParameters_[i]), values[i]);
  return true;
}

unsigned int QNT3DGeomIntObject::DOFRRGetVarNum() const { return 0; }

// Matches the count of 0 from DOFRRGetVarNum: there is nothing to write, so the arrays stay
// untouched and the call succeeds.
bool QNT3DGeomIntObject::DOFRRSetupVars(unsigned int*, double*, double*, QNT3DEquations&, QNT3DTolerances const&) {
  return true;
}

bool QNT3DGeomIntObject::fillStartPointsForParams(bool, QNT3DEquations& system) {
  // The order must match updateParamsOfObject, which assigns solved values by position in the
  // list. A refused start point leaves the earlier ones in the system.
  for (unsigned int i = 0; i < getNbOfObjectParams(); ++i)
    if (!system.addStartPoint(getParam(static_cast<unsigned int>(freeParameters_[i])))) return false;
  return true;
}

// Goes by the free-parameter list and not by the kind of object, so one whose radius has been
// freed counts as well.
bool QNT3DGeomIntObject::isFreeFormObject() const { return !freeParameters_.empty(); }

int QNT3DGeomIntObject::getFreeFormParameter(unsigned int i) const {
  return i < getNbOfObjectParams() ? freeParameters_[i] : -1;
}

bool QNT3DGeomIntObject::isFreeFormParameter(unsigned int parameter) const {
  return std::find(freeParameters_.begin(), freeParameters_.end(), static_cast<int>(parameter)) !=
         freeParameters_.end();
}

bool QNT3DGeomIntObject::addFreeFormParameter(unsigned int parameter) {
  if (isFreeFormParameter(parameter)) return false;
  // Appending keeps the positions of the parameters already listed.
  freeParameters_.push_back(static_cast<int>(parameter));
  return true;
}

void QNT3DGeomIntObject::deleteFreeFormParameter(unsigned int parameter) {
  auto const found = std::find(freeParameters_.begin(), freeParameters_.end(), static_cast<int>(parameter));
  // Later parameters move up one position, which changes what getFreeFormParameter returns for
  // them. An unlisted parameter is ignored.
  if (found != freeParameters_.end()) freeParameters_.erase(found);
}

bool QNT3DGeomIntObject::fixObject(CVectorImp_double const& values) {
  // The values go in first because updateParamsOfObject walks the list that is cleared next; on
  // failure the list is kept.
  if (!updateParamsOfObject(values)) return false;
  freeParameters_.clear();
  return true;
}

unsigned int QNT3DGeomIntObject::GetMaxVectorCoord() const {
  if (getNbOfParameters() < 6) return 0;
  // For the vector (0.6, 0, -0.8) the search moves from 3 to 5, since the sign is ignored.
  unsigned int largest = 3;
  for (unsigned int i = 4; i < 6; ++i)
    if (QNTFabs(getParam(i)) > QNTFabs(getParam(largest))) largest = i;
  return largest;
}

bool QNT3DGeomIntObject::fillStartPoints(bool translationOnly, QNT3DEquations& system) {
  int const count = ownVariableCount(CMGetVarNum(translationOnly));
  Math3Point const p = point();
  Math3Vector const v = vector();
  double const values[6] = {p.getX(), p.getY(), p.getZ(), v.getX(), v.getY(), v.getZ()};
  // A count of 3 appends the point alone and 6 adds the vector; a negative count appends nothing.
  for (int i = 0; i < count && i < 6; ++i)
    if (!system.addStartPoint(values[i])) return false;
  return true;
}

bool QNT3DGeomIntObject::CMGenCommonEquations(bool translationOnly, bool movingUnderConstraints,
                                              QNT3DEquations& system, Math3Point const* point,
                                              Math3Vector const* vector, QNT3DTolerances const& tolerances,
                                              bool normalise) {
  if (!point) return false;
  // Read before the block is reserved, so it is the index of the block's first variable: with 12
  // variables in the system and a count of 6, the object owns 12 to 17.
  unsigned int const o = system.getNumberOfVars();
  firstVariable_ = QNT3DEquationVariable(static_cast<long>(o));
  int const count = ownVariableCount(CMGetVarNum(translationOnly));
  if (count > 0) system.addNumberOfUsedVars(static_cast<unsigned int>(count));
  double const linear = tolerances.getLinearTolerance();
  double const angular = tolerances.getAngularTolerance();
  QNT3DGeoRigidSet const* rigidSet = getRigidSet();
  if (!rigidSet) return false;
  // A fixed set's objects are held by their fixation instead.
  if (rigidSet->isFixed()) return fillStartPoints(translationOnly, system);
  // The equations below refer to the set's variables, so the set must have received them before
  // its objects are processed.
  if (rigidSet->getEquationFirstVarIdx() < 0) return false;
  // Moving under constraints rotates about the set's centre, and its equations stay unscaled.
  Placement const at = {system, static_cast<unsigned int>(rigidSet->getEquationFirstVarIdx()), o,
                        !movingUnderConstraints && normalise};
  // Scaling makes a residual as large as the tolerance come out as QNTEPTolerance, which puts
  // lengths and angles on one scale. Both tolerances must be non-zero.
  double const pointFactor = QNT3DTolerances::QNTEPTolerance / linear;
  double const vectorFactor = QNT3DTolerances::QNTEPTolerance / angular;
  // No matrix entries are used on this path, and a given vector gets no equations.
  if (translationOnly || rigidSet->is3VarsRS(translationOnly)) {
    if (!placeByTranslation(at, *point, pointFactor)) return false;
    return fillStartPoints(translationOnly, system);
  }
  Math3Vector const centre = movingUnderConstraints ? rigidSet->getShift() : Math3Vector();
  if (!placePoint(at, *point, centre, pointFactor)) return false;
  if (vector) {
    // The squared length is compared, so a linear tolerance of 1e-6 would refuse vectors shorter
    // than 1e-3. The point's three equations are already in the system by then.
    if (QNTFabs(vector->getSquareNorm()) < linear) return false;
    if (!placeVector(at, *vector, vectorFactor)) return false;
  }
  return fillStartPoints(translationOnly, system);
}

QNT3DGeomObject::ObjSType const* QNT3DGeomIntObject::findObjSType(QNTString const& name) {
  return findObjSTypeIn(aObjSType, name);
}

bool QNT3DGeomIntObject::isVectorDegenerate() const {
  // When the largest coordinate is too small, the other two are as well. Meant for kinds with a
  // vector, since GetMaxVectorCoord gives 0 for the others and parameter 0 would be tested.
  return QNTFabs(getParam(GetMaxVectorCoord())) < DEGENERATE_COORDINATE;
}

void QNT3DGeomIntObject::getVectorFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const {
  // A usable vector gives 3 to 5, or the empty range 3 to 2 in a translation-only model; a
  // degenerate one gives 0 to 5 or 0 to 2.
  first = isVectorDegenerate() ? 0 : 3;
  last = translationOnly ? 2 : 5;
}

bool QNT3DGeomIntObject::genLineFixation(QNT3DEquations& system, int first, unsigned int pivotAxis) const {
  QNT3DEquationQuadratic* equations[2] = {system.getNewQuadraticEquation(), system.getNewQuadraticEquation()};
  if (!equations[0] || !equations[1]) return false;
  unsigned int const f = static_cast<unsigned int>(first);
  unsigned int const a = pivotAxis;
  // The pivot coordinate is a divisor, so it must not be zero. Choosing the largest one,
  // GetMaxVectorCoord() - 3 as axis, also keeps both ratios within -1 and 1.
  double const da = getParam(3 + a);
  double const pa = getParam(a);
  int next = 0;
  for (unsigned int k = 0; k < 3; ++k) {
    if (k == a) continue;
    double const ratio = getParam(3 + k) / da;
    QNT3DEquationQuadratic* equation = equations[next++];
    equation->addLinear(1.0, f + k);
    equation->addLinear(-ratio, f + a);
    // For p = (1, 2, 3), d = (0, 0.6, 0.8) and pivot axis 2, the y equation has ratio 0.75 and
    // constant 0.75 * 3 - 2 = 0.25; at p it gives 2 - 2.25 + 0.25 = 0.
    equation->addConstant(ratio * pa - getParam(k));
  }
  return true;
}

bool QNT3DGeomIntObject::isVectorTurned(Math3Vector const& before, Math3Vector const& after, double angularTolerance) {
  double angle = QNT3DCalcAngle(before, after, angularTolerance);
  QNT3DRefineAngle(angle, angularTolerance);
  // The refined angle is compared without its sign, and an angle equal to the tolerance already
  // counts as turned.
  return QNTFabs(angle) >= angularTolerance;
}

bool QNT3DGeomIntObject::copyDOFVars(QNT3DDOFRRVariables const* list, unsigned int count,
                                     QNT3DDOFRRVariables* variables) {
  if (!variables) return false;
  // The caller's array must have room for count entries; only a null pointer is checked.
  for (unsigned int i = 0; i < count; ++i) variables[i] = list[i];
  return true;
}
