#pragma once

// Federations of two standard-API federates with data distribution on, without a dorazad or through a real
// dorazad and the hubrelay it starts, one in the test process and one in a forked child, both inside a private
// network namespace: their settings, the join, regions over the region models' Range and Height, a recorder of
// what arrives, and the frame that ends every process.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "privateNetns.h"
#include "runInChild.h"
#include "RTIambassadorImpl1516e.h"
#include "childReport.h"
#include "dorazadFederation.h"
#include "federateSteps.h"

namespace ddmfed {

// The settings of federates that find each other on the group and port without a dorazad, with data
// distribution on and a short address delay.
inline std::wstring settingsOn(std::wstring const& group, int port) {
  return QorTest::steps::withoutDorazad(group, port) + L" (setqb RTI_dataDistMgmt 1) (setqb RTI_addressDelay 0.2)";
}

// The settings of federates of a federation through the dorazad of the network, with data distribution on and
// a short address delay.
inline std::wstring throughDorazadOn(daztest::Network const& net) {
  return daztest::federateSettings(false, std::string(), net) +
         L" (setqb RTI_dataDistMgmt 1) (setqb RTI_addressDelay 0.2)";
}

inline std::wstring channels(std::wstring const& low, std::wstring const& high) {
  return L" (setqb RTI_minChannelAddr \"" + low + L"\") (setqb RTI_maxChannelAddr \"" + high + L"\")";
}

// The fixed grid of the region models (Range in four cells of 25, Height in two), its groups from the base when
// one is given.
inline std::wstring fixedGrid(std::wstring const& base = std::wstring()) {
  std::wstring const grid =
      L" (setqb RTI_ddmFixedGrid 1) (setqb RTI_ddmFixedGridFilename \"" QOR_TEST_DATA_DIR L"/regionsGrid.wix\")";
  return base.empty() ? grid : grid + L" (setqb RTI_minChannelAddr \"" + base + L"\")";
}

// The IPv4 groups that some socket of this namespace holds, dotted, as the kernel lists them.
inline std::set<std::string> joinedGroups() {
  std::ifstream in("/proc/net/igmp");
  std::set<std::string> groups;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != '\t') continue;
    std::istringstream words(line);
    std::string hex;
    words >> hex;
    if (hex.size() != 8) continue;
    unsigned long const v = std::strtoul(hex.c_str(), nullptr, 16);
    groups.insert(std::to_string(v & 0xff) + "." + std::to_string((v >> 8) & 0xff) + "." +
                  std::to_string((v >> 16) & 0xff) + "." + std::to_string((v >> 24) & 0xff));
  }
  return groups;
}

struct Federation {
  std::wstring name;
  std::wstring model;
  std::wstring settings;
  // Set again after connecting, with data distribution.
  bool fixedGrid = false;
  // When set, a dorazad of this network runs for the federation (the settings must be throughDorazadOn's).
  std::shared_ptr<daztest::Network> dorazad = nullptr;
};

inline std::unique_ptr<rti1516e::RTIambassador> joined(rti1516e::FederateAmbassador& federate,
                                                       Federation const& federation, std::wstring const& name) {
  std::unique_ptr<rti1516e::RTIambassador> rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, rti1516e::HLA_EVOKED, federation.settings);
  // Without a dorazad the RID checks turn data distribution off; both federates here are on one host.
  DtRIDParameters* const params = static_cast<DtRTIambassador*>(rti.get())->params();
  params->setDataDistMgmt(1);
  if (federation.fixedGrid) params->setDdmFixedGrid(1);
  try {
    rti->createFederationExecution(federation.name, federation.model);
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
    // The other federate's dorazad made it first.
  }
  rti->joinFederationExecution(name, federation.name);
  return rti;
}

// A committed (unless asked otherwise) region over Range [r0, r1) and Height [h0, h1).
inline rti1516e::RegionHandle boxOf(rti1516e::RTIambassador& rti, unsigned long r0, unsigned long r1, unsigned long h0,
                                    unsigned long h1, bool commit = true) {
  rti1516e::DimensionHandle const range = rti.getDimensionHandle(L"Range"), height = rti.getDimensionHandle(L"Height");
  rti1516e::RegionHandle const r = rti.createRegion({range, height});
  rti.setRangeBounds(r, range, rti1516e::RangeBounds(r0, r1));
  rti.setRangeBounds(r, height, rti1516e::RangeBounds(h0, h1));
  if (commit) rti.commitRegionModifications({r});
  return r;
}

// A committed region over Range [lower, upper) alone.
inline rti1516e::RegionHandle lineOf(rti1516e::RTIambassador& rti, unsigned long lower, unsigned long upper) {
  rti1516e::DimensionHandle const range = rti.getDimensionHandle(L"Range");
  rti1516e::RegionHandle const r = rti.createRegion({range});
  rti.setRangeBounds(r, range, rti1516e::RangeBounds(lower, upper));
  rti.commitRegionModifications({r});
  return r;
}

