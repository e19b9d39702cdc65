// connections.xml as the connection cache reads and writes it: the predefined connections and configurations, a
// faithful round trip of what was saved, and hostile or broken files that give a clear message and the defaults.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "captureNotify.h"
#include "connectionsCache.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using QorTest::TempDir;
using Pair = std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData>;

// Builds a new cache on the path each time, so the result comes from the file and not from an
// object that still remembers what it wrote. A missing or refused file gives the predefined
// entries.
DtRtiConnectionAndConfiguration readBack(std::string const& path) {
  DtConnectionCache cache{QORRti::DtFilename(path.c_str())};
  DtRtiConnectionAndConfiguration conns;
  cache.getConnections(conns);
  return conns;
}

int countPredefinedConnections(DtRtiConnectionAndConfiguration const& conns) {
  int n = 0;
  // Adds the bool as 0 or 1. The comparison with size() then shows whether something other than
  // predefined entries slipped in.
  for (auto const& c : conns.connections()) n += c.second.isPredefined();
  return n;
}

// A directory that cannot be opened gives an empty list and no error. The names come in the order
// readdir yields them, which is not sorted, so the callers compare with lists of a single name.
std::vector<std::string> filesIn(std::string const& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      // Copied into a string because the entry may be overwritten by the next readdir.
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
  }
  return names;
}

// The TCP port is the only part of the connection that varies, so two calls with different ports
// give two entries. The name goes into the associated data and has no say in lookups:
// savedDorazad("", 4101) finds the entry stored as savedDorazad with any other name and the same
// port.
Pair savedDorazad(char const* name, int tcpPort) {
  // The host and its addresses are foreign ones, so that the entry cannot be taken for one of this
  // host's own predefined connections.
  DtRtiConnectionInfo conn(DtHostNameAddress("farhost", QORRti::DtInetAddr("10.1.2.3"), true),
                           QORRti::DtInetAddr(), tcpPort, QORRti::DtInetAddr("229.7.7.9"), 4100,
                           QORRti::DtInetAddr("10.1.2.3"), true, 5100);
  DtRtiAssociatedConnectionData data;
  data.setName(name);
  data.setOwnerHost("farhost");
  data.setIsSaved(true);
  data.setOptionalForwarderToConnectTo(QORRti::DtInetAddr("10.1.2.4"));
  return {conn, data};
}

