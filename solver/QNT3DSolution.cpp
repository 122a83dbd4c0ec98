/*
 * Holds the outcome of solving one geometry and moves such outcomes about. Init fills a record
 * from a geometry before solving; CopyVars and CopyHelpPoints then carry a part's values into the
 * record of the whole. Parameter vectors are made only as far as the last object written, so the
 * object count and the number of vectors differ. The help records point into one block of doubles
 * owned by the solution, so copying must move values and never pointers.
 */
#include "solver/QNT3DSolution.h"

#include <algorithm>
#include <cstddef>

#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DIntVariable.h"

namespace {

constexpr unsigned int VARIABLE_STEP = 10;

// Where a part's item i goes in the whole: its global index when asked for and present.
unsigned int targetIndex(unsigned int i, int globalIndex, unsigned char byGlobal) {
  // With i = 3, a global index of 7 gives 7, while -1 (no global index) or byGlobal = 0 gives 3.
  return byGlobal && globalIndex >= 0 ? static_cast<unsigned int>(globalIndex) : i;
}

}  // namespace

QNT3DSolution::QNT3DSolution()
    : transformations_(0),
      variables_(0, VARIABLE_STEP, 1),
      helpPoints_(nullptr),
      helpValues_(nullptr),
      nbHelpPoints_(0),
      nbObjects_(0),
      objectParameters_(0, 0, 0) {}

QNT3DSolution::QNT3DSolution(unsigned int nbRS, unsigned int nbVars, unsigned int nbHelpPoints, unsigned int /*nbObjects*/)
    : transformations_(nbRS),
      variables_(nbVars, VARIABLE_STEP, 1),
      helpPoints_(nullptr),
      helpValues_(nullptr),
      nbHelpPoints_(0),
      nbObjects_(0),
      objectParameters_(0, 0, 0) {
  // The pointers and the count must be null and zero by now, because ResizeHelpPoints compares
  // with the count and releases the old arrays first.
  ResizeHelpPoints(nbHelpPoints);
}

QNT3DSolution::QNT3DSolution(QNT3DSolution const& other)
    : transformations_(other.transformations_),
      variables_(other.variables_),
      helpPoints_(nullptr),
      helpValues_(nullptr),
      nbHelpPoints_(0),
      nbObjects_(other.nbObjects_),
      objectParameters_(other.objectParameters_) {
  copyHelpPoints(other);
}

// The const member noParameters_ rules out a generated assignment, so a new data member must be
// added here and in the copy constructor by hand. unstored_ is left out since it holds no result.
QNT3DSolution& QNT3DSolution::operator=(QNT3DSolution const& other) {
  if (this == &other) return *this;
  transformations_ = other.transformations_;
  variables_ = other.variables_;
  copyHelpPoints(other);
  nbObjects_ = other.nbObjects_;
  objectParameters_ = other.objectParameters_;
  return *this;
}

QNT3DSolution::~QNT3DSolution() { releaseHelpPoints(); }

