// Every target runs with warnings on, as a federate does by default, so that the diagnostics of refused
// input are formatted too; the fuzzer closes the output streams itself.

#include <QOR/qzutil/qzPrint.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QORRti::DtNotifyLevel = 1;
  return 0;
}
