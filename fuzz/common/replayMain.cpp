// Replays fuzz inputs through a target's entry point, outside libFuzzer: every file of each directory named
// on the command line (in name order), or each file named. Used by ctest so that an input that once crashed
// keeps being run by the ordinary sanitizer build. As under the fuzzer, an input that runs longer than
// theInputSeconds is a finding (the memory limits come from ASAN_OPTIONS).

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

constexpr unsigned int theInputSeconds = 60;
char const* theCurrentInput = "";

extern "C" void inputTookTooLong(int) {
  // Only async-signal-safe calls here.
  char const text[] = "replay: an input ran longer than the time limit: ";
  (void)!write(2, text, sizeof text - 1);
  (void)!write(2, theCurrentInput, std::strlen(theCurrentInput));
  (void)!write(2, "\n", 1);
  std::abort();
}

bool isDirectory(std::string const& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> filesOf(std::string const& dir) {
  std::vector<std::string> files;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name.empty() || name[0] == '.') continue;
      std::string path = dir + "/" + name;
      if (!isDirectory(path)) files.push_back(path);
    }
    closedir(d);
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <corpus-dir-or-file>...\n", argv[0]);
    return 2;
  }
  std::signal(SIGALRM, inputTookTooLong);
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    if (isDirectory(argv[i])) {
      std::vector<std::string> files = filesOf(argv[i]);
      if (files.empty()) {
        std::fprintf(stderr, "replay: corpus %s holds no input\n", argv[i]);
        return 1;
      }
      inputs.insert(inputs.end(), files.begin(), files.end());
    } else {
      inputs.push_back(argv[i]);
    }
  }
  for (std::string const& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
      return 1;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "replay: %s (%zu bytes)\n", path.c_str(), bytes.size());
    // Copied to an exact-size heap block, as libFuzzer does, so that an over-read is caught.
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    theCurrentInput = path.c_str();
    alarm(theInputSeconds);
    LLVMFuzzerTestOneInput(data.empty() ? nullptr : data.data(), data.size());
    alarm(0);
  }
  std::printf("replayed %zu inputs\n", inputs.size());
  return 0;
}
