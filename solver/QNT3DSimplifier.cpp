/*
 * Runs the selected passes over a geometry and writes the result to an output, leaving the input
 * unchanged. run may first merge the fixed rigid sets into an intermediate copy that then takes
 * the input's place; init sizes the working arrays from it, the passes mark changes in them, and a
 * new geometry is built only if something was modified. Failures leave through close, which clears
 * all state, while success ends in simplified, which keeps what mapping back needs.
 */
#include "solver/QNT3DSimplifier.h"

#include <new>
#include <utility>

#include "foundation/QNTMath.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"

QNT3DSimplifier::QNT3DSimplifier()
    : input_(nullptr),
      intermediate_(nullptr),
      output_(nullptr),
      outputOnly_(0),
      fixedMerged_(0),
      fixedApart_(0),
      modified_(0),
      nbRigidSets_(0),
      nbObjects_(0),
      nbConstraints_(0),
      nbVariables_(0),
      movedItems_(nullptr),
      movedTransformations_(nullptr),
      methods_(ALL_METHODS) {}

QNT3DSimplifier::~QNT3DSimplifier() { clear_all(); }

bool QNT3DSimplifier::isCoincidenceConstraint(QNT3DGeomIntConstraint const& constraint, double tolerance) {
  switch (constraint.type()) {
    case QNT3DGeomConstraint::CON_POINT_POINT_COINCIDENCE:
    case QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE:
      return true;
    case QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE:
      // The comparison is strict: at a tolerance of 0.001 a distance of -0.0005 counts as
      // coincident and 0.001 does not.
      return QNTFabs(constraint.getParam(0)) < tolerance;
    default:
      return false;
  }
}

int QNT3DSimplifier::simplify(QNT3DGeometryCM const& input, QNT3DGeometryCM& output, CVectorImp_int* movedItems,
                              QNT3DTransformations const* movedTransformations) {
  // Has to come first, as it also nulls the two moved-item pointers set next. Those are kept as
  // pointers, so what they point to must outlive their use here.
  clear_all();
  movedItems_ = movedItems;
  movedTransformations_ = movedTransformations;
  // Every step reports its own failures; running out of memory anywhere is one more.
  try {
    // MOVED_ITEMS only restricts other passes, so alone it leaves nothing to do and the input is
    // copied.
    if ((methods_ & ~MOVED_ITEMS) == 0) {
      output = input;
      return close(PLAIN_COPY);
    }
    return run(input, output);
  } catch (std::bad_alloc const&) {
    return close(FAILED);
  }
}

int QNT3DSimplifier::run(QNT3DGeometryCM const& input, QNT3DGeometryCM& output) {
  input_ = &input;
  output_ = &output;
  bool const movedMode = (methods_ & MOVED_ITEMS) != 0;
  // With this as the only method, run ends after the merge. The flag also tells clear_all not to
  // delete intermediate_.
  if (methods_ == MERGE_FIXED_RIGID_SETS) outputOnly_ = 1;
  // Moved items keep their own rigid sets: fixed ones are not merged while moving.
  if ((methods_ & MERGE_FIXED_RIGID_SETS) && !movedMode) {
    if (mergeFixedRigidSets() != 0) return close(FAILED);
    // From here on, set, object and constraint indices refer to the merged copy instead of the
    // caller's geometry.
    if (intermediate_ != nullptr) input_ = intermediate_;
  }
  if (outputOnly_) return simplified();
  // init reads the moved items without a null check, so they are tested before it.
  if (movedMode && (movedItems_ == nullptr || movedTransformations_ == nullptr)) return close(FAILED);
  int code = init();
  if (code != 0) return close(code);
  if (methods_ & REMOVE_DUPLICATES) {
    code = removeDuplicateConstraints();
    if (code == 0) code = findContradictingDistances();
    if (code != 0) return close(code);
  }
  if (methods_ & REDUNDANCY_METHODS) {
    code = removeRedundantConstraints();
    if (code != 0) return close(code);
  }
  if (methods_ & MERGE_RIGID_SETS) {
    code = mergeRigidSets();
    if (code != 0) return close(code);
  }
  if (modified_) {
    code = buildModifiedGeometry();
    if (code != 0) return close(code);
  } else {
    // input_ may be the merged copy by now, so a merge of fixed sets reaches the output even when
    // no later pass changed anything.
    output = *input_;
    if (fixedApart_) numberSetsApart(output);
  }
  return simplified();
}

