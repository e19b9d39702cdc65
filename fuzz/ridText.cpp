// RID text from another process: the first byte chooses the receiving entry point, the rest is the text.
//   even: the Lisp-text constructor builds a whole parameter set from it;
//   odd:  ridMapFromLispString reports what the text would change in a set built once.
// Either way the text runs restricted: the notify level of the process and the receiving set stay as they were.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/RIDparams.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "fuzzFinding.h"
#include "fuzzInput.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "ridText";

constexpr int theNotifyLevel = 1;

DtRIDParameters& receiver() {
  static DtRIDParameters* theReceiver = new DtRIDParameters();
  return *theReceiver;
}

QORRti::DtString receiverText() {
  QORRti::DtString text;
  receiver().toLispString(text, false);
  return text;
}

QORRti::DtString const& receiverTextAtStart() {
  static QORRti::DtString const theText = receiverText();
  return theText;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  bool const constructor = (in.byte() & 1) == 0;
  std::string const text = in.restText();
  QORRti::DtString const lispText(text.c_str());
  QORRti::DtNotifyLevel = theNotifyLevel;
  receiverTextAtStart();
  try {
    if (constructor) {
      DtRIDParameters parameters(lispText);
      QORRti::DtString written;
      parameters.toLispString(written, true);
    } else {
      std::map<QORRti::DtString, int> ints;
      std::map<QORRti::DtString, float> floats;
      std::map<QORRti::DtString, QORRti::DtString> strings;
      receiver().ridMapFromLispString(lispText, ints, floats, strings);
      if (receiverText() != receiverTextAtStart())
        finding(theTarget, "received text changed the receiving parameter set");
    }
  } catch (QORRti::DtException const&) {
    // Refused text: a clear error is the expected outcome.
  }
  if (QORRti::DtNotifyLevel != theNotifyLevel)
    finding(theTarget, "received text changed the process-wide notify level");
  return 0;
}
