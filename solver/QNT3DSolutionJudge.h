#ifndef QNT3DSOLUTIONJUDGE_H
#define QNT3DSOLUTIONJUDGE_H

#include <optional>

#include "solver/QNT3DSolution.h"

class QNT3DGeometryCM;

// A cheap judge of the solutions of one part that already meet its constraints: how far a
// solution moves the part's objects, against how far the part's violations at the start
// warrant, and the nearest of the solutions it was shown. A point counts by its distance; a
// line or plane by points half the part's size away from its point (a line's measured across
// the moved line, a plane's across the moved plane, so that sliding within itself does not
// count); a circle or cylinder by its centre and its tilt at that lever.
class QNT3DSolutionJudge {
public:
  // A solution may move the objects this many times the warranted length.
  static constexpr double WARRANT_FACTOR = 1.5;
  // A solution by translations alone, when some free object could turn, at most the warranted
  // length: turning might reach nearer.
  static constexpr double TRANSLATION_FACTOR = 1.0;
  // The same for parts solved apart and glued.
  static constexpr double GLUED_FACTOR = 1.0;

  explicit QNT3DSolutionJudge(QNT3DGeometryCM const& part);

  // The largest move of an object; negative when the solution does not apply.
  double moveOf(QNT3DSolution const& solution) const;
  // The largest move of an object and the sum of the squared moves; false when the solution
  // does not apply.
  bool movesOf(QNT3DSolution const& solution, double& largest, double& squares) const;
  // The largest violation of a constraint at the start, as a length: an angle counts at the
  // lever.
  double warranted() const { return warranted_; }
  // Half the extent of the part's object points, at least the linear tolerance.
  double lever() const { return lever_; }
  // The move stays within factor times the warranted length (and the linear tolerance).
  bool nearEnough(QNT3DSolution const& solution, double factor = WARRANT_FACTOR) const;
  // Some object that is not fixed has a direction, which translations alone cannot turn.
  bool turnable() const { return turnable_; }

  // Keeps the solution when it applies and moves less than the one kept so far: its largest
  // move is smaller, or about the same (within a thousandth, or the linear tolerance) with a
  // smaller sum of squared moves, since the largest move of one object may be the same for
  // every solution.
  void keep(QNT3DSolution const& solution, double discrepancy, unsigned int branch);
  bool holds() const { return held_; }
  bool nearestIsNearEnough() const { return held_ && move_ <= limit(); }
  // An empty solution while none is kept.
  QNT3DSolution const& nearest() const;
  double nearestDiscrepancy() const { return discrepancy_; }
  unsigned int nearestBranch() const { return branch_; }

private:
  double limit(double factor = WARRANT_FACTOR) const;
  bool objectMovesOf(QNT3DSolution const& solution, double& largest, double& squares) const;

  QNT3DGeometryCM const& part_;
  double lever_;
  double warranted_;
  bool turnable_ = false;
  // No variable and no free form: each object's move can be found on a copy of it alone.
  bool objectsAlone_;
  bool held_ = false;
  double move_ = 0.0;
  double squares_ = 0.0;
  double discrepancy_ = 0.0;
  unsigned int branch_ = 0;
  // Made at the first use: most parts are judged once and keep nothing.
  mutable std::optional<QNT3DSolution> nearest_;
};

#endif
