/*
 * Keeps the application's preferences as typed values over a document of text entries. A table
 * gives each key its name, type, default and description, and a macro generates a getter and
 * setter pair per key on top of shared helpers. A getter goes through stored, which finds the
 * entry and converts its text; when there is no entry, the getter calls the setter with the
 * default, which creates it. Setters change the document and raise myNeedsUpdate, and the file
 * changes only through writeToFile. Before the base class gets the file name, checkedFile moves an
 * unusable file out of the way.
 */
#include "assistantConfig.h"

#include "userFileMode.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/wix/envReaderWriter.h>
#include <QOR/wix/envValue.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

using QORRti::DtFilename;
using QORRti::DtString;

// Indexed by Key, so the rows must stand in the order of the enum; nothing checks this. A missing
// row would leave a zeroed one with a null name at the end. Defaults are held as double for all
// three types and converted by the getters, so a Boolean default is 0 or 1.
DtAssistantConfig::KeyInfo const DtAssistantConfig::theKeys[NumKeys] = {
    {"logUpdateInterval", Unsigned, 400, "The interval, in msec, at which a log display will be refreshed."},
    {"keepAlive", Boolean, 1, "Determines whether the Assistant will be kept alive after all components disconnect."},
    {"sendForeignQuery", Boolean, 1,
     "Determines whether the Assistant will send queries to Foreign Assistants at start up."},
    {"latencyTestInteractionPeriod", Unsigned, 100,
     "The period, in ms, between the sending of interactions in a latency test."},
    {"latencyTestNumInteractions", Unsigned, 5, "The number of interactions to send in a latency test."},
    {"latencyTestPayloadBytes", Unsigned, 0, "The number of bytes in an interaction payload for a latency test."},
    {"popupsAsNotifications", Boolean, 0, "Determines whether popups should be displayed as notifications."},
    {"enableNotifications", Boolean, 1, "Determines whether notifications are enabled."},
    {"lightweightConnectionMemoryPeriod", Unsigned, 120,
     "Determines the persistence, in seconds, of valid connections once they become invalid."},
    {"assistantUpdateInterval", Unsigned, 10,
     "Determines the interval, in seconds, at which this assistant requests updates from remote assistants."},
    {"lrcNetStatsUpdateInterval", Unsigned, 4,
     "Determines the interval, in seconds, at which this assistant requests NetStats updates from federate LRCs."},
    {"defunctFederateRemovalTime", Float, -1.0,
     "Determines the persistence, in seconds, of defunct federates in the dorazad viewer."},
    {"showDorazadStartupPrompt", Boolean, 1,
     "Determines whether the user should be shown a prompt when an dorazad is started."},
    {"acceptRemoteCommands", Boolean, 1,
     "Determines whether the Steward accepts commands from remote Assistants (e.g. starting an dorazad)."},
    {"assistantPersistent", Boolean, 1,
     "Determines whether the Steward is persistent across logins (i.e. if the Assistant is running at logout it will "
     "be restarted at login."},
    {"warningTickInterval", Float, -1.0, "Used to check if federates are ticking enough."},
    {"displayRemoteNotifications", Boolean, 0,
     "Determines whether the Steward will display the notifications of other Assistants on the network"},
    {"displayFederationColors", Boolean, 1,
     "Determines whether the Steward Federations View will display the a color indicating the federation of each "
     "federate"},
    {"federateIdentifier", Unsigned, 0,
     "Determines the text used to identify federates on the Federations View. 0 = Federate Type, 1 = Federate Name, "
     "2 = Process Name"},
};

namespace {

// Renames the file by adding a suffix, for example steward.xml to steward.xml.bad. A file already
// at that name is replaced, so only the latest one set aside is kept.
void setAside(DtFilename const& file, char const* why) {
  std::string aside = std::string(file.c_str()) + ".bad";
  QORRti::DtWarn << "The preferences file " << file << " " << why << "; it was moved to " << aside.c_str()
                 << " and the default preferences are used.\n";
  ::rename(file.c_str(), aside.c_str());
}

// A file too large to be preferences, or one the reader cannot take, is moved aside (never lost) before the store
// starts from the defaults: the reader's exception would end the steward's start-up. Returns the file name to read.
DtFilename checkedFile(DtFilename const& file) {
  struct stat st {};
  // A missing or empty file is no error: there is nothing worth keeping, so it is neither read
  // here nor moved.
  if (::stat(file.c_str(), &st) != 0 || st.st_size == 0) return file;
  // The limit is 1048576 bytes: a file of exactly that size is still read, one byte more is set
  // aside. stat follows links, so a link to a plain file passes the type test.
  if (st.st_size > DtAssistantConfig::theMaxFileSize || !S_ISREG(st.st_mode)) {
    setAside(file, "is too large or no plain file");
    return file;
  }
  // Starts as false, so a reader that returns without setting it counts as a failure.
  bool ok = false;
  try {
    // A trial read with a temporary reader; what it parsed is dropped and only the verdict is
    // used.
    QORRti::DtEnvXMLReader(false).readFile(file, ok);
  } catch (QORRti::DtException const&) {
    ok = false;
  }
  if (!ok) setAside(file, "could not be read");
  return file;
}

}  // namespace

