/*
 * Builds a dialog of ten pages that edits the settings in a DtRIDParameters object and copies them
 * both ways. create() prepares the tooltips, then the widgets that read them, then the bindings
 * that capture those widgets, and last the signal connections. A binding pairs a function that
 * fills one control from the parameters with one that writes the control back; revertSettings()
 * and saveSettings() walk that list. The slots enable the controls that depend on a check box or
 * list, and keep the limits of federates and objects within a shared number of bits.
 */
#include "ridConfigDialog.h"

#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "iconAndTextureManager.h"
#include "widgetDialog.h"

namespace {

// Upper limits for the spin boxes. A range that ends at the largest double reaches far beyond an
// int or a float, so the bindings have to pass such values through toInt() or toFloat().
double const theLargestDouble = std::numeric_limits<double>::max();
int const theLargestInt = std::numeric_limits<int>::max();

// A spin box may hold values no int or float can: they are stored at the nearest value the parameter can hold.
int toInt(double value) {
  // The comparison is negated so that a NaN, for which it is false, leaves here too instead of
  // reaching the cast.
  if (!(value > INT_MIN)) return INT_MIN;
  // 3000000000 gives INT_MAX. Casting a double that does not fit into an int is undefined
  // behaviour, so both limits have to be tested before the cast.
  if (!(value < INT_MAX)) return INT_MAX;
  // The cast cuts toward zero: 2.75 becomes 2 and -2.75 becomes -2.
  return static_cast<int>(value);
}

// Clamps before the conversion, since a double beyond the range of float has no defined result
// there: 1e300 becomes FLT_MAX and -1e300 becomes -FLT_MAX. A value inside the range is only
// rounded to the nearest one a float can represent.
float toFloat(double value) { return static_cast<float>(std::max(-static_cast<double>(FLT_MAX), std::min(value, static_cast<double>(FLT_MAX)))); }

}  // namespace

// The constructor makes no widgets, so the dialog can be used only after initialize(); this
// function does both steps. With a parent, Qt deletes the dialog along with it; with a null parent
// that falls to the caller. The modality is set while the window is still hidden, because Qt
// applies a change to a visible window only after it has been hidden and shown again.
DtRidConfigDialog* DtRidConfigDialog::create(QWidget* parent) {
  auto* dialog = new DtRidConfigDialog(parent);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->initialize();
  return dialog;
}

DtRidConfigDialog::DtRidConfigDialog(QWidget* parent) : QDialog(parent) {}

// The order is fixed: the widget makers look up their tooltips while setupGui() runs, and
// connectToSignals() uses the pointers that setupGui() fills. A second call would append the pages
// and bindings to their lists once more.
void DtRidConfigDialog::initialize() {
  translateTooltips();
  setupGui();
  connectToSignals();
}

QString DtRidConfigDialog::configurationName() const { return myConfigurationName->text(); }

// A line edit does not run its validator on text set by code, so a name with characters the user
// could not type is taken as it is.
void DtRidConfigDialog::setConfigurationName(QString const& name) { myConfigurationName->setText(name); }

// The keys are the strings that the widget makers receive as rid, apart from configurationName and
// relaxedInterpretation, which are looked up directly. A key that differs by one letter causes no
// error: the lookup adds an empty entry and the control has no tooltip. The texts are translated
// at this moment and copied into the widgets, so a later change of language does not reach them.
void DtRidConfigDialog::translateTooltips() {
  auto& t = myToolTips;
  t["configurationName"] = tr("The name to save the configuration as.");
  t["relaxedInterpretation"] = tr("Relax strict interpretations of HLA specification to allow flexibility when needed.");
  t["RTI_timeMgmt"] = tr("Enable Time Management services when Force Full Compliance is not enforced.");
  t["RTI_dataDistMgmt"] = tr("Enable Data Distribution Management services when Force Full Compliance is not enforced.");
  t["RTI_enableNameReservation"] = tr("Enable object name reservation via dorazad when Force Full Compliance is not enforced.");
  t["RTI_enableUpdateRateReduction"] = tr("Enable object update rate reduction when Force Full Compliance is not enforced.");
  t["RTI_momServiceAvailable"] = tr("Enable Management Object Model (MOM) services when Force Full Compliance is not enforced.");
  t["RTI_momFederateUpdateInterval"] = tr("Interval between MOM federate updates");
  t["RTI_momExceptionLogging"] = tr("Enable exception logging reports by MOM");
  t["RTI_enableSaveRestoreWhenUsingDorazad"] = tr("Enables Save/Restore services when Force Full Compliance is not enforced.");
  t["RTI_saveRestoreTimeout"] = tr("Amount of time federation execution waits for a save or restore operation to complete.");
  t["RTI_saveRestoreDirectory"] = tr("Directory where save files are stored");
  t["RTI_saveTransientMessages"] = tr("Enable store of transient updates and interactions undelivered during save");
  t["RTI_enableFederateHeartbeat"] = tr("Enable use of federate heart beating to support fault tolerance");
  t["RTI_federateHeartbeatInterval"] = tr("Interval between federate heart beats");
  t["RTI_federateTimeoutInterval"] = tr("Time out interval for receiving federate heart beats");
  t["RTI_reconnectEnabled"] = tr("Enable federates to reconnect to dorazad if TCP connection breaks");
  t["RTI_federateReconnectPause"] = tr("Interval of time a federate waits to reconnect when its TCP connection breaks,\nThis interval allows the TCP socket to clear. Should be greater than dorazad pause.");
  t["RTI_dorAzadReconnectPause"] = tr("Interval of time dorazad waits to reconnect when its TCP connection breaks.\nThis interval allows the TCP socket to clear. Should be less than federate pause.");
  t["RTI_deleteOrphans"] = tr("Automatically delete orphan objects when federate terminates abnormally (specified as automaticResignAction switch in FOM for 1516-2010)");
  t["RTI_enableMessageThrottling"] = tr("Delay retransmission of internal LRC state (e.g., subscribe, publish, register) to condense responses.\n Also delay request attribute value to condense requests.");
  t["RTI_transmitDelay"] = tr("How long to delay (in seconds) retransmission of internal LRC state.");
  t["RTI_transmitRate"] = tr("Rate that messages (per second) are transmitted after delay.");
  t["RTI_allProvideUpdateRequestsDelayed"] = tr("Apply the auto provide delay to all requests.");
  t["RTI_autoProvideDelay"] = tr("Delay auto provide requests to condense requests from multiple federates.");
  t["RTI_discoveryMsgBundlingDelay"] = tr("Delays (in seconds) the sending of discovery messages.");
  t["RTI_internalMsgReliableWhenUsingDorazad"] = tr("Send internal messages using reliable transport.");
  t["RTI_internalMsgSmartForwardingWhenUsingDorazad"] = tr("Use smart forwarding for internal messages.");
  t["RTI_smartForwardingLevel"] = tr("Control level of smart forwarding for updates and interactions.");
  t["RTI_fomDataTransportTypeControl"] = tr("Control override of FOM data (updates and interactions) transport type.");
  t["RTI_maxForwarderQueue"] = tr("Maximum number of messages queued at forwarder for federate that is not consuming them.\nA federate exceeding the maximum will be considered unresponsive and disconnected from the RTI.");
  t["RTI_maxNumFederates"] = tr("Maximum number of federates that can be simultaneously joined to a federation execution.\nThe representation of an object instance handle combines federate handle and object ID offset so changing this maximum may affect the other.");
  t["RTI_maxObjectsPerFederate"] = tr("Maximum number of objects that a federate can have simultaneously instantiated.\nThe representation of an object instance handle combines federate handle and object ID offset so changing this maximum may affect the other.");
  t["RTI_distributedUdpForwarderMode"] = tr("Control whether Hubrelay listens to local UDP multicast traffic to distribute to other Hubrelays.");
  t["RTI_preferRidToFedSwitchTable"] = tr("Override switch settings found in FOM with the settings below");
  t["RTI_autoProvideSwitch"] = tr("Enable auto provide switch");
  t["RTI_conveyRegionDesignatorSwitch"] = tr("Enable convey region switch");
  t["RTI_conveyProducingFederateSwitch"] = tr("Enable convey producing federate switch");
  t["RTI_attributeScopeAdvisorySwitch"] = tr("Enable attribute scope advisory switch");
  t["RTI_attributeRelevanceAdvisorySwitch"] = tr("Enable attribute relevance advisory switch");
  t["RTI_objectClassRelevanceAdvisorySwitch"] = tr("Enable object relevance advisory switch");
  t["RTI_interactionRelevanceAdvisorySwitch"] = tr("Enable interaction relevance advisory switch");
  t["RTI_serviceReportingSwitch"] = tr("Enable service reporting switch");
  t["RTI_exceptionReportingSwitch"] = tr("Enable exception reporting switch");
  t["RTI_delaySubscriptionEvaluationSwitch"] = tr("Enable delay subscription evaluation switch");
  t["RTI_extend13and1516interop"] = tr("Extend the compatibility between HLA versions to handle DDM.");
  t["RTI_strictFomChecking"] = tr("Use a relaxed interpretation of FOM specification when checking FOM consistency");
  t["RTI_strictHLA1516eAttributeOwnershipUnavailableCallback"] = tr("When disabling this in 1516-2010 and following a strict interpretation,\n a federate with pending acquisitions that does not receive the requested attributes\n may fail to receive an attributeOwnershipUnavailable callback in response to the cancelNegotiatedAttributeOwnershipDivestiture or confirmDivestiture service calls.");
  t["RTI_notifyLevel"] = tr("The output level for logging messages.");
  t["RTI_detachNotifyLevelFromStdOut"] = tr("The logging level for console output.");
  t["RTI_logFileDirectory"] = tr("The directory to put log files in.");
  t["RTI_logFileName"] = tr("The filename to use for RTI logs.");
  t["RTI_dorAzadLogFileName"] = tr("The filename to use for RTI Exec logs.");
  t["RTI_hubrelayLogFileName"] = tr("The filename to use for Forwarder logs.");
  t["RTI_lrcMinidumperLevel"] = tr("The dump level you want for the LRC");
  t["RTI_reuseLogFile"] = tr("Whether to reuse existing log files.");
  t["RTI_enableWarningsForDisabledServices"] = tr("Whether to print warnings for disabled services.");
  t["RTI_throwExceptionForDisabledService"] = tr("Whether to throw exceptions for disabled services.");
  t["RTI_dumpRid"] = tr("Whether to print the full RID to log file on startup.");
  t["RTI_dumpFed"] = tr("Whether to print the FOM to log file on startup.");
  t["RTI_processingModel"] = tr("The Synchronous/Asynchronous IO processing mode");
  t["RTI_IOPeriod"] = tr("Period of time to process IO before yielding cpu");
  t["RTI_tickWaitPeriod"] = tr("Period of time to wait when no IO to process");
  t["RTI_maxIOQueue"] = tr("Size of send/receive queue used by asynchronous IO thread.");
  t["RTI_maxIOCount"] = tr("Number of messages to send/receive before checking to yield cpu");
  t["RTI_responseInterval"] = tr("The interval of time to wait for a response when interacting with components over the network.");
  t["RTI_enableLRCNetworkStatisticsMonitoring"] = tr("Network statistics monitoring for Assistant");
  t["RTI_enableNetworkTesting"] = tr("Network testing between federate LRC");
  t["RTI_mcastTtl"] = tr("Set the multicast Time to live (TTL)");
  t["RTI_tcpNoDelay"] = tr("Set TCP no delay flag");
  t["RTI_tcpBufferSize"] = tr("Set the TCP socket buffer size");
  t["RTI_socketReceiveBufferSize"] = tr("Set the UDP socket receive buffer size");
  t["RTI_socketSendBufferSize"] = tr("Set the UDP socket send buffer size");
  t["RTI_enablePacketBundling"] = tr("Enable message bundling");
  t["RTI_tcpPacketBundlingSize"] = tr("Set maximum bundled packet size\nRecommended size for TCP packets is 65536");
  t["RTI_udpPacketBundlingSize"] = tr("Set maximum bundled packet size\nRecommended size for UDP packets is 1400 for WAN traffic or the MTU of the local network if LAN only");
  t["RTI_waitIOPeriodForBundling"] = tr("Do no wait at least IO period before sending bundle");
  t["RTI_enableTcpCompression"] = tr("Enable compression of messages sent via TCP\nAmount of compression achieved increases with level, as does potential latency.\nAlso higher levels of compression require greater CPU resources.");
  t["RTI_tcpCompressionLevel"] = tr("Compression level: 1 - minimal compression(fastest) ... 6 - recommended ... 9 - max compression(no packet bundling)");
  t["RTI_enableUdpCompression"] = tr("Enable compression of messages sent via UDP\nAmount of compression achieved increases with level, as does potential latency.\nAlso higher levels of compression require greater CPU resources.");
  t["RTI_udpCompressionLevel"] = tr("Compression level: 1 - minimal compression(fastest) ... 6 - recommended ... 9 - max compression(no packet bundling)");
}

