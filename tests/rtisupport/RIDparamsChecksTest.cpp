/*
 * Exercises the checks that DtRIDParameters makes on its settings. Some run while the object is
 * built from configuration text and throw, such as those on ports and invalid addresses. Others
 * run in sanityCheckRIDParameters, which corrects conflicting values and reports them. A typical
 * test therefore sets values, opens a NotifyCapture on a stream, runs the check and reads back
 * both the corrected values and the message. Failures that throw go through failureOf, which turns
 * them into text.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/RIDparams.h>

#include "notifyCapture.h"
#include "ridTestSupport.h"

using QORRti::DtString;

namespace {

// Deriving an empty class gives these tests a suite name of their own on top of the shared
// fixture.
class RidChecksTest : public RidEnvFixture {};

// Returns the message of the library's exception, or a fixed text when the action completes, so
// one comparison covers both outcomes. Another exception type is not caught here and fails the
// test.
std::string failureOf(std::function<void()> const& action) {
  try {
    action();
  } catch (QORRti::DtTemplatedException<1> const& e) {
    return e.message();
  }
  return "no exception";
}

}  // namespace

TEST_F(RidChecksTest, DefaultsWithoutDorazadTurnOffOnlyTheQuietServices) {
  DtRIDParameters rid;
  // The capture has to be open before the check runs, since it is the check that writes the
  // message.
  NotifyCapture verbose(QORRti::DtVerbose, 3);
  rid.sanityCheckRIDParameters();
  EXPECT_EQ(rid.timeMgmt(), 0);
  EXPECT_EQ(rid.dataDistMgmt(), 0);
  EXPECT_EQ(rid.distributeFedFile(), 0);
  EXPECT_EQ(rid.distributeFedFileAsynchronously(), 0);
  EXPECT_NE(verbose.text().find("Disabling RTI_distributeFedFile; RTI_useDorazad must be enabled\n"),
            std::string::npos);
  // These services are turned off with a message on the verbose stream at most, without a popup.
  EXPECT_TRUE(ridPopups().empty());
  DtRIDParameters fresh;
  // The comparison names each differing parameter followed by a space, so the text ends in one.
  // Comparing with a fresh object shows what the check changed.
  EXPECT_STREQ(rid.compareRIDParameters(&fresh).c_str(), "RTI_dataDistMgmt RTI_distributeFedFile RTI_timeMgmt ");
}

// Reconnecting and the CRC check were asked for explicitly, so losing them is announced in a
// single popup.
TEST_F(RidChecksTest, DisabledDorazadListsWhatItTurnedOff) {
  DtRIDParameters rid;
  rid.setReconnectEnabled(true);
  rid.setCrcCheckFedFile(true);
  rid.sanityCheckRIDParameters();
  ASSERT_EQ(ridPopups().size(), 1u);
  EXPECT_EQ(ridPopups()[0].stream, &QORRti::DtDebug);
  std::string const& text = ridPopups()[0].text;
  // The list with its brackets is 43 characters long. Since the tail starts at the opening
  // bracket, this also proves that nothing else is listed, not even the services turned off
  // quietly.
  EXPECT_EQ(text.substr(text.size() - 43), "<RTI_reconnectEnabled RTI_crcCheckFedFile >") << text;
  EXPECT_FALSE(rid.reconnectEnabled());
}

// The two limits share 32 bits, and the object limit takes its bits first. 16777215 needs 24 bits
// and leaves 8, so at most 255 federates; 8388607 needs 23 and leaves 9, so 511. A federate limit
// of 512 needs 10 bits, which makes 33, and falls back to 511. 70000 is first cut to 65535 and
// then to 511 for the same reason.
TEST_F(RidChecksTest, FederateAndObjectLimitsShareTheHandleBits) {
  struct Case {
    int objects;
    int federates;
    int expectedObjects;
    int expectedFederates;
    char const* warning;
  } const cases[] = {
      {16777215, 511, 16777215, 255, "(24 bits) is too large"},
      {20000000, 511, 16777215, 255, "is limited to: 16777215"},
      {8388607, 512, 8388607, 511, "512 (10 bits)"},
      {8388607, 70000, 8388607, 511, "exceeded limit; resetting to 65535"},
      {8388607, -1, 8388607, 511, "too large"},
      {0, 511, 8388607, 511, "must be greater than 0.\nReseting value to default value of 8388607\n"},
      {100, 511, 100, 511, nullptr},
      {16777215, 65535, 16777215, 255, "The Max number of federates (RTI_maxNumFederates) was reset to 255 (8 bits)"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::to_string(c.objects) + "/" + std::to_string(c.federates));
    DtRIDParameters rid;
    rid.setMaxObjectsPerFederate(c.objects);
    rid.setMaxNumFederates(c.federates);
    NotifyCapture warn(QORRti::DtWarn, 1);
    NotifyCapture info(QORRti::DtInfo, 2);
    rid.sanityCheckRIDParameters();
    EXPECT_EQ(rid.maxObjectsPerFederate(), c.expectedObjects);
    EXPECT_EQ(rid.maxNumFederates(), c.expectedFederates);
    // A null warning means that no text is looked for; it does not prove that the stream stayed
    // silent.
    if (c.warning) {
      EXPECT_NE(warn.text().find(c.warning), std::string::npos) << warn.text();
    }
    // The notice appears when the limit was set to something other than 8388607. It quotes the
    // corrected value, so the row that asks for 0 reports 8388607.
    if (c.objects != 8388607) {
      EXPECT_NE(info.text().find("Max. objects per federate (RTI_maxObjectsPerFederate) set to " +
                                 std::to_string(c.expectedObjects) + ".  Ensure"),
                std::string::npos);
    }
  }
}

// The dorazad's pause must end up shorter than the federate's. With 5 and 5 it drops to 4. With 1
// and 3 there is no room below 1, so the federate's pause rises to 2 and the dorazad's becomes 1.
// A pair already in order, 5 and 4, is left alone.
TEST_F(RidChecksTest, ReconnectPausesAreOrdered) {
  struct Case {
    int federate, dorazad, expectedFederate, expectedDorazad;
  } const cases[] = {{5, 5, 5, 4}, {1, 3, 2, 1}, {5, 4, 5, 4}};
  for (Case const& c : cases) {
    DtRIDParameters rid;
    // Both switches are needed: without the dorazad the check turns reconnecting off.
    rid.setUseDorAzad(true);
    rid.setReconnectEnabled(true);
    rid.setFederateReconnectPause(c.federate);
    rid.setDorAzadReconnectPause(c.dorazad);
    rid.sanityCheckRIDParameters();
    EXPECT_EQ(rid.federateReconnectPause(), c.expectedFederate);
    EXPECT_EQ(rid.dorAzadReconnectPause(), c.expectedDorazad);
  }
}

TEST_F(RidChecksTest, BuffersDeprecatedNamesAndQueueIndicator) {
  DtRIDParameters rid{
      DtString("(setqb RTI_asynchronousIO 1) (setqb RTI_asynchronousCallbacks 1) "
               "(setqb RTI_socketSendBufferSize 20000) (setqb RTI_socketReceiveBufferSize 30000) "
               "(setqb RTI_IOQueueIndicator 600000) (setqb RTI_enableBigMessage 1)")};
  NotifyCapture info(QORRti::DtInfo, 2);
  rid.sanityCheckRIDParameters();
  // The smaller buffer is raised to the larger one: sending goes from 20000 to 30000.
  EXPECT_EQ(rid.socketSendBufferSize(), 30000);
  EXPECT_EQ(rid.socketReceiveBufferSize(), 30000);
  // Both old switches are set, but callbacks win, and the notice names just that one.
  EXPECT_EQ(rid.processingModel(), DtRIDParameters::DtAsynchronousCallbacks);
  // The indicator may not exceed the queue's maximum, so 600000 is cut to 500000.
  EXPECT_EQ(rid.ioQueueIndicator(), 500000);
  // Turning on big messages also switches value sizes to 32 bits.
  EXPECT_EQ(rid.use32BitsForValueSize(), 1);
  std::string text = info.text();
  EXPECT_NE(text.find("RTI_asynchronousCallbacks is deprecated - Please use RTI_processingModel"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("RTI_asynchronousIO is deprecated"), std::string::npos);
  EXPECT_NE(text.find("IO queue indicator 600000 must be less than equal max IO queue 500000;"), std::string::npos);
}

// The check reports settings that do not meet full compliance. The dorazad is off by default, so
// its name must be in the list.
TEST_F(RidChecksTest, FullComplianceReportsMembersOutOfLine) {
  DtRIDParameters rid;
  rid.setParameter(DtString("RTI_forceFullCompliance"), 1);
  rid.sanityCheckRIDParameters();
  EXPECT_TRUE(
      popupContains("Full compliance has been enabled but the following full compliance parameters do not "
                    "have their required settings:\n<"));
  EXPECT_TRUE(popupContains("RTI_useDorAzad "));
}

// The deprecated address is used when the UDP interface has none of its own. When both are given,
// the newer parameter wins and the old one is ignored with a warning.
TEST_F(RidChecksTest, DeprecatedDeviceAddressFillsTheUdpInterface) {
  DtRIDParameters rid{DtString("(setqb RTI_mcastDevAddrString \"127.0.0.2\")")};
  rid.sanityCheckRIDParameters();
  EXPECT_STREQ(rid.udpNetworkInterfaceAddrString().c_str(), "127.0.0.2");
  DtRIDParameters set{
      DtString("(setqb RTI_mcastDevAddrString \"127.0.0.2\") (setqb RTI_networkInterfaceAddr \"127.0.0.3\")")};
  NotifyCapture warn(QORRti::DtWarn, 1);
  set.sanityCheckRIDParameters();
  EXPECT_STREQ(set.udpNetworkInterfaceAddrString().c_str(), "127.0.0.3");
  EXPECT_NE(warn.text().find("Ignoring RTI_mcastDevAddrString ( 127.0.0.2 )"), std::string::npos);
}

TEST_F(RidChecksTest, ReliableConnectionsFollowTheForwarderFamily) {
  struct Case {
    char const* text;
    // A pointer to the getter lets each row name the address it expects to change.
    DtString (DtRIDParameters::*address)() const;
    char const* expected;
    char const* warning;
  } const cases[] = {
      {"(setqb RTI_useDorAzad 1) (setqb RTI_tcpNetworkInterfaceAddr \"10.1.2.3\")",
       &DtRIDParameters::tcpNetworkInterfaceAddrString, "127.0.0.1",
       "Use of loopback for RTI_tcpForwarderAddr = 127.0.0.1, will override RTI_tcpNetworkInterfaceAddr = 10.1.2.3"},
      {"(setqb RTI_useDorAzad 1) (setqb RTI_tcpForwarderAddr \"10.1.2.3\") "
       "(setqb RTI_tcpNetworkInterfaceAddr \"::1\")",
       &DtRIDParameters::tcpNetworkInterfaceAddrString, "0.0.0.0",
       "Cannot mix IPv4 and IPv6 addresses. RTI_tcpNetworkInterfaceAddr is ::1 but expected an IPv4 address.\n"
       "Resetting RTI_tcpNetworkInterfaceAddr to default.\n"},
      {"(setqb RTI_useDorAzad 1) (setqb RTI_tcpForwarderAddr \"fd00::5\")", &DtRIDParameters::destAddrString,
       "ff12::2:1", "Resetting destination address to default: ff12::2:1"},
  };
  for (Case const& c : cases) {
    DtRIDParameters rid{DtString(c.text)};
    NotifyCapture warn(QORRti::DtWarn, 1);
    rid.sanityCheckRIDParameters();
    EXPECT_STREQ((rid.*c.address)().c_str(), c.expected) << c.text;
    EXPECT_NE(warn.text().find(c.warning), std::string::npos) << c.text << "\n" << warn.text();
  }
}

TEST_F(RidChecksTest, UdpFamilyRemovesMismatchedLists) {
  DtRIDParameters rid{
      DtString("(setqb RTI_destAddrString \"ff12::2:1\") (setqb RTI_networkInterfaceAddr \"10.0.0.1\") "
               "(RTI-addDestAddrString \"229.5.5.5\") (RTI-addDestAddrString \"ff12::9\")")};
  // Checking the size first shows that both entries were loaded, so the later count of 1 is a
  // removal.
  ASSERT_EQ(rid.destinationAddrs().size(), 2u);
  NotifyCapture warn(QORRti::DtWarn, 1);
  rid.sanityCheckRIDParameters();
  EXPECT_STREQ(rid.udpNetworkInterfaceAddrString().c_str(), "::");
  ASSERT_EQ(rid.destinationAddrs().size(), 1u);
  EXPECT_NE(warn.text().find("Additional destination address is 229.5.5.5"), std::string::npos);

  DtRIDParameters filters{
      DtString("(RTI-addDMObjectMulticastAddr \"A\" \"229.1.1.1\" \"Inclusive\" nil) "
               "(RTI-addDMObjectMulticastAddr \"B\" \"ff12::1\" \"Exclusive\" nil) (setqb RTI_useDorAzad 1)")};
  ASSERT_EQ(filters.objectMulticastDefinitions().size(), 2u);
  filters.sanityCheckRIDParameters();
  // With the dorazad in use both definitions go, the IPv4 one as well as the IPv6 one, and the
  // channel range is the IPv4 one.
  EXPECT_TRUE(filters.objectMulticastDefinitions().empty());
  EXPECT_STREQ(filters.minChannelAddr().c_str(), "224.0.1.0");
  EXPECT_STREQ(filters.maxChannelAddr().c_str(), "239.255.255.255");
}

// The clash is found while the object is being built, so no call to the sanity check is needed.
// The assistant's port is 6003 unless the environment gives another; hex is accepted, and 0x1771
// is 6001. A client port of "none" or 65535 ends up as 6003 and so clashes with it. UDP and TCP
// may share 4000.
TEST_F(RidChecksTest, PortsMustBeUnique) {
  struct Case {
    char const* text;
    char const* assistantPort;
    char const* clientPort;
    char const* expected;
  } const cases[] = {
      {"(setqb RTI_configureConnectionWithRid 1) (setqb RTI_udpPort 6003)", nullptr, nullptr,
       "Invalid assignment of 6003 to both udpPort() and RTI_ASSISTANT_PORT.\nEach port must have a unique value. "
       "Please check your RID file."},
      {"(setqb RTI_configureConnectionWithRid 1) (setqb RTI_mcastDiscoveryEnabled 1) (setqb RTI_mcastDiscoveryPort "
       "6001)",
       "0x1771", nullptr, "Invalid assignment of 6001 to both mcastDiscoveryPort() and RTI_ASSISTANT_PORT."},
      {"", nullptr, "65535", "Invalid assignment of 6003 to both RTI_ASSISTANT_PORT and RTI_ASSISTANT_CLIENT_PORT."},
      {"", nullptr, "none", "Invalid assignment of 6003 to both RTI_ASSISTANT_PORT and RTI_ASSISTANT_CLIENT_PORT."},
      {"", nullptr, "7000", nullptr},
      {"(setqb RTI_configureConnectionWithRid 1) (setqb RTI_udpPort 4000) (setqb RTI_tcpPort 4000)", nullptr, nullptr,
       nullptr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    // Each variable is either set or removed for every row, so no value is carried over from the
    // row before.
    c.assistantPort ? setenv("RTI_ASSISTANT_PORT", c.assistantPort, 1) : unsetenv("RTI_ASSISTANT_PORT");
    c.clientPort ? setenv("RTI_ASSISTANT_CLIENT_PORT", c.clientPort, 1) : unsetenv("RTI_ASSISTANT_CLIENT_PORT");
    std::string message = failureOf([&] { DtRIDParameters rid{DtString(c.text[0] ? c.text : " ")}; });
    if (c.expected) {
      // Searching backwards from position 0 is a prefix test, so a row may give just the start of
      // the message.
      EXPECT_EQ(message.rfind(std::string("DtRtiExceptionPopup: ") + c.expected, 0), 0u) << message;
    } else {
      EXPECT_EQ(message, "no exception");
    }
  }
  // With the assistant disabled, UDP port 6003 raises no complaint.
  setenv("RTI_ASSISTANT_DISABLE", "", 1);
  unsetenv("RTI_ASSISTANT_CLIENT_PORT");
  EXPECT_EQ(failureOf([] { DtRIDParameters rid{DtString("(setqb RTI_udpPort 6003)")}; }), "no exception");
}

// A port is 16 bits: a number outside 1..65535 is refused naming its parameter, not cut to another port. Text
// given for a number is no port: the parameter keeps its value and the set is made.
TEST_F(RidChecksTest, PortsOutsideTheirRangeAreRefusedByName) {
  struct Case {
    char const* text;
    char const* expected;  // null: accepted
  } const cases[] = {
      {"(setqb RTI_tcpPort 99999999)", "RTI_tcpPort is 99999999, not a port: it must lie from 1 to 65535."},
      {"(setqb RTI_tcpPort 65536)", "RTI_tcpPort is 65536, not a port"},
      {"(setqb RTI_udpPort 0)", "RTI_udpPort is 0, not a port"},
      {"(setqb RTI_udpPort -5)", "RTI_udpPort is -5, not a port"},
      {"(setqb RTI_distributedForwarderPort 70000)", "RTI_distributedForwarderPort is 70000, not a port"},
      {"(setqb RTI_mcastDiscoveryPort 65536)", "RTI_mcastDiscoveryPort is 65536, not a port"},
      {"(setqb RTI_tcpPort 65535) (setqb RTI_udpPort 1)", nullptr},
      {"(setqb RTI_tcpPort \"abc\")", nullptr},
      {"(setqb RTI_IOPeriod \"fast\")", nullptr},
      {"(setqb RTI_destAddrString \"239.1.2.3\")", nullptr},
  };
  // Cutting to 16 bits would turn 99999999 into 57599 and 65536 into 0, so the full number has to
  // be tested before it is narrowed. The ends of the range, 1 and 65535, are accepted.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    std::string const message = failureOf([&] { DtRIDParameters rid{DtString(c.text)}; });
    if (c.expected) {
      EXPECT_EQ(message.rfind(std::string("DtRtiExceptionPopup: ") + c.expected, 0), 0u) << message;
    } else {
      EXPECT_EQ(message, "no exception");
    }
  }
  // The refusal is shown as a popup as well as thrown. Popups from the rows pile up, so the first
  // row's is still there after the loop.
  EXPECT_TRUE(popupContains("RTI_tcpPort is 99999999, not a port"));
}

TEST_F(RidChecksTest, AddressesAreValidated) {
  EXPECT_EQ(failureOf([] {
              DtRIDParameters rid{DtString("(setqb RTI_useDorAzad 1) (setqb RTI_tcpForwarderAddr \"0.0.0.0\")")};
            }),
            "DtRtiExceptionPopup: The RTI_tcpForwarderAddr IP address (0.0.0.0) is invalid.");
  EXPECT_TRUE(popupContains("The RTI_tcpForwarderAddr IP address (0.0.0.0) is invalid."));
  EXPECT_EQ(failureOf([] { DtRIDParameters rid{DtString("(setqb RTI_destAddrString \"0.0.0.0\")")}; }), "no exception");
  EXPECT_EQ(failureOf([] {
              DtRIDParameters rid{
                  DtString("(setqb RTI_configureConnectionWithRid 1) (setqb RTI_destAddrString \"0.0.0.0\")")};
            }),
            "DtRtiExceptionPopup: The RTI_destAddrString IP address (0.0.0.0) is invalid.");
  DtRIDParameters rid;
  // With no parameter name given, the message speaks of a configured address.
  EXPECT_EQ(failureOf([&] { rid.verifyIpAddress(DtString("0.1.2.3"), DtString()); }),
            "DtRtiExceptionPopup: A configured IP address (0.1.2.3) is invalid.");
  // The lower limit is for IPv4, so an IPv6 address passes.
  EXPECT_EQ(failureOf([&] { rid.verifyIpAddress(DtString("ff12::1"), DtString("x")); }), "no exception");
  // The least valid address is 1.0.0.0, whatever the byte order of the comparison.
  struct Case {
    char const* text;
    char const* failure;
  } const cases[] = {
      {"0.255.255.255", "DtRtiExceptionPopup: The x IP address (0.255.255.255) is invalid."},
      {"0.0.0.1", "DtRtiExceptionPopup: The x IP address (0.0.0.1) is invalid."},
      {"1.0.0.0", "no exception"},
      {"255.255.255.255", "no exception"},
      {"2.0.0.0", "no exception"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(failureOf([&] { rid.verifyIpAddress(DtString(c.text), DtString("x")); }), c.failure);
  }
}

TEST_F(RidChecksTest, AddressSettersKeepTheForwarderConsistent) {
  DtRIDParameters rid;
  // Setting the UDP interface also moves the forwarder off loopback. That is why the TCP interface
  // set next keeps its own address.
  rid.setUdpNetworkInterfaceAddr("10.4.4.4");
  EXPECT_STREQ(rid.tcpForwarderAddrString().c_str(), "10.4.4.4");
  rid.setTcpNetworkInterfaceAddr("10.5.5.5");
  EXPECT_STREQ(rid.tcpNetworkInterfaceAddrString().c_str(), "10.5.5.5");
  // An unspecified address does not overwrite one already set.
  rid.setTcpNetworkInterfaceAddr("0.0.0.0");
  EXPECT_STREQ(rid.tcpNetworkInterfaceAddrString().c_str(), "10.5.5.5");
  DtRIDParameters local;
  local.setTcpNetworkInterfaceAddr("10.5.5.5");
  EXPECT_STREQ(local.tcpNetworkInterfaceAddrString().c_str(), "127.0.0.1");
  local.setUdpNetworkInterfaceAddr("0.0.0.0");
  EXPECT_STREQ(local.tcpForwarderAddrString().c_str(), "127.0.0.1");
  // The setter stores the value as given, without checking that it is one of the enumerators.
  local.setProcessingModel(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(7));
  EXPECT_EQ(static_cast<int>(local.processingModel()), 7);
}

// Best-effort updates through the dorazad take another path than the reliable registration and may overtake it:
// discovery by update stays on unless all object-model data goes reliably.
TEST_F(RidChecksTest, DiscoveryByUpdateIsTurnedOffOnlyWhenAllDataGoesReliably) {
  struct Case {
    bool dorazad;
    int internalReliable, control, expected;
  } const cases[] = {{true, 1, 0, 1}, {true, 1, 1, 1}, {true, 1, 2, 0}, {true, 0, 2, 1}, {false, 1, 2, 1}};
  for (Case const& c : cases) {
    SCOPED_TRACE(std::to_string(c.dorazad) + " " + std::to_string(c.internalReliable) + " " +
                 std::to_string(c.control));
    DtRIDParameters rid;
    rid.setUseDorAzad(c.dorazad);
    rid.setInternalMsgReliableWhenUsingDorazad(c.internalReliable);
    rid.setFomDataTransportTypeControl(c.control);
    NotifyCapture verbose(QORRti::DtVerbose, 3);
    rid.sanityCheckRIDParameters();
    EXPECT_EQ(c.expected, rid.processUnknownUpdatesForDiscovery());
    // Compares two truth values, so the message must be there when discovery is turned off and
    // absent when it is not.
    EXPECT_EQ(c.expected == 0,
              verbose.text().find("There are no unknown updates in reliable mode") != std::string::npos);
  }
}
