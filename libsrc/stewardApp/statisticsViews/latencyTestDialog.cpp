/*
 * Shows round-trip latency results in a sortable table with one row per recipient federate, and a
 * panel with the details of one of them. Results and state are pushed in through addResult,
 * addTimeoutResult and updateStatus; the dialog sends the user's wishes out as signals and runs no
 * test itself. The handle ties the parts together: it is written into the first cell of a row,
 * read back from that text, and used as the key of myDetails. Rows and details entries are
 * therefore made and removed together.
 */
#include "latencyTestDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpacerItem>
#include <QTableWidget>
#include <QTextStream>
#include <QTime>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "iconAndTextureManager.h"
#include "latencyTestConfigWidget.h"
#include "wholeFileWriter.h"

namespace {
QString tr(char const* text) { return QCoreApplication::translate("DtLatencyTestDialog", text); }
}  // namespace

// These strings are shared by all dialogs and stay empty until the first constructor runs
// initTexts, so they must not be read earlier.
QString DtLatencyTestDialog::theInitiatorToolTip;
QString DtLatencyTestDialog::theRecipientToolTip;
QString DtLatencyTestDialog::theTransitTimeToolTip;
QString DtLatencyTestDialog::theTimeWaitingToolTip;
QString DtLatencyTestDialog::theTotalTimeToolTip;
QString DtLatencyTestDialog::theTimestampToolTip;
QString DtLatencyTestDialog::theProcModelToolTip;
QString DtLatencyTestDialog::theTickTimeToolTip;
QString DtLatencyTestDialog::theQTimeToolTip;
QString DtLatencyTestDialog::theRunButtonToolTip;
QString DtLatencyTestDialog::theStopButtonToolTip;
QString DtLatencyTestDialog::theContinuousButtonToolTip;
QString DtLatencyTestDialog::theConfigureButtonToolTip;
QString DtLatencyTestDialog::theSaveButtonToolTip;
QString DtLatencyTestDialog::theShortNAString;
QString DtLatencyTestDialog::theLongNAString;

namespace {
// The texts are translated, so they are set once a QCoreApplication may exist: at the first dialog.
void initTexts() {
  // Later dialogs reuse the strings, which keep the language that was in force when the first
  // dialog was made.
  static bool done = false;
  if (done) return;
  done = true;
  DtLatencyTestDialog::theInitiatorToolTip = tr("The federate initiating test messages.");
  DtLatencyTestDialog::theRecipientToolTip = tr("The remote federate the initiator is sending messages to.");
  DtLatencyTestDialog::theTransitTimeToolTip =
      tr("This is the average transit time for a single round-trip message\nexcluding time spent waiting for the "
         "federates to tick. This time\nrepresents the optimal round-trip time which could be achieved if\nthe "
         "federate did nothing but process messages from the RTI.\nThis metric is not available in the Synchronous "
         "and Asynchronous\nCallbacks processing modes.\nShown as Best Effort Time / Reliable Time");
  DtLatencyTestDialog::theTimeWaitingToolTip =
      tr("The time spent in both the initiating and recipient federates'\nqueues, waiting for the federate to tick. "
         "Not available in the\nSynchronous and Asynchronous Callbacks processing modes.\nShown as Best Effort Time "
         "/ Reliable Time");
  DtLatencyTestDialog::theTotalTimeToolTip =
      tr("The average total Round-Trip Time, from when the initiating federate\nsends an interaction to when it "
         "receives a response.\nShown as Best Effort Time / Reliable Time");
  DtLatencyTestDialog::theTimestampToolTip = tr("The time at which this test result was received.");
  DtLatencyTestDialog::theProcModelToolTip =
      tr("The processing model (Synchronous, Asynchronous IO,\nAsynchronous Message Processing, or Asynchronous "
         "Callbacks)\nSome metrics are not available in all modes.");
  DtLatencyTestDialog::theTickTimeToolTip = tr("The average time between ticks on this federate.");
  DtLatencyTestDialog::theQTimeToolTip =
      tr("The average time spent in the federate's queue. This time can be\nreduced by ticking the federate more "
         "frequently.\nThis metric is not available in the Synchronous and Asynchronous\nCallbacks processing "
         "modes.");
  DtLatencyTestDialog::theRunButtonToolTip = tr("Run a test");
  DtLatencyTestDialog::theStopButtonToolTip = tr("Stop the current test");
  DtLatencyTestDialog::theContinuousButtonToolTip = tr("Run test continuously");
  DtLatencyTestDialog::theConfigureButtonToolTip = tr("Configure test preferences");
  DtLatencyTestDialog::theSaveButtonToolTip = tr("Save the results to a file");
  DtLatencyTestDialog::theShortNAString = "--";
  DtLatencyTestDialog::theLongNAString = tr("Not available");
}

QLabel* makeLabel(QWidget* parent, char const* name, QVBoxLayout* column) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  column->addWidget(label);
  return label;
}
}  // namespace

