// The Federations View window: its form, docks, menus and wiring, the help viewer, its events and its saved
// layout.

#include "federationsViewDialog.h"

#include "helpWindow.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QProcess>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <cstdlib>

#include "addForwarderConnectionDialog.h"
#include "dialogMetaTypes.h"
#include "federateIconChooser.h"
#include "federateTree.h"
#include "foreignAssistantConnectionsDialog.h"
#include "iconAndTextureManager.h"
#include "networkMapWidget.h"
#include "rtiSelectedNodeWidget.h"

// Builds the main window in a fixed order, namely texts, widgets, menus, then signal wiring, where
// each step uses what the one before created. Menus and context menus share one set of actions, so
// enabling an action once changes it wherever it appears. Selections in the tree and the map are
// routed to the window's handlers, and a timer redraws the map apart from tick(), which advances
// it. The saved layout is loaded on the first show and may be saved only after that. Showing the
// window picks a connection to view, and closing it withdraws that connection.
QORRti::DtFilename const DtFederationsViewDialog::theConfigFilename("federationsView.conf");

// The widgets are created with the window, or a child of it, as parent, so Qt frees them along
// with it. The window title is set last, through retranslateUi.
void Ui_FederationsViewDialog::setupUi(QMainWindow* window) {
  if (window->objectName().isEmpty()) window->setObjectName("FederationsViewDialog");
  window->resize(647, 526);
  window->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  window->setMinimumSize(QSize(300, 0));
  centralwidget = new QWidget(window);
  centralwidget->setObjectName("centralwidget");
  gridLayout = new QGridLayout(centralwidget);
  gridLayout->setObjectName("gridLayout");
  gridLayout->setContentsMargins(9, 9, 9, 9);
  window->setCentralWidget(centralwidget);
  menubar = new QMenuBar(window);
  menubar->setObjectName("menubar");
  menubar->setEnabled(true);
  menubar->setGeometry(QRect(0, 0, 647, 22));
  window->setMenuBar(menubar);
  statusbar = new QStatusBar(window);
  statusbar->setObjectName("statusbar");
  window->setStatusBar(statusbar);
  retranslateUi(window);
}

void Ui_FederationsViewDialog::retranslateUi(QMainWindow* window) {
  // The first string is the translation context; translations are looked up under it, so changing
  // it would lose them.
  window->setWindowTitle(QCoreApplication::translate("FederationsViewDialog", "Federations View"));
}

DtFederationsViewDialog::DtFederationsViewDialog(QORRti::DtFilename const& dir, QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), configDir(dir) {
  // The types the window's signals carry, for queued and watched connections.
  qRegisterMetaType<DtRtiConnectionInfo>("DtRtiConnectionInfo");
  qRegisterMetaType<QORRti::DtString>("QORRti::DtString");
  DtRegisterConnectionDialogTypes();
  ui.setupUi(this);
  ui.centralwidget->setWindowTitle(tr("Federations View"));
  // The central widget stays hidden so that the docks can take up the whole window.
  ui.centralwidget->hide();
  // Only the presence of the variable counts: set to any value, even an empty one, it keeps the
  // shut-down actions out of the menus. It must be read before setupMenus, which tests the flag.
  shutdownCommandsAllowed = std::getenv("RTI_ASSISTANT_REMOVE_SHUT_DOWN_ALL") == nullptr;
  // The order matters: setupUI uses these texts, setupMenus needs the docks and the tree, and
  // connectSignals needs the actions. Wiring last also keeps the placeholder entry from triggering
  // a selection during construction.
  initializeQtToolTips();
  setupUI();
  setupMenus();
  connectSignals();
}

// The body runs before the base class deletes the child widgets, so networkMap can still be asked
// for its context here.
DtFederationsViewDialog::~DtFederationsViewDialog() {
  // Where the display offers no OpenGL, Qt's GL widget never frees the context it failed to create.
  if (networkMap && !networkMap->isValid() && networkMap->context()) delete networkMap->context()->contextHandle();
  connectionsByName.clear();
  connectionNamesByHostPort.clear();
}

