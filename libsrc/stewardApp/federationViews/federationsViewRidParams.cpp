// The RID parameters a dorazad, forwarder or federate of the viewed connection runs with, asked of the component
// (here or through the assistant of its host) and shown read-only, one window per component.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hostInterfaces.h>

#include <QSignalMapper>

#include "federationsViewMgr.h"
#include "ridWidget.h"
#include "widgetDialog.h"

using QORRti::DtString;

namespace {
QString const& dorazadDisplayName() {
  static QString const name = QStringLiteral("dorazad");
  return name;
}
QString const& hubrelayDisplayName() {
  static QString const name = QStringLiteral("Hubrelay");
  return name;
}
}  // namespace

void DtAssistantFederationsViewMgr::onRidParams(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantFederationsViewMgr*>(self)->processRidParamMsg(
      static_cast<DtAssistantRidParamsMsg const&>(msg));
}

void DtAssistantFederationsViewMgr::requestComponentRidParams(Location const& where, QString const& name) {
  if (!where.found) return;
  if (where.local) {
    if (!server()) return;
    server()->sendRidParamsRequestMsg(where.compId);
    showRidDialog(name, DtAssistantInfo::DtDefaultAssistantInfo, where.compId);
  } else {
    if (!peer()) return;
    peer()->sendRidParamsRequestMsg(where.assistant, where.compId);
    showRidDialog(name, where.assistant, where.compId);
  }
}

void DtAssistantFederationsViewMgr::showDorazadRidParams() {
  if (!myViewedConnection.isValid() || !myViewedConnection.useDorazad()) return;
  requestComponentRidParams(dorazadLocation(myViewedConnection), dorazadDisplayName());
}

void DtAssistantFederationsViewMgr::showForwarderRidParams() {
  if (!myViewedConnection.isValid() || !myViewedConnection.useDorazad()) return;
  requestComponentRidParams(hubrelayLocation(myViewedConnection), hubrelayDisplayName());
}

void DtAssistantFederationsViewMgr::showRidDialog(QString const& name, DtAssistantInfo const& assistant, int compId) {
  RidDisplayKey const key(assistant, compId);
  auto it = myRidParamDisplays.find(key);
  if (it == myRidParamDisplays.end()) {
    DtCompRidParamDispStruct display;
    createRidDialog(name, display);
    it = myRidParamDisplays.emplace(key, display).first;
  }
  showDialog(it->second.dialog);
}

void DtAssistantFederationsViewMgr::createRidDialog(QString const& name, DtCompRidParamDispStruct& display) {
  display.dialog = new DtWidgetDialog(QDialogButtonBox::Ok, nullptr);
  startDialog(display.dialog, false, false);
  display.ridWidget = new DtRidWidget(true, display.dialog);
  display.dialog->setWidget(display.ridWidget);
  display.ridParams = nullptr;
  display.dialog->setWindowTitle(tr("RTI Settings - ") + name);
  display.ridWidget->setLoadingState(true);
  myRidDialogMapper->setMapping(display.dialog, display.dialog);
  connect(display.dialog, &QDialog::accepted, myRidDialogMapper, QOverload<>::of(&QSignalMapper::map));
  connect(display.dialog, &QDialog::rejected, myRidDialogMapper, QOverload<>::of(&QSignalMapper::map));
}

void DtAssistantFederationsViewMgr::showFederateRidParams(DtString const& federation, int federateHandle) {
  auto same = [&](DtCompRidParamDispStruct const& d) {
    return d.federateHandle == federateHandle && d.federationName == federation;
  };
  for (auto const& display : myPendingRidRequests)
    if (same(display)) {
      showDialog(display.dialog);
      return;
    }
  for (auto const& entry : myRidParamDisplays)
    if (same(entry.second)) {
      showDialog(entry.second.dialog);
      return;
    }
  DtCompRidParamDispStruct display;
  display.federationName = federation;
  display.federateHandle = federateHandle;
  createRidDialog(QString::fromUtf8(federation.c_str()) + " - " + QString::number(federateHandle), display);
  myPendingRidRequests.push_back(display);
  DtWidgetDialog* const dialog = display.dialog;
  // A federate of this host is located during the emission: the record moves to the displays at once.
  emit requestFederateLoc(myViewedConnection, federation, static_cast<unsigned>(federateHandle));
  showDialog(dialog);
}

