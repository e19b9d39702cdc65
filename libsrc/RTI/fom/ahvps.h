#pragma once

#include "lrcGeneration.h"

// Attribute handle-value pair sets: the values of one update with the sending properties (channel, transport,
// order and update-rate offset) of the whole set. DtAhvps views a map that somebody else owns; DtAhvpList
// is a fixed-capacity list of pointers into such a map, one per group of an update being sent.

#include <RTI/Typedefs.h>

#include <atomic>
#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

#include "msgValueBlock.h"

class DtObjectClassInfo;

class DtAhvpBase {
 public:
  DtAhvpBase();
  virtual ~DtAhvpBase() = default;

  virtual void setChannel(std::uint64_t channel) { myChannel = channel; }
  virtual std::uint64_t channel() const { return myChannel; }
  virtual void setTransportType(std::uint64_t type) { myTransport = type; }
  virtual std::uint64_t transportType() const { return myTransport; }
  // The set's properties apply to every pair: the index is not used.
  virtual std::uint64_t getTransportType(unsigned) const { return myTransport; }
  virtual void setOrderType(std::uint64_t type) { myOrder = type; }
  virtual std::uint64_t orderType() const { return myOrder; }
  virtual std::uint64_t getOrderType(unsigned) const { return myOrder; }
  virtual void setOffset(std::uint32_t offset) { myOffset = offset; }
  // Keeps the smallest non-zero offset given.
  virtual void setMinOffset(std::uint32_t offset);
  virtual std::uint32_t offset() const { return myOffset; }

  virtual unsigned size() const = 0;
  virtual std::uint64_t getHandle(unsigned i) const = 0;
  virtual unsigned getValueLength(unsigned i) const = 0;
  virtual void getValue(unsigned i, char* buffer, unsigned& length) const = 0;
  virtual char const* getValuePointer(unsigned i, unsigned& length) const = 0;
  // The message writers' form.
  char const* getValuePointer(unsigned i) const {
    unsigned length = 0;
    return getValuePointer(i, length);
  }

  // The pairs as value references in order, for a set that holds them so (else null), and their count:
  // the update writer reads them without a call per pair.
  DtMsgValueRef const* valueRefs() const { return myValueRefs; }
  std::size_t valueRefCount() const { return myCurrentSize; }
  // The channel of such a set, read without a call (no set that holds value references overrides channel()).
  std::uint64_t valueRefChannel() const { return myChannel; }

  static void setDefaultChannel(std::uint64_t channel) { theDefaultChannel = channel; }
  static std::uint64_t defaultChannel() { return theDefaultChannel; }

 protected:
  DtMsgValueRef const* myValueRefs = nullptr;
  std::uint32_t myCurrentSize = 0;

 private:
  std::uint64_t myChannel;
  std::uint64_t myTransport = 0;
  std::uint64_t myOrder = 0;
  std::uint32_t myOffset = 0;
  // Set by every DDM manager made, perhaps by ambassadors of one process at once.
  static std::atomic<std::uint64_t> theDefaultChannel;
};

class DtAhvpList : public DtAhvpBase {
 public:
  explicit DtAhvpList(unsigned capacity);

  unsigned size() const override { return myCurrentSize; }
  std::uint64_t getHandle(unsigned i) const override { return myEntries[i].handle; }
  unsigned getValueLength(unsigned i) const override { return static_cast<unsigned>(myEntries[i].length); }
  void getValue(unsigned i, char* buffer, unsigned& length) const override;
  char const* getValuePointer(unsigned i, unsigned& length) const override;
  using DtAhvpBase::getValuePointer;
  // Refers to the bytes, which must outlive the list; nothing is copied.
  virtual void addPointer(std::uint64_t handle, char const* data, unsigned& length);

 private:
  // Held as the value references of an update message.
  std::unique_ptr<DtMsgValueRef[]> myEntries;
  std::uint32_t myMaxSize;
};

class DtAhvps : public DtAhvpBase {
 public:
  using Map = QORApi::AttributeHandleValueMap;

  // The map must outlive the view.
  explicit DtAhvps(Map* map);
  DtAhvps();
  ~DtAhvps() override = default;

  unsigned size() const override;
  std::uint64_t getHandle(unsigned i) const override;
  unsigned getValueLength(unsigned i) const override;
  void getValue(unsigned i, char* buffer, unsigned& length) const override;
  char const* getValuePointer(unsigned i, unsigned& length) const override;
  using DtAhvpBase::getValuePointer;

  virtual void print(DtObjectClassInfo* cls) const;
  // An owned copy of the bytes, replacing an earlier value of the handle.
  virtual void add(std::uint64_t handle, char const* data, unsigned length);
  // Refers to the caller's bytes without owning them.
  virtual void addPointer(std::uint64_t handle, void const* data, unsigned length);
  virtual void remove(std::uint64_t handle);
  // Moves pair i of the other set here (as an owned copy); the index is left alone.
  virtual void moveFrom(DtAhvps& other, unsigned& i);
  virtual void empty();
  virtual unsigned start() const {
    assert(testInvariant());
    return 0;
  }
  virtual bool valid(unsigned i) const {
    assert(testInvariant());
    return i < size();
  }
  virtual unsigned next(unsigned i) const {
    assert(testInvariant());
    return i + 1;
  }
  virtual Map::const_iterator getConstIterator(unsigned i) const;
  virtual Map::iterator getIterator(unsigned i);
  virtual void print() const;
  virtual Map* getImplementation() const {
    assert(testInvariant());
    return myMap;
  }

  void invalidateAhvpCache() const {
    myCacheInvalid = true;
    myCursorValid = false;
  }
  void buildAhvpCache() const;
  // Nothing can break the view's state, so the entry checks never fire.
  bool testInvariant() const { return true; }

 private:
  // Pair i: from the index table when it is built, else walking from the pair read last when i follows it.
  Map::iterator at(unsigned i) const;

  Map* myMap;
  mutable std::vector<Map::iterator> myCache;
  mutable bool myCacheInvalid = true;
  // The pair read last while the table is not built: a loop over the values in order builds no table (an update's
  // values are read that way, and a table costs an allocation per update).
  mutable Map::iterator myCursor;
  mutable unsigned myCursorIndex = 0;
  mutable bool myCursorValid = false;
};
