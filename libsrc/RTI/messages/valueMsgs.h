#pragma once

#include "lrcGeneration.h"

// Update and interaction messages: the main road. Their layout follows two process-wide switches (DDM
// channel field, 16- or 32-bit value form), so they are written by hand rather than as table rows.
//
//  DtUpdateRoMsg (kinds 1 / 24):      24 u32 object, 28 u16 class, 30 u8 tag size, 31 u8 name size,
//                                     [32 u32 channel], tag, name + NUL, pad to 2/4, value block
//  DtUpdateTsoMsg (kinds 46 / 49):    24 u32 object, 28 u32 serial, 32 u16 time size, 34 u16 class,
//                                     36 u16 tag size, 38 u8 order, 39 u8 name size, [40 u32 channel],
//                                     time, tag, name + NUL, pad to 2/4, value block
//  DtInteractionRoMsg (kinds 0 / 23): 24 u16 class, 26 u16 tag size, [28 u32 channel],
//                                     tag padded to 2/4, value block
//  DtInteractionTsoMsg (45 / 48):     24 u32 serial, 28 u32 class, 32 u8 order, 33 u8 time size,
//                                     34 u16 tag size, [36 u32 channel], time, tag padded to 2/4, value block

#include <QOR/qzutil/qzMsgBufferPool.h>

#include <atomic>
#include <cstring>
#include <memory>

#include "msgValueBlock.h"
#include "rtiMsgGen.h"

// Tag of the constructors that leave the message empty for a set() that follows at once (the make functions).
struct DtValueMsgBlank {};

// The wire records of the four value messages: the header, then the fields laid out above.
struct DtNetUpdateMsg : DtNetMsgHeader {};
struct DtNetUpdateTsoMsg : DtNetMsgHeader {};
struct DtNetInteractionMsg : DtNetMsgHeader {};
struct DtNetInteractionTsoMsg : DtNetMsgHeader {};

// The class pattern of the four value messages: their kind follows the family's channel switch. With momTable
// true, addCallback and removeCallback take a fourth argument, the flag that chooses the MOM handler table.
#define DT_VALUE_MSG_PATTERN(Class, Family, Record, netRecord, plainKind, ddmKind, momTable)          \
 public:                                                                                              \
  explicit Class(QORRti::DtBufferPlaceHolder* holder = nullptr);                                      \
  Class(Record const* received, QORRti::DtBufferPlaceHolder* holder);                                 \
  explicit Class(DtValueMsgBlank);                                                                    \
  DtRtiMsg* clone(bool copyBytes) const override {                                                    \
    return copyBytes ? new Class(netRecord(), nullptr)                                                \
                     : new Class(static_cast<QORRti::DtBufferPlaceHolder*>(nullptr));                 \
  }                                                                                                   \
  static DtRtiMsgKind kindNow() { return Family::channelIncluded() ? ddmKind : plainKind; }           \
  DtRtiMsgKind internalDtRtiMsgKind() const override { return kindNow(); }                            \
  static DtRtiMsg* create(QORRti::DtBufferPlaceHolder* holder) { return new Class(holder); }          \
  static DtRtiMsg* create(DtNetMsgHeader const* header, QORRti::DtBufferPlaceHolder* holder) {        \
    return new Class(static_cast<Record const*>(header), holder);                                     \
  }                                                                                                   \
  Record* netRecord() { return static_cast<Record*>(netHeader()); }                                   \
  Record const* netRecord() const { return static_cast<Record const*>(netHeader()); }                 \
  template <class Mgr, bool M = (momTable), class = std::enable_if_t<!M>>                             \
  static void addCallback(Mgr* mgr, void (*fn)(Family const&, void*), void* data) {                   \
    DtMsgAddCallback(mgr, kindNow(), fn, data, false);                                                \
  }                                                                                                   \
  template <class Mgr, bool M = (momTable), class = std::enable_if_t<!M>>                             \
  static void removeCallback(Mgr* mgr, void (*fn)(Family const&, void*), void* data) {                \
    DtMsgRemoveCallback(mgr, kindNow(), fn, data, false);                                             \
  }                                                                                                   \
  template <class Mgr, bool M = (momTable), class = std::enable_if_t<M>>                              \
  static void addCallback(Mgr* mgr, void (*fn)(Family const&, void*), void* data, bool mom) {         \
    DtMsgAddCallback(mgr, kindNow(), fn, data, mom);                                                  \
  }                                                                                                   \
  template <class Mgr, bool M = (momTable), class = std::enable_if_t<M>>                              \
  static void removeCallback(Mgr* mgr, void (*fn)(Family const&, void*), void* data, bool mom) {      \
    DtMsgRemoveCallback(mgr, kindNow(), fn, data, mom);                                               \
  }                                                                                                   \
                                                                                                      \
 protected:                                                                                           \
  /* The sizes of the fields before the block are final here: read without calls through the table */ \
  /* (a received message's values are found this way). */                                             \
  unsigned long blockOffset() const override {                                                        \
    return blockOffsetAfter(variableStart() + timeSize() + tagFieldSize() + nameFieldSize());         \
  }                                                                                                   \
                                                                                                      \
 public:                                                                                              \
  /* The checks of received bytes with this class's field sizes, bound without calls through */       \
  /* the table (every received message is checked: issue 110). */                                     \
  bool wellFormed(QORRti::DtString& why) const override {                                             \
    return wellFormedWith(                                                                            \
        why, [this] { return Class::variableStart(); }, [this] { return Class::blockOffset(); });     \
  }

// What updates and interactions share: the tag, the time, the value block and the checks of received bytes.
// Their objects come from the message object pool, each with room for its bytes inside (a longer message
// takes a pooled buffer), so that building one takes no allocation; set() writes every byte of the
// message, whatever the storage held before.
class DtValueMsg : public DtRtiMsg {
  friend class DtUpdateWriter;

