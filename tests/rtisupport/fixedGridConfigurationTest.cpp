/*
 * Feeds small configuration texts to DtFixedGridConfiguration and checks the model it builds, the
 * messages it reports and its diagnostic print. The file holds a routing space in one of two
 * forms. The plain form lists dimensions with their partition counts and yields a single grid
 * entry. The subspace form, marked by sub, names a dimension, a number of subspaces, the remaining
 * dimensions and the partitions by index, and yields one entry per subspace. Some mistakes make
 * processFile return false, while others are reported and replaced by a default.
 */
#include <QOR/rtisupport/fixedGridConfiguration.h>

#include "notifyCapture.h"
#include "ridTestSupport.h"

using QORRti::DtString;

namespace {

// Lets a test pass the configuration as a string: process stores it in a file, loads that into the
// given grid and hands back the info messages along with the result.
class FixedGridTest : public RidEnvFixture {
 protected:
  bool process(std::string const& text, DtFixedGridConfiguration& grid, std::string& messages) {
    // The counter gives each text its own file name, so one test can load many of them. It starts
    // again at 0 for each test, because the framework creates a new fixture object every time.
    std::string file = write("grid" + std::to_string(++myCount) + ".wix", text);
    // The capture must exist before the file is processed, since the messages are issued during
    // that call.
    NotifyCapture info(QORRti::DtInfo, 2);
    bool ok = grid.processFile(QORRti::DtFilename(file.c_str()));
    messages = info.text();
    return ok;
  }
  int myCount = 0;
};

}  // namespace