// Widget makers.

QCheckBox* DtRidConfigDialog::checkBox(QString const& text, char const* rid, bool off) {
  // The rid string is both the object name and the key of the tooltip. The dialog is only the
  // first parent: once the layout that holds the box is attached to a page, Qt moves the box to
  // that page.
  auto* box = new QCheckBox(text, this);
  box->setObjectName(rid);
  box->setToolTip(myToolTips[rid]);
  // A control that depends on a check box should start disabled, because that check box starts
  // unchecked. Loading an unchecked value into it changes nothing, so no toggled signal comes and
  // no slot would disable the dependent control afterwards.
  box->setEnabled(!off);
  return box;
}

QLabel* DtRidConfigDialog::label(QString const& text, char const* rid, bool off) {
  auto* l = new QLabel(text, this);
  // The suffix keeps the label apart from its control, which bears the plain name: RTI_notifyLevel
  // is the list and RTI_notifyLevelLabel its label. A search by object name would otherwise find
  // two widgets.
  l->setObjectName(QString(rid) + "Label");
  l->setToolTip(myToolTips[rid]);
  l->setEnabled(!off);
  return l;
}

QDoubleSpinBox* DtRidConfigDialog::decimalBox(char const* rid, double min, double max, QString const& special,
                                              bool off) {
  auto* box = new QDoubleSpinBox(this);
  box->setObjectName(rid);
  box->setToolTip(myToolTips[rid]);
  // No number of decimals is set, so Qt's default of two holds, and each value put into the box is
  // rounded to hundredths.
  box->setRange(min, max);
  // Qt shows this text instead of the number while the value equals the minimum. With a minimum of
  // 0 and the text Off, 0 reads as Off; a change of min moves the text to another value.
  if (!special.isEmpty()) box->setSpecialValueText(special);
  box->setFixedWidth(100);
  box->setEnabled(!off);
  return box;
}

QSpinBox* DtRidConfigDialog::integerBox(char const* rid, int min, int max, QString const& special, bool off) {
  auto* box = new QSpinBox(this);
  box->setObjectName(rid);
  box->setToolTip(myToolTips[rid]);
  // Limits in the wrong order, such as 1 and 0, mean that no range is wanted. The box then keeps
  // Qt's default of 0 to 99.
  if (min <= max) box->setRange(min, max);
  if (!special.isEmpty()) box->setSpecialValueText(special);
  box->setFixedWidth(100);
  box->setEnabled(!off);
  return box;
}

QComboBox* DtRidConfigDialog::comboBox(char const* rid, QStringList const& entries, QStringList const& tips) {
  auto* box = new QComboBox(this);
  box->setObjectName(rid);
  box->setToolTip(myToolTips[rid]);
  for (int i = 0; i < entries.size(); ++i) {
    // The bindings load and save the position of an entry as the parameter's value. Reordering the
    // entries, or inserting one before others, therefore changes what the existing settings mean.
    box->addItem(entries[i]);
    // Tips belong to entries by position. A list of tips that is too short leaves the last entries
    // without one.
    if (i < tips.size()) box->setItemData(i, tips[i], Qt::ToolTipRole);
  }
  return box;
}

QLineEdit* DtRidConfigDialog::lineEdit(char const* rid, bool off) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(rid);
  edit->setToolTip(myToolTips[rid]);
  edit->setEnabled(!off);
  return edit;
}

// The button comes without an object name and without a connection; the page that asks for it sets
// the name, and connectToSignals() ties it to its slot.
QPushButton* DtRidConfigDialog::browseButton() {
  auto* button = new QPushButton(this);
  button->setIcon(DtIconAndTextureManager::getInstance()->getIcon(QORRti::DtFilename("FileOpen.svg")));
  button->setToolTip(tr("Browse"));
  return button;
}

// A column of labels, each named after and beside its control in a second column, then a stretch.
void DtRidConfigDialog::labelledColumn(QVBoxLayout* page, QStringList const& texts, std::vector<QWidget*> const& controls) {
  auto* row = new QHBoxLayout;
  auto* labels = new QVBoxLayout;
  auto* boxes = new QVBoxLayout;
  // Texts and controls are paired by index, up to the end of the shorter list. A control without a
  // text is not added to the layout at all, so both lists have to grow together.
  for (size_t i = 0; i < controls.size() && static_cast<int>(i) < texts.size(); ++i) {
    // The label gets its tooltip through the object name of the control, so the control must come
    // from a maker that has set one. The byte array made by toLatin1() is a temporary that lives
    // until the end of this statement, which covers the whole call of label().
    labels->addWidget(label(texts[static_cast<int>(i)], controls[i]->objectName().toLatin1().constData()));
    boxes->addWidget(controls[i]);
  }
  // The two columns are separate layouts. Labels stand beside their controls only because both
  // columns hold the same number of entries.
  row->addLayout(labels);
  row->addLayout(boxes);
  row->addStretch();
  page->addLayout(row);
}

// The row is attached to the page before it is returned. What the caller adds to it later appears
// at this place on the page, after the indent that marks it as belonging to the control above.
QHBoxLayout* DtRidConfigDialog::indented(QVBoxLayout* page) {
  auto* row = new QHBoxLayout;
  row->addSpacing(20);
  page->addLayout(row);
  return row;
}

// Hands the new layout back through the reference, so the caller's pointer needs no value
// beforehand. The page goes to the end of myPages, and its position there decides its title: the
// layout methods have to be called in the order of the titles in initializeDialogTabs().
QWidget* DtRidConfigDialog::newPage(QVBoxLayout*& layout) {
  auto* page = new QWidget(this);
  layout = new QVBoxLayout(page);
  myPages.push_back(page);
  return page;
}