 public:
  static void* operator new(std::size_t size) { return QORRti::DtMsgObjectPool::allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { QORRti::DtMsgObjectPool::release(block, size); }
  ~DtValueMsg() override {}

  // Inline, as the received update's other fields: the object manager reads it from every one (issue 110).
  QORApi::VariableLengthData const& tag() const {
    unsigned long const size = tagSize();
    if (size == 0) return theDefaultTag;
    return myTag ? *myTag : madeTag(size);
  }
  unsigned long numValues() const;
  // The values in wire order, pointing into the message. False when the block runs past the message.
  bool values(std::vector<DtMsgValueRef>& out) const;
  // The encoded time (empty for receive-order messages) decoded through the factory and cached.
  QORApi::LogicalTime const* time(DtLogicalTimeFactory* factory) const override;
  DtMsgValueBlock const& valueForm() const { return myForm; }
  // The object manager reads these of every received update: bound here, as no value message answers them
  // otherwise (issue 110).
  using DtRtiMsg::federateHandle;
  unsigned long federateHandle() const final { return DtRtiMsg::federateHandle(myNetRep); }
  unsigned long transportType() const final { return myTransportType; }
  bool hasTime() const final { return myHasTime; }

  virtual unsigned long tagSize() const = 0;
  virtual unsigned long timeSize() const { return 0; }
  char* tagPtr() const { return bytes() + tagOffset(); }
  char* timePtr() const { return bytes() + variableStart(); }
  char* valuesPtr() const { return bytes() + blockOffset(); }

 protected:
  DtValueMsg() : myForm(DtRtiMsg::use32BitsForValueSize()) {
    setConstrained(true);
    setAllowedDuringSave(true);
    useEmbeddedBuffer(reinterpret_cast<QORRti::DtBufferPlaceHolder*>(myEmbedded), theEmbeddedSize);
  }
  // The message made size bytes long for a writer that fills all of them, the caches dropped; the message's
  // bytes. The header gets the size and kind and no metadata (a trailer does not survive a new layout); the
  // rest is kept from a message laid out before (a caller may stamp it first) and else written afresh (no
  // flags, federation and federate 0).
  template <class Stores = DtMsgWireStores>
  __attribute__((always_inline)) char* layOutFresh(unsigned long size, DtRtiMsgKind kind,
                                                   Stores const& put = Stores()) {
    if (size > 0x7FFFFFFFul) refuseSize(size);
    // The header words of a message laid out before: its flags, federation, version, federate and sequence
    // stay. Read as whole words and merged in registers (a byte store followed by a wider load of the same
    // bytes would stall the store forwarding).
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "header words are composed for a little-endian host");
    std::uint64_t old0 = 0, old1 = 0, old2 = 0;
    bool const relaid = myNetRep && myLength >= DtRtiMsgHeaderSize;
    if (relaid) {
      char const* o = reinterpret_cast<char const*>(myNetRep);
      std::memcpy(&old0, o, 8);
      std::memcpy(&old1, o + 8, 8);
      std::memcpy(&old2, o + 16, 8);
    }
    char* b = layOutUncleared(static_cast<int>(size));
    // The whole header in three stores: size, marker, kind, then the kept flags (no metadata) and first
    // federation byte; the rest of the federation, the version and the federate; the sequence and metadata
    // size 0. A fresh message has no flags nor federation, federate and sequence 0.
    std::uint32_t const total =
        put.net ? __builtin_bswap32(static_cast<std::uint32_t>(size)) : static_cast<std::uint32_t>(size);
    std::uint16_t const version = put.net ? __builtin_bswap16(static_cast<std::uint16_t>(DtRtiMsgVersion))
                                          : static_cast<std::uint16_t>(DtRtiMsgVersion);
    std::uint64_t const keptFlags =
        old0 & (0xFFFF000000000000ull & ~(std::uint64_t(DtNetMsgHeader::DtMetadataFlag) << 48));
    std::uint64_t const first =
        total | (std::uint64_t(0xFF) << 32) | (std::uint64_t(static_cast<unsigned char>(kind)) << 40) | keptFlags;
    std::uint64_t const second = relaid ? old1 : std::uint64_t(version) << 32;
    std::uint64_t const third = old2 & 0xFFFFFFFFull;
    std::memcpy(b, &first, 8);
    std::memcpy(b + 8, &second, 8);
    std::memcpy(b + 16, &third, 8);
    myTag.reset();
    myTime.reset();
    myPending.reset();
    return b;
  }
  // The empty message of a constructor: size bytes (at most 48) of the kind's header and zeros, in the holder
  // when one is given, else in the object. The caller stores what is not zero.
  char* layOutEmpty(unsigned long size, DtRtiMsgKind kind, QORRti::DtBufferPlaceHolder* holder) {
    if (holder) myNetRep = holder;
    char* b = layOutFresh(size, kind);
    // Overlapping stores of zeros over bytes 24 .. size.
    static std::uint64_t const zeros[3] = {0, 0, 0};
    unsigned long const n = size - DtRtiMsgHeaderSize;
    if (n >= 8) {
      std::memcpy(b + DtRtiMsgHeaderSize, zeros, 8);
      if (n > 16) std::memcpy(b + DtRtiMsgHeaderSize + 8, zeros, 8);
      std::memcpy(b + size - 8, zeros, 8);
    } else {
      for (unsigned long i = DtRtiMsgHeaderSize; i < size; ++i) b[i] = 0;
    }
    return b;
  }
  [[noreturn]] static void refuseSize(unsigned long size);
  // The bytes and length as the base keeps them: a received message is decoded field by field, each read
  // checked against the length, and the base's accessors would cost two calls through the table a field.
  char const* rawBytes() const { return reinterpret_cast<char const*>(myNetRep); }
  unsigned long rawLength() const { return static_cast<unsigned long>(myLength); }
  // Fixed fields of a received message shorter than its fixed part read as 0.
  static unsigned long fieldAt(DtValueMsg const& msg, unsigned long offset, int width) {
    if (offset + width > msg.rawLength()) return 0;
    char const* p = msg.rawBytes() + offset;
    DtMsgWireLoads const get;
    return width == 1 ? static_cast<unsigned char>(*p) : width == 2 ? get.u16(p) : get.u32(p);
  }
  // The tag of the size, cut to the bytes there, cached.
  QORApi::VariableLengthData const& madeTag(unsigned long size) const;
  // Whether received bytes are a sound message of the class whose fixed fields end at variableStartOf() and
  // whose value block starts at blockOffsetOf(): the header, the fixed fields, the time, tag and name, then the
  // block, in this order.
  template <class Start, class Block>
  bool wellFormedWith(QORRti::DtString& why, Start variableStartOf, Block blockOffsetOf) const {
    if (!DtRtiMsg::wellFormed(why)) return false;
    unsigned long const n = rawLength();
    if (variableStartOf() > n) {
      why = "message shorter than its fixed fields";
      return false;
    }
    unsigned long const block = blockOffsetOf();
    if (block > n) {
      why = "time, tag or name runs past the end of the message";
      return false;
    }
    return myForm.check(rawBytes(), n, block, why);
  }
  // The first byte behind the fixed fields (and the channel, when carried).
  virtual unsigned long variableStart() const = 0;
  virtual unsigned long tagFieldSize() const = 0;
  virtual unsigned long nameFieldSize() const { return 0; }
  virtual void storeTagSize(unsigned long size) = 0;
  virtual void storeTimeSize(unsigned long) {}
  virtual unsigned long tagSizeMax() const = 0;
  virtual unsigned long timeSizeMax() const { return 0xFFFF; }
  unsigned long tagOffset() const { return variableStart() + timeSize(); }
  unsigned long nameOffset() const { return tagOffset() + tagFieldSize(); }
  virtual unsigned long blockOffset() const;
  // The start of the value block behind the variable fields that end at end.
  unsigned long blockOffsetAfter(unsigned long end) const { return end + padTo(end, myForm.alignment()); }
  // The padded size of a tag field, as the class stores it.
  virtual unsigned long tagFieldFor(unsigned long size) const { return size; }
  // Grows or shrinks a field in place: bytes are inserted or removed at the field's old end. The value block
  // behind is rewritten at its new aligned place, so it stays readable.
  void resizeField(unsigned long offset, unsigned long oldSize, unsigned long newSize);
  void writeTag(QORApi::VariableLengthData const& tag, bool resize);
  void writeTime(QORApi::LogicalTime const& time, bool resize);
  void writeValues(DtMsgValueRef const* refs, std::size_t count, unsigned long handleMax, char const* what,
                   bool resize);
  // Walks the block from its count, each entry on the form's boundary, handing on the entries keep takes. Counts
  // and lengths come from the sender: an entry that does not lie wholly inside the message ends the walk (read
  // on, it would read past the bytes).
  template <class Entry, class Out, class Keep>
  void fillFromBlock(char const* block, Out& out, bool byPointer, Keep keep) const {
    constexpr unsigned long width = sizeof(Entry) / 2;
    char const* const b = bytes();
    unsigned long const n = static_cast<unsigned long>(length());
    unsigned long pos = static_cast<unsigned long>(block - b);
    if (pos > n || n - pos < width) return;
    unsigned long const count =
        width == 4
            ? static_cast<unsigned long>(static_cast<unsigned int>(*reinterpret_cast<QORRti::DtNetU32 const*>(b + pos)))
            : static_cast<unsigned long>(
                  static_cast<unsigned short>(*reinterpret_cast<QORRti::DtNetU16 const*>(b + pos)));
    pos += width;
    for (unsigned long i = 0; i < count; ++i) {
      pos += padTo(pos, width);
      if (pos > n || n - pos < sizeof(Entry)) return;
      Entry const* entry = reinterpret_cast<Entry const*>(b + pos);
      unsigned long const handle = static_cast<unsigned long>(entry->myHandle);
      unsigned long const valueLength = static_cast<unsigned long>(entry->myLength);
      char const* value = entry->valuePtr(b);
      unsigned long const at = static_cast<unsigned long>(value - b);
      if (at > n || n - at < valueLength) return;
      if (keep(handle)) {
        if (byPointer)
          out.addPointer(handle, value, static_cast<unsigned int>(valueLength));
        else
          out.add(handle, value, static_cast<unsigned int>(valueLength));
      }
      pos = at + valueLength;
    }
  }
  // Writes back the values that resizeField kept aside.
  void restoreValues();
  // Alignments are powers of two.
  static unsigned long padTo(unsigned long offset, unsigned long alignment) { return (0 - offset) & (alignment - 1); }

