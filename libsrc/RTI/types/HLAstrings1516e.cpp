/*
 * Implements the ASCII and Unicode string elements, each a thin shell over an implementation
 * object that holds its own string or a pointer to the caller's. Reading and encoding take the
 * effective string from data(), and set() writes to whichever string is in force. Both kinds share
 * readCharacters for decoding, which builds a local string first, so a refused input leaves the
 * element as it was. They differ in their bindings: ASCII copies share the binding and decoding
 * writes through it, while Unicode copies take the value and decoding ends the binding.
 */
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/EncodingExceptions.h>

#include <cstdint>
#include <limits>

#include "encodingSupport.h"

namespace rti1516e {

// Strings encode as a variable array of their characters: a 4-octet big-endian count, then one octet per
// ASCII character or two per Unicode character. The characters are written and read directly.

class HLAASCIIstringImplementation {
 public:
  HLAASCIIstringImplementation() : myBinding(nullptr) {}
  explicit HLAASCIIstringImplementation(std::string const& value) : myValue(value), myBinding(nullptr) {}
  explicit HLAASCIIstringImplementation(std::string* binding) : myBinding(binding) {}

  std::string const& data() const { return myBinding ? *myBinding : myValue; }
  // While bound, the write goes to the caller's string and myValue keeps its older, hidden
  // content.
  void setData(std::string const& value) {
    if (myBinding)
      *myBinding = value;
    else
      myValue = value;
  }

  std::string myValue;
  // The string is not owned: the caller must keep it alive as long as an element is bound to it.
  std::string* myBinding;
};

class HLAunicodeStringImplementation {
 public:
  HLAunicodeStringImplementation() : myBinding(nullptr) {}
  explicit HLAunicodeStringImplementation(std::wstring const& value) : myValue(value), myBinding(nullptr) {}
  explicit HLAunicodeStringImplementation(std::wstring* binding) : myBinding(binding) {}

  std::wstring const& data() const { return myBinding ? *myBinding : myValue; }
  void setData(std::wstring const& value) {
    if (myBinding)
      *myBinding = value;
    else
      myValue = value;
  }

