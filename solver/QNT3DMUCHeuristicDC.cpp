#include "solver/QNT3DMUCHeuristicDC.h"

QNT3DMUCHeuristicDC::dataRS::dataRS() : parts(10, 10, 1), proposingParts(10, 10, 1), proposedMotions(10) {}

QNT3DMUCHeuristicDC::QNT3DMUCHeuristicDC(QNT3DContextOptions& options, QNT3DMUCProcess& process,
                                         QNT3DMUCHeuristicsContainer const& container)
    : QNT3DMUCHeuristicTree(options, process, container), activeCount_(0), iterations_(0) {}

QNT3DMUCHeuristicDC::~QNT3DMUCHeuristicDC() {}

QNT3DMUCHeuristic* QNT3DMUCHeuristicDC::Clone() const {
  return new QNT3DMUCHeuristicDC(getContextOptions(), getMUCProcess(), getHeurContainer());
}

int QNT3DMUCHeuristicDC::InitRS(unsigned int, QNT3DTransformation const&) { return NOT_SETTLED; }
int QNT3DMUCHeuristicDC::CalculateNet(QNT3DTolerances const&) { return NOT_SETTLED; }
int QNT3DMUCHeuristicDC::CreateNetwork(QNT3DGeometryCM*) { return NOT_SETTLED; }
void QNT3DMUCHeuristicDC::DestroyNetwork() {}
void QNT3DMUCHeuristicDC::DeactivateGeo(unsigned int) {}
unsigned char QNT3DMUCHeuristicDC::CheckIterations() { return 1; }
void QNT3DMUCHeuristicDC::AddDelayedSolution(int, unsigned int, QNT3DTransformation const&) {}

QNT3DMUCHeuristic* QNT3DCreateMUCHeuristicDC(QNT3DContextOptions& options, QNT3DMUCProcess& process,
                                             QNT3DMUCHeuristicsContainer const& container) {
  return new QNT3DMUCHeuristicDC(options, process, container);
}
