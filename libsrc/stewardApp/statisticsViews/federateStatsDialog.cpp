/*
 * Shows one federate's statistics in five docked tables under a heading that identifies it. Each
 * section has the same chain: an item model holds the rows, a proxy sorts them, and a widget
 * displays and graphs them. An update checks that its arrays pair up, writes its rows through
 * updateRow and then passes the time to the graphs. Handles without a known name appear as numbers
 * and go back to the caller in a set; the name calls later replace those numbers. The layout is
 * read at the first show and written at close.
 */
#include "federateStatsDialog.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/enumToStringHelpers.h>
#include <stdio.h>
#include <sys/stat.h>

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryFile>
#include <QTreeView>
#include <QVBoxLayout>

#include "treesAndGraphWidget.h"
#include "windowState.h"

// Windows that share a configuration directory share this one file, so the last one to save
// decides the layout that the next one loads.
QString const DtFederateStatisticsDialog::theStateFileName = "rtiScopeFederateStats.conf";

namespace {

// Holds the untranslated texts; translation happens at lookup, in columnHeader and columnToolTip,
// not when these static tables are built.
struct Column {
  char const* header;
  char const* toolTip;
};

// The column texts of the five tables, translated in this window's context.
Column const theMsgColumns[] = {
    {QT_TRANSLATE_NOOP("DtFederateStatisticsDialog", "Message Type"),
     QT_TRANSLATE_NOOP("DtFederateStatisticsDialog", "Type of RTI message")},
    {QT_TRANSLATE_NOOP("DtFederateStatisticsDialog", "Num. Sent"),
     QT_TRANSLATE_NOOP("DtFederateStatisticsDialog",
                       "Number of messages sent by the\nLocal RTI Component (LRC) of this federate")},
    {QT_TRANSLATE_NOOP("DtFederateStatisticsDialog", "Num. Received"),
     QT_TRANSLATE_NOOP("DtFederateStatisticsDialog",
                       "Number of messages received by the\nLocal RTI Component (LRC) of this federate")},
    {QT_TRANSLATE_NOOP("DtFederateStatisticsDialog", "Bytes Sent"),
     QT_TRANSLATE_NOOP("DtFederateStatisticsDialog", "Total number of bytes sent")},
    {QT_TRANSLATE_NOOP("DtFederateStatisticsDialog", "Bytes Received"),
     QT_TRANSLATE_NOOP("DtFederateStatisticsDialog", "Total number of bytes received")},
};
// The order is tied to updateRtiAmbTablesAndGraphs: column 0 is the name, and the values it passes
// to updateRow fill columns 1 to 5 in turn. Moving an entry here means moving the value there and
// the graph column in theSections.
Column const theServiceColumns[] = {
    {"Method Name", "Name of the RTI Ambassador service call"},
    {"Num. Calls", "Number of times this federate has called this\nRTI Ambassador service call"},
    {"Total Time (sec)", "Total amount of time the federate has spent in\nthis RTI Ambassador service call"},
    {"Avg. Time (sec)",
     "Average amount of time the federate has spent in\na single call to this RTI Ambassador service"},
    {"Min. Time (sec)",
     "The minimum amount of time the federate has spent\nin a single call to this RTI Ambassador service"},
    {"Max. Time (sec)",
     "The maximum amount of time the federate has spent\nin a single call to this RTI Ambassador service"},
};
Column const theCallbackColumns[] = {
    {"Method Name", "Name of the Federate Ambassador callback"},
    {"Num. Calls", "Number of times this federate has received\nthis Federate Ambassador callback"},
    {"Total Time (sec)", "Total amount of time the federate has spent in\nthis Federate Ambassador callback"},
    {"Avg. Time (sec)",
     "Average amount of time the federate has spent in\na single call of this Federate Ambassador callback"},
    {"Min. Time (sec)",
     "The minimum amount of time the federate has spent\nin a single call of this Federate Ambassador callback"},
    {"Max. Time (sec)",
     "The maximum amount of time the federate has spent\nin a single call of this Federate Ambassador callback"},
};
// Column numbers are used elsewhere as plain literals: names for instances are written to column 0
// and names for classes to column 2, and the graphs refer to columns 4 to 7.
Column const theObjectColumns[] = {
    {"Instance Name", "Name of this object instance"},
    {"Instance Handle", "Handle assigned to this object instance by the RTI"},
    {"Class Name", "Full class name of this object instance"},
    {"Class Handle", "Handle assigned to the class of this object instance by the RTI"},
    {"Updates Received", "Number of updates received for this object isntance"},
    {"Bytes Received", "Total number of bytes received in updates for this object instance"},
    {"Updates Sent", "Number of updates sent for this object instance"},
    {"Bytes Sent", "Total number of bytes sent in updates for this object instance"},
};
Column const theInteractionColumns[] = {
    {"Class Name", "Full interaction class name"},
    {"Class Handle", "Handle assigned to this interaction class by the RTI"},
    {"Num. Received", "Number of interactions received"},
    {"Bytes Received", "Total number of bytes received for this interaction class"},
    {"Num. Sent", "Number of interactions sent"},
    {"Bytes Sent", "Total number of bytes sent for this interaction class"},
};

// N comes from the array itself, so the bound follows the table's length. The negative test has to
// come before the cast, which would turn -1 into a huge index. With the five message columns, 4
// gives "Bytes Received" and 5 gives "Unknown".
template <std::size_t N>
QString columnHeader(Column const (&columns)[N], int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= N) return "Unknown";
  return DtFederateStatisticsDialog::tr(columns[column].header);
}
// Outside the table the result is a null string, which Qt treats as no tool tip.
template <std::size_t N>
QString columnToolTip(Column const (&columns)[N], int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= N) return QString();
  return DtFederateStatisticsDialog::tr(columns[column].toolTip);
}

