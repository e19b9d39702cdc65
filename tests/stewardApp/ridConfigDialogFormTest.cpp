// The RID settings dialog's window and its ten pages as they stand right after the dialog is made: every control on
// its page and row, its text, its range, its special text and value, whether it starts off, its width, the
// tool tip it shares with its label, and the tool tips of the list entries.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ridConfigDialog.h"
#include "widgetDialog.h"

namespace {

double const theLargest = DBL_MAX;
double const theLargestInt = INT_MAX;

// One control of a page. Rows count from 1 as the page reads top to bottom; an indented control stands right of the
// page's unindented ones. A label is named after its control with "Label" appended.
struct Control {
  int page;
  int row;
  bool indented;
  char const* name;
  char const* kind;
  char const* text;  // a label's or check box's text, a list's entries joined by '|'; null for the others
  double min = 0, max = 0;
  char const* special = "";
  bool off = false;
};

std::vector<Control> const& pages() {
  static std::vector<Control> const controls = {
      // Services
      {0, 1, false, "RTI_timeMgmt", "QCheckBox", "Enable Time Management"},
      {0, 2, false, "RTI_dataDistMgmt", "QCheckBox", "Enable Data Distribution Management"},
      {0, 3, false, "RTI_enableNameReservation", "QCheckBox", "Enable Name Reservation"},
      {0, 4, false, "RTI_enableUpdateRateReduction", "QCheckBox", "Enable Update Rate Reduction"},
      {0, 5, false, "RTI_momServiceAvailable", "QCheckBox", "Enable MOM"},
      {0, 6, true, "RTI_momFederateUpdateIntervalLabel", "QLabel", "MOM Federate Update Interval", 0, 0, "", true},
      {0, 6, true, "RTI_momFederateUpdateInterval", "QDoubleSpinBox", nullptr, 0, theLargestInt, "Off", true},
      {0, 7, true, "RTI_momExceptionLogging", "QCheckBox", "Enable Exception Logging", 0, 0, "", true},
      {0, 8, false, "RTI_enableSaveRestoreWhenUsingDorazad", "QCheckBox", "Enable Save and Restore"},
      {0, 9, true, "RTI_saveRestoreTimeoutLabel", "QLabel", "Save/Restore Timeout", 0, 0, "", true},
      {0, 9, true, "RTI_saveRestoreTimeout", "QDoubleSpinBox", nullptr, 1, theLargestInt, "", true},
      {0, 10, true, "RTI_saveRestoreDirectoryLabel", "QLabel", "Save/Restore Directory", 0, 0, "", true},
      {0, 10, true, "RTI_saveRestoreDirectory", "QLineEdit", nullptr, 0, 0, "", true},
      {0, 10, true, "saveAndRestoreDirectoryBrowseButton", "QPushButton", ""},
      {0, 11, true, "RTI_saveTransientMessages", "QCheckBox", "Save Transient Messages", 0, 0, "", true},
      // Fault Tolerance
      {1, 1, false, "RTI_enableFederateHeartbeat", "QCheckBox", "Enable Federate Heartbeat"},
      {1, 2, true, "RTI_federateHeartbeatIntervalLabel", "QLabel", "Heartbeat Interval", 0, 0, "", true},
      {1, 2, true, "RTI_federateHeartbeatInterval", "QDoubleSpinBox", nullptr, 1, theLargestInt, "", true},
      {1, 3, true, "RTI_federateTimeoutIntervalLabel", "QLabel", "Timeout Interval", 0, 0, "", true},
      {1, 3, true, "RTI_federateTimeoutInterval", "QDoubleSpinBox", nullptr, 1, theLargestInt, "", true},
      {1, 4, false, "RTI_reconnectEnabled", "QCheckBox", "Enable Reconnections"},
      {1, 5, true, "RTI_federateReconnectPauseLabel", "QLabel", "Federate Reconnect Pause", 0, 0, "", true},
      {1, 5, true, "RTI_federateReconnectPause", "QDoubleSpinBox", nullptr, 0, theLargest, "Disabled", true},
      {1, 6, true, "RTI_dorAzadReconnectPauseLabel", "QLabel", "Dorazad Reconnect Pause", 0, 0, "", true},
      {1, 6, true, "RTI_dorAzadReconnectPause", "QDoubleSpinBox", nullptr, 0, theLargest, "Disabled", true},
      {1, 7, false, "RTI_deleteOrphans", "QCheckBox", "Automatically Delete Orphans"},
      // Message Throttling
      {2, 1, false, "RTI_enableMessageThrottling", "QCheckBox", "Enable Message Throttling"},
      {2, 2, true, "RTI_transmitDelayLabel", "QLabel", "Transmit Delay", 0, 0, "", true},
      {2, 2, true, "RTI_transmitDelay", "QDoubleSpinBox", nullptr, 0, theLargest, "Disabled", true},
      {2, 3, true, "RTI_transmitRateLabel", "QLabel", "Transmit Rate", 0, 0, "", true},
      {2, 3, true, "RTI_transmitRate", "QDoubleSpinBox", nullptr, 0, theLargest, "Disabled", true},
      {2, 4, true, "RTI_discoveryMsgBundlingDelayLabel", "QLabel", "Discovery Message Delay", 0, 0, "", true},
      {2, 4, true, "RTI_discoveryMsgBundlingDelay", "QDoubleSpinBox", nullptr, -1, theLargest, "No Delay", true},
      {2, 5, true, "RTI_autoProvideDelayLabel", "QLabel", "Auto Provide Delay", 0, 0, "", true},
      {2, 5, true, "RTI_autoProvideDelay", "QDoubleSpinBox", nullptr, -1, theLargest, "No Delay", true},
      {2, 6, true, "RTI_allProvideUpdateRequestsDelayed", "QCheckBox", "All Provides Delayed", 0, 0, "", true},
      // Advanced Connection
      {3, 1, false, "RTI_internalMsgReliableWhenUsingDorazad", "QCheckBox", "Send Internal RTI Messages Reliable (TCP)"},
      {3, 2, false, "RTI_internalMsgSmartForwardingWhenUsingDorazad", "QCheckBox",
       "Use Smart Forwarding with Internal Messages"},
      {3, 3, false, "RTI_distributedUdpForwarderMode", "QCheckBox", "Forwarder Listens To Local UDP Messages"},
      {3, 4, false, "RTI_responseIntervalLabel", "QLabel", "Response Interval"},
      {3, 4, false, "RTI_responseInterval", "QDoubleSpinBox", nullptr, 0, theLargest},
      {3, 5, false, "RTI_smartForwardingLevelLabel", "QLabel", "Smart Forwarding Level"},
      {3, 5, false, "RTI_smartForwardingLevel", "QComboBox",
       "No Smart Forwarding|Subscription Routing|Routing + Sender-Side Filtering"},
      {3, 6, false, "RTI_fomDataTransportTypeControlLabel", "QLabel", "FOM Data Transport Type"},
      {3, 6, false, "RTI_fomDataTransportTypeControl", "QComboBox",
       "Specified by FOM|All Data Best Effort (UDP)|All Data Reliable (TCP)"},
      {3, 7, false, "RTI_maxForwarderQueueLabel", "QLabel", "Max Forwarder Queue"},
      {3, 7, false, "RTI_maxForwarderQueue", "QSpinBox", nullptr, -1, theLargestInt, "Unlimited"},
      {3, 8, false, "RTI_maxNumFederatesLabel", "QLabel", "Max Number of Federates"},
      {3, 8, false, "RTI_maxNumFederates", "QSpinBox", nullptr, 1, 65535},
      {3, 9, false, "RTI_maxObjectsPerFederateLabel", "QLabel", "Max Objects Per Federate"},
      {3, 9, false, "RTI_maxObjectsPerFederate", "QSpinBox", nullptr, 1, 16777215},
      // HLA
      {4, 1, false, "RTI_extend13and1516interop", "QCheckBox", "Extend Compatibility Between HLA Versions"},
      {4, 2, false, "RTI_strictFomChecking", "QCheckBox", "Relax FOM Consistency Checking"},
      {4, 3, false, "RTI_strictHLA1516eAttributeOwnershipUnavailableCallback", "QCheckBox",
       "Relax Attribute Ownership Unavailable"},
      {4, 4, false, "RTI_preferRidToFedSwitchTable", "QCheckBox", "Override FOM Switches"},
      {4, 5, true, "RTI_autoProvideSwitch", "QCheckBox", "Auto-Provide", 0, 0, "", true},
      {4, 5, true, "RTI_attributeScopeAdvisorySwitch", "QCheckBox", "Attribute Scope Advisory", 0, 0, "", true},
      {4, 6, true, "RTI_conveyRegionDesignatorSwitch", "QCheckBox", "Convey Region Designator", 0, 0, "", true},
      {4, 6, true, "RTI_attributeRelevanceAdvisorySwitch", "QCheckBox", "Attribute Relevance Advisory", 0, 0, "", true},
      {4, 7, true, "RTI_conveyProducingFederateSwitch", "QCheckBox", "Convey Producing Federate", 0, 0, "", true},
      {4, 7, true, "RTI_objectClassRelevanceAdvisorySwitch", "QCheckBox", "Object Class Relevance Advisory", 0, 0, "",
       true},
      {4, 8, true, "RTI_serviceReportingSwitch", "QCheckBox", "Service Reporting", 0, 0, "", true},
      {4, 8, true, "RTI_interactionRelevanceAdvisorySwitch", "QCheckBox", "Interaction Relevance Advisory", 0, 0, "",
       true},
      {4, 9, true, "RTI_exceptionReportingSwitch", "QCheckBox", "Exception Reporting", 0, 0, "", true},
      {4, 10, true, "RTI_delaySubscriptionEvaluationSwitch", "QCheckBox", "Delay Subscription Evaluation", 0, 0, "",
       true},
      // Diagnostic Output
      {5, 1, false, "RTI_lrcMinidumperLevelLabel", "QLabel", "LRC Minidumper Level"},
      {5, 1, false, "RTI_lrcMinidumperLevel", "QComboBox", "No Dump|Minidump|Minidump (No Prompt)|Silent Exit"},
      {5, 2, false, "RTI_notifyLevelLabel", "QLabel", "Notify Level"},
      {5, 2, false, "RTI_notifyLevel", "QComboBox", "Error|Warning|Info|Verbose|Debug"},
      {5, 3, false, "RTI_detachNotifyLevelFromStdOutLabel", "QLabel", "Detach Notify Level"},
      {5, 3, false, "RTI_detachNotifyLevelFromStdOut", "QComboBox", "Error|Warning|Info|Verbose|Debug|Detach None"},
      {5, 4, false, "RTI_logFileDirectoryLabel", "QLabel", "Log File Directory"},
      {5, 4, false, "RTI_logFileDirectory", "QLineEdit", nullptr},
      {5, 4, false, "logFileDirectoryBrowseButton", "QPushButton", ""},
      {5, 5, false, "RTI_logFileNameLabel", "QLabel", "LRC Log File Name"},
      {5, 5, false, "RTI_logFileName", "QLineEdit", nullptr},
      {5, 6, false, "RTI_dorAzadLogFileNameLabel", "QLabel", "RTI Exec Log File Name"},
      {5, 6, false, "RTI_dorAzadLogFileName", "QLineEdit", nullptr},
      {5, 7, false, "RTI_hubrelayLogFileNameLabel", "QLabel", "Forwarder Log File Name"},
      {5, 7, false, "RTI_hubrelayLogFileName", "QLineEdit", nullptr},
      {5, 8, false, "RTI_reuseLogFile", "QCheckBox", "Reuse Log File"},
      {5, 9, false, "RTI_enableWarningsForDisabledServices", "QCheckBox", "Warnings for Disabled Service"},
      {5, 10, false, "RTI_throwExceptionForDisabledService", "QCheckBox", "Exception for Disabled Service"},
      {5, 11, false, "RTI_dumpRid", "QCheckBox", "Dump RID"},
      {5, 12, false, "RTI_dumpFed", "QCheckBox", "Dump FOM"},
      // Processing Model: the four settings start off, as Synchronous, the first entry, gives them.
      {6, 1, false, "RTI_processingModelLabel", "QLabel", "Processing Model"},
      {6, 1, false, "RTI_processingModel", "QComboBox",
       "Synchronous|Asynchronous I/O|Asynchronous Processing|Asynchronous Callbacks"},
      {6, 2, false, "RTI_IOPeriodLabel", "QLabel", "I/O Period"},
      {6, 2, false, "RTI_IOPeriod", "QDoubleSpinBox", nullptr, 0, theLargest, "", true},
      {6, 3, false, "RTI_tickWaitPeriodLabel", "QLabel", "Tick Wait Period"},
      {6, 3, false, "RTI_tickWaitPeriod", "QDoubleSpinBox", nullptr, 0, theLargest, "", true},
      {6, 4, false, "RTI_maxIOQueueLabel", "QLabel", "Max I/O Queue"},
      {6, 4, false, "RTI_maxIOQueue", "QSpinBox", nullptr, 1, theLargestInt, "", true},
      {6, 5, false, "RTI_maxIOCountLabel", "QLabel", "Max I/O Count per Tick"},
      {6, 5, false, "RTI_maxIOCount", "QSpinBox", nullptr, 1, theLargestInt, "", true},
      // Steward
      {7, 1, false, "RTI_enableLRCNetworkStatisticsMonitoring", "QCheckBox", "Network Statistics Monitoring"},
      {7, 2, false, "RTI_enableNetworkTesting", "QCheckBox", "Network Testing Enabled"},
      // Network
      {8, 1, false, "RTI_tcpNoDelay", "QCheckBox", "TCP No Delay"},
      {8, 2, false, "RTI_tcpBufferSizeLabel", "QLabel", "TCP Buffer Size"},
      {8, 2, false, "RTI_tcpBufferSize", "QSpinBox", nullptr, 1, theLargestInt},
      {8, 3, false, "RTI_mcastTtlLabel", "QLabel", "Multicast TTL"},
      {8, 3, false, "RTI_mcastTtl", "QSpinBox", nullptr, 1, theLargestInt},
      {8, 4, false, "RTI_socketReceiveBufferSizeLabel", "QLabel", "Socket Receive Buffer Size"},
      {8, 4, false, "RTI_socketReceiveBufferSize", "QSpinBox", nullptr, 1, theLargestInt},
      {8, 5, false, "RTI_socketSendBufferSizeLabel", "QLabel", "Socket Send Buffer Size"},
      {8, 5, false, "RTI_socketSendBufferSize", "QSpinBox", nullptr, 1, theLargestInt},
      // Bundling
      {9, 1, false, "RTI_enablePacketBundling", "QCheckBox", "Enable Packet Bundling"},
      {9, 2, true, "RTI_tcpPacketBundlingSizeLabel", "QLabel", "TCP Packet Bundling Size", 0, 0, "", true},
      {9, 2, true, "RTI_tcpPacketBundlingSize", "QSpinBox", nullptr, 1, theLargestInt, "", true},
      {9, 3, true, "RTI_udpPacketBundlingSizeLabel", "QLabel", "UDP Packet Bundling Size", 0, 0, "", true},
      {9, 3, true, "RTI_udpPacketBundlingSize", "QSpinBox", nullptr, 1, theLargestInt, "", true},
      {9, 4, true, "RTI_waitIOPeriodForBundling", "QCheckBox", "Do not wait to send bundled packets", 0, 0, "", true},
      {9, 5, true, "RTI_enableTcpCompression", "QCheckBox", "Enable TCP Compression", 0, 0, "", true},
      {9, 6, true, "RTI_tcpCompressionLevelLabel", "QLabel", "TCP Compression Level", 0, 0, "", true},
      {9, 6, true, "RTI_tcpCompressionLevel", "QSpinBox", nullptr, 0, 99, "", true},
      {9, 7, true, "RTI_enableUdpCompression", "QCheckBox", "Enable UDP Compression", 0, 0, "", true},
      {9, 8, true, "RTI_udpCompressionLevelLabel", "QLabel", "UDP Compression Level", 0, 0, "", true},
      {9, 8, true, "RTI_udpCompressionLevel", "QSpinBox", nullptr, 0, 99, "", true},
  };
  return controls;
}

std::unique_ptr<DtRidConfigDialog> makeShownDialog() {
  std::unique_ptr<DtRidConfigDialog> dialog(DtRidConfigDialog::create(nullptr));
  dialog->show();
  QApplication::processEvents();
  return dialog;
}

int pageOf(DtWidgetPager& pager, QWidget* w) {
  QStackedWidget* stack = pager.pagesWidget();
  while (w && w->parentWidget() != stack) w = w->parentWidget();
  return w ? stack->indexOf(w) : -1;
}

QString textOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  if (auto* list = qobject_cast<QComboBox*>(w)) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    return entries.join("|");
  }
  return QString();
}

}  // namespace

