// Constraints between two objects through the public functions, over every pair of object
// kinds: a creator takes exactly the pairs that some internal class handles, and refuses the
// others with handle 0, so that nothing is read past an object's own unknowns when solving.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DPublicAPIExt.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DGeometryExt.h"

namespace {

enum Kind { P = 1, L, Pl, Cu, Su, Ci, Cy, Sp };
char const* const kNames[] = {"", "point", "line", "plane", "curve", "surface", "circle", "cylinder", "sphere"};

// The caller's curve is the local x axis and its surface the local plane z = 0, unbounded.
int freeForm(void*, unsigned int, int request, void* data, void*) {
  void** pointers = static_cast<void**>(data);
  if (request == 13 || request == 42) {
    for (int k = 0; k < (request == 42 ? 2 : 1); ++k) {
      static_cast<double*>(pointers[0])[k] = -1e3;
      static_cast<double*>(pointers[1])[k] = 1e3;
      static_cast<int*>(pointers[2])[k] = 0;
    }
    return 0;
  }
  double const* t = static_cast<double const*>(pointers[0]);
  double* out = static_cast<double*>(pointers[1]);
  // Point, then derivatives: of a curve (t, 0, 0), (1, 0, 0); of a surface (u, v, 0), d/du, d/dv.
  // A curve's request gives one parameter, a surface's two.
  bool const curve = request <= 12;
  double values[24] = {t[0], curve ? 0.0 : t[1], 0, 1, 0, 0, 0, curve ? 0.0 : 1.0, 0};
  if (request == 0 || request == 17) {
    for (int k = 0; k < (curve ? 12 : 24); ++k) out[k] = values[k];
  } else if (request >= 1 && request <= 12) {
    out[0] = values[request - 1];
  } else if (request >= 18 && request <= 41) {
    out[0] = values[request - 18];
  } else {
    return 1;
  }
  return 0;
}

struct Scene {
  QNT3DContext ctx = QNT3DCreateContext(1e-4, 1e-6);
  Scene() { ctx->setCB(freeForm, nullptr); }
  ~Scene() { QNT3DRemoveContext(ctx); }
  Scene(Scene const&) = delete;
  Scene& operator=(Scene const&) = delete;