  // Zeroes the bytes from..to (pads between fields).
  static void zeroPad(char* b, unsigned long from, unsigned long to) {
    while (from < to) b[from++] = 0;
  }
  // The length of an object name (short as a rule), in a plain loop: a library call would cost more.
  static unsigned long nameLengthOf(char const* name) {
    unsigned long n = 0;
    if (name)
      while (name[n]) ++n;
    return n;
  }

  struct Pending {
    std::vector<DtMsgValueRef> refs;
    std::vector<char> bytes;
  };
  DtMsgValueBlock myForm;
  mutable std::unique_ptr<QORApi::VariableLengthData> myTag;
  // The values resizeField kept aside until restoreValues writes them back.
  std::unique_ptr<Pending> myPending;
  // The message's bytes while they fit; the object and its bytes are one pooled block.
  static constexpr int theEmbeddedSize = 384;
  alignas(16) char myEmbedded[theEmbeddedSize];
};

// One attribute entry of the 16-bit form: handle, length, the value at the next 4-byte boundary when it is 4 to 7
// bytes long, at the next 8-byte boundary when longer (boundaries counted from the message start).
struct DtNetAttrValue {
  QORRti::DtNetU16 myHandle;
  QORRti::DtNetU16 myLength;
  char* valuePtr(char* message) { return message + valueOffset(message); }
  char const* valuePtr(char const* message) const { return message + valueOffset(message); }

 private:
  unsigned long valueOffset(char const* message) const {
    unsigned long const at = static_cast<unsigned long>(reinterpret_cast<char const*>(this) - message) + 4;
    unsigned long const length = myLength;
    if (length > 7) return (at + 7) & ~7ul;
    if (length > 3) return (at + 3) & ~3ul;
    return at;
  }
};

// One attribute entry of the 32-bit form: handle, length, the value at the next 8-byte boundary when it is longer
// than 7 bytes, else right behind.
struct DtNetBigAttrValue {
  QORRti::DtNetU32 myHandle;
  QORRti::DtNetU32 myLength;
  char* valuePtr(char* message) { return message + valueOffset(message); }
  char const* valuePtr(char const* message) const { return message + valueOffset(message); }

 private:
  unsigned long valueOffset(char const* message) const {
    unsigned long const at = static_cast<unsigned long>(reinterpret_cast<char const*>(this) - message) + 8;
    return static_cast<unsigned long>(myLength) > 7 ? (at + 7) & ~7ul : at;
  }
};

// The attribute block of each form: the count, then the entries from the next 2- or 4-byte boundary on.
struct DtNetAttrs {
  QORRti::DtNetU16 myNumAttrs;
};
struct DtNetBigAttrs {
  QORRti::DtNetU32 myNumAttrs;
};

class DtUpdateMsg : public DtValueMsg {
  friend class DtUpdateWriter;

