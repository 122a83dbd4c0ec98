#include "equations/QNTEPTraceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why the descriptor cannot be the trace file; empty when it can.
std::string refusal(int descriptor) {
  struct stat info;
  if (fstat(descriptor, &info) != 0)
    return std::strerror(errno);
  if (!S_ISREG(info.st_mode))
    return "it is not a regular file";
  if (info.st_nlink > 1)
    return "it has further hard links";
  if (ftruncate(descriptor, 0) != 0)
    return std::strerror(errno);
  return std::string();
}

// The stream opens the file the descriptor already holds, not whatever the name leads to by
// now: the descriptor's own entry in the process's file table.
bool openThrough(std::ofstream& file, int descriptor) {
  char const* const folders[] = {"/proc/self/fd/", "/dev/fd/"};
  for (char const* folder : folders) {
    std::string path = folder + std::to_string(descriptor);
    file.open(path.c_str(), std::ios::out | std::ios::trunc);
    if (file.is_open())
      return true;
    file.clear();
  }
  return false;
}

}  // namespace

bool QNTEPTraceFile::Open(std::ofstream& file, char const* name) {
  if (file.is_open())
    file.close();
  std::string why;
  // Non-blocking, so that a pipe planted under the name cannot stall the process on opening.
  int descriptor = open(name, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
  } else {
    why = refusal(descriptor);
    if (why.empty() && !openThrough(file, descriptor))
      why = "it cannot be opened through its descriptor";
    close(descriptor);
  }
  if (why.empty())
    return true;
  file.setstate(std::ios::failbit);
  std::fprintf(stderr, "QNTEP: trace file \"%s\" is not written: %s\n", name, why.c_str());
  return false;
}
