#ifndef QNTEPGAUSSJORDANELIMINATION_H
#define QNTEPGAUSSJORDANELIMINATION_H

#include <cstddef>
#include <vector>

#include "numerics/QNTEPWorkBlock.h"

// The Gauss-Jordan elimination of one matrix with variable priorities: the augmented flat copy
// of the system (m rows of n + 1, the right side in column n), reduced in place, with its
// column bookkeeping. The row operations are recorded in the order they are made, so that a
// further right side of the same matrix is reduced by replaying them: the very operations of a
// new elimination, so the very same numbers, for the cost of one pass over the multipliers.
// The buffers share one block, kept from one matrix to the next.
class QNTEPGaussJordanElimination {
public:
  QNTEPGaussJordanElimination() = default;
  QNTEPGaussJordanElimination(QNTEPGaussJordanElimination const&) = delete;
  QNTEPGaussJordanElimination& operator=(QNTEPGaussJordanElimination const&) = delete;

  // Copies A (m rows of n) and b and forgets the previous elimination. The priorities (or
  // null) must stay readable as long as this elimination is used.
  void load(double** A, double const* b, unsigned int m, unsigned int n, int const* priorities, bool classPivoting);
  bool loaded() const { return n_ != 0; }
  // With skipZeros the row updates pass over the zeros of the pivot row (the right side
  // excepted): every solution comes out the same to the bit, and every entry of the reduced
  // matrix and of its kernel the same but for the sign of a zero.
  // With record the row operations are kept for replay.
  void run(double eps, bool skipZeros, bool record);
  // Reduces the right side b as the recorded elimination reduced its own, leaving the matrix
  // as it is.
  void replay(double const* b);
  bool recorded() const { return record_; }

  // 2 when a row without pivot keeps a right side above eps, else 1.
  int consistency(double eps) const;
  unsigned int pivotCount() const { return static_cast<unsigned int>(lastPivotRow_ + 1); }
  void backSubstitute(double* x) const;
  void buildKernel(double** kernel) const;

  unsigned int rows() const { return m_; }
  unsigned int variables() const { return n_; }
  int const* priorities() const { return priorities_; }
  bool classPivoting() const { return classPivoting_; }
  // Row i of the augmented matrix (n + 1 values), for the traces.
  double const* row(unsigned int i) const { return M_ + static_cast<std::size_t>(i) * cols_; }

private:
  // One pivot: the row swapped into place, the pivot's reciprocal and the rows it changed.
  struct PivotStep {
    unsigned int pivotRow;
    unsigned int swappedRow;
    double reciprocal;
    std::size_t firstUpdate;
  };
  struct RowUpdate {
    unsigned int row;
    double factor;
  };
  // A list within the room it was given in the block.
  template <class T>
  class Carved {
  public:
    void bind(T* slots) {
      slots_ = slots;
      size_ = 0;
    }
    void push_back(T const& value) { slots_[size_++] = value; }
    void clear() { size_ = 0; }
    std::size_t size() const { return size_; }
    T& back() { return slots_[size_ - 1]; }
    T& operator[](std::size_t i) { return slots_[i]; }
    T const& operator[](std::size_t i) const { return slots_[i]; }
    T* data() { return slots_; }
    T const* data() const { return slots_; }
    T const* begin() const { return slots_; }
    T const* end() const { return slots_ + size_; }

  private:
    T* slots_ = nullptr;
    std::size_t size_ = 0;
  };

  double& at(unsigned int i, unsigned int j) { return M_[static_cast<std::size_t>(i) * cols_ + j]; }
  double at(unsigned int i, unsigned int j) const { return M_[static_cast<std::size_t>(i) * cols_ + j]; }
  int priority(unsigned int variable) const { return priorities_ != nullptr ? priorities_[variable] : 0; }

  void sortOrderByPriority();
  // Looks for a pivot in row r from column position c on, freeing the positions that give
  // none; true with c at the pivot position, false when the columns ran out.
  bool findPivot(unsigned int r, unsigned int& c, double eps);
  void choosePlain(unsigned int r, unsigned int c, unsigned int& pr, unsigned int& pc, double& best) const;
  void chooseInClass(unsigned int r, unsigned int c, unsigned int& pr, unsigned int& pc, double& best);
  void firstLargest(unsigned int r, unsigned int col, unsigned int& row, double& value) const;
  void swapColumns(unsigned int a, unsigned int b);
  void eliminateColumn(unsigned int r, unsigned int c);

  unsigned int m_ = 0;
  unsigned int n_ = 0;
  unsigned int cols_ = 0;
  int const* priorities_ = nullptr;
  bool classPivoting_ = false;
  QNTEPWorkBlock block_;
  double* M_ = nullptr;
  double* rowBuffer_ = nullptr;
  unsigned int* permutation_ = nullptr;  // variable standing at each column position
  unsigned int* position_ = nullptr;     // column position of each variable
  unsigned char* pivotFlags_ = nullptr;
  unsigned int* order_ = nullptr;        // variables by ascending priority (class pivoting)
  int lastPivotRow_ = -1;
  bool skipZeros_ = false;
  bool record_ = false;
  Carved<unsigned int> pivotEntries_;  // non-zero columns of the pivot row, with skipZeros
  Carved<PivotStep> steps_;            // at most one per row or column
  std::vector<RowUpdate> updates_;
};

#endif
