#pragma once

// A federation without the dorazad that one federate process creates and another only joins, in a private
// network namespace: the joiner reads the object model file named after the execution ("<execution>.fed") from
// its working folder and meets the creator, whose interaction subscription its interactions reach; without that
// file its join fails. A ".fed" file is a FED file: the creator makes the federation from the same one. Each
// generation's test gives its federates as Gen:
//   Gen::Federate                           a federate ambassador and a ReceivedCount of its interactions
//   Gen::joined(federate, settings, federation, fed)  its ambassador, joined; created from the FED file first
//                                                     unless that is empty
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "childReport.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace QorTest {

// The FED file of both federates (the test programs keep their data in tests/<program>/data).
inline std::string const theOnlyJoinFed = QOR_TEST_DATA_DIR "/../../RTI13/federation/data/vehicles13.fed";

struct OnlyJoinCase {
  char const* what;
  // Whether "<federation>.fed" lies in the joiner's working folder.
  bool fedFileThere;
  // "none" when the join succeeds, else the exception's class name, two blanks and its text.
  std::string failure;
};

struct ReceivedCount {
  int received() const { return count; }
  std::atomic<int> count{0};
};

inline void subscribeFire(QorTestApi::RTIambassador& rti) {
  rti.subscribeInteractionClass(rti.getInteractionClassHandle(L"Fire"));
}

inline void sendFire(QorTestApi::RTIambassador& rti) {
  QorTestApi::InteractionClassHandle const fire = rti.getInteractionClassHandle(L"Fire");
  rti.publishInteractionClass(fire);
  rti.sendInteraction(fire, {{rti.getParameterHandle(fire, L"target"), steps::data("car")}}, steps::data(""));
}

template <class Gen>
void expectOnlyJoin(OnlyJoinCase const& c, std::wstring const& settings, std::wstring const& federation) {
  using steps::evokeUntil;
  using steps::hear;
  using steps::say;
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir dir("onlyjoin");
    if (c.fedFileThere) {
      std::ifstream in(theOnlyJoinFed);
      std::stringstream contents;
      contents << in.rdbuf();
      dir.file(std::string(federation.begin(), federation.end()) + ".fed", contents.str());
    }
    ForkedFederate creator;
    ASSERT_TRUE(startForked(creator, 90, [&](int up, int down) -> std::string {
      typename Gen::Federate federate;
      auto rti =
          Gen::joined(federate, settings, federation, std::wstring(theOnlyJoinFed.begin(), theOnlyJoinFed.end()));
      subscribeFire(*rti);
      say(up, 'j');
      std::string failures;
      if (c.failure == "none") {
        if (!evokeUntil(
                *rti, [&] { return federate.received() > 0; }, 30))
          failures += "no interaction from the joiner; ";
        say(up, 'r');
      }
      steps::awaitEnd(*rti, down, true);
      rti->resignFederationExecution(QorTestApi::NO_ACTION);
      return failures;
    }));
    ForkedReaper reaper{creator, creator};
    ASSERT_TRUE(hear(creator.up[0], 'j', 30000)) << readReport(creator.result[0], "creator");
    // The joiner finds the file by the execution's name alone, beside it.
    ASSERT_EQ(0, ::chdir(dir.path().c_str()));
    typename Gen::Federate federate;
    decltype(Gen::joined(federate, settings, federation, std::wstring())) rti;
    EXPECT_EQ(c.failure, steps::failureOf([&] { rti = Gen::joined(federate, settings, federation, std::wstring()); }));
    if (rti) {
      // Sent until the creator has one: the first may leave before the two have found each other.
      bool heard = false;
      for (int i = 0; i < 100 && !heard; ++i) {
        sendFire(*rti);
        steps::evokeFor(*rti, 0.1);
        heard = hear(creator.up[0], 'r', 100);
      }
      EXPECT_TRUE(heard) << "the creator never had the joiner's interaction";
      rti->resignFederationExecution(QorTestApi::NO_ACTION);
    }
    say(creator.down[1], 'e');
    EXPECT_EQ("", readReport(creator.result[0], "creator", 40000));
  });
}

// Each case in a network namespace of its own.
template <class Gen>
void expectOnlyJoins(std::vector<OnlyJoinCase> const& cases, std::wstring const& settings,
                     std::wstring const& federation) {
  for (OnlyJoinCase const& c : cases) {
    SCOPED_TRACE(c.what);
    expectOnlyJoin<Gen>(c, settings, federation);
  }
}

}  // namespace QorTest
