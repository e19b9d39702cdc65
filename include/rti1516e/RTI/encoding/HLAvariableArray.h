#pragma once

#include <RTI/SpecificConfig.h>
#include <RTI/encoding/DataElement.h>

#include <memory>
#include <vector>

namespace rti1516e {

class HLAvariableArrayImplementation;

// Elements of the prototype's class behind a 4-octet element count.
class RTI_EXPORT HLAvariableArray : public DataElement {
 public:
  HLAvariableArray(DataElement const& protoType);
  HLAvariableArray(HLAvariableArray const& rhs);
  ~HLAvariableArray() override;

  std::unique_ptr<DataElement> clone() const override;
  VariableLengthData encode() const override;
  void encode(VariableLengthData& inData) const override;
  void encodeInto(std::vector<Octet>& buffer) const override;
  void decode(VariableLengthData const& inData) override;
  size_t decodeFrom(std::vector<Octet> const& buffer, size_t index) override;
  size_t getEncodedLength() const override;
  unsigned int getOctetBoundary() const override;
  bool isSameTypeAs(DataElement const& inData) const override;

  virtual size_t size() const;
  virtual bool hasPrototypeSameTypeAs(DataElement const& dataElement) const;
  virtual void addElement(DataElement const& dataElement);
  virtual void addElementPointer(DataElement* dataElement);
  virtual void set(size_t index, DataElement const& dataElement);
  virtual void setElementPointer(size_t index, DataElement* dataElement);
  virtual DataElement const& get(size_t index) const;
  DataElement const& operator[](size_t index) const;

 private:
  HLAvariableArray();
  HLAvariableArray& operator=(HLAvariableArray const& rhs);

  HLAvariableArrayImplementation* _impl;
};

}  // namespace rti1516e
