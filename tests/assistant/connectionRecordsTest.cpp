// Connection and configuration descriptions and their bookkeeping: order, equality, merging assignment, conflicts,
// names and validity.

#include <QOR/assistant/assistantConnectionAssocData.h>
#include <QOR/assistant/assistantConnectionConfigurationInfo.h>
#include <QOR/assistant/assistantConnectionInfo.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

using QORRti::DtInetAddr;
using QORRti::DtString;

// Stands for no particular interface or host. The helpers and tests pass it where an address has
// to be given but should not matter to the case.
DtInetAddr const any("0.0.0.0");

// The host name stays empty, so the address alone identifies the host. The defaults give each
// result the same UDP port and interface, and a caller that wants another port must spell out the
// interface first.
DtRtiConnectionInfo dorazad(char const* host, int tcp, int fwd, char const* udpIf = "0.0.0.0", int udp = 4000) {
  return DtRtiConnectionInfo(DtHostNameAddress(DtString(""), DtInetAddr(host), true), any, tcp,
                             DtInetAddr("229.7.7.7"), udp, DtInetAddr(udpIf), true, fwd);
}

// Takes no host, TCP port or forwarder. Group and default port match those of the helper above, so
// two default descriptions collide on UDP unless a test changes the port or interface.
DtRtiConnectionInfo lightweight(char const* udpIf = "0.0.0.0", int udp = 4000) {
  return DtRtiConnectionInfo(any, DtInetAddr("229.7.7.7"), udp, DtInetAddr(udpIf));
}

}  // namespace

TEST(ConnectionInfo, OrderAndEquality) {
  // Both sides share group, UDP port and UDP interface, which leaves the kind of connection and
  // its TCP side to separate them.
  DtRtiConnectionInfo light = lightweight(), dz = dorazad("10.0.0.1", 4000, 0);
  dz.setUdpPort(4000);
  EXPECT_NE(light, dz);
  EXPECT_TRUE(light < dz) << "a lightweight connection sorts first";
  EXPECT_FALSE(dz < light);

  DtRtiConnectionInfo a = lightweight("10.0.0.1"), b = lightweight("10.0.0.1");
  b.setHostName("elsewhere", true);
  EXPECT_EQ(a, b) << "lightweight descriptions do not compare hosts";

  // Only the UDP interface differs, so the order has to look that far. If it stopped earlier,
  // neither would be less and a map would merge two unequal connections.
  DtRtiConnectionInfo one = dorazad("10.0.0.1", 4001, 5000, "10.0.0.1"), two = dorazad("10.0.0.1", 4001, 5000, "10.0.0.2");
  EXPECT_NE(one, two);
  EXPECT_TRUE(one < two);
  EXPECT_FALSE(two < one);
}

// A map keyed by connection descriptions finds a record under any description equal to its key: order and equality
// agree on the host.
TEST(ConnectionInfo, OrderAgreesWithEqualityOnTheHost) {
  struct Case {
    char const* name;
    char const* firstHost;
    char const* firstAddress;
    char const* secondHost;
    char const* secondAddress;
    bool equal;
  };
  // The address decides when there is one, whatever the names say. The names count only when both
  // addresses are 0.0.0.0.
  Case const cases[] = {
      {"one address, one of them unnamed", "alpha", "10.0.0.1", "", "10.0.0.1", true},
      {"one address under two names", "alpha", "10.0.0.1", "ALPHA-other", "10.0.0.1", true},
      {"two addresses of one name", "alpha", "10.0.0.1", "alpha", "10.0.0.2", false},
      {"names alone, the same", "alpha", "0.0.0.0", "alpha", "0.0.0.0", true},
      {"names alone, different", "alpha", "0.0.0.0", "beta", "0.0.0.0", false},
  };
  for (Case const& c : cases) {
    // Ports, group and interfaces are fixed here, so any difference between two results comes from
    // the host.
    auto make = [](char const* host, char const* address) {
      return DtRtiConnectionInfo(DtHostNameAddress(DtString(host), DtInetAddr(address), true), any, 4001,
                                 DtInetAddr("229.7.7.7"), 4000, any, true, 5000);
    };
    DtRtiConnectionInfo const first = make(c.firstHost, c.firstAddress), second = make(c.secondHost, c.secondAddress);
    EXPECT_EQ(first == second, c.equal) << c.name;
    // Neither being less than the other is what std::map takes as the same key, so this must give
    // the same answer as operator==.
    EXPECT_EQ(!(first < second) && !(second < first), c.equal) << c.name;
    std::map<DtRtiConnectionInfo, int> records{{first, 1}};
    EXPECT_EQ(records.count(second), c.equal ? 1u : 0u) << c.name;
  }
}

