#pragma once

// "Waiting for Hubrelay Connections...": while a forwarder of this host waits for the peer forwarders of its
// routes file, the list of them with their link state; the user may let it go on without them or shut it down.

#include <QOR/assistant/assistantAwaitingFwsMsg.h>

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QTreeWidget;
class QVBoxLayout;

struct Ui_ForwarderConnStatusDialog {
  QVBoxLayout* verticalLayout = nullptr;
  QLabel* forwarderConnStatusLabel = nullptr;
  QTreeWidget* treeWidget = nullptr;
  QDialogButtonBox* buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class DtForwarderConnStatusDialog : public QDialog {
  Q_OBJECT

 public:
  static QString const theConnectedText;
  static QString const theNotConnectedText;

  DtForwarderConnStatusDialog(int compId, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  int compId() const { return myCompId; }
  virtual void updateForwarderList(DtAssistantAwaitingForwardersMsg::Forwarders const& forwarders);
  Ui_ForwarderConnStatusDialog const& form() const { return ui; }

 public slots:
  void processShutDown();
  void processDoNotWait();

 protected:
  // The questions before acting; a test answers them without a modal box.
  virtual bool confirm(QString const& title, QString const& text);

 private:
  Ui_ForwarderConnStatusDialog ui;
  int myCompId;
};