void Ui_LatencyTestDialog::setupUi(QDialog* dialog) {
  if (dialog->objectName().isEmpty()) dialog->setObjectName("LatencyTestDialog");
  dialog->resize(549, 466);
  verticalLayout = new QVBoxLayout(dialog);
  resultsTable = new QTableWidget(dialog);
  resultsTable->setObjectName("resultsTable");
  resultsTable->setColumnCount(4);
  // A new table has no header items, and both retranslateUi and the dialog's constructor use
  // horizontalHeaderItem(c) directly, so the items are created here.
  for (int c = 0; c < 4; ++c) resultsTable->setHorizontalHeaderItem(c, new QTableWidgetItem);
  resultsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  resultsTable->setSelectionMode(QAbstractItemView::SingleSelection);
  resultsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  resultsTable->setSortingEnabled(true);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  policy.setHorizontalStretch(2);
  policy.setVerticalStretch(2);
  resultsTable->setSizePolicy(policy);
  verticalLayout->addWidget(resultsTable);
  explanationLabel = new QLabel(dialog);
  explanationLabel->setObjectName("explanationLabel");
  verticalLayout->addWidget(explanationLabel);
  detailsLabelHBoxLayout = new QHBoxLayout();
  detailsLabelHBoxLayout->setSizeConstraint(QLayout::SetFixedSize);
  label = new QLabel(dialog);
  label->setObjectName("label");
  detailsLabelHBoxLayout->addWidget(label);
  line = new QFrame(dialog);
  line->setObjectName("line");
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  detailsLabelHBoxLayout->addWidget(line);
  verticalLayout->addLayout(detailsLabelHBoxLayout);
  detailsHBoxLayout = new QHBoxLayout();
  auto* c1 = new QVBoxLayout();
  initLabel = makeLabel(dialog, "initLabel", c1);
  initProcModelHeaderLabel = makeLabel(dialog, "initProcModelHeaderLabel", c1);
  initAvgTickHeaderLabel = makeLabel(dialog, "initAvgTickHeaderLabel", c1);
  initQTimeHeaderLabel = makeLabel(dialog, "initQTimeHeaderLabel", c1);
  auto* c2 = new QVBoxLayout();
  // The first column begins with the initiator's label, which has no value beside it. The fixed
  // spacer fills that place so that each value lines up with its header; the recipient pair c3 and
  // c4 works the same way.
  c2->addItem(new QSpacerItem(20, 17, QSizePolicy::Minimum, QSizePolicy::Fixed));
  initProcModelLabel = makeLabel(dialog, "initProcModelLabel", c2);
  initAvgTickLabel = makeLabel(dialog, "initAvgTickLabel", c2);
  initQTimeLabel = makeLabel(dialog, "initQTimeLabel", c2);
  initQTimeLabel->setMinimumWidth(132);
  auto* c3 = new QVBoxLayout();
  recipLabel = makeLabel(dialog, "recipLabel", c3);
  recipProcModelHeaderLabel = makeLabel(dialog, "recipProcModelHeaderLabel", c3);
  recipAvgTickHeaderLabel = makeLabel(dialog, "recipAvgTickHeaderLabel", c3);
  recipQTimeHeaderLabel = makeLabel(dialog, "recipQTimeHeaderLabel", c3);
  auto* c4 = new QVBoxLayout();
  c4->addItem(new QSpacerItem(20, 17, QSizePolicy::Minimum, QSizePolicy::Fixed));
  recipProcModelLabel = makeLabel(dialog, "recipProcModelLabel", c4);
  recipAvgTickLabel = makeLabel(dialog, "recipAvgTickLabel", c4);
  recipQTimeLabel = makeLabel(dialog, "recipQTimeLabel", c4);
  recipQTimeLabel->setMinimumWidth(132);
  for (QVBoxLayout* c : {c1, c2, c3, c4}) detailsHBoxLayout->addLayout(c);
  verticalLayout->addLayout(detailsHBoxLayout);
  lastUpdateHBoxLayout = new QHBoxLayout();
  updateTimeHeaderLabel = new QLabel(dialog);
  updateTimeHeaderLabel->setObjectName("updateTimeHeaderLabel");
  lastUpdateHBoxLayout->addWidget(updateTimeHeaderLabel);
  updateTimeLabel = new QLabel(dialog);
  updateTimeLabel->setObjectName("updateTimeLabel");
  lastUpdateHBoxLayout->addWidget(updateTimeLabel);
  lastUpdateHBoxLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  verticalLayout->addLayout(lastUpdateHBoxLayout);
  buttonsHBoxLayout = new QHBoxLayout();
  auto button = [&](char const* name) {
    auto* b = new QPushButton(dialog);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter would press
    // whichever has the focus. Switching that off leaves Enter to runButton, the one default
    // button.
    b->setAutoDefault(false);
    buttonsHBoxLayout->addWidget(b);
    return b;
  };
  configButton = button("configButton");
  saveButton = button("saveButton");
  buttonsHBoxLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  runButton = button("runButton");
  runButton->setDefault(true);
  stopButton = button("stopButton");
  continuousButton = button("continuousButton");
  continuousButton->setCheckable(true);
  continuousButton->setFlat(false);
  continuousButton->setDefault(false);
  buttonsHBoxLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  closeButton = button("closeButton");
  verticalLayout->addLayout(buttonsHBoxLayout);
  retranslateUi(dialog);
}

