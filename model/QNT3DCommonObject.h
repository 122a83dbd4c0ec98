#ifndef QNT3DCOMMONOBJECT_H
#define QNT3DCOMMONOBJECT_H

#include <new>
#include <utility>

#include "foundation/QNTNumberedName.h"
#include "foundation/QNTString.h"
#include "model/QNTGeometryBytes.h"

class QNT3DContextOptions;

// Root of every item of a geometry (rigid set, variable, object, constraint): its position in
// the owning container, its name and the options of the solver context that made it.
class QNT3DCommonObject {
public:
  explicit QNT3DCommonObject(QNT3DContextOptions const& options);
  // Copies index, name and the options reference.
  QNT3DCommonObject(QNT3DCommonObject const& other);
  // The options reference cannot be rebound; derived classes assign what they copy.
  QNT3DCommonObject& operator=(QNT3DCommonObject const&) = delete;
  virtual ~QNT3DCommonObject();

  // The class's type name.
  virtual char const* stype() const = 0;
  // Live instances of the class (a process-wide counter).
  virtual int nObjects() const = 0;

  int idx() const { return index_; }
  void setIdx(int index) { index_ = index; }
  QNTString const& name() const { return name_.text(); }
  // The name as it stands, for motions and copies that carry it without reading it.
  QNTNumberedName const& numberedName() const { return name_; }
  void setName(QNTString const& name) { name_.set(name); }
  // The name "<prefix><number>", spelled out only when it is first read; the prefix must be
  // text of static storage, as the classes' prefixes are.
  void setNumberedName(char const* prefix, unsigned int number) { name_.setNumbered(prefix, number); }
  // Other's name, as it stands: a numbered name not spelled out yet stays so.
  void takeNameOf(QNT3DCommonObject const& other) { name_ = other.name_; }
  QNT3DContextOptions const& getContextOptions() const { return options_; }

  // Whether the item was made in an internal or external geometry's room, which ends it.
  bool isMadeInRoom() const { return madeInRoom_.isSet(); }
  // A new item of the kind made in the room from the arguments; a failed allocation throws,
  // or answers null, as a new of the item would.
  template <class Kind, class... Args>
  static Kind* makeIn(QNTGeometryBytes& room, Args&&... args) {
    void* const place = room.take(sizeof(Kind));
    if (place == nullptr) return nullptr;
    Kind* const item = new (place) Kind(std::forward<Args>(args)...);
    static_cast<QNT3DCommonObject*>(item)->madeInRoom_.set();
    return item;
  }

  // Made in the room when there is one, else an ordinary new item.
  template <class Kind, class... Args>
  static Kind* makeInOrNew(QNTGeometryBytes* room, Args&&... args) {
    if (room == nullptr) return new Kind(std::forward<Args>(args)...);
    return makeIn<Kind>(*room, std::forward<Args>(args)...);
  }

private:
  QNTNumberedName name_;
  int index_;
  QNTGeometryBytesMark madeInRoom_;  // never copied
  QNT3DContextOptions const& options_;
};

#endif
