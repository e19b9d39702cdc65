/*
 * Declares a two-part message dialog and the manager that owns it together with a message queue.
 * The manager fills the dialog through setNotification and learns from its finished signal that
 * the user is done, which is what frees the queue for the next message. Callers reach the manager
 * through its slots, the server through static callbacks.
 */
#pragma once

// Pop-up messages: the errors and warnings that components and managers want the user to acknowledge. Component
// pop-ups wait in a queue and are shown one at a time, each after the previous was dismissed; a manager's pop-up
// joins the open window at once. With "Display popups as notifications" they become warning notifications.

#include <QOR/assistant/assistantMsgQueue.h>
#include <QOR/qzutil/qzString.h>

#include <QDialog>
#include <QSize>
#include <memory>

#include "assistantMgr.h"

class DtAssistantComponentMgr;
class DtAssistantMsg;
class DtAssistantPopupMsg;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QTextBrowser;
class QTextEdit;

// The pop-up's form.
struct Ui_AssistantPopupDialog {
  // Null until setupUi has run. The widgets and layouts then belong to the dialog through Qt's
  // ownership, so nothing here deletes them.
  QGridLayout* gridLayout = nullptr;
  QLabel* componentLabel = nullptr;
  QTextBrowser* notificationBox = nullptr;
  QHBoxLayout* hboxLayout = nullptr;
  QPushButton* pushButton = nullptr;
  QSpacerItem* spacerItem = nullptr;
  QPushButton* DismissButton = nullptr;
  QTextEdit* advancedNotificationBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

// Gathers texts until it is closed: setNotification adds to what is shown, and processFinish
// empties both boxes and folds the details away.
class DtAssistantPopupDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DtAssistantPopupDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  virtual void setNotification(QString const& text, QString const& advancedText, QString const& componentName);

  QLabel* componentLabel() const { return ui.componentLabel; }
  QTextBrowser* notificationBox() const { return ui.notificationBox; }
  QTextEdit* advancedNotificationBox() const { return ui.advancedNotificationBox; }
  QPushButton* moreButton() const { return ui.pushButton; }
  QPushButton* dismissButton() const { return ui.DismissButton; }
  bool isAdvancedShown() const { return advancedShown; }

 public slots:
  virtual void processFinish(int result);
  virtual void toggleShowAdvancedInfo();

 private:
  Ui_AssistantPopupDialog ui;
  // Measured by the first setNotification; (0, 0) in collapsedSize marks that this has not
  // happened yet.
  QSize expandedSize{0, 0};
  QSize collapsedSize{0, 0};
  bool advancedShown = false;
};

class DtAssistantPopupMsgMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  static constexpr char const* theUnknownComponent = "Unknown RTI Component";

  DtAssistantPopupMsgMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                         DtAssistantSignalRouter& router, std::shared_ptr<DtAssistantComponentMgr> componentMgr);
  ~DtAssistantPopupMsgMgr() override;

  void tick() override;
  virtual void addPopupMsgToQueue(DtAssistantPopupMsg const& msg);
  virtual void processPopupMsg(DtAssistantPopupMsg const& msg);
  DtAssistantPopupDialog* dialog() const { return popupDialog; }
  std::size_t numQueued() const { return popupQueue.numQueued(); }
  // True from the moment the queue hands out a message until finishProcessMsg, so in dialog mode
  // as long as the user leaves it open.
  bool inProgress() const { return popupQueue.currMsg() != nullptr; }

 public slots:
  void processPopupDismiss();
  void popup(QORRti::DtString const& text, int sourceCompId, QORRti::DtString const& advancedText);
  void popup(QORRti::DtString const& text, QORRti::DtString const& source, QORRti::DtString const& advancedText);
  void displayPopupsAsNotifications(bool on);

 private:
  // Static because the callback interface takes a plain function and a void pointer; self is the
  // manager that registered it.
  static void onServerPopup(DtAssistantMsg const& msg, void* self);
  static void onQueuedPopup(DtAssistantMsg const& msg, void* self);
  QORRti::DtString nameOf(int componentId) const;

  DtAssistantMsgQueue popupQueue;
  std::shared_ptr<DtAssistantComponentMgr> componentMgr;
  // A local copy of the preference, false until the router's slot delivers a value.
  bool showAsNotifications = false;
  // Owned by the manager and deleted in its destructor.
  DtAssistantPopupDialog* popupDialog;
};