// Prefers the size noted at the last hide; without a valid one the window asks for 1024 by 500.
QSize DtFederationsViewDialog::sizeHint() const { return rememberedSize.isValid() ? rememberedSize : QSize(1024, 500); }

void DtFederationsViewDialog::initializeQtToolTips() {
  // addConnection recognises the placeholder by comparing with this text, so it must be set before
  // the entry is made and stay unchanged afterwards.
  noConnectionsText = tr("No known connections available");
  dorazadLogText = tr("dorazad Log File");
  // The remote variants explain why a log cannot be opened; enableOrDisableMenuActions passes both
  // forwarder texts on, along with whether the host is the local one.
  dorazadLogRemoteText = tr("dorazad Log File - Only available for local dorazads");
  forwarderLogText = tr("Forwarder Log File");
  forwarderLogRemoteText = tr("Forwarder Log File - Only available for local Hubrelays");
}

// Joins directory and name with a slash, reading both in the local 8-bit encoding: "conf" and
// "federationsTree.conf" give "conf/federationsTree.conf".
QString DtFederationsViewDialog::configFile(char const* name) const {
  return QString::fromLocal8Bit(configDir.c_str()) + "/" + QString::fromLocal8Bit(name);
}

namespace {

QDockWidget* newDock(QMainWindow* window, QString const& title) {
  auto* dock = new QDockWidget(title, window);
  // saveState and restoreState identify docks by object name. The untranslated title serves as
  // that name, so a saved layout still fits after a change of language; the callers set the
  // translated title separately.
  dock->setObjectName(title);
  dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                    QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetVerticalTitleBar);
  // Docks may go only to the right or the bottom, or float; the top is left to the connection tool
  // bar.
  dock->setAllowedAreas(Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
  dock->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return dock;
}

}  // namespace

// Creates the docks, the tool bar and the helper dialogs. All of them must exist before the layout
// is restored, as restoreState can place only what it finds by name.
void DtFederationsViewDialog::setupUI() {
  networkMapDock = newDock(this, "Network Map");
  networkMapDock->setWindowTitle(tr("Network Map"));
  networkMap = new DtNetworkMapWidget(networkMapDock);
  networkMapDock->setWidget(networkMap);
  networkMap->setFocus();

  mapTimer = new QTimer(this);
  connect(mapTimer, &QTimer::timeout, this, &DtFederationsViewDialog::updateNetworkMap);
  // An interval of 40 ms gives about 25 redraws a second.
  mapTimer->start(40);
  // The clock is set up here so that it is ready when tick() first reads the elapsed time.
  mapClock.init();

  connectionToolBar = new QToolBar(tr("Current Connection"), this);
  // The tool bar needs an object name for the same reason as the docks: its position is part of
  // the saved state.
  connectionToolBar->setObjectName("Current Connection");
  connectionLabel = new QLabel(tr("  Current Connection:"), connectionToolBar);
  connectionLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  connectionCombo = new QComboBox(connectionToolBar);
  connectionCombo->setInsertPolicy(QComboBox::InsertAlphabetically);
  connectionCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The combo box starts with the placeholder, which addConnection takes out when the first real
  // connection arrives.
  connectionCombo->addItem(noConnectionsText, QVariant());
  connectionToolBar->addWidget(connectionLabel);
  connectionToolBar->addWidget(connectionCombo);
  connectionToolBar->setAllowedAreas(Qt::TopToolBarArea);
  connectionToolBar->setFloatable(false);
  connectionToolBar->setMovable(false);
  addToolBar(Qt::TopToolBarArea, connectionToolBar);

  federationsDock = newDock(this, "Federations");
  federationsDock->setWindowTitle(tr("Federations"));
  // This call creates federateTree, so it has to come before the dock takes the tree as its
  // widget.
  setupFederateTree();
  federationsDock->setWidget(federateTree);

  selectedNodeDock = newDock(this, "Selected Node");
  selectedNodeDock->setWindowTitle(tr("Selected Node"));
  selectedNodeWidget = new DtRtiSelectedNodeWidget(this);
  selectedNodeWidget->initialize();
  selectedNodeDock->setWidget(selectedNodeWidget);

  // Qt::Window makes each dialog a top-level window although it has a parent; the parent still
  // owns it and deletes it.
  Qt::WindowFlags dialogFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
  iconChooserDialog = new DtFederateIconChooserDlg(this, dialogFlags);
  addForwarderDialog = new DtAddForwarderConnDialog(this, dialogFlags);
  foreignAssistantsDialog = new DtForeignAssistantConnectionsDialog(this, dialogFlags);

  setDockNestingEnabled(true);
  // The order and orientation of these calls decide the default arrangement, which holds until a
  // saved state replaces it.
  addDockWidget(Qt::BottomDockWidgetArea, networkMapDock, Qt::Vertical);
  addDockWidget(Qt::BottomDockWidgetArea, selectedNodeDock, Qt::Horizontal);
  addDockWidget(Qt::BottomDockWidgetArea, federationsDock, Qt::Vertical);
  // setDockOptions replaces the whole set of options, so nested docks must be named again or the
  // call to setDockNestingEnabled above would be undone.
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
}

