/*
 * Checks the packet file in which a save is kept, by comparing what is written, what lies on disk
 * and what is read back. One test sends packets through a writer and then a reader and looks at
 * the raw bytes between the two. The others feed the reader damaged contents and try each way of
 * opening a file, where a refusal shows as false or a null packet.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tempDir.h"
#include "rtiSaveFile.h"

namespace {

// The length counts the 8 header bytes too: "abc" gives 11, an empty payload 8.
std::vector<unsigned char> packet(unsigned int kind, std::string const& payload) {
  DtSaveDataHeader header;
  header.length = static_cast<unsigned int>(8 + payload.size());
  header.kind = kind;
  std::vector<unsigned char> bytes(sizeof header + payload.size());
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, payload.data(), payload.size());
  return bytes;
}

// A file that cannot be opened reads as an empty string.
std::string readAll(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RtiSaveFile, PacketsComeBackInOrderByteForByte) {
  QorTest::TempDir dir;
  std::string const path = dir.file("a.sav");
  // The second packet is a bare header, the smallest there can be; the third has length 308, which
  // does not fit in one byte.
  std::vector<std::vector<unsigned char>> written = {packet(1, "abc"), packet(14, ""),
                                                     packet(4, std::string(300, 'x'))};
  {
    // The block ends the writer before the raw bytes are read.
    DtRtiSaveFile file(path.c_str(), false);
    ASSERT_TRUE(file.isOk());
    for (auto const& p : written) EXPECT_TRUE(file.writePacket(p.data(), p.size()));
  }
  // The header is big-endian on disk.
  std::string raw = readAll(path);
  ASSERT_EQ(raw.size(), 11u + 8u + 308u);
  // The count of 8 is needed, as a plain literal would end at its first zero byte.
  EXPECT_EQ(std::string("\0\0\0\x0b\0\0\0\x01", 8), raw.substr(0, 8));

  DtRtiSaveFile file(path.c_str(), true);
  ASSERT_TRUE(file.isOk());
  for (auto const& p : written) {
    unsigned char const* got = file.readNextPacket();
    ASSERT_NE(nullptr, got);
    // Asserted first, so that memcmp stays inside the packet.
    ASSERT_EQ(p.size(), DtRtiSaveFile::packetLength(got));
    EXPECT_EQ(0, std::memcmp(p.data(), got, p.size()));
  }
  EXPECT_EQ(nullptr, file.readNextPacket());
  EXPECT_EQ(8u, DtRtiSaveFile::packetLength(written[1].data()));
  EXPECT_EQ(14u, DtRtiSaveFile::packetKind(written[1].data()));
}

TEST(RtiSaveFile, DamagedFilesGiveNoPacket) {
  QorTest::TempDir dir;
  auto const whole = packet(6, "payload");
  std::string const bytes(whole.begin(), whole.end());
  // Each damage shows at the first read, not at opening. The third case announces 15 bytes and
  // holds 13.
  struct Case {
    char const* what;
    std::string content;
  } const cases[] = {
      {"fewer than 8 bytes", bytes.substr(0, 5)},
      {"length below the header", std::string("\0\0\0\x04\0\0\0\x06", 8)},
      {"payload shorter than announced", bytes.substr(0, bytes.size() - 2)},
      {"length far beyond the file", std::string("\x7f\xff\xff\xff\0\0\0\x06", 8) + "abc"},
  };
  for (auto const& c : cases) {
    std::string const path = dir.file("d.sav", c.content);
    DtRtiSaveFile file(path.c_str(), true);
    ASSERT_TRUE(file.isOk()) << c.what;
    EXPECT_EQ(nullptr, file.readNextPacket()) << c.what;
  }
}

TEST(RtiSaveFile, ModesAndOpening) {
  QorTest::TempDir dir;
  std::string const path = dir.file("m.sav", "old contents that must go");
  auto const p = packet(2, "z");

  DtRtiSaveFile unopened(path.c_str());
  EXPECT_FALSE(unopened.isOk());
  EXPECT_EQ(nullptr, unopened.readNextPacket());
  EXPECT_FALSE(unopened.writePacket(p.data(), p.size()));
  EXPECT_STREQ(path.c_str(), unopened.fileName().c_str());

  {
    DtRtiSaveFile file(path.c_str(), false);  // truncates
    file.setForAppend();                      // stays open for writing at its end
    EXPECT_TRUE(file.writePacket(p.data(), p.size()));
  }
  // 9 bytes: the 25 old characters are gone.
  EXPECT_EQ(p.size(), readAll(path).size());

  DtRtiSaveFile reading(path.c_str(), true);
  EXPECT_FALSE(reading.writePacket(p.data(), p.size()));
  // On a file opened for reading this changes nothing: the packet can still be read.
  reading.setForAppend();
  ASSERT_NE(nullptr, reading.readNextPacket());
  EXPECT_EQ(p.size(), readAll(path).size());

  DtRtiSaveFile missing(dir.file("none/x.sav").c_str(), true);
  EXPECT_FALSE(missing.isOk());
}

}  // namespace