void QNT3DSolution::Init(QNT3DGeometryCM const* g) {
  if (g == nullptr) return;
  transformations_.Reserve(g->getNbOfRigidSets());
  transformations_.Init(g->getNbOfRigidSets(), [g](unsigned int k, QNT3DTransformation& motion) {
    QNT3DGeoRigidSet const* rigidSet = g->getRigidSet(k);
    if (rigidSet != nullptr) motion.setName(rigidSet->numberedName());
  });
  // Must come before the loop: it sets the count that bounds the loop and up to which
  // getParamsOfObject will make vectors.
  setCountOfObject(g->getNbOfObjects());
  for (unsigned int i = 0; i < getNbParams(); ++i) {
    QNT3DGeomIntObject const* object = g->getObjectInt(i);
    unsigned int const count = object != nullptr ? object->getNbOfObjectParams() : 0;
    // Skipping here avoids making a vector. If only object 2 of five has parameters, vectors 0 to
    // 2 are made, 0 and 1 empty, and objects 3 and 4 have none.
    if (count == 0) continue;
    CVectorImp_double& parameters = getParamsOfObject(i);
    parameters.Resize(count);  // once, to the capacity the appends would reach
    for (unsigned int k = 0; k < count; ++k)
      parameters.Add(object->getParam(static_cast<unsigned int>(object->getFreeFormParameter(k))));
  }
  setVariableCount(g->getNbOfVariables());
  for (unsigned int i = 0; i < getNbVars(); ++i) {
    QNT3DIntVariable const* variable = g->getVariable(i);
    if (variable != nullptr) variables_[i] = variable->value();
  }
  // One record per constraint is made even when the geometry holds no help points; only the
  // filling is skipped then.
  ResizeHelpPoints(g->getNbOfConstraints());
  if (!g->mayHoldHelpPoints()) return;
  for (unsigned int i = 0; i < nbHelpPoints_; ++i) {
    QNT3DGeomIntConstraint const* constraint = g->getConstraintInt(i);
    if (constraint != nullptr) constraint->initHelpPoints(helpPoints_[i]);
  }
}

void QNT3DSolution::SetTransformations(QNT3DTransformations const* transformations) {
  if (transformations != nullptr) transformations_ = *transformations;
}

bool QNT3DSolution::SetTransformation(unsigned int index, QNT3DTransformation const& transformation) {
  if (index >= getNbTransfo()) return false;
  transformations_[index] = transformation;
  return true;
}

bool QNT3DSolution::SetTransfoName(unsigned int index, QNTString const& name) {
  if (index >= getNbTransfo()) return false;
  transformations_[index].setName(name);
  return true;
}

bool QNT3DSolution::SetTransfoName(unsigned int index, QNTNumberedName const& name) {
  if (index >= getNbTransfo()) return false;
  transformations_[index].setName(name);
  return true;
}

void QNT3DSolution::setCountOfObject(unsigned int n) {
  objectParameters_.Flush();
  nbObjects_ = n;
}

CVectorImp_double& QNT3DSolution::getParamsOfObject(unsigned int index) {
  // A stored vector is returned as it is. Otherwise empty ones are appended up to index: with one
  // stored and index 3 of five objects, vectors 1, 2 and 3 are added. That may grow the store, so
  // don't keep the reference across a call for a later object.
  if (index < objectParameters_.Count()) return objectParameters_[index];
  CVectorImp_double const empty;
  if (index < nbObjects_) objectParameters_.Resize(index + 1);
  while (index < nbObjects_ && objectParameters_.Count() <= index)
    if (!objectParameters_.Add(empty)) break;
  if (index < objectParameters_.Count()) return objectParameters_[index];
  // Emptied at each use, so that values written for one refused object don't show up for the next.
  unstored_.Flush();
  return unstored_;
}

void QNT3DSolution::setParamsOfObject(unsigned int index, CVectorImp_double const& parameters) {
  // An object beyond the stored vectors already reads as empty, so nothing needs writing. One that
  // has a vector goes on to the assignment, which empties it.
  if (parameters.Count() == 0 && index >= objectParameters_.Count()) return;
  getParamsOfObject(index) = parameters;
}

bool QNT3DSolution::SetVar(unsigned int index, double value) {
  if (index >= getNbVars()) return false;
  variables_[index] = value;
  return true;
}

double QNT3DSolution::GetVar(unsigned int index) const { return index < getNbVars() ? variables_[index] : 0.0; }

void QNT3DSolution::setVariableCount(unsigned int n) {
  // Shrinking cuts the tail and keeps the rest: from 10 values to 7, three are detached at
  // position 7.
  if (getNbVars() > n) variables_.DetachAt(n, getNbVars() - n);
  // Grown once to the capacity the stepwise appends would reach.
  if (getNbVars() < n) variables_.Resize(n);
  // A failed append ends the loop, which could otherwise run forever. The count then stays below
  // n, which is why Init loops to getNbVars() and not to the geometry's count.
  while (getNbVars() < n)
    if (!variables_.Add(0.0)) return;
}

