#ifndef QNTEPWORKBLOCK_H
#define QNTEPWORKBLOCK_H

#include <cstddef>
#include <memory>
#include <type_traits>

// The work arrays of a method, of mixed element types, carved from one block of the
// allocation hook: sizing them for a system costs one allocation, and sizing them again for a
// system that needs no more room costs none, where one allocation an array each time made the
// setting up of tiny systems cost more than solving them.
class QNTEPWorkBlock {
public:
  // The room of the arrays to be taken, added in any order.
  class Layout {
  public:
    template <class T>
    Layout& add(std::size_t count, std::size_t arrays = 1) {
      bytes_ += arrays * room<T>(count);
      return *this;
    }
    // A matrix of rows x cols doubles taken by takeMatrix.
    Layout& addMatrix(std::size_t rows, std::size_t cols) { return add<double*>(rows).add<double>(cols, rows); }
    std::size_t bytes() const { return bytes_; }

  private:
    std::size_t bytes_ = 0;
  };

  QNTEPWorkBlock() = default;
  QNTEPWorkBlock(QNTEPWorkBlock const&) = delete;
  QNTEPWorkBlock& operator=(QNTEPWorkBlock const&) = delete;
  ~QNTEPWorkBlock() { release(); }

  // Room for the layout (the block is kept when it is large enough), zeroed at once: a tiny
  // system's arrays cost one clearing rather than one an array. The arrays are then taken
  // from the start of the block again.
  void reserve(Layout const& layout);
  // The next array of count values of T, zeroed; null when the reserved room is used up.
  template <class T>
  T* take(std::size_t count) {
    std::size_t bytes = room<T>(count);
    if (block_ == nullptr || capacity_ - used_ < bytes)
      return nullptr;
    static_assert(std::is_trivial<T>::value, "work arrays hold plain values");
    T* array = reinterpret_cast<T*>(block_ + used_);
    if (used_ + bytes > zeroed_)  // beyond the room reserve zeroed
      std::uninitialized_value_construct_n(array, count);
    used_ += bytes;
    return array;
  }
  // The next matrix of rows x cols doubles, zeroed, as an array of row pointers.
  double** takeMatrix(std::size_t rows, std::size_t cols) {
    double** matrix = take<double*>(rows);
    for (std::size_t i = 0; matrix != nullptr && i < rows; ++i)
      matrix[i] = take<double>(cols);
    return matrix;
  }
  // Frees the block.
  void release();

private:
  // Every array starts on a boundary fit for any element type; an array of no values still
  // takes room, so that it is a pointer of its own.
  template <class T>
  static std::size_t room(std::size_t count) {
    std::size_t const unit = alignof(std::max_align_t);
    std::size_t bytes = (count == 0 ? 1 : count) * sizeof(T);
    return (bytes + unit - 1) / unit * unit;
  }

  unsigned char* block_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  std::size_t zeroed_ = 0;  // the bytes from the start that reserve cleared
};

#endif
