#ifndef QNT3DCONGENEQSUPPORT_H
#define QNT3DCONGENEQSUPPORT_H

#include <optional>

#include "constraints/QNT3DConGenEqObject.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DIntVariable.h"

// What the generators' source files share and nobody else needs.
namespace QNT3DConGenEqSupport {

// A view's index as an unknown of the system (checked non-negative by the caller).
inline unsigned int at(long index) { return static_cast<unsigned int>(index); }

inline bool hasUnknowns(QNT3DConGenEqObject const& view) { return view.firstVarIdx() >= 0; }

inline Math3Point startPoint(QNT3DEquations const& equations, QNT3DConGenEqObject const& view) {
  return equations.getStartPointAsPoint(at(view.firstVarIdx()));
}

inline Math3Vector startVector(QNT3DEquations const& equations, QNT3DConGenEqObject const& view) {
  return equations.getStartPointAsVector(at(view.vectorVarIdx()));
}

// The steps of a composite generator: each runs only while all before it succeeded, and what
// it made is counted.
class GuardedSteps {
public:
  template <class Step>
  void run(Step step) {
    if (!ok_)
      return;
    unsigned int const made = step();
    if (made == 0)
      ok_ = false;
    count_ += made;
  }
  void fail() { ok_ = false; }
  void add(unsigned int made) { count_ += made; }
  bool ok() const { return ok_; }
  unsigned int count() const { return count_; }
  unsigned int result() const { return ok_ ? count_ : 0; }

private:
  bool ok_ = true;
  unsigned int count_ = 0;
};

// A free radius as a value variable over its unknown, for as long as the generator runs; null
// for a constant radius.
class RadiusVariable {
public:
  RadiusVariable(QNT3DEquations const& equations, QNT3DConGenEqObject const& view) {
    if (!view.isRadiusFixed() && view.radiusVarIdx() >= 0)
      variable_.emplace(equations.getContextOptions(), view.radius(), 0, view.radiusVarIdx());
  }
  QNT3DIntVariable const* get() const { return variable_ ? &*variable_ : nullptr; }

private:
  std::optional<QNT3DIntVariable> variable_;
};

}  // namespace QNT3DConGenEqSupport

#endif
