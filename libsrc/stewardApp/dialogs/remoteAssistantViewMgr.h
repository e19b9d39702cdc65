#pragma once

// The manager of the remote assistants page: it owns the page and links it to the rest of the application through
// the signal router (found and lost assistants in, link requests out, link changes in).

#include <map>
#include <memory>

#include "assistantMgr.h"
#include "remoteAssistantWidget.h"

class DtAssistantConnectionInfoMgr;

struct DtAssistantCmpConnectionRecords {
  bool operator()(DtAssistantConnectionStruct const& a, DtAssistantConnectionStruct const& b) const {
    return DtAssistantConnectionOrder::cmpByConnectionIdThenPublicAddress(a, b);
  }
};

struct DtAssistantUuidLess {
  bool operator()(QORRti::DtNetU128 const& a, QORRti::DtNetU128 const& b) const { return DtAssistantU128Less(a, b); }
};

class DtRemoteAssistantViewMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  DtRemoteAssistantViewMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                           DtAssistantSignalRouter& router, std::shared_ptr<DtAssistantConnectionInfoMgr> connInfoMgr);

  void initialize() override;
  void tick() override {}
  void configWidget(DtAssistantConfigWidget** widget, QIcon& icon, QString& name, DtPreferencesPage& page) override;
  // The page, the manager's Qt child.
  DtRemoteAssistantWidget* pageWidget = nullptr;

 signals:
  void newWanConnection(DtAssistantConnectionStruct const& record);
  void deleteWanConnection(DtAssistantConnectionStruct const& record);
  void initiateConnect(DtAssistantConnectionStruct const& record);
  void initiateDisconnect(DtAssistantConnectionStruct const& record);

 public slots:
  virtual void processAssistantFound(DtAssistantInfo const& info);
  virtual void processAssistantLost(DtAssistantInfo const& info);
  virtual void addWanConnectionToGui(DtAssistantConnectionStruct const& record);
  virtual void removeWanConnectionFromGui(DtAssistantConnectionStruct const& record);
  virtual void updateWanConnectionInGui(DtAssistantConnectionStruct const& record, DtAssistantConnectionState state);
  virtual void assistantConnectionInfoUpdated(DtAssistantConnectionStruct const& newRecord,
                                              DtAssistantConnectionStruct const& oldRecord);
  virtual void processNewWanConnection(DtAssistantConnectionStruct const& record);
  virtual void processDeleteWanConnection(QTreeWidgetItem* row);
  virtual void processInitiateConnectionChangeFromGui(QTreeWidgetItem* row, DtAssistantConnectionState state);
  virtual void checkAndSetConnectionStatus(QTreeWidgetItem* row);

 protected:
  virtual void checkWanConnectionConflictsInGui(DtAssistantConnectionStruct const& record, unsigned int state,
                                                bool isLanConnection);

 private:
  DtAssistantConnectionStruct lanRecord(DtAssistantInfo const& info) const;

  std::shared_ptr<DtAssistantConnectionInfoMgr> myConnInfoMgr;
  int assistantPort = 6003;
  std::map<QORRti::DtNetU128, QTreeWidgetItem*, DtAssistantUuidLess> lanItems;
  std::map<DtAssistantConnectionStruct, QTreeWidgetItem*, DtAssistantCmpConnectionRecords> wanItems;
  std::map<QTreeWidgetItem*, DtAssistantConnectionStruct> itemConnections;
};
