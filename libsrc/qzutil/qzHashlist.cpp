/*
 * A hash table with chained buckets that also keeps its values and its keys in two plain lists. An
 * entry ties the three together: it sits in a bucket, owns a clone of the key, and remembers its
 * items in the value list and the key list. Lookups hash the key to a bucket and walk that chain,
 * while printing, copying and emptying walk the key list. Values are bare pointers that the table
 * stores and hands back but never deletes.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzHashlist.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstdint>

namespace QORRti {

// The entry owns a clone, so the caller's key may go away after the call.
DtHashItem::DtHashItem(DtBaseHashKey const& key, DtListItem* listItem) : myKey(key.clone()), myListItem(listItem) {}

DtHashItem::DtHashItem(DtHashItem const& other) : myKey(other.myKey->clone()), myListItem(other.myListItem) {}

DtHashItem& DtHashItem::operator=(DtHashItem const& other) {
  if (this != &other) {
    myKey.reset(other.myKey->clone());
    myListItem = other.myListItem;
    // The old item referred to the key just replaced, and the source's item belongs to the
    // source's entry, so neither can be carried over.
    myKeyItem = nullptr;
  }
  return *this;
}

DtHashItem::~DtHashItem() = default;

DtBaseHashKey* DtHashItem::hashKey() const { return myKey.get(); }
DtListItem* DtHashItem::listItem() const { return myListItem; }
DtListItem* DtHashItem::keyItem() const { return myKeyItem; }
void DtHashItem::setKeyItem(DtListItem* item) { myKeyItem = item; }

namespace {
int checkedBuckets(int numBuckets) {
  // Bucket selection divides by this count, so zero must never get through; a negative count would
  // turn into a huge unsigned divisor.
  if (numBuckets < 1) DT_THROW(DtInvalidInput, "a hash list needs at least one bucket");
  return numBuckets;
}
}  // namespace

DtHashlist::DtHashlist(int numBuckets)
    : myNumBuckets(checkedBuckets(numBuckets)),
      myOwnsList(true),
      myList(new DtList),
      myBuckets(new DtList[myNumBuckets]) {}

// The value list stays the caller's and must outlive this table, whose destructor still unlinks
// its values from it.
DtHashlist::DtHashlist(DtList* valueList, int numBuckets)
    : myNumBuckets(checkedBuckets(numBuckets)), myOwnsList(false), myList(valueList) {
  if (!myList) DT_THROW(DtInvalidInput, "a hash list needs a value list");
  myBuckets.reset(new DtList[myNumBuckets]);
}

// The copy owns a new value list even if the source borrows one. Keys are cloned, but the value
// pointers are shared by both tables.
DtHashlist::DtHashlist(DtHashlist const& other)
    : myNumBuckets(other.myNumBuckets), myOwnsList(true), myList(new DtList), myBuckets(new DtList[myNumBuckets]) {
  setFromOther(other);
}

// The target keeps its own bucket count and value list; only the pairs are replaced.
DtHashlist& DtHashlist::operator=(DtHashlist const& other) {
  if (this != &other) setFromOther(other);
  return *this;
}

DtHashlist::~DtHashlist() {
  // Not the virtual empty(): a subclass is already gone here.
  DtHashlist::empty();
  // Comes last because emptying still removes values through this list.
  if (myOwnsList) delete myList;
}

// An equal key is replaced, not duplicated: the old pair goes first and its value is reported
// through previous, which is null if there was none. The key must not be a clone held by this
// table, because remove() would free it before it is used again below.
DtListItem* DtHashlist::add(DtBaseHashKey const& key, void* value, void** previous) {
  void* old = remove(key);
  if (previous) *previous = old;
  DtListItem* valueItem = myList->add(value);
  auto* entry = new DtHashItem(key, valueItem);
  bucketFromHashKey(key)->add(entry);
  // The key list points at the entry's own clone, and the entry keeps the list item so that
  // remove() can unlink it without a search.
  entry->setKeyItem(myKeys.add(entry->hashKey()));
  return valueItem;
}

// Unlinks the entry from its bucket, the key list and the value list, and deletes it last because
// it holds the items needed for the other steps. The value is returned undeleted; null means
// either no such key or a stored null.
void* DtHashlist::remove(DtBaseHashKey const& key) {
  DtListItem* bucketItem = bucketItemLookup(key);
  if (!bucketItem) return nullptr;
  auto* entry = static_cast<DtHashItem*>(bucketItem->data());
  bucketFromHashKey(key)->remove(bucketItem);
  myKeys.remove(entry->keyItem());
  void* value = myList->remove(entry->listItem());
  delete entry;
  return value;
}

// A stored null and a missing key both give null; itemLookup() tells them apart.
void* DtHashlist::lookup(DtBaseHashKey const& key) const {
  DtListItem* item = itemLookup(key);
  return item ? item->data() : nullptr;
}

void* DtHashlist::operator[](DtBaseHashKey const& key) { return lookup(key); }

DtList* DtHashlist::list() const { return myList; }

DtList const& DtHashlist::keys() const { return myKeys; }

void DtHashlist::print() const {
  for (DtListItem* item = myKeys.first(); item; item = item->next()) {
    auto const* key = static_cast<DtBaseHashKey const*>(item->data());
    DtInfo << "Key: " << key->stringRep().c_str() << "\n";
    void* value = lookup(*key);
    if (value) {
      char text[16];
      // Prints the low 32 bits of the pointer, at most eight hex digits, which fit the buffer.
      std::snprintf(text, sizeof text, "%x",
                    static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(value) & 0xFFFFFFFFu));
      DtInfo << " Data: " << text << "\n";
    } else {
      DtInfo << " Data: NULL\n";
    }
  }
  DtInfo.flush();
}

void DtHashlist::empty() {
  // Starts again from the first key each time, since the removal has just freed the previous item.
  while (DtListItem* item = myKeys.first()) {
    // remove() deletes the key clone that the item points to, so look it up through a copy of the pointer.
    auto const* key = static_cast<DtBaseHashKey const*>(item->data());
    std::unique_ptr<DtBaseHashKey> copy(key->clone());
    remove(*copy);
  }
}

void DtHashlist::setFromOther(DtHashlist const& other) {
  // Without this check, emptying the target would wipe the source before it is copied.
  if (&other == this) return;
  empty();
  for (DtListItem* item = other.myKeys.first(); item; item = item->next()) {
    auto const* key = static_cast<DtBaseHashKey const*>(item->data());
    add(*key, other.lookup(*key));
  }
}

DtListItem* DtHashlist::itemLookup(DtBaseHashKey const& key) const {
  DtListItem* bucketItem = bucketItemLookup(key);
  return bucketItem ? static_cast<DtHashItem*>(bucketItem->data())->listItem() : nullptr;
}

DtList* DtHashlist::bucketFromHashKey(DtBaseHashKey const& key) const {
  // A hash of 293 with 10 buckets selects bucket 3. The cast keeps the remainder unsigned, so the
  // index stays within the array.
  return &myBuckets[key.hashValue() % static_cast<std::uint32_t>(myNumBuckets)];
}

DtListItem* DtHashlist::bucketItemLookup(DtBaseHashKey const& key) const {
  for (DtListItem* item = bucketFromHashKey(key)->first(); item; item = item->next()) {
    // The stored key's class picks the comparison, not the class of the key passed in.
    if (static_cast<DtHashItem*>(item->data())->hashKey()->equalTo(key)) return item;
  }
  return nullptr;
}

}  // namespace QORRti
