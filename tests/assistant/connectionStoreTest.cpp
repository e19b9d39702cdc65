// The assistant's store of connections, configurations and foreign links: the update, choice, index and conflict
// rules.

#include <QOR/assistant/connectionAndConfiguration.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using QORRti::DtInetAddr;
using QORRti::DtString;

DtInetAddr addr(char const* text) { return DtInetAddr(text, nullptr); }

DtRtiConnectionInfo dorazad(char const* host, char const* address, int tcpPort, int forwarderPort = 5000,
                            int udpPort = 4000) {
  return DtRtiConnectionInfo(host, DtInetAddr(), addr(address), tcpPort, addr("229.7.7.7"), udpPort, DtInetAddr(),
                             forwarderPort);
}

// Has neither host nor TCP port, so the tests tell these connections apart by UDP port alone: 4000
// and 4100 are two entries, 4000 twice is one.
DtRtiConnectionInfo lightweight(int udpPort, char const* group = "229.7.7.7") {
  return DtRtiConnectionInfo(DtInetAddr(), addr(group), udpPort, DtInetAddr());
}

// The defaults describe an unnamed, unchosen entry of undetermined state, which the store does not
// count as active when it looks for conflicts.
DtRtiAssociatedConnectionData data(char const* name = "", char const* owner = "", bool chosen = false,
                                   DtRtiAssociatedConnectionData::DtConnectionState state =
                                       DtRtiAssociatedConnectionData::DtConnectionUndetermined) {
  DtRtiAssociatedConnectionData d;
  d.setName(name);
  d.setOwnerHost(owner);
  d.setIsChosen(chosen);
  d.setConnectionState(state);
  return d;
}

// The name set here belongs to the key that the store looks configurations up by, so config("b")
// built afresh finds the stored "b".
DtRtiConnectionConfigurationInfo config(char const* name, bool full = false) {
  DtRtiConnectionConfigurationInfo c(full);
  c.setRidConfigurationName(name);
  return c;
}

// The same text goes into the key and into the associated data, so a test can recognise a
// configuration from either half of the pair.
DtRtiConfigurationPair configPair(char const* name, bool chosen = false) {
  DtRtiAssociatedConfigurationData d;
  d.name = name;
  d.isChosen = chosen;
  return {config(name), d};
}

// Counts the marks on the entries themselves instead of asking getChosenConnection, which yields a
// single connection and would not show a second mark left behind. Each bool adds 0 or 1.
int chosenCount(DtRtiConnectionAndConfiguration const& store) {
  int n = 0;
  for (auto const& entry : store.connections()) n += entry.second.isChosen();
  return n;
}

// An id of 0 makes a link that the store refuses. The uuid, together with address and port, tells
// whether two links belong to the same assistant.
DtAssistantConnectionStruct link(unsigned long id, char const* address, unsigned int port, unsigned long uuid = 0) {
  DtAssistantConnectionStruct l;
  l.connectionId = QORRti::DtU128(id);
  l.uuid = QORRti::DtU128(uuid);
  l.publicAddress = addr(address);
  l.port = port;
  return l;
}

}  // namespace

TEST(ConnectionStore, OneChosenConnectionAtATime) {
  DtRtiConnectionAndConfiguration store;
  EXPECT_TRUE(store.addConnection({lightweight(4000), data("", "", true)}));
  // Adding a second chosen connection takes the mark from the first, so the count below is 1 and
  // not 2.
  EXPECT_TRUE(store.addConnection({lightweight(4100), data("", "", true)}));
  // The refused add carries unchosen data for port 4100. The checks that follow show that it
  // leaves the stored entry's mark alone.
  EXPECT_FALSE(store.addConnection({lightweight(4100), data()})) << "an equivalent connection is stored already";
  EXPECT_EQ(chosenCount(store), 1);
  DtRtiConnectionPair chosen;
  ASSERT_TRUE(store.getChosenConnection(chosen));
  EXPECT_EQ(chosen.first.udpPort(), 4100);
  // Unchoosing by update, choosing again, then removing the chosen one.
  DtRtiConnectionPair update{lightweight(4000), data("", "", true)};
  // The choice moves back from 4100 to 4000: the update sets one mark and has to clear the other.
  EXPECT_TRUE(store.updateConnection(update));
  EXPECT_EQ(chosenCount(store), 1);
  ASSERT_TRUE(store.getChosenConnection(chosen));
  EXPECT_EQ(chosen.first.udpPort(), 4000);
  EXPECT_TRUE(store.removeConnection(lightweight(4000)));
  // Removing the chosen connection leaves none chosen. The remaining entry, 4100, is not promoted
  // in its place.
  EXPECT_FALSE(store.getChosenConnection(chosen));
  EXPECT_EQ(chosenCount(store), 0);
  EXPECT_FALSE(store.removeConnection(lightweight(4000)));
  EXPECT_EQ(store.size(), 1);
}

