#ifndef QNT3DGEOMEXTCONSTRAINT_H
#define QNT3DGEOMEXTCONSTRAINT_H

#include "model/QNT3DGeomConstraint.h"

class QNT3DGeomIntConstraint;

// A caller-level constraint (angle, distance, tangency, coincidence, concentricity, white-box
// equation, radius) as the caller gave it. It turns into the internal constraint for its pair
// of object kinds and measures its violation through that constraint.
class QNT3DGeomExtConstraint : public QNT3DGeomConstraint {
public:
  explicit QNT3DGeomExtConstraint(QNT3DContextOptions const& options);
  QNT3DGeomExtConstraint(QNT3DGeomExtConstraint const& other);
  ~QNT3DGeomExtConstraint() override;

  QNT3DGeomConstraint* clone() const override;
  // Through the internal constraint; 2.0 when none can be built.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const&) const override { return false; }
  int getArgIdx(unsigned int i) const override;
  QNT3DGeomObject* getArg(unsigned int i) const override;
  // Stores argument i and counts the constraint in the object; false for i > 1 or null.
  // A replaced argument keeps its count.
  bool setArg(unsigned int i, QNT3DGeomExtObject* object) override;
  bool setArg(unsigned int, QNT3DGeomIntObject*) override { return false; }
  void setAxis(QNT3DGeomIntObject*) override {}

  virtual QNT3DGeomExtConstraint* cloneExt() const = 0;
  // A new internal constraint equivalent to this one, owned by the caller; null when the
  // arguments have no internal class.
  virtual QNT3DGeomIntConstraint* getInternalConstraint(QNT3DTolerances const& tolerances) const = 0;

  // The index of the internal copy in the internal geometry; -1 before conversion.
  int idxInternal() const { return internalIndex_; }
  void setIdxInternal(int index) { internalIndex_ = index; }
  QNT3DGeomExtObject* getArgExt(unsigned int i) const { return i < 2 ? args_[i] : nullptr; }
  // The internal constraint of type code internalType for this constraint's arguments: index,
  // global index, name, alignment (1 resolved from the arguments' vectors), arguments in
  // ascending kind order (a swap sets the reverted flag and exchanges orientations and measure
  // modes), orientations and help parameters worked out, already-perpendicular flag. Null for a
  // missing argument (a radius needs only the first), a code without class, or an alignment to
  // decide without a second argument.
  QNT3DGeomIntConstraint* createInternalConstraint(ConstraintType internalType,
                                                   QNT3DTolerances const& tolerances) const;

  // The external layer's name table in code order, ending with {"None", CON_NONE}.
  static ConSType const aExtConSType[8];
  // The row whose name equals the given one exactly (case-sensitive); null when none does.
  static ConSType const* findExtConSType(QNTString const& name);

protected:
  // What createInternalConstraint does once the internal class is made, for a constraint that
  // makes its internal object itself: takes constraint over and returns it completed, or
  // deletes it and returns null on the refusals above. Null in, null out.
  QNT3DGeomIntConstraint* completeInternalConstraint(QNT3DGeomIntConstraint* constraint,
                                                     QNT3DTolerances const& tolerances) const;

private:
  bool hasConvertibleArguments() const;
  // The alignment of the internal constraint; false when it cannot be decided.
  bool resolveAlignment(QNTAlignment& alignment, QNT3DTolerances const& tolerances) const;
  void bindArguments(QNT3DGeomIntConstraint& constraint) const;

  int internalIndex_;
  QNT3DGeomExtObject* args_[2];
};

#endif
