/*
 * Keeps the help and auxiliary points of a two-argument constraint and moves their values between
 * the stored points, the caller's flat arrays and the solver's variable vector. The numbering
 * comes from helpBlock, which works out from the current arguments where each one's values start
 * and how many there are, so changing an argument or a use flag can renumber what follows.
 * initHelpPoints and CMFillHelpPoints write the arrays, and updateHelpPoints takes them back into
 * the object. calcHelpParam instead finds free-form parameters by trial, through setHelpParameter
 * and the discrepancy the constraint reports.
 */
#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

#include <algorithm>
#include <cmath>

#include "foundation/QNTMath.h"
#include "model/QNT3DBlackBox.h"
#include "model/QNT3DGeomObject.h"

namespace {

// Help values and auxiliary values hold six doubles each.
unsigned int const kMaxAuxPoints = 2;
unsigned int const kHelpValueCount = 6;
// Each pass halves the box in every searched direction, so ten passes leave 1/1024 of the starting
// width.
unsigned int const kSearchPasses = 10;
// Two surfaces give the most, with two parameters each.
unsigned int const kMaxSearchParameters = 4;

// One free-form parameter searched by calcHelpParam, addressed by its help-parameter number.
struct SearchParameter {
  unsigned int index;
  bool bounded;
  // Middle of the current box; for an unbounded parameter this is an angle, not the parameter
  // itself.
  double centre;
  // Distance from the centre to either trial point, a quarter of the box width.
  double half;

  // An unbounded parameter is searched over (-pi/2, pi/2) and mapped through the tangent.
  double value(double boxPoint) const { return bounded ? boxPoint : std::tan(boxPoint); }
};

void writePoint(double* values, Math3Point const& point) { point.getCoord(values); }

}  // namespace

