#pragma once

#include <RTI/SpecificConfig.h>
#include <RTI/VariableLengthData.h>
#include <RTI/encoding/DataElement.h>
#include <RTI/encoding/EncodingConfig.h>

#include <memory>
#include <string>
#include <vector>

namespace rti1516e {

// A simple helper holds its own value or is bound to a variable of the caller, which it reads and writes at
// each use and never frees.
#define RTI1516E_SIMPLE_ELEMENT(EncodableDataType, SimpleDataType)              \
  class EncodableDataType##Implementation;                                      \
  class RTI_EXPORT EncodableDataType : public DataElement {                     \
   public:                                                                      \
    EncodableDataType();                                                        \
    EncodableDataType(SimpleDataType const& inData);                            \
    EncodableDataType(SimpleDataType* inData);                                  \
    EncodableDataType(EncodableDataType const& rhs);                            \
    ~EncodableDataType() override;                                              \
    EncodableDataType& operator=(EncodableDataType const& rhs);                 \
                                                                                \
    std::unique_ptr<DataElement> clone() const override;                        \
    VariableLengthData encode() const override;                                 \
    void encode(VariableLengthData& inData) const override;                     \
    void encodeInto(std::vector<Octet>& buffer) const override;                 \
    void decode(VariableLengthData const& inData) override;                     \
    size_t decodeFrom(std::vector<Octet> const& buffer, size_t index) override; \
    size_t getEncodedLength() const override;                                   \
    unsigned int getOctetBoundary() const override;                             \
    Integer64 hash() const override;                                            \
                                                                                \
    virtual void setDataPointer(SimpleDataType* inData);                        \
    virtual void set(SimpleDataType inData);                                    \
    virtual SimpleDataType get() const;                                         \
                                                                                \
    EncodableDataType& operator=(SimpleDataType rhs);                           \
    operator SimpleDataType() const;                                            \
                                                                                \
   protected:                                                                   \
    EncodableDataType##Implementation* _impl;                                   \
  };

RTI1516E_SIMPLE_ELEMENT(HLAASCIIchar, char)
RTI1516E_SIMPLE_ELEMENT(HLAboolean, bool)
RTI1516E_SIMPLE_ELEMENT(HLAbyte, Octet)
RTI1516E_SIMPLE_ELEMENT(HLAoctet, Octet)
RTI1516E_SIMPLE_ELEMENT(HLAoctetPairBE, OctetPair)
RTI1516E_SIMPLE_ELEMENT(HLAoctetPairLE, OctetPair)
RTI1516E_SIMPLE_ELEMENT(HLAinteger16BE, Integer16)
RTI1516E_SIMPLE_ELEMENT(HLAinteger16LE, Integer16)
RTI1516E_SIMPLE_ELEMENT(HLAinteger32BE, Integer32)
RTI1516E_SIMPLE_ELEMENT(HLAinteger32LE, Integer32)
RTI1516E_SIMPLE_ELEMENT(HLAinteger64BE, Integer64)
RTI1516E_SIMPLE_ELEMENT(HLAinteger64LE, Integer64)
RTI1516E_SIMPLE_ELEMENT(HLAfloat32BE, Float32)
RTI1516E_SIMPLE_ELEMENT(HLAfloat32LE, Float32)
RTI1516E_SIMPLE_ELEMENT(HLAfloat64BE, Float64)
RTI1516E_SIMPLE_ELEMENT(HLAfloat64LE, Float64)
RTI1516E_SIMPLE_ELEMENT(HLAunicodeChar, wchar_t)
RTI1516E_SIMPLE_ELEMENT(HLAASCIIstring, std::string)
RTI1516E_SIMPLE_ELEMENT(HLAunicodeString, std::wstring)

#undef RTI1516E_SIMPLE_ELEMENT

}  // namespace rti1516e