struct Graph {
  // Counted as in the model, where column 0 is the name, so 1 is the first column after it.
  unsigned int column;
  char const* valueTitle;
  char const* rateTitle;  // null: value only
};

struct SectionText {
  char const* dockTitle;
  char const* treeTitle;
  char const* treeToolTip;
  // Has to match the length of the section's Column table: a larger count produces "Unknown"
  // headers, and a smaller one leaves the last columns without a header.
  int columns;
  // Running totals get a rate title as well. Total time is in seconds, so its rate is a fraction:
  // growing from 2.0 to 2.5 over one second means half of that second was spent in calls.
  // Averages, minimums and maximums are not totals, so they have a value title only.
  std::vector<Graph> graphs;
};

// Indexed by Section, so the entries must stand in the order of that enumeration, as must the two
// function arrays in initSection.
std::array<SectionText, DtFederateStatisticsDialog::NumSections> const theSections = {{
    {"Messages",
     "Messages",
     "The messages sent and received by the Local RTI Component (LRC) of this federate",
     5,
     {{1, "Message Count", "Messages / Second"},
      {2, "Message Count", "Messages / Second"},
      {3, "Bytes", "Bytes / Second"},
      {4, "Bytes", "Bytes / Second"}}},
    {"Services",
     "RTI Ambassador Services",
     "The service calls made by this federate to its RTI Ambassador",
     6,
     {{1, "Number of Calls", "Calls / Second"},
      {2, "Seconds", "Fraction of Time Spent in Call"},
      {3, "Seconds per Call", nullptr},
      {4, "Seconds", nullptr},
      {5, "Seconds", nullptr}}},
    {"Callbacks",
     "Federate Ambassador Callbacks",
     "The Federate Ambassador callbacks received by this federate from the RTI",
     6,
     {{1, "Number of Calls", "Number of Calls / Second"},
      {2, "Seconds", "Fraction of Time Spent in Call"},
      {3, "Seconds per Call", nullptr},
      {4, "Seconds", nullptr},
      {5, "Seconds", nullptr}}},
    {"Objects",
     "Objects",
     "The objects this federate has created or discovered",
     8,
     {{4, "Number of Updates", "Updates / Second"},
      {5, "Bytes", "Bytes / Second"},
      {6, "Number of Updates", "Updates / Second"},
      {7, "Bytes", "Bytes / Second"}}},
    {"Interactions",
     "Interactions",
     "The interactions this federate has sent or received",
     6,
     {{4, "Number of Interactions", "Interactions / Second"},
      {2, "Number of Interactions", "Interactions / Second"},
      {5, "Bytes", "Bytes / Second"},
      {3, "Bytes", "Bytes / Second"}}},
}};

QString qs(QORRti::DtString const& text) { return QString::fromUtf8(text.c_str()); }

}  // namespace

