/*
 * Splits a geometry into parts that can be solved apart and assembles their solutions. Rigid sets
 * are the vertices of a graph and constraints its edges; each biconnected component becomes one
 * part. decompose labels the constraints, builds the parts, records an ArtPoint wherever two parts
 * share a rigid set, and orders these records outward from a central part. resolve depends on that
 * order: it follows the records, moves each part onto one already placed, and copies the results
 * back by global index. Part numbers, component labels and positions in getGeometries() are the
 * same numbers throughout.
 */
#include "solver/QNT3DBiconDecomposer.h"

#include <algorithm>

#include "foundation/CVectorImp_int.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "solver/QNT3DBiconnectedSearch.h"
#include "solver/QNT3DPartCopies.h"
#include "solver/QNT3DSolution.h"

namespace {

// The tolerance coefficient of every part: a component is solved more tightly than the whole.
constexpr double PART_TOLERANCE_COEFFICIENT = 0.01;

using QNT3DPartCopies::objectsOf;
using QNT3DPartCopies::rigidSetOf;

// Counts only the arguments that link two rigid sets; a constraint's axis is read separately
// through idxAxis.
unsigned int argumentCount(QNT3DGeomIntConstraint const& constraint) {
  return std::min(constraint.getNbOfArguments(), 2u);
}

}  // namespace

// Component labels that merge: a merged label points to the label that absorbed it, so that
// relabelling every constraint of a component costs nothing per merge.
struct QNT3DBiconDecomposer::Labelling {
  // A label that is its own parent is a root and stands for its whole component.
  std::vector<int> parent;

  int add() {
    parent.push_back(static_cast<int>(parent.size()));
    return static_cast<int>(parent.size()) - 1;
  }
  // The first loop finds the root, the second points every label on the way straight at it. With
  // parents {0, 0, 1}, find(2) returns 0 and leaves parent[2] = 0, so the next lookup takes one
  // step.
  int find(int label) {
    int root = label;
    while (parent[static_cast<unsigned int>(root)] != root) root = parent[static_cast<unsigned int>(root)];
    while (parent[static_cast<unsigned int>(label)] != root) {
      int const next = parent[static_cast<unsigned int>(label)];
      parent[static_cast<unsigned int>(label)] = root;
      label = next;
    }
    return root;
  }
};

// Working state while the parts are built, kept across parts so that each part costs only
// what it holds.
struct QNT3DBiconDecomposer::PartBuilder {
  std::vector<int> labels;
  // Source constraint indices per part; entry k here and entry k of copiesOfPart are the same
  // constraint, which is how buildPart pairs them for binding.
  std::vector<std::vector<int> > constraintsOfPart;
  std::vector<std::vector<QNT3DGeomIntConstraint*> > copiesOfPart;
  // For each source rigid set, the part that entered it last, or -1. localIndex is the set's
  // position inside that same part, so the two are always updated together.
  std::vector<int> lastPart;
  std::vector<int> localIndex;
  std::vector<std::vector<int> > objectsOfRigidSet;
  std::vector<unsigned char> isEndpoint;
  // used and copies are indexed by source object. buildPart resets just the entries listed in
  // usedObjects, so both must be blank when a part begins.
  std::vector<unsigned char> used;
  std::vector<QNT3DGeomIntObject*> copies;
  std::vector<int> rigidSets;
  std::vector<int> usedObjects;
};

QNT3DBiconDecomposer::QNT3DBiconDecomposer() : mucGeometryIdx_(-1) {}

// Answers through the flag whether splitting applies; the return value is 1 only when there is no
// geometry. At least three rigid sets and two constraints are needed, and no constraint may have a
// variable.
int QNT3DBiconDecomposer::totalSTUB(bool& decompose) {
  decompose = false;
  QNT3DGeometryCM const* g = getGeometry();
  if (g == nullptr) return 1;
  if (g->getNbOfRigidSets() < 3 || g->getNbOfConstraints() < 2) return 0;
  for (unsigned int c = 0; c < g->getNbOfConstraints(); ++c) {
    QNT3DGeomIntConstraint const* constraint = g->getConstraintInt(c);
    if (constraint != nullptr && constraint->getVariableIdx(0) != -1) return 0;
  }
  if (getMUC() == 0) {
    decompose = true;
    return 0;
  }
  // With a moving mode set, splitting also needs something that moves and at least one fixed rigid
  // set. A set that is not fixed but contains fixed objects rules it out.
  if (movingItems() == nullptr || movingItems()->Count() == 0) return 0;
  bool anyFixed = false;
  for (unsigned int r = 0; r < g->getNbOfRigidSets(); ++r) {
    QNT3DGeoRigidSet const* rigidSet = g->getRigidSet(r);
    if (rigidSet->isFixed())
      anyFixed = true;
    else if (rigidSet->getNumberFixedObjects() > 0)
      return 0;
  }
  decompose = anyFixed;
  return 0;
}

