// The API's set factories for the HLA 1.3 tests that run before the HLA 1.3 LRC links: the LRC's own factories
// take their place as soon as it does (tests/RTI13/CMakeLists.txt).

#include "apiSets13.h"

RTI::AttributeHandleSet* RTI::AttributeHandleSetFactory::create(RTI::ULong) { return new hla13test::HandleSet(); }

RTI::AttributeHandleValuePairSet* RTI::AttributeSetFactory::create(RTI::ULong) {
  return new hla13test::AttributeValues();
}

RTI::ParameterHandleValuePairSet* RTI::ParameterSetFactory::create(RTI::ULong) {
  return new hla13test::ParameterValues();
}

RTI::FederateHandleSet* RTI::FederateHandleSetFactory::create(RTI::ULong) { return new hla13test::FederateSet(); }