// These lookups share one signature, QString from int, so that initSection can pick them from
// arrays by section.
QString DtFederateStatisticsDialog::getMsgHeader(int c) { return columnHeader(theMsgColumns, c); }
QString DtFederateStatisticsDialog::getRtiAmbServicesHeader(int c) { return columnHeader(theServiceColumns, c); }
QString DtFederateStatisticsDialog::getFedAmbCallbacksHeader(int c) { return columnHeader(theCallbackColumns, c); }
QString DtFederateStatisticsDialog::getObjectHeader(int c) { return columnHeader(theObjectColumns, c); }
QString DtFederateStatisticsDialog::getInteractionHeader(int c) { return columnHeader(theInteractionColumns, c); }
QString DtFederateStatisticsDialog::getMsgHeaderToolTip(int c) { return columnToolTip(theMsgColumns, c); }
QString DtFederateStatisticsDialog::getRtiAmbServicesHeaderToolTip(int c) {
  return columnToolTip(theServiceColumns, c);
}
QString DtFederateStatisticsDialog::getFedAmbCallbacksHeaderToolTip(int c) {
  return columnToolTip(theCallbackColumns, c);
}
QString DtFederateStatisticsDialog::getObjectHeaderToolTip(int c) { return columnToolTip(theObjectColumns, c); }
QString DtFederateStatisticsDialog::getInteractionHeaderToolTip(int c) {
  return columnToolTip(theInteractionColumns, c);
}

// The sections are built before the header labels and the button box, and the arranging of tabs
// comes last because it needs the docks to exist.
DtFederateStatisticsDialog::DtFederateStatisticsDialog(QORRti::DtFilename const& configDirectory, QWidget* parent,
                                                       Qt::WindowFlags flags)
    : QMainWindow(parent, flags), myConfigDirectory(configDirectory) {
  setWindowTitle(tr("RTIscope: Federate Statistics"));
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
  setDockNestingEnabled(false);
  for (int s = 0; s < NumSections; ++s) initSection(static_cast<Section>(s));
  initBasicInfoWidgets();
  initButtonBoxWidget();
  QDockWidget* messages = mySections[Messages].dock;
  splitDockWidget(messages, mySections[Interactions].dock, Qt::Horizontal);
  // The tabs end up as Messages, Services, Callbacks, Objects, Interactions. The loop below
  // inserts Objects right after Messages, then Callbacks in that same place, then Services, each
  // pushing the earlier ones to the right; this is why it lists them backwards.
  tabifyDockWidget(messages, mySections[Interactions].dock);
  // Messages is tabbed by now: each split adds a tab right after it.
  for (Section s : {Objects, Callbacks, Services}) splitDockWidget(messages, mySections[s].dock, Qt::Horizontal);
  // Brings Messages to the front, whichever tab the insertions left on top.
  messages->raise();
}

DtFederateStatisticsDialog::~DtFederateStatisticsDialog() = default;

QDockWidget* DtFederateStatisticsDialog::initDockWidget(bool hideTitle, Qt::Orientation orientation,
                                                        QString const& title) {
  auto* dock = new QDockWidget(title, this);
  // The closable feature is in neither set, so the user has no close button that could make a
  // table or the header disappear. Only docks with a visible title can be moved or floated.
  QDockWidget::DockWidgetFeatures features = QDockWidget::DockWidgetVerticalTitleBar;
  if (!hideTitle) features |= QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable;
  dock->setFeatures(features);
  dock->setAllowedAreas(Qt::TopDockWidgetArea);
  addDockWidget(Qt::TopDockWidgetArea, dock, orientation);
  // An empty widget replaces the standard title bar; QDockWidget has no feature flag that hides
  // it.
  if (hideTitle) dock->setTitleBarWidget(new QWidget(dock));
  return dock;
}

