#include "modelisation/QNT3DDOFRRGenEq.h"

#include "model/QNT3DEquationBlackBox.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRRContexts.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRREvalProc.h"

namespace {

// Binds the equation to the appended context; false leaves the equation to the caller.
bool bind(QNT3DDOFRREqData& data, QNT3DEquationBlackBox& equation, QNT3DDOFRRContexts& contexts) {
  return equation.setEvalProc(data.period(), data.bounds(), data.vars(), contexts.count() - 1, data.evalProc(),
                              contexts.last(), data.coord(), data.domainDim(), data.codomainDim());
}

// Points alone, rigid sets of both objects, the linear scale.
bool pointPointContext(QNT3DDOFRREqData const& data, QNT3DGeomIntObject const& a, QNT3DGeomIntObject const& b,
                       QNT3DDOFRRContext& context) {
  // An object outside every rigid set has no placement to follow.
  if (a.idxRigidSet() < 0 || b.idxRigidSet() < 0) return false;
  context.setMultiplier(data.coefLin());
  context.setRS(static_cast<unsigned int>(a.idxRigidSet()), static_cast<unsigned int>(b.idxRigidSet()), 0);
  context.setPoint1(a.point());
  context.setPoint2(b.point());
  return true;
}

}  // namespace

bool QNT3DDOFRRGenEq::addEquation(QNT3DDOFRREqData& data, QNT3DDOFRRContext& context) {
  // An equation without procedure would answer 0 for everything.
  if (data.evalProc() == nullptr || data.nbVars() < 0) return false;
  QNT3DEquationBlackBox* equation = QNT3DCreateEquationBlackBox(static_cast<unsigned int>(data.nbVars()));
  if (equation == nullptr) return false;
  context.setRigidSets(&data.rigidSets());
  context.setWBvar(data.WBvar());
  // The procedure decodes its modes with the context's domain size: it must be the equation's.
  context.setDomainDim(data.domainDim());
  context.setCodomainDim(data.codomainDim());
  if (!data.addContext(context)) {
    delete equation;
    return false;
  }
  QNT3DDOFRRContexts& contexts = *data.contexts();
  // The counters move only once the system holds the equation, so that they keep counting
  // exactly the equations (and contexts) that were added.
  bool const added = bind(data, *equation, contexts) &&
                     data.setConForEquationItem(static_cast<unsigned int>(data.eqIndex()), data.conIdx()) &&
                     data.addNewCMEquation(equation);
  if (!added) {
    delete equation;
    contexts.removeLast();
    return false;
  }
  data.eqIndexIncrement();
  data.eqShiftIncrement();
  return true;
}

bool QNT3DDOFRRGenEq::PointPointCoincidence(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& a,
                                            QNT3DGeomIntObject const& b) {
  for (unsigned int coord = 0; coord < 3; ++coord) {
    QNT3DDOFRRContext context;
    if (!pointPointContext(data, a, b, context)) return false;
    data.setEvalProc(QNT3DDOFRREvalProc::PointPointCoincidence);
    context.setCoord(coord);
    if (!addEquation(data, context)) return false;
  }
  return true;
}

bool QNT3DDOFRRGenEq::PointPointDistance(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& a,
                                         QNT3DGeomIntObject const& b, double d) {
  QNT3DDOFRRContext context;
  if (!pointPointContext(data, a, b, context)) return false;
  data.setEvalProc(QNT3DDOFRREvalProc::PointPointDistance);
  context.setDist2(d * d);
  return addEquation(data, context);
}
