#pragma once

#include <RTI/encoding/DataElement.h>

#include <QOR/qzutil/qzNetTypes.h>

#include <memory>
#include <vector>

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

  void reserve(size_t n) { myElements.reserve(n), myOwned.reserve(n); }

  void appendClone(DataElement const& element) {
    std::unique_ptr<DataElement> copy = element.clone();
    myElements.reserve(myElements.size() + 1);
    myOwned.reserve(myOwned.size() + 1);
    myElements.push_back(copy.release());
    myOwned.push_back(true);
  }

  void appendPointer(DataElement* element) {
    myElements.reserve(myElements.size() + 1);
    myOwned.reserve(myOwned.size() + 1);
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
    ++myBoundCount;
  }

  void swap(DtElementList& other) {
    myElements.swap(other.myElements);
    myOwned.swap(other.myOwned);
    std::swap(myBoundCount, other.myBoundCount);
  }

  void clear() {
    for (size_t i = 0; i < myElements.size(); ++i)
      if (myOwned[i]) delete myElements[i];
    myElements.clear();
    myOwned.clear();
    myBoundCount = 0;
  }

  // Every member aligned to its own boundary, positions counted from the start of the buffer.
  void encodeInto(std::vector<Octet>& buffer) const {
    for (DataElement* element : myElements) {
      size_t padding = QORRti::alignedPadding(buffer.size(), element->getOctetBoundary());
      if (padding) buffer.resize(buffer.size() + padding, 0);
      element->encodeInto(buffer);
    }
  }

  size_t decodeFrom(std::vector<Octet> const& buffer, size_t index) const {
    for (DataElement* element : myElements) {
      index += QORRti::alignedPadding(index, element->getOctetBoundary());
      index = element->decodeFrom(buffer, index);
    }
    return index;
  }

  size_t encodedLength(size_t start) const {
    size_t length = start;
    for (DataElement* element : myElements) {
      length += QORRti::alignedPadding(length, element->getOctetBoundary());
      length += element->getEncodedLength();
    }
    return length;
  }

 private:
  std::vector<DataElement*> myElements;
  std::vector<bool> myOwned;
  size_t myBoundCount;
};

}  // namespace rti1516e
