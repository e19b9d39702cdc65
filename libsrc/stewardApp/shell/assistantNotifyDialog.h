#pragma once

// The small pop-up window beside the system tray: the notifications that arrive while it is up, one per line in
// their colour; fully opaque for 5 s after the last one, then fading out in tenths every 100 ms.

#include <QColor>
#include <QDialog>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;
class QSystemTrayIcon;
class QTextEdit;
class QTimer;

class DtAssistantNotifyDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int theDisplayMs = 5000;
  static constexpr int theFadeStepMs = 100;

  DtAssistantNotifyDialog(QWidget* parent, QSystemTrayIcon const* trayIcon);

  virtual void showNotification(QString const& text, QColor color);
  virtual void positionDialog();
  QTextEdit* notificationBox() const { return myNotificationBox; }
  QPushButton* historyButton() const { return myHistoryButton; }
  QPushButton* closeButton() const { return myCloseButton; }
  QTimer* fadeTimer() const { return myFadeTimer; }
  QSize initialSize() const { return myInitialSize; }
  double opacity() const { return myOpacity; }

 signals:
  void showHistorySelected();
  void faded();
  void dismissed();

 public slots:
  virtual void fadeDialog();
  virtual void hideDialog();

 private:
  QLabel* myLogoLabel;
  QLabel* myTitleLabel;
  QPushButton* myHistoryButton;
  QPushButton* myCloseButton;
  QTextEdit* myNotificationBox;
  QTimer* myFadeTimer;
  QSystemTrayIcon const* myTrayIcon;
  QSize myInitialSize;
  double myOpacity = 1.0;
};