void DtFederationsViewDialog::setupFederateTree() { federateTree = new DtFederateTree(this); }

// The window becomes the action's parent. Menus merely refer to it, so one action can sit in
// several menus and outlive the clearing of any of them.
QAction* DtFederationsViewDialog::createMenuAction(QString const& text, QIcon const& icon, bool enabled) {
  auto* action = new QAction(icon, text, this);
  action->setEnabled(enabled);
  return action;
}

void DtFederationsViewDialog::setupMenus() {
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  auto icon = [icons](char const* file) { return icons->getIcon(QORRti::DtString(file)); };

  saveToLogAct = createMenuAction(tr("&Save to Log"), icon("FileSave.svg"), true);
  closeAct = createMenuAction(tr("&Close Federations View"), icon("UtilityClose.svg"), true);
  // Starts disabled, like the other entries that need a running component;
  // enableOrDisableMenuActions turns it on once the map reports one.
  dorazadRidAct = createMenuAction(tr("dorazad RTI Settings"), icon("ConfigurationSystemComponents.svg"), false);
  dorazadLogAct = createMenuAction(dorazadLogText, icon("Configuration.svg"), false);
  startDorazadAct = createMenuAction(tr("Start dorazad"), icon("NetworkManager.svg"), true);
  shutdownDorazadAct = createMenuAction(tr("Shut Down dorazad"), icon("UtilityClose.svg"), false);
  forwarderRidAct = createMenuAction(tr("Forwarder RTI Settings"), icon("ConfigurationSystemComponents.svg"), false);
  forwarderLogAct = createMenuAction(forwarderLogText, icon("Configuration.svg"), false);
  startForwarderAct = createMenuAction(tr("Start Forwarder"), icon("NetworkHub.svg"), true);
  connectForwarderAct = createMenuAction(tr("Connect to Forwarder"), icon("NetworkConnectionAdd.svg"), false);
  shutdownForwarderAct = createMenuAction(tr("Shut Down Forwarder"), icon("UtilityClose.svg"), true);
  preferencesAct = createMenuAction(tr("Preferences..."), icon("SettingsSystem.svg"), true);
  helpAct = createMenuAction(tr("H&elp"), icon("UtilityHelp.svg"), true);
  aboutAct = createMenuAction(tr("About QOR RTI"), icon("UtilityInformation.svg"), true);
  refreshViewAct = createMenuAction(tr("Refresh View"), icon("SetRestore.svg"), true);

  fileMenu = ui.menubar->addMenu(tr("File"));
  fileMenu->addAction(saveToLogAct);
  fileMenu->addAction(closeAct);

  viewMenu = ui.menubar->addMenu(tr("View"));
  // Each dock supplies its own toggle action, whose check mark follows the dock's visibility even
  // when the user closes it by its title bar.
  viewMenu->addAction(networkMapDock->toggleViewAction());
  viewMenu->addAction(federationsDock->toggleViewAction());
  viewMenu->addAction(selectedNodeDock->toggleViewAction());
  viewMenu->addMenu(federateTree->columnViewMenu());

  dorazadMenu = ui.menubar->addMenu(tr("dorazad"));
  dorazadMenu->addAction(dorazadRidAct);
  dorazadMenu->addAction(dorazadLogAct);
  dorazadMenu->addSeparator();
  dorazadMenu->addAction(startDorazadAct);
  // When shut-downs are not allowed the action is left out of the menus but still exists, so the
  // code that enables or connects it needs no special case.
  if (shutdownCommandsAllowed) dorazadMenu->addAction(shutdownDorazadAct);

  forwarderMenu = ui.menubar->addMenu(tr("Forwarder"));
  forwarderMenu->addAction(forwarderRidAct);
  forwarderMenu->addAction(forwarderLogAct);
  forwarderMenu->addSeparator();
  forwarderMenu->addAction(startForwarderAct);
  forwarderMenu->addAction(connectForwarderAct);
  if (shutdownCommandsAllowed) forwarderMenu->addAction(shutdownForwarderAct);

  // The tree builds these two menus and the actions below. The window fetches the pointers here
  // because connectSignals uses several of them directly.
  federateMenu = federateTree->federateMenu();
  federationMenu = federateTree->federationMenu();
  ui.menubar->addMenu(federateMenu);
  ui.menubar->addMenu(federationMenu);
  statisticsAction = federateTree->statisticsAction();
  latencyTestAction = federateTree->latencyTestAction();
  federateRidParamAction = federateTree->federateRidParamAction();
  federateFomAction = federateTree->federateFomAction();
  federateLogAction = federateTree->federateLogAction();
  changeFederateIconAction = federateTree->changeFederateIconAction();
  resignFederateAction = federateTree->resignFederateAction();
  federationFomAction = federateTree->federationFomAction();
  syncPointsAction = federateTree->syncPointsAction();
  destroyFederationAction = federateTree->destroyFederationAction();

  toolsMenu = ui.menubar->addMenu(tr("Tools"));
  toolsMenu->addAction(preferencesAct);

  helpMenu = ui.menubar->addMenu(tr("Help"));
  helpMenu->addAction(helpAct);
  helpMenu->addSeparator();
  helpMenu->addAction(aboutAct);

  // Holds the same action objects as the menu bar, so the enabled state and the text of an entry
  // always agree in both places.
  dorazadContext = new QMenu(tr("dorazad context"), this);
  dorazadContext->addAction(dorazadRidAct);
  dorazadContext->addAction(dorazadLogAct);
  dorazadContext->addSeparator();
  if (shutdownCommandsAllowed) dorazadContext->addAction(shutdownDorazadAct);

  forwarderContext = new QMenu(tr("Forwarder Context"), this);
  forwarderContext->addAction(forwarderRidAct);
  forwarderContext->addAction(forwarderLogAct);
  forwarderContext->addSeparator();
  forwarderContext->addAction(startForwarderAct);
  forwarderContext->addAction(connectForwarderAct);
  if (shutdownCommandsAllowed) forwarderContext->addAction(shutdownForwarderAct);
  forwarderContext->addAction(startDorazadAct);

  peerForwarderContext = new QMenu(tr("Peer Forwarder"), this);
  defaultContext = new QMenu(tr("Default"), this);
  // Just the starting content: enableOrDisableMenuActions empties this menu and rebuilds it for
  // each viewed connection, with the refresh entry last.
  defaultContext->addAction(refreshViewAct);
}

