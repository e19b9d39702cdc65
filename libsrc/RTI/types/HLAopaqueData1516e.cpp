/*
 * Implements an octet-string element that encodes as a 4-octet count followed by the octets. The
 * element either owns its buffer or reads the caller's through a pointer to the caller's pointer,
 * and the accessors and the encoder go through bytes() to hide which. Binding drops the owned
 * buffer; setting or decoding a value ends the binding and makes the element own a copy.
 */
#include <RTI/encoding/EncodingExceptions.h>
#include <RTI/encoding/HLAopaqueData.h>

#include <cstring>
#include <limits>

#include "encodingSupport.h"

namespace rti1516e {

// The own buffer (owned state) or the caller's pointer to its buffer (bound state), with the buffer and
// data lengths. An owned element's buffer length equals its data length.
class HLAopaqueDataImplementation {
 public:
  HLAopaqueDataImplementation() : myBuffer(nullptr), myBinding(nullptr), myBufferLength(0), myDataLength(0) {}
  ~HLAopaqueDataImplementation() { delete[] myBuffer; }
  HLAopaqueDataImplementation(HLAopaqueDataImplementation const&) = delete;
  HLAopaqueDataImplementation& operator=(HLAopaqueDataImplementation const&) = delete;

  // The caller's pointer is read again on each call, so the caller may repoint it after binding;
  // the two lengths stay as they were given. The result is null for a new element that was never
  // set.
  Octet const* bytes() const { return myBinding ? *myBinding : myBuffer; }

  void setOwned(Octet const* data, size_t size) {
    // The owned buffer is reused only when the length matches exactly, which keeps buffer length
    // and data length equal.
    if (!myBuffer || myBufferLength != size || myBinding) {
      // The new buffer is filled before the old one is freed: the source may lie inside the old
      // buffer, and a failed allocation then leaves the element unchanged.
      Octet* replacement = new Octet[size];
      if (size) std::memcpy(replacement, data, size);
      delete[] myBuffer;
      myBuffer = replacement;
    } else if (size) {
      // The source may overlap the element's own buffer, as in set(get(), dataLength()), so memcpy
      // would not do.
      std::memmove(myBuffer, data, size);
    }
    myBinding = nullptr;
    myBufferLength = size;
    myDataLength = size;
  }

