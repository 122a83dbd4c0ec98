#ifndef CPAIRIMP_H
#define CPAIRIMP_H

// A key and value pair of a pair map. Key and value are value-initialised (zero for plain types,
// default-constructed otherwise), so a freshly appended pair reads 0 until its owner assigns it.
//
// A member for a map name is a thin named class, so that it can be forward-declared:
//   class CPairImp_patternMap : public CPairImp<QNTString, Functions> {
//   public:
//     using CPairImp<QNTString, Functions>::CPairImp;
//   };
template <class K, class V>
class CPairImp {
public:
  typedef K KeyType;
  typedef V ValueType;

  CPairImp() : key_(), value_() {}
  explicit CPairImp(K const& k) : key_(k), value_() {}
  CPairImp(CPairImp const& o) : key_(o.key_), value_(o.value_) {}

  CPairImp& operator=(CPairImp const& o) {
    if (this != &o) {
      key_ = o.key_;
      value_ = o.value_;
    }
    return *this;
  }

  bool operator==(CPairImp const& o) const { return key_ == o.key_ && value_ == o.value_; }

  K& key() { return key_; }
  K const& key() const { return key_; }
  V& value() { return value_; }
  V const& value() const { return value_; }

private:
  K key_;
  V value_;
};

#endif
