#include <QOR/assistant/assistantPorts.h>
#include <QOR/qzutil/qzPrint.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

char const* const theBuildVersion = "4.6.1";

// The value of the variable when it names a usable port; otherwise the fallback. The whole converted value must
// lie in 1-65535: a number that would only fit after dropping high bits is not taken.
int portFrom(char const* variable, int fallback) {
  char const* text = std::getenv(variable);
  if (!text) return fallback;
  QORRti::DtDebug << "Found environment variable " << variable << " = " << text << "\n";
  errno = 0;
  unsigned long value = std::strtoul(text, nullptr, 0);
  if (errno != 0) return fallback;
  return value > 0 && value <= 65535 ? static_cast<int>(value) : fallback;
}

// Stands in for the home of a user the user database gives none: a directory of this process's own below the
// temporary directory, made once, readable by the owner only (mkdtemp), so the settings never land below the
// file-system root nor in a place another user chose. Without one, a path below /dev/null, under which nothing
// can be made, so that the settings are not kept at all.
QORRti::DtString privateStandInHome() {
  static std::once_flag once;
  static std::string made;
  std::call_once(once, [] {
    std::vector<char> pattern;
    std::string text = "/tmp/qor-assistant-XXXXXX";
    pattern.assign(text.begin(), text.end());
    pattern.push_back('\0');
    if (::mkdtemp(pattern.data()) != nullptr) {
      made = pattern.data();
      QORRti::DtWarn << "No home directory found: the assistant keeps its settings in " << made.c_str() << "\n";
    } else {
      made = "/dev/null";
      QORRti::DtWarn << "No home directory found and no private temporary directory could be made: the assistant "
                        "keeps no settings.\n";
    }
  });
  return QORRti::DtString(made.c_str());
}

}  // namespace

void determineClientAndServerPorts(int& serverPort, int& clientPort) {
  serverPort = portFrom("RTI_ASSISTANT_PORT", 6003);
  clientPort = portFrom("RTI_ASSISTANT_CLIENT_PORT", serverPort);
}

QORRti::DtString DtAssistantConfigDirComponent(QORRti::DtString version) {
  if (version.length() > 0) {
    char last = version.c_str()[version.length() - 1];
    if (!std::isdigit(static_cast<unsigned char>(last))) version.snipBack(last);
  }
  int dots = 0;
  for (char const* p = version.c_str(); *p; ++p) dots += *p == '.';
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
  } else if (QORRti::DtString(QORRti::DtGetUserHomeDirectory()).length() > 0) {
    dir = QORRti::DtGetQorUserConfigurationDirectory() + "/RTI/";
  } else {
    dir = privateStandInHome() + "/.qor/RTI/";
  }
  dir.append(QORRti::DtFilename(DtAssistantConfigDirComponent(theBuildVersion)));
  return dir;
}
