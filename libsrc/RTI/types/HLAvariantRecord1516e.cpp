#include <QOR/qzutil/qzNetTypes.h>
#include <RTI/encoding/EncodingExceptions.h>
#include <RTI/encoding/HLAvariantRecord.h>

#include <map>
#include <typeinfo>

#include "DtSimpleSlot.h"
#include "encodingSupport.h"

namespace rti1516e {

// One alternative: the record's own clone, or the caller's element.
struct DtAlternative {
  DataElement* element = nullptr;
  std::unique_ptr<DataElement> owned;

  bool isOwned() const { return owned != nullptr; }
  void own(std::unique_ptr<DataElement> value) {
    owned = std::move(value);
    element = owned.get();
  }
  void bind(DataElement* value) {
    owned.reset();
    element = value;
  }
};

// Alternatives are keyed by their discriminant's hash; only the one under the active key is encoded.
class HLAvariantRecordImplementation {
 public:
  explicit HLAvariantRecordImplementation(DataElement const& discriminant)
      : myActiveDiscriminant(discriminant.clone()), myStale(true), myEncodedLength(0) {}

  HLAvariantRecordImplementation(HLAvariantRecordImplementation const& rhs)
      : myActiveDiscriminant(rhs.myActiveDiscriminant->clone()), myStale(true), myEncodedLength(0) {
    for (auto const& entry : rhs.myAlternatives)
      addInternalVariant(entry.first, entry.second.element->clone().release(), true);
  }

  virtual ~HLAvariantRecordImplementation() {}

  bool hasMatchingDiscriminantTypeAs(DataElement const& element) const {
    return typeid(element) == typeid(*myActiveDiscriminant);
  }

  // Stores (or replaces) the alternative under the key; an owned one is deleted with the record.
  void addInternalVariant(long long key, DataElement* value, bool owned) {
    std::unique_ptr<DataElement> guard(owned ? value : nullptr);
    DtAlternative& entry = myAlternatives[key];
    if (owned)
      entry.own(std::move(guard));
    else
      entry.bind(value);
  }

  DtAlternative* slot(Integer64 key) {
    auto found = myAlternatives.find(key);
    return found == myAlternatives.end() ? nullptr : &found->second;
  }

  DataElement* alternative(Integer64 key) const {
    auto found = myAlternatives.find(key);
    return found == myAlternatives.end() ? nullptr : found->second.element;
  }

  DataElement* activeAlternative() const { return alternative(myActiveDiscriminant->hash()); }

  bool hasBound() const {
    for (auto const& entry : myAlternatives)
      if (!entry.second.isOwned()) return true;
    return false;
  }

  // Recomputes the length when stale (or while an alternative is the caller's) and returns it.
  size_t resetEncodedLength() {
    if (myStale || hasBound()) {
      size_t length = myActiveDiscriminant->getEncodedLength();
      if (DataElement* value = activeAlternative()) {
        length += QORRti::alignedPadding(length, value->getOctetBoundary());
        length += value->getEncodedLength();
      }
      myEncodedLength = length;
      myStale = false;
    }
    return myEncodedLength;
  }

  // The largest of the discriminant's and every alternative's boundary, whichever is active, as the object
  // model template defines it (issue 12): sender and receiver then place the record alike, whatever value
  // each last held.
  unsigned int octetBoundary() const {
    unsigned int boundary = myActiveDiscriminant->getOctetBoundary();
    for (auto const& entry : myAlternatives) {
      unsigned int b = entry.second.element->getOctetBoundary();
      if (b > boundary) boundary = b;
    }
    return boundary;
  }

  std::unique_ptr<DataElement> myActiveDiscriminant;
  std::map<Integer64, DtAlternative> myAlternatives;
  bool myStale;
  size_t myEncodedLength;
};

namespace {
// Puts an owned alternative that a decode replaced by a new clone back in its place.
class DtUndoAlternative : public DtUndo {
 public:
  DtUndoAlternative(DtAlternative& slot, std::unique_ptr<DataElement> former)
      : mySlot(slot), myFormer(std::move(former)) {}
  void undo() override { mySlot.own(std::move(myFormer)); }