void Ui_LatencyTestDialog::retranslateUi(QDialog* dialog) {
  auto t = [](char const* text) { return QCoreApplication::translate("LatencyTestDialog", text); };
  dialog->setWindowTitle(t("Latency Test"));
  char const* headers[] = {"Recipient", "Time in Transit", "Time Waiting for Federates", "Total Latency"};
  for (int c = 0; c < 4; ++c) resultsTable->horizontalHeaderItem(c)->setText(t(headers[c]));
  explanationLabel->setText(t("The above times are round-trip, displayed as best effort / reliable"));
  label->setText(t("Details"));
  for (QLabel* l : {initProcModelHeaderLabel, recipProcModelHeaderLabel}) l->setText(t("Processing Model:"));
  for (QLabel* l : {initAvgTickHeaderLabel, recipAvgTickHeaderLabel}) l->setText(t("Tick Interval:"));
  for (QLabel* l : {initQTimeHeaderLabel, recipQTimeHeaderLabel}) l->setText(t("Queue Time:"));
  updateTimeHeaderLabel->setText(t("Last Update Time:"));
  closeButton->setText(t("OK"));
}

// The order matters: the tooltips are copied from strings that initTexts fills, and setupUi has to
// create the widgets before anything is set on them. Stop starts hidden and Run enabled, so
// showing a new dialog starts a test unless updateStatus has changed the buttons first.
DtLatencyTestDialog::DtLatencyTestDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
  initTexts();
  myUi.setupUi(this);
  QTableWidget* table = myUi.resultsTable;
  table->verticalHeader()->hide();
  table->horizontalHeader()->setHighlightSections(false);
  table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  int const widths[] = {113, 118, 170, 119};
  QString const* tips[] = {&theRecipientToolTip, &theTransitTimeToolTip, &theTimeWaitingToolTip,
                           &theTotalTimeToolTip};
  // No column narrower than its title, and the window as wide as the table it opens with.
  int tableWidth = 2 * table->frameWidth();
  for (int c = 0; c < 4; ++c) {
    table->setColumnWidth(c, std::max(widths[c], table->horizontalHeader()->sectionSizeHint(c)));
    table->horizontalHeaderItem(c)->setToolTip(*tips[c]);
    tableWidth += table->columnWidth(c);
  }
  QMargins const margins = myUi.verticalLayout->contentsMargins();
  // The scroll bar's width is counted although the bar may not be showing, so that its later
  // appearance does not take space from the columns. The window is only widened here; a width that
  // already suffices stays.
  int const wanted = tableWidth + margins.left() + margins.right() + table->verticalScrollBar()->sizeHint().width();
  if (width() < wanted) resize(wanted, height());
  myUi.updateTimeHeaderLabel->setToolTip(theTimestampToolTip);
  myUi.updateTimeLabel->setToolTip(theTimestampToolTip);
  myUi.initLabel->setToolTip(theInitiatorToolTip);
  myUi.recipLabel->setToolTip(theRecipientToolTip);
  for (QLabel* l : {myUi.initProcModelHeaderLabel, myUi.initProcModelLabel, myUi.recipProcModelHeaderLabel,
                    myUi.recipProcModelLabel})
    l->setToolTip(theProcModelToolTip);
  for (QLabel* l : {myUi.initQTimeHeaderLabel, myUi.initQTimeLabel, myUi.recipQTimeHeaderLabel, myUi.recipQTimeLabel})
    l->setToolTip(theQTimeToolTip);
  for (QLabel* l :
       {myUi.initAvgTickHeaderLabel, myUi.initAvgTickLabel, myUi.recipAvgTickHeaderLabel, myUi.recipAvgTickLabel})
    l->setToolTip(theTickTimeToolTip);
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  myUi.configButton->setIcon(icons->getIcon(QORRti::DtString("SettingsSystem.svg")));
  myContinuousIcon = icons->getIcon(QORRti::DtString("ControlRepeat.svg"));
  myUi.continuousButton->setIcon(myContinuousIcon);
  myUi.runButton->setIcon(icons->getIcon(QORRti::DtString("ControlPlay.svg")));
  myUi.stopButton->setIcon(icons->getIcon(QORRti::DtString("ControlStop.svg")));
  myUi.saveButton->setIcon(icons->getIcon(QORRti::DtString("FileSave.svg")));
  myUi.configButton->setToolTip(theConfigureButtonToolTip);
  myUi.continuousButton->setToolTip(theContinuousButtonToolTip);
  myUi.runButton->setToolTip(theRunButtonToolTip);
  myUi.stopButton->setToolTip(theStopButtonToolTip);
  myUi.saveButton->setToolTip(theSaveButtonToolTip);
  myUi.stopButton->hide();
  connect(myUi.runButton, SIGNAL(released()), this, SLOT(processRun()));
  connect(myUi.continuousButton, SIGNAL(released()), this, SLOT(processContinuous()));
  connect(myUi.stopButton, SIGNAL(released()), this, SLOT(processStop()));
  connect(myUi.saveButton, SIGNAL(released()), this, SLOT(processSave()));
  connect(myUi.closeButton, SIGNAL(released()), this, SLOT(close()));
  connect(table, SIGNAL(itemSelectionChanged()), this, SLOT(processSelectionChange()));
}

