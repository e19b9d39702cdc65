#include <QOR/assistant/assistantPorts.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstdlib>

namespace {

// The value of the variable when it names a usable port; otherwise the fallback.
int portFrom(char const* variable, int fallback) {
  char const* text = std::getenv(variable);
  if (!text) return fallback;
  QORRti::DtDebug << "Found environment variable " << variable << " = " << text << "\n";
  int value = static_cast<int>(std::strtoul(text, nullptr, 0));
  return value > 0 && value <= 65535 ? value : fallback;
}

}  // namespace

void determineClientAndServerPorts(int& serverPort, int& clientPort) {
  serverPort = portFrom("RTI_ASSISTANT_PORT", 6003);
  clientPort = portFrom("RTI_ASSISTANT_CLIENT_PORT", serverPort);
}