  // An object of the kind; `second` turns its direction, so that a pair starts at about 60
  // degrees, neither parallel nor perpendicular.
  QNT3DObject make(Kind kind, bool second) {
    double const at[3] = {second ? 3.0 : 0.0, 0.5, 0.25};
    double const d[3] = {second ? 0.3 : 1.0, second ? 1.0 : 0.2, second ? 0.2 : 0.1};
    double const y[3] = {-d[1], d[0], 0};
    switch (kind) {
      case P: return QNT3DCreatePoint(ctx, at);
      case L: return QNT3DCreateLine(ctx, at, d);
      case Pl: return QNT3DCreatePlane(ctx, at, d);
      case Cu: return ctx->createCurve(at, d, y);
      case Su: return ctx->createSurface(at, d, y);
      case Ci: return QNT3DCreateCircle(ctx, at, d, 1.0);
      case Cy: return QNT3DCreateCylinder(ctx, at, d, 0.5);
      case Sp: return QNT3DCreateSphere(ctx, at, 1.0);
    }
    return 0;
  }
  // Whether the records convert into an internal geometry: every constraint found its class.
  bool converts() {
    auto& imp = *static_cast<QNT3DExtContextImp*>(ctx);
    QNT3DGeometryExt external(imp.getTolerances(), imp.getContextOptions());
    QNT3DGeometryCM internal(imp.getTolerances(), imp.getContextOptions());
    return imp.createGeometry(external, 1, 4, 16) && external.getCMGeometry(internal, 0, 0);
  }
  std::vector<double> params(QNT3DObject h) {
    std::vector<double> all(ctx->getObjectParamsCount(h));
    for (unsigned int i = 0; i < all.size(); ++i) EXPECT_EQ(QNT3DGetObjectParamValue(ctx, h, i, &all[i]), 0u);
    return all;
  }
};

bool hasDirection(Kind k) { return k == L || k == Pl || k == Ci || k == Cy; }

double cosine(std::vector<double> const& a, std::vector<double> const& b) {
  double const dot = a[3] * b[3] + a[4] * b[4] + a[5] * b[5];
  double const na = std::sqrt(a[3] * a[3] + a[4] * a[4] + a[5] * a[5]);
  double const nb = std::sqrt(b[3] * b[3] + b[4] * b[4] + b[5] * b[5]);
  return dot / (na * nb);
}

// A perpendicularity works on the directions of its two arguments: only lines, planes (their
// normals), circles (normals) and cylinders (axes) have one. Those pairs solve to a right
// angle; every other pair is refused, and the two objects stay where they were.
TEST(KindPairs, APerpendicularityTakesTwoObjectsWithDirectionsAndSolvesThem) {
  for (int a = P; a <= Sp; ++a)
    for (int b = a; b <= Sp; ++b) {
      Kind const ka = Kind(a), kb = Kind(b);
      SCOPED_TRACE(std::string(kNames[a]) + "-" + kNames[b]);
      Scene s;
      QNT3DObject const first = s.make(ka, false);
      QNT3DObject const second = s.make(kb, true);
      ASSERT_NE(first, 0u);
      ASSERT_NE(second, 0u);
      std::vector<double> const before1 = s.params(first), before2 = s.params(second);
      QNT3DObject const right = QNT3DCreatePerpendicularity(s.ctx, first, second);
      if (hasDirection(ka) && hasDirection(kb)) {
        ASSERT_NE(right, 0u);
        ASSERT_EQ(QNT3DApplyChanges(s.ctx), 0u);
        EXPECT_LT(std::fabs(cosine(s.params(first), s.params(second))), 1e-5);
      } else {
        EXPECT_EQ(right, 0u);
        EXPECT_EQ(s.ctx->getObjectsCount(0xFFFFFFFFu, 0), 2u);
        EXPECT_EQ(QNT3DApplyChanges(s.ctx), 0u);
        EXPECT_EQ(s.params(first), before1);
        EXPECT_EQ(s.params(second), before2);
      }
    }
}

// Which two-object creators take a pair of kinds, as the internal classes exist: d distance,
// c coincidence, o concentricity, t tangency, a the angles (angle, planar angle,
// perpendicularity, parallelism). Whatever a creator takes converts into the internal geometry.
TEST(KindPairs, EveryCreatorTakesExactlyThePairsThatHaveAnInternalClass) {
  struct Case {
    Kind a, b;
    char const* takes;
  };
  Case const cases[] = {
      {P, P, "dco"},    {P, L, "dco"},     {P, Pl, "dc"},    {P, Cu, "c"},      {P, Su, "c"},     {P, Ci, "dco"},
      {P, Cy, "dco"},   {P, Sp, "dco"},    {L, L, "dcoa"},   {L, Pl, "dca"},    {L, Cu, "t"},     {L, Su, "t"},
      {L, Ci, "dota"},  {L, Cy, "dcota"},  {L, Sp, "dot"},   {Pl, Pl, "dca"},   {Pl, Cu, "t"},    {Pl, Su, "t"},
      {Pl, Ci, "dcta"}, {Pl, Cy, "dta"},   {Pl, Sp, "dt"},   {Cu, Cu, "t"},     {Cu, Su, "t"},    {Cu, Ci, "t"},
      {Cu, Cy, "t"},    {Cu, Sp, "t"},     {Su, Su, "t"},    {Su, Ci, "t"},     {Su, Cy, "t"},    {Su, Sp, "t"},
      {Ci, Ci, "dcota"}, {Ci, Cy, "dcota"}, {Ci, Sp, "dcot"}, {Cy, Cy, "dcota"}, {Cy, Sp, "dot"}, {Sp, Sp, "dcot"},
  };
  ASSERT_EQ(sizeof cases / sizeof cases[0], 36u);
  typedef QNT3DContext Ctx;
  typedef QNT3DObject Obj;
  struct Creator {
    char letter;
    char const* name;
    Obj (*create)(Ctx, Obj, Obj, Obj axis);
  };
  Creator const creators[] = {
      {'d', "distance", [](Ctx c, Obj x, Obj y, Obj) { return QNT3DCreateDistance(c, 0.5, x, y); }},
      {'c', "coincidence", [](Ctx c, Obj x, Obj y, Obj) { return QNT3DCreateCoincidence(c, x, y); }},
      {'o', "concentricity", [](Ctx c, Obj x, Obj y, Obj) { return QNT3DCreateConcentricity(c, x, y); }},
      {'t', "tangency", [](Ctx c, Obj x, Obj y, Obj) { return QNT3DCreateTangency(c, x, y); }},
      {'a', "angle", [](Ctx c, Obj x, Obj y, Obj) { return QNT3DCreateAngle(c, 1.0, x, y); }},
      {'a', "planar angle", [](Ctx c, Obj x, Obj y, Obj axis) { return QNT3DCreatePlanarAngle(c, axis, 1.0, x, y); }},
      {'a', "perpendicularity", [](Ctx c, Obj x, Obj y, Obj) { return QNT3DCreatePerpendicularity(c, x, y); }},
      {'a', "parallelism", [](Ctx c, Obj x, Obj y, Obj) { return QNT3DCreateParallelism(c, x, y); }},
  };
  for (Case const& pair : cases)
    for (Creator const& creator : creators)
      for (bool reversed : {false, true}) {
        SCOPED_TRACE(std::string(creator.name) + " " + kNames[reversed ? pair.b : pair.a] + "-" +
                     kNames[reversed ? pair.a : pair.b]);
        Scene s;
        QNT3DObject const x = s.make(pair.a, false);
        QNT3DObject const y = s.make(pair.b, true);
        double const o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
        QNT3DObject const axis = QNT3DCreateLine(s.ctx, o, z);
        QNT3DObject const made = reversed ? creator.create(s.ctx, y, x, axis) : creator.create(s.ctx, x, y, axis);
        bool const takes = std::string(pair.takes).find(creator.letter) != std::string::npos;
        EXPECT_EQ(made != 0, takes);
        if (made == 0) continue;
        EXPECT_TRUE(s.converts());
        // Solved too, so that the sanitizers see every class at work on its own kinds.
        QNT3DApplyChanges(s.ctx);
      }
}

// A snapshot is not judged by kinds: a perpendicularity whose first line was turned into a point
// reaches the conversion, which finds no class for it, so the apply fails cleanly and moves
// nothing.
TEST(KindPairs, ARecordThatNoClassTakesFailsTheApplyAndMovesNothing) {
  Scene s;
  QNT3DObject const first = s.make(L, false);
  QNT3DObject const second = s.make(L, true);
  ASSERT_NE(QNT3DCreatePerpendicularity(s.ctx, first, second), 0u);
  unsigned int size = 0;
  unsigned char const* data = s.ctx->getBinaryData(&size);
  ASSERT_NE(data, nullptr);
  std::vector<unsigned char> bytes(data, data + size);
  unsigned int const typeOfFirst = 36;  // header, then the first entry's handle
  ASSERT_EQ(bytes[typeOfFirst], 0x2);
  bytes[typeOfFirst] = 0x1;
  std::unique_ptr<QNT3DExtContextImp> back(
      QNT3DCreateExtContextImp(bytes.data(), static_cast<unsigned int>(bytes.size()), 1e-4, 1e-6));
  ASSERT_EQ(back->isBadContext(), 0);
  ASSERT_EQ(back->getObjectType(first), 0x1u);
  std::vector<double> before(6), after(6);
  for (unsigned int i = 0; i < 6; ++i) back->getObjectParamValue(second, i, &before[i]);
  EXPECT_EQ(back->applyChanges(), 1u);
  for (unsigned int i = 0; i < 6; ++i) back->getObjectParamValue(second, i, &after[i]);
  EXPECT_EQ(after, before);
}

}  // namespace