TEST(ConnectionStore, NameIndexFollowsRenamesAndOwners) {
  DtRtiConnectionAndConfiguration store;
  store.addConnection({lightweight(4000), data("lab", "alpha")});
  // Both entries are called "lab" and only the owner tells them apart, so the index must allow
  // several entries under one name.
  store.addConnection({lightweight(4100), data("lab", "beta")});
  EXPECT_EQ(store.numberOfEntriesWithName("lab"), 2);
  EXPECT_TRUE(store.nameAndOwnerExists("lab", "alpha"));
  // The description is unchanged and only the data differ, so the update finds the entry for port
  // 4000 and has to move its index record from "lab" to "range".
  DtRtiConnectionPair rename{lightweight(4000), data("range", "alpha")};
  EXPECT_TRUE(store.updateConnection(rename));
  EXPECT_FALSE(store.nameAndOwnerExists("lab", "alpha"));
  EXPECT_TRUE(store.nameAndOwnerExists("range", "alpha"));
  // The connection half of the query is left at its default because the search goes by name and
  // owner. On success the call fills in the stored description, here with UDP port 4000.
  DtRtiConnectionPair query{DtRtiConnectionInfo(), data("range", "alpha")};
  ASSERT_TRUE(store.findConnectionWithMatchingNameAndOwner(query));
  EXPECT_EQ(query.first.udpPort(), 4000);
  // Clearing the name must take the entry out of the index as well. One "lab" was renamed above
  // and the other loses its name here, so the count falls from 2 to 0.
  DtRtiConnectionPair dataOnly{lightweight(4100), data("", "beta")};
  EXPECT_TRUE(store.updateConnectionAssociatedDataOnly(dataOnly));
  EXPECT_EQ(store.numberOfEntriesWithName("lab"), 0);
  store.removeConnection(lightweight(4000));
  EXPECT_FALSE(store.nameAndOwnerExists("range", "alpha"));
}

// A connection first known without its host name is filled in (re-keyed, its mapping moved) when the host name
// and address become known; an update without a host name hands back the stored description.
TEST(ConnectionStore, UpdateFillsInTheHostAndKeepsTheMapping) {
  DtRtiConnectionAndConfiguration store;
  // Without a host name this is still equivalent to the "relay" description below, because address
  // and ports agree. That equivalence is what lets the update find the entry.
  DtRtiConnectionInfo bare = dorazad("", "10.0.0.5", 4001);
  store.addConnection({bare, data("", "", true)});
  store.addConfiguration(configPair("fast"));
  store.setConnectionConfigMapping(bare, config("fast"));

  DtRtiConnectionPair named{dorazad("relay", "10.0.0.5", 4001), data("", "", true)};
  ASSERT_TRUE(store.updateConnection(named));
  // A size of 1 shows that the fuller description replaced the bare one and was not stored beside
  // it.
  ASSERT_EQ(store.size(), 1);
  EXPECT_EQ(store.connections().begin()->first.hostName(), "relay");
  // The mapping has its own map keyed by connection, so re-keying has to happen in both maps.
  // Otherwise the configuration would stay under a description that the store no longer holds.
  ASSERT_EQ(store.connToConfigMap().size(), 1u);
  EXPECT_EQ(store.connToConfigMap().begin()->first.hostName(), "relay");
  EXPECT_EQ(store.connToConfigMap().begin()->second.ridConfigurationName(), "fast");
  DtRtiConnectionPair chosen;
  ASSERT_TRUE(store.getChosenConnection(chosen)) << "the re-keyed entry stays the chosen one";
  EXPECT_EQ(chosen.first.hostName(), "relay");

  // The opposite direction: an update that knows less must not erase the stored name. The pair is
  // passed as a modifiable object because the store writes the fuller description back into it.
  DtRtiConnectionPair anonymous{dorazad("", "10.0.0.5", 4001), data("", "", true)};
  ASSERT_TRUE(store.updateConnection(anonymous));
  EXPECT_EQ(anonymous.first.hostName(), "relay") << "the caller sees the stored description";
  EXPECT_EQ(store.connections().begin()->first.hostName(), "relay");
}