TEST(ConnectionInfo, AssignmentMergesWhatIsKnownOfTheHost) {
  DtRtiConnectionInfo known(DtHostNameAddress(DtString("alpha"), DtInetAddr("10.0.0.1"), true), any, 4001,
                            DtInetAddr("229.7.7.7"), 4000, any, true, 5000);
  // The same address under another name counts as the same host, while both ports differ from the
  // target's. That shows which parts an assignment copies and which it keeps.
  DtRtiConnectionInfo same(DtHostNameAddress(DtString("ALPHA-other"), DtInetAddr("10.0.0.1"), true), any, 4002,
                           DtInetAddr("229.7.7.7"), 4000, any, true, 5001);
  known = same;
  EXPECT_EQ(known.hostName(), DtString("alpha")) << "an equivalent host keeps the name already known";
  EXPECT_EQ(known.tcpAddress().toDtString(false), DtString("10.0.0.1"));
  // Keeping the name does not stop the rest: the port moves from 4001 to 4002.
  EXPECT_EQ(known.tcpPort(), 4002);
  // A different address means a different host, so name and address are both replaced and nothing
  // of alpha remains.
  DtRtiConnectionInfo other(DtHostNameAddress(DtString("beta"), DtInetAddr("10.0.0.9"), true), any, 4001,
                            DtInetAddr("229.7.7.7"), 4000, any, true, 5000);
  known = other;
  EXPECT_EQ(known.hostName(), DtString("beta"));
  EXPECT_EQ(known.tcpAddress().toDtString(false), DtString("10.0.0.9"));
}

TEST(ConnectionInfo, Conflicts) {
  // Starts non-empty so that the check below proves a call without a conflict clears the text.
  DtString reason("x");
  DtRtiConnectionInfo a = dorazad("10.0.0.1", 4001, 5000);
  EXPECT_FALSE(a.conflictsWith(a, reason));
  EXPECT_TRUE(reason.isEmpty());
  // The expected text doubles as the expected result: an empty reason means no conflict. The first
  // three rows use UDP port 4100 against 4000 so that the UDP rule cannot fire and the port rules
  // are seen alone. In the third, the other's TCP port 5000 meets this one's forwarder port 5000.
  struct Case {
    DtRtiConnectionInfo other;
    char const* reason;
  } const cases[] = {
      {dorazad("10.0.0.1", 4001, 5001, "0.0.0.0", 4100),
       "the dorazad or Hubrelay is\nconfigured to run on the same host with the same TCP port."},
      {dorazad("10.0.0.1", 4002, 5000, "0.0.0.0", 4100),
       "the dorazad or Hubrelay is\nconfigured to run on the same host with the same forwarder port."},
      {dorazad("10.0.0.1", 5000, 5002, "0.0.0.0", 4100),
       "the dorazad or Hubrelay is\nconfigured to run on the same host with a conflicting tcp port and/or forwarder "
       "port."},
      {dorazad("10.0.0.2", 4002, 5002),
       "it is configured to use the same\nbest effort address and UDP port on the same UDP interface."},
      {dorazad("10.0.0.2", 4002, 5002, "0.0.0.0", 4100), ""},
      // A lightweight network beside an dorazad one: its UDP port and interface against this local interface.
      {lightweight(), "it is configured to use the same\nbest effort address and UDP port on the same UDP interface."},
      {lightweight("0.0.0.0", 4100), ""},
      {lightweight("10.0.0.3"), ""},
  };
  for (auto const& c : cases) {
    EXPECT_EQ(a.conflictsWith(c.other, reason), *c.reason != '\0') << c.reason;
    // The string is reused across rows, so an empty row also shows that the previous row's message
    // is gone.
    EXPECT_EQ(reason, DtString(c.reason));
  }
  EXPECT_TRUE(lightweight().conflictsWith(lightweight("0.0.0.0"), reason) == false) << "equal ones never conflict";
  EXPECT_TRUE(lightweight().conflictsWith(a, reason)) << "the same rule seen from the lightweight side";
  EXPECT_FALSE(lightweight("10.0.0.3").conflictsWith(a, reason));
}

