/*
 * Checks the sorted list, mostly through a subclass that ranks its items by an integer key.
 * KeyList creates the items, KeyItem compares them through the Key behind their void pointer, and
 * tags turns the order of a list into a string to compare. The list holds pointers to the keys,
 * which are declared before it in the tests and so outlive it.
 */
#include <QOR/rtisupport/sortedList.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct Key {
  int value;
  char tag;
};

class KeyItem : public DtSortedListItem {
 public:
  using DtSortedListItem::DtSortedListItem;
  // The cast is unchecked, so a KeyList may hold nothing but pointers to Key.
  int key() const { return static_cast<Key*>(data())->value; }
  bool operator<=(DtSortedListItem const& o) const override { return key() <= other(o); }
  bool operator<(DtSortedListItem const& o) const override { return key() < other(o); }
  bool operator>=(DtSortedListItem const& o) const override { return key() >= other(o); }
  bool operator>(DtSortedListItem const& o) const override { return key() > other(o); }
  bool operator==(DtSortedListItem const& o) const override { return key() == other(o); }

 private:
  static int other(DtSortedListItem const& o) { return static_cast<Key*>(o.data())->value; }
};

class KeyList : public DtSortedList {
 public:
  using DtSortedList::DtSortedList;
  // The list gets its items from here. Without this override it would make base items, which rank
  // by address, as the last test shows.
  DtSortedListItem* newItem(void* data) override { return new KeyItem(data); }
};

std::string tags(DtSortedList const& l) {
  std::string s;
  int walked = 0;
  for (DtSortedListItem* i = l.first(); i != nullptr; i = i->next()) {
    s += static_cast<Key*>(i->data())->tag;
    if (i->next()) {
      // Checks the backward links and the count on the way, so a test that calls tags checks the
      // structure too.
      EXPECT_EQ(i->next()->prev(), i);
    }
    ++walked;
  }
  EXPECT_EQ(walked, l.count());
  return s;
}

TEST(SortedList, EqualRanksKeepInsertionOrderBothWays) {
  Key a{1, 'A'}, b{1, 'B'}, c{1, 'C'}, z{0, 'Z'};
  for (DtSortOrder order : {DtAscending, DtDescending}) {
    KeyList l(order);
    l.add(&a);
    l.add(&b);
    l.add(&c);
    l.add(&z);
    // Z moves from the front to the back, but A, B and C keep their order, so descending is not
    // simply ascending reversed.
    EXPECT_EQ(tags(l), order == DtAscending ? "ZABC" : "ABCZ");
  }
}

TEST(SortedList, RepositionAfterAKeyChange) {
  struct Case {
    int index, newKey;
    char const* expected;
  } cases[] = {{1, 6, "acbd"}, {0, 5, "bacd"}, {3, 3, "abdc"}, {1, 4, "abcd"}};
  for (auto const& t : cases) {
    std::vector<Key> keys = {{1, 'a'}, {3, 'b'}, {5, 'c'}, {7, 'd'}};
    KeyList l;
    std::vector<DtSortedListItem*> items;
    // The vector has its final size already, so the addresses given to the list stay valid.
    for (auto& k : keys) items.push_back(l.add(&k));
    // The key changes behind the list's back; the order is wrong until reposition is called. For
    // example b going from 3 to 6 has to pass c at 5, which gives acbd.
    keys[t.index].value = t.newKey;
    l.reposition(items[t.index]);
    // Moved forward it lands before equal keys, moved backward behind them.
    EXPECT_EQ(tags(l), t.expected) << t.index << "->" << t.newKey;
    EXPECT_EQ(l.count(), 4);
  }
}

TEST(SortedList, ReverseKeepsTheItemObjects) {
  Key a{1, 'A'}, b{2, 'B'}, c{3, 'C'};
  KeyList l;
  DtSortedListItem* ia = l.add(&a);
  l.add(&b);
  DtSortedListItem* ic = l.add(&c);
  l.reverseSortOrder();
  EXPECT_EQ(l.sortOrder(), DtDescending);
  EXPECT_EQ(tags(l), "CBA");
  EXPECT_EQ(l.first(), ic);
  EXPECT_EQ(l.last(), ia);
  // Setting the order the list already has must leave it as it is.
  l.setSortOrder(DtDescending);
  EXPECT_EQ(tags(l), "CBA");
  KeyList empty;
  empty.reverseSortOrder();
  EXPECT_EQ(empty.sortOrder(), DtDescending);
  EXPECT_EQ(empty.first(), nullptr);
}

TEST(SortedList, LookupRemoveAndCopies) {
  Key a{1, 'A'}, b{2, 'B'}, missing{9, 'M'};
  KeyList l(DtDescending);
  l.add(&a);
  DtSortedListItem* ib = l.add(&b);
  EXPECT_EQ(l.itemLookup(&missing), nullptr);
  EXPECT_EQ(l.itemLookup(&b), ib);
  EXPECT_EQ(l.remove(nullptr), nullptr);
  KeyList copy(DtAscending);
  copy = l;
  EXPECT_EQ(copy.sortOrder(), DtDescending);
  EXPECT_EQ(tags(copy), "BA");
  // Returns the data pointer, not the item. The copy has items of its own and keeps both entries.
  EXPECT_EQ(l.remove(ib), &b);
  EXPECT_EQ(tags(l), "A");
  EXPECT_EQ(tags(copy), "BA");
  copy.removeAll();
  EXPECT_EQ(copy.count(), 0);
  EXPECT_EQ(copy.first(), nullptr);
}

TEST(SortedList, BaseItemsOrderByAddress) {
  int values[3];
  DtSortedList l;
  l.add(&values[2]);
  l.add(&values[0]);
  l.add(&values[1]);
  // Elements of one array have rising addresses, so the expected order is that of the indexes.
  EXPECT_EQ(l.first()->data(), &values[0]);
  EXPECT_EQ(l.last()->data(), &values[2]);
}

}  // namespace
