#pragma once

#include <cstdint>

enum DtSortOrder { DtAscending = 0, DtDescending = 1 };

// One entry of a DtSortedList; the data pointer is the user's and never freed here. Derived items
// override the comparisons (the base compares the data addresses).
class DtSortedListItem {
 public:
  explicit DtSortedListItem(void* data);
  DtSortedListItem(DtSortedListItem const&) = delete;
  DtSortedListItem& operator=(DtSortedListItem const&) = delete;
  virtual ~DtSortedListItem();

  virtual bool operator<=(DtSortedListItem const& other) const;
  virtual bool operator<(DtSortedListItem const& other) const;
  virtual bool operator>=(DtSortedListItem const& other) const;
  virtual bool operator>(DtSortedListItem const& other) const;
  virtual bool operator==(DtSortedListItem const& other) const;
  virtual void printData();

  void* data() const { return myData; }
  DtSortedListItem* prev() const { return myPrev; }
  DtSortedListItem* next() const { return myNext; }

 private:
  friend class DtSortedList;
  DtSortedListItem* myPrev = nullptr;
  DtSortedListItem* myNext = nullptr;
  void* myData;
};

// A doubly linked list kept in order by its items' comparisons; items of equal rank keep insertion order.
// The list owns its items.
class DtSortedList {
 public:
  explicit DtSortedList(DtSortOrder order = DtAscending);
  DtSortedList(DtSortedList const& other);
  DtSortedList& operator=(DtSortedList const& other);
  virtual ~DtSortedList();

  virtual void setSortOrder(DtSortOrder order);
  virtual DtSortOrder sortOrder() const;
  virtual DtSortedListItem* first() const;
  virtual DtSortedListItem* last() const;
  // True when a may stand before b.
  virtual bool compareItems(DtSortedListItem const& a, DtSortedListItem const& b) const;
  virtual DtSortedListItem* add(void* data);
  // Unlinks and deletes the item; returns its data (null for a null item).
  virtual void* remove(DtSortedListItem* item);
  virtual void removeAll();
  virtual DtSortedListItem* itemLookup(void* data) const;
  virtual void reverseSortOrder();
  virtual void printData(DtSortOrder order);
  virtual DtSortedListItem* newItem(void* data);
  virtual void addToList(DtSortedListItem* item, DtSortedListItem* successor);
  virtual void removeFromList(DtSortedListItem* item);
  // Moves an item whose key changed to its new place.
  virtual void reposition(DtSortedListItem* item);
  virtual void repositionForward(DtSortedListItem* item, DtSortedListItem* start);
  virtual void repositionBackward(DtSortedListItem* item, DtSortedListItem* start);
  virtual void insertBefore(DtSortedListItem* item, DtSortedListItem* successor);
  virtual void insertAfter(DtSortedListItem* item, DtSortedListItem* predecessor);

  int count() const { return myCount; }

 private:
  void copyFrom(DtSortedList const& other);

  DtSortedListItem* myFirst = nullptr;
  DtSortedListItem* myLast = nullptr;
  std::int32_t myCount = 0;
  DtSortOrder myOrder;
};
