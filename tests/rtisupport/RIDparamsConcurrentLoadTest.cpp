// RID parameter sets loaded on many threads at once, as ten ambassadors made at once load theirs: each set holds
// exactly what its own file and creation arguments say, and no load warns about a variable it defines itself.
// The loads run in a child process, so that the process-wide notices said once stay unsaid for the other tests.
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "notifyCapture.h"
#include "ridTestSupport.h"
#include "runInChild.h"

using QORRti::DtFilename;
using QORRti::DtString;

namespace {

class RidConcurrentLoadTest : public RidEnvFixture {};

// What one load found, read on its own thread.
struct Loaded {
  int notifyLevel = -1;
  int useDorAzad = -1;
  int tcpPort = -1;
  bool failed = false;
};

}  // namespace

TEST_F(RidConcurrentLoadTest, LoadsAtOnceKeepTheirOwnSettings) {
  int const threads = 10;
  std::vector<std::string> files;
  for (int i = 0; i < threads; ++i)
    files.push_back(write("rid" + std::to_string(i) + ".wix",
                          "(setqb RTI_useDorAzad " + std::to_string(i % 2) + ")\n(setqb RTI_notifyLevel " +
                              std::to_string(i % 4) + ")\n(setqb RTI_tcpPort " + std::to_string(5000 + i) + ")\n"));
  QorTest::ChildResult const r = QorTest::runInChild([&] {
    setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    NotifyCapture warnings(QORRti::DtWarn, 1);
    int wrong = 0;
    for (int round = 0; round < 5; ++round) {
      std::vector<Loaded> found(threads);
      std::mutex gate;
      std::condition_variable opened;
      bool go = false;
      std::vector<std::thread> loaders;
      for (int i = 0; i < threads; ++i) {
        loaders.emplace_back([&, i] {
          {
            std::unique_lock<std::mutex> lock(gate);
            opened.wait(lock, [&] { return go; });
          }
          try {
            // Half by their own file, half by creation arguments, as the ambassadors of either API load them.
            std::unique_ptr<DtRIDParameters> rid;
            if (i % 2 == 0) {
              rid = std::make_unique<DtRIDParameters>(DtFilename(files[i].c_str()));
            } else {
              std::vector<DtString> const args{
                  DtString(("RTI_RID_FILE " + files[i]).c_str()),
                  DtString(("(setqb RTI_tcpPort " + std::to_string(6000 + i) + ")").c_str())};
              rid = std::make_unique<DtRIDParameters>(4, &args, false);
            }
            found[i] = Loaded{rid->notifyLevel(), rid->useDorAzad(), rid->tcpPort(), false};
          } catch (...) {
            found[i].failed = true;
          }
        });
      }
      {
        std::lock_guard<std::mutex> lock(gate);
        go = true;
      }
      opened.notify_all();
      for (std::thread& t : loaders) t.join();
      for (int i = 0; i < threads; ++i) {
        Loaded const& f = found[i];
        if (f.failed || f.notifyLevel != i % 4 || f.useDorAzad != i % 2 ||
            f.tcpPort != (i % 2 == 0 ? 5000 + i : 6000 + i)) {
          std::printf("round %d load %d: failed %d level %d dorazad %d port %d\n", round, i, f.failed, f.notifyLevel,
                      f.useDorAzad, f.tcpPort);
          ++wrong;
        }
      }
    }
    std::string const warned = warnings.all();
    if (warned.find("Lisp Warning") != std::string::npos) {
      std::printf("%s", warned.c_str());
      return 2;
    }
    return wrong == 0 ? 0 : 1;
  });
  EXPECT_EQ(0, r.exitCode) << r.output;
}