 public:
  static void setChannelIncluded(bool on) { theChannelIncluded = on; }
  static bool channelIncluded() { return theChannelIncluded; }

  virtual void setClassHandle(unsigned long handle) = 0;
  // The object manager reads these of every received update: answered here, inline, for both classes (issue
  // 110). Only the time-stamped class carries a time (its constructors say so): its class handle is at 34, its
  // channel at 40; the other's at 28 and 32. The object handle is at 24 in both.
  virtual unsigned long classHandle() const final { return fieldAt(*this, myHasTime ? 34 : 28, 2); }
  virtual void setObjHandle(unsigned long handle) = 0;
  virtual unsigned long objHandle() const final { return fieldAt(*this, 24, 4); }
  void setChannel(unsigned long channel);
  unsigned long channel() const { return theChannelIncluded ? fieldAt(*this, myHasTime ? 40 : 32, 4) : 0; }
  QORRti::DtString objName() const;
  void setObjName(char const* name, bool resize = true);
  void setTag(QORApi::VariableLengthData const& tag, bool resize = true) { writeTag(tag, resize); }
  void setObjNameAndTag(char const* name, QORApi::VariableLengthData const& tag, bool resize = true);
  virtual unsigned long nameSize() const = 0;
  unsigned long numAttrs() const { return numValues(); }
  // Writes the value block from any attribute set with size, getHandle, getValueLength and getValuePointer.
  template <class Set>
  void setAttrs(Set const& values, bool resize = true) {
    DtMsgValueRefArray const refs(values);
    setAttrRefs(refs.data(), refs.size(), resize);
  }
  void setAttrRefs(DtMsgValueRef const* values, std::size_t count, bool resize);
  // The attribute block of each form: behind the name, at the next 2- or 4-byte boundary.
  DtNetAttrs* netAttrs() const {
    return reinterpret_cast<DtNetAttrs*>(nextNetAttr(bytes() + nameOffset() + nameSize()));
  }
  DtNetBigAttrs* netBigAttrs() const {
    return reinterpret_cast<DtNetBigAttrs*>(nextNetBigAttr(bytes() + nameOffset() + nameSize()));
  }
  char* nextNetAttr(char* p) const { return p + padTo(static_cast<unsigned long>(p - bytes()), 2); }
  char* nextNetBigAttr(char* p) const { return p + padTo(static_cast<unsigned long>(p - bytes()), 4); }
  unsigned long channelFieldSize() const { return theChannelIncluded ? 4 : 0; }
  unsigned long attrAlignPaddingSize(unsigned long offset) const { return padTo(offset, myForm.alignment()); }
  // Bytes one attribute of the length takes at the offset, padding included.
  unsigned long sizeNeededForNetAttr(unsigned long offset, unsigned long length) const;
  // Bytes the attribute block takes at the offset: the count and every value the form carries.
  unsigned long sizeNeededForNetAttrs(unsigned long offset, DtMsgValueRef const* values, std::size_t count) const;
  // Makes the message end with the block of these values.
  void adjustBufferForAttrs(DtMsgValueRef const* values, std::size_t count);
  // Encode the block at the given start, in the 16- or 32-bit form, in the order given.
  void fillNetAttrs(DtNetAttrs* block, DtMsgValueRef const* values, std::size_t count);
  void fillNetBigAttrs(DtNetBigAttrs* block, DtMsgValueRef const* values, std::size_t count);
  // Adds the values to the output set (add or addPointer): all of them, or those the class record has
  // subscribed for the channel and the object record accepts now under the tolerance.
  template <class Out>
  void getAttrs(Out& out, bool byPointer) const {
    getAttrs(out, byPointer, static_cast<DtNoRecord const*>(nullptr), 0, static_cast<DtNoRecord*>(nullptr), 0.0f);
  }
  template <class Out, class ClassInfo, class Object>
  void getAttrs(Out& out, bool byPointer, ClassInfo const* cls, unsigned long channel, Object* obj,
                float tolerance) const;
  template <class Out, class ClassInfo, class Object>
  void fillFromNetAttrs(Out& out, bool byPointer, ClassInfo const* cls, unsigned long channel, Object* obj,
                        float tolerance) const;
  template <class Out, class ClassInfo, class Object>
  void fillFromNetBigAttrs(Out& out, bool byPointer, ClassInfo const* cls, unsigned long channel, Object* obj,
                           float tolerance) const;
  void printData(DtLogicalTimeFactory* factory) const override;

  // Prints the values read by pointer without a filter: the updates' own set (DtAhvps::print), which stands
  // above the messages and installs itself here.
  using DtValuePrinter = void (*)(DtUpdateMsg const& message);
  static void setValuePrinter(DtValuePrinter printer) { theValuePrinter = printer; }

 protected:
  struct DtNoRecord {
    bool isSubscribed(unsigned long, unsigned long) const { return true; }
    bool okToReceive(unsigned long, float) { return true; }
  };
  DtUpdateMsg() {}
  unsigned long nameFieldSize() const final { return nameSize(); }
  virtual void storeNameSize(unsigned long size) = 0;
  virtual unsigned long fixedSize() const = 0;
  unsigned long variableStart() const final { return fixedSize() + channelFieldSize(); }
  unsigned long tagFieldSize() const final { return tagSize(); }
  // The size of a message whose variable fields end at end, with room for the values when given.
  int sizeWithAttrs(unsigned long end, DtMsgValueList const* values) const;
  // Throws for the first field of a fill that does not fit its wire field (out of line: fills are inline).
  [[noreturn]] void refuseFields(unsigned long objHandle, unsigned long classHandle, unsigned long nameLength,
                                 unsigned long tagLength, unsigned long tagMax, unsigned long timeLength,
                                 DtMsgValueRef const* values, std::size_t count) const;
  // Process-wide, set as a connection takes its RID while the federates already connected go on reading.
  static std::atomic<bool> theChannelIncluded;
  static DtValuePrinter theValuePrinter;
};

template <class Out, class ClassInfo, class Object>
void DtUpdateMsg::getAttrs(Out& out, bool byPointer, ClassInfo const* cls, unsigned long channel, Object* obj,
                           float tolerance) const {
  if (myForm.bigForm())
    fillFromNetBigAttrs(out, byPointer, cls, channel, obj, tolerance);
  else
    fillFromNetAttrs(out, byPointer, cls, channel, obj, tolerance);
}

