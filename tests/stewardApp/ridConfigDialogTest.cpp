// The RID settings dialog: its pages, the mapping of every control to its RID parameter with the conversions both
// ways, the rules that enable dependent controls, the balancing of the federate and object limits, the directory
// choosers, the name it accepts, and its looks.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <QOR/rtisupport/RIDparams.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "modalDriver.h"
#include "ridConfigDialog.h"
#include "ridSettingsFixture.h"
#include "screenshot.h"
#include "tempDir.h"
#include "widgetDialog.h"

using QORRti::DtString;

namespace {

// Every test builds its own dialog through this, so no control state carries over from one test or
// case to the next, and the unique_ptr destroys the dialog when the scope ends.
std::unique_ptr<DtRidConfigDialog> makeDialog() { return std::unique_ptr<DtRidConfigDialog>(DtRidConfigDialog::create(nullptr)); }

// The controls bound to RID parameters carry the parameter's name; their labels that name followed by "Label".
std::vector<std::string> boundNames(QWidget& dialog) {
  std::vector<std::string> names;
  // The search goes through all descendants, so controls on pages that are not in front are found
  // too. Labels share the prefix and are dropped by their type, not by their "Label" ending.
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    std::string n = w->objectName().toStdString();
    if (n.rfind("RTI_", 0) == 0 && qobject_cast<QLabel*>(w) == nullptr) names.push_back(n);
  }
  // std::unique removes only neighbouring equals, so the sort must come first. Afterwards a name
  // borne by two widgets counts once, which the count of bound parameters relies on.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// A missing control is a non-fatal failure that prints its name, and null is returned. Since
// qobject_cast of null gives null, shown() then falls through to "?", while a caller that
// dereferences the result needs the control to exist.
QWidget* control(QWidget& dialog, std::string const& name) {
  QWidget* w = dialog.findChild<QWidget*>(QString::fromStdString(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// What the user sees of a control.
std::string shown(QWidget& dialog, std::string const& name) {
  QWidget* w = control(dialog, name);
  if (auto* box = qobject_cast<QCheckBox*>(w)) return box->isChecked() ? "checked" : "unchecked";
  // A list with no current entry gives an empty text, which is how the tests recognise a value
  // that has no entry.
  if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText().toStdString();
  // The common base class covers whole-number and decimal boxes alike. The displayed text is taken
  // rather than the number, so words shown in place of a value, such as "Off" or "Unlimited", and
  // the two decimals can be checked.
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return spin->text().toStdString();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
  return "?";
}

// Converts the text to the parameter's own type before setting it. The object limit is tested
// first because it goes through its own setter instead of the lookup by name. An ASSERT ends just
// this helper, not the calling test, so the test goes on with the parameter not set.
void setValue(DtRIDParameters& p, std::string const& name, std::string const& value) {
  DtString const n(name.c_str());
  if (name == "RTI_maxObjectsPerFederate")
    p.setMaxObjectsPerFederate(std::stoi(value));
  else if (p.isIntParameter(n))
    ASSERT_TRUE(p.setParameter(n, std::stoi(value))) << name;
  else if (p.isFloatParameter(n))
    ASSERT_TRUE(p.setParameter(n, std::stof(value))) << name;
  else
    ASSERT_TRUE(p.setParameter(n, DtString(value.c_str()))) << name;
}

// The counterpart of setValue: it reads a parameter back as text, so that values of every type can
// be compared with the strings in the tables. The object limit again has its own accessor.
std::string storedValue(DtRIDParameters const& p, std::string const& name) {
  DtString const n(name.c_str());
  if (name == "RTI_maxObjectsPerFederate") return std::to_string(p.maxObjectsPerFederate());
  if (p.isIntParameter(n)) {
    int v = 0;
    p.getParameter(n, v);
    return std::to_string(v);
  }
  if (p.isFloatParameter(n)) {
    float v = 0;
    p.getParameter(n, v);
    char text[64];
    // "%g" prints at most six significant digits and drops trailing zeros. A float nearest to 0.13
    // therefore reads "0.13" and 7.0 reads "7", which is the form the expected values must be
    // written in.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
  }
  DtString v;
  p.getParameter(n, v);
  return v.c_str();
}

}  // namespace

TEST(RidConfigDialog, TenPagesHoldSeventyNineBoundParameters) {
  auto dialog = makeDialog();
  EXPECT_EQ(dialog->windowTitle(), "RTI Settings Configuration");
  EXPECT_TRUE(dialog->isModal() || dialog->windowModality() == Qt::WindowModal);
  auto* pager = dialog->findChild<DtWidgetPager*>();
  ASSERT_NE(pager, nullptr);
  QStringList titles;
  // Titles are gathered in list order, so the comparison fixes the order of the pages as well as
  // their names.
  for (int i = 0; i < pager->contentsWidget()->count(); ++i) titles << pager->contentsWidget()->item(i)->text();
  EXPECT_EQ(titles, (QStringList{"Services", "Fault Tolerance", "Message Throttling", "Advanced Connection", "HLA",
                                 "Diagnostic Output", "Processing Model", "Steward", "Network", "Bundling"}));
  std::vector<std::string> names = boundNames(*dialog);
  EXPECT_EQ(names.size(), 79u);
  DtRIDParameters defaults;
  // Each control name must be a parameter the RID set knows under one of its three types,
  // otherwise a misspelt object name would pass unnoticed. The object limit is let through by
  // name, as the helpers above also treat it apart.
  for (std::string const& n : names) {
    SCOPED_TRACE(n);
    DtString const rid(n.c_str());
    EXPECT_TRUE(n == "RTI_maxObjectsPerFederate" || defaults.isIntParameter(rid) || defaults.isFloatParameter(rid) ||
                defaults.isStringParameter(rid));
    EXPECT_FALSE(control(*dialog, n)->toolTip().isEmpty());
  }
}

// The whole mapping: a value loaded into one parameter (the others at their defaults), what its control shows, and
// what saving writes back.
TEST(RidConfigDialog, EachParameterIsShownAndStoredWithItsConversion) {
  // The same parameter may appear in several cases. "loaded" and "stored" are written as setValue
  // reads and storedValue prints them, while "shown" is the control's text or check state.
  struct Case {
    char const* rid;
    std::string loaded;
    std::string shown;
    std::string stored;
  };
  // Stored differs from loaded where the control cannot hold the value. A timeMgmt of 5 merely
  // checks its box and comes back as 1, an IOPeriod of 0.127 is rounded to 0.13, and a compression
  // level of 150 is held at 99. Some boxes do not follow "non-zero is checked": strictFomChecking
  // is checked for 0, and the forwarder mode is checked for 2 but not for 1.
  std::vector<Case> const cases = {
      {"RTI_timeMgmt", "0", "unchecked", "0"},
      {"RTI_timeMgmt", "5", "checked", "1"},
      {"RTI_enableNameReservation", "0", "unchecked", "0"},
      {"RTI_momFederateUpdateInterval", "0", "Off", "0"},
      {"RTI_momFederateUpdateInterval", "7", "7.00", "7"},
      {"RTI_saveRestoreTimeout", "0", "1.00", "1"},
      {"RTI_saveRestoreDirectory", "/data/saves", "/data/saves", "/data/saves"},
      {"RTI_federateHeartbeatInterval", "2.5", "2.50", "2.5"},
      {"RTI_federateReconnectPause", "0", "Disabled", "0"},
      {"RTI_autoProvideDelay", "-1", "No Delay", "-1"},
      {"RTI_discoveryMsgBundlingDelay", "0.5", "0.50", "0.5"},
      {"RTI_maxForwarderQueue", "-1", "Unlimited", "-1"},
      {"RTI_maxNumFederates", "1000", "511", "511"},
      {"RTI_distributedUdpForwarderMode", "1", "unchecked", "0"},
      {"RTI_distributedUdpForwarderMode", "2", "checked", "2"},
      {"RTI_smartForwardingLevel", "2", "Routing + Sender-Side Filtering", "2"},
      {"RTI_fomDataTransportTypeControl", "1", "All Data Best Effort (UDP)", "1"},
      {"RTI_strictFomChecking", "1", "unchecked", "1"},
      {"RTI_strictFomChecking", "0", "checked", "0"},
      {"RTI_strictHLA1516eAttributeOwnershipUnavailableCallback", "1", "unchecked", "1"},
      {"RTI_extend13and1516interop", "3", "checked", "1"},
      {"RTI_conveyProducingFederateSwitch", "0", "unchecked", "0"},
      {"RTI_notifyLevel", "3", "Verbose", "3"},
      {"RTI_detachNotifyLevelFromStdOut", "7", "Detach None", "5"},
      {"RTI_detachNotifyLevelFromStdOut", "1", "Warning", "1"},
      {"RTI_lrcMinidumperLevel", "9", "Silent Exit", "3"},
      {"RTI_logFileDirectory", "/var/log/rti", "/var/log/rti", "/var/log/rti"},
      {"RTI_reuseLogFile", "0", "unchecked", "0"},
      {"RTI_processingModel", "0", "Synchronous", "0"},
      {"RTI_processingModel", "3", "Asynchronous Callbacks", "3"},
      {"RTI_IOPeriod", "0.127", "0.13", "0.13"},
      {"RTI_maxIOQueue", "1234", "1234", "1234"},
      {"RTI_responseInterval", "4.25", "4.25", "4.25"},
      {"RTI_enableNetworkTesting", "0", "unchecked", "0"},
      {"RTI_mcastTtl", "0", "1", "1"},
      {"RTI_tcpNoDelay", "0", "unchecked", "0"},
      {"RTI_waitIOPeriodForBundling", "1", "checked", "1"},
      {"RTI_tcpCompressionLevel", "150", "99", "99"},
      {"RTI_udpPacketBundlingSize", "9000", "9000", "9000"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.rid) + " = " + c.loaded);
    DtRIDParameters loaded;
    setValue(loaded, c.rid, c.loaded);
    auto dialog = makeDialog();
    dialog->revertSettings(loaded);
    EXPECT_EQ(shown(*dialog, c.rid), c.shown);
    // Saving goes into a new set of defaults, not into the loaded one, so a stored value that
    // differs from the default can only have come out of the dialog.
    DtRIDParameters saved;
    dialog->saveSettings(saved);
    EXPECT_EQ(storedValue(saved, c.rid), c.stored);
  }
}

TEST(RidConfigDialog, TextOutsideLatin1IsStoredWithQuestionMarks) {
  DtRIDParameters loaded;
  auto dialog = makeDialog();
  dialog->revertSettings(loaded);
  auto* directory = qobject_cast<QLineEdit*>(control(*dialog, "RTI_logFileDirectory"));
  // The accented letter is two bytes in UTF-8 but one character, U+00E9, and is stored as the
  // single byte 0xE9. The check mark, U+2713, has no Latin-1 code and becomes one "?", not three
  // for its three bytes.
  directory->setText(QString::fromUtf8("/logs/caf\xc3\xa9-\xe2\x9c\x93"));
  DtRIDParameters saved;
  dialog->saveSettings(saved);
  EXPECT_EQ(std::string(saved.logFileDirectory().c_str()), "/logs/caf\xe9-?");
}

// A value that no entry of its list stands for is shown as no entry and kept as it was, never written as -1.
TEST(RidConfigDialog, ListValuesBeyondTheirEntriesAreKept) {
  // RTI_detachNotifyLevelFromStdOut does not belong in this group: the table above expects its 7
  // to be shown as "Detach None" and stored as 5.
  for (char const* rid : {"RTI_smartForwardingLevel", "RTI_fomDataTransportTypeControl", "RTI_notifyLevel",
                          "RTI_processingModel"}) {
    SCOPED_TRACE(rid);
    DtRIDParameters loaded;
    setValue(loaded, rid, "7");
    auto dialog = makeDialog();
    dialog->revertSettings(loaded);
    EXPECT_EQ(shown(*dialog, rid), "");
    // The target starts as a copy that already holds 7, so finding 7 afterwards means that saving
    // left the parameter alone. Starting from defaults would show the default instead.
    DtRIDParameters saved(loaded);
    dialog->saveSettings(saved);
    EXPECT_EQ(storedValue(saved, rid), "7");
  }
}

// An unchanged fresh set writes back every default, over a set in which every shown parameter was different.
TEST(RidConfigDialog, SavingUnchangedDefaultsWritesEveryShownParameterBack) {
  auto dialog = makeDialog();
  DtRIDParameters defaults;
  dialog->revertSettings(defaults);
  EXPECT_EQ(shown(*dialog, "RTI_strictFomChecking"), "checked");
  EXPECT_EQ(shown(*dialog, "RTI_strictHLA1516eAttributeOwnershipUnavailableCallback"), "checked");
  EXPECT_EQ(shown(*dialog, "RTI_distributedUdpForwarderMode"), "unchecked");
  EXPECT_EQ(shown(*dialog, "RTI_processingModel"), "Asynchronous I/O");
  EXPECT_EQ(shown(*dialog, "RTI_notifyLevel"), "Info");
  EXPECT_EQ(shown(*dialog, "RTI_detachNotifyLevelFromStdOut"), "Detach None");
  EXPECT_EQ(shown(*dialog, "RTI_lrcMinidumperLevel"), "No Dump");
  EXPECT_EQ(shown(*dialog, "RTI_momFederateUpdateInterval"), "Off");
  EXPECT_EQ(shown(*dialog, "RTI_autoProvideDelay"), "No Delay");
  EXPECT_EQ(shown(*dialog, "RTI_maxForwarderQueue"), "Unlimited");
  EXPECT_EQ(shown(*dialog, "RTI_maxNumFederates"), "511");
  EXPECT_EQ(shown(*dialog, "RTI_maxObjectsPerFederate"), "8388607");

  DtRIDParameters other;
  std::vector<std::string> const names = boundNames(*dialog);
  // Builds a value that differs from the default for every type. Text gets a suffix; for numbers,
  // std::stoi stops at the decimal point, so "2.5" becomes 2 + 2 = 4. A parameter that saving
  // skipped would keep this value and be named by the loop below.
  for (std::string const& n : names) {
    std::string v = storedValue(defaults, n);
    DtString const rid(n.c_str());
    setValue(other, n, defaults.isStringParameter(rid) ? v + "-other" : std::to_string(std::stoi(v) + 2));
  }
  // The UDP port has no control in the dialog. Moving it off its default first lets the last check
  // tell "left alone" from "reset to the default".
  int const hidden = other.udpPort() + 3;
  other.setUdpPort(hidden);
  dialog->saveSettings(other);
  for (std::string const& n : names) EXPECT_EQ(storedValue(other, n), storedValue(defaults, n)) << n;
  EXPECT_EQ(other.udpPort(), hidden) << "a parameter the dialog does not show keeps its value";
}

TEST(RidConfigDialog, DependentControlsAreEnabledOnlyWhileTheirSettingIsOn) {
  struct Rule {
    char const* trigger;
    std::vector<char const*> dependents;
  };
  // Labels are listed beside their controls because they are greyed out together. The compression
  // levels are left out of the bundling rule: they depend on two settings at once and have their
  // own test below, as do the boxes that follow the processing model.
  std::vector<Rule> const rules = {
      {"RTI_momServiceAvailable",
       {"RTI_momFederateUpdateInterval", "RTI_momFederateUpdateIntervalLabel", "RTI_momExceptionLogging"}},
      {"RTI_enableSaveRestoreWhenUsingDorazad",
       {"RTI_saveRestoreTimeout", "RTI_saveRestoreTimeoutLabel", "RTI_saveRestoreDirectory",
        "RTI_saveRestoreDirectoryLabel", "RTI_saveTransientMessages"}},
      {"RTI_enableFederateHeartbeat",
       {"RTI_federateHeartbeatInterval", "RTI_federateHeartbeatIntervalLabel", "RTI_federateTimeoutInterval",
        "RTI_federateTimeoutIntervalLabel"}},
      {"RTI_reconnectEnabled",
       {"RTI_federateReconnectPause", "RTI_federateReconnectPauseLabel", "RTI_dorAzadReconnectPause",
        "RTI_dorAzadReconnectPauseLabel"}},
      {"RTI_preferRidToFedSwitchTable",
       {"RTI_autoProvideSwitch", "RTI_conveyRegionDesignatorSwitch", "RTI_conveyProducingFederateSwitch",
        "RTI_serviceReportingSwitch", "RTI_exceptionReportingSwitch", "RTI_delaySubscriptionEvaluationSwitch",
        "RTI_attributeScopeAdvisorySwitch", "RTI_attributeRelevanceAdvisorySwitch",
        "RTI_objectClassRelevanceAdvisorySwitch", "RTI_interactionRelevanceAdvisorySwitch"}},
      {"RTI_enableMessageThrottling",
       {"RTI_transmitDelay", "RTI_transmitDelayLabel", "RTI_transmitRate", "RTI_transmitRateLabel",
        "RTI_discoveryMsgBundlingDelay", "RTI_discoveryMsgBundlingDelayLabel", "RTI_autoProvideDelay",
        "RTI_autoProvideDelayLabel", "RTI_allProvideUpdateRequestsDelayed"}},
      {"RTI_enablePacketBundling",
       {"RTI_tcpPacketBundlingSize", "RTI_tcpPacketBundlingSizeLabel", "RTI_udpPacketBundlingSize",
        "RTI_udpPacketBundlingSizeLabel", "RTI_waitIOPeriodForBundling", "RTI_enableTcpCompression",
        "RTI_enableUdpCompression"}},
  };
  // Both starting states are loaded, because a rule that reacts only to a change of the check box
  // could leave the dependents wrong right after loading.
  for (bool loadedOn : {false, true}) {
    for (Rule const& r : rules) {
      SCOPED_TRACE(std::string(r.trigger) + (loadedOn ? " loaded on" : " loaded off"));
      DtRIDParameters p;
      setValue(p, r.trigger, loadedOn ? "1" : "0");
      auto dialog = makeDialog();
      dialog->revertSettings(p);
      auto* trigger = qobject_cast<QCheckBox*>(control(*dialog, r.trigger));
      ASSERT_NE(trigger, nullptr);
      // The first step sets the state that was just loaded. That is no change, so Qt emits no
      // toggled signal and the check sees what loading itself has done. The next two steps are
      // real changes, one in each direction.
      for (bool on : {loadedOn, !loadedOn, loadedOn}) {
        trigger->setChecked(on);
        for (char const* d : r.dependents) EXPECT_EQ(control(*dialog, d)->isEnabled(), on) << d << " with " << on;
      }
    }
  }
  // The Browse button beside the save directory works whatever the check.
  auto dialog = makeDialog();
  dialog->revertSettings(DtRIDParameters());
  // Clearing this check disables the directory line itself, as the rule table requires, so the
  // button has to be checked apart from its line.
  qobject_cast<QCheckBox*>(control(*dialog, "RTI_enableSaveRestoreWhenUsingDorazad"))->setChecked(false);
  EXPECT_TRUE(control(*dialog, "saveAndRestoreDirectoryBrowseButton")->isEnabled());
}

TEST(RidConfigDialog, ProcessingModelSettingsFollowTheModelFromTheStart) {
  DtRIDParameters synchronous;
  synchronous.setProcessingModel(DtRIDParameters::DtSynchronous);
  auto dialog = makeDialog();
  dialog->revertSettings(synchronous);
  auto* model = qobject_cast<QComboBox*>(control(*dialog, "RTI_processingModel"));
  std::vector<char const*> const boxes = {"RTI_IOPeriod", "RTI_tickWaitPeriod", "RTI_maxIOQueue", "RTI_maxIOCount"};
  // Index 0 is the synchronous model and is already current after loading. Selecting it again
  // emits no change, so the first round checks the state left by loading. The second 0 checks that
  // the boxes are disabled again after another model has enabled them.
  for (int index : {0, 1, 0, 2, 3}) {
    model->setCurrentIndex(index);
    for (char const* b : boxes) EXPECT_EQ(control(*dialog, b)->isEnabled(), index != 0) << b << " at " << index;
    EXPECT_TRUE(control(*dialog, "RTI_IOPeriodLabel")->isEnabled()) << "labels stay enabled";
  }
}

TEST(RidConfigDialog, CompressionLevelsNeedBundlingAndTheirCompression) {
  // Starts with one of the two conditions met for TCP and neither for UDP, so each following step
  // adds or removes a single condition: a level is enabled only while bundling and its own
  // compression are both on.
  DtRIDParameters p;
  p.setEnablePacketBundling(false);
  p.setTcpCompressionEnabled(true);
  p.setUdpCompressionEnabled(false);
  auto dialog = makeDialog();
  dialog->revertSettings(p);
  auto enabled = [&](char const* n) { return control(*dialog, n)->isEnabled(); };
  EXPECT_FALSE(enabled("RTI_tcpCompressionLevel"));
  EXPECT_FALSE(enabled("RTI_udpCompressionLevel"));
  // TCP compression was already checked, so switching bundling on is enough to enable its level
  // and label. UDP still lacks its compression.
  qobject_cast<QCheckBox*>(control(*dialog, "RTI_enablePacketBundling"))->setChecked(true);
  EXPECT_TRUE(enabled("RTI_tcpCompressionLevel"));
  EXPECT_TRUE(enabled("RTI_tcpCompressionLevelLabel"));
  EXPECT_FALSE(enabled("RTI_udpCompressionLevel"));
  qobject_cast<QCheckBox*>(control(*dialog, "RTI_enableUdpCompression"))->setChecked(true);
  EXPECT_TRUE(enabled("RTI_udpCompressionLevel"));
  qobject_cast<QCheckBox*>(control(*dialog, "RTI_enableTcpCompression"))->setChecked(false);
  EXPECT_FALSE(enabled("RTI_tcpCompressionLevel"));
  // UDP compression stays checked here, so its level can be disabled only because bundling went
  // off.
  qobject_cast<QCheckBox*>(control(*dialog, "RTI_enablePacketBundling"))->setChecked(false);
  EXPECT_FALSE(enabled("RTI_udpCompressionLevel"));
}

// The two limits share the bits of an object instance handle: the object limit is loaded last and wins.
TEST(RidConfigDialog, LoadedLimitsAreBalancedWithinTheHandleBits) {
  struct Case {
    int federates, objects;
    int shownFederates, shownObjects;
  };
  // In these pairs the bits add up to 32. An object limit of 8388607 takes 23 bits and leaves 9,
  // so 1000 federates become 511. With 4194303, which takes 22, ten bits remain and 1000 fits.
  // With 16777215, which takes 24, eight remain, and the federate limit is shown as 255 rather
  // than the loaded 100: it can be raised as well as cut.
  for (Case const& c : std::vector<Case>{{511, 8388607, 511, 8388607},
                                         {1000, 8388607, 511, 8388607},
                                         {1000, 4194303, 1000, 4194303},
                                         {100, 16777215, 255, 16777215},
                                         {65535, 1, 65535, 1}}) {
    SCOPED_TRACE(std::to_string(c.federates) + "/" + std::to_string(c.objects));
    DtRIDParameters p;
    p.setMaxNumFederates(c.federates);
    p.setMaxObjectsPerFederate(c.objects);
    auto dialog = makeDialog();
    dialog->revertSettings(p);
    EXPECT_EQ(qobject_cast<QSpinBox*>(control(*dialog, "RTI_maxNumFederates"))->value(), c.shownFederates);
    EXPECT_EQ(qobject_cast<QSpinBox*>(control(*dialog, "RTI_maxObjectsPerFederate"))->value(), c.shownObjects);
  }
}

TEST(RidConfigDialog, TypingALimitKeepsTheTypedValueAndMovesTheOther) {
  auto dialog = makeDialog();
  dialog->revertSettings(DtRIDParameters());
  dialog->show();
  // Focus needs an active window, and activation may take effect only after events have run. That
  // is why the focus is waited for, up to two seconds, before keys are sent.
  QApplication::setActiveWindow(dialog.get());
  auto* federates = qobject_cast<QSpinBox*>(control(*dialog, "RTI_maxNumFederates"));
  auto* objects = qobject_cast<QSpinBox*>(control(*dialog, "RTI_maxObjectsPerFederate"));
  federates->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return federates->hasFocus(); }, 2000));
  // Selecting the old number makes the first key replace it, otherwise the digits would be added
  // to the loaded limit. The keys arrive one by one, so the field reads "1" and "10" on the way to
  // "100", and adjusting the object limit in between must not rewrite the text being typed.
  federates->selectAll();
  QTest::keyClicks(federates, "100");
  EXPECT_EQ(federates->value(), 100);
  // 100 needs 7 bits, which would leave 25 for objects, or 33554431. The box stops at 16777215.
  EXPECT_EQ(objects->value(), 16777215) << "the range caps what 7 federate bits leave";
}

