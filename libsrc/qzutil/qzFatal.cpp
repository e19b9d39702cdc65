#include <QOR/qzutil/qzFatal.h>

#include <cstdlib>

namespace QORRti {

// The installed abort hook (kept with the process utilities).
void (*DtGetAbortFunc())();

void DtAbort() {
  void (*abortFunction)() = DtGetAbortFunc();
  if (abortFunction != nullptr) {
    abortFunction();
    return;
  }
  std::exit(-1);
}

}  // namespace QORRti
