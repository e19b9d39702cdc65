#pragma once

// The counts and rates of the assistant messages this assistant received, processed and sent: a snapshot that
// the preferences view manager fills from the assistant peer each time the user asks for it.

#include <QDialog>

class QDialogButtonBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QVBoxLayout;

// The dialog's form; its members are named after the form's objects.
class Ui_AssistantMsgStatsDialog {
 public:
  QGridLayout* gridLayout;
  QVBoxLayout* receivedMessagesVerticalLayout;
  QHBoxLayout* horizontalLayout_4;
  QLabel* receivedMessagesLabel;
  QFrame* receivedMessagesLine;
  QHBoxLayout* horizontalLayout;
  QLabel* totalReceivedHeaderLabel;
  QLabel* totalReceivedLabel;
  QHBoxLayout* horizontalLayout_2;
  QLabel* overallRecvPerSecHeaderLabel;
  QLabel* overallRecvPerSecLabel;
  QHBoxLayout* horizontalLayout_3;
  QLabel* currentRecvPerSecHeaderLabel;
  QLabel* currentRecvPerSecLabel;
  QVBoxLayout* processedMessagesVerticalLayout;
  QHBoxLayout* horizontalLayout_8;
  QLabel* processedMessagesLabel;
  QFrame* processedMessagesLine;
  QHBoxLayout* horizontalLayout_5;
  QLabel* totalProcessedHeaderLabel;
  QLabel* totalProcessedLabel;
  QHBoxLayout* horizontalLayout_6;
  QLabel* overallProcPerSecHeaderLabel;
  QLabel* overallProcPerSecLabel;
  QHBoxLayout* horizontalLayout_7;
  QLabel* currentProcPerSecHeaderLabel;
  QLabel* currentProcPerSecLabel;
  QVBoxLayout* sentMessagesVerticalLayout;
  QHBoxLayout* horizontalLayout_12;
  QLabel* sentMessagesLabel;
  QFrame* sentMessagesLine;
  QHBoxLayout* horizontalLayout_9;
  QLabel* totalSentHeaderLabel;
  QLabel* totalSentLabel;
  QHBoxLayout* horizontalLayout_10;
  QLabel* overallSentPerSecHeaderLabel;
  QLabel* overallSentPerSecLabel;
  QHBoxLayout* horizontalLayout_11;
  QLabel* currSentPerSecHeaderLabel;
  QLabel* currSentPerSecLabel;
  QHBoxLayout* buttonsHorizontalLayout;
  QSpacerItem* horizontalSpacer;
  QDialogButtonBox* buttonBox;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class DtAssistantMsgStatsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DtAssistantMsgStatsDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~DtAssistantMsgStatsDialog() override;

  // Received, processed and sent: each the count since start-up, the average per second since start-up and over
  // the previous interval.
  virtual void setStatistics(unsigned int received, double receivedAverage, double receivedCurrent,
                             unsigned int processed, double processedAverage, double processedCurrent,
                             unsigned int sent, double sentAverage, double sentCurrent);

  Ui_AssistantMsgStatsDialog const& form() const { return myUi; }

 private:
  Ui_AssistantMsgStatsDialog myUi;
};
