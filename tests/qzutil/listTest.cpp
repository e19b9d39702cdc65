/*
 * Checks two lists: one that holds plain void pointers, and one whose objects can name the list
 * and neighbours they have. The plain-list tests add, insert, remove and copy, then mostly hand
 * the list to one helper that walks it in both directions, so a wrong link, end pointer or count
 * shows up in the test that caused it. The intrusive-list tests count destructor calls in an int
 * outside the objects, which tells unlinking from deleting even when the object no longer exists.
 */
#include <QOR/qzutil/qzList.h>
#include <gtest/gtest.h>

#include <vector>

using QORRti::DtIntrusiveList;
using QORRti::DtList;
using QORRti::DtListedObj;
using QORRti::DtListItem;

namespace {

// Walks the list both ways and checks that links, ends and count agree.
std::vector<void*> contents(DtList const& list) {
  std::vector<void*> forward;
  DtListItem* prev = nullptr;
  for (DtListItem* item = list.first(); item; item = item->next()) {
    EXPECT_EQ(item->prev(), prev);
    forward.push_back(item->data());
    prev = item;
  }
  EXPECT_EQ(list.last(), prev);
  EXPECT_EQ(static_cast<int>(forward.size()), list.count());
  std::vector<void*> backward;
  // Inserting at the front turns the backward walk into forward order, so the vectors match only
  // if the prev links mirror the next links.
  for (DtListItem* item = list.last(); item; item = item->prev()) backward.insert(backward.begin(), item->data());
  EXPECT_EQ(forward, backward);
  return forward;
}

// Each test gets a fresh fixture and so starts with an empty list. The ints serve only as distinct
// addresses to store.
class DtListTest : public ::testing::Test {
 protected:
  int a = 1, b = 2, c = 3, d = 4;
  DtList list;
};

// Counts its destructions so that deletes through the intrusive list can be checked.
struct Tracked : DtListedObj {
  explicit Tracked(int* deaths) : myDeaths(deaths) {}
  ~Tracked() override { ++*myDeaths; }
  // Points at the test's own counter, which must outlive the object because the destructor writes
  // through it.
  int* myDeaths;
};

}  // namespace

TEST_F(DtListTest, AddOnEmptyMakesFirstAndLast) {
  DtListItem* item = list.add(&a);
  EXPECT_EQ(list.first(), item);
  EXPECT_EQ(list.last(), item);
  EXPECT_EQ(item->next(), nullptr);
  EXPECT_EQ(item->prev(), nullptr);
  EXPECT_EQ(list.count(), 1);
}

TEST_F(DtListTest, InsertPositions) {
  list.add(&b);
  list.addToStart(&a);  // in front of a list of one: new first, old stays last
  EXPECT_EQ(contents(list), (std::vector<void*>{&a, &b}));
  list.addAfter(&d, list.last());  // behind the last: becomes last
  // The list is a, b, d here, so first()->next() is b's item and c lands between b and d.
  list.addAfter(&c, list.first()->next());
  EXPECT_EQ(contents(list), (std::vector<void*>{&a, &b, &c, &d}));
}

TEST_F(DtListTest, RemoveFromEveryPosition) {
  DtListItem* ia = list.add(&a);
  DtListItem* ib = list.add(&b);
  list.add(&c);
  DtListItem* id = list.add(&d);
  // Takes a middle item, then the first, then the last, then the only one left, since each case
  // has different links and ends to mend.
  EXPECT_EQ(list.remove(ib), &b);
  EXPECT_EQ(contents(list), (std::vector<void*>{&a, &c, &d}));
  EXPECT_EQ(list.remove(ia), &a);
  EXPECT_EQ(list.remove(id), &d);
  EXPECT_EQ(contents(list), (std::vector<void*>{&c}));
  EXPECT_EQ(list.remove(list.first()), &c);
  EXPECT_EQ(contents(list), std::vector<void*>{});
}

TEST_F(DtListTest, RemoveNullChangesNothing) {
  list.add(&a);
  EXPECT_EQ(list.remove(nullptr), nullptr);
  EXPECT_EQ(list.count(), 1);
}