TEST(RidConfigDialog, DirectoryChoosersFillTheirLineOrLeaveItOnCancel) {
  QorTest::TempDir dir("ridbrowse");
  for (char const* which : {"saveAndRestoreDirectoryBrowseButton", "logFileDirectoryBrowseButton"}) {
    SCOPED_TRACE(which);
    char const* line = std::string(which).rfind("save", 0) == 0 ? "RTI_saveRestoreDirectory" : "RTI_logFileDirectory";
    auto dialog = makeDialog();
    dialog->revertSettings(DtRIDParameters());
    auto* edit = qobject_cast<QLineEdit*>(control(*dialog, line));
    // A marker text that neither step would produce, so the check after the cancelled chooser can
    // tell an untouched line from one that was cleared or refilled.
    edit->setText("before");
    auto* browse = qobject_cast<QPushButton*>(control(*dialog, which));
    QString title;
    {
      // The step is registered before the click, because the checks after this block need the
      // chooser to have been opened and closed by then. The title is copied out while the chooser
      // still exists and compared later.
      QorTest::ModalDriver driver;
      driver.then([&](QWidget* w) {
        title = w->windowTitle();
        qobject_cast<QDialog*>(w)->reject();
      });
      browse->click();
    }
    EXPECT_EQ(title, "Choose Directory");
    EXPECT_EQ(edit->text(), "before");
    {
      QorTest::ModalDriver driver;
      driver.then([&](QWidget* w) {
        auto* chooser = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(chooser, nullptr);
        chooser->setDirectory(QString::fromStdString(dir.path()));
        chooser->selectFile(QString::fromStdString(dir.path()));
        // accept() is a protected slot of QFileDialog, so it is called by name through the
        // meta-object rather than directly.
        QMetaObject::invokeMethod(chooser, "accept");
      });
      browse->click();
    }
    EXPECT_EQ(edit->text().toStdString(), dir.path());
  }
}

