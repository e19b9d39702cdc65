/*
 * Shows the known RTI connections in a tree and lets the user select, add, edit and remove them,
 * together with the RTI settings and local interfaces to use. The map connectionsByName holds the
 * records, and the text in column 0 of a row is the key of its entry, so renaming has to change
 * both together. Registries arrive through setConnections, addConnections and removeConnections,
 * while the user's own changes are also kept in userAddedSet and userRemovedSet. A selection
 * change passes through processSelectionChange, which updates the buttons and combo boxes, and
 * getResults finally hands out the chosen record.
 */
#include "connQueryWidget.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/hostInterfaces.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogText.h"
#include "iconAndTextureManager.h"

// Turns a parse failure into the IPv4 any-address, so a caller cannot tell bad text from 0.0.0.0.
// checkForValidAddr therefore does its own parsing.
QORRti::DtInetAddr DtParseAddr(QString const& text) {
  try {
    return QORRti::DtInetAddr(text.toLatin1().constData(), nullptr);
  } catch (QORRti::DtException const&) {
    return QORRti::DtInetAddr(QORRti::DtInetUtils::DtInetAddrIPv4);
  }
}

// The function-local static makes the registration run once, however many widgets are created. Qt
// needs these type names to carry such arguments through queued, string-based signal connections.
void DtRegisterConnectionDialogTypes() {
  static bool const registered = [] {
    qRegisterMetaType<DtRtiConnectionInfoDataPair>("DtRtiConnectionInfoDataPair");
    qRegisterMetaType<DtRtiConnectionConfigurationInfo>("DtRtiConnectionConfigurationInfo");
    qRegisterMetaType<DtAssistantConnectionStruct>("DtAssistantConnectionStruct");
    qRegisterMetaType<DtAssistantConnectionState>("DtAssistantConnectionState");
    qRegisterMetaType<DtAssistantInfo>("DtAssistantInfo");
    return true;
  }();
  (void)registered;
}

void Ui_AssistantConnQueryWidget::setupUi(QWidget* widget) {
  if (widget->objectName().isEmpty()) widget->setObjectName("AssistantConnQueryWidget");
  vboxLayout = new QVBoxLayout(widget);
  vboxLayout->setObjectName("vboxLayout");
  infoLabel = new QLabel(widget);
  infoLabel->setObjectName("infoLabel");
  infoLabel->setTextFormat(Qt::AutoText);
  infoLabel->setWordWrap(true);
  vboxLayout->addWidget(infoLabel);
  spaceLabel = new QLabel(widget);
  spaceLabel->setObjectName("spaceLabel");
  vboxLayout->addWidget(spaceLabel);
  alwaysPromptRadioButton = new QRadioButton(widget);
  alwaysPromptRadioButton->setObjectName("alwaysPromptRadioButton");
  alwaysPromptRadioButton->setChecked(true);
  vboxLayout->addWidget(alwaysPromptRadioButton);
  selectConnRadioButton = new QRadioButton(widget);
  selectConnRadioButton->setObjectName("selectConnRadioButton");
  vboxLayout->addWidget(selectConnRadioButton);
  // The nested layouts are created without a parent; addLayout later hands them to the vertical
  // layout, which then owns them.
  horizontalLayout_3 = new QHBoxLayout();
  horizontalLayout_3->setObjectName("horizontalLayout_3");
  label = new QLabel(widget);
  label->setObjectName("label");
  horizontalLayout_3->addWidget(label);
  line = new QFrame(widget);
  line->setObjectName("line");
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  horizontalLayout_3->addWidget(line, 1);
  vboxLayout->addLayout(horizontalLayout_3);
  connectionTree = new QTreeWidget(widget);
  connectionTree->setObjectName("connectionTree");
  // Column 0 holds the name that doubles as map key, column 1 the status, and column 2 a sort rank
  // that is hidden from the user but read by sortTree.
  connectionTree->setColumnCount(3);
  connectionTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  connectionTree->setContextMenuPolicy(Qt::CustomContextMenu);
  vboxLayout->addWidget(connectionTree);
  horizontalLayout = new QHBoxLayout();
  horizontalLayout->setObjectName("horizontalLayout");
  horizontalLayout->setContentsMargins(-1, 0, -1, -1);
  forceFullComplianceCheckBox = new QCheckBox(widget);
  forceFullComplianceCheckBox->setObjectName("forceFullComplianceCheckBox");
  horizontalLayout->addWidget(forceFullComplianceCheckBox);
  ridLabel = new QLabel(widget);
  ridLabel->setObjectName("ridLabel");
  horizontalLayout->addWidget(ridLabel);
  ridComboBox = new QComboBox(widget);
  ridComboBox->setObjectName("ridComboBox");
  horizontalLayout->addWidget(ridComboBox, 1);
  vboxLayout->addLayout(horizontalLayout);
  hboxLayout = new QHBoxLayout();
  hboxLayout->setObjectName("hboxLayout");
  hboxLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  startDorazadButton = new QPushButton(widget);
  startDorazadButton->setObjectName("startDorazadButton");
  hboxLayout->addWidget(startDorazadButton);
  editButton = new QPushButton(widget);
  editButton->setObjectName("editButton");
  hboxLayout->addWidget(editButton);
  removeButton = new QPushButton(widget);
  removeButton->setObjectName("removeButton");
  hboxLayout->addWidget(removeButton);
  addButton = new QPushButton(widget);
  addButton->setObjectName("addButton");
  hboxLayout->addWidget(addButton);
  vboxLayout->addLayout(hboxLayout);
  hboxLayout1 = new QHBoxLayout();
  hboxLayout1->setObjectName("hboxLayout1");
  alwaysUseConnCheckBox = new QCheckBox(widget);
  alwaysUseConnCheckBox->setObjectName("alwaysUseConnCheckBox");
  alwaysUseConnCheckBox->setChecked(true);
  hboxLayout1->addWidget(alwaysUseConnCheckBox);
  hboxLayout1->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  vboxLayout->addLayout(hboxLayout1);
  gridLayout = new QGridLayout();
  gridLayout->setObjectName("gridLayout");
  gridLayout->setSizeConstraint(QLayout::SetMinimumSize);
  tcpIntrfLabel = new QLabel(widget);
  tcpIntrfLabel->setObjectName("tcpIntrfLabel");
  gridLayout->addWidget(tcpIntrfLabel, 0, 0);
  tcpIntrfComboBox = new QComboBox(widget);
  tcpIntrfComboBox->setObjectName("tcpIntrfComboBox");
  gridLayout->addWidget(tcpIntrfComboBox, 0, 1);
  udpIntrfComboBox = new QComboBox(widget);
  udpIntrfComboBox->setObjectName("udpIntrfComboBox");
  gridLayout->addWidget(udpIntrfComboBox, 1, 1);
  udpIntrfLabel = new QLabel(widget);
  udpIntrfLabel->setObjectName("udpIntrfLabel");
  gridLayout->addWidget(udpIntrfLabel, 1, 0);
  gridLayout->setColumnStretch(1, 1);
  vboxLayout->addLayout(gridLayout);
  retranslateUi(widget);
}

