/*
 * Passes contexts, equations and tolerance queries on to the objects this state refers to. It
 * holds them by reference or pointer and deletes none, so they must outlive its use.
 */
#include "modelisation/QNT3DDOFRREqData.h"

#include "model/QNT3DEquations.h"
#include "modelisation/QNT3DCMRigidSets.h"
#include "modelisation/QNT3DDOFRRContexts.h"

QNT3DDOFRREqData::QNT3DDOFRREqData(QNT3DEquations& equations, QNT3DCMRigidSets const& rigidSets)
    : equations_(equations), rigidSets_(rigidSets) {}

QNT3DTolerances const& QNT3DDOFRREqData::tolerances() const { return rigidSets_.getTolerances(); }

bool QNT3DDOFRREqData::addContext(QNT3DDOFRRContext const& context) {
  return contexts_ != nullptr && contexts_->add(context);
}

// False means there is no array; eq itself is not range-checked here.
bool QNT3DDOFRREqData::setConForEquationItem(unsigned int eq, int con) {
  if (conForEquation_ == nullptr) return false;
  conForEquation_[eq] = con;
  return true;
}

bool QNT3DDOFRREqData::addNewCMEquation(QNT3DEquation* equation) { return equations_.addNewCMEquation(equation); }
