#pragma once

// Owns the "RTI Settings" preference page, hands it to the preferences dialog and announces its list refreshes
// (router 103) and the configuration chosen on accept (router 127).

#include <memory>

#include "assistantMgr.h"

class DtAssistantRidConfigInfoMgr;
class DtRidManagementWidget;

class DtRidConfigViewMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  DtRidConfigViewMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                     DtAssistantSignalRouter& router, std::shared_ptr<DtAssistantRidConfigInfoMgr> store);
  ~DtRidConfigViewMgr() override;

  void initialize() override;
  void processConfigWidgetAccept() override;
  DtRidManagementWidget* page() const { return myPage; }

 public slots:
  void configWidget(DtAssistantConfigWidget** widget, QIcon& icon, QString& name, DtPreferencesPage& page) override;

 private:
  DtRidManagementWidget* myPage = nullptr;
  std::shared_ptr<DtAssistantRidConfigInfoMgr> myStore;
};
