// The texts a 1516-2000 federate reads from the ambassador's refusals, one federate inside a private network
// namespace: the checks before a join, the handle checks named after their service, the services a setting
// switches off, and an ambassador whose connection could not be completed.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "privateNetns.h"
#include "rtiPluginMgr.h"
#include "tempDir.h"

namespace {

using namespace QorTest::steps;
using namespace fed1516;

std::wstring settings(std::wstring const& extra = L"") {
  return withoutDorazad(L"239.17.0.38", 27438) + L" (setqb RTI_dataDistMgmt 0)" + extra;
}

TEST(ServiceTexts1516, TheVersionNamesTheGeneration) {
  std::wstring const version = rti1516::RTIversion();
  EXPECT_EQ(0u, version.find(L"4.6.1 HLA 1516-2000 ")) << narrow(version);
  // It names the platform it runs on, as uname gives it.
  struct utsname names {};
  ASSERT_EQ(0, ::uname(&names));
  std::string const platform = std::string(names.sysname) + " " + names.release + " " + names.machine;
  EXPECT_NE(std::string::npos, narrow(version).find(platform)) << narrow(version);
  EXPECT_FALSE(rti1516::RTIname().empty());
}

// A settings text the ambassador cannot read or apply is refused as the standard's bad initialization parameter,
// with what is wrong in words of the settings, not of the internal types that found it.
TEST(ServiceTexts1516, RefusedSettingsSayWhatIsWrongWithoutInternalNames) {
  QOR_RUN_IN_PRIVATE_NETNS({
    for (wchar_t const* extra : {L" (noSuchFunction 1)", L" (setqb RTI_notifyLevel", L" )", L" \"unended"}) {
      SCOPED_TRACE(narrow(extra));
      std::vector<std::wstring> arguments{settings(extra)};
      std::wstring text = L"no exception";
      try {
        rti1516::RTIambassadorFactory().createRTIambassador(arguments);
      } catch (rti1516::BadInitializationParameter const& e) {
        text = e.what();
      } catch (rti1516::Exception const& e) {
        text = L"not BadInitializationParameter: " + e.what();
      }
      EXPECT_EQ(0u, text.find(L"BadInitializationParameter  Error parsing arguments passed in")) << narrow(text);
      for (wchar_t const* internal : {L"DtRtiException", L"DtRIDParameters", L"DtException", L".cpp"})
        EXPECT_EQ(std::wstring::npos, text.find(internal)) << narrow(text);
    }
  });
}

// An installation without a plug-in file says so once, on the debug stream, as the ambassador is made.
TEST(ServiceTexts1516, AMissingPluginFileIsSaidOnce) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    // A RID that cannot be read leaves the notify level as it was: the debug stream speaks while the ambassador
    // is made.
    ::setenv("RTI_RID_FILE", dir.file("broken.rid", "(noSuchFunction 1)\n").c_str(), 1);
    std::string const file = dir.file("plugins.xml");
    DtRtiPluginManager::setPluginFilePath(file);
    std::string said;
    {
      CaptureNotify debug({&QORRti::DtDebug, &QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose}, 4);
      failureOf([&] { ambassador(settings()); });
      said = debug.text();
    }
    DtRtiPluginManager::setPluginFilePath(std::string());
    std::string const line = file + " not readable ";
    std::size_t lines = 0;
    for (std::size_t at = said.find(line); at != std::string::npos; at = said.find(line, at + 1)) ++lines;
    EXPECT_EQ(1u, lines) << said;
  });
}

// Settings that cannot be read while the ambassador decides on its statistics are told as the exception that
// refused them, with its stack; the ambassador is still made.
TEST(ServiceTexts1516, UnreadableSettingsAreToldWithTheExceptionsStack) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    ::setenv("RTI_RID_FILE", dir.file("broken.rid", "(noSuchFunction 1)\n").c_str(), 1);
    std::string said;
    {
      CaptureNotify warn({&QORRti::DtWarn}, 2);
      failureOf([&] { ambassador(settings()); });
      said = warn.text();
    }
    ::unsetenv("RTI_RID_FILE");
    std::size_t const at = said.find("Caught DtException with stack: \n");
    ASSERT_NE(std::string::npos, at) << said;
    // The exception follows on the next line, with the place it was raised.
    std::string const rest = said.substr(at + std::strlen("Caught DtException with stack: \n"));
    EXPECT_NE(std::string::npos, rest.find("noSuchFunction")) << said;
    EXPECT_NE(std::string::npos, rest.find(" (")) << said;
  });
}

