#include "bridge/VRXOutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int VRXOutputFile::open(std::string const& path, Mode mode) {
  int const flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
  if (mode == Mode::TRUNCATE) {
    // Removing the name first drops a planted link instead of writing through it.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
      return -1;
    }
    return ::open(path.c_str(), flags | O_EXCL, 0600);
  }
  int const fd = ::open(path.c_str(), flags | O_APPEND, 0600);
  if (fd < 0) {
    return -1;
  }
  struct stat info {};
  // A second name would be a hard link to some other file of the user.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool VRXOutputFile::write(std::string const& path, std::string const& text, Mode mode) {
  int const fd = open(path, mode);
  if (fd < 0) {
    return false;
  }
  char const* data = text.data();
  std::string::size_type left = text.size();
  bool written = true;
  while (left > 0) {
    ssize_t const n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      written = false;
      break;
    }
    data += n;
    left -= static_cast<std::string::size_type>(n);
  }
  return ::close(fd) == 0 && written;
}
