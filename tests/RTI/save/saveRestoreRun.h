#pragma once

// The dorazad of a save and restore test, with the federation's save directory in the test's folder, and the
// federates' reports as the test process reads them.
#include <gtest/gtest.h>

#include <string>

#include "tempDir.h"
#include "dorazadFederation.h"

namespace daztest {

struct SaveRestoreRun {
  explicit SaveRestoreRun(QorTest::TempDir& dir)
      : extra("(setq RTI_saveRestoreDirectory \"" + dir.path() + "\")\n"), dorazad(dir, false, networkWith(extra)) {}
  bool dorazadUp() { return dorazad.forwarderStarted() && dorazad.ready(); }
  // A federate's next report; -99 and a failure when none comes.
  static long long next(ChildFederate& f) {
    long long value = -99;
    EXPECT_TRUE(f.read(value));
    return value;
  }

  // The settings both the dorazad and the federates read.
  std::string extra;
  DorazadRun dorazad;
};

}  // namespace daztest