// Items number the objects first and the rigid sets after them. With 10 objects and 4 rigid sets,
// item 12 is rigid set 2, item 7 is the rigid set holding object 7, and item 14 is out of range
// and gives -1.
int QNT3DBiconDecomposer::rigidSetOfItem(int item) const {
  QNT3DGeometryCM const& g = *getGeometry();
  int const nbObjects = static_cast<int>(g.getNbOfObjects());
  if (item < 0) return -1;
  if (item < nbObjects) return rigidSetOf(g, item);
  return item - nbObjects < static_cast<int>(g.getNbOfRigidSets()) ? item - nbObjects : -1;
}

// Links each fixed rigid set with each moving item's set, and the moving sets with one another, so
// that the search sees them as connected even without a constraint. One fixed set and three moving
// items give 3 + 3 = 6 edges. Both ends of each edge go into endpoints, from which the sets of the
// moving part are later recognised.
bool QNT3DBiconDecomposer::addVirtualEdges(std::vector<int>& edgeLabels, QNT3DBiconnectedSearch& search,
                                           CVectorImp_int& endpoints) const {
  QNT3DGeometryCM const& g = *getGeometry();
  CVectorImp_int const& items = *movingItems();
  std::vector<int> itemSets(items.Count());
  for (unsigned int m = 0; m < items.Count(); ++m) {
    itemSets[m] = rigidSetOfItem(items[m]);
    if (itemSets[m] < 0) return false;
  }
  auto add = [&](int u, int w) {
    search.addEdge(static_cast<unsigned int>(u), static_cast<unsigned int>(w));
    // edgeLabels runs parallel to the edges of the search, so each addEdge needs exactly one
    // entry. The -1 marks an edge that belongs to no constraint.
    edgeLabels.push_back(-1);
    return endpoints.Add(u) && endpoints.Add(w);
  };
  for (unsigned int f = 0; f < g.getNbOfRigidSets(); ++f) {
    if (!g.getRigidSet(f)->isFixed()) continue;
    for (int m : itemSets)
      if (!add(static_cast<int>(f), m)) return false;
  }
  for (unsigned int i = 0; i < itemSets.size(); ++i)
    for (unsigned int j = i + 1; j < itemSets.size(); ++j)
      if (!add(itemSets[i], itemSets[j])) return false;
  return true;
}

