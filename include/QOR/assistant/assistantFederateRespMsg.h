#pragma once

// Kind 246: an assistant's answer to a federate location request. For one RTI connection (the connection block of
// kind 247) it lists federates whose LRC is attached to the answering assistant: six parallel per-federate arrays
// sharing the count NumFederates, and seven name lists (NUL-terminated strings back to back, one per federate),
// each counted in bytes by its own length parameter. Parameter-based, between assistants only.

#include <QOR/assistant/assistantFederateReqMsg.h>

#include <deque>
#include <limits>
#include <list>
#include <set>
#include <type_traits>
#include <vector>

// The element type of an array parameter.
template <class A>
struct DtAssistantArrayElement;
template <class T, class Conv, class Net>
struct DtAssistantArrayElement<DtAssistantArrayParam<T, Conv, Net>> {
  using type = T;
  using wire = Conv;
};

class DtAssistantFederateRespMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantFederateRespMsg, DtAssistantFederateRespMsgKind)

  ~DtAssistantFederateRespMsg() override;

  static constexpr char const* NumFederatesName = "NumFederates";
  static constexpr char const* FederateTypesLengthName = "FederateTypesLength";
  static constexpr char const* FederateNamesLengthName = "FederateNamesLength";
  static constexpr char const* FederateProcessesLengthName = "FederateProcessesLength";
  static constexpr char const* FederationNamesLengthName = "FederationNamesLength";
  static constexpr char const* LbtsStringsLengthName = "LbtsStringsLength";
  static constexpr char const* LookaheadStringsLengthName = "LookaheadStringsLength";
  static constexpr char const* TimeStringsLengthName = "TimeStringsLength";
  static constexpr char const* FederateHandlesName = "FederateHandles";
  static constexpr char const* CompIdsName = "CompIds";
  static constexpr char const* HlaVersionsName = "HlaVersions";
  static constexpr char const* IsConstrainedName = "IsConstrained";
  static constexpr char const* IsRegulatingName = "IsRegulating";
  static constexpr char const* AreStatsAvailableName = "AreStatsAvailable";
  static constexpr char const* FederateTypesName = "FederateTypes";
  static constexpr char const* FederateNamesName = "FederateNames";
  static constexpr char const* FederateProcessesName = "FederateProcesses";
  static constexpr char const* FederationNamesName = "FederationNames";
  static constexpr char const* LbtsStringsName = "LbtsStrings";
  static constexpr char const* LookaheadStringsName = "LookaheadStrings";
  static constexpr char const* TimeStringsName = "TimeStrings";

  DT_ASSISTANT_CONNECTION_BLOCK_ACCESSORS(myBlock)

  // The eight size parameters: the setter writes the count alone and moves no bytes. Only NumFederates reserves:
  // when it is 0, n zero items in all six arrays at once. The lists are sized by their setters.
  void setNumFederates(unsigned short n) { myNumFederates->setParam(n); }
  unsigned short getNumFederates() const { return myNumFederates->param(); }
  void reserveSpaceForNumFederates(unsigned int n) { reserve(*myNumFederates, n); }
#define DT_ASSISTANT_RESP_LENGTH(setLength, getLength, reserveSpaceForLength, member) \
  void setLength(unsigned short n) { member->setParam(n); }                           \
  unsigned short getLength() const { return member->param(); }                        \
  void reserveSpaceForLength(unsigned int) {}
  DT_ASSISTANT_RESP_LENGTH(setFederateTypesLength, getFederateTypesLength, reserveSpaceForFederateTypesLength,
                           myLengths[0])
  DT_ASSISTANT_RESP_LENGTH(setFederateNamesLength, getFederateNamesLength, reserveSpaceForFederateNamesLength,
                           myLengths[1])
  DT_ASSISTANT_RESP_LENGTH(setFederateProcessesLength, getFederateProcessesLength,
                           reserveSpaceForFederateProcessesLength, myLengths[2])
  DT_ASSISTANT_RESP_LENGTH(setFederationNamesLength, getFederationNamesLength, reserveSpaceForFederationNamesLength,
                           myLengths[3])
  DT_ASSISTANT_RESP_LENGTH(setLbtsStringsLength, getLbtsStringsLength, reserveSpaceForLbtsStringsLength, myLengths[4])
  DT_ASSISTANT_RESP_LENGTH(setLookaheadStringsLength, getLookaheadStringsLength, reserveSpaceForLookaheadStringsLength,
                           myLengths[5])
  DT_ASSISTANT_RESP_LENGTH(setTimeStringsLength, getTimeStringsLength, reserveSpaceForTimeStringsLength, myLengths[6])
#undef DT_ASSISTANT_RESP_LENGTH

  // Per-federate arrays. A setter given k items: with resize flag 1 and k other than N, every array of the count
  // is brought to k items (the first ones kept); then the k items are written in container order, or nothing when
  // N is smaller. More than 65535 items are refused (DtException). A container getter appends N items; the
  // pointer getter copies N and returns N. The element types are the caller's: an HLA version outside 0-65535 is
  // refused (DtException naming the array) before anything changes (issue 35).
