#pragma once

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
  int mySaved;
};
