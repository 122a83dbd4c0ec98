#ifndef QNT3DDOFRREVALFRAME_H
#define QNT3DDOFRREVALFRAME_H

#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRRJet.h"
#include "modelisation/QNT3DDOFRRVectorJet.h"

class QNT3DCMRigidSets;
class QNT3DTolerances;

// One call of an evaluation procedure: the decoded mode, and the context's geometry placed at x
// with the derivatives the mode needs (none for the value, by x_i for a first derivative, by
// x_i, x_j and both for a second derivative).
class QNT3DDOFRREvalFrame {
public:
  enum Kind { none, value, first, second };

  QNT3DDOFRREvalFrame(QNT3DDOFRRContext const& context, double const* x, int mode);

  Kind kind() const { return kind_; }
  // The variables of the derivative asked for (0 when not used).
  int i() const { return i_; }
  int j() const { return j_; }
  QNT3DDOFRRContext const& context() const { return context_; }
  QNT3DTolerances const& tolerances() const;

  // A local point or vector of rigid set rs, placed.
  QNT3DDOFRRVectorJet point(unsigned int rs, double const* p) const;
  QNT3DDOFRRVectorJet vector(unsigned int rs, double const* v) const;
  // The constraint's value: x_w when the context names a value variable w, else the constant.
  QNT3DDOFRRJet target(double constant) const;
  // Its square: x_w² or the constant.
  QNT3DDOFRRJet squaredTarget(double constant) const;
  // Writes the part of f the mode asks for, times scale; nothing for any other mode.
  void write(QNT3DDOFRRJet const& f, double scale, double* out) const;

private:
  QNT3DDOFRRJet variable(int w) const;

  QNT3DDOFRRContext const& context_;
  QNT3DCMRigidSets* table_;
  double const* x_;
  Kind kind_;
  int i_;
  int j_;
};

// Runs a procedure's body in the common frame: a null context, or one without rigid-set table,
// writes 0.0; a mode outside the encoding writes nothing. Always 0.
template <class Body>
int QNT3DDOFRREvaluate(void* context, double const* x, double* out, int mode, Body body) {
  if (context == nullptr || static_cast<QNT3DDOFRRContext const*>(context)->rigidSets() == nullptr) {
    *out = 0.0;
    return 0;
  }
  QNT3DDOFRREvalFrame const frame(*static_cast<QNT3DDOFRRContext const*>(context), x, mode);
  if (frame.kind() != QNT3DDOFRREvalFrame::none) body(frame, out);
  return 0;
}

#endif
