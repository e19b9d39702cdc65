/*
 * Calls the installed abort function, returning if it returns, or else exits the process.
 */
#include <QOR/qzutil/qzFatal.h>
#include <QOR/qzutil/qzUtil.h>

#include <cstdlib>

namespace QORRti {

void DtAbort() {
  void (*abortFunction)() = DtGetAbortFunc();
  if (abortFunction != nullptr) {
    abortFunction();
    return;
  }
  std::exit(-1);
}

}  // namespace QORRti