void QNT3DSolution::CopyVars(QNT3DSolution const& source, QNTGeometry const* g, unsigned char byGlobal) {
  if (g == nullptr) return;
  for (unsigned int i = 0; i < g->getNbOfVariables(); ++i) {
    QNT3DIntVariable const* variable = g->getVariable(i);
    int const global = variable != nullptr ? variable->idxGlobal() : -1;
    // The source is read by the part's own position i; only the target may be a global index. A
    // value the source lacks is written as 0.0, and a target out of range is dropped by SetVar.
    SetVar(targetIndex(i, global, byGlobal), source.GetVar(i));
  }
}

QNT3DHelpAuxValue* QNT3DSolution::HelpPoint(unsigned int index) {
  return index < nbHelpPoints_ ? &helpPoints_[index] : nullptr;
}

QNT3DHelpAuxValue const* QNT3DSolution::GetHelpPoint(unsigned int index) const {
  return index < nbHelpPoints_ ? &helpPoints_[index] : nullptr;
}

void QNT3DSolution::ResizeHelpPoints(unsigned int n) {
  // copyHelpPoints relies on this exit to reuse the arrays when both solutions have equally many
  // records.
  if (n == nbHelpPoints_) return;
  releaseHelpPoints();
  if (n == 0) return;
  // One block holds every record's two arrays: a solution of a large geometry has one record
  // per constraint.
  helpPoints_ = new QNT3DHelpAuxValue[n];
  helpValues_ = new double[2 * HELP_VALUES * static_cast<std::size_t>(n)];
  for (unsigned int i = 0; i < n; ++i) {
    // Each record takes 12 doubles, six per array: record 2 gets 24 to 29 and 30 to 35. The cast
    // makes the offset a size_t product, so it can't wrap at the range of unsigned int.
    double* const values = helpValues_ + 2 * HELP_VALUES * static_cast<std::size_t>(i);
    helpPoints_[i] = QNT3DHelpAuxValue(values, values + HELP_VALUES);
  }
  nbHelpPoints_ = n;
}

void QNT3DSolution::CopyHelpPoints(QNT3DSolution const& source, QNT3DGeometryCM const* g, unsigned char byGlobal) {
  if (g == nullptr || nbHelpPoints_ == 0 || !g->mayHoldHelpPoints()) return;
  for (unsigned int i = 0; i < g->getNbOfConstraints(); ++i) {
    QNT3DGeomIntConstraint const* constraint = g->getConstraintInt(i);
    if (constraint == nullptr) continue;
    QNT3DHelpAuxValue const* from = source.GetHelpPoint(i);
    QNT3DHelpAuxValue* to = HelpPoint(targetIndex(i, constraint->idxGlobal(), byGlobal));
    // The constraint does the copying itself, so what is carried over depends on its kind. A
    // record missing on either side is skipped.
    if (from != nullptr && to != nullptr) constraint->copyHelpAuxPoints(*from, *to);
  }
}

void QNT3DSolution::copyHelpPoints(QNT3DSolution const& other) {
  ResizeHelpPoints(other.nbHelpPoints_);
  for (unsigned int i = 0; i < nbHelpPoints_; ++i) {
    // Copies the doubles, not the record: assigning the record would leave this solution pointing
    // into the other's block, which is freed with the other.
    std::copy_n(other.helpPoints_[i].first, HELP_VALUES, helpPoints_[i].first);
    std::copy_n(other.helpPoints_[i].second, HELP_VALUES, helpPoints_[i].second);
  }
}

// Leaves the empty state that ResizeHelpPoints builds on. The records only point into the block,
// so one delete[] frees the arrays of them all.
void QNT3DSolution::releaseHelpPoints() {
  delete[] helpValues_;
  helpValues_ = nullptr;
  delete[] helpPoints_;
  helpPoints_ = nullptr;
  nbHelpPoints_ = 0;
}