 private:
  DtAlternative& mySlot;
  std::unique_ptr<DataElement> myFormer;
};
}  // namespace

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

void HLAvariantRecord::encodeInto(std::vector<Octet>& buffer) const {
  _impl->myActiveDiscriminant->encodeInto(buffer);
  if (DataElement* value = _impl->activeAlternative()) {
    insertBytes(buffer, QORRti::alignedPadding(buffer.size(), value->getOctetBoundary()));
    value->encodeInto(buffer);
  }
}

void HLAvariantRecord::decode(VariableLengthData const& inData) { DtDecodeFromData(*this, inData); }

// Decodes into copies first, so a failure leaves the discriminant and every alternative as they were. Inside
// an enclosing decode, whatever is written in place is journalled so that its failure can undo it too.
size_t HLAvariantRecord::decodeFrom(std::vector<Octet> const& buffer, size_t index) {
  std::unique_ptr<DataElement> discriminant = _impl->myActiveDiscriminant->clone();
  size_t next;
  {
    DtDecodeJournal::Suspend fresh;
    next = discriminant->decodeFrom(buffer, index);
  }
  Integer64 key = discriminant->hash();
  if (DtAlternative* slot = _impl->slot(key)) {
    DataElement* value = slot->element;
    next += QORRti::alignedPadding(next, value->getOctetBoundary());
    DtDecodeJournal* journal = DtDecodeJournal::current();
    if (DtSimpleSlotOf(*value).simple()) {
      // A simple element changes nothing when it fails.
      std::unique_ptr<DtUndo> undo(journal ? new DtUndoByEncoding(*value) : nullptr);
      next = value->decodeFrom(buffer, next);
      if (undo) journal->add(std::move(undo));
    } else {
      std::unique_ptr<DataElement> trial = value->clone();
      size_t end;
      {
        DtDecodeJournal::Suspend fresh;
        end = trial->decodeFrom(buffer, next);
      }
      if (slot->isOwned()) {
        std::unique_ptr<DataElement> former = std::move(slot->owned);
        slot->own(std::move(trial));
        if (journal) journal->add(std::unique_ptr<DtUndo>(new DtUndoAlternative(*slot, std::move(former))));
      } else {
        // The caller's element takes the value; with the same octets it cannot fail now.
        std::unique_ptr<DtUndo> undo(journal ? new DtUndoByEncoding(*value) : nullptr);
        value->decodeFrom(buffer, next);
        if (undo) journal->add(std::move(undo));
      }
      next = end;
    }
  }
  // Members report a short buffer in their own words; only members of no octets get past the end without
  // one, and the caller's count of octets left would wrap (issue 12).
  DtCheckIndex(buffer, next);
  _impl->myActiveDiscriminant = std::move(discriminant);
  _impl->myStale = true;
  return next;
}

size_t HLAvariantRecord::getEncodedLength() const { return _impl->resetEncodedLength(); }

unsigned int HLAvariantRecord::getOctetBoundary() const { return _impl->octetBoundary(); }

bool HLAvariantRecord::isSameTypeAs(DataElement const& inData) const { return DataElement::isSameTypeAs(inData); }

bool HLAvariantRecord::isSameTypeAs(DataElement const& discriminant, DataElement const& inData) const {
  if (!_impl->hasMatchingDiscriminantTypeAs(discriminant)) throw EncoderException(L"InvalidElementType");
  DataElement* value = _impl->alternative(discriminant.hash());
  return value && value->isSameTypeAs(inData);
}

bool HLAvariantRecord::hasMatchingDiscriminantTypeAs(DataElement const& dataElement) const {
  return _impl->hasMatchingDiscriminantTypeAs(dataElement);
}

void HLAvariantRecord::addVariant(DataElement const& discriminant, DataElement const& valuePrototype) {
  if (!_impl->hasMatchingDiscriminantTypeAs(discriminant)) throw EncoderException(L"InvalidElementType");
  Integer64 key = discriminant.hash();
  if (_impl->alternative(key)) throw EncoderException(L"DiscriminantAlreadyExists");
  std::unique_ptr<DataElement> value = valuePrototype.clone();
  std::unique_ptr<DataElement> active = discriminant.clone();
  _impl->addInternalVariant(key, value.release(), true);
  _impl->myActiveDiscriminant = std::move(active);
  _impl->myStale = true;
}

void HLAvariantRecord::addVariantPointer(DataElement const& discriminant, DataElement* valuePtr) {
  if (!valuePtr) throw EncoderException(L"dataElement is NULL.");
  if (!_impl->hasMatchingDiscriminantTypeAs(discriminant)) throw EncoderException(L"InvalidElementType");
  Integer64 key = discriminant.hash();
  if (_impl->alternative(key)) throw EncoderException(L"DiscriminantAlreadyExists");
  std::unique_ptr<DataElement> active = discriminant.clone();
  _impl->addInternalVariant(key, valuePtr, false);
  _impl->myActiveDiscriminant = std::move(active);
  _impl->myStale = true;
}

void HLAvariantRecord::setDiscriminant(DataElement const& discriminant) {
  if (!_impl->hasMatchingDiscriminantTypeAs(discriminant)) throw EncoderException(L"InvalidElementType");
  _impl->myActiveDiscriminant = discriminant.clone();
  _impl->myStale = true;
}

// The standard encodes the last discriminant specified, by adding, by setVariant or by setDiscriminant (issues 12,
// 105): leaving the active one as it was would send another alternative than the federate just set.
void HLAvariantRecord::setVariant(DataElement const& discriminant, DataElement const& value) {
  if (!_impl->hasMatchingDiscriminantTypeAs(discriminant)) throw EncoderException(L"InvalidElementType");
  DataElement* stored = _impl->alternative(discriminant.hash());
  if (!stored) throw EncoderException(L"UnknownDiscriminant");
  if (!stored->isSameTypeAs(value)) throw EncoderException(L"InvalidElementType");
  std::unique_ptr<DataElement> active = discriminant.clone();
  VariableLengthData encoded;
  value.encode(encoded);
  stored->decode(encoded);
  _impl->myActiveDiscriminant = std::move(active);
  _impl->myStale = true;
}

void HLAvariantRecord::setVariantPointer(DataElement const& discriminant, DataElement* valuePtr) {
  if (!valuePtr) throw EncoderException(L"dataElement is NULL.");
  if (!_impl->hasMatchingDiscriminantTypeAs(discriminant)) throw EncoderException(L"InvalidElementType");
  DtAlternative* slot = _impl->slot(discriminant.hash());
  if (!slot) throw EncoderException(L"UnknownDiscriminant");
  if (!slot->element->isSameTypeAs(*valuePtr)) throw EncoderException(L"InvalidElementType");
  // As setVariant: the discriminant just specified is the one encoded.
  std::unique_ptr<DataElement> active = discriminant.clone();
  slot->bind(valuePtr);
  _impl->myActiveDiscriminant = std::move(active);
  _impl->myStale = true;
}

DataElement const& HLAvariantRecord::getDiscriminant() const { return *_impl->myActiveDiscriminant; }

DataElement const& HLAvariantRecord::getVariant() const {
  DataElement* value = _impl->activeAlternative();
  if (!value) throw EncoderException(L"UnknownDiscriminant");
  return *value;
}

}  // namespace rti1516e
