#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/EncodingExceptions.h>
#include <RTI/encoding/HLAvariableArray.h>

#include <limits>
#include <typeinfo>

#include "DtElementList.h"
#include "encodingSupport.h"

namespace rti1516e {

class HLAvariableArrayImplementation {
 public:
  explicit HLAvariableArrayImplementation(DataElement const& prototype)
      : myPrototypeElement(prototype.clone()),
        myStale(true),
        myEncodedLength(4),
        myPrototypeSlot(DtSimpleSlotOf(*myPrototypeElement)) {}

  HLAvariableArrayImplementation(HLAvariableArrayImplementation const& rhs)
      : myPrototypeElement(rhs.myPrototypeElement->clone()),
        myStale(true),
        myEncodedLength(4),
        myPrototypeSlot(DtSimpleSlotOf(*myPrototypeElement)) {
    myElements.reserve(rhs.myElements.size());
    for (size_t i = 0; i < rhs.myElements.size(); ++i) myElements.appendClone(*rhs.myElements.at(i));
  }

  virtual ~HLAvariableArrayImplementation() {}

  bool hasPrototypeSameTypeAs(DataElement const& element) const {
    return typeid(element) == typeid(prototypeElement());
  }

  bool hasPrototypeSameTypeAs(HLAvariableArrayImplementation const* other) const {
    return hasPrototypeSameTypeAs(other->prototypeElement());
  }

  DataElement const& prototypeElement() const { return *myPrototypeElement; }

  // Recomputes the length when stale (or while an element is the caller's) and returns it.
  size_t resetEncodedLength() {
    if (myStale || myElements.mayChangeUnseen()) {
      myEncodedLength = myElements.encodedLength(4);
      myStale = false;
    }
    return myEncodedLength;
  }

  bool readInPlace(char const* data, size_t size, size_t index, size_t& end);

  std::unique_ptr<DataElement> myPrototypeElement;
  DtElementList myElements;
  bool myStale;
  size_t myEncodedLength;
  // Elements of a fixed-size simple class all have the prototype's kind, length and boundary; kind None
  // otherwise.
  DtSimpleSlot myPrototypeSlot;
};

// With a simple prototype and all the octets there, nothing can fail: the owned elements are reused in
// place and read straight from the octets. False, with nothing changed, when that does not apply.
bool HLAvariableArrayImplementation::readInPlace(char const* data, size_t size, size_t index, size_t& end) {
  if (!myPrototypeSlot.simple() || myElements.hasBound()) return false;
  if (index > size || size - index < 4) return false;
  Integer32 count = static_cast<Integer32>(getBE<std::uint32_t>(data + index));
  index += 4;
  size_t n = count > 0 ? static_cast<size_t>(count) : 0;
  size_t length = myPrototypeSlot.mySize;
  size_t start = index + QORRti::alignedPadding(index, myPrototypeSlot.myBoundary);
  if (n != 0 && (start > size || (size - start) / length < n)) return false;
  myElements.truncate(n);
  myElements.reserve(n);
  while (myElements.size() < n) myElements.appendClone(*myPrototypeElement);
  if (n != 0) myElements.readUniform(data + start, myPrototypeSlot.myKind);
  myStale = true;
  end = n == 0 ? index : start + n * length;
  return true;
}

HLAvariableArray::HLAvariableArray() : _impl(nullptr) {}

HLAvariableArray::HLAvariableArray(DataElement const& protoType)
    : _impl(new HLAvariableArrayImplementation(protoType)) {}

HLAvariableArray::HLAvariableArray(HLAvariableArray const& rhs)
    : DataElement(), _impl(new HLAvariableArrayImplementation(*rhs._impl)) {}

HLAvariableArray::~HLAvariableArray() { delete _impl; }

HLAvariableArray& HLAvariableArray::operator=(HLAvariableArray const&) { return *this; }

std::unique_ptr<DataElement> HLAvariableArray::clone() const {
  return std::unique_ptr<DataElement>(new HLAvariableArray(*this));
}

VariableLengthData HLAvariableArray::encode() const {
  VariableLengthData data;
  encode(data);
  return data;
}

namespace {
// The count field is a signed 32-bit number: a larger count would be written wrapped, and read back as
// another array.
void checkCount(size_t count) {
  if (count > static_cast<size_t>(std::numeric_limits<Integer32>::max()))
    throw EncoderException(L"Array is too long to encode");
}
}  // namespace

void HLAvariableArray::encode(VariableLengthData& inData) const {
  DtSimpleSlot const& prototype = _impl->myPrototypeSlot;
  if (!prototype.simple()) return DtEncodeToData(*this, inData);
  DtElementList const& elements = _impl->myElements;
  checkCount(elements.size());
  size_t start = 4 + QORRti::alignedPadding(4, prototype.myBoundary);
  DtEncodeKnownLength(inData, _impl->resetEncodedLength(), [&](char* out) {
    putBE(static_cast<std::uint32_t>(elements.size()), out);
    if (elements.size()) elements.writeUniform(out, start, prototype.myKind);
  });
}

void HLAvariableArray::encodeInto(std::vector<Octet>& buffer) const {
  checkCount(size());
  encodeCount(buffer, static_cast<Integer32>(size()));
  // Every element is of the prototype's exact class, also those bound by pointer.
  if (_impl->myPrototypeSlot.simple())
    _impl->myElements.encodeUniform(buffer, _impl->myPrototypeSlot);
  else
    _impl->myElements.encodeInto(buffer);
}

void HLAvariableArray::decode(VariableLengthData const& inData) {
  size_t end;
  if (_impl->readInPlace(static_cast<char const*>(inData.data()), inData.size(), 0, end)) return;
  DtDecodeFromData(*this, inData);
}

namespace {
// Elements that encode to no octets cost nothing on the wire, so the data cannot bound their count (issue 12).
size_t const theMaxEmptyElements = 65536;

// Gives a variable array its former elements back after a failed enclosing decode.
class DtUndoElements : public DtUndo {
 public:
  explicit DtUndoElements(DtElementList& elements) : myElements(elements) {}
  DtElementList& former() { return myFormer; }
  void undo() override { myElements.swap(myFormer); }