TEST(RidConfigDialogForm, WindowRowsAndButtons) {
  std::unique_ptr<DtRidConfigDialog> dialog(DtRidConfigDialog::create(nullptr));
  EXPECT_EQ(dialog->size(), QSize(700, 450));
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  auto* name = dialog->findChild<QLineEdit*>("configurationName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->toolTip(), "The name to save the configuration as.");
  QLabel* nameLabel = nullptr;
  for (QLabel* l : dialog->findChildren<QLabel*>())
    if (l->text() == "Configuration Name") nameLabel = l;
  ASSERT_NE(nameLabel, nullptr);
  EXPECT_EQ(nameLabel->toolTip(), "The name to save the configuration as.");
  auto* ok = dialog->findChild<QPushButton*>("okButton");
  auto* cancel = dialog->findChild<QPushButton*>("cancelButton");
  ASSERT_TRUE(ok && cancel);
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(cancel->text(), "Cancel");
  EXPECT_FALSE(cancel->isDefault());
  auto* pager = dialog->findChild<DtWidgetPager*>();
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(pager->contentsWidget()->currentRow(), 0) << "the first page is selected";
  EXPECT_EQ(pager->pagesWidget()->currentIndex(), 0);
  for (int i = 0; i < pager->contentsWidget()->count(); ++i)
    EXPECT_TRUE(pager->contentsWidget()->item(i)->icon().isNull()) << i;
  // Top to bottom: the name row, the pages, a sunken line, the buttons with OK before Cancel.
  dialog->show();
  QApplication::processEvents();
  auto top = [&](QWidget* w) { return w->mapTo(dialog.get(), QPoint()).y(); };
  EXPECT_LT(top(name), top(pager));
  EXPECT_LT(top(pager), top(ok));
  EXPECT_EQ(top(ok), top(cancel));
  EXPECT_LT(ok->mapTo(dialog.get(), QPoint()).x(), cancel->mapTo(dialog.get(), QPoint()).x());
  // The HLA page's heading carries its own tool tip.
  QLabel* relaxed = nullptr;
  for (QLabel* l : dialog->findChildren<QLabel*>())
    if (l->text() == "Relaxed Interpretation") relaxed = l;
  ASSERT_NE(relaxed, nullptr);
  EXPECT_EQ(pageOf(*pager, relaxed), 4);
  EXPECT_EQ(relaxed->toolTip(), "Relax strict interpretations of HLA specification to allow flexibility when needed.");
}

TEST(RidConfigDialogForm, EveryControlStandsOnItsPageAndRowWithItsRangeAndStartState) {
  auto dialog = makeShownDialog();
  auto* pager = dialog->findChild<DtWidgetPager*>();
  ASSERT_NE(pager, nullptr);
  std::set<QWidget*> listed;
  for (Control const& c : pages()) {
    SCOPED_TRACE(c.name);
    QWidget* w = dialog->findChild<QWidget*>(c.name);
    ASSERT_NE(w, nullptr);
    listed.insert(w);
    EXPECT_STREQ(w->metaObject()->className(), c.kind);
    EXPECT_EQ(pageOf(*pager, w), c.page);
    if (c.text) {
      EXPECT_EQ(textOf(w), c.text);
    }
    EXPECT_EQ(w->isEnabled(), !c.off) << "off at start";
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
      EXPECT_FALSE(box->isChecked());
    }
    if (auto* list = qobject_cast<QComboBox*>(w)) {
      EXPECT_EQ(list->currentIndex(), 0);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      EXPECT_TRUE(edit->text().isEmpty());
    }
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(w)) {
      EXPECT_DOUBLE_EQ(spin->minimum(), c.min);
      EXPECT_DOUBLE_EQ(spin->maximum(), c.max);
      EXPECT_EQ(spin->decimals(), 2);
      EXPECT_DOUBLE_EQ(spin->singleStep(), 1.0);
      EXPECT_EQ(spin->specialValueText(), c.special);
      EXPECT_DOUBLE_EQ(spin->value(), std::max(0.0, c.min));
    }
    if (auto* spin = qobject_cast<QSpinBox*>(w)) {
      EXPECT_EQ(spin->minimum(), static_cast<int>(c.min));
      EXPECT_EQ(spin->maximum(), static_cast<int>(c.max));
      EXPECT_EQ(spin->specialValueText(), c.special);
      EXPECT_EQ(spin->value(), std::max(0, static_cast<int>(c.min)));
    }
    if (qobject_cast<QAbstractSpinBox*>(w)) {
      EXPECT_EQ(w->minimumWidth(), 100);
      EXPECT_EQ(w->maximumWidth(), 100);
    }
    if (qobject_cast<QPushButton*>(w)) {
      EXPECT_EQ(w->toolTip(), "Browse");
      EXPECT_FALSE(qobject_cast<QPushButton*>(w)->icon().isNull());
    }
    // A control and the label that names it share one tool tip.
    QString const name = c.name;
    if (name.endsWith("Label")) {
      QWidget* named = dialog->findChild<QWidget*>(name.left(name.size() - 5));
      ASSERT_NE(named, nullptr);
      EXPECT_EQ(w->toolTip(), named->toolTip());
      EXPECT_FALSE(w->toolTip().isEmpty());
    }
  }
  // Rows read top to bottom on each page, and indented rows stand right of the page's plain ones.
  for (int page = 0; page < 10; ++page) {
    pager->setCurrentPage(page);
    QApplication::processEvents();
    int plainLeft = INT_MAX, lastRow = 0, lastTop = -1;
    for (Control const& c : pages())
      if (c.page == page && !c.indented)
        plainLeft = std::min(plainLeft, dialog->findChild<QWidget*>(c.name)->mapTo(dialog.get(), QPoint()).x());
    for (Control const& c : pages()) {
      if (c.page != page) continue;
      SCOPED_TRACE(c.name);
      QWidget* w = dialog->findChild<QWidget*>(c.name);
      QPoint at = w->mapTo(dialog.get(), QPoint());
      int const middle = at.y() + w->height() / 2;
      if (c.row > lastRow) {
        EXPECT_GT(middle, lastTop) << "row " << c.row << " stands below row " << lastRow;
        lastRow = c.row;
        lastTop = at.y() + w->height() - 1;
      }
      if (c.indented && plainLeft != INT_MAX) {
        EXPECT_GE(at.x(), plainLeft + 20) << "indented";
      }
    }
  }
  // No other control of the dialog is off.
  for (QWidget* w : dialog->findChildren<QWidget*>()) {
    if (!listed.count(w) && !w->objectName().startsWith("qt_") && w->isWindow() == false &&
        (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
         qobject_cast<QLineEdit*>(w) || qobject_cast<QLabel*>(w))) {
      EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString() << " " << textOf(w).toStdString();
    }
  }
}