// Gives each constraint the number of its component, from 0 without gaps, and sets mucGeometryIdx_
// to the component of the virtual edges, or leaves it at -1. Returns 1 on missing input or when a
// constraint has a variable. endpoints is required only in moving mode.
int QNT3DBiconDecomposer::findBiconnectedComponents(int& nbComponents, int& nbArticulations, int* labels,
                                                    CVectorImp_int* endpoints) {
  nbComponents = 0;
  nbArticulations = 0;
  QNT3DGeometryCM const* g = getGeometry();
  bool const moving = getMUC() != 0;
  if (g == nullptr || (moving && (endpoints == nullptr || movingItems() == nullptr))) return 1;
  unsigned int const nbConstraints = g->getNbOfConstraints();
  if (nbConstraints > 0 && labels == nullptr) return 1;
  for (unsigned int c = 0; c < nbConstraints; ++c) {
    QNT3DGeomIntConstraint const* constraint = g->getConstraintInt(c);
    if (constraint != nullptr && constraint->getVariableIdx(0) != -1) return 1;
    labels[c] = -1;
  }
  mucGeometryIdx_ = -1;

  QNT3DBiconnectedSearch search(g->getNbOfRigidSets());
  std::vector<int> edgeLabels;
  for (unsigned int c = 0; c < nbConstraints; ++c) {
    QNT3DGeomIntConstraint const* constraint = g->getConstraintInt(c);
    // Constraints skipped in this loop form no edge and keep the label -1 until
    // mergeAtFreeParameters places them.
    if (constraint == nullptr || constraint->getNbOfArguments() < 2) continue;
    int const r0 = rigidSetOf(*g, constraint->getArgIdx(0));
    int const r1 = rigidSetOf(*g, constraint->getArgIdx(1));
    if (r0 < 0 || r1 < 0 || r0 == r1) continue;
    search.addEdge(static_cast<unsigned int>(r0), static_cast<unsigned int>(r1));
    edgeLabels.push_back(static_cast<int>(c));
    // An axis in a third rigid set closes the triangle r0, r1, ra. A triangle is biconnected, so
    // the three sets cannot end up in different components and the constraint finds all its
    // objects in one part. The constraint's index is then listed three times, once per edge.
    int const ra = rigidSetOf(*g, constraint->idxAxis());
    if (ra < 0) continue;
    search.addEdge(static_cast<unsigned int>(r0), static_cast<unsigned int>(ra));
    search.addEdge(static_cast<unsigned int>(r1), static_cast<unsigned int>(ra));
    edgeLabels.push_back(static_cast<int>(c));
    edgeLabels.push_back(static_cast<int>(c));
  }
  if (moving) {
    endpoints->Flush();
    if (!addVirtualEdges(edgeLabels, search, *endpoints)) return 1;
  }

  std::vector<int> edgeComponents;
  Labelling labelling;
  unsigned int const found = search.run(edgeComponents);
  // One label per component found, so that component numbers can be used directly as labels;
  // labels added later follow them.
  for (unsigned int k = 0; k < found; ++k) labelling.add();
  // Components close in increasing number, so the last one to reach an item is the largest.
  for (unsigned int e = 0; e < edgeComponents.size(); ++e) {
    int const component = edgeComponents[e];
    if (component < 0) continue;
    // Edges of a constraint share that constraint's label, while all virtual edges share
    // mucGeometryIdx_.
    int& label = edgeLabels[e] >= 0 ? labels[edgeLabels[e]] : mucGeometryIdx_;
    label = std::max(label, component);
  }

  // Must run before the renumbering: it merges components and labels the constraints without an
  // edge, and both change how many numbers are needed.
  mergeAtFreeParameters(labelling, labels);

  // Dense numbers in order of first appearance.
  std::vector<int> number(labelling.parent.size(), -1);
  // Merging leaves gaps, which are closed here: constraints whose roots are 4, 2, 4 become 0, 1,
  // 0.
  int next = 0;
  for (unsigned int c = 0; c < nbConstraints; ++c) {
    if (labels[c] < 0) continue;
    int const root = labelling.find(labels[c]);
    if (number[static_cast<unsigned int>(root)] < 0) number[static_cast<unsigned int>(root)] = next++;
    labels[c] = number[static_cast<unsigned int>(root)];
  }
  if (mucGeometryIdx_ >= 0) {
    int const root = labelling.find(mucGeometryIdx_);
    // If no constraint lies in the component of the virtual edges, it has no number yet and takes
    // the next free one. That part then consists of endpoint rigid sets without constraints.
    mucGeometryIdx_ = number[static_cast<unsigned int>(root)] >= 0 ? number[static_cast<unsigned int>(root)] : next++;
  }
  nbComponents = next;

  // A rigid set is counted once, when a constraint with a label other than the first one seen
  // reaches it. Labels 0, 0, 2, 3 at one set count it at the 2, and the shared flag stops the 3
  // from counting it again.
  std::vector<int> firstLabel(g->getNbOfRigidSets(), -1);
  std::vector<unsigned char> shared(g->getNbOfRigidSets(), 0);
  for (unsigned int c = 0; c < nbConstraints; ++c) {
    QNT3DGeomIntConstraint const* constraint = g->getConstraintInt(c);
    if (constraint == nullptr) continue;
    int objects[3];
    objectsOf(*constraint, objects);
    for (int object : objects) {
      int const r = rigidSetOf(*g, object);
      if (r < 0) continue;
      int& first = firstLabel[static_cast<unsigned int>(r)];
      if (first < 0)
        first = labels[c];
      else if (first != labels[c] && !shared[static_cast<unsigned int>(r)]) {
        shared[static_cast<unsigned int>(r)] = 1;
        ++nbArticulations;
      }
    }
  }
  return 0;
}

// Changes the labels in three steps: mark the rigid sets that must not be divided, merge the
// components that meet at one of them, then label the constraints that gave no edge.
void QNT3DBiconDecomposer::mergeAtFreeParameters(Labelling& labelling, int* labels) const {
  QNT3DGeometryCM const& g = *getGeometry();
  unsigned int const nbConstraints = g.getNbOfConstraints();
  std::vector<unsigned char> freeParameters(g.getNbOfRigidSets(), 0);
  for (unsigned int o = 0; o < g.getNbOfObjects(); ++o) {
    QNT3DGeomIntObject const* object = g.getObjectInt(o);
    int const r = object->idxRigidSet();
    if (r >= 0 && object->isFreeFormObject()) freeParameters[static_cast<unsigned int>(r)] = 1;
  }
  // A constraint that stays within one rigid set marks that set too. All components reaching the
  // set then become one, so the constraint has a single component to join in the last loop.
  for (unsigned int c = 0; c < nbConstraints; ++c) {
    QNT3DGeomIntConstraint const* constraint = g.getConstraintInt(c);
    if (constraint == nullptr || labels[c] >= 0 || constraint->getNbOfArguments() == 0) continue;
    int const r = rigidSetOf(g, constraint->getArgIdx(0));
    if (r >= 0) freeParameters[static_cast<unsigned int>(r)] = 1;
  }

  // A free parameter shared by two components would be solved twice: their labels merge.
  std::vector<int> remembered(g.getNbOfRigidSets(), -1);
  for (unsigned int c = 0; c < nbConstraints; ++c) {
    QNT3DGeomIntConstraint const* constraint = g.getConstraintInt(c);
    if (constraint == nullptr || labels[c] < 0 || constraint->getNbOfArguments() < 2) continue;
    for (unsigned int k = 0; k < argumentCount(*constraint); ++k) {
      int const r = rigidSetOf(g, constraint->getArgIdx(k));
      if (r < 0) continue;
      int& first = remembered[static_cast<unsigned int>(r)];
      // The first constraint is remembered for each set, marked or not, because the last loop
      // looks up sets of both kinds.
      if (first < 0) {
        first = static_cast<int>(c);
        continue;
      }
      if (!freeParameters[static_cast<unsigned int>(r)]) continue;
      // Labels may already have been merged, so roots are compared and joined. If constraint 3
      // with label 0 and constraint 7 with label 1 meet at a marked set, parent[1] becomes 0.
      int const mine = labelling.find(labels[c]);
      int const theirs = labelling.find(labels[first]);
      if (mine != theirs) labelling.parent[static_cast<unsigned int>(mine)] = theirs;
    }
  }

  // A constraint that links no two rigid sets joins the component that reaches its first
  // argument's rigid set first, or forms one of its own.
  for (unsigned int c = 0; c < nbConstraints; ++c) {
    QNT3DGeomIntConstraint const* constraint = g.getConstraintInt(c);
    if (constraint == nullptr || labels[c] >= 0) continue;
    int const r = constraint->getNbOfArguments() > 0 ? rigidSetOf(g, constraint->getArgIdx(0)) : -1;
    if (r >= 0 && remembered[static_cast<unsigned int>(r)] >= 0) {
      labels[c] = labelling.find(labels[remembered[static_cast<unsigned int>(r)]]);
      continue;
    }
    labels[c] = labelling.add();
    // Later constraints on the same rigid set find this one and join its component. With no rigid
    // set there is nothing to meet at, and each such constraint remains alone.
    if (r >= 0) remembered[static_cast<unsigned int>(r)] = static_cast<int>(c);
  }
}