// checkedFile runs while the base class argument is evaluated, hence before the base constructor
// sees the name.
DtAssistantConfig::DtAssistantConfig(DtFilename const& fileName) : DtBaseConfig(checkedFile(fileName)) {
  if (!fileName.exists()) QORRti::DtInfo << "Configuration file does not yet exist, using default values.\n";
}

DtAssistantConfig::~DtAssistantConfig() = default;

// Fills a temporary file first and renames it over the target as the last step, so a failure on
// the way leaves the previous preferences in place.
void DtAssistantConfig::writeToFile(DtFilename const& fileName) {
  std::string target = fileName.c_str();
  // mkstemp requires the six X at the end and replaces them in the string itself. Keeping the
  // temporary file in the target's directory keeps both on one file system, which rename needs.
  std::string temp = target + ".XXXXXX";
  // A name without a directory part gives an empty directory, and then nothing is created.
  DtFilename dir = DtFilename::stripFilename(fileName);
  if (!dir.isEmpty() && !dir.exists()) QORRti::DtMakeDirectory(dir);
  int fd = ::mkstemp(&temp[0]);
  if (fd < 0) {
    QORRti::DtWarn << "Cannot write the preferences file " << fileName << "\n";
    return;
  }
  ::close(fd);
  // The base class opens the file by name, so the descriptor from mkstemp was closed before; it
  // served only to reserve a unique name.
  DtBaseConfig::writeToFile(DtFilename(temp.c_str()));
  struct stat st {};
  // The base write reports nothing here, so an empty or vanished file is taken as its failure.
  // mkstemp creates the file for its owner alone, so the mode chosen for the target is set before
  // the rename and the target never appears with the temporary one. If any step fails, the
  // temporary file is removed.
  if (::stat(temp.c_str(), &st) != 0 || st.st_size == 0 || ::chmod(temp.c_str(), DtUserFileMode(target)) != 0 ||
      ::rename(temp.c_str(), target.c_str()) != 0) {
    QORRti::DtWarn << "Cannot write the preferences file " << fileName << "\n";
    ::unlink(temp.c_str());
  }
}

DtString DtAssistantConfig::format(Type type, double value) {
  char text[64];
  switch (type) {
    case Unsigned:
      // The value must lie in the range of unsigned int, since converting any other double is
      // undefined. The unsigned setters guarantee this by their parameter type.
      std::snprintf(text, sizeof text, "%u", static_cast<unsigned int>(value));
      break;
    case Boolean:
      std::snprintf(text, sizeof text, "%d", value != 0 ? 1 : 0);
      break;
    case Float:
      // Thirteen significant digits are more than the nine a float needs to survive the trip
      // through text: 0.1f is written as 0.1000000014901 and reads back as the same float, while
      // -1 is written as "-1".
      std::snprintf(text, sizeof text, "%.13g", value);
      break;
  }
  return DtString(text);
}

bool DtAssistantConfig::stored(Key key, double& value) {
  // The entry is looked up once and its pointer kept. A key without an entry stays null, so it is
  // looked up again on the next call.
  if (!myValues[key]) myValues[key] = getParam(theKeys[key].name);
  if (!myValues[key]) return false;
  // Only the entry is cached, not its converted value, so text changed in the document shows at
  // the next read.
  DtString text = myValues[key]->value();
  switch (theKeys[key].type) {
    case Unsigned: {
      bool ok = false;
      unsigned int v = text.toUInt(&ok);
      value = ok ? v : 0;  // text that does not convert, a value out of range included, reads 0
      break;
    }
    case Boolean:
      value = text.toBoolean() ? 1 : 0;
      break;
    case Float: {
      bool ok = false;
      float v = text.toFloat(&ok);
      value = ok ? v : 0;
      break;
    }
  }
  // True means that an entry exists, not that its text made sense: "abc" under logUpdateInterval
  // reads as 0, not as the default 400, and the entry is left as it is.
  return true;
}

// The setter is called through a member pointer, which still dispatches virtually, so a subclass's
// override also receives the default. A first read of logUpdateInterval without an entry therefore
// stores 400, raises myNeedsUpdate and returns 400.
unsigned int DtAssistantConfig::getUnsigned(Key key, void (DtAssistantConfig::*setter)(unsigned int)) {
  double value = 0;
  if (stored(key, value)) return static_cast<unsigned int>(value);
  auto fallback = static_cast<unsigned int>(theKeys[key].defaultValue);
  (this->*setter)(fallback);
  return fallback;
}

