#include <QOR/qzutil/qzMutex.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/scopedNotifyLevelChange.h>

namespace {
QORRti::DtMutex& notifyScopeMutex() {
  static QORRti::DtMutex mutex;
  return mutex;
}
}  // namespace

// The streams of other threads read the level without the scope's mutex: it is stored atomically.
DtScopedNotifyLevelChange::DtScopedNotifyLevelChange(int level) {
  notifyScopeMutex().lock();
  mySaved = QORRti::DtLoadNotifyLevel();
  QORRti::DtStoreNotifyLevel(level);
}

DtScopedNotifyLevelChange::~DtScopedNotifyLevelChange() {
  QORRti::DtStoreNotifyLevel(mySaved);
  notifyScopeMutex().unlock();
}

void DtScopedNotifyLevelChange::changeNotifyLevel(int level) { QORRti::DtStoreNotifyLevel(level); }

void DtScopedNotifyLevelChange::restoreNotifyLevel() { QORRti::DtStoreNotifyLevel(mySaved); }