template <class Out, class ClassInfo, class Object>
void DtUpdateMsg::fillFromNetAttrs(Out& out, bool byPointer, ClassInfo const* cls, unsigned long channel, Object* obj,
                                   float tolerance) const {
  fillFromBlock<DtNetAttrValue>(reinterpret_cast<char const*>(netAttrs()), out, byPointer, [&](unsigned long handle) {
    return !cls || (cls->isSubscribed(handle, channel) && (!obj || obj->okToReceive(handle, tolerance)));
  });
}

template <class Out, class ClassInfo, class Object>
void DtUpdateMsg::fillFromNetBigAttrs(Out& out, bool byPointer, ClassInfo const* cls, unsigned long channel,
                                      Object* obj, float tolerance) const {
  fillFromBlock<DtNetBigAttrValue>(
      reinterpret_cast<char const*>(netBigAttrs()), out, byPointer, [&](unsigned long handle) {
        return !cls || (cls->isSubscribed(handle, channel) && (!obj || obj->okToReceive(handle, tolerance)));
      });
}

class DtUpdateRoMsg : public DtUpdateMsg {
  DT_VALUE_MSG_PATTERN(DtUpdateRoMsg, DtUpdateMsg, DtNetUpdateMsg, netUpdateRoMsg, DtUpdateRoMsgKind,
                       DtDdmUpdateRoMsgKind, false)

 public:
  template <class Set>
  DtUpdateRoMsg(unsigned long objHandle, char const* name, unsigned long classHandle, Set const& values,
                QORApi::VariableLengthData const& tag, QORRti::DtBufferPlaceHolder* holder)
      : DtUpdateRoMsg(holder) {
    set(objHandle, name, classHandle, values, tag);
  }
  // A pooled message of these fields (the caller owns it; delete hands it back).
  template <class Set>
  static DtUpdateRoMsg* make(unsigned long objHandle, char const* name, unsigned long classHandle, Set const& values,
                             QORApi::VariableLengthData const& tag) {
    std::unique_ptr<DtUpdateRoMsg> m(new DtUpdateRoMsg(DtValueMsgBlank{}));
    m->set(objHandle, name, classHandle, values, tag);
    return m.release();
  }
  static DtUpdateRoMsg* make(unsigned long objHandle, char const* name, unsigned long classHandle,
                             DtMsgValueRef const* values, std::size_t count, unsigned long channel,
                             QORApi::VariableLengthData const& tag) {
    std::unique_ptr<DtUpdateRoMsg> m(new DtUpdateRoMsg(DtValueMsgBlank{}));
    m->setRefs(objHandle, name, classHandle, values, count, channel, tag);
    return m.release();
  }
  template <class Set>
  void set(unsigned long objHandle, char const* name, unsigned long classHandle, Set const& values,
           QORApi::VariableLengthData const& tag) {
    DtMsgValueRefArray const refs(values);
    setRefs(objHandle, name, classHandle, refs.data(), refs.size(), values.channel(), tag);
  }
  void setRefs(unsigned long objHandle, char const* name, unsigned long classHandle,
               std::vector<DtMsgValueRef> const& values, unsigned long channel, QORApi::VariableLengthData const& tag) {
    setRefs(objHandle, name, classHandle, values.data(), values.size(), channel, tag);
  }
  void setRefs(unsigned long objHandle, char const* name, unsigned long classHandle, DtMsgValueRef const* values,
               std::size_t count, unsigned long channel, QORApi::VariableLengthData const& tag);
  // setRefs compiled into the caller (updateWriter.h defines it): the send path's build.
  inline void fillInline(unsigned long objHandle, char const* name, unsigned long classHandle,
                         DtMsgValueRef const* values, std::size_t count, unsigned long channel,
                         QORApi::VariableLengthData const& tag);
  void setClassHandle(unsigned long handle) override;
  void setObjHandle(unsigned long handle) override;
  unsigned long nameSize() const final;
  unsigned long tagSize() const final;
  unsigned long timeSize() const final { return 0; }
  // Bytes a message of these fields takes (null arguments count as absent).
  int minSize(DtMsgValueList const* values, char const* name, QORApi::VariableLengthData const& tag) const;
  DtUpdateRoMsg const* selfRo() const { return this; }

 protected:
  unsigned long fixedSize() const final { return 32; }
  void storeNameSize(unsigned long size) override;
  void storeTagSize(unsigned long size) override;
  unsigned long tagSizeMax() const override { return 0xFF; }

 private:
  // setRefs for one value form, channel setting and byte order.
  template <bool Big, bool Channel, bool Net>
  void fill(unsigned long objHandle, char const* name, unsigned long classHandle, DtMsgValueRef const* values,
            std::size_t count, unsigned long channel, QORApi::VariableLengthData const& tag);
};

class DtUpdateTsoMsg : public DtUpdateMsg {
  DT_VALUE_MSG_PATTERN(DtUpdateTsoMsg, DtUpdateMsg, DtNetUpdateTsoMsg, netUpdateTsoMsg, DtUpdateTsoMsgKind,
                       DtDdmUpdateTsoMsgKind, false)

