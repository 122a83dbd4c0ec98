#ifndef QNT3DDOFRRPATTERNPLACEMENT_H
#define QNT3DDOFRRPATTERNPLACEMENT_H

// What the placement functions of the pattern table share: the objects of a link's constraint
// seen from the child, the marking of free slots and the matrices they build. The child moves
// as L · C · R: R brings its object of constraint 0 into the canonical frame, L brings the
// canonical frame onto the parent's object, and C turns and slides by the free slots only.

#include <initializer_list>

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3x3Matrix.h"
#include "model/QNTOrientation.h"
#include "modelisation/QNT3DDOFRRPatternData.h"

class QNT3DGeomConstraint;
class QNT3DGeomObject;

namespace dofrrplacement {

typedef QNT3DDOFRRPatternData Data;

// Constraint i's child object (child) and parent object (parent).
struct Pair {
  QNT3DGeomObject const* child = nullptr;
  QNT3DGeomObject const* parent = nullptr;
  bool complete() const { return child != nullptr && parent != nullptr; }
};

Pair pairOf(Data const& data, unsigned int i);
// The objects of constraints 0 and 1 of a two-constraint pattern, which absorbs both; false
// when the link is shorter or an object is missing.
bool readTwoPairs(Data& data, Pair& first, Pair& second);

// Slot s_k becomes free variable k, in the order given; 1 at the first refusal.
unsigned int freeSlots(Data& data, std::initializer_list<unsigned int> slots);
// A turn about the canonical x axis.
unsigned int freeHinge(Data& data);
// A turn about the canonical x axis and the slide along it.
unsigned int freeSpinAndSlide(Data& data);
// A turn about the canonical x axis and the two translations across it.
unsigned int freeRotationAndPlane(Data& data);

QNT3x3Matrix rotation(Math3Vector const& from, Math3Vector const& to, Data const& data);
// The frame of (a1, a2) onto the frame of (b1, b2).
QNT3x3Matrix rotation2(Math3Vector const& a1, Math3Vector const& a2, Math3Vector const& b1, Math3Vector const& b2,
                       Data const& data);

inline Math3Vector asVector(Math3Point const& p) { return p - Math3Point(0.0, 0.0, 0.0); }
// The foot of p on the line through q along the unit v.
inline Math3Point foot(Math3Point const& p, Math3Point const& q, Math3Vector const& v) {
  return q + ((p - q) * v) * v;
}
// v, or -v for the opposite alignment (3).
inline Math3Vector aligned(Math3Vector const& v, QNTAlignment alignment) { return alignment == 3 ? -v : v; }

// An alignment left open follows the directions as they are.
QNTAlignment alignmentOrCurrent(QNTAlignment alignment, Math3Vector const& a, Math3Vector const& b);
// Within at of 0 or pi, and within at of pi/2.
bool isParallelAngle(double angle, double at);
bool isPerpendicularAngle(double angle, double at);

// R := [M | -M·p]: the child's point p to the origin with its directions turned by M.
void setRightFrame(Data& data, QNT3x3Matrix const& M, Math3Point const& p);

// The planes of a plane distance from the child's side (a) and the parent's (b), with their
// orientation codes, its alignment and its value.
struct PlaneDistance {
  QNT3DGeomObject const* a = nullptr;
  QNT3DGeomObject const* b = nullptr;
  QNTOrientation oa = 0, ob = 0;
  QNTAlignment al = 0;
  double d = 0.0;
};
// False for a missing constraint or plane.
bool readPlaneDistance(Data const& data, unsigned int i, PlaneDistance& pd);

// Puts the child's plane of plane distance 0 parallel to the parent's at its signed offset:
// R turns the child's normal onto ±x (M) and shifts by delta along x. 0, 1 or 6.
unsigned int commonPart_pattern_PlPlDis(Data& data, QNT3DGeomConstraint const* c, double& delta, QNT3x3Matrix& M);

// The common part on a link of at least `links` constraints, all present; delta and M as it
// leaves them.
unsigned int startPlaneDistance(Data& data, unsigned int links, double& delta, QNT3x3Matrix& M);

// Merges a deduced code into a constraint's: false when both are set and differ.
bool mergeCode(int& code, int deduced);

}  // namespace dofrrplacement

#endif
