// The tally list: owning and non-owning entries, totals, copies and its text form in a parameter set.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pHandValSet.h"
#include "tallyList.h"

namespace {

// Follows the links from first() until next() yields null, so the pairs come out in list order
// with duplicates and zero tallies kept; an empty list gives an empty vector.
std::vector<std::pair<unsigned long, long>> entriesOf(DtMomTallyList const& list) {
  std::vector<std::pair<unsigned long, long>> out;
  for (QORRti::DtListItem* item = list.first(); item; item = item->next())
    out.emplace_back(list.entry(item)->handle(), list.entry(item)->tally());
  return out;
}

// The bytes that encodeVerbose adds under parameter 4.
std::string verboseOf(DtMomTallyList& list) {
  // The set works on this map through a pointer, so the map has to be declared first and outlive
  // it.
  DtPhvps::Map map;
  DtPhvps set(&map);
  list.encodeVerbose(&set, 4);
  // Holds for an empty list too: the parameter is still added, with a lone NUL as its value.
  EXPECT_EQ(1u, set.size());
  EXPECT_EQ(4u, set.getHandle(0));
  unsigned int length = 0;
  char const* bytes = set.getValuePointer(0, length);
  // Built from the length, not as a C string, so the terminating NUL stays in the result and can
  // be compared.
  return std::string(bytes, length);
}

TEST(MomTallyList, Totals) {
  DtMomTallyList list(true);
  EXPECT_EQ(0, list.total());
  list.append(1, 2);
  list.append(1, -1);
  list.append(3, 5);
  // Tallies are signed: 2 - 1 + 5 = 6.
  EXPECT_EQ(6, list.total());
  // The list never merges: the handle stays twice.
  EXPECT_EQ((std::vector<std::pair<unsigned long, long>>{{1, 2}, {1, -1}, {3, 5}}), entriesOf(list));
  list.deleteAll();
  EXPECT_EQ(0, list.count());
}

TEST(MomTallyList, AnOwningListCopiesWhatItIsGiven) {
  DtMtallySet entry(7, 1);
  DtMomTallyList list(true);
  list.append(&entry);
  entry.setTally(100);
  EXPECT_EQ(1, list.total());
  EXPECT_NE(&entry, list.entry(list.first()));
}

TEST(MomTallyList, ANonOwningListRefersToTheCallersEntries) {
  DtMtallySet entry(7, 1);
  {
    DtMomTallyList list(false);
    list.append(&entry);
    list.append(9, 4);  // nobody would own it
    list.deleteAll();   // not its entries to delete
    // Still one entry: neither the append by handle and tally nor deleteAll changed the list.
    ASSERT_EQ(1, list.count());
    EXPECT_EQ(&entry, list.entry(list.first()));
    entry.setTally(3);
    EXPECT_EQ(3, list.total());
  }
  // The list is gone, the entry lives on.
  EXPECT_EQ(3, entry.tally());
}

TEST(MomTallyList, AssignmentTakesTheSourcesOwnership) {
  DtMtallySet shared(5, 5);
  DtMomTallyList borrowed(false);
  borrowed.append(&shared);

  DtMomTallyList owning(true);
  owning.append(1, 1);
  // The entry 1/1 is replaced, not joined, by the borrowed one, hence the count of 1 below.
  owning = borrowed;
  EXPECT_FALSE(owning.owning());
  EXPECT_EQ(&shared, owning.entry(owning.first()));
  EXPECT_EQ(1, owning.count());

  DtMomTallyList source(true);
  source.append(2, 3);
  DtMomTallyList target(false);
  target.append(&shared);
  // The reverse case: target stops referring to shared and gets its own copies of the source's
  // entries.
  target = source;
  EXPECT_TRUE(target.owning());
  EXPECT_NE(source.entry(source.first()), target.entry(target.first()));
  EXPECT_EQ(entriesOf(source), entriesOf(target));
  DtMomTallyList& alias = target;
  // Self-assignment: clearing the target before copying would lose the entries.
  target = alias;
  EXPECT_EQ(entriesOf(source), entriesOf(target));
}

TEST(MomTallyList, ACopyOutlivesItsSource) {
  auto source = std::make_unique<DtMomTallyList>(true);
  source->append(4, 8);
  source->append(6, 0);
  DtMomTallyList copy(*source);
  // Destroying the source first means that entries merely shared with it would dangle in the reads
  // below.
  source.reset();
  EXPECT_TRUE(copy.owning());
  EXPECT_EQ((std::vector<std::pair<unsigned long, long>>{{4, 8}, {6, 0}}), entriesOf(copy));
}

TEST(MomTallyList, TextFormLeavesOutZeroCountsAndEndsWithNul) {
  struct Case {
    std::vector<std::pair<unsigned long, long>> entries;
    std::string text;
  };
  // The explicit lengths count the NUL, at which a plain literal would be cut: "5/3,9/12" is 8
  // characters, so 9. The skipped 7/0 leaves no second comma.
  for (Case const& c : {Case{{{5, 3}, {7, 0}, {9, 12}}, std::string("5/3,9/12\0", 9)},
                        Case{{{7, -2}}, std::string("7/-2\0", 5)}, Case{{{7, 0}}, std::string(1, '\0')},
                        Case{{}, std::string(1, '\0')}, Case{{{4294967295ul, 1}}, std::string("4294967295/1\0", 13)}}) {
    // Owning, because a non-owning list ignores append by handle and tally.
    DtMomTallyList list(true);
    for (auto const& e : c.entries) list.append(e.first, e.second);
    EXPECT_EQ(c.text, verboseOf(list)) << c.text;
  }
}

}  // namespace
