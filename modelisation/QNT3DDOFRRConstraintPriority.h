#ifndef QNT3DDOFRRCONSTRAINTPRIORITY_H
#define QNT3DDOFRRCONSTRAINTPRIORITY_H

class QNT3DGeomIntConstraint;

// One constraint of the link between a rigid set and its parent (not owned). Equal records refer
// to the same constraint. The link lists of the rigid sets read only the constraint; the order by
// the constraint's priority comes with the pattern table.
class QNT3DDOFRRConstraintPriority {
public:
  QNT3DDOFRRConstraintPriority() = default;
  explicit QNT3DDOFRRConstraintPriority(QNT3DGeomIntConstraint const* constraint) : constraint_(constraint) {}
  QNT3DDOFRRConstraintPriority(QNT3DDOFRRConstraintPriority const&) = default;
  QNT3DDOFRRConstraintPriority& operator=(QNT3DDOFRRConstraintPriority const&) = default;

  QNT3DGeomIntConstraint const* getConstraint() const { return constraint_; }
  bool operator==(QNT3DDOFRRConstraintPriority const& other) const { return constraint_ == other.constraint_; }

private:
  QNT3DGeomIntConstraint const* constraint_ = nullptr;
};

#endif
