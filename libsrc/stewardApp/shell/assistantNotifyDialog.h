#pragma once

// The small pop-up window beside the system tray: the notifications that arrive while it is up, one per line in
// their colour; fully opaque for 5 s after the last one, then fading out in tenths every 100 ms.

#include <QColor>
#include <QDialog>
#include <QSize>
#include <QString>

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QSystemTrayIcon;
class QTextEdit;
class QTimer;

// The pop-up's form.
struct Ui_AssistantNotifyDialog {
  QGridLayout* gridLayout = nullptr;
  QFrame* frame = nullptr;
  QGridLayout* gridLayout1 = nullptr;
  QLabel* rtiLogoLabel = nullptr;
  QLabel* rtiNotificationLabel = nullptr;
  QPushButton* historyButton = nullptr;
  QSpacerItem* horizontalSpacer = nullptr;
  QPushButton* closeButton = nullptr;
  QTextEdit* notificationBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class DtAssistantNotifyDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int theDisplayMs = 5000;
  static constexpr int theFadeStepMs = 100;

  DtAssistantNotifyDialog(QWidget* parent, QSystemTrayIcon const* tray);

  virtual void showNotification(QString const& text, QColor color);
  virtual void positionDialog();
  QTextEdit* notificationBox() const { return ui.notificationBox; }
  QPushButton* historyButton() const { return ui.historyButton; }
  QPushButton* closeButton() const { return ui.closeButton; }
  QTimer* displayTimer() const { return fadeTimer; }
  QSize sizeAtStart() const { return initialSize; }
  double opacity() const { return myOpacity; }

 signals:
  void showHistorySelected();
  void faded();
  void dismissed();

 public slots:
  virtual void fadeDialog();
  virtual void hideDialog();

 private:
  Ui_AssistantNotifyDialog ui;
  QTimer* fadeTimer;
  QSystemTrayIcon const* trayIcon;
  QSize initialSize;
  double myOpacity = 1.0;
};
