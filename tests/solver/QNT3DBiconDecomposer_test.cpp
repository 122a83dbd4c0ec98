/*
 * Splits small models of rigid sets joined by constraints into parts that meet in a shared rigid
 * set, and glues solved parts back into one solution. Parts are compared with the model through
 * the source indices of their copies, and joints through records that name two parts and the place
 * of the shared rigid set in both. The gluing tests play the solver: they write motions into the
 * solutions of the parts, which resolve then merges. The moving tests add a list of moved items
 * that is tied to the fixed rigid sets and so changes the split. A decomposition has to come
 * before parts, records or resolve can be used.
 */
#include "solver/QNT3DBiconDecomposer.h"

#include <gtest/gtest.h>

#include "DecomposerTestSupport.h"
#include "foundation/CVectorImp_int.h"
#include "model/QNT3DIntVariable.h"
#include "solver/QNT3DSolution.h"

namespace {

typedef QNT3DGeomConstraint C;
typedef QNT3DDecomposer::ArtPoint ArtPoint;
using Ints = std::vector<int>;

class BiconDecomposer : public ::testing::Test {
protected:
  // Hands the model over again on every call, so a test can change model_ and split it anew. The
  // result is 0 on success and 1 on refusal.
  int decompose() {
    decomposer_.setGeometry(&model_.geometry);
    return decomposer_.decompose();
  }
  // The index is not checked here, so tests assert the number of parts first. A later
  // decomposition replaces the parts, so the reference must not be kept across one.
  QNT3DGeometryCM const& part(unsigned int i) const { return *decomposer_.getGeometries()[i]; }
  // The records in order, each as {A, B, rigid set in A, rigid set in B}.
  std::vector<Ints> records() const {
    // A null record starts the walk, the previous record yields the next one, and a null result
    // ends it. The order matters to the tests, because it is the order in which parts are glued.
    std::vector<Ints> all;
    for (ArtPoint const* p = decomposer_.GetArtPoint(-1, nullptr, 0, 1); p != nullptr;
         p = decomposer_.GetArtPoint(-1, p, 0, 1))
      all.push_back({p->geometryA, p->geometryB, p->rigidSetA, p->rigidSetB});
    return all;
  }
  // n rigid sets, each with one point; a distance between the points of k and k + 1.
  void chain(int n) {
    // On an empty model this makes the numbers coincide: point k lies in rigid set k, and distance
    // k joins k and k + 1. The expected index lists below rely on that.
    for (int k = 0; k < n; ++k) model_.point(model_.rigidSet(), k);
    for (int k = 0; k + 1 < n; ++k) model_.distance(k, k + 1);
  }
  Ints labels(int& components, int& articulations) {
    decomposer_.setGeometry(&model_.geometry);
    // The labels start at 7, a value the small models do not expect, so an entry left unwritten
    // shows up in the comparison.
    Ints result(model_.geometry.getNbOfConstraints(), 7);
    EXPECT_EQ(decomposer_.findBiconnectedComponents(components, articulations, result.data(), nullptr), 0);
    return result;
  }

