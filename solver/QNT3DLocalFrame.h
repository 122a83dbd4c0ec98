#ifndef QNT3DLOCALFRAME_H
#define QNT3DLOCALFRAME_H

#include <memory>
#include <optional>

#include "foundation/Math3Vector.h"
#include "solver/QNT3DSolutionTrial.h"

class QNT3DGeometryCM;
class QNT3DSolution;

// One part of a solve in coordinates relative to an origin near its objects. The equations
// expand their squares (x^2 - 2ax + a^2), so their rounding grows with the square of the
// coordinates: far from the world origin a part is solved as a copy moved by -c, whose numbers
// are of the part's own size, and the copy's solution is moved back. Every constraint holds
// under a common translation of all its objects, fixed ones included, so the copy has the
// part's answers.
//
// A coordinate is shifted only where the part lies further from the origin than FAR_FACTOR
// times its extent; there c is the middle of the part's span, and moving an object's point by
// -c is exact. A part at the origin stays as it is, and so does a part with a free-form curve
// or surface: the caller's callbacks give world coordinates, which its equations would see at
// their full size however the part is placed.
//
// A part whose whole state under a move is its objects' points and vectors and its sets'
// centres (QNT3DSolutionTrial::fits) is moved in place instead of copied, and put back exactly
// by restore: for the many tiny parts of a cut geometry the copy costs a good share of their
// solve.
class QNT3DLocalFrame {
public:
  static constexpr double FAR_FACTOR = 4.0;

  // part is borrowed; it outlives the frame.
  explicit QNT3DLocalFrame(QNT3DGeometryCM* part);
  ~QNT3DLocalFrame();
  QNT3DLocalFrame(QNT3DLocalFrame const&) = delete;
  QNT3DLocalFrame& operator=(QNT3DLocalFrame const&) = delete;

  // What to solve: the moved copy, or the part itself, moved in place or where it stays.
  QNT3DGeometryCM* geometry() const;
  bool isShifted() const { return shifted_ != nullptr || movedInPlace_; }
  // Shifted in place, as a part that fits QNT3DSolutionTrial is.
  bool isMovedInPlace() const { return movedInPlace_; }
  // Puts a part moved in place back as it was (also done at the end of the frame unless done
  // before); the solution of geometry() is then still turned into one of the part by toPart.
  void restore();
  // The state a part moved in place was saved in, to put it back again after a trial of the
  // part's own solution; null for any other part.
  QNT3DSolutionTrial* saved() { return saved_ ? &*saved_ : nullptr; }
  // c; zero when the part stays.
  Math3Vector const& origin() const { return origin_; }
  // A solution of geometry() as a solution of the part: a motion x -> R x + t found in the
  // copy is x -> R x + (t + c - R c) in the part; help and auxiliary points move by +c.
  void toPart(QNT3DSolution& solution) const;

  // c for a part: per coordinate, the middle of its objects' span where that lies beyond
  // FAR_FACTOR times the largest span, else 0.
  static Math3Vector chooseOrigin(QNT3DGeometryCM const& part);

private:
  QNT3DGeometryCM* part_;
  Math3Vector origin_;
  std::unique_ptr<QNT3DGeometryCM> shifted_;
  bool movedInPlace_ = false;
  std::optional<QNT3DSolutionTrial> saved_;
};

#endif
