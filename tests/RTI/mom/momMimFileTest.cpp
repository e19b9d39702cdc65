// The standard MIM lies beside the programs, the same text the library carries, so that a federate or tool that
// names it by path reads the MIM the engine uses.
#include <QOR/wix/HLAstandardMIM.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

TEST(StandardMimFile, LiesBesideTheProgramsAndIsTheLibrarysOwn) {
  std::ifstream in(std::string(QOR_BIN_DIR) + "/HLAstandardMIM.xml", std::ios::binary);
  ASSERT_TRUE(in.good()) << QOR_BIN_DIR "/HLAstandardMIM.xml";
  std::string const text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(std::string(reinterpret_cast<char const*>(HLAstandardMIM_xml), HLAstandardMIM_xml_len), text);
}
