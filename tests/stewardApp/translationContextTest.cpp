// The texts of the shell's forms reach the translator in the context a translation file names them by: the form's
// own name for what the form shows, the class's name for what the class sets itself. A translator that marks every
// text with the context it was asked in shows which context each text on screen came from.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QTranslator>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "assistantLogFileMgr.h"
#include "assistantNotifyDialog.h"
#include "assistantPopupMsgMgr.h"
#include "assistantPreferencesWidget.h"
#include "federateTree.h"
#include "notificationAndLoggingConfigWidget.h"

namespace {

// Answers each lookup with "[context]source", so " sec" asked for by the preferences form becomes
// "[AssistantPreferencesWidget] sec". The test below splits the answer at the brackets, so the
// format here and the parsing there must change together.
class MarkingTranslator : public QTranslator {
 public:
  // A QTranslator with no file loaded reports itself empty, and installTranslator() returns false
  // for an empty one without announcing a language change. This one works without a file and must
  // therefore say it has content.
  bool isEmpty() const override { return false; }
  QString translate(char const* context, char const* sourceText, char const* = nullptr, int = -1) const override {
    // Both values go in with one arg() call, which fills the two places in a single pass. With
    // chained calls, a source text that itself holds "%1" or "%2" would be altered by the second.
    // Disambiguation and plural count are ignored, so texts that differ only there get the same
    // mark.
    return QString("[%1]%2").arg(QString::fromUtf8(context), QString::fromUtf8(sourceText));
  }
};

// Keeps the marking translator active for one scope. It must exist before a form is built, and
// taking it out again at the end keeps the marks from reaching later tests in the same process.
class Installed {
 public:
  Installed() { QCoreApplication::installTranslator(&myTranslator); }
  ~Installed() { QCoreApplication::removeTranslator(&myTranslator); }

