#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "context/QNT3DBinaryStorage.h"
#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DIntObject.h"
#include "context/QNT3DTypeBits.h"
#include "support/CountedBytes.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Context = std::unique_ptr<QNT3DExtContextImp>;

Bytes snapshotOf(QNT3DExtContextImp& ctx) {
  unsigned int size = 0;
  unsigned char const* data = ctx.getBinaryData(&size);
  EXPECT_NE(data, nullptr);
  return data != nullptr ? Bytes(data, data + size) : Bytes();
}

Context load(Bytes const& bytes, double linear = 1e-3, double angular = 1e-5) {
  return Context(QNT3DCreateExtContextImp(bytes.data(), static_cast<unsigned int>(bytes.size()), linear, angular));
}

void putWord(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// Everything a snapshot keeps of a record, compared field by field.
void expectSameRecord(QNT3DIntObject const& a, QNT3DIntObject const& b) {
  EXPECT_EQ(a.getType(), b.getType());
  EXPECT_EQ(a.getId(), b.getId());
  EXPECT_EQ(a.getRSetId(), b.getRSetId());
  EXPECT_EQ(a.getAPIId(), b.getAPIId());
  EXPECT_EQ(a.getCirclePlaneId(), b.getCirclePlaneId());
  EXPECT_EQ(a.getFixed(), b.getFixed());
  EXPECT_EQ(a.getAlreadyPerpendecular(), b.getAlreadyPerpendecular());
  EXPECT_EQ(a.getAxisIsNeeded(), b.getAxisIsNeeded());
  EXPECT_STREQ(a.getEqString().c_str(), b.getEqString().c_str());
  ASSERT_EQ(a.getParamsCount(), b.getParamsCount());
  for (unsigned int i = 0; i < a.getParamsCount(); ++i) EXPECT_EQ(a.getParams()[i], b.getParams()[i]);
  ASSERT_EQ(a.getArgsCount(), b.getArgsCount());
  for (unsigned int i = 0; i < a.getArgsCount(); ++i) EXPECT_EQ(a.getArg(i), b.getArg(i));
  EXPECT_EQ(a.getAttributesCount(), b.getAttributesCount());
  for (unsigned int s = 0; s < QNT3D_ATTRIBUTE_SLOTS; ++s) EXPECT_EQ(a.getAttribute(s), b.getAttribute(s));
  if (matches(a.getType(), QNT3D_MASK_CONSTRAINT)) {
    EXPECT_EQ(a.getAxis(), b.getAxis());
    EXPECT_EQ(a.getIdxVarConstraint(), b.getIdxVarConstraint());
    EXPECT_EQ(a.getHelpPointsCount(), b.getHelpPointsCount());
    for (unsigned int i = 0; i < 2; ++i) {
      EXPECT_EQ(a.getUseHP(i), b.getUseHP(i));
      for (int c = 0; c < 3; ++c) EXPECT_EQ(a.getStoredHelpPoint(i).getCoord(c), b.getStoredHelpPoint(i).getCoord(c));
    }
  }
}

TEST(ContextSnapshotLayout, AnEmptyContextIsThirtyTwoGoldenBytes) {
  Context ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
  Bytes const golden = {'Q',  'N',  'T',  '3',  0xAA, 0x28, 0x00, 0x02, 0x2D, 0x43, 0x1C,
                        0xEB, 0xE2, 0x36, 0x1A, 0x3F, 0x8D, 0xED, 0xB5, 0xA0, 0xF7, 0xC6,
                        0xB0, 0x3E, 0,    0,    0,    0,    0,    0,    0,    0};
  EXPECT_EQ(snapshotOf(*ctx), golden);
  EXPECT_EQ(ctx->getBinaryData(nullptr), nullptr);
}

TEST(ContextSnapshotLayout, APointEntryIsItsHandleHeaderAndParameters) {
  Context ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
  double const p[3] = {2.5, 0.0, 0.0};
  QNT3DObject const h = ctx->createPoint(p);
  ASSERT_EQ(h, 1u);
  Bytes const bytes = snapshotOf(*ctx);
  // hint 0, count 1; handle 1, type 1, id -1, RSetId -1, APIId 0, circlePlaneId -1, six
  // parameters, attribute count 0
  Bytes golden(bytes.begin(), bytes.begin() + 24);
  golden.insert(golden.end(), {0, 0, 0, 0, 1, 0, 0, 0});
  Bytes const words[] = {{1, 0, 0, 0}, {1, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF},
                         {0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF}, {6, 0, 0, 0}};
  for (Bytes const& w : words) golden.insert(golden.end(), w.begin(), w.end());
  golden.insert(golden.end(), {0, 0, 0, 0, 0, 0, 0x04, 0x40});
  golden.insert(golden.end(), 40, 0);
  golden.insert(golden.end(), {0, 0, 0, 0});
  EXPECT_EQ(bytes, golden);
}

struct Scene {
  Context ctx{QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6)};
  QNT3DObject point, line, circle, rigid, var, distance, tangency, whiteBox;
  Scene() {
    double const o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, z[3] = {0, 0, 1}, p[3] = {1, 2, 3};
    point = ctx->createPoint(p);
    line = ctx->createLine(o, x);
    circle = ctx->createCircle(o, z, 2.0);
    QNT3DObject const members[2] = {point, line};
    rigid = ctx->createRigidSet(2, members);
    var = ctx->createVariable(4.5);
    ctx->fixVariable(var, 1);
    distance = ctx->createDistance(3.0, point, circle);
    ctx->setConstraintParameter(distance, var);
    tangency = ctx->createTangency(line, circle);
    double const hp[3] = {7, 8, 9};
    ctx->modifyHelpPoint(tangency, 0, hp);
    whiteBox = ctx->createWhiteBoxEquation(1, &var, "x = 2");
    ctx->setObjectID(point, 42);
  }
};

