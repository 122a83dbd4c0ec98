#ifndef QNTEPMATRIX_H
#define QNTEPMATRIX_H

// Dense matrices of the numerical layer: an array of row pointers, each row its own array of
// doubles, with the numbers of rows and columns passed beside it. Every row and the pointer
// array come from the global allocation hook.

// M := rows new rows of cols doubles; the entries are not initialised.
void CreateMatrix(double**& M, int rows, int cols);
// Frees every non-null row and the pointer array when M is not null. M keeps its value:
// callers reset it themselves.
void DeleteMatrix(double**& M, int rows, int cols);
// Copies every entry of src into dst (both rows by cols).
void MakeEqual(double**& dst, double** src, int rows, int cols);

#endif