TEST_F(DtListTest, ItemLookupIsByIdentity) {
  // Same value as a but another address, so finding nothing for it shows that pointers are
  // compared, not the ints behind them.
  int twin = a;
  list.add(&a);
  DtListItem* second = list.add(&b);
  list.add(&b);
  EXPECT_EQ(list.itemLookup(&b), second);  // the first match
  EXPECT_EQ(list.itemLookup(&twin), nullptr);
}

TEST_F(DtListTest, CopyAndAssignDuplicateItemsNotData) {
  list.add(&a);
  list.add(&b);
  DtList copy(list);
  EXPECT_EQ(contents(copy), contents(list));
  EXPECT_NE(copy.first(), list.first());

  DtList other;
  // Gives the target an item of its own, to show that assignment replaces the old content and does
  // not append to it.
  other.add(&c);
  other = list;
  EXPECT_EQ(contents(other), (std::vector<void*>{&a, &b}));
  // Self-assignment must not empty the list before reading from it.
  other = other;
  EXPECT_EQ(contents(other), (std::vector<void*>{&a, &b}));
  list.removeAll();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(contents(copy), (std::vector<void*>{&a, &b}));
}

TEST(DtIntrusiveListTest, ObjectsKnowTheirListAndNeighbours) {
  int deaths = 0;
  // Declared outside the inner block, so the objects outlive the list and can be asked about it
  // afterwards.
  Tracked x(&deaths), y(&deaths), z(&deaths);
  {
    DtIntrusiveList list;
    list.add(&x);
    list.add(&y);
    list.add(&z);
    EXPECT_EQ(x.list(), &list);
    EXPECT_EQ(y.listItem(), list.first()->next());
    EXPECT_EQ(x.next(), &y);
    EXPECT_EQ(x.prev(), nullptr);
    EXPECT_EQ(z.next(), nullptr);
    EXPECT_EQ(x.wrapPrev(), &z);
    EXPECT_EQ(z.wrapNext(), &x);
    EXPECT_EQ(y.wrapNext(), &z);

    list.remove(y.listItem());
    EXPECT_EQ(y.list(), nullptr);
    EXPECT_EQ(y.listItem(), nullptr);
    EXPECT_EQ(y.next(), nullptr);
    EXPECT_EQ(y.wrapNext(), nullptr);
    EXPECT_EQ(x.next(), &z);
  }
  // The list is gone: its objects are neither deleted nor left pointing at it.
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(x.list(), nullptr);
  EXPECT_EQ(x.next(), nullptr);
  EXPECT_EQ(z.wrapPrev(), nullptr);
}

TEST(DtIntrusiveListTest, DeleteOperations) {
  int deaths = 0;
  DtIntrusiveList list;
  auto* first = new Tracked(&deaths);
  auto* middle = new Tracked(&deaths);
  auto* last = new Tracked(&deaths);
  list.add(first);
  list.add(middle);
  list.add(last);

  // The cast selects the overload that takes an item; a bare nullptr would fit the one taking an
  // object just as well.
  list.removeAndDelete(static_cast<DtListItem*>(nullptr));
  EXPECT_EQ(list.count(), 3);

  list.removeAndDelete(middle);  // by object: exactly one unlink
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(first->next(), last);

  Tracked stranger(&deaths);
  list.removeAndDelete(&stranger);  // not in this list: nothing happens
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(list.count(), 2);

  list.removeAndDelete(list.first());
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(last->prev(), nullptr);

  list.add(new Tracked(&deaths));
  list.removeAllAndDelete();
  // middle and first made two; last and the object just added make four. The stranger is still
  // alive and not counted.
  EXPECT_EQ(deaths, 4);
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.first(), nullptr);
  EXPECT_EQ(list.last(), nullptr);
}

TEST(DtIntrusiveListTest, DestroyedObjectLeavesItsList) {
  int deaths = 0;
  DtIntrusiveList list;
  Tracked kept(&deaths);
  list.add(&kept);
  {
    // Declared after the list, so its destructor runs while the list still exists and has to
    // unlink it there.
    Tracked shortLived(&deaths);
    list.add(&shortLived);
    EXPECT_EQ(list.count(), 2);
  }
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.last(), kept.listItem());
  EXPECT_EQ(kept.next(), nullptr);

  // A copy is not in the original's list.
  Tracked copy(kept);
  EXPECT_EQ(copy.list(), nullptr);
  EXPECT_EQ(list.count(), 1);
  list.remove(kept.listItem());
}