// Must run once only, after setupUI and setupMenus: a second run would repeat these connections,
// and each command would then be carried out twice.
void DtFederationsViewDialog::connectSignals() {
  using Self = DtFederationsViewDialog;
  connect(helpAct, &QAction::triggered, this, [this] { showHelpDialog(); });
  connect(aboutAct, &QAction::triggered, this, &Self::aboutDialogRequested);
  connect(connectionCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          [this](int index) { processConnectionSelection(index); });
  connect(closeAct, &QAction::triggered, this, &QWidget::close);
  connect(startDorazadAct, &QAction::triggered, this, &Self::startupDorazad);
  // The two shut-down actions lead to slots that ask for confirmation first and emit the actual
  // request only on Yes.
  connect(shutdownDorazadAct, &QAction::triggered, this, &Self::shutdownCurrentDorazad);
  connect(startForwarderAct, &QAction::triggered, this, &Self::startupHubrelay);
  connect(connectForwarderAct, &QAction::triggered, this, &Self::showConnectForwarderDialog);
  connect(shutdownForwarderAct, &QAction::triggered, this, &Self::shutdownCurrentHubrelay);
  // The dialog passes on just the chosen name, which forwarderConnectionSelected turns back into a
  // connection.
  connect(addForwarderDialog, &DtAddForwarderConnDialog::connectionSelected, this, &Self::forwarderConnectionSelected);
  connect(refreshViewAct, &QAction::triggered, this, &Self::refreshView);
  connect(federateTree, &DtFederateTree::fedDeleteRequest, this, &Self::forceFederateResign);
  connect(federateTree, &DtFederateTree::federationDeleteRequest, this, &Self::forceFederationDestroy);
  connect(dorazadRidAct, &QAction::triggered, this, &Self::showDorazadRidParams);
  connect(forwarderRidAct, &QAction::triggered, this, &Self::showForwarderRidParams);
  connect(federateRidParamAction, &QAction::triggered, this, &Self::showSelectedFederateRidParams);
  connect(dorazadLogAct, &QAction::triggered, this, &Self::showDorazadLog);
  connect(forwarderLogAct, &QAction::triggered, this, &Self::showForwarderLog);
  connect(federateLogAction, &QAction::triggered, this, &Self::showSelectedFederateLog);
  connect(federateTree, &DtFederateTree::enableNetworkTestingRequest, this, &Self::enableNetworkTesting);
  connect(federateTree, &DtFederateTree::disableNetworkTestingRequest, this, &Self::disableNetworkTesting);
  connect(federateTree, &DtFederateTree::showFedLatencyTest, this, &Self::showLatencyTestDialog);
  // The window listens to its own signal, so each change of the viewed connection, including a
  // change to an invalid one, updates the actions without a separate call.
  connect(this, &Self::viewedConnectionChanged, this, &Self::enableOrDisableMenuActions);
  connect(saveToLogAct, &QAction::triggered, this, &Self::saveToLog);
  connect(preferencesAct, &QAction::triggered, this, &Self::showFederationsViewPreferences);
  connect(federateTree, &DtFederateTree::federateSelected, this, &Self::federateSelected);
  connect(federateTree, &DtFederateTree::defunctFederateRemoved, this, &Self::defunctFederateRemoved);
  // The map and the tree report a chosen federate to the same handler, so the selection is handled
  // alike wherever the click was made.
  connect(networkMap, &DtNetworkMapWidget::federateSelected, this, &Self::federateSelected);
  connect(networkMap, &DtNetworkMapWidget::dorazadSelected, this, &Self::dorazadSelected);
  connect(networkMap, &DtNetworkMapWidget::forwarderSelected, this, &Self::forwarderSelected);
  connect(networkMap, &DtNetworkMapWidget::peerForwarderSelected, this, &Self::peerForwarderSelected);
  connect(federateTree, &DtFederateTree::federationSelected, this, &Self::federationSelected);
  connect(networkMap, &DtNetworkMapWidget::lightweightSelected, this, &Self::lightweightSelected);
  connect(federateTree, &DtFederateTree::nothingSelected, this, &Self::noTreeNodeSelected);
  connect(networkMap, &DtNetworkMapWidget::nothingSelected, this, &Self::noMapNodeSelected);
  connect(networkMap, &DtNetworkMapWidget::switchToPeerForwarder, this, &Self::switchToPeerForwarder);
  // The lambdas call the versions without arguments; the names are shared with signals that take
  // arguments, so a plain member pointer would be ambiguous.
  connect(syncPointsAction, &QAction::triggered, this, [this] { showSyncPointDialog(); });
  connect(statisticsAction, &QAction::triggered, this, [this] { showFederateStatsDialog(); });
  connect(federateFomAction, &QAction::triggered, this, [this] { showFomDialog(); });
  connect(iconChooserDialog, &QDialog::accepted, this, &Self::updateFederateIcon);
  // Only opens the chooser. The icon changes through the accepted signal connected above, so
  // cancelling leaves it as it was.
  connect(changeFederateIconAction, &QAction::triggered, iconChooserDialog, &QWidget::show);
  connect(foreignAssistantsDialog, &DtForeignAssistantConnectionsDialog::connectionAdded, this,
          &Self::processForeignConnectionAdded);
  connect(foreignAssistantsDialog, &DtForeignAssistantConnectionsDialog::connectionRemoved, this,
          &Self::processForeignConnectionRemoved);
  connect(foreignAssistantsDialog, &DtForeignAssistantConnectionsDialog::makeConnection, this,
          &Self::makeForeignConnection);
  connect(foreignAssistantsDialog, &DtForeignAssistantConnectionsDialog::breakConnection, this,
          &Self::breakForeignConnection);
}