  DecomposerGeometry model_;
  QNT3DBiconDecomposer decomposer_;
};

// Distances 0 and 1 meet only in rigid set 1, which is therefore copied into both parts. The
// record {0, 1, 1, 0} says that parts 0 and 1 share it: it is at position 1 of {0, 1} and at
// position 0 of {1, 2}.
TEST_F(BiconDecomposer, ChainOfThreeSharesTheMiddleRigidSet) {
  chain(3);
  ASSERT_EQ(decompose(), 0);
  ASSERT_EQ(decomposer_.getNbOfGeometries(), 2u);
  EXPECT_EQ(rigidSetOrigins(part(0)), Ints({0, 1}));
  EXPECT_EQ(rigidSetOrigins(part(1)), Ints({1, 2}));
  EXPECT_EQ(objectOrigins(part(0)), Ints({0, 1}));
  EXPECT_EQ(objectOrigins(part(1)), Ints({1, 2}));
  EXPECT_EQ(constraintOrigins(part(1)), Ints({1}));
  EXPECT_TRUE(boundToOwnCopies(part(0), model_.geometry));
  EXPECT_TRUE(boundToOwnCopies(part(1), model_.geometry));
  EXPECT_EQ(records(), std::vector<Ints>({{0, 1, 1, 0}}));
  EXPECT_EQ(part(0).getTolerances().getAdditionalCoef(), 0.01);
  EXPECT_EQ(part(1).getRigidSet(0)->getNbOfObjects(), 1u);
}

// The third distance closes a ring, so taking out one rigid set no longer separates the others.
// With a single part there is nothing to glue and no record.
TEST_F(BiconDecomposer, TriangleIsOneComponent) {
  chain(3);
  model_.distance(2, 0);
  ASSERT_EQ(decompose(), 0);
  ASSERT_EQ(decomposer_.getNbOfGeometries(), 1u);
  EXPECT_EQ(rigidSetOrigins(part(0)), Ints({0, 1, 2}));
  EXPECT_EQ(constraintOrigins(part(0)), Ints({0, 1, 2}));
  EXPECT_EQ(records(), std::vector<Ints>());
}

TEST_F(BiconDecomposer, FreeRadiusAtTheArticulationMergesTheComponents) {
  for (bool freeRadius : {false, true}) {
    DecomposerGeometry model;
    for (int k = 0; k < 3; ++k) model.rigidSet();
    int const a = model.point(0);
    // Both constraints use this circle of the middle rigid set. A free radius is an unknown they
    // share, so they have to be solved together and one part is expected; with a given radius the
    // middle rigid set splits them into two.
    int const circle = freeRadius ? model.freeCircle(1) : model.object(QNT3DGeomObject::OBJ_INT_CIRCLE, 1);
    int const b = model.point(2);
    model.constrain(C::CON_POINT_CIRCLE_DISTANCE, a, circle);
    model.constrain(C::CON_POINT_CIRCLE_DISTANCE, b, circle);
    QNT3DBiconDecomposer decomposer;
    decomposer.setGeometry(&model.geometry);
    ASSERT_EQ(decomposer.decompose(), 0);
    EXPECT_EQ(decomposer.getNbOfGeometries(), freeRadius ? 1u : 2u) << freeRadius;
  }
}

TEST_F(BiconDecomposer, ConstraintsInsideOneRigidSetJoinTheFirstComponentThere) {
  chain(3);
  int const second = model_.point(2);
  model_.distance(2, second);  // inside rigid set 2: joins the component of distance 1
  int const alone = model_.rigidSet();
  model_.distance(model_.point(alone), model_.point(alone));  // a component of its own
  int components = 0;
  int articulations = 0;
  // Constraints 0 and 1 are the chain, 2 joins the label of 1 because rigid set 2 is already in
  // that component, and 3 opens label 2 in a rigid set nothing else touches. The one articulation
  // is rigid set 1.
  EXPECT_EQ(labels(components, articulations), Ints({0, 1, 1, 2}));
  EXPECT_EQ(components, 3);
  EXPECT_EQ(articulations, 1);
  ASSERT_EQ(decompose(), 0);
  ASSERT_EQ(decomposer_.getNbOfGeometries(), 3u);
  EXPECT_EQ(objectOrigins(part(1)), Ints({1, 2, 3}));
  EXPECT_EQ(rigidSetOrigins(part(2)), Ints({alone}));
  EXPECT_EQ(objectOrigins(part(2)), Ints({4, 5}));
}

TEST_F(BiconDecomposer, ABoundVariableOrASmallGeometryKeepsTheWhole) {
  chain(3);
  // This global index must not leak into the part: the origins checked below are still 0, 1, 2,
  // the positions in the model.
  model_.geometry.getRigidSet(0)->setIdxGlobal(9);
  QNT3DIntVariable* variable = model_.geometry.addVariable(1.0, 0);
  model_.geometry.getConstraintInt(1)->setVariable(0, variable);
  // Starts as true so that the false expected below proves that the call wrote it. Declining to
  // split is not an error, hence the result 0.
  bool split = true;
  decomposer_.setGeometry(&model_.geometry);
  EXPECT_EQ(decomposer_.totalSTUB(split), 0);
  EXPECT_FALSE(split);
  ASSERT_EQ(decompose(), 0);
  ASSERT_EQ(decomposer_.getNbOfGeometries(), 1u);
  EXPECT_EQ(rigidSetOrigins(part(0)), Ints({0, 1, 2}));
  // The constraint has to point at the part's own copy of the variable, not at the variable of the
  // model.
  EXPECT_EQ(part(0).getConstraintInt(1)->getVariable(0), part(0).getVariable(0));
  int components = 0;
  int articulations = 0;
  Ints out(2);
  // Asked directly for components, the decomposer refuses a geometry it would not split, whereas
  // decompose returns it whole.
  EXPECT_EQ(decomposer_.findBiconnectedComponents(components, articulations, out.data(), nullptr), 1);

  QNT3DBiconDecomposer none;
  EXPECT_EQ(none.totalSTUB(split), 1);
  EXPECT_EQ(none.decompose(), 1);
}

TEST_F(BiconDecomposer, LongChainsAndRingsNeedNoCallStack) {
  int const n = 100000;
  chain(n);
  int components = 0;
  int articulations = 0;
  Ints const found = labels(components, articulations);
  // A chain of n rigid sets has n - 1 distances, a component apiece, and n - 2 inner rigid sets
  // that are articulations.
  EXPECT_EQ(components, n - 1);
  EXPECT_EQ(articulations, n - 2);
  bool dense = true;
  // Label k belongs to distance k, although QNT3DBiconnectedSearch by itself numbers a path from
  // its far end.
  for (int k = 0; k + 1 < n; ++k) dense = dense && found[static_cast<unsigned int>(k)] == k;
  EXPECT_TRUE(dense) << "labels follow the constraints";
  // One more distance turns the chain into a ring, so the n - 1 components collapse into a single
  // part with n rigid sets and n constraints.
  model_.distance(n - 1, 0);
  ASSERT_EQ(decompose(), 0);
  ASSERT_EQ(decomposer_.getNbOfGeometries(), 1u);
  EXPECT_EQ(part(0).getNbOfRigidSets(), static_cast<unsigned int>(n));
  EXPECT_EQ(part(0).getNbOfConstraints(), static_cast<unsigned int>(n));
}

TEST_F(BiconDecomposer, RecordsRunFromTheCentreOrFromTheFixedPart) {
  chain(5);  // four components in a path, one record per inner rigid set
  ASSERT_EQ(decompose(), 0);
  // The parts are {0, 1}, {1, 2}, {2, 3} and {3, 4}. The walk starts at part 1, the lower of the
  // two middle ones, and the first part of a record is reached before the second. In {1, 0, 0, 1}
  // rigid set 1 is at position 0 of part 1 and at position 1 of part 0.
  EXPECT_EQ(records(), std::vector<Ints>({{1, 0, 0, 1}, {1, 2, 1, 0}, {2, 3, 1, 0}}));
  // Rigid set 4 lies only in part 3, so the walk now starts there and runs down to part 0. Gluing
  // outward from the fixed part means that it need not be moved.
  model_.geometry.getRigidSet(4)->setFixed(1);
  ASSERT_EQ(decompose(), 0);
  EXPECT_EQ(records(), std::vector<Ints>({{3, 2, 0, 1}, {2, 1, 0, 1}, {1, 0, 0, 1}}));
}

TEST_F(BiconDecomposer, StarOfComponentsIsWalkedFromItsMiddle) {
  int const hub = model_.rigidSet();
  int const centre = model_.point(hub);
  // Four parts share the hub, which is at position 0 in all of them. Three records are enough to
  // link them, where recording every pair would give six and close cycles.
  for (int k = 0; k < 4; ++k) model_.distance(centre, model_.point(model_.rigidSet()));
  ASSERT_EQ(decompose(), 0);
  ASSERT_EQ(decomposer_.getNbOfGeometries(), 4u);
  // The hub is registered in parts 0 to 3 one after the other: a path of parts.
  EXPECT_EQ(records(), std::vector<Ints>({{1, 0, 0, 0}, {1, 2, 0, 0}, {2, 3, 0, 0}}));
  // A path of four parts has two middle ones, 1 and 2; the lower is the one reported.
  std::vector<int> const centres = decomposer_.findCentralVertexes();
  EXPECT_EQ(centres, Ints({1}));
}

TEST_F(BiconDecomposer, PartsMeetingTwiceCannotBeOrdered) {
  // Distance 2 lies inside rigid set 2 and joins part 1, but its axis lies in rigid set 0 of
  // part 0: the two parts share two rigid sets and gluing along both would be contradictory.
  chain(3);
  int const inside = model_.point(2);
  int const axis = model_.line(0);
  model_.constrain(C::CON_POINT_POINT_DISTANCE, 2, inside, 1.0, axis);
  // One record stands for rigid set 1, shared through the chain, the other for rigid set 0,
  // reached through the axis. Two links between the same two parts form a cycle, so there is no
  // order to glue in.
  EXPECT_EQ(decompose(), 1);
  EXPECT_EQ(decomposer_.getNbOfGeometries(), 2u) << "the parts stay until the next decomposition";
  EXPECT_EQ(decomposer_.getNbOfArtPoints(), 2u);
}

// Checks how resolve carries motions from parts to the whole: the copies of a shared rigid set may
// have moved differently, and one part is shifted to make them agree.
class Gluing : public BiconDecomposer {
protected:
  // Rigid sets 0-1-2 in a chain, parts {0, 1} and {1, 2}.
  void SetUp() override {
    chain(3);
    // Constraint 2 runs beside distance 1 between the same points, so it adds no part. Its help
    // point has x = 1.0 so that a test can see it move.
    model_.constrain(C::CON_POINT_POINT_DISTANCE, 2, 1)->help[0] = 1.0;
  }
  // Stands in for the solver. Rigid set 1 is at position 1 in part 0 and at position 0 in part 1,
  // so shared0 and shared1 are its two motions; end1 moves rigid set 2. Rigid set 0 keeps the
  // identity from Init.
  void solveParts(Math3Vector const& shared0, Math3Vector const& shared1, Math3Vector const& end1) {
    ASSERT_EQ(decompose(), 0);
    ASSERT_EQ(decomposer_.getNbOfGeometries(), 2u);
    for (unsigned int k = 0; k < 2; ++k) parts_[k].Init(&part(k));
    parts_[0][1].setVector(shared0);
    parts_[1][0].setVector(shared1);
    parts_[1][1].setVector(end1);
  }
  static Math3Vector shift(double x, double y, double z) { return Math3Vector(x, y, z); }
  Math3Vector result(unsigned int r) const { return whole_[r].getVector(); }