struct Case {
  char const* what;
  std::function<void(rti1516::RTIambassador&)> call;
  std::string expected;
};

// Before a join every joined service refuses under its check name.
TEST(ServiceTexts1516, ServicesBeforeAJoinNameTheirCheck) {
  QOR_RUN_IN_PRIVATE_NETNS({
    auto rti = ambassador(settings());
    std::vector<Case> const cases{
        {"enableCallbacks", [](rti1516::RTIambassador& r) { r.enableCallbacks(); },
         "FederateNotExecutionMember  Federate not joined when calling enableCallbacks"},
        {"disableCallbacks", [](rti1516::RTIambassador& r) { r.disableCallbacks(); },
         "FederateNotExecutionMember  Federate not joined when calling disableCallbacks"},
        {"publishObjectClassAttributes",
         [](rti1516::RTIambassador& r) { r.publishObjectClassAttributes(rti1516::ObjectClassHandle(), {}); },
         "FederateNotExecutionMember  Federate not joined when calling publishObjectClass"},
        {"unsubscribeObjectClassAttributes",
         [](rti1516::RTIambassador& r) { r.unsubscribeObjectClassAttributes(rti1516::ObjectClassHandle(), {}); },
         "FederateNotExecutionMember  Federate not joined when calling unsubscribeObjectClass"},
        {"resignFederationExecution",
         [](rti1516::RTIambassador& r) { r.resignFederationExecution(rti1516::NO_ACTION); },
         "FederateNotExecutionMember  Federate not joined when calling resignFederationExecution"},
        {"getObjectClassName",
         [](rti1516::RTIambassador& r) { r.getObjectClassName(rti1516::ObjectClassHandle()); },
         "FederateNotExecutionMember  Federate not joined when calling getObjectClassName"},
    };
    for (Case const& c : cases) EXPECT_EQ(c.expected, failureOf([&] { c.call(*rti); })) << c.what;
    // The evoke services need no join: they only find nothing to deliver.
    EXPECT_FALSE(rti->evokeCallback(0.0));
  });
}

// Joined: invalid handles are refused with the service's name, and a second join with the service's.
TEST(ServiceTexts1516, InvalidHandlesAreRefusedUnderTheServiceName) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Recorder federate;
    auto rti = ambassador(settings());
    createIfMissing(*rti, L"Texts2000");
    rti->joinFederationExecution(L"Alone", L"Texts2000", federate);
    rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
    std::vector<Case> const cases{
        {"second join", [&](rti1516::RTIambassador& r) { r.joinFederationExecution(L"Again", L"Texts2000", federate); },
         "FederateAlreadyExecutionMember  joinFederationExecution: already joined to the federation Texts2000"},
        {"publishObjectClassAttributes",
         [](rti1516::RTIambassador& r) { r.publishObjectClassAttributes(rti1516::ObjectClassHandle(), {}); },
         "ObjectClassNotDefined  publishObjectClassAttributes"},
        {"publishInteractionClass",
         [](rti1516::RTIambassador& r) { r.publishInteractionClass(rti1516::InteractionClassHandle()); },
         "InteractionClassNotDefined  publishInteractionClass"},
        {"getAttributeName, both invalid",
         [](rti1516::RTIambassador& r) {
           r.getAttributeName(rti1516::ObjectClassHandle(), rti1516::AttributeHandle());
         },
         "InvalidObjectClassHandle  getAttributeName"},
        {"getAttributeName, attribute invalid",
         [&](rti1516::RTIambassador& r) { r.getAttributeName(vehicle, rti1516::AttributeHandle()); },
         "InvalidAttributeHandle  getAttributeName"},
        {"getObjectInstanceName",
         [](rti1516::RTIambassador& r) { r.getObjectInstanceName(rti1516::ObjectInstanceHandle()); },
         "ObjectInstanceNotKnown  getObjectInstanceName"},
        {"retract", [](rti1516::RTIambassador& r) { r.retract(rti1516::MessageRetractionHandle()); },
         "InvalidRetractionHandle  retract"},
        {"registerFederationSynchronizationPoint with an invalid federate",
         [](rti1516::RTIambassador& r) {
           r.registerFederationSynchronizationPoint(L"p", data(""), {rti1516::FederateHandle()});
         },
         "RTIinternalError  registerFederationSynchronizationPoint"},
    };
    for (Case const& c : cases) EXPECT_EQ(c.expected, failureOf([&] { c.call(*rti); })) << c.what;
    rti->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*rti, L"Texts2000");
  });
}