// The window.

void DtRidConfigDialog::setupGui() {
  setWindowTitle(tr("RTI Settings Configuration"));
  // Clears the one bit for the help button and keeps the other flags. Qt hides a visible window
  // when its flags are set, so this belongs before the dialog is shown.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  resize(700, 450);
  auto* layout = new QVBoxLayout(this);

  auto* nameRow = new QHBoxLayout;
  auto* nameLabel = new QLabel(tr("Configuration Name"), this);
  nameLabel->setToolTip(myToolTips["configurationName"]);
  myConfigurationName = new QLineEdit(this);
  myConfigurationName->setObjectName("configurationName");
  myConfigurationName->setToolTip(myToolTips["configurationName"]);
  // Allows one or more characters, none of them among the nine that Windows forbids in file names:
  // "lab 1" can be typed, the slash in "lab/1" cannot. The four backslashes in the C++ string are
  // two in the pattern, which stand for one. The line edit does not take ownership through
  // setValidator(), so it is also given as the validator's parent.
  myConfigurationName->setValidator(
      new QRegExpValidator(QRegExp("[^<>:\"/\\\\|?*]+", Qt::CaseSensitive), myConfigurationName));
  nameRow->addWidget(nameLabel);
  nameRow->addWidget(myConfigurationName);
  layout->addLayout(nameRow);

  myPager = DtWidgetPager::create(this);
  layout->addWidget(myPager);
  layoutServicesTab();
  layoutFaultToleranceTab();
  layoutMessageThrottleTab();
  layoutAdvancedConnectionTab();
  layoutHlaTab();
  layoutDiagnosticOutputTab();
  layoutProcessingModelTab();
  layoutStewardTab();
  layoutNetworkTab();
  layoutPacketBundlingTab();
  initializeDialogTabs();

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  layout->addWidget(line);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  myOkButton = new QPushButton(tr("OK"), this);
  myOkButton->setObjectName("okButton");
  // Pressing Enter in a field of the dialog presses this button.
  myOkButton->setDefault(true);
  myCancelButton = new QPushButton(tr("Cancel"), this);
  myCancelButton->setObjectName("cancelButton");
  buttons->addWidget(myOkButton);
  buttons->addWidget(myCancelButton);
  layout->addLayout(buttons);

  // The bindings copy the widget pointers as they are at this moment, so this call has to follow
  // the last page. A pointer copied earlier would not be that of the finished widget.
  bindParameters();
}

void DtRidConfigDialog::initializeDialogTabs() {
  // The titles are in the order in which setupGui() builds the pages: index 0 is Services and
  // index 9 is Bundling. A new page needs its title at the same position.
  QStringList const titles = {tr("Services"),         tr("Fault Tolerance"),   tr("Message Throttling"),
                              tr("Advanced Connection"), tr("HLA"),          tr("Diagnostic Output"),
                              tr("Processing Model"), tr("Steward"),           tr("Network"),
                              tr("Bundling")};
  // Ends at the shorter of the two lists. An eleventh page without a title would be built but not
  // added to the pager.
  for (size_t i = 0; i < myPages.size() && static_cast<int>(i) < titles.size(); ++i)
    myPager->addWidget(titles[static_cast<int>(i)], myPages[i], QIcon());
  myPager->setCurrentPage(0);
}

void DtRidConfigDialog::layoutServicesTab() {
  QVBoxLayout* page;
  newPage(page);
  myTimeMgmt = checkBox(tr("Enable Time Management"), "RTI_timeMgmt");
  myDataDistMgmt = checkBox(tr("Enable Data Distribution Management"), "RTI_dataDistMgmt");
  myNameReservation = checkBox(tr("Enable Name Reservation"), "RTI_enableNameReservation");
  myUpdateRateReduction = checkBox(tr("Enable Update Rate Reduction"), "RTI_enableUpdateRateReduction");
  myEnableMom = checkBox(tr("Enable MOM"), "RTI_momServiceAvailable");
  for (QWidget* w : {static_cast<QWidget*>(myTimeMgmt), static_cast<QWidget*>(myDataDistMgmt),
                     static_cast<QWidget*>(myNameReservation), static_cast<QWidget*>(myUpdateRateReduction),
                     static_cast<QWidget*>(myEnableMom)})
    page->addWidget(w);
  QHBoxLayout* row = indented(page);
  myMomIntervalLabel = label(tr("MOM Federate Update Interval"), "RTI_momFederateUpdateInterval", true);
  // The value 0 reads as Off. The box accepts decimals but the parameter is an int, so 5.50 is
  // stored as 5.
  myMomInterval = decimalBox("RTI_momFederateUpdateInterval", 0, theLargestInt, tr("Off"), true);
  row->addWidget(myMomIntervalLabel);
  row->addWidget(myMomInterval);
  row->addStretch();
  myMomExceptionLogging = checkBox(tr("Enable Exception Logging"), "RTI_momExceptionLogging", true);
  indented(page)->addWidget(myMomExceptionLogging);
  myEnableSaveRestore = checkBox(tr("Enable Save and Restore"), "RTI_enableSaveRestoreWhenUsingDorazad");
  page->addWidget(myEnableSaveRestore);
  row = indented(page);
  auto* labels = new QVBoxLayout;
  mySaveTimeoutLabel = label(tr("Save/Restore Timeout"), "RTI_saveRestoreTimeout", true);
  mySaveDirectoryLabel = label(tr("Save/Restore Directory"), "RTI_saveRestoreDirectory", true);
  labels->addWidget(mySaveTimeoutLabel);
  labels->addWidget(mySaveDirectoryLabel);
  auto* controls = new QVBoxLayout;
  // The range starts at 1 and has no special text. A loaded 0 is raised to 1 by the box, and
  // saving then writes 1.
  mySaveTimeout = decimalBox("RTI_saveRestoreTimeout", 1, theLargestInt, QString(), true);
  controls->addWidget(mySaveTimeout);
  auto* directoryRow = new QHBoxLayout;
  mySaveDirectory = lineEdit("RTI_saveRestoreDirectory", true);
  mySaveDirectoryBrowse = browseButton();
  mySaveDirectoryBrowse->setObjectName("saveAndRestoreDirectoryBrowseButton");
  directoryRow->addWidget(mySaveDirectory);
  directoryRow->addWidget(mySaveDirectoryBrowse);
  controls->addLayout(directoryRow);
  row->addLayout(labels);
  // The stretch factor gives spare width to the controls and none to the labels, so the path field
  // grows with the dialog.
  row->addLayout(controls, 2);
  mySaveTransient = checkBox(tr("Save Transient Messages"), "RTI_saveTransientMessages", true);
  indented(page)->addWidget(mySaveTransient);
  page->addStretch();
}

void DtRidConfigDialog::layoutFaultToleranceTab() {
  QVBoxLayout* page;
  newPage(page);
  myEnableHeartbeat = checkBox(tr("Enable Federate Heartbeat"), "RTI_enableFederateHeartbeat");
  page->addWidget(myEnableHeartbeat);
  // Makes two labelled boxes that share one range and one special text, and starts them disabled.
  // The widgets are assigned through references to the pointers, because the slots and bindings
  // use the members; pointers passed by value would leave the members unset.
  auto pair = [&](QLabel*& l1, QLabel*& l2, QDoubleSpinBox*& b1, QDoubleSpinBox*& b2, QString const& t1,
                  QString const& t2, char const* r1, char const* r2, double min, double max, QString const& special) {
    QHBoxLayout* row = indented(page);
    auto* labels = new QVBoxLayout;
    auto* boxes = new QVBoxLayout;
    l1 = label(t1, r1, true);
    l2 = label(t2, r2, true);
    b1 = decimalBox(r1, min, max, special, true);
    b2 = decimalBox(r2, min, max, special, true);
    labels->addWidget(l1);
    labels->addWidget(l2);
    boxes->addWidget(b1);
    boxes->addWidget(b2);
    row->addLayout(labels);
    row->addLayout(boxes);
    row->addStretch();
  };
  pair(myHeartbeatLabel, myTimeoutLabel, myHeartbeat, myTimeout, tr("Heartbeat Interval"), tr("Timeout Interval"),
       "RTI_federateHeartbeatInterval", "RTI_federateTimeoutInterval", 1, theLargestInt, QString());
  myEnableReconnect = checkBox(tr("Enable Reconnections"), "RTI_reconnectEnabled");
  page->addWidget(myEnableReconnect);
  // A pause of 0 reads as Disabled. The range ends at the largest double although both parameters
  // are ints, so a typed 1e12 is brought down to INT_MAX by toInt() when it is saved.
  pair(myFederatePauseLabel, myDorazadPauseLabel, myFederatePause, myDorazadPause, tr("Federate Reconnect Pause"),
       tr("Dorazad Reconnect Pause"), "RTI_federateReconnectPause", "RTI_dorAzadReconnectPause", 0, theLargestDouble,
       tr("Disabled"));
  myDeleteOrphans = checkBox(tr("Automatically Delete Orphans"), "RTI_deleteOrphans");
  page->addWidget(myDeleteOrphans);
  page->addStretch();
}

