#include <RTI/encoding/EncodingExceptions.h>
#include <RTI/encoding/HLAfixedRecord.h>

#include "DtElementList.h"
#include "encodingSupport.h"

namespace rti1516e {

class HLAfixedRecordImplementation {
 public:
  HLAfixedRecordImplementation() : myOctetBoundary(0), myEncodedLength(0), myStale(true), myFixedLayout(false) {}

  HLAfixedRecordImplementation(HLAfixedRecordImplementation const& rhs)
      : myOctetBoundary(0), myEncodedLength(0), myStale(true), myFixedLayout(false) {
    myFields.reserve(rhs.myFields.size());
    for (size_t i = 0; i < rhs.myFields.size(); ++i) myFields.appendClone(*rhs.myFields.at(i));
  }

  // Length and boundary follow the fields as they are now: recomputed after every change made through
  // the record (setElementPointer included), and on every call while a composite field is the caller's. A
  // boundary kept from a field since replaced would place the record elsewhere in an enclosing composite than
  // a receiver built with the new field does, and the receiver would read other octets (issue 7).
  void refresh() {
    if (myStale || myFields.mayChangeUnseen()) recompute();
  }

  size_t resetEncodedLength() {
    refresh();
    return myEncodedLength;
  }

  void recompute() {
    myEncodedLength = myFields.encodedLength(0);
    unsigned int boundary = 0;
    bool fixedLayout = true;
    for (size_t i = 0; i < myFields.size(); ++i) {
      unsigned int b = myFields.at(i)->getOctetBoundary();
      if (b > boundary) boundary = b;
      if (fixedLayout && !DtIsFixedLayout(*myFields.at(i))) fixedLayout = false;
    }
    myOctetBoundary = boundary;
    myFixedLayout = fixedLayout;
    myStale = false;
  }

  DtElementList myFields;
  unsigned int myOctetBoundary;
  size_t myEncodedLength;
  bool myStale;
  bool myFixedLayout;
};

namespace {
// Whether the record is all simple fields and the octets from index on hold all of them: then the fields
// are read straight from the octets and nothing can fail part-way.
inline bool readsDirectly(DtElementList const& fields, size_t size, size_t index) {
  return fields.allSimple() && DtFixedLayoutFits(size, index, fields.simpleLength(), fields.simpleBoundary());
}
}  // namespace

HLAfixedRecord::HLAfixedRecord() : _impl(new HLAfixedRecordImplementation) {}

HLAfixedRecord::HLAfixedRecord(HLAfixedRecord const& rhs)
    : DataElement(), _impl(new HLAfixedRecordImplementation(*rhs._impl)) {}

HLAfixedRecord::~HLAfixedRecord() { delete _impl; }

HLAfixedRecord& HLAfixedRecord::operator=(HLAfixedRecord const&) { return *this; }

std::unique_ptr<DataElement> HLAfixedRecord::clone() const {
  return std::unique_ptr<DataElement>(new HLAfixedRecord(*this));
}

VariableLengthData HLAfixedRecord::encode() const {
  VariableLengthData data;
  encode(data);
  return data;
}

void HLAfixedRecord::encode(VariableLengthData& inData) const {
  DtElementList const& fields = _impl->myFields;
  if (!fields.allSimple()) return DtEncodeToData(*this, inData);
  DtEncodeKnownLength(inData, fields.simpleLength(), [&](char* out) { fields.writeSimple(out, 0); });
}

void HLAfixedRecord::encodeInto(std::vector<Octet>& buffer) const { _impl->myFields.encodeInto(buffer); }

void HLAfixedRecord::decode(VariableLengthData const& inData) {
  if (readsDirectly(_impl->myFields, inData.size(), 0)) {
    _impl->myFields.readSimple(static_cast<char const*>(inData.data()), 0);
    return;
  }
  DtDecodeFromData(*this, inData);
}

size_t HLAfixedRecord::decodeFrom(std::vector<Octet> const& buffer, size_t index) {
  if (readsDirectly(_impl->myFields, buffer.size(), index)) return _impl->myFields.readSimple(buffer.data(), index);
  _impl->refresh();
  if (_impl->myFixedLayout && DtFixedLayoutFits(buffer.size(), index, _impl->myEncodedLength, _impl->myOctetBoundary)) {
    // Nothing can run short: no snapshot needed to undo a failure.
    return _impl->myFields.decodeFrom(buffer, index);
  }
  _impl->myStale = true;
  return guardedDecode(*this, [&]() {
    // A short buffer is reported by the field that runs out, in its own words. Only fields of no octets get
    // past the end without one: checked here (issue 12), or the caller's count of octets left would wrap.
    size_t end = _impl->myFields.decodeFrom(buffer, index);
    DtCheckIndex(buffer, end);
    return end;
  });
}

size_t HLAfixedRecord::getEncodedLength() const { return _impl->resetEncodedLength(); }

unsigned int HLAfixedRecord::getOctetBoundary() const {
  _impl->refresh();
  return _impl->myOctetBoundary;
}

bool HLAfixedRecord::isSameTypeAs(DataElement const& inData) const { return DataElement::isSameTypeAs(inData); }

bool HLAfixedRecord::hasElementSameTypeAs(size_t index, DataElement const& inData) const {
  if (index >= size()) throw EncoderException(L"IndexOutOfBounds");
  return _impl->myFields.at(index)->isSameTypeAs(inData);
}

size_t HLAfixedRecord::size() const { return _impl->myFields.size(); }

void HLAfixedRecord::appendElement(DataElement const& dataElement) {
  _impl->myFields.appendClone(dataElement);
  _impl->myStale = true;
}

void HLAfixedRecord::appendElementPointer(DataElement* dataElement) {
  if (!dataElement) throw EncoderException(L"dataElement is NULL.");
  _impl->myFields.appendPointer(dataElement);
  _impl->myStale = true;
}

void HLAfixedRecord::set(size_t index, DataElement const& dataElement) {
  if (index >= size()) throw EncoderException(L"IndexOutOfBounds");
  if (!hasElementSameTypeAs(index, dataElement)) throw EncoderException(L"InvalidElementType");
  VariableLengthData value;
  dataElement.encode(value);
  _impl->myFields.at(index)->decode(value);
  _impl->myStale = true;
}

void HLAfixedRecord::setElementPointer(size_t index, DataElement* dataElement) {
  if (index >= size()) throw EncoderException(L"IndexOutOfBounds");
  if (!dataElement || !hasElementSameTypeAs(index, *dataElement)) throw EncoderException(L"InvalidElementType");
  _impl->myFields.replaceWithPointer(index, dataElement);
  _impl->myStale = true;
}

DataElement const& HLAfixedRecord::get(size_t index) const {
  if (index >= size()) throw EncoderException(L"IndexOutOfBounds");
  return *_impl->myFields.at(index);
}

DataElement const& HLAfixedRecord::operator[](size_t index) const { return get(index); }

}  // namespace rti1516e