TEST(ConnectionStore, ConfigurationsAndTheirChoice) {
  DtRtiConnectionAndConfiguration store;
  store.addConfiguration(configPair("a"));
  store.addConfiguration(configPair("b"));
  DtRtiConfigurationPair chosen;
  EXPECT_FALSE(store.getChosenConfiguration(chosen));
  // An update that carries the mark makes the configuration the chosen one, although both were
  // added unchosen.
  EXPECT_TRUE(store.updateConfiguration(configPair("b", true)));
  ASSERT_TRUE(store.getChosenConfiguration(chosen));
  EXPECT_EQ(chosen.first.ridConfigurationName(), "b");
  // Mapping the chosen connection to a configuration makes that configuration the chosen one.
  store.addConnection({lightweight(4000), data("", "", true)});
  store.setConnectionConfigMapping(lightweight(4000), config("a"));
  ASSERT_TRUE(store.getChosenConfiguration(chosen));
  EXPECT_EQ(chosen.first.ridConfigurationName(), "a");
  // The choice moved to "a", so the mark on the entry for "b" has to be cleared with it.
  EXPECT_FALSE(store.configs().find(config("b"))->second.isChosen);
  DtRtiConfigurationPair mapped;
  ASSERT_TRUE(store.findConfigMapping(lightweight(4000), mapped));
  EXPECT_EQ(mapped.second.name, "a");
  // The chosen configuration follows the chosen connection. Once that connection has no mapping,
  // no configuration is chosen either.
  store.removeConnectionConfigMapping(lightweight(4000));
  EXPECT_FALSE(store.getChosenConfiguration(chosen));
  EXPECT_FALSE(store.findConfigMapping(lightweight(4000), mapped));
  // Removing a configuration unmaps it and keeps it stored.
  store.setConnectionConfigMapping(lightweight(4000), config("b"));
  // The result tells whether the configuration was known, not whether it left the store: "b" gives
  // true and still counts among the two stored, while the unknown "zzz" gives false.
  EXPECT_TRUE(store.removeConfiguration(config("b")));
  EXPECT_TRUE(store.connToConfigMap().empty());
  EXPECT_EQ(store.configs().size(), 2u);
  EXPECT_FALSE(store.removeConfiguration(config("zzz")));
}

// The text names the active connection in the way and says why; inactive ones are no obstacle.
TEST(ConnectionStore, ConflictsNameTheActiveConnection) {
  DtRtiConnectionAndConfiguration store;
  // The only active connection at first, and so the only one that the expected texts may name. The
  // lightweight one added next shares its UDP port 4000 but has the conflicting state.
  store.addConnection({dorazad("relay", "10.0.0.5", 4001, 5000), data("", "", false,
                                                                       DtRtiAssociatedConnectionData::DtConnectionActive)});
  store.addConnection({lightweight(4000), data("quiet", "alpha", false,
                                               DtRtiAssociatedConnectionData::DtConnectionConflicting)});
  struct Case {
    DtRtiConnectionInfo candidate;
    bool conflict;
    std::string reason;
  } const cases[] = {
      {dorazad("relay", "10.0.0.5", 4001, 6000), true,
       "Conflicts with the connection \"relay (10.0.0.5), 4001, 229.7.7.7 [0.0.0.0], 4000, Forwarder: 5000\" because "
       "the dorazad or Hubrelay is\nconfigured to run on the same host with the same TCP port."},
      {dorazad("relay", "10.0.0.5", 5000, 7000), true,
       "Conflicts with the connection \"relay (10.0.0.5), 4001, 229.7.7.7 [0.0.0.0], 4000, Forwarder: 5000\" because "
       "the dorazad or Hubrelay is\nconfigured to run on the same host with a conflicting tcp port and/or forwarder "
       "port."},
      {dorazad("relay", "10.0.0.5", 4001, 5000), false, "untouched"},  // the same connection
      // Equal to the stored lightweight one, which is not active, but on the best-effort port of the active one.
      {lightweight(4000), true,
       "Conflicts with the connection \"relay (10.0.0.5), 4001, 229.7.7.7 [0.0.0.0], 4000, Forwarder: 5000\" because "
       "it is configured to use the same\nbest effort address and UDP port on the same UDP interface."},
      {lightweight(4200), false, "untouched"},
      {dorazad("other", "10.0.0.9", 4001, 5000, 4500), false, "untouched"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.candidate.defaultName().c_str());
    // Preset so that the comparison also proves that the text is left alone when there is no
    // conflict.
    DtString reason("untouched");
    EXPECT_EQ(store.willConflict(c.candidate, reason), c.conflict);
    EXPECT_EQ(std::string(reason.c_str()), c.reason);
  }
  // A named active connection is named by its name alone.
  DtRtiConnectionPair named{lightweight(4000), data("quiet", "alpha", false,
                                                    DtRtiAssociatedConnectionData::DtConnectionVerified)};
  ASSERT_TRUE(store.updateConnection(named));
  DtString reason;
  // Host and TCP ports are free, which leaves only the best-effort clash on port 4000. Both active
  // connections are on it, and the text names "quiet".
  EXPECT_TRUE(store.willConflict(dorazad("x", "10.0.0.7", 4100, 5100, 4000), reason));
  EXPECT_EQ(std::string(reason.c_str()),
            "Conflicts with the connection \"quiet\" because it is configured to use the same\nbest effort address and "
            "UDP port on the same UDP interface.");
  // Group and port are the same as before and only the interface differs. An unspecified interface
  // on the stored side is compared as it stands and does not match every interface.
  DtRtiConnectionInfo rival(DtInetAddr(), addr("229.7.7.7"), 4000, addr("10.0.0.1"));
  EXPECT_FALSE(store.willConflict(rival, reason)) << "another interface: no conflict";
}

