#pragma once

#include <QOR/qzutil/qzNetTypes.h>
#include <RTI/encoding/DataElement.h>

#include <memory>
#include <vector>

#include "DtSimpleSlot.h"
#include "encodingSupport.h"

namespace rti1516e {

// The members of a composite helper: each either a clone the composite owns or the caller's element.
// Members of the fixed-size simple classes carry a slot, through which their values move without virtual
// calls; all positions count from the start of the outermost buffer.
class DtElementList {
 public:
  DtElementList() : myBoundCount(0), myComplexCount(0), myBoundComplexCount(0), mySimpleEnd(0), mySimpleBoundary(1) {}
  ~DtElementList() { clear(); }
  DtElementList(DtElementList const&) = delete;
  DtElementList& operator=(DtElementList const&) = delete;

  size_t size() const { return myElements.size(); }
  DataElement* at(size_t index) const { return myElements[index]; }
  DtSimpleSlot const& slotAt(size_t index) const { return mySlots[index]; }
  bool hasBound() const { return myBoundCount != 0; }
  // Composites bound by pointer may change length or boundary behind the list's back, so figures cached
  // from them cannot be trusted; a bound simple element keeps its class's size and boundary.
  bool mayChangeUnseen() const { return myBoundComplexCount != 0; }
  bool allSimple() const { return myComplexCount == 0; }
  // Length and largest boundary of an all-simple list laid out from an aligned start; they change only
  // with the membership.
  size_t simpleLength() const { return mySimpleEnd; }
  unsigned int simpleBoundary() const { return mySimpleBoundary; }

  void reserve(size_t n) {
    myElements.reserve(n);
    myOwned.reserve(n);
    mySlots.reserve(n);
    myOffsets.reserve(n);
  }

  void appendClone(DataElement const& element) {
    std::unique_ptr<DataElement> copy = element.clone();
    reserve(myElements.size() + 1);
    add(copy.release(), true);
  }

  void appendPointer(DataElement* element) {
    reserve(myElements.size() + 1);
    add(element, false);
  }

  void replaceWithPointer(size_t index, DataElement* element) {
    drop(index);
    myElements[index] = element;
    myOwned[index] = false;
    mySlots[index] = DtSimpleSlotOf(*element);
    count(index, 1);
    layOut();
  }

  // Drops the members from index n on.
  void truncate(size_t n) {
    if (n >= myElements.size()) return;
    for (size_t i = n; i < myElements.size(); ++i) drop(i);
    myElements.resize(n);
    myOwned.resize(n);
    mySlots.resize(n);
    layOut();
  }

  void swap(DtElementList& other) {
    myElements.swap(other.myElements);
    myOwned.swap(other.myOwned);
    mySlots.swap(other.mySlots);
    std::swap(myBoundCount, other.myBoundCount);
    std::swap(myComplexCount, other.myComplexCount);
    std::swap(myBoundComplexCount, other.myBoundComplexCount);
    myOffsets.swap(other.myOffsets);
    std::swap(mySimpleEnd, other.mySimpleEnd);
    std::swap(mySimpleBoundary, other.mySimpleBoundary);
  }

  void clear() { truncate(0); }

  // Every member aligned to its own boundary.
  void encodeInto(std::vector<Octet>& buffer) const {
    for (size_t i = 0; i < myElements.size(); ++i) {
      DtSimpleSlot const& slot = mySlots[i];
      if (slot.simple()) {
        char bytes[16] = {};
        size_t padding = QORRti::alignedPadding(buffer.size(), slot.myBoundary);
        slot.write(bytes + padding);
        buffer.insert(buffer.end(), bytes, bytes + padding + slot.mySize);
        continue;
      }
      size_t padding = QORRti::alignedPadding(buffer.size(), boundaryAt(i));
      if (padding) buffer.resize(buffer.size() + padding, 0);
      myElements[i]->encodeInto(buffer);
    }
  }

  // All members of the one simple kind given: one padding in front, then the values back to back.
  void encodeUniform(std::vector<Octet>& buffer, DtSimpleSlot const& prototype) const {
    if (myElements.empty()) return;
    size_t at = buffer.size() + QORRti::alignedPadding(buffer.size(), prototype.myBoundary);
    buffer.resize(at + myElements.size() * prototype.mySize);
    writeUniform(buffer.data(), at, prototype.myKind);
  }

  // For a list of simple members only: writes them into a zeroed buffer from position at on and returns
  // the position after them.
  size_t writeSimple(char* out, size_t at) const {
    if (QORRti::alignedPadding(at, mySimpleBoundary) == 0) {
      // From an aligned start every member sits at its precomputed offset.
      DtSimpleSlot const* slots = mySlots.data();
      size_t const* offsets = myOffsets.data();
      for (size_t i = 0, n = mySlots.size(); i < n; ++i) slots[i].write(out + at + offsets[i]);
      return at + mySimpleEnd;
    }
    for (DtSimpleSlot const& slot : mySlots) {
      at += QORRti::alignedPadding(at, slot.myBoundary);
      slot.write(out + at);
      at += slot.mySize;
    }
    return at;
  }

