#pragma once

#include <RTI/SpecificConfig.h>
#include <RTI/encoding/DataElement.h>

#include <memory>
#include <vector>

namespace rti1516e {

class HLAopaqueDataImplementation;

// A counted run of uninterpreted octets, held as an own copy or in the caller's buffer.
class RTI_EXPORT HLAopaqueData : public DataElement {
 public:
  HLAopaqueData();
  HLAopaqueData(Octet const* inData, size_t dataSize);
  HLAopaqueData(Octet** inData, size_t bufferSize, size_t dataSize);
  HLAopaqueData(HLAopaqueData const& rhs);
  ~HLAopaqueData() override;

  std::unique_ptr<DataElement> clone() const override;
  VariableLengthData encode() const override;
  void encode(VariableLengthData& inData) const override;
  void encodeInto(std::vector<Octet>& buffer) const override;
  void decode(VariableLengthData const& inData) override;
  size_t decodeFrom(std::vector<Octet> const& buffer, size_t index) override;
  size_t getEncodedLength() const override;
  unsigned int getOctetBoundary() const override;
  Integer64 hash() const override;

  virtual size_t bufferLength() const;
  virtual size_t dataLength() const;
  // The caller's buffer pointer is read through inData at each use; the buffer stays the caller's.
  virtual void setDataPointer(Octet** inData, size_t bufferSize, size_t dataSize);
  virtual void set(Octet const* inData, size_t dataSize);
  virtual Octet const* get() const;

  operator Octet const*() const;

 private:
  HLAopaqueData& operator=(HLAopaqueData const& rhs);

  HLAopaqueDataImplementation* _impl;
};

}  // namespace rti1516e
