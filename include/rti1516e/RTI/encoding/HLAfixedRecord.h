#pragma once

#include <RTI/SpecificConfig.h>
#include <RTI/encoding/DataElement.h>

#include <memory>
#include <vector>

namespace rti1516e {

class HLAfixedRecordImplementation;

// Fields of any classes, each aligned to its own octet boundary.
class RTI_EXPORT HLAfixedRecord : public DataElement {
 public:
  HLAfixedRecord();
  HLAfixedRecord(HLAfixedRecord const& rhs);
  ~HLAfixedRecord() override;

  std::unique_ptr<DataElement> clone() const override;
  VariableLengthData encode() const override;
  void encode(VariableLengthData& inData) const override;
  void encodeInto(std::vector<Octet>& buffer) const override;
  void decode(VariableLengthData const& inData) override;
  size_t decodeFrom(std::vector<Octet> const& buffer, size_t index) override;
  size_t getEncodedLength() const override;
  unsigned int getOctetBoundary() const override;
  bool isSameTypeAs(DataElement const& inData) const override;

  virtual bool hasElementSameTypeAs(size_t index, DataElement const& inData) const;
  virtual size_t size() const;
  virtual void appendElement(DataElement const& dataElement);
  virtual void appendElementPointer(DataElement* dataElement);
  virtual void set(size_t index, DataElement const& dataElement);
  virtual void setElementPointer(size_t index, DataElement* dataElement);
  virtual DataElement const& get(size_t index) const;
  DataElement const& operator[](size_t index) const;

 private:
  HLAfixedRecord& operator=(HLAfixedRecord const& rhs);

  HLAfixedRecordImplementation* _impl;
};

}  // namespace rti1516e