  // For members all of the given kind, already aligned at position at.
  void writeUniform(char* out, size_t at, DtSimpleKind kind) const {
    DtWithCodec(kind, [&](auto codec) {
      typedef decltype(codec) Codec;
      DtSimpleSlot const* slots = mySlots.data();
      char* next = out + at;
      for (size_t i = 0, n = mySlots.size(); i < n; ++i, next += Codec::theSize) slots[i].put<Codec>(next);
    });
  }

  size_t decodeFrom(std::vector<Octet> const& buffer, size_t index) const {
    for (size_t i = 0; i < myElements.size(); ++i) {
      index += QORRti::alignedPadding(index, boundaryAt(i));
      DtSimpleSlot const& slot = mySlots[i];
      if (slot.simple() && index <= buffer.size() && buffer.size() - index >= slot.mySize) {
        slot.read(&buffer[index]);
        index += slot.mySize;
      } else {
        // The element's own decode, which also reports a shortage in its own words.
        index = myElements[i]->decodeFrom(buffer, index);
      }
    }
    return index;
  }

  // For a list of simple members only, once the caller has made sure that all their octets are there.
  size_t readSimple(char const* in, size_t index) const {
    if (QORRti::alignedPadding(index, mySimpleBoundary) == 0) {
      // From an aligned start every member sits at its precomputed offset, so the reads do not wait on
      // one another.
      // Local pointers: the values written might otherwise be taken to alias the vectors themselves.
      DtSimpleSlot const* slots = mySlots.data();
      size_t const* offsets = myOffsets.data();
      for (size_t i = 0, n = mySlots.size(); i < n; ++i) slots[i].read(in + index + offsets[i]);
      return index + mySimpleEnd;
    }
    for (DtSimpleSlot const& slot : mySlots) {
      index += QORRti::alignedPadding(index, slot.myBoundary);
      slot.read(in + index);
      index += slot.mySize;
    }
    return index;
  }

  // For members all of the given kind, their octets back to back from in on, all of them there.
  void readUniform(char const* in, DtSimpleKind kind) const {
    DtWithCodec(kind, [&](auto codec) {
      typedef decltype(codec) Codec;
      DtSimpleSlot const* slots = mySlots.data();
      for (size_t i = 0, n = mySlots.size(); i < n; ++i, in += Codec::theSize) slots[i].get<Codec>(in);
    });
  }

  size_t encodedLength(size_t start) const {
    size_t length = start;
    for (size_t i = 0; i < myElements.size(); ++i) {
      length += QORRti::alignedPadding(length, boundaryAt(i));
      length += mySlots[i].simple() ? mySlots[i].mySize : myElements[i]->getEncodedLength();
    }
    return length;
  }

 private:
  unsigned int boundaryAt(size_t i) const {
    return mySlots[i].simple() ? mySlots[i].myBoundary : myElements[i]->getOctetBoundary();
  }

  // Room for one more member has been reserved, so nothing here throws.
  void add(DataElement* element, bool owned) {
    mySlots.push_back(DtSimpleSlotOf(*element));
    myElements.push_back(element);
    myOwned.push_back(owned);
    count(myElements.size() - 1, 1);
    if (allSimple()) placeLast();
  }

  // The offsets of the members from a start aligned to their largest boundary; kept only while all
  // members are simple, the only case that uses them.
  void layOut() {
    myOffsets.clear();
    mySimpleEnd = 0;
    mySimpleBoundary = 1;
    if (!allSimple()) return;
    for (size_t i = 0; i < mySlots.size(); ++i) placeLast(i);
  }

  void placeLast() { placeLast(mySlots.size() - 1); }
  void placeLast(size_t i) {
    DtSimpleSlot const& slot = mySlots[i];
    size_t at = mySimpleEnd + QORRti::alignedPadding(mySimpleEnd, slot.myBoundary);
    myOffsets.push_back(at);
    mySimpleEnd = at + slot.mySize;
    if (slot.myBoundary > mySimpleBoundary) mySimpleBoundary = slot.myBoundary;
  }

  void drop(size_t index) {
    if (myOwned[index]) delete myElements[index];
    count(index, -1);
  }

  void count(size_t index, int step) {
    bool complex = !mySlots[index].simple();
    if (!myOwned[index]) myBoundCount += step;
    if (complex) myComplexCount += step;
    if (complex && !myOwned[index]) myBoundComplexCount += step;
  }

  std::vector<DataElement*> myElements;
  std::vector<DtSimpleSlot> mySlots;
  std::vector<bool> myOwned;
  size_t myBoundCount;
  size_t myComplexCount;
  size_t myBoundComplexCount;
  std::vector<size_t> myOffsets;
  size_t mySimpleEnd;
  unsigned int mySimpleBoundary;
};

}  // namespace rti1516e
