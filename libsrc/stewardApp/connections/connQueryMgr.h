#pragma once

// The answers to the connection queries of this host's starting components (LRCs, dorazads, forwarders): one query
// at a time in arrival order, answered at once from the chosen connection when it suits the component, otherwise
// through a query dialog. The dialogs stand behind DtConnQueryPrompter; without one a prompted query is refused
// with a message, never left waiting.

#include <QOR/assistant/assistantMsgQueue.h>

#include <functional>
#include <memory>
#include <set>

#include "assistantMgr.h"
#include "componentMgr.h"
#include "connInfoMgr.h"

class DtAssistantConnQueryMsg;

// The query dialogs as the query manager uses them: shown for a component (LRC dialog for type 1, dorazad dialog
// for 2 and 3), and closed when that component goes. The dialog hands its result back through
// DtAssistantConnQueryMgr::processConnQueryResults.
class DtConnQueryPrompter {
 public:
  virtual ~DtConnQueryPrompter() = default;
  virtual void prompt(int compId, DtAssistantComponentType type, bool isError) = 0;
  virtual void close(int compId) = 0;
};

class DtAssistantConnQueryMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  using ConfigPair = std::pair<DtRtiConnectionConfigurationInfo, DtRtiAssociatedConfigurationData>;
  // The file of a user RID configuration of that name.
  using RidConfigPath = std::function<QORRti::DtFilename(QORRti::DtString const& name)>;

  DtAssistantConnQueryMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                          DtAssistantSignalRouter& router, std::shared_ptr<DtAssistantComponentMgr> components,
                          RidConfigPath ridConfigPath, std::shared_ptr<DtAssistantConnectionInfoMgr> connInfo);
  ~DtAssistantConnQueryMgr() override;

  void tick() override;
  void setPrompter(DtConnQueryPrompter* prompter) { myPrompter = prompter; }

  virtual void addConnQueryMsgToQueue(DtAssistantConnQueryMsg const& msg);
  virtual void processConnQueryMsg(DtAssistantConnQueryMsg const& msg);
  virtual bool checkForInterfaces();
  virtual void setConfigurationMetaData(DtRtiConnectionConfigurationInfo& config);
  // The result of the dialog shown for the query in process: the connections the user added and removed there, the
  // connection and configuration picked and the choice to use them from now on, recorded in the connection
  // information manager and sent to the component.
  virtual void processConnQueryResults(bool accepted, DtRtiConnectionInfoDataPair const& conn,
                                       DtRtiConnectionConfigurationInfo const& config, bool alwaysUse,
                                       DtRtiConnectionAndConfiguration const& userAdded,
                                       DtRtiConnectionAndConfiguration const& userRemoved);

  // Whether the chosen connection answers a query of this component type without asking the user.
  static bool usesChosenAutomatically(DtAssistantComponentType type, DtRtiConnectionInfoDataPair const& chosen);
  // Whether the connection's interfaces are among this host's addresses.
  static bool hasLocalInterfaces(DtRtiConnectionInfo const& conn);

  std::set<int> const& answeredComponents() const { return myAnswered; }
  int queryInProcess() const { return myQueue.currentCompId(); }
  std::size_t queriesWaiting() const { return myQueue.numQueued(); }

  static void addConnQueryMsgToQueue(DtAssistantMsg const& msg, void* self);
  static void processConnQueryMsg(DtAssistantMsg const& msg, void* self);

 public slots:
  void closeConnQueryDialog(const DtAssistantComponentInfo* compInfo);

 private:
  // Records the user's choice in the connection information manager (updateConfigFromWidgetResults).
  void recordChoice(DtRtiConnectionInfoDataPair const& conn, DtRtiConnectionConfigurationInfo& config,
                    bool alwaysUse, DtRtiConnectionAndConfiguration const& userAdded,
                    DtRtiConnectionAndConfiguration const& userRemoved);
  void refuse(int compId);

  DtAssistantMsgQueue myQueue;
  std::shared_ptr<DtAssistantComponentMgr> myComponents;
  RidConfigPath myRidConfigPath;
  std::shared_ptr<DtAssistantConnectionInfoMgr> myConnInfo;
  DtConnQueryPrompter* myPrompter = nullptr;
  std::set<int> myAnswered;
};