// Builds one section from its entry in theSections. The tree has to be added before graphing is
// enabled, because the graph calls need the id that addTree returns.
void DtFederateStatisticsDialog::initSection(Section s) {
  SectionText const& text = theSections[s];
  SectionData& data = mySections[s];
  data.widget = new DtTreesAndGraphWidget(this);
  // The visible title is translated, but the object name below is made from the untranslated text,
  // so "MessagesDock" matches a saved state whatever the language.
  data.dock = initDockWidget(false, Qt::Horizontal, tr(text.dockTitle));
  // The saved dock state names the docks.
  data.dock->setObjectName(QString(text.dockTitle) + "Dock");
  data.dock->setWidget(data.widget);
  data.model = new QStandardItemModel(0, 0, this);
  // The tree sorts through this proxy, so the rows of the source model never move. The row numbers
  // that updateRow remembers depend on that.
  data.proxy = new QSortFilterProxyModel(this);
  data.proxy->setSourceModel(data.model);
  // Changed values are sorted again as they arrive, without a further call.
  data.proxy->setDynamicSortFilter(true);
  data.treeId = data.widget->addTree(tr(text.treeTitle), tr(text.treeToolTip), data.proxy,
                                     DtTreesAndGraphWidget::DtRowNameInFirstColumn, false);
  using HeaderFn = QString (*)(int);
  // Both arrays are indexed by Section and have to follow its order, or a table would get another
  // table's headers.
  static HeaderFn const headers[NumSections] = {getMsgHeader, getRtiAmbServicesHeader, getFedAmbCallbacksHeader,
                                                getObjectHeader, getInteractionHeader};
  static HeaderFn const tips[NumSections] = {getMsgHeaderToolTip, getRtiAmbServicesHeaderToolTip,
                                             getFedAmbCallbacksHeaderToolTip, getObjectHeaderToolTip,
                                             getInteractionHeaderToolTip};
  for (int c = 0; c < text.columns; ++c) {
    auto* item = new QStandardItem(headers[s](c));
    item->setEditable(false);
    item->setToolTip(tips[s](c));
    // The model starts with no columns and setting a header beyond the last one adds that column,
    // so columnCount() is always the next free position: 0 for the first item, then 1, and so on.
    data.model->setHorizontalHeaderItem(data.model->columnCount(), item);
  }
  for (Graph const& g : text.graphs) {
    data.widget->enableValueGraphing(data.treeId, g.column, tr(g.valueTitle));
    if (g.rateTitle) data.widget->enableRateGraphing(data.treeId, g.column, tr(g.rateTitle));
  }
  data.widget->initComplete();
}

void DtFederateStatisticsDialog::initBasicInfoWidgets() {
  myInfoDock = initDockWidget(true, Qt::Horizontal, QString());
  myInfoDock->setObjectName("infoDock");
  myInfoDock->setFeatures(QDockWidget::DockWidgetVerticalTitleBar);
  infoWidget = new QWidget;
  infoWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  auto* main = new QHBoxLayout(infoWidget);
  auto* top = new QHBoxLayout;
  myIconLabel = new QLabel;
  myIconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  myIconLabel->setMinimumHeight(64);
  myFederateIdLabel = new QLabel;
  QFont bold = font();
  bold.setBold(true);
  bold.setPixelSize(16);
  myFederateIdLabel->setFont(bold);
  top->addWidget(myIconLabel);
  top->addWidget(myFederateIdLabel);
  // Indexed by Caption, so the order must follow that enumeration: type, name, process, host,
  // federation. The same index pairs each caption with its value label.
  char const* const captions[NumCaptions] = {
      "Federate Type: ", "Federate Name: ", "Process Name: ", "Hostname: ", "Federation Name: "};
  auto* captionColumn = new QVBoxLayout;
  auto* valueColumn = new QVBoxLayout;
  for (int c = 0; c < NumCaptions; ++c) {
    myCaptions[c] = new QLabel(tr(captions[c]));
    myValues[c] = new QLabel;
    captionColumn->addWidget(myCaptions[c]);
    valueColumn->addWidget(myValues[c]);
  }
  auto* columns = new QHBoxLayout;
  columns->addLayout(captionColumn);
  columns->addLayout(valueColumn);
  columns->addStretch();
  auto* box = new QVBoxLayout;
  box->addLayout(top);
  box->addLayout(columns);
  box->addStretch();
  main->addLayout(box);
  main->addStretch();
  myInfoDock->setWidget(infoWidget);
}

void DtFederateStatisticsDialog::initButtonBoxWidget() {
  QDockWidget* dock = initDockWidget(true, Qt::Vertical, QString());
  dock->setObjectName("buttonBoxDock");
  auto* holder = new QWidget;
  holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* layout = new QHBoxLayout(holder);
  myButtonBox = new QDialogButtonBox(QDialogButtonBox::Close);
  myButtonBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  layout->addWidget(myButtonBox);
  dock->setWidget(holder);
  // The Close button has the reject role, so it is rejected() that fires when it is pressed. Going
  // through close() matters, because closeEvent saves the layout and announces the closing.
  connect(myButtonBox, SIGNAL(accepted()), this, SLOT(close()));
  connect(myButtonBox, SIGNAL(rejected()), this, SLOT(close()));
}

// ---- header

