/*
 * Encodes and decodes a record made of a discriminant followed by the one alternative it selects.
 * The public class checks arguments and throws EncoderException, while the implementation class
 * holds the active discriminant, the alternatives and a cached length. Adding a variant also makes
 * it active, and setDiscriminant switches between those present. Whatever changes the discriminant
 * or an alternative must mark the cached length stale.
 */
#include <QOR/qzutil/qzNetTypes.h>
#include <RTI/encoding/EncodingExceptions.h>
#include <RTI/encoding/HLAvariantRecord.h>

#include <map>
#include <typeinfo>

#include "DtSimpleSlot.h"
#include "encodingSupport.h"

namespace rti1516e {

// Alternatives are keyed by their discriminant's hash; only the one under the active key is encoded.
class HLAvariantRecordImplementation {
 public:
  // The prototype is cloned, so the caller may change or destroy it afterwards. The length starts
  // stale so that the placeholder 0 is not returned.
  explicit HLAvariantRecordImplementation(DataElement const& discriminant)
      : myActiveDiscriminant(discriminant.clone()), myStale(true), myEncodedLength(0) {}

  // Alternatives that the source only borrows are cloned too, and the copy owns all of its
  // elements. The unique_ptr lets go only after both maps hold the entry.
  HLAvariantRecordImplementation(HLAvariantRecordImplementation const& rhs)
      : myActiveDiscriminant(rhs.myActiveDiscriminant->clone()), myStale(true), myEncodedLength(0) {
    for (auto const& entry : rhs.myAlternatives) {
      std::unique_ptr<DataElement> copy = entry.second->clone();
      myAlternatives[entry.first] = copy.get();
      myOwnership[entry.first] = true;
      copy.release();
    }
  }

  virtual ~HLAvariantRecordImplementation() { clear(); }

  // Deletes only owned elements; borrowed ones belong to the caller. The two maps must have the
  // same keys, because operator[] would answer false for a missing one and the element would pass
  // as borrowed.
  void clear() {
    for (auto const& entry : myAlternatives)
      if (myOwnership[entry.first]) delete entry.second;
    myAlternatives.clear();
    myOwnership.clear();
  }

  // Requires the exact dynamic class, so a derived class does not match. Keys are bare hashes, and
  // hashes from different classes could coincide.
  bool ofDiscriminantClass(DataElement const& element) const {
    return typeid(element) == typeid(*myActiveDiscriminant);
  }

  // Uses find because operator[] would insert a null alternative for an unknown key.
  DataElement* alternative(Integer64 key) const {
    auto found = myAlternatives.find(key);
    return found == myAlternatives.end() ? nullptr : found->second;
  }

  DataElement* activeAlternative() const { return alternative(myActiveDiscriminant->hash()); }

  bool hasBound() const {
    for (auto const& entry : myOwnership)
      if (!entry.second) return true;
    return false;
  }

  // The cache is bypassed as long as any alternative is borrowed, since the caller can resize such
  // an element without the record noticing.
  size_t encodedLength() {
    if (myStale || hasBound()) {
      size_t length = myActiveDiscriminant->getEncodedLength();
      if (DataElement* value = activeAlternative()) {
        // Padding aligns the alternative: a 4-octet discriminant before an 8-octet value with
        // boundary 8 gives 4 + 4 + 8 = 16.
        length += QORRti::alignedPadding(length, value->getOctetBoundary());
        length += value->getEncodedLength();
      }
      myEncodedLength = length;
      myStale = false;
    }
    return myEncodedLength;
  }

  // Overwrites the entry without freeing the old element or marking the length stale; callers do
  // both where needed.
  void addInternalVariant(Integer64 key, DataElement* value, bool owned) {
    myAlternatives[key] = value;
    myOwnership[key] = owned;
  }

