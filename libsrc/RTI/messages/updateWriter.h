#pragma once

// The build of the update messages of the send path: the object manager's attribute set read into value
// references and the message written from them in one call, compiled into the caller (no call per field, no
// layout chosen twice). The fills of DtUpdateRoMsg and DtUpdateTsoMsg are defined here.

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#include "VariableLengthDataImplementation.h"
#include "valueMsgWire.h"
#include "valueMsgs.h"

// A tag's bytes read as VariableLengthData::data and size give them (the record behind a non-empty one),
// without the two calls into the library on every update.
struct DtTagBytes {
  static QORApi::VariableLengthDataImplementation const* record(QORApi::VariableLengthData const& tag) {
    QORApi::VariableLengthDataImplementation const* impl;
    static_assert(sizeof(tag) == sizeof(impl), "a VariableLengthData is the pointer to its record");
    std::memcpy(&impl, static_cast<void const*>(&tag), sizeof impl);
    return impl;
  }
  static unsigned long size(QORApi::VariableLengthData const& tag) {
    auto const* r = record(tag);
    return r && r->myData ? r->mySize : 0;
  }
  static char const* data(QORApi::VariableLengthData const& tag) {
    auto const* r = record(tag);
    return r ? static_cast<char const*>(r->myData) : nullptr;
  }
};

template <bool Big, bool Channel, bool Net>
inline void DtUpdateRoMsg::fill(unsigned long objHandle, char const* name, unsigned long classHandle,
                                DtMsgValueRef const* values, std::size_t count, unsigned long channel,
                                QORApi::VariableLengthData const& tag) {
  using Form = DtValueWire::FixedForm<Big>;
  using Put = DtValueWire::FixedStores<Net>;
  unsigned long const nameLength = nameLengthOf(name) + 1;
  unsigned long const tagLength = DtTagBytes::size(tag);
  // Every offset once, then plain stores of every byte: this is the main road.
  unsigned long const tagAt = 32 + (Channel ? 4 : 0);
  unsigned long const nameAt = tagAt + tagLength;
  unsigned long const end = nameAt + nameLength;
  unsigned long const block = Form::up(end, Form::align);
  unsigned long blockBytes;
  bool const sound = Form::measure(block, values, count, 0xFFFFFFFFul, blockBytes);
  if (__builtin_expect(
          !sound | (objHandle > 0xFFFFFFFFul) | (classHandle > 0xFFFF) | (nameLength > 0xFF) | (tagLength > 0xFF), 0)) {
    refuseFields(objHandle, classHandle, nameLength, tagLength, 0xFF, 0, values, count);
  }
  char* b = layOutFresh(block + blockBytes, Channel ? DtDdmUpdateRoMsgKind : DtUpdateRoMsgKind, Put());
  Put::u32(b + 24, objHandle);
  Put::u16(b + 28, classHandle);
  b[30] = static_cast<char>(tagLength);
  b[31] = static_cast<char>(nameLength);
  if (Channel) Put::u32(b + 32, channel);
  if (tagLength) DtValueWire::copyField(b + tagAt, DtTagBytes::data(tag), tagLength);
  DtValueWire::copyField(b + nameAt, name ? name : "", nameLength);  // with its NUL
  Form::padTo(b, end);
  Form::template write<Net>(b, block, values, count);
}

inline void DtUpdateRoMsg::fillInline(unsigned long objHandle, char const* name, unsigned long classHandle,
                                      DtMsgValueRef const* values, std::size_t count, unsigned long channel,
                                      QORApi::VariableLengthData const& tag) {
  DT_VALUE_FILL_DISPATCH(myForm.bigForm(), theChannelIncluded, fill,
                         (objHandle, name, classHandle, values, count, channel, tag))
}

