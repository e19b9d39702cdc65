/*
 * Lays out a dialog with three groups of figures, for messages received, processed and sent, above
 * an Ok button. The form creates the widgets through two row helpers that store each new label in
 * a form member, then sets the texts in a separate pass. The dialog builds its form once in the
 * constructor, and later calls only replace the text of the nine value labels. Nothing is counted
 * or averaged here: the numbers arrive finished from the caller.
 */
#include "assistantMsgStatsDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// The form is no QObject and so has no tr of its own. The context string is part of the
// translation key and differs from the class names, so a translation file must use exactly this
// one.
QString tr(char const* text) { return QCoreApplication::translate("AssistantMsgStatsDialog", text); }

// A heading row: the group's title and a sunken line.
QHBoxLayout* headingRow(char const* name, QLabel*& label, char const* lineName, QFrame*& line, QWidget* parent) {
  // The row has no parent yet; the addLayout call that receives it takes ownership. The label and
  // line belong to the dialog from the start.
  auto* row = new QHBoxLayout;
  row->setObjectName(name);
  // Written through the reference into the form's member. Its object name is left to the caller,
  // unlike that of the line.
  label = new QLabel(parent);
  row->addWidget(label);
  line = new QFrame(parent);
  line->setObjectName(lineName);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  row->addWidget(line);
  return row;
}

// A value row, indented by 15: the header label (at least 130 wide) and the value label.
QHBoxLayout* valueRow(char const* name, QLabel*& header, char const* headerName, QLabel*& value, char const* valueName,
                      QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->setObjectName(name);
  // Only the left margin changes; the other three keep what the layout reports.
  QMargins m = row->contentsMargins();
  m.setLeft(15);
  row->setContentsMargins(m);
  header = new QLabel(parent);
  header->setObjectName(headerName);
  // The common minimum lines up the values of all rows as long as no header text needs more than
  // 130.
  header->setMinimumWidth(130);
  row->addWidget(header);
  value = new QLabel(parent);
  value->setObjectName(valueName);
  row->addWidget(value);
  return row;
}

}  // namespace