 private:
  DtElementList& myElements;
  DtElementList myFormer;
};
}  // namespace

// The elements are decoded into fresh clones and take the place of the old ones only when all of them are
// there, so a failed decode leaves the array as it was (issue 7).
size_t HLAvariableArray::decodeFrom(std::vector<Octet> const& buffer, size_t index) {
  size_t end;
  if (_impl->readInPlace(buffer.data(), buffer.size(), index, end)) return end;
  Integer32 count = decodeCount(buffer, index);
  index += 4;
  size_t n = count > 0 ? static_cast<size_t>(count) : 0;
  // Every element with a non-empty encoding takes at least one octet: a count beyond the octets left
  // cannot be satisfied, and is refused before anything is built.
  bool empty = _impl->prototypeElement().getEncodedLength() == 0;
  if (!empty && n > buffer.size() - index) {
    std::unique_ptr<DataElement> probe = _impl->prototypeElement().clone();
    probe->decodeFrom(buffer, buffer.size());
    throw EncoderException(L"Invalid index.");
  }
  if (empty && n > theMaxEmptyElements) throw EncoderException(L"Too many elements of no octets.");
  DtElementList decoded;
  {
    // The clones are not part of the value until the swap below: nothing to undo in them.
    DtDecodeJournal::Suspend fresh;
    decoded.reserve(n);
    size_t emptyOnes = 0;
    for (size_t i = 0; i < n; ++i) {
      decoded.appendClone(_impl->prototypeElement());
      DataElement* element = decoded.at(i);
      index += QORRti::alignedPadding(index, element->getOctetBoundary());
      size_t next = element->decodeFrom(buffer, index);
      // An element may decode to fewer octets than the prototype encodes to.
      if (next == index && ++emptyOnes > theMaxEmptyElements)
        throw EncoderException(L"Too many elements of no octets.");
      index = next;
    }
    // Only elements of no octets get past the end without failing themselves; the caller's count of octets
    // left would wrap (issue 12).
    DtCheckIndex(buffer, index);
  }
  if (DtDecodeJournal* journal = DtDecodeJournal::current()) {
    std::unique_ptr<DtUndoElements> undo(new DtUndoElements(_impl->myElements));
    _impl->myElements.swap(decoded);
    // The former elements, the caller's among them, are kept until the enclosing decode is over.
    undo->former().swap(decoded);
    journal->add(std::move(undo));
  } else {
    _impl->myElements.swap(decoded);
  }
  _impl->myStale = true;
  return index;
}

size_t HLAvariableArray::getEncodedLength() const { return _impl->resetEncodedLength(); }

unsigned int HLAvariableArray::getOctetBoundary() const {
  unsigned int boundary = _impl->prototypeElement().getOctetBoundary();
  return boundary > 4 ? boundary : 4;
}

bool HLAvariableArray::isSameTypeAs(DataElement const& inData) const {
  if (!DataElement::isSameTypeAs(inData)) return false;
  HLAvariableArray const& other = static_cast<HLAvariableArray const&>(inData);
  return _impl->hasPrototypeSameTypeAs(other._impl);
}

size_t HLAvariableArray::size() const { return _impl->myElements.size(); }

bool HLAvariableArray::hasPrototypeSameTypeAs(DataElement const& dataElement) const {
  return _impl->hasPrototypeSameTypeAs(dataElement);
}

void HLAvariableArray::addElement(DataElement const& dataElement) {
  if (!hasPrototypeSameTypeAs(dataElement)) throw EncoderException(L"Prototype mismatch.");
  _impl->myElements.appendClone(dataElement);
  _impl->myStale = true;
}

void HLAvariableArray::addElementPointer(DataElement* dataElement) {
  if (!dataElement) throw EncoderException(L"dataElement is NULL.");
  if (!hasPrototypeSameTypeAs(*dataElement)) throw EncoderException(L"Prototype Mismatch.");
  _impl->myElements.appendPointer(dataElement);
  _impl->myStale = true;
}

void HLAvariableArray::set(size_t index, DataElement const& dataElement) {
  if (!hasPrototypeSameTypeAs(dataElement)) throw EncoderException(L"Prototype Mismatch.");
  if (index >= size()) throw EncoderException(L"IndexOutOfBounds");
  VariableLengthData value;
  dataElement.encode(value);
  _impl->myElements.at(index)->decode(value);
  _impl->myStale = true;
}

void HLAvariableArray::setElementPointer(size_t index, DataElement* dataElement) {
  if (!dataElement) throw EncoderException(L"dataElement is NULL.");
  if (!hasPrototypeSameTypeAs(*dataElement)) throw EncoderException(L"Prototype Mismatch.");
  if (index >= size()) throw EncoderException(L"IndexOutOfBounds");
  _impl->myElements.replaceWithPointer(index, dataElement);
  _impl->myStale = true;
}

DataElement const& HLAvariableArray::get(size_t index) const {
  if (index >= size()) throw EncoderException(L"IndexOutOfBounds");
  return *_impl->myElements.at(index);
}

DataElement const& HLAvariableArray::operator[](size_t index) const { return get(index); }

}  // namespace rti1516e
