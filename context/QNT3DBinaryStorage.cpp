/*
 * Writes and reads the fields of a snapshot as bytes at two running positions. Every write passes
 * through writeBytes, which makes room first, and every read checks the remaining size before it
 * moves the read position. Both constructors deal with the eight header bytes, so the first field
 * lies at offset 8, and fields must be read in the order and types they were written.
 */
#include "context/QNT3DBinaryStorage.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr uint32_t kInitialCapacity = 1024;
constexpr char kMagic[4] = {'Q', 'N', 'T', '3'};

// Little-endian whatever the host, so that a snapshot reads back on any machine.
void putWord(uint32_t v, unsigned char* out) {
  // The lowest byte goes first: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
}
uint32_t getWord(unsigned char const* in) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | in[i];
  return v;
}
}  // namespace

QNT3DBinaryStorage::QNT3DBinaryStorage()
    : magic_{'Q', 'N', 'T', '3'}, buffer_(nullptr), capacity_(0), writePos_(0), readPos_(0), borrowed_(0),
      version_(QNT3D_VER) {
  // The snapshot buffer grows with the C allocator directly.
  buffer_ = static_cast<unsigned char*>(std::calloc(kInitialCapacity, 1));
  if (buffer_ == nullptr) return;
  capacity_ = kInitialCapacity;
  if (!writeBytes(reinterpret_cast<unsigned char const*>(kMagic), 4) || !writeUInt(version_)) drop();
}

QNT3DBinaryStorage::QNT3DBinaryStorage(void const* data, uint32_t size) : QNT3DBinaryStorage() {
  if (data == nullptr) return;
  // The delegated constructor has already allocated a writing buffer, which would leak once the
  // pointer is replaced.
  std::free(buffer_);
  // A borrowed buffer is only ever read, and never past its size.
  buffer_ = const_cast<unsigned char*>(static_cast<unsigned char const*>(data));
  borrowed_ = 1;
  capacity_ = size;
  writePos_ = size;
  readPos_ = 0;
  // Cleared so that a stream too short for its version word does not report this system's version.
  version_ = 0;
  unsigned char magic[4];
  if (!readBytes(magic, 4) || !readUInt(version_) || std::memcmp(magic, kMagic, 4) != 0 || version_ > QNT3D_VER) {
    std::memcpy(magic_, magic, 4);
    drop();
  }
}

QNT3DBinaryStorage::~QNT3DBinaryStorage() {
  if (!borrowed_) std::free(buffer_);
}

// Without a buffer all later reads and writes return false; a borrowed buffer is let go but not
// freed.
void QNT3DBinaryStorage::drop() {
  if (!borrowed_) std::free(buffer_);
  buffer_ = nullptr;
  capacity_ = writePos_ = readPos_ = 0;
}

bool QNT3DBinaryStorage::checkBufferForResize(uint32_t n) {
  if (buffer_ == nullptr || borrowed_) return false;
  // Summed in 64 bits, as a 32-bit sum could wrap and pass the test. With capacity 1024, position
  // 1020 and 8 more bytes, the need is 1028 and the capacity becomes 2048.
  uint64_t const need = uint64_t(writePos_) + n;
  if (need <= capacity_) return true;
  uint64_t capacity = capacity_ == 0 ? kInitialCapacity : capacity_;
  while (capacity < need) capacity *= 2;
  // Doubling from 1024 meets this limit at 2^32, so the largest buffer is 2^31 bytes. The data
  // written so far is kept.
  if (capacity > UINT32_MAX) return false;
  void* grown = std::realloc(buffer_, static_cast<size_t>(capacity));
  if (grown == nullptr) {
    // A failed realloc leaves the old block allocated, so it is freed here and the whole snapshot
    // is given up.
    drop();
    return false;
  }
  buffer_ = static_cast<unsigned char*>(grown);
  capacity_ = static_cast<uint32_t>(capacity);
  return true;
}

bool QNT3DBinaryStorage::writeBytes(unsigned char const* bytes, uint32_t n) {
  if (!checkBufferForResize(n)) return false;
  if (n > 0) std::memcpy(buffer_ + writePos_, bytes, n);
  writePos_ += n;
  return true;
}

bool QNT3DBinaryStorage::writeUInt(uint32_t value) {
  unsigned char bytes[4];
  putWord(value, bytes);
  return writeBytes(bytes, 4);
}

bool QNT3DBinaryStorage::writeDouble(double value) {
  uint64_t bits;
  // Copying the bit pattern brings back the exact value, negative zero and NaN included; the low
  // word goes first, and readDouble relies on that.
  std::memcpy(&bits, &value, 8);
  unsigned char bytes[8];
  putWord(static_cast<uint32_t>(bits), bytes);
  putWord(static_cast<uint32_t>(bits >> 32), bytes + 4);
  return writeBytes(bytes, 8);
}

bool QNT3DBinaryStorage::writeBool(unsigned char flag) {
  unsigned char const byte = flag != 0 ? 1 : 0;
  return writeBytes(&byte, 1);
}

bool QNT3DBinaryStorage::writeString(QNTString const& text) {
  if (text.size() >= 0xFFFFFFFFul) return false;
  uint32_t const n = static_cast<uint32_t>(text.size());
  return writeUInt(n) && writeBytes(reinterpret_cast<unsigned char const*>(text.c_str()), n);
}

bool QNT3DBinaryStorage::isReadPossible(uint32_t n) const {
  // In 32 bits, position 8 plus a length of 0xFFFFFFFC would wrap to 4 and seem to fit.
  return buffer_ != nullptr && uint64_t(readPos_) + n <= capacity_;
}

uint32_t QNT3DBinaryStorage::readRemaining() const { return buffer_ == nullptr ? 0 : capacity_ - readPos_; }

bool QNT3DBinaryStorage::readBytes(unsigned char* bytes, uint32_t n) {
  if (!isReadPossible(n)) return false;
  if (n > 0) std::memcpy(bytes, buffer_ + readPos_, n);
  readPos_ += n;
  return true;
}

bool QNT3DBinaryStorage::readUInt(uint32_t& value) {
  unsigned char bytes[4];
  if (!readBytes(bytes, 4)) return false;
  value = getWord(bytes);
  return true;
}

bool QNT3DBinaryStorage::readInt(int32_t& value) {
  uint32_t v;
  if (!readUInt(v)) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool QNT3DBinaryStorage::readDouble(double& value) {
  unsigned char bytes[8];
  if (!readBytes(bytes, 8)) return false;
  uint64_t const bits = uint64_t(getWord(bytes + 4)) << 32 | getWord(bytes);
  std::memcpy(&value, &bits, 8);
  return true;
}

bool QNT3DBinaryStorage::readBool(unsigned char& flag) {
  unsigned char byte;
  if (!readBytes(&byte, 1)) return false;
  flag = byte != 0 ? 1 : 0;
  return true;
}

bool QNT3DBinaryStorage::readString(QNTString& text) {
  uint32_t n;
  // The length comes from the stream, so it is checked against the bytes left before a string of
  // that size is built.
  if (!readUInt(n) || !isReadPossible(n)) return false;
  text = QNTString(reinterpret_cast<char const*>(buffer_ + readPos_), n);
  readPos_ += n;
  return true;
}
