// Without the dorazad a destroy ends nothing for the federation's other members: a later join of this federate
// reads the federation's FDD of the create again. What it destroyed is no longer its own: a second destroy is
// refused, as the dorazad refuses one of a federation that is gone.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include "federation1516.h"
#include "privateNetns.h"

namespace {

using namespace fed1516;

TEST(DestroyedFederation1516, AJoinAfterTheDestroyReadsTheFederationsFddAgain) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Recorder federate;
    auto rti = ambassador(QorTest::steps::withoutDorazad(L"239.17.0.48", 27448));
    std::wstring const federation = L"Destroyed2000";
    rti->createFederationExecution(federation, theVehicles);
    rti->joinFederationExecution(L"First", federation, federate);
    rti->resignFederationExecution(rti1516::NO_ACTION);
    rti->destroyFederationExecution(federation);
    EXPECT_THROW(rti->destroyFederationExecution(federation), rti1516::FederationExecutionDoesNotExist);
    ASSERT_NO_THROW(rti->joinFederationExecution(L"Late", federation, federate));
    EXPECT_NO_THROW(rti->getInteractionClassHandle(L"Fire"));
    rti->resignFederationExecution(rti1516::NO_ACTION);
    EXPECT_NO_THROW(rti->destroyFederationExecution(federation));
    EXPECT_NO_THROW(rti->createFederationExecution(federation, theVehicles));
    rti->destroyFederationExecution(federation);
  });
}

}  // namespace
