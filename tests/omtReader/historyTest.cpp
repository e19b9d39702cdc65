// Attribute history and the CSV reader.

#include <QOR/omtReader/attributeHistory.h>
#include <gtest/gtest.h>

#include <fstream>

#include "omtTestUtil.h"
#include "tempDir.h"

using namespace QORRti;

namespace {

// The history answers by age, index 0 being the newest value. An index with no value gives a null
// stream and a count of 0.
TEST(AttributeHistory, KeepsFiveNewestAndCachesTrees) {
  auto tree = omttest::readFixture("types2010.xml");
  DtDatatypeManager manager;
  manager.fillDefaultDatatypeRepList();
  manager.initOMTData(tree.get());
  manager.addRepMapping("UnsignedShortBE", "unsigned-short");
  DtAttributeHistory history(manager);
  EXPECT_EQ(history.getByteStream(3), nullptr);
  EXPECT_EQ(history.getByteStreamCount(3), 0);
  EXPECT_FALSE(history.updatedFlag());
  // Six values go in, so A drops out: index 0 then holds F, index 4 holds B and index 5 is empty.
  for (char c = 'A'; c <= 'F'; ++c) {
    char value[2] = {0, c};
    history.setByteStream(value, 2);
  }
  EXPECT_TRUE(history.updatedFlag());
  history.resetUpdateFlag();
  EXPECT_FALSE(history.updatedFlag());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(history.getByteStream(i)[1], 'F' - i);
  EXPECT_EQ(history.getByteStream(5), nullptr);

  DtAttributeFedNode speed;
  speed.setName("speed");
  speed.setDatatype("Count");
  DtStringTree* first = history.createStringTree(&speed, 0);
  ASSERT_NE(first, nullptr);
  // The bytes are read high byte first, so {0, 'F'} gives 70.
  EXPECT_EQ(std::string(first->value().c_str()), "70");
  EXPECT_EQ(history.getStringTreeCount(0), 2);
  EXPECT_EQ(history.createStringTree(&speed, 0), first);
  history.setByteStream("\0G", 2);
  // The new value moves F from index 0 to index 1, and its cached tree has to move with it.
  EXPECT_EQ(history.createStringTree(&speed, 1), first);
}

TEST(CsvReader, LinesAndFields) {
  QorTest::TempDir dir;
  std::string file = dir.path() + "/values.csv";
  std::ofstream(file) << "a,b,c\n7;8\n";
  DtCSVReader reader(DtFilename(file.c_str()));
  ASSERT_TRUE(reader.readLine());
  EXPECT_EQ(reader.numColumns(), 3);
  EXPECT_EQ(std::string(reader.stringVar(1, 2).c_str()), "b,c");
  // A negative index counts from the end, so -1 is the last column.
  EXPECT_EQ(std::string(reader.stringVar(-1, -1).c_str()), "c");
  bool ok = true;
  EXPECT_EQ(reader.intVar(0, &ok), 0);
  EXPECT_FALSE(ok);
  ASSERT_TRUE(reader.readLine());
  EXPECT_EQ(reader.numColumns(), 1);
  // The new separator applies to the line already read: "7;8" was one column and now splits into 7
  // and 8.
  reader.setSeparator(';');
  EXPECT_EQ(reader.intVar(1, &ok), 8);
  EXPECT_TRUE(ok);
  // The file ends in a newline, so one empty line is still read before the end is reported.
  EXPECT_TRUE(reader.readLine());
  EXPECT_TRUE(reader.stringVar(0, -1).isEmpty());
  EXPECT_FALSE(reader.readLine());

  DtCSVReader missing(DtFilename((dir.path() + "/none.csv").c_str()));
  EXPECT_FALSE(missing.readLine());
  EXPECT_TRUE(missing.stringVar(0, 0).isEmpty());
  ok = true;
  EXPECT_EQ(missing.intVar(0, &ok), -1);
  EXPECT_TRUE(ok);
}

}  // namespace
