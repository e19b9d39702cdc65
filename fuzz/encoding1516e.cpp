// The IEEE 1516-2010 encoding helpers on bytes from the wire. The first bytes describe a type shape (basic
// elements, strings, opaque data, fixed and variable arrays, fixed and variant records, nested a few levels
// deep); the rest is decoded into it, whole or from an index. A decode that succeeds must end inside the
// buffer, and the element's own encoding must decode, into a fresh element of the same shape, to the same
// encoding again; a decode that is refused leaves the element as it was.
//   shape: one byte per element kind, followed by that kind's parameters (see build())
//   then:  byte: bit 0 decodeFrom (with index bits 1-2) instead of decode; the rest is the wire data

#include <RTI/VariableLengthData.h>
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/EncodingExceptions.h>
#include <RTI/encoding/HLAfixedArray.h>
#include <RTI/encoding/HLAfixedRecord.h>
#include <RTI/encoding/HLAopaqueData.h>
#include <RTI/encoding/HLAvariableArray.h>
#include <RTI/encoding/HLAvariantRecord.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzzFinding.h"
#include "fuzzInput.h"

using namespace rti1516e;

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "encoding1516e";

constexpr int theMaxDepth = 4;
constexpr int theMaxNodes = 48;

bool sameBytes(VariableLengthData const& a, VariableLengthData const& b) {
  return a.size() == b.size() && (a.size() == 0 || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

bool encodes(DataElement const& element, VariableLengthData& out) {
  try {
    out = element.encode();
    return true;
  } catch (EncoderException const&) {
    return false;
  }
}

struct Builder {
  qorfuzz::FuzzInput& in;
  int nodes = 0;

  std::unique_ptr<DataElement> basic(unsigned int kind) {
    switch (kind % 19) {
      case 0:
        return std::make_unique<HLAASCIIchar>();
      case 1:
        return std::make_unique<HLAboolean>();
      case 2:
        return std::make_unique<HLAbyte>();
      case 3:
        return std::make_unique<HLAoctet>();
      case 4:
        return std::make_unique<HLAoctetPairBE>();
      case 5:
        return std::make_unique<HLAoctetPairLE>();
      case 6:
        return std::make_unique<HLAinteger16BE>();
      case 7:
        return std::make_unique<HLAinteger16LE>();
      case 8:
        return std::make_unique<HLAinteger32BE>();
      case 9:
        return std::make_unique<HLAinteger32LE>();
      case 10:
        return std::make_unique<HLAinteger64BE>();
      case 11:
        return std::make_unique<HLAinteger64LE>();
      case 12:
        return std::make_unique<HLAfloat32BE>();
      case 13:
        return std::make_unique<HLAfloat32LE>();
      case 14:
        return std::make_unique<HLAfloat64BE>();
      case 15:
        return std::make_unique<HLAfloat64LE>();
      case 16:
        return std::make_unique<HLAunicodeChar>();
      case 17:
        return std::make_unique<HLAASCIIstring>();
      default:
        return std::make_unique<HLAunicodeString>();
    }
  }

  // A discriminant value: HLAoctet or HLAinteger32BE (the kind fixed per record), its value from the input.
  std::unique_ptr<DataElement> discriminant(bool wide, std::uint8_t value) {
    if (wide) return std::make_unique<HLAinteger32BE>(static_cast<Integer32>(value));
    return std::make_unique<HLAoctet>(static_cast<Octet>(value));
  }

  // kind byte: 0-18 basic, 19 opaque data, 20 fixed array (count byte % 8), 21 variable array,
  // 22 fixed record (field count byte % 5), 23 variant record (discriminant byte: bit 0 wide, bits 1-2
  // alternatives; per alternative a value byte and its element; then the active value byte).
  std::unique_ptr<DataElement> build(int depth) {
    ++nodes;
    unsigned int kind = in.byte() % 24;
    if (depth >= theMaxDepth || nodes >= theMaxNodes) return basic(kind);
    switch (kind) {
      case 19:
        return std::make_unique<HLAopaqueData>();
      case 20: {
        std::size_t count = in.byte() % 8;
        std::unique_ptr<DataElement> prototype = build(depth + 1);
        return std::make_unique<HLAfixedArray>(*prototype, count);
      }
      case 21: {
        std::unique_ptr<DataElement> prototype = build(depth + 1);
        return std::make_unique<HLAvariableArray>(*prototype);
      }
      case 22: {
        auto record = std::make_unique<HLAfixedRecord>();
        unsigned int fields = in.byte() % 5;
        for (unsigned int i = 0; i < fields; ++i) record->appendElement(*build(depth + 1));
        return record;
      }
      case 23: {
        std::uint8_t d = in.byte();
        bool wide = (d & 1) != 0;
        unsigned int alternatives = (d >> 1) & 3;
        auto record = std::make_unique<HLAvariantRecord>(*discriminant(wide, 0));
        for (unsigned int i = 0; i < alternatives; ++i) {
          std::uint8_t value = in.byte();
          std::unique_ptr<DataElement> alternative = build(depth + 1);
          try {
            record->addVariant(*discriminant(wide, value), *alternative);
          } catch (EncoderException const&) {
            // Two alternatives for one value: the second is refused, the shape keeps the first.
          }
        }
        try {
          record->setDiscriminant(*discriminant(wide, in.byte()));
        } catch (EncoderException const&) {
        }
        return record;
      }
      default:
        return basic(kind);
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  Builder builder{in};
  std::unique_ptr<DataElement> shape;
  try {
    shape = builder.build(0);
  } catch (EncoderException const&) {
    return 0;
  }
  std::uint8_t const how = in.byte();
  std::vector<std::uint8_t> bytes = in.rest();
  std::vector<Octet> wire(bytes.begin(), bytes.end());
  std::unique_ptr<DataElement> element = shape->clone();
  VariableLengthData before;
  bool const encodable = encodes(*element, before);
  try {
    if (how & 1) {
      // The index may lie past the end: decodeFrom must refuse it, not read there.
      std::size_t index = (how >> 1) & 3;
      std::size_t end = element->decodeFrom(wire, index);
      if (end > wire.size()) finding(theTarget, "decodeFrom returned an index past the end of the buffer");
    } else {
      Octet none = 0;
      element->decode(VariableLengthData(wire.empty() ? &none : wire.data(), wire.size()));
    }
  } catch (EncoderException const&) {
    // A refused decode puts back what the element held.
    VariableLengthData after;
    if (encodable && (!encodes(*element, after) || !sameBytes(before, after))) {
      finding(theTarget, "a refused decode left the element changed");
    }
    return 0;
  }
  VariableLengthData first;
  try {
    first = element->encode();
  } catch (EncoderException const&) {
    return 0;
  }
  if (first.size() != element->getEncodedLength())
    finding(theTarget, "getEncodedLength differs from the encoding's size");
  std::unique_ptr<DataElement> receiver = shape->clone();
  try {
    receiver->decode(first);
  } catch (EncoderException const&) {
    finding(theTarget, "an element's own encoding is refused by an element of the same shape");
  }
  VariableLengthData second = receiver->encode();
  if (!sameBytes(first, second)) finding(theTarget, "an encoding decoded into the same shape encodes differently");
  return 0;
}
