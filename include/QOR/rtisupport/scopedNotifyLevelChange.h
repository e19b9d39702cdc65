#pragma once

namespace QORRti {
class DtMutex;
}

// Changes the process-wide notify level for a scope; scopes of different threads are serialised.
class DtScopedNotifyLevelChange {
 public:
  explicit DtScopedNotifyLevelChange(int level);
  ~DtScopedNotifyLevelChange();
  DtScopedNotifyLevelChange(DtScopedNotifyLevelChange const&) = delete;
  DtScopedNotifyLevelChange& operator=(DtScopedNotifyLevelChange const&) = delete;
  void changeNotifyLevel(int level);
  void restoreNotifyLevel();

 private:
  // One recursive mutex for every scope, so that a thread may nest scopes.
  static QORRti::DtMutex theMutex;
  int mySaved;
};