void DtFederateStatisticsDialog::setValue(Caption c, QString const& text) {
  myValues[c]->setText(text);
  // The heading shows just one of the values, so it is refreshed only when that one changes. With
  // identifier 2 a new process name refreshes it, while a new type or host name does not. The test
  // mirrors the choice in applyIdentifier, and the two must be changed together.
  if ((c == TypeCaption && myFederateIdentifier != 1 && myFederateIdentifier != 2) ||
      (c == NameCaption && myFederateIdentifier == 1) || (c == ProcessCaption && myFederateIdentifier == 2))
    applyIdentifier();
  // The description contains every caption and value, so any change has to reach all the sections.
  QString const description = federateDescription();
  for (SectionData& s : mySections) s.widget->setFederateDescription(description);
}

void DtFederateStatisticsDialog::setFederateType(QString const& text) { setValue(TypeCaption, text); }
void DtFederateStatisticsDialog::setFederateName(QString const& text) { setValue(NameCaption, text); }
void DtFederateStatisticsDialog::setFederateProcess(QString const& text) { setValue(ProcessCaption, text); }
void DtFederateStatisticsDialog::setFederateHost(QString const& text) { setValue(HostCaption, text); }
void DtFederateStatisticsDialog::setFederationName(QString const& text) { setValue(FederationCaption, text); }

// The choice is stored as well as applied, so that texts set later still update the right heading.
void DtFederateStatisticsDialog::federateIdentifierUpdated(unsigned int id) {
  myFederateIdentifier = id;
  applyIdentifier();
}

// Identifier 1 selects the federate name and 2 the process name; every other number falls back to
// the type. Only an empty process name gets a substitute text. The result goes to the heading and
// to each section's widget.
void DtFederateStatisticsDialog::applyIdentifier() {
  QString id;
  if (myFederateIdentifier == 1)
    id = myValues[NameCaption]->text();
  else if (myFederateIdentifier == 2)
    id =
        myValues[ProcessCaption]->text().isEmpty() ? QString("Unknown process name") : myValues[ProcessCaption]->text();
  else
    id = myValues[TypeCaption]->text();
  myFederateIdLabel->setText(id);
  for (SectionData& s : mySections) s.widget->setFederateId(id);
}

// Produces one line for each caption in display order, and the last line ends with a newline too.
QString DtFederateStatisticsDialog::federateDescription() const {
  QString text;
  for (int c = 0; c < NumCaptions; ++c) text += myCaptions[c]->text() + " " + myValues[c]->text() + "\n";
  return text;
}

void DtFederateStatisticsDialog::setFederateIcon(QPixmap const& pixmap) {
  // Scaling to a height keeps the proportions: an icon 128 wide and 256 high becomes 32 by 64. The
  // height equals the label's minimum, so the header does not change height with the icon.
  myIconLabel->setPixmap(pixmap.scaledToHeight(64, Qt::SmoothTransformation));
}

// ---- tables

// The arrays come from another process: ones that do not pair up would be read past their ends.
bool DtFederateStatisticsDialog::checkLengths(char const* what, std::size_t n,
                                              std::initializer_list<std::size_t> others) const {
  // Stops at the first length that differs, and the caller then returns before touching a row.
  // Arrays that are all empty pass: no row changes, but the graphs still receive the time.
  for (std::size_t m : others) {
    if (m != n) {
      QORRti::DtWarn << "Federate statistics: a " << what << " update whose arrays differ in length (" << n << " and "
                     << m << ") was refused; the table is unchanged\n";
      return false;
    }
  }
  return true;
}

// Writes one table row, found by its key. A key seen for the first time appends a row and takes
// its text from names; later calls overwrite only the columns after the first, so a name that
// renameCells put in column 0 survives.
void DtFederateStatisticsDialog::updateRow(Section s, Names const& names, unsigned int key,
                                           std::vector<QVariant> const& values) {
  SectionData& data = mySections[s];
  auto found = data.rows.find(key);
  if (found == data.rows.end()) {
    // The count before appending is the index the new row will get: with three rows present, it
    // becomes row 3. The stored number stays right because rows leave only all at once, in
    // clearAll, and the proxy sorts without moving them.
    int const row = data.model->rowCount();
    QList<QStandardItem*> items;
    auto name = names.find(key);
    items.append(new QStandardItem(name == names.end() ? QString("Unknown") : qs(name->second)));
    for (QVariant const& v : values) {
      auto* item = new QStandardItem;
      // Stored as a QVariant and not as text, so numbers sort by size: 9 comes before 10, whereas
      // as text "10" would come first.
      item->setData(v, Qt::DisplayRole);
      items.append(item);
    }
    for (QStandardItem* item : items) item->setEditable(false);
    data.model->appendRow(items);
    data.rows[key] = row;
    // Fitting has to wait until the row is in the model, since an item has no valid index before
    // that.
    for (QStandardItem* item : items) fitCell(s, item);
    return;
  }
  // Column 0 is the name, so values[0] belongs in column 1.
  for (std::size_t i = 0; i < values.size(); ++i)
    data.model->item(found->second, static_cast<int>(i) + 1)->setData(values[i], Qt::DisplayRole);
}

