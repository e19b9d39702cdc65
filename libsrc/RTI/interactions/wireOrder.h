#pragma once

// The values of an interaction in the order they travel, a handle named twice kept as two entries, beside the
// engine's map, which holds one value per handle. The HLA 1.3 sets keep their order and allow a handle twice;
// the callback chain carries maps, so the entries ride beside the map: whoever hands a map to the chain marks it
// with its entries for the time of the call, a link that keeps the callback for later keeps the entries with
// its own copy of the map and marks that copy when it hands it on, and the last link takes the entries when the
// map it gets is the marked one (a link that made a copy of its own hands on an unmarked map: the map is then all
// there is).
#include <utility>
#include <vector>

template <class Map>
class DtWireOrder {
 public:
  using Entries = std::vector<std::pair<typename Map::key_type, typename Map::mapped_type>>;

  // Marks the map with its entries while the object lives; both must outlive it.
  DtWireOrder(Map const& map, Entries const& entries) : myPrevious(theCurrent) { theCurrent = {&map, &entries}; }
  ~DtWireOrder() { theCurrent = myPrevious; }
  DtWireOrder(DtWireOrder const&) = delete;
  DtWireOrder& operator=(DtWireOrder const&) = delete;

  // The entries the map was marked with, or null.
  static Entries const* of(Map const& map) { return theCurrent.map == &map ? theCurrent.entries : nullptr; }

 private:
  struct Mark {
    Map const* map;
    Entries const* entries;
  };
  Mark myPrevious;
  // Per thread: a callback runs on the thread that holds the engine, and a mark lives only during one call.
  static inline thread_local Mark theCurrent{nullptr, nullptr};
};