DtLatencyTestDialog::~DtLatencyTestDialog() = default;

// Returns null for a handle without an entry. The pointer belongs to myDetails and is good only
// until that entry is replaced, or erased by getWidgetsToUpdate or clearResults.
DtLatencyTestDialog::DtDetailedInfo const* DtLatencyTestDialog::detailsOf(unsigned int handle) const {
  auto it = myDetails.find(static_cast<int>(handle));
  return it == myDetails.end() ? nullptr : it->second.get();
}

// Handle 12 gives "Federate 12" without a name and "Alpha (12)" with the name Alpha. This text is
// also data: handleFromDisplayName parses it and getWidgetsToUpdate searches for it, so all three
// have to change together.
QString DtLatencyTestDialog::federateNameToDisplay(unsigned int handle, const QString& name) const {
  if (name.isEmpty()) return QString("Federate ") + QString::number(handle);
  return name + " (" + QString::number(handle) + ")";
}

// Gets the handle back out of a display text. In "Alpha (12)" the bracket is at 6, so mid takes
// "12)" and chop leaves "12"; in "Federate 12" the blank is at 8 and mid takes "12". Text of
// another shape, or a number that does not parse, gives 0.
unsigned int DtLatencyTestDialog::handleFromDisplayName(const QString& text) const {
  QString part;
  if (text.endsWith(")")) {
    int const open = text.indexOf('(');
    int const next = text.indexOf('(', open + 1);
    part = text.mid(open + 1, next < 0 ? -1 : next - open - 1);
    part.chop(1);
  } else if (text.startsWith("Federate ")) {
    int const blank = text.indexOf(' ');
    int const next = text.indexOf(' ', blank + 1);
    part = text.mid(blank + 1, next < 0 ? -1 : next - blank - 1);
  } else {
    return 0;
  }
  bool ok = false;
  unsigned int const handle = part.toUInt(&ok, 10);
  return ok ? handle : 0;
}

QString DtLatencyTestDialog::procModelString(DtRIDParameters::DtAsynchronousIOModeEnum model) const {
  // The cases are plain numbers, so renumbering the enum would change the labels without a compile
  // error. An unknown value gives an empty text.
  switch (static_cast<int>(model)) {
    case 0: return tr("Synchronous");
    case 1: return tr("Asynchronous IO");
    case 2: return tr("Async. Msg. Processing");
    case 3: return tr("Asynchronous Callbacks");
    default: return QString();
  }
}

// Formats microseconds as milliseconds with fewer decimals as the value grows: 7 gives 0.007 ms,
// 850 gives 0.85 ms, 4300 gives 4.3 ms and 25000 gives 25 ms. Zero means either no measurement,
// shown as noValue, or a time too short to count, shown as 0.001 ms; the caller chooses with
// zeroIsMissing.
void DtLatencyTestDialog::convertToMsString(unsigned int usecs, QString& out, const QString& noValue,
                                            bool zeroIsMissing) const {
  if (usecs == 0) {
    if (zeroIsMissing) {
      out = noValue;
      return;
    }
    usecs = 1;
  }
  int const decimals = usecs <= 9 ? 3 : usecs <= 999 ? 2 : usecs <= 9999 ? 1 : 0;
  out = QString::number(usecs / 1000.0, 'f', decimals) + " ms";
}

// A negative time is missing, whatever zeroIsMissing says. The cast below picks the unsigned
// overload; without it the method would call itself.
void DtLatencyTestDialog::convertToMsString(int usecs, QString& out, const QString& noValue,
                                            bool zeroIsMissing) const {
  if (usecs < 0) {
    out = noValue;
    return;
  }
  convertToMsString(static_cast<unsigned int>(usecs), out, noValue, zeroIsMissing);
}