// Returns 0 when the parts are ready. A geometry not worth splitting goes to ifNotDecomposed, and
// a failure while the parts are being built discards them all through clear_decomposer.
int QNT3DBiconDecomposer::decompose() {
  mucGeometryIdx_ = -1;
  bool split = false;
  int const answer = totalSTUB(split);
  if (answer != 0) return answer;
  if (!split) return ifNotDecomposed();
  clear_decomposer();
  QNT3DGeometryCM const& g = *getGeometry();
  unsigned int const nbConstraints = g.getNbOfConstraints();
  PartBuilder builder;
  builder.labels.assign(nbConstraints, -1);
  CVectorImp_int endpoints(10, 10, 1);
  int nbComponents = 0;
  int nbArticulations = 0;
  if (findBiconnectedComponents(nbComponents, nbArticulations, builder.labels.data(), &endpoints) != 0 ||
      nbComponents == 0)
    return clear_decomposer();

  // Parts are added in order of component number, which is what allows a label to serve as an
  // index into getGeometries() below.
  for (int k = 0; k < nbComponents; ++k) {
    QNT3DGeometryCM* part = new QNT3DGeometryCM(g.getTolerances(), g.getContextOptions());
    part->setTolerances(g.getTolerances());
    part->setAdditionalCoefTolerance(PART_TOLERANCE_COEFFICIENT);
    if (!addGeometry(part)) return clear_decomposer();
  }
  builder.constraintsOfPart.resize(static_cast<unsigned int>(nbComponents));
  builder.copiesOfPart.resize(static_cast<unsigned int>(nbComponents));
  for (unsigned int c = 0; c < nbConstraints; ++c) {
    QNT3DGeomIntConstraint const* constraint = g.getConstraintInt(c);
    int const label = builder.labels[c];
    // A null constraint has no label, so a single one makes the split give up.
    if (constraint == nullptr || label < 0) return clear_decomposer();
    // The copies are created unbound because their part has no objects yet; buildPart binds them
    // once the objects have been copied.
    QNT3DGeomIntConstraint* copy =
        QNT3DPartCopies::addUnboundConstraint(*getGeometries()[label], *constraint, static_cast<int>(c));
    if (copy == nullptr) return clear_decomposer();
    builder.constraintsOfPart[static_cast<unsigned int>(label)].push_back(static_cast<int>(c));
    builder.copiesOfPart[static_cast<unsigned int>(label)].push_back(copy);
  }

  builder.lastPart.assign(g.getNbOfRigidSets(), -1);
  builder.localIndex.assign(g.getNbOfRigidSets(), -1);
  builder.objectsOfRigidSet.resize(g.getNbOfRigidSets());
  // Inverts the object-to-set relation once, in ascending object order, so that entering a fixed
  // set does not scan all objects.
  for (unsigned int o = 0; o < g.getNbOfObjects(); ++o) {
    int const r = rigidSetOf(g, static_cast<int>(o));
    if (r >= 0) builder.objectsOfRigidSet[static_cast<unsigned int>(r)].push_back(static_cast<int>(o));
  }
  builder.isEndpoint.assign(g.getNbOfRigidSets(), 0);
  for (unsigned int e = 0; e < endpoints.Count(); ++e)
    if (endpoints[e] >= 0 && static_cast<unsigned int>(endpoints[e]) < g.getNbOfRigidSets())
      builder.isEndpoint[static_cast<unsigned int>(endpoints[e])] = 1;
  builder.used.assign(g.getNbOfObjects(), 0);
  builder.copies.assign(g.getNbOfObjects(), nullptr);
  // The parts go in ascending order and share the builder, because a record is made when a later
  // part enters a set an earlier one already holds. A set in parts 0, 2 and 5 gives the records
  // 0-2 and 2-5, a chain rather than every pair.
  for (unsigned int k = 0; k < getNbOfGeometries(); ++k)
    if (!buildPart(k, builder)) return clear_decomposer();

  // A single record needs no ordering, since glue itself chooses which side moves.
  if (getNbOfArtPoints() > 1 && reorderArtPoints() != 0) return 1;
  return 0;
}