void DtRidConfigDialog::layoutMessageThrottleTab() {
  QVBoxLayout* page;
  newPage(page);
  myEnableThrottling = checkBox(tr("Enable Message Throttling"), "RTI_enableMessageThrottling");
  page->addWidget(myEnableThrottling);
  QHBoxLayout* row = indented(page);
  auto* labels = new QVBoxLayout;
  auto* boxes = new QVBoxLayout;
  // Adds to both columns at once, which keeps each label level with its box. The argument min is
  // also the value that the special text stands for.
  auto add = [&](QLabel*& l, QDoubleSpinBox*& b, QString const& text, char const* rid, double min,
                 QString const& special) {
    l = label(text, rid, true);
    b = decimalBox(rid, min, theLargestDouble, special, true);
    labels->addWidget(l);
    boxes->addWidget(b);
  };
  add(myTransmitDelayLabel, myTransmitDelay, tr("Transmit Delay"), "RTI_transmitDelay", 0, tr("Disabled"));
  add(myTransmitRateLabel, myTransmitRate, tr("Transmit Rate"), "RTI_transmitRate", 0, tr("Disabled"));
  // Here -1 is the lowest value and reads as No Delay, whereas 0 appears as a plain number. With
  // the two boxes above, 0 itself is the lowest value and reads as Disabled.
  add(myDiscoveryDelayLabel, myDiscoveryDelay, tr("Discovery Message Delay"), "RTI_discoveryMsgBundlingDelay", -1,
      tr("No Delay"));
  add(myAutoProvideDelayLabel, myAutoProvideDelay, tr("Auto Provide Delay"), "RTI_autoProvideDelay", -1,
      tr("No Delay"));
  myAllProvidesDelayed = checkBox("All Provides Delayed", "RTI_allProvideUpdateRequestsDelayed", true);
  labels->addWidget(myAllProvidesDelayed);
  // Fills the place beside the check box that ends the label column, so that the boxes above stay
  // level with their labels.
  boxes->addSpacing(20);
  row->addLayout(labels);
  row->addLayout(boxes);
  row->addStretch();
  page->addStretch();
}

void DtRidConfigDialog::layoutAdvancedConnectionTab() {
  QVBoxLayout* page;
  newPage(page);
  myInternalReliable =
      checkBox(tr("Send Internal RTI Messages Reliable (TCP)"), "RTI_internalMsgReliableWhenUsingDorazad");
  myInternalSmart =
      checkBox(tr("Use Smart Forwarding with Internal Messages"), "RTI_internalMsgSmartForwardingWhenUsingDorazad");
  myForwarderListens = checkBox(tr("Forwarder Listens To Local UDP Messages"), "RTI_distributedUdpForwarderMode");
  page->addWidget(myInternalReliable);
  page->addWidget(myInternalSmart);
  page->addWidget(myForwarderListens);
  myResponseInterval = decimalBox("RTI_responseInterval", 0, theLargestDouble, QString());
  // The entries stand for the values 0, 1 and 2. Its binding has no cap, so a loaded 3 selects
  // nothing and is left as it was when the settings are saved.
  mySmartLevel = comboBox("RTI_smartForwardingLevel",
                          {tr("No Smart Forwarding"), tr("Subscription Routing"), tr("Routing + Sender-Side Filtering")},
                          {tr("Smart forwarding not used to route messages; messages go to all federates"),
                           tr("Route messages only to subscribed federates"),
                           tr("Subscription routing and sender side filtering of messages not subscribed by any "
                              "federate")});
  myTransportType = comboBox(
      "RTI_fomDataTransportTypeControl",
      {tr("Specified by FOM"), tr("All Data Best Effort (UDP)"), tr("All Data Reliable (TCP)")},
      {tr("FOM data is sent either best effort or reliable based on FOM settings\n(forced setting when using "
          "forceFullCompliance is enabled)"),
       tr("All FOM data is sent best effort\n(forced setting when using lightweight configurations)"),
       tr("All FOM data is sent reliable\n(only considered when using dorazad and reliable transport)")});
  // The lowest value, -1, reads as Unlimited; 0 is an ordinary number here.
  myMaxForwarderQueue = integerBox("RTI_maxForwarderQueue", -1, theLargestInt, tr("Unlimited"));
  // The range limits this value by itself. The slots for the two maximum boxes add a rule about
  // the pair: together they have to fit the bits of an object instance handle.
  myMaxFederates = integerBox("RTI_maxNumFederates", 1, DtRIDParameters::maxNumFederatesLimit(), QString());
  myMaxObjects = integerBox("RTI_maxObjectsPerFederate", 1, DtRIDParameters::maxObjectsPerFederateLimit(), QString());
  QStringList const texts = {tr("Response Interval"),    tr("Smart Forwarding Level"),  tr("FOM Data Transport Type"),
                             tr("Max Forwarder Queue"),  tr("Max Number of Federates"), tr("Max Objects Per Federate")};
  std::vector<QWidget*> const boxes = {myResponseInterval,  mySmartLevel,   myTransportType,
                                       myMaxForwarderQueue, myMaxFederates, myMaxObjects};
  labelledColumn(page, texts, boxes);
  page->addStretch();
}

void DtRidConfigDialog::layoutHlaTab() {
  QVBoxLayout* page;
  newPage(page);
  auto* relaxed = new QLabel(tr("Relaxed Interpretation"), this);
  relaxed->setToolTip(myToolTips["relaxedInterpretation"]);
  page->addWidget(relaxed);
  // Adds a horizontal rule at the point the page has reached, so where it is called among the
  // addWidget() calls decides where it appears. It can capture the layout pointer by value because
  // newPage() has already set it.
  auto line = [this, page] {
    auto* l = new QFrame(this);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    page->addWidget(l);
  };
  line();
  myExtendCompat = checkBox(tr("Extend Compatibility Between HLA Versions"), "RTI_extend13and1516interop");
  // This box and the next are worded as the opposite of the parameters they edit, so their
  // bindings invert the value on the way in and on the way out.
  myRelaxFom = checkBox(tr("Relax FOM Consistency Checking"), "RTI_strictFomChecking");
  myRelaxOwnership = checkBox(tr("Relax Attribute Ownership Unavailable"),
                              "RTI_strictHLA1516eAttributeOwnershipUnavailableCallback");
  page->addWidget(myExtendCompat);
  page->addWidget(myRelaxFom);
  page->addWidget(myRelaxOwnership);
  page->addSpacing(20);
  myOverrideSwitches = checkBox(tr("Override FOM Switches"), "RTI_preferRidToFedSwitchTable");
  page->addWidget(myOverrideSwitches);
  line();
  QHBoxLayout* row = indented(page);
  auto* grid = new QGridLayout;
  myAutoProvide = checkBox(tr("Auto-Provide"), "RTI_autoProvideSwitch", true);
  myConveyRegion = checkBox(tr("Convey Region Designator"), "RTI_conveyRegionDesignatorSwitch", true);
  myConveyProducer = checkBox(tr("Convey Producing Federate"), "RTI_conveyProducingFederateSwitch", true);
  myServiceReporting = checkBox(tr("Service Reporting"), "RTI_serviceReportingSwitch", true);
  myExceptionReporting = checkBox(tr("Exception Reporting"), "RTI_exceptionReportingSwitch", true);
  myDelaySubscription = checkBox(tr("Delay Subscription Evaluation"), "RTI_delaySubscriptionEvaluationSwitch", true);
  myScopeAdvisory = checkBox(tr("Attribute Scope Advisory"), "RTI_attributeScopeAdvisorySwitch", true);
  myRelevanceAdvisory = checkBox(tr("Attribute Relevance Advisory"), "RTI_attributeRelevanceAdvisorySwitch", true);
  myClassRelevance = checkBox(tr("Object Class Relevance Advisory"), "RTI_objectClassRelevanceAdvisorySwitch", true);
  myInteractionRelevance =
      checkBox(tr("Interaction Relevance Advisory"), "RTI_interactionRelevanceAdvisorySwitch", true);
  // The order decides the grid below: entries 0 to 5 go down the left column and 6 to 9 down the
  // right. The slot for the override box enables the switches through this same list, so one that
  // is left out would stay disabled as it starts.
  mySwitches = {myAutoProvide,        myConveyRegion,      myConveyProducer, myServiceReporting,
                myExceptionReporting, myDelaySubscription, myScopeAdvisory,  myRelevanceAdvisory,
                myClassRelevance,     myInteractionRelevance};
  // Both loops count on exactly ten switches. With fewer they would read past the end of the list,
  // and with more the extra ones would not be placed.
  for (int i = 0; i < 6; ++i) grid->addWidget(mySwitches[static_cast<size_t>(i)], i, 0);
  for (int i = 0; i < 4; ++i) grid->addWidget(mySwitches[static_cast<size_t>(6 + i)], i, 1);
  row->addLayout(grid);
  row->addStretch();
  page->addStretch();
}