// Finds the row of a federate or makes one, so on return the four items and the details are set
// and the caller can use them without a check. The parameters name waiting before transit, while
// the table has transit in column 1 and waiting in column 2.
void DtLatencyTestDialog::getWidgetsToUpdate(unsigned int handle, QTableWidgetItem*& recipient,
                                             QTableWidgetItem*& waiting, QTableWidgetItem*& transit,
                                             QTableWidgetItem*& total, DtDetailedInfo*& details) {
  QTableWidget* table = myUi.resultsTable;
  QList<QTableWidgetItem*> found = table->findItems(federateNameToDisplay(handle, QString()), Qt::MatchExactly);
  // A row may carry either form of the name, for instance when the name is known only after the
  // first result, so both are tried. The leading blank and bracket matter: " (12)" does not match
  // the end of "Alpha (112)".
  if (found.isEmpty())
    found = table->findItems(" (" + QString::number(handle) + ")", Qt::MatchEndsWith);
  int const key = static_cast<int>(handle);
  if (!found.isEmpty()) {
    int const row = found.front()->row();
    recipient = table->item(row, 0);
    transit = table->item(row, 1);
    waiting = table->item(row, 2);
    total = table->item(row, 3);
    auto it = myDetails.find(key);
    if (recipient && transit && waiting && total && it != myDetails.end()) {
      details = it->second.get();
      return;
    }
    // A row with a missing cell or without details cannot be updated, so it is dropped with
    // whatever entry it has and built anew below.
    table->removeRow(row);
    myDetails.erase(key);
  }
  // Sorting would move the new row while its cells are set.
  bool const sorting = table->isSortingEnabled();
  table->setSortingEnabled(false);
  int const row = table->rowCount();
  table->insertRow(row);
  QString const* tips[] = {&theRecipientToolTip, &theTransitTimeToolTip, &theTimeWaitingToolTip,
                           &theTotalTimeToolTip};
  QTableWidgetItem* items[4];
  for (int c = 0; c < 4; ++c) {
    items[c] = new QTableWidgetItem;
    items[c]->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    items[c]->setToolTip(*tips[c]);
    table->setItem(row, c, items[c]);
  }
  // Turning sorting back on may move the row at once, so its number is not used after this; the
  // item pointers stay valid wherever the row goes.
  table->setSortingEnabled(sorting);
  recipient = items[0];
  transit = items[1];
  waiting = items[2];
  total = items[3];
  auto made = std::make_unique<DtDetailedInfo>();
  // The map owns the details. Moving the unique_ptr does not move the object, so the raw pointer
  // stays good; an older entry under the same key is destroyed.
  details = made.get();
  myDetails[key] = std::move(made);
}

// processSelectionChange passes false, so the initiator label keeps the text of the last
// addResult.
void DtLatencyTestDialog::showDetails(DtDetailedInfo const& d, bool withInitiator) {
  myUi.updateTimeLabel->setText(d.timeStamp);
  myUi.recipLabel->setText(d.recipient);
  myUi.recipProcModelLabel->setText(d.recipProcModel);
  myUi.recipAvgTickLabel->setText(d.recipTick);
  if (withInitiator) myUi.initLabel->setText(d.initiator);
  myUi.initProcModelLabel->setText(d.initProcModel);
  myUi.initAvgTickLabel->setText(d.initTick);
  myUi.recipQTimeLabel->setText(d.recipQTime);
  myUi.initQTimeLabel->setText(d.initQTime);
}

