#include <RTI/encoding/EncodingExceptions.h>
#include <RTI/encoding/HLAfixedArray.h>

#include <typeinfo>

#include "DtElementList.h"
#include "encodingSupport.h"

namespace rti1516e {

class HLAfixedArrayImplementation {
 public:
  HLAfixedArrayImplementation(DataElement const& prototype, size_t length)
      : myPrototypeElement(prototype.clone()),
        myStale(true),
        myOctetBoundary(prototype.getOctetBoundary()),
        myEncodedLength(0),
        myPrototypeSlot(DtSimpleSlotOf(*myPrototypeElement)) {
    myElements.reserve(length);
    for (size_t i = 0; i < length; ++i) myElements.appendClone(*myPrototypeElement);
  }

  HLAfixedArrayImplementation(HLAfixedArrayImplementation const& rhs)
      : myPrototypeElement(rhs.myPrototypeElement->clone()),
        myStale(true),
        myOctetBoundary(rhs.myOctetBoundary),
        myEncodedLength(0),
        myPrototypeSlot(DtSimpleSlotOf(*myPrototypeElement)) {
    myElements.reserve(rhs.myElements.size());
    for (size_t i = 0; i < rhs.myElements.size(); ++i) myElements.appendClone(*rhs.myElements.at(i));
  }

  bool hasPrototypeSameTypeAs(DataElement const& element) const {
    return typeid(element) == typeid(*myPrototypeElement);
  }

  bool hasSamePrototypeTypeAs(HLAfixedArrayImplementation const& other) const {
    return hasPrototypeSameTypeAs(*other.myPrototypeElement);
  }

  // Recomputes the length when stale (or while an element is the caller's) and returns it.
  size_t resetEncodedLength() {
    refresh();
    return myEncodedLength;
  }

  void refresh() {
    if (myStale || myElements.mayChangeUnseen()) recompute();
  }

  void recompute() {
    myEncodedLength = myElements.encodedLength(0);
    unsigned int boundary = myOctetBoundary;
    bool fixedLayout = true;
    for (size_t i = 0; i < myElements.size(); ++i) {
      unsigned int b = myElements.at(i)->getOctetBoundary();
      if (b > boundary) boundary = b;
      if (fixedLayout && !DtIsFixedLayout(*myElements.at(i))) fixedLayout = false;
    }
    myLargestBoundary = boundary;
    myFixedLayout = fixedLayout;
    myStale = false;
  }