void DtRidConfigDialog::layoutDiagnosticOutputTab() {
  QVBoxLayout* page;
  newPage(page);
  auto* levelsRow = new QHBoxLayout;
  auto* levelLabels = new QVBoxLayout;
  auto* levelLists = new QVBoxLayout;
  QStringList const levels = {tr("Error"), tr("Warning"), tr("Info"), tr("Verbose"), tr("Debug")};
  // Four entries, so the highest index is 3. That number is also the cap in this list's binding
  // and has to change with the entries.
  myMinidumper = comboBox("RTI_lrcMinidumperLevel",
                          {tr("No Dump"), tr("Minidump"), tr("Minidump (No Prompt)"), tr("Silent Exit")},
                          {tr("Do not install exit filter"), tr("Output stack trace on abnormal exit"),
                           tr("Output stack trace on abnormal exit"), tr("Do not install exit filter")});
  myNotifyLevel = comboBox("RTI_notifyLevel", levels,
                           {tr("Print only critical or fatal errors"), tr("Print only warnings"),
                            tr("Print informational messages"), tr("Print verbose level detail"),
                            tr("Print debug level detail")});
  // The five levels take the indexes 0 to 4, as in the list above, and Detach None follows at 5.
  // Adding a level would shift it and also require another cap in its binding.
  myDetachLevel = comboBox("RTI_detachNotifyLevelFromStdOut", levels + QStringList{tr("Detach None")},
                           {tr("Detach console output error and above (i.e, all)"),
                            tr("Detach console output warning and above"), tr("Detach console output info and above"),
                            tr("Detach console output verbose and above"), tr("Detach console output debug"),
                            tr("Do not detach console output")});
  levelLabels->addWidget(label(tr("LRC Minidumper Level"), "RTI_lrcMinidumperLevel"));
  levelLabels->addWidget(label(tr("Notify Level"), "RTI_notifyLevel"));
  levelLabels->addWidget(label(tr("Detach Notify Level"), "RTI_detachNotifyLevelFromStdOut"));
  levelLists->addWidget(myMinidumper);
  levelLists->addWidget(myNotifyLevel);
  levelLists->addWidget(myDetachLevel);
  levelsRow->addLayout(levelLabels);
  levelsRow->addLayout(levelLists);
  levelsRow->addStretch();
  page->addLayout(levelsRow);

  auto* filesRow = new QHBoxLayout;
  auto* fileLabels = new QVBoxLayout;
  auto* fileEdits = new QVBoxLayout;
  myLogDirectory = lineEdit("RTI_logFileDirectory");
  myLrcLog = lineEdit("RTI_logFileName");
  myExecLog = lineEdit("RTI_dorAzadLogFileName");
  myForwarderLog = lineEdit("RTI_hubrelayLogFileName");
  fileLabels->addWidget(label(tr("Log File Directory"), "RTI_logFileDirectory"));
  fileLabels->addWidget(label(tr("LRC Log File Name"), "RTI_logFileName"));
  fileLabels->addWidget(label(tr("RTI Exec Log File Name"), "RTI_dorAzadLogFileName"));
  fileLabels->addWidget(label(tr("Forwarder Log File Name"), "RTI_hubrelayLogFileName"));
  auto* directoryRow = new QHBoxLayout;
  myLogDirectoryBrowse = browseButton();
  myLogDirectoryBrowse->setObjectName("logFileDirectoryBrowseButton");
  directoryRow->addWidget(myLogDirectory);
  directoryRow->addWidget(myLogDirectoryBrowse);
  fileEdits->addLayout(directoryRow);
  fileEdits->addWidget(myLrcLog);
  fileEdits->addWidget(myExecLog);
  fileEdits->addWidget(myForwarderLog);
  filesRow->addLayout(fileLabels);
  // As on the services page, the edits take the spare width and the labels keep theirs.
  filesRow->addLayout(fileEdits, 2);
  page->addLayout(filesRow);

  myReuseLog = checkBox(tr("Reuse Log File"), "RTI_reuseLogFile");
  myWarnDisabled = checkBox(tr("Warnings for Disabled Service"), "RTI_enableWarningsForDisabledServices");
  myThrowDisabled = checkBox(tr("Exception for Disabled Service"), "RTI_throwExceptionForDisabledService");
  myDumpRid = checkBox(tr("Dump RID"), "RTI_dumpRid");
  myDumpFom = checkBox(tr("Dump FOM"), "RTI_dumpFed");
  for (QCheckBox* box : {myReuseLog, myWarnDisabled, myThrowDisabled, myDumpRid, myDumpFom}) page->addWidget(box);
  page->addStretch();
}

void DtRidConfigDialog::layoutProcessingModelTab() {
  QVBoxLayout* page;
  newPage(page);
  // The binding casts the index to the enum of processing models, so the entries have to follow
  // the enum's values. Adding the first entry to an empty combo box also selects it, so the dialog
  // starts in the synchronous model without a call to set it.
  myProcessingModel = comboBox(
      "RTI_processingModel",
      {tr("Synchronous"), tr("Asynchronous I/O"), tr("Asynchronous Processing"), tr("Asynchronous Callbacks")},
      {tr("Synchronous mode: RTI IO and message processing only performed during tick"),
       tr("Asynchronous IO mode: Perform network reads and writes in an asynchronous thread\nthat reduces dependency "
          "on tick rate to avoid message drops"),
       tr("Asynchronous Message Processing: In addition to Asynchronous IO, the asynchronous thread will process "
          "messages.\nHowever, it will not perform any asynchronous federate ambassador callbacks\n.The callbacks will "
          "be cached and delivered when the federate calls tick or evokeCallbacks."),
       tr("Asynchronous Callbacks: In addition to Asynchronous IO, process messages and invoke callbacks "
          "asynchronously.\nNote: The Federate must be able to receive Federate Ambassador callbacks asynchronously "
          "in a threadsafe way")});
  // Synchronous is the first entry: its four settings start disabled, as their rule gives.
  myIoPeriod = decimalBox("RTI_IOPeriod", 0, theLargestDouble, QString(), true);
  myTickWait = decimalBox("RTI_tickWaitPeriod", 0, theLargestDouble, QString(), true);
  myMaxIoQueue = integerBox("RTI_maxIOQueue", 1, theLargestInt, QString(), true);
  myMaxIoCount = integerBox("RTI_maxIOCount", 1, theLargestInt, QString(), true);
  QStringList const texts = {tr("Processing Model"), tr("I/O Period"), tr("Tick Wait Period"), tr("Max I/O Queue"),
                             tr("Max I/O Count per Tick")};
  std::vector<QWidget*> const boxes = {myProcessingModel, myIoPeriod, myTickWait, myMaxIoQueue, myMaxIoCount};
  // The labels made here are not kept in members. The slot for the processing model therefore
  // switches the four boxes, while their labels stay enabled.
  labelledColumn(page, texts, boxes);
  page->addStretch();
}

void DtRidConfigDialog::layoutStewardTab() {
  QVBoxLayout* page;
  newPage(page);
  // No other control depends on these two boxes, so they have a binding each but no slot.
  myNetStats = checkBox(tr("Network Statistics Monitoring"), "RTI_enableLRCNetworkStatisticsMonitoring");
  myNetTesting = checkBox(tr("Network Testing Enabled"), "RTI_enableNetworkTesting");
  page->addWidget(myNetStats);
  page->addWidget(myNetTesting);
  page->addStretch();
}

void DtRidConfigDialog::layoutNetworkTab() {
  QVBoxLayout* page;
  newPage(page);
  myTcpNoDelay = checkBox(tr("TCP No Delay"), "RTI_tcpNoDelay");
  page->addWidget(myTcpNoDelay);
  // The four sizes and counts on this page start at 1. None has a special text, so what the user
  // sees is the number that will be saved.
  myTcpBuffer = integerBox("RTI_tcpBufferSize", 1, theLargestInt, QString());
  myMcastTtl = integerBox("RTI_mcastTtl", 1, theLargestInt, QString());
  myReceiveBuffer = integerBox("RTI_socketReceiveBufferSize", 1, theLargestInt, QString());
  mySendBuffer = integerBox("RTI_socketSendBufferSize", 1, theLargestInt, QString());
  QStringList const texts = {tr("TCP Buffer Size"), tr("Multicast TTL"), tr("Socket Receive Buffer Size"),
                             tr("Socket Send Buffer Size")};
  std::vector<QWidget*> const boxes = {myTcpBuffer, myMcastTtl, myReceiveBuffer, mySendBuffer};
  labelledColumn(page, texts, boxes);
  page->addStretch();
}