template <bool Big, bool Channel, bool Net>
inline void DtUpdateTsoMsg::fill(unsigned long objHandle, char const* name, unsigned long classHandle,
                                 DtMsgValueRef const* values, std::size_t count, unsigned long channel,
                                 unsigned long orderType, QORApi::LogicalTime const& time,
                                 QORApi::VariableLengthData const& tag, unsigned long serial) {
  using Form = DtValueWire::FixedForm<Big>;
  using Put = DtValueWire::FixedStores<Net>;
  unsigned long const nameLength = nameLengthOf(name) + 1;
  unsigned long const timeLength = time.encodedLength();
  unsigned long const tagLength = DtTagBytes::size(tag);
  unsigned long const timeAt = 40 + (Channel ? 4 : 0);
  unsigned long const tagAt = timeAt + timeLength;
  unsigned long const nameAt = tagAt + tagLength;
  unsigned long const end = nameAt + nameLength;
  unsigned long const block = Form::up(end, Form::align);
  unsigned long blockBytes;
  bool const sound = Form::measure(block, values, count, 0xFFFFFFFFul, blockBytes);
  if (__builtin_expect(!sound | (objHandle > 0xFFFFFFFFul) | (classHandle > 0xFFFF) | (nameLength > 0xFF) |
                           (tagLength > 0xFFFF) | (timeLength > 0xFFFF),
                       0)) {
    refuseFields(objHandle, classHandle, nameLength, tagLength, 0xFFFF, timeLength, values, count);
  }
  char* b = layOutFresh(block + blockBytes, Channel ? DtDdmUpdateTsoMsgKind : DtUpdateTsoMsgKind, Put());
  Put::u32(b + 24, objHandle);
  Put::u32(b + 28, serial);
  Put::u16(b + 32, timeLength);
  Put::u16(b + 34, classHandle);
  Put::u16(b + 36, tagLength);
  b[38] = static_cast<char>(orderType);
  b[39] = static_cast<char>(nameLength);
  if (Channel) Put::u32(b + 40, channel);
  if (timeLength) time.encode(b + timeAt, timeLength);
  if (tagLength) DtValueWire::copyField(b + tagAt, DtTagBytes::data(tag), tagLength);
  DtValueWire::copyField(b + nameAt, name ? name : "", nameLength);  // with its NUL
  Form::padTo(b, end);
  Form::template write<Net>(b, block, values, count);
}

inline void DtUpdateTsoMsg::fillInline(unsigned long objHandle, char const* name, unsigned long classHandle,
                                       DtMsgValueRef const* values, std::size_t count, unsigned long channel,
                                       unsigned long orderType, QORApi::LogicalTime const& time,
                                       QORApi::VariableLengthData const& tag, unsigned long serial) {
  DT_VALUE_FILL_DISPATCH(myForm.bigForm(), theChannelIncluded, fill,
                         (objHandle, name, classHandle, values, count, channel, orderType, time, tag, serial))
}

// The update messages of one sender (the object manager). Every update is written into a message the writer
// keeps from update to update (no message object per update); while that one is out (a send that builds
// another update before it is done) a pooled message is made. The layout of the last update of each kind is
// kept with it: an update of the same shape (value form, channel setting, byte order, name, tag and time
// sizes, the same attributes with the same value lengths) finds its pads and value heads in place and writes
// only the header, the fixed fields, the name, tag and time and the value bytes; another shape is laid out in
// full and its layout kept. The bytes are the same either way.
class DtUpdateWriter {
 public:
  DtUpdateWriter() : myRoSlot(new Slot), myTsoSlot(new Slot), myRo(*myRoSlot), myTso(*myTsoSlot) {}
  DtUpdateWriter(DtUpdateWriter const&) = delete;
  DtUpdateWriter& operator=(DtUpdateWriter const&) = delete;
  // A kept message still out (held by whoever took it over) outlives the writer: its slot goes with it.
  ~DtUpdateWriter() {
    release<KeptRo>(myRoSlot);
    release<KeptTso>(myTsoSlot);
  }

