#ifndef QNT3DSOLUTIONTRIAL_H
#define QNT3DSOLUTIONTRIAL_H

#include <vector>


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
  // Puts the saved state back unless restore did.
  ~QNT3DSolutionTrial();
  // Puts the saved state back now. The state stays saved, so a caller that tries something
  // else on the part can put it back again without saving it anew; the end of the trial then
  // leaves the part as it finds it.
  void restore();
  QNT3DSolutionTrial(QNT3DSolutionTrial const&) = delete;
  QNT3DSolutionTrial& operator=(QNT3DSolutionTrial const&) = delete;

private:
  static constexpr unsigned int PARAMS = 6;
  static constexpr unsigned int CENTRE = 3;
  // Room for the state of a small part (four objects and four sets) without an allocation:
  // the parts of a cut geometry are tried by the thousand.
  static constexpr unsigned int LOCAL_VALUES = 4 * PARAMS + 4 * CENTRE;

  QNT3DGeometryCM& part_;
  double local_[LOCAL_VALUES];
  std::vector<double> spilled_;
  // The objects' parameters, then the sets' centres: in local_ or spilled_.
  double* values_;
  bool restored_ = false;
};

#endif
