#include <QOR/qzutil/qzMutex.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/scopedNotifyLevelChange.h>

namespace {
QORRti::DtMutex& notifyScopeMutex() {
  static QORRti::DtMutex mutex;
  return mutex;
}
}  // namespace

DtScopedNotifyLevelChange::DtScopedNotifyLevelChange(int level) {
  notifyScopeMutex().lock();
  mySaved = QORRti::DtNotifyLevel;
  QORRti::DtNotifyLevel = level;
}

DtScopedNotifyLevelChange::~DtScopedNotifyLevelChange() {
  QORRti::DtNotifyLevel = mySaved;
  notifyScopeMutex().unlock();
}

void DtScopedNotifyLevelChange::changeNotifyLevel(int level) { QORRti::DtNotifyLevel = level; }

void DtScopedNotifyLevelChange::restoreNotifyLevel() { QORRti::DtNotifyLevel = mySaved; }
