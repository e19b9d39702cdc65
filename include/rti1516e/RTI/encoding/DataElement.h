#pragma once

#include <RTI/SpecificConfig.h>
#include <RTI/VariableLengthData.h>
#include <RTI/encoding/EncodingConfig.h>
#include <RTI/encoding/EncodingExceptions.h>

#include <memory>
#include <vector>

namespace rti1516e {

// One value of an HLA datatype that encodes itself into, and decodes itself from, the HLA octet layout.
class RTI_EXPORT DataElement {
 public:
  virtual ~DataElement() = 0;

  virtual std::unique_ptr<DataElement> clone() const = 0;

  virtual VariableLengthData encode() const = 0;
  virtual void encode(VariableLengthData& inData) const = 0;
  // Appends the encoding without padding in front; aligning is the enclosing composite's business.
  virtual void encodeInto(std::vector<Octet>& buffer) const = 0;

  virtual void decode(VariableLengthData const& inData) = 0;
  // Reads from exactly that index and returns the index after the encoding.
  virtual size_t decodeFrom(std::vector<Octet> const& buffer, size_t index) = 0;

  virtual size_t getEncodedLength() const = 0;
  virtual unsigned int getOctetBoundary() const = 0;

  // True when the other element is of exactly this element's class.
  virtual bool isSameTypeAs(DataElement const& inData) const;

  // CRC-32 of the encoding unless a class defines a value-based hash.
  virtual Integer64 hash() const;
};

RTI_EXPORT void appendBytes(std::vector<Octet>& buffer, void const* data, size_t length);
RTI_EXPORT void insertBytes(std::vector<Octet>& buffer, size_t count);
RTI_EXPORT unsigned int paddingSizeInBytes(unsigned int size, unsigned int boundary);
RTI_EXPORT unsigned short endianSwap16Bit(unsigned short value);
RTI_EXPORT unsigned int endianSwap32Bit(unsigned int value);
RTI_EXPORT float endianSwap32BitFloat(float value);
RTI_EXPORT Integer64 endianSwap64Bit(Integer64 value);
RTI_EXPORT double endianSwap64BitDouble(double value);

}  // namespace rti1516e