 public:
  template <class Set>
  DtUpdateTsoMsg(unsigned long objHandle, char const* name, unsigned long classHandle, Set const& values,
                 unsigned long orderType, QORApi::LogicalTime const& time, QORApi::VariableLengthData const& tag,
                 unsigned long serial, QORRti::DtBufferPlaceHolder* holder)
      : DtUpdateTsoMsg(holder) {
    set(objHandle, name, classHandle, values, orderType, time, tag, serial);
  }
  // A pooled message of these fields (the caller owns it; delete hands it back).
  template <class Set>
  static DtUpdateTsoMsg* make(unsigned long objHandle, char const* name, unsigned long classHandle, Set const& values,
                              unsigned long orderType, QORApi::LogicalTime const& time,
                              QORApi::VariableLengthData const& tag, unsigned long serial) {
    std::unique_ptr<DtUpdateTsoMsg> m(new DtUpdateTsoMsg(DtValueMsgBlank{}));
    m->set(objHandle, name, classHandle, values, orderType, time, tag, serial);
    return m.release();
  }
  static DtUpdateTsoMsg* make(unsigned long objHandle, char const* name, unsigned long classHandle,
                              DtMsgValueRef const* values, std::size_t count, unsigned long channel,
                              unsigned long orderType, QORApi::LogicalTime const& time,
                              QORApi::VariableLengthData const& tag, unsigned long serial) {
    std::unique_ptr<DtUpdateTsoMsg> m(new DtUpdateTsoMsg(DtValueMsgBlank{}));
    m->setRefs(objHandle, name, classHandle, values, count, channel, orderType, time, tag, serial);
    return m.release();
  }
  template <class Set>
  void set(unsigned long objHandle, char const* name, unsigned long classHandle, Set const& values,
           unsigned long orderType, QORApi::LogicalTime const& time, QORApi::VariableLengthData const& tag,
           unsigned long serial) {
    DtMsgValueRefArray const refs(values);
    setRefs(objHandle, name, classHandle, refs.data(), refs.size(), values.channel(), orderType, time, tag, serial);
  }
  void setRefs(unsigned long objHandle, char const* name, unsigned long classHandle,
               std::vector<DtMsgValueRef> const& values, unsigned long channel, unsigned long orderType,
               QORApi::LogicalTime const& time, QORApi::VariableLengthData const& tag, unsigned long serial) {
    setRefs(objHandle, name, classHandle, values.data(), values.size(), channel, orderType, time, tag, serial);
  }
  void setRefs(unsigned long objHandle, char const* name, unsigned long classHandle, DtMsgValueRef const* values,
               std::size_t count, unsigned long channel, unsigned long orderType, QORApi::LogicalTime const& time,
               QORApi::VariableLengthData const& tag, unsigned long serial);
  // setRefs compiled into the caller (updateWriter.h defines it): the send path's build.
  inline void fillInline(unsigned long objHandle, char const* name, unsigned long classHandle,
                         DtMsgValueRef const* values, std::size_t count, unsigned long channel, unsigned long orderType,
                         QORApi::LogicalTime const& time, QORApi::VariableLengthData const& tag, unsigned long serial);
  void setClassHandle(unsigned long handle) override;
  void setObjHandle(unsigned long handle) override;
  unsigned long nameSize() const final;
  unsigned long tagSize() const final;
  unsigned long timeSize() const final;
  void setSerialNumber(unsigned long serial) override;
  unsigned long serialNumber() const override;
  unsigned long orderType() const override;
  void setOrderType(unsigned long order);
  using DtRtiMsg::setTime;
  void setTime(QORApi::LogicalTime const& time, bool resize) { writeTime(time, resize); }
  int minSize(QORApi::LogicalTime const* time, DtMsgValueList const* values, char const* name,
              QORApi::VariableLengthData const& tag) const;
  void printData(DtLogicalTimeFactory* factory) const override;
  DtUpdateTsoMsg const* selfTso() const { return this; }

 protected:
  unsigned long fixedSize() const final { return 40; }
  void storeNameSize(unsigned long size) override;
  void storeTagSize(unsigned long size) override;
  void storeTimeSize(unsigned long size) override;
  unsigned long tagSizeMax() const override { return 0xFFFF; }

 private:
  // setRefs for one value form, channel setting and byte order.
  template <bool Big, bool Channel, bool Net>
  void fill(unsigned long objHandle, char const* name, unsigned long classHandle, DtMsgValueRef const* values,
            std::size_t count, unsigned long channel, unsigned long orderType, QORApi::LogicalTime const& time,
            QORApi::VariableLengthData const& tag, unsigned long serial);
};

// The parameter block of each form: the count, then the entries from the next 2- or 4-byte boundary on.
struct DtNetParams {
  QORRti::DtNetU16 myNumParams;
};
struct DtNetBigParams {
  QORRti::DtNetU32 myNumParams;
};

// One parameter entry of the 16-bit form: handle, length, the value at the next 4-byte boundary when it is 4 to 7
// bytes long, at the next 8-byte boundary when longer (boundaries counted from the message start).
struct DtNetParamValue {
  QORRti::DtNetU16 myHandle;
  QORRti::DtNetU16 myLength;
  char* valuePtr(char* message) { return message + valueOffset(message); }
  char const* valuePtr(char const* message) const { return message + valueOffset(message); }

 private:
  unsigned long valueOffset(char const* message) const {
    unsigned long const at = static_cast<unsigned long>(reinterpret_cast<char const*>(this) - message) + 4;
    unsigned long const length = myLength;
    if (length > 7) return (at + 7) & ~7ul;
    if (length > 3) return (at + 3) & ~3ul;
    return at;
  }
};

// One parameter entry of the 32-bit form: handle, length, the value at the next 8-byte boundary when it is longer
// than 7 bytes, else right behind.
struct DtNetBigParamValue {
  QORRti::DtNetU32 myHandle;
  QORRti::DtNetU32 myLength;
  char* valuePtr(char* message) { return message + valueOffset(message); }
  char const* valuePtr(char const* message) const { return message + valueOffset(message); }

 private:
  unsigned long valueOffset(char const* message) const {
    unsigned long const at = static_cast<unsigned long>(reinterpret_cast<char const*>(this) - message) + 8;
    return static_cast<unsigned long>(myLength) > 7 ? (at + 7) & ~7ul : at;
  }
};

class DtInteractionMsg : public DtValueMsg {
 public:
  static void setChannelIncluded(bool on) { theChannelIncluded = on; }
  static bool channelIncluded() { return theChannelIncluded; }