TEST(ConnectionsCache, WithoutAUsableFileOnlyThePredefinedEntriesAndAFreshUuid) {
  TempDir dir("conn-cache");
  // Each case is a file the cache must refuse with a clear message, keeping only the predefined entries.
  struct Case {
    // Also serves as the file name and, in the trace, as the label of the case.
    char const* what;
    std::string content;
    char const* message;
  };
  // The size case is one byte over the limit, the smallest size that has to be refused. In the
  // entity case b would expand to five times ten letters; the file is turned down for declaring a
  // document type at all, so its lightweight entry must not show up either.
  std::vector<Case> const cases = {
      {"missing", "", "does not exist"},
      {"empty", "", "is empty"},
      {"not XML", "this is not xml at all", "File was corrupt"},
      {"truncated", "<?xml version=\"1.0\"?>\n<connections version=\"4.6.1\"><dorazad host=\"h\"", "File was corrupt"},
      {"entity expansion",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE connections [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>\n"
       "<connections version=\"&b;\"><lightweight givenName=\"&b;\" udpPort=\"4000\"/></connections>\n",
       "declares a document type"},
      {"huge", std::string(DtConnectionCache::theMaxFileSize + 1, ' '), "too large"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    std::string const path = dir.file(std::string(c.what) + ".xml");
    // For the first case nothing is written, which sets a file that is absent apart from one that
    // is there but empty.
    if (std::string(c.what) != "missing") TempDir::writeFile(path, c.content);
    // Both streams are captured, so the check does not depend on which of them carries the
    // message. The capture is made before the cache, whose constructor already reads the file.
    CaptureNotify notes({&QORRti::DtWarn, &QORRti::DtInfo}, 2);
    DtConnectionCache cache{QORRti::DtFilename(path.c_str())};
    DtRtiConnectionAndConfiguration conns;
    cache.getConnections(conns);
    EXPECT_NE(notes.all().find(c.message), std::string::npos) << notes.all();
    EXPECT_FALSE(cache.fileWasRead());
    // No version was read, and that does not count as an old one.
    EXPECT_FALSE(cache.isCacheVersionOld());
    EXPECT_EQ(conns.size(), 4);
    // Four in all and four predefined: not one entry was taken from the refused file, not even
    // from its readable part.
    EXPECT_EQ(countPredefinedConnections(conns), 4);
    // The two lightweight and the two dorazad configurations are equal pairs: the collection holds one of each.
    EXPECT_EQ(conns.configs().size(), 2u);
    EXPECT_TRUE(conns.foreignAssistants().empty());
    DtConnectionCache again{QORRti::DtFilename(path.c_str())};
    // With no file to keep it in, each cache makes up its own uuid, so two caches on the same path
    // disagree.
    EXPECT_NE(cache.uuidText(), again.uuidText());
  }
  // A directory where the file should be is no cache either.
  ::mkdir(dir.file("dir.xml").c_str(), 0700);
  // A second capture for the directory case, made after those of the loop have gone.
  CaptureNotify notes(QORRti::DtWarn, 1);
  EXPECT_EQ(readBack(dir.file("dir.xml")).size(), 4);
  EXPECT_NE(notes.all().find("no plain file"), std::string::npos) << notes.all();
}

TEST(ConnectionsCache, AFileThatCannotBeReadIsNamedInOneWarningLine) {
  TempDir dir("conn-cache");
  // The reader's own errors mark the file corrupt; a file refused before reading is only named.
  struct Case {
    // Used for the file name too, so the path in the expected line differs from case to case.
    char const* what;
    std::string content;
    bool corrupt;
  };
  std::vector<Case> const cases = {
      {"not XML", "this is not xml at all", true},
      {"truncated", "<?xml version=\"1.0\"?>\n<connections><dorazad host=\"h\"", true},
      {"entities", "<?xml version=\"1.0\"?>\n<!DOCTYPE connections [<!ENTITY a \"a\">]><connections/>\n", false},
      {"huge", std::string(DtConnectionCache::theMaxFileSize + 1, ' '), false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    std::string const path = dir.file(std::string(c.what) + ".xml");
    TempDir::writeFile(path, c.content);
    // Only warnings are captured here, so the line is shown to be a warning.
    CaptureNotify notes(QORRti::DtWarn, 1);
    DtConnectionCache cache{QORRti::DtFilename(path.c_str())};
    // The full stop after the path belongs to the message. The two kinds of failure differ only in
    // the sentence after it: present when the reader gave up in the middle of the file, absent
    // when reading did not begin.
    std::string const line =
        "Could not read RTI connections cache file: " + path + "." + (c.corrupt ? " File was corrupt." : "") + "\n";
    std::string const all = notes.all();
    // Must come before the comparison: with a shorter text the subtraction below would wrap round
    // to a huge offset and substr would throw.
    ASSERT_GE(all.size(), line.size()) << all;
    // Only the end is compared, because more detailed messages may stand in front of the line.
    EXPECT_EQ(all.substr(all.size() - line.size()), line) << all;
  }
}

// Each text is used for three attributes at once, tcpAddress, udpInterface and
// additionalForwarderConnectionToMake, and each of them has to resolve to the same address. The
// well-known names are accepted in other letter case too, as LoopBack shows.
TEST(ConnectionsCache, HostNamesInAddressesAreResolved) {
  // Inside a namespace of its own the lookup of a name that no local file knows fails at once and sends nothing.
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir dir("conn-cache");
    std::string const host = DtGetLocalHostName().c_str();
    QORRti::DtString const hostAddress = QORRti::DtInetAddr(host.c_str(), nullptr).toDtString(false);
    struct Case {
      std::string text;
      QORRti::DtString expected;
    };
    std::vector<Case> const cases = {
        {"localhost", "127.0.0.1"}, {"LoopBack", "127.0.0.1"}, {"inaddr_any", "0.0.0.0"},
        {"127.0.0.5", "127.0.0.5"}, {host, hostAddress},       {"no.such.host.invalid", "0.0.0.0"},
    };
    for (Case const& c : cases) {
      SCOPED_TRACE(c.text);
      std::string const path =
          dir.file("connections.xml",
                   "<?xml version=\"1.0\"?>\n<connections version=\"4.6.1\">"
                   "<dorazad host=\"far\" tcpAddress=\"" +
                       c.text +
                       "\" tcpPort=\"4301\" udpAddress=\"229.7.7.40\" udpPort=\"4302\" "
                       "udpInterface=\"" +
                       c.text + "\" additionalForwarderConnectionToMake=\"" + c.text + "\"/></connections>\n");
      CaptureNotify notes(QORRti::DtWarn, 1);
      DtRtiConnectionAndConfiguration conns = readBack(path);
      bool seen = false;
      for (auto const& [conn, data] : conns.connections()) {
        // The entry is picked by its TCP port. A lookup by connection would need the resolved
        // addresses, which are just what is being tested.
        if (conn.tcpPort() != 4301) continue;
        seen = true;
        EXPECT_EQ(conn.tcpAddress().toDtString(false), c.expected);
        // An interface named by a name that resolves to nothing is the any-address too, not the default interface.
        EXPECT_EQ(conn.udpInterfaceAddr().toDtString(false), c.expected);
        EXPECT_EQ(data.optionalForwarderToConnectTo().toDtString(false), c.expected);
      }
      // Without this the loop would pass without checking anything if the entry had been dropped.
      EXPECT_TRUE(seen);
      // Only a name that resolves to nothing is reported.
      EXPECT_EQ(notes.all().find("invalid tcpAddress") != std::string::npos,
                c.expected == "0.0.0.0" && c.text != "inaddr_any")
          << notes.all();
    }
  });
}

TEST(ConnectionsCache, PredefinedConnectionsAndConfigurationsHaveTheirValues) {
  TempDir dir("conn-cache");
  // The directory is empty, so whatever comes back is predefined.
  DtRtiConnectionAndConfiguration conns = readBack(dir.file("connections.xml"));
  std::map<std::string, DtRtiConnectionInfo> byName;
  for (auto const& [conn, data] : conns.connections()) byName[data.name(false).c_str()] = conn;
  std::string const host = DtGetLocalHostName().c_str();
  // Four different names means that no entry overwrote another in the map. The at() calls below
  // rely on the names and would throw on a missing one.
  ASSERT_EQ(byName.size(), 4u);
  DtRtiConnectionInfo const& loop = byName.at(host + "'s predefined dorazad loopback connection");
  // The loopback connection uses UDP port 4001 and the plain one 4000, so the two differ in port
  // as well as in address.
  EXPECT_EQ(loop.udpPort(), 4001);
  EXPECT_EQ(loop.tcpPort(), 4001);
  EXPECT_EQ(loop.forwarderPort(), 5000);
  // The broadcast address of the loopback network, so that its best effort traffic stays on this
  // host; the plain connection uses a multicast group instead.
  EXPECT_EQ(loop.udpAddress().toDtString(false), "127.255.255.255");
  EXPECT_EQ(loop.localTcpInterfaceAddr().toDtString(false), "127.0.0.1");
  DtRtiConnectionInfo const& plain = byName.at(host + "'s predefined dorazad connection");
  EXPECT_EQ(plain.udpPort(), 4000);
  EXPECT_EQ(plain.udpAddress().toDtString(false), "229.7.7.7");
  DtRtiConnectionInfo const& light = byName.at("Predefined lightweight loopback connection");
  // What makes a connection lightweight is that it uses no dorazad.
  EXPECT_FALSE(light.useDorazad());
  EXPECT_EQ(light.udpInterfaceAddr().toDtString(false), "127.0.0.1");
  EXPECT_EQ(light.udpPort(), 4000);
  std::map<std::string, bool> configs;
  // Maps each name to its compliance flag, the value in which the two kinds are shown to differ:
  // off for lightweight, on for dorazad.
  for (auto const& [config, data] : conns.configs()) configs[data.name.c_str()] = config.forceFullCompliance();
  // The two lightweight configurations are equal, and so are the two dorazad ones: one of each pair is held.
  EXPECT_EQ(configs.size(), 2u);
  EXPECT_FALSE(configs.at("Predefined lightweight configuration"));
  EXPECT_TRUE(configs.at("Predefined dorazad configuration"));
}

// Everything is written by one cache inside the inner block and read by another after it, so
// nothing can pass from one to the other except through the file.
TEST(ConnectionsCache, SavedEntriesRoundTripWholeWithTheUsersRights) {
  TempDir dir("conn-cache");
  // With this mask a file created in the ordinary way with 0666 ends up as 0640, the value checked
  // below. A temporary file with tighter rights, put in place as it is, would give 0600.
  QorTest::ScopedUmask mask(027);
  std::string const path = dir.file("host/connections.xml");  // the directory is made on the first write
  DtRtiConnectionAndConfiguration conns;
  QORRti::DtString uuid;
  {
    DtConnectionCache cache{QORRti::DtFilename(path.c_str())};
    cache.getConnections(conns);
    // Kept outside the block to show later that the uuid made up for a missing file is the one
    // written and read back.
    uuid = cache.uuidText();
    // The name holds characters that have a meaning in XML, so it only comes back whole if it is
    // escaped on writing and unescaped on reading.
    Pair chosen = savedDorazad("Lab <&\"> net", 4101);
    chosen.second.setIsChosen(true);
    ASSERT_TRUE(conns.addConnection(chosen));
    ASSERT_TRUE(conns.addConnection(savedDorazad("Other", 4102)));
    // A lightweight connection with another owner, so that the owner host is seen to be kept for
    // this kind as well.
    Pair light(DtRtiConnectionInfo(QORRti::DtInetAddr(), QORRti::DtInetAddr("229.7.7.20"), 4020,
                                   QORRti::DtInetAddr("127.0.0.1")),
               DtRtiAssociatedConnectionData());
    light.second.setIsSaved(true);
    light.second.setOwnerHost("elsewhere");
    ASSERT_TRUE(conns.addConnection(light));
    DtRtiConnectionConfigurationInfo config(true);
    config.setRidConfigurationName("Fast");
    DtRtiAssociatedConfigurationData configData;
    configData.isSaved = true;
    configData.isChosen = true;
    ASSERT_TRUE(conns.addConfiguration({config, configData}));
    // The mapping is held apart from the connection and from the configuration, so it needs a
    // check of its own after reading.
    conns.setConnectionConfigMapping(chosen.first, config);
    DtAssistantConnectionStruct link;
    link.publicAddress = QORRti::DtInetAddr("10.9.8.7");
    link.port = 6010;
    link.connectionType = DtAssistantTcpConnection;
    link.connectionId = QORRti::DtU128(0x1234, 0x5678);
    ASSERT_TRUE(conns.addForeignAssistant(link));
    // A copy with no address and an id of its own, so it cannot be mistaken for a repeat of the
    // first link. What addForeignAssistant returns for it is not checked; what counts is that it
    // does not reach the file.
    DtAssistantConnectionStruct nowhere = link;
    nowhere.publicAddress = QORRti::DtInetAddr();
    nowhere.connectionId = QORRti::DtU128(0x1234, 0x9999);
    conns.addForeignAssistant(nowhere);
    // Emptied before the new set goes in, as before each setConnections here, so that the file
    // holds what conns holds and nothing left from earlier.
    cache.clearConnections();
    ASSERT_TRUE(cache.setConnections(conns));
    ASSERT_TRUE(cache.writeToFile());
  }
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "a new file with the user's ordinary rights";
  // Written through a temporary file that is gone afterwards.
  EXPECT_EQ(filesIn(dir.file("host")), std::vector<std::string>{"connections.xml"});
  // The raw text is looked at as well as the entries read back, since a reader could hide a
  // mistake that the writer makes in the same way.
  std::string const text = QorTest::readFile(path);
  // The reader refuses a file that declares a document type, so a file written with one could not
  // be read again.
  EXPECT_EQ(text.find("<!DOCTYPE"), std::string::npos);
  EXPECT_NE(text.find("<connections version=\"4.6.1\" uuid=\"" + std::string(uuid.c_str()) + "\""), std::string::npos)
      << text;
  EXPECT_EQ(text.find("0.0.0.0\" port=\"6010\""), std::string::npos) << "a link without address is never written";

  DtConnectionCache again{QORRti::DtFilename(path.c_str())};
  EXPECT_TRUE(again.fileWasRead());
  EXPECT_FALSE(again.isCacheVersionOld());
  EXPECT_EQ(again.uuidText(), uuid);
  DtRtiConnectionAndConfiguration back;
  again.getConnections(back);
  // The four predefined connections, the two dorazad ones saved here and the lightweight one.
  EXPECT_EQ(back.size(), 7);
  // Built with an empty name on purpose: the name and the other data checked below can only come
  // from the file.
  Pair found = savedDorazad("", 4101);
  ASSERT_TRUE(back.findConnection(found));
  EXPECT_EQ(found.second.name(false), "Lab <&\"> net");
  EXPECT_EQ(found.second.ownerHost(), "farhost");
  EXPECT_TRUE(found.second.isChosen());
  EXPECT_TRUE(found.second.isSaved());
  EXPECT_EQ(found.second.optionalForwarderToConnectTo().toDtString(false), "10.1.2.4");
  EXPECT_EQ(found.first.hostName(), "farhost");
  EXPECT_EQ(found.first.tcpAddress().toDtString(false), "10.1.2.3");
  std::pair<DtRtiConnectionConfigurationInfo, DtRtiAssociatedConfigurationData> mapped;
  ASSERT_TRUE(back.findConfigMapping(found.first, mapped));
  EXPECT_EQ(mapped.first.ridConfigurationName(), "Fast");
  EXPECT_TRUE(mapped.first.forceFullCompliance());
  EXPECT_TRUE(mapped.second.isChosen);
  // The configuration was saved without a name, and none is made up for it on reading.
  EXPECT_TRUE(mapped.second.name.isEmpty());
  // Exactly one, so the link without an address has not come back in any form.
  ASSERT_EQ(back.foreignAssistants().size(), 1u);
  DtAssistantConnectionStruct const& link = *back.foreignAssistants().begin();
  EXPECT_EQ(link.publicAddress.toDtString(false), "10.9.8.7");
  EXPECT_EQ(link.port, 6010u);
  EXPECT_EQ(link.connectionType, DtAssistantTcpConnection);
  EXPECT_TRUE(link.connectionId == QORRti::DtU128(0x1234, 0x5678));
  // The same lightweight connection again with blank data, to be filled by the lookup.
  Pair light(DtRtiConnectionInfo(QORRti::DtInetAddr(), QORRti::DtInetAddr("229.7.7.20"), 4020,
                                 QORRti::DtInetAddr("127.0.0.1")),
             DtRtiAssociatedConnectionData());
  ASSERT_TRUE(back.findConnection(light));
  EXPECT_EQ(light.second.ownerHost(), "elsewhere");
}

// The root has no version, which counts as old and is read as an empty string, and its uuid in
// capitals comes back in small letters. Port 70000 is beyond the 65535 a port can have and
// 99999999999 beyond a 32-bit int. The three assistant links fail in different ways: no type, an
// empty port, a name that is no uuid. Each is left out, while the dorazad entry with bad values
// stays.
TEST(ConnectionsCache, ReadsEntriesAsWrittenByHandWithTheirRules) {
  // The names that no local file knows are looked up inside a namespace of its own, where that fails at once.
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir dir("conn-cache");
    std::string const host = DtGetLocalHostName().c_str();
    std::string upper = host;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string const path = dir.file(
        "connections.xml",
        "<?xml version=\"1.0\"?>\n<connections uuid=\"5B0C5E2E-7A43-4C6E-9B1D-2F7C3A9D8E10\">\n"
        "<wrapper><lightweight udpAddress=\"229.7.7.30\" port=\"4030\" udpInterface=\"127.0.0.1\"/></wrapper>\n"
        "<dorazad host=\"" +
            host +
            "\" tcpAddress=\"127.0.0.1\" tcpPort=\"4040\" port=\"4041\" udpPort=\"4042\" "
            "udpAddress=\"229.7.7.31\" udpInterface=\"127.0.0.1\" forwarderPort=\"5040\" ownerHost=\"\"/>\n"
            "<dorazad givenName=\"first\" host=\"" +
            upper +
            "x\" tcpAddress=\"10.0.0.9\" tcpPort=\"4050\" udpPort=\"4051\" "
            "udpAddress=\"229.7.7.32\" udpInterface=\"10.0.0.9\" forwarderPort=\"5050\"/>\n"
            "<dorazad givenName=\"second\" host=\"" +
            upper +
            "x\" tcpAddress=\"10.0.0.9\" tcpPort=\"4050\" udpPort=\"4051\" "
            "udpAddress=\"229.7.7.32\" udpInterface=\"10.0.0.9\" forwarderPort=\"5050\"/>\n"
            "<dorazad host=\"h\" tcpAddress=\"no.such.host\" tcpPort=\"99999999999\" udpPort=\"70000\" "
            "udpAddress=\"x\"/>\n"
            "<assistantConnections name=\"0e0f4d1c-1111-4a2b-8c3d-000000000001\" ipAddress=\"10.9.8.7\" "
            "port=\"6003\"/>\n"
            "<assistantConnections name=\"0e0f4d1c-1111-4a2b-8c3d-000000000002\" ipAddress=\"10.9.8.7\" port=\"\" "
            "type=\"0\"/>\n"
            "<assistantConnections name=\"not a uuid\" ipAddress=\"10.9.8.7\" port=\"6003\" type=\"0\"/>\n"
            "</connections>\n");
    CaptureNotify notes(QORRti::DtWarn, 1);
    DtConnectionCache cache{QORRti::DtFilename(path.c_str())};
    EXPECT_TRUE(cache.fileWasRead());
    EXPECT_TRUE(cache.isCacheVersionOld());
    QORRti::DtString version = "x";
    EXPECT_TRUE(cache.getFileVersion(version));
    EXPECT_TRUE(version.isEmpty());
    EXPECT_EQ(cache.uuidText(), "5b0c5e2e-7a43-4c6e-9b1d-2f7c3a9d8e10");
    DtRtiConnectionAndConfiguration conns;
    cache.getConnections(conns);
    EXPECT_TRUE(conns.foreignAssistants().empty());
    // Bad values are named and replaced by defaults; the entry itself stays.
    for (char const* bad : {"tcpAddress \"no.such.host\"", "tcpPort \"99999999999\"", "udpPort \"70000\"",
                            "udpAddress \"x\"", "\"not a uuid\" is no uuid"}) {
      // Each fragment names the attribute and the bad text together, so a general complaint about
      // the entry would not be enough.
      EXPECT_NE(notes.all().find(bad), std::string::npos) << bad << "\n" << notes.all();
    }
    Pair light(DtRtiConnectionInfo(QORRti::DtInetAddr(), QORRti::DtInetAddr("229.7.7.30"), 4030,
                                   QORRti::DtInetAddr("127.0.0.1")),
               DtRtiAssociatedConnectionData());
    ASSERT_TRUE(conns.findConnection(light)) << "entries are found at any depth";
    DtRtiConnectionInfo local(DtHostNameAddress(host.c_str(), QORRti::DtInetAddr("127.0.0.1"), true),
                              QORRti::DtInetAddr(), 4041, QORRti::DtInetAddr("229.7.7.31"), 4042,
                              QORRti::DtInetAddr("127.0.0.1"), true, 5040);
    Pair localPair(local, DtRtiAssociatedConnectionData());
    ASSERT_TRUE(conns.findConnection(localPair)) << "port gives the TCP port, udpPort the UDP port";
    EXPECT_EQ(localPair.second.ownerHost(), DtGetLocalHostName());
    bool sawLocal = false, sawOther = false;
    for (auto const& [conn, data] : conns.connections()) {
      // Picked by 4041, the value of port, which wins over the tcpPort of 4040 in the same entry.
      // The flag is set only if the TCP interface is right as well.
      if (conn.tcpPort() == 4041) sawLocal = conn.localTcpInterfaceAddr().toDtString(false) == "127.0.0.1";
      // Both entries with this port describe the same connection under different names, so one of
      // them is held.
      if (conn.tcpPort() == 4050) {
        sawOther = true;
        EXPECT_TRUE(conn.localTcpInterfaceAddr().isAnyAddr()) << "a host name in other letter case is not this host";
        EXPECT_EQ(data.name(false), "first") << "of two equal entries the first stays";
      }
    }
    EXPECT_TRUE(sawLocal);
    EXPECT_TRUE(sawOther);
  });
}

