// The assistant's records of other assistants, of links, of federations and of federates.

#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantInfo.h>
#include <QOR/assistant/federationInfo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Takes the high word first, as DtU128 does, so uuid(0, 5) is the value 5 and uuid(1, 0) is larger
// than any uuid(0, x).
QORRti::DtNetU128 uuid(unsigned long high, unsigned long low) { return QORRti::DtNetU128(QORRti::DtU128(high, low)); }

// Only low varies the identity; host and address are plain attributes. The second argument is 1 in
// every record built here, so id() gives 1 whatever low is.
DtAssistantInfo assistant(unsigned long low, char const* host, char const* address = "0.0.0.0") {
  return DtAssistantInfo(uuid(0, low), 1, host, QORRti::DtInetAddr(address), QORRti::DtInetAddr("0.0.0.0"), {},
                         QORRti::DtInetAddr("0.0.0.0"), false);
}

// Sets just the handle and the name; the other fields keep their defaults, so a test sets local
// flag and component id itself where it needs them.
DtAssistantFederateInfo federate(int handle, char const* name) {
  DtAssistantFederateInfo f;
  f.setFederateHandle(handle);
  f.setFederateName(name);
  return f;
}

}  // namespace

TEST(AssistantInfo, IdentityIsTheUuid) {
  std::set<DtAssistantInfo> set;
  set.insert(assistant(5, "alpha"));
  // Same uuid, other host: the set treats it as a duplicate and drops it, so a changed host name
  // does not reach a record that is already stored.
  set.insert(assistant(5, "beta"));
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set.begin()->hostName(), QORRti::DtString("alpha")) << "the first inserted stays";
  EXPECT_EQ(assistant(5, "alpha"), assistant(5, "beta"));
  // Unsigned 128-bit order, high word first.
  EXPECT_TRUE(DtAssistantInfo(uuid(0, ~0ul)) < DtAssistantInfo(uuid(1, 0)));
  // The smaller value has the larger low word, so an order that looked at low words first would
  // give the opposite answer in both checks.
  EXPECT_FALSE(DtAssistantInfo(uuid(1, 0)) < DtAssistantInfo(uuid(0, ~0ul)));
  // A default-constructed record and the shared default both count as invalid; a uuid of 1 is
  // enough to make a record valid.
  EXPECT_FALSE(DtAssistantInfo().isValid());
  EXPECT_FALSE(DtAssistantInfo::DtDefaultAssistantInfo.isValid());
  EXPECT_TRUE(DtAssistantInfo(uuid(0, 1)).isValid());
}

TEST(AssistantInfo, NetworkFormHoldsTheLowWordFirst) {
  QORRti::DtNetU128 one(QORRti::DtU128(1));
  unsigned char bytes[16];
  std::memcpy(bytes, &one, 16);
  // Each 8-byte word is big-endian, but the low word comes first. The value 1 therefore has its
  // set byte at index 7; a plain big-endian 128-bit layout would have it at index 15.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes[i], i == 7 ? 1 : 0) << i;
  QORRti::DtU128 back = one;
  EXPECT_EQ(back, QORRti::DtU128(1));
}

TEST(AssistantInfo, AddressAndMatching) {
  DtAssistantInfo foreign = assistant(1, "far", "10.0.0.1");
  foreign.setIsForeign(true);
  foreign.setPublicAddress(QORRti::DtInetAddr("192.0.2.7"));
  EXPECT_EQ(foreign.address().toDtString(false), QORRti::DtString("192.0.2.7"));
  EXPECT_EQ(assistant(2, "near", "10.0.0.2").address().toDtString(false), QORRti::DtString("10.0.0.2"));

  std::set<DtAssistantInfo> from{assistant(1, "a", "10.0.0.1"), assistant(2, "b", "10.0.0.2"),
                                 assistant(3, "a", "10.0.0.3")};
  std::set<DtAssistantInfo> into;
  EXPECT_EQ(DtAssistantInfo::collectMatching("", QORRti::DtInetAddr("0.0.0.0"), from, into), 3);
  into.clear();
  EXPECT_EQ(DtAssistantInfo::collectMatching("a", QORRti::DtInetAddr("0.0.0.0"), from, into), 2);
  into.clear();
  // Both criteria must hold: the name "a" leaves records 1 and 3, and the address then leaves only
  // 3.
  EXPECT_EQ(DtAssistantInfo::collectMatching("a", QORRti::DtInetAddr("10.0.0.3"), from, into), 1);
  EXPECT_EQ(into.begin()->id(), 1);

  std::set<DtAssistantInfo> some = from;
  // Removal goes by host name and not by identity: uuid 9 is not in the set, yet both records of
  // host "a" go.
  assistant(9, "a").removeMatchingHostName(some);
  ASSERT_EQ(some.size(), 1u);
  EXPECT_EQ(some.begin()->hostName(), QORRti::DtString("b"));
}

