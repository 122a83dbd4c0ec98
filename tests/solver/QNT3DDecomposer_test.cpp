/*
 * Exercises the part list and the record list of the decomposer base class through a small
 * subclass that fills both by hand. The fixture builds three parts joined by three records, and
 * the lookups are checked against positions in that list. The last test hands over a real geometry
 * instead and checks the single copy that takes the place of the hand-made parts.
 */
#include "solver/QNT3DDecomposer.h"

#include <gtest/gtest.h>

#include "DecomposerTestSupport.h"

namespace {

using Ints = std::vector<int>;
typedef QNT3DDecomposer::ArtPoint ArtPoint;

// The base with hand-made parts and records.
class RecordedDecomposer : public QNT3DDecomposer {
public:
  int decompose() override { return ifNotDecomposed(); }
  int resolve(QNT3DSolution*, QNT3DSolution&) override { return 1; }

  // A part whose rigid sets carry the given global indices.
  void addPart(QNT3DGeometryCM const& like, Ints const& globals) {
    // The new part borrows only tolerances and options from the given geometry, none of its
    // content. Its sets are numbered by position, so {7, 8} makes set 0 with global index 7 and
    // set 1 with global index 8.
    QNT3DGeometryCM* part = new QNT3DGeometryCM(like.getTolerances(), like.getContextOptions());
    for (int g : globals) part->addRigidSet()->setIdxGlobal(g);
    addGeometry(part);
  }
  void addRecord(ArtPoint record) { artPoints().push_back(record); }
};

class DecomposerBase : public ::testing::Test {
protected:
  // Parts 0 {r7, r8}, 1 {r8, r9}, 2 {r9}; records (0, 1) at r8, (1, 2) at r9, (0, 2) at r7
  // in part 0 and r9 in part 2.
  void SetUp() override {
    decomposer_.addPart(model_.geometry, {7, 8});
    decomposer_.addPart(model_.geometry, {8, 9});
    decomposer_.addPart(model_.geometry, {9});
    // The last two numbers are positions inside the two parts, not global indices: {0, 1, 1, 0}
    // joins set 1 of part 0 to set 0 of part 1, and both carry global index 8.
    decomposer_.addRecord({0, 1, 1, 0});
    decomposer_.addRecord({1, 2, 1, 0});
    decomposer_.addRecord({0, 2, 0, 0});
  }
  // Part -1 matches every record and a null start means the beginning, so k further steps reach
  // record k, or null once the list has run out.
  ArtPoint const* record(unsigned int k) const {
    ArtPoint const* p = decomposer_.GetArtPoint(-1, nullptr, 0, 1);
    for (unsigned int i = 0; i < k && p != nullptr; ++i) p = decomposer_.GetArtPoint(-1, p, 0, 1);
    return p;
  }

  DecomposerGeometry model_;
  RecordedDecomposer decomposer_;
};

TEST_F(DecomposerBase, EmptyDecomposerAnswersNothing) {
  RecordedDecomposer empty;
  EXPECT_EQ(empty.getNbOfGeometries(), 0u);
  EXPECT_EQ(empty.getGeometries(), nullptr);
  EXPECT_EQ(empty.GetArtPoint(-1, nullptr, 0, 1), nullptr);
  EXPECT_EQ(empty.GetRSidx(0, 0), -1);
  EXPECT_EQ(empty.decompose(), 1) << "no geometry to copy";
  EXPECT_EQ(empty.clear_decomposer(), 1);
}

TEST_F(DecomposerBase, WalksTheRecordsBothWays) {
  ASSERT_EQ(decomposer_.getNbOfArtPoints(), 3u);
  ArtPoint const* first = decomposer_.GetArtPoint(-1, nullptr, 0, 1);
  ArtPoint const* last = decomposer_.GetArtPoint(-1, nullptr, 0, -1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(first->geometryB, 1);
  EXPECT_EQ(last->geometryB, 2);
  EXPECT_EQ(last->rigidSetA, 0);
  EXPECT_EQ(record(1)->geometryA, 1);
  EXPECT_EQ(record(3), nullptr);
  EXPECT_EQ(decomposer_.GetArtPoint(-1, last, 0, -1), record(1));
  EXPECT_EQ(decomposer_.GetArtPoint(-1, first, 0, -1), nullptr);
  // Its values equal those of the first record, but its address is not in the list, so a start
  // record is recognised by identity and not by content.
  ArtPoint const foreign = {0, 1, 1, 0};
  EXPECT_EQ(decomposer_.GetArtPoint(-1, &foreign, 0, 1), nullptr);
}

TEST_F(DecomposerBase, MatchesPartsOrGlobalRigidSets) {
  EXPECT_EQ(decomposer_.GetArtPoint(2, nullptr, 0, 1), record(1));
  EXPECT_EQ(decomposer_.GetArtPoint(2, record(1), 0, 1), record(2));
  // Record 1 joins parts 1 and 2, so the search for part 0 passes over it.
  EXPECT_EQ(decomposer_.GetArtPoint(0, record(0), 0, 1), record(2));
  EXPECT_EQ(decomposer_.GetArtPoint(5, nullptr, 0, 1), nullptr);
  // By rigid set: either side of a record may name it.
  EXPECT_EQ(decomposer_.GetNextArtPointbyRS(9, nullptr), record(1));
  EXPECT_EQ(decomposer_.GetNextArtPointbyRS(9, record(1)), record(2));
  EXPECT_EQ(decomposer_.GetNextArtPointbyRS(8, record(0)), nullptr);
  EXPECT_EQ(decomposer_.GetNextArtPointbyRS(7, nullptr), record(2));
  EXPECT_EQ(decomposer_.GetNextArtPointbyRS(2, nullptr), nullptr) << "a part number is no rigid set";
  // Part and position translate to a global index; a position or a part out of range gives -1.
  EXPECT_EQ(decomposer_.GetRSidx(1, 1), 9);
  EXPECT_EQ(decomposer_.GetRSidx(2, 1), -1);
  EXPECT_EQ(decomposer_.GetRSidx(3, 0), -1);
}

TEST_F(DecomposerBase, NotDecomposedIsOneCopyWithOwnPositions) {
  int const a = model_.point(model_.rigidSet(true));
  int const b = model_.point(model_.rigidSet());
  model_.distance(a, b);
  // These indices differ from the positions, so finding 0 and 1 in the copy shows that it was
  // numbered afresh.
  model_.geometry.getRigidSet(1)->setIdxGlobal(40);
  model_.geometry.getObjectInt(1)->setIdxGlobal(41);
  model_.geometry.getConstraintInt(0)->setIdxGlobal(42);
  decomposer_.setGeometry(&model_.geometry);
  ASSERT_EQ(decomposer_.ifNotDecomposed(), 0);
  ASSERT_EQ(decomposer_.getNbOfGeometries(), 1u);
  EXPECT_EQ(decomposer_.getNbOfArtPoints(), 0u);
  QNT3DGeometryCM const& copy = *decomposer_.getGeometries()[0];
  EXPECT_NE(&copy, &model_.geometry);
  EXPECT_EQ(rigidSetOrigins(copy), Ints({0, 1}));
  EXPECT_EQ(objectOrigins(copy), Ints({0, 1}));
  EXPECT_EQ(constraintOrigins(copy), Ints({0}));
  // The copied constraint must refer to the copy's own object, not to the one in the source
  // geometry.
  EXPECT_EQ(copy.getConstraintInt(0)->getArgInt(1), copy.getObjectInt(1));
  EXPECT_TRUE(copy.getRigidSet(0)->isFixed());
}

}  // namespace