#define DT_ASSISTANT_RESP_ARRAY(setName, getName, member)                  \
  template <class C>                                                       \
  void setName(C const& items, DtResizeArrayFlag resize) {                 \
    setArray(*member, toValues<decltype(member)>(items, member), resize);  \
  }                                                                        \
  template <class T>                                                       \
  void setName(T const* items, unsigned int n, DtResizeArrayFlag resize) { \
    setName(std::vector<T>(items, items + n), resize);                     \
  }                                                                        \
  template <class C>                                                       \
  void getName(C& out) const {                                             \
    appendValues(*member, out);                                            \
  }                                                                        \
  template <class T>                                                       \
  unsigned int getName(T* out) const {                                     \
    return copyValues(*member, out);                                       \
  }
  DT_ASSISTANT_RESP_ARRAY(setFederateHandles, getFederateHandles, myHandles)
  DT_ASSISTANT_RESP_ARRAY(setCompIds, getCompIds, myCompIds)
  DT_ASSISTANT_RESP_ARRAY(setHlaVersions, getHlaVersions, myHlaVersions)
  DT_ASSISTANT_RESP_ARRAY(setIsConstrained, getIsConstrained, myIsConstrained)
  DT_ASSISTANT_RESP_ARRAY(setIsRegulating, getIsRegulating, myIsRegulating)
  DT_ASSISTANT_RESP_ARRAY(setAreStatsAvailable, getAreStatsAvailable, myStatsAvailable)
#undef DT_ASSISTANT_RESP_ARRAY

  // Name lists, from a std::set, std::vector, std::list or std::deque of QORRti::DtString. With resize flag 1 the
  // list is sized to the strings (each with its NUL; more than 65535 bytes are refused, DtException); then the
  // strings are written in order, stopping at the first that would pass the list's end. The getter appends every
  // string of the list.
#define DT_ASSISTANT_RESP_LIST(setName, getName, index)                                \
  template <class C>                                                                   \
  void setName(C const& names, DtResizeArrayFlag resize) {                             \
    setList(index, std::vector<QORRti::DtString>(names.begin(), names.end()), resize); \
  }                                                                                    \
  template <class C>                                                                   \
  void getName(C& out) const {                                                         \
    std::vector<QORRti::DtString> names;                                               \
    myLists[index]->getNames(names);                                                   \
    for (auto& n : names) insertInto(out, n);                                          \
  }
  DT_ASSISTANT_RESP_LIST(setFederateTypes, getFederateTypes, 0)
  DT_ASSISTANT_RESP_LIST(setFederateNames, getFederateNames, 1)
  DT_ASSISTANT_RESP_LIST(setFederateProcesses, getFederateProcesses, 2)
  DT_ASSISTANT_RESP_LIST(setFederationNames, getFederationNames, 3)
  DT_ASSISTANT_RESP_LIST(setLbtsStrings, getLbtsStrings, 4)
  DT_ASSISTANT_RESP_LIST(setLookaheadStrings, getLookaheadStrings, 5)
  DT_ASSISTANT_RESP_LIST(setTimeStrings, getTimeStrings, 6)
#undef DT_ASSISTANT_RESP_LIST

  // Besides the extents: every list that is not empty ends with a NUL and holds exactly N strings, so that item i
  // of every list describes federate i.
  bool wellFormed(QORRti::DtString& why) const override;

 private:
  using HlaVersionArray = DtAssistantArrayParam<int, unsigned short, QORRti::DtNetU16>;

  // A value its wire element cannot hold (an HLA version past 16 bits) is refused, naming the array, before
  // anything is written: cut to its low bits it would read back as another (issue 35).
  template <class Member, class C>
  static std::vector<typename DtAssistantArrayElement<std::remove_pointer_t<Member>>::type> toValues(C const& items,
                                                                                                     Member member) {
    using Element = DtAssistantArrayElement<std::remove_pointer_t<Member>>;
    std::vector<typename Element::type> out;
    for (auto const& v : items) {
      using V = std::decay_t<decltype(v)>;
      using Wire = typename Element::wire;
      // Only the elements narrower than 32 bits can lose bits; a 32-bit one carries an int or unsigned whole.
      if constexpr (std::is_integral_v<Wire> && sizeof(Wire) < 4 && !std::is_same_v<Wire, bool> &&
                    std::is_integral_v<V> && !std::is_same_v<V, bool>) {
        bool const negative = std::is_signed_v<V> && v < 0;
        bool const fits = negative
                              ? std::is_signed_v<Wire> && static_cast<long long>(v) >= std::numeric_limits<Wire>::min()
                              : static_cast<unsigned long long>(v) <=
                                    static_cast<unsigned long long>(std::numeric_limits<Wire>::max());
        if (!fits) {
          throw QORRti::DtException(
              (QORRti::DtString("Value too wide for assistant message field ") + member->name()).c_str());
        }
      }
      out.push_back(static_cast<typename Element::type>(v));
    }
    return out;
  }
  template <class A, class C>
  static void appendValues(A const& array, C& out) {
    std::vector<typename DtAssistantArrayElement<A>::type> values;
    array.getParams(values);
    for (auto const& v : values) insertInto(out, static_cast<typename C::value_type>(v));
  }
  template <class A, class T>
  static unsigned int copyValues(A const& array, T* out) {
    std::vector<typename DtAssistantArrayElement<A>::type> values;
    array.getParams(values);
    for (std::size_t i = 0; i < values.size(); ++i) out[i] = static_cast<T>(values[i]);
    return static_cast<unsigned int>(values.size());
  }
  template <class C, class V>
  static void insertInto(C& out, V const& v) {
    out.insert(out.end(), v);
  }
  void setList(int index, std::vector<QORRti::DtString> const& names, DtResizeArrayFlag resize);

  DtAssistantConnectionBlock myBlock;
  DtAssistantCountParam* myNumFederates = nullptr;
  DtAssistantCountParam* myLengths[7] = {};
  DtAssistantU32ArrayParam* myHandles = nullptr;
  DtAssistantInt32ArrayParam* myCompIds = nullptr;
  HlaVersionArray* myHlaVersions = nullptr;
  DtAssistantBoolArrayParam* myIsConstrained = nullptr;
  DtAssistantBoolArrayParam* myIsRegulating = nullptr;
  DtAssistantBoolArrayParam* myStatsAvailable = nullptr;
  DtAssistantCharArrayParam* myLists[7] = {};
};
