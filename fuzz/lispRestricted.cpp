// The configuration language as text from another process meets it: read and evaluated in the restricted
// mode, in a fresh environment with native variables of every kind bound. NUL bytes split an input into up
// to four loads in a row into the same environment, so that what one load leaves behind meets the next.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/wix/wixEnvironment.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzzInput.h"

namespace {

struct NativeVariables {
  int intvar = 1;
  double dblvar = 2.5;
  float fltvar = 0.5f;
  long lngvar = -3;
  unsigned long ulngvar = 4;
  short shrtvar = 5;
  unsigned short ushrtvar = 6;
  unsigned int uintvar = 7;
  char* cpvar = nullptr;
  QORRti::DtString strvar{"initial"};

  void registerIn(QORRti::DtWixEnvironment& env) {
    env.registerVar("intvar", &intvar);
    env.registerVar("dblvar", &dblvar);
    env.registerVar("fltvar", &fltvar);
    env.registerVar("lngvar", &lngvar);
    env.registerVar("ulngvar", &ulngvar);
    env.registerVar("shrtvar", &shrtvar);
    env.registerVar("ushrtvar", &ushrtvar);
    env.registerVar("uintvar", &uintvar);
    env.registerVar("cpvar", &cpvar);
    env.registerVar("strvar", &strvar);
  }

  // Touches every native value, so that a variable left pointing at freed text is caught here.
  std::size_t touch() const {
    std::size_t n = strvar.length();
    if (cpvar != nullptr) n += std::strlen(cpvar);
    return n + static_cast<std::size_t>(intvar + shrtvar + ushrtvar + uintvar + lngvar + ulngvar) +
           static_cast<std::size_t>(dblvar != fltvar);
  }
};

char theInitialText[] = "native";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::vector<std::string> loads = qorfuzz::splitAtNul(data, size, 4);
  NativeVariables natives;
  natives.cpvar = theInitialText;
  QORRti::DtWixEnvironment env;
  env.setRestricted(true);
  natives.registerIn(env);
  volatile std::size_t sink = 0;
  for (std::string& text : loads) {
    try {
      env.loadLispFileOrExpr(&text[0], 0);
    } catch (QORRti::DtException const&) {
      // A refused text is a clear error: what is checked is that nothing else happens.
    }
    sink = sink + natives.touch();
  }
  return 0;
}
