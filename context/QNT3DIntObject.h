#ifndef QNT3DINTOBJECT_H
#define QNT3DINTOBJECT_H

#include <cstdint>
#include <memory>

#include "foundation/Math3Point.h"
#include "foundation/QNT3DTransformation.h"
#include "foundation/QNTString.h"

class QNT3DBinaryStorage;
class QNT3DTypeIndex;

constexpr unsigned int QNT3D_ATTRIBUTE_SLOTS = 6;

// The context's record of one thing a caller created (object, rigid set, constraint, variable,
// white-box equation): its interface type bit, parameters, argument handles, attribute slots,
// help points, state bits and the motions of the last solve. A record of type 0 is a free slot.
class QNT3DIntObject {
public:
  QNT3DIntObject();
  QNT3DIntObject(QNT3DIntObject const&) = delete;
  QNT3DIntObject& operator=(QNT3DIntObject const&) = delete;
  virtual ~QNT3DIntObject();

  // Only a record is equal to itself.
  bool operator==(QNT3DIntObject const& other) const { return this == &other; }

  // Fills a cleared record (null arrays give zeros, null flags no attribute). 0, or 1 with the
  // record cleared when an allocation fails. Whatever the record still held is released first,
  // so that a live record handed in by mistake does not leak.
  int initialiseObject(unsigned int type, int axis, unsigned int paramCount, double const* params,
                       unsigned int argCount, unsigned int const* args, unsigned char const* attributeFlags,
                       unsigned int const* attributeValues);
  // Appends the record to a snapshot: false for a type that cannot be stored or a failed write.
  bool writeObject(QNT3DBinaryStorage& out) const;
  // Reads one record of a snapshot into this record: false, with the record cleared, on a failed
  // read, an unknown type or a count that the rest of the data cannot hold.
  bool initialiseObject(QNT3DBinaryStorage& in);
  // Back to a free slot. Always 1.
  int clearObject();
  int clear_object() { return clearObject(); }

  int getId() const { return id_; }
  void setId(int id) { id_ = id; }
  int getRSetId() const { return RSetId_; }
  void setRSetId(int handle) { RSetId_ = handle; }
  unsigned int getAPIId() const { return APIId_; }
  void setAPIId(unsigned int id) { APIId_ = id; }
  int getAxis() const { return axis_; }
  void setAxis(int axis) { axis_ = axis < -1 ? -1 : axis; }
  int getCirclePlaneId() const { return circlePlaneId_; }
  void setCirclePlaneId(int id) { circlePlaneId_ = id; }

  unsigned int state() const { return state_; }
  void addState(unsigned int bits) { state_ |= bits; }
  void resetState(unsigned int bits) { state_ &= ~bits; }
  unsigned int getType() const { return type_; }
  void changeType(unsigned int type) { setType(type); }
  // The record is the one of slot h of a table whose types the index keeps: from now on every
  // change of its type is written there too.
  void joinTypeIndex(QNT3DTypeIndex* index, unsigned int h);

  unsigned char getAlreadyPerpendecular() const { return alreadyPerpendecular_; }
  void setAlreadyPerpendecular(unsigned char flag) { alreadyPerpendecular_ = flag; }
  unsigned char getAxisIsNeeded() const { return axisIsNeeded_; }
  void setAxisIsNeeded(unsigned char flag) { axisIsNeeded_ = flag; }
  unsigned char getFixed() const { return fixed_; }
  void setFixed(unsigned char flag) { fixed_ = flag; }
  int getIdxVarConstraint() const { return idxVarConstraint_; }
  void setIdxVarConstraint(int handle) { idxVarConstraint_ = handle; }
  QNTString const& getEqString() const { return eqString_; }
  void setEqString(QNTString const& text) { eqString_ = text; }

  unsigned int getParamsCount() const { return paramsCount_; }
  double const* getParams() const { return params_; }
  // Inline, as the other field readers: the building and the write-back ask for every parameter.
  bool getParam(unsigned int i, double& out) const {
    if (params_ == nullptr || i >= paramsCount_) return false;
    out = params_[i];
    return true;
  }
  bool setParam(unsigned int i, double value) {
    if (params_ == nullptr || i >= paramsCount_) return false;
    params_[i] = value;
    return true;
  }

