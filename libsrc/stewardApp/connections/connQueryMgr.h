#pragma once

// The answers to the connection queries of this host's starting components (LRCs, dorazads, forwarders): one query
// at a time in arrival order, answered at once from the chosen connection when it suits the component, otherwise
// through a query dialog. The manager owns the LRC and the dorazad query dialogs and the "Connections" preference
// page and keeps them current; a prompt goes through DtConnQueryPrompter, by default to those dialogs. With the
// prompter taken away (setPrompter(nullptr)) a prompted query is refused with a message, never left waiting.

#include <QOR/assistant/assistantMsgQueue.h>

#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "assistantMgr.h"
#include "componentMgr.h"
#include "connInfoMgr.h"
#include "ridConfiguration.h"

class DtAssistantConnConfigWidget;
class DtAssistantConnQueryMsg;
class DtAssistantConnQueryWidget;
class DtAssistantDorazadConnQueryDialog;
class DtAssistantLrcConnQueryDialog;
class DtAssistantRidConfigInfoMgr;
class QSignalMapper;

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

  DtAssistantConnQueryMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                          DtAssistantSignalRouter& router, std::shared_ptr<DtAssistantComponentMgr> components,
                          std::shared_ptr<DtAssistantRidConfigInfoMgr> ridConfigs,
                          std::shared_ptr<DtAssistantConnectionInfoMgr> connInfo);
  ~DtAssistantConnQueryMgr() override;

  void tick() override;
  void configWidget(DtAssistantConfigWidget** widget, QIcon& icon, QString& name, DtPreferencesPage& page) override;
  void updateConfigWidget() override;
  void processConfigWidgetAccept() override;
  // Who shows a prompted query; the manager's own dialogs unless replaced.
  void setPrompter(DtConnQueryPrompter* prompter) { myPrompter = prompter; }
  DtConnQueryPrompter* dialogPrompter();

  virtual bool updateConfigFromWidgetResults(DtRtiConnectionInfoDataPair& conn,
                                             DtRtiConnectionConfigurationInfo& config,
                                             DtAssistantConnQueryWidget* widget);
  virtual void updateConnQueryWidget(DtAssistantConnQueryWidget* widget, bool keepSelection);

  virtual void addConnQueryMsgToQueue(DtAssistantConnQueryMsg const& msg);
  virtual void processConnQueryMsg(DtAssistantConnQueryMsg const& msg);
  virtual bool checkForInterfaces();
  virtual void processUserAddedConnections(DtRtiConnectionAndConfiguration const& conns);
  virtual void processUserRemovedConnections(DtRtiConnectionAndConfiguration const& conns);
  virtual void addToAllConnQuery(DtRtiConnectionAndConfiguration const& conns);
  virtual void removeFromAllConnQuery(DtRtiConnectionAndConfiguration const& conns);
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

  // Answers the dialog's query from its widget, accepted or not.
  virtual void processConnQueryResults(QWidget* widget, bool accepted);

  DtAssistantLrcConnQueryDialog* lrcDialog() const { return myLrcDialog; }
  DtAssistantDorazadConnQueryDialog* dorazadDialog() const { return myDorazadDialog; }
  DtAssistantConnConfigWidget* connConfigWidget() const;
  std::set<int> const& answeredComponents() const { return myAnswered; }
  int queryInProcess() const { return myQueue.currentCompId(); }
  std::size_t queriesWaiting() const { return myQueue.numQueued(); }

  static void addConnQueryMsgToQueue(DtAssistantMsg const& msg, void* self);
  static void processConnQueryMsg(DtAssistantMsg const& msg, void* self);

 signals:
  void showConfigDialog(DtPreferencesPage pageNum);
  void startDorazad(const DtRtiConnectionInfoDataPair& conn, const DtRtiConnectionConfigurationInfo& config,
                    bool accepted);
  void startHubrelay(const DtRtiConnectionInfoDataPair& conn, const DtRtiConnectionConfigurationInfo& config,
                     bool accepted);

 public slots:
  void processConnectionsUpdate(const DtRtiConnectionAndConfiguration& conns);
  void processConnectionsRemoval(const DtRtiConnectionAndConfiguration& conns);
  void processAssistantFound(const DtAssistantInfo& info);
  void processAssistantLost(const DtAssistantInfo& info);
  void processConnQueryAccepted(QWidget* widget);
  void processConnQueryRejected(QWidget* widget);
  void captureStartDorazad(const DtRtiConnectionInfoDataPair& conn, const DtRtiConnectionConfigurationInfo& config,
                           bool isRemote);
  void captureEditRtiConfigurations();
  void addProhibitedPort(int port, const QORRti::DtString& reason);
  void removeProhibitedPort(int port);
  void closeConnQueryDialog(const DtAssistantComponentInfo* compInfo);
  void processNewUserAddedConnection(const DtRtiConnectionInfoDataPair& conn, DtAssistantConnQueryWidget* widget);
  void checkForConflictingUnsavedConns(DtAssistantConnQueryWidget* widget);
  void setStartDorazadEnableBasedOnConn(const DtRtiConnectionInfoDataPair& conn);
  void internalConnectionQuery(DtAssistantComponentType type);
  // The next dorazad that asks within a minute is answered with this connection (one it was started for).
  void expectStartedDorazad(const DtRtiConnectionInfoDataPair& conn, const DtRtiConnectionConfigurationInfo& config);
  virtual void refreshConfigurationList();
  void processRtiSettingsNameSelected(const QORRti::DtString& name, bool preconfigured);

 private:
  // Shows the manager's own dialogs for a prompted query.
  class DialogPrompter : public DtConnQueryPrompter {
   public:
    explicit DialogPrompter(DtAssistantConnQueryMgr& mgr) : myMgr(mgr) {}
    void prompt(int compId, DtAssistantComponentType type, bool isError) override;
    void close(int compId) override;

   private:
    DtAssistantConnQueryMgr& myMgr;
  };

  // Records the user's choice in the connection information manager; the widget, when there is one, shows the
  // configuration that became the chosen one.
  void recordChoice(DtRtiConnectionInfoDataPair const& conn, DtRtiConnectionConfigurationInfo& config, bool alwaysUse,
                    DtRtiConnectionAndConfiguration const& userAdded,
                    DtRtiConnectionAndConfiguration const& userRemoved, DtAssistantConnQueryWidget* widget);
  void answer(int compId, DtRtiConnectionInfoDataPair const& conn, DtRtiConnectionConfigurationInfo const& config,
              bool accepted, bool alwaysUse);
  void refuse(int compId);
  // Ends the query in process, so that the next one can start.
  void finishQuery();
  std::vector<DtAssistantConnQueryWidget*> widgets() const;
  DtRidConfigurationList ridConfigurations() const;

  DtAssistantMsgQueue myQueue;
  std::shared_ptr<DtAssistantComponentMgr> myComponents;
  std::shared_ptr<DtAssistantRidConfigInfoMgr> myRidConfigs;
  std::shared_ptr<DtAssistantConnectionInfoMgr> myConnInfo;
  DialogPrompter myDialogPrompter{*this};
  DtConnQueryPrompter* myPrompter = &myDialogPrompter;
  DtAssistantLrcConnQueryDialog* myLrcDialog = nullptr;
  DtAssistantDorazadConnQueryDialog* myDorazadDialog = nullptr;
  // Watched: the preferences dialog that adopts it may delete it first.
  QPointer<DtAssistantConnConfigWidget> myConfigWidget;
  QSignalMapper* myAcceptedMapper = nullptr;
  QSignalMapper* myRejectedMapper = nullptr;
  std::set<int> myAnswered;
  struct StartedDorazad {
    DtRtiConnectionInfoDataPair conn;
    DtRtiConnectionConfigurationInfo config;
    double until;
  };
  std::vector<StartedDorazad> myStartedDorazads;
};