// Works like getUnsigned; any nonzero default counts as true.
bool DtAssistantConfig::getBoolean(Key key, void (DtAssistantConfig::*setter)(bool)) {
  double value = 0;
  if (stored(key, value)) return value != 0;
  bool fallback = theKeys[key].defaultValue != 0;
  (this->*setter)(fallback);
  return fallback;
}

// The defaults of -1 pass through float and double unchanged.
float DtAssistantConfig::getFloat(Key key, void (DtAssistantConfig::*setter)(float)) {
  double value = 0;
  if (stored(key, value)) return static_cast<float>(value);
  auto fallback = static_cast<float>(theKeys[key].defaultValue);
  (this->*setter)(fallback);
  return fallback;
}

// An equal value returns early, so neither the document nor the update flag is touched. The
// comparison needs an entry already held in myValues: a key not yet looked up or set through this
// object is written without comparing.
void DtAssistantConfig::set(Key key, double value) {
  double current = 0;
  // NaN differs from everything, itself included.
  if (myValues[key] && stored(key, current) && current == value) return;
  // Keeps the entry that setParam returns, so the next read finds it without a lookup.
  myValues[key] = setParam(theKeys[key].name, format(theKeys[key].type, value), theKeys[key].description);
  myNeedsUpdate = true;
}

// Kind picks the helper by name, so Unsigned gives getUnsigned, and Type must be that helper's
// value type or the setter pointer will not compile. Kind must also agree with the type in the
// key's table row, which the compiler does not check.
#define QOR_CONFIG_KEY(Getter, Setter, KeyName, Type, Kind)                                          \
  Type DtAssistantConfig::Getter() { return get##Kind(KeyName, &DtAssistantConfig::Setter); }         \
  void DtAssistantConfig::Setter(Type value) { set(KeyName, static_cast<double>(value)); }

// A new preference needs an enumerator before NumKeys, a table row at the same position, the two
// declarations in the header and a line here. Method names may differ from the names in the file:
// displayPopupsAsNotifications is stored as popupsAsNotifications.
QOR_CONFIG_KEY(logUpdateInterval, setLogUpdateInterval, LogUpdateInterval, unsigned int, Unsigned)
QOR_CONFIG_KEY(keepAlive, setKeepAlive, KeepAlive, bool, Boolean)
QOR_CONFIG_KEY(sendForeignQuery, setSendForeignQuery, SendForeignQuery, bool, Boolean)
QOR_CONFIG_KEY(latencyTestInteractionPeriodMs, setLatencyTestInteractionPeriodMs, LatencyTestInteractionPeriod,
               unsigned int, Unsigned)
QOR_CONFIG_KEY(latencyTestNumInteractions, setLatencyTestNumInteractions, LatencyTestNumInteractions, unsigned int,
               Unsigned)
QOR_CONFIG_KEY(latencyTestPayloadBytes, setLatencyTestPayloadBytes, LatencyTestPayloadBytes, unsigned int, Unsigned)
QOR_CONFIG_KEY(displayPopupsAsNotifications, setDisplayPopupsAsNotifications, PopupsAsNotifications, bool, Boolean)
QOR_CONFIG_KEY(enableNotifications, setEnableNotifications, EnableNotifications, bool, Boolean)
QOR_CONFIG_KEY(lightweightMemorySec, setLightweightMemorySec, LightweightConnectionMemoryPeriod, unsigned int,
               Unsigned)
QOR_CONFIG_KEY(assistantUpdateIntervalSec, setAssistantUpdateIntervalSec, AssistantUpdateInterval, unsigned int,
               Unsigned)
QOR_CONFIG_KEY(lrcNetStatsUpdateIntervalSec, setLrcNetStatsUpdateIntervalSec, LrcNetStatsUpdateInterval,
               unsigned int, Unsigned)
QOR_CONFIG_KEY(defunctFederateRemovalTimeSec, setDefunctFederateRemovalTimeSec, DefunctFederateRemovalTime, float,
               Float)
QOR_CONFIG_KEY(showDorazadStartupPrompt, setShowDorazadStartupPrompt, ShowDorazadStartupPrompt, bool, Boolean)
QOR_CONFIG_KEY(acceptRemoteCommands, setAcceptRemoteCommands, AcceptRemoteCommands, bool, Boolean)
QOR_CONFIG_KEY(assistantPersistent, setAssistantPersistent, AssistantPersistent, bool, Boolean)
QOR_CONFIG_KEY(warningTickInterval, setWarningTickInterval, WarningTickInterval, float, Float)
QOR_CONFIG_KEY(displayRemoteNotifications, setDisplayRemoteNotifications, DisplayRemoteNotifications, bool, Boolean)
QOR_CONFIG_KEY(displayFederationColors, setDisplayFederationColors, DisplayFederationColors, bool, Boolean)
QOR_CONFIG_KEY(federateIdentifier, setFederateIdentifier, FederateIdentifier, unsigned int, Unsigned)