  unsigned int getArgsCount() const { return argsCount_; }
  unsigned int const* getArgs() const { return args_; }
  // 0 when i is out of range.
  unsigned int getArg(unsigned int i) const { return args_ != nullptr && i < argsCount_ ? args_[i] : 0u; }
  // Appends n handles; n = 0 succeeds, a null list fails.
  bool addArguments(unsigned int n, unsigned int const* handles);
  // n at least the count empties the list; otherwise keeps the arguments not listed, and fails
  // without change when fewer than n arguments are listed.
  bool removeArguments(unsigned int n, unsigned int const* handles);

  unsigned int getAttributesCount() const { return attributesCount_; }
  // -1 for an absent slot or one above 5.
  int getAttribute(unsigned int slot) const {
    if (slot >= QNT3D_ATTRIBUTE_SLOTS || !attributePresent_[slot]) return -1;
    return static_cast<int>(attributes_[slot]);
  }
  bool setAttribute(unsigned int slot, unsigned int value);

  unsigned int getHelpPointsCount() const { return helpPointsCount_; }
  // The previous flag; 0 and no change for i above 1.
  unsigned char setUseHP(unsigned int i, unsigned char flag);
  unsigned char getUseHP(unsigned int i) const { return i > 1 ? 0 : useHP_[i]; }
  // 4 for i above 1 or a point not in use, 1 for a null array, else 0.
  int getHelpPoint(unsigned int i, Math3Point& point) const;
  int getHelpPoint(unsigned int i, double* coords) const;
  // Stores the point and marks it in use: 0, 4 for i above 1, 1 for a null array.
  int modifyHelpPoint(unsigned int i, double const* coords);
  // The stored coordinates, in use or not.
  Math3Point const& getStoredHelpPoint(unsigned int i) const { return helpPoints_[i > 1 ? 1 : i]; }

  QNT3DTransformation const* getLastTransfo() const { return lastTransfo_; }
  // Null deletes the stored motion; otherwise stores a copy.
  void setLastTransfo(QNT3DTransformation const* t);
  // The identity, allocated when absent.
  void resetLastTransfo();
  // The identity until a move sets one.
  QNT3DTransformation getCurTransfo() const { return curTransfo_ ? *curTransfo_ : QNT3DTransformation(); }
  void setCurTransfo(QNT3DTransformation const& t);
  // The identity motion; what else the motion holds (its name) stays.
  void resetCurTransfo();

private:
  // Every change of type goes through here, so that the table's type index stays exact.
  void setType(unsigned int type);
  void releaseArrays();
  void releaseArgs();
  // The room a heap list of n arguments is given: a power of two, so that lists grow by doubling.
  static unsigned int argsCapacity(unsigned int n);
  // Room for n arguments, inline when they fit; null when out of memory.
  unsigned int* argsRoom(unsigned int n);
  bool writeAttributes(QNT3DBinaryStorage& out) const;
  bool readAttributes(QNT3DBinaryStorage& in, unsigned char* flags, uint32_t* values);
  bool readBody(QNT3DBinaryStorage& in);

  int id_;
  int RSetId_;
  unsigned int APIId_;
  int axis_;
  int circlePlaneId_;
  unsigned int helpPointsCount_;
  Math3Point helpPoints_[2];
  unsigned int state_;
  unsigned int type_;
  unsigned char useHP_[2];
  unsigned char alreadyPerpendecular_;
  unsigned char axisIsNeeded_;
  unsigned char fixed_;
  int idxVarConstraint_;
  unsigned int slot_;
  QNT3DTypeIndex* typeIndex_;
  QNTString eqString_;
  // The few parameters and the two arguments of most records live in the record itself:
  // one allocation per array less on every record created and destroyed.
  static constexpr unsigned int INLINE_PARAMS = 6;
  static constexpr unsigned int INLINE_ARGS = 2;
  unsigned int paramsCount_;
  unsigned int argsCount_;
  double* params_;
  unsigned int* args_;
  double inlineParams_[INLINE_PARAMS];
  unsigned int inlineArgs_[INLINE_ARGS];
  unsigned int attributesCount_;
  unsigned char attributePresent_[QNT3D_ATTRIBUTE_SLOTS];
  unsigned int attributes_[QNT3D_ATTRIBUTE_SLOTS];
  QNT3DTransformation* lastTransfo_;
  // Only moving under constraints sets a current motion: most records never hold one.
  std::unique_ptr<QNT3DTransformation> curTransfo_;
};

#endif