// Collects the rigid sets and objects the part needs, then copies in dependency order: rigid sets,
// objects, constraint bindings. Returns false if something could not be copied.
bool QNT3DBiconDecomposer::buildPart(unsigned int part, PartBuilder& b) {
  QNT3DGeometryCM const& g = *getGeometry();
  QNT3DGeometryCM& target = *getGeometries()[part];
  int const self = static_cast<int>(part);
  b.rigidSets.clear();
  b.usedObjects.clear();
  auto use = [&](int object) {
    if (object < 0 || b.used[static_cast<unsigned int>(object)]) return;
    b.used[static_cast<unsigned int>(object)] = 1;
    b.usedObjects.push_back(object);
  };
  // Gives a rigid set the next local index on its first entry into this part. If an earlier part
  // holds the set, the link is recorded before lastPart and localIndex are overwritten. A set at
  // index 1 of part 0, entered as index 0 of part 2, gives the record {0, 2, 1, 0}.
  auto enter = [&](int r) {
    if (r < 0 || b.lastPart[static_cast<unsigned int>(r)] == self) return;
    int const local = static_cast<int>(b.rigidSets.size());
    if (b.lastPart[static_cast<unsigned int>(r)] >= 0)
      artPoints().push_back(
          {b.lastPart[static_cast<unsigned int>(r)], self, b.localIndex[static_cast<unsigned int>(r)], local});
    b.lastPart[static_cast<unsigned int>(r)] = self;
    b.localIndex[static_cast<unsigned int>(r)] = local;
    b.rigidSets.push_back(r);
    // Fixed objects count as used in every part.
    if (g.getRigidSet(static_cast<unsigned int>(r))->isFixed())
      for (int object : b.objectsOfRigidSet[static_cast<unsigned int>(r)]) use(object);
  };

  // The moving part takes its endpoint rigid sets with all their objects, not only those its
  // constraints use. Sets without objects cannot be reached through the object scan, so they are
  // entered from the item list first.
  if (getMUC() != 0 && self == getMucGeometryIdx()) {
    CVectorImp_int const& items = *movingItems();
    int const nbObjects = static_cast<int>(g.getNbOfObjects());
    for (unsigned int m = 0; m < items.Count(); ++m) {
      int const r = items[m] >= nbObjects ? rigidSetOfItem(items[m]) : -1;
      if (r >= 0 && b.objectsOfRigidSet[static_cast<unsigned int>(r)].empty()) enter(r);
    }
    for (unsigned int o = 0; o < g.getNbOfObjects(); ++o) {
      int const r = rigidSetOf(g, static_cast<int>(o));
      if (r < 0 || !b.isEndpoint[static_cast<unsigned int>(r)]) continue;
      use(static_cast<int>(o));
      enter(r);
    }
  }
  for (int c : b.constraintsOfPart[part]) {
    int objects[3];
    objectsOf(*g.getConstraintInt(static_cast<unsigned int>(c)), objects);
    for (int object : objects) {
      if (object < 0) continue;
      use(object);
      enter(rigidSetOf(g, object));
    }
  }

  // Added in entry order, so that the index of each copy in the target equals the local index
  // stored in the records and passed to addObject.
  for (int r : b.rigidSets)
    if (QNT3DPartCopies::addRigidSet(target, *g.getRigidSet(static_cast<unsigned int>(r)), r) == nullptr) return false;
  // Objects were collected in the order they were met; sorting gives the part the same relative
  // order as the source.
  std::sort(b.usedObjects.begin(), b.usedObjects.end());
  bool added = true;
  // After a failure the loop only skips, so that control still reaches the clean-up of used and
  // copies at the end.
  for (int object : b.usedObjects) {
    int const r = rigidSetOf(g, object);
    if (!added || r < 0 || b.lastPart[static_cast<unsigned int>(r)] != self) continue;
    QNT3DGeomIntObject* copy = QNT3DPartCopies::addObject(target, *g.getObjectInt(static_cast<unsigned int>(object)),
                                                          object, b.localIndex[static_cast<unsigned int>(r)]);
    b.copies[static_cast<unsigned int>(object)] = copy;
    added = copy != nullptr;
  }
  for (unsigned int k = 0; k < b.rigidSets.size(); ++k) {
    QNT3DGeoRigidSet const& source = *g.getRigidSet(static_cast<unsigned int>(b.rigidSets[k]));
    QNT3DGeoRigidSet& copy = *target.getRigidSet(k);
    copy.setShift(&source.getShift());
    // The copy receives the source's object count, even where only some of the objects were
    // copied: 12 in the source and 3 copied still gives 12.
    copy.setNbOfObjects(source.getNbOfObjects());
    copy.setItemType(source.getItemType());
  }
  std::vector<int> const& sources = b.constraintsOfPart[part];
  for (unsigned int k = 0; k < sources.size() && added; ++k)
    added = QNT3DPartCopies::bindToCopies(*b.copiesOfPart[part][k],
                                          *g.getConstraintInt(static_cast<unsigned int>(sources[k])), b.copies);
  // Resets just what this part touched, and only after the binding, which reads copies.
  for (int object : b.usedObjects) {
    b.used[static_cast<unsigned int>(object)] = 0;
    b.copies[static_cast<unsigned int>(object)] = nullptr;
  }
  return added;
}

