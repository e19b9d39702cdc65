#pragma once

// A federate written to the 1516-2010 API, configured for the host's queue, that must fail to connect: it connects
// with the RID file in a child process, in a private network namespace, and the child's exit code says how it went
// (0: connect failed with a text holding the words, 2: with another text, 3: it connected).
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "privateNetns.h"
#include "runInChild.h"

namespace shmtest {

inline void expectConnectRefusedWith(std::string const& rid, std::wstring const& words) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::ChildResult const run = QorTest::runInChild(
        [&] {
          ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
          rti1516e::NullFederateAmbassador federate;
          auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
          try {
            rti->connect(federate, rti1516e::HLA_EVOKED, L"RTI_RID_FILE " + std::wstring(rid.begin(), rid.end()));
          } catch (rti1516e::Exception const& e) {
            std::wstring const text = e.what();
            std::printf("connect failed: %ls\n", text.c_str());
            return text.find(words) != std::wstring::npos ? 0 : 2;
          }
          return 3;
        },
        60);
    EXPECT_EQ(run.exitCode, 0) << "2: another text, 3: connected\n" << run.output;
  });
}

}  // namespace shmtest
