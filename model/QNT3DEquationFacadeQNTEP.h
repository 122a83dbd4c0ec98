#ifndef QNT3DEQUATIONFACADEQNTEP_H
#define QNT3DEQUATIONFACADEQNTEP_H

// The part every facade kind shares: the owned implementation object of its kind (or none).
// Kind is the abstract kind class, Imp the kind's implementation class.
template <class Kind, class Imp>
class QNT3DEquationFacadeQNTEP : public Kind {
 public:
  ~QNT3DEquationFacadeQNTEP() override { delete imp_; }

  Imp* getEquationImp() override { return imp_; }
  Imp const* getEquationImp() const override { return imp_; }

 protected:
  // Takes the implementation object over (null allowed).
  explicit QNT3DEquationFacadeQNTEP(Imp* adopted) : imp_(adopted) {}

 private:
  Imp* imp_;
};

#endif
