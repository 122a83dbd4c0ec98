#include "modelisation/QNT3DDOFRRPattern.h"

#include <cmath>

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomObject.h"
#include "model/QNT3DIntVariable.h"

// The weights only read the link's geometry. A weight that depends on whether two constraints
// are independent measures the geometry and answers the smaller weight when they are not.

namespace {

typedef QNT3DDOFRRPatternData Data;

QNT3DGeomObject const* argument(QNT3DGeomIntConstraint const* constraint, unsigned int i) {
  return constraint != nullptr ? constraint->getArg(i) : nullptr;
}

bool isPoint(QNT3DGeomObject const& object) { return object.type() == QNT3DGeomObject::OBJ_INT_POINT; }

double angleOf(Math3Vector const& u, Math3Vector const& v, Data const& data) {
  return QNT3DCalcAngle(u, v, data.tolerances().getAngularTolerance());
}

bool near(double angle, double target, Data const& data) {
  return std::fabs(angle - target) < data.tolerances().getAngularTolerance();
}

bool parallel(Math3Vector const& u, Math3Vector const& v, Data const& data) {
  double const a = angleOf(u, v, data);
  return near(a, 0.0, data) || near(a, QNTPI, data);
}

bool perpendicular(Math3Vector const& u, Math3Vector const& v, Data const& data) {
  return near(angleOf(u, v, data), QNTPIBY2, data);
}

double linTol(Data const& data) { return data.tolerances().getLinearTolerance(); }

// The arguments of the first two constraints seen from one side of the link: a (of constraint
// 0) and b (argument 0 of constraint 1) on the same rigid set, a' the other argument of
// constraint 0.
struct Sides {
  QNT3DGeomObject const* a = nullptr;
  QNT3DGeomObject const* aOther = nullptr;
  QNT3DGeomObject const* b = nullptr;
  bool complete() const { return a != nullptr && b != nullptr; }
};

Sides sidesOf(Data const& data) {
  Sides s;
  QNT3DGeomIntConstraint const* const c0 = data.getConstraint(0);
  s.a = argument(c0, 0);
  s.aOther = argument(c0, 1);
  s.b = argument(data.getConstraint(1), 0);
  if (s.a != nullptr && s.b != nullptr && s.a->idxRigidSet() != s.b->idxRigidSet()) {
    QNT3DGeomObject const* const swap = s.a;
    s.a = s.aOther;
    s.aOther = swap;
  }
  return s;
}

}  // namespace

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_PtPtCoin(Data const&) const { return 3; }

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_PtLnCoin(Data const&) const { return 2; }

// Alone; within two-constraint patterns a line coincidence counts as 4.
unsigned int QNT3DDOFRRPattern::nbDOF_pattern_LnLnCoin(Data const&) const { return 3; }

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_LnLnPar(Data const&) const { return 2; }

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_PlPlDis(Data const&) const { return 3; }

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_PtPtCoin_LnLnPar(Data const&) const { return 5; }

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_PlPlDis_PtPtCoin(Data const&) const { return 5; }

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_PlPlDis_SphSphCoin(Data const&) const { return 5; }

// Sphere centres weigh as points, a circle's plane as a plane.
unsigned int QNT3DDOFRRPattern::nbDOF_pattern_SphSphCoin(Data const& data) const {
  return nbDOF_pattern_PtPtCoin(data);
}

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_SphSphCoin_LnLnPar(Data const& data) const {
  return nbDOF_pattern_PtPtCoin_LnLnPar(data);
}

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_SphSphCoin_SphSphCoin(Data const& data) const {
  return nbDOF_pattern_PtPtCoin_SphSphCoin(data);
}

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_PlCiCoin(Data const& data) const { return nbDOF_pattern_PlPlDis(data); }

// A point on the axis, or a line sharing it.
unsigned int QNT3DDOFRRPattern::nbDOF_pattern_CyConcentric(Data const& data) const {
  QNT3DGeomObject const* const o = argument(data.getConstraint(0), 0);
  if (o == nullptr) return 0;
  return isPoint(*o) ? nbDOF_pattern_PtLnCoin(data) : nbDOF_pattern_LnLnCoin(data);
}

