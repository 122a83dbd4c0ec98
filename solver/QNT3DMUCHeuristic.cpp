#include "solver/QNT3DMUCHeuristic.h"

QNT3DMUCHeuristic::QNT3DMUCHeuristic(QNT3DContextOptions& options, QNT3DMUCProcess& process)
    : options_(options), process_(process), convRotToTrans_(0) {}

QNT3DMUCHeuristic::~QNT3DMUCHeuristic() {}

unsigned char QNT3DMUCHeuristic::SetConvRotToTransMode(unsigned char mode) {
  convRotToTrans_ = mode;
  return convRotToTrans_;
}

unsigned char QNT3DMUCHeuristic::GetConvRotToTransMode() { return convRotToTrans_; }
