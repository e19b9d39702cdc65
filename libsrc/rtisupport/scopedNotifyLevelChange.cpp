#include <QOR/qzutil/qzMutex.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/scopedNotifyLevelChange.h>

QORRti::DtMutex DtScopedNotifyLevelChange::theMutex;

// The streams of other threads read the level without the scope's mutex: it is stored atomically.
DtScopedNotifyLevelChange::DtScopedNotifyLevelChange(int level) {
  theMutex.lock();
  mySaved = QORRti::DtLoadNotifyLevel();
  QORRti::DtStoreNotifyLevel(level);
}

DtScopedNotifyLevelChange::~DtScopedNotifyLevelChange() {
  QORRti::DtStoreNotifyLevel(mySaved);
  theMutex.unlock();
}

void DtScopedNotifyLevelChange::changeNotifyLevel(int level) { QORRti::DtStoreNotifyLevel(level); }

void DtScopedNotifyLevelChange::restoreNotifyLevel() { QORRti::DtStoreNotifyLevel(mySaved); }
