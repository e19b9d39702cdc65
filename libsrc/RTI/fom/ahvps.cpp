/*
 * Lets code walk the attribute values of an update by index, whether they sit in an ordered map or
 * in a flat array of pointers. The map view turns an index into an iterator through a cursor or a
 * lazily built table, and its own changes to the map discard both. The array form checks no index
 * when reading, while the map view answers an index past the end with 0, null or the end iterator.
 * At start-up the code also registers a printer that shows update messages through the map view.
 */
#include "ahvps.h"

#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzPrint.h>
#include <RTI/VariableLengthData.h>

#include <cassert>
#include <cstring>

#include "DtToWString.h"
#include "handleHelper.h"
#include "objectClassInfo.h"
#include "valueMsgs.h"

std::atomic<std::uint64_t> DtAhvpBase::theDefaultChannel{0};

// The default channel is copied here, so a later change of the default reaches only sets made
// afterwards.
DtAhvpBase::DtAhvpBase() : myChannel(theDefaultChannel) {}

// A stored 0 counts as not set yet, so the first offset is taken whatever its size: 8, then 3,
// then 5 leaves 3.
void DtAhvpBase::setMinOffset(std::uint32_t offset) {
  if (myOffset == 0 || offset < myOffset) myOffset = offset;
}

// ---- list ----------------------------------------------------------------------------------------------------

DtAhvpList::DtAhvpList(unsigned capacity)
    : myEntries(new DtMsgValueRef[capacity == 0 ? 1 : capacity]), myMaxSize(capacity) {
  // Publishes the array to the base class, whose count addPointer raises, so both read the same
  // entries.
  myValueRefs = myEntries.get();
}

// The buffer's size is not passed in: it must hold getValueLength(i) bytes, and i must be below
// size().
void DtAhvpList::getValue(unsigned i, char* buffer, unsigned& length) const {
  length = static_cast<unsigned>(myEntries[i].length);
  if (length > 0) std::memcpy(buffer, myEntries[i].data, length);
}

char const* DtAhvpList::getValuePointer(unsigned i, unsigned& length) const {
  length = static_cast<unsigned>(myEntries[i].length);
  return myEntries[i].data;
}

void DtAhvpList::addPointer(std::uint64_t handle, char const* data, unsigned& length) {
  assert(myCurrentSize != myMaxSize && "myCurrentSize != myMaxSize");
  // Without assertions a full list would be written past its end.
  if (myCurrentSize == myMaxSize) return;
  myEntries[myCurrentSize++] = DtMsgValueRef{static_cast<unsigned long>(handle), data, length};
}

// ---- view over a map -----------------------------------------------------------------------------------------

DtAhvps::DtAhvps(Map* map) : myMap(map) {
  // With a null map size() is 0, so reads by index return early; add, remove and empty need a real
  // map.
  if (!map)
    QORRti::DtWarn << "DtAhvps(AttributeHandleValueMap* phvpm) constructor initialized with NULL pointer!\n"
                      "Any use of this instance will result in abnormal behavior.";
}

DtAhvps::DtAhvps() : myMap(nullptr) { QORRti::DtFatalError("DtAhvps() default constructor is prohibited\n"); }

void DtAhvps::buildAhvpCache() const {
  myCache.resize(myMap->size());
  unsigned i = 0;
  for (auto it = myMap->begin(); it != myMap->end(); ++it) myCache[i++] = it;
  myCacheInvalid = false;
}

unsigned DtAhvps::size() const {
  assert(testInvariant());
  return myMap ? static_cast<unsigned>(myMap->size()) : 0;
}

// Expects i below size(), which the callers check. Reading 0, 1, 1, 2 only moves the cursor; a
// jump from 2 to 5 builds the table, which then serves every read until it is invalidated. Even
// const reads change this state, so threads sharing one view need a lock.
DtAhvps::Map::iterator DtAhvps::at(unsigned i) const {
  if (!myCacheInvalid) return myCache[i];
  if (i == 0) {
    myCursor = myMap->begin();
  } else if (myCursorValid && i == myCursorIndex + 1) {
    ++myCursor;
  } else if (!(myCursorValid && i == myCursorIndex)) {
    buildAhvpCache();
    return myCache[i];
  }
  myCursorIndex = i;
  myCursorValid = true;
  return myCursor;
}

DtAhvps::Map::const_iterator DtAhvps::getConstIterator(unsigned i) const {
  assert(testInvariant());
  if (i >= size()) return myMap->end();
  return at(i);
}

DtAhvps::Map::iterator DtAhvps::getIterator(unsigned i) {
  assert(testInvariant());
  if (i >= size()) return myMap->end();
  return at(i);
}

std::uint64_t DtAhvps::getHandle(unsigned i) const {
  assert(testInvariant());
  if (i >= size()) return 0;
  return QORApi::makeAttributeHandleImpl(getConstIterator(i)->first);
}

unsigned DtAhvps::getValueLength(unsigned i) const {
  assert(testInvariant());
  if (i >= size()) return 0;
  return static_cast<unsigned>(getConstIterator(i)->second.size());
}

