#include "ridConfigInfoMgr.h"

#include "userFileMode.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUserMessage.h>
#include <QOR/rtisupport/scopedNotifyLevelChange.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>

using QORRti::DtFilename;
using QORRti::DtString;

namespace {

DtString const theWixExtension(".wix");

// Collects what this thread prints on a notify stream while it is attached: the restricted loader reports the
// faults of a text there and nowhere else.
class DtThreadTextCollector : public QORRti::DtPrinter {
 public:
  explicit DtThreadTextCollector(std::initializer_list<QORRti::DtOutputStream*> streams) : myStreams(streams) {
    for (QORRti::DtOutputStream* s : myStreams) s->attachPrinter(this);
  }
  ~DtThreadTextCollector() override {
    for (QORRti::DtOutputStream* s : myStreams) s->detachPrinter(this);
  }
  void write(std::string const& text, int, bool) override {
    if (std::this_thread::get_id() == myThread) myText += text;
  }
  std::string const& text() const { return myText; }

 private:
  std::vector<QORRti::DtOutputStream*> myStreams;
  std::thread::id const myThread = std::this_thread::get_id();
  std::string myText;
};

bool writeAll(int fd, char const* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool DtAssistantRidConfigInfoMgr::RidConfigurationStruct::operator<(RidConfigurationStruct const& other) const {
  if (preconfigured != other.preconfigured) return preconfigured;
  return std::strcmp(name.c_str(), other.name.c_str()) < 0;
}

DtAssistantRidConfigInfoMgr::DtAssistantRidConfigInfoMgr(std::shared_ptr<DtStewardServer> server,
                                                         std::shared_ptr<DtStewardPeer> peer,
                                                         DtAssistantSignalRouter& router, DtFilename const& configDir)
    : DtAssistantMgr(std::move(server), std::move(peer), router), myConfigDir(configDir) {}

DtAssistantRidConfigInfoMgr::~DtAssistantRidConfigInfoMgr() { myConfigurations.clear(); }

void DtAssistantRidConfigInfoMgr::initialize() { refreshRidList(); }

void DtAssistantRidConfigInfoMgr::refreshRidList() {
  myConfigurations.clear();
  // Building the sets applies the environment's settings, which may contradict each other: the user's own sets are
  // listed all the same.
  try {
    for (auto const& entry : DtRIDParameters::preconfiguredRids()) {
      RidConfigurationStruct s;
      s.preconfigured = true;
      s.name = entry.first;
      myConfigurations.push_back(s);
    }
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "The preconfigured RID configurations are not available: " << QORRti::DtUserMessage(e).c_str()
                   << std::endl;
  }
  populateUserRids();
}

std::vector<DtAssistantRidConfigInfoMgr::RidConfigurationStruct> const&
DtAssistantRidConfigInfoMgr::ridConfigurations() const {
  return myConfigurations;
}

DtFilename DtAssistantRidConfigInfoMgr::ridConfigPath(DtString const& name) const {
  DtString folder = myConfigDir + "/RIDs/";
  if (name.isEmpty()) return DtFilename(folder);
  return DtFilename(folder + name + theWixExtension);
}

void DtAssistantRidConfigInfoMgr::populateUserRids() {
  DtString const folder = myConfigDir + "/RIDs/";
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  std::vector<DtString> names;
  for (DtFilename const& entry : QORRti::DtGetFileListFromDirectory(folder)) {
    int dot = entry.findLastChar('.');
    if (dot < 0 || std::strcmp(entry.c_str() + dot, theWixExtension.c_str()) != 0) continue;
    names.push_back(entry);
  }
  for (DtString const& file : names) {
    RidConfigurationStruct s;
    s.preconfigured = false;
    s.fileName = file;
    s.name = DtString(file.c_str(), file.length() - 4);
    // The file ".wix" has the empty name, which no operation takes: listed, it could be neither loaded (the
    // defaults would stand in for its values), renamed nor deleted.
    if (nameProblem(s.name).isEmpty()) myConfigurations.push_back(s);
  }
}

QString DtAssistantRidConfigInfoMgr::nameProblem(DtString const& name) {
  if (name.isEmpty()) return tr("A RID configuration needs a name.");
  if (name.findChar('/') >= 0) return tr("A RID configuration name may not contain \"/\": '%1'").arg(QString::fromLatin1(name.c_str()));
  return QString();
}

// A name with "/" would put the file outside the RIDs folder (or into a folder below it); such a name, like the
// empty one, designates no configuration, and the operation says so through its result alone.
bool DtAssistantRidConfigInfoMgr::refuseName(DtString const& name) {
  myLastError = nameProblem(name);
  return !myLastError.isEmpty();
}

DtRIDParameters DtAssistantRidConfigInfoMgr::loadRidConfiguration(DtString const& name, bool preconfigured,
                                                                  bool* ok) const {
  if (ok) *ok = false;
  if (name.isEmpty()) return DtRIDParameters();
  if (preconfigured) {
    DtRIDParameters const* set = DtRIDParameters::preconfiguredRid(name);
    if (!set) return DtRIDParameters();
    if (ok) *ok = true;
    return DtRIDParameters(*set);
  }
  if (!nameProblem(name).isEmpty()) return DtRIDParameters();
  DtFilename const path = ridConfigPath(name);
  try {
    DtRIDParameters loaded(path);
    if (ok) *ok = true;
    return loaded;
  } catch (QORRti::DtTemplatedException<1> const&) {
    QORRti::DtWarn << "Error loading RID from: " << path.c_str() << std::endl;
  }
  return DtRIDParameters();
}

bool DtAssistantRidConfigInfoMgr::saveConfiguration(DtString const& name, DtRIDParameters const& parameters) {
  if (refuseName(name)) return false;
  DtString const folder = myConfigDir + "/RIDs";
  QORRti::DtMakeDirectory(DtFilename(myConfigDir));
  // Failing here shows in the write.
  ::mkdir(folder.c_str(), 0750);
  // A folder others may write lets another user put RID text there that this user's programs then evaluate with
  // every built-in, commands included (input handled unsafely): it is closed to them first.
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 022) != 0)
    ::chmod(folder.c_str(), st.st_mode & 0755 & ~022);
  DtFilename const path = ridConfigPath(name);
  bool const written = writeRid(path, parameters);
  if (!written) QORRti::DtWarn << "Error saving RID configuration: " << path.c_str() << std::endl;
  return written;
}