  std::wstring myValue;
  std::wstring* myBinding;
};

namespace {
size_t const theMaxCount = static_cast<size_t>(std::numeric_limits<Integer32>::max());

// Count and characters, or a failure with the texts of the count and character elements. Checks that all
// characters are there before anything is built, so a huge count costs nothing.
template <typename Str, size_t CharSize>
size_t readCharacters(std::vector<Octet> const& buffer, size_t index, Str& out) {
  Integer32 count = decodeCount(buffer, index);
  index += 4;
  // A negative count is read as zero and gives an empty string, with the index just past the
  // count.
  size_t n = count > 0 ? static_cast<size_t>(count) : 0;
  // Dividing the octets left avoids the overflow that multiplying the count could bring. With 7
  // octets left and 2 per character, 3 characters fit and a count of 4 is refused.
  if ((buffer.size() - index) / CharSize < n) throw EncoderException(L"Invalid Index.");
  out.clear();
  out.reserve(n);
  for (size_t i = 0; i < n; ++i, index += CharSize) {
    // The size is a template constant, but both branches are compiled for both string types, hence
    // the casts to the string's own character type.
    if (CharSize == 1)
      out.push_back(static_cast<typename Str::value_type>(buffer[index]));
    else
      out.push_back(static_cast<typename Str::value_type>(getBE<std::uint16_t>(&buffer[index])));
  }
  return index;
}

void checkLength(size_t n) {
  // The check must come before the cast to the signed count: 2147483648 characters would be
  // written as a negative count, which readCharacters takes for an empty string.
  if (n > theMaxCount) throw EncoderException(L"String is too long to encode");
}

void writeASCII(std::vector<Octet>& buffer, std::string const& value) {
  checkLength(value.size());
  encodeCount(buffer, static_cast<Integer32>(value.size()));
  buffer.insert(buffer.end(), value.begin(), value.end());
}

void writeUnicode(std::vector<Octet>& buffer, std::wstring const& value) {
  checkLength(value.size());
  encodeCount(buffer, static_cast<Integer32>(value.size()));
  size_t at = buffer.size();
  // The room is made once and then filled in place. For an empty string the loop does not run, so
  // the position past the end is never accessed.
  buffer.resize(at + 2 * value.size());
  for (wchar_t c : value) {
    putBE(static_cast<std::uint16_t>(c & 0xFFFF), &buffer[at]);
    at += 2;
  }
}

std::vector<Octet> bytesOf(VariableLengthData const& inData) {
  Octet const* bytes = static_cast<Octet const*>(inData.data());
  // Null data gives an empty vector, so no range is formed from a null pointer.
  return bytes ? std::vector<Octet>(bytes, bytes + inData.size()) : std::vector<Octet>();
}
}  // namespace

// HLAASCIIstring

HLAASCIIstring::HLAASCIIstring() : _impl(new HLAASCIIstringImplementation) {}
HLAASCIIstring::HLAASCIIstring(std::string const& inData) : _impl(new HLAASCIIstringImplementation(inData)) {}
HLAASCIIstring::HLAASCIIstring(std::string* inData) : _impl(nullptr) {
  if (!inData) throw EncoderException(L"inData is NULL.");
  _impl = new HLAASCIIstringImplementation(inData);
}
// A copy of a bound element is bound to the same caller's string, so a set() on either shows in
// both. Clones behave likewise, being made through this constructor.
HLAASCIIstring::HLAASCIIstring(HLAASCIIstring const& rhs)
    : DataElement(),
      _impl(rhs._impl->myBinding ? new HLAASCIIstringImplementation(rhs._impl->myBinding)
                                 : new HLAASCIIstringImplementation(rhs._impl->myValue)) {}
HLAASCIIstring::~HLAASCIIstring() { delete _impl; }

HLAASCIIstring& HLAASCIIstring::operator=(HLAASCIIstring const& rhs) {
  if (this == &rhs) return *this;
  // Assigning an element replaces the binding and leaves the string bound before untouched,
  // whereas assigning a std::string writes through the binding.
  if (rhs._impl->myBinding) {
    _impl->myValue.clear();
    _impl->myBinding = rhs._impl->myBinding;
  } else {
    _impl->myValue = rhs._impl->myValue;
    _impl->myBinding = nullptr;
  }
  return *this;
}

std::unique_ptr<DataElement> HLAASCIIstring::clone() const {
  return std::unique_ptr<DataElement>(new HLAASCIIstring(*this));
}

VariableLengthData HLAASCIIstring::encode() const {
  VariableLengthData data;
  encode(data);
  return data;
}

void HLAASCIIstring::encode(VariableLengthData& inData) const { DtEncodeToData(*this, inData); }

void HLAASCIIstring::encodeInto(std::vector<Octet>& buffer) const { writeASCII(buffer, _impl->data()); }

void HLAASCIIstring::decode(VariableLengthData const& inData) {
  std::string value;
  // The end position is not used, so octets after the last character are ignored.
  readCharacters<std::string, 1>(bytesOf(inData), 0, value);
  set(value);
}

size_t HLAASCIIstring::decodeFrom(std::vector<Octet> const& buffer, size_t index) {
  // An index at the very end is refused here as well, since not even a count could follow.
  if (index >= buffer.size()) throw EncoderException(L"Index Invalid.");
  std::string value;
  size_t next = readCharacters<std::string, 1>(buffer, index, value);
  set(value);
  return next;
}

// The three characters of "abc" take 7 octets: 4 for the count and 3 for the text.
size_t HLAASCIIstring::getEncodedLength() const { return 4 + _impl->data().size(); }
unsigned int HLAASCIIstring::getOctetBoundary() const { return 4; }

Integer64 HLAASCIIstring::hash() const {
  std::string const& value = _impl->data();
  // The checksum covers the characters alone, without the count that the encoding puts in front.
  return crc32Of(value.data(), value.size());
}

void HLAASCIIstring::setDataPointer(std::string* inData) {
  if (!inData) throw EncoderException(L"inData is NULL.");
  // The element's own value is neither copied into the caller's string nor cleared; it is merely
  // hidden by the binding.
  _impl->myBinding = inData;
}

void HLAASCIIstring::set(std::string inData) { _impl->setData(inData); }
std::string HLAASCIIstring::get() const { return _impl->data(); }

HLAASCIIstring& HLAASCIIstring::operator=(std::string rhs) {
  set(rhs);
  return *this;
}

HLAASCIIstring::operator std::string() const { return get(); }

// HLAunicodeString

HLAunicodeString::HLAunicodeString() : _impl(new HLAunicodeStringImplementation) {}
HLAunicodeString::HLAunicodeString(std::wstring const& inData) : _impl(new HLAunicodeStringImplementation(inData)) {}
HLAunicodeString::HLAunicodeString(std::wstring* inData) : _impl(nullptr) {
  if (!inData) throw EncoderException(L"inData is NULL");
  _impl = new HLAunicodeStringImplementation(inData);
}
// A copy never shares the binding: it holds the effective value of the moment.
HLAunicodeString::HLAunicodeString(HLAunicodeString const& rhs)
    : DataElement(), _impl(new HLAunicodeStringImplementation(rhs._impl->data())) {}
HLAunicodeString::~HLAunicodeString() { delete _impl; }

HLAunicodeString& HLAunicodeString::operator=(HLAunicodeString const& rhs) {
  if (this == &rhs) return *this;
  // The replacement is complete before the old object goes, so a failed allocation leaves this
  // element intact. It is unbound, which also ends any binding this element had.
  HLAunicodeStringImplementation* replacement = new HLAunicodeStringImplementation(rhs._impl->data());
  delete _impl;
  _impl = replacement;
  return *this;
}

std::unique_ptr<DataElement> HLAunicodeString::clone() const {
  return std::unique_ptr<DataElement>(new HLAunicodeString(*this));
}

VariableLengthData HLAunicodeString::encode() const {
  VariableLengthData data;
  encode(data);
  return data;
}

void HLAunicodeString::encode(VariableLengthData& inData) const { DtEncodeToData(*this, inData); }

void HLAunicodeString::encodeInto(std::vector<Octet>& buffer) const { writeUnicode(buffer, _impl->data()); }

// A decoded text becomes the element's own value; a binding ends and the caller's string stays as it was.
void HLAunicodeString::decode(VariableLengthData const& inData) {
  std::wstring value;
  readCharacters<std::wstring, 2>(bytesOf(inData), 0, value);
  // The swap comes after a complete read, so a failure in readCharacters keeps both the old value
  // and the binding.
  _impl->myValue.swap(value);
  _impl->myBinding = nullptr;
}

size_t HLAunicodeString::decodeFrom(std::vector<Octet> const& buffer, size_t index) {
  std::wstring value;
  size_t next = readCharacters<std::wstring, 2>(buffer, index, value);
  _impl->myValue.swap(value);
  _impl->myBinding = nullptr;
  return next;
}

// Here "abc" takes 10 octets: 4 for the count and 2 for each character.
size_t HLAunicodeString::getEncodedLength() const { return 4 + 2 * _impl->data().size(); }
unsigned int HLAunicodeString::getOctetBoundary() const { return 4; }

Integer64 HLAunicodeString::hash() const {
  std::wstring const& value = _impl->data();
  // The characters are hashed as they lie in memory, not as encoded, so the result depends on the
  // width and byte order of wchar_t. Where it has 4 bytes, "abc" is hashed as 12 octets.
  return crc32Of(value.data(), value.size() * sizeof(wchar_t));
}

void HLAunicodeString::setDataPointer(std::wstring* inData) {
  if (!inData) throw EncoderException(L"inData is NULL.");
  _impl->myBinding = inData;
}

// Unlike decode, this keeps a binding and changes the caller's string.
void HLAunicodeString::set(std::wstring inData) { _impl->setData(inData); }
std::wstring HLAunicodeString::get() const { return _impl->data(); }

HLAunicodeString& HLAunicodeString::operator=(std::wstring rhs) {
  set(rhs);
  return *this;
}

HLAunicodeString::operator std::wstring() const { return get(); }

}  // namespace rti1516e