void Ui_AssistantConnQueryWidget::retranslateUi(QWidget* widget) {
  auto tr = [](char const* text) { return QCoreApplication::translate("AssistantConnQueryWidget", text); };
  widget->setWindowTitle(tr("Connection Configuration"));
  alwaysPromptRadioButton->setText(tr("Always prompt for connection when a federate or dorazad starts"));
  selectConnRadioButton->setText(tr("Always try to use the connection selected below"));
  label->setText(tr("RTI Connections"));
  connectionTree->setHeaderLabels({tr("Connection"), tr("Status"), tr("Sort")});
  forceFullComplianceCheckBox->setText(tr("Force Full Compliance"));
  forceFullComplianceCheckBox->setToolTip(
      tr("Federate and dorazad configurations will be forced into full compliance with the HLA standard"));
  ridLabel->setText(tr("RTI Settings:"));
  ridLabel->setToolTip(tr("The RTI Settings Configuration to use when connecting."));
  startDorazadButton->setText(tr("Start dorazad"));
  startDorazadButton->setToolTip(tr("Start an dorazad with the selected parameters"));
  editButton->setToolTip(tr("Edit the selected connection"));
  removeButton->setToolTip(tr("Remove the selected connection"));
  addButton->setToolTip(tr("Add a new connection"));
  alwaysUseConnCheckBox->setText(tr("Always try to use this connection"));
  alwaysUseConnCheckBox->setToolTip(
      tr("The selected connection will be used next time you run a federate without any prompting."));
  tcpIntrfLabel->setText(tr("Local TCP Interface"));
  tcpIntrfLabel->setToolTip(tr("Local interface used to make TCP connection"));
  tcpIntrfComboBox->setToolTip(tr("Local interface used to make TCP connection"));
  udpIntrfComboBox->setToolTip(tr("Local interface used to make UDP connection"));
  udpIntrfLabel->setText(tr("Local UDP Interface"));
  udpIntrfLabel->setToolTip(tr("Local interface used to make UDP connection"));
}

