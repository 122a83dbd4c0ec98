#ifndef QNT3DDOFRRCONSTRAINTPRIORITY_H
#define QNT3DDOFRRCONSTRAINTPRIORITY_H

class QNT3DGeomIntConstraint;

// One constraint of the link between a rigid set and its parent (not owned). Equal records refer
// to the same constraint. A link's sorted vector holds the constraints of non-zero priority first,
// in ascending priority, then those of priority 0; the pattern table names a link by that order.
class QNT3DDOFRRConstraintPriority {
public:
  QNT3DDOFRRConstraintPriority() = default;
  explicit QNT3DDOFRRConstraintPriority(QNT3DGeomIntConstraint const* constraint) : constraint_(constraint) {}
  QNT3DDOFRRConstraintPriority(QNT3DDOFRRConstraintPriority const&) = default;
  QNT3DDOFRRConstraintPriority& operator=(QNT3DDOFRRConstraintPriority const&) = default;

  QNT3DGeomIntConstraint const* getConstraint() const { return constraint_; }
  // The constraint's DOFRRPriority, 0 without a constraint.
  int getPriority() const;
  // Priority 0 sorts after every other priority.
  bool operator<(QNT3DDOFRRConstraintPriority const& other) const;
  bool operator==(QNT3DDOFRRConstraintPriority const& other) const { return constraint_ == other.constraint_; }

private:
  QNT3DGeomIntConstraint const* constraint_ = nullptr;
};

#endif
