#pragma once

// What the statistics messages share: the observation and handle types, and the accessor family that every
// array of a statistics message has. Each array has setters from a std::vector, std::set, std::list or std::deque
// of its element type and from memory, each with the resize flag, and getters that append to the same four
// containers or copy into memory and return the count. Counts of messages and bytes are 32 bits on the wire: the
// 64-bit setters saturate at 2^32 - 1 with a warning, never cutting the high bits off (issue 35: values too wide
// for their fields are refused or saturated, never silently truncated).

#include <QOR/assistant/assistantTemplateMsg.h>
#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstdint>
#include <deque>
#include <limits>
#include <list>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

// What an observation of an LRC's statistics covers (a u16 on the wire).
enum DtAssistantObservationType {
  AssistantNoObservation = 0,
  AssistantFederateObservation = 1,  // messages, services, callbacks, objects, interactions
  AssistantFomObservation = 2        // class trees, attribute and parameter state
};

// The kind of handle that a name or FOM statistics message carries (a u16 on the wire).
enum DtAssistantHandleType {
  AssistantObjectClassHandle = 0,
  AssistantInteractionClassHandle = 1,
  AssistantObjectInstanceHandle = 2,
  AssistantAttributeHandle = 3,
  AssistantParameterHandle = 4
};

// Transport and order types travel in one or two bytes; the enumerations are those of the FOM.
using DtAssistantTransportArrayParam = DtAssistantArrayParam<QORRti::DtTransportType, unsigned char, unsigned char>;
using DtAssistantOrderArrayParam = DtAssistantArrayParam<QORRti::DtOrderType, unsigned char, unsigned char>;
using DtAssistantTransportU16ArrayParam =
    DtAssistantArrayParam<QORRti::DtTransportType, unsigned short, QORRti::DtNetU16>;
using DtAssistantOrderU16ArrayParam = DtAssistantArrayParam<QORRti::DtOrderType, unsigned short, QORRti::DtNetU16>;

namespace DtAssistantNetStats {

// The values in 32 bits: one above 2^32 - 1 becomes 2^32 - 1, and the first such value is reported.
std::vector<unsigned int> saturated(std::uint64_t const* values, std::size_t n, char const* field);

// The enumeration values in 16 bits; false (with a warning) when one does not fit (issue 35).
template <class C>
bool enumsIn16Bits(C const& values, std::vector<unsigned short>& out, char const* field) {
  out.reserve(values.size());
  for (auto const& v : values) {
    long long x = static_cast<long long>(v);
    if (x < 0 || x > 0xFFFF) {
      QORRti::DtWarn << field << ": value " << x << " does not fit its 16-bit field; nothing set\n";
      return false;
    }
    out.push_back(static_cast<unsigned short>(x));
  }
  return true;
}

template <class T>
void appendTo(std::vector<T>& out, T const& v) {
  out.push_back(v);
}
template <class T>
void appendTo(std::list<T>& out, T const& v) {
  out.push_back(v);
}
template <class T>
void appendTo(std::deque<T>& out, T const& v) {
  out.push_back(v);
}
template <class T>
void appendTo(std::set<T>& out, T const& v) {
  out.insert(v);
}

}  // namespace DtAssistantNetStats

// Inside a statistics message class: the writers behind the accessor families.
#define DT_ASSISTANT_NET_STATS_HELPERS                                                                           \
 private:                                                                                                        \
  template <class Array, class C>                                                                                \
  void statsSet(Array& array, C const& values, DtResizeArrayFlag resize) {                                       \
    setArray(array, values, static_cast<int>(resize));                                                           \
  }                                                                                                              \
  template <class C>                                                                                             \
  void statsSetNames(DtAssistantCharArrayParam& array, C const& names, DtResizeArrayFlag resize) {               \
    DtAssistantTemplateMsg::setNames(array, names, static_cast<int>(resize));                                    \
  }                                                                                                              \
  template <class C>                                                                                             \
  static void statsGetNames(DtAssistantCharArrayParam const& array, C& out) {                                    \
    std::vector<QORRti::DtString> names;                                                                         \
    array.getNames(names);                                                                                       \
    for (QORRti::DtString const& n : names) DtAssistantNetStats::appendTo(out, n);                               \
  }                                                                                                              \
                                                                                                                 \
 public:

// An array of Elem: five setters and five getters under the names given.
#define DT_ASSISTANT_NET_STATS_ARRAY(setField, getField, Elem, member)                        \
  void setField(std::vector<Elem> const& v, DtResizeArrayFlag r) { statsSet(*member, v, r); } \
  void setField(std::set<Elem> const& v, DtResizeArrayFlag r) { statsSet(*member, v, r); }    \
  void setField(std::list<Elem> const& v, DtResizeArrayFlag r) { statsSet(*member, v, r); }   \
  void setField(std::deque<Elem> const& v, DtResizeArrayFlag r) { statsSet(*member, v, r); }  \
  void setField(Elem const* v, unsigned int n, DtResizeArrayFlag r) {                         \
    statsSet(*member, std::vector<Elem>(v, v + n), r);                                        \
  }                                                                                           \
  void getField(std::vector<Elem>& out) const { member->getParams(out); }                     \
  void getField(std::set<Elem>& out) const { member->getParams(out); }                        \
  void getField(std::list<Elem>& out) const { member->getParams(out); }                       \
  void getField(std::deque<Elem>& out) const { member->getParams(out); }                      \
  unsigned int getField(Elem* out) const { return member->getParams(out); }