namespace {

void warn(QWidget* parent, QString const& title, QString const& text) {
  QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

QORRti::DtInetAddr anyV4() { return QORRti::DtInetAddr(QORRti::DtInetUtils::DtInetAddrIPv4); }

}  // namespace

DtAssistantConnQueryWidget::DtAssistantConnQueryWidget(QWidget* parent, Qt::WindowFlags flags)
    : DtAssistantConfigWidget(parent, flags) {
  DtRegisterConnectionDialogTypes();
  ui.setupUi(this);
  // The rank column is only there for sorting. The status column starts hidden too, and a derived
  // widget can show it again.
  ui.connectionTree->hideColumn(2);
  ui.connectionTree->hideColumn(1);
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  QIcon addIcon = icons->getIcon(QORRti::DtString("UtilityAdd.svg"));
  QIcon removeIcon = icons->getIcon(QORRti::DtString("UtilityMinus.svg"));
  QIcon editIcon = icons->getIcon(QORRti::DtString("UtilityDocumentEdit.svg"));
  greenArrowIcon = icons->getIcon(QORRti::DtString("StatusGreenArrow.svg"));
  yellowArrowIcon = icons->getIcon(QORRti::DtString("StatusYellowArrow.svg"));
  unavailableIcon = icons->getIcon(QORRti::DtString("icon_unavailable.png"));
  halfGreenCircleIcon = icons->getIcon(QORRti::DtString("icon_halfGreenCircle.png"));
  ui.addButton->setIcon(addIcon);
  ui.removeButton->setIcon(removeIcon);
  ui.editButton->setIcon(editIcon);
  ui.startDorazadButton->hide();
  ui.alwaysPromptRadioButton->hide();
  ui.selectConnRadioButton->hide();
  // The end iterator stands for "no such entry" in these three marks. It remains valid while
  // entries are inserted and erased, so it can be compared at any time.
  predefinedLightweightEntry = predefinedDorazadEntry = chosenEntry = connectionsByName.end();
  contextMenu = new QMenu(this);
  ui.connectionTree->setContextMenuPolicy(Qt::CustomContextMenu);
  myAddAction = new QAction(addIcon, tr("Add a new connection"), this);
  myRemoveAction = new QAction(removeIcon, tr("Remove this connection"), this);
  editAction = new QAction(editIcon, tr("Edit this connection"), this);
  startDorazadAction = new QAction(tr("Start a local dorazad using this connection"), this);
  startDorazadAction->setVisible(false);
  contextMenu->addAction(myAddAction);
  contextMenu->addAction(myRemoveAction);
  contextMenu->addAction(editAction);
  contextMenu->addAction(startDorazadAction);

  // Buttons and context menu actions share their slots, so both ways of adding, removing or
  // editing run the same code. A double click on a row counts as accepting the selection.
  connect(ui.ridComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(configurationIndexChanged(int)));
  connect(ui.connectionTree, SIGNAL(itemDoubleClicked(QTreeWidgetItem*, int)), this, SIGNAL(selectionAccepted()));
  connect(ui.connectionTree, SIGNAL(customContextMenuRequested(QPoint)), this, SLOT(showContextMenu(QPoint)));
  connect(ui.connectionTree, SIGNAL(itemSelectionChanged()), this, SLOT(processSelectionChange()));
  connect(ui.tcpIntrfComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(processTcpInterfaceChange(int)));
  connect(ui.udpIntrfComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(processUdpInterfaceChange(int)));
  connect(ui.addButton, SIGNAL(released()), this, SLOT(processAdd()));
  connect(myAddAction, SIGNAL(triggered(bool)), this, SLOT(processAdd()));
  connect(ui.removeButton, SIGNAL(released()), this, SLOT(processRemove()));
  connect(myRemoveAction, SIGNAL(triggered(bool)), this, SLOT(processRemove()));
  connect(ui.editButton, SIGNAL(released()), this, SLOT(processEdit()));
  connect(editAction, SIGNAL(triggered(bool)), this, SLOT(processEdit()));
}

DtAssistantConnQueryWidget::~DtAssistantConnQueryWidget() = default;

// Announces the state by signal before passing it to the base class, so listeners can follow it
// without knowing the reason text.
void DtAssistantConnQueryWidget::setAcceptEnabled(bool enable, QString const& reason) {
  emit acceptEnabled(enable);
  DtAssistantConfigWidget::setAcceptEnabled(enable, reason);
}

// A dorazad gets the local interface controls shown and enabled, a forwarder gets them hidden and
// disabled. For other component types they stay as they were.
void DtAssistantConnQueryWidget::setComponentType(DtAssistantComponentType type, bool internalQuery) {
  myComponentType = type;
  myInternalQuery = internalQuery;
  if (type == AssistantDorazadComponent) {
    for (QWidget* w : {static_cast<QWidget*>(ui.tcpIntrfLabel), static_cast<QWidget*>(ui.udpIntrfLabel),
                       static_cast<QWidget*>(ui.tcpIntrfComboBox), static_cast<QWidget*>(ui.udpIntrfComboBox)})
      w->show();
    ui.tcpIntrfComboBox->setEnabled(true);
    ui.udpIntrfComboBox->setEnabled(true);
  } else if (type == AssistantForwarderComponent) {
    ui.tcpIntrfLabel->hide();
    ui.udpIntrfLabel->hide();
    ui.tcpIntrfComboBox->setEnabled(false);
    ui.udpIntrfComboBox->setEnabled(false);
    ui.tcpIntrfComboBox->hide();
    ui.udpIntrfComboBox->hide();
  }
}

void DtAssistantConnQueryWidget::useButtonsInsteadOfCheckBox(bool on) {
  if (on == buttonsInsteadOfCheckBox) return;
  buttonsInsteadOfCheckBox = on;
  ui.alwaysUseConnCheckBox->setVisible(!on);
  ui.spaceLabel->setVisible(!on);
  ui.alwaysPromptRadioButton->setVisible(on);
  ui.selectConnRadioButton->setVisible(on);
}

void DtAssistantConnQueryWidget::showStartDorazadButton(bool on) {
  if (on == startDorazadShown) return;
  startDorazadShown = on;
  ui.startDorazadButton->setVisible(on);
  startDorazadAction->setVisible(on);
}

// The set is changed before the refresh, so whatever the refresh triggers already sees the new
// membership. The same order holds for removal below.
void DtAssistantConnQueryWidget::addKnownAssistant(DtAssistantInfo const& assistant) {
  knownAssistantSet.insert(assistant);
  refreshConnections(assistant, true);
}

void DtAssistantConnQueryWidget::removeKnownAssistant(DtAssistantInfo const& assistant) {
  knownAssistantSet.erase(assistant);
  refreshConnections(assistant, false);
}

bool DtAssistantConnQueryWidget::isKnownAssistant(DtRtiConnectionInfo const& connection) {
  std::set<DtAssistantInfo> found;
  return DtAssistantInfo::collectMatching(connection, knownAssistantSet, found) > 0;
}

// The returned pointer refers to an element inside knownAssistantSet and is good only until that
// assistant is erased. Null means that no known assistant has the address; the overload by host
// name works alike.
DtAssistantInfo const* DtAssistantConnQueryWidget::getAssistant(QORRti::DtInetAddr const& address) const {
  for (DtAssistantInfo const& a : knownAssistantSet)
    if (a.address() == address) return &a;
  return nullptr;
}

DtAssistantInfo const* DtAssistantConnQueryWidget::getAssistant(QORRti::DtString const& hostName) const {
  for (DtAssistantInfo const& a : knownAssistantSet)
    if (a.hostName() == hostName) return &a;
  return nullptr;
}

void DtAssistantConnQueryWidget::getInterfaceList(DtAssistantInfo const& assistant, bool ipv4,
                                                  QStringList& list) const {
  list.clear();
  // For the assistant on this machine the addresses are those of the local host; for another one
  // they are the interfaces held in its record.
  std::set<QORRti::DtInetAddr> const& addresses =
      assistant.isThisAssistant() ? DtRtiConnectionInfo::localIpAddresses() : assistant.networkInterfaces();
  for (QORRti::DtInetAddr const& a : addresses)
    if (ipv4 ? a.isIPv4() : a.isIPv6()) list << DtAddrText(a);
}

// ---- the tree ----

DtAssistantConnQueryWidget::Entry DtAssistantConnQueryWidget::entryOf(QTreeWidgetItem const* item) {
  // A row finds its record by its displayed text alone, so a row whose text is out of step with
  // the map resolves to the end iterator, as does a null item.
  if (!item) return connectionsByName.end();
  return connectionsByName.find(item->text(0).trimmed());
}

// Two passes give an order by rank and by name within a rank, because Qt's tree sort is stable.
// For example, B with rank 1, A with rank 2 and C with rank 1 become A, B, C after the first pass
// and B, C, A after the second. Swapping the calls would make the name the main criterion.
void DtAssistantConnQueryWidget::sortTree() {
  ui.connectionTree->sortItems(0, Qt::AscendingOrder);
  ui.connectionTree->sortItems(2, Qt::AscendingOrder);
}

void DtAssistantConnQueryWidget::setConnections(DtRtiConnectionAndConfiguration const& registry, bool keepSelection) {
  DtRtiConnectionInfo selected = DtRtiConnectionInfo::invalidConn();
  // The selection has to be read before the tree is cleared, because it is derived from the
  // current row and its map entry. It is kept as a connection rather than as a row, since the rows
  // are built anew.
  if (keepSelection) getSelectedConnection(selected);
  clearAllConnections();
  addConnections(registry);
  if (ui.connectionTree->topLevelItemCount() == 0) {
    setAcceptEnabled(false, tr("There are no connections to select"));
  } else if (keepSelection && selected.isValid()) {
    selectConnection(selected);
  }
  evaluateConnections();
  if (isVisible()) sortTree();
}

// Fills in the local interfaces of a dorazad connection when at least one of them is still the
// any-address. The assistant must match the connection's host address and own both its TCP and its
// UDP address; otherwise the connection is left alone. The result tells the caller whether
// anything changed and the connections need a new evaluation.
bool DtAssistantConnQueryWidget::takeKnownAssistantInterfaces(DtRtiConnectionInfo& c) const {
  if (!c.useDorazad() || !(c.localTcpInterfaceAddr().isAnyAddr() || c.localUdpInterfaceAddr().isAnyAddr()))
    return false;
  for (DtAssistantInfo const& assistant : knownAssistantSet) {
    if (!(c.hostNameAddress().ip() == assistant.address())) continue;
    std::set<QORRti::DtInetAddr> const& interfaces = assistant.networkInterfaces();
    if (!interfaces.count(c.tcpAddress()) || !interfaces.count(c.udpInterfaceAddr())) continue;
    c.setLocalTcpInterfaceAddr(assistant.localInterface());
    c.setLocalUdpInterfaceAddr(assistant.localInterface());
    return true;
  }
  return false;
}

// Merges a registry into the tree without dropping rows that it does not mention. A connection
// that is not in the tree is added; one that is there is updated in one of three ways, depending
// on whether the user added it, its name changed, or only its data changed. Afterwards the
// interfaces, the row and the predefined and chosen marks are brought up to date for each entry.
void DtAssistantConnQueryWidget::addConnections(DtRtiConnectionAndConfiguration const& registry) {
  if (registry.size() == 0) return;
  bool tookInterfaces = false;
  for (auto const& held : registry.connections()) {
    DtRtiConnectionInfoDataPair incoming(held.first, held.second);
    DtRtiConfigurationInfoDataPair configuration;
    // A connection without a stored configuration gets a default one, created from whether it uses
    // a dorazad.
    if (!registry.findConfigMapping(incoming.first, configuration)) {
      configuration = DtRtiConfigurationInfoDataPair(DtRtiConnectionConfigurationInfo(incoming.first.useDorazad()),
                                                     DtRtiAssociatedConfigurationData());
    }
    Entry entry = connectionsByName.end();
    QTreeWidgetItem* item = findConnInTree(incoming.first, entry);
    bool redraw = false;
    if (!item) {
      // When the connection cannot be added the loop moves on to the next one. Otherwise the
      // lookup is repeated, because the row exists only now.
      if (!addConnection(incoming, configuration, entry)) continue;
      item = findConnInTree(incoming.first, entry);
    } else {
      DtRtiConnectionInfoDataPair stored = incoming;
      // For a connection the user added, the incoming data is taken over, but the saved flag, the
      // chosen flag and a name given by the user survive. The merged data is then written back, so
      // that userAddedSet and the map agree.
      if (userAddedSet.findConnection(stored)) {
        DtRtiConnAndAssociatedConfig& e = entry->second;
        e.connection.second = incoming.second;
        e.configuration = configuration;
        e.connection.second.setIsSaved(stored.second.isSaved());
        e.connection.second.setIsChosen(stored.second.isChosen());
        if (stored.second.isNamed()) e.connection.second.setName(stored.second.name(false));
        stored.second = e.connection.second;
        userAddedSet.updateConnectionAssociatedDataOnly(stored);
        e.connection.first = stored.first;
      } else if (incoming.second.name(false) != entry->second.connection.second.name(false)) {
        // The name is part of the key, so a changed name means taking the entry out and inserting
        // it under a new key. The copy and the three comparisons have to be made before the erase,
        // which invalidates the iterator and would leave the marks dangling.
        DtRtiConnAndAssociatedConfig copy = entry->second;
        bool wasPredefinedLw = entry == predefinedLightweightEntry;
        bool wasPredefinedDz = entry == predefinedDorazadEntry;
        bool wasChosen = entry == chosenEntry;
        connectionsByName.erase(entry);
        if (wasPredefinedLw) predefinedLightweightEntry = connectionsByName.end();
        if (wasPredefinedDz) predefinedDorazadEntry = connectionsByName.end();
        if (wasChosen) chosenEntry = connectionsByName.end();
        // Runs after the erase so that only the remaining namesakes are counted; a single one left
        // can then return to its plain name.
        unreserveNameForConnection(copy.connection);
        copy.connection.second = incoming.second;
        copy.configuration = configuration;
        // Reserving may rename other entries, but it does not insert this one; that happens with
        // the emplace below, under the key returned here.
        QString key = reserveNameForConnection(copy.connection);
        copy.connection.first = incoming.first;
        entry = connectionsByName.emplace(key, copy).first;
      } else {
        entry->second.connection.second = incoming.second;
        entry->second.configuration = configuration;
      }
      redraw = true;
    }
    if (entry == connectionsByName.end()) continue;
    // A running dorazad reports its connection after this host's assistant became known: without the assistant's
    // interfaces it would show as unusable until the next change of assistants.
    tookInterfaces = takeKnownAssistantInterfaces(entry->second.connection.first) || tookInterfaces;
    if (redraw && item) {
      // The first argument is the entry's current key, so an entry that was moved above passes its
      // new name on to its row.
      updateDisplayedConnection(entry->first, entry->second.connection, item);
      // A connection that is reported as active is in use again, so it no longer counts as removed
      // by the user.
      if (entry->second.connection.second.isStateActive())
        userRemovedSet.removeConnection(entry->second.connection.first);
    }
    if (entry->second.connection.second.isPredefined()) {
      if (entry->second.connection.first.useDorazad())
        predefinedDorazadEntry = entry;
      else
        predefinedLightweightEntry = entry;
    }
    if (entry->second.connection.second.isChosen()) chosenEntry = entry;
  }
  // One evaluation after the loop covers all the connections whose interfaces were filled in.
  if (tookInterfaces) evaluateConnections();
  if (isVisible()) sortTree();
  reselectConnection();
}

// Connections the user added stay in the tree when a registry withdraws them: an active one merely
// falls back to the undetermined state, in the map as well as in userAddedSet. Other connections
// are removed. The last call works out the button states again from whatever is still selected.
void DtAssistantConnQueryWidget::removeConnections(DtRtiConnectionAndConfiguration const& registry) {
  if (registry.size() == 0) return;
  for (auto const& held : registry.connections()) {
    DtRtiConnectionInfoDataPair incoming(held.first, held.second);
    DtRtiConnectionInfoDataPair stored = incoming;
    if (userAddedSet.findConnection(stored)) {
      Entry entry = connectionsByName.end();
      QTreeWidgetItem* item = findConnInTree(incoming.first, entry);
      if (item && entry != connectionsByName.end() && entry->second.connection.second.isStateActive()) {
        entry->second.connection.second.setConnectionState(DtRtiAssociatedConnectionData::DtConnectionUndetermined);
        stored.second.setConnectionState(DtRtiAssociatedConnectionData::DtConnectionUndetermined);
        userAddedSet.updateConnectionAssociatedDataOnly(stored);
        updateDisplayedConnection(entry->first, entry->second.connection, item);
      }
    } else {
      removeConnection(incoming);
    }
  }
  if (ui.connectionTree->topLevelItemCount() == 0) setAcceptEnabled(false, tr("There are no connections to select"));
  if (isVisible()) sortTree();
  processSelectionChange(nullptr);
}

// Returns false for an invalid connection or one that has no row, and then leaves the selection
// alone.
bool DtAssistantConnQueryWidget::selectConnection(DtRtiConnectionInfo const& connection) {
  if (!connection.isValid()) return false;
  Entry entry = connectionsByName.end();
  QTreeWidgetItem* item = findConnInTree(connection, entry);
  if (!item) return false;
  ui.connectionTree->setCurrentItem(item);
  setLocalInterfaces(connection);
  return true;
}

// Clearing the selection first turns the renewed selection of the same row into a real change, so
// processSelectionChange runs again and picks up updated data. The connection has to be read
// before that and is looked up again afterwards.
void DtAssistantConnQueryWidget::reselectConnection() {
  DtRtiConnectionInfo selected = DtRtiConnectionInfo::invalidConn();
  getSelectedConnection(selected);
  ui.connectionTree->clearSelection();
  selectConnection(selected);
}

void DtAssistantConnQueryWidget::getSelectedConnection(DtRtiConnectionInfo& connection) const {
  // entryOf yields modifiable iterators and so is not const. The cast only serves the lookup;
  // nothing is changed through it.
  auto* self = const_cast<DtAssistantConnQueryWidget*>(this);
  Entry entry = self->entryOf(ui.connectionTree->currentItem());
  connection = entry == self->connectionsByName.end() ? DtRtiConnectionInfo::invalidConn() : entry->second.connection.first;
}

void DtAssistantConnQueryWidget::clearUserAddedAndRemoved() {
  userAddedSet.clearAllInfo();
  userRemovedSet.clearAllInfo();
}

// The text colour is the only record of the disabled state: isItemDisabled reads it back by
// comparing with light gray. Painting a row in that colour for another reason would also make it
// count as disabled.
void DtAssistantConnQueryWidget::disableItem(QTreeWidgetItem* item, bool disabled) {
  item->setForeground(0, QBrush(disabled ? QColor(Qt::lightGray) : QColor(Qt::black)));
}

bool DtAssistantConnQueryWidget::isItemDisabled(QTreeWidgetItem const* item) const {
  return item->foreground(0).color() == QColor(Qt::lightGray);
}

void DtAssistantConnQueryWidget::showContextMenu(QPoint const& position) {
  if (!contextMenuEnabled) return;
  contextMenu->popup(ui.connectionTree->mapToGlobal(position));
}

// Brings the controls in line with the given row or, for null, with the first selected row.
// Without an entry the base-on-connection helpers receive null, which resets the controls to their
// "nothing selected" state and blocks the context menu.
void DtAssistantConnQueryWidget::processSelectionChange(QTreeWidgetItem* item) {
  if (!item) {
    QList<QTreeWidgetItem*> selected = ui.connectionTree->selectedItems();
    if (!selected.isEmpty()) item = selected.first();
  }
  Entry entry = entryOf(item);
  if (entry != connectionsByName.end()) {
    DtRtiConnAndAssociatedConfig& e = entry->second;
    bool withDorazad = e.connection.first.useDorazad();
    // The combo boxes must be enabled before setLocalInterfaces is called further down, because it
    // returns at once when the TCP box is disabled.
    ui.tcpIntrfComboBox->setEnabled(withDorazad);
    ui.udpIntrfComboBox->setEnabled(withDorazad);
    if (!withDorazad) {
      ui.tcpIntrfComboBox->clear();
      ui.udpIntrfComboBox->clear();
    }
    bool hostKnown = getAssistant(e.connection.first.hostName()) != nullptr;
    if (!isItemDisabled(item)) {
      setAcceptEnabledBasedOnConn(&e.connection);
      setLocalInterfaces(e.connection.first);
    } else {
      setAcceptEnabled(false, tr("The selected connection is disabled"));
      ui.tcpIntrfComboBox->clear();
      ui.udpIntrfComboBox->clear();
    }
    setFullyCompliantStateBasedOnConn(&e);
    setRemoveEnabledBasedOnConn(&e.connection);
    setEditEnabledBasedOnConn(&e.connection);
    updateDialogBasedOnConn(&e.connection, &e.configuration, isItemDisabled(item));
    contextMenuEnabled = true;
    // Comes last so that it overrides the result from above: a connection whose host has no known
    // assistant is not editable, even if the other conditions are met.
    if (!hostKnown) setEditEnabledBasedOnConn(nullptr);
  } else {
    setAcceptEnabledBasedOnConn(nullptr);
    setFullyCompliantStateBasedOnConn(nullptr);
    setRemoveEnabledBasedOnConn(nullptr);
    setEditEnabledBasedOnConn(nullptr);
    updateDialogBasedOnConn(nullptr, nullptr, true);
    contextMenuEnabled = false;
  }
}

// The first matching obstacle supplies the tooltip, so a predefined connection that is also active
// is reported as predefined. The button and the menu action are kept in the same state.
void DtAssistantConnQueryWidget::setRemoveEnabledBasedOnConn(DtRtiConnectionInfoDataPair const* connection) {
  bool enabled = false;
  QString tip;
  if (!connection) {
    tip = "Please select a connection to remove";
  } else if (connection->second.isPredefined()) {
    tip = "Cannot remove predefined connections";
  } else if (connection->second.isStateActive()) {
    tip = "Cannot remove active connections";
  } else {
    enabled = true;
    tip = "Remove the selected connection";
  }
  ui.removeButton->setEnabled(enabled);
  myRemoveAction->setEnabled(enabled);
  ui.removeButton->setToolTip(tip);
}

// Stricter than removal: a connection owned by another machine can be removed here but not edited,
// because the owner has to be this host.
void DtAssistantConnQueryWidget::setEditEnabledBasedOnConn(DtRtiConnectionInfoDataPair const* connection) {
  bool enabled = false;
  QString tip;
  if (!connection) {
    tip = "Please select a connection to edit";
  } else if (connection->second.isPredefined()) {
    tip = "Cannot edit predefined connections";
  } else if (connection->second.isStateActive()) {
    tip = "Cannot edit active connections";
  } else if (connection->second.ownerHost() != DtGetLocalHostName()) {
    tip = "Cannot edit connections created on another machine";
  } else {
    enabled = true;
    tip = "Edit the selected connection";
  }
  ui.editButton->setEnabled(enabled);
  editAction->setEnabled(enabled);
  ui.editButton->setToolTip(tip);
}

// Does nothing here; it is the hook through which a derived widget can react to a new selection.
// Both pointers are null when nothing is selected.
void DtAssistantConnQueryWidget::updateDialogBasedOnConn(DtRtiConnectionInfoDataPair const*,
                                                         DtRtiConfigurationInfoDataPair const*, bool) {}

void DtAssistantConnQueryWidget::setConnItemToolTip(QTreeWidgetItem* item,
                                                    DtRtiConnectionInfoDataPair const& connection,
                                                    DtRtiConfigurationInfoDataPair const& configuration) {
  // A caller may pass a pair without a valid connection. The description then comes from the row's
  // own entry, and if that has none either, the tooltip stays as it was.
  DtRtiConnectionInfo described = connection.first;
  if (!described.isValid()) {
    Entry entry = entryOf(item);
    if (entry == connectionsByName.end() || !entry->second.connection.first.isValid()) return;
    described = entry->second.connection.first;
  }
  QString tip;
  if (connection.second.isPredefined()) {
    tip += connection.first.useDorazad() ? tr("Predefined dorazad connection (cannot be removed)\n")
                                         : tr("Predefined lightweight connection (cannot be removed)\n");
  }
  tip += tr("Status: ");
  getConnStatusText(item, connection, configuration, tip);
  tip += "\n\n";
  tip += tr(described.description().c_str());
  if (!connection.second.optionalForwarderToConnectTo().isAnyAddr())
    tip += tr("\nAdditional Forwarder to Connect to: ") + DtAddrText(connection.second.optionalForwarderToConnectTo());
  tip += tr("\n\nHostname of Owning Machine: ") + DtQText(connection.second.ownerHost());
  item->setToolTip(0, tip);
}

// ---- add, edit and remove ----

void DtAssistantConnQueryWidget::setInterfacesFromKnownAssistant(DtRtiConnectionInfoDataPair& connection) {
  // Connections without a dorazad, and those whose host has no known assistant, keep the
  // interfaces they have.
  if (!connection.first.useDorazad()) return;
  DtAssistantInfo const* assistant = getAssistant(connection.first.hostName());
  if (!assistant) return;
  // If the assistant runs on this machine, the connection's own addresses are local ones and can
  // be used directly. Otherwise the interface recorded for that assistant is taken.
  if (assistant->host().isLocal()) {
    connection.first.setLocalTcpInterfaceAddr(connection.first.tcpAddress());
    connection.first.setLocalUdpInterfaceAddr(connection.first.udpInterfaceAddr());
  } else {
    connection.first.setLocalTcpInterfaceAddr(assistant->localInterface());
    connection.first.setLocalUdpInterfaceAddr(assistant->localInterface());
  }
}

void DtAssistantConnQueryWidget::processAdd() {
  DtRtiConnectionInfoDataPair pair;
  Entry current = entryOf(ui.connectionTree->currentItem());
  // The selected connection serves as a template, so a similar one can be entered with few
  // changes.
  if (current != connectionsByName.end()) pair = current->second.connection;
  while (true) {
    // Cancelling ends the whole operation before anything is stored. A failed check has already
    // shown its warning and asks again with the same pair, so what was entered is not lost.
    if (!promptUserForNewConnInfo(pair)) return;
    if (!checkForDuplicateConn(pair.first)) continue;
    if (pair.second.isNamed() && !checkForConnNameConflict(DtQText(pair.second.name(false)))) continue;
    break;
  }
  // The interfaces are filled in only after the checks and before the pair is stored, so the tree
  // entry and userAddedSet receive the same values.
  setInterfacesFromKnownAssistant(pair);
  Entry entry = connectionsByName.end();
  addConnection(
      pair, DtRtiConfigurationInfoDataPair(DtRtiConnectionConfigurationInfo(false), DtRtiAssociatedConfigurationData()),
      entry);
  selectConnection(pair.first);
  storeUserAddedConnection(pair);
  sortTree();
}

void DtAssistantConnQueryWidget::processEdit() {
  Entry current = entryOf(ui.connectionTree->currentItem());
  if (current != connectionsByName.end()) {
    // The loop works on a copy, so the entry stays untouched until all checks have passed, and
    // cancelling leaves it as it was.
    DtRtiConnectionInfoDataPair pair = current->second.connection;
    while (promptUserToEditConnInfo(pair)) {
      // Unchanged connection data skips the duplicate check, since it would find the very entry
      // being edited. For the same reason the name is checked only when it differs from the
      // current key.
      bool unchanged = pair.first == current->second.connection.first;
      if (!unchanged && !checkForDuplicateConn(pair.first)) continue;
      QString name = DtQText(pair.second.name(false));
      if (pair.second.isNamed() && name != current->first && !checkForConnNameConflict(name)) continue;
      Entry entry = connectionsByName.end();
      if (replaceConnection(current, pair, entry)) break;
      // The old entry is gone with the failed replacement: offering it again would use an erased position.
      current = entryOf(ui.connectionTree->currentItem());
      if (current == connectionsByName.end()) break;
    }
  }
  sortTree();
}

// Editing is carried out as a removal followed by an addition, because both the connection and its
// key may change. When the addition fails the old entry is not restored, and the result is false
// so that the caller can ask again.
bool DtAssistantConnQueryWidget::replaceConnection(Entry oldEntry, DtRtiConnectionInfoDataPair& edited, Entry& entry) {
  // Copied first, since removing the connection makes oldEntry invalid.
  DtRtiConnectionInfoDataPair old = oldEntry->second.connection;
  storeUserRemovedConnection(old);
  removeConnection(old);
  setInterfacesFromKnownAssistant(edited);
  bool added = addConnection(
      edited,
      DtRtiConfigurationInfoDataPair(DtRtiConnectionConfigurationInfo(false), DtRtiAssociatedConfigurationData()),
      entry);
  if (added) {
    selectConnection(edited.first);
    storeUserAddedConnection(edited);
  }
  return added;
}

void DtAssistantConnQueryWidget::processRemove() {
  Entry current = entryOf(ui.connectionTree->currentItem());
  if (current == connectionsByName.end()) return;
  // The pair is a copy because the entry it comes from disappears during the removal.
  DtRtiConnectionInfoDataPair pair = current->second.connection;
  storeUserRemovedConnection(pair);
  removeConnection(pair);
}

// The signal goes out after the set is updated, so a receiver that looks back into this widget
// finds the connection there.
void DtAssistantConnQueryWidget::storeUserAddedConnection(DtRtiConnectionInfoDataPair const& connection) {
  userAddedSet.addConnection(connection);
  emit connectionAdded(connection, this);
}

// Taking the connection out of userAddedSet matters as well: as long as it is in there,
// addConnections and removeConnections treat it as the user's own.
void DtAssistantConnQueryWidget::storeUserRemovedConnection(DtRtiConnectionInfoDataPair const& connection) {
  userRemovedSet.addConnection(connection);
  userAddedSet.removeConnection(connection.first);
}

// ---- checks and display names ----

void DtAssistantConnQueryWidget::addProhibitedPort(int port, QString const& reason) {
  // emplace does not overwrite, so a port that is prohibited twice keeps the first reason.
  prohibitedPorts.emplace(port, reason);
}

void DtAssistantConnQueryWidget::removeProhibitedPort(int port) { prohibitedPorts.erase(port); }

// Prohibited ports are tested before equality, and the first problem ends the check, so the user
// sees one warning at a time. Two equal ports, such as 4000 and 4000, fail even if that port is
// allowed.
bool DtAssistantConnQueryWidget::checkForPortConflicts(int first, int second) {
  for (int port : {first, second}) {
    auto found = prohibitedPorts.find(port);
    if (found != prohibitedPorts.end()) {
      // The reason follows the full stop directly, so its text has to bring its own leading space.
      warn(this, "Prohibited Port", "The entered port, " + QString::number(port) + " is prohibited." + found->second);
      return false;
    }
  }
  if (first == second) {
    warn(this, "Port Conflict",
         "The entered ports are both set to " + QString::number(first) + ". Please make sure port values are unique.");
    return false;
  }
  return true;
}

bool DtAssistantConnQueryWidget::isAddressNotation(QString const& text) const {
  static QRegularExpression const ipv4("^[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}$");
  static QRegularExpression const ipv6("^[0-9a-fA-F:]{3,39}$");
  return ipv4.match(text).hasMatch() || ipv6.match(text).hasMatch();
}

bool DtAssistantConnQueryWidget::checkForValidAddr(QString const& text, QORRti::DtInetAddr const& interface,
                                                   QORRti::DtInetAddr& address) {
  bool parsed = true;
  try {
    // Parsed here rather than with DtParseAddr, because a failure must be distinguishable from a
    // real 0.0.0.0. On failure the output still gets a defined value.
    address = QORRti::DtInetAddr(text.toLatin1().constData(), nullptr);
  } catch (QORRti::DtException const&) {
    address = anyV4();
    parsed = false;
  }
  // An IPv4 address must also have a numeric value above 16777216, which is 2 to the power of 24;
  // for IPv6 it is enough that it is not the any-address.
  bool valid =
      parsed && !address.isAnyAddr() && ((address.isIPv4() && address.toULong() > 16777216ul) || address.isIPv6());
  QString kind = isAddressNotation(text) ? "address, " : "hostname, ";
  if (!valid) {
    warn(this, "Invalid Address", "The entered " + kind + text + ", is invalid.\n");
    return false;
  }
  // Checked only for a valid address, since the fallback value is IPv4 and would otherwise cause a
  // misleading family warning.
  if (address.family() != interface.family()) {
    warn(this, "Invalid Address",
         "The entered " + kind + text + ", does not match the address family of the specified interface.\n" +
             "Cannot mix IPv4 and IPv6 addresses.\n");
    return false;
  }
  return true;
}

bool DtAssistantConnQueryWidget::checkForConnNameConflict(QString const& name) {
  // An empty name never conflicts. Others are compared with the map keys, which are the displayed
  // texts.
  if (name.isEmpty() || connectionsByName.find(name) == connectionsByName.end()) return true;
  warn(this, "Connection Name In Use", "The entered connection name, \"" + name + "\", is already in use.\n");
  return false;
}

bool DtAssistantConnQueryWidget::checkForDuplicateConn(DtRtiConnectionInfo const& connection) {
  // The map is ordered by name, so finding an equal connection takes a pass over all entries. The
  // key that is found tells the user under which name it already exists.
  for (auto const& entry : connectionsByName) {
    if (entry.second.connection.first == connection) {
      warn(this, "Connection Already Defined",
           "The entered connection is already defined with the name \"" + entry.first + "\".\n");
      return false;
    }
  }
  return true;
}

bool DtAssistantConnQueryWidget::isConnectionNameInUse(QString const& name) const {
  return connectionsByName.find(name) != connectionsByName.end();
}

// Returns a free key for a connection that is about to be inserted, and makes its namesakes
// distinguishable first. Suppose "Lab" exists and another "Lab" arrives: the existing entry is
// rekeyed with its owner, and the new one gets its owner too. If both have the same owner,
// sameOwner requests a further distinction from DtAssistantConnNameForDisplay. An unnamed
// connection skips the renaming. The caller must insert under the returned key, as nothing is
// reserved beyond the text itself.
QString DtAssistantConnQueryWidget::reserveNameForConnection(DtRtiConnectionInfoDataPair const& connection) {
  bool withOwner = false;
  bool sameOwner = false;
  if (connection.second.isNamed()) {
    QString plain = DtQText(connection.second.name(false));
    // The rows are found while every row's text still names its own entry; their texts are set once the entries
    // have their final keys, so that namesakes of one owner and interface never swap rows.
    struct Renamed {
      QString name;
      Entry old;
      DtRtiConnAndAssociatedConfig record;
      QTreeWidgetItem* item;
    };
    std::vector<Renamed> renamed;
    // Namesakes lie next to each other because their keys begin with the plain name. The loop
    // compares the stored names rather than the keys, and so stops at the first entry with a
    // different name.
    Entry position = connectionsByName.lower_bound(plain);
    while (position != connectionsByName.end() && DtQText(position->second.connection.second.name(false)) == plain) {
      Entry ignored = connectionsByName.end();
      renamed.push_back(
          {QString(), position, position->second, findConnInTree(position->second.connection.first, ignored)});
      ++position;
    }
    for (Renamed& r : renamed) {
      withOwner = true;
      // Stays set once a namesake with the same owner has been met, so it also applies to the
      // entries that follow and to the new connection.
      if (r.record.connection.second.ownerHost() == connection.second.ownerHost()) sameOwner = true;
      r.name = DtQText(DtAssistantConnNameForDisplay(r.record.connection, true, sameOwner));
      Entry const old = r.old;
      // Compared before the erase, while all the iterators are still valid.
      bool lw = old == predefinedLightweightEntry, dz = old == predefinedDorazadEntry,
           chosen = old == chosenEntry;
      // Remember the marks by connection: the entries come back under their new keys.
      if (lw) predefinedLightweightEntry = connectionsByName.end();
      if (dz) predefinedDorazadEntry = connectionsByName.end();
      if (chosen) chosenEntry = connectionsByName.end();
      if (lw || dz || chosen) myPendingMarks.push_back({r.record.connection.first, lw, dz, chosen});
      // The whole group leaves the map before one of its members returns, so a new key cannot
      // collide with an old key of the group.
      connectionsByName.erase(old);
    }
    for (Renamed& r : renamed) {
      QString key = r.name;
      // A display text that is taken already gets a distinguishing suffix, so that no entry is lost.
      for (int n = 2; connectionsByName.count(key); ++n) key = r.name + " #" + QString::number(n);
      // Row text and key are set to the same string, suffix included, because entryOf relies on
      // their equality.
      if (r.item) r.item->setText(0, key);
      Entry inserted = connectionsByName.emplace(key, r.record).first;
      restoreMarks(inserted);
    }
  }
  QString name = DtQText(DtAssistantConnNameForDisplay(connection, withOwner, sameOwner));
  // Tries numbers until the text is free: if "Lab" and "Lab #2" are taken, the result is "Lab #3".
  for (int n = 2; connectionsByName.count(name); ++n)
    name = DtQText(DtAssistantConnNameForDisplay(connection, withOwner, sameOwner)) + " #" + QString::number(n);
  return name;
}

// Gives a reinserted entry the marks it had before its key changed. The match is by connection
// because neither the old iterator nor the old key exists any more. Each pending mark is consumed
// by its match, and an entry without one is left alone.
void DtAssistantConnQueryWidget::restoreMarks(Entry entry) {
  for (auto it = myPendingMarks.begin(); it != myPendingMarks.end(); ++it) {
    if (it->connection == entry->second.connection.first) {
      if (it->lightweight) predefinedLightweightEntry = entry;
      if (it->dorazad) predefinedDorazadEntry = entry;
      if (it->chosen) chosenEntry = entry;
      myPendingMarks.erase(it);
      return;
    }
  }
}

// The counterpart of reserveNameForConnection: when a single namesake is left, it no longer needs
// its decoration and returns to the plain name. The departing entry must already be out of the
// map, or it would be counted too.
void DtAssistantConnQueryWidget::unreserveNameForConnection(DtRtiConnectionInfoDataPair const& connection) {
  if (!connection.second.isNamed()) return;
  QString plain = DtQText(connection.second.name(false));
  Entry position = connectionsByName.lower_bound(plain);
  Entry lone = connectionsByName.end();
  int count = 0;
  // Counting stops at two, since it only matters whether exactly one namesake is left.
  while (position != connectionsByName.end() && count < 2 &&
         DtQText(position->second.connection.second.name(false)) == plain) {
    lone = position;
    ++count;
    ++position;
  }
  // The count is tested first because with no namesake lone is the end iterator and must not be
  // dereferenced.
  if (count != 1 || lone->first == plain) return;
  if (connectionsByName.count(plain)) return;  // an unnamed connection holds the text already: keep the decorated key
  Entry ignored = connectionsByName.end();
  // The row is looked up while its text still matches the old key, and renamed before the entry
  // moves.
  if (QTreeWidgetItem* item = findConnInTree(lone->second.connection.first, ignored)) item->setText(0, plain);
  bool lw = lone == predefinedLightweightEntry, dz = lone == predefinedDorazadEntry, chosen = lone == chosenEntry;
  // Inserting before erasing lets the record be copied straight from the old entry; an insertion
  // does not invalidate that iterator.
  Entry inserted = connectionsByName.emplace(plain, lone->second).first;
  connectionsByName.erase(lone);
  if (lw) predefinedLightweightEntry = inserted;
  if (dz) predefinedDorazadEntry = inserted;
  if (chosen) chosenEntry = inserted;
}

// ---- settings, interfaces and results ----

void DtAssistantConnQueryWidget::setRidConfigurations(DtRidConfigurationList const& configurations,
                                                      bool keepSelection) {
  QComboBox* box = ui.ridComboBox;
  int match = -1;
  QString rememberedText;
  bool rememberedFlag = false;
  // Name and flag are remembered together, because a preconfigured set and a user's set may share
  // a name.
  if (keepSelection) {
    rememberedText = box->currentText();
    rememberedFlag = box->currentData(Qt::UserRole).toBool();
  }
  box->clear();
  // Reset after the clear, because emptying the box can trigger configurationIndexChanged with -1,
  // which would be stored as the last index.
  lastConfigurationIndex = 0;
  box->addItem(tr("Use Existing Configuration"));
  box->insertSeparator(box->count());
  box->setItemData(0, tr("RTI Settings file specified by the RTI_RID_FILE environment variable"), Qt::ToolTipRole);
  bool separated = false;
  for (DtRidConfigurationStruct const& set : configurations) {
    // One separator goes in before the first set that is not preconfigured. With one set of each
    // kind the positions are 0 existing, 1 separator, 2 preconfigured, 3 separator, 4 the user's
    // set, 5 separator and 6 the edit entry.
    if (!set.isPreconfigured && !separated) {
      box->insertSeparator(box->count());
      separated = true;
    }
    box->addItem(DtQText(set.name), set.isPreconfigured);
    if (keepSelection && DtQText(set.name) == rememberedText && set.isPreconfigured == rememberedFlag)
      match = box->count() - 1;
  }
  box->insertSeparator(box->count());
  box->addItem(tr("Edit Configurations..."));
  // From here on the last position is the edit entry, and configurationIndexChanged may interpret
  // it as such.
  configurationsFilled = true;
  // Without a match the box stays on entry 0, the existing configuration.
  if (keepSelection && match >= 0) {
    box->setCurrentIndex(match);
    lastConfigurationIndex = match;
  }
}

void DtAssistantConnQueryWidget::configurationIndexChanged(int index) {
  // The last entry is a command, not a setting. Choosing it puts the previous choice back, so the
  // box does not keep showing the command, and then asks for the editor. Setting the index back
  // enters this slot again, this time with an ordinary index.
  if (configurationsFilled && index > 0 && index == ui.ridComboBox->count() - 1) {
    ui.ridComboBox->setCurrentIndex(lastConfigurationIndex);
    emit editRtiConfigurations();
    return;
  }
  lastConfigurationIndex = index;
}

void DtAssistantConnQueryWidget::setSelectedConfiguration(DtRtiConnectionConfigurationInfo const* configuration) {
  // A null pointer shows the values of a default-constructed configuration.
  DtRtiConnectionConfigurationInfo shown;
  if (configuration) shown = *configuration;
  ui.forceFullComplianceCheckBox->setChecked(shown.forceFullCompliance());
  setSelectedRtiSetting(shown.ridConfigurationName(), shown.ridIsPreconfigured());
}

void DtAssistantConnQueryWidget::setSelectedRtiSetting(QORRti::DtString const& name, bool preconfigured) {
  // With an empty name, or one that is not in the list, the current choice remains. A match needs
  // both the text and the preconfigured flag.
  if (name.isEmpty()) return;
  QString text = DtQText(name);
  for (int i = 0; i < ui.ridComboBox->count(); ++i) {
    if (ui.ridComboBox->itemText(i) == text && ui.ridComboBox->itemData(i, Qt::UserRole).toBool() == preconfigured) {
      ui.ridComboBox->setCurrentIndex(i);
      return;
    }
  }
}

void DtAssistantConnQueryWidget::getSelectedConfiguration(DtRtiConnectionConfigurationInfo& configuration) const {
  configuration.setForceFullCompliance(ui.forceFullComplianceCheckBox->isChecked());
  // These values stand for entry 0, the existing configuration: no name, and flagged as
  // preconfigured. Only an index above 0 replaces them with the data of a listed set.
  configuration.setRidConfigurationName(QORRti::DtString(""));
  configuration.setRidIsPreconfigured(true);
  configuration.setRidLisp(QORRti::DtString(""));
  int index = ui.ridComboBox->currentIndex();
  if (index > 0) {
    configuration.setRidIsPreconfigured(ui.ridComboBox->itemData(index, Qt::UserRole).toBool());
    configuration.setRidConfigurationName(DtByteText(ui.ridComboBox->itemText(index)));
  }
}

void DtAssistantConnQueryWidget::getResults(DtRtiConnectionInfoDataPair& connection,
                                            DtRtiConnectionConfigurationInfo& configuration, bool& alwaysUse) {
  Entry entry = entryOf(ui.connectionTree->currentItem());
  // Without a current entry the three output arguments keep whatever the caller put in them.
  if (entry == connectionsByName.end()) return;
  connection = entry->second.connection;
  alwaysUse =
      buttonsInsteadOfCheckBox ? ui.selectConnRadioButton->isChecked() : ui.alwaysUseConnCheckBox->isChecked();
  // Full compliance is passed on only for a dorazad connection; for a lightweight one it is false
  // whatever the box shows.
  DtRtiConnectionConfigurationInfo fresh(connection.first.useDorazad() && ui.forceFullComplianceCheckBox->isChecked());
  fresh.setRidConfigurationName(QORRti::DtString(""));
  fresh.setRidIsPreconfigured(true);
  int index = ui.ridComboBox->currentIndex();
  if (index > 0) {
    fresh.setRidConfigurationName(DtByteText(ui.ridComboBox->itemText(index)));
    fresh.setRidIsPreconfigured(ui.ridComboBox->itemData(index, Qt::UserRole).toBool());
  }
  configuration = fresh;
  configuration.setRidFilePath(fresh.ridFilePath());
  configuration.setRidLisp(fresh.ridLisp());
  // Stored in the entry too, so that selecting this connection again shows the compliance setting
  // that was chosen.
  entry->second.configuration.first = configuration;
}

// With nothing selected the box is free to use. A dorazad connection shows its own setting, locked
// while the connection is verified, and a lightweight connection is always unchecked and locked.
void DtAssistantConnQueryWidget::setFullyCompliantStateBasedOnConn(DtRtiConnAndAssociatedConfig const* entry) {
  QCheckBox* box = ui.forceFullComplianceCheckBox;
  if (!entry || !entry->connection.first.isValid()) {
    box->setEnabled(true);
  } else if (entry->connection.first.useDorazad()) {
    box->setChecked(entry->configuration.first.forceFullCompliance());
    box->setEnabled(!entry->connection.second.isStateVerified());
  } else {
    box->setChecked(false);
    box->setEnabled(false);
  }
}

// Applies the arrival or departure of an assistant to the connections it hosts, meaning those with
// its host address and with both the TCP and the UDP address among its interfaces. On arrival they
// get its local interface; on departure they fall back to the any-address, which
// takeKnownAssistantInterfaces recognizes as still to be filled.
void DtAssistantConnQueryWidget::refreshConnections(DtAssistantInfo const& assistant, bool added) {
  std::set<QORRti::DtInetAddr> const& interfaces = assistant.networkInterfaces();
  for (auto& entry : connectionsByName) {
    DtRtiConnectionInfo& c = entry.second.connection.first;
    if (!c.useDorazad() || !(c.hostNameAddress().ip() == assistant.address())) continue;
    if (!interfaces.count(c.tcpAddress()) || !interfaces.count(c.udpInterfaceAddr())) continue;
    QORRti::DtInetAddr local = added ? assistant.localInterface() : anyV4();
    c.setLocalTcpInterfaceAddr(local);
    c.setLocalUdpInterfaceAddr(local);
  }
  evaluateConnections();
  sortTree();
}

void DtAssistantConnQueryWidget::setLocalInterfaces(DtRtiConnectionInfo const& connection) {
  if (!ui.tcpIntrfComboBox->isEnabled()) return;
  // While the boxes are refilled their index signals must not reach the entry. Otherwise the first
  // address added would become current and overwrite the interface stored in the connection.
  interfacesFilled = false;
  ui.tcpIntrfComboBox->clear();
  ui.udpIntrfComboBox->clear();
  // The UDP address decides the family, and only local addresses of that family are offered, so
  // IPv4 and IPv6 do not mix.
  bool ipv4 = connection.udpAddress().isIPv4();
  for (QORRti::DtInetAddr const& a : DtRtiConnectionInfo::localIpAddresses()) {
    if (ipv4 ? !a.isIPv4() : a.isIPv4()) continue;
    ui.tcpIntrfComboBox->addItem(DtAddrText(a));
    ui.udpIntrfComboBox->addItem(DtAddrText(a));
  }
  // The connection's interface is preselected if this host has it; otherwise the box stays on its
  // first address.
  int tcp = ui.tcpIntrfComboBox->findText(DtAddrText(connection.localTcpInterfaceAddr()),
                                          Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (tcp >= 0) ui.tcpIntrfComboBox->setCurrentIndex(tcp);
  int udp = ui.udpIntrfComboBox->findText(DtAddrText(connection.localUdpInterfaceAddr()),
                                          Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (udp >= 0) ui.udpIntrfComboBox->setCurrentIndex(udp);
  interfacesFilled = true;
}

void DtAssistantConnQueryWidget::processTcpInterfaceChange(int hostIndex) {
  // Ignores changes made by setLocalInterfaces and the index -1 of an emptied box, so that only a
  // real choice is written to the current entry.
  if (!interfacesFilled || hostIndex < 0) return;
  Entry entry = entryOf(ui.connectionTree->currentItem());
  if (entry == connectionsByName.end()) return;
  entry->second.connection.first.setLocalTcpInterfaceAddr(DtParseAddr(ui.tcpIntrfComboBox->itemText(hostIndex)));
}

void DtAssistantConnQueryWidget::processUdpInterfaceChange(int hostIndex) {
  // Same rule as for TCP; the two interfaces are stored separately and may differ.
  if (!interfacesFilled || hostIndex < 0) return;
  Entry entry = entryOf(ui.connectionTree->currentItem());
  if (entry == connectionsByName.end()) return;
  entry->second.connection.first.setLocalUdpInterfaceAddr(DtParseAddr(ui.udpIntrfComboBox->itemText(hostIndex)));
}
