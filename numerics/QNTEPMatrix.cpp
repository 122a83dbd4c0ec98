/*
 * Creates, frees and copies dense matrices held as separately allocated rows. CreateMatrix takes a
 * negative count as zero, while the two loops elsewhere simply do nothing for one.
 */
#include "numerics/QNTEPMatrix.h"

void CreateMatrix(double**& M, int rows, int cols) {
  int rowCount = rows > 0 ? rows : 0;
  int colCount = cols > 0 ? cols : 0;
  M = new double*[rowCount];
  for (int i = 0; i < rowCount; ++i)
    M[i] = new double[colCount];
}

void DeleteMatrix(double**& M, int rows, int /*cols*/) {
  if (M == nullptr)
    return;
  for (int i = 0; i < rows; ++i)
    delete[] M[i];
  delete[] M;
}

void MakeEqual(double**& dst, double** src, int rows, int cols) {
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j)
      dst[i][j] = src[i][j];
}