void DtAhvps::getValue(unsigned i, char* buffer, unsigned& length) const {
  assert(testInvariant());
  length = 0;
  if (i >= size()) return;
  QORApi::VariableLengthData const& value = getConstIterator(i)->second;
  length = static_cast<unsigned>(value.size());
  if (length > 0) std::memcpy(buffer, value.data(), length);
}

// The pointer refers to the map's value and holds only until that value is replaced or its pair
// erased.
char const* DtAhvps::getValuePointer(unsigned i, unsigned& length) const {
  assert(testInvariant());
  length = 0;
  if (i >= size()) return nullptr;
  QORApi::VariableLengthData const& value = getConstIterator(i)->second;
  length = static_cast<unsigned>(value.size());
  return static_cast<char const*>(value.data());
}

void DtAhvps::add(std::uint64_t handle, char const* data, unsigned length) {
  assert(testInvariant());
  (*myMap)[QORApi::makeAttributeHandle(handle)].setData(data, length);
  // A new handle that sorts between two present ones shifts the later index by one, so remembered
  // positions no longer fit. Code that changes the map directly must invalidate too.
  invalidateAhvpCache();
  assert(testInvariant());
}

void DtAhvps::addPointer(std::uint64_t handle, void const* data, unsigned length) {
  assert(testInvariant());
  (*myMap)[QORApi::makeAttributeHandle(handle)].setDataPointer(const_cast<void*>(data), length);
  invalidateAhvpCache();
  assert(testInvariant());
}

void DtAhvps::remove(std::uint64_t handle) {
  assert(testInvariant());
  myMap->erase(QORApi::makeAttributeHandle(handle));
  // The cursor or table may still hold the erased pair's iterator, which must not be used again.
  invalidateAhvpCache();
  assert(testInvariant());
}

void DtAhvps::moveFrom(DtAhvps& other, unsigned& i) {
  assert(testInvariant());
  if (i >= other.size()) return;
  auto it = other.getIterator(i);
  (*myMap)[it->first].setData(it->second.data(), it->second.size());
  // Erased only after the copy, since this destroys the source bytes. The next pair slides into
  // index i: moving pair 1 of 3 leaves the old pair 2 at 1, so a loop should not advance after a
  // move.
  other.myMap->erase(it);
  other.invalidateAhvpCache();
  invalidateAhvpCache();
}

void DtAhvps::empty() {
  assert(testInvariant());
  myMap->clear();
  invalidateAhvpCache();
}

namespace {

void dumpBytes(QORApi::VariableLengthData const& value) {
  auto const* bytes = static_cast<unsigned char const*>(value.data());
  size_t const n = value.size();
  QORRti::DtVerbose("\n%05u:", 0u);
  for (size_t i = 0; i < n; ++i) {
    if (i % 4 == 0) QORRti::DtDebug(" ");
    QORRti::DtDebug("%02x", bytes[i]);
    if (i % 32 == 31) {
      if (i + 1 < n)
        QORRti::DtDebug("\n%05u:", static_cast<unsigned>(i + 1));
      else
        QORRti::DtDebug("\n");
    }
  }
  // Closes a partly filled line only: 40 bytes end here after a second line at 00032, while 64
  // bytes got their last newline in the loop.
  if (n % 32 != 0) QORRti::DtDebug("\n");
}

}  // namespace

void DtAhvps::print(DtObjectClassInfo* cls) const {
  assert(testInvariant());
  if (QORRti::DtNotifyLevel < 3 || !myMap) return;
  QORRti::DtVerbose("%-20s %lu\n", "NumValues:", static_cast<unsigned long>(myMap->size()));
  for (auto const& pair : *myMap) {
    std::string const handle = QORRti::DtToString(pair.first.toString());
    unsigned long const n = pair.second.size();
    if (cls) {
      DtAttrInfo const* attr = cls->attrByHandle(QORApi::makeAttributeHandleImpl(pair.first));
      char const* name = attr ? cls->attrName(QORApi::makeAttributeHandleImpl(pair.first)).c_str() : "--";
      QORRti::DtVerbose("(%s:%s, %lu) ", name, handle.c_str(), n);
    } else {
      QORRti::DtVerbose("(%s, %lu) ", handle.c_str(), n);
    }
    // Level 3 shows handles and lengths; the bytes need a higher level.
    if (QORRti::DtNotifyLevel > 3 && n > 0 && pair.second.data()) dumpBytes(pair.second);
  }
  QORRti::DtVerbose("\n");
}

void DtAhvps::print() const {
  assert(testInvariant());
  print(nullptr);
}

namespace {
// The update messages print their values as this set prints them, read by pointer into the message, unfiltered.
void printMessageValues(DtUpdateMsg const& message) {
  DtAhvps::Map map;
  DtAhvps values(&map);
  message.getAttrs(values, true);
  values.print();
}
// Constructing this one object during static initialisation is what registers the printer.
struct InstallMessageValuePrinter {
  InstallMessageValuePrinter() { DtUpdateMsg::setValuePrinter(printMessageValues); }
} const theMessageValuePrinter;
}  // namespace