// Builds the whole form and must run before any label is used, since the members are plain
// pointers with no value until then. The widgets are children of the dialog, which deletes them.
void Ui_AssistantMsgStatsDialog::setupUi(QDialog* dialog) {
  // A name the caller has already chosen is kept.
  if (dialog->objectName().isEmpty()) dialog->setObjectName("AssistantMsgStatsDialog");
  dialog->resize(246, 303);
  dialog->setMinimumWidth(246);
  // The width may grow from 246 without a practical limit, while the height cannot pass 303.
  dialog->setMaximumSize(QWIDGETSIZE_MAX, 303);
  gridLayout = new QGridLayout(dialog);
  gridLayout->setObjectName("gridLayout");

  receivedMessagesVerticalLayout = new QVBoxLayout;
  receivedMessagesVerticalLayout->setObjectName("receivedMessagesVerticalLayout");
  // The layout numbers follow the form's object names, not the order on screen: here the heading
  // is 4 and the rows below it are the unnumbered one, 2 and 3.
  receivedMessagesVerticalLayout->addLayout(horizontalLayout_4 =
                                                headingRow("horizontalLayout_4", receivedMessagesLabel,
                                                           "receivedMessagesLine", receivedMessagesLine, dialog));
  // Possible only now, because the headingRow call above is what creates the label.
  receivedMessagesLabel->setObjectName("receivedMessagesLabel");
  receivedMessagesVerticalLayout->addLayout(horizontalLayout = valueRow("horizontalLayout", totalReceivedHeaderLabel,
                                                                        "totalReceivedHeaderLabel", totalReceivedLabel,
                                                                        "totalReceivedLabel", dialog));
  receivedMessagesVerticalLayout->addLayout(
      horizontalLayout_2 = valueRow("horizontalLayout_2", overallRecvPerSecHeaderLabel, "overallRecvPerSecHeaderLabel",
                                    overallRecvPerSecLabel, "overallRecvPerSecLabel", dialog));
  receivedMessagesVerticalLayout->addLayout(
      horizontalLayout_3 = valueRow("horizontalLayout_3", currentRecvPerSecHeaderLabel, "currentRecvPerSecHeaderLabel",
                                    currentRecvPerSecLabel, "currentRecvPerSecLabel", dialog));
  // The groups take rows 0 to 2 of a single column, and the buttons take row 3.
  gridLayout->addLayout(receivedMessagesVerticalLayout, 0, 0, 1, 1);

  processedMessagesVerticalLayout = new QVBoxLayout;
  processedMessagesVerticalLayout->setObjectName("processedMessagesVerticalLayout");
  // Same pattern as the first group: heading 8, then rows 5, 6 and 7.
  processedMessagesVerticalLayout->addLayout(horizontalLayout_8 =
                                                 headingRow("horizontalLayout_8", processedMessagesLabel,
                                                            "processedMessagesLine", processedMessagesLine, dialog));
  processedMessagesLabel->setObjectName("processedMessagesLabel");
  processedMessagesVerticalLayout->addLayout(
      horizontalLayout_5 = valueRow("horizontalLayout_5", totalProcessedHeaderLabel, "totalProcessedHeaderLabel",
                                    totalProcessedLabel, "totalProcessedLabel", dialog));
  processedMessagesVerticalLayout->addLayout(
      horizontalLayout_6 = valueRow("horizontalLayout_6", overallProcPerSecHeaderLabel, "overallProcPerSecHeaderLabel",
                                    overallProcPerSecLabel, "overallProcPerSecLabel", dialog));
  processedMessagesVerticalLayout->addLayout(
      horizontalLayout_7 = valueRow("horizontalLayout_7", currentProcPerSecHeaderLabel, "currentProcPerSecHeaderLabel",
                                    currentProcPerSecLabel, "currentProcPerSecLabel", dialog));
  gridLayout->addLayout(processedMessagesVerticalLayout, 1, 0, 1, 1);

  sentMessagesVerticalLayout = new QVBoxLayout;
  sentMessagesVerticalLayout->setObjectName("sentMessagesVerticalLayout");
  // Here the heading is 12 and the rows are 9, 10 and 11.
  sentMessagesVerticalLayout->addLayout(horizontalLayout_12 = headingRow("horizontalLayout_12", sentMessagesLabel,
                                                                         "sentMessagesLine", sentMessagesLine, dialog));
  sentMessagesLabel->setObjectName("sentMessagesLabel");
  sentMessagesVerticalLayout->addLayout(horizontalLayout_9 =
                                            valueRow("horizontalLayout_9", totalSentHeaderLabel, "totalSentHeaderLabel",
                                                     totalSentLabel, "totalSentLabel", dialog));
  sentMessagesVerticalLayout->addLayout(horizontalLayout_10 =
                                            valueRow("horizontalLayout_10", overallSentPerSecHeaderLabel,
                                                     "overallSentPerSecHeaderLabel", overallSentPerSecLabel,
                                                     "overallSentPerSecLabel", dialog));
  sentMessagesVerticalLayout->addLayout(horizontalLayout_11 = valueRow("horizontalLayout_11", currSentPerSecHeaderLabel,
                                                                       "currSentPerSecHeaderLabel", currSentPerSecLabel,
                                                                       "currSentPerSecLabel", dialog));
  gridLayout->addLayout(sentMessagesVerticalLayout, 2, 0, 1, 1);

  buttonsHorizontalLayout = new QHBoxLayout;
  buttonsHorizontalLayout->setObjectName("buttonsHorizontalLayout");
  // The expanding spacer takes the free width and pushes the button box to the right edge.
  horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  buttonsHorizontalLayout->addItem(horizontalSpacer);
  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName("buttonBox");
  buttonBox->setOrientation(Qt::Horizontal);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok);
  buttonsHorizontalLayout->addWidget(buttonBox);
  gridLayout->addLayout(buttonsHorizontalLayout, 3, 0, 1, 1);

  // Has to follow the creation of every label, since it dereferences them all.
  retranslateUi(dialog);
  // Ok has the accept role, so pressing it emits accepted and closes the dialog through accept.
  QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
  QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
  // Matches slots by object name, so it comes after all names are set. The dialog declares no slot
  // of the on_object_signal form, so nothing is connected here.
  QMetaObject::connectSlotsByName(dialog);
}

