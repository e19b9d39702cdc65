#pragma once

#include <QOR/qzutil/qzNetTypes.h>
#include <RTI/encoding/DataElement.h>

#include <memory>
#include <vector>

#include "encodingSupport.h"

namespace rti1516e {

// The members of a composite helper: each either a clone the composite owns or the caller's element.
class DtElementList {
 public:
  DtElementList() : myBoundCount(0) {}
  ~DtElementList() { clear(); }
  DtElementList(DtElementList const&) = delete;
  DtElementList& operator=(DtElementList const&) = delete;

  size_t size() const { return myElements.size(); }
  DataElement* at(size_t index) const { return myElements[index]; }
  // Members bound by pointer may change behind the composite's back, so cached figures cannot be trusted.
  bool hasBound() const { return myBoundCount != 0; }

  void reserve(size_t n) {
    myElements.reserve(n);
    myOwned.reserve(n);
    myBoundary.reserve(n);
  }

  void appendClone(DataElement const& element) {
    std::unique_ptr<DataElement> copy = element.clone();
    myElements.reserve(myElements.size() + 1);
    myOwned.reserve(myOwned.size() + 1);
    myBoundary.reserve(myBoundary.size() + 1);
    myBoundary.push_back(knownBoundary(*copy));
    myElements.push_back(copy.release());
    myOwned.push_back(true);
  }

  void appendPointer(DataElement* element) {
    myElements.reserve(myElements.size() + 1);
    myOwned.reserve(myOwned.size() + 1);
    myBoundary.reserve(myBoundary.size() + 1);
    myBoundary.push_back(knownBoundary(*element));
    myElements.push_back(element);
    myOwned.push_back(false);
    ++myBoundCount;
  }

  void replaceWithPointer(size_t index, DataElement* element) {
    if (myOwned[index])
      delete myElements[index];
    else
      --myBoundCount;
    myElements[index] = element;
    myOwned[index] = false;
    myBoundary[index] = knownBoundary(*element);
    ++myBoundCount;
  }

  // Drops the members from index n on.
  void truncate(size_t n) {
    for (size_t i = n; i < myElements.size(); ++i) {
      if (myOwned[i])
        delete myElements[i];
      else
        --myBoundCount;
    }
    if (n < myElements.size()) {
      myElements.resize(n);
      myOwned.resize(n);
      myBoundary.resize(n);
    }
  }

  void swap(DtElementList& other) {
    myElements.swap(other.myElements);
    myOwned.swap(other.myOwned);
    myBoundary.swap(other.myBoundary);
    std::swap(myBoundCount, other.myBoundCount);
  }

  void clear() {
    for (size_t i = 0; i < myElements.size(); ++i)
      if (myOwned[i]) delete myElements[i];
    myElements.clear();
    myOwned.clear();
    myBoundary.clear();
    myBoundCount = 0;
  }

  // Every member aligned to its own boundary, positions counted from the start of the buffer.
  void encodeInto(std::vector<Octet>& buffer) const {
    for (size_t i = 0; i < myElements.size(); ++i) {
      if (DtSimpleCodec const* codec = myBoundary[i]) {
        char bytes[16] = {};
        size_t padding = QORRti::alignedPadding(buffer.size(), codec->myBoundary);
        codec->myWrite(*myElements[i], bytes + padding);
        buffer.insert(buffer.end(), bytes, bytes + padding + codec->mySize);
        continue;
      }
      size_t padding = QORRti::alignedPadding(buffer.size(), boundaryAt(i));
      if (padding) buffer.resize(buffer.size() + padding, 0);
      myElements[i]->encodeInto(buffer);
    }
  }

  // All members of one fixed-size simple class: one padding in front, then the values back to back.
  void encodeUniform(std::vector<Octet>& buffer, DtSimpleCodec const& codec) const {
    if (myElements.empty()) return;
    size_t at = buffer.size() + QORRti::alignedPadding(buffer.size(), codec.myBoundary);
    buffer.resize(at + myElements.size() * codec.mySize);
    for (size_t i = 0; i < myElements.size(); ++i) codec.myWrite(*myElements[i], &buffer[at + i * codec.mySize]);
  }

  size_t decodeFrom(std::vector<Octet> const& buffer, size_t index) const {
    for (size_t i = 0; i < myElements.size(); ++i) {
      index += QORRti::alignedPadding(index, boundaryAt(i));
      DtSimpleCodec const* codec = myBoundary[i];
      if (codec && index <= buffer.size() && buffer.size() - index >= codec->mySize) {
        codec->myRead(*myElements[i], &buffer[index]);
        index += codec->mySize;
      } else {
        // The element's own decode, which also reports a shortage in its own words.
        index = myElements[i]->decodeFrom(buffer, index);
      }
    }
    return index;
  }

  size_t encodedLength(size_t start) const {
    size_t length = start;
    for (size_t i = 0; i < myElements.size(); ++i) {
      length += QORRti::alignedPadding(length, boundaryAt(i));
      length += myBoundary[i] ? myBoundary[i]->mySize : myElements[i]->getEncodedLength();
    }
    return length;
  }

 private:
  // The fixed-size simple classes have a constant size and boundary, known without asking.
  static DtSimpleCodec const* knownBoundary(DataElement const& element) { return DtSimpleCodecOf(element); }
  unsigned int boundaryAt(size_t i) const {
    return myBoundary[i] ? myBoundary[i]->myBoundary : myElements[i]->getOctetBoundary();
  }

  std::vector<DataElement*> myElements;
  std::vector<DtSimpleCodec const*> myBoundary;
  std::vector<bool> myOwned;
  size_t myBoundCount;
};

}  // namespace rti1516e