// Measure mode 3 of the circle puts the point at its centre; otherwise the point is on its axis.
unsigned int QNT3DDOFRRPattern::nbDOF_pattern_CiConcentric(Data const& data) const {
  QNT3DGeomIntConstraint const* const c0 = data.getConstraint(0);
  QNT3DGeomObject const* const o = argument(c0, 0);
  if (o == nullptr) return 0;
  if (!isPoint(*o)) return nbDOF_pattern_LnLnCoin(data);
  return c0->getMMode(1) == 3 ? nbDOF_pattern_PtPtCoin(data) : nbDOF_pattern_PtLnCoin(data);
}

// An object without a direction sits at the centre; a line passes through it.
unsigned int QNT3DDOFRRPattern::nbDOF_pattern_SphConcentric(Data const& data) const {
  QNT3DGeomObject const* const o = argument(data.getConstraint(0), 0);
  if (o == nullptr) return 0;
  return o->vector().isNull() ? nbDOF_pattern_PtPtCoin(data) : nbDOF_pattern_PtLnCoin(data);
}

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_PlPlDis_CyConcentric(Data const& data) const {
  QNT3DGeomObject const* const o = argument(data.getConstraint(1), 0);
  if (o == nullptr) return 0;
  return isPoint(*o) ? nbDOF_pattern_PlPlDis_PtLnCoin(data) : nbDOF_pattern_LnLnCoin_PlPlDis(data);
}

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_PlCiCoin_CiConcentric(Data const& data) const {
  QNT3DGeomIntConstraint const* const c1 = data.getConstraint(1);
  QNT3DGeomObject const* const o = argument(c1, 0);
  if (o == nullptr) return 0;
  if (!isPoint(*o)) return nbDOF_pattern_LnLnCoin_PlPlDis(data);
  return c1->getMMode(1) == 3 ? 5 : nbDOF_pattern_PlPlDis_PtLnCoin(data);
}

// Two coincidences at one point of each side hold the child at that point only.
unsigned int QNT3DDOFRRPattern::nbDOF_pattern_PtPtCoin_PtPtCoin(Data const& data) const {
  Sides const s = sidesOf(data);
  if (!s.complete()) return 0;
  return linTol(data) > QNT3DCalcPointPointDistance(s.b->point(), s.a->point()) ? 3 : 5;
}

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_PtPtCoin_SphSphCoin(Data const& data) const {
  Sides const s = sidesOf(data);
  if (!s.complete()) return 0;
  return checkSphereSphereDistance(s.a->point(), s.b->point(), 0.0, data.tolerances()) > 1.0 ? 5 : 3;
}

// A point on the line adds nothing to the line coincidence but the slide along it.
unsigned int QNT3DDOFRRPattern::nbDOF_pattern_LnLnCoin_PtPtCoin(Data const& data) const {
  Sides const s = sidesOf(data);
  if (!s.complete()) return 0;
  return linTol(data) > QNT3DCalcPointLineDistance(s.b->point(), s.a->point(), s.a->vector()) ? 5 : 6;
}

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_LnLnCoin_SphSphCoin(Data const& data) const {
  Sides const s = sidesOf(data);
  if (!s.complete()) return 0;
  return checkPointLineDistance(s.b->point(), s.a->point(), s.a->vector(), 0.0, data.tolerances()) > 1.0 ? 6 : 5;
}

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_LnLnCoin_LnLnCoin(Data const& data) const {
  Sides const s = sidesOf(data);
  QNT3DGeomObject const* const bOther = argument(data.getConstraint(1), 1);
  if (!s.complete() || s.aOther == nullptr || bOther == nullptr) return 0;
  if (!parallel(s.a->vector(), s.b->vector(), data)) return 6;
  QNT3DTolerances const& tol = data.tolerances();
  bool const sameLine =
      linTol(data) > QNT3DCalcLineLineDistance(s.a->point(), s.a->vector(), s.b->point(), s.b->vector(), tol) ||
      linTol(data) >
          QNT3DCalcLineLineDistance(s.aOther->point(), s.aOther->vector(), bOther->point(), bOther->vector(), tol);
  return sameLine ? 4 : 5;
}

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_LnLnCoin_LnLnPar(Data const& data) const {
  Sides const s = sidesOf(data);
  if (!s.complete()) return 0;
  return parallel(s.a->vector(), s.b->vector(), data) ? 4 : 5;
}

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_LnLnCoin_PlPlDis(Data const& data) const {
  Sides const s = sidesOf(data);
  if (!s.complete()) return 0;
  double const a = angleOf(s.a->vector(), s.b->vector(), data);
  return near(a, 0.0, data) || near(a, QNTPI, data) || near(a, QNTPIBY2, data) ? 5 : 6;
}

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_LnLnPar_LnLnPar(Data const& data) const {
  Sides const s = sidesOf(data);
  if (!s.complete()) return 0;
  return parallel(s.a->vector(), s.b->vector(), data) ? 2 : 3;
}

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_PlPlDis_PlPlDis(Data const& data) const {
  Sides const s = sidesOf(data);
  if (!s.complete()) return 0;
  return parallel(s.a->vector(), s.b->vector(), data) ? 3 : 5;
}

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_PlPlDis_LnLnPar(Data const& data) const {
  Sides const s = sidesOf(data);
  if (!s.complete()) return 0;
  return parallel(s.a->vector(), s.b->vector(), data) ? 3 : 4;
}

