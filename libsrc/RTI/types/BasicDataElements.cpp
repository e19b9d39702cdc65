/*
 * Implements the fixed-size basic data elements by stamping one macro body per class, with a codec
 * supplying the value type, the size and the conversion to and from octets. An element keeps its
 * state in an _impl object, which holds either its own value or a binding to the caller's
 * variable. The second half gives DtElementList a shortcut around the virtual calls:
 * DtSimpleSlotOf looks up an element's exact type in a table and returns a slot with its kind,
 * size, boundary and a pointer to that same _impl state. Macro arguments and table rows therefore
 * have to agree for each class.
 */
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/EncodingExceptions.h>

#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "DtSimpleSlot.h"
#include "encodingSupport.h"

namespace rti1516e {

// Each class: its codec, octet boundary, texts for a null binding in the constructor and in setDataPointer,
// the decodeFrom text, and whether a copy shares a binding (all but HLAoctet).
#define RTI1516E_SIMPLE_ELEMENT_IMPL(X, Codec, Boundary, NullCtorText, NullSetText, IndexText, CopySharesBinding) \
  class X##Implementation : public DtSimpleValue<Codec::Value> {                                                  \
   public:                                                                                                        \
    using DtSimpleValue<Codec::Value>::DtSimpleValue;                                                             \
  };                                                                                                              \
  X::X() : _impl(new X##Implementation) {}                                                                        \
  X::X(Codec::Value const& inData) : _impl(new X##Implementation(inData)) {}                                      \
  X::X(Codec::Value* inData) : _impl(nullptr) {                                                                   \
    if (!inData) throw EncoderException(NullCtorText);                                                            \
    _impl = new X##Implementation(inData);                                                                        \
  }                                                                                                               \
  X::X(X const& rhs) : DataElement(), _impl(nullptr) {                                                            \
    if (CopySharesBinding && rhs._impl->myBinding)                                                                \
      _impl = new X##Implementation(rhs._impl->myBinding);                                                        \
    else                                                                                                          \
      _impl = new X##Implementation(rhs._impl->data());                                                           \
  }                                                                                                               \
  X::~X() { delete _impl; }                                                                                       \
  X& X::operator=(X const& rhs) {                                                                                 \
    if (this == &rhs) return *this;                                                                               \
    if (CopySharesBinding && rhs._impl->myBinding) {                                                              \
      _impl->myValue = Codec::Value();                                                                            \
      _impl->myBinding = rhs._impl->myBinding;                                                                    \
    } else {                                                                                                      \
      _impl->myValue = rhs._impl->data();                                                                         \
      _impl->myBinding = nullptr;                                                                                 \
    }                                                                                                             \
    return *this;                                                                                                 \
  }                                                                                                               \
  std::unique_ptr<DataElement> X::clone() const { return std::unique_ptr<DataElement>(new X(*this)); }            \
  VariableLengthData X::encode() const {                                                                          \
    VariableLengthData data;                                                                                      \
    encode(data);                                                                                                 \
    return data;                                                                                                  \
  }                                                                                                               \
  void X::encode(VariableLengthData& inData) const {                                                              \
    char bytes[Codec::theSize];                                                                                   \
    Codec::put(_impl->data(), bytes);                                                                             \
    inData.setData(bytes, Codec::theSize);                                                                        \
  }                                                                                                               \
  void X::encodeInto(std::vector<Octet>& buffer) const {                                                          \
    char bytes[Codec::theSize];                                                                                   \
    Codec::put(_impl->data(), bytes);                                                                             \
    buffer.insert(buffer.end(), bytes, bytes + Codec::theSize);                                                   \
  }                                                                                                               \
  void X::decode(VariableLengthData const& inData) {                                                              \
    if (inData.size() < Codec::theSize || !inData.data()) throw EncoderException(L"Data is the wrong size");      \
    set(Codec::get(static_cast<char const*>(inData.data())));                                                     \
  }                                                                                                               \
  size_t X::decodeFrom(std::vector<Octet> const& buffer, size_t index) {                                          \
    if (index > buffer.size() || buffer.size() - index < Codec::theSize) throw EncoderException(IndexText);       \
    set(Codec::get(&buffer[index]));                                                                              \
    return index + Codec::theSize;                                                                                \
  }                                                                                                               \
  size_t X::getEncodedLength() const { return Codec::theSize; }                                                   \
  unsigned int X::getOctetBoundary() const { return Boundary; }                                                   \
  Integer64 X::hash() const { return Codec::hash(get()); }                                                        \
  void X::setDataPointer(Codec::Value* inData) {                                                                  \
    if (!inData && CopySharesBinding) throw EncoderException(NullSetText);                                        \
    _impl->setDataPointer(inData);                                                                                \
  }                                                                                                               \
  void X::set(Codec::Value inData) { _impl->setData(inData); }                                                    \
  Codec::Value X::get() const { return _impl->data(); }                                                           \
  X& X::operator=(Codec::Value rhs) {                                                                             \
    set(rhs);                                                                                                     \
    return *this;                                                                                                 \
  }                                                                                                               \
  X::operator Codec::Value() const { return get(); }

// In the classes expanded here, assigning from a bound element rebinds the target, and assigning
// from an unbound one drops the target's binding; neither writes to the variable the target was
// bound to before. HLAoctet passes false, so its copies take the value alone, and its
// setDataPointer lets a null through where the others throw. Both decoders check the length before
// calling set, so short input leaves the element unchanged. In decodeFrom the index is compared
// first because the unsigned subtraction would wrap: with 6 octets, index 8 must be refused before
// 6 - 8 is computed.
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAASCIIchar, DtOctetCodec, 1, L"inData is NULL.", L"inData is NULL", L"Invalid Index.",
                             true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAboolean, DtBooleanCodec, 4, L"inData is NULL.", L"inData is NULL.", L"Invalid Index.",
                             true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAbyte, DtOctetCodec, 1, L"inData is NULL", L"inData is NULL.", L"Invalid Index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAoctet, DtOctetCodec, 1, L"inData is NULL.", L"inData is NULL.", L"Invalid Index.",
                             false)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAoctetPairBE, DtOctetPairBECodec, 2, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid Index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAoctetPairLE, DtOctetPairLECodec, 2, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid Index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAinteger16BE, DtInteger16BECodec, 2, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid Index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAinteger16LE, DtInteger16LECodec, 2, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAinteger32BE, DtInteger32BECodec, 4, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAinteger32LE, DtInteger32LECodec, 4, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAinteger64BE, DtInteger64BECodec, 8, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid Index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAinteger64LE, DtInteger64LECodec, 8, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid Index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAfloat32BE, DtFloat32BECodec, 4, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAfloat32LE, DtFloat32LECodec, 4, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAfloat64BE, DtFloat64BECodec, 8, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid Index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAfloat64LE, DtFloat64LECodec, 8, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid Index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAunicodeChar, DtUnicodeCharCodec, 2, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid Index.", true)

#undef RTI1516E_SIMPLE_ELEMENT_IMPL

namespace {
// _impl is protected in the public classes; a pointer to it is formed through a derived class.
template <typename X>
struct DtImplAccess : X {
  // Naming the member through DtImplAccess satisfies the protected access check, yet the resulting
  // pointer to member belongs to X and so applies to a plain X. No DtImplAccess object is needed.
  // The const of the element covers only the pointer itself, so the caller gets a pointer through
  // which the value can be changed.
  static auto implOf(X const& element) { return element.*(&DtImplAccess::_impl); }
};

// One table row, holding what a slot needs to know about a class without a call to the element.
// Rows are constant and shared by all threads; only myValueOf touches a particular element.
struct SimpleEntry {
  // A pointer, because type_info cannot be copied; the object it refers to lasts until the program
  // ends.
  std::type_info const* myType;
  DtSimpleKind myKind;
  // The braces that fill a row reject narrowing, so a codec size that did not fit an unsigned char
  // would fail to compile instead of being cut short.
  unsigned char mySize;
  // Has to equal what the class's getOctetBoundary returns, since DtElementList pads simple
  // members by this figure and never asks the element. After a 2-octet member at offset 0, a
  // boundary of 4 puts the next one at 4, not 2.
  unsigned char myBoundary;
  // Call it only with an element whose dynamic type is exactly myType, because the cast behind it
  // is unchecked.
  void* (*myValueOf)(DataElement const& element);
};

// Gives the functions for all classes one signature, so that their addresses fit in one table. The
// value type is lost in the void pointer, and the slot's kind is what later tells which codec, and
// so which type, to use.
template <typename X, typename Codec>
void* valueOf(DataElement const& element) {
  // Converts to the DtSimpleValue base before the type is erased. Code that later casts the void
  // pointer back must name this same base type; erasing the derived pointer directly would not
  // guarantee a correct address. The conversion also makes the compiler reject a row whose codec
  // has a different value type from the class.
  DtSimpleValue<typename Codec::Value>* value = DtImplAccess<X>::implOf(static_cast<X const&>(element));
  return value;
}

// Takes the size and the value type from the codec, while kind and boundary are given by hand. The
// compiler does not notice a kind that disagrees with the codec, or a big-endian codec in place of
// a little-endian one with the same value type. Such a row would make a member encode differently
// inside a list than on its own.
#define RTI1516E_SIMPLE_ENTRY(X, Kind, Codec, Boundary) \
  { &typeid(X), DtSimpleKind::Kind, Codec::theSize, Boundary, &valueOf<X, Codec> }

// Holds one row for each class expanded above. HLAASCIIchar, HLAbyte and HLAoctet share the kind
// Octet because they share a codec, so a kind does not identify a class. A class without a row
// would still work, but lists would treat it as complex and reach it through virtual calls. The
// types are distinct, so the order of rows affects only the length of the search.
SimpleEntry const theSimpleEntries[] = {
    RTI1516E_SIMPLE_ENTRY(HLAASCIIchar, Octet, DtOctetCodec, 1),
    RTI1516E_SIMPLE_ENTRY(HLAboolean, Boolean, DtBooleanCodec, 4),
    RTI1516E_SIMPLE_ENTRY(HLAbyte, Octet, DtOctetCodec, 1),
    RTI1516E_SIMPLE_ENTRY(HLAoctet, Octet, DtOctetCodec, 1),
    RTI1516E_SIMPLE_ENTRY(HLAoctetPairBE, OctetPairBE, DtOctetPairBECodec, 2),
    RTI1516E_SIMPLE_ENTRY(HLAoctetPairLE, OctetPairLE, DtOctetPairLECodec, 2),
    RTI1516E_SIMPLE_ENTRY(HLAinteger16BE, Integer16BE, DtInteger16BECodec, 2),
    RTI1516E_SIMPLE_ENTRY(HLAinteger16LE, Integer16LE, DtInteger16LECodec, 2),
    RTI1516E_SIMPLE_ENTRY(HLAinteger32BE, Integer32BE, DtInteger32BECodec, 4),
    RTI1516E_SIMPLE_ENTRY(HLAinteger32LE, Integer32LE, DtInteger32LECodec, 4),
    RTI1516E_SIMPLE_ENTRY(HLAinteger64BE, Integer64BE, DtInteger64BECodec, 8),
    RTI1516E_SIMPLE_ENTRY(HLAinteger64LE, Integer64LE, DtInteger64LECodec, 8),
    RTI1516E_SIMPLE_ENTRY(HLAfloat32BE, Float32BE, DtFloat32BECodec, 4),
    RTI1516E_SIMPLE_ENTRY(HLAfloat32LE, Float32LE, DtFloat32LECodec, 4),
    RTI1516E_SIMPLE_ENTRY(HLAfloat64BE, Float64BE, DtFloat64BECodec, 8),
    RTI1516E_SIMPLE_ENTRY(HLAfloat64LE, Float64LE, DtFloat64LECodec, 8),
    RTI1516E_SIMPLE_ENTRY(HLAunicodeChar, UnicodeChar, DtUnicodeCharCodec, 2),
};

#undef RTI1516E_SIMPLE_ENTRY
}  // namespace

// Builds the slot that DtElementList stores beside a member when it is added or replaced. The slot
// owns nothing and must not outlive the element. It does stay valid while the element is assigned
// to or rebound, because those operations alter the _impl object in place; only the constructors
// create one and only the destructor deletes it. Code that replaced _impl during an element's life
// would leave such slots dangling.
DtSimpleSlot DtSimpleSlotOf(DataElement const& element) {
  // Returned as constructed when no row matches, as for a composite; callers tell the two cases
  // apart with simple().
  DtSimpleSlot slot;
  // DataElement is polymorphic, so this yields the dynamic type. A class derived from one of the
  // basic elements matches no row, and its overrides go on being called.
  std::type_info const& type = typeid(element);
  for (SimpleEntry const& entry : theSimpleEntries) {
    // Compares the type_info objects, not their addresses, since one type can have several such
    // objects when shared libraries are involved.
    if (type != *entry.myType) continue;
    slot.myKind = entry.myKind;
    slot.mySize = entry.mySize;
    slot.myBoundary = entry.myBoundary;
    // The match above is what makes the unchecked cast inside this call valid.
    slot.myValue = entry.myValueOf(element);
    break;
  }
  return slot;
}

}  // namespace rti1516e
