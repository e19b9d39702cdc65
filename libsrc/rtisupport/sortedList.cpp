/*
 * A doubly linked list that keeps its items sorted by the address of their data, not by what the
 * data holds. The list owns the items but never the data, which the caller must free. Adding and
 * repositioning find a place with compareItems and then relink through insertBefore, insertAfter
 * and removeFromList, which alone keep the end pointers, links and count in step.
 */
#include <QOR/rtisupport/sortedList.h>

#include <cstdint>

namespace {
// Compared as integers, since C++ leaves the result of < on pointers to unrelated objects
// unspecified.
std::uintptr_t address(void* p) { return reinterpret_cast<std::uintptr_t>(p); }
}  // namespace

DtSortedListItem::DtSortedListItem(void* data) : myData(data) {}
DtSortedListItem::~DtSortedListItem() = default;

bool DtSortedListItem::operator<=(DtSortedListItem const& o) const { return address(myData) <= address(o.myData); }
bool DtSortedListItem::operator<(DtSortedListItem const& o) const { return address(myData) < address(o.myData); }
bool DtSortedListItem::operator>=(DtSortedListItem const& o) const { return address(myData) >= address(o.myData); }
bool DtSortedListItem::operator>(DtSortedListItem const& o) const { return address(myData) > address(o.myData); }
bool DtSortedListItem::operator==(DtSortedListItem const& o) const { return address(myData) == address(o.myData); }
void DtSortedListItem::printData() {}

DtSortedList::DtSortedList(DtSortOrder order) : myOrder(order) {}

// The copy gets items of its own, but they point to the same data as the other list's.
DtSortedList::DtSortedList(DtSortedList const& other) : myOrder(other.myOrder) { copyFrom(other); }

DtSortedList& DtSortedList::operator=(DtSortedList const& other) {
  if (this == &other) return *this;
  myOrder = other.myOrder;
  // The new order is set and the old items are gone before copying, because add sorts by myOrder
  // among whatever is in the list.
  removeAll();
  copyFrom(other);
  return *this;
}

void DtSortedList::copyFrom(DtSortedList const& other) {
  // Each item passes all earlier ones to reach the end, so copying 4 items takes 0+1+2+3 = 6
  // comparisons.
  for (DtSortedListItem* i = other.myFirst; i != nullptr; i = i->myNext) add(i->myData);
}

DtSortedList::~DtSortedList() {
  DtSortedListItem* i = myFirst;
  while (i != nullptr) {
    // Read before the delete, which takes the link with it.
    DtSortedListItem* next = i->myNext;
    delete i;
    i = next;
  }
}

void DtSortedList::setSortOrder(DtSortOrder order) {
  if (order != myOrder) reverseSortOrder();
}

DtSortOrder DtSortedList::sortOrder() const { return myOrder; }
DtSortedListItem* DtSortedList::first() const { return myFirst; }
DtSortedListItem* DtSortedList::last() const { return myLast; }

bool DtSortedList::compareItems(DtSortedListItem const& a, DtSortedListItem const& b) const {
  // Equal addresses give true in both orders, so add puts a duplicate behind those already there
  // and the searches stop at an equal item.
  return myOrder == DtAscending ? a <= b : a >= b;
}

DtSortedListItem* DtSortedList::add(void* data) {
  DtSortedListItem* item = newItem(data);
  DtSortedListItem* x = myFirst;
  while (x != nullptr && compareItems(*x, *item)) x = x->myNext;
  addToList(item, x);
  return item;
}

// The item must be in this list and is deleted here; its data goes back to the caller. Null is
// accepted and gives null.
void* DtSortedList::remove(DtSortedListItem* item) {
  if (item == nullptr) return nullptr;
  removeFromList(item);
  void* data = item->myData;
  delete item;
  return data;
}

void DtSortedList::removeAll() {
  while (myFirst != nullptr) remove(myFirst);
}

// Scans from the front and returns the first of several duplicates, or null if there is none.
DtSortedListItem* DtSortedList::itemLookup(void* data) const {
  for (DtSortedListItem* i = myFirst; i != nullptr; i = i->myNext) {
    if (i->myData == data) return i;
  }
  return nullptr;
}

