/*
 * Bundles a component's identity, process details, logging settings and RTI status behind plain
 * getters and setters that check nothing. The setters emit no signal and do not touch other
 * fields, so whoever changes a record must announce the change and keep related fields, such as
 * the joined flag and the connection, in step. Connection and configuration are held through
 * shared pointers to const objects, so replacing one here leaves other copies of the record as
 * they were.
 */
#pragma once

// One RTI component connected to this host's assistant server, as the component registry records it. A plain value:
// copies share the connection and configuration the component uses.

#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/assistant/assistantConnectionConfigurationInfo.h>
#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/qzutil/qzString.h>

#include <memory>

class DtAssistantComponentInfo {
 public:
  using ConnPtr = std::shared_ptr<DtRtiConnectionInfo const>;
  using ConfigPtr = std::shared_ptr<DtRtiConnectionConfigurationInfo const>;

  int compId() const { return myCompId; }
  void setCompId(int id) { myCompId = id; }
  QORRti::DtString name() const { return myName; }
  void setName(QORRti::DtString const& name) { myName = name; }
  QORRti::DtString processName() const { return myProcessName; }
  void setProcessName(QORRti::DtString const& name) { myProcessName = name; }
  QORRti::DtString processId() const { return myProcessId; }
  void setProcessId(QORRti::DtString const& id) { myProcessId = id; }
  QORRti::DtString cmndArgs() const { return myCmndArgs; }
  void setCmndArgs(QORRti::DtString const& args) { myCmndArgs = args; }
  DtAssistantComponentType compType() const { return myCompType; }
  void setCompType(DtAssistantComponentType type) { myCompType = type; }
  // Stored as a filename but handed out as a plain string; an empty result means no log file has
  // been recorded.
  QORRti::DtString logFileName() const { return QORRti::DtString(myLogFileName.c_str()); }
  void setLogFileName(QORRti::DtString const& name) { myLogFileName = QORRti::DtFilename(name); }
  QORRti::DtNotifyLevelType notifyLevel() const { return myNotifyLevel; }
  void setNotifyLevel(QORRti::DtNotifyLevelType level) { myNotifyLevel = level; }
  ConnPtr connUsed() const { return myConnUsed; }
  void setConnUsed(ConnPtr conn) { myConnUsed = std::move(conn); }
  ConfigPtr configUsed() const { return myConfigUsed; }
  void setConfigUsed(ConfigPtr config) { myConfigUsed = std::move(config); }
  bool acceptDisplayCmds() const { return myAcceptDisplayCmds; }
  void setAcceptDisplayCmds(bool on) { myAcceptDisplayCmds = on; }
  bool isJoined() const { return myIsJoined; }
  void setIsJoined(bool on) { myIsJoined = on; }
  bool hasDorazad() const { return myHasDorazad; }
  void setHasDorazad(bool on) { myHasDorazad = on; }
  bool isNetStatsEnabled() const { return myIsNetStatsEnabled; }
  void setIsNetStatsEnabled(bool on) { myIsNetStatsEnabled = on; }

 private:
  // Stays -1 until an id is set.
  int myCompId = -1;
  QORRti::DtString myName;
  QORRti::DtString myProcessName;
  QORRti::DtString myProcessId;
  QORRti::DtString myCmndArgs;
  DtAssistantComponentType myCompType = AssistantNoComponentType;
  QORRti::DtFilename myLogFileName;
  QORRti::DtNotifyLevelType myNotifyLevel = 0;
  // Null means no RTI connection is recorded. The component manager uses this pointer itself as
  // the connected flag, so there is no separate boolean.
  ConnPtr myConnUsed;
  ConfigPtr myConfigUsed;
  // The component manager replaces this default with the result of its display comparison when it
  // creates a record.
  bool myAcceptDisplayCmds = true;
  bool myIsJoined = false;
  bool myHasDorazad = false;
  bool myIsNetStatsEnabled = false;
};
