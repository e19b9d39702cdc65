/*
 * Declares the dialog and the struct of its widget pointers. The two talk in opposite directions:
 * its owner pushes names, results and status in through the public virtual methods, and what the
 * user asks for goes out as signals. Each recipient's details are kept as ready-made strings in a
 * map by handle, apart from the table. Status flags and the status text are members too, so the
 * owner can ask for them without reading widgets.
 */
#pragma once

// The latency test of one initiating federate: one row per recipient, the details of one result, the test's
// state in the title, and the buttons to configure, save, run, run continuously, stop and close. It knows no
// network: the latency test manager feeds it and hears the user's wishes through its signals.

#include <QDialog>
#include <QIcon>
#include <QString>

#include <functional>
#include <map>
#include <memory>

#include <QOR/rtisupport/RIDparams.h>

class DtLatencyTestConfigWidget;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QTableWidget;
class QTableWidgetItem;
class QVBoxLayout;

// The pointers have no initial values here, so none may be read before setupUi has run.
class Ui_LatencyTestDialog {
 public:
  QVBoxLayout* verticalLayout;
  QTableWidget* resultsTable;
  QLabel* explanationLabel;
  QHBoxLayout* detailsLabelHBoxLayout;
  QLabel* label;
  QFrame* line;
  QHBoxLayout* detailsHBoxLayout;
  QLabel* initLabel;
  QLabel* initProcModelHeaderLabel;
  QLabel* initAvgTickHeaderLabel;
  QLabel* initQTimeHeaderLabel;
  QLabel* initProcModelLabel;
  QLabel* initAvgTickLabel;
  QLabel* initQTimeLabel;
  QLabel* recipLabel;
  QLabel* recipProcModelHeaderLabel;
  QLabel* recipAvgTickHeaderLabel;
  QLabel* recipQTimeHeaderLabel;
  QLabel* recipProcModelLabel;
  QLabel* recipAvgTickLabel;
  QLabel* recipQTimeLabel;
  QHBoxLayout* lastUpdateHBoxLayout;
  QLabel* updateTimeHeaderLabel;
  QLabel* updateTimeLabel;
  QHBoxLayout* buttonsHBoxLayout;
  QPushButton* configButton;
  QPushButton* saveButton;
  QPushButton* runButton;
  QPushButton* stopButton;
  QPushButton* continuousButton;
  QPushButton* closeButton;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class DtLatencyTestDialog : public QDialog {
  Q_OBJECT
 public:
  // Holds text for display, not figures: anything that must be calculated has to be worked out
  // before it is stored here.
  struct DtDetailedInfo {
    QString timeStamp, initiator, recipient, initProcModel, recipProcModel, initTick, recipTick, initQTime,
        recipQTime;
  };

  // Static, so one set of texts is shared by all dialogs; a change to one string affects each
  // dialog that reads it later.
  static QString theInitiatorToolTip, theRecipientToolTip, theTransitTimeToolTip, theTimeWaitingToolTip,
      theTotalTimeToolTip, theTimestampToolTip, theProcModelToolTip, theTickTimeToolTip, theQTimeToolTip,
      theRunButtonToolTip, theStopButtonToolTip, theContinuousButtonToolTip, theConfigureButtonToolTip,
      theSaveButtonToolTip, theShortNAString, theLongNAString;

  explicit DtLatencyTestDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~DtLatencyTestDialog() override;

  virtual void clearResults();
  // Tick and round-trip times are unsigned, queue times signed. The manager refuses reports whose
  // unsigned times exceed INT_MAX, because they enter signed sums here; another caller must keep
  // to the same limit.
  virtual void addResult(const QString& initiatorName, unsigned int initiatorHandle, const QString& recipientName,
                         unsigned int recipientHandle, DtRIDParameters::DtAsynchronousIOModeEnum initiatorModel,
                         DtRIDParameters::DtAsynchronousIOModeEnum recipientModel, unsigned int initiatorTick,
                         unsigned int recipientTick, unsigned int bestEffortRoundTrip, unsigned int reliableRoundTrip,
                         int bestEffortInitiatorQueue, int bestEffortRecipientQueue, int reliableInitiatorQueue,
                         int reliableRecipientQueue);
  // The manager calls this instead of addResult when neither a best-effort nor a reliable
  // interaction was completed, so there are no times to pass.
  virtual void addTimeoutResult(const QString& recipientName, unsigned int recipientHandle);
  virtual void setName(const QString& name);
  virtual void updateStatus(bool testingEnabled, bool testCapable, bool continuous, bool inProgress);
  virtual void indicateFederateResigned();
  virtual void indicateDorazadShutdown();
  virtual bool isTestInProgress() const { return myTestInProgress; }
  // For a caller that has already asked the user, as the manager does before it starts a new test
  // over an open one.
  virtual void closeWithoutPrompt();

  virtual QString federateNameToDisplay(unsigned int handle, const QString& name) const;
  virtual unsigned int handleFromDisplayName(const QString& text) const;
  virtual QString procModelString(DtRIDParameters::DtAsynchronousIOModeEnum model) const;
  // The two overloads differ in the signedness of the time alone, so an argument of another
  // integer type, such as long, is ambiguous and needs a cast.
  virtual void convertToMsString(unsigned int usecs, QString& out, const QString& noValue, bool zeroIsMissing) const;
  virtual void convertToMsString(int usecs, QString& out, const QString& noValue, bool zeroIsMissing) const;

  // What tests and the manager read.
  Ui_LatencyTestDialog const& form() const { return myUi; }
  QString const& name() const { return myName; }
  QString const& status() const { return myStatus; }
  DtLatencyTestConfigWidget* configWidget() const { return myConfigWidget; }
  // The result is borrowed: the entry belongs to a unique_ptr in myDetails, so it must be neither
  // deleted nor kept beyond that entry's life.
  DtDetailedInfo const* detailsOf(unsigned int handle) const;
  QString const& lastSavePath() const { return myLastSavePath; }
  // The file dialog is asked through this hook, so that a caller can answer it.
  void setSavePathChooser(std::function<QString(QString const& proposal)> chooser) { myChooser = std::move(chooser); }

 signals:
  void run();
  void runContinuous();
  void stopRunning();
  void dismiss();
  // Outward counterpart of setTestConfig, with the same three values in the same order. The
  // manager passes them on to the rest of the application.
  void updateTestConfig(unsigned int interactionPeriod, unsigned int numInteractions, unsigned int payloadBytes);
  void observing();

 public slots:
  virtual void processRun();
  virtual void processContinuous();
  virtual void processStop();
  virtual void processSave();
  virtual void processSelectionChange();
  virtual void setTestConfig(unsigned int interactionPeriod, unsigned int numInteractions, unsigned int payloadBytes);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The reference parameters are outputs: four table items and the details entry for one recipient
  // handle.
  virtual void getWidgetsToUpdate(unsigned int handle, QTableWidgetItem*& recipient, QTableWidgetItem*& waiting,
                                  QTableWidgetItem*& transit, QTableWidgetItem*& total, DtDetailedInfo*& details);
  virtual void clearDetailsDisplay();
  virtual void setTitle();

 private:
  void showDetails(DtDetailedInfo const& details, bool withInitiator);

  Ui_LatencyTestDialog myUi;
  QString myName;
  QString myStatus;
  // The key is int while handles arrive as unsigned int, so lookups and insertions must convert in
  // the same way.
  std::map<int, std::unique_ptr<DtDetailedInfo>> myDetails;
  DtLatencyTestConfigWidget* myConfigWidget = nullptr;
  bool myTestingEnabled = false;
  bool myTestCapable = false;
  bool myTestInProgress = false;
  bool myContinuousTest = false;
  QIcon myContinuousIcon;
  QString myLastSavePath;
  bool myClosingWithoutPrompt = false;
  // A default-constructed std::function is empty and throws when called, so it has to be tested or
  // filled before use.
  std::function<QString(QString const&)> myChooser;
};
