/*
 * Sorts the values of one update into lists that share transport, order and channel. Channel 0 is
 * served from a fixed table by index, while other channels go through a map created on demand for
 * each index. The vector owns the lists; the tables and the latest-list shortcut hold plain
 * pointers into it.
 */
#include "attrSetLists.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

DtAttrSetLists::DtAttrSetLists(unsigned capacity) : myCapacity(capacity) {}

DtAttrSetLists::DtAttrSetLists(DtAttrSetLists const& other) : myCapacity(other.myCapacity) {
  QORRti::DtFatalError("DtAttrSetLists copy constructor not implemented\n");
}

DtAttrSetLists& DtAttrSetLists::operator=(DtAttrSetLists const&) {
  QORRti::DtFatalError("DtAttrSetLists copy constructor not implemented\n");
  return *this;
}

DtAttrSetLists::~DtAttrSetLists() = default;

bool DtAttrSetLists::matches(DtAhvpList const* list, unsigned transport, unsigned order, std::uint64_t channel) {
  return list && list->transportType() == transport && list->orderType() == order && list->channel() == channel;
}

// The vector may reallocate as it grows, but the lists are separate heap objects, so pointers
// returned earlier stay valid.
DtAhvpList* DtAttrSetLists::makeList(unsigned transport, unsigned order, std::uint64_t channel) {
  myLists.push_back(std::make_unique<DtAhvpList>(myCapacity));
  DtAhvpList* list = myLists.back().get();
  list->setTransportType(transport);
  list->setOrderType(order);
  list->setChannel(channel);
  return list;
}

void DtAttrSetLists::add(std::uint64_t handle, char const* data, unsigned length, unsigned transport, unsigned order,
                         std::uint64_t channel, std::uint32_t offset) {
  // Transport 1 with order 0 gives 1 * 2 + 0 = 2.
  unsigned const i = index(transport, order);
  // Indexes past the four combinations would write outside the tables.
  if (i >= myPlainLists.size()) throw QORRti::DtException("DtAttrSetLists: transport or order out of range\n");
  DtAhvpList* list = nullptr;
  if (channel == 0) {
    list = myPlainLists[i];
    if (!list) list = myPlainLists[i] = makeList(transport, order, 0);
  } else if (matches(myLastList, transport, order, channel)) {
    list = myLastList;
  } else {
    if (!myChannelLists[i]) myChannelLists[i] = std::make_unique<ChannelMap>();
    // The map inserts a null pointer for a new channel. Holding a reference to that slot lets the
    // new list be stored without a second lookup.
    DtAhvpList*& stored = (*myChannelLists[i])[channel];
    if (!stored) stored = makeList(transport, order, channel);
    list = stored;
  }
  list->addPointer(handle, data, length);
  list->setMinOffset(offset);
  myLastList = list;
}

DtAhvpList* DtAttrSetLists::attributeList(unsigned transport, unsigned order, std::uint64_t channel) const {
  unsigned const i = index(transport, order);
  // A lookup outside the table yields null, where add() throws.
  if (i >= myPlainLists.size()) return nullptr;
  if (channel == 0) return myPlainLists[i];
  // The shortcut must match all three keys, since the latest value may have gone to another
  // combination.
  if (matches(myLastList, transport, order, channel)) return myLastList;
  if (!myChannelLists[i]) return nullptr;
  auto found = myChannelLists[i]->find(channel);
  return found == myChannelLists[i]->end() ? nullptr : found->second;
}