// Saving marks a predefined connection without turning it into an ordinary one. On reading, the
// entry in the file has to be joined with the predefined one, not added next to it.
TEST(ConnectionsCache, ASavedPredefinedConnectionComesBackPredefinedAndAnEmptySaveLeavesTheHeader) {
  TempDir dir("conn-cache");
  std::string const path = dir.file("connections.xml");
  {
    DtConnectionCache cache{QORRti::DtFilename(path.c_str())};
    DtRtiConnectionAndConfiguration conns;
    cache.getConnections(conns);
    // Taken from the cache class itself, so the test does not repeat the addresses and follows
    // them if they change.
    Pair predefined(DtConnectionCache::thePredefinedLightweightLoopbackConn(), DtRtiAssociatedConnectionData());
    ASSERT_TRUE(conns.findConnection(predefined));
    predefined.second.setIsSaved(true);
    predefined.second.setIsChosen(true);
    // Changes the marks of the entry already held; the connection, which is its key, stays as it
    // is.
    conns.updateConnectionAssociatedDataOnly(predefined);
    cache.clearConnections();
    ASSERT_TRUE(cache.setConnections(conns));
    ASSERT_TRUE(cache.writeToFile());
  }
  // The predefined name is not written, only an empty one. The name checked below is therefore
  // supplied on reading.
  EXPECT_NE(QorTest::readFile(path).find("givenName=\"\""), std::string::npos) << QorTest::readFile(path);
  DtRtiConnectionAndConfiguration back = readBack(path);
  // Still four: the saved entry has taken the place of the predefined one. A fifth would mean that
  // the same connection is listed twice.
  EXPECT_EQ(back.size(), 4);
  Pair predefined(DtConnectionCache::thePredefinedLightweightLoopbackConn(), DtRtiAssociatedConnectionData());
  ASSERT_TRUE(back.findConnection(predefined));
  EXPECT_TRUE(predefined.second.isPredefined());
  EXPECT_TRUE(predefined.second.isSaved());
  EXPECT_TRUE(predefined.second.isChosen());
  EXPECT_EQ(predefined.second.name(false), DtConnectionCache::thePredefinedLightweightLoopbackConnName);

  std::string const emptyPath = dir.file("empty.xml");
  // The file does not exist, so this cache has a new uuid, and the header expected below is built
  // from it.
  DtConnectionCache empty{QORRti::DtFilename(emptyPath.c_str())};
  empty.clearConnections();
  // An empty set is no failure: the call succeeds and leaves the cache with nothing but its
  // header.
  ASSERT_TRUE(empty.setConnections(DtRtiConnectionAndConfiguration()));
  ASSERT_TRUE(empty.writeToFile());
  std::string const text = QorTest::readFile(emptyPath);
  // The closing "/>" straight after the uuid shows that the element has no children, so the
  // predefined entries were not written either.
  EXPECT_NE(text.find("<connections version=\"4.6.1\" uuid=\"" + std::string(empty.uuidText().c_str()) + "\"/>"),
            std::string::npos)
      << text;
}

