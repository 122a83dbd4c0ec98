#include "context/QNT3DExtContextImp.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "constraints/QNT3DConPairCodes.h"
#include "context/QNT3DBinaryStorage.h"
#include "context/QNT3DTypeBits.h"
#include "context/QNT3DValueChecks.h"

namespace {
// The object table starts small, since most contexts hold a few records and a big zeroed block
// costs every context; it doubles as it fills, so large models still copy O(n) slots.
constexpr unsigned int kTableCapacity = 16;
constexpr unsigned int kTableStep = 16;
constexpr unsigned int kMapStep = 10;
constexpr double kHalfPi = 1.57079632679489661923;
// The most that any record of the generic creator takes: the nine numbers of a curve's or
// surface's frame, two arguments, five attributes.
constexpr unsigned int kMostParameters = 9;
constexpr unsigned int kMostArguments = 2;
constexpr unsigned int kMostAttributes = 5;

bool isGeometric(unsigned int type) { return matches(type, QNT3D_MASK_GEOMETRIC); }
bool isConstraint(unsigned int type) { return matches(type, QNT3D_MASK_CONSTRAINT); }

// Whether a list of handles names a record more than once.
bool hasRepeats(unsigned int count, QNT3DObject const* handles) {
  std::vector<QNT3DObject> sorted(handles, handles + count);
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

// Whether some internal class takes the caller's constraint of this type between objects of
// the two kinds; a pair that none takes could only fail, or worse, once the geometry is built.
bool pairHasClass(unsigned int type, unsigned int k1, unsigned int k2) {
  int const a = getRespectiveObjType(k1);
  int const b = getRespectiveObjType(k2);
  if (matches(type, QNT3D_MASK_ANGLES | QNT3D_PERPENDICULARITY | QNT3D_PARALLELISM))
    return QNT3DConPairCodes::takesAngle(a, b);
  QNT3DConPairCodes::Row const* row = QNT3DConPairCodes::of(a, b);
  if (row == nullptr) return false;
  QNT3DConPairCodes::Code code = QNT3DGeomConstraint::CON_NONE;
  switch (type) {
    case QNT3D_DISTANCE: code = row->distance; break;
    case QNT3D_COINCIDENCE: code = row->coincidence; break;
    case QNT3D_CONCENTRICITY: code = row->concentricity; break;
    case QNT3D_TANGENCY: code = row->tangency; break;
    default: break;
  }
  return code != QNT3DGeomConstraint::CON_NONE;
}

// Whether a white box takes the variable among its unknowns.
bool takesVariable(QNT3DIntObject const& box, QNT3DObject variable) {
  for (unsigned int i = 0; i < box.getArgsCount(); ++i)
    if (box.getArg(i) == variable) return true;
  return false;
}
}  // namespace

QNT3DExtContextImp* QNT3DCreateExtContextImp(void const* snapshot, double linearTolerance, double angularTolerance) {
  return QNT3DCreateExtContextImp(snapshot, 0u, linearTolerance, angularTolerance);
}

QNT3DExtContextImp* QNT3DCreateExtContextImp(void const* snapshot, unsigned int size, double linearTolerance,
                                             double angularTolerance) {
  // A tolerance that is not a positive number would make every comparison of a solve
  // meaningless, and one beyond the bounds would make every geometry pass.
  if (!isUsableLinearTolerance(linearTolerance) || !isUsableAngularTolerance(angularTolerance)) return nullptr;
  QNT3DTolerances tolerances(linearTolerance, angularTolerance);
  tolerances.setAdditionalCoef(1.0);
  return new (std::nothrow) QNT3DExtContextImp(tolerances, snapshot, size);
}

QNT3DExtContextImp::QNT3DExtContextImp(QNT3DTolerances const& tolerances, void const* snapshot, unsigned int size)
    : tolerances_(tolerances), options_(), mucProcess_(options_), solver_(options_, &mucProcess_),
      movingGeometry_(nullptr), simplifiedGeometry_(nullptr), external_(nullptr), lastDiagnostic_(1), geometryChanged_(1), state_(0), moving_(0),
      objects_(kTableCapacity, kTableStep), freeHint_(0), callback_(nullptr), callbackData_(nullptr),
      interrupt_(nullptr), interruptData_(nullptr), journal_(options_), isBadContext_(0),
      orientMap_(ORIENTATION_KEYS, kMapStep), alignMap_(ALIGNMENT_KEYS, kMapStep),
      mesModeMap_(MEASURE_MODE_KEYS, kMapStep), radiusMap_(RADIUS_KEYS, kMapStep), snapshot_(nullptr) {
  if (!fillAttributeMaps()) return;
  if (snapshot != nullptr && !loadFromBinary(snapshot, size)) isBadContext_ = 1;
  journal_.createContext(tolerances_.getLinearTolerance(), tolerances_.getAngularTolerance());
}

QNT3DExtContextImp::~QNT3DExtContextImp() {
  objects_.Flush(0);
  records_.clear();
  deleteMovingGeometries();
  delete snapshot_;
  resetMUC(1);
}

// ---- table primitives

bool QNT3DExtContextImp::isObjectValid(QNT3DObject h) const { return record(h) != nullptr; }

unsigned int QNT3DExtContextImp::typeOf(QNT3DObject h) const { return h <= slotCount() ? typeIndex_.typeAt(h) : 0u; }

bool QNT3DExtContextImp::isFree(QNT3DObject h) const {
  if (h == 0 || h > slotCount()) return false;
  QNT3DIntObject const* r = objects_[h - 1];
  return r == nullptr || r->getType() == 0;
}

bool QNT3DExtContextImp::holdsRecord(QNT3DObject h) {
  if (objects_[h - 1] != nullptr) return true;
  QNT3DIntObject* const fresh = records_.make();
  if (fresh == nullptr) return false;
  objects_[h - 1] = fresh;
  fresh->joinTypeIndex(&typeIndex_, h);
  return true;
}

QNT3DObject QNT3DExtContextImp::firstEmptyOtherThan(QNT3DObject h) {
  return typeIndex_.firstFree(slotCount(), h);
}

std::vector<double> QNT3DExtContextImp::parameterImage() const {
  // Sized first: a large model's image would otherwise be copied at every doubling, each time
  // into fresh pages.
  std::size_t size = 0;
  for (QNT3DObject h = 1; h <= slotCount(); ++h)
    if (QNT3DIntObject const* r = record(h)) size += 1 + r->getParamsCount();
  std::vector<double> values;
  values.reserve(size);
  for (QNT3DObject h = 1; h <= slotCount(); ++h) {
    QNT3DIntObject const* r = record(h);
    if (r == nullptr) continue;
    values.push_back(static_cast<double>(h));
    values.insert(values.end(), r->getParams(), r->getParams() + r->getParamsCount());
  }
  return values;
}

bool QNT3DExtContextImp::matchesParameterImage(std::vector<double> const& image) const {
  std::size_t at = 0;
  for (QNT3DObject h = 1; h <= slotCount(); ++h) {
    QNT3DIntObject const* r = record(h);
    if (r == nullptr) continue;
    std::size_t const count = r->getParamsCount();
    if (image.size() - at < 1 + count || image[at] != static_cast<double>(h)) return false;
    if (!std::equal(r->getParams(), r->getParams() + count, image.begin() + static_cast<std::ptrdiff_t>(at + 1)))
      return false;
    at += 1 + count;
  }
  return at == image.size();
}

QNT3DObject QNT3DExtContextImp::getEmptyObject() {
  // The hint only ever names a free slot (filling it moves the hint on); a live one is never
  // handed out, whatever happened.
  while (freeHint_ != 0) {
    QNT3DObject const h = freeHint_;
    freeHint_ = firstEmptyOtherThan(h);
    if (isFree(h)) return holdsRecord(h) ? h : 0;
  }
  QNT3DIntObject* fresh = records_.make();
  if (fresh == nullptr) return 0;
  if (!objects_.Add(fresh)) {
    records_.dropLast();
    return 0;
  }
  fresh->joinTypeIndex(&typeIndex_, slotCount());
  return slotCount();
}

void QNT3DExtContextImp::rememberEmptyObject(QNT3DObject h) {
  if (freeHint_ == 0) freeHint_ = h;
}

QNT3DObject QNT3DExtContextImp::created(QNT3DObject h, bool ok) {
  if (ok) return h;
  rememberEmptyObject(h);
  return 0;
}

unsigned int QNT3DExtContextImp::getObjectType(QNT3DObject h) { return typeOf(h); }

unsigned int QNT3DExtContextImp::getObjectArgsCount(QNT3DObject h) {
  QNT3DIntObject const* r = record(h);
  return r != nullptr ? r->getArgsCount() : 0xFFFFFFFFu;
}

QNT3DObject QNT3DExtContextImp::getObjectArg(QNT3DObject h, unsigned int index) {
  QNT3DIntObject const* r = record(h);
  return r != nullptr ? r->getArg(index) : 0u;
}

// ---- iteration

// The type index names the slots of the kinds asked for; only their records are read.
unsigned int QNT3DExtContextImp::getObjectsCount(unsigned int typeMask, unsigned int stateMask) {
  unsigned int n = 0;
  for (QNT3DObject h = firstMatchFrom(1, typeMask, stateMask); h != 0; h = firstMatchFrom(h + 1, typeMask, stateMask))
    ++n;
  return n;
}

QNT3DObject QNT3DExtContextImp::getFirstObject(unsigned int typeMask, unsigned int stateMask) {
  return firstMatchFrom(1, typeMask, stateMask);
}

QNT3DObject QNT3DExtContextImp::getNextObject(unsigned int typeMask, unsigned int stateMask, QNT3DObject h) {
  QNT3DIntObject const* current = record(h);
  if (current == nullptr || !matches(current->getType(), current->state(), typeMask, stateMask)) return 0;
  return firstMatchFrom(h + 1, typeMask, stateMask);
}

QNT3DObject QNT3DExtContextImp::firstMatchFrom(QNT3DObject h, unsigned int typeMask, unsigned int stateMask) const {
  for (QNT3DObject k = typeIndex_.firstFrom(h, slotCount(), typeMask); k != 0;
       k = typeIndex_.firstFrom(k + 1, slotCount(), typeMask)) {
    QNT3DIntObject const* r = record(k);
    if (r != nullptr && matches(r->getType(), r->state(), typeMask, stateMask)) return k;
  }
  return 0;
}

// ---- the generic creator

QNT3DObject QNT3DExtContextImp::createObject(unsigned int type, QNT3DObject handle, QNT3DObject axis,
                                             unsigned int paramCount, double const* params, unsigned int argCount,
                                             QNT3DObject const* args, unsigned int attributeCount,
                                             unsigned int const* attributes) {
  return createRecord(type, handle, axis, paramCount, params, argCount, args, attributeCount, attributes, true);
}

QNT3DObject QNT3DExtContextImp::createRecord(unsigned int type, QNT3DObject handle, QNT3DObject axis,
                                             unsigned int paramCount, double const* params, unsigned int argCount,
                                             QNT3DObject const* args, unsigned int attributeCount,
                                             unsigned int const* attributes, bool journalled) {
  // Counts beyond what any record takes can only be a mistake, and the journal statement would
  // read that much of the arrays: such a call is refused before it writes or changes anything.
  if (paramCount > kMostParameters || argCount > kMostArguments || attributeCount > kMostAttributes) return 0;
  QNT3DObject h = handle;
  if (h != 0) {
    // Only a free slot is filled: a live record would be replaced under the records that name it.
    if (!isFree(h) || !holdsRecord(h)) return 0;
    slot(h)->clearObject();
    // The hinted slot is taken now: the hint moves on, so that no later creation gets it.
    if (freeHint_ == h) freeHint_ = firstEmptyOtherThan(h);
  } else {
    h = getEmptyObject();
    if (h == 0) return 0;
  }
  if (journalled) {
    unsigned int const Vi = journal_.newIVect(attributeCount, attributes);
    unsigned int const Vh = journal_.newHVect(argCount, args);
    unsigned int const Vp = journal_.newPVect("", paramCount, params);
    journal_.newObj(type, handle, h, axis, paramCount, Vp, argCount, Vh, attributeCount, Vi);
  }
  QNT3DIntObject& r = *slot(h);
  bool ok = false;
  if (isGeometric(type)) {
    ok = createGeoObject(type, r, paramCount, params);
  } else if (isConstraint(type)) {
    ok = createConstraint(type, r, axis, paramCount, params, argCount, args, attributeCount, attributes) == 0;
  } else if (type == QNT3D_RIGID_SET) {
    ok = r.initialiseObject(QNT3D_RIGID_SET, -1, 0, nullptr, 0, nullptr, nullptr, nullptr) == 0;
    if (ok) markChanged();
  } else if (type == QNT3D_VARIABLE) {
    // Only a parameter that was given is read, as the journal writes only those.
    double const value = paramCount > 0 && params != nullptr ? params[0] : 0.0;
    ok = std::isfinite(value) && r.initialiseObject(QNT3D_VARIABLE, -1, 1, &value, 0, nullptr, nullptr, nullptr) == 0;
  } else {
    freeHint_ = h;
    return 0;
  }
  return ok ? h : 0;
}

bool QNT3DExtContextImp::createGeoObject(unsigned int type, QNT3DIntObject& record, unsigned int paramCount,
                                         double const* params) {
  if (params == nullptr) return false;
  unsigned int expected = 0;
  switch (type) {
    case QNT3D_CURVE:
    case QNT3D_SURFACE:
      if (callback_ == nullptr) return false;
      expected = 9;
      break;
    case QNT3D_POINT: expected = 3; break;
    case QNT3D_LINE:
    case QNT3D_PLANE: expected = 6; break;
    case QNT3D_CIRCLE:
    case QNT3D_CYLINDER: expected = 7; break;
    case QNT3D_SPHERE: expected = 4; break;
    default: return false;
  }
  if (paramCount != expected || !allFinite(paramCount, params) || !isSoundObject(type, params)) return false;
  // A frame without a motion would fail the build of every later solve.
  if (matches(type, QNT3D_MASK_HELP_PARAMETER_OBJECT) && !hasCurveOrSurfaceFrame(params)) return false;
  unsigned char flags[QNT3D_ATTRIBUTE_SLOTS] = {0, 0, 0, 0, 0, 0};
  unsigned int const values[QNT3D_ATTRIBUTE_SLOTS] = {0, 0, 0, 0, 0, 0};
  if (matches(type, QNT3D_MASK_ROUND)) flags[5] = 1;
  return record.initialiseObject(type, -1, paramCount, params, 0, nullptr, flags, values) == 0;
}

// Public attribute numbers 0 and 1 live in slots 1 and 0.
static unsigned int slotOfAttribute(unsigned int number) { return number < 2 ? 1 - number : number; }

int QNT3DExtContextImp::createConstraint(unsigned int type, QNT3DIntObject& record, QNT3DObject axisHandle,
                                         unsigned int paramCount, double const* params, unsigned int argCount,
                                         QNT3DObject const* args, unsigned int attributeCount,
                                         unsigned int const* attributes) {
  if (args == nullptr || paramCount > 2 || argCount > 2 || attributeCount > 5) return 1;
  int const axis = matches(typeOf(axisHandle), QNT3D_MASK_AXIS) ? static_cast<int>(axisHandle) - 1 : -1;
  double const p[2] = {paramCount > 0 && params != nullptr ? params[0] : 0.0,
                       paramCount > 1 && params != nullptr ? params[1] : 0.0};
  if (!allFinite(2, p)) return 1;
  QNT3DObject const a[2] = {argCount > 0 ? args[0] : 0u, argCount > 1 ? args[1] : 0u};
  unsigned char flags[QNT3D_ATTRIBUTE_SLOTS] = {0, 0, 0, 0, 0, 0};
  unsigned int values[QNT3D_ATTRIBUTE_SLOTS] = {0, 0, 0, 0, 0, 0};
  bool store = false;
  if (argCount == 2) {
    unsigned int const k0 = typeOf(a[0]);
    unsigned int const k1 = typeOf(a[1]);
    if (!isGeometric(k0) || !isGeometric(k1)) return 1;
    unsigned char supported[QNT3D_ATTRIBUTE_SLOTS];
    supportedSlots(type, k0, k1, supported);
    for (unsigned int i = 0; i < 5; ++i) {
      unsigned int const value = i < attributeCount && attributes != nullptr ? attributes[i] : 0u;
      unsigned int const s = slotOfAttribute(i);
      if (!supported[s]) {
        if (value != 0) return 1;
        continue;
      }
      if (value != 0 && isSupportAttribute(type, k0, k1, s, value) != 0) return 1;
      flags[s] = 1;
      values[s] = value;
    }
    bool const pointFirst = k0 == QNT3D_POINT && matches(k1, QNT3D_MASK_HELP_PARAMETER_OBJECT);
    bool const pointSecond = k1 == QNT3D_POINT && matches(k0, QNT3D_MASK_HELP_PARAMETER_OBJECT);
    switch (type) {
      case QNT3D_DISTANCE:
      case QNT3D_ANGLE:
      case QNT3D_PLANAR_ANGLE: store = params != nullptr && paramCount == 1; break;
      case QNT3D_PERPENDICULARITY:
      case QNT3D_PARALLELISM: store = params == nullptr && paramCount == 0; break;
      case QNT3D_COINCIDENCE:
        store = !(pointFirst || pointSecond) || paramCount == (matches(k0 | k1, QNT3D_CURVE) ? 1u : 2u);
        break;
      default: break;
    }
    // What the specific creators refuse is refused here too.
    if (store && !acceptsPair(type, a[0], a[1], p[0], axisHandle)) return 1;
    if (store && type == QNT3D_COINCIDENCE && (pointFirst || pointSecond)) {
      if (record.initialiseObject(type, axis, paramCount, p, argCount, a, flags, values) != 0) return 1;
      double const help[3] = {p[0], p[1], 0.0};
      record.modifyHelpPoint(pointFirst ? 1 : 0, help);
      markChanged();
      return 0;
    }
  } else if (argCount == 1 && isObjectValid(a[0])) {
    if (type != QNT3D_FIXATION && type != QNT3D_RADIUS) return 1;
    if (type == QNT3D_RADIUS ? !acceptsRadius(p[0], a[0]) : !matches(typeOf(a[0]), QNT3D_MASK_MEMBER)) return 1;
    store = true;
  }
  markChanged();
  if (!store) return 1;
  unsigned char const* f = argCount == 2 ? flags : nullptr;
  // A perpendicularity or parallelism holds its own fixed angle, which the caller gives none of,
  // as the specific creators store it; without it the build reads an angle of 0.
  if (type == QNT3D_PERPENDICULARITY || type == QNT3D_PARALLELISM) {
    double const angle[1] = {type == QNT3D_PERPENDICULARITY ? kHalfPi : 0.0};
    return record.initialiseObject(type, axis, 1, angle, argCount, a, f, values) == 0 ? 0 : 1;
  }
  return record.initialiseObject(type, axis, paramCount, p, argCount, a, f, values) == 0 ? 0 : 1;
}

// ---- specific creators

QNT3DObject QNT3DExtContextImp::createSimpleObject(QNT3DObject h, bool arraysGiven, unsigned int type,
                                                   unsigned int paramCount, double const* params) {
  bool ok = arraysGiven && allFinite(paramCount, params) && isSoundObject(type, params);
  if (ok && matches(type, QNT3D_MASK_HELP_PARAMETER_OBJECT)) ok = callback_ != nullptr && hasCurveOrSurfaceFrame(params);
  if (ok) ok = slot(h)->initialiseObject(type, -1, paramCount, params, 0, nullptr, nullptr, nullptr) == 0;
  if (ok && matches(type, QNT3D_MASK_ROUND) && !slot(h)->setAttribute(5, 0)) {
    slot(h)->clearObject();
    ok = false;
  }
  return created(h, ok);
}

QNT3DObject QNT3DExtContextImp::createPoint(double const* p) {
  QNT3DObject const h = getEmptyObject();
  if (h == 0) return 0;
  journal_.createV("QNT3DCreatePoint", h, journal_.newPVect("", 3, p));
  double params[6] = {0, 0, 0, 0, 0, 0};
  if (p != nullptr)
    for (int i = 0; i < 3; ++i) params[i] = p[i];
  return createSimpleObject(h, p != nullptr, QNT3D_POINT, 6, params);
}

static void join(double* out, double const* a, unsigned int n, double const* b = nullptr, unsigned int m = 0) {
  for (unsigned int i = 0; i < n; ++i) out[i] = a != nullptr ? a[i] : 0.0;
  for (unsigned int i = 0; i < m; ++i) out[n + i] = b != nullptr ? b[i] : 0.0;
}

QNT3DObject QNT3DExtContextImp::createVectorObject(char const* name, unsigned int type, double const* a,
                                                   double const* b) {
  QNT3DObject const h = getEmptyObject();
  if (h == 0) return 0;
  unsigned int const V1 = journal_.newPVect("_1", 3, a);
  unsigned int const V2 = journal_.newPVect("_2", 3, b);
  journal_.createVV(name, h, V1, V2);
  double params[6];
  join(params, a, 3, b, 3);
  return createSimpleObject(h, a != nullptr && b != nullptr, type, 6, params);
}

QNT3DObject QNT3DExtContextImp::createLine(double const* p, double const* direction) {
  return createVectorObject("QNT3DCreateLine", QNT3D_LINE, p, direction);
}

QNT3DObject QNT3DExtContextImp::createPlane(double const* p, double const* normal) {
  return createVectorObject("QNT3DCreatePlane", QNT3D_PLANE, p, normal);
}

QNT3DObject QNT3DExtContextImp::createFrameObject(char const* name, unsigned int type, double const* a,
                                                  double const* b, double const* c) {
  QNT3DObject const h = getEmptyObject();
  if (h == 0) return 0;
  unsigned int const V1 = journal_.newPVect("_1", 3, a);
  unsigned int const V2 = journal_.newPVect("_2", 3, b);
  unsigned int const V3 = journal_.newPVect("_3", 3, c);
  journal_.createVVV(name, h, V1, V2, V3);
  double params[9];
  join(params, a, 3, b, 3);
  join(params + 6, c, 3);
  return createSimpleObject(h, a != nullptr && b != nullptr && c != nullptr, type, 9, params);
}

QNT3DObject QNT3DExtContextImp::createCurve(double const* a, double const* b, double const* c) {
  return createFrameObject("QNT3DCreateCurve", QNT3D_CURVE, a, b, c);
}

QNT3DObject QNT3DExtContextImp::createSurface(double const* a, double const* b, double const* c) {
  return createFrameObject("QNT3DCreateSurface", QNT3D_SURFACE, a, b, c);
}

QNT3DObject QNT3DExtContextImp::createSweptSurface(double const* a, double const* b, double const* c,
                                                   double const* d) {
  QNT3DObject const h = getEmptyObject();
  if (h == 0) return 0;
  unsigned int const V1 = journal_.newPVect("_1", 3, a);
  unsigned int const V2 = journal_.newPVect("_2", 3, b);
  unsigned int const V3 = journal_.newPVect("_3", 3, c);
  unsigned int const V4 = journal_.newPVect("_4", 3, d);
  journal_.createVVVV("QNT3DCreateSweptSurface", h, V1, V2, V3, V4);
  double params[12];
  join(params, a, 3, b, 3);
  join(params + 6, c, 3, d, 3);
  bool const given = a != nullptr && b != nullptr && c != nullptr && d != nullptr;
  return createSimpleObject(h, given, QNT3D_SURFACE, 12, params);
}

QNT3DObject QNT3DExtContextImp::createAxisObject(char const* name, unsigned int type, double const* p,
                                                 double const* v, double radius) {
  QNT3DObject const h = getEmptyObject();
  if (h == 0) return 0;
  unsigned int const V1 = journal_.newPVect("_1", 3, p);
  unsigned int const V2 = journal_.newPVect("_2", 3, v);
  journal_.createVVR(name, h, V1, V2, radius);
  double params[7];
  join(params, p, 3, v, 3);
  params[6] = radius;
  return createSimpleObject(h, p != nullptr && v != nullptr, type, 7, params);
}

QNT3DObject QNT3DExtContextImp::createCircle(double const* centre, double const* normal, double radius) {
  return createAxisObject("QNT3DCreateCircle", QNT3D_CIRCLE, centre, normal, radius);
}

QNT3DObject QNT3DExtContextImp::createCylinder(double const* p, double const* axis, double radius) {
  return createAxisObject("QNT3DCreateCylinder", QNT3D_CYLINDER, p, axis, radius);
}

QNT3DObject QNT3DExtContextImp::createSphere(double const* centre, double radius) {
  QNT3DObject const h = getEmptyObject();
  if (h == 0) return 0;
  journal_.createVR("QNT3DCreateSphere", h, journal_.newPVect("", 3, centre), radius);
  double params[4];
  join(params, centre, 3);
  params[3] = radius;
  return createSimpleObject(h, centre != nullptr, QNT3D_SPHERE, 4, params);
}

QNT3DObject QNT3DExtContextImp::createFixation(QNT3DObject h) {
  // The slot is taken here, so that a refused fixation leaves it remembered as the other
  // specific creators do: the next creation takes it, as it does in a context loaded from a
  // snapshot, which holds no free slot past the last record.
  QNT3DObject const taken = getEmptyObject();
  if (taken == 0) return 0;
  // Journalled before the attempt, as the other creators are: a refused one moves the slots too.
  journal_.constraint01("QNT3DCreateFixation", taken, h);
  QNT3DObject const fixation = createRecord(QNT3D_FIXATION, taken, 0, 0, nullptr, 1, &h, 0, nullptr, false);
  if (fixation == 0) return created(taken, false);
  markChanged();
  return fixation;
}

bool QNT3DExtContextImp::acceptsPair(unsigned int type, QNT3DObject h1, QNT3DObject h2, double value,
                                     QNT3DObject axis) const {
  unsigned int const k1 = typeOf(h1);
  unsigned int const k2 = typeOf(h2);
  if (!isGeometric(k1) || !isGeometric(k2) || !pairHasClass(type, k1, k2) || !std::isfinite(value)) return false;
  if (type == QNT3D_DISTANCE && !acceptsDistance(value)) return false;
  return type != QNT3D_PLANAR_ANGLE || matches(typeOf(axis), QNT3D_MASK_AXIS);
}

bool QNT3DExtContextImp::acceptsDistance(double value) const {
  return std::isfinite(value) && value >= -tolerances_.getLinearTolerance();
}

// A positive length, as the round objects' own radii are: a radius of 0 or below held by the
// solve would leave a circle, cylinder or sphere that no creator or edit takes.
bool QNT3DExtContextImp::acceptsRadius(double value, QNT3DObject target) const {
  return matches(typeOf(target), QNT3D_MASK_ROUND) && isUsableRadius(value);
}

bool QNT3DExtContextImp::acceptsConstraintValue(QNT3DIntObject const& constraint, double value) const {
  if (constraint.getType() == QNT3D_DISTANCE) return acceptsDistance(value);
  if (constraint.getType() == QNT3D_RADIUS) return acceptsRadius(value, constraint.getArg(0));
  return true;
}

bool QNT3DExtContextImp::boundConstraintsAccept(QNT3DObject variable, double value) const {
  unsigned int const valued = QNT3D_DISTANCE | QNT3D_RADIUS;
  for (QNT3DObject k = firstMatchFrom(1, valued, 0); k != 0; k = firstMatchFrom(k + 1, valued, 0)) {
    QNT3DIntObject const* c = record(k);
    if (c->getIdxVarConstraint() == static_cast<int>(variable) && !acceptsConstraintValue(*c, value)) return false;
  }
  return true;
}

QNT3DObject QNT3DExtContextImp::createTwoObjectConstraint(QNT3DObject h, unsigned int type, QNT3DObject axis,
                                                          double value, QNT3DObject h1, QNT3DObject h2) {
  if (!acceptsPair(type, h1, h2, value, axis)) return created(h, false);
  unsigned int const k1 = typeOf(h1);
  unsigned int const k2 = typeOf(h2);
  unsigned int paramCount = 0;
  double params[2] = {0.0, 0.0};
  unsigned int slots[5] = {0, 0, 0, 0, 0};
  unsigned int slotCountToCheck = 0;
  switch (type) {
    case QNT3D_COINCIDENCE: {
      bool const point = k1 == QNT3D_POINT || k2 == QNT3D_POINT;
      unsigned int const other = k1 == QNT3D_POINT ? k2 : k1;
      if (point && other == QNT3D_SURFACE) paramCount = 2;
      if (point && other == QNT3D_CURVE) paramCount = 1;
      slots[slotCountToCheck++] = 2;
      break;
    }
    case QNT3D_DISTANCE:
      paramCount = 1;
      params[0] = value;
      for (unsigned int s = 0; s < 5; ++s) slots[slotCountToCheck++] = s;
      break;
    case QNT3D_ANGLE:
    case QNT3D_PLANAR_ANGLE:
      paramCount = 1;
      params[0] = value;
      break;
    case QNT3D_PERPENDICULARITY:
      paramCount = 1;
      params[0] = kHalfPi;
      break;
    case QNT3D_PARALLELISM:
      paramCount = 1;
      slots[slotCountToCheck++] = 2;
      break;
    case QNT3D_CONCENTRICITY:
      for (unsigned int s = 2; s < 5; ++s) slots[slotCountToCheck++] = s;
      break;
    case QNT3D_TANGENCY:
      slots[slotCountToCheck++] = 0;
      slots[slotCountToCheck++] = 1;
      break;
    default: return created(h, false);
  }
  unsigned char supported[QNT3D_ATTRIBUTE_SLOTS];
  supportedSlots(type, k1, k2, supported);
  unsigned char flags[QNT3D_ATTRIBUTE_SLOTS] = {0, 0, 0, 0, 0, 0};
  for (unsigned int k = 0; k < slotCountToCheck; ++k) flags[slots[k]] = supported[slots[k]];
  QNT3DObject const args[2] = {h1, h2};
  unsigned int const values[QNT3D_ATTRIBUTE_SLOTS] = {0, 0, 0, 0, 0, 0};
  QNT3DIntObject& r = *slot(h);
  if (r.initialiseObject(type, -1, paramCount, params, 2, args, flags, values) != 0) return created(h, false);
  if (type == QNT3D_PLANAR_ANGLE) r.setAxis(static_cast<int>(axis) - 1);
  record(h1)->resetState(QNT3D_STATE_DIAGNOSTIC_MARKS);
  record(h2)->resetState(QNT3D_STATE_DIAGNOSTIC_MARKS);
  markChanged();
  return h;
}

QNT3DObject QNT3DExtContextImp::createPairConstraint(char const* name, unsigned int type, QNT3DObject h1,
                                                     QNT3DObject h2) {
  QNT3DObject const h = getEmptyObject();
  if (h == 0) return 0;
  journal_.constraint02(name, h, h1, h2);
  return createTwoObjectConstraint(h, type, 0, 0.0, h1, h2);
}

QNT3DObject QNT3DExtContextImp::createCoincidence(QNT3DObject h1, QNT3DObject h2) {
  return createPairConstraint("QNT3DCreateCoincidence", QNT3D_COINCIDENCE, h1, h2);
}

QNT3DObject QNT3DExtContextImp::createDistance(double value, QNT3DObject h1, QNT3DObject h2) {
  QNT3DObject const h = getEmptyObject();
  if (h == 0) return 0;
  journal_.constraint12("QNT3DCreateDistance", h, value, h1, h2);
  return createTwoObjectConstraint(h, QNT3D_DISTANCE, 0, value, h1, h2);
}

QNT3DObject QNT3DExtContextImp::createAngle(unsigned int type, QNT3DObject axis, double value, QNT3DObject h1,
                                            QNT3DObject h2) {
  QNT3DObject const h = getEmptyObject();
  if (h == 0) return 0;
  // Only the two angle kinds have a statement of their own; any other type fails anyway.
  if (type == QNT3D_ANGLE) journal_.constraint12("QNT3DCreateAngle", h, value, h1, h2);
  if (type == QNT3D_PLANAR_ANGLE) journal_.constraint13("QNT3DCreatePlanarAngle", h, axis, value, h1, h2);
  if (type != QNT3D_ANGLE && type != QNT3D_PLANAR_ANGLE) return created(h, false);
  return createTwoObjectConstraint(h, type, axis, value, h1, h2);
}

QNT3DObject QNT3DExtContextImp::createPerpendicularity(QNT3DObject h1, QNT3DObject h2) {
  return createPairConstraint("QNT3DCreatePerpendicularity", QNT3D_PERPENDICULARITY, h1, h2);
}

QNT3DObject QNT3DExtContextImp::createParallelism(QNT3DObject h1, QNT3DObject h2) {
  return createPairConstraint("QNT3DCreateParallelism", QNT3D_PARALLELISM, h1, h2);
}

QNT3DObject QNT3DExtContextImp::createConcentricity(QNT3DObject h1, QNT3DObject h2) {
  return createPairConstraint("QNT3DCreateConcentricity", QNT3D_CONCENTRICITY, h1, h2);
}

QNT3DObject QNT3DExtContextImp::createTangency(QNT3DObject h1, QNT3DObject h2) {
  return createPairConstraint("QNT3DCreateTangency", QNT3D_TANGENCY, h1, h2);
}

QNT3DObject QNT3DExtContextImp::createRadius(double value, QNT3DObject target) {
  QNT3DObject const h = getEmptyObject();
  if (h == 0) return 0;
  journal_.constraint11("QNT3DCreateRadius", h, value, target);
  if (!acceptsRadius(value, target)) return created(h, false);
  if (slot(h)->initialiseObject(QNT3D_RADIUS, -1, 1, &value, 1, &target, nullptr, nullptr) != 0)
    return created(h, false);
  record(target)->resetState(QNT3D_STATE_DIAGNOSTIC_MARKS);
  markChanged();
  return h;
}

// ---- rigid sets

QNT3DObject QNT3DExtContextImp::createRigidSet(unsigned int count, QNT3DObject const* handles) {
  if (!isMemberCount(count)) return 0;
  QNT3DObject const h = getEmptyObject();
  if (h == 0) return 0;
  journal_.createByArray("QNT3DCreateRigidSet", h, count, journal_.newHVect(count, handles));
  // Members announced but not given would leave the set empty without a word.
  if (count != 0 && handles == nullptr) return created(h, false);
  if (slot(h)->initialiseObject(QNT3D_RIGID_SET, -1, 0, nullptr, 0, nullptr, nullptr, nullptr) != 0)
    return created(h, false);
  markChanged();
  if (handles != nullptr && addMembers(h, count, handles) != 0) {
    slot(h)->clearObject();
    return created(h, false);
  }
  return h;
}

bool QNT3DExtContextImp::isAncestorOrSelf(QNT3DObject candidate, QNT3DObject h) const {
  QNT3DObject current = h;
  for (unsigned int steps = 0; current != 0 && steps <= slotCount(); ++steps) {
    if (current == candidate) return true;
    QNT3DIntObject const* r = record(current);
    if (r == nullptr || r->getRSetId() < 0) return false;
    current = static_cast<QNT3DObject>(r->getRSetId());
  }
  return false;
}

unsigned int QNT3DExtContextImp::addMembers(QNT3DObject rigidSet, unsigned int count, QNT3DObject const* handles) {
  if (handles == nullptr || typeOf(rigidSet) != QNT3D_RIGID_SET || hasRepeats(count, handles)) return 1;
  for (unsigned int i = 0; i < count; ++i) {
    QNT3DIntObject const* member = record(handles[i]);
    if (member == nullptr || !matches(member->getType(), QNT3D_MASK_MEMBER) || member->getRSetId() != -1) return 1;
    // A set may not end up inside itself, directly or through the sets that hold it.
    if (member->getType() == QNT3D_RIGID_SET && isAncestorOrSelf(handles[i], rigidSet)) return 1;
  }
  if (!slot(rigidSet)->addArguments(count, handles)) return 1;
  for (unsigned int i = 0; i < count; ++i) record(handles[i])->setRSetId(static_cast<int>(rigidSet));
  return 0;
}

unsigned int QNT3DExtContextImp::addObjectsToRigidSet(QNT3DObject rigidSet, unsigned int count,
                                                      QNT3DObject const* handles) {
  if (!isMemberCount(count)) return QNT3D_ERROR;
  journal_.manipulatorByArray("QNT3DAddObjectsToRigidSet", rigidSet, count, journal_.newHVect(count, handles));
  unsigned int const result = addMembers(rigidSet, count, handles);
  if (result == 0) markChanged();
  return result;
}

unsigned int QNT3DExtContextImp::removeObjectsFromRigidSet(QNT3DObject rigidSet, unsigned int count,
                                                           QNT3DObject const* handles) {
  if (!isMemberCount(count)) return QNT3D_ERROR;
  journal_.manipulatorByArray("QNT3DRemoveObjectsFromRigidSet", rigidSet, count, journal_.newHVect(count, handles));
  if (typeOf(rigidSet) != QNT3D_RIGID_SET) return 1;
  if (handles != nullptr) {
    for (unsigned int i = 0; i < count; ++i) {
      QNT3DIntObject const* member = record(handles[i]);
      if (member == nullptr || !matches(member->getType(), QNT3D_MASK_MEMBER) ||
          member->getRSetId() != static_cast<int>(rigidSet))
        return 1;
    }
    // A member listed twice would be counted twice against the set's list of members, which
    // would then let go of members that were not listed.
    if (hasRepeats(count, handles)) return 1;
    for (unsigned int i = 0; i < count; ++i) record(handles[i])->setRSetId(-1);
    slot(rigidSet)->removeArguments(count, handles);
  }
  markChanged();
  return 0;
}

int QNT3DExtContextImp::getAPIParentOfRigidSet(QNT3DObject h) const {
  QNT3DIntObject const* current = record(h);
  if (current == nullptr) return -1;
  QNT3DObject top = h;
  for (unsigned int steps = 0; current->getRSetId() != -1; ++steps) {
    if (steps >= slotCount()) return -1;
    QNT3DObject const parent = static_cast<QNT3DObject>(current->getRSetId());
    if (typeOf(parent) != QNT3D_RIGID_SET) return -1;
    top = parent;
    current = record(parent);
  }
  return static_cast<int>(top);
}

int QNT3DExtContextImp::getParentOfRigidSet(QNT3DObject h) const {
  int const top = getAPIParentOfRigidSet(h);
  return top < 0 ? -1 : record(static_cast<QNT3DObject>(top))->getId();
}

QNT3DObject QNT3DExtContextImp::getTopParentRigidSet(QNT3DObject h) {
  int const top = getAPIParentOfRigidSet(h);
  return top < 0 ? 0u : static_cast<QNT3DObject>(top);
}

// ---- variables and white boxes

QNT3DVariable QNT3DExtContextImp::createVariable(double value) {
  QNT3DObject const h = getEmptyObject();
  if (h == 0) return 0;
  journal_.createR("QNT3DCreateVariable", h, value);
  if (!std::isfinite(value)) return created(h, false);
  return created(h, slot(h)->initialiseObject(QNT3D_VARIABLE, -1, 1, &value, 0, nullptr, nullptr, nullptr) == 0);
}

unsigned int QNT3DExtContextImp::fixVariable(QNT3DVariable h, unsigned int flag) {
  journal_.manipulator03("QNT3DFixVariable", h, flag);
  if (typeOf(h) != QNT3D_VARIABLE) return QNT3D_INVALID_OBJECT;
  // Any non-zero flag fixes: a snapshot keeps the flag as one bit, and a narrowing cast would
  // free a variable fixed with 256.
  record(h)->setFixed(flag != 0 ? 1 : 0);
  // A fixed or freed variable takes freedom from the model or gives it: a diagnosis must see it.
  markChanged();
  return QNT3D_OK;
}

unsigned int QNT3DExtContextImp::isVariableFixed(QNT3DVariable h, unsigned char* flag) {
  if (flag == nullptr) return QNT3D_ERROR;
  if (typeOf(h) != QNT3D_VARIABLE) return QNT3D_INVALID_OBJECT;
  *flag = record(h)->getFixed();
  return QNT3D_OK;
}

unsigned int QNT3DExtContextImp::setConstraintParameter(QNT3DObject constraint, QNT3DVariable variable) {
  journal_.manipulator01("QNT3DSetConstraintParameter", constraint, variable);
  QNT3DIntObject* c = record(constraint);
  QNT3DIntObject const* v = record(variable);
  if (c == nullptr || v == nullptr || v->getType() != QNT3D_VARIABLE || !isConstraint(c->getType()) ||
      c->getParamsCount() == 0 || holdsFixedAngle(c->getType()))
    return QNT3D_ERROR;
  double value = 0.0;
  if (!v->getParam(0, value) || !acceptsConstraintValue(*c, value) || !c->setParam(0, value)) return QNT3D_ERROR;
  c->setIdxVarConstraint(static_cast<int>(variable));
  markChanged();
  return QNT3D_OK;
}

QNT3DVariable QNT3DExtContextImp::getConstraintParameterVariable(QNT3DObject constraint) {
  QNT3DIntObject const* c = record(constraint);
  if (c == nullptr || !isConstraint(c->getType()) || c->getParamsCount() == 0 || c->getIdxVarConstraint() <= 0)
    return 0;
  return static_cast<QNT3DVariable>(c->getIdxVarConstraint());
}

QNT3DObject QNT3DExtContextImp::createWhiteBoxEquation(unsigned int count, QNT3DVariable const* variables,
                                                       char const* text) {
  // Its unknowns are distinct variables: a longer list can only be a count beyond the caller's
  // array, which neither the journal nor the check of repeats may read.
  if (!isMemberCount(count)) return 0;
  QNT3DObject const h = getEmptyObject();
  if (h == 0) return 0;
  journal_.createVIS("QNT3DCreateWhiteBoxEquation", h, journal_.newVVect(count, variables), count, text);
  if (count == 0 || variables == nullptr || text == nullptr) return created(h, false);
  // A variable listed twice would be two formula variables of one unknown, which the built
  // geometry takes only while the context holds as many variables as the list has entries.
  if (hasRepeats(count, variables)) return created(h, false);
  // The equation's unknowns are variables; any other record would be read as one.
  for (unsigned int i = 0; i < count; ++i)
    if (typeOf(variables[i]) != QNT3D_VARIABLE) return created(h, false);
  QNT3DIntObject& r = *slot(h);
  if (r.initialiseObject(QNT3D_WHITE_BOX, -1, 0, nullptr, count, variables, nullptr, nullptr) != 0)
    return created(h, false);
  r.setEqString(QNTString(text));
  // An equation takes freedom from its variables, as a constraint does.
  markChanged();
  return h;
}

char const* QNT3DExtContextImp::getWhiteBox(QNT3DObject h) {
  return typeOf(h) == QNT3D_WHITE_BOX ? record(h)->getEqString().c_str() : nullptr;
}

unsigned int QNT3DExtContextImp::modifyWhiteBox(QNT3DObject h, char const* text) {
  journal_.modifyWhiteBox("QNT3DModifyWhiteBox", h, text);
  if (text == nullptr) return QNT3D_ERROR;
  if (typeOf(h) != QNT3D_WHITE_BOX) return QNT3D_INVALID_OBJECT;
  record(h)->setEqString(QNTString(text));
  return QNT3D_OK;
}

// ---- removal

unsigned int QNT3DExtContextImp::removeObject(QNT3DObject h) {
  journal_.addAs_1h("QNT3DRemoveObject", h);
  QNT3DIntObject* r = record(h);
  if (r == nullptr) return QNT3D_INVALID_OBJECT;
  unsigned int const type = r->getType();
  QNT3DObject const parent = r->getRSetId() > 0 ? static_cast<QNT3DObject>(r->getRSetId()) : 0u;
  r->clearObject();
  // A removed member leaves its set's list too, which the next record given its handle would
  // otherwise join there.
  if (typeOf(parent) == QNT3D_RIGID_SET) slot(parent)->removeArguments(1, &h);
  rememberEmptyObject(h);
  removeDependants(h, type);
  markChanged();
  return QNT3D_OK;
}

// The types of the records that can name a record of the type: constraints name geometric
// objects, fixations and members name rigid sets; a variable is looked for in every record.
// Nothing names any other record, whose removal then reads no other record.
unsigned int QNT3DExtContextImp::namingTypes(unsigned int type) {
  if (isGeometric(type)) return QNT3D_MASK_CONSTRAINT;
  if (type == QNT3D_RIGID_SET) return QNT3D_FIXATION | QNT3D_MASK_MEMBER;
  return type == QNT3D_VARIABLE ? ~0u : 0u;
}

// What named the removed record goes with it or lets go of it: constraints on a removed object,
// planar angles about it, fixations of a removed rigid set and white boxes over a removed
// variable are cleared, so that the next record given the freed handle does not take its place
// in them (their slots are found by the free-slot scan); members of a removed set and
// constraints bound to a removed variable are set free.
void QNT3DExtContextImp::removeDependants(QNT3DObject h, unsigned int type) {
  int const index = static_cast<int>(h) - 1;
  unsigned int const namers = namingTypes(type);
  for (QNT3DObject k = firstMatchFrom(1, namers, 0); k != 0; k = firstMatchFrom(k + 1, namers, 0)) {
    QNT3DIntObject* r = record(k);
    unsigned int const t = r->getType();
    bool const namesIt = r->getArg(0) == h || r->getArg(1) == h;
    if (isGeometric(type) && isConstraint(t) && (namesIt || (t == QNT3D_PLANAR_ANGLE && r->getAxis() == index))) {
      r->clearObject();
      continue;
    }
    if (isGeometric(type) && isConstraint(t) && r->getAxis() == index) r->setAxis(-1);
    if (type == QNT3D_RIGID_SET && t == QNT3D_FIXATION && r->getArg(0) == h) {
      r->clearObject();
      continue;
    }
    if (type == QNT3D_RIGID_SET && matches(t, QNT3D_MASK_MEMBER) && r->getRSetId() == static_cast<int>(h))
      r->setRSetId(-1);
    if (type == QNT3D_VARIABLE && t == QNT3D_WHITE_BOX && takesVariable(*r, h)) {
      r->clearObject();
      continue;
    }
    if (type == QNT3D_VARIABLE && r->getIdxVarConstraint() == static_cast<int>(h)) r->setIdxVarConstraint(-1);
  }
}

// ---- states, solving

unsigned int QNT3DExtContextImp::getObjectState(QNT3DObject h) {
  QNT3DIntObject const* r = record(h);
  return r != nullptr ? r->state() : 0u;
}

QNT3DInterruptProc QNT3DExtContextImp::setInterruptProc(QNT3DInterruptProc procedure, void* userData) {
  QNT3DInterruptProc const previous = interrupt_;
  interrupt_ = procedure;
  interruptData_ = userData;
  return previous;
}
