/*
 * Keeps the life cycle of one reusable record: it is filled, edited, and emptied back to type 0.
 * Filling and clearing both begin by releasing the arrays, and a failed allocation while filling
 * ends in the clearing path, so no half-built record remains. Short argument and parameter lists
 * sit in buffers inside the record and longer ones on the heap, and each release has to tell the
 * two apart. Type changes pass through a single setter that also informs the joined index, which
 * the record uses but does not own.
 */
#include "context/QNT3DIntObject.h"

#include "context/QNT3DTypeIndex.h"

#include <algorithm>
#include <climits>
#include <new>
#include <vector>

QNT3DIntObject::QNT3DIntObject()
    : id_(-1), RSetId_(-1), APIId_(0), axis_(-1), circlePlaneId_(-1), helpPointsCount_(0), helpPoints_(),
      state_(0), type_(0), useHP_{0, 0}, alreadyPerpendecular_(0), axisIsNeeded_(1), fixed_(0),
      idxVarConstraint_(-1), slot_(0), typeIndex_(nullptr), eqString_(), paramsCount_(0), argsCount_(0),
      params_(nullptr), args_(nullptr),
      inlineParams_(), inlineArgs_(), attributesCount_(0), attributePresent_{}, attributes_{}, lastTransfo_(nullptr),
      curTransfo_() {}

// A joined index must still be alive here, because clearing reports the change to type 0 through
// it.
QNT3DIntObject::~QNT3DIntObject() { clearObject(); }

void QNT3DIntObject::joinTypeIndex(QNT3DTypeIndex* index, unsigned int h) {
  typeIndex_ = index;
  slot_ = h;
  // The index has not heard of this record yet, so its present type is announced as a change from
  // 0.
  if (typeIndex_ != nullptr) typeIndex_->retype(slot_, 0, type_);
}

void QNT3DIntObject::setType(unsigned int type) {
  // Told before type_ is overwritten, since the index needs the old type as well as the new one.
  if (typeIndex_ != nullptr) typeIndex_->retype(slot_, type_, type);
  type_ = type;
}

void QNT3DIntObject::releaseArrays() {
  // The pointer may refer to the buffer inside the record, which must not be passed to delete[].
  if (params_ != inlineParams_) delete[] params_;
  params_ = nullptr;
  paramsCount_ = 0;
  releaseArgs();
  delete lastTransfo_;
  lastTransfo_ = nullptr;
}

void QNT3DIntObject::releaseArgs() {
  if (args_ != inlineArgs_) delete[] args_;
  args_ = nullptr;
  argsCount_ = 0;
}

unsigned int QNT3DIntObject::argsCapacity(unsigned int n) {
  if (n <= INLINE_ARGS) return INLINE_ARGS;
  // Five arguments get room for 8 (2, 4, 8). The bound on room stops the doubling before it can
  // wrap to 0, and a count beyond the last power of two gets exactly its own size.
  unsigned int room = INLINE_ARGS;
  while (room < n && room <= UINT_MAX / 2) room *= 2;
  return room < n ? n : room;
}

unsigned int* QNT3DIntObject::argsRoom(unsigned int n) {
  return n <= INLINE_ARGS ? inlineArgs_ : new (std::nothrow) unsigned int[argsCapacity(n)];
}

// The ids, circle plane, variable link and equation text are not set here; the snapshot reader
// stores them after this call, which would otherwise start from cleared values.
int QNT3DIntObject::initialiseObject(unsigned int type, int axis, unsigned int paramCount, double const* params,
                                     unsigned int argCount, unsigned int const* args,
                                     unsigned char const* attributeFlags, unsigned int const* attributeValues) {
  releaseArrays();
  state_ = 0;
  axisIsNeeded_ = 1;
  alreadyPerpendecular_ = 0;
  fixed_ = 0;
  setAxis(axis);
  setType(type);
  helpPointsCount_ = 0;
  useHP_[0] = useHP_[1] = 0;
  attributesCount_ = 0;
  for (unsigned int s = 0; s < QNT3D_ATTRIBUTE_SLOTS; ++s) {
    attributePresent_[s] = attributeFlags != nullptr && attributeFlags[s] != 0 ? 1 : 0;
    // A value without its flag is dropped: flags 0, 1 with values 7, 9 store 0 and 9 and count one
    // attribute.
    attributes_[s] = attributePresent_[s] && attributeValues != nullptr ? attributeValues[s] : 0;
    attributesCount_ += attributePresent_[s];
  }
  if (paramCount > 0) {
    params_ = paramCount <= INLINE_PARAMS ? inlineParams_ : new (std::nothrow) double[paramCount];
    // The 1 that clearObject returns serves as the failure code, and the type already set goes
    // back to 0 in the index too.
    if (params_ == nullptr) return clearObject();
    for (unsigned int i = 0; i < paramCount; ++i) params_[i] = params != nullptr ? params[i] : 0.0;
    paramsCount_ = paramCount;
  }
  if (argCount > 0) {
    args_ = argsRoom(argCount);
    if (args_ == nullptr) return clearObject();
    for (unsigned int i = 0; i < argCount; ++i) args_[i] = args != nullptr ? args[i] : 0u;
    argsCount_ = argCount;
  }
  return 0;
}

