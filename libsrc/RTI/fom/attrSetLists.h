#pragma once

// The sorting table of one outgoing update: each value goes to the list of its transport, order and channel,
// made on first use, and the sender builds one message per list. The lists point at the caller's value bytes,
// which must outlive the table.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ahvps.h"

class DtAttrSetLists {
 public:
  // Every list gets this capacity: the value count of the update, so that no list can overflow.
  explicit DtAttrSetLists(unsigned capacity);
  // A table points into one update's value bytes: copying one is a fatal error.
  DtAttrSetLists(DtAttrSetLists const& other);
  DtAttrSetLists& operator=(DtAttrSetLists const& other);
  virtual ~DtAttrSetLists();

  // Transport 1 is reliable, 0 best effort; order 0 is receive, 1 time-stamp. The rate offset lowers the list's.
  virtual void add(std::uint64_t handle, char const* data, unsigned length, unsigned transport, unsigned order,
                   std::uint64_t channel, std::uint32_t offset);
  // Null when no value went to that combination.
  virtual DtAhvpList* attributeList(unsigned transport, unsigned order, std::uint64_t channel) const;
  // Every list, in the order they were made (the order the messages go out in).
  virtual std::vector<std::unique_ptr<DtAhvpList>> const& attributeLists() const { return myLists; }
  virtual unsigned index(unsigned transport, unsigned order) const { return transport * 2 + order; }

 private:
  using ChannelMap = std::unordered_map<std::uint64_t, DtAhvpList*>;
  static bool matches(DtAhvpList const* list, unsigned transport, unsigned order, std::uint64_t channel);
  DtAhvpList* makeList(unsigned transport, unsigned order, std::uint64_t channel);

  std::vector<std::unique_ptr<DtAhvpList>> myLists;
  std::array<DtAhvpList*, 4> myPlainLists{};
  std::array<std::unique_ptr<ChannelMap>, 4> myChannelLists;
  unsigned myCapacity;
  // The list of the latest value: consecutive values on one channel skip the lookup.
  DtAhvpList* myLastList = nullptr;
};
