// Runs the parser's fuzz target over files or folders of inputs without the fuzzing engine.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The signature and C linkage must match the fuzz target this is linked with; that definition
// holds all the checks.
extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size);

namespace {

// Feeds one file's bytes to the fuzz target. False means only that the file did not open: a failed
// check aborts the whole process instead of returning.
bool replay(std::filesystem::path const& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return false;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<uint8_t const*>(bytes.data()), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned int count = 0, failed = 0;
  for (int a = 1; a < argc; ++a) {
    std::filesystem::path path(argv[a]);
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(path)) {
      // The iterator does not descend, so files in subfolders are not replayed.
      for (auto const& entry : std::filesystem::directory_iterator(path))
        if (entry.is_regular_file())
          files.push_back(entry.path());
    } else {
      files.push_back(path);
    }
    for (auto const& file : files) {
      ++count;
      if (!replay(file)) {
        ++failed;
        std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
      }
    }
  }
  std::printf("replayed %u inputs\n", count);
  // A run without inputs fails too, so an empty folder cannot pass for a successful replay.
  return count == 0 || failed > 0 ? 1 : 0;
}
