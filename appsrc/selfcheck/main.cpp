// Self-check of the libraries built so far: prints the version line, then exercises the notify streams,
// the byte string and a background thread. Exits non-zero when any check fails.
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzRunnable.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/qzutil/qzThreadedObject.h>
#include <QOR/qzutil/qzVersion.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

using namespace QORRti;

namespace {

int failures = 0;

void check(bool ok, char const* what) {
  std::printf("  %-48s %s\n", what, ok ? "ok" : "FAILED");
  if (!ok) ++failures;
}

// Counts to a limit on its own thread, as a component's worker would.
class Counter : public DtRunnable {
 public:
  explicit Counter(int limit) : myLimit(limit), myCount(0) {}
  void run() override {
    while (myCount < myLimit && !timeToStop()) ++myCount;
  }
  int count() const { return myCount.load(); }

 private:
  int myLimit;
  std::atomic<int> myCount;
};

}  // namespace

int main() {
  std::printf("QOR RTI self-check, libcorekit %s\n", DtVersionString());

  std::printf("notify streams:\n");
  int const savedLevel = DtNotifyLevel;
  DtNotifyLevel = 2;
  DtInfo << "  info stream prints at level " << DtNotifyLevel << std::endl;
  DtDebug << "  this debug line must not appear" << std::endl;
  DtNotifyLevel = savedLevel;

  std::printf("strings:\n");
  DtString shortText("federation");
  DtString longText(
      "a federation execution name long enough that it no longer fits in the inline buffer of the string");
  shortText += "-execution";
  check(shortText == "federation-execution", "append keeps the text");
  bool ok = false;
  check(DtString("0x1F").toInt(&ok) == 31 && ok, "hexadecimal number text");
  check(DtString("-012").toInt(&ok) == -10 && ok, "octal number text");
  DtString("abc").toInt(&ok);
  check(!ok, "text without a number is refused");
  std::vector<DtString> words;
  DtString("create,join,resign").tokenize(',', words);
  check(words.size() == 3 && words[1] == "join", "tokenize");
  check(longText.length() > 63, "long text spills to the heap");

  std::printf("threads:\n");
  auto counter = std::make_shared<Counter>(100000);
  DtThreadedObject worker(counter);
  worker.start();
  worker.join();
  check(counter->count() == 100000, "background thread ran to completion");

  DtClock clock;
  check(clock.absRealTime() > 0.0, "clock reads real time");

  std::printf("%s\n", failures == 0 ? "self-check passed" : "self-check FAILED");
  return failures == 0 ? 0 : 1;
}
