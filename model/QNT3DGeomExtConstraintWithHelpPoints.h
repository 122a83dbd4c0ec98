/*
 * Answers the help-point calls of the constraint interface from one QNT3DHelpPointPair, which
 * holds both the points and their use flags.
 */
#ifndef QNT3DGEOMEXTCONSTRAINTWITHHELPPOINTS_H
#define QNT3DGEOMEXTCONSTRAINTWITHHELPPOINTS_H

#include "model/QNT3DGeomExtConstraint.h"
#include "model/QNT3DHelpPointPair.h"

// A caller-level constraint that carries a help point per argument (distance, tangency,
// coincidence); the caller decides which are in use.
class QNT3DGeomExtConstraintWithHelpPoints : public QNT3DGeomExtConstraint {
public:
  explicit QNT3DGeomExtConstraintWithHelpPoints(QNT3DContextOptions const& options);
  QNT3DGeomExtConstraintWithHelpPoints(QNT3DGeomExtConstraintWithHelpPoints const& other);
  ~QNT3DGeomExtConstraintWithHelpPoints() override;

  // These five calls add no check of i of their own: the range rule and the result of both setters
  // are those of the pair.
  unsigned int getNbOfHelpPoints() const override { return helpPoints_.count(); }
  Math3Point getHelpPoint(unsigned int i) const override { return helpPoints_.point(i); }
  bool useHelpPoint(unsigned int i) const override { return helpPoints_.used(i); }
  bool setHelpPoint(unsigned int i, Math3Point const& point) override { return helpPoints_.setPoint(i, point); }
  bool setUseHelpPoint(unsigned int i, unsigned char flag) override { return helpPoints_.setUsed(i, flag); }

private:
  // Held by value, so a copied constraint has its own points and flags.
  QNT3DHelpPointPair helpPoints_;
};

#endif