  std::unique_ptr<DataElement> myActiveDiscriminant;
  std::map<Integer64, DataElement*> myAlternatives;
  // True where the record must delete the element, false where the caller keeps it.
  std::map<Integer64, bool> myOwnership;
  bool myStale;
  size_t myEncodedLength;
};

HLAvariantRecord::HLAvariantRecord() : _impl(nullptr) {}

HLAvariantRecord::HLAvariantRecord(DataElement const& discriminantPrototype)
    : _impl(new HLAvariantRecordImplementation(discriminantPrototype)) {}

HLAvariantRecord::HLAvariantRecord(HLAvariantRecord const& rhs)
    : DataElement(), _impl(new HLAvariantRecordImplementation(*rhs._impl)) {}

HLAvariantRecord::~HLAvariantRecord() { delete _impl; }

HLAvariantRecord& HLAvariantRecord::operator=(HLAvariantRecord const&) { return *this; }

std::unique_ptr<DataElement> HLAvariantRecord::clone() const {
  return std::unique_ptr<DataElement>(new HLAvariantRecord(*this));
}

VariableLengthData HLAvariantRecord::encode() const {
  VariableLengthData data;
  encode(data);
  return data;
}

void HLAvariantRecord::encode(VariableLengthData& inData) const { DtEncodeToData(*this, inData); }

// Padding is counted from the start of the whole buffer, not of this record. With no alternative
// for the active discriminant, only the discriminant is written.
void HLAvariantRecord::encodeInto(std::vector<Octet>& buffer) const {
  _impl->myActiveDiscriminant->encodeInto(buffer);
  if (DataElement* value = _impl->activeAlternative()) {
    insertBytes(buffer, QORRti::alignedPadding(buffer.size(), value->getOctetBoundary()));
    value->encodeInto(buffer);
  }
}

void HLAvariantRecord::decode(VariableLengthData const& inData) { DtDecodeFromData(*this, inData); }

// Decodes into copies first, so a failure leaves the discriminant and every alternative as they were.
size_t HLAvariantRecord::decodeFrom(std::vector<Octet> const& buffer, size_t index) {
  std::unique_ptr<DataElement> discriminant = _impl->myActiveDiscriminant->clone();
  size_t next = discriminant->decodeFrom(buffer, index);
  Integer64 key = discriminant->hash();
  // An unknown key is not an error: the discriminant is still taken over and the returned index
  // lies just behind it.
  if (DataElement* value = _impl->alternative(key)) {
    next += QORRti::alignedPadding(next, value->getOctetBoundary());
    if (DtSimpleSlotOf(*value).simple()) {
      // A simple element changes nothing when it fails.
      next = value->decodeFrom(buffer, next);
    } else {
      // A compound element could fail halfway, so a clone is decoded first and the real one is
      // replaced only on success.
      std::unique_ptr<DataElement> trial = value->clone();
      size_t end = trial->decodeFrom(buffer, next);
      // Swapping in the clone ends the life of the old element, so a reference to it from
      // getVariant must not be used after this.
      if (_impl->myOwnership[key]) {
        _impl->myAlternatives[key] = trial.release();
        delete value;
      } else {
        // The caller's element takes the value; with the same octets it cannot fail now.
        value->decodeFrom(buffer, next);
      }
      next = end;
    }
  }
  // Committed last, once everything that can throw has finished.
  _impl->myActiveDiscriminant = std::move(discriminant);
  _impl->myStale = true;
  return next;
}

// Can refresh the cache although it is const, because constness covers the _impl pointer and not
// the object behind it.
size_t HLAvariantRecord::getEncodedLength() const { return _impl->encodedLength(); }

unsigned int HLAvariantRecord::getOctetBoundary() const {
  if (DataElement* value = _impl->activeAlternative()) return value->getOctetBoundary();
  return _impl->myActiveDiscriminant->getOctetBoundary();
}

bool HLAvariantRecord::isSameTypeAs(DataElement const& inData) const { return DataElement::isSameTypeAs(inData); }

// A discriminant of the wrong class throws, but an unused key of the right class just gives false.
bool HLAvariantRecord::isSameTypeAs(DataElement const& discriminant, DataElement const& inData) const {
  if (!_impl->ofDiscriminantClass(discriminant)) throw EncoderException(L"InvalidElementType");
  DataElement* value = _impl->alternative(discriminant.hash());
  return value && value->isSameTypeAs(inData);
}

bool HLAvariantRecord::hasMatchingDiscriminantTypeAs(DataElement const& dataElement) const {
  return _impl->ofDiscriminantClass(dataElement);
}

// Both clones are made before the maps change, so a failing clone leaves the record untouched.
// After adding keys 1 and 2, the record encodes 2 until setDiscriminant selects 1. Two
// discriminants with equal hashes count as duplicates.
void HLAvariantRecord::addVariant(DataElement const& discriminant, DataElement const& valuePrototype) {
  if (!_impl->ofDiscriminantClass(discriminant)) throw EncoderException(L"InvalidElementType");
  Integer64 key = discriminant.hash();
  if (_impl->alternative(key)) throw EncoderException(L"DiscriminantAlreadyExists");
  std::unique_ptr<DataElement> value = valuePrototype.clone();
  std::unique_ptr<DataElement> active = discriminant.clone();
  _impl->addInternalVariant(key, value.get(), true);
  value.release();
  _impl->myActiveDiscriminant = std::move(active);
  _impl->myStale = true;
}

// Stores the caller's pointer without taking ownership, so the element must outlive its use here.
// Later changes to it show up in the next encoding.
void HLAvariantRecord::addVariantPointer(DataElement const& discriminant, DataElement* valuePtr) {
  if (!valuePtr) throw EncoderException(L"dataElement is NULL.");
  if (!_impl->ofDiscriminantClass(discriminant)) throw EncoderException(L"InvalidElementType");
  Integer64 key = discriminant.hash();
  if (_impl->alternative(key)) throw EncoderException(L"DiscriminantAlreadyExists");
  std::unique_ptr<DataElement> active = discriminant.clone();
  _impl->addInternalVariant(key, valuePtr, false);
  _impl->myActiveDiscriminant = std::move(active);
  _impl->myStale = true;
}

// Does not require an alternative for the key. If there is none, encoding writes the discriminant
// alone and getVariant throws.
void HLAvariantRecord::setDiscriminant(DataElement const& discriminant) {
  if (!_impl->ofDiscriminantClass(discriminant)) throw EncoderException(L"InvalidElementType");
  _impl->myActiveDiscriminant = discriminant.clone();
  _impl->myStale = true;
}

// Changes the stored alternative but not the active discriminant. The value travels by encoding
// and decoding, so the stored object stays the same one, and a borrowed element is updated in the
// caller's hands.
void HLAvariantRecord::setVariant(DataElement const& discriminant, DataElement const& value) {
  if (!_impl->ofDiscriminantClass(discriminant)) throw EncoderException(L"InvalidElementType");
  DataElement* stored = _impl->alternative(discriminant.hash());
  if (!stored) throw EncoderException(L"UnknownDiscriminant");
  if (!stored->isSameTypeAs(value)) throw EncoderException(L"InvalidElementType");
  VariableLengthData encoded;
  value.encode(encoded);
  stored->decode(encoded);
  _impl->myStale = true;
}

// Rebinds an existing key to the caller's element, which must be of the same type. All checks run
// before the owned element is deleted, and the active discriminant stays as it is.
void HLAvariantRecord::setVariantPointer(DataElement const& discriminant, DataElement* valuePtr) {
  if (!valuePtr) throw EncoderException(L"dataElement is NULL.");
  if (!_impl->ofDiscriminantClass(discriminant)) throw EncoderException(L"InvalidElementType");
  Integer64 key = discriminant.hash();
  DataElement* stored = _impl->alternative(key);
  if (!stored) throw EncoderException(L"UnknownDiscriminant");
  if (!stored->isSameTypeAs(*valuePtr)) throw EncoderException(L"InvalidElementType");
  if (_impl->myOwnership[key]) delete stored;
  _impl->addInternalVariant(key, valuePtr, false);
  _impl->myStale = true;
}

DataElement const& HLAvariantRecord::getDiscriminant() const { return *_impl->myActiveDiscriminant; }

DataElement const& HLAvariantRecord::getVariant() const {
  DataElement* value = _impl->activeAlternative();
  if (!value) throw EncoderException(L"UnknownDiscriminant");
  return *value;
}

}  // namespace rti1516e