  Octet* myBuffer;
  Octet** myBinding;
  size_t myBufferLength;
  size_t myDataLength;
};

namespace {
void checkBinding(Octet** inData, size_t bufferSize, size_t dataSize) {
  if (bufferSize == 0) throw EncoderException(L"Cannot set data pointer with zero size buffer");
  if (!inData || !*inData) throw EncoderException(L"Cannot set data pointer with null memory");
  // The element would otherwise read past the end of the caller's buffer.
  if (dataSize > bufferSize) throw EncoderException(L"Cannot set data pointer with data size larger than buffer");
}
}  // namespace

HLAopaqueData::HLAopaqueData() : _impl(new HLAopaqueDataImplementation) {}

HLAopaqueData::HLAopaqueData(Octet const* inData, size_t dataSize) : _impl(new HLAopaqueDataImplementation) {
  // The destructor does not run for a constructor that throws, so the implementation object has to
  // be freed by hand.
  try {
    set(inData, dataSize);
  } catch (...) {
    delete _impl;
    throw;
  }
}

HLAopaqueData::HLAopaqueData(Octet** inData, size_t bufferSize, size_t dataSize) : _impl(nullptr) {
  // Checking before the allocation means that a refused binding has nothing to free.
  checkBinding(inData, bufferSize, dataSize);
  _impl = new HLAopaqueDataImplementation;
  _impl->myBinding = inData;
  _impl->myBufferLength = bufferSize;
  _impl->myDataLength = dataSize;
}

// The copy holds the value: the data length of octets. Copying the whole of a caller's buffer would make the
// copy (and every clone an array makes of it) encode octets that are not part of the value (issue 7).
HLAopaqueData::HLAopaqueData(HLAopaqueData const& rhs) : DataElement(), _impl(new HLAopaqueDataImplementation) {
  try {
    if (Octet const* bytes = rhs._impl->bytes()) _impl->setOwned(bytes, rhs._impl->myDataLength);
  } catch (...) {
    delete _impl;
    throw;
  }
}

HLAopaqueData::~HLAopaqueData() { delete _impl; }

std::unique_ptr<DataElement> HLAopaqueData::clone() const {
  return std::unique_ptr<DataElement>(new HLAopaqueData(*this));
}

VariableLengthData HLAopaqueData::encode() const {
  VariableLengthData data;
  encode(data);
  return data;
}

void HLAopaqueData::encode(VariableLengthData& inData) const { DtEncodeToData(*this, inData); }

void HLAopaqueData::encodeInto(std::vector<Octet>& buffer) const {
  Octet const* bytes = _impl->bytes();
  // A caller's pointer that has become null since the binding encodes as a count of zero;
  // getEncodedLength applies the same rule, so the two agree.
  size_t length = bytes ? _impl->myDataLength : 0;
  if (length > static_cast<size_t>(std::numeric_limits<Integer32>::max()))
    throw EncoderException(L"Opaque data is too long to encode");
  encodeCount(buffer, static_cast<Integer32>(length));
  appendBytes(buffer, bytes, length);
}

void HLAopaqueData::decode(VariableLengthData const& inData) { DtDecodeFromData(*this, inData); }

size_t HLAopaqueData::decodeFrom(std::vector<Octet> const& buffer, size_t index) {
  // The first test keeps the unsigned subtraction from wrapping when the index lies past the end.
  if (index <= buffer.size() && buffer.size() - index < 4)
    throw EncoderException(L"CouldNotDecode - buffer smaller than size of length field");
  Integer32 count = decodeCount(buffer, index);
  index += 4;
  // With 10 octets and index 0, 6 are left after the count: a count of 7 is refused before
  // anything is copied.
  if (count < 0 || static_cast<size_t>(count) > buffer.size() - index)
    throw EncoderException(L"CouldNotDecode - input buffer smaller then data length (and encoded length)");
  size_t n = static_cast<size_t>(count);
  Octet const* source = n ? &buffer[index] : nullptr;
  // A bound buffer receives the octets too, and is measured by its full length, not by the data
  // length. The element then turns to its own copy, so later changes in the caller's buffer no
  // longer show.
  if (_impl->myBinding) {
    if (_impl->myBufferLength < n || !*_impl->myBinding)
      throw EncoderException(L"CouldNotDecode - external buffer is too small");
    if (n) std::memcpy(*_impl->myBinding, source, n);
  }
  _impl->setOwned(source, n);
  return index + n;
}

size_t HLAopaqueData::getEncodedLength() const { return 4 + (_impl->bytes() ? _impl->myDataLength : 0); }
unsigned int HLAopaqueData::getOctetBoundary() const { return 4; }
Integer64 HLAopaqueData::hash() const { return DataElement::hash(); }

size_t HLAopaqueData::bufferLength() const { return _impl->myBufferLength; }
size_t HLAopaqueData::dataLength() const { return _impl->myDataLength; }

void HLAopaqueData::setDataPointer(Octet** inData, size_t bufferSize, size_t dataSize) {
  checkBinding(inData, bufferSize, dataSize);
  // No owned buffer exists while a binding is in force; setOwned relies on the binding test to
  // allocate one again.
  delete[] _impl->myBuffer;
  _impl->myBuffer = nullptr;
  _impl->myBinding = inData;
  _impl->myBufferLength = bufferSize;
  _impl->myDataLength = dataSize;
}

void HLAopaqueData::set(Octet const* inData, size_t dataSize) {
  // No octets are there to copy from a null pointer, whatever size comes with it.
  if (!inData) dataSize = 0;
  _impl->setOwned(inData, dataSize);
}

Octet const* HLAopaqueData::get() const { return _impl->bytes(); }

HLAopaqueData::operator Octet const*() const { return get(); }

}  // namespace rti1516e