// A connection is matched by its host name and TCP address when it goes through a dorazad; a lightweight one
// matches no assistant.
TEST(AssistantInfo, ConnectionsMatchThroughTheirDorazadHost) {
  std::set<DtAssistantInfo> const from{assistant(1, "a", "10.0.0.1"), assistant(2, "b", "10.0.0.2"),
                                       assistant(3, "a", "10.0.0.3")};
  QORRti::DtInetAddr const any("0.0.0.0");
  struct Case {
    char const* what;
    DtRtiConnectionInfo connection;
    int found;
  };
  // The cases repeat the wildcard rules for the connection overload. The lightweight case has the
  // same empty name and open address as the one before it, which finds 3, so the result 0 comes
  // from the kind of connection and not from the name.
  Case const cases[] = {
      {"dorazad host a, any address",
       DtRtiConnectionInfo(DtHostNameAddress("a", any, true), any, 4000, any, 0, any, true, 0), 2},
      {"dorazad host a at 10.0.0.3",
       DtRtiConnectionInfo(DtHostNameAddress("a", QORRti::DtInetAddr("10.0.0.3"), true), any, 4000, any, 0, any, true,
                           0),
       1},
      {"dorazad, no name, any address",
       DtRtiConnectionInfo(DtHostNameAddress("", any, true), any, 4000, any, 0, any, true, 0), 3},
      {"lightweight", DtRtiConnectionInfo(DtHostNameAddress("", any, true), any, 4000, any, 4000, any, false, 0), 0},
  };
  for (Case const& c : cases) {
    std::set<DtAssistantInfo> into;
    EXPECT_EQ(DtAssistantInfo::collectMatching(c.connection, from, into), c.found) << c.what;
    // The set starts empty for each case, so its size must equal the returned count.
    EXPECT_EQ(into.size(), static_cast<std::size_t>(c.found)) << c.what;
  }
}

// A record known by name only is looked up by its resolved address: it finds the record of that host reached
// through the same interface. A name that does not resolve leaves the record as it was.
TEST(AssistantInfo, FindingAHostResolvesANameWithoutAddress) {
  QORRti::DtInetAddr const any("0.0.0.0");
  std::set<DtAssistantInfo> const set{
      DtAssistantInfo(uuid(0, 1), 1, "localhost", QORRti::DtInetAddr("127.0.0.1"), any, {}, any, false)};
  // The uuid differs from the stored one, so the record cannot be found by identity, only by host
  // and address.
  DtAssistantInfo byName(uuid(0, 2), 1, "localhost", any, any, {}, any, false);
  auto found = byName.findMatchingHostInfo(set);
  ASSERT_NE(found, set.end());
  EXPECT_EQ(found->id(), 1);
  // The lookup writes the resolved address into the record it is called on, which is why byName is
  // not const.
  EXPECT_EQ(byName.address().toDtString(false), QORRti::DtString("127.0.0.1"));

  // The top-level domain "invalid" is reserved and has no hosts, so resolution fails and the
  // address must stay 0.0.0.0.
  DtAssistantInfo unknown(uuid(0, 3), 1, "no-such-host.invalid", any, any, {}, any, false);
  unknown.findMatchingHostInfo(set);
  EXPECT_TRUE(unknown.address().isAnyAddr());
  EXPECT_EQ(unknown.hostName(), QORRti::DtString("no-such-host.invalid"));
}

TEST(AssistantLinks, OrderedByIdThenAddress) {
  auto link = [](unsigned long id, char const* address) {
    DtAssistantConnectionStruct l;
    l.connectionId = QORRti::DtU128(id);
    l.publicAddress = QORRti::DtInetAddr(address);
    return l;
  };
  using Order = bool (*)(DtAssistantConnectionStruct const&, DtAssistantConnectionStruct const&);
  // The comparator type is a function pointer, so the function has to be passed here; a
  // default-constructed set would hold a null pointer and call it on insertion.
  std::set<DtAssistantConnectionStruct, Order> links(&DtAssistantConnectionOrder::cmpByConnectionIdThenPublicAddress);
  links.insert(link(7, "10.0.0.9"));
  links.insert(link(0, "10.0.0.5"));
  links.insert(link(0, "10.0.0.5"));
  links.insert(link(0, "10.0.0.4"));
  ASSERT_EQ(links.size(), 3u) << "two links without id and with one address are one";
  auto it = links.begin();
  EXPECT_EQ(it->publicAddress.toDtString(false), QORRti::DtString("10.0.0.4"));
  ++it;
  EXPECT_EQ(it->publicAddress.toDtString(false), QORRti::DtString("10.0.0.5"));
  ++it;
  EXPECT_EQ(it->connectionId, QORRti::DtU128(7)) << "a link with an id sorts after every link without";
}

TEST(AssistantFederateInfo, EqualityIgnoresWhatTheDorazadDoesNotReport) {
  DtAssistantFederateInfo a = federate(3, "f"), b = a;
  // None of these four setters touches a compared field, so b still equals a; the time string
  // below is compared.
  b.setHeartbeated(true);
  b.setAssistantCompId(9);
  b.setAssistantInfo(DtAssistantInfo(uuid(0, 4)));
  b.setIsLocalComp(true);
  EXPECT_EQ(a, b);
  b.setTimeString("2.5");
  EXPECT_NE(a, b);
  DtAssistantFederateInfo fresh;
  EXPECT_EQ(fresh.federateHandle(), -1);
  EXPECT_EQ(fresh.hlaVersion(), DtHlaVersionNone);
}