  void setChannel(unsigned long channel);
  unsigned long channel() const;
  virtual void setHandle(unsigned long handle) = 0;
  virtual unsigned long handle() const = 0;
  void setTag(QORApi::VariableLengthData const& tag) { writeTag(tag, true); }
  unsigned long numParams() const { return numValues(); }
  virtual void setTagSize(int size) = 0;
  virtual char* channelPtr() const = 0;
  // The parameter block of each form: behind the tag field, at the next 2- or 4-byte boundary.
  char* netParams() const { return nextNetParam(tagPtr() + tagFieldSize()); }
  char* netBigParams() const { return nextNetBigParam(tagPtr() + tagFieldSize()); }
  char* nextNetParam(char* p) const { return p + padTo(static_cast<unsigned long>(p - bytes()), 2); }
  char* nextNetBigParam(char* p) const { return p + padTo(static_cast<unsigned long>(p - bytes()), 4); }
  unsigned long channelFieldSize() const { return theChannelIncluded ? 4 : 0; }
  unsigned long tagFieldSize() const override { return tagFieldFor(tagSize()); }
  unsigned long paramAlignPaddingSize(unsigned long offset) const { return padTo(offset, myForm.alignment()); }
  // Bytes one parameter of the length takes at the offset, padding included.
  unsigned long sizeNeededForNetParam(unsigned long offset, unsigned long length) const;
  // Bytes the parameter block takes at the offset: the count and every value the form carries.
  unsigned long sizeNeededForNetParams(unsigned long offset, DtMsgValueRef const* values, std::size_t count) const;
  template <class Set>
  unsigned long sizeNeededForNetParams(unsigned long offset, Set const& values) const {
    DtMsgValueRefArray const refs(values);
    return sizeNeededForNetParams(offset, refs.data(), refs.size());
  }
  // Makes the message end with the block of these values.
  void adjustBufferForParams(DtMsgValueRef const* values, std::size_t count);
  // Encode the block at the given start, in the 16- or 32-bit form, in the order given.
  void fillNetParams(DtNetParams* block, DtMsgValueRef const* values, std::size_t count);
  void fillNetBigParams(DtNetBigParams* block, DtMsgValueRef const* values, std::size_t count);
  // Encodes the values in the form of the 32-bit switch; with adjust, the message is first made as long as they
  // need.
  template <class Set>
  void setParams(Set const& values, bool adjust = true) {
    DtMsgValueRefArray const refs(values);
    setParamRefs(refs.data(), refs.size(), adjust);
  }
  void setParamRefs(DtMsgValueRef const* values, std::size_t count, bool adjust);
  // Adds the values to the output set; with a class record only the parameters it knows (paramByHandle).
  template <class Out>
  void getParams(Out& out, bool byPointer) const {
    getParams(out, byPointer, static_cast<DtNoClass const*>(nullptr));
  }
  template <class Out, class ClassInfo>
  void getParams(Out& out, bool byPointer, ClassInfo const* cls) const {
    if (myForm.bigForm())
      fillFromNetBigParams(out, byPointer, cls);
    else
      fillFromNetParams(out, byPointer, cls);
  }
  template <class Out, class ClassInfo>
  void fillFromNetParams(Out& out, bool byPointer, ClassInfo const* cls) const {
    fillFromBlock<DtNetParamValue>(netParams(), out, byPointer,
                                   [cls](unsigned long handle) { return !cls || cls->paramByHandle(handle); });
  }
  template <class Out, class ClassInfo>
  void fillFromNetBigParams(Out& out, bool byPointer, ClassInfo const* cls) const {
    fillFromBlock<DtNetBigParamValue>(netBigParams(), out, byPointer,
                                      [cls](unsigned long handle) { return !cls || cls->paramByHandle(handle); });
  }
  void printData(DtLogicalTimeFactory* factory) const override;
  DtInteractionMsg const* self() const { return this; }

  // Prints a decoded parameter set: the interactions' own set (DtPhvps::print), which stands above the messages
  // and installs itself here.
  using DtParamPrinter = void (*)(DtInteractionMsg const& message);
  static void setParamPrinter(DtParamPrinter printer) { theParamPrinter = printer; }

 protected:
  struct DtNoClass {
    void const* paramByHandle(unsigned long) const { return this; }
  };
  DtInteractionMsg() {}
  virtual unsigned long fixedSize() const = 0;
  unsigned long variableStart() const override { return fixedSize() + channelFieldSize(); }
  unsigned long tagFieldFor(unsigned long size) const override { return size + padTo(size, myForm.alignment()); }
  unsigned long tagSizeMax() const override { return 0xFFFF; }
  void storeTagSize(unsigned long size) override { setTagSize(static_cast<int>(size)); }
  // Process-wide, set as a connection takes its RID while the federates already connected go on reading.
  static std::atomic<bool> theChannelIncluded;
  static DtParamPrinter theParamPrinter;
};

class DtInteractionRoMsg final : public DtInteractionMsg {
  DT_VALUE_MSG_PATTERN(DtInteractionRoMsg, DtInteractionMsg, DtNetInteractionMsg, netInterRoMsg, DtInteractionRoMsgKind,
                       DtDdmInteractionRoMsgKind, true)

 public:
  // The empty message, then set() with these values.
  template <class Set>
  DtInteractionRoMsg(unsigned long classHandle, Set const& values, QORApi::VariableLengthData const& tag,
                     unsigned long channel, QORRti::DtBufferPlaceHolder* holder)
      : DtInteractionRoMsg(holder) {
    set(classHandle, values, tag, channel);
  }
  // A pooled message of these fields (the caller owns it; delete hands it back). Written in one pass: the same
  // bytes as set().
  static DtInteractionRoMsg* make(unsigned long classHandle, DtMsgValueRef const* values, std::size_t count,
                                  QORApi::VariableLengthData const& tag, unsigned long channel) {
    std::unique_ptr<DtInteractionRoMsg> m(new DtInteractionRoMsg(DtValueMsgBlank{}));
    m->setRefs(classHandle, values, count, tag, channel);
    return m.release();
  }
  // Handle, tag, channel, then the parameters: the message ends with its block.
  template <class Set>
  void set(unsigned long classHandle, Set const& values, QORApi::VariableLengthData const& tag, unsigned long channel) {
    setHandle(classHandle);
    setTag(tag);
    setChannel(channel);
    setParams(values, true);
  }
  void setRefs(unsigned long classHandle, std::vector<DtMsgValueRef> const& values,
               QORApi::VariableLengthData const& tag, unsigned long channel) {
    setRefs(classHandle, values.data(), values.size(), tag, channel);
  }
  void setRefs(unsigned long classHandle, DtMsgValueRef const* values, std::size_t count,
               QORApi::VariableLengthData const& tag, unsigned long channel);
  void setHandle(unsigned long handle) override;
  unsigned long handle() const override;
  void setTagSize(int size) override;
  unsigned long tagSize() const override;
  char* channelPtr() const override { return bytes() + 28; }
  // 28 (32 with the channel field) and the tag; with the values, their block at the next boundary.
  template <class Set>
  int minSize(Set const* values, QORApi::VariableLengthData const& tag) const {
    unsigned long end = 28 + channelFieldSize() + tag.size();
    if (!values) return static_cast<int>(end);
    end += paramAlignPaddingSize(end);
    return static_cast<int>(end + sizeNeededForNetParams(end, *values));
  }
  int minSize(std::nullptr_t, QORApi::VariableLengthData const& tag) const {
    return minSize(static_cast<DtMsgValueList const*>(nullptr), tag);
  }
  DtInteractionRoMsg const* selfRo() const { return this; }

