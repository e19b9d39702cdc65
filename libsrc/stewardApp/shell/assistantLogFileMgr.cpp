#include "assistantLogFileMgr.h"

#include <QOR/assistant/stewardServer.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <algorithm>

#include "assistantComponentInfo.h"
#include "componentMgr.h"
#include "consoleDialog.h"

namespace {

// The dialog's texts in the translation context of its form.
QString translated(char const* text) { return QCoreApplication::translate("AssistantEnableLoggingDialog", text); }

}  // namespace

void Ui_AssistantEnableLoggingDialog::setupUi(QDialog* dialog) {
  if (dialog->objectName().isEmpty()) dialog->setObjectName("AssistantEnableLoggingDialog");
  verticalLayout = new QVBoxLayout(dialog);
  verticalLayout->setObjectName("verticalLayout");
  label = new QLabel(dialog);
  label->setObjectName("label");
  label->setWordWrap(true);
  verticalLayout->addWidget(label);
  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName("buttonBox");
  buttonBox->setOrientation(Qt::Horizontal);
  buttonBox->setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No);
  verticalLayout->addWidget(buttonBox);
  verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
  verticalLayout->addItem(verticalSpacer);
  retranslateUi(dialog);
  // At 212 x 69 the wrapped question shows only its first two half-cut lines, so the user answers a question he
  // cannot read: the box grows to the height the wrapped text needs at that width.
  dialog->resize(212, std::max(69, verticalLayout->heightForWidth(212)));
  QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void Ui_AssistantEnableLoggingDialog::retranslateUi(QDialog* dialog) {
  dialog->setWindowTitle(translated("Enable Logging?"));
  label->setText(
      translated("Logging is not currently enabled for this component. Would you like to enable logging now?"));
}

DtAssistantEnableLoggingDialog::DtAssistantEnableLoggingDialog(QWidget* parent) : QDialog(parent) { ui.setupUi(this); }

DtAssistantEnableLoggingDialog::~DtAssistantEnableLoggingDialog() = default;

DtAssistantLogFileMgr::DtAssistantLogFileMgr(std::shared_ptr<DtStewardServer> server,
                                             std::shared_ptr<DtStewardPeer> peer, DtAssistantSignalRouter& router,
                                             std::shared_ptr<DtAssistantComponentMgr> componentMgr)
    : DtAssistantMgr(std::move(server), std::move(peer), router), myComponentMgr(std::move(componentMgr)) {
  myEnableLoggingDialog = new DtAssistantEnableLoggingDialog(nullptr);
  startDialog(myEnableLoggingDialog, false, false);

  char const* const removed = SLOT(removeComponent(const DtAssistantComponentInfo*));
  char const* const renamed = SLOT(renameComponent(const DtAssistantComponentInfo*));
  char const* const updated = SLOT(processComponentUpdate(const DtAssistantComponentInfo*));
  router.registerSlot(DtSigLogUpdateIntervalUpdated, this, SLOT(setLogUpdateInterval(unsigned int)));
  // Federates, dorazads and forwarders; shared-memory queue managers get no console.
  for (DtAssistantSignalId first : {48u, 49u, 50u}) {
    router.registerSlot(first, this, removed);
    router.registerSlot(first + 4, this, removed);
    router.registerSlot(first + 8, this, renamed);
    router.registerSlot(first + 18, this, updated);
  }
  router.registerSlot(116, this, SLOT(showComponentConsole(int)));
}

DtAssistantLogFileMgr::~DtAssistantLogFileMgr() = default;

DtConsoleDialog* DtAssistantLogFileMgr::console(int id) const {
  auto found = myConsoles.find(id);
  return found == myConsoles.end() ? nullptr : found->second;
}

void DtAssistantLogFileMgr::processComponentUpdate(const DtAssistantComponentInfo* info) {
  if (!info) return;
  if (info->logFileName().isEmpty()) {
    disableComponentLog(info->compId());
  } else {
    enableComponentLog(info->compId(), info->name(), info->logFileName(), info->notifyLevel());
  }
}

void DtAssistantLogFileMgr::enableComponentLog(int id, QORRti::DtString const& name,
                                               QORRti::DtString const& logFileName, QORRti::DtNotifyLevelType level) {
  QString const file = QString::fromUtf8(logFileName.c_str());
  DtConsoleDialog* window = console(id);
  auto* existing = window ? qobject_cast<DtFileConsoleWidget*>(window->DtWidgetDialog::widget()) : nullptr;
  if (existing && existing->logFileName() == file) {
    existing->setName(QString::fromUtf8(name.c_str()));
    existing->setNotifyLevel(level);
  } else {
    // Another file, or a window that follows none: a new window around the reported file.
    if (window) disableComponentLog(id);
    auto* followed = new DtFileConsoleWidget(static_cast<int>(myLogUpdateInterval), nullptr);
    auto* dialog = new DtConsoleDialog(followed, nullptr);
    startDialog(dialog, true, false);
    followed->setLogFile(file);
    followed->setName(QString::fromUtf8(name.c_str()));
    followed->setId(id);
    followed->setNotifyLevel(level);
    dialog->setWindowTitle(followed->windowTitle());
    myConsoles[id] = dialog;
    // Connected after the level is set, so that making the window sends nothing to the component.
    connect(followed, SIGNAL(notifyLevelUpdated(int, QORRti::DtNotifyLevelType)), this,
            SLOT(sendComponentUpdateNotifyLevel(int, QORRti::DtNotifyLevelType)));
  }
  if (myPendingIds.erase(id) != 0) showComponentConsole(id);
}

void DtAssistantLogFileMgr::disableComponentLog(int id) {
  auto found = myConsoles.find(id);
  if (found == myConsoles.end()) return;
  DtConsoleDialog* window = found->second;
  myConsoles.erase(found);
  finishDialog(window);
  delete window;
}

void DtAssistantLogFileMgr::removeComponent(const DtAssistantComponentInfo* info) {
  if (info) disableComponentLog(info->compId());
}

void DtAssistantLogFileMgr::renameComponent(const DtAssistantComponentInfo* info) {
  if (!info) return;
  DtConsoleDialog* window = console(info->compId());
  auto* followed = window ? qobject_cast<DtFileConsoleWidget*>(window->DtWidgetDialog::widget()) : nullptr;
  if (!followed) return;
  followed->setName(QString::fromUtf8(info->name().c_str()));
  window->setWindowTitle(followed->windowTitle());
}

void DtAssistantLogFileMgr::showComponentConsole(int id) {
  if (DtConsoleDialog* window = console(id)) {
    showDialog(window);
    return;
  }
  if (myEnableLoggingDialog->exec() != QDialog::Accepted) return;
  myPendingIds.insert(id);
  if (server()) server()->sendLogEnableMsg(id, true);
}

void DtAssistantLogFileMgr::sendComponentUpdateNotifyLevel(int id, QORRti::DtNotifyLevelType level) {
  if (!myComponentMgr || !myComponentMgr->componentInfo(id)) return;
  if (server()) server()->sendNtfyLvlUpdateMsg(id, level);
}

void DtAssistantLogFileMgr::setLogUpdateInterval(unsigned int ms) {
  myLogUpdateInterval = ms;
  for (auto const& entry : myConsoles) {
    if (auto* followed = qobject_cast<DtFileConsoleWidget*>(entry.second->DtWidgetDialog::widget())) {
      followed->setUpdateInterval(static_cast<int>(ms));
    }
  }
}
