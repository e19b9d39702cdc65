#pragma once

// A message sent with a region of the fixed grid goes to the group of every cell the region overlaps, so that
// each subscriber overlapping any part of the region hears it. The copies carry one number, and a receiver
// that is a member of several of the cells keeps the first copy only.

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzInetAddr.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <set>

class DtConnectionMgr;
class DtRtiMsg;

class DtFixedGridCopies {
 public:
  // How many recent numbers of each sender are remembered.
  static constexpr std::size_t theWindow = 512;

  // The number for the next message sent to cells; never 0, which marks a message sent only once.
  std::uint32_t nextNumber();
  // False for a copy of a message already taken. A message without a number, or an anonymous one (no sender
  // to tell the numbers apart by), is always taken: a second delivery beats a lost one.
  bool firstCopy(std::uint64_t sender, std::uint32_t number);
  // The sender has left; its numbers are no longer needed.
  void forget(std::uint64_t sender) { myReceived.erase(sender); }

  // One copy to each cell (cells must not be empty), stamped, anonymously when asked; the message is deleted
  // after the last copy.
  static void send(DtConnectionMgr& connection, DtRtiMsg* message, QORRti::DtTransportType transport,
                   std::set<QORRti::DtInetAddr> const& cells, bool anonymous);

 private:
  struct Window {
    std::deque<std::uint32_t> order;
    std::set<std::uint32_t> seen;
  };
  std::uint32_t myLastNumber = 0;
  std::map<std::uint64_t, Window> myReceived;
};