// Advances the map and then lets the tree work through its invalid entries. The clock value is
// multiplied by 1000, so 0.04 is passed as 40. Drawing is not done here but by the timer through
// updateNetworkMap.
void DtFederationsViewDialog::tick() {
  networkMap->tick(static_cast<float>(mapClock.elapsedRealTime() * 1000.0));
  federateTree->processInvalidList();
}

void DtFederationsViewDialog::updateNetworkMap() { networkMap->updateGL(); }

void DtFederationsViewDialog::displayLoadingIndication() { federateTree->displayLoadingIndication(); }

void DtFederationsViewDialog::removeLoadingIndication() { federateTree->removeLoadingIndication(); }

// The steward's own help window over the installation's documents, as the tray's Help shows it (issue 87 asked
// for it): no help collection or viewer program is built or installed for an "assistant" process to show.
void DtFederationsViewDialog::showHelpDialog() {
  // Created on first use and then kept, with this window as its owner, so later calls reuse the
  // same help window.
  if (!helpWindow) helpWindow = new DtHelpWindow(DtHelpWindow::installedHelpDirectory(), this);
  // A missing start page only produces a warning; the help window is opened all the same.
  if (!helpWindow->showStartPage()) {
    QORRti::DtWarn << "The help is not installed: " << DtHelpWindow::installedHelpDirectory().toUtf8().constData()
                   << "/README.md is missing.\n";
  }
  helpWindow->show();
  // show() does nothing for a window that is already visible, so raise() is needed to bring it in
  // front of others.
  helpWindow->raise();
}