// Sets the title, headings, headers and tool tips but never the text of a value label, so calling
// it again for another language leaves the shown numbers in place.
void Ui_AssistantMsgStatsDialog::retranslateUi(QDialog* dialog) {
  dialog->setWindowTitle(tr("Steward Message Statistics"));
  // One value row: its two labels with the source texts. The texts stay untranslated in the table
  // and go through tr in the loop below.
  struct Row {
    QLabel* header;
    QLabel* value;
    char const* text;
    char const* tip;
  };
  receivedMessagesLabel->setText(tr("Received Messages"));
  receivedMessagesLabel->setToolTip(tr("Statistics about the number of Steward messages received"));
  // The source text is the lookup key, so its spaces count: changing them here without changing
  // the translation file would lose the translation. The same holds for the padded header text of
  // the sent total.
  processedMessagesLabel->setText(tr("Processed  Messages"));
  processedMessagesLabel->setToolTip(
      tr("Statistics about the number of Steward messages processed\n"
         "Not all received messages need to be processed"));
  sentMessagesLabel->setText(tr("Sent Messages"));
  sentMessagesLabel->setToolTip(tr("Statistics about the number of Steward messages sent"));
  // Built on each call, because it copies the label pointers the form holds at that time. A new
  // value row needs an entry here, or it stays without a header and tip.
  Row const rows[] = {
      {totalReceivedHeaderLabel, totalReceivedLabel,
       "Total messages received:", "Number of messages received since start up"},
      {overallRecvPerSecHeaderLabel, overallRecvPerSecLabel,
       "Overall messages/second:", "Running average number of messages received per sec. since start up"},
      {currentRecvPerSecHeaderLabel, currentRecvPerSecLabel,
       "Current messages/second:", "Average number of messages received per sec. during previous interval"},
      {totalProcessedHeaderLabel, totalProcessedLabel,
       "Total messages processed:", "Number of messages processed since start up"},
      {overallProcPerSecHeaderLabel, overallProcPerSecLabel,
       "Overall messages/second:", "Running average number of messages processed per sec. since start up"},
      {currentProcPerSecHeaderLabel, currentProcPerSecLabel,
       "Current messages/second:", "Average number of messages processed per sec. during previous interval"},
      {totalSentHeaderLabel, totalSentLabel, "Total messages sent:       ", "Number of messages sent since start up"},
      {overallSentPerSecHeaderLabel, overallSentPerSecLabel,
       "Overall messages/second:", "Running average number of messages sent per sec. since start up"},
      {currSentPerSecHeaderLabel, currSentPerSecLabel,
       "Current messages/second:", "Average number of messages sent per sec. during previous interval"},
  };
  for (Row const& r : rows) {
    r.header->setText(tr(r.text));
    r.header->setToolTip(tr(r.tip));
    // The value carries the same tip as its header, so hovering over either explains the figure.
    r.value->setToolTip(tr(r.tip));
  }
}

DtAssistantMsgStatsDialog::DtAssistantMsgStatsDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
  // Gives the form's pointers their values, so form() can be used as soon as the dialog is
  // constructed. The value labels stay blank until the first setStatistics.
  myUi.setupUi(this);
}

// The form's pointers need no deletion here: the widgets go with the dialog as its children, and
// the layouts and the spacer go with the layout that holds them.
DtAssistantMsgStatsDialog::~DtAssistantMsgStatsDialog() = default;

// Each call replaces all nine figures. The arguments come in threes of count, overall rate and
// current rate; as numbers convert silently, a swapped pair compiles and merely shows under the
// wrong header.
void DtAssistantMsgStatsDialog::setStatistics(unsigned int received, double receivedAverage, double receivedCurrent,
                                              unsigned int processed, double processedAverage, double processedCurrent,
                                              unsigned int sent, double sentAverage, double sentCurrent) {
  // Six significant digits, with an exponent for very large or small rates: 12.3456789 shows as
  // 12.3457 and 1234567 as 1.23457e+06.
  auto rate = [](double r) { return QString::number(r, 'g', 6); };
  myUi.totalReceivedLabel->setText(QString::number(received, 10));
  myUi.overallRecvPerSecLabel->setText(rate(receivedAverage));
  myUi.currentRecvPerSecLabel->setText(rate(receivedCurrent));
  myUi.totalProcessedLabel->setText(QString::number(processed, 10));
  myUi.overallProcPerSecLabel->setText(rate(processedAverage));
  myUi.currentProcPerSecLabel->setText(rate(processedCurrent));
  myUi.totalSentLabel->setText(QString::number(sent, 10));
  myUi.overallSentPerSecLabel->setText(rate(sentAverage));
  myUi.currSentPerSecLabel->setText(rate(sentCurrent));
}
