#pragma once

// A console window for every local RTI component (federate, dorazad, forwarder) that writes a log file: the window
// follows the file the component reports, and the user may ask a component without one to start logging. Only
// reads the files; their names and places are the components' own. Driven by the router's component signals.

#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <QDialog>
#include <map>
#include <memory>
#include <set>

#include "assistantMgr.h"

class DtAssistantComponentInfo;
class DtAssistantComponentMgr;
class DtConsoleDialog;
class QDialogButtonBox;
class QLabel;
class QSpacerItem;
class QVBoxLayout;

// The enable-logging question's form.
struct Ui_AssistantEnableLoggingDialog {
  QVBoxLayout* verticalLayout = nullptr;
  QLabel* label = nullptr;
  QDialogButtonBox* buttonBox = nullptr;
  QSpacerItem* verticalSpacer = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

// The question asked before a component is told to start logging.
class DtAssistantEnableLoggingDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DtAssistantEnableLoggingDialog(QWidget* parent = nullptr);
  ~DtAssistantEnableLoggingDialog() override;
  QLabel* label() const { return ui.label; }
  QDialogButtonBox* buttonBox() const { return ui.buttonBox; }

 private:
  Ui_AssistantEnableLoggingDialog ui;
};

class DtAssistantLogFileMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  DtAssistantLogFileMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                        DtAssistantSignalRouter& router, std::shared_ptr<DtAssistantComponentMgr> componentMgr);
  ~DtAssistantLogFileMgr() override;

  void enableComponentLog(int id, QORRti::DtString const& name, QORRti::DtString const& logFileName,
                          QORRti::DtNotifyLevelType level);
  void disableComponentLog(int id);

  // The console window of a component; null when it has none.
  DtConsoleDialog* console(int id) const;
  bool isPending(int id) const { return myPendingIds.count(id) != 0; }
  unsigned int logUpdateInterval() const { return myLogUpdateInterval; }
  DtAssistantEnableLoggingDialog* enableLoggingDialog() const { return myEnableLoggingDialog; }

 public slots:
  void removeComponent(const DtAssistantComponentInfo* info);
  void renameComponent(const DtAssistantComponentInfo* info);
  void processComponentUpdate(const DtAssistantComponentInfo* info);
  void sendComponentUpdateNotifyLevel(int id, QORRti::DtNotifyLevelType level);
  void setLogUpdateInterval(unsigned int ms);
  void showComponentConsole(int id);

 private:
  std::shared_ptr<DtAssistantComponentMgr> myComponentMgr;
  std::map<int, DtConsoleDialog*> myConsoles;
  std::set<int> myPendingIds;
  unsigned int myLogUpdateInterval = 0;
  DtAssistantEnableLoggingDialog* myEnableLoggingDialog;
};
