#include <QOR/qzutil/qzFatal.h>

#include <cstdlib>

namespace QORRti {

// The abort hook belongs with the process utilities; these weak stand-ins keep the library linkable
// and are replaced by the process utilities' definitions when those are linked in.
__attribute__((weak)) void (*DtTheAbortFunc)() = nullptr;
__attribute__((weak)) void DtSetAbortFunc(void (*function)()) { DtTheAbortFunc = function; }
__attribute__((weak)) void (*DtGetAbortFunc())() { return DtTheAbortFunc; }

void DtAbort() {
  void (*abortFunction)() = DtGetAbortFunc();
  if (abortFunction != nullptr) {
    abortFunction();
    return;
  }
  std::exit(-1);
}

}  // namespace QORRti