void DtFederateStatisticsDialog::updateMsgTablesAndGraphs(double time, std::vector<unsigned short> const& kinds,
                                                          std::vector<unsigned int> const& sent,
                                                          std::vector<unsigned int> const& received,
                                                          std::vector<unsigned int> const& bytesSent,
                                                          std::vector<unsigned int> const& bytesReceived) {
  if (!checkLengths("message", kinds.size(), {sent.size(), received.size(), bytesSent.size(), bytesReceived.size()}))
    return;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // The display name comes from the message kind alone, so this table needs no stored names and
    // no later request for them.
    Names names{{kinds[i], DtEnumToStringHelpers::rtiMsgKindToDisplayStr(kinds[i])}};
    updateRow(Messages, names, kinds[i], {sent[i], received[i], bytesSent[i], bytesReceived[i]});
  }
  // Runs once after the loop, when all the rows hold the values of this update.
  mySections[Messages].widget->updateGraphs(time);
}

void DtFederateStatisticsDialog::updateRtiAmbTablesAndGraphs(double time, std::vector<unsigned short> const& types,
                                                             std::vector<unsigned int> const& calls,
                                                             std::vector<double> const& total,
                                                             std::vector<double> const& average,
                                                             std::vector<double> const& minimum,
                                                             std::vector<double> const& maximum) {
  if (!checkLengths("service", types.size(),
                    {calls.size(), total.size(), average.size(), minimum.size(), maximum.size()}))
    return;
  for (std::size_t i = 0; i < types.size(); ++i) {
    Names names{{types[i], DtEnumToStringHelpers::rtiAmbTypeToDisplayStr(types[i])}};
    // The type number is the row key, and the values follow the order of theServiceColumns.
    updateRow(Services, names, types[i], {calls[i], total[i], average[i], minimum[i], maximum[i]});
  }
  mySections[Services].widget->updateGraphs(time);
}

void DtFederateStatisticsDialog::updateFedAmbTablesAndGraphs(double time, std::vector<unsigned short> const& types,
                                                             std::vector<unsigned int> const& calls,
                                                             std::vector<double> const& total,
                                                             std::vector<double> const& average,
                                                             std::vector<double> const& minimum,
                                                             std::vector<double> const& maximum) {
  if (!checkLengths("callback", types.size(),
                    {calls.size(), total.size(), average.size(), minimum.size(), maximum.size()}))
    return;
  for (std::size_t i = 0; i < types.size(); ++i) {
    Names names{{types[i], DtEnumToStringHelpers::fedAmbTypeToDisplayStr(types[i])}};
    updateRow(Callbacks, names, types[i], {calls[i], total[i], average[i], minimum[i], maximum[i]});
  }
  mySections[Callbacks].widget->updateGraphs(time);
}

// The two sets are added to and never emptied here. A handle is inserted again on each update
// until its name is known, and a set keeps it once even if many objects share the class.
void DtFederateStatisticsDialog::updateObjectsTablesAndGraphs(
    double time, std::vector<unsigned int> const& instances, std::vector<unsigned int> const& classes,
    std::vector<unsigned int> const& updatesReceived, std::vector<unsigned int> const& bytesReceived,
    std::vector<unsigned int> const& updatesSent, std::vector<unsigned int> const& bytesSent,
    std::set<unsigned int>& unnamedInstances, std::set<unsigned int>& unnamedClasses) {
  if (!checkLengths(
          "object", instances.size(),
          {classes.size(), updatesReceived.size(), bytesReceived.size(), updatesSent.size(), bytesSent.size()}))
    return;
  for (std::size_t i = 0; i < instances.size(); ++i) {
    unsigned int const h = instances[i];
    Names names;
    // Matters only for the first update of an instance, when updateRow creates the row; afterwards
    // column 0 is left alone.
    auto known = objectInstanceNames.find(h);
    if (known != objectInstanceNames.end()) {
      names[h] = known->second;
    } else {
      unnamedInstances.insert(h);
      // The number stands in for the name until one arrives, and renameCells finds the cell by
      // exactly this text.
      names[h] = QORRti::DtString(h);
    }
    QString className;
    // Unlike the instance name, the class name is one of the values and is written again on every
    // update. Without this lookup, the next update would turn a class name already received back
    // into its number.
    auto cls = myObjectClassNames.find(classes[i]);
    if (cls != myObjectClassNames.end()) {
      className = qs(cls->second);
    } else {
      unnamedClasses.insert(classes[i]);
      className = QString::number(classes[i]);
    }
    // The handles also have columns of their own, 1 and 3, which stay numeric after the names
    // beside them have been filled in.
    updateRow(Objects, names, h,
              {h, className, classes[i], updatesReceived[i], bytesReceived[i], updatesSent[i], bytesSent[i]});
  }
  mySections[Objects].widget->updateGraphs(time);
}