void DtAssistantFederationsViewMgr::sendPendingRidRequest(DtRtiConnectionInfo const&, DtString const& federation,
                                                          unsigned federateHandle, DtAssistantInfo const& assistant,
                                                          unsigned compId) {
  auto it = myPendingRidRequests.begin();
  while (it != myPendingRidRequests.end() &&
         !(static_cast<unsigned>(it->federateHandle) == federateHandle && it->federationName == federation))
    ++it;
  if (it == myPendingRidRequests.end()) return;
  int const id = static_cast<int>(compId);
  RidDisplayKey const key(assistant, id);
  auto existing = myRidParamDisplays.find(key);
  if (existing != myRidParamDisplays.end()) {
    // Another display already waits on this component: the newer window replaces it.
    releaseRidDisplay(existing->second, true);
    myRidParamDisplays.erase(existing);
  }
  myRidParamDisplays.emplace(key, *it);
  myPendingRidRequests.erase(it);
  if (assistant.isThisAssistant() || assistant.host().isAnyAddress()) {
    if (server()) server()->sendRidParamsRequestMsg(id);
  } else if (peer()) {
    peer()->sendRidParamsRequestMsg(assistant, id);
  }
}

void DtAssistantFederationsViewMgr::processRidParamMsg(DtAssistantRidParamsMsg const& msg) {
  if (msg.isAssistantToAssistantMessage() && msg.isRequest()) {
    std::unique_ptr<DtAssistantMsg> copy(msg.clone(true));
    if (copy && server()) server()->forwardMsg(*copy);
    return;
  }
  // A request carries no parameters: read as an answer it would empty the sheet.
  if (msg.isRequest()) return;
  DtString text;
  msg.getRidParams(text);
  DtString const file = msg.ridFilename().c_str();
  if (!msg.isAssistantToAssistantMessage()) {
    if (!server()) return;
    int const id = server()->currentCompId();
    if (peer()) peer()->forwardMsg(msg, id, DtAssistantInfo());
    updateRidParams(DtAssistantInfo::DtDefaultAssistantInfo, id, text, file, msg.federation(), msg.federateHandle());
    return;
  }
  DtAssistantInfo const sender = assistantInfoFromAssistantMsg(msg, nullptr);
  updateRidParams(sender, msg.compId(), text, file, msg.federation(), msg.federateHandle());
}

void DtAssistantFederationsViewMgr::updateRidParams(DtAssistantInfo const& assistant, int compId,
                                                    DtString const& lispText, DtString const& ridFile, DtString const&,
                                                    unsigned) {
  auto it = myRidParamDisplays.find(RidDisplayKey(assistant, compId));
  if (it == myRidParamDisplays.end()) return;
  DtCompRidParamDispStruct& display = it->second;
  DtString caption = assistant.host().isAnyAddress() ? DtGetLocalHostName() : assistant.hostName();
  if (ridFile.isEmpty())
    caption = "Standard";
  else
    caption += DtString(" - ") + ridFile;
  // The text comes from another process, perhaps another host: it is applied in the restricted mode only, so a
  // command, an environment change or a file load in it never runs here.
  auto* parameters = new DtRIDParameters();
  parameters->applySpecifiedRidParameters(lispText);
  display.ridWidget->setRidParams(parameters, caption);
  delete display.ridParams;
  display.ridParams = parameters;
  display.ridWidget->setLoadingState(false);
}

void DtAssistantFederationsViewMgr::releaseRidDisplay(DtCompRidParamDispStruct& display, bool deferred) {
  if (display.dialog) {
    myRidDialogMapper->removeMappings(display.dialog);
    display.dialog->disconnect(myRidDialogMapper);
    display.ridWidget->clearRidParams();
    finishDialog(display.dialog);
    if (deferred)
      display.dialog->deleteLater();
    else
      delete display.dialog;
  }
  delete display.ridParams;
  display = DtCompRidParamDispStruct();
}

void DtAssistantFederationsViewMgr::destroyRidParamDialog(QWidget* dialog) {
  for (auto it = myRidParamDisplays.begin(); it != myRidParamDisplays.end(); ++it)
    if (it->second.dialog == dialog) {
      releaseRidDisplay(it->second, true);
      myRidParamDisplays.erase(it);
      return;
    }
  for (auto it = myPendingRidRequests.begin(); it != myPendingRidRequests.end(); ++it)
    if (it->dialog == dialog) {
      releaseRidDisplay(*it, true);
      myPendingRidRequests.erase(it);
      return;
    }
}
