#pragma once

// The collapsible advanced section of the add-connection dialogs: the distributed forwarder port, and optionally the
// address of another forwarder that this connection's forwarder joins, so that forwarder networks form at run time.

#include <QString>
#include <QWidget>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;

struct Ui_AdvancedForwarderOptionsWidget {
  QVBoxLayout* verticalLayout;
  QLabel* label;
  QFrame* line;
  QLabel* forwarderPortLabel;
  QSpinBox* distributedForwarderPort;
  QLabel* ExplanationLabel;
  QCheckBox* SpecifyAdditionalConnectionCheckBox;
  QLabel* AddressOfOtherForwarderLabel;
  QLineEdit* AddressOfOtherForwarderLineEdit;

  void setupUi(QWidget* widget);
  void retranslateUi(QWidget* widget);
};

class DtAssistantAdvancedForwarderOptionsWidget : public QWidget {
  Q_OBJECT
 public:
  explicit DtAssistantAdvancedForwarderOptionsWidget(QWidget* parent = nullptr,
                                                     Qt::WindowFlags flags = Qt::WindowFlags());

  virtual void setDistributedForwarderPort(int port);
  virtual void setAddressOfOtherForwarder(QString const& address);
  virtual void setSpecifyAdditionalConnection(bool on);
  virtual int distributedForwarderPort() const;
  // A null string while the address field is disabled.
  virtual QString addressOfOtherForwarder() const;
  virtual bool specifyAdditionalConnection() const;

 public slots:
  void enableFieldsAccordingToState();

 private:
  Ui_AdvancedForwarderOptionsWidget ui;
};