TEST(RidConfigDialog, TheNameRefusesCharactersFileNamesCannotHold) {
  auto dialog = makeDialog();
  auto* name = dialog->findChild<QLineEdit*>("configurationName");
  ASSERT_NE(name, nullptr);
  // Real key presses are sent instead of setting the text, so that the filtering of input is
  // exercised. Nine refused characters stand between ten letters, and just the letters remain: a
  // refused key is dropped without stopping the ones after it.
  QTest::keyClicks(name, "a<b>c:d\"e/f\\g|h?i*j");
  EXPECT_EQ(name->text(), "abcdefghij");
  EXPECT_EQ(dialog->configurationName(), "abcdefghij");
  // A space is not among the refused characters, and a name set from code reads back unchanged.
  dialog->setConfigurationName("set one");
  EXPECT_EQ(dialog->configurationName(), "set one");
}

TEST(RidConfigDialog, OkAcceptsAndCancelRejects) {
  for (char const* button : {"okButton", "cancelButton"}) {
    auto dialog = makeDialog();
    // -1 is neither Accepted nor Rejected, so a result that was never assigned cannot pass. The
    // driver's step must be in place before exec(), which returns only when the dialog is closed.
    int result = -1;
    QorTest::ModalDriver driver;
    driver.then([&](QWidget* w) { w->findChild<QPushButton*>(button)->click(); });
    result = dialog->exec();
    EXPECT_EQ(result, std::string(button) == "okButton" ? QDialog::Accepted : QDialog::Rejected);
  }
}

TEST(RidConfigDialog, LooksAsItsReference) {
  auto dialog = makeDialog();
  // Name, settings and size are all fixed before the comparison, since each of them changes the
  // picture. A change in the defaults that the dialog shows can therefore also call for a new
  // reference.
  dialog->setConfigurationName("Reference");
  dialog->revertSettings(DtRIDParameters());
  dialog->resize(700, 450);
  auto result = QorTest::compareWithReference(*dialog, "ridConfigDialog");
  EXPECT_TRUE(result.same) << result.why;
}
