#pragma once

namespace QORRti {

class DtIntrusiveList;

// One link of a DtList; the data it points to is not owned.
class DtListItem {
 public:
  explicit DtListItem(void* data);
  DtListItem(DtListItem const&) = delete;
  DtListItem& operator=(DtListItem const&) = delete;
  virtual ~DtListItem();

  DtListItem* next() const { return myNext; }
  DtListItem* prev() const { return myPrev; }
  void* data() const { return myData; }

 private:
  friend class DtList;
  DtListItem* myPrev = nullptr;
  DtListItem* myNext = nullptr;
  void* myData;
};

// Doubly linked list of untyped pointers. Owns its items, never their data; no locking.
class DtList {
 public:
  DtList();
  DtList(DtList const& other);
  DtList& operator=(DtList const& other);
  virtual ~DtList();

  DtListItem* add(void* data);
  DtListItem* addToStart(void* data);
  DtListItem* addAfter(void* data, DtListItem* after);

  // Links an item behind 'after', or in front of the first item when 'after' is null.
  virtual void addToList(DtListItem* item, DtListItem* after);
  // Unlinks an item; the item keeps its own links.
  virtual void removeFromList(DtListItem* item);

  // Unlinks and deletes the item and answers its data; null for a null item.
  void* remove(DtListItem* item);
  void removeAll();

  // The first item whose data is this very pointer, or null.
  DtListItem* itemLookup(void const* data) const;

  DtListItem* first() const { return myFirst; }
  DtListItem* last() const { return myLast; }
  int count() const { return myCount; }

 private:
  void appendAll(DtList const& other);

  DtListItem* myFirst = nullptr;
  DtListItem* myLast = nullptr;
  int myCount = 0;
};

// Base of objects kept in a DtIntrusiveList: the object knows its list and its item there. An object
// destroyed while listed takes itself out of its list.
class DtListedObj {
 public:
  DtListedObj() = default;
  // A copy is in no list.
  DtListedObj(DtListedObj const&) {}
  DtListedObj& operator=(DtListedObj const&) { return *this; }
  virtual ~DtListedObj();

  DtListedObj* next() const;
  DtListedObj* prev() const;
  // next()/prev(), wrapping round to the other end of the list.
  DtListedObj* wrapNext() const;
  DtListedObj* wrapPrev() const;

  DtIntrusiveList* list() const { return myList; }
  DtListItem* listItem() const { return myItem; }

 private:
  friend class DtIntrusiveList;
  DtIntrusiveList* myList = nullptr;
  DtListItem* myItem = nullptr;
};

// A list whose items' data are DtListedObj*; objects are deleted only through the delete operations.
class DtIntrusiveList : public DtList {
 public:
  DtIntrusiveList() = default;
  DtIntrusiveList(DtIntrusiveList const&) = delete;
  DtIntrusiveList& operator=(DtIntrusiveList const&) = delete;
  ~DtIntrusiveList() override;

  void addToList(DtListItem* item, DtListItem* after) override;
  void removeFromList(DtListItem* item) override;

  virtual void removeAndDelete(DtListItem* item);
  void removeAndDelete(DtListedObj const* obj);
  virtual void removeAllAndDelete();
};

}  // namespace QORRti