TEST(ContextSnapshotRoundTrip, EveryRecordComesBackAtItsHandle) {
  Scene s;
  for (QNT3DObject h : {s.point, s.line, s.circle, s.rigid, s.var, s.distance, s.tangency, s.whiteBox})
    ASSERT_NE(h, 0u);
  Bytes const bytes = snapshotOf(*s.ctx);
  Context back = load(bytes);
  ASSERT_EQ(back->isBadContext(), 0);
  EXPECT_EQ(back->getLinearTolerance(), 1e-4);
  EXPECT_EQ(back->getAngularTolerance(), 1e-6);
  ASSERT_EQ(back->getObjectsCount(0xFFFFFFFF, 0), s.ctx->getObjectsCount(0xFFFFFFFF, 0));
  for (QNT3DObject h = 1; h <= 8; ++h) {
    SCOPED_TRACE(h);
    ASSERT_NE(back->record(h), nullptr);
    expectSameRecord(*s.ctx->record(h), *back->record(h));
  }
  EXPECT_EQ(snapshotOf(*back), bytes);
}

TEST(ContextSnapshotRoundTrip, TheRadiusModeOfARoundObjectSurvives) {
  Scene s;
  int const before = s.ctx->record(s.circle)->getAttribute(5);
  unsigned int const flipped = before == 1 ? 0u : 1u;
  ASSERT_EQ(s.ctx->setObjectAttribute(s.circle, 5, flipped), 0u);
  Context back = load(snapshotOf(*s.ctx));
  EXPECT_EQ(back->getObjectAttribute(s.circle, 5), flipped);
}

TEST(ContextSnapshotRoundTrip, ARemovedSlotStaysEmptyAndTheHintIsReused) {
  Context ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
  double const p[3] = {0, 0, 0};
  for (int i = 0; i < 4; ++i) ASSERT_EQ(ctx->createPoint(p), QNT3DObject(i + 1));
  ASSERT_EQ(ctx->removeObject(3), 0u);
  Context back = load(snapshotOf(*ctx));
  ASSERT_EQ(back->isBadContext(), 0);
  EXPECT_EQ(back->getObjectsCount(0xFFFFFFFF, 0), 3u);
  EXPECT_FALSE(back->isObjectValid(3));
  EXPECT_TRUE(back->isObjectValid(4));
  EXPECT_EQ(back->createPoint(p), 3u);
}