// Wider than a test for fixed rigid sets: a movable set containing fixed objects counts too.
bool QNT3DBiconDecomposer::holdsFixedItem(unsigned int part) const {
  QNT3DGeometryCM const& g = *getGeometries()[part];
  for (unsigned int r = 0; r < g.getNbOfRigidSets(); ++r)
    if (g.getRigidSet(r)->isFixed() || g.getRigidSet(r)->getNumberFixedObjects() > 0) return true;
  return false;
}

// Two parts may share several rigid sets and so have several records. The duplicates are removed
// because findCentralVertexes takes the length of a list as the number of neighbouring parts.
std::vector<std::vector<unsigned int> > QNT3DBiconDecomposer::partNeighbours() const {
  std::vector<std::vector<unsigned int> > neighbours(getNbOfGeometries());
  for (ArtPoint const& record : artPoints()) {
    neighbours[static_cast<unsigned int>(record.geometryA)].push_back(static_cast<unsigned int>(record.geometryB));
    neighbours[static_cast<unsigned int>(record.geometryB)].push_back(static_cast<unsigned int>(record.geometryA));
  }
  for (std::vector<unsigned int>& list : neighbours) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  return neighbours;
}

// Returns one start part for each connected group of parts, found by stripping the outermost parts
// until one or two are left. Starting in the middle keeps the chains of gluing short. A group with
// a cycle never strips down completely and keeps -1, unless it receives the fixed part chosen at
// the end.
std::vector<int> QNT3DBiconDecomposer::findCentralVertexes() const {
  unsigned int const n = getNbOfGeometries();
  std::vector<std::vector<unsigned int> > const neighbours = partNeighbours();
  std::vector<int> group(n, -1);
  unsigned int nbGroups = 0;
  std::vector<unsigned int> queue;
  for (unsigned int start = 0; start < n; ++start) {
    if (group[start] >= 0) continue;
    queue.assign(1, start);
    group[start] = static_cast<int>(nbGroups);
    // The queue grows during the loop, hence the index and the size read anew on each round.
    for (unsigned int head = 0; head < queue.size(); ++head)
      for (unsigned int w : neighbours[queue[head]])
        if (group[w] < 0) {
          group[w] = static_cast<int>(nbGroups);
          queue.push_back(w);
        }
    ++nbGroups;
  }

  // Leaves are peeled pass by pass; a pass only looks at the parts whose neighbourhood the
  // previous one changed, so that a long path of parts is not rescanned once per pass.
  std::vector<int> centres(nbGroups, -1);
  std::vector<unsigned int> degree(n);
  for (unsigned int v = 0; v < n; ++v) degree[v] = static_cast<unsigned int>(neighbours[v].size());
  std::vector<unsigned char> remaining(n, 1);
  auto remainingNeighbour = [&](unsigned int v) {
    for (unsigned int w : neighbours[v])
      if (remaining[w]) return w;
    return v;
  };
  std::vector<unsigned int> candidates(n);
  for (unsigned int v = 0; v < n; ++v) candidates[v] = v;
  std::vector<unsigned int> next;
  std::vector<unsigned int> leaves;
  std::vector<std::pair<unsigned int, unsigned int> > setAside;
  while (!candidates.empty()) {
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    leaves.clear();
    for (unsigned int v : candidates) {
      if (!remaining[v]) continue;
      // No neighbour is left: the part was isolated from the start or is the last of its group.
      if (degree[v] == 0) {
        centres[static_cast<unsigned int>(group[v])] = static_cast<int>(v);
        remaining[v] = 0;
      } else if (degree[v] == 1) {
        leaves.push_back(v);
      }
    }
    next.clear();
    setAside.clear();
    for (unsigned int v : leaves) {
      if (!remaining[v]) continue;
      unsigned int const u = remainingNeighbour(v);
      // Two leaves facing each other are the last pair of their group. Leaves are sorted, so the
      // lower number becomes the centre: the path 0-1-2-3 loses 0 and 3, then settles on 1.
      if (degree[u] == 1) {
        centres[static_cast<unsigned int>(group[v])] = static_cast<int>(v);
        remaining[v] = remaining[u] = 0;
      } else if (degree[u] == 2) {
        // Removing this leaf now would make u look like a leaf to the others in the same pass. On
        // the path 0-1-2, taking 0 away at once would leave 1 with one neighbour, and 2 would pair
        // with it and become the centre. With both removals postponed, 1 ends with no neighbour
        // and is chosen.
        setAside.push_back(std::make_pair(v, u));
      } else {
        remaining[v] = 0;
        --degree[u];
        next.push_back(u);
      }
    }
    for (std::pair<unsigned int, unsigned int> const& leaf : setAside) {
      remaining[leaf.first] = 0;
      --degree[leaf.second];
      next.push_back(leaf.second);
    }
    candidates.swap(next);
  }

  // The lowest-numbered part holding a fixed item overrides its group's centre, so that gluing
  // starts from something that must not move. The other groups keep the centre they have.
  for (unsigned int v = 0; v < n; ++v)
    if (holdsFixedItem(v)) {
      centres[static_cast<unsigned int>(group[v])] = static_cast<int>(v);
      break;
    }
  return centres;
}

