/*
 * Makes the directions of two lines parallel; their points serve only as pivots when a move is
 * worked out. alignment() sets the sense: 2 asks for the same one, 3 for opposite ones, and other
 * values leave it free. The DOFRR path settles a free sense from the start directions, while the
 * general equations spend one extra unknown on it. CMGetVarNum and CMGenEquations must therefore
 * change together. calcKeepAngleMove is static and takes the constraint as an argument because
 * another constraint type uses it too; it keeps whatever angle the two lines have.
 */
#include "constraints/QNT3DConLineLineParallelism.h"

#include "constraints/QNT3DConDOFRREquations.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DExtremePoints.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRREvalProc.h"

#include <utility>

char const* QNT3DConLineLineParallelism::_stype = "LineLineParallelism";
int QNT3DConLineLineParallelism::_nLnLnParallelisms = 0;

QNT3DConLineLineParallelism::QNT3DConLineLineParallelism(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraint(options) {
  ++_nLnLnParallelisms;
}

QNT3DConLineLineParallelism::QNT3DConLineLineParallelism(QNT3DConLineLineParallelism const& other)
    : QNT3DGeomIntConstraint(other) {
  ++_nLnLnParallelisms;
}

QNT3DConLineLineParallelism::~QNT3DConLineLineParallelism() { --_nLnLnParallelisms; }

char const* QNT3DConLineLineParallelism::stype() const { return _stype; }

int QNT3DConLineLineParallelism::nObjects() const { return _nLnLnParallelisms; }

QNT3DGeomConstraint::ConstraintType QNT3DConLineLineParallelism::type() const { return CON_LINE_LINE_PARALLELISM; }

double QNT3DConLineLineParallelism::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* l0 = getArg(0);
  QNT3DGeomObject const* l1 = getArg(1);
  if (l0 == nullptr || l1 == nullptr) return 2.0;
  return QNT3DCalcDiscrepancy::Parallelism(l0->vector(), l1->vector(), alignment(), tolerances);
}

// Two directions can always be turned parallel.
bool QNT3DConLineLineParallelism::isInconsistent(QNT3DTolerances const&) const { return false; }

int QNT3DConLineLineParallelism::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConLineLineParallelism::axis() const { return nullptr; }

void QNT3DConLineLineParallelism::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConLineLineParallelism::cloneInt() const {
  return new QNT3DConLineLineParallelism(*this);
}

void QNT3DConLineLineParallelism::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConLineLineParallelism::axisInt() const { return nullptr; }

int QNT3DConLineLineParallelism::DOFRRWeight() const { return 2; }

int QNT3DConLineLineParallelism::DOFRRPriority() const { return 4; }

// One equation for each of the two test directions that DOFRRGenEquations hands on. The alignment
// changes only a sign there, so it does not change this count.
unsigned int QNT3DConLineLineParallelism::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 2; }

bool QNT3DConLineLineParallelism::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* p = getArgInt(0);
  QNT3DGeomIntObject const* q = getArgInt(1);
  if (p == nullptr || q == nullptr) return false;
  // The fixed line carries the test directions, which then stay where they are.
  if (q->isFixed()) std::swap(p, q);
  // Read after the swap, so dP belongs to whichever line now carries the test directions.
  Math3Vector const dP = p->vector();
  Math3Vector const dQ = q->vector();
  Math3Vector p1, p2;
  QNT3DGetStartPerpendicularsForParallelism(dP, dQ, p1, p2, 0.1);
  // A free alignment keeps the sense nearer to the start, so that neither line has to flip over.
  // With dP = (1, 0, 0) and dQ = (-0.9, 0.1, 0) the product is -0.9, the sign is -1, and (-1, 0,
  // 0) is what dQ is compared with. Perpendicular directions, with product 0, count as the same
  // sense. Alignments 2 and 3 override this choice, even against the start directions.
  double sign = dP * dQ < 0.0 ? -1.0 : 1.0;
  if (alignment() == 2) sign = 1.0;
  if (alignment() == 3) sign = -1.0;
  // Only the evaluation procedure depends on the kind of run; the lines, directions and test
  // vectors are the same for both.
  QNT3DDOFRREqData::EvalProc const procedure =
      data.isForDiffMUC() ? QNT3DDOFRREvalProc::ParallelismForDiffMUC : QNT3DDOFRREvalProc::Parallelism;
  return QNT3DConDOFRREquations::Parallelism(data, procedure, *p, *q, sign * dP, dQ, p1, p2);
}

bool QNT3DConLineLineParallelism::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                 QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  // The angle kept is the measured one, not an exact 0 or pi, so a start that is slightly off
  // stays off by as much after the move.
  return calcKeepAngleMove(*this, i, moved, other, tolerances);
}

unsigned int QNT3DConLineLineParallelism::CMGetVarNum(bool translationOnly, QNT3DTolerances const&) const {
  // A prescribed sense needs no factor, and a translation-only model builds no equations here.
  // Alignment 2 gives 0; a free alignment gives 1 with rotations and 0 without.
  if (alignment() == 2 || alignment() == 3 || translationOnly) return 0;
  return 1;
}

bool QNT3DConLineLineParallelism::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                 QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* l0 = getArgInt(0);
  QNT3DGeomIntObject const* l1 = getArgInt(1);
  if (l0 == nullptr || l1 == nullptr) return false;
  // Directions do not turn in a translation-only model: the start must already hold.
  if (translationOnly) return calcDiscrepancy(tolerances) <= 1.0;
  QNT3DConGenEqObject const v0 = l0->CMGetEquationObject();
  QNT3DConGenEqObject const v1 = l1->CMGetEquationObject();
  long const first = getEquationFirstVarIdx();
  // Equations name their unknowns by index, so both lines and this constraint must have been
  // numbered before. The test also has to precede the cast below, where -1 would become a huge
  // unsigned index.
  if (first < 0 || v0.firstVarIdx() < 0 || v1.firstVarIdx() < 0) return false;
  unsigned int counter = static_cast<unsigned int>(first);
  return QNT3DConGenEq::VectorVectorParallelism(equations, v0.vectorVarIdx(), v1.vectorVarIdx(), alignment(), counter,
                                                translationOnly, tolerances, normalise) != 0;
}

bool QNT3DConLineLineParallelism::useAuxPoint(unsigned int) const { return false; }

bool QNT3DConLineLineParallelism::calcKeepAngleMove(QNT3DGeomIntConstraint const& constraint, unsigned int i,
                                                    QNT3DTransformation const* moved, QNT3DTransformation& other,
                                                    QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* l0 = constraint.getArg(0);
  QNT3DGeomObject const* l1 = constraint.getArg(1);
  if (l0 == nullptr || l1 == nullptr || moved == nullptr) return false;
  Math3Vector const d0 = l0->vector();
  Math3Vector const d1 = l1->vector();
  double const angle = QNT3DCalcAngle(d0, d1, 1e-8);
  if (i == 0) return QNT3DCalcMUC::LineLineAngle(d0, d1, l1->point(), angle, nullptr, moved, other, tolerances);
  return QNT3DCalcMUC::LineLineAngle(d1, d0, l0->point(), angle, nullptr, moved, other, tolerances);
}