// RTI_timeMgmt 0 and RTI_dataDistMgmt 0 with exceptions for disabled services: each refusal names its service.
TEST(ServiceTexts1516, SwitchedOffServicesNameThemselves) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Recorder federate;
    auto rti = ambassador(settings(L" (setqb RTI_throwExceptionForDisabledService 1)"));
    createIfMissing(*rti, L"Disabled2000");
    rti->joinFederationExecution(L"Alone", L"Disabled2000", federate);
    std::vector<Case> const cases{
        {"disableTimeRegulation", [](rti1516::RTIambassador& r) { r.disableTimeRegulation(); },
         "RTIinternalError  disableTimeRegulation disabled"},
        {"enableTimeConstrained", [](rti1516::RTIambassador& r) { r.enableTimeConstrained(); },
         "RTIinternalError  enableTimeConstrained disabled"},
        {"enableAsynchronousDelivery", [](rti1516::RTIambassador& r) { r.enableAsynchronousDelivery(); },
         "RTIinternalError  enableAsynchronousDeliver disabled"},
        {"createRegion", [](rti1516::RTIambassador& r) { r.createRegion({}); }, "RTIinternalError  createRegion disabled"},
        {"requestAttributeValueUpdateWithRegions",
         [](rti1516::RTIambassador& r) {
           r.requestAttributeValueUpdateWithRegions(r.getObjectClassHandle(L"Vehicle"), {}, data(""));
         },
         "RTIinternalError  requestClassAttributeValueUpdateWithRegion disabled"},
        {"queryFederationSaveStatus", [](rti1516::RTIambassador& r) { r.queryFederationSaveStatus(); },
         "RTIinternalError  queryFederationSaveStatus disabled"},
        {"getDimensionHandle", [](rti1516::RTIambassador& r) { r.getDimensionHandle(L"Range"); },
         "RTIinternalError  getDimensionHandle disabled"},
    };
    std::string warned;
    {
      CaptureNotify warnings(QORRti::DtWarn);
      for (Case const& c : cases) EXPECT_EQ(c.expected, failureOf([&] { c.call(*rti); })) << c.what;
      warned = warnings.all();
    }
    {
      // The refused dimension lookup leaves its name line open: only an answer ends it.
      CaptureNotify verbose(QORRti::DtVerbose, 3);
      EXPECT_EQ("RTIinternalError  getDimensionHandle disabled", failureOf([&] { rti->getDimensionHandle(L"Range"); }));
      std::string const printed = verbose.all();
      std::string const open = "):\nRTI=>\tRange - ";
      ASSERT_GE(printed.size(), open.size()) << printed;
      EXPECT_EQ(open, printed.substr(printed.size() - open.size())) << printed;
    }
    // What the federate must change for the refused enables goes to the warning stream, not into the text.
    EXPECT_NE(std::string::npos,
              warned.find("enableTimeConstrained: time management needs the dorazad: set RTI_useDorAzad 1 and "
                          "RTI_timeMgmt 1 in the RID and start the dorazad\n"))
        << warned;
    rti->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*rti, L"Disabled2000");
  });
}