// Rewrites the records into breadth-first order from the centres, with side A nearer the centre
// and B the part being reached. Returns 1 and leaves the records as they were when an index is out
// of range or the parts do not form a tree.
int QNT3DBiconDecomposer::reorderArtPoints() {
  std::vector<ArtPoint>& records = artPoints();
  unsigned int const n = getNbOfGeometries();
  for (ArtPoint const& record : records)
    if (record.geometryA < 0 || static_cast<unsigned int>(record.geometryA) >= n || record.geometryB < 0 ||
        static_cast<unsigned int>(record.geometryB) >= n)
      return 1;
  std::vector<std::vector<unsigned int> > recordsAt(n);
  for (unsigned int k = 0; k < records.size(); ++k) {
    recordsAt[static_cast<unsigned int>(records[k].geometryA)].push_back(k);
    recordsAt[static_cast<unsigned int>(records[k].geometryB)].push_back(k);
  }
  std::vector<unsigned char> visited(n, 0);
  std::vector<unsigned char> appended(records.size(), 0);
  std::vector<ArtPoint> ordered;
  // Turns a copy of each record so that the current part is side A, swapping the rigid sets along
  // with the parts. With centre 1, the record 0-1 becomes 1-0. Records leading back to the part it
  // came from are skipped.
  auto walkFrom = [&](unsigned int current, int from) {
    for (unsigned int k : recordsAt[current]) {
      ArtPoint record = records[k];
      if (record.geometryA != static_cast<int>(current)) {
        std::swap(record.geometryA, record.geometryB);
        std::swap(record.rigidSetA, record.rigidSetB);
      }
      if (appended[k] || record.geometryB == from) continue;
      // A part reached twice would be glued twice: the part graph is no tree.
      if (visited[static_cast<unsigned int>(record.geometryB)]) return false;
      visited[static_cast<unsigned int>(record.geometryB)] = 1;
      appended[k] = 1;
      ordered.push_back(record);
    }
    return true;
  };
  unsigned int head = 0;
  for (int centre : findCentralVertexes()) {
    if (centre < 0) continue;
    visited[static_cast<unsigned int>(centre)] = 1;
    if (!walkFrom(static_cast<unsigned int>(centre), -1)) return 1;
    // ordered doubles as the queue: walkFrom appends the parts reached and this loop visits them
    // in turn. head carries on from one centre to the next.
    for (; head < ordered.size(); ++head)
      if (!walkFrom(static_cast<unsigned int>(ordered[head].geometryB), ordered[head].geometryA)) return 1;
  }
  // Records remain unreached when a group has no centre or when a second record joins the same two
  // parts.
  if (ordered.size() != records.size()) return 1;
  records.swap(ordered);
  return 0;
}

