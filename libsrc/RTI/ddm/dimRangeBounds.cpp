/*
 * Implements the ranges and extents that regions are compared and transmitted with. An extent maps
 * each dimension handle to its range: a dimension has to be added before its bounds can be
 * written, while reads of an absent one fall back to the widest range. Each range also records
 * which ends were set, and validExtents() relies on that. Encoding walks the map in ascending
 * dimension order, and decoding rebuilds the map through the same add and set calls.
 */
#include "dimRangeBounds.h"

#include <cstring>

// Covers 0 up to theAllOnes, so an absent dimension reads as unrestricted. Its own dimension stays
// 0, not the one asked for.
DtDimBounds const DtRegionExtent::theInvalidExtent(0, DtRangeBounds::theAllOnes, DtRangeBounds::theAllOnes);

bool DtRangeBounds::overlap(DtRangeBounds const& other) const {
  if (myLower == other.myLower) return true;
  // Half-open test: [0, 10) and [5, 20) overlap since 0 < 20 and 5 < 10, but [0, 10) and [10, 20)
  // only touch, since 10 < 10 is false.
  return myLower < other.myUpper && other.myLower < myUpper;
}

// A new dimension starts with the default range and neither end marked as set; one already present
// keeps its bounds.
void DtRegionExtent::addDimension(std::uint64_t dimension) { myBounds[dimension].setDimension(dimension); }

void DtRegionExtent::getDimensionHandles(std::set<unsigned long>& out) const {
  out.clear();
  for (auto const& entry : myBounds) out.insert(entry.first);
}

std::uint64_t DtRegionExtent::getLowerBound(std::uint64_t dimension) const {
  auto it = myBounds.find(dimension);
  return it == myBounds.end() ? 0 : it->second.getLowerBound();
}

std::uint64_t DtRegionExtent::getUpperBound(std::uint64_t dimension) const {
  auto it = myBounds.find(dimension);
  return it == myBounds.end() ? DtRangeBounds::theAllOnes : it->second.getUpperBound();
}

std::uint64_t DtRegionExtent::getMaxBound(std::uint64_t dimension) const {
  auto it = myBounds.find(dimension);
  return it == myBounds.end() ? DtRangeBounds::theAllOnes : it->second.getMaxBound();
}

void DtRegionExtent::setLowerBound(std::uint64_t dimension, std::uint64_t value) {
  auto it = myBounds.find(dimension);
  if (it != myBounds.end()) it->second.setLowerBound(value);
}

void DtRegionExtent::setUpperBound(std::uint64_t dimension, std::uint64_t value) {
  auto it = myBounds.find(dimension);
  if (it != myBounds.end()) it->second.setUpperBound(value);
}

void DtRegionExtent::setMaxBound(std::uint64_t dimension, std::uint64_t value) {
  auto it = myBounds.find(dimension);
  if (it != myBounds.end()) it->second.setMaxBound(value);
}

void DtRegionExtent::setRangeBound(std::uint64_t dimension, std::uint64_t lower, std::uint64_t upper) {
  auto it = myBounds.find(dimension);
  if (it == myBounds.end()) return;
  it->second.setUpperBound(upper);
  it->second.setLowerBound(lower);
}

void DtRegionExtent::setRangeBound(std::uint64_t dimension, DtRangeBounds const& bounds) {
  auto it = myBounds.find(dimension);
  if (it == myBounds.end()) return;
  it->second.setUpperBound(bounds.getUpperBound());
  it->second.setLowerBound(bounds.getLowerBound());
  it->second.setMaxBound(bounds.getMaxBound());
  // Keeps the stored dimension equal to the map key, which operator== and callers of
  // getRangeBound() see.
  it->second.setDimension(dimension);
}

DtDimBounds DtRegionExtent::getRangeBound(std::uint64_t dimension) const {
  auto it = myBounds.find(dimension);
  return it == myBounds.end() ? theInvalidExtent : it->second;
}

bool DtRegionExtent::overlap(DtRegionExtent const& other) const {
  bool common = false;
  for (auto const& entry : myBounds) {
    auto theirs = other.myBounds.find(entry.first);
    if (theirs == other.myBounds.end()) continue;
    common = true;
    // One disjoint dimension separates the extents, however many others overlap.
    if (!entry.second.overlap(theirs->second)) return false;
  }
  return common;
}

bool DtRegionExtent::validExtents() const {
  for (auto const& entry : myBounds)
    if (entry.second.boundsCheck() != (DtRangeBounds::theLowerSet | DtRangeBounds::theUpperSet)) return false;
  return true;
}

void DtRegionExtent::encode(void* buffer, unsigned long) const {
  auto* p = static_cast<char*>(buffer);
  for (auto const& entry : myBounds) {
    // The network-order type fixes the byte order. The size argument is not read, so the buffer
    // must hold encodedLength() bytes: two dimensions take 24, the second record starting at
    // offset 12.
    QORRti::DtNetU32 const fields[3] = {static_cast<unsigned int>(entry.first),
                                        static_cast<unsigned int>(entry.second.getLowerBound()),
                                        static_cast<unsigned int>(entry.second.getUpperBound())};
    std::memcpy(p, fields, theRecordSize);
    p += theRecordSize;
  }
}

void DtRegionExtent::decode(void const* buffer, unsigned long count) {
  myBounds.clear();
  auto const* p = static_cast<char const*>(buffer);
  for (unsigned long i = 0; i < count; ++i, p += theRecordSize) {
    QORRti::DtNetU32 fields[3];
    // Copied out because the buffer need not be aligned for 32-bit access.
    std::memcpy(fields, p, theRecordSize);
    std::uint64_t const dimension = static_cast<unsigned int>(fields[0]);
    addDimension(dimension);
    DtDimBounds& entry = myBounds[dimension];
    // The setters mark both ends as set, so a decoded extent passes validExtents(). The maximum is
    // not transmitted and keeps its default. If a dimension repeats, the later record wins.
    entry.setUpperBound(static_cast<unsigned int>(fields[2]));
    entry.setLowerBound(static_cast<unsigned int>(fields[1]));
  }
}
