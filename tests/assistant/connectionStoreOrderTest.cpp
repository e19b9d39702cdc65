// The order that keys the store's maps, and what the store does with connections whose hosts are known by
// address alone, by name alone or by neither: announced dorazads with any-address or all-ones hosts, scoped
// best-effort addresses, and lookups of a stored connection through an equivalent description.

#include <QOR/assistant/connectionAndConfiguration.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

using QORRti::DtInetAddr;

DtInetAddr addr(char const* text) { return DtInetAddr(text, nullptr); }

struct Announced {
  char const* hostName;
  char const* tcpAddress;
  char const* udpAddress;
  char const* udpInterface;
};

// An dorazad connection as a peer's Info message yields it: the host kept as text, never looked up.
DtRtiConnectionInfo announced(Announced const& a, int tcpPort = 4001) {
  DtHostNameAddress host(a.hostName, addr(a.tcpAddress), true);
  return DtRtiConnectionInfo(host, DtInetAddr(), tcpPort, addr(a.udpAddress), 4000, addr(a.udpInterface), true, 5000);
}

std::string show(DtRtiConnectionInfo const& c) {
  return std::string("'") + c.hostName().c_str() + "' " + c.tcpAddress().toDtString(false).c_str() + " udp " +
         c.udpAddress().toDtString(false).c_str() + " [" + c.udpInterfaceAddr().toDtString(false).c_str() + "]";
}

// Hosts of every kind the order must place consistently: unnamed with an all-ones, a near all-ones or no address,
// named without address (in two cases), named and unnamed with the same address, and two more addresses.
std::vector<Announced> const theHosts = {
    {"", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "::", "203:405:607:800::1001"},
    {"", "ffff:ffff::ffff:ffff:ffff:ffff", "::", "191a:1b1c:1d1e:1fff:0:a:0:1ff"},
    {"", "::", "::", "1a00:c0:6000:1:ffff:ffff:ffff:ff82"},
    {"", "0.0.0.0", "229.7.7.7", "0.0.0.0"},
    {"relay", "0.0.0.0", "229.7.7.7", "0.0.0.0"},
    {"RELAY", "::", "229.7.7.7", "0.0.0.0"},
    {"relay", "10.0.0.5", "229.7.7.7", "0.0.0.0"},
    {"", "10.0.0.5", "229.7.7.7", "0.0.0.0"},
    {"other", "10.0.0.6", "229.7.7.7", "0.0.0.0"},
};

std::vector<DtRtiConnectionInfo> orderSamples() {
  std::vector<DtRtiConnectionInfo> samples;
  char const* const interfaces[] = {"0.0.0.0", "203:405:607:800::1001", "1a00:c0:6000:1:ffff:ffff:ffff:ff82"};
  // The same link-local group with and without the loopback device's scope.
  char const* const groups[] = {"229.7.7.7", "ff02::1", "ff02::1%lo"};
  for (Announced h : theHosts) {
    for (char const* i : interfaces) {
      for (char const* g : groups) {
        h.udpAddress = g;
        h.udpInterface = i;
        samples.push_back(announced(h));
      }
    }
  }
  samples.push_back(DtRtiConnectionInfo(DtInetAddr(), addr("229.7.7.7"), 4000, DtInetAddr()));
  samples.push_back(DtRtiConnectionInfo(DtInetAddr(), addr("ff02::1%lo"), 4000, addr("203:405:607:800::1001")));
  samples.push_back(
      DtRtiConnectionInfo(DtInetAddr(), addr("ff02::1"), 4000, addr("1a00:c0:6000:1:ffff:ffff:ffff:ff82")));
  return samples;
}