TEST(RidConfigDialogForm, ListEntriesCarryTheirToolTips) {
  std::unique_ptr<DtRidConfigDialog> dialog(DtRidConfigDialog::create(nullptr));
  struct Case {
    char const* list;
    std::vector<char const*> tips;
  };
  std::vector<Case> const cases = {
      {"RTI_smartForwardingLevel",
       {"Smart forwarding not used to route messages; messages go to all federates",
        "Route messages only to subscribed federates",
        "Subscription routing and sender side filtering of messages not subscribed by any federate"}},
      {"RTI_fomDataTransportTypeControl",
       {"FOM data is sent either best effort or reliable based on FOM settings\n(forced setting when using "
        "forceFullCompliance is enabled)",
        "All FOM data is sent best effort\n(forced setting when using lightweight configurations)",
        "All FOM data is sent reliable\n(only considered when using dorazad and reliable transport)"}},
      {"RTI_notifyLevel",
       {"Print only critical or fatal errors", "Print only warnings", "Print informational messages",
        "Print verbose level detail", "Print debug level detail"}},
      {"RTI_detachNotifyLevelFromStdOut",
       {"Detach console output error and above (i.e, all)", "Detach console output warning and above",
        "Detach console output info and above", "Detach console output verbose and above",
        "Detach console output debug", "Do not detach console output"}},
      {"RTI_lrcMinidumperLevel",
       {"Do not install exit filter", "Output stack trace on abnormal exit", "Output stack trace on abnormal exit",
        "Do not install exit filter"}},
      {"RTI_processingModel",
       {"Synchronous mode: RTI IO and message processing only performed during tick",
        "Asynchronous IO mode: Perform network reads and writes in an asynchronous thread\nthat reduces dependency "
        "on tick rate to avoid message drops",
        "Asynchronous Message Processing: In addition to Asynchronous IO, the asynchronous thread will process "
        "messages.\nHowever, it will not perform any asynchronous federate ambassador callbacks\n.The callbacks will "
        "be cached and delivered when the federate calls tick or evokeCallbacks.",
        "Asynchronous Callbacks: In addition to Asynchronous IO, process messages and invoke callbacks "
        "asynchronously.\nNote: The Federate must be able to receive Federate Ambassador callbacks asynchronously in "
        "a threadsafe way"}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.list);
    auto* list = dialog->findChild<QComboBox*>(c.list);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), static_cast<int>(c.tips.size()));
    for (int i = 0; i < list->count(); ++i)
      EXPECT_EQ(list->itemData(i, Qt::ToolTipRole).toString(), c.tips[static_cast<size_t>(i)]) << i;
  }
}