void DtFederationsViewDialog::showEvent(QShowEvent* event) {
  // The layout is loaded once, before the base class handles the first show. Clearing the flag
  // also permits saveGuiConfiguration to write from now on.
  if (firstShow) {
    firstShow = false;
    loadGuiConfiguration();
  }
  QMainWindow::showEvent(event);
  // Spontaneous events come from the window system, for example when a minimised window is
  // restored; the selection is then left as it is.
  if (event->spontaneous()) return;
  // Tries the connection viewed last, then the first one marked local, then index 1, and index 0
  // if there is just one entry. With no earlier name and the entries A (remote) and B (local),
  // findData(true) yields 1, so B is viewed.
  int index = connectionCombo->findText(currentConnectionName, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) index = connectionCombo->findData(true);
  if (index < 0 && connectionCombo->count() > 1) index = 1;
  if (index < 0 && connectionCombo->count() == 1) index = 0;
  if (index >= 0) {
    connectionCombo->setCurrentIndex(index);
    // setCurrentIndex signals only when the index changes, and closing the window leaves the index
    // as it was. The direct call makes sure the connection is announced again, and true skips the
    // visibility test.
    processConnectionSelection(index, true);
  }
}

void DtFederationsViewDialog::hideEvent(QHideEvent* event) {
  // Noted on every hide so that sizeHint can offer the same size next time.
  rememberedSize = size();
  QMainWindow::hideEvent(event);
}

