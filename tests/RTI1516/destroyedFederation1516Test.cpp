// Without the dorazad a federate knows only the federations created in its own process (or named by its
// settings): one it destroyed is gone for its later joins, until it creates it again.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include "federation1516.h"
#include "privateNetns.h"

namespace {

using namespace fed1516;

TEST(DestroyedFederation1516, AJoinAfterTheDestroyIsRefusedUntilTheFederationIsCreatedAgain) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Recorder federate;
    auto rti = ambassador(QorTest::steps::withoutDorazad(L"239.17.0.48", 27448));
    std::wstring const federation = L"Destroyed2000";
    rti->createFederationExecution(federation, theVehicles);
    rti->joinFederationExecution(L"First", federation, federate);
    rti->resignFederationExecution(rti1516::NO_ACTION);
    rti->destroyFederationExecution(federation);
    EXPECT_THROW(rti->joinFederationExecution(L"Late", federation, federate), rti1516::FederationExecutionDoesNotExist);
    rti->createFederationExecution(federation, theVehicles);
    EXPECT_NO_THROW(rti->joinFederationExecution(L"Again", federation, federate));
    rti->resignFederationExecution(rti1516::NO_ACTION);
    rti->destroyFederationExecution(federation);
  });
}

}  // namespace