  // The update of these fields, time-stamped when a time is given; hand it back with done() once it is sent
  // (or delete it: a kept message deleted is laid out again by the next build). The set has size(),
  // getHandle(i), getValuePointer(i, length) and channel().
  template <class Set>
  __attribute__((always_inline)) DtUpdateMsg* build(Set const& set, unsigned long objHandle, char const* name,
                                                    unsigned long classHandle, unsigned long order,
                                                    QORApi::LogicalTime const* time,
                                                    QORApi::VariableLengthData const& tag, unsigned long serial) {
    // A set that holds its pairs as value references (the object manager's lists) is read in place.
    if constexpr (HasValueRefs<Set>::value) {
      if (DtMsgValueRef const* refs = set.valueRefs())
        return build(refs, set.valueRefCount(), set.valueRefChannel(), objHandle, name, classHandle, order, time, tag,
                     serial);
    }
    return buildFrom(set, objHandle, name, classHandle, order, time, tag, serial);
  }
  // The main road: an update of the kept shape is rewritten inline; anything else goes the full way.
  __attribute__((always_inline)) DtUpdateMsg* build(DtMsgValueRef const* values, std::size_t count,
                                                    unsigned long channel, unsigned long objHandle, char const* name,
                                                    unsigned long classHandle, unsigned long order,
                                                    QORApi::LogicalTime const* time,
                                                    QORApi::VariableLengthData const& tag, unsigned long serial) {
    if (time) return buildTso(values, count, channel, objHandle, name, classHandle, order, *time, tag, serial);
    Slot& s = myRo;
    unsigned long const nameLength = nameLengthOf(name), tagLength = DtTagBytes::size(tag);
    if (__builtin_expect(!reuse<KeptRo>(s, values, count, nameLength, tagLength, 0), 0))
      return buildRo(values, count, channel, objHandle, name, classHandle, tag);
    KeptRo& m = live<KeptRo>(s);
    if (netOrder(s))
      rewriteRoAs<true>(m, s, objHandle, name, nameLength, classHandle, values, count, channel, tag, tagLength);
    else
      rewriteRoAs<false>(m, s, objHandle, name, nameLength, classHandle, values, count, channel, tag, tagLength);
    s.state = theLaidOut | theOut;
    return &m;
  }
  // Whether the message is one the writer keeps (sent without handing it over; done() hands it back). Only a
  // live kept message has a slot's address: no message of the pool lies in a slot.
  bool kept(DtRtiMsg const* m) const {
    return m == static_cast<void const*>(myRo.storage) || m == static_cast<void const*>(myTso.storage);
  }
  // Ends the use of a message from build: a kept one is free for the next update, a pooled one is deleted.
  void done(DtUpdateMsg* m) {
    if (m == static_cast<void*>(myRo.storage))
      myRo.state &= ~theOut;
    else if (m == static_cast<void*>(myTso.storage))
      myTso.state &= ~theOut;
    else
      delete m;
  }

  // A pooled update message of these fields, the caller's to delete.
  static DtUpdateMsg* make(DtMsgValueRef const* values, std::size_t count, unsigned long channel,
                           unsigned long objHandle, char const* name, unsigned long classHandle, unsigned long order,
                           QORApi::LogicalTime const* time, QORApi::VariableLengthData const& tag,
                           unsigned long serial) {
    if (time) {
      std::unique_ptr<DtUpdateTsoMsg> m(new DtUpdateTsoMsg(DtValueMsgBlank{}));
      m->fillInline(objHandle, name, classHandle, values, count, channel, order, *time, tag, serial);
      return m.release();
    }
    std::unique_ptr<DtUpdateRoMsg> m(new DtUpdateRoMsg(DtValueMsgBlank{}));
    m->fillInline(objHandle, name, classHandle, values, count, channel, tag);
    return m.release();
  }