  std::unique_ptr<DataElement> myPrototypeElement;
  DtElementList myElements;
  bool myStale;
  unsigned int myOctetBoundary;
  size_t myEncodedLength;
  // Kind None unless the prototype, and so every element, is of a fixed-size simple class.
  DtSimpleSlot myPrototypeSlot;
  unsigned int myLargestBoundary = 0;
  bool myFixedLayout = false;
};

namespace {
// Whether the elements are simple and the octets from index on hold all of them: then they are read
// straight from the octets and nothing can fail part-way.
inline bool readsDirectly(HLAfixedArrayImplementation const& impl, size_t size, size_t index) {
  DtElementList const& elements = impl.myElements;
  return impl.myPrototypeSlot.simple() &&
         DtFixedLayoutFits(size, index, elements.simpleLength(), elements.simpleBoundary());
}

// Simple elements from index on: one padding, then the values back to back.
size_t readUniform(HLAfixedArrayImplementation const& impl, char const* in, size_t index) {
  DtSimpleSlot const& prototype = impl.myPrototypeSlot;
  if (impl.myElements.size() == 0) return index;
  index += QORRti::alignedPadding(index, prototype.myBoundary);
  impl.myElements.readUniform(in + index, prototype.myKind);
  return index + impl.myElements.size() * prototype.mySize;
}
}  // namespace

HLAfixedArray::HLAfixedArray() : _impl(nullptr) {}

HLAfixedArray::HLAfixedArray(DataElement const& protoType, size_t length)
    : _impl(new HLAfixedArrayImplementation(protoType, length)) {}

HLAfixedArray::HLAfixedArray(HLAfixedArray const& rhs)
    : DataElement(), _impl(new HLAfixedArrayImplementation(*rhs._impl)) {}

HLAfixedArray::~HLAfixedArray() { delete _impl; }

HLAfixedArray& HLAfixedArray::operator=(HLAfixedArray const&) { return *this; }

std::unique_ptr<DataElement> HLAfixedArray::clone() const {
  return std::unique_ptr<DataElement>(new HLAfixedArray(*this));
}

VariableLengthData HLAfixedArray::encode() const {
  VariableLengthData data;
  encode(data);
  return data;
}

void HLAfixedArray::encode(VariableLengthData& inData) const {
  DtSimpleSlot const& prototype = _impl->myPrototypeSlot;
  if (!prototype.simple()) return DtEncodeToData(*this, inData);
  DtEncodeKnownLength(inData, _impl->myElements.simpleLength(),
                      [&](char* out) { _impl->myElements.writeUniform(out, 0, prototype.myKind); });
}

void HLAfixedArray::encodeInto(std::vector<Octet>& buffer) const {
  // Every element is of the prototype's exact class, also those bound by pointer.
  if (_impl->myPrototypeSlot.simple())
    _impl->myElements.encodeUniform(buffer, _impl->myPrototypeSlot);
  else
    _impl->myElements.encodeInto(buffer);
}

void HLAfixedArray::decode(VariableLengthData const& inData) {
  if (readsDirectly(*_impl, inData.size(), 0)) {
    readUniform(*_impl, static_cast<char const*>(inData.data()), 0);
    return;
  }
  DtDecodeFromData(*this, inData);
}

size_t HLAfixedArray::decodeFrom(std::vector<Octet> const& buffer, size_t index) {
  if (readsDirectly(*_impl, buffer.size(), index)) return readUniform(*_impl, buffer.data(), index);
  _impl->refresh();
  if (_impl->myFixedLayout &&
      DtFixedLayoutFits(buffer.size(), index, _impl->myEncodedLength, _impl->myLargestBoundary)) {
    // Nothing can run short: no snapshot needed to undo a failure.
    return _impl->myElements.decodeFrom(buffer, index);
  }
  _impl->myStale = true;
  return guardedDecode(*this, [&]() {
    // A short buffer is reported by the element that runs out, in its own words. Only elements of no octets
    // get past the end without one: checked here (issue 12), or the caller's count of octets left would wrap.
    size_t end = _impl->myElements.decodeFrom(buffer, index);
    DtCheckIndex(buffer, end);
    return end;
  });
}

size_t HLAfixedArray::getEncodedLength() const { return _impl->resetEncodedLength(); }

unsigned int HLAfixedArray::getOctetBoundary() const { return _impl->myOctetBoundary; }

bool HLAfixedArray::isSameTypeAs(DataElement const& inData) const {
  if (!DataElement::isSameTypeAs(inData)) return false;
  HLAfixedArray const& other = static_cast<HLAfixedArray const&>(inData);
  return _impl->hasSamePrototypeTypeAs(*other._impl);
}

bool HLAfixedArray::hasPrototypeSameTypeAs(DataElement const& dataElement) const {
  return _impl->hasPrototypeSameTypeAs(dataElement);
}

size_t HLAfixedArray::size() const { return _impl->myElements.size(); }

void HLAfixedArray::set(size_t index, DataElement const& dataElement) {
  if (index >= size()) throw EncoderException(L"IndexOutOfBounds");
  if (!hasPrototypeSameTypeAs(dataElement)) throw EncoderException(L"InvalidElementType");
  VariableLengthData value;
  dataElement.encode(value);
  _impl->myElements.at(index)->decode(value);
  _impl->myStale = true;
}

void HLAfixedArray::setElementPointer(size_t index, DataElement* dataElement) {
  if (!dataElement) throw EncoderException(L"Element is NULL.");
  if (index >= size()) throw EncoderException(L"Invalid index.");
  if (!hasPrototypeSameTypeAs(*dataElement)) throw EncoderException(L"Prototype Mismatch.");
  _impl->myElements.replaceWithPointer(index, dataElement);
  _impl->myStale = true;
}

DataElement const& HLAfixedArray::get(size_t index) const {
  if (index >= size()) throw EncoderException(L"IndexOutOfBounds");
  return *_impl->myElements.at(index);
}

DataElement const& HLAfixedArray::operator[](size_t index) const { return get(index); }

}  // namespace rti1516e