// A sorted container needs a strict weak ordering: irreflexive, asymmetric, transitive, and with equivalence
// (neither orders before the other) transitive as well.
TEST(ConnectionOrder, IsAStrictWeakOrderingOverEveryKindOfHost) {
  std::vector<DtRtiConnectionInfo> const s = orderSamples();
  std::size_t const n = s.size();
  std::vector<std::vector<char>> less(n, std::vector<char>(n));
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = 0; b < n; ++b) less[a][b] = s[a] < s[b];
  int failures = 0;
  auto fail = [&](char const* what, std::size_t a, std::size_t b, std::size_t c) {
    if (++failures <= 5) ADD_FAILURE() << what << ":\n  " << show(s[a]) << "\n  " << show(s[b]) << "\n  " << show(s[c]);
  };
  for (std::size_t a = 0; a < n; ++a) {
    if (less[a][a]) fail("orders before itself", a, a, a);
    for (std::size_t b = 0; b < n; ++b) {
      if (less[a][b] && less[b][a]) fail("each orders before the other", a, b, b);
      for (std::size_t c = 0; c < n; ++c) {
        if (less[a][b] && less[b][c] && !less[a][c]) fail("order not transitive", a, b, c);
        bool abSame = !less[a][b] && !less[b][a], bcSame = !less[b][c] && !less[c][b];
        if (abSame && bcSame && (less[a][c] || less[c][a])) fail("equivalence not transitive", a, b, c);
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

// Every connection added with its mapping, in every order of arrival, is stored, iterated, found and mapped,
// also where an unnamed host without address is equivalent to two stored connections that are not equivalent to
// each other (its mapping goes to one of them and takes none from the other).
TEST(ConnectionStoreOrder, EveryAnnouncedConnectionKeepsItsMapping) {
  struct Case {
    char const* what;
    std::vector<Announced> hosts;
    std::size_t stored;  // 0: it depends on the order of arrival
  };
  std::vector<Case> const cases = {
      {"all-ones, near all-ones and any-address IPv6 hosts",
       {{"", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "::", "203:405:607:800::1001"},
        {"", "ffff:ffff::ffff:ffff:ffff:ffff", "::", "191a:1b1c:1d1e:1fff:0:a:0:1ff"},
        {"", "::", "::", "1a00:c0:6000:1:ffff:ffff:ffff:ff82"}},
       3},
      {"one known and two any-address IPv6 hosts",
       {{"", "::f00:0:0:0:0", "::", "ffff:ffff::1c1d:1e1f:ffff:ffff"},
        {"", "::", "0:10:102:304::", "0:1::"},
        {"", "::", "a00:1:ff19:1a1b:506:708::", "100:300:100:100:2:4700:100:1e00"}},
       3},
      {"named and unnamed IPv4 hosts with and without address",
       {{"relay", "0.0.0.0", "229.7.7.7", "0.0.0.0"},
        {"", "10.0.0.5", "229.7.7.7", "10.0.0.1"},
        {"other", "10.0.0.6", "229.7.7.7", "0.0.0.0"},
        {"", "0.0.0.0", "229.7.7.7", "10.0.0.2"}},
       4},
      {"scoped and unscoped best-effort groups",
       {{"", "fe80::5", "ff02::1%lo", "0.0.0.0"},
        {"", "fe80::5", "ff02::1", "203:405:607:800::1001"},
        {"", "::", "ff02::1", "1a00:c0:6000:1:ffff:ffff:ffff:ff82"}},
       3},
      {"an any-address host equivalent to two known ones",
       {{"", "::4.0.0.0", "::", "::"}, {"", "::", "::", "::"}, {"", "::faff:ffff:ffff:ffff", "::", "::"}},
       0},
  };
  for (Case const& c : cases) {
    std::vector<std::size_t> order(c.hosts.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    do {
      SCOPED_TRACE(c.what);
      DtRtiConnectionAndConfiguration store;
      std::vector<DtRtiConnectionInfo> added;
      for (std::size_t i : order) {
        DtRtiConnectionInfo info = announced(c.hosts[i]);
        DtRtiConnectionConfigurationInfo configuration(i % 2 == 0);
        if (store.addConnection({info, DtRtiAssociatedConnectionData()})) added.push_back(info);
        store.addConfiguration({configuration, DtRtiAssociatedConfigurationData()});
        store.setConnectionConfigMapping(info, configuration);
      }
      if (c.stored != 0) {
        EXPECT_EQ(added.size(), c.stored);
      }
      EXPECT_EQ(static_cast<std::size_t>(std::distance(store.connections().begin(), store.connections().end())),
                store.connections().size());
      EXPECT_EQ(static_cast<std::size_t>(std::distance(store.connToConfigMap().begin(), store.connToConfigMap().end())),
                store.connToConfigMap().size());
      EXPECT_EQ(store.connToConfigMap().size(), added.size());
      for (DtRtiConnectionInfo const& info : added) {
        DtRtiConnectionPair found{info, DtRtiAssociatedConnectionData()};
        EXPECT_TRUE(store.findConnection(found)) << show(info);
        DtRtiConfigurationPair configuration;
        EXPECT_TRUE(store.findConfigMapping(info, configuration)) << show(info);
      }
      for (Announced const& host : c.hosts) {
        DtRtiConfigurationPair configuration;
        EXPECT_TRUE(store.findConfigMapping(announced(host), configuration)) << show(announced(host));
      }
      for (auto const& entry : store.connections()) {
        DtRtiConfigurationPair configuration;
        EXPECT_TRUE(store.findConfigMapping(entry.first, configuration)) << show(entry.first);
      }
      for (DtRtiConnectionInfo const& info : added) EXPECT_TRUE(store.removeConnection(info)) << show(info);
      EXPECT_EQ(store.size(), 0);
      EXPECT_TRUE(store.connToConfigMap().empty());
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

// A stored connection is still the one an equivalent description names: the same address with or without the
// host name, the same name with or without the address. Such a description is not stored a second time, and an
// update that brings the missing address re-keys the entry with its mapping.
TEST(ConnectionStoreOrder, EquivalentDescriptionsNameTheStoredConnection) {
  struct Case {
    Announced stored;
    Announced asked;
  };
  std::vector<Case> const cases = {
      {{"", "10.0.0.5", "229.7.7.7", "0.0.0.0"}, {"relay", "10.0.0.5", "229.7.7.7", "0.0.0.0"}},
      {{"relay", "10.0.0.5", "229.7.7.7", "0.0.0.0"}, {"", "10.0.0.5", "229.7.7.7", "0.0.0.0"}},
      {{"relay", "0.0.0.0", "229.7.7.7", "0.0.0.0"}, {"Relay", "10.0.0.5", "229.7.7.7", "0.0.0.0"}},
      {{"relay", "10.0.0.5", "229.7.7.7", "0.0.0.0"}, {"RELAY", "0.0.0.0", "229.7.7.7", "0.0.0.0"}},
  };
  for (Case const& c : cases) {
    DtRtiConnectionInfo const stored = announced(c.stored), asked = announced(c.asked);
    SCOPED_TRACE(show(stored) + " asked as " + show(asked));
    DtRtiConnectionAndConfiguration store;
    ASSERT_TRUE(store.addConnection({stored, DtRtiAssociatedConnectionData()}));
    store.addConfiguration({DtRtiConnectionConfigurationInfo(true), DtRtiAssociatedConfigurationData()});
    store.setConnectionConfigMapping(stored, DtRtiConnectionConfigurationInfo(true));

    EXPECT_FALSE(store.addConnection({asked, DtRtiAssociatedConnectionData()}));
    EXPECT_EQ(store.size(), 1);
    DtRtiConnectionPair found{asked, DtRtiAssociatedConnectionData()};
    EXPECT_TRUE(store.findConnection(found));
    DtRtiConfigurationPair configuration;
    ASSERT_TRUE(store.findConfigMapping(asked, configuration));
    EXPECT_TRUE(configuration.first.forceFullCompliance());
    // Mapping the same configuration again through the equivalent description adds nothing.
    store.setConnectionConfigMapping(asked, DtRtiConnectionConfigurationInfo(true));
    EXPECT_EQ(store.connToConfigMap().size(), 1u);

    DtRtiAssociatedConnectionData named;
    named.setName("lab");
    DtRtiConnectionPair update{asked, named};
    ASSERT_TRUE(store.updateConnection(update));
    ASSERT_EQ(store.size(), 1);
    ASSERT_EQ(store.connToConfigMap().size(), 1u);
    DtRtiConnectionInfo const& key = store.connections().begin()->first;
    EXPECT_FALSE(key.hostName().isEmpty()) << "the host name, known on either side, is kept";
    EXPECT_FALSE(key.tcpAddress().isAnyAddr()) << "the address, known on either side, is kept";
    EXPECT_FALSE(store.connToConfigMap().begin()->first < key);
    EXPECT_FALSE(key < store.connToConfigMap().begin()->first) << "the mapping follows the key";
    EXPECT_TRUE(store.nameAndOwnerExists("lab", ""));
    EXPECT_TRUE(store.removeConnection(stored));
    EXPECT_TRUE(store.connToConfigMap().empty());
  }
}

}  // namespace