TEST_F(FixedGridTest, RefusedAndAcceptedFiles) {
  // A row with true and a message is a mistake that is reported but tolerated: a repeated
  // dimension, a count of 0 or a reused partition name. Indexes run from 0 to the subspace count
  // minus 1, so index 3 of 3 is refused, and with a count of 0 even index 0 is too high. The
  // parameter number in the messages counts what follows sub: d, 3 and (x y) make 3.
  struct Case {
    char const* text;
    bool ok;
    char const* message;
  } const cases[] = {
      {"", false, "File appears to be empty\n"},
      {"  ; only a comment\n", false, "File appears to be empty\n"},
      {"5", false, "Invalid configuration: expecting initial WIX list\n"},
      {"(Space)", false, "Invalid configuration: expecting secondary WIX list\n"},
      {"(Space 7)", false, "Invalid configuration: expecting secondary WIX list\n"},
      {"(Space (7))", false, "Invalid configuration: expecting Partitions.\n"},
      {"(Space ((x 4) (y 0) (x 2)))", true, "Duplicate dimension x ignored.\n"},
      {"(Space ((x 4) (y 0)))", true, "Invalid dimension partition y. Value must be greater than 0.\n"},
      {"(Space ((x) (y 2)))", false, "Invalid dimension partition.\n"},
      {"(Space (sub d 3 (x y) 2))", false, "Invalid configuration: expecting partitions WIX list\n"},
      {"(Space (sub d 3 (x y)))", false, "Incorrect number of subspace parameters 3\n"},
      {"(Space (sub d 3 (x y) 1 () 9))", false, "Incorrect number of subspace parameters 6\n"},
      {"(Space (sub d x (x y) ((0 (p)))))", false, "Incorrect type of subspace parameters"},
      {"(Space (sub d 3 (x y) ((3 (p (x 2))))))", false,
       "Partition has invalid index 3 that exceeds number of partitions 3\n"},
      {"(Space (sub d 3 (x y) ((-1 (p (x 2))))))", false, "Partition has invalid index -1"},
      {"(Space (sub d 3 (x y) ((1 (p (x 2))) (1 (q (x 2))))))", false,
       "Partition with name q specifies index of 1 that has already been defined with name p\n"},
      {"(Space (sub d 3 (x y) ((0 (p (x 2))) (1 (p (y 2))))))", true, "Partition name p reused in partition 1\n"},
      {"(Space (sub d 3 (x y) ((0 (p (z 2))))))", false, "Unknown dimension z found in partition p\n"},
      {"(Space (sub d 3 (x y) ((0 (p (x 0))))))", true,
       "Setting partitions to default for dimension x in subspace p\n"},
      {"(Space (sub d 0 (x y) ((0 (p (x 2))))))", false, "Partition has invalid index 0"},
      {"(Space (sub d 2000000000 (x y) ((0 (p (x 2))))))", false, "Incorrect subspace count 2000000000"},
      {"(Space (sub d 3 (x y) ()))", false, "Invalid configuration: expecting partitions WIX list\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    DtFixedGridConfiguration grid;
    std::string messages;
    // The result is checked without stopping, so the messages are compared and shown even when it
    // is wrong.
    EXPECT_EQ(process(c.text, grid, messages), c.ok);
    EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
  }
}

TEST_F(FixedGridTest, PlainFormModel) {
  DtFixedGridConfiguration grid;
  std::string messages;
  // The first list has no name, so the space gets the default one. The second list is not used:
  // its dimension z does not show up among the two found.
  ASSERT_TRUE(process("(((x 4) (y 2))) (Other ((z 9)))", grid, messages));
  EXPECT_STREQ(grid.routingSpaceName().c_str(), "HlaGlobalSpace");
  ASSERT_EQ(grid.dimensions().size(), 2u);
  ASSERT_EQ(grid.gridPartition().size(), 1u);
  // The single entry holds the counts in the order of the dimensions.
  EXPECT_EQ(grid.gridPartition()[0].myPartitions, (std::vector<unsigned int>{4, 2}));
  // The lookup finds nothing in the plain form, although x is a dimension there; in the subspace
  // form below it returns the position.
  EXPECT_EQ(grid.dimensionIndex(DtString("x")), -1);
}

TEST_F(FixedGridTest, SubspaceFormModelCopyAndPrint) {
  DtFixedGridConfiguration grid;
  std::string messages;
  // Three subspaces are declared but only index 1 is described. Entries 0 and 2 still exist,
  // without a name and with one partition per dimension, so the index can be used directly as the
  // position.
  ASSERT_TRUE(process("(Space1 (sub d 3 (x y) ((1 (north (x 5) (y 6))))))", grid, messages)) << messages;
  EXPECT_STREQ(grid.subspaceDimensionName().c_str(), "d");
  ASSERT_EQ(grid.gridPartition().size(), 3u);
  EXPECT_STREQ(grid.gridPartition()[0].myName.c_str(), "");
  EXPECT_EQ(grid.gridPartition()[0].myPartitions, (std::vector<unsigned int>{1, 1}));
  EXPECT_STREQ(grid.gridPartition()[1].myName.c_str(), "north");
  EXPECT_EQ(grid.gridPartition()[1].myPartitions, (std::vector<unsigned int>{5, 6}));
  EXPECT_EQ(grid.dimensionIndex(DtString("y")), 1);
  DtFixedGridConfiguration copy(grid);
  // The copy must carry the lookup by name along with the partitions.
  EXPECT_EQ(copy.gridPartition().size(), 3u);
  EXPECT_EQ(copy.dimensionIndex(DtString("y")), 1);

  DtFixedGridConfiguration four;
  ASSERT_TRUE(process("(S (sub d 4 (x) ((0 (a (x 2))))))", four, messages));
  NotifyCapture debug(QORRti::DtDebug, 4);
  four.print();
  // The widths are the largest unsigned 64-bit value divided by the count and rounded down:
  // 18446744073709551615 / 4 gives 4611686018427387903, and divided by 2 it gives
  // 9223372036854775807.
  EXPECT_NE(debug.text().find("Partition size         : 4(4611686018427387903)\n"), std::string::npos) << debug.text();
  EXPECT_NE(debug.text().find("  0 a                                  2(9223372036854775807) "), std::string::npos)
      << debug.text();
}

TEST_F(FixedGridTest, MissingFileAndLispErrors) {
  DtFixedGridConfiguration grid;
  NotifyCapture info(QORRti::DtInfo, 2);
  // A file that cannot be found gives false and a message, not an exception.
  EXPECT_FALSE(grid.processFile(QORRti::DtFilename(path("none.wix").c_str())));
  EXPECT_NE(info.text().find("Could not locate DDM Fixed Grid Configuration file "), std::string::npos);
  std::string messages;
  DtFixedGridConfiguration unbalanced;
  // The closing parentheses are missing, so the load fails while the text is being read, before
  // the structure checks from the table above come into play.
  EXPECT_FALSE(process("(Space ((x 4)", unbalanced, messages));
  EXPECT_NE(messages.find("Error loading DDM Fixed Grid Configuration file "), std::string::npos) << messages;
}

TEST_F(FixedGridTest, DimensionCountIsBounded) {
  std::string dims;
  // Five names more than the limit, d0 onwards, to go into the dimension list of a subspace form.
  for (int i = 0; i < DtFixedGridConfiguration::theMaxDimensions + 5; ++i) dims += " d" + std::to_string(i);
  DtFixedGridConfiguration grid;
  std::string messages;
  EXPECT_FALSE(process("(S (sub z 2 (" + dims + ") ((0 (a (d0 2))))))", grid, messages) &&
               grid.dimensions().size() > static_cast<std::size_t>(DtFixedGridConfiguration::theMaxDimensions));
  // The list stops growing at the limit and the surplus names are reported.
  EXPECT_EQ(grid.dimensions().size(), static_cast<std::size_t>(DtFixedGridConfiguration::theMaxDimensions));
  EXPECT_NE(messages.find("Bad dimension: too many dimensions"), std::string::npos);

  // The plain form makes one count per pair of the file, so it takes every pair however many there are.
  std::string pairs;
  for (int i = 0; i < DtFixedGridConfiguration::theMaxDimensions + 5; ++i) pairs += " (d" + std::to_string(i) + " 2)";
  DtFixedGridConfiguration plain;
  EXPECT_TRUE(process("(S (" + pairs + "))", plain, messages)) << messages;
  EXPECT_EQ(plain.dimensions().size(), static_cast<std::size_t>(DtFixedGridConfiguration::theMaxDimensions + 5));
  ASSERT_EQ(plain.gridPartition().size(), 1u);
  // Each pair supplies both a dimension and its count, so the two lists must have equal length
  // even beyond the limit.
  EXPECT_EQ(plain.gridPartition()[0].myPartitions.size(), plain.dimensions().size());
}

// The diagnostic print of the model: without a subspace, and with one subspace (no widths).
TEST_F(FixedGridTest, PrintWithoutWidthsForOneSubspace) {
  // The name column is 32 characters wide: an empty name is all blanks, and the name a is followed
  // by 31.
  std::string const blankName(32, ' ');
  // The expected text begins after the first line, because that line holds the name of the file.
  // With a single subspace the counts stand alone, without a width in parentheses. In the second
  // case y is not mentioned in the partition, so it is printed with the default of 1.
  struct Case {
    char const* text;
    std::string printedAfterFileName;
  } const cases[] = {
      {"(Space1 ((x 4) (y 2)))",
       "Routing space name     : Space1\nSubspace not defined\nNumber dimensions      : 2\n"
       "Dimensions             : x y \nSubspace partitions    : 1\n"
       "Index Name NumberPartitions(PartitionWidth) ...\n  0 " +
           blankName + "   4  2\n"},
      {"(S (sub d 1 (x y) ((0 (a (x 2))))))",
       "Routing space name     : S\nSubspace dimension     : d\nPartition size         : 1\n"
       "Default partition size : 1\nNumber dimensions      : 2\nDimensions             : x y \n"
       "Subspace partitions    : 1\nIndex Name NumberPartitions(PartitionWidth) ...\n  0 a" +
           std::string(31, ' ') + "   2  1\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    DtFixedGridConfiguration grid;
    std::string messages;
    ASSERT_TRUE(process(c.text, grid, messages)) << messages;
    NotifyCapture debug(QORRti::DtDebug, 4);
    grid.print();
    std::string printed = debug.text();
    std::string const head = "Fixed Grid Configuration ";
    // The fixed start of the first line is checked on its own; the rest of that line is skipped up
    // to its newline and everything after it must match exactly.
    ASSERT_EQ(printed.compare(0, head.size(), head), 0) << printed;
    std::size_t lineEnd = printed.find('\n');
    ASSERT_NE(lineEnd, std::string::npos);
    EXPECT_EQ(printed.substr(lineEnd + 1), c.printedAfterFileName);
  }
}