 protected:
  unsigned long fixedSize() const override { return 28; }

 private:
  // setRefs for one value form, channel setting and byte order.
  template <bool Big, bool Channel, bool Net>
  void fill(unsigned long classHandle, DtMsgValueRef const* values, std::size_t count,
            QORApi::VariableLengthData const& tag, unsigned long channel);
};

class DtInteractionTsoMsg final : public DtInteractionMsg {
  DT_VALUE_MSG_PATTERN(DtInteractionTsoMsg, DtInteractionMsg, DtNetInteractionTsoMsg, netInterTsoMsg,
                       DtInteractionTsoMsgKind, DtDdmInteractionTsoMsgKind, true)

 public:
  // The empty message, then set() with these values.
  template <class Set>
  DtInteractionTsoMsg(unsigned long classHandle, Set const& values, unsigned long orderType,
                      QORApi::LogicalTime const& time, QORApi::VariableLengthData const& tag,
                      unsigned long serialNumber, unsigned long channel, QORRti::DtBufferPlaceHolder* holder)
      : DtInteractionTsoMsg(holder) {
    set(classHandle, values, orderType, time, tag, serialNumber, channel);
  }
  // A pooled message of these fields (the caller owns it; delete hands it back). Written in one pass: the same
  // bytes as set().
  static DtInteractionTsoMsg* make(unsigned long classHandle, DtMsgValueRef const* values, std::size_t count,
                                   unsigned long orderType, QORApi::LogicalTime const& time,
                                   QORApi::VariableLengthData const& tag, unsigned long serial, unsigned long channel) {
    std::unique_ptr<DtInteractionTsoMsg> m(new DtInteractionTsoMsg(DtValueMsgBlank{}));
    m->setRefs(classHandle, values, count, orderType, time, tag, serial, channel);
    return m.release();
  }
  // Handle, order type, time, serial number, tag, channel, then the parameters.
  template <class Set>
  void set(unsigned long classHandle, Set const& values, unsigned long orderType, QORApi::LogicalTime const& time,
           QORApi::VariableLengthData const& tag, unsigned long serialNumber, unsigned long channel) {
    setHandle(classHandle);
    setOrderType(orderType);
    setTime(time);
    setSerialNumber(serialNumber);
    setTag(tag);
    setChannel(channel);
    setParams(values, true);
  }
  void setRefs(unsigned long classHandle, std::vector<DtMsgValueRef> const& values, unsigned long orderType,
               QORApi::LogicalTime const& time, QORApi::VariableLengthData const& tag, unsigned long serial,
               unsigned long channel) {
    setRefs(classHandle, values.data(), values.size(), orderType, time, tag, serial, channel);
  }
  void setRefs(unsigned long classHandle, DtMsgValueRef const* values, std::size_t count, unsigned long orderType,
               QORApi::LogicalTime const& time, QORApi::VariableLengthData const& tag, unsigned long serial,
               unsigned long channel);
  void setHandle(unsigned long handle) override;
  unsigned long handle() const override;
  void setTagSize(int size) override;
  unsigned long tagSize() const override;
  void setTimeSize(int size);
  unsigned long timeSize() const override;
  unsigned long timeFieldSize() const { return timeSize(); }
  char* channelPtr() const override { return bytes() + 36; }
  void setSerialNumber(unsigned long serial) override;
  unsigned long serialNumber() const override;
  unsigned long orderType() const override;
  void setOrderType(unsigned long order);
  void setTime(QORApi::LogicalTime const& time) override { writeTime(time, true); }
  // 36 (40 with the channel field), the time and the tag; with the values, their block at the next boundary.
  template <class Set>
  int minSize(Set const* values, QORApi::LogicalTime const* time, QORApi::VariableLengthData const& tag) const {
    unsigned long end = 36 + channelFieldSize() + (time ? time->encodedLength() : 0) + tag.size();
    if (!values) return static_cast<int>(end);
    end += paramAlignPaddingSize(end);
    return static_cast<int>(end + sizeNeededForNetParams(end, *values));
  }
  int minSize(std::nullptr_t, QORApi::LogicalTime const* time, QORApi::VariableLengthData const& tag) const {
    return minSize(static_cast<DtMsgValueList const*>(nullptr), time, tag);
  }
  void printData(DtLogicalTimeFactory* factory) const override;
  DtInteractionTsoMsg const* selfTso() const { return this; }

 protected:
  unsigned long fixedSize() const override { return 36; }
  void storeTimeSize(unsigned long size) override { setTimeSize(static_cast<int>(size)); }
  unsigned long timeSizeMax() const override { return 0xFF; }

 private:
  // setRefs for one value form, channel setting and byte order.
  template <bool Big, bool Channel, bool Net>
  void fill(unsigned long classHandle, DtMsgValueRef const* values, std::size_t count, unsigned long orderType,
            QORApi::LogicalTime const& time, QORApi::VariableLengthData const& tag, unsigned long serial,
            unsigned long channel);
};

// The constructors of received messages, inline in their creators: every received message is made by one
// (issue 110).
inline DtUpdateRoMsg::DtUpdateRoMsg(DtNetUpdateMsg const* received, QORRti::DtBufferPlaceHolder* holder) {
  initDtRtiMsg(received, holder);
}
inline DtUpdateTsoMsg::DtUpdateTsoMsg(DtNetUpdateTsoMsg const* received, QORRti::DtBufferPlaceHolder* holder) {
  setHasTime(true);
  initDtRtiMsg(received, holder);
}
inline DtInteractionRoMsg::DtInteractionRoMsg(DtNetInteractionMsg const* received,
                                              QORRti::DtBufferPlaceHolder* holder) {
  initDtRtiMsg(received, holder);
}
inline DtInteractionTsoMsg::DtInteractionTsoMsg(DtNetInteractionTsoMsg const* received,
                                                QORRti::DtBufferPlaceHolder* holder) {
  setHasTime(true);
  initDtRtiMsg(received, holder);
}

// The blank constructors of the make functions: no bytes until set() writes them all.
inline DtUpdateRoMsg::DtUpdateRoMsg(DtValueMsgBlank) {}
inline DtUpdateTsoMsg::DtUpdateTsoMsg(DtValueMsgBlank) { setHasTime(true); }
inline DtInteractionRoMsg::DtInteractionRoMsg(DtValueMsgBlank) {}
inline DtInteractionTsoMsg::DtInteractionTsoMsg(DtValueMsgBlank) { setHasTime(true); }