// RTI_dataDistMgmt 0 and RTI_throwExceptionForDisabledService 0: the region and dimension services answer with
// their fixed quiet values and say nothing of being switched off.
TEST(ServiceTexts1516, SwitchedOffRegionServicesAnswerQuietly) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Recorder federate;
    auto rti = ambassador(settings(L" (setqb RTI_throwExceptionForDisabledService 0)"));
    createIfMissing(*rti, L"Quiet2000");
    rti1516::FederateHandle const me = rti->joinFederationExecution(L"Alone", L"Quiet2000", federate);
    rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
    rti1516::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
    rti1516::InteractionClassHandle const signal = rti->getInteractionClassHandle(L"Signal");
    unsigned char const zero[4] = {0, 0, 0, 0}, one[4] = {0, 0, 0, 1};
    rti1516::DimensionHandle const dimension = rti->decodeDimensionHandle(rti1516::VariableLengthData(zero, 4));
    rti1516::RegionHandle const region = rti->decodeRegionHandle(rti1516::VariableLengthData(one, 4));
    rti1516::ObjectInstanceHandle const object = rti->decodeObjectInstanceHandle(rti1516::VariableLengthData(one, 4));
    rti1516::AttributeHandleSetRegionHandleSetPairVector const pairs{{{position}, {region}}};
    auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
    auto const time = factory->makeLogicalTime();
    time->setInitial();
    std::string told, traced;
    {
      CaptureNotify warnings({&QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose}, 3);
      EXPECT_EQ(L"0", rti->createRegion({dimension}).toString());
      EXPECT_EQ(L"0", rti->registerObjectInstanceWithRegions(vehicle, pairs).toString());
      EXPECT_EQ(L"0", rti->registerObjectInstanceWithRegions(vehicle, pairs, L"Quiet").toString());
      EXPECT_EQ(L"0", rti->getDimensionHandle(L"Range").toString());
      EXPECT_EQ(L"InvalidDim", rti->getDimensionName(dimension));
      EXPECT_EQ(18446744073709551615ul, rti->getDimensionUpperBound(dimension));
      EXPECT_TRUE(rti->getAvailableDimensionsForClassAttribute(vehicle, position).empty());
      EXPECT_TRUE(rti->getAvailableDimensionsForInteractionClass(signal).empty());
      EXPECT_TRUE(rti->getDimensionHandleSet(region).empty());
      rti1516::RangeBounds const bounds = rti->getRangeBounds(region, dimension);
      EXPECT_EQ(0ul, bounds.getLowerBound());
      EXPECT_EQ(0ul, bounds.getUpperBound());
      // The time-stamped send names the federate itself with serial 0: a handle of valid form that retracts nothing.
      rti1516::MessageRetractionHandle const sent =
          rti->sendInteractionWithRegions(signal, {}, {region}, data("timed"), *time);
      EXPECT_TRUE(sent.isValid());
      EXPECT_EQ(me.toString() + L" 0", sent.toString());
      rti->commitRegionModifications({region});
      rti->deleteRegion(region);
      rti->setRangeBounds(region, dimension, rti1516::RangeBounds(1, 2));
      rti->associateRegionsForUpdates(object, pairs);
      rti->unassociateRegionsForUpdates(object, pairs);
      rti->subscribeObjectClassAttributesWithRegions(vehicle, pairs);
      rti->unsubscribeObjectClassAttributesWithRegions(vehicle, pairs);
      rti->subscribeInteractionClassWithRegions(signal, {region});
      rti->unsubscribeInteractionClassWithRegions(signal, {region});
      rti->sendInteractionWithRegions(signal, {}, {region}, data("plain"));
      rti->requestAttributeValueUpdateWithRegions(vehicle, pairs, data("ask"));
      told = warnings.all();
    }
    EXPECT_EQ(std::string::npos, told.find("disabled")) << told;
    EXPECT_NE(std::string::npos, told.find("RTI=>\tInvalidDim\n")) << told;
    EXPECT_NE(std::string::npos, told.find("RTI=>\tDimensions not available \n")) << told;
    EXPECT_NE(std::string::npos, told.find("RTI=>\tRange Bounds = 0, 0\n")) << told;
    rti->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*rti, L"Quiet2000");
  });
}

// Multicast discovery of a forwarder that does not answer: the ambassador is made; its first service tries once
// more to complete the connection and says why it could not.
TEST(ServiceTexts1516, AnIncompleteConnectionIsRetriedAndReportedByTheNextService) {
  QOR_RUN_IN_PRIVATE_NETNS({
    std::wstring const discovery =
        L"(setqb RTI_useDorAzad 1) (setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1)"
        L" (setqb RTI_mcastDiscoveryEnabled 1) (setqb RTI_internalMsgReliableWhenUsingDorazad 1)"
        L" (setqb RTI_mcastDiscoveryAddrString \"239.77.7.9\") (setqb RTI_mcastDiscoveryPort 46011)"
        L" (setqb RTI_mcastDiscoveryTries 1) (setqb RTI_lrcMcastDiscoveryDelay 0.3)"
        L" (setqb RTI_networkInterfaceAddr \"127.0.0.1\") (setqb RTI_tcpPort 46012)"
        L" (setqb RTI_responseInterval 0.5)";
    auto rti = ambassador(discovery);
    EXPECT_EQ("RTIinternalError  Connection not established when calling destroyFederationExecution - LRC failed multi-cast discovery.",
              failureOf([&] { rti->destroyFederationExecution(L"None"); }));
    EXPECT_TRUE(raises<rti1516::RTIinternalError>([&] { rti->enableCallbacks(); }));
  });
}

}  // namespace
