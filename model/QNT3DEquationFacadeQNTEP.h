#ifndef QNT3DEQUATIONFACADEQNTEP_H
#define QNT3DEQUATIONFACADEQNTEP_H

#include <new>

// What the facade class Self of every kind shares: the owned implementation object of its kind
// (or none), and the copies and derivatives as new objects of Self. Kind is the abstract kind
// class, Imp the kind's implementation class.
template <class Kind, class Imp, class Self>
class QNT3DEquationFacadeQNTEP : public Kind {
public:
  ~QNT3DEquationFacadeQNTEP() override {
    if (imp_ == inPlace())
      imp_->~Imp();
    else
      delete imp_;
  }

  Imp* getEquationImp() override { return imp_; }
  Imp const* getEquationImp() const override { return imp_; }

protected:
  // Takes the implementation object over (null allowed).
  explicit QNT3DEquationFacadeQNTEP(Imp* adopted) : imp_(adopted) {}
  // Makes a new equation's implementation object within this one's storage: models make their
  // equations by the thousand, and this saves one allocation each. It is owned all the same.
  struct InPlace {};
  template <class... Args>
  explicit QNT3DEquationFacadeQNTEP(InPlace, Args... args) : imp_(new (room_) Imp(args...)) {}

  // Whether the implementation object is the one made within this object's storage.
  bool impInPlace() const { return imp_ != nullptr && imp_ == reinterpret_cast<Imp const*>(room_); }

  static Imp* copyOf(Imp const* source) { return source != nullptr ? source->copy() : nullptr; }
  static Imp* mappedCopyOf(Imp const* source, unsigned int n, unsigned int const* map, unsigned char const* fixed,
                           double const* values) {
    return source != nullptr ? source->copy(n, map, fixed, values) : nullptr;
  }

  Self* copy() const { return new Self(static_cast<Self const&>(*this)); }
  // A facade without implementation object copies as one; null when an existing equation
  // cannot be mapped.
  Self* copy(unsigned int n, unsigned int const* map, unsigned char const* fixed, double const* values) const {
    if (imp_ == nullptr)
      return copy();
    Imp* mapped = imp_->copy(n, map, fixed, values);
    return mapped != nullptr ? new Self(mapped) : nullptr;
  }
  // Without equation below when the variable does not occur.
  Self* derivative(unsigned int i) const {
    Imp* d = imp_ != nullptr ? imp_->derivative(i) : nullptr;
    return new Self(d);
  }

private:
  Imp* inPlace() { return reinterpret_cast<Imp*>(room_); }

  alignas(Imp) unsigned char room_[sizeof(Imp)];
  Imp* imp_;
};

#endif