void DtRidConfigDialog::layoutPacketBundlingTab() {
  QVBoxLayout* page;
  newPage(page);
  myEnableBundling = checkBox(tr("Enable Packet Bundling"), "RTI_enablePacketBundling");
  page->addWidget(myEnableBundling);
  QHBoxLayout* outer = indented(page);
  auto* column = new QVBoxLayout;
  outer->addLayout(column);
  // Adds one row to the layout it is given, which lets the size rows and the deeper level rows
  // share it. With ranged false it passes the limits 1 and 0, which integerBox() takes as no
  // range.
  auto sizeRow = [&](QLabel*& l, QSpinBox*& box, QString const& text, char const* rid, QVBoxLayout* into,
                     bool ranged) {
    auto* row = new QHBoxLayout;
    l = label(text, rid, true);
    box = integerBox(rid, 1, ranged ? theLargestInt : 0, QString(), true);
    row->addWidget(l);
    row->addWidget(box);
    row->addStretch();
    into->addLayout(row);
  };
  sizeRow(myTcpBundleLabel, myTcpBundle, tr("TCP Packet Bundling Size"), "RTI_tcpPacketBundlingSize", column, true);
  sizeRow(myUdpBundleLabel, myUdpBundle, tr("UDP Packet Bundling Size"), "RTI_udpPacketBundlingSize", column, true);
  myNoWait = checkBox(tr("Do not wait to send bundled packets"), "RTI_waitIOPeriodForBundling", true);
  column->addWidget(myNoWait);
  myEnableTcpCompression = checkBox(tr("Enable TCP Compression"), "RTI_enableTcpCompression", true);
  column->addWidget(myEnableTcpCompression);
  // The second indent is made of layouts alone. The level row is no child widget of the check box
  // above it, so Qt does not pass on the disabled state; enableBundlingLevels() has to set it.
  auto* tcpLevel = new QVBoxLayout;
  auto* tcpIndent = new QHBoxLayout;
  tcpIndent->addSpacing(20);
  tcpIndent->addLayout(tcpLevel);
  column->addLayout(tcpIndent);
  // The compression levels keep the spin box's own range.
  sizeRow(myTcpLevelLabel, myTcpLevel, tr("TCP Compression Level"), "RTI_tcpCompressionLevel", tcpLevel, false);
  myEnableUdpCompression = checkBox(tr("Enable UDP Compression"), "RTI_enableUdpCompression", true);
  column->addWidget(myEnableUdpCompression);
  auto* udpLevel = new QVBoxLayout;
  auto* udpIndent = new QHBoxLayout;
  udpIndent->addSpacing(20);
  udpIndent->addLayout(udpLevel);
  column->addLayout(udpIndent);
  sizeRow(myUdpLevelLabel, myUdpLevel, tr("UDP Compression Level"), "RTI_udpCompressionLevel", udpLevel, false);
  page->addStretch();
}

// Connections by string are checked while the program runs: a wrong name gives a warning on the
// console and a rule that never fires. The names must therefore match the declared slots letter
// for letter, valueChangd included. Making the connections before any settings are loaded lets the
// loading itself bring the dependent controls into line.
void DtRidConfigDialog::connectToSignals() {
  connect(myEnableMom, SIGNAL(stateChanged(int)), this, SLOT(on_enableMom_stateChanged(int)));
  connect(myEnableSaveRestore, SIGNAL(toggled(bool)), this, SLOT(on_enableSaveAndRestore_toggled(bool)));
  connect(mySaveDirectoryBrowse, SIGNAL(clicked()), this, SLOT(on_saveAndRestoreDirectoryBrowseButton_clicked()));
  connect(myEnableHeartbeat, SIGNAL(toggled(bool)), this, SLOT(on_enableFederateHeartbeat_toggled(bool)));
  connect(myEnableReconnect, SIGNAL(toggled(bool)), this, SLOT(on_enableReconnect_toggled(bool)));
  connect(myOverrideSwitches, SIGNAL(toggled(bool)), this, SLOT(on_overrideFomSwitches_toggled(bool)));
  connect(myEnableThrottling, SIGNAL(toggled(bool)), this, SLOT(on_enableMessageThrottling_toggled(bool)));
  connect(myMaxFederates, SIGNAL(valueChanged(int)), this, SLOT(on_maxNumberFederates_valueChangd(int)));
  connect(myMaxObjects, SIGNAL(valueChanged(int)), this, SLOT(on_maxObjectsPerFederate_valueChangd(int)));
  connect(myLogDirectoryBrowse, SIGNAL(clicked()), this, SLOT(on_logFileDirectoryBrowseButton_clicked()));
  connect(myProcessingModel, SIGNAL(currentIndexChanged(int)), this, SLOT(on_processingModel_indexChanged(int)));
  connect(myEnableBundling, SIGNAL(toggled(bool)), this, SLOT(on_enablePacketBundling_toggled(bool)));
  connect(myEnableTcpCompression, SIGNAL(toggled(bool)), this, SLOT(on_enableTcpCompression_toggled(bool)));
  connect(myEnableUdpCompression, SIGNAL(toggled(bool)), this, SLOT(on_enableUdpCompression_toggled(bool)));
  // Neither connection runs saveSettings(). The edited values stay in the controls until the code
  // that opened the dialog calls it.
  connect(myOkButton, SIGNAL(clicked()), this, SLOT(accept()));
  connect(myCancelButton, SIGNAL(clicked()), this, SLOT(reject()));
}

// Enabling rules.

void DtRidConfigDialog::on_enableMom_toggled(bool checked) {
  // Translates the bool into a check state, so that both forms of the signal end in the same rule.
  on_enableMom_stateChanged(checked ? Qt::Checked : Qt::Unchecked);
}

void DtRidConfigDialog::on_enableMom_stateChanged(int state) {
  // Compares with Unchecked instead of Checked, so a partly checked state would count as on.
  bool const on = state != Qt::Unchecked;
  myMomIntervalLabel->setEnabled(on);
  myMomInterval->setEnabled(on);
  myMomExceptionLogging->setEnabled(on);
}

void DtRidConfigDialog::on_enableSaveAndRestore_toggled(bool checked) {
  // The element type is written out because labels, boxes and line edits have different pointer
  // types, from which a plain braced list could not deduce a common one.
  for (QWidget* w : std::initializer_list<QWidget*>{mySaveTimeoutLabel, mySaveTimeout, mySaveDirectoryLabel,
                                                    mySaveDirectory, mySaveTransient})
    w->setEnabled(checked);
}

void DtRidConfigDialog::on_enableFederateHeartbeat_toggled(bool checked) {
  // Each label is switched with its box, so that the pair looks disabled as a whole. The value in
  // a disabled box is kept and is there again when the heartbeat is turned back on.
  for (QWidget* w : std::initializer_list<QWidget*>{myHeartbeatLabel, myHeartbeat, myTimeoutLabel, myTimeout})
    w->setEnabled(checked);
}

void DtRidConfigDialog::on_enableReconnect_toggled(bool checked) {
  for (QWidget* w : std::initializer_list<QWidget*>{myFederatePauseLabel, myFederatePause, myDorazadPauseLabel,
                                                    myDorazadPause})
    w->setEnabled(checked);
}

void DtRidConfigDialog::on_enableMessageThrottling_toggled(bool checked) {
  // The last entry has no label of its own, being a check box that stands in the label column.
  for (QWidget* w : std::initializer_list<QWidget*>{myTransmitDelayLabel, myTransmitDelay, myTransmitRateLabel,
                                                    myTransmitRate, myDiscoveryDelayLabel, myDiscoveryDelay,
                                                    myAutoProvideDelayLabel, myAutoProvideDelay, myAllProvidesDelayed})
    w->setEnabled(checked);
}

void DtRidConfigDialog::on_overrideFomSwitches_toggled(bool checked) {
  for (QCheckBox* box : mySwitches) box->setEnabled(checked);
}

void DtRidConfigDialog::on_processingModel_indexChanged(int index) {
  // Index 0 is the synchronous model. The index is -1 when a loaded model has no entry; that
  // differs from 0 as well, so the four boxes are then enabled.
  for (QWidget* w : std::initializer_list<QWidget*>{myIoPeriod, myTickWait, myMaxIoQueue, myMaxIoCount})
    w->setEnabled(index != 0);
}

// A compression level can be edited only while bundling and the matching compression are both
// checked. Both have to be asked, because a compression box keeps its check mark when bundling is
// turned off and the box is disabled. With bundling and TCP compression checked and UDP
// compression not, the TCP level is enabled and the UDP level is not.
void DtRidConfigDialog::enableBundlingLevels() {
  bool const bundling = myEnableBundling->isChecked();
  myTcpLevelLabel->setEnabled(bundling && myEnableTcpCompression->isChecked());
  myTcpLevel->setEnabled(bundling && myEnableTcpCompression->isChecked());
  myUdpLevelLabel->setEnabled(bundling && myEnableUdpCompression->isChecked());
  myUdpLevel->setEnabled(bundling && myEnableUdpCompression->isChecked());
}

void DtRidConfigDialog::on_enablePacketBundling_toggled(bool checked) {
  for (QWidget* w : std::initializer_list<QWidget*>{myTcpBundleLabel, myTcpBundle, myUdpBundleLabel, myUdpBundle,
                                                    myNoWait, myEnableTcpCompression, myEnableUdpCompression})
    w->setEnabled(checked);
  // The level boxes depend on bundling too, but are not in the list above, since their state also
  // hangs on the compression boxes. Without this call they would keep the state they had before
  // bundling changed.
  enableBundlingLevels();
}

// The argument is not needed: the box already reports its new state when toggled is emitted, and
// the result depends on the bundling box as well.
void DtRidConfigDialog::on_enableTcpCompression_toggled(bool) { enableBundlingLevels(); }

void DtRidConfigDialog::on_enableUdpCompression_toggled(bool) { enableBundlingLevels(); }