// Relinks the existing items, so pointers to them stay valid. The old last item stays put while
// each first item moves directly behind it: A B C becomes B C A, then C B A. An empty list skips
// the loop, as both ends are null.
void DtSortedList::reverseSortOrder() {
  myOrder = myOrder == DtAscending ? DtDescending : DtAscending;
  DtSortedListItem* noted = myLast;
  while (myFirst != noted) {
    DtSortedListItem* item = myFirst;
    removeFromList(item);
    insertAfter(item, noted);
  }
}

void DtSortedList::printData(DtSortOrder) {
  if (myOrder == DtAscending) {
    for (DtSortedListItem* i = myFirst; i != nullptr; i = i->myNext) i->printData();
  } else {
    for (DtSortedListItem* i = myLast; i != nullptr; i = i->myPrev) i->printData();
  }
}

DtSortedListItem* DtSortedList::newItem(void* data) { return new DtSortedListItem(data); }

void DtSortedList::addToList(DtSortedListItem* item, DtSortedListItem* successor) {
  if (successor == nullptr) {
    insertAfter(item, nullptr);
  } else {
    insertBefore(item, successor);
  }
}

void DtSortedList::insertBefore(DtSortedListItem* item, DtSortedListItem* successor) {
  // Null means the front here, but the back in insertAfter. If it is still null after this, the
  // list is empty.
  if (successor == nullptr) successor = myFirst;
  if (successor == nullptr) {
    item->myPrev = item->myNext = nullptr;
    myFirst = myLast = item;
  } else {
    item->myNext = successor;
    item->myPrev = successor->myPrev;
    if (successor->myPrev) {
      successor->myPrev->myNext = item;
    } else {
      myFirst = item;
    }
    // Comes last, because the old myPrev is needed above to link the item to its other neighbour.
    successor->myPrev = item;
  }
  ++myCount;
}

void DtSortedList::insertAfter(DtSortedListItem* item, DtSortedListItem* predecessor) {
  if (predecessor == nullptr) predecessor = myLast;
  if (predecessor == nullptr) {
    item->myPrev = item->myNext = nullptr;
    myFirst = myLast = item;
  } else {
    item->myPrev = predecessor;
    item->myNext = predecessor->myNext;
    if (predecessor->myNext) {
      predecessor->myNext->myPrev = item;
    } else {
      myLast = item;
    }
    predecessor->myNext = item;
  }
  ++myCount;
}

// A missing neighbour means the item is at that end, so removing the only item sets both ends to
// null.
void DtSortedList::removeFromList(DtSortedListItem* item) {
  if (item->myPrev) {
    item->myPrev->myNext = item->myNext;
  } else {
    myFirst = item->myNext;
  }
  if (item->myNext) {
    item->myNext->myPrev = item->myPrev;
  } else {
    myLast = item->myPrev;
  }
  item->myPrev = item->myNext = nullptr;
  --myCount;
}

// Moves one item that no longer fits between its neighbours; the others must already be in order.
void DtSortedList::reposition(DtSortedListItem* item) {
  if (item->myNext && !compareItems(*item, *item->myNext)) {
    repositionForward(item, item->myNext);
  } else if (item->myPrev && !compareItems(*item->myPrev, *item)) {
    repositionBackward(item, item->myPrev);
  }
}

// In ascending 30 10 20 40, moving 30 passes 10 and 20, stops at 40 and gives 10 20 30 40.
void DtSortedList::repositionForward(DtSortedListItem* item, DtSortedListItem* start) {
  DtSortedListItem* x = start;
  while (x != nullptr && !compareItems(*item, *x)) x = x->myNext;
  // Unlinked before it is inserted, so that myLast below cannot be the item itself.
  removeFromList(item);
  if (x != nullptr) {
    insertBefore(item, x);
  } else {
    insertAfter(item, nullptr);
  }
}

// The mirror case: in 10 20 40 15, moving 15 passes 40 and 20 and lands after 10. Without a stop
// it goes to the front.
void DtSortedList::repositionBackward(DtSortedListItem* item, DtSortedListItem* start) {
  DtSortedListItem* x = start;
  while (x != nullptr && !compareItems(*x, *item)) x = x->myPrev;
  removeFromList(item);
  if (x != nullptr) {
    insertAfter(item, x);
  } else {
    insertBefore(item, nullptr);
  }
}