// Moves one part so that the rigid set it shares with a placed part coincides in both. Returns
// false when neither side may move or the transformation cannot be computed. Working outward from
// the centre matters, because a move affects part b alone and not parts glued to it earlier.
bool QNT3DBiconDecomposer::glue(ArtPoint record, QNT3DSolution* subSolutions, QNT3DSolution const& solution,
                                std::vector<unsigned char>& placed,
                                std::vector<unsigned char> const& fixedParts) const {
  unsigned int const n = getNbOfGeometries();
  if (record.geometryA < 0 || record.geometryB < 0 || static_cast<unsigned int>(record.geometryA) >= n ||
      static_cast<unsigned int>(record.geometryB) >= n)
    return false;
  unsigned int a = static_cast<unsigned int>(record.geometryA);
  unsigned int b = static_cast<unsigned int>(record.geometryB);
  int rA = record.rigidSetA;
  int rB = record.rigidSetB;
  if (placed[a] && placed[b]) return false;
  QNT3DGeoRigidSet const* sharedInB =
      rB >= 0 ? getGeometries()[b]->getRigidSet(static_cast<unsigned int>(rB)) : nullptr;
  // From here on a is the part that stays and b the one that moves. The sides change places if b
  // is already placed, or if b holds a fixed rigid set and the shared set is not fixed, since b
  // must then keep its position.
  if (placed[b] || (fixedParts[b] && sharedInB != nullptr && !sharedInB->isFixed())) {
    std::swap(a, b);
    std::swap(rA, rB);
  }
  // Fails if the exchange left a placed part on the moving side, or if a part with a fixed rigid
  // set would have to follow one without.
  if (placed[b] || (fixedParts[b] && !fixedParts[a])) return false;
  // Two parts that both hold fixed rigid sets stay as they were solved.
  if (fixedParts[b]) {
    placed[a] = placed[b] = 1;
    return true;
  }
  QNT3DSolution& moved = subSolutions[b];
  if (rA < 0 || rB < 0 || static_cast<unsigned int>(rA) >= subSolutions[a].getNbTransfo() ||
      static_cast<unsigned int>(rB) >= moved.getNbTransfo())
    return false;
  QNT3DTransformation inverse;
  if (!moved[static_cast<unsigned int>(rB)].inverse(inverse)) return false;
  // Maps b's position of the shared set onto a's. For pure shifts, with the set at 5 in a and at 2
  // in b, the map is +3; applied from the left to all of b it takes 2 to 5 and keeps b rigid.
  QNT3DTransformation const onto = subSolutions[a][static_cast<unsigned int>(rA)] * inverse;
  for (unsigned int k = 0; k < moved.getNbTransfo(); ++k) moved[k].MultToLeft(onto);
  QNT3DGeometryCM const& part = *getGeometries()[b];
  // Help values are positions in b's frame, so they need the same move as its rigid sets.
  if (solution.getNbHelpPoints() > 0 && moved.getNbHelpPoints() > 0)
    for (unsigned int c = 0; c < part.getNbOfConstraints(); ++c) {
      QNT3DHelpAuxValue* values = moved.HelpPoint(c);
      if (values != nullptr) part.getConstraintInt(c)->transformHelpAuxPoints(*values, onto);
    }
  placed[a] = placed[b] = 1;
  return true;
}

// subSolutions holds one solution per part, in part order, and is changed in place by the gluing.
// A return of 1 can therefore leave some of them already moved, with no transformations copied
// into solution.
int QNT3DBiconDecomposer::resolve(QNT3DSolution* subSolutions, QNT3DSolution& solution) {
  QNT3DGeometryCM const* g = getGeometry();
  unsigned int const n = getNbOfGeometries();
  if (g == nullptr || n == 0 || subSolutions == nullptr) return 1;
  std::vector<unsigned char> placed(n, 0);
  std::vector<unsigned char> fixedParts(n, 0);
  for (unsigned int k = 0; k < n; ++k) fixedParts[k] = QNT3DPartCopies::holdsFixedRigidSet(*getGeometries()[k]) ? 1 : 0;
  solution.Init(g);
  for (unsigned int k = 0; k < n; ++k) solution.CopyVars(subSolutions[k], getGeometries()[k], 1);
  for (ArtPoint const& record : artPoints())
    if (!glue(record, subSolutions, solution, placed, fixedParts)) return 1;
  copyPartResults(subSolutions, solution);
  return 0;
}

// Writes transformations and free-form parameters to the slots given by each copy's global index.
// A shared rigid set is written by each part that holds it, and the last part's value stays.
void QNT3DBiconDecomposer::copyPartResults(QNT3DSolution const* subSolutions, QNT3DSolution& solution) const {
  // Help values are taken after the gluing, so that they follow their part's move.
  for (unsigned int k = 0; k < getNbOfGeometries(); ++k)
    solution.CopyHelpPoints(subSolutions[k], getGeometries()[k], 1);
  for (unsigned int k = 0; k < getNbOfGeometries(); ++k) {
    QNT3DGeometryCM const& part = *getGeometries()[k];
    QNT3DSolution const& partSolution = subSolutions[k];
    for (unsigned int r = 0; r < part.getNbOfRigidSets() && r < partSolution.getNbTransfo(); ++r) {
      int const global = part.getRigidSet(r)->idxGlobal();
      if (global < 0 || static_cast<unsigned int>(global) >= solution.getNbTransfo()) continue;
      QNT3DTransformation& target = solution[static_cast<unsigned int>(global)];
      // Read before the assignment below, which can replace the name. The part's own name comes
      // first, then the previous one, then one formed from t and the global index plus one, so
      // index 4 uses 5.
      QNTNumberedName const previous = target.getNumberedName();
      target = partSolution[r];
      if (!target.getNumberedName().isEmpty()) continue;
      if (!previous.isEmpty()) {
        target.setName(previous);
      } else {
        QNTString name("t");
        name += global + 1;
        target.setName(name);
      }
    }
    for (unsigned int o = 0; o < part.getNbOfObjects() && o < partSolution.getNbParams(); ++o) {
      QNT3DGeomIntObject const& object = *part.getObjectInt(o);
      int const global = object.idxGlobal();
      if (!object.isFreeFormObject() || global < 0 || static_cast<unsigned int>(global) >= solution.getNbParams())
        continue;
      solution.setParamsOfObject(static_cast<unsigned int>(global), partSolution.getParamsOfObject(o));
    }
  }
}