// An object instance handle holds the federate's number and the object's number in one budget of bits: a new value
// of one limit gives the other the bits that are left, unless the user is typing in that other box.
static void balanceLimit(int changedValue, QSpinBox* other) {
  // The setValue() below emits valueChanged(), which calls this function again with the roles
  // exchanged. The box the user is typing in is then the other one, and this test keeps its text
  // from being replaced.
  if (other->hasFocus()) return;
  int const budget = DtRIDParameters::numBitsInObjectInstanceHandle();
  // The balance works on bits, not on exact values: 600 and 1000 both need 10 bits, so going from
  // one to the other leaves the second box alone. The cast to unsigned expects a value that is not
  // negative, which the minimum of 1 in both boxes gives.
  int const changedBits = static_cast<int>(DtBitsRequiredToRepresent(static_cast<unsigned long>(changedValue)));
  int const otherBits = static_cast<int>(DtBitsRequiredToRepresent(static_cast<unsigned long>(other->value())));
  // Suppose the budget is 32 bits. A new value of 1000 takes 10, which leaves 22, and the other
  // box is set to 2^22 - 1 = 4194303. The call this triggers finds 22 + 10 = 32 and stops, so the
  // two do not chase each other. The other box is raised as well as lowered, since a sum below the
  // budget also differs from it. If 31 bits or more are left, toInt() gives INT_MAX; if none are
  // left, the result is 0. The box then fits the number into its own range.
  if (changedBits + otherBits != budget) other->setValue(toInt(std::pow(2.0, budget - changedBits) - 1));
}

// The signal brings the value of the box that changed; the box passed along is the one to adjust.
void DtRidConfigDialog::on_maxNumberFederates_valueChangd(int maxFederates) { balanceLimit(maxFederates, myMaxObjects); }

void DtRidConfigDialog::on_maxObjectsPerFederate_valueChangd(int maxObjects) { balanceLimit(maxObjects, myMaxFederates); }

void DtRidConfigDialog::on_saveAndRestoreDirectoryBrowseButton_clicked() {
  // The chooser opens in the parent of the working directory, whatever the field holds at the
  // time.
  QString dir = QFileDialog::getExistingDirectory(this, tr("Choose Directory"), "..", QFileDialog::ShowDirsOnly);
  // An empty result means that the user cancelled, and the field keeps its text.
  if (!dir.isEmpty()) mySaveDirectory->setText(dir);
}

void DtRidConfigDialog::on_logFileDirectoryBrowseButton_clicked() {
  QString dir = QFileDialog::getExistingDirectory(this, tr("Choose Directory"), "..", QFileDialog::ShowDirsOnly);
  // A cancelled choice must not clear the directory that is already there.
  if (!dir.isEmpty()) myLogDirectory->setText(dir);
}

// The parameter mapping: one binding per parameter, in the order both directions visit them.