// Neither the name of the document element nor a bad uuid is a reason to refuse the file. The next
// write puts both right: the element becomes connections and the uuid is the one this cache made
// up.
TEST(ConnectionsCache, AnyDocumentElementIsReadAndAUuidThatIsNoneIsReplacedWithoutAWord) {
  TempDir dir("conn-cache");
  std::string const path =
      dir.file("connections.xml",
               "<?xml version=\"1.0\"?>\n<preferences version=\"4.6.1\" uuid=\"not-a-uuid\">"
               "<lightweight givenName=\"kept\" udpAddress=\"229.7.7.50\" udpPort=\"4050\" "
               "udpInterface=\"127.0.0.1\"/></preferences>\n");
  // Declared outside the block because the written file is compared with it after the writing
  // cache has gone.
  QORRti::DtString first;
  {
    // Made before the cache, so a warning from the constructor would be caught. The empty text
    // checked below shows that there was none.
    CaptureNotify notes(QORRti::DtWarn, 1);
    DtConnectionCache cache{QORRti::DtFilename(path.c_str())};
    EXPECT_EQ(notes.all(), "");
    EXPECT_TRUE(cache.fileWasRead());
    // The version is taken from the document element even though that is called preferences here.
    EXPECT_FALSE(cache.isCacheVersionOld());
    first = cache.uuidText();
    // The usual text form of a uuid: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(first.length(), 36);
    DtRtiConnectionAndConfiguration conns;
    cache.getConnections(conns);
    Pair kept(DtRtiConnectionInfo(QORRti::DtInetAddr(), QORRti::DtInetAddr("229.7.7.50"), 4050,
                                  QORRti::DtInetAddr("127.0.0.1")),
              DtRtiAssociatedConnectionData());
    ASSERT_TRUE(conns.findConnection(kept));
    EXPECT_EQ(kept.second.name(false), "kept");
    // Built while the file still holds the bad uuid, so it has to make up one of its own. After
    // the write below, a new cache reads the stored value instead.
    DtConnectionCache again{QORRti::DtFilename(path.c_str())};
    EXPECT_NE(again.uuidText(), first) << "a new random uuid at every construction until one is written";
    cache.clearConnections();
    ASSERT_TRUE(cache.setConnections(conns));
    ASSERT_TRUE(cache.writeToFile());
  }
  std::string const text = QorTest::readFile(path);
  EXPECT_NE(text.find("<connections version=\"4.6.1\" uuid=\"" + std::string(first.c_str()) + "\""),
            std::string::npos)
      << text;
  DtConnectionCache written{QORRti::DtFilename(path.c_str())};
  // Equal now, because the file holds a proper uuid; before the write two caches on this path
  // disagreed.
  EXPECT_EQ(written.uuidText(), first);
}

// A plain file stands in the middle of the path, so the directory for the cache cannot be made.
// File rights would not do as the obstacle, since they do not hold back a test run as root.
TEST(ConnectionsCache, AWriteThatCannotBeMadeLeavesNoFile) {
  TempDir dir("conn-cache");
  std::string const blocker = dir.file("blocker", "a plain file where a directory should be");
  DtConnectionCache cache{QORRti::DtFilename((blocker + "/sub/connections.xml").c_str())};
  // Catches the warnings of the failed write, so they do not clutter the test output.
  CaptureNotify notes(QORRti::DtWarn, 0);
  EXPECT_FALSE(cache.writeToFile());
  // The blocker is the one name left, so the failed write has left no temporary file beside it
  // either.
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"blocker"});
}

}  // namespace
