// The API's set factories for the tests of the HLA 1.3 layer built on its own: what a record copies a set into.
// The program links no LRC, whose factories would otherwise stand here.

#include "apiSets13.h"

RTI::AttributeHandleSet* RTI::AttributeHandleSetFactory::create(RTI::ULong) { return new hla13test::HandleSet(); }

RTI::AttributeHandleValuePairSet* RTI::AttributeSetFactory::create(RTI::ULong) {
  return new hla13test::AttributeValues();
}

RTI::ParameterHandleValuePairSet* RTI::ParameterSetFactory::create(RTI::ULong) {
  return new hla13test::ParameterValues();
}

RTI::FederateHandleSet* RTI::FederateHandleSetFactory::create(RTI::ULong) { return new hla13test::FederateSet(); }