// Removals and refusals that leave free slots at the end of the table, which the snapshot does
// not store: the loaded context hands out the handles the original does, in the same order.
TEST(ContextSnapshotRoundTrip, TheNextCreationsTakeTheHandlesTheyTookBefore) {
  using Build = void (*)(QNT3DExtContextImp&);
  struct Case {
    char const* name;
    Build build;
  };
  static double const p[3] = {0, 0, 0};
  Case const cases[] = {
      {"the last two removed, the last first",
       [](QNT3DExtContextImp& c) {
         for (int i = 0; i < 4; ++i) c.createPoint(p);
         c.removeObject(4);
         c.removeObject(3);
       }},
      {"a removed object whose constraint goes with it",
       [](QNT3DExtContextImp& c) {
         QNT3DObject const a = c.createPoint(p);
         QNT3DObject const b = c.createPoint(p);
         c.createDistance(1.0, a, b);
         c.removeObject(b);
       }},
      {"a refused fixation",
       [](QNT3DExtContextImp& c) {
         QNT3DObject const a = c.createPoint(p);
         c.createFixation(a + 5);
       }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Context ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
    c.build(*ctx);
    Bytes const bytes = snapshotOf(*ctx);
    Context back = load(bytes);
    ASSERT_EQ(back->isBadContext(), 0);
    EXPECT_EQ(snapshotOf(*back), bytes);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(back->createPoint(p), ctx->createPoint(p));
  }
}

// Any non-zero flag fixes a variable, and the snapshot, which keeps the flag as one bit, reads
// it back as the context answers it.
TEST(ContextSnapshotRoundTrip, AVariableFixedWithAnyFlagStaysFixed) {
  for (unsigned int flag : {1u, 2u, 256u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(flag);
    Context ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
    QNT3DVariable const v = ctx->createVariable(2.0);
    ASSERT_EQ(ctx->fixVariable(v, flag), 0u);
    Context back = load(snapshotOf(*ctx));
    unsigned char before = 7, after = 7;
    ASSERT_EQ(ctx->isVariableFixed(v, &before), 0u);
    ASSERT_EQ(back->isVariableFixed(v, &after), 0u);
    EXPECT_EQ(before, 1u);
    EXPECT_EQ(after, 1u);
  }
}

TEST(ContextSnapshotRoundTrip, TheSnapshotStaysUntilTheNextOne) {
  Scene s;
  unsigned int size = 0;
  unsigned char const* first = s.ctx->getBinaryData(&size);
  Bytes const copy(first, first + size);
  Context back = load(copy);
  EXPECT_EQ(Bytes(first, first + size), copy);
}

// A stream written by an older system: the header word of a distance constraint differs only in
// the fields that its version has.
TEST(ContextSnapshotVersions, OlderConstraintRecordsReadWithoutTheirNewerFields) {
  Context ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
  double const o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
  ctx->createPlane(o, z);
  ctx->createPlane(o, z);
  // The constraint entry follows the two planes; it has no help point and ends in six
  // attribute flags and values.
  size_t const entry = snapshotOf(*ctx).size();
  size_t const objectEntry = (entry - 32) / 2;
  QNT3DObject const d = ctx->createParallelism(1, 2);
  ASSERT_EQ(ctx->record(d)->getAttribute(5), -1);
  Bytes const now = snapshotOf(*ctx);
  ASSERT_EQ(now[entry], 3u);
  ASSERT_EQ(now[entry + 4 + 16 + 8], 0u);
  ASSERT_NE(now[now.size() - 34], 0u);
  size_t const idxVar = entry + 4 + 16 + 4 + 4 + 4 + 1 + 1;
  struct Case {
    uint32_t version;
    bool dropVariableLink;
    bool fiveSlots;
  };
  Case const cases[] = {{0x01042372, true, true}, {0x010524F8, false, true}, {0x01052500, false, false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.version);
    Bytes old = now;
    putWord(old, 4, c.version);
    size_t const attributes = old.size() - 4 * 6 - 6;
    if (c.fiveSlots) {
      // the sixth value, then the sixth flag
      old.erase(old.end() - 4, old.end());
      old.erase(old.begin() + attributes + 5);
    }
    if (c.dropVariableLink) old.erase(old.begin() + idxVar, old.begin() + idxVar + 4);
    // Objects of those streams carry no attributes: the planes lose their attribute count.
    if (c.fiveSlots)
      for (size_t end : {entry, entry - objectEntry}) old.erase(old.begin() + end - 4, old.begin() + end);
    Context back = load(old);
    ASSERT_EQ(back->isBadContext(), 0);
    ASSERT_NE(back->record(d), nullptr);
    for (QNT3DObject h = 1; h <= 3; ++h) expectSameRecord(*ctx->record(h), *back->record(h));
  }
}

// Objects of streams with five attribute slots carry no attributes, so no radius mode: a round
// one comes back with the fixed radius its creator gives it, and solves.
TEST(ContextSnapshotVersions, OlderRoundObjectsComeBackAsTheirCreatorsMakeThem) {
  using Make = QNT3DObject (*)(QNT3DExtContextImp&);
  static double const o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
  Make const kinds[] = {
      [](QNT3DExtContextImp& c) { return c.createCircle(o, z, 2.0); },
      [](QNT3DExtContextImp& c) { return c.createCylinder(o, z, 2.0); },
      [](QNT3DExtContextImp& c) { return c.createSphere(o, 2.0); },
  };
  for (Make make : kinds)
    for (uint32_t version : {0x01042372u, 0x010524F8u}) {
      Context ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
      QNT3DObject const h = make(*ctx);
      SCOPED_TRACE(ctx->getObjectType(h));
      SCOPED_TRACE(version);
      Bytes old = snapshotOf(*ctx);
      putWord(old, 4, version);
      // The only entry ends in its attribute count, six flags and six values.
      old.resize(old.size() - 4 - 6 - 24);
      Context back = load(old);
      ASSERT_EQ(back->isBadContext(), 0);
      expectSameRecord(*ctx->record(h), *back->record(h));
      EXPECT_EQ(back->applyChanges(), 0u);
    }
}

TEST(ContextSnapshotFailures, ABadStreamGivesAnEmptyBadContextOnTheFactoryTolerances) {
  Scene s;
  Bytes const good = snapshotOf(*s.ctx);
  Bytes badMagic = good;
  badMagic[3] = '4';
  Bytes newer = good;
  putWord(newer, 4, 0x020028AB);
  Bytes truncated(good.begin(), good.end() - 1);
  Bytes hugeCount = good;
  putWord(hugeCount, 28, 0x7FFFFFFF);
  Bytes zeroHandle = good;
  putWord(zeroHandle, 32, 0);
  Bytes hugeHandle = good;
  putWord(hugeHandle, 32, 0xFFFFFFF0);
  Bytes unknownType = good;
  putWord(unknownType, 36, 0x3);
  Bytes const cases[] = {badMagic, newer, truncated, hugeCount, zeroHandle, hugeHandle, unknownType, Bytes(4, 'Q')};
  for (Bytes const& bytes : cases) {
    Context back = load(bytes, 1e-3, 1e-5);
    EXPECT_EQ(back->isBadContext(), 1);
    EXPECT_EQ(back->getObjectsCount(0xFFFFFFFF, 0), 0u);
    EXPECT_EQ(back->getLinearTolerance(), 1e-3);
    EXPECT_EQ(back->getAngularTolerance(), 1e-5);
    double const p[3] = {0, 0, 0};
    EXPECT_EQ(back->createPoint(p), 1u);
  }
}

// Fields that no record of a context can hold, each written over a good snapshot: the load fails
// as a whole instead of leaving a record that every later call reads.
TEST(ContextSnapshotFailures, AFieldNoRecordHoldsFailsTheLoad) {
  Context ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
  // Each number that a case replaces is found by its value, which no other field holds.
  double const o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1}, at[3] = {11.5, 0, 0};
  QNT3DObject const a = ctx->createLine(at, x);
  QNT3DObject const b = ctx->createLine(o, y);
  QNT3DObject const axis = ctx->createPlane(o, z);
  QNT3DObject const circle = ctx->createCircle(o, z, 2.0);
  ASSERT_NE(ctx->createVariable(12.5), 0u);
  // The constraint group comes last: the angle's entry starts where this snapshot ends.
  size_t const angleEntry = snapshotOf(*ctx).size();
  ASSERT_NE(ctx->createAngle(QNT3D_PLANAR_ANGLE, axis, 0.375, a, b), 0u);
  QNT3DObject const tangency = ctx->createTangency(b, circle);
  double const help[3] = {13.5, 2, 0};
  ASSERT_EQ(ctx->modifyHelpPoint(tangency, 1, help), 0u);
  Bytes const good = snapshotOf(*ctx);
  ASSERT_EQ(load(good)->isBadContext(), 0);
  auto const placeOf = [&good](double value) {
    Bytes pattern(8);
    std::memcpy(pattern.data(), &value, 8);
    auto const found = std::search(good.begin(), good.end(), pattern.begin(), pattern.end());
    EXPECT_NE(found, good.end());
    return static_cast<size_t>(found - good.begin());
  };
  // A word, or the bits of a double, written over the field at a place.
  struct Case {
    char const* name;
    size_t at;
    unsigned int width;
    uint64_t bits;
  };
  size_t const axisWord = angleEntry + 4 + 16;
  ASSERT_EQ(good[axisWord], axis - 1);
  Case const cases[] = {
      {"an axis whose handle is no number", axisWord, 4, 0x7FFFFFFF},
      {"a NaN coordinate of a line", placeOf(11.5), 8, 0x7FF8000000000000},
      {"an infinite variable", placeOf(12.5), 8, 0x7FF0000000000000},
      {"an angle of minus infinity", placeOf(0.375), 8, 0xFFF0000000000000},
      {"a NaN help point", placeOf(13.5), 8, 0x7FF0000000000001},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = good;
    for (unsigned int i = 0; i < c.width; ++i) bytes[c.at + i] = static_cast<unsigned char>(c.bits >> (8 * i));
    Context back = load(bytes);
    EXPECT_EQ(back->isBadContext(), 1);
    EXPECT_EQ(back->getObjectsCount(0xFFFFFFFF, 0), 0u);
  }
}

TEST(ContextSnapshotFailures, TwoEntriesAtOneHandleFailTheLoad) {
  Context ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
  double const p[3] = {0, 0, 0};
  ctx->createPoint(p);
  ctx->createPoint(p);
  Bytes bytes = snapshotOf(*ctx);
  putWord(bytes, 32 + 80, 1);
  EXPECT_EQ(load(bytes)->isBadContext(), 1);
}

TEST(ContextSnapshotFailures, AHintOnALiveRecordIsDropped) {
  Context ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
  double const p[3] = {0, 0, 0};
  ctx->createPoint(p);
  Bytes bytes = snapshotOf(*ctx);
  putWord(bytes, 24, 1);
  Context back = load(bytes);
  ASSERT_EQ(back->isBadContext(), 0);
  EXPECT_EQ(back->createPoint(p), 2u);
  EXPECT_TRUE(back->isObjectValid(1));
}

// A snapshot of a hundred points (about 8 KB) whose last entry names the largest handle the
// reader accepts (16 per byte of snapshot, and 65,536 more): the slots that no entry names take
// no record, so the load costs a pointer a slot at most, not a record a slot, and is quick.
TEST(ContextSnapshotFailures, AFarHandleCostsItsSlotsNotARecordEach) {
  Context ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
  unsigned int const points = 100;
  for (unsigned int i = 0; i < points; ++i) {
    double const p[3] = {double(i), 0, 0};
    ctx->createPoint(p);
  }
  Bytes bytes = snapshotOf(*ctx);
  size_t const entry = (bytes.size() - 32) / points;
  QNT3DObject const far = static_cast<QNT3DObject>(16 * bytes.size() + 65536);
  putWord(bytes, bytes.size() - entry, far);
  Context back;
  unsigned long allocated = 0;
  auto const start = std::chrono::steady_clock::now();
  {
    CountedBytes counted;
    back = load(bytes);
    allocated = CountedBytes::bytes;
  }
  double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(back->isBadContext(), 0);
  EXPECT_LT(seconds, 0.25);
  EXPECT_LT(allocated, 2 * sizeof(void*) * far + 4096 * points);
  EXPECT_EQ(back->getObjectsCount(0xFFFFFFFF, 0), points);
  EXPECT_EQ(back->getObjectType(far), QNT3D_POINT);
  EXPECT_EQ(back->getObjectType(points), 0u);
  EXPECT_EQ(back->getObjectType(far - 1), 0u);
  // A slot that no entry named is as free as any other: the generic creator fills it, and
  // the next creation goes past the far record.
  double const p[3] = {7, 0, 0};
  EXPECT_EQ(back->createObject(QNT3D_POINT, 5000, 0, 3, p, 0, nullptr, 0, nullptr), 5000u);
  EXPECT_EQ(back->createPoint(p), far + 1);
  EXPECT_EQ(back->removeObject(far), 0u);
  EXPECT_EQ(back->createPoint(p), far);
  EXPECT_EQ(back->createPoint(p), points);
}

}  // namespace