void DtFederateStatisticsDialog::updateInteractionsTablesAndGraphs(
    double time, std::vector<unsigned int> const& classes, std::vector<unsigned int> const& received,
    std::vector<unsigned int> const& bytesReceived, std::vector<unsigned int> const& sent,
    std::vector<unsigned int> const& bytesSent, std::set<unsigned int>& unnamedClasses) {
  if (!checkLengths("interaction", classes.size(),
                    {received.size(), bytesReceived.size(), sent.size(), bytesSent.size()}))
    return;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    // The class handle is the row key, so all interactions of one class share a single row.
    unsigned int const h = classes[i];
    Names names;
    auto known = myInteractionClassNames.find(h);
    if (known != myInteractionClassNames.end()) {
      names[h] = known->second;
    } else {
      unnamedClasses.insert(h);
      names[h] = QORRti::DtString(h);
    }
    // Received values come before sent ones here, as in theInteractionColumns, although the graph
    // list in theSections names the sent columns first.
    updateRow(Interactions, names, h, {h, received[i], bytesReceived[i], sent[i], bytesSent[i]});
  }
  mySections[Interactions].widget->updateGraphs(time);
}

// Names are shown whole (issue 99): a column narrower than a cell's text widens to it, never narrower than the user
// or the state file set it.
void DtFederateStatisticsDialog::fitCell(Section s, QStandardItem* item) {
  SectionData& data = mySections[s];
  QTreeView* tree = data.widget ? data.widget->tree(data.treeId) : nullptr;
  if (!tree || !item) return;
  // The item belongs to the source model but the tree shows the proxy, so the index has to be
  // translated first. It is invalid when the proxy does not show the row, and then there is
  // nothing to fit.
  QModelIndex const shown = data.proxy->mapFromSource(item->index());
  if (!shown.isValid()) return;
  int const column = shown.column();
  // The first column also holds the tree's indentation; a character's room after the text keeps a name that fills
  // its column from reading as cut off by the next one.
  int const needed = tree->sizeHintForIndex(shown).width() + (column == 0 ? tree->indentation() : 0) +
                     tree->fontMetrics().averageCharWidth();
  // With a text hint of 180, an indentation of 20 and a character width of 7, the first column
  // needs 207 pixels: a width of 150 grows to 207, and one of 300 stays.
  if (tree->columnWidth(column) < needed) tree->setColumnWidth(column, needed);
}

// Replaces a handle's number by its name in one column and returns how many cells changed. A cell
// already renamed no longer shows the number, so a repeated answer finds nothing and returns 0.
int DtFederateStatisticsDialog::renameCells(Section s, int column, unsigned int handle, QString const& name,
                                            bool firstOnly) {
  QStandardItemModel* model = mySections[s].model;
  QString const number = QString::number(handle);
  int changed = 0;
  // Walks the source model, whose order is unaffected when a new text makes the proxy sort again
  // in the middle of the loop.
  for (int row = 0; row < model->rowCount(); ++row) {
    QStandardItem* item = model->item(row, column);
    if (!item || item->text() != number) continue;
    item->setText(name);
    fitCell(s, item);
    ++changed;
    // Enough where a handle belongs to one row, as for instances. A class handle can appear in
    // many object rows, so there the scan goes on to the end.
    if (firstOnly) break;
  }
  return changed;
}

namespace {

// Names come from another process: lists that do not pair up, or a name no FOM would have, change nothing.
bool namesAcceptable(char const* what, std::vector<unsigned int> const& handles,
                     std::vector<QORRti::DtString> const& names) {
  // Only the counts are compared; the text of the names is not examined.
  if (handles.size() != names.size()) {
    QORRti::DtWarn << "Federate statistics: " << handles.size() << " " << what << " handles came with " << names.size()
                   << " names; the names were refused\n";
    return false;
  }
  return true;
}

}  // namespace