// Times are in microseconds. A round trip of 0 and a queue time of 0 or less count as not
// measured. The result fills the recipient's row and details and then the panel, so with no
// current row the newest result stays on view.
void DtLatencyTestDialog::addResult(const QString& initiatorName, unsigned int initiatorHandle,
                                    const QString& recipientName, unsigned int recipientHandle,
                                    DtRIDParameters::DtAsynchronousIOModeEnum initiatorModel,
                                    DtRIDParameters::DtAsynchronousIOModeEnum recipientModel,
                                    unsigned int initiatorTick, unsigned int recipientTick,
                                    unsigned int bestEffortRoundTrip, unsigned int reliableRoundTrip,
                                    int bestEffortInitiatorQueue, int bestEffortRecipientQueue,
                                    int reliableInitiatorQueue, int reliableRecipientQueue) {
  QString const initiator = federateNameToDisplay(initiatorHandle, initiatorName);
  QString const recipientText = federateNameToDisplay(recipientHandle, recipientName);
  QTableWidget* table = myUi.resultsTable;
  // Clearing a selection empties the panel through processSelectionChange. The item and not its
  // row number is remembered, because new texts can re-sort the table.
  QTableWidgetItem* remembered = table->currentItem();
  table->clearSelection();
  QTableWidgetItem *recipient = nullptr, *waiting = nullptr, *transit = nullptr, *total = nullptr;
  DtDetailedInfo* details = nullptr;
  getWidgetsToUpdate(recipientHandle, recipient, waiting, transit, total, details);
  recipient->setText(recipientText);
  QString be, rel;
  convertToMsString(bestEffortRoundTrip, be, theShortNAString, true);
  convertToMsString(reliableRoundTrip, rel, theShortNAString, true);
  total->setText(be + " / " + rel);
  // Signed 32-bit arithmetic as the LRC reports it; a wrap on absurd values is shown as a missing value.
  auto split = [](unsigned int roundTrip, int initQ, int recipQ, int& transitOut, int& waitingOut) {
    // Queue time is taken out of the round trip only if both federates report one. A round trip of
    // 1500 with queues of 300 and 200 gives transit 1000 and waiting 500, shown as 1.0 ms and 0.50
    // ms. If the queues exceed the round trip, transit is negative and reads as missing.
    if (initQ > 0 && recipQ > 0) {
      long long const t = static_cast<long long>(static_cast<int>(roundTrip)) - initQ - recipQ;
      long long const w = static_cast<long long>(initQ) + recipQ;
      transitOut = t < INT32_MIN || t > INT32_MAX ? -1 : static_cast<int>(t);
      waitingOut = w > INT32_MAX ? -1 : static_cast<int>(w);
    } else {
      transitOut = -1;
      waitingOut = -1;
    }
  };
  int beTransit, beWaiting, relTransit, relWaiting;
  split(bestEffortRoundTrip, bestEffortInitiatorQueue, bestEffortRecipientQueue, beTransit, beWaiting);
  split(reliableRoundTrip, reliableInitiatorQueue, reliableRecipientQueue, relTransit, relWaiting);
  auto pairText = [&](int a, int b) {
    // One missing side is shown as "--" beside the other's time; only when both are missing does
    // the long text replace the pair. A zero is a computed time here, so it is shown as 0.001 ms.
    if (a < 0 && b < 0) return theLongNAString;
    QString x, y;
    convertToMsString(a, x, theShortNAString, false);
    convertToMsString(b, y, theShortNAString, false);
    return x + " / " + y;
  };
  transit->setText(pairText(beTransit, relTransit));
  waiting->setText(pairText(beWaiting, relWaiting));
  details->timeStamp = QTime::currentTime().toString("HH:mm:ss");
  details->initiator = initiator;
  details->recipient = recipientText;
  details->initProcModel = procModelString(initiatorModel);
  details->recipProcModel = procModelString(recipientModel);
  convertToMsString(initiatorTick, details->initTick, theLongNAString, true);
  convertToMsString(recipientTick, details->recipTick, theLongNAString, true);
  convertToMsString(bestEffortInitiatorQueue, details->initQTime, theLongNAString, true);
  convertToMsString(bestEffortRecipientQueue, details->recipQTime, theLongNAString, true);
  showDetails(*details, true);
  // Selecting the remembered item again runs processSelectionChange, which puts that row's details
  // over the new result's, so a chosen row stays on view while results come in. This has to follow
  // showDetails.
  if (remembered) table->setCurrentItem(remembered);
}

// Uses the same row as addResult, so a timeout replaces the recipient's transit time and a later
// result replaces the timeout. showDetails is not called: the new time stamp appears in the panel
// when the row is selected.
void DtLatencyTestDialog::addTimeoutResult(const QString& recipientName, unsigned int recipientHandle) {
  QString const recipientText = federateNameToDisplay(recipientHandle, recipientName);
  myUi.resultsTable->clearSelection();
  QTableWidgetItem *recipient = nullptr, *waiting = nullptr, *transit = nullptr, *total = nullptr;
  DtDetailedInfo* details = nullptr;
  getWidgetsToUpdate(recipientHandle, recipient, waiting, transit, total, details);
  recipient->setText(recipientText);
  transit->setText(tr("Timeout occurred."));
  details->timeStamp = QTime::currentTime().toString("HH:mm:ss");
  details->recipient = recipientText;
}

void DtLatencyTestDialog::clearDetailsDisplay() {
  for (QLabel* l : {myUi.recipLabel, myUi.recipProcModelLabel, myUi.recipAvgTickLabel, myUi.recipQTimeLabel,
                    myUi.initProcModelLabel, myUi.initAvgTickLabel, myUi.initQTimeLabel})
    l->clear();
}

// The details are found through the handle in the first cell and not through the row number, which
// sorting changes. Also runs when addResult clears and restores the selection.
void DtLatencyTestDialog::processSelectionChange() {
  QList<QTableWidgetItem*> selected = myUi.resultsTable->selectedItems();
  if (selected.isEmpty()) {
    clearDetailsDisplay();
    return;
  }
  QTableWidgetItem* first = myUi.resultsTable->item(selected.front()->row(), 0);
  DtDetailedInfo const* d = first ? detailsOf(handleFromDisplayName(first->text())) : nullptr;
  if (!d) {
    clearDetailsDisplay();
    return;
  }
  showDetails(*d, false);
}

void DtLatencyTestDialog::setTitle() {
  QString title = tr("Latency Test: ") + myName;
  if (!myStatus.isEmpty()) title += " - " + myStatus;
  setWindowTitle(title);
}

void DtLatencyTestDialog::setName(const QString& name) {
  myName = name;
  setTitle();
}

