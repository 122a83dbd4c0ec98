#ifndef QNT3DBINARYSTORAGE_H
#define QNT3DBINARYSTORAGE_H

#include <cstdint>

#include "foundation/QNTString.h"

constexpr uint32_t QNT3D_VER_MAJOR = 2;
constexpr uint32_t QNT3D_VER_MINOR = 0;
constexpr uint32_t QNT3D_VER_BUILD = 10410;
constexpr uint32_t QNT3D_VER = QNT3D_VER_MAJOR << 24 | QNT3D_VER_MINOR << 16 | QNT3D_VER_BUILD;
// Streams up to this version have no idxVarConstraint in a constraint record.
constexpr uint32_t QNT3D_VER_NO_VARIABLE_LINK = 0x01042372;
// Streams up to this version have five attribute slots.
constexpr uint32_t QNT3D_VER_FIVE_ATTRIBUTES = 0x010524F8;

// The byte buffer of a context snapshot: packed little-endian fields after the magic "QNT3" and
// the version word. A writing storage owns a buffer that grows; a reading storage borrows the
// caller's bytes and never reads past the size it was given. A storage with a wrong magic or a
// version newer than this system's holds no buffer, so every read fails.
class QNT3DBinaryStorage {
public:
  QNT3DBinaryStorage();
  // Null data is the writing constructor.
  QNT3DBinaryStorage(void const* data, uint32_t size);
  QNT3DBinaryStorage(QNT3DBinaryStorage const&) = delete;
  QNT3DBinaryStorage& operator=(QNT3DBinaryStorage const&) = delete;
  ~QNT3DBinaryStorage();

  bool writeUInt(uint32_t value);
  bool writeInt(int32_t value) { return writeUInt(static_cast<uint32_t>(value)); }
  bool writeDouble(double value);
  bool writeBool(unsigned char flag);
  bool writeString(QNTString const& text);

  bool readUInt(uint32_t& value);
  bool readInt(int32_t& value);
  bool readDouble(double& value);
  bool readBool(unsigned char& flag);
  bool readString(QNTString& text);

  // Whether n more bytes can be read.
  bool isReadPossible(uint32_t n) const;
  // Bytes left to read; bounds the counts a reader trusts.
  uint32_t readRemaining() const;

  unsigned char const* getDataArray() const { return buffer_; }
  uint32_t getDataSize() const { return writePos_; }
  uint32_t version() const { return version_; }

private:
  bool checkBufferForResize(uint32_t n);
  bool writeBytes(unsigned char const* bytes, uint32_t n);
  bool readBytes(unsigned char* bytes, uint32_t n);
  void drop();

  char magic_[4];
  unsigned char* buffer_;
  uint32_t capacity_;
  uint32_t writePos_;
  uint32_t readPos_;
  unsigned char borrowed_;
  uint32_t version_;
};

#endif