TEST(ConnectionInfo, NamesAndValidity) {
  EXPECT_FALSE(DtRtiConnectionInfo().isValid());
  EXPECT_TRUE(lightweight().isValid());
  EXPECT_EQ(lightweight().defaultName(), DtString("229.7.7.7, 4000"));
  EXPECT_EQ(lightweight("10.0.0.3").defaultName(), DtString("229.7.7.7 [10.0.0.3], 4000"));
  DtRtiConnectionInfo dz(DtHostNameAddress(DtString("alpha"), DtInetAddr("10.0.0.1"), true), any, 4001,
                         DtInetAddr("229.7.7.7"), 4000, any, true, 5000);
  EXPECT_TRUE(dz.isValid());
  EXPECT_EQ(dz.defaultName(), DtString("alpha (10.0.0.1), 4001, 229.7.7.7 [0.0.0.0], 4000, Forwarder: 5000"));
  EXPECT_EQ(dz.description(), DtString("Host: alpha (10.0.0.1)\nTCP Port: 4001\nUDP Address: 229.7.7.7\nUDP "
                                       "Interface: 0.0.0.0\nUDP Port: 4000\n\nForwarder Port: 5000\nLocal TCP "
                                       "Interface: 0.0.0.0\nLocal UDP Interface: 0.0.0.0"));
  // The port here is the forwarder's 5000, not the TCP port 4001.
  EXPECT_EQ(dz.hostPort(), DtString("alpha:5000"));
}

TEST(ConnectionConfigurationInfo, NamesOrderAndAssignment) {
  DtRtiConnectionConfigurationInfo plain;
  EXPECT_EQ(plain.constructConfigName(), DtString("Non fully compliant"));
  DtRtiConnectionConfigurationInfo named(true);
  named.setRidConfigurationName("Lab");
  EXPECT_EQ(named.constructConfigDescription(), DtString("Fully compliant RID configuration"));
  EXPECT_EQ(named.constructConfigName(), DtString("RID Configuration: Lab - Fully compliant"));
  DtRtiConnectionConfigurationInfo target;
  target.setRidLisp("(setqb RTI_notifyLevel 2)");
  target.setRidFilePath("/tmp/a.rid");
  // Gives the source a text of its own, so that the target keeping its old one can be told from
  // copying.
  named.setRidLisp("other");
  target = named;
  EXPECT_EQ(target.ridLisp(), DtString("(setqb RTI_notifyLevel 2)")) << "assignment keeps the target's text";
  EXPECT_EQ(std::string(target.ridFilePath().c_str()), "/tmp/a.rid");
  // The two still hold different RID texts, so equality does not look at them.
  EXPECT_EQ(target, named);
  EXPECT_TRUE(plain < named);
  // Each flag is raised alone against a plain object, which shows that either one is enough to
  // sort it later.
  DtRtiConnectionConfigurationInfo pre;
  pre.setRidIsPreconfigured(true);
  EXPECT_TRUE(plain < pre);
  EXPECT_TRUE(plain < DtRtiConnectionConfigurationInfo(true));
}

TEST(AssociatedConnectionData, NamesEqualityAndPrint) {
  DtRtiAssociatedConnectionData data;
  EXPECT_EQ(data.name(true), DtString("")) << "an unnamed connection";
  data.setName("Lab");
  // The parentheses appear even while the owner host is empty; only a missing name gives an empty
  // result.
  EXPECT_EQ(data.name(true), DtString("Lab ()"));
  data.setOwnerHost("alpha");
  EXPECT_EQ(data.name(true), DtString("Lab (alpha)"));
  DtRtiAssociatedConnectionData other = data;
  other.setOwnerHost("beta");
  other.addLocalFederate(3);
  EXPECT_EQ(data, other) << "owner and local federates take no part";
  // Unlike the owner and the federates, the state does count in equality.
  other.setConnectionState(DtRtiAssociatedConnectionData::DtConnectionActive);
  EXPECT_NE(data, other);
  EXPECT_TRUE(other.isStateActive());
  EXPECT_FALSE(other.isStateVerified());
  EXPECT_EQ(data.dorazadCompId(), -1);
  std::ostringstream out;
  other.print(out);
  // The checks look for fragments, not the whole output, so spacing and field order may change but
  // these labels and the 36-dash rule may not.
  EXPECT_NE(out.str().find("Local Federate "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Is Saved "), std::string::npos);
  EXPECT_NE(out.str().find("FALSE"), std::string::npos);
  EXPECT_NE(out.str().find(std::string(36, '-')), std::string::npos);

  // The interface is appended in brackets because it is not 0.0.0.0.
  std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> named{lightweight("10.0.0.3"), data};
  EXPECT_EQ(DtAssistantConnNameForDisplay(named, true, true), DtString("Lab (alpha) [10.0.0.3]"));
  // With no name set, the display falls back to the connection's default name, and the optional
  // forwarder address follows it.
  std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> unnamed{lightweight(), DtRtiAssociatedConnectionData()};
  unnamed.second.setOptionalForwarderToConnectTo(DtInetAddr("10.0.0.8"));
  EXPECT_EQ(DtAssistantConnNameForDisplay(unnamed, true, true), DtString("229.7.7.7, 4000 10.0.0.8"));
}