TEST(AssistantFederationInfo, UpdatesRemovalsAndLocalFederates) {
  DtAssistantFederationInfo fed("F", 1, {});
  EXPECT_TRUE(fed.fomModules().empty());
  fed.addFomModule("b.xml");
  fed.addFomModule("a.xml");
  // Modules keep the order in which they were added; sorting would put "a.xml" in front.
  EXPECT_EQ(fed.fomModules().front(), QORRti::DtString("b.xml"));

  DtAssistantFederateInfo local = federate(3, "local");
  local.setIsLocalComp(true);
  local.setAssistantCompId(12);
  EXPECT_TRUE(fed.updateFederate(local));
  // Sets the flag on the stored record through the returned pointer. The copy in local still has
  // it unset, so storing local again would clear it.
  fed.federateInfo(3)->setHeartbeated(true);
  EXPECT_FALSE(fed.updateFederate(local)) << "an equal record changes nothing";
  EXPECT_TRUE(fed.federateInfo(3)->heartbeated()) << "not even its heartbeat";
  // A local federate is mapped both ways, handle 3 to component 12 and back.
  EXPECT_EQ(fed.localFederateCompId(3), 12);
  EXPECT_EQ(fed.localFederateHandle(12), 3);

  DtAssistantFederationInfo::Federates list{{3, local}, {4, federate(4, "other")}};
  // Returns true because handle 4 is new. Both listed federates end up heartbeated, and passing
  // the same list again reports no change.
  EXPECT_TRUE(fed.updateFederates(list));
  EXPECT_TRUE(fed.federateInfo(3)->heartbeated());
  EXPECT_TRUE(fed.federateInfo(4)->heartbeated());
  EXPECT_FALSE(fed.updateFederates(list));
  EXPECT_EQ(fed.numFederates(), 2);
  EXPECT_EQ(fed.numLocalFederates(), 1);

  EXPECT_TRUE(fed.removeFederate(3));
  EXPECT_FALSE(fed.removeFederate(3));
  // Removing the federate also drops both of its local mappings; lookups that find nothing give
  // -1, or null for the record.
  EXPECT_EQ(fed.localFederateCompId(3), -1);
  EXPECT_EQ(fed.localFederateHandle(12), -1);
  EXPECT_EQ(fed.federateInfo(3), nullptr);

  fed.updateSyncPoint("p", {{1, 2}, {}});
  // The second update replaces both sets instead of merging them: 1 leaves the first set and
  // appears in the second.
  fed.updateSyncPoint("p", {{2}, {1}});
  ASSERT_EQ(fed.syncPoints().size(), 1u);
  EXPECT_EQ(fed.syncPoint("p").first, (std::set<int>{2}));
  EXPECT_EQ(fed.syncPoint("p").second, (std::set<int>{1}));
  fed.removeSyncPoint("p");
  EXPECT_TRUE(fed.syncPoints().empty());
  fed.clearFederates();
  EXPECT_EQ(fed.numFederates(), 0);
}

// An LRC that rejoined under a new handle keeps its component id mapped to the earlier federate (entries are never
// overwritten): removing the new handle must not take the earlier federate's reverse entry with it.
TEST(AssistantFederationInfo, RemovingARejoinedHandleKeepsTheEarlierFederatesLocalEntries) {
  DtAssistantFederationInfo fed("F", 1, {});
  DtAssistantFederateInfo first = federate(3, "lrc"), rejoined = federate(5, "lrc");
  // The order matters: handle 3 comes first and claims the entry for component 12, so handle 5
  // gets only its own entry from handle to component.
  for (DtAssistantFederateInfo* f : {&first, &rejoined}) {
    f->setIsLocalComp(true);
    f->setAssistantCompId(12);
    EXPECT_TRUE(fed.updateFederate(*f));
  }
  EXPECT_EQ(fed.localFederateCompId(5), 12);
  EXPECT_EQ(fed.localFederateHandle(12), 3) << "the entry already there is kept";
  EXPECT_TRUE(fed.removeFederate(5));
  EXPECT_EQ(fed.localFederateCompId(5), -1);
  EXPECT_EQ(fed.localFederateHandle(12), 3);
  EXPECT_EQ(fed.localFederateCompId(3), 12);

  // A full list replaced leaves the local maps as they were; clearing empties them.
  fed.replaceFederateList({});
  EXPECT_EQ(fed.numFederates(), 0);
  // The local count comes from the local maps and not from the federate list, so it can be 1 while
  // the list is empty.
  EXPECT_EQ(fed.numLocalFederates(), 1);
  EXPECT_EQ(fed.localFederateHandle(12), 3);
  fed.clearFederates();
  EXPECT_EQ(fed.numLocalFederates(), 0);
  EXPECT_EQ(fed.localFederateHandle(12), -1);
}