// Here the sides are told by the second arguments: the plane p of the distance and the line l.
unsigned int QNT3DDOFRRPattern::nbDOF_pattern_PlPlDis_PtLnCoin(Data const& data) const {
  QNT3DGeomIntConstraint const* const c0 = data.getConstraint(0);
  QNT3DGeomObject const* p = argument(c0, 1);
  QNT3DGeomObject const* const l = argument(data.getConstraint(1), 1);
  if (p == nullptr || l == nullptr) return 0;
  bool const replaced = p->idxRigidSet() != l->idxRigidSet();
  if (replaced) p = argument(c0, 0);
  if (p == nullptr) return 0;
  if (!perpendicular(p->vector(), l->vector(), data)) return 5;
  return replaced ? nbDOF_pattern_PlPlDis(data) : 4;
}

unsigned int QNT3DDOFRRPattern::nbDOF_pattern_PlPlDis_LnPlDis(Data const& data) const {
  QNT3DGeomIntConstraint const* const c0 = data.getConstraint(0);
  QNT3DGeomIntConstraint const* const c1 = data.getConstraint(1);
  QNT3DGeomObject const* p = argument(c0, 0);
  QNT3DGeomObject const* q = argument(c0, 1);
  QNT3DGeomObject const* const l = argument(c1, 0);
  QNT3DGeomObject const* const m = argument(c1, 1);
  if (p == nullptr || q == nullptr || l == nullptr || m == nullptr) return 0;
  if (p->idxRigidSet() != l->idxRigidSet()) {
    QNT3DGeomObject const* const swap = p;
    p = q;
    q = swap;
  }
  if (parallel(q->vector(), m->vector(), data)) return nbDOF_pattern_PlPlDis(data);
  bool const secondArgumentsTogether = argument(c0, 1)->idxRigidSet() == m->idxRigidSet();
  return parallel(l->vector(), p->vector(), data) && secondArgumentsTogether ? 4 : 3;
}

// Only a plain angle between two lines, at a fixed value, weighs as a parallelism does.
unsigned int QNT3DDOFRRPattern::nbDOF_pattern_LnLnAng(Data const& data) const {
  QNT3DGeomIntConstraint const* const c0 = data.getConstraint(0);
  if (c0 == nullptr || c0->type() != QNT3DGeomConstraint::CON_LINE_LINE_ANGLE || c0->isWhiteBoxConstraint()) return 0;
  for (unsigned int i = 0; i < c0->getVarsCount(); ++i) {
    QNT3DIntVariable const* const v = c0->getVariable(i);
    if (v == nullptr || !v->isFixed()) return 0;
  }
  if (c0->idxAxis() >= 0 || c0->getNbOfArguments() != 2) return 0;
  return 2;
}
