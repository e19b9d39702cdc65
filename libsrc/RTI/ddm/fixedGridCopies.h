#pragma once

// A message sent with a region of the fixed grid goes to the group of every cell the region overlaps, so that
// each subscriber overlapping any part of the region hears it. The copies carry one number, and a receiver
// that is a member of several of the cells keeps the first copy only. Each copy also names its cell: a reliable
// copy reaches every federate whatever its address, and the receiver keeps only those of cells it listens to.

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzInetAddr.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>

class DtConnectionMgr;
class DtRtiMsg;

class DtFixedGridCopies {
 public:
  // How many recent numbers of each sender are remembered.
  static constexpr std::size_t theWindow = 512;

  // The number for the next message sent to cells, 1 to 32767; never 0, which marks a message sent only once.
  std::uint32_t nextNumber();

  // The channel of a copy: a mark, the copy number (15 bits) and the cell (1 to 65535, 0 for a cell too far
  // from the grid's base to be named). A channel without the mark is a plain copy number naming no cell.
  static constexpr std::uint32_t theCellMark = 0x80000000u;
  static std::uint32_t channelOf(std::uint32_t number, std::uint32_t cell) {
    return theCellMark | (number & 0x7FFFu) << 16 | (cell & 0xFFFFu);
  }
  static std::uint32_t numberOf(std::uint32_t channel) {
    return channel & theCellMark ? channel >> 16 & 0x7FFFu : channel;
  }
  static std::uint32_t cellOf(std::uint32_t channel) { return channel & theCellMark ? channel & 0xFFFFu : 0; }

  // False for a copy of a message already taken. A message without a number, or an anonymous one (no sender
  // to tell the numbers apart by), is always taken: a second delivery beats a lost one.
  bool firstCopy(std::uint64_t sender, std::uint32_t number);
  // The sender has left; its numbers are no longer needed.
  void forget(std::uint64_t sender) { myReceived.erase(sender); }

  // One copy to each cell (cells must not be empty), stamped, anonymously when asked; the message is deleted
  // after the last copy. Before each copy goes, name (when given) is told the cell it goes to.
  static void send(DtConnectionMgr& connection, DtRtiMsg* message, QORRti::DtTransportType transport,
                   std::set<QORRti::DtInetAddr> const& cells, bool anonymous,
                   std::function<void(QORRti::DtInetAddr const&)> const& name = {});

 private:
  struct Window {
    std::deque<std::uint32_t> order;
    std::set<std::uint32_t> seen;
  };
  std::uint32_t myLastNumber = 0;
  std::map<std::uint64_t, Window> myReceived;
};