QNT3DGeomIntConstraintWithHelpPoints::QNT3DGeomIntConstraintWithHelpPoints(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraint(options), auxInitialised_(0) {}

QNT3DGeomIntConstraintWithHelpPoints::QNT3DGeomIntConstraintWithHelpPoints(
    QNT3DGeomIntConstraintWithHelpPoints const& other)
    : QNT3DGeomIntConstraint(other), helpPoints_(other.helpPoints_), auxInitialised_(other.auxInitialised_) {
  // With an uninitialised source the copied flag stays 0, which keeps getAuxPoint from handing out
  // the array.
  if (auxInitialised_ != 0) std::copy(other.auxPoints_, other.auxPoints_ + kMaxAuxPoints, auxPoints_);
}

QNT3DGeomIntConstraintWithHelpPoints::~QNT3DGeomIntConstraintWithHelpPoints() = default;

// For a curve followed by a point whose help point is in use, block 0 has offset 0 and count 1,
// block 1 has offset 1 and count 3. An i above 1 gives the block of argument 1.
QNT3DGeomIntConstraintWithHelpPoints::HelpBlock QNT3DGeomIntConstraintWithHelpPoints::helpBlock(unsigned int i) const {
  HelpBlock block = {0, 0, nullptr, false};
  for (unsigned int a = 0; a <= i && a < 2; ++a) {
    // Adds the previous argument's count before this argument's count replaces it.
    block.offset += block.count;
    QNT3DGeomObject const* object = getArg(a);
    block.present = object != nullptr;
    block.blackBox = block.present ? object->blackBox() : nullptr;
    if (block.blackBox != nullptr)
      block.count = block.blackBox->isSurface() ? 2 : 1;
    else
      block.count = block.present && useHelpPoint(a) ? 3 : 0;
  }
  return block;
}

unsigned int QNT3DGeomIntConstraintWithHelpPoints::getNbHelpParameters() const {
  // The end of the last block is the total, even when argument 1 is missing and counts 0.
  HelpBlock last = helpBlock(1);
  return last.offset + last.count;
}

bool QNT3DGeomIntConstraintWithHelpPoints::findFreeFormParameter(unsigned int k, unsigned int& argument,
                                                                  unsigned int& coordinate) const {
  // With a curve and a surface, k = 2 falls in block 1 (offset 1, count 2) and gives argument 1,
  // coordinate 1. The outputs are written only on success.
  for (unsigned int i = 0; i < 2; ++i) {
    HelpBlock block = helpBlock(i);
    if (k >= block.offset && k < block.offset + block.count) {
      if (block.blackBox == nullptr) return false;
      argument = i;
      coordinate = k - block.offset;
      return true;
    }
  }
  return false;
}

// A result of 0.0 also covers a k that is a position coordinate or past the end.
double QNT3DGeomIntConstraintWithHelpPoints::getHelpParameter(unsigned int k) const {
  unsigned int argument = 0, coordinate = 0;
  if (!findFreeFormParameter(k, argument, coordinate)) return 0.0;
  return getHelpPoint(argument).getCoord(static_cast<int>(coordinate));
}

void QNT3DGeomIntConstraintWithHelpPoints::setHelpParameter(unsigned int k, double value) {
  unsigned int argument = 0, coordinate = 0;
  if (!findFreeFormParameter(k, argument, coordinate)) return;
  // Changes one coordinate of a copy and stores the whole point, so setting a surface's second
  // parameter keeps its first.
  Math3Point point = getHelpPoint(argument);
  point.setCoord(static_cast<int>(coordinate), value);
  setHelpPoint(argument, point);
}

bool QNT3DGeomIntConstraintWithHelpPoints::getHelpParameterBoundAndPeriod(double& lower, double& upper,
                                                                          double& bounded, unsigned int k) const {
  for (unsigned int i = 0; i < 2; ++i) {
    HelpBlock block = helpBlock(i);
    // Unlike the numbering, the walk ends at the first missing argument.
    if (!block.present) return false;
    if (k < block.offset || k >= block.offset + block.count) continue;
    if (block.blackBox == nullptr) return false;
    unsigned int j = k - block.offset;
    double lowers[2] = {0.0, 0.0}, uppers[2] = {0.0, 0.0};
    unsigned char flags[2] = {0, 0};
    // The outputs stay untouched on every false return; on success the limits are passed on even
    // when bounded comes back as 0.0.
    block.blackBox->getBounds(lowers, uppers, flags);
    lower = lowers[j];
    upper = uppers[j];
    bounded = flags[j] != 0 ? 1.0 : 0.0;
    return true;
  }
  return false;
}

void QNT3DGeomIntConstraintWithHelpPoints::calcHelpParam(QNT3DTolerances const& tolerances) {
  // A discrepancy of up to 1 counts as satisfied and leaves the help points alone.
  if (calcDiscrepancy(tolerances) <= 1.0) return;

  SearchParameter parameters[kMaxSearchParameters];
  unsigned int n = 0;
  for (unsigned int i = 0; i < 2; ++i) {
    HelpBlock block = helpBlock(i);
    if (block.blackBox == nullptr) continue;
    double lowers[2] = {0.0, 0.0}, uppers[2] = {0.0, 0.0};
    unsigned char flags[2] = {0, 0};
    block.blackBox->getBounds(lowers, uppers, flags);
    for (unsigned int j = 0; j < block.count && n < kMaxSearchParameters; ++j) {
      SearchParameter& p = parameters[n++];
      p.index = block.offset + j;
      p.bounded = flags[j] != 0;
      double lower = p.bounded ? lowers[j] : -QNTPIBY2;
      double upper = p.bounded ? uppers[j] : QNTPIBY2;
      p.centre = (upper + lower) / 2.0;
      // A quarter of the width puts each trial point in the middle of its half: [0, 8] has centre
      // 4 and tries 2 and 6; if 6 wins, the next pass tries 5 and 7. The limits themselves are not
      // tried, which keeps the tangent of an unbounded parameter finite.
      p.half = (upper - lower) / 4.0;
    }
  }
  if (n == 0) return;

  // One bit per parameter picks its upper or lower trial point, so four parameters take 16
  // evaluations a pass and 160 in the whole search.
  unsigned int const patterns = 1u << n;
  for (unsigned int pass = 0; pass < kSearchPasses; ++pass) {
    double best = 1e100;
    // No low bit set: when no pattern wins (every discrepancy not a number), all centres move down.
    unsigned int chosen = patterns;
    for (unsigned int pattern = 0; pattern < patterns; ++pattern) {
      for (unsigned int k = 0; k < n; ++k) {
        SearchParameter const& p = parameters[k];
        setHelpParameter(p.index, p.value((pattern >> k & 1u) != 0 ? p.centre + p.half : p.centre - p.half));
      }
      double e = calcDiscrepancy(tolerances);
      // The strict comparison keeps the lowest pattern on a tie.
      if (e < best) {
        best = e;
        chosen = pattern;
      }
    }
    for (unsigned int k = 0; k < n; ++k) {
      SearchParameter& p = parameters[k];
      // The centre moves by the old half to the winning trial point, so the halving has to follow.
      p.centre += (chosen >> k & 1u) != 0 ? p.half : -p.half;
      p.half /= 2.0;
    }
  }
  // The trials leave the constraint at the last pattern tried rather than the chosen one, so the
  // final centres are written back.
  for (unsigned int k = 0; k < n; ++k) setHelpParameter(parameters[k].index, parameters[k].value(parameters[k].centre));
}

unsigned int QNT3DGeomIntConstraintWithHelpPoints::auxValueCount() const {
  // The cap keeps a subclass that reports more points from running past auxPoints_.
  return 3 * std::min(getNbOfAuxPoints(), kMaxAuxPoints);
}

bool QNT3DGeomIntConstraintWithHelpPoints::initHelpPoints(QNT3DHelpAuxValue& values) const {
  if (values.first == nullptr || values.second == nullptr) return false;
  for (unsigned int i = 0; i < 2; ++i) {
    HelpBlock block = helpBlock(i);
    double coordinates[3];
    getHelpPoint(i).getCoord(coordinates);
    // Parameters sit in the first coordinates of a free-form help point, so one copy of count
    // values serves both kinds; an unused help point copies nothing.
    std::copy(coordinates, coordinates + block.count, values.first + block.offset);
  }
  std::fill(values.second, values.second + auxValueCount(), 0.0);
  return true;
}

void QNT3DGeomIntConstraintWithHelpPoints::updateHelpPoints(QNT3DHelpAuxValue const& values) {
  if (values.first != nullptr) {
    for (unsigned int i = 0; i < 2; ++i) {
      HelpBlock block = helpBlock(i);
      if (block.count == 0) continue;
      double const* source = values.first + block.offset;
      // Starts from the stored point so that coordinates outside the block, such as y and z for a
      // curve, survive.
      Math3Point point = getHelpPoint(i);
      for (unsigned int j = 0; j < block.count; ++j) {
        double v = source[j];
        // Only a non-periodic parameter is clamped: with bounds [0, 1] a value of 1.2 becomes 1.
        if (block.blackBox != nullptr && block.blackBox->getNonPeriodic(j) != 0)
          v = std::min(std::max(v, block.blackBox->getMinBound()[j]), block.blackBox->getMaxBound()[j]);
        point.setCoord(static_cast<int>(j), v);
      }
      setHelpPoint(i, point);
    }
  }
  if (values.second != nullptr) {
    // From now on getAuxPoint returns the stored points and the copy constructor carries them
    // over.
    auxInitialised_ = 1;
    for (unsigned int m = 0; m < std::min(getNbOfAuxPoints(), kMaxAuxPoints); ++m)
      auxPoints_[m] = Math3Point(values.second + 3 * m);
  }
}

void QNT3DGeomIntConstraintWithHelpPoints::transformHelpAuxPoints(QNT3DHelpAuxValue& values,
                                                                  QNT3DTransformation const& transformation) const {
  if (values.first != nullptr) {
    for (unsigned int i = 0; i < 2; ++i) {
      HelpBlock block = helpBlock(i);
      // Free-form parameters are no positions: a motion leaves them.
      if (block.blackBox != nullptr || block.count != 3) continue;
      double* point = values.first + block.offset;
      writePoint(point, transformation * Math3Point(point));
    }
  }
  if (values.second != nullptr) {
    for (unsigned int m = 0; m < std::min(getNbOfAuxPoints(), kMaxAuxPoints); ++m) {
      double* point = values.second + 3 * m;
      writePoint(point, transformation * Math3Point(point));
    }
  }
}

void QNT3DGeomIntConstraintWithHelpPoints::copyHelpAuxPoints(QNT3DHelpAuxValue const& source,
                                                             QNT3DHelpAuxValue& destination) const {
  // All six help values are copied whatever the arguments use, so both arrays need the full
  // length.
  if (source.first != nullptr && destination.first != nullptr)
    std::copy(source.first, source.first + kHelpValueCount, destination.first);
  if (source.second != nullptr && destination.second != nullptr)
    std::copy(source.second, source.second + auxValueCount(), destination.second);
}

void QNT3DGeomIntConstraintWithHelpPoints::CMFillHelpPoints(double const* x, QNT3DHelpAuxValue& values) const {
  // A negative index means the constraint has no variables in the system, and the arrays then keep
  // their values.
  long first = getEquationFirstVarIdx();
  if (x == nullptr || first < 0) return;
  if (values.first != nullptr) {
    double const* help = x + first + getCMHelpPointShift();
    std::copy(help, help + std::min(getNbHelpParameters(), kHelpValueCount), values.first);
  }
  if (values.second != nullptr) std::copy(x + first, x + first + auxValueCount(), values.second);
}

Math3Point QNT3DGeomIntConstraintWithHelpPoints::getAuxPoint(unsigned int m) const {
  if (auxInitialised_ == 0 || m >= std::min(getNbOfAuxPoints(), kMaxAuxPoints)) return Math3Point();
  return auxPoints_[m];
}
