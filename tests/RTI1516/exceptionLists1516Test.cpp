// The declared exception lists behind the 1516-2000 bracket: every service but the decode services has one, so
// that no engine exception outside a service's declaration reaches the federate; what a service declares passes.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ambExceptionLists1516.h"
#include "rtiAmbServices1516.h"

namespace {

// Expands the service table with a macro that keeps only each row's name, turned into a string.
// The names therefore follow the table's order, and a row added there is checked below without an
// edit here.
std::vector<std::string> serviceNames() {
  std::vector<std::string> names;
#define DT_NAME(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) names.push_back(#name);
  DT_RTIAMB_SERVICES_1516(DT_NAME)
#undef DT_NAME
  return names;
}

TEST(ExceptionLists1516, EveryServiceButTheDecodeServicesHasItsList) {
  std::vector<std::string> const names = serviceNames();
  // Pins the number of rows, so a service added to or taken from the table has to be acknowledged
  // here. A mismatch ends the test before the loop.
  ASSERT_EQ(130u, names.size());
  for (std::string const& name : names) {
    // Only the first six characters are compared, so decodeRegionHandle counts as a decode service
    // and must have no list.
    bool const decode = name.compare(0, 6, "decode") == 0;
    EXPECT_EQ(!decode, DtServiceHasExceptionList1516(name.c_str())) << name;
  }
}

// One expectation: the function pointer hides the exception type, so rows about different
// exceptions fit in one vector.
struct Row {
  char const* service;
  bool (*passes)(char const*);
  bool expected;
};

// Builds a real E, since the answer depends on the exception's type; the text is arbitrary.
template <class E>
bool passes(char const* service) {
  return DtServiceLetsThrough1516(service, E(L"x"));
}

// The decodeRegionHandle row covers a service without a list, which still lets CouldNotDecode
// through.
TEST(ExceptionLists1516, DeclaredExceptionsPassAndOthersDoNot) {
  std::vector<Row> const rows{
      // Not in the standard's list of the creation: it reaches the federate as RTIinternalError.
      {"createFederationExecution", passes<rti1516::CouldNotCreateLogicalTimeFactory>, false},
      {"createFederationExecution", passes<rti1516::CouldNotOpenFDD>, true},
      {"createFederationExecution", passes<rti1516::FederateNotExecutionMember>, false},
      {"joinFederationExecution", passes<rti1516::FederateAlreadyExecutionMember>, true},
      {"joinFederationExecution", passes<rti1516::FederateNotExecutionMember>, false},
      {"publishInteractionClass", passes<rti1516::InteractionClassNotDefined>, true},
      {"publishInteractionClass", passes<rti1516::InvalidRegion>, false},
      {"getObjectClassName", passes<rti1516::InvalidObjectClassHandle>, true},
      {"getObjectClassName", passes<rti1516::ObjectClassNotDefined>, false},
      {"getObjectClassName", passes<rti1516::SaveInProgress>, false},
      {"queryFederationSaveStatus", passes<rti1516::RestoreInProgress>, true},
      {"queryFederationSaveStatus", passes<rti1516::SaveInProgress>, false},
      {"retract", passes<rti1516::InvalidRetractionHandle>, true},
      {"evokeCallback", passes<rti1516::RTIinternalError>, true},
      {"evokeCallback", passes<rti1516::SaveInProgress>, false},
      {"decodeRegionHandle", passes<rti1516::CouldNotDecode>, true},
  };
  for (Row const& row : rows)
    EXPECT_EQ(row.expected, row.passes(row.service)) << row.service;
  // An undeclared exception keeps its own name and text behind the RTIinternalError prefix, two
  // blanks between the parts.
  EXPECT_EQ(L"RTIinternalError  InvalidRegion  text", DtUnlisted1516(rti1516::InvalidRegion(L"text")).what());
}

}  // namespace
