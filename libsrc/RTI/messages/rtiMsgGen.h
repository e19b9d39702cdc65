#pragma once

#include "lrcGeneration.h"

// Turns the rows of the message table (rtiMsgTable.h) into message classes. Nothing here knows any one
// message: change a layout in the table, not here.

#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "msgCallbackMgr.h"
#include "rtiTableMsg.h"

// Object flags of a message class.
enum DtMsgClassFlags {
  DtMsgPlain = 0,
  DtMsgConstrained = 1,  // isConstrained()
  DtMsgDuringSave = 2,   // isAllowedDuringSave(): delivered while a save or restore runs
  DtMsgTimed = 4,        // hasTime()
  DtMsgMomTable = 8      // addCallback and removeCallback take a fourth argument: the flag that chooses the MOM table
};

// Registers a handler for one kind with a connection manager (its ordinary or MOM table), kept with the invoker
// of its message class.
template <class Mgr, class Msg>
void DtMsgAddCallback(Mgr* mgr, DtRtiMsgKind kind, void (*fn)(Msg const&, void*), void* data, bool mom) {
  mgr->addMsgCallback(kind, DtMsgHandler<DtRtiMsg>::typed(fn), data, mom);
}
template <class Mgr, class Msg>
void DtMsgRemoveCallback(Mgr* mgr, DtRtiMsgKind kind, void (*fn)(Msg const&, void*), void* data, bool mom) {
  mgr->removeMsgCallback(kind, DtMsgHandler<DtRtiMsg>::typed(fn), data, mom);
}

// Value constructors: the values of set(), then the buffer place holder.
template <class... A>
QORRti::DtBufferPlaceHolder* DtMsgLastHolder(A const&... args) {
  auto last = std::get<sizeof...(A) - 1>(std::forward_as_tuple(args...));
  static_assert(std::is_convertible<decltype(last), QORRti::DtBufferPlaceHolder*>::value,
                "a value constructor takes the buffer place holder last");
  return last;
}
template <class Msg, class Tuple, std::size_t... I>
void DtMsgSetFromTuple(Msg& msg, Tuple const& values, std::index_sequence<I...>) {
  msg.set(std::get<I>(values)...);
}
template <class Msg, class... A>
void DtMsgSetButLast(Msg& msg, A const&... args) {
  DtMsgSetFromTuple(msg, std::forward_as_tuple(args...), std::make_index_sequence<sizeof...(A) - 1>());
}
// Whether Msg has a set() for all the arguments but the last (the value constructor is for those classes only).
template <class Msg, class Tuple, class Seq, class = void>
struct DtMsgSetsFrom : std::false_type {};
template <class Msg, class Tuple, std::size_t... I>
struct DtMsgSetsFrom<Msg, Tuple, std::index_sequence<I...>,
                     std::void_t<decltype(std::declval<Msg&>().set(
                         std::declval<std::tuple_element_t<I, Tuple> const&>()...))>> : std::true_type {};
template <class Msg, class... A>
constexpr bool DtMsgSetsFromButLast =
    DtMsgSetsFrom<Msg, std::tuple<A...>, std::make_index_sequence<sizeof...(A) - 1>>::value;

// --- Row dispatch: every layout row is ROWKIND(args...); each generator mode picks its expansion.
#define DT_MSG_ROW_FENUM(kind, ...) DT_FENUM_##kind(__VA_ARGS__)
#define DT_MSG_ROW_AENUM(kind, ...) DT_AENUM_##kind(__VA_ARGS__)
#define DT_MSG_ROW_ACCESS(kind, ...) DT_ACCESS_##kind(__VA_ARGS__)
#define DT_MSG_ROW_FDEF(kind, ...) DT_FDEF_##kind(__VA_ARGS__)
#define DT_MSG_ROW_ADEF(kind, ...) DT_ADEF_##kind(__VA_ARGS__)
#define DT_MSG_ROW_MIN(kind, ...) DT_MIN_##kind(__VA_ARGS__)
#define DT_MSG_ROW_AT(kind, ...) DT_AT_##kind(__VA_ARGS__)

// SIZE(minimum size, offset of the first variable area)
#define DT_FENUM_SIZE(min, at)
#define DT_AENUM_SIZE(min, at)
#define DT_ACCESS_SIZE(min, at)
#define DT_FDEF_SIZE(min, at)
#define DT_ADEF_SIZE(min, at)
#define DT_MIN_SIZE(min, at) min
#define DT_AT_SIZE(min, at) at

