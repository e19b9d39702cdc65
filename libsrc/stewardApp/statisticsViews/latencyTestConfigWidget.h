#pragma once

// The three latency test settings: the latency test dialog's own configuration window, which announces accepted
// values, and a page of the preferences dialog, which shows no buttons and whose host reads the values itself.

#include "assistantConfigWidget.h"

class QDialogButtonBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QSpinBox;
class QVBoxLayout;
class QWidget;

class Ui_LatencyTestConfigWidget {
 public:
  QVBoxLayout* verticalLayout;
  QGridLayout* gridLayout;
  QLabel* interactionPeriodLabel;
  QSpinBox* interactionPeriodSpinBox;
  QLabel* numInteractionsLabel;
  QSpinBox* numInteractionsSpinBox;
  QLabel* payloadBytesLabel;
  QSpinBox* payloadBytesSpinBox;
  QSpacerItem* verticalSpacer;
  QHBoxLayout* buttonsHBoxLayout;
  QSpacerItem* horizontalSpacer;
  QDialogButtonBox* buttonBox;

  void setupUi(QWidget* widget);
  void retranslateUi(QWidget* widget);
};

class DtLatencyTestConfigWidget : public DtAssistantConfigWidget {
  Q_OBJECT
 public:
  explicit DtLatencyTestConfigWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~DtLatencyTestConfigWidget() override;

  virtual void setConfig(unsigned int interactionPeriod, unsigned int numInteractions, unsigned int payloadBytes);
  virtual unsigned int interactionPeriod() const;
  virtual unsigned int numInteractions() const;
  virtual unsigned int payloadBytes() const;
  virtual void processReject() {}

  Ui_LatencyTestConfigWidget const& form() const { return myUi; }

 signals:
  void updateTestConfig(unsigned int interactionPeriod, unsigned int numInteractions, unsigned int payloadBytes);

 public slots:
  virtual void processAccept();

 private:
  Ui_LatencyTestConfigWidget myUi;
};
