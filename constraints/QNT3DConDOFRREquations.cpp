/*
 * Turns angle and parallelism conditions between two objects into black-box equations of the
 * reduced model. Each method has start() put the two rigid sets and the multiplier into a fresh
 * context, adds its vectors, picks the evaluation procedure on the data and passes both to
 * addEquation. The first refusal ends the method.
 */
#include "constraints/QNT3DConDOFRREquations.h"

#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

bool QNT3DConDOFRREquations::start(QNT3DDOFRRContext& context, QNT3DGeomIntObject const& a,
                                   QNT3DGeomIntObject const& b, double multiplier) {
  // An object outside every rigid set has no placement to follow.
  if (a.idxRigidSet() < 0 || b.idxRigidSet() < 0) return false;
  context.setMultiplier(multiplier);
  // The casts rely on the check above: an index of -1 would become a huge set number.
  context.setRS(static_cast<unsigned int>(a.idxRigidSet()), static_cast<unsigned int>(b.idxRigidSet()), 0);
  return true;
}

bool QNT3DConDOFRREquations::Angle(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& a, QNT3DGeomIntObject const& b,
                                   Math3Vector const& n1, Math3Vector const& n2, double cosine) {
  QNT3DDOFRRContext context;
  if (!start(context, a, b, data.coefAng())) return false;
  context.setNorm1(n1);
  context.setNorm2(n2);
  context.setCos(cosine);
  // The procedure travels in data, not in the context, so it has to be set before the equation is
  // added.
  data.setEvalProc(QNT3DDOFRREvalProc::Angle);
  return QNT3DDOFRRGenEq::addEquation(data, context);
}

bool QNT3DConDOFRREquations::Parallelism(QNT3DDOFRREqData& data, QNT3DDOFRREqData::EvalProc procedure,
                                         QNT3DGeomIntObject const& a, QNT3DGeomIntObject const& b,
                                         Math3Vector const& n1, Math3Vector const& n2, Math3Vector const& p1,
                                         Math3Vector const& p2) {
  Math3Vector const* perpendiculars[2] = {&p1, &p2};
  // One perpendicular would leave n2 a whole plane of directions. With n1 = (0,0,1), p1 = (1,0,0)
  // and p2 = (0,1,0), a vector orthogonal to both lies along n1, either way round.
  for (Math3Vector const* p : perpendiculars) {
    QNT3DDOFRRContext context;
    if (!start(context, a, b, data.coefAng())) return false;
    context.setNorm1(n1);
    context.setNorm2(n2);
    context.setNorm3(*p);
    data.setEvalProc(procedure);
    if (!QNT3DDOFRRGenEq::addEquation(data, context)) return false;
  }
  return true;
}

bool QNT3DConDOFRREquations::ParallelismOld(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& a,
                                            QNT3DGeomIntObject const& b, Math3Vector const& n1,
                                            Math3Vector const& n2, double sign) {
  // With sign = -1, n1 = (0,0,1) and n2 = (0,0,-1), coordinate 2 gives 1 - (-1)(-1) = 0, so
  // opposed vectors satisfy all three.
  for (unsigned int coord = 0; coord < 3; ++coord) {
    QNT3DDOFRRContext context;
    if (!start(context, a, b, data.coefAng())) return false;
    context.setNorm1(n1);
    context.setNorm2(n2);
    context.setSign(sign);
    context.setCoord(coord);
    data.setEvalProc(QNT3DDOFRREvalProc::ParallelismOld);
    if (!QNT3DDOFRRGenEq::addEquation(data, context)) return false;
  }
  return true;
}