// A u32 array of running totals: also set from 64-bit totals, saturating.
#define DT_ASSISTANT_NET_STATS_TOTALS(setField, getField, member)                             \
  DT_ASSISTANT_NET_STATS_ARRAY(setField, getField, unsigned int, member)                      \
  void setField(std::vector<std::uint64_t> const& v, DtResizeArrayFlag r) {                   \
    statsSet(*member, DtAssistantNetStats::saturated(v.data(), v.size(), member->name()), r); \
  }                                                                                           \
  void setField(std::uint64_t const* v, unsigned int n, DtResizeArrayFlag r) {                \
    statsSet(*member, DtAssistantNetStats::saturated(v, n, member->name()), r);               \
  }

// A u16 array of an enumeration that this library does not know (RTI message kinds, services, callbacks): set
// from containers of unsigned short or of any enumeration, refused with a warning when a value does not fit.
#define DT_ASSISTANT_NET_STATS_ENUMS(setField, getField, member)                                             \
  DT_ASSISTANT_NET_STATS_ARRAY(setField, getField, unsigned short, member)                                   \
  template <class C, class = std::enable_if_t<std::is_enum<typename C::value_type>::value>>                  \
  void setField(C const& v, DtResizeArrayFlag r) {                                                           \
    std::vector<unsigned short> raw;                                                                         \
    if (DtAssistantNetStats::enumsIn16Bits(v, raw, member->name())) statsSet(*member, raw, r);               \
  }                                                                                                          \
  template <class E, class = std::enable_if_t<std::is_enum<E>::value>>                                       \
  void setField(E const* v, unsigned int n, DtResizeArrayFlag r) {                                           \
    setField(std::vector<E>(v, v + n), r);                                                                   \
  }                                                                                                          \
  template <class C, class = std::enable_if_t<std::is_enum<typename C::value_type>::value>>                  \
  void getField(C& out) const {                                                                              \
    std::vector<unsigned short> raw;                                                                         \
    member->getParams(raw);                                                                                  \
    for (unsigned short x : raw) DtAssistantNetStats::appendTo(out, static_cast<typename C::value_type>(x)); \
  }                                                                                                          \
  template <class E, class = std::enable_if_t<std::is_enum<E>::value>>                                       \
  unsigned int getField(E* out) const {                                                                      \
    std::vector<unsigned short> raw;                                                                         \
    member->getParams(raw);                                                                                  \
    for (std::size_t i = 0; i < raw.size(); ++i) out[i] = static_cast<E>(raw[i]);                            \
    return static_cast<unsigned int>(raw.size());                                                            \
  }

// A name list: the names back to back, each with its NUL, counted in bytes.
#define DT_ASSISTANT_NET_STATS_NAMES(setField, getField, member)                                               \
  void setField(std::vector<QORRti::DtString> const& v, DtResizeArrayFlag r) { statsSetNames(*member, v, r); } \
  void setField(std::set<QORRti::DtString> const& v, DtResizeArrayFlag r) { statsSetNames(*member, v, r); }    \
  void setField(std::list<QORRti::DtString> const& v, DtResizeArrayFlag r) { statsSetNames(*member, v, r); }   \
  void setField(std::deque<QORRti::DtString> const& v, DtResizeArrayFlag r) { statsSetNames(*member, v, r); }  \
  void getField(std::vector<QORRti::DtString>& out) const { statsGetNames(*member, out); }                     \
  void getField(std::set<QORRti::DtString>& out) const { statsGetNames(*member, out); }                        \
  void getField(std::list<QORRti::DtString>& out) const { statsGetNames(*member, out); }                       \
  void getField(std::deque<QORRti::DtString>& out) const { statsGetNames(*member, out); }

// A count: its own setter and getter (the value alone, no bytes move) and the reservation.
#define DT_ASSISTANT_NET_STATS_COUNT(setCount, getCount, reserveSpaceForCount, member) \
  void setCount(unsigned short n) { member->setParam(n); }                             \
  unsigned short getCount() const { return member->param(); }                          \
  void reserveSpaceForCount(unsigned int n) { reserve(*member, n); }

// The byte count of a name list that has no reservation: its setter and getter alone.
#define DT_ASSISTANT_NET_STATS_BYTE_COUNT(setCount, getCount, member) \
  void setCount(unsigned short n) { member->setParam(n); }            \
  unsigned short getCount() const { return member->param(); }

// A u16 handle-type or observation-type field.
#define DT_ASSISTANT_NET_STATS_TYPE(setField, getField, Type, member)         \
  void setField(Type t) { member->setParam(static_cast<unsigned short>(t)); } \
  Type getField() const { return static_cast<Type>(member->param()); }

// A scalar field.
#define DT_ASSISTANT_NET_STATS_SCALAR(setField, getField, Type, member) \
  void setField(Type v) { member->setParam(v); }                        \
  Type getField() const { return member->param(); }

// A one-byte flag: written 1 or 0, read as true when not 0.
#define DT_ASSISTANT_NET_STATS_FLAG(setField, getField, member) \
  void setField(bool v) { member->setParam(v ? 1 : 0); }        \
  bool getField() const { return member->param() != 0; }