// Mapping back reads only the fixed flags of the input's sets and, when fixed sets were merged
// into one, the intermediate copy.
int QNT3DSimplifier::simplified() {
  // The lists by object and by set serve the passes only.
  freeMaps();
  // The flags are indexed by the sets of input_, which is the merged copy where there is one.
  unsigned int const sets = input_->getNbOfRigidSets();
  rigidSetFixed_.assign(sets, 0);
  for (unsigned int r = 0; r < sets; ++r) {
    QNT3DGeoRigidSet const* set = input_->getRigidSet(r);
    rigidSetFixed_[r] = set != nullptr && set->isFixed() ? 1 : 0;
  }
  return SIMPLIFIED;
}

// Sizes every working array by the counts of input_, which must not be exchanged afterwards.
int QNT3DSimplifier::init() {
  if (input_ == nullptr) return FAILED;
  nbRigidSets_ = input_->getNbOfRigidSets();
  nbObjects_ = input_->getNbOfObjects();
  nbConstraints_ = input_->getNbOfConstraints();
  nbVariables_ = input_->getNbOfVariables();
  if (!objectClasses_.init(nbObjects_) || !rigidSetClasses_.init(nbRigidSets_)) return FAILED;
  constraintDeleted_.assign(nbConstraints_, 0);
  constraintType_.resize(nbConstraints_);
  constraintArguments_.resize(nbConstraints_);
  for (unsigned int c = 0; c < nbConstraints_; ++c) {
    QNT3DGeomIntConstraint const* constraint = input_->getConstraintInt(c);
    // A null constraint keeps its slot, with type -1 and no arguments, so that the arrays stay
    // indexed like the input.
    constraintType_[c] = constraint != nullptr ? static_cast<int>(constraint->type()) : -1;
    constraintArguments_[c] = constraint != nullptr ? Arguments{{constraint->getArgIdx(0), constraint->getArgIdx(1)},
                                                                 constraint->getNbOfArguments()}
                                                    : Arguments{{-1, -1}, 0};
  }
  alignmentOverride_.assign(nbConstraints_, 0);
  directionRedundant_.assign(nbConstraints_, 0);
  objectDeleted_.assign(nbObjects_, 0);
  rigidSetDeleted_.assign(nbRigidSets_, 0);
  objectTarget_.resize(nbObjects_);
  for (unsigned int i = 0; i < nbObjects_; ++i) objectTarget_[i] = i;
  // resize alone would keep transformations of earlier entries, and assign cannot fill a vector of
  // unique_ptr, which is not copyable.
  recordedTransformations_.clear();
  recordedTransformations_.resize(nbRigidSets_);
  if (!(methods_ & MOVED_ITEMS)) return 0;
  movedObject_.assign(nbObjects_, 0);
  movedRigidSet_.assign(nbRigidSets_, 0);
  // Items number the objects first and the rigid sets after them. With 10 objects and 3 sets, item
  // 12 is rigid set 2 and item 13 is refused.
  for (unsigned int k = 0; k < movedItems_->Count(); ++k) {
    int const item = (*movedItems_)[k];
    // An item that names nothing cannot be kept out of the merges.
    if (item < 0 || static_cast<unsigned int>(item) >= nbObjects_ + nbRigidSets_) return FAILED;
    unsigned int const u = static_cast<unsigned int>(item);
    if (isObj(u))
      movedObject_[u] = 1;
    else
      movedRigidSet_[u - nbObjects_] = 1;
  }
  return 0;
}

// Answers true only when both arguments name an object; otherwise a and b are left untouched.
bool QNT3DSimplifier::argumentsOf(unsigned int constraint, unsigned int& a, unsigned int& b) const {
  int const x = argumentOf(constraint, 0);
  int const y = argumentOf(constraint, 1);
  if (x < 0 || y < 0) return false;
  a = static_cast<unsigned int>(x);
  b = static_cast<unsigned int>(y);
  return true;
}

int QNT3DSimplifier::rigidSetOf(unsigned int object) const {
  QNT3DGeomIntObject const* o = input_->getObjectInt(object);
  return o != nullptr ? o->idxRigidSet() : -1;
}

