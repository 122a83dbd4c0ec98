/*
 * Joins the abstract black-box interface to the shared facade template, which owns the
 * implementation object and makes copies and derivatives as new objects of this class. The
 * constructors differ in where that object comes from: built in place, taken over from the caller,
 * or copied from another. The template's copy functions call back into these constructors, so
 * their signatures must stay in step with it.
 */
#ifndef QNT3DEQUATIONBLACKBOXQNTEP_H
#define QNT3DEQUATIONBLACKBOXQNTEP_H

#include "model/QNT3DEquationBlackBox.h"
#include "model/QNT3DEquationFacadeQNTEP.h"
#include "model/QNT3DEquationImpBlackBoxQNTEP.h"

// The black-box equation over the equation processor.
class QNT3DEquationBlackBoxQNTEP : public QNT3DEquationFacadeQNTEP<QNT3DEquationBlackBox, QNT3DEquationImpBlackBoxQNTEP,
                                                                   QNT3DEquationBlackBoxQNTEP> {
public:
  // This is the one constructor that uses the in-place storage; the others hold an implementation
  // allocated elsewhere, or none.
  explicit QNT3DEquationBlackBoxQNTEP(unsigned int n);
  // Takes the implementation object over and clears the caller's pointer.
  explicit QNT3DEquationBlackBoxQNTEP(QNT3DEquationImpBlackBoxQNTEP*& adopted) : QNT3DEquationFacadeQNTEP(adopted) {
    // The base received the pointer by value and now owns the object, so the caller's variable is
    // cleared to keep it from being deleted twice. A non-const pointer variable selects this
    // constructor, a pointer to const the copying one below.
    adopted = nullptr;
  }
  // A copy of the implementation object; none for null.
  explicit QNT3DEquationBlackBoxQNTEP(QNT3DEquationImpBlackBoxQNTEP const* source)
      : QNT3DEquationFacadeQNTEP(copyOf(source)) {}
  // The implicit copy would be deleted because the root equation class forbids copying, so the
  // base is built afresh from a copied implementation. The template's copy() depends on this
  // constructor.
  QNT3DEquationBlackBoxQNTEP(QNT3DEquationBlackBoxQNTEP const& other)
      : QNT3DEquationFacadeQNTEP(copyOf(other.getEquationImp())) {}
  // The mapped copy (see QNT3DEquation::clone); without equation when mapping fails.
  QNT3DEquationBlackBoxQNTEP(QNT3DEquationBlackBoxQNTEP const& other, unsigned int n, unsigned int const* map,
                             unsigned char const* fixed, double const* values)
      : QNT3DEquationFacadeQNTEP(mappedCopyOf(other.getEquationImp(), n, map, fixed, values)) {}

  // A clone() call on the root type arrives here through cloneBlackBox, and copy() then runs the
  // copy constructor above.
  QNT3DEquationBlackBox* cloneBlackBox() const override { return copy(); }
  // Unlike the mapping constructor above, this gives null when an existing implementation cannot
  // be mapped.
  QNT3DEquationBlackBox* cloneBlackBox(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                       double const* values) const override {
    return copy(n, map, fixed, values);
  }
  // The result is a new facade even when there is no derivative to hold, so the caller has an
  // object to delete in either case.
  QNT3DEquationBlackBox* getDerivativeBlackBox(unsigned int i) const override { return derivative(i); }
  bool getBounds(double& low, double& high, unsigned int variable) const override;
  bool setBounds(double low, double high, unsigned int variable) override;
  // Every setEvalProc form is pure in the abstract class, so dropping one override would make this
  // class abstract and stop the factory from compiling.
  bool setEvalProc(CurveEvalProc curve, PrepareEvalProc prepare, void* data, unsigned int id,
                   unsigned int ownDerivative, unsigned int component, unsigned int codeTerm, unsigned int n,
                   unsigned int orderStride) override;
  bool setEvalProc(unsigned int const* indices, GeneralEvalProc general, void* data, unsigned int id,
                   unsigned int ownDerivative, unsigned int component, unsigned int codeTerm, unsigned int n,
                   unsigned int orderStride) override;
  bool setEvalProc(double const* periods, double const* bounds, unsigned int const* indices, GeneralEvalProc general,
                   void* data, unsigned int id, unsigned int ownDerivative, unsigned int n,
                   unsigned int codeTerm) override;
  bool setEvalProc(unsigned int const* indices, unsigned int id, ParameterEvalProc parameter, void* data,
                   unsigned int ownDerivative, unsigned int n, unsigned int codeTerm) override;
  bool setEvalProc(double const* periods, double const* bounds, unsigned int const* indices, unsigned int id,
                   ParameterEvalProc parameter, void* data, unsigned int ownDerivative, unsigned int n,
                   unsigned int codeTerm) override;
};

#endif
