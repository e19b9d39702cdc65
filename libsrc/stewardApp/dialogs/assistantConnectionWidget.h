#pragma once

// The small modal dialog "Assistant Connection" in which the address, protocol and port of an assistant reached by a
// direct assistant-to-assistant link are entered. The remote assistants page judges the record.

#include <QOR/assistant/assistantToAssistantConnectionMsg.h>

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QIntValidator;
class QLabel;
class QLineEdit;

struct Ui_NewAssistantConnectionDialog {
  QWidget* formLayoutWidget;
  QFormLayout* formLayout;
  QLabel* ipAddressLabel;
  QLineEdit* ipAddressLineEdit;
  QLabel* protocolLabel;
  QComboBox* protocolComboBox;
  QLabel* portLabel;
  QLineEdit* portLineEdit;
  QDialogButtonBox* buttonBox;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class DtAssistantConnectionWidget : public QDialog {
  Q_OBJECT
 public:
  explicit DtAssistantConnectionWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~DtAssistantConnectionWidget() override;

  void setFieldsForNewConnection(int port);
  void setFields(DtAssistantConnectionStruct const& record);
  // Never fails: an empty or unresolvable address is 0.0.0.0, an empty port 0.
  DtAssistantConnectionStruct connection() const;

 private:
  void initialize();

  QIntValidator* myValidator;
  Ui_NewAssistantConnectionDialog* myUi;
};