  QNT3DSolution parts_[2];
  QNT3DSolution whole_;
};

TEST_F(Gluing, FreePartFollowsTheSharedRigidSet) {
  model_.geometry.getRigidSet(0)->setFixed(1);
  solveParts(shift(1.0, 0.0, 0.0), shift(0.0, 2.0, 0.0), shift(0.0, 3.0, 0.0));
  ASSERT_EQ(decomposer_.resolve(parts_, whole_), 0);
  ASSERT_EQ(whole_.getNbTransfo(), 3u);
  EXPECT_TRUE(result(0).isNull());
  EXPECT_EQ(result(1), shift(1.0, 0.0, 0.0));
  // Part 1 is shifted by the difference of the two shared motions, (1, 0, 0) - (0, 2, 0) = (1, -2,
  // 0). Rigid set 2 thus goes from (0, 3, 0) to (1, 1, 0).
  EXPECT_EQ(result(2), shift(1.0, 1.0, 0.0));
  // The help point of the moved part's constraint moves with it.
  ASSERT_NE(whole_.GetHelpPoint(2), nullptr);
  // The same shift of (1, -2, 0) takes x from 1.0 to 2.0 and y from 0.0 to -2.0.
  EXPECT_EQ(whole_.GetHelpPoint(2)->first[0], 2.0);
  EXPECT_EQ(whole_.GetHelpPoint(2)->first[1], -2.0);
  EXPECT_EQ(whole_[2].getName(), model_.geometry.getRigidSet(2)->name());
}

TEST_F(Gluing, FixedPartIsNeverMoved) {
  model_.geometry.getRigidSet(2)->setFixed(1);
  solveParts(shift(1.0, 0.0, 0.0), shift(0.0, 2.0, 0.0), Math3Vector(0.0));
  ASSERT_EQ(decomposer_.resolve(parts_, whole_), 0);
  EXPECT_EQ(result(1), shift(0.0, 2.0, 0.0));
  EXPECT_TRUE(result(2).isNull());
  // Here part 1 holds the fixed rigid set, so part 0 gives way by (0, 2, 0) - (1, 0, 0) = (-1, 2,
  // 0), although it has the lower index.
  EXPECT_EQ(result(0), shift(-1.0, 2.0, 0.0));
}

TEST_F(Gluing, TwoFixedPartsStayAsTheyAre) {
  model_.geometry.getRigidSet(0)->setFixed(1);
  model_.geometry.getRigidSet(2)->setFixed(1);
  // Both parts are anchored, so neither may be shifted and the two motions of rigid set 1 stay
  // different.
  solveParts(shift(1.0, 0.0, 0.0), shift(0.0, 2.0, 0.0), Math3Vector(0.0));
  ASSERT_EQ(decomposer_.resolve(parts_, whole_), 0);
  EXPECT_EQ(result(1), shift(0.0, 2.0, 0.0)) << "the later part's copy wins";
  EXPECT_TRUE(result(0).isNull());
}

TEST_F(Gluing, UnnamedMotionsAreNamedAfterTheirGlobalIndex) {
  // Extends the chain to rigid sets 3 and 4: the new points get the indices 3 and 4, so the second
  // round can hang on the point made by the first.
  for (int k = 0; k < 2; ++k) model_.distance(2 + k, model_.point(model_.rigidSet()));
  model_.geometry.getRigidSet(4)->setName("");
  ASSERT_EQ(decompose(), 0);
  ASSERT_EQ(decomposer_.getNbOfGeometries(), 4u);
  QNT3DSolution parts[4];
  for (unsigned int k = 0; k < 4; ++k) parts[k].Init(&part(k));
  ASSERT_EQ(decomposer_.resolve(parts, whole_), 0);
  // The number in the name is the index in the whole geometry plus one, 4 + 1 = 5, and not a
  // position within the part.
  EXPECT_EQ(whole_[4].getName(), "t5");
  EXPECT_EQ(whole_[3].getName(), model_.geometry.getRigidSet(3)->name());
}

TEST_F(Gluing, FreeParametersComeFromTheirPart) {
  DecomposerGeometry model;
  for (int k = 0; k < 3; ++k) model.rigidSet();
  int const a = model.point(0);
  int const circle = model.freeCircle(1);
  int const b = model.point(2);
  model.distance(a, model.point(1));
  model.distance(b, model.point(1));
  model.constrain(C::CON_POINT_CIRCLE_DISTANCE, b, circle);
  QNT3DBiconDecomposer decomposer;
  decomposer.setGeometry(&model.geometry);
  ASSERT_EQ(decomposer.decompose(), 0);
  ASSERT_EQ(decomposer.getNbOfGeometries(), 1u) << "the free radius merges both sides";
  QNT3DSolution single;
  single.Init(decomposer.getGeometries()[0]);
  QNT3DGeometryCM const& only = *decomposer.getGeometries()[0];
  // Objects may be ordered differently in a part than in the model, so the circle is looked up by
  // its global index. The value must come back under the model's own index.
  for (unsigned int o = 0; o < only.getNbOfObjects(); ++o)
    if (only.getObjectInt(o)->idxGlobal() == circle) single.getParamsOfObject(o)[0] = 7.0;
  ASSERT_EQ(decomposer.resolve(&single, whole_), 0);
  EXPECT_EQ(whole_.getParamsOfObject(static_cast<unsigned int>(circle))[0], 7.0);
}

TEST_F(Gluing, RefusesMissingInputs) {
  EXPECT_EQ(decomposer_.resolve(parts_, whole_), 1) << "no geometry";
  solveParts(shift(0.0, 0.0, 0.0), shift(0.0, 0.0, 0.0), shift(0.0, 0.0, 0.0));
  EXPECT_EQ(decomposer_.resolve(nullptr, whole_), 1);
}

// Runs the decomposer in moving mode, where the moved items and the fixed rigid sets have to end
// up in the same part.
class MovingMode : public BiconDecomposer {
protected:
  // Rigid sets 0 (fixed) - 1 - 2 - 3 in a chain.
  void SetUp() override {
    chain(4);
    model_.geometry.getRigidSet(0)->setFixed(1);
    decomposer_.setMUC(1);
    // The decomposer works with the list behind this address, so items added or flushed later in a
    // test take effect without another call.
    decomposer_.setMovingObjects(&items_);
  }
  // Numbers below the object count name objects, and the object count plus r names rigid set r.
  // With four points, 3 is a point and 4 + 3 is rigid set 3.
  CVectorImp_int items_{4, 4, 1};
};

TEST_F(MovingMode, SplitsOnlyWithMovedItemsAndFixedRigidSets) {
  bool split = true;
  decomposer_.setGeometry(&model_.geometry);
  EXPECT_EQ(decomposer_.totalSTUB(split), 0);
  EXPECT_FALSE(split) << "no moved item";
  items_.Add(3);
  EXPECT_EQ(decomposer_.totalSTUB(split), 0);
  EXPECT_TRUE(split);
  // Each condition is broken on its own and restored before the next, so a false result has one
  // cause.
  model_.geometry.getRigidSet(2)->setNumberFixedObjects(1);
  EXPECT_EQ(decomposer_.totalSTUB(split), 0);
  EXPECT_FALSE(split) << "a fixed object in a free rigid set";
  model_.geometry.getRigidSet(2)->setNumberFixedObjects(0);
  model_.geometry.getRigidSet(0)->setFixed(0);
  EXPECT_EQ(decomposer_.totalSTUB(split), 0);
  EXPECT_FALSE(split) << "nothing fixed";
}

TEST_F(MovingMode, VirtualEdgesTieTheMovedItemsToTheFixedRigidSets) {
  items_.Add(4 + 3);  // rigid set 3
  int components = 0;
  int articulations = 0;
  decomposer_.setGeometry(&model_.geometry);
  Ints found(3);
  EXPECT_EQ(decomposer_.findBiconnectedComponents(components, articulations, found.data(), nullptr), 1)
      << "no endpoint list";
  CVectorImp_int endpoints(4, 4, 1);
  // A leftover entry that the search must clear: the list is expected to hold two endpoints
  // afterwards, not three.
  endpoints.Add(99);
  ASSERT_EQ(decomposer_.findBiconnectedComponents(components, articulations, found.data(), &endpoints), 0);
  // The chain alone would give the labels 0, 1, 2. An extra edge between rigid sets 3 and 0 makes
  // it a ring with one label.
  EXPECT_EQ(found, Ints({0, 0, 0})) << "the virtual edge closes a ring";
  EXPECT_EQ(decomposer_.getMucGeometryIdx(), 0);
  ASSERT_EQ(endpoints.Count(), 2u);
  EXPECT_EQ(endpoints[0], 0);
  EXPECT_EQ(endpoints[1], 3);
  ASSERT_EQ(decompose(), 0);
  ASSERT_EQ(decomposer_.getNbOfGeometries(), 1u);
  // The endpoints' rigid sets come first, in object order, then those of the constraints.
  EXPECT_EQ(rigidSetOrigins(part(0)), Ints({0, 3, 1, 2}));
}

TEST_F(MovingMode, MovedItemsLieInOneComponent) {
  // The extra edge joins rigid sets 1 and 0, which distance 0 already connects. The chain thus
  // keeps its three parts, and the first is the one with the moved item.
  items_.Add(1);  // the point of rigid set 1
  ASSERT_EQ(decompose(), 0);
  ASSERT_EQ(decomposer_.getNbOfGeometries(), 3u);
  EXPECT_EQ(decomposer_.getMucGeometryIdx(), 0);
  items_.Flush();
  // Four objects and four rigid sets allow the items 0 to 7, so 13 is out of range. The failure
  // leaves no parts behind.
  items_.Add(4 + 9);
  EXPECT_EQ(decompose(), 1) << "an item that names nothing";
  EXPECT_EQ(decomposer_.getNbOfGeometries(), 0u);
}

}  // namespace