TEST(ConnectionStore, InactiveConnectionsNeverConflict) {
  for (auto state : {DtRtiAssociatedConnectionData::DtConnectionUndetermined,
                     DtRtiAssociatedConnectionData::DtConnectionConflicting}) {
    DtRtiConnectionAndConfiguration store;
    store.addConnection({dorazad("relay", "10.0.0.5", 4001, 5000), data("", "", false, state)});
    DtString reason("untouched");
    // The same pair of connections conflicts over TCP port 4001 when the stored one is active, so
    // the state alone decides here.
    EXPECT_FALSE(store.willConflict(dorazad("relay", "10.0.0.5", 4001, 6000), reason));
    EXPECT_EQ(reason, "untouched");
  }
}

TEST(ConnectionStore, ClearAllSavedKeepsOnlyActiveConnections) {
  DtRtiConnectionAndConfiguration store;
  // Saved, chosen and active at once, so the test can see which of these survive: the entry stays
  // because it is active, but loses its saved and chosen marks.
  auto active = data("kept", "alpha", true, DtRtiAssociatedConnectionData::DtConnectionActive);
  active.setIsSaved(true);
  store.addConnection({lightweight(4000), active});
  store.addConnection({lightweight(4100), data("gone", "alpha")});
  store.addConfiguration(configPair("a", true));
  // The mapping hangs on the connection that is about to go, and must disappear with it just as
  // its name index record does.
  store.setConnectionConfigMapping(lightweight(4100), config("a"));
  store.clearAllSaved();
  ASSERT_EQ(store.size(), 1);
  EXPECT_FALSE(store.connections().begin()->second.isSaved());
  EXPECT_FALSE(store.connections().begin()->second.isChosen());
  EXPECT_FALSE(store.nameAndOwnerExists("gone", "alpha"));
  EXPECT_TRUE(store.nameAndOwnerExists("kept", "alpha"));
  EXPECT_TRUE(store.connToConfigMap().empty());
  DtRtiConnectionPair chosen;
  EXPECT_FALSE(store.getChosenConnection(chosen));
  // From here on this variable hides the config() helper, so the helper cannot be called further
  // down in this test.
  DtRtiConfigurationPair config;
  EXPECT_FALSE(store.getChosenConfiguration(config));
  // The store's record of its choice and the mark on an entry are separate: getChosenConfiguration
  // finds none although "a" still carries its mark.
  EXPECT_TRUE(store.configs().begin()->second.isChosen) << "the configuration's own mark is left as it was";
}

TEST(ConnectionStore, CopiesRebuildTheIndexAndLeaveTheLinks) {
  DtRtiConnectionAndConfiguration store;
  store.addConnection({lightweight(4000), data("lab", "alpha", true)});
  store.addConfiguration(configPair("a", true));
  store.setConnectionConfigMapping(lightweight(4000), config("a"));
  ASSERT_TRUE(store.addForeignAssistant(link(7, "10.0.0.2", 6003)));
  DtRtiConnectionAndConfiguration copy(store);
  // Equality holds although the original has a foreign link and the copy has none, so links take
  // no part in the comparison.
  EXPECT_TRUE(copy == store);
  EXPECT_FALSE(copy != store);
  EXPECT_TRUE(copy.nameAndOwnerExists("lab", "alpha"));
  DtRtiConnectionPair chosen;
  ASSERT_TRUE(copy.getChosenConnection(chosen));
  EXPECT_TRUE(copy.foreignAssistants().empty());
  DtRtiConnectionAndConfiguration target;
  // The target starts with a link of its own, id 9, to show that assignment neither drops it nor
  // adds the source's link 7.
  target.addForeignAssistant(link(9, "10.0.0.3", 6003));
  target = store;
  EXPECT_EQ(target.foreignAssistants().size(), 1u) << "assignment keeps the target's links";
  EXPECT_TRUE(target == store);
  // The copy is independent: removing from it leaves the original.
  EXPECT_TRUE(copy.removeConnection(lightweight(4000)));
  EXPECT_EQ(store.size(), 1);
  // The copy is now empty of connections while the original has one, and it orders before it.
  // Checking both directions rules out each ordering before the other.
  EXPECT_TRUE(copy < store);
  EXPECT_FALSE(store < copy);
  store.clearAllInfo();
  EXPECT_EQ(store.size(), 0);
  // Clearing all information concerns connections and configurations. The foreign links stay here
  // too.
  EXPECT_EQ(store.foreignAssistants().size(), 1u);
}

