#pragma once

// The region an HLA 1.3 federate reads from a received interaction's or reflection's value set (getRegion): the
// bounding region of the sender's region set. The engine's callbacks carry value maps, so the region rides beside
// the map as the values' wire order does: the DDM leaves the region it found for the delivery that follows
// (`leave`), the manager that delivers marks its map with it for the time of the callback, and the bridge finds it
// by the map. A link that keeps a callback for later holds its own copy of the map, which is unmarked: the region,
// whose set may be gone by then, does not travel with it.
class DtRegion;

template <class Map>
class DtConveyedRegion13 {
 public:
  // Marks the map with the region the DDM left for it (taking it) while the object lives.
  explicit DtConveyedRegion13(Map const& map) : myPrevious(theCurrent) { theCurrent = {&map, take()}; }
  ~DtConveyedRegion13() { theCurrent = myPrevious; }
  DtConveyedRegion13(DtConveyedRegion13 const&) = delete;
  DtConveyedRegion13& operator=(DtConveyedRegion13 const&) = delete;

  // The region for the next map of this kind that is marked; null: none.
  static void leave(DtRegion* region) { theLeft = region; }
  // The region the map was marked with, or null.
  static DtRegion* of(Map const& map) { return theCurrent.map == &map ? theCurrent.region : nullptr; }

 private:
  static DtRegion* take() {
    DtRegion* const region = theLeft;
    theLeft = nullptr;
    return region;
  }
  struct Mark {
    Map const* map;
    DtRegion* region;
  };
  Mark myPrevious;
  // Per thread: a callback runs on the thread that holds the engine, and a mark lives only during one call.
  static inline thread_local Mark theCurrent{nullptr, nullptr};
  static inline thread_local DtRegion* theLeft = nullptr;
};