bool DtAssistantRidConfigInfoMgr::checkRidText(DtString const& lispText, QString& errors) {
  errors.clear();
  std::string reported;
  {
    // The loader's reports are warnings: they must reach the collector whatever the user's notify level.
    DtScopedNotifyLevelChange level(std::max(QORRti::DtLoadNotifyLevel(), 1));
    DtThreadTextCollector collector({&QORRti::DtFatal, &QORRti::DtWarn});
    DtRIDParameters evaluated;
    evaluated.applySpecifiedRidParameters(lispText);
    reported = collector.text();
  }
  errors = QString::fromLatin1(reported.c_str()).trimmed();
  return errors.isEmpty();
}

bool DtAssistantRidConfigInfoMgr::saveConfiguration(DtString const& name, DtString const& lispText) {
  if (refuseName(name)) return false;
  // The text is evaluated by the restricted loader, which skips, with a report, every form it does not take: saved
  // regardless, the set would silently lack those settings and the launch would run with other parameters than the
  // connection's (lost data), so a text the loader reports on is refused.
  QString errors;
  if (!checkRidText(lispText, errors)) {
    myLastError = tr("The RID text for '%1' was refused:\n%2").arg(QString::fromLatin1(name.c_str()), errors);
    QORRti::DtWarn << "RID text not saved: " << myLastError.toLatin1().constData() << std::endl;
    return false;
  }
  DtRIDParameters parameters(lispText);
  return saveConfiguration(name, parameters);
}

bool DtAssistantRidConfigInfoMgr::renameConfiguration(DtString const& oldName, DtString const& newName) {
  if (refuseName(oldName) || refuseName(newName)) return false;
  DtFilename const from = ridConfigPath(oldName);
  DtFilename const to = ridConfigPath(newName);
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    myLastError = tr("The RID configuration '%1' could not be renamed to '%2': %3")
                      .arg(QString::fromLatin1(oldName.c_str()), QString::fromLatin1(newName.c_str()),
                           QString::fromLocal8Bit(std::strerror(errno)));
    QORRti::DtWarn << "Error while renaming RID configuration '" << oldName.c_str() << "' to '" << newName.c_str()
                   << "':" << std::endl
                   << "\tSource file:      " << from.c_str() << std::endl
                   << "\tDestination file: " << to.c_str() << std::endl;
    return false;
  }
  return true;
}

bool DtAssistantRidConfigInfoMgr::deleteConfiguration(DtString const& name) {
  if (refuseName(name)) return false;
  return std::remove(ridConfigPath(name).c_str()) == 0;
}

// The text goes to a private temporary file beside the target, which then replaces the target in one rename: a
// reader never sees half a file, and a failed write leaves the old configuration in place.
bool DtAssistantRidConfigInfoMgr::writeRid(DtString const& path, DtRIDParameters const& parameters) {
  std::string temporary = std::string(path.c_str()) + ".XXXXXX";
  int fd = ::mkstemp(&temporary[0]);
  if (fd < 0) {
    myLastError = tr("Error opening file (%1) for writing.").arg(QString::fromLocal8Bit(path.c_str()));
    QORRti::DtWarn << "Error opening file (" << path.c_str() << ") for writing." << std::endl;
    return false;
  }
  // The file gets the rights an ordinary new file of the user gets, not mkstemp's owner-only ones.
  ::fchmod(fd, 0666 & ~DtFileCreationMask());
  DtString text;
  parameters.toLispString(text, true);
  // The object limit is bound without a parameter record, so the writer leaves it out: without this form a saved
  // set would come back with the default limit.
  text += "(setqb ";
  text += DtRIDParameters::theMaxObjectsPerFederateRidName;
  text += " ";
  text += DtString(parameters.maxObjectsPerFederate());
  text += ")\n";
  QORRti::DtDebug << "Saving RID to: " << path.c_str() << std::endl << text.c_str() << std::endl;
  bool ok = writeAll(fd, text.c_str(), static_cast<size_t>(text.length()));
  int const writeError = ok ? 0 : errno;
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(temporary.c_str());
    myLastError = tr("Error while saving RID: %1").arg(writeError ? writeError : errno);
    QORRti::DtWarn << "Error while saving RID: " << (writeError ? writeError : errno) << std::endl;
    return false;
  }
  myLastError.clear();
  return true;
}
