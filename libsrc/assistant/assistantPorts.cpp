/*
 * Works out from the environment which ports the assistant uses and where its configuration
 * directory lies. A port variable that is unset or out of range gives way to a fallback, and the
 * directory ends in a shortened form of the build version.
 */
#include <QOR/assistant/assistantPorts.h>
#include <QOR/qzutil/qzPrint.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

char const* const theBuildVersion = "4.6.1";

// The value of the variable when, converted as strtoul with base 0 and taken as a signed 32-bit number, it lies
// in 1-65535; otherwise the fallback.
int portFrom(char const* variable, int fallback) {
  char const* text = std::getenv(variable);
  if (!text) return fallback;
  QORRti::DtDebug << "Found environment variable " << variable << " = " << text << "\n";
  int value = static_cast<int>(static_cast<std::int32_t>(std::strtoul(text, nullptr, 0)));
  // Text without a leading number converts to 0 and so takes the fallback, as does "70000";
  // "0x1773" gives 6003.
  return value > 0 && value <= 65535 ? value : fallback;
}

}  // namespace

void determineClientAndServerPorts(int& serverPort, int& clientPort) {
  serverPort = portFrom("RTI_ASSISTANT_PORT", 6003);
  // The server port must be known first, as it is the fallback here: with only RTI_ASSISTANT_PORT
  // set to 7000, both ports become 7000.
  clientPort = portFrom("RTI_ASSISTANT_CLIENT_PORT", serverPort);
}

QORRti::DtString DtAssistantConfigDirComponent(QORRti::DtString version) {
  if (version.length() > 0) {
    char last = version.c_str()[version.length() - 1];
    if (!std::isdigit(static_cast<unsigned char>(last))) version.snipBack(last);
  }
  int dots = 0;
  for (char const* p = version.c_str(); *p; ++p) dots += *p == '.';
  // "4.6.1" has two dots and takes the first branch; with any other number of dots a version is
  // shortened here only if it holds a '-'.
  if (dots == 2)
    version.snipBack('.');
  else if (std::strchr(version.c_str(), '-'))
    version.snipBack('-');
  return version;
}

QORRti::DtFilename assistantConfigDir() {
  QORRti::DtFilename dir;
  if (char const* home = std::getenv("RTI_ASSISTANT_HOME")) {
    QORRti::DtDebug << "Found environment variable RTI_ASSISTANT_HOME = " << home << "\n";
    dir = QORRti::DtString(home);
  } else {
    dir = QORRti::DtGetQorUserConfigurationDirectory() + "/RTI/";
  }
  dir.append(QORRti::DtFilename(DtAssistantConfigDirComponent(theBuildVersion)));
  return dir;
}
