/*
 * Sends one message to several cells and recognises repeated copies on arrival. Numbers come from
 * a wrapping counter, and for each sender a window of recent numbers decides whether a copy is the
 * first.
 */
#include "fixedGridCopies.h"

#include <iterator>

#include "connectMgr.h"
#include "rtiMsg.h"

std::uint32_t DtFixedGridCopies::nextNumber() {
  // Wraps from 0x7FFF to 1, skipping 0, which firstCopy takes as unnumbered.
  if (++myLastNumber > 0x7FFFu) myLastNumber = 1;
  return myLastNumber;
}

bool DtFixedGridCopies::firstCopy(std::uint64_t sender, std::uint32_t number) {
  if (number == 0 || sender == 0) return true;
  Window& window = myReceived[sender];
  if (!window.seen.insert(number).second) return false;
  window.order.push_back(number);
  // Forgetting the oldest number bounds the memory and lets numbers be used again after the
  // counter wraps.
  if (window.order.size() > theWindow) {
    window.seen.erase(window.order.front());
    window.order.pop_front();
  }
  return true;
}

void DtFixedGridCopies::send(DtConnectionMgr& connection, DtRtiMsg* message, QORRti::DtTransportType transport,
                             std::set<QORRti::DtInetAddr> const& cells, bool anonymous,
                             std::function<void(QORRti::DtInetAddr const&)> const& name) {
  // cells must not be empty. The last address is held back because its call takes over the
  // message, which must not be used afterwards.
  auto const last = std::prev(cells.end());
  for (auto it = cells.begin(); it != last; ++it) {
    if (name) name(*it);
    if (anonymous)
      connection.sendStampedAnonymous(*message, transport, *it);
    else
      connection.sendStamped(*message, transport, *it);
  }
  if (name) name(*last);
  if (anonymous)
    connection.sendStampedAnonymousAndDelete(message, transport, *last);
  else
    connection.sendStampedAndDelete(message, transport, *last);
}