TEST(ConnectionStore, ForeignLinksReplaceTheirEarlierSelves) {
  DtRtiConnectionAndConfiguration store;
  DtAssistantConnectionStruct replaced;
  EXPECT_FALSE(store.addForeignAssistant(link(0, "10.0.0.2", 6003))) << "a link without an id is refused";
  EXPECT_FALSE(store.addRemoteForeignAssistant(link(0, "10.0.0.2", 6003), replaced));
  EXPECT_TRUE(store.foreignAssistants().empty());
  EXPECT_TRUE(store.addRemoteForeignAssistant(link(5, "10.0.0.2", 6003, 77), replaced));
  // False has two meanings for this call. Above, the link without an id was refused and nothing
  // was stored; here link 6 is stored in place of link 5, which is handed back through the last
  // argument.
  EXPECT_FALSE(store.addRemoteForeignAssistant(link(6, "10.0.0.2", 6003, 77), replaced)) << "same assistant, new id";
  EXPECT_EQ(replaced.connectionId, QORRti::DtU128(5));
  ASSERT_EQ(store.foreignAssistants().size(), 1u);
  EXPECT_EQ(store.foreignAssistants().begin()->connectionId, QORRti::DtU128(6));
  // The uuid and address match but the port does not, 6004 against 6003, so this is a second link
  // and replaces nothing.
  EXPECT_TRUE(store.addRemoteForeignAssistant(link(8, "10.0.0.2", 6004, 77), replaced)) << "another port";
  EXPECT_EQ(store.foreignAssistants().size(), 2u);
  store.removeForeignAssistant(link(8, "10.0.0.2", 6004, 77));
  EXPECT_EQ(store.foreignAssistants().size(), 1u);
}

TEST(ConnectionStore, LookupsOfDorazadsAndLocalInterfaces) {
  DtRtiConnectionAndConfiguration store;
  auto withComp = data();
  withComp.setDorazadCompId(3);
  store.addConnection({dorazad("relay", "10.0.0.5", 4001, 5000), data()});
  // Only the forwarder port differs from the entry above, 5100 against 5000, and that is enough
  // for a second entry.
  store.addConnection({dorazad("relay", "10.0.0.5", 4001, 5100), withComp});
  DtRtiConnectionPair found;
  // The lookup matches both entries although the query has no host name and a forwarder port that
  // neither uses, because TCP address and port decide. The component id then settles which of the
  // two is returned.
  ASSERT_TRUE(store.getDorAzadConnectionData(dorazad("", "10.0.0.5", 4001, 9999), found));
  EXPECT_EQ(found.first.forwarderPort(), 5100) << "the first whose dorazad has a component id";
  EXPECT_FALSE(store.getDorAzadConnectionData(dorazad("", "10.0.0.6", 4001), found));
  // One call reaches every connection of the host, and sets the TCP and the UDP interface
  // together.
  EXPECT_TRUE(store.updateLocalInterface("relay", addr("10.0.0.1"), nullptr));
  for (auto const& entry : store.connections()) {
    EXPECT_EQ(entry.first.localTcpInterfaceAddr(), addr("10.0.0.1"));
    EXPECT_EQ(entry.first.localUdpInterfaceAddr(), addr("10.0.0.1"));
  }
  // The result tells whether something changed. An interface that is already set is not replaced,
  // even by a different address, and a host with no stored connection gives false as well.
  EXPECT_FALSE(store.updateLocalInterface("relay", addr("10.0.0.2"), nullptr)) << "already set";
  EXPECT_FALSE(store.updateLocalInterface("other", addr("10.0.0.2"), nullptr));
}