// FIELD(wire, getter, setter, offset, label): an unsigned integer; a wider value keeps its low bits.
#define DT_FENUM_FIELD(wire, g, s, off, label) f_##g,
#define DT_AENUM_FIELD(wire, g, s, off, label)
#define DT_ACCESS_FIELD(wire, g, s, off, label)         \
  unsigned long g() const { return fieldValue(f_##g); } \
  void s(unsigned long value) { setFieldValue(f_##g, value); }
#define DT_FDEF_FIELD(wire, g, s, off, label) {#g, DtMsgWire::wire, off, 0, label},
#define DT_ADEF_FIELD(wire, g, s, off, label)
#define DT_MIN_FIELD(...)
#define DT_AT_FIELD(...)

// HANDLE(wire, getter, setter, offset, label): like FIELD, but a value too wide for the field is refused: its low
// bits would name another class to the receiver (issue 38: handles are never truncated into another's).
#define DT_FENUM_HANDLE(wire, g, s, off, label) f_##g,
#define DT_AENUM_HANDLE(wire, g, s, off, label)
#define DT_ACCESS_HANDLE(wire, g, s, off, label)        \
  unsigned long g() const { return fieldValue(f_##g); } \
  void s(unsigned long value) {                         \
    DtMsgCheckFits(#g, value, fieldMax(f_##g));         \
    setFieldValue(f_##g, value);                        \
  }
#define DT_FDEF_HANDLE(wire, g, s, off, label) {#g, DtMsgWire::wire, off, 0, label},
#define DT_ADEF_HANDLE(...)
#define DT_MIN_HANDLE(...)
#define DT_AT_HANDLE(...)

// INT(getter, setter, offset, label): a signed 32-bit integer.
#define DT_FENUM_INT(g, s, off, label) f_##g,
#define DT_AENUM_INT(g, s, off, label)
#define DT_ACCESS_INT(g, s, off, label)                               \
  int g() const { return static_cast<int>(signedFieldValue(f_##g)); } \
  void s(int value) { setFieldValue(f_##g, static_cast<unsigned int>(value)); }
#define DT_FDEF_INT(g, s, off, label) {#g, DtMsgWire::I32, off, 0, label},
#define DT_ADEF_INT(...)
#define DT_MIN_INT(...)
#define DT_AT_INT(...)

// BOOL(getter, setter, offset, label): one byte, 0 or 1; any other value reads as true.
#define DT_FENUM_BOOL(g, s, off, label) f_##g,
#define DT_AENUM_BOOL(g, s, off, label)
#define DT_ACCESS_BOOL(g, s, off, label)            \
  bool g() const { return fieldValue(f_##g) != 0; } \
  void s(bool on) { setFieldValue(f_##g, on ? 1 : 0); }
#define DT_FDEF_BOOL(g, s, off, label) {#g, DtMsgWire::U8, off, 0, label, true},
#define DT_ADEF_BOOL(...)
#define DT_MIN_BOOL(...)
#define DT_AT_BOOL(...)

// NAME64(getter, setter, offset, label): 64 bytes, at most 63 characters, NUL-padded.
#define DT_FENUM_NAME64(g, s, off, label) f_##g,
#define DT_AENUM_NAME64(g, s, off, label)
#define DT_ACCESS_NAME64(g, s, off, label)                \
  QORRti::DtString g() const { return fixedName(f_##g); } \
  void s(QORRti::DtString const& name) { setFixedName(f_##g, name); }
#define DT_FDEF_NAME64(g, s, off, label) {#g, DtMsgWire::Name64, off, 0, label},
#define DT_ADEF_NAME64(...)
#define DT_MIN_NAME64(...)
#define DT_AT_NAME64(...)

// ADDR(getter, setter, offset of the 16 address bytes, offset of the 32-bit family, label)
#define DT_FENUM_ADDR(g, s, off, fam, label) f_##g,
#define DT_AENUM_ADDR(g, s, off, fam, label)
#define DT_ACCESS_ADDR(g, s, off, fam, label)                  \
  QORRti::DtInetAddr g() const { return addressField(f_##g); } \
  void s(QORRti::DtInetAddr const& addr) { setAddressField(f_##g, addr); }
#define DT_FDEF_ADDR(g, s, off, fam, label) {#g, DtMsgWire::Addr, off, fam, label},
#define DT_ADEF_ADDR(...)
#define DT_MIN_ADDR(...)
#define DT_AT_ADDR(...)

// STR(getter, setter, pointer, size field getter, label): counted string, size = length + 1.
#define DT_FENUM_STR(...)
#define DT_AENUM_STR(g, s, ptr, size, label) a_##g,
#define DT_ACCESS_STR(g, s, ptr, size, label)                          \
  QORRti::DtString g() const { return areaString(a_##g); }             \
  void s(QORRti::DtString const& text) { setAreaString(a_##g, text); } \
  char* ptr() { return areaPtr(a_##g); }                               \
  char const* ptr() const { return areaPtr(a_##g); }
#define DT_FDEF_STR(...)
#define DT_ADEF_STR(g, s, ptr, size, label) {#g, DtMsgAreaRule::Str, f_##size, -1, 0, label},
#define DT_MIN_STR(...)
#define DT_AT_STR(...)

// NAMES(getter, setter, pointer, count field getter, total size field getter, label)
#define DT_FENUM_NAMES(...)
#define DT_AENUM_NAMES(g, s, ptr, count, total, label) a_##g,
#define DT_ACCESS_NAMES(g, s, ptr, count, total, label)                              \
  void g(std::vector<QORRti::DtString>& names) const { areaNames(a_##g, names); }    \
  void s(std::vector<QORRti::DtString> const& names) { setAreaNames(a_##g, names); } \
  char* ptr() { return areaPtr(a_##g); }                                             \
  char const* ptr() const { return areaPtr(a_##g); }
#define DT_FDEF_NAMES(...)
#define DT_ADEF_NAMES(g, s, ptr, count, total, label) {#g, DtMsgAreaRule::Names, f_##total, f_##count, 0, label},
#define DT_MIN_NAMES(...)
#define DT_AT_NAMES(...)

// U32S(getter, setter, pointer, count field getter, label): a list of 32-bit values.
#define DT_FENUM_U32S(...)
#define DT_AENUM_U32S(g, s, ptr, count, label) a_##g,
#define DT_ACCESS_U32S(g, s, ptr, count, label)                                   \
  void g(std::vector<unsigned int>& values) const { areaU32s(a_##g, values); }    \
  void s(std::vector<unsigned int> const& values) { setAreaU32s(a_##g, values); } \
  char* ptr() { return areaPtr(a_##g); }                                          \
  char const* ptr() const { return areaPtr(a_##g); }
#define DT_FDEF_U32S(...)
#define DT_ADEF_U32S(g, s, ptr, count, label) {#g, DtMsgAreaRule::U32s, -1, f_##count, 0, label},
#define DT_MIN_U32S(...)
#define DT_AT_U32S(...)

// ITEMS(pointer, count field getter, element size, label): fixed-size records read by hand-written code.
#define DT_FENUM_ITEMS(...)
#define DT_AENUM_ITEMS(ptr, count, element, label) a_##ptr,
#define DT_ACCESS_ITEMS(ptr, count, element, label) \
  char* ptr() { return areaPtr(a_##ptr); }          \
  char const* ptr() const { return areaPtr(a_##ptr); }
#define DT_FDEF_ITEMS(...)
#define DT_ADEF_ITEMS(ptr, count, element, label) {#ptr, DtMsgAreaRule::Items, -1, f_##count, element, label},
#define DT_MIN_ITEMS(...)
#define DT_AT_ITEMS(...)

// BYTES(pointer, size field getter, label): opaque bytes (an encoded time, a tag, a file block).
#define DT_FENUM_BYTES(...)
#define DT_AENUM_BYTES(ptr, size, label) a_##ptr,
#define DT_ACCESS_BYTES(ptr, size, label)  \
  char* ptr() { return areaPtr(a_##ptr); } \
  char const* ptr() const { return areaPtr(a_##ptr); }
#define DT_FDEF_BYTES(...)
#define DT_ADEF_BYTES(ptr, size, label) {#ptr, DtMsgAreaRule::Bytes, f_##size, -1, 0, label},
#define DT_MIN_BYTES(...)
#define DT_AT_BYTES(...)

// DEBUGBYTES(pointer, size field getter, label): BYTES whose dump is printed at the debug level only.
#define DT_FENUM_DEBUGBYTES(...)
#define DT_AENUM_DEBUGBYTES(ptr, size, label) DT_AENUM_BYTES(ptr, size, label)
#define DT_ACCESS_DEBUGBYTES(ptr, size, label) DT_ACCESS_BYTES(ptr, size, label)
#define DT_FDEF_DEBUGBYTES(...)
#define DT_ADEF_DEBUGBYTES(ptr, size, label) {#ptr, DtMsgAreaRule::Bytes, f_##size, -1, 0, label, true},
#define DT_MIN_DEBUGBYTES(...)
#define DT_AT_DEBUGBYTES(...)

// FIXED(pointer, bytes): a fixed run of bytes behind the variable areas.
#define DT_FENUM_FIXED(...)
#define DT_AENUM_FIXED(ptr, n) a_##ptr,
#define DT_ACCESS_FIXED(ptr, n)            \
  char* ptr() { return areaPtr(a_##ptr); } \
  char const* ptr() const { return areaPtr(a_##ptr); }
#define DT_FDEF_FIXED(...)
#define DT_ADEF_FIXED(ptr, n) {#ptr, DtMsgAreaRule::Fixed, -1, -1, n, nullptr},
#define DT_MIN_FIXED(...)
#define DT_AT_FIXED(...)

// REST(pointer, label): the bytes up to the end of the message.
#define DT_FENUM_REST(...)
#define DT_AENUM_REST(ptr, label) a_##ptr,
#define DT_ACCESS_REST(ptr, label)         \
  char* ptr() { return areaPtr(a_##ptr); } \
  char const* ptr() const { return areaPtr(a_##ptr); }
#define DT_FDEF_REST(...)
#define DT_ADEF_REST(ptr, label) {#ptr, DtMsgAreaRule::Rest, -1, -1, 0, label},
#define DT_MIN_REST(...)
#define DT_AT_REST(...)

// ATTRS(getter, setter, offset, label): the 44-byte attribute handle set block.
#define DT_FENUM_ATTRS(g, s, off, label) f_##g,
#define DT_AENUM_ATTRS(...)
#define DT_ACCESS_ATTRS(g, s, off, label)                                                 \
  void g(std::vector<unsigned long>& handles) const { attrHandlesField(f_##g, handles); } \
  template <class Set>                                                                    \
  void s(Set const& handles) {                                                            \
    setAttrHandlesField(f_##g, DtMsgHandles(handles));                                    \
  }
#define DT_FDEF_ATTRS(g, s, off, label) {#g, DtMsgWire::AttrSet, off, 0, label},
#define DT_ADEF_ATTRS(...)
#define DT_MIN_ATTRS(...)
#define DT_AT_ATTRS(...)

// TIME(getter, setter, pointer, size field, field size, alignment, label): an encoded logical time, decoded through
// the federation's time factory and cached; the field size is the area's length, padding included.
#define DT_FENUM_TIME(...)
#define DT_AENUM_TIME(g, s, ptr, size, fieldSize, align, label) a_##ptr,
#define DT_ACCESS_TIME(g, s, ptr, size, fieldSize, align, label)                                           \
  QORApi::LogicalTime const* g(DtLogicalTimeFactory* factory) const { return areaTime(a_##ptr, factory); } \
  void s(QORApi::LogicalTime const& time) { setAreaTime(a_##ptr, time); }                                  \
  char* ptr() { return areaPtr(a_##ptr); }                                                                 \
  char const* ptr() const { return areaPtr(a_##ptr); }                                                     \
  /* the area: the encoded length rounded up to the alignment, 0 when absent */                            \
  unsigned long fieldSize() const { return areaSize(a_##ptr); }
#define DT_FDEF_TIME(...)
#define DT_ADEF_TIME(g, s, ptr, size, fieldSize, align, label) {#ptr, DtMsgAreaRule::Bytes, f_##size, -1, align, label},
#define DT_MIN_TIME(...)
#define DT_AT_TIME(...)
// TIMELOW: a TIME whose area length is read from the low `bits` bits of its size field only.
#define DT_FENUM_TIMELOW(...)
#define DT_AENUM_TIMELOW(g, s, ptr, size, fieldSize, align, bits, label) a_##ptr,
#define DT_ACCESS_TIMELOW(g, s, ptr, size, fieldSize, align, bits, label) \
  DT_ACCESS_TIME(g, s, ptr, size, fieldSize, align, label)
#define DT_FDEF_TIMELOW(...)
#define DT_ADEF_TIMELOW(g, s, ptr, size, fieldSize, align, bits, label) \
  {#ptr, DtMsgAreaRule::Bytes, f_##size, -1, align, label, false, bits},
#define DT_MIN_TIMELOW(...)
#define DT_AT_TIMELOW(...)
// TIMEI: a TIME whose absence (size 0) reads as the factory's initial time, made once and cached.
#define DT_FENUM_TIMEI(...)
#define DT_AENUM_TIMEI(g, s, ptr, size, fieldSize, align, label) a_##ptr,
#define DT_ACCESS_TIMEI(g, s, ptr, size, fieldSize, align, label)                                                \
  QORApi::LogicalTime const* g(DtLogicalTimeFactory* factory) const { return areaTime(a_##ptr, factory, true); } \
  void s(QORApi::LogicalTime const& time) { setAreaTime(a_##ptr, time); }                                        \
  char* ptr() { return areaPtr(a_##ptr); }                                                                       \
  char const* ptr() const { return areaPtr(a_##ptr); }                                                           \
  /* the area: the encoded length rounded up to the alignment, 0 when absent */                                  \
  unsigned long fieldSize() const { return areaSize(a_##ptr); }
#define DT_FDEF_TIMEI(...)
#define DT_ADEF_TIMEI(g, s, ptr, size, fieldSize, align, label) {#ptr, DtMsgAreaRule::Bytes, f_##size, -1, align, label},
#define DT_MIN_TIMEI(...)
#define DT_AT_TIMEI(...)

// INTERVAL(getter, setter, pointer, size field, field size, alignment, label): an encoded time interval.
#define DT_FENUM_INTERVAL(...)
#define DT_AENUM_INTERVAL(g, s, ptr, size, fieldSize, align, label) a_##ptr,
#define DT_ACCESS_INTERVAL(g, s, ptr, size, fieldSize, align, label)                          \
  /* decoded once and kept by the message until the area is written again */                 \
  QORApi::LogicalTimeInterval const* g(DtLogicalTimeFactory* factory) const {                 \
    return areaInterval(a_##ptr, factory);                                                    \
  }                                                                                           \
  void s(QORApi::LogicalTimeInterval const& interval) { setAreaInterval(a_##ptr, interval); } \
  char* ptr() { return areaPtr(a_##ptr); }                                                    \
  char const* ptr() const { return areaPtr(a_##ptr); }                                        \
  /* the area: the encoded length rounded up to the alignment, 0 when absent */               \
  unsigned long fieldSize() const { return areaSize(a_##ptr); }
#define DT_FDEF_INTERVAL(...)
#define DT_ADEF_INTERVAL(g, s, ptr, size, fieldSize, align, label) {#ptr, DtMsgAreaRule::Bytes, f_##size, -1, align, label},
#define DT_MIN_INTERVAL(...)
#define DT_AT_INTERVAL(...)

// TAG(getter, setter, pointer, size field, alignment, label): the user-supplied tag.
#define DT_FENUM_TAG(...)
#define DT_AENUM_TAG(g, s, ptr, size, align, label) a_##ptr,
#define DT_ACCESS_TAG(g, s, ptr, size, align, label)                            \
  QORApi::VariableLengthData const& g() const { return areaTag(a_##ptr); }    \
  void s(QORApi::VariableLengthData const& tag) { setAreaTag(a_##ptr, tag); } \
  char* ptr() { return areaPtr(a_##ptr); }                                      \
  char const* ptr() const { return areaPtr(a_##ptr); }
#define DT_FDEF_TAG(...)
#define DT_ADEF_TAG(g, s, ptr, size, align, label) {#ptr, DtMsgAreaRule::Bytes, f_##size, -1, align, label},
#define DT_MIN_TAG(...)
#define DT_AT_TAG(...)

// BASETAG(pointer, size field, alignment, label): a TAG whose getter and setter belong to the family base
// (DtDeleteMsg); the row gives the base its area.
#define DT_FENUM_BASETAG(...)
#define DT_AENUM_BASETAG(ptr, size, align, label) a_##ptr,
#define DT_ACCESS_BASETAG(ptr, size, align, label)              \
  char* ptr() override { return areaPtr(a_##ptr); }             \
  char const* ptr() const override { return areaPtr(a_##ptr); } \
  int tagArea() const override { return a_##ptr; }
#define DT_FDEF_BASETAG(...)
#define DT_ADEF_BASETAG(ptr, size, align, label) {#ptr, DtMsgAreaRule::Bytes, f_##size, -1, align, label},
#define DT_MIN_BASETAG(...)
#define DT_AT_BASETAG(...)

// LABEL(getter, setter, pointer, size field, label): characters without NUL, size field = length + 1. The getter
// gives the message's own NUL-terminated copy, made on first use and dropped by the setter; null without a label.
#define DT_FENUM_LABEL(...)
#define DT_AENUM_LABEL(g, s, ptr, size, label) a_##g,
#define DT_ACCESS_LABEL(g, s, ptr, size, label)                                     \
  char const* g() const { return areaLabelCopy(a_##g, myLabelCopy, false); }        \
  void s(char const* text) {                                                        \
    myLabelCopy.reset();                                                            \
    setAreaLabel(a_##g, text);                                                      \
  }                                                                                 \
  char* ptr() { return areaPtr(a_##g); }                                            \
  char const* ptr() const { return areaPtr(a_##g); }                                \
                                                                                    \
 private:                                                                           \
  mutable std::unique_ptr<char[]> myLabelCopy;                                      \
                                                                                    \
 public:
#define DT_FDEF_LABEL(...)
#define DT_ADEF_LABEL(g, s, ptr, size, label) {#g, DtMsgAreaRule::Label, f_##size, -1, 0, label},
#define DT_MIN_LABEL(...)
#define DT_AT_LABEL(...)

// LABELZ(getter, setter, pointer, size field, label): a label with its NUL, size field = length + 1 (a counted
// string). The getter gives the message's own copy as LABEL does, the empty string without a label; a null label
// leaves no field (size 0).
#define DT_FENUM_LABELZ(...)
#define DT_AENUM_LABELZ(g, s, ptr, size, label) a_##g,
#define DT_ACCESS_LABELZ(g, s, ptr, size, label)                                    \
  char const* g() const { return areaLabelCopy(a_##g, myLabelCopy, true); }         \
  void s(char const* text) {                                                        \
    myLabelCopy.reset();                                                            \
    if (text)                                                                       \
      setAreaString(a_##g, QORRti::DtString(text));                                 \
    else                                                                            \
      resizeArea(a_##g, 0);                                                         \
  }                                                                                 \
  char* ptr() { return areaPtr(a_##g); }                                            \
  char const* ptr() const { return areaPtr(a_##g); }                                \
                                                                                    \
 private:                                                                           \
  mutable std::unique_ptr<char[]> myLabelCopy;                                      \
                                                                                    \
 public:
#define DT_FDEF_LABELZ(...)
#define DT_ADEF_LABELZ(g, s, ptr, size, label) {#g, DtMsgAreaRule::Str, f_##size, -1, 0, label},
#define DT_MIN_LABELZ(...)
#define DT_AT_LABELZ(...)

// GRID(pointer, count field, second count field, element size, label): count x count2 records.
#define DT_FENUM_GRID(...)
#define DT_AENUM_GRID(ptr, count, count2, element, label) a_##ptr,
#define DT_ACCESS_GRID(ptr, count, count2, element, label) \
  char* ptr() { return areaPtr(a_##ptr); }                 \
  char const* ptr() const { return areaPtr(a_##ptr); }
#define DT_FDEF_GRID(...)
#define DT_ADEF_GRID(ptr, count, count2, element, label) \
  {#ptr, DtMsgAreaRule::Grid, f_##count2, f_##count, element, label},
#define DT_MIN_GRID(...)
#define DT_AT_GRID(...)

// SET(setters...): set(values...) applies each setter to its value, in order (up to six).
#define DT_MSG_SET_PICK(_1, _2, _3, _4, _5, _6, NAME, ...) NAME
#define DT_MSG_SET1(s1)    \
  template <class A1>      \
  void set(A1 const& a1) { \
    s1(a1);                \
  }
#define DT_MSG_SET2(s1, s2)              \
  template <class A1, class A2>          \
  void set(A1 const& a1, A2 const& a2) { \
    s1(a1);                              \
    s2(a2);                              \
  }
#define DT_MSG_SET3(s1, s2, s3)                        \
  template <class A1, class A2, class A3>              \
  void set(A1 const& a1, A2 const& a2, A3 const& a3) { \
    s1(a1);                                            \
    s2(a2);                                            \
    s3(a3);                                            \
  }
#define DT_MSG_SET4(s1, s2, s3, s4)                                  \
  template <class A1, class A2, class A3, class A4>                  \
  void set(A1 const& a1, A2 const& a2, A3 const& a3, A4 const& a4) { \
    s1(a1);                                                          \
    s2(a2);                                                          \
    s3(a3);                                                          \
    s4(a4);                                                          \
  }
#define DT_MSG_SET5(s1, s2, s3, s4, s5)                                            \
  template <class A1, class A2, class A3, class A4, class A5>                      \
  void set(A1 const& a1, A2 const& a2, A3 const& a3, A4 const& a4, A5 const& a5) { \
    s1(a1);                                                                        \
    s2(a2);                                                                        \
    s3(a3);                                                                        \
    s4(a4);                                                                        \
    s5(a5);                                                                        \
  }
#define DT_MSG_SET6(s1, s2, s3, s4, s5, s6)                                                      \
  template <class A1, class A2, class A3, class A4, class A5, class A6>                          \
  void set(A1 const& a1, A2 const& a2, A3 const& a3, A4 const& a4, A5 const& a5, A6 const& a6) { \
    s1(a1);                                                                                      \
    s2(a2);                                                                                      \
    s3(a3);                                                                                      \
    s4(a4);                                                                                      \
    s5(a5);                                                                                      \
    s6(a6);                                                                                      \
  }
#define DT_FENUM_SET(...)
#define DT_AENUM_SET(...)
#define DT_ACCESS_SET(...)                                                                                   \
  DT_MSG_SET_PICK(__VA_ARGS__, DT_MSG_SET6, DT_MSG_SET5, DT_MSG_SET4, DT_MSG_SET3, DT_MSG_SET2, DT_MSG_SET1) \
  (__VA_ARGS__)
#define DT_FDEF_SET(...)
#define DT_ADEF_SET(...)
#define DT_MIN_SET(...)
#define DT_AT_SET(...)

// --- Classes.
#define DT_MSG_EXTRA_PLAIN(Name)
#define DT_MSG_EXTRA_EXTRA(Name) DT_MEMBERS_##Name
#define DT_MSG_EXTRA_BASE(Name) DT_MEMBERS_##Name

// The accessors of one layout, on the table base (DtRtiTableMsg or a hand-written family base).
#define DT_MSG_FIELDS_CLASS(Name, TableBase)                          \
  class Dt##Name##MsgFields : public TableBase {                      \
   public:                                                            \
    enum FieldId { DT_LAYOUT_##Name(DT_MSG_ROW_FENUM) theNumFields }; \
    enum AreaId { DT_LAYOUT_##Name(DT_MSG_ROW_AENUM) theNumAreas };   \
    static DtMsgField const theFields[];                              \
    static DtMsgArea const theAreas[];                                \
    static DtMsgLayout const theLayout;                               \
    DtMsgLayout const& layout() const override { return theLayout; }  \
    DT_LAYOUT_##Name(DT_MSG_ROW_ACCESS)                               \
  };

// The clone, creators and callbacks of a whole message; a class that is only a base (Extra BASE) has none, so
// that it is never built by itself.
#define DT_MSG_PATTERN_FULL(Class, kind, flags)                                                                  \
  DtRtiMsg* clone(bool copyBytes) const override;                                                                \
  static DtRtiMsg* create(QORRti::DtBufferPlaceHolder* holder);                                                  \
  static DtRtiMsg* create(DtNetMsgHeader const* header, QORRti::DtBufferPlaceHolder* holder);                    \
  template <class Mgr, int F = (flags), class = std::enable_if_t<(F & DtMsgMomTable) == 0>>                      \
  static void addCallback(Mgr* mgr, void (*fn)(Class const&, void*), void* data) {                               \
    DtMsgAddCallback(mgr, static_cast<DtRtiMsgKind>(kind), fn, data, false);                                     \
  }                                                                                                              \
  template <class Mgr, int F = (flags), class = std::enable_if_t<(F & DtMsgMomTable) == 0>>                      \
  static void removeCallback(Mgr* mgr, void (*fn)(Class const&, void*), void* data) {                            \
    DtMsgRemoveCallback(mgr, static_cast<DtRtiMsgKind>(kind), fn, data, false);                                  \
  }                                                                                                              \
  template <class Mgr, int F = (flags), class = std::enable_if_t<(F & DtMsgMomTable) != 0>>                      \
  static void addCallback(Mgr* mgr, void (*fn)(Class const&, void*), void* data, bool mom) {                     \
    DtMsgAddCallback(mgr, static_cast<DtRtiMsgKind>(kind), fn, data, mom);                                       \
  }                                                                                                              \
  template <class Mgr, int F = (flags), class = std::enable_if_t<(F & DtMsgMomTable) != 0>>                      \
  static void removeCallback(Mgr* mgr, void (*fn)(Class const&, void*), void* data, bool mom) {                  \
    DtMsgRemoveCallback(mgr, static_cast<DtRtiMsgKind>(kind), fn, data, mom);                                    \
  }
#define DT_MSG_PATTERN_PLAIN(Class, kind, flags) DT_MSG_PATTERN_FULL(Class, kind, flags)
#define DT_MSG_PATTERN_EXTRA(Class, kind, flags) DT_MSG_PATTERN_FULL(Class, kind, flags)
#define DT_MSG_PATTERN_BASE(Class, kind, flags)

#define DT_MSG_CLASS(Name, Class, Record, net, Base, kind, flags, Extra)                                                               \
  struct Record;                                                                                                   \
  class Class : public Base {                                                                              \
   public:                                                                                                         \
    explicit Class(QORRti::DtBufferPlaceHolder* holder = nullptr);                                         \
    Class(Record const* received, QORRti::DtBufferPlaceHolder* holder);                                    \
    typedef Record DtNetRecord;                                                                                    \
    /* The empty message, then set() with the values: Dt<Name>Msg(values..., holder). */                           \
    template <class A1, class A2, class... A, class Self = Class,                                          \
              class = std::enable_if_t<!std::is_convertible<A1, DtNetMsgHeader const*>::value &&                   \
                                       DtMsgSetsFromButLast<Self, A1, A2, A...>>>                                  \
    Class(A1 const& a1, A2 const& a2, A const&... rest) : Class(DtMsgLastHolder(a2, rest...)) {    \
      DtMsgSetButLast(*this, a1, a2, rest...);                                                                     \
    }                                                                                                              \
    DtRtiMsgKind internalDtRtiMsgKind() const override { return static_cast<DtRtiMsgKind>(kind); }                 \
    DT_MSG_PATTERN_##Extra(Class, kind, flags)                                                                     \
    Record* net() { return reinterpret_cast<Record*>(netRep()); }                                                  \
    Record const* net() const { return reinterpret_cast<Record const*>(netRep()); }                                \
    Class const* self() const { return this; }                                                             \
    DT_MSG_EXTRA_##Extra(Name) private : void applyFlags() {                                                       \
      if ((flags)&DtMsgConstrained) setConstrained(true);                                                          \
      if ((flags)&DtMsgDuringSave) setAllowedDuringSave(true);                                                     \
      if ((flags)&DtMsgTimed) setHasTime(true);                                                                    \
    }                                                                                                              \
  };

#define DT_MSG_DECLARE_ROOT(Name, Class, Record, net, TableBase, kind, flags, Extra) \
  DT_MSG_FIELDS_CLASS(Name, TableBase)                                               \
  DT_MSG_CLASS(Name, Class, Record, net, Dt##Name##MsgFields, kind, flags, Extra)
#define DT_MSG_DECLARE_CHILD(Name, Class, Parent, Record, net, kind, flags, Extra) \
  DT_MSG_CLASS(Name, Class, Record, net, Parent, kind, flags, Extra)
#define DT_MSG_DECLARE_NONE(...)

// --- Definitions, expanded once in rtiMsgs.cpp.
#define DT_MSG_DEFINE_LAYOUT(Name, Class)                                                           \
  DtMsgField const Dt##Name##MsgFields::theFields[] = {                                      \
      DT_LAYOUT_##Name(DT_MSG_ROW_FDEF){nullptr, DtMsgWire::U8, 0, 0, nullptr}};             \
  DtMsgArea const Dt##Name##MsgFields::theAreas[] = {                                        \
      DT_LAYOUT_##Name(DT_MSG_ROW_ADEF){nullptr, DtMsgAreaRule::Fixed, -1, -1, 0, nullptr}}; \
  DtMsgLayout const Dt##Name##MsgFields::theLayout = {#Class,                               \
                                                      DT_LAYOUT_##Name(DT_MSG_ROW_MIN),      \
                                                      DT_LAYOUT_##Name(DT_MSG_ROW_AT),       \
                                                      theFields,                             \
                                                      theNumFields,                          \
                                                      theAreas,                              \
                                                      theNumAreas};

#define DT_MSG_DEFINE_PATTERN_PLAIN(Class, net) DT_MSG_DEFINE_PATTERN(Class, net)
#define DT_MSG_DEFINE_PATTERN_EXTRA(Class, net) DT_MSG_DEFINE_PATTERN(Class, net)
#define DT_MSG_DEFINE_PATTERN_BASE(Class, net)
#define DT_MSG_DEFINE_PATTERN(Class, net)                                                                          \
  DtRtiMsg* Class::clone(bool copyBytes) const {                                                     \
    if (!copyBytes) return new Class(static_cast<QORRti::DtBufferPlaceHolder*>(nullptr));            \
    return new Class(net(), static_cast<QORRti::DtBufferPlaceHolder*>(nullptr));                      \
  }                                                                                                          \
  DtRtiMsg* Class::create(QORRti::DtBufferPlaceHolder* holder) { return new Class(holder); } \
  DtRtiMsg* Class::create(DtNetMsgHeader const* header, QORRti::DtBufferPlaceHolder* holder) {       \
    return new Class(reinterpret_cast<DtNetRecord const*>(header), holder);                          \
  }

#define DT_MSG_DEFINE_ROOT(Name, Class, Record, net, TableBase, kind, flags, Extra)                                         \
  DT_MSG_DEFINE_LAYOUT(Name, Class)                                                                            \
  Class::Class(QORRti::DtBufferPlaceHolder* holder) {                                   \
    applyFlags();                                                                                       \
    initDtRtiMsg(theLayout.minSize, static_cast<DtRtiMsgKind>(kind), holder);                           \
    initExtra();                                                                                        \
  }                                                                                                     \
  Class::Class(Record const* received, QORRti::DtBufferPlaceHolder* holder) {           \
    applyFlags();                                                                                       \
    initDtRtiMsg(reinterpret_cast<DtNetMsgHeader const*>(received), holder);                            \
    initReceived();                                                                                     \
  }                                                                                                     \
  DT_MSG_DEFINE_PATTERN_##Extra(Class, net)

#define DT_MSG_DEFINE_CHILD(Name, Class, Parent, Record, net, kind, flags, Extra)                                         \
  Class::Class(QORRti::DtBufferPlaceHolder* holder) : Parent(holder) {       \
    applyFlags();                                                                                     \
    setKindByte(static_cast<DtRtiMsgKind>(kind));                                                     \
  }                                                                                                   \
  Class::Class(Record const* received, QORRti::DtBufferPlaceHolder* holder)           \
      : Parent(reinterpret_cast<Parent::DtNetRecord const*>(received), holder) {    \
    applyFlags();                                                                                     \
  }                                                                                                   \
  DT_MSG_DEFINE_PATTERN_##Extra(Class, net)
