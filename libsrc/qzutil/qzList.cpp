/*
 * Keeps a doubly linked list of untyped data pointers, plus a variant whose objects know their own
 * list and item. Additions go through addToList and removals through removeFromList, which keep
 * the end pointers and the count in step with the links. The plain list owns its items but not the
 * data they point to. In the intrusive variant those two steps also maintain the object's back
 * pointers, from which an object finds its neighbours and unlists itself when destroyed.
 */
#include <QOR/qzutil/qzList.h>

namespace QORRti {

DtListItem::DtListItem(void* data) : myData(data) {}

DtListItem::~DtListItem() {
  myPrev = nullptr;
  myNext = nullptr;
  myData = nullptr;
}

DtList::DtList() = default;

DtList::DtList(DtList const& other) { appendAll(other); }

DtList& DtList::operator=(DtList const& other) {
  // Without this check, self-assignment would empty the list before copying from it.
  if (this != &other) {
    removeAll();
    appendAll(other);
  }
  return *this;
}

DtList::~DtList() {
  DtListItem* item = myFirst;
  while (item) {
    DtListItem* next = item->myNext;
    delete item;
    item = next;
  }
  myFirst = myLast = nullptr;
  myCount = 0;
}

// Copies the data pointers, not what they point to, so both lists then share the same objects.
void DtList::appendAll(DtList const& other) {
  for (DtListItem* item = other.myFirst; item; item = item->myNext) add(item->myData);
}

DtListItem* DtList::add(void* data) { return addAfter(data, myLast); }

DtListItem* DtList::addToStart(void* data) { return addAfter(data, nullptr); }

DtListItem* DtList::addAfter(void* data, DtListItem* after) {
  DtListItem* item = new DtListItem(data);
  addToList(item, after);
  return item;
}

// A null after means the front. The old neighbour is read from after->myNext before that link is
// overwritten: putting B after A in A-C sets B's links and C's back link first, then A's.
void DtList::addToList(DtListItem* item, DtListItem* after) {
  if (after) {
    item->myPrev = after;
    item->myNext = after->myNext;
    if (after->myNext)
      after->myNext->myPrev = item;
    else
      myLast = item;
    after->myNext = item;
  } else {
    item->myPrev = nullptr;
    item->myNext = myFirst;
    if (myFirst)
      myFirst->myPrev = item;
    else
      myLast = item;
    myFirst = item;
  }
  ++myCount;
}

void DtList::removeFromList(DtListItem* item) {
  if (item->myPrev)
    item->myPrev->myNext = item->myNext;
  else
    myFirst = item->myNext;
  if (item->myNext)
    item->myNext->myPrev = item->myPrev;
  else
    myLast = item->myPrev;
  --myCount;
}

// The item must belong to this list, which is not checked. It is freed here, so the data is read
// out first and handed back to the caller.
void* DtList::remove(DtListItem* item) {
  if (!item) return nullptr;
  removeFromList(item);
  void* data = item->myData;
  delete item;
  return data;
}

void DtList::removeAll() {
  while (myFirst) remove(myFirst);
}

DtListItem* DtList::itemLookup(void const* data) const {
  for (DtListItem* item = myFirst; item; item = item->myNext)
    if (item->myData == data) return item;
  return nullptr;
}

DtListedObj::~DtListedObj() {
  // An object destroyed while still listed would leave its list pointing at freed memory.
  if (myList && myItem) myList->remove(myItem);
  myList = nullptr;
  myItem = nullptr;
}

DtListedObj* DtListedObj::next() const {
  if (!myItem || !myItem->next()) return nullptr;
  return static_cast<DtListedObj*>(myItem->next()->data());
}

DtListedObj* DtListedObj::prev() const {
  if (!myItem || !myItem->prev()) return nullptr;
  return static_cast<DtListedObj*>(myItem->prev()->data());
}

// From the last object this goes to the first, so an object alone in its list gets itself; an
// unlisted object gets null.
DtListedObj* DtListedObj::wrapNext() const {
  if (DtListedObj* obj = next()) return obj;
  if (!myList || !myList->first()) return nullptr;
  return static_cast<DtListedObj*>(myList->first()->data());
}

DtListedObj* DtListedObj::wrapPrev() const {
  if (DtListedObj* obj = prev()) return obj;
  if (!myList || !myList->last()) return nullptr;
  return static_cast<DtListedObj*>(myList->last()->data());
}

DtIntrusiveList::~DtIntrusiveList() {
  // The objects outlive the list: leave none pointing at freed items.
  for (DtListItem* item = first(); item; item = item->next()) {
    if (auto* obj = static_cast<DtListedObj*>(item->data())) {
      // An object since added to another list points there, and that link must stay.
      if (obj->myList == this) {
        obj->myList = nullptr;
        obj->myItem = nullptr;
      }
    }
  }
}

// The back pointers name the latest listing, so adding an object a second time makes its
// neighbours those of the new item.
void DtIntrusiveList::addToList(DtListItem* item, DtListItem* after) {
  DtList::addToList(item, after);
  if (auto* obj = static_cast<DtListedObj*>(item->data())) {
    obj->myList = this;
    obj->myItem = item;
  }
}

void DtIntrusiveList::removeFromList(DtListItem* item) {
  DtList::removeFromList(item);
  if (auto* obj = static_cast<DtListedObj*>(item->data())) {
    // An object listed twice keeps its later item: cleared, it would answer no neighbours while still listed and
    // its destructor would leave that item pointing at freed memory.
    if (obj->myItem == item) {
      obj->myList = nullptr;
      obj->myItem = nullptr;
    }
  }
}

void DtIntrusiveList::removeAndDelete(DtListItem* item) {
  if (!item) return;
  delete static_cast<DtListedObj*>(remove(item));
}

// An object not found in this list gives a null item, so it is left undeleted.
void DtIntrusiveList::removeAndDelete(DtListedObj const* obj) { removeAndDelete(itemLookup(obj)); }

// Asks for first() again each round, since the item just handled is freed.
void DtIntrusiveList::removeAllAndDelete() {
  while (first()) removeAndDelete(first());
}

}  // namespace QORRti
