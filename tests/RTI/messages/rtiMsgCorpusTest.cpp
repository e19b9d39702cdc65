// Replays the RTI message fuzz corpus through the fuzz target's own entry point.

#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "captureNotify.h"

#define LLVMFuzzerTestOneInput rtimsgFactoryFuzzOne
#include "../../../fuzz/rtimsg_factory.cpp"
#undef LLVMFuzzerTestOneInput

TEST(RtiMsgCorpus, FuzzSeedsDecodeWithoutFault) {
  // From the fixture folder, an absolute path: the source file's own name may be relative to the build.
  std::string dirName = std::string(QOR_TEST_DATA_DIR) + "/../../../fuzz/corpus/rtimsg_factory";
  DIR* dir = opendir(dirName.c_str());
  ASSERT_NE(dir, nullptr) << dirName;
  int seeds = 0;
  while (dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream in(dirName + "/" + e->d_name, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rtimsgFactoryFuzzOne(reinterpret_cast<uint8_t const*>(bytes.data()), bytes.size());
    ++seeds;
  }
  closedir(dir);
  EXPECT_GE(seeds, 8);
}