// What arrives: the objects discovered, every reflected or received value as text and how often each came, and
// what the last reflection and the last received interaction said of the sent regions.
class Recorder : public rti1516e::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {
    discovered.push_back(o);
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::ObjectClassHandle c, std::wstring const& n,
                              rti1516e::FederateHandle) override {
    discoverObjectInstance(o, c, n);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo info) override {
    ++reflections;
    attributes = values.size();
    for (auto const& value : values) note(value.second);
    reflected = info.hasSentRegions;
    reflectedRegions = info.sentRegions;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle cls, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo info) override {
    ++interactions;
    deliveredAs = cls;
    for (auto const& value : values) note(value.second);
    received = info.hasSentRegions;
    receivedRegions = info.sentRegions;
  }
  // How many of the values heard begin with the prefix.
  int count(std::string const& prefix) const {
    int n = 0;
    for (std::string const& h : heard) n += h.compare(0, prefix.size(), prefix) == 0;
    return n;
  }

  std::vector<rti1516e::ObjectInstanceHandle> discovered;
  std::vector<std::string> heard;
  std::map<std::string, int> times;
  int reflections = 0, interactions = 0;
  // The number of attributes in the last reflection.
  std::size_t attributes = 0;
  bool reflected = false, received = false;
  rti1516e::RegionHandleSet reflectedRegions, receivedRegions;
  rti1516e::InteractionClassHandle deliveredAs;

 private:
  void note(rti1516e::VariableLengthData const& value) {
    heard.push_back(QorTest::steps::text(value));
    ++times[heard.back()];
  }
};

// Runs the step with 1, 2, ... and evokes after each until the other process says 'd' or the seconds run out;
// whether it was told to stop.
inline bool repeatUntilTold(rti1516e::RTIambassador& rti, int fromParent, std::function<void(int)> const& step,
                            double minimum = 0.02, double maximum = 0.03, int seconds = 40) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (int n = 1; std::chrono::steady_clock::now() < end; ++n) {
    step(n);
    rti.evokeMultipleCallbacks(minimum, maximum);
    if (QorTest::steps::hear(fromParent, 'd', 0)) return true;
  }
  return false;
}

// This process's federate and the one in the forked child.
struct Pair {
  std::wstring self;
  // The child, as its report names it.
  std::string child = "sender";
  rti1516e::ResignAction resign = rti1516e::NO_ACTION;
  // The word the child says before this process's federate joins; 0: it joins at once.
  char joinAfter = 0;
};

// This process's federate joins beside the child in a private namespace and the body runs. Then the child is
// told 'd', its report must be empty and it must end in time (it is killed when it does not), also when an
// assertion or an exception cut the body short.
template <class Federate = Recorder>
void besideChild(Federation const& federation, Pair const& pair, std::function<std::string(int, int)> const& child,
                 std::function<void(rti1516e::RTIambassador&, Federate&, QorTest::ForkedFederate&)> const& body) {
  QOR_RUN_IN_PRIVATE_NETNS({
    bool const failedBefore = ::testing::Test::HasFailure();
    std::unique_ptr<QorTest::TempDir> dir;
    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (federation.dorazad) {
      dir = std::make_unique<QorTest::TempDir>("ddm-dorazad");
      dorazad = std::make_unique<daztest::DorazadRun>(*dir, false, *federation.dorazad);
      ASSERT_TRUE(dorazad->forwarderStarted()) << "the hubrelay did not start: " << dorazad->log();
      ASSERT_TRUE(dorazad->ready()) << "the dorazad did not answer: " << dorazad->log();
    }
    QorTest::ForkedFederate forked;
    ASSERT_TRUE(QorTest::startForked(forked, 60, child));
    try {
      if (pair.joinAfter && !QorTest::steps::hear(forked.up[0], pair.joinAfter, 20000))
        throw rti1516e::RTIinternalError(L"the " + std::wstring(pair.child.begin(), pair.child.end()) +
                                         L" did not say when to join");
      Federate federate;
      std::unique_ptr<rti1516e::RTIambassador> rti = joined(federate, federation, pair.self);
      body(*rti, federate, forked);
      QorTest::steps::say(forked.down[1], 'd');
      EXPECT_EQ("", QorTest::readReport(forked.result[0], pair.child, 20000));
      rti->resignFederationExecution(pair.resign);
      try {
        rti->destroyFederationExecution(federation.name);
      } catch (rti1516e::Exception const&) {
      }
      rti->disconnect();
    } catch (rti1516e::Exception const& e) {
      std::wstring const w = e.what();
      ADD_FAILURE() << std::string(w.begin(), w.end());
      QorTest::steps::say(forked.down[1], 'd');
    }
    int status = 0;
    EXPECT_TRUE(QorTest::waitChild(forked.pid, status, 10.0)) << "the " << pair.child << " did not end in time";
    if (dorazad && !failedBefore && ::testing::Test::HasFailure()) ADD_FAILURE() << "dorazad log:\n" << dorazad->log();
  });
}

}  // namespace ddmfed