void DtRidConfigDialog::bindParameters() {
  // These helpers each append one binding. The inner functions capture the widget and the member
  // pointers by value, because the helpers and their arguments are gone by the time a binding
  // runs. The widgets themselves are descendants of the dialog and are not deleted while it is in
  // use.
  auto intCheck = [this](QCheckBox* box, IntGet get, IntSet set) {
    // A non-zero value checks the box, and saving writes 1 or 0. A loaded 2 therefore comes back
    // as 1.
    myBindings.push_back({[box, get](DtRIDParameters const& p) { box->setChecked((p.*get)() != 0); },
                          [box, set](DtRIDParameters& p) { (p.*set)(box->isChecked() ? 1 : 0); }});
  };
  auto boolCheck = [this](QCheckBox* box, BoolGet get, BoolSet set) {
    myBindings.push_back({[box, get](DtRIDParameters const& p) { box->setChecked((p.*get)()); },
                          [box, set](DtRIDParameters& p) { (p.*set)(box->isChecked()); }});
  };
  auto intDecimal = [this](QDoubleSpinBox* box, IntGet get, IntSet set) {
    // The int needs no conversion on the way in, but the box can hold fractions and numbers beyond
    // an int, so toInt() stands on the way out.
    myBindings.push_back({[box, get](DtRIDParameters const& p) { box->setValue((p.*get)()); },
                          [box, set](DtRIDParameters& p) { (p.*set)(toInt(box->value())); }});
  };
  auto floatDecimal = [this](QDoubleSpinBox* box, FloatGet get, FloatSet set) {
    // Passing through the box rounds the number to its decimals: a loaded 0.333 is shown as 0.33
    // and saved as 0.33.
    myBindings.push_back({[box, get](DtRIDParameters const& p) { box->setValue(static_cast<double>((p.*get)())); },
                          [box, set](DtRIDParameters& p) { (p.*set)(toFloat(box->value())); }});
  };
  auto intSpin = [this](QSpinBox* box, IntGet get, IntSet set) {
    // Both sides are ints, so nothing is converted. The box still moves a loaded value that lies
    // outside its range to the nearer limit, and saving writes that limit.
    myBindings.push_back({[box, get](DtRIDParameters const& p) { box->setValue((p.*get)()); },
                          [box, set](DtRIDParameters& p) { (p.*set)(box->value()); }});
  };
  // The argument cap is the index of the last entry, or negative for none. With a cap of 5, a
  // loaded 7 selects entry 5 and is saved as 5. Without one, the same 7 selects nothing in a
  // shorter list.
  auto intList = [this](QComboBox* box, IntGet get, IntSet set, int cap) {
    myBindings.push_back(
        {[box, get, cap](DtRIDParameters const& p) { box->setCurrentIndex(cap < 0 ? (p.*get)() : std::min((p.*get)(), cap)); },
         // A loaded value no entry stands for selects none: the parameter then keeps its value, never -1.
         [box, set](DtRIDParameters& p) {
           if (box->currentIndex() >= 0) (p.*set)(box->currentIndex());
         }});
  };
  using StrGet = QORRti::DtString (DtRIDParameters::*)() const;
  using StrSet = void (DtRIDParameters::*)(char const*);
  auto line = [this](QLineEdit* edit, StrGet get, StrSet set) {
    myBindings.push_back(
        {[edit, get](DtRIDParameters const& p) { edit->setText(QString::fromUtf8((p.*get)().c_str())); },
         [edit, set](DtRIDParameters& p) { (p.*set)(edit->text().toLatin1().constData()); }});
  };
  using P = DtRIDParameters;
  // The parameter's type decides the helper: a getter or setter of another type does not compile.
  // Nothing checks that the getter, the setter and the control belong to the same parameter, so
  // two of one type exchanged by mistake would go unnoticed.
  intCheck(myTimeMgmt, &P::timeMgmt, &P::setTimeMgmt);                                                       // 1
  intCheck(myDataDistMgmt, &P::dataDistMgmt, &P::setDataDistMgmt);                                           // 2
  boolCheck(myNameReservation, &P::enableNameReservation, &P::setEnableNameReservation);                     // 3
  boolCheck(myUpdateRateReduction, &P::enableUpdateRateReduction, &P::setEnableUpdateRateReduction);         // 4
  intCheck(myEnableMom, &P::momServiceAvailable, &P::setMomServiceAvailable);                                // 5
  intDecimal(myMomInterval, &P::momFederateUpdateInterval, &P::setMomFederateUpdateInterval);                // 6
  intCheck(myMomExceptionLogging, &P::momExceptionLogging, &P::setMomExceptionLogging);                      // 7
  boolCheck(myEnableSaveRestore, &P::enableSaveRestoreWhenUsingDorazad, &P::setEnableSaveRestoreWhenUsingDorazad);
  intDecimal(mySaveTimeout, &P::saveRestoreTimeout, &P::setSaveRestoreTimeout);                              // 9
  line(mySaveDirectory, &P::saveRestoreDirectory, &P::setSaveRestoreDirectory);                              // 10
  intCheck(mySaveTransient, &P::saveTransientMessages, &P::setSaveTransientMessages);                        // 11
  boolCheck(myEnableHeartbeat, &P::enableFederateHeartbeat, &P::setEnableFederateHeartbeat);                 // 12
  floatDecimal(myHeartbeat, &P::federateHeartbeatInterval, &P::setFederateHeartbeatInterval);                // 13
  floatDecimal(myTimeout, &P::federateTimeoutInterval, &P::setFederateTimeoutInterval);                      // 14
  boolCheck(myEnableReconnect, &P::reconnectEnabled, &P::setReconnectEnabled);                               // 15
  intDecimal(myFederatePause, &P::federateReconnectPause, &P::setFederateReconnectPause);                    // 16
  intDecimal(myDorazadPause, &P::dorAzadReconnectPause, &P::setDorAzadReconnectPause);                       // 17
  intCheck(myDeleteOrphans, &P::deleteOrphans, &P::setDeleteOrphans);                                        // 18
  boolCheck(myEnableThrottling, &P::enableMessageThrottling, &P::setEnableMessageThrottling);                // 19
  floatDecimal(myTransmitDelay, &P::transmitDelay, &P::setTransmitDelay);                                    // 20
  floatDecimal(myTransmitRate, &P::transmitRate, &P::setTransmitRate);                                       // 21
  boolCheck(myAllProvidesDelayed, &P::allProvideUpdateRequestsDelayed, &P::setAllProvideUpdateRequestsDelayed);
  floatDecimal(myAutoProvideDelay, &P::autoProvideDelay, &P::setAutoProvideDelay);                           // 23
  floatDecimal(myDiscoveryDelay, &P::discoveryMsgBundlingDelay, &P::setDiscoveryMsgBundlingDelay);           // 24
  intCheck(myInternalReliable, &P::internalMsgReliableWhenUsingDorazad, &P::setInternalMsgReliableWhenUsingDorazad);
  intCheck(myInternalSmart, &P::internalMsgSmartForwardingWhenUsingDorazad,
           &P::setInternalMsgSmartForwardingWhenUsingDorazad);                                               // 26
  intList(mySmartLevel, &P::smartForwardingLevel, &P::setSmartForwardingLevel, -1);                          // 27
  intList(myTransportType, &P::fomDataTransportTypeControl, &P::setFomDataTransportTypeControl, -1);         // 28
  intSpin(myMaxForwarderQueue, &P::maxForwarderQueue, &P::setMaxForwarderQueue);                             // 29
  // Comes before the limit of objects for a reason. Loading this value can make balanceLimit()
  // rewrite the objects box, and the next binding then puts the loaded number there. In the
  // reverse order the objects box could be left with a computed number instead.
  intSpin(myMaxFederates, &P::maxNumFederates, &P::setMaxNumFederates);                                      // 30
  intSpin(myMaxObjects, &P::maxObjectsPerFederate, &P::setMaxObjectsPerFederate);                            // 31
  {
    QCheckBox* box = myForwarderListens;  // 32: only the mode 2 is a check; 1 is never written back
    myBindings.push_back({[box](P const& p) { box->setChecked(p.distributedUdpForwarderMode() == 2); },
                          [box](P& p) { p.setDistributedUdpForwarderMode(box->isChecked() ? 2 : 0); }});
  }
  boolCheck(myOverrideSwitches, &P::preferRidToFedSwitchTable, &P::setPreferRidToFedSwitchTable);            // 33
  boolCheck(myAutoProvide, &P::autoProvideSwitch, &P::setAutoProvideSwitch);                                 // 34
  boolCheck(myConveyRegion, &P::conveyRegionDesignatorSwitch, &P::setConveyRegionDesignatorSwitch);          // 35
  boolCheck(myConveyProducer, &P::conveyProducingFederateSwitch, &P::setConveyProducingFederateSwitch);      // 36
  boolCheck(myScopeAdvisory, &P::attributeScopeAdvisorySwitch, &P::setAttributeScopeAdvisorySwitch);         // 37
  boolCheck(myRelevanceAdvisory, &P::attributeRelevanceAdvisorySwitch, &P::setAttributeRelevanceAdvisorySwitch);
  boolCheck(myClassRelevance, &P::objectClassRelevanceAdvisorySwitch, &P::setObjectClassRelevanceAdvisorySwitch);
  boolCheck(myInteractionRelevance, &P::interactionRelevanceAdvisorySwitch,
            &P::setInteractionRelevanceAdvisorySwitch);                                                      // 40
  boolCheck(myServiceReporting, &P::serviceReportingSwitch, &P::setServiceReportingSwitch);                  // 41
  boolCheck(myExceptionReporting, &P::exceptionReportingSwitch, &P::setExceptionReportingSwitch);            // 42
  boolCheck(myDelaySubscription, &P::delaySubscriptionEvaluationSwitch, &P::setDelaySubscriptionEvaluationSwitch);
  intCheck(myExtendCompat, &P::extend13and1516interop, &P::setExtend13and1516interop);                       // 44
  {
    QCheckBox* fom = myRelaxFom;  // 45 and 46 are inverted: checked means the strict behaviour is off
    // A loaded 0 checks the box and is saved as 0; a loaded 1 clears it and is saved as 1. Another
    // non-zero value also clears the box and comes back as 1.
    myBindings.push_back({[fom](P const& p) { fom->setChecked(p.strictFomChecking() == 0); },
                          [fom](P& p) { p.setStrictFomChecking(fom->isChecked() ? 0 : 1); }});
    QCheckBox* own = myRelaxOwnership;
    myBindings.push_back(
        {[own](P const& p) { own->setChecked(!p.strictHLA1516eAttributeOwnershipUnavailableCallback()); },
         [own](P& p) { p.setStrictHLA1516eAttributeOwnershipUnavailableCallback(!own->isChecked()); }});
  }
  // There is no cap here, unlike in the next binding: a level above the last entry selects
  // nothing, and saving leaves the parameter unchanged.
  intList(myNotifyLevel, &P::notifyLevel, &P::setNotifyLevel, -1);                                           // 47
  // The cap 5 is the index of Detach None, so a larger value is shown as that entry and saved as
  // 5.
  intList(myDetachLevel, &P::detachNotifyLevelFromStdOut, &P::setDetachNotifyLevelFromStdOut, 5);            // 48
  line(myLogDirectory, &P::logFileDirectory, &P::setLogFileDirectoryName);                                   // 49
  line(myLrcLog, &P::logFileName, &P::setLogFileName);                                                       // 50
  line(myExecLog, &P::dorAzadLogFileName, &P::setDorAzadLogFileName);                                        // 51
  line(myForwarderLog, &P::hubrelayLogFileName, &P::setHubrelayLogFileName);                                 // 52
  intList(myMinidumper, &P::lrcMinidumperLevel, &P::setLrcMinidumperLevel, 3);                               // 53
  intCheck(myReuseLog, &P::reuseLogFile, &P::setReuseLogFile);                                               // 54
  boolCheck(myWarnDisabled, &P::enableWarningsForDisabledServices, &P::setEnableWarningsForDisabledServices); // 55
  boolCheck(myThrowDisabled, &P::throwExceptionForDisabledService, &P::setThrowExceptionForDisabledService);  // 56
  intCheck(myDumpRid, &P::dumpRid, &P::setDumpRid);                                                          // 57
  intCheck(myDumpFom, &P::dumpFed, &P::setDumpFed);                                                          // 58
  {
    QComboBox* box = myProcessingModel;  // 59
    myBindings.push_back(
        {[box](P const& p) { box->setCurrentIndex(static_cast<int>(p.processingModel())); },
         [box](P& p) {
           // No selection means that the stored model is kept. Without the test, -1 would be cast
           // to the enum.
           if (box->currentIndex() >= 0) p.setProcessingModel(static_cast<P::DtAsynchronousIOModeEnum>(box->currentIndex()));
         }});
  }
  floatDecimal(myIoPeriod, &P::IOPeriod, &P::setIOPeriod);                                                   // 60
  floatDecimal(myTickWait, &P::tickWaitPeriod, &P::setTickWaitPeriod);                                       // 61
  intSpin(myMaxIoQueue, &P::maxIOQueue, &P::setMaxIOQueue);                                                  // 62
  intSpin(myMaxIoCount, &P::maxIOCount, &P::setMaxIOCount);                                                  // 63
  floatDecimal(myResponseInterval, &P::responseInterval, &P::setResponseInterval);                           // 64
  boolCheck(myNetStats, &P::lrcNetworkStatisticsMonitoringEnabled, &P::setLrcNetworkStatisticsMonitoringEnabled);
  boolCheck(myNetTesting, &P::enableNetworkTesting, &P::setEnableNetworkTesting);                            // 66
  intSpin(myMcastTtl, &P::mcastTtl, &P::setMcastTtl);                                                        // 67
  intCheck(myTcpNoDelay, &P::tcpNoDelay, &P::setTcpNoDelay);                                                 // 68
  intSpin(myTcpBuffer, &P::tcpBufferSize, &P::setTcpBufferSize);                                             // 69
  intSpin(myReceiveBuffer, &P::socketReceiveBufferSize, &P::setSocketReceiveBufferSize);                     // 70
  intSpin(mySendBuffer, &P::socketSendBufferSize, &P::setSocketSendBufferSize);                              // 71
  // The order of this binding and the two for compression does not affect which boxes end up
  // enabled, because enableBundlingLevels() reads all three check boxes each time one of them
  // changes.
  boolCheck(myEnableBundling, &P::enablePacketBundling, &P::setEnablePacketBundling);                        // 72
  intSpin(myTcpBundle, &P::tcpPacketBundlingSize, &P::setTcpPacketBundlingSize);                             // 73
  intSpin(myUdpBundle, &P::udpPacketBundlingSize, &P::setUdpPacketBundlingSize);                             // 74
  boolCheck(myNoWait, &P::waitIOPeriodForBundling, &P::setWaitIOPeriodForBundling);                          // 75
  boolCheck(myEnableTcpCompression, &P::isTcpCompressionEnabled, &P::setTcpCompressionEnabled);              // 76
  intSpin(myTcpLevel, &P::tcpCompressionLevel, &P::setTcpCompressionLevel);                                  // 77
  boolCheck(myEnableUdpCompression, &P::isUdpCompressionEnabled, &P::setUdpCompressionEnabled);              // 78
  intSpin(myUdpLevel, &P::udpCompressionLevel, &P::setUdpCompressionLevel);                                  // 79
}

// Filling a control goes through its ordinary setter, so the change signals fire and the slots
// adjust the dependent controls while the list is walked. A control that already has the value
// sends no signal, and none is needed, since its last change has already run the rule. The widgets
// must exist, so this works only after initialize().
void DtRidConfigDialog::revertSettings(DtRIDParameters const& parameters) {
  for (Binding const& b : myBindings) b.revert(parameters);
}

// Writes the parameters of disabled controls too: an interval of 5 is stored even while the
// heartbeat is unchecked. A list without a selection writes nothing, and parameters without a
// binding are not touched, so pass an object that already holds sensible values, such as the one
// given to revertSettings().
void DtRidConfigDialog::saveSettings(DtRIDParameters& parameters) {
  for (Binding const& b : myBindings) b.save(parameters);
}