// The link to the index and the slot survive, so the record can be filled again without joining
// anew. Help point coordinates also stay stored; only their use flags are dropped.
int QNT3DIntObject::clearObject() {
  releaseArrays();
  setType(0);
  state_ = 0;
  id_ = RSetId_ = axis_ = circlePlaneId_ = -1;
  APIId_ = 0;
  axisIsNeeded_ = 1;
  alreadyPerpendecular_ = 0;
  fixed_ = 0;
  idxVarConstraint_ = -1;
  helpPointsCount_ = 0;
  useHP_[0] = useHP_[1] = 0;
  attributesCount_ = 0;
  for (unsigned int s = 0; s < QNT3D_ATTRIBUTE_SLOTS; ++s) {
    attributePresent_[s] = 0;
    attributes_[s] = 0;
  }
  resetCurTransfo();
  return 1;
}

bool QNT3DIntObject::addArguments(unsigned int n, unsigned int const* handles) {
  if (n == 0) return true;
  if (handles == nullptr) return false;
  unsigned int const count = argsCount_ + n;
  // Arguments that still fit their room stay where they are. A heap list holds at least the
  // room of its count (a list only shrinks in place), so a set grown one member at a time is
  // copied a logarithmic number of times, not once a member.
  if (args_ == nullptr || count > argsCapacity(argsCount_)) {
    unsigned int* grown = argsRoom(count);
    if (grown == nullptr) return false;
    for (unsigned int i = 0; i < argsCount_; ++i) grown[i] = args_[i];
    // releaseArgs zeroes the count, so it is saved first, and the old list is freed only once
    // copied. Growing from 2 to 3 arguments moves them from the inline buffer to a heap list of 4.
    unsigned int const kept = argsCount_;
    releaseArgs();
    args_ = grown;
    argsCount_ = kept;
  }
  for (unsigned int i = 0; i < n; ++i) args_[argsCount_ + i] = handles[i];
  argsCount_ = count;
  return true;
}

bool QNT3DIntObject::removeArguments(unsigned int n, unsigned int const* handles) {
  if (n == 0) return true;
  if (handles == nullptr) return false;
  if (n >= argsCount_) {
    releaseArgs();
    return true;
  }
  // Looked up in a sorted copy: many members let go of at once cost the list's length, not its
  // length times theirs.
  std::vector<unsigned int> sorted(handles, handles + n);
  std::sort(sorted.begin(), sorted.end());
  auto const listed = [&sorted](unsigned int handle) {
    return std::binary_search(sorted.begin(), sorted.end(), handle);
  };
  unsigned int found = 0;
  // Counting before moving anything lets a failure leave the list intact: removing 7 and 2 from 4,
  // 7, 9 finds one match, fewer than two, and is refused.
  for (unsigned int i = 0; i < argsCount_; ++i) found += listed(args_[i]) ? 1 : 0;
  if (found < n) return false;
  unsigned int kept = 0;
  // Compacts in place and keeps the order; kept never passes i, so no unread argument is
  // overwritten.
  for (unsigned int i = 0; i < argsCount_; ++i)
    if (!listed(args_[i])) args_[kept++] = args_[i];
  argsCount_ = kept;
  return true;
}

bool QNT3DIntObject::setAttribute(unsigned int slot, unsigned int value) {
  if (slot >= QNT3D_ATTRIBUTE_SLOTS) return false;
  attributes_[slot] = value;
  // Only a slot's first use raises the count; later calls just replace the value.
  if (!attributePresent_[slot]) {
    attributePresent_[slot] = 1;
    ++attributesCount_;
  }
  return true;
}

unsigned char QNT3DIntObject::setUseHP(unsigned int i, unsigned char flag) {
  if (i > 1) return 0;
  unsigned char const previous = useHP_[i];
  useHP_[i] = flag;
  // The count moves only when the flag changes between zero and nonzero, so repeating a call does
  // not count a point twice.
  if (!previous && flag) ++helpPointsCount_;
  if (previous && !flag) --helpPointsCount_;
  return previous;
}

int QNT3DIntObject::getHelpPoint(unsigned int i, Math3Point& point) const {
  if (i > 1 || !useHP_[i]) return 4;
  point = helpPoints_[i];
  return 0;
}

int QNT3DIntObject::getHelpPoint(unsigned int i, double* coords) const {
  // Tested before the null array, so an unused point gives 4 even when coords is null.
  if (i > 1 || !useHP_[i]) return 4;
  if (coords == nullptr) return 1;
  helpPoints_[i].getCoord(coords);
  return 0;
}

int QNT3DIntObject::modifyHelpPoint(unsigned int i, double const* coords) {
  if (i > 1) return 4;
  if (coords == nullptr) return 1;
  helpPoints_[i].setCoord(coords);
  // Goes through the setter so that the count of points in use follows; moving a point already in
  // use leaves it unchanged.
  setUseHP(i, 1);
  return 0;
}

void QNT3DIntObject::setLastTransfo(QNT3DTransformation const* t) {
  if (t == nullptr) {
    delete lastTransfo_;
    lastTransfo_ = nullptr;
    return;
  }
  if (lastTransfo_ == nullptr)
    lastTransfo_ = new QNT3DTransformation(*t);
  else
    *lastTransfo_ = *t;
}

void QNT3DIntObject::resetLastTransfo() {
  if (lastTransfo_ == nullptr) lastTransfo_ = new QNT3DTransformation();
  lastTransfo_->makeMatrixIdentical();
  lastTransfo_->makeVectorNull();
}

void QNT3DIntObject::setCurTransfo(QNT3DTransformation const& t) {
  if (curTransfo_ == nullptr)
    curTransfo_.reset(new QNT3DTransformation(t));
  else
    *curTransfo_ = t;
}

void QNT3DIntObject::resetCurTransfo() {
  // An absent motion already reads as the identity, so nothing is allocated for it.
  if (curTransfo_ == nullptr) return;
  curTransfo_->makeMatrixIdentical();
  curTransfo_->makeVectorNull();
}
