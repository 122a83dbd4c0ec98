#include "solver/QNT3DMUCHeuristicTree.h"

#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTransformations.h"
#include "solver/QNT3DMUCHeuristicsContainer.h"

QNT3DMUCHeuristicTree::QNT3DMUCHeuristicTree(QNT3DContextOptions& options, QNT3DMUCProcess& process,
                                             QNT3DMUCHeuristicsContainer const& container)
    : QNT3DMUCHeuristic(options, process),
      mainGeometry_(nullptr),
      globalSolution_(nullptr),
      movedCount_(0),
      cuttingDecomposer_(nullptr),
      cutParts_(nullptr),
      nbCutParts_(0),
      biconDecomposer_(nullptr),
      biconParts_(nullptr),
      nbBiconParts_(0),
      container_(container),
      savedTranslationOnly_(-1),
      savedMask_(0) {}

QNT3DMUCHeuristicTree::~QNT3DMUCHeuristicTree() {}

QNT3DMUCHeuristic* QNT3DMUCHeuristicTree::Clone() const {
  return new QNT3DMUCHeuristicTree(getContextOptions(), getMUCProcess(), container_);
}

unsigned char QNT3DMUCHeuristicTree::CheckUsability(QNT3DGeometryCM const*) const { return 1; }

int QNT3DMUCHeuristicTree::SolveMUC(QNT3DGeometryCM*, unsigned int, QNT3DTransformation const*) { return NOT_SETTLED; }
int QNT3DMUCHeuristicTree::SolveMUC(QNT3DGeometryCM*, CVectorImp_int&, QNT3DTransformations*) { return NOT_SETTLED; }
int QNT3DMUCHeuristicTree::InitRS(unsigned int, QNT3DTransformation const&) { return NOT_SETTLED; }
int QNT3DMUCHeuristicTree::CalculateNet(QNT3DTolerances const&) { return NOT_SETTLED; }
int QNT3DMUCHeuristicTree::CreateNetwork(QNT3DGeometryCM*) { return NOT_SETTLED; }
void QNT3DMUCHeuristicTree::DestroyNetwork() {}
void QNT3DMUCHeuristicTree::DeactivateGeo(unsigned int) {}
unsigned char QNT3DMUCHeuristicTree::CheckIterations() { return 1; }
void QNT3DMUCHeuristicTree::AddDelayedSolution(int, unsigned int, QNT3DTransformation const&) {}

QNT3DMUCHeuristic* QNT3DCreateMUCHeuristicTree(QNT3DContextOptions& options, QNT3DMUCProcess& process,
                                               QNT3DMUCHeuristicsContainer const& container) {
  return new QNT3DMUCHeuristicTree(options, process, container);
}
