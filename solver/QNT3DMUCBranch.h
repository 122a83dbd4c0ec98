#ifndef QNT3DMUCBRANCH_H
#define QNT3DMUCBRANCH_H

// One bit per moving-under-constraints heuristic: its identifier (GetID), its place in the mask
// of enabled heuristics and in the mask of heuristics whose results were accepted.
enum QNT3DMUCBranch : unsigned int {
  QNT3D_MUC_HEURISTIC_0 = 0x01,
  QNT3D_MUC_HEURISTIC_1 = 0x02,
  QNT3D_MUC_HEURISTIC_DC = 0x04,
  QNT3D_MUC_HEURISTIC_MAIN = 0x08,
  QNT3D_MUC_HEURISTIC_RS = 0x10,
  QNT3D_MUC_HEURISTIC_TREE = 0x20,
  QNT3D_MUC_HEURISTIC_DIFFERENTIAL = 0x40,
  QNT3D_MUC_ALL_HEURISTICS = 0x7F
};

#endif