void DtFederationsViewDialog::closeEvent(QCloseEvent* event) {
  // Tells receivers that no connection is viewed any more. The current name and the combo box
  // entry stay, which lets showEvent return to the same connection.
  processConnectionSelection(-1, false);
  event->accept();
}

void DtFederationsViewDialog::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::HelpContents)) {
    showHelpDialog();
  } else if (event->matches(QKeySequence::Copy)) {
    federateTree->copySelectionToClipboard();
    selectedNodeWidget->copySelectionToClipboard();
  }
  // The base class receives the event in every case, also after one of the shortcuts above was
  // handled.
  QMainWindow::keyPressEvent(event);
}

void DtFederationsViewDialog::saveGuiConfiguration() {
  // Before the first show the stored layout has not been loaded, so saving now would overwrite it
  // with the default arrangement.
  if (firstShow) return;
  QORRti::DtFilename dir(configDir);
  if (!dir.exists()) QORRti::DtMakeDirectory(dir);
  QFile file(configFile(theConfigFilename.c_str()));
  // If the file cannot be opened, the window's own layout is skipped without a message, while the
  // tree's settings below are still saved.
  if (file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
    // The version 0 must equal the one given to restoreState in loadGuiConfiguration, because Qt
    // rejects a state with a different version.
    file.write(saveState(0));
    file.write("\n");
    file.write(saveGeometry());
    file.close();
  }
  federateTree->saveGuiConfiguration(QORRti::DtFilename(configFile("federationsTree.conf").toLocal8Bit().constData()));
}

void DtFederationsViewDialog::loadGuiConfiguration() {
  QFile file(configFile(theConfigFilename.c_str()));
  // Without a file, as on a first start, the default arrangement simply stays and no warning is
  // written.
  if (file.exists() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QByteArray contents = file.readAll();
    // State and geometry are raw bytes parted by one newline; the state may hold newline bytes of its own, so
    // the first newline after which the state restores is the parting one (a cut-short state never restores).
    int split = contents.indexOf('\n');
    bool restored = false;
    // Take the state "A\nB" and the geometry "G", stored as "A\nB\nG". The first split is 1, and
    // "A" does not restore; the next is 3, "A\nB" restores, and the geometry is what follows from
    // position 4, "G".
    while (split >= 0 && !restored) {
      restored = restoreState(contents.left(split), 0);
      if (!restored) split = contents.indexOf('\n', split + 1);
    }
    if (!restored) {
      QORRti::DtWarn << "Failed to Restore DtFederationsViewDialog state\n";
      // The search has run past the last newline by now, so it goes back to the first one to give
      // the geometry a chance of its own. Without any newline the geometry is empty, and the
      // second warning follows too.
      split = contents.indexOf('\n');
    }
    QByteArray geometry = split >= 0 ? contents.mid(split + 1) : QByteArray();
    if (!restoreGeometry(geometry)) QORRti::DtWarn << "Failed to Restore DtFederationsViewDialog geometry\n";
  }
  // The tree keeps its settings in a separate file, so they are loaded whether or not the window's
  // layout could be restored.
  federateTree->loadGuiConfiguration(QORRti::DtFilename(configFile("federationsTree.conf").toLocal8Bit().constData()));
}

// Blocks until the box is answered. Only Yes returns true; No, or dismissing the box, counts as a
// refusal, so the shut-down slots then emit nothing.
bool DtFederationsViewDialog::confirm(QString const& title, QString const& text) {
  return QMessageBox::warning(this, title, text, QMessageBox::No | QMessageBox::Yes) == QMessageBox::Yes;
}