 private:
  // Any other set: its pairs read into references first.
  template <class Set>
  __attribute__((noinline)) DtUpdateMsg* buildFrom(Set const& set, unsigned long objHandle, char const* name,
                                                   unsigned long classHandle, unsigned long order,
                                                   QORApi::LogicalTime const* time,
                                                   QORApi::VariableLengthData const& tag, unsigned long serial) {
    DtMsgValueRefArray const refs(set.size(), [&set](std::size_t i, DtMsgValueRef& ref) {
      unsigned length = 0;
      ref.data = set.getValuePointer(static_cast<unsigned>(i), length);
      ref.handle = static_cast<unsigned long>(set.getHandle(static_cast<unsigned>(i)));
      ref.length = length;
    });
    return build(refs.data(), refs.size(), set.channel(), objHandle, name, classHandle, order, time, tag, serial);
  }
  // A receive-order update the kept layout does not fit: laid out in full (and its layout kept), or made in a
  // pooled message while the kept one is out.
  __attribute__((noinline)) DtUpdateMsg* buildRo(DtMsgValueRef const* values, std::size_t count, unsigned long channel,
                                                 unsigned long objHandle, char const* name, unsigned long classHandle,
                                                 QORApi::VariableLengthData const& tag) {
    if (myRo.state & theOut) return make(values, count, channel, objHandle, name, classHandle, 0, nullptr, tag, 0);
    DtUpdateRoMsg* m = kept<KeptRo>(myRo);
    myRo.state = 0;  // not laid out until the fill has written its layout
    fresh(*m);
    m->fillInline(objHandle, name, classHandle, values, count, channel, tag);
    remember(myRo, *m, values, count, 32, nameLengthOf(name), DtTagBytes::size(tag), 0);
    myRo.state |= theOut;
    return m;
  }
  __attribute__((noinline)) DtUpdateMsg* buildTso(DtMsgValueRef const* values, std::size_t count, unsigned long channel,
                                                  unsigned long objHandle, char const* name, unsigned long classHandle,
                                                  unsigned long order, QORApi::LogicalTime const& time,
                                                  QORApi::VariableLengthData const& tag, unsigned long serial) {
    Slot& s = myTso;
    if (s.state & theOut) return make(values, count, channel, objHandle, name, classHandle, order, &time, tag, serial);
    unsigned long const nameLength = nameLengthOf(name), tagLength = DtTagBytes::size(tag);
    unsigned long const timeLength = time.encodedLength();
    if (reuse<KeptTso>(s, values, count, nameLength, tagLength, timeLength)) {
      KeptTso& m = live<KeptTso>(s);
      if (netOrder(s))
        rewriteTsoAs<true>(m, s, objHandle, name, classHandle, values, count, channel, order, time, timeLength, tag,
                           serial);
      else
        rewriteTsoAs<false>(m, s, objHandle, name, classHandle, values, count, channel, order, time, timeLength, tag,
                            serial);
      s.state = theLaidOut | theOut;
      return &m;
    }
    DtUpdateTsoMsg* m = kept<KeptTso>(s);
    s.state = 0;  // not laid out until the fill has written its layout
    fresh(*m);
    m->fillInline(objHandle, name, classHandle, values, count, channel, order, time, tag, serial);
    remember(s, *m, values, count, 40, nameLength, tagLength, timeLength);
    s.state |= theOut;
    return m;
  }
  template <class Set, class = void>
  struct HasValueRefs : std::false_type {};
  template <class Set>
  struct HasValueRefs<Set, std::void_t<decltype(std::declval<Set const&>().valueRefs()),
                                       decltype(std::declval<Set const&>().valueRefChannel())>> : std::true_type {};
  static constexpr unsigned char theLaidOut = 1, theOut = 2;
  // The layouts kept: the attributes of at most this many values.
  static constexpr std::size_t theKeptValues = 16;
  // The storage of a kept message (first, so that the message's address is the slot's) and its layout.
  struct Slot {
    alignas(16) unsigned char storage[sizeof(DtUpdateTsoMsg) + 64];
    bool alive = false;   // a message lives in the storage
    bool orphan = false;  // the writer is gone: the message's deletion frees the slot
    // theLaidOut: the layout below is the message's; theOut: built and not yet done. One byte, so that the
    // main road tests both at once.
    unsigned char state = 0;
    // The shape of the bytes in the storage.
    unsigned switches = 0;  // switchesNow() when laid out
    char const* bytes = nullptr;
    unsigned char header[DtRtiMsgHeaderSize];  // as a new message has it
    unsigned long size = 0, nameLength = 0, tagLength = 0, timeLength = 0;
    std::size_t count = 0;
    unsigned long handles[theKeptValues];
    unsigned long lengths[theKeptValues];
    unsigned long offsets[theKeptValues];
  };
  // A kept message tells its writer when it is deleted; its storage is the writer's.
  template <class Base>
  struct Kept : Base {
    explicit Kept(Slot* slot) : Base(DtValueMsgBlank{}), mySlot(slot) {}
    ~Kept() override {
      mySlot->alive = false;
      mySlot->state = 0;
    }
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void* where, std::size_t) noexcept {
      Slot* slot = reinterpret_cast<Slot*>(where);
      if (slot->orphan) delete slot;
    }
    Slot* mySlot;
  };
  template <class K>
  static void release(Slot* slot) {
    if (slot->alive && (slot->state & theOut)) {
      slot->orphan = true;
      return;
    }
    if (slot->alive) std::launder(reinterpret_cast<K*>(slot->storage))->~K();
    delete slot;
  }
  using KeptRo = Kept<DtUpdateRoMsg>;
  using KeptTso = Kept<DtUpdateTsoMsg>;
  static_assert(sizeof(KeptTso) <= sizeof(Slot::storage) && sizeof(KeptRo) <= sizeof(Slot::storage),
                "kept message storage");

  static_assert(std::is_standard_layout<Slot>::value, "a slot starts with its storage");
  template <class K>
  static K* kept(Slot& slot) {
    if (__builtin_expect(!slot.alive, 0)) {
      new (static_cast<void*>(slot.storage)) K(&slot);
      slot.alive = true;
      slot.state &= ~theLaidOut;
    }
    return std::launder(reinterpret_cast<K*>(slot.storage));
  }
  static unsigned long nameLengthOf(char const* name) { return DtValueMsg::nameLengthOf(name) + 1; }

  // The message living in a slot, found by its place (no load of its address).
  template <class K>
  __attribute__((always_inline)) static K& live(Slot& s) {
    return *std::launder(reinterpret_cast<K*>(s.storage));
  }
  // Whether the kept message of kind K is free and its bytes have the layout these fields take (a layout is
  // kept only while its message lives; the receive-order slot keeps no time).
  template <class K>
  __attribute__((always_inline)) static bool reuse(Slot& s, DtMsgValueRef const* values, std::size_t count,
                                                   unsigned long nameLength, unsigned long tagLength,
                                                   unsigned long timeLength) {
    constexpr bool timed = std::is_same<K, KeptTso>::value;
    if (s.state != theLaidOut || count != s.count || nameLength != s.nameLength || tagLength != s.tagLength ||
        (timed && timeLength != s.timeLength) || reinterpret_cast<char const*>(live<K>(s).myNetRep) != s.bytes ||
        s.switches != switchesNow())
      return false;
    for (std::size_t i = 0; i < count; ++i)
      if ((values[i].handle != s.handles[i]) | (values[i].length != s.lengths[i])) return false;
    return true;
  }
  // The process-wide switches a layout follows: value form, channel field, byte order.
  static unsigned switchesNow() {
    return (DtRtiMsg::use32BitsForValueSize() ? 1u : 0u) | (DtUpdateMsg::channelIncluded() ? 2u : 0u) |
           (QORRti::DtNetworkByteOrdering() == QORRti::DtByteOrderNetwork ? 4u : 0u);
  }
  // The channel field and the byte order of a kept layout, as its switches say.
  static bool channelField(Slot const& s) { return (s.switches & 2u) != 0; }
  static bool netOrder(Slot const& s) { return (s.switches & 4u) != 0; }
  // Keeps the handles, lengths and offsets of the values as the fill places them behind the fields ending at
  // end; the end of the block.
  template <bool Big>
  static unsigned long rememberValues(Slot& s, DtMsgValueRef const* values, std::size_t count, unsigned long end) {
    using Form = DtValueWire::FixedForm<Big>;
    unsigned long pos = Form::up(end, Form::align) + Form::countWidth;
    for (std::size_t i = 0; i < count; ++i) {
      unsigned long const length = values[i].length;
      pos = Form::valueAt(Form::up(pos, Form::align) + Form::headWidth, length);
      s.handles[i] = values[i].handle;
      s.lengths[i] = length;
      s.offsets[i] = pos;
      pos += length;
    }
    return pos;
  }
  // Keeps the layout the fill just wrote.
  static void remember(Slot& s, DtValueMsg const& m, DtMsgValueRef const* values, std::size_t count,
                       unsigned long fixed, unsigned long nameLength, unsigned long tagLength,
                       unsigned long timeLength) {
    s.state &= ~theLaidOut;
    if (count > theKeptValues) return;
    bool const channel = DtUpdateMsg::channelIncluded();
    unsigned long const end = fixed + (channel ? 4 : 0) + timeLength + tagLength + nameLength;
    unsigned long const pos =
        m.myForm.bigForm() ? rememberValues<true>(s, values, count, end) : rememberValues<false>(s, values, count, end);
    if (pos != static_cast<unsigned long>(m.myLength)) return;  // not the layout the fill wrote
    s.count = count;
    s.nameLength = nameLength;
    s.tagLength = tagLength;
    s.timeLength = timeLength;
    s.size = pos;
    s.bytes = reinterpret_cast<char const*>(m.myNetRep);
    std::memcpy(s.header, s.bytes, DtRtiMsgHeaderSize);
    s.switches = switchesNow();
    s.state |= theLaidOut;
  }
  // A kept message made like a new one for a full layout: no header words kept from its last send.
  static void fresh(DtValueMsg& m) {
    freshMembers(m);
    m.myLength = 0;
    m.myForm = DtMsgValueBlock(DtRtiMsg::use32BitsForValueSize());  // the form now, as a new message takes it
  }
  // The members a sent message may have left, as a new message has them.
  static void freshMembers(DtValueMsg& m) {
    m.myTransportType = 0;
    m.mySerialNumber = 0;
    m.myServiceCallNumber = 0;
    m.myTriggerMessageNumber = 0;
  }
  // The kept bytes made the message of the kept layout again: its length, a new message's header and members,
  // no cached tag or time. The pads and value heads behind are in place.
  __attribute__((always_inline)) static char* relay(DtValueMsg& m, Slot const& s) {
    freshMembers(m);
    m.myLength = m.mySize = static_cast<int>(s.size);
    char* b = reinterpret_cast<char*>(m.myNetRep);
    std::memcpy(b, s.header, DtRtiMsgHeaderSize);
    // No cached tag or time after a send as a rule: one test for the three.
    std::uintptr_t const cached = reinterpret_cast<std::uintptr_t>(m.myTag.get()) |
                                  reinterpret_cast<std::uintptr_t>(m.myTime.get()) |
                                  reinterpret_cast<std::uintptr_t>(m.myPending.get());
    if (__builtin_expect(cached != 0, 0)) {
      m.myTag.reset();
      m.myTime.reset();
      m.myPending.reset();
    }
    return b;
  }
  template <bool Net>
  __attribute__((always_inline)) static void rewriteRoAs(DtUpdateRoMsg& m, Slot const& s, unsigned long objHandle,
                                                         char const* name, unsigned long nameLength,
                                                         unsigned long classHandle, DtMsgValueRef const* values,
                                                         std::size_t count, unsigned long channel,
                                                         QORApi::VariableLengthData const& tag,
                                                         unsigned long tagLength) {
    using Put = DtValueWire::FixedStores<Net>;
    if (__builtin_expect((objHandle > 0xFFFFFFFFul) | (classHandle > 0xFFFF), 0))
      m.refuseFields(objHandle, classHandle, nameLength, tagLength, 0xFF, 0, values, count);
    char* b = relay(m, s);
    Put::u32(b + 24, objHandle);
    Put::u16(b + 28, classHandle);
    unsigned long const tagAt = 32 + (channelField(s) ? 4 : 0);
    if (channelField(s)) Put::u32(b + 32, channel);
    if (tagLength) DtValueWire::copyField(b + tagAt, DtTagBytes::data(tag), tagLength);
    DtValueWire::copyField(b + tagAt + tagLength, name ? name : "", nameLength);
    for (std::size_t i = 0; i < count; ++i) DtValueWire::copyValue(b + s.offsets[i], values[i].data, values[i].length);
  }
  template <bool Net>
  __attribute__((always_inline)) static void rewriteTsoAs(DtUpdateTsoMsg& m, Slot const& s, unsigned long objHandle,
                                                          char const* name, unsigned long classHandle,
                                                          DtMsgValueRef const* values, std::size_t count,
                                                          unsigned long channel, unsigned long order,
                                                          QORApi::LogicalTime const& time, unsigned long timeLength,
                                                          QORApi::VariableLengthData const& tag, unsigned long serial) {
    using Put = DtValueWire::FixedStores<Net>;
    if (__builtin_expect((objHandle > 0xFFFFFFFFul) | (classHandle > 0xFFFF), 0))
      m.refuseFields(objHandle, classHandle, s.nameLength, s.tagLength, 0xFFFF, timeLength, values, count);
    char* b = relay(m, s);
    Put::u32(b + 24, objHandle);
    Put::u32(b + 28, serial);
    Put::u16(b + 34, classHandle);
    b[38] = static_cast<char>(order);
    unsigned long const timeAt = 40 + (channelField(s) ? 4 : 0);
    if (channelField(s)) Put::u32(b + 40, channel);
    if (timeLength) time.encode(b + timeAt, timeLength);
    if (s.tagLength) DtValueWire::copyField(b + timeAt + timeLength, DtTagBytes::data(tag), s.tagLength);
    DtValueWire::copyField(b + timeAt + timeLength + s.tagLength, name ? name : "", s.nameLength);
    for (std::size_t i = 0; i < count; ++i) DtValueWire::copyValue(b + s.offsets[i], values[i].data, values[i].length);
  }
  Slot* myRoSlot;
  Slot* myTsoSlot;
  Slot& myRo;
  Slot& myTso;
};
