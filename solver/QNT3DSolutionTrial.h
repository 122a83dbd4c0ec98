#ifndef QNT3DSOLUTIONTRIAL_H
#define QNT3DSOLUTIONTRIAL_H

#include <vector>

#include "foundation/Math3Vector.h"

class QNT3DGeometryCM;
class QNT3DSolution;

// Tries a solution on the part itself and puts the part back as it was when the trial ends:
// what a copy of the part would show, without the copy, which for the many small parts of a
// decomposed geometry costs more than their solve. Only parts whose whole state under a
// solution is their objects' points and vectors and their sets' centres qualify: points, lines
// and planes, no variables, no help points (fits).
class QNT3DSolutionTrial {
public:
  static bool fits(QNT3DGeometryCM const& part);

  // Saves the part's state; it must fit.
  explicit QNT3DSolutionTrial(QNT3DGeometryCM& part);
  // Puts the saved state back.
  ~QNT3DSolutionTrial();
  QNT3DSolutionTrial(QNT3DSolutionTrial const&) = delete;
  QNT3DSolutionTrial& operator=(QNT3DSolutionTrial const&) = delete;

private:
  static constexpr unsigned int PARAMS = 6;

  QNT3DGeometryCM& part_;
  std::vector<double> params_;
  std::vector<Math3Vector> centres_;
};

#endif
