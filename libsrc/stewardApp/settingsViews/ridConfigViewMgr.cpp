/*
 * Puts the RID settings page into the application's settings: it builds the page over the shared
 * store, registers two of the page's signals with the router, and supplies the page with its icon
 * and title on request. Initialisation and acceptance are passed straight on to the page.
 */
#include "ridConfigViewMgr.h"

#include "iconAndTextureManager.h"
#include "ridConfigInfoMgr.h"
#include "ridManagementWidget.h"

DtRidConfigViewMgr::DtRidConfigViewMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                                       DtAssistantSignalRouter& router,
                                       std::shared_ptr<DtAssistantRidConfigInfoMgr> store)
    : DtAssistantMgr(std::move(server), std::move(peer), router), myStore(std::move(store)) {
  myPage = new DtRidManagementWidget(myStore, this);
  // SIGNAL turns the signature into text matched at run time, so a misspelt one still compiles.
  router.registerSignal(103, myPage, SIGNAL(userConfigurationRefresh()));
  router.registerSignal(127, myPage, SIGNAL(ridNameSelected(const QORRti::DtString&, bool)));
}

DtRidConfigViewMgr::~DtRidConfigViewMgr() { myStore.reset(); }

void DtRidConfigViewMgr::initialize() { myPage->initialize(); }

void DtRidConfigViewMgr::configWidget(DtAssistantConfigWidget** widget, QIcon& icon, QString& name,
                                      DtPreferencesPage& page) {
  *widget = myPage;
  icon = DtIconAndTextureManager::getInstance()->getIcon(QORRti::DtFilename("ConfigurationDefinitions.svg"));
  name = tr("RTI Settings");
  page = DtRtiSettingsPage;
}

void DtRidConfigViewMgr::processConfigWidgetAccept() { myPage->processConfigWidgetAccept(); }