 private:
  // Destroyed only after the destructor's body has run, so the application has let go of the
  // translator before it disappears.
  MarkingTranslator myTranslator;
};

// Every text the widget shows: titles, captions, tool tips and suffixes of its whole tree.
std::vector<QString> shownTexts(QWidget& top) {
  // findChildren() does not return the widget it is called on, so its own title and tool tip are
  // taken first.
  std::vector<QString> texts{top.windowTitle(), top.toolTip()};
  for (QWidget* w : top.findChildren<QWidget*>()) {
    texts.push_back(w->toolTip());
    // Each cast gives null for a widget of another type, so a widget adds just the texts its type
    // has. The two spin boxes are asked separately because suffix() belongs to each of them and
    // not to their common base QAbstractSpinBox.
    if (auto* label = qobject_cast<QLabel*>(w)) texts.push_back(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts.push_back(button->text());
    if (auto* box = qobject_cast<QSpinBox*>(w)) texts.push_back(box->suffix());
    if (auto* box = qobject_cast<QDoubleSpinBox*>(w)) texts.push_back(box->suffix());
  }
  // Actions are not widgets, so the walk above misses them. An action without a tool tip of its
  // own returns one made from its text, which brings menu and button captions in as well.
  for (QAction* action : top.findChildren<QAction*>()) texts.push_back(action->toolTip());
  return texts;
}

// One form with the contexts expected of it. It holds a factory instead of a finished widget so
// that each form is built inside the loop, with the translator already installed, and is gone
// before the next one.
struct FormCase {
  char const* name;
  std::function<std::unique_ptr<QWidget>()> make;
  // The context of every marked text, unless the text is listed below with another.
  char const* formContext;
  // Source text to context. The lookup is by text alone, so an entry applies to each place in the
  // form where that text is shown.
  std::map<std::string, std::string> ownContexts;
  // Texts that must be on screen, marked: proof that they went through the translator at all.
  std::vector<std::string> required;
};

TEST(TranslationContexts, FormTextsUseTheFormsContextAndClassTextsTheClasss) {
  // Comes before the forms, since they fetch their texts while they are being built.
  Installed translator;
  std::vector<FormCase> const cases = {
      {"assistant preferences page",
       [] { return std::make_unique<DtAssistantPreferencesWidget>(); },
       "AssistantPreferencesWidget",
       {{"This option is only available on Windows", "DtAssistantPreferencesWidget"}},
       {"Steward Preferences", "Lightweight connection persistence:", " sec", "Enable remote commands",
        "Keep Assistant alive after all other RTI components have exited",
        "Client port:", "Peer addresses:", "Message Statistics", "This option is only available on Windows"}},
      {"notification and logging page",
       [] { return std::make_unique<DtNotificationAndLoggingConfigWidget>(); },
       "NotificationAndLoggingConfigWidget",
       {},
       {"Notification & Logging Configuration", "Display popups as notifications", "Log update interval:", " ms ",
        "Warning tick interval:", " sec", "Delete All Assistant Logs", "Open Assistant Log (External)"}},
      {"pop-up dialog",
       [] {
         auto dialog = std::make_unique<DtAssistantPopupDialog>();
         // Plain sample texts. Shown as given they have no leading bracket, and the loop below
         // passes over them.
         dialog->setNotification("text", "advanced", "component");
         return std::unique_ptr<QWidget>(std::move(dialog));
       },
       "AssistantPopupDialog",
       {{"QOR RTI Error Notification", "DtAssistantPopupDialog"}},
       {"More   >>>", "Dismiss", "QOR RTI Error Notification"}},
      {"notification dialog",
       [] { return std::make_unique<DtAssistantNotifyDialog>(nullptr, nullptr); },
       "AssistantNotifyDialog",
       {},
       {"RTI Notification", "History"}},
      {"enable logging question",
       [] { return std::make_unique<DtAssistantEnableLoggingDialog>(nullptr); },
       "AssistantEnableLoggingDialog",
       {},
       {"Enable Logging?",
        "Logging is not currently enabled for this component. Would you like to enable logging now?"}},
      {"column chooser",
       [] { return std::make_unique<DtCustomizeViewDialog>(QList<QAction*>{}, nullptr, Qt::Dialog); },
       "CustomizeViewDialog",
       {},
       {"Customize"}},
  };
  for (FormCase const& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QWidget> widget = c.make();
    std::set<std::string> seen;
    for (QString const& text : shownTexts(*widget)) {
      // Empty texts and plain data have no mark and prove nothing about a context. A text that
      // should have been translated but was not is also skipped here; the required list finds it.
      if (!text.startsWith('[')) continue;
      int const end = text.indexOf(']');
      ASSERT_GT(end, 0) << text.toStdString();
      // For "[AssistantNotifyDialog]History" the closing bracket is at 22, so the context is the
      // 21 characters from position 1 and the source is everything from 23 on. Splitting at the
      // first "]" keeps a bracket inside the source text intact.
      std::string const context = text.mid(1, end - 1).toStdString();
      std::string const source = text.mid(end + 1).toStdString();
      // Qt's standard buttons come in Qt's own context.
      if (context.rfind("Q", 0) == 0 && context != "QObject") continue;
      auto own = c.ownContexts.find(source);
      EXPECT_EQ(context, own == c.ownContexts.end() ? c.formContext : own->second) << source;
      // Recorded even when the context was wrong, so a failure in the loop below means that the
      // text never came through marked, not that its context differs.
      seen.insert(source);
    }
    // The comparison is exact, blanks included: " ms " and " sec" must keep the spaces around the
    // unit.
    for (std::string const& text : c.required) EXPECT_TRUE(seen.count(text)) << "not translated: " << text;
  }
}

// The forms' widgets carry their form names, by which a translation or a style sheet finds them.
TEST(TranslationContexts, FormWidgetsCarryTheirFormNames) {
  // The four pages live until the end of the test, which keeps the plain pointers in the table
  // valid.
  DtAssistantPreferencesWidget assistant;
  DtNotificationAndLoggingConfigWidget logging;
  DtAssistantNotifyDialog notification(nullptr, nullptr);
  DtAssistantPopupDialog popup;
  struct Named {
    QWidget* page;
    char const* name;
  };
  // Names are unique only within a page: "notificationBox" and "pushButton" each occur on two of
  // them, so every entry is looked up under its own page.
  for (Named const& n : std::vector<Named>{{&assistant, "lightweightMemorySpinBox"},
                                           {&assistant, "assistantUpdateIntervalSpinBox"},
                                           {&assistant, "lrcNetstatsIntervalSpinBox"},
                                           {&assistant, "enableRemoteCommandsCheckBox"},
                                           {&assistant, "sendForeignQueryCheckBox"},
                                           {&assistant, "keepAliveCheckBox"},
                                           {&assistant, "assistantPersistenceCheckBox"},
                                           {&assistant, "assistantClientPortLabel"},
                                           {&assistant, "assistantPeerAddrLabel2"},
                                           {&assistant, "showMsgStatsButton"},
                                           {&logging, "popupsAsNotificationsCheckBox"},
                                           {&logging, "enableNotificationsCheckBox"},
                                           {&logging, "viewRemoteNotifications"},
                                           {&logging, "logUpdateIntervalSpinBox"},
                                           {&logging, "enableWarningTickIntervalCheckBox"},
                                           {&logging, "warningTickIntervalSpinBox"},
                                           {&logging, "deleteAllAssistantLogsPushButton"},
                                           {&logging, "displayAssistantLogPushButton"},
                                           {&logging, "pushButton"},
                                           {&notification, "frame"},
                                           {&notification, "rtiLogoLabel"},
                                           {&notification, "rtiNotificationLabel"},
                                           {&notification, "historyButton"},
                                           {&notification, "closeButton"},
                                           {&notification, "notificationBox"},
                                           {&popup, "componentLabel"},
                                           {&popup, "notificationBox"},
                                           {&popup, "pushButton"},
                                           {&popup, "DismissButton"},
                                           {&popup, "advancedNotificationBox"}}) {
    // Searches the page's whole tree for any widget with that object name; its exact type is not
    // checked. EXPECT instead of ASSERT lets one run report all missing names.
    EXPECT_NE(n.page->findChild<QWidget*>(n.name), nullptr) << n.name;
  }
}

}  // namespace