int QNT3DSimplifier::createMaps() {
  freeMaps();
  // Each record is read once: every pass below reads these copies.
  std::vector<int> setOf(nbObjects_);
  for (unsigned int i = 0; i < nbObjects_; ++i) setOf[i] = rigidSetOf(i);
  std::vector<std::pair<unsigned int, unsigned int> > arguments;
  arguments.reserve(2u * nbConstraints_);
  for (unsigned int c = 0; c < nbConstraints_; ++c) {
    // The maps reflect the deletions made before this call; a constraint deleted later stays in
    // them until they are built again.
    if (constraintDeleted_[c]) continue;
    // Only the first two arguments name objects.
    for (unsigned int k = 0; k < constraintArguments_[c].count && k < 2; ++k) {
      int const object = argumentOf(c, k);
      if (object >= 0 && static_cast<unsigned int>(object) < nbObjects_) arguments.emplace_back(object, c);
    }
  }
  // Rigid-set object lists, in object order, counted first and then filled.
  rigidSetStart_.assign(nbRigidSets_ + 1, 0);
  for (unsigned int i = 0; i < nbObjects_; ++i) {
    int const r = setOf[i];
    if (r >= 0 && static_cast<unsigned int>(r) < nbRigidSets_) ++rigidSetStart_[r + 1];
  }
  // Running sums turn counts into offsets: sets of 2, 0 and 3 objects give {0, 2, 0, 3}, then {0,
  // 2, 2, 5}. Set r owns the entries from its start up to the start of r + 1, so set 1 is empty.
  for (unsigned int r = 0; r < nbRigidSets_; ++r) rigidSetStart_[r + 1] += rigidSetStart_[r];
  rigidSetObjects_.assign(rigidSetStart_[nbRigidSets_], 0);
  // Write positions advance in a copy, which leaves the offsets intact for reading.
  std::vector<unsigned int> next(rigidSetStart_.begin(), rigidSetStart_.end() - 1);
  for (unsigned int i = 0; i < nbObjects_; ++i) {
    int const r = setOf[i];
    if (r >= 0 && static_cast<unsigned int>(r) < nbRigidSets_) rigidSetObjects_[next[r]++] = i;
  }
  // Each object's list is sized to its constraints, counted first, all lists in one block.
  std::vector<unsigned int> room(nbObjects_, 0);
  // Counting runs over the same pairs as the filling below, so the room matches exactly, even for
  // an object named twice by one constraint.
  for (auto const& argument : arguments) ++room[argument.first];
  objectConstraints_.init(room);
  for (auto const& argument : arguments) objectConstraints_.add(argument.first, static_cast<int>(argument.second));
  return 0;
}

// Swapping with an empty vector gives the memory back, whereas clear would keep the capacity.
void QNT3DSimplifier::freeMaps() {
  std::vector<unsigned int>().swap(rigidSetStart_);
  std::vector<unsigned int>().swap(rigidSetObjects_);
  objectConstraints_.clear();
}

// methods_ is not reset, so the selected passes hold for the next simplify as well.
void QNT3DSimplifier::clear_all() {
  freeMaps();
  // outputOnly_ must be read before it is reset below: when it is set, intermediate_ is not owned
  // here.
  if (!outputOnly_) delete intermediate_;
  intermediate_ = nullptr;
  input_ = nullptr;
  output_ = nullptr;
  movedItems_ = nullptr;
  movedTransformations_ = nullptr;
  outputOnly_ = 0;
  fixedMerged_ = 0;
  fixedApart_ = 0;
  modified_ = 0;
  nbRigidSets_ = nbObjects_ = nbConstraints_ = nbVariables_ = 0;
  std::vector<unsigned int>().swap(fixedMergeMap_);
  std::vector<unsigned char>().swap(rigidSetFixed_);
  objectClasses_.clear();
  rigidSetClasses_.clear();
  std::vector<int>().swap(alignmentOverride_);
  std::vector<unsigned char>().swap(directionRedundant_);
  std::vector<std::unique_ptr<QNT3DTransformation>>().swap(recordedTransformations_);
  std::vector<unsigned char>().swap(constraintDeleted_);
  std::vector<int>().swap(constraintType_);
  std::vector<Arguments>().swap(constraintArguments_);
  std::vector<unsigned char>().swap(objectDeleted_);
  std::vector<unsigned char>().swap(rigidSetDeleted_);
  std::vector<unsigned int>().swap(objectTarget_);
  std::vector<unsigned int>().swap(rigidSetOutput_);
  std::vector<unsigned int>().swap(objectOutput_);
  std::vector<unsigned char>().swap(movedObject_);
  std::vector<unsigned char>().swap(movedRigidSet_);
}

// Every end of a run other than simplified passes through here, so no mapping data remains after a
// failure or a plain copy.
int QNT3DSimplifier::close(int code) {
  clear_all();
  return code;
}
