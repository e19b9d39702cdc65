#pragma once

#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzList.h>

#include <memory>

namespace QORRti {

// One entry of a DtHashlist: an owned clone of the key, the value's item in the value list and the key's
// item in the key list.
class DtHashItem {
 public:
  DtHashItem(DtBaseHashKey const& key, DtListItem* listItem);
  DtHashItem(DtHashItem const& other);
  DtHashItem& operator=(DtHashItem const& other);
  virtual ~DtHashItem();

  virtual DtBaseHashKey* hashKey() const;
  virtual DtListItem* listItem() const;
  virtual DtListItem* keyItem() const;
  virtual void setKeyItem(DtListItem* item);

 private:
  std::unique_ptr<DtBaseHashKey> myKey;
  DtListItem* myListItem;
  DtListItem* myKeyItem = nullptr;
};

// Maps keys to untyped values, keeping values and keys in insertion order. Owns its entries and key
// clones, never the values; no locking.
class DtHashlist {
 public:
  static constexpr int theDfltNumBuckets = 127;

  // Throws DtInvalidInput for fewer than one bucket.
  explicit DtHashlist(int numBuckets = theDfltNumBuckets);
  // Uses the caller's value list (not null), which stays the caller's.
  DtHashlist(DtList* valueList, int numBuckets = theDfltNumBuckets);
  DtHashlist(DtHashlist const& other);
  DtHashlist& operator=(DtHashlist const& other);
  virtual ~DtHashlist();

  // Replaces any entry of the key (moving the key to the end); its old value, or null, goes to *previous.
  virtual DtListItem* add(DtBaseHashKey const& key, void* value, void** previous = nullptr);
  virtual void* remove(DtBaseHashKey const& key);
  virtual void* lookup(DtBaseHashKey const& key) const;
  virtual void* operator[](DtBaseHashKey const& key);
  // The values, in insertion order.
  virtual DtList* list() const;
  virtual void print() const;
  // The keys (data: DtBaseHashKey*, owned by the entries), in insertion order.
  virtual DtList const& keys() const;
  virtual void empty();
  virtual void setFromOther(DtHashlist const& other);
  // The entry's item in the value list, or null.
  virtual DtListItem* itemLookup(DtBaseHashKey const& key) const;
  virtual DtList* bucketFromHashKey(DtBaseHashKey const& key) const;
  virtual DtListItem* bucketItemLookup(DtBaseHashKey const& key) const;

  int numBuckets() const { return myNumBuckets; }
  int count() const { return myList->count(); }

 private:
  int myNumBuckets;
  bool myOwnsList;
  DtList* myList;
  std::unique_ptr<DtList[]> myBuckets;
  DtList myKeys;
};

}  // namespace QORRti
