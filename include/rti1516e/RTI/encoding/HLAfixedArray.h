#pragma once

#include <RTI/SpecificConfig.h>
#include <RTI/encoding/DataElement.h>

#include <memory>
#include <vector>

namespace rti1516e {

class HLAfixedArrayImplementation;

// A fixed number of elements of the prototype's class, encoded one after the other without a count.
class RTI_EXPORT HLAfixedArray : public DataElement {
 public:
  HLAfixedArray(DataElement const& protoType, size_t length);
  HLAfixedArray(HLAfixedArray const& rhs);
  ~HLAfixedArray() override;

  std::unique_ptr<DataElement> clone() const override;
  VariableLengthData encode() const override;
  void encode(VariableLengthData& inData) const override;
  void encodeInto(std::vector<Octet>& buffer) const override;
  void decode(VariableLengthData const& inData) override;
  size_t decodeFrom(std::vector<Octet> const& buffer, size_t index) override;
  size_t getEncodedLength() const override;
  unsigned int getOctetBoundary() const override;
  bool isSameTypeAs(DataElement const& inData) const override;

  virtual bool hasPrototypeSameTypeAs(DataElement const& dataElement) const;
  virtual size_t size() const;
  // Copies the value into the element at the index.
  virtual void set(size_t index, DataElement const& dataElement);
  // The slot refers to the caller's element, which must outlive it.
  virtual void setElementPointer(size_t index, DataElement* dataElement);
  virtual DataElement const& get(size_t index) const;
  DataElement const& operator[](size_t index) const;

 private:
  HLAfixedArray();
  HLAfixedArray& operator=(HLAfixedArray const& rhs);

  HLAfixedArrayImplementation* _impl;
};

}  // namespace rti1516e
