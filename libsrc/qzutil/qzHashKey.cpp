/*
 * Keys for a hash table: an integer, a pointer, a narrow string or a wide string, each giving a
 * hash, a text form, a type number and a heap copy of itself. The base class computes the hash on
 * first use through the subclass and keeps it for later calls. General equality compares hashes
 * and then texts, so keys of different classes can be equal. The integer and pointer keys override
 * equalTo() to compare their raw values when the other key is of the same type.
 */
#include <QOR/qzutil/qzHashKey.h>

#include <cstdint>
#include <cstdio>
#include <typeinfo>

namespace QORRti {

// Keeps the low eight bits of each wide character, so 0x0141 becomes 0x41, the letter A. Null
// gives an empty string.
std::string DtToString(wchar_t const* text) {
  std::string out;
  if (!text) return out;
  for (; *text; ++text) out += static_cast<char>(static_cast<std::uint32_t>(*text) & 0xFFu);
  return out;
}

// Going through c_str() means that an embedded null character ends the result early.
std::string DtToString(std::wstring const& text) { return DtToString(text.c_str()); }

DtBaseHashKey::~DtBaseHashKey() = default;

bool DtBaseHashKey::operator==(DtBaseHashKey const& other) const {
  // Unequal hashes settle the matter without building two strings; equal hashes may still be a
  // collision, so the texts decide. An integer key 5 and a pointer key 0x5 compare equal here,
  // since both hash to 5 and read "5".
  if (hashValue() != other.hashValue()) return false;
  return stringRep() == other.stringRep();
}

bool DtBaseHashKey::operator!=(DtBaseHashKey const& other) const { return !(*this == other); }

unsigned int DtBaseHashKey::hashValue() const {
  // A separate flag is needed because 0 is a valid hash, for instance that of the integer 0 or of
  // an empty string.
  if (!myHashComputed) {
    // computeHashValue() reads the key only; the cache is the one thing that changes.
    myHashValue = const_cast<DtBaseHashKey*>(this)->computeHashValue();
    myHashComputed = true;
  }
  return myHashValue;
}

// Subclasses here return 1 to 4. DtIntHashKey::equalTo() relies on the number 1, so another class
// may return it only if its hash is its integer value.
int DtBaseHashKey::hashKeyType() const { return 0; }

bool DtBaseHashKey::equalTo(DtBaseHashKey const& other) const { return *this == other; }

namespace {
DtString unsignedText(unsigned int value) {
  // The largest 32-bit value, 4294967295, takes ten digits and a terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%u", value);
  return DtString(text);
}
}  // namespace

DtIntHashKey::DtIntHashKey(unsigned int value) : myValue(value) {}
DtIntHashKey::~DtIntHashKey() = default;
int DtIntHashKey::hashKeyType() const { return 1; }
DtBaseHashKey* DtIntHashKey::clone() const { return new DtIntHashKey(*this); }
DtString DtIntHashKey::stringRep() const { return unsignedText(myValue); }
unsigned int DtIntHashKey::computeHashValue() { return myValue; }
unsigned int DtIntHashKey::value() const { return myValue; }

bool DtIntHashKey::equalTo(DtBaseHashKey const& other) const {
  if (other.hashKeyType() == 1) {
    auto const* intKey = dynamic_cast<DtIntHashKey const*>(&other);
    // If a key reports type 1 without being a DtIntHashKey, the cast gives null and its hash
    // stands in for the value.
    return myValue == (intKey ? intKey->value() : other.hashValue());
  }
  return *this == other;
}

DtPtrHashKey::DtPtrHashKey(void* value) : myValue(value) {}
DtPtrHashKey::~DtPtrHashKey() = default;
int DtPtrHashKey::hashKeyType() const { return 2; }
DtBaseHashKey* DtPtrHashKey::clone() const { return new DtPtrHashKey(*this); }

DtString DtPtrHashKey::stringRep() const {
  return unsignedText(static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(myValue)));
}

unsigned int DtPtrHashKey::computeHashValue() {
  return static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(myValue));
}

void* DtPtrHashKey::value() const { return myValue; }

bool DtPtrHashKey::equalTo(DtBaseHashKey const& other) const {
  // The exact type match is what makes the static cast valid. It compares whole pointers, whereas
  // hash and text hold only the low 32 bits: 0x100000010 and 0x10 both give 16.
  if (typeid(other) == typeid(*this)) return myValue == static_cast<DtPtrHashKey const&>(other).myValue;
  return *this == other;
}

DtStringHashKey::DtStringHashKey() = default;
DtStringHashKey::DtStringHashKey(DtString const& value) : myValue(value) {}
// A null pointer becomes an empty text.
DtStringHashKey::DtStringHashKey(char const* value) : myValue(value ? value : "") {}
DtStringHashKey::~DtStringHashKey() = default;
int DtStringHashKey::hashKeyType() const { return 3; }
DtBaseHashKey* DtStringHashKey::clone() const { return new DtStringHashKey(*this); }
DtString DtStringHashKey::stringRep() const { return myValue; }
DtString const& DtStringHashKey::value() const { return myValue; }
void DtStringHashKey::setValue(DtString const& value) { myValue = value; }

// Weights each character by its position from 1, so order matters: "ab" gives 97*1 + 98*2 = 293
// and "ba" gives 98*1 + 97*2 = 292. Characters above 0x7F are sign-extended whatever the
// platform's plain char is, so 0xE9 counts as -23, and the unsigned sum wraps modulo 2^32.
unsigned int DtStringHashKey::computeHashValue() {
  std::uint32_t sum = 0;
  char const* text = myValue.c_str();
  for (std::uint32_t i = 1; text && *text; ++text, ++i)
    sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*text))) * i;
  return sum;
}

DtWStringHashKey::DtWStringHashKey() = default;
DtWStringHashKey::DtWStringHashKey(std::wstring const& value) : myValue(value) {}
DtWStringHashKey::DtWStringHashKey(wchar_t const* value) : myValue(value ? value : L"") {}
DtWStringHashKey::~DtWStringHashKey() = default;
int DtWStringHashKey::hashKeyType() const { return 4; }
DtBaseHashKey* DtWStringHashKey::clone() const { return new DtWStringHashKey(*this); }
DtString DtWStringHashKey::stringRep() const { return DtString(DtToString(myValue)); }
std::wstring const& DtWStringHashKey::value() const { return myValue; }
void DtWStringHashKey::setValue(std::wstring const& value) { myValue = value; }

// Uses the same weights as the narrow version, so plain ASCII text hashes alike in both, but takes
// the full character value and does not stop at an embedded null.
unsigned int DtWStringHashKey::computeHashValue() {
  std::uint32_t sum = 0;
  std::uint32_t i = 1;
  for (wchar_t c : myValue) sum += static_cast<std::uint32_t>(c) * i++;
  return sum;
}

}  // namespace QORRti
