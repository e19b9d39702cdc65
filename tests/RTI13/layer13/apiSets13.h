/*
 * Keeps handles and handle/value pairs in public vectors behind the abstract set interfaces, so a
 * test can fill a set directly, hand it over as the interface and inspect it afterwards. The pair
 * storage is written once as a template over the interface, and two small classes add the
 * transport and order getters, whose signatures differ between attributes and parameters. pairsOf
 * goes the other way: it turns a pair set of whatever implementation back into plain pairs that
 * compare with ==. Entries keep their insertion order and duplicates are not filtered out.
 */
#pragma once

// Sets of the HLA 1.3 API as a federate hands them to the RTI: plain implementations of the interfaces, read and
// written only through them, so that what the RTI copies or writes out can be compared.

#include <RTI.hh>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace hla13test {

class HandleSet : public RTI::AttributeHandleSet {
 public:
  // The parameter hides the member of the same name, so std::move takes from the parameter.
  explicit HandleSet(std::vector<RTI::AttributeHandle> handles = {}) : handles(std::move(handles)) {}
  RTI::ULong size() const override { return static_cast<RTI::ULong>(handles.size()); }
  // at() throws std::out_of_range for an index past the end instead of reading there.
  RTI::AttributeHandle getHandle(RTI::ULong i) const override { return handles.at(i); }
  void add(RTI::AttributeHandle h) override { handles.push_back(h); }
  // Erases the first match and returns at once, because erase invalidates the iterator. From
  // {2,5,2}, removing 2 leaves {5,2}; an absent handle changes nothing.
  void remove(RTI::AttributeHandle h) override {
    for (auto at = handles.begin(); at != handles.end(); ++at) {
      if (*at == h) {
        handles.erase(at);
        return;
      }
    }
  }
  void empty() override { handles.clear(); }
  RTI::Boolean isEmpty() const override { return handles.empty() ? RTI::RTI_TRUE : RTI::RTI_FALSE; }
  RTI::Boolean isMember(RTI::AttributeHandle h) const override {
    for (RTI::AttributeHandle mine : handles)
      if (mine == h) return RTI::RTI_TRUE;
    return RTI::RTI_FALSE;
  }
  std::vector<RTI::AttributeHandle> handles;
};

// Serves size, order and handles; removal has no effect and membership is answered with false
// whatever the set holds.
class FederateSet : public RTI::FederateHandleSet {
 public:
  explicit FederateSet(std::vector<RTI::FederateHandle> handles = {}) : handles(std::move(handles)) {}
  RTI::ULong size() const override { return static_cast<RTI::ULong>(handles.size()); }
  RTI::FederateHandle getHandle(RTI::ULong i) const override { return handles.at(i); }
  void add(RTI::FederateHandle h) override { handles.push_back(h); }
  void remove(RTI::FederateHandle) override {}
  void empty() override { handles.clear(); }
  RTI::Boolean isMember(RTI::FederateHandle) const override { return RTI::RTI_FALSE; }
  std::vector<RTI::FederateHandle> handles;
};

using Pairs = std::vector<std::pair<RTI::Handle, std::string>>;

// The pair part shared by both pair-set interfaces; transport and order are what a set made by the federate
// carries, so a copy that kept them would show it.
template <typename Base>
class PairSetOf : public Base {
 public:
  // One transport and one order are kept for the whole set, 0 unless given.
  explicit PairSetOf(Pairs pairs = {}, RTI::TransportType transport = 0, RTI::OrderType order = 0)
      : pairs(std::move(pairs)), transport(transport), order(order) {}
  RTI::ULong size() const override { return static_cast<RTI::ULong>(pairs.size()); }
  RTI::Handle getHandle(RTI::ULong i) const override { return pairs.at(i).first; }
  RTI::ULong getValueLength(RTI::ULong i) const override { return static_cast<RTI::ULong>(pairs.at(i).second.size()); }
  // The caller's buffer must have room for getValueLength(i) bytes; no NUL is added.
  void getValue(RTI::ULong i, char* buffer, RTI::ULong& length) const override {
    length = getValueLength(i);
    std::memcpy(buffer, pairs.at(i).second.data(), length);
  }
  // Points into the stored string, so the pointer holds until that pair or the vector changes.
  char* getValuePointer(RTI::ULong i, RTI::ULong& length) const override {
    length = getValueLength(i);
    return const_cast<char*>(pairs.at(i).second.data());
  }
  // Copies by length, so NUL bytes inside a value survive.
  void add(RTI::Handle h, char const* buffer, RTI::ULong length) override { pairs.emplace_back(h, std::string(buffer, length)); }
  void remove(RTI::Handle) override {}
  void empty() override { pairs.clear(); }
  RTI::ULong start() const override { return 0; }
  // start, valid and next walk the indices 0 to size() - 1; valid turns 0 at size().
  RTI::ULong valid(RTI::ULong i) const override { return i < size(); }
  RTI::ULong next(RTI::ULong i) const override { return i + 1; }
  Pairs pairs;
  RTI::TransportType transport;
  RTI::OrderType order;
};

// The index is ignored by the getters: every pair reports the set's one transport and order.
class AttributeValues : public PairSetOf<RTI::AttributeHandleValuePairSet> {
 public:
  using PairSetOf::PairSetOf;
  RTI::TransportType getTransportType(RTI::ULong) const override { return transport; }
  RTI::OrderType getOrderType(RTI::ULong) const override { return order; }
  RTI::Region* getRegion(RTI::ULong) const override { return nullptr; }
  void moveFrom(RTI::AttributeHandleValuePairSet const&, RTI::ULong&) override {}
};

class ParameterValues : public PairSetOf<RTI::ParameterHandleValuePairSet> {
 public:
  using PairSetOf::PairSetOf;
  RTI::TransportType getTransportType() const override { return transport; }
  RTI::OrderType getOrderType() const override { return order; }
  RTI::Region* getRegion() const override { return nullptr; }
  void moveFrom(RTI::ParameterHandleValuePairSet const&, RTI::ULong&) override {}
};

// The handles and bytes of any pair set, through its interface.
template <typename Set>
Pairs pairsOf(Set const& set) {
  // Lengths come from the set, so values with inner NULs or no bytes come through whole.
  Pairs result;
  for (RTI::ULong i = 0; i < set.size(); ++i) {
    RTI::ULong length = 0;
    char const* bytes = set.getValuePointer(i, length);
    result.emplace_back(set.getHandle(i), std::string(bytes, length));
  }
  return result;
}

}  // namespace hla13test