// The first condition that holds decides the status text, so disabled testing outranks a test in
// progress. myTestInProgress and myContinuousTest are kept for closeEvent, while the buttons
// follow from the arguments: Run needs testing enabled, a capable LRC and no running test.
void DtLatencyTestDialog::updateStatus(bool testingEnabled, bool testCapable, bool continuous, bool inProgress) {
  if (!testingEnabled)
    myStatus = tr("Latency testing has been disabled.");
  else if (!testCapable)
    myStatus = tr("LRC is not currently able to run a latency test.");
  else if (inProgress && continuous)
    myStatus = tr("Continuous test in progress...");
  else if (inProgress)
    myStatus = tr("Test in progress...");
  else
    myStatus.clear();
  setTitle();
  myTestingEnabled = testingEnabled;
  myTestCapable = testCapable;
  myContinuousTest = continuous;
  myTestInProgress = inProgress;
  bool const runningContinuous = inProgress && continuous;
  myUi.runButton->setEnabled(testingEnabled && testCapable && !inProgress);
  myUi.runButton->setVisible(!runningContinuous);
  myUi.stopButton->setVisible(runningContinuous);
  // A continuous test checks the button even if it was not pressed here. It is not unchecked
  // afterwards, so the next Run is continuous again unless the user changes it.
  if (runningContinuous) myUi.continuousButton->setChecked(true);
  myUi.continuousButton->setEnabled(!runningContinuous);
}

// With myTestInProgress cleared, closing the dialog no longer asks. Run stays disabled until
// updateStatus reports a usable state.
void DtLatencyTestDialog::indicateFederateResigned() {
  myStatus = tr("Federate resigned.");
  setTitle();
  myTestInProgress = false;
  myTestCapable = false;
  myUi.runButton->setEnabled(false);
  myUi.continuousButton->setEnabled(false);
}

void DtLatencyTestDialog::indicateDorazadShutdown() {
  myStatus = tr("dorazad shutdown.");
  setTitle();
  myTestInProgress = false;
  myTestCapable = false;
  myUi.runButton->setEnabled(false);
  myUi.continuousButton->setEnabled(false);
}

// Run is disabled before the signal goes out, so a second press cannot request another test;
// updateStatus enables it again. The continuous button decides which of the two signals is sent.
void DtLatencyTestDialog::processRun() {
  myStatus = tr("Initiating test...");
  setTitle();
  myUi.runButton->setEnabled(false);
  if (myUi.continuousButton->isChecked()) {
    myUi.continuousButton->setEnabled(false);
    Q_EMIT runContinuous();
  } else {
    Q_EMIT run();
  }
}

// The button has already toggled when a click sends released. Checking it while Run is enabled
// only sets what the next Run does; while Run is disabled, as during a single test, the continuous
// run is requested at once.
void DtLatencyTestDialog::processContinuous() {
  if (myUi.continuousButton->isChecked() && !myUi.runButton->isEnabled()) {
    myUi.continuousButton->setEnabled(false);
    Q_EMIT runContinuous();
  }
}

// Run comes back in place of Stop but stays disabled until updateStatus reports the new state. As
// myTestInProgress is cleared at once, closing in the meantime does not ask.
void DtLatencyTestDialog::processStop() {
  myStatus = tr("Stopping test...");
  setTitle();
  myTestInProgress = false;
  myUi.runButton->setVisible(true);
  myUi.runButton->setEnabled(false);
  myUi.stopButton->hide();
  Q_EMIT stopRunning();
}

// Spontaneous events come from the window system, for instance when a minimized window is
// restored, and must not start a test. Otherwise opening the dialog acts like pressing Run, and if
// Run is hidden or disabled the dialog only reports that it is observing.
void DtLatencyTestDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  if (myUi.runButton->isVisible() && myUi.runButton->isEnabled())
    processRun();
  else
    Q_EMIT observing();
}

void DtLatencyTestDialog::closeEvent(QCloseEvent* event) {
  bool accept = true;
  if (myTestInProgress && !myClosingWithoutPrompt) {
    QString text = myContinuousTest ? tr("A continuous test is currently running.\n") +
                                          tr("Closing this dialog may stop the test.\n")
                                    : tr("A test is currently in progress. The results\n") +
                                          tr("of this test may be lost if you close the dialog.\n");
    text += tr("Close dialog anyway?\n");
    accept = QMessageBox::warning(this, tr("RTI"), text, QMessageBox::No | QMessageBox::Yes) != QMessageBox::No;
  }
  if (accept) {
    // The dialog goes back to its idle state, so the next opening finds Run enabled and starts a
    // test, with no rows left from before. dismiss goes out only after this reset.
    updateStatus(true, true, false, false);
    clearResults();
    event->accept();
    Q_EMIT dismiss();
  } else {
    event->ignore();
  }
  // The permission holds for one close only; the next one asks again.
  myClosingWithoutPrompt = false;
}

void DtLatencyTestDialog::closeWithoutPrompt() {
  myClosingWithoutPrompt = true;
  close();
}

// Removing rows and details together keeps each row matched to an entry. Item and details pointers
// taken earlier are invalid afterwards.
void DtLatencyTestDialog::clearResults() {
  myUi.resultsTable->setRowCount(0);
  myDetails.clear();
  clearDetailsDisplay();
}