// Shows each name first and remembers it only if a cell took it. If class handle 17 appears in
// three object rows, all three are renamed and known[17] is set, so the next update finds the name
// and no longer reports 17 as unnamed.
void DtFederateStatisticsDialog::applyNames(char const* what, Section s, int column, bool firstOnly, Names& known,
                                            std::vector<unsigned int> const& handles,
                                            std::vector<QORRti::DtString> const& names) {
  if (!namesAcceptable(what, handles, names)) return;
  // A name for a handle no cell shows (a second answer to a repeated request, or rows cleared since) is not kept.
  for (std::size_t i = 0; i < handles.size(); ++i)
    if (renameCells(s, column, handles[i], qs(names[i]), firstOnly) > 0) known[handles[i]] = names[i];
}

void DtFederateStatisticsDialog::updateObjectTablesInstanceNames(std::vector<unsigned int> const& handles,
                                                                 std::vector<QORRti::DtString> const& names) {
  // Each instance has a single row, so the search may stop at the first match in column 0.
  applyNames("object instance", Objects, 0, true, objectInstanceNames, handles, names);
}

void DtFederateStatisticsDialog::updateObjectTablesClassNames(std::vector<unsigned int> const& handles,
                                                              std::vector<QORRti::DtString> const& names) {
  // Several objects may be of one class, so every match in column 2 is renamed.
  applyNames("object class", Objects, 2, false, myObjectClassNames, handles, names);
}

void DtFederateStatisticsDialog::updateInteractionTablesClassNames(std::vector<unsigned int> const& handles,
                                                                   std::vector<QORRti::DtString> const& names) {
  applyNames("interaction class", Interactions, 0, false, myInteractionClassNames, handles, names);
}

void DtFederateStatisticsDialog::clearAll() {
  for (SectionData& s : mySections) {
    // Removing the rows keeps the headers, which clear() on the model would drop. The row map must
    // be emptied along with them, or updateRow would look up items in rows that are gone.
    s.model->removeRows(0, s.model->rowCount());
    s.rows.clear();
  }
  // With the names forgotten, the next update reports its handles as unnamed again and the caller
  // can ask for them afresh.
  objectInstanceNames.clear();
  myObjectClassNames.clear();
  myInteractionClassNames.clear();
}

// ---- window

void DtFederateStatisticsDialog::closeEvent(QCloseEvent* event) {
  // The layout is saved first, while the window is still as the user left it. The tables are then
  // emptied, so a window shown again starts without old rows.
  saveGuiConfiguration();
  clearAll();
  // Carries the values that identify this window's federate, so a receiver can tell which
  // statistics are no longer being watched.
  emit federateStatDlgClosing(myAssistant, static_cast<int>(myCompId), myFederationName,
                              static_cast<int>(myFederateHandle), myConnection);
  event->accept();
}

void DtFederateStatisticsDialog::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  myShown = true;
  // Only the first show loads the file; hiding the window and showing it again keeps the
  // arrangement the user has made since.
  if (myFirstShow) {
    myFirstShow = false;
    loadGuiConfiguration();
  }
}

void DtFederateStatisticsDialog::hideEvent(QHideEvent* event) {
  // Remembers the size for sizeHint, which offers it when the window is next laid out.
  savedSize = size();
  QMainWindow::hideEvent(event);
}

// A default QSize is invalid, so the fixed size applies until the window has been hidden once.
QSize DtFederateStatisticsDialog::sizeHint() const { return savedSize.isValid() ? savedSize : QSize(1975, 450); }

std::string DtFederateStatisticsDialog::stateFilePath() const {
  return std::string(myConfigDirectory.c_str()) + "/" + theStateFileName.toStdString();
}

// The sections read one after another from the same open file, so this loop and the one in
// saveGuiConfiguration have to visit them in the same order.
void DtFederateStatisticsDialog::loadGuiConfiguration() {
  DtLoadWindowState(*this, stateFilePath(), [this](QFile& file) {
    for (SectionData& s : mySections) s.widget->loadGuiConfiguration(file);
  });
}

void DtFederateStatisticsDialog::saveGuiConfiguration() {
  // A window that was never shown has not loaded the file either, so saving it would replace the
  // stored layout with the defaults.
  if (!myShown) return;
  DtSaveWindowState(*this, myConfigDirectory, stateFilePath(), [this](QFile& file) {
    for (SectionData& s : mySections) s.widget->saveGuiConfiguration(file);
  });
}