// The configuration window is made on the first call, so until then the configure button does
// nothing. The check also keeps the connections from being made twice. Qt::Dialog gives the window
// its OK and Cancel, and accepted values leave through the dialog's own updateTestConfig signal.
void DtLatencyTestDialog::setTestConfig(unsigned int interactionPeriod, unsigned int numInteractions,
                                        unsigned int payloadBytes) {
  if (!myConfigWidget) {
    myConfigWidget = new DtLatencyTestConfigWidget(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    connect(myUi.configButton, SIGNAL(released()), myConfigWidget, SLOT(show()));
    connect(myConfigWidget, SIGNAL(updateTestConfig(unsigned int, unsigned int, unsigned int)), this,
            SIGNAL(updateTestConfig(unsigned int, unsigned int, unsigned int)));
  }
  myConfigWidget->setConfig(interactionPeriod, numInteractions, payloadBytes);
}

// The name "Alpha, test 1" is proposed as Alpha_test_1-latencyTest.log; after a successful save
// the path used last is proposed instead.
void DtLatencyTestDialog::processSave() {
  QString proposal = myLastSavePath;
  if (proposal.isEmpty()) {
    proposal = myName.simplified() + "-latencyTest.log";
    proposal.replace(' ', '_');
    proposal.remove(',');
    // A '/' of a federation or connection name would make the proposal a path into another folder.
    proposal.replace('/', '_');
  }
  // A chooser, if one is set, takes the place of the file dialog. An empty path from either ends
  // the save.
  QString const path = myChooser ? myChooser(proposal)
                                 : QFileDialog::getSaveFileName(this, tr("Save File"), proposal,
                                                                tr("Text files (*.txt *.log)"));
  if (path.isEmpty()) return;
  QTableWidget* table = myUi.resultsTable;
  int const rows = table->rowCount();
  std::vector<QByteArray> lines(static_cast<std::size_t>(rows) + 1);
  auto pad = [&](std::size_t width) {
    for (QByteArray& l : lines)
      if (static_cast<std::size_t>(l.size()) < width) l.append(QByteArray(static_cast<int>(width) - l.size(), ' '));
  };
  std::size_t longest = 0;
  for (int c = 0; c < table->columnCount(); ++c) {
    QTableWidgetItem* h = table->horizontalHeaderItem(c);
    lines[0] += (h ? h->text() : QString()).toUtf8() + "  ";
    for (int r = 0; r < rows; ++r) {
      QTableWidgetItem* item = table->item(r, c);
      lines[static_cast<std::size_t>(r) + 1] += (item ? item->text() : QString()).toUtf8() + "  ";
    }
    for (QByteArray const& l : lines) longest = std::max(longest, static_cast<std::size_t>(l.size()));
    pad(longest);
  }
  using Field = QString DtDetailedInfo::*;
  struct Column {
    char const* header;
    Field field;
  };
  Column const columns[] = {{"Init. Processing Model  ", &DtDetailedInfo::initProcModel},
                            {"Init. Tick Interval  ", &DtDetailedInfo::initTick},
                            {"Init. Queue Time  ", &DtDetailedInfo::initQTime},
                            {"Recip. Processing Model  ", &DtDetailedInfo::recipProcModel},
                            {"Recip. Tick Interval  ", &DtDetailedInfo::recipTick},
                            {"Recip. Queue Time  ", &DtDetailedInfo::recipQTime},
                            {"Last Update Time  ", &DtDetailedInfo::timeStamp}};
  std::vector<QString> text(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) text[i] = QString::fromUtf8(lines[i]);
  for (Column const& col : columns) {
    QString const header = tr(col.header);
    // A column is as wide as its header, which already ends in two blanks, or its longest value
    // plus two. For the initiator's tick interval the untranslated header has 21 characters and
    // "4.3 ms" needs 8, so 21 is used.
    int width = header.size();
    for (auto const& entry : myDetails) width = std::max(width, (entry.second.get()->*col.field).size() + 2);
    text[0] += header.leftJustified(width, ' ');
    for (int r = 0; r < rows; ++r) {
      QTableWidgetItem* first = table->item(r, 0);
      // The table is in the user's sort order and myDetails is not, so each row looks up its entry
      // by the handle in its first cell. A row without an entry gets no details.
      DtDetailedInfo const* d = first ? detailsOf(handleFromDisplayName(first->text())) : nullptr;
      if (d) text[static_cast<std::size_t>(r) + 1] += (d->*col.field).leftJustified(width, ' ');
    }
  }
  // Written whole through a temporary file; a file that cannot be written is left as it was.
  bool const written = DtWriteWholeFile(
      path,
      [&](QTextStream& out) {
        for (QString const& l : text) out << l << "\n";
      },
      nullptr);
  // A failed write leaves the earlier proposal in place for the next try.
  if (written) myLastSavePath = path;
}
