// The connection dialogs' forms as they stand before the user touches them: every widget by its object name, with
// its kind, its text, its tool tip and its state at start (hidden, disabled, checked), read from the real dialogs.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeView>
#include <QTreeWidget>
#include <QValidator>

#include <string>
#include <tuple>
#include <vector>

#include "addDorazadConnectionDialog.h"
#include "addForwarderConnectionDialog.h"
#include "addLrcConnectionDialog.h"
#include "advancedForwarderOptionsWidget.h"
#include "assistantConnectionWidget.h"
#include "connConfigWidget.h"
#include "connectionFixture.h"
#include "dorazadConnQueryWidget.h"
#include "federationsViewDialog.h"
#include "foreignAssistantConnectionsDialog.h"
#include "lrcConnQueryWidget.h"
#include "remoteAssistantWidget.h"
#include "tempDir.h"

using namespace QorTest;

namespace {

// Bits to be joined with |: Hidden | Checked is 1 | 4 = 5. Plain sets none of them and so stands
// for a widget that is shown, enabled and unchecked.
enum State { Plain = 0, Hidden = 1, Disabled = 2, Checked = 4 };

// One widget of a form. A null text or tool tip is not looked at; "" asks for an empty one.
struct Row {
  // Names a child widget, a layout or the form itself; expectForm tells which.
  char const* name;
  // Compared with the exact class name. A kind that ends in "Layout" also sends the row down the
  // layout branch of expectForm.
  char const* kind;
  // For the row that names the form itself this is the window title.
  char const* text;
  char const* tip;
  // An int, because joining State values with | gives an int. It has no "not looked at" value:
  // each widget row states the full start state, and layout rows carry Plain only as a filler.
  int state;
};

// What a widget shows as its text: a label's or button's text, a line edit's contents, a combo box's entries, a
// tree's header labels.
QString textOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  // All entries are joined in order, so "UDP|TCP" checks number, texts and order at once, and a
  // box without entries gives "". Text typed into an editable box is not part of it.
  if (auto* box = qobject_cast<QComboBox*>(w)) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items.join("|");
  }
  // Hidden columns count as well: the connection tree reads "Connection|Status|Sort" even where
  // only the first column is displayed.
  if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
    QStringList headers;
    for (int i = 0; i < tree->columnCount(); ++i) headers << tree->headerItem()->text(i);
    return headers.join("|");
  }
  // Each button is written as its standard button value in hexadecimal. With Qt's values, Ok gives
  // "400" and Cancel "400000".
  if (auto* box = qobject_cast<QDialogButtonBox*>(w)) {
    QStringList buttons;
    for (QAbstractButton* b : box->buttons()) buttons << QString::number(box->standardButton(b), 16);
    return buttons.join("|");
  }
  // Frames, spin boxes and list widgets end up here with an empty text, so their rows pass nullptr
  // and the tests read such widgets directly.
  return QString();
}

// Checks one row after another. An ASSERT that fails ends this helper and skips the remaining
// rows, while the test that called it continues.
void expectForm(QWidget& form, std::vector<Row> const& rows) {
  for (Row const& r : rows) {
    SCOPED_TRACE(r.name);
    // Layouts are not widgets: they have no tool tip and none of the three states. Only their
    // presence and class are checked before the loop moves on.
    if (QString(r.kind).endsWith("Layout")) {
      auto* layout = form.findChild<QLayout*>(r.name);
      ASSERT_NE(layout, nullptr);
      EXPECT_STREQ(layout->metaObject()->className(), r.kind);
      continue;
    }
    // findChild never returns the object it is called on, so a row with the form's own object
    // name, such as "AddDorazadConnectionDialog", is matched here first.
    QWidget* w = form.objectName() == r.name ? &form : form.findChild<QWidget*>(r.name);
    ASSERT_NE(w, nullptr);
    // The class must match exactly, which is stricter than the inherits check in expectRows:
    // replacing a QLabel by a subclass with its own meta-object fails here. The form's own row
    // therefore has to give the dialog class, not "QDialog".
    EXPECT_STREQ(w->metaObject()->className(), r.kind);
    if (r.text) {
      // textOf knows nothing of windows, so the form is compared by its title instead.
      EXPECT_EQ(w == &form ? w->windowTitle() : textOf(w), QString(r.text));
    }
    if (r.tip) {
      EXPECT_EQ(w->toolTip(), QString(r.tip));
    }
    // A top-level widget counts as hidden until it is shown, and the forms are checked before
    // that. Testing the form itself would fail for a reason that has nothing to do with its
    // layout.
    if (w != &form) {
      EXPECT_EQ(w->isHidden(), (r.state & Hidden) != 0) << "hidden";
    }
    // isEnabled also takes the parents into account, so a child of a disabled container would have
    // to be listed as Disabled too.
    EXPECT_EQ(w->isEnabled(), (r.state & Disabled) == 0) << "enabled";
    // Applies to every button. One that is not checkable reports false, so ordinary push buttons
    // pass without the Checked bit.
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      EXPECT_EQ(button->isChecked(), (r.state & Checked) != 0) << "checked";
    }
  }
}

// Where Tab goes from each listed widget to the next listed one: a widget taking tab focus counts as the listed
// widget holding it (OK and Cancel as their button box, a combo box's line edit as its combo box); the others are
// passed over.
QStringList tabWalk(QWidget& dialog, QStringList const& listed) {
  // Climbs from a widget to the nearest listed ancestor, counting the widget itself. The OK
  // button, whose own name is not listed, ends at "buttonBox". Reaching the dialog or running out
  // of parents gives an empty name, which the loop below drops.
  auto holder = [&](QWidget* w) -> QString {
    while (w && w != &dialog && !listed.contains(w->objectName())) w = w->parentWidget();
    return w && w != &dialog ? w->objectName() : QString();
  };
  QStringList steps;
  // The focus chain is a ring that contains the dialog, so the walk starts after the dialog and
  // ends on returning to it.
  for (QWidget* w = dialog.nextInFocusChain(); w && w != &dialog; w = w->nextInFocusChain()) {
    QString const h = holder(w);
    // A widget counts if Tab can reach it, if it would be visible once the dialog is shown, and if
    // it has a listed holder. Comparing with the last step merges neighbours under one holder, so
    // OK followed by Cancel makes one "buttonBox" step and not "buttonBox > buttonBox".
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&dialog) && !h.isEmpty() &&
        (steps.isEmpty() || steps.last() != h))
      steps << h;
  }
  QStringList walk;
  // The modulo closes the ring: steps A, B, C give "A > B", "B > C" and "C > A". With no steps the
  // loop does not run, so there is no division by zero.
  for (int i = 0; i < steps.size(); ++i) walk << steps[i] + " > " + steps[(i + 1) % steps.size()];
  return walk;
}

// The info text expected of the dorazad query widget. The shared rows leave this text open because
// it differs from widget to widget.
QString const theDorazadQuery = "Please choose the saved dorazad connection configuration you would like to use.";

// The shared form of the connection query widgets, as each of them builds it.
std::vector<Row> queryForm(int lrcDifferences) {
  // 0 stands for the dorazad widget, 1 for the LRC widget and 2 for the configuration page. lrc is
  // true for 1 and 2, page for 2 alone, so "lrc && !page" in the rows below picks out 1: the start
  // button is shown there and hidden in the other two.
  bool const lrc = lrcDifferences > 0, page = lrcDifferences > 1;
  // The page swaps two controls. It shows the prompt radio buttons and hides
  // alwaysUseConnCheckBox, and the other two widgets do the reverse. Both alwaysPromptRadioButton
  // and the check box stay checked while hidden: for the LRC widget the radio button's state is
  // Hidden | Checked, 5, and the check box's is Checked, 4.
  return {
      {"vboxLayout", "QVBoxLayout", nullptr, nullptr, Plain},
      {"infoLabel", "QLabel", nullptr, "", Plain},
      {"spaceLabel", "QLabel", "", "", page ? Hidden : Plain},
      {"alwaysPromptRadioButton", "QRadioButton", "Always prompt for connection when a federate or dorazad starts", "",
       (page ? Plain : Hidden) | Checked},
      {"selectConnRadioButton", "QRadioButton", "Always try to use the connection selected below", "",
       page ? Plain : Hidden},
      {"horizontalLayout_3", "QHBoxLayout", nullptr, nullptr, Plain},
      {"label", "QLabel", "RTI Connections", "", Plain},
      {"line", "QFrame", nullptr, "", Plain},
      {"connectionTree", "QTreeWidget", "Connection|Status|Sort", "", Plain},
      {"horizontalLayout", "QHBoxLayout", nullptr, nullptr, Plain},
      {"forceFullComplianceCheckBox", "QCheckBox", "Force Full Compliance",
       "Federate and dorazad configurations will be forced into full compliance with the HLA standard", Plain},
      {"ridLabel", "QLabel", "RTI Settings:", "The RTI Settings Configuration to use when connecting.", Plain},
      {"ridComboBox", "QComboBox", "", "", Plain},
      {"hboxLayout", "QHBoxLayout", nullptr, nullptr, Plain},
      {"startDorazadButton", "QPushButton", "Start dorazad", "Start an dorazad with the selected parameters",
       lrc && !page ? Plain : Hidden},
      {"editButton", "QPushButton", "", "Edit the selected connection", Plain},
      {"removeButton", "QPushButton", "", "Remove the selected connection", Plain},
      {"addButton", "QPushButton", "", "Add a new connection", Plain},
      {"hboxLayout1", "QHBoxLayout", nullptr, nullptr, Plain},
      {"alwaysUseConnCheckBox", "QCheckBox", "Always try to use this connection",
       "The selected connection will be used next time you run a federate without any prompting.",
       (page ? Hidden : Plain) | Checked},
      {"gridLayout", "QGridLayout", nullptr, nullptr, Plain},
      {"tcpIntrfLabel", "QLabel", "Local TCP Interface", "Local interface used to make TCP connection", Plain},
      {"tcpIntrfComboBox", "QComboBox", "", "Local interface used to make TCP connection", Plain},
      {"udpIntrfComboBox", "QComboBox", "", "Local interface used to make UDP connection", Plain},
      {"udpIntrfLabel", "QLabel", "Local UDP Interface", "Local interface used to make UDP connection", Plain},
  };
}

// Adds nothing to the fixed addresses. Each test builds the owners it needs, so a form is seen
// with an owner in a known, fresh state.
class ConnectionFormsTest : public FixedHost {};

}  // namespace

// Runs the same checks on three widgets through their common base class. What differs between them
// is held in the Case entries and in the number given to queryForm.
TEST_F(ConnectionFormsTest, ConnectionQueryWidgetsBuildTheSharedForm) {
  DtAssistantDorazadConnQueryWidget server;
  DtAssistantLrcConnQueryWidget federate;
  DtAssistantConnConfigWidget page;
  struct Case {
    char const* what;
    // Points at one of the three locals above, which outlive the loop. The case does not own the
    // widget.
    DtAssistantConnQueryWidget* widget;
    int lrcDifferences;
    char const* title;
    QString info;
    // True for the page alone. Sort, the third column, is hidden in all three and needs no member
    // here.
    bool statusColumnShown;
  };
  for (Case const& c : {Case{"dorazad", &server, 0, "Choose Connection Configuration", theDorazadQuery, false},
                        Case{"LRC", &federate, 1, "Connection Configuration", "", false},
                        Case{"page", &page, 2, "Configure RTI Connections", "RTI connection selection preferences:",
                             true}}) {
    // Adds the case to the row name that expectForm reports, since the same rows are checked three
    // times.
    SCOPED_TRACE(c.what);
    expectForm(*c.widget, queryForm(c.lrcDifferences));
    // queryForm has no row for the widget itself, because the title is different in each case.
    EXPECT_EQ(c.widget->windowTitle(), c.title);
    auto* info = c.widget->findChild<QLabel*>("infoLabel");
    // Closes the gap left by the null text of infoLabel in the shared rows. For the LRC widget the
    // text must be empty.
    EXPECT_EQ(info->text(), c.info);
    EXPECT_TRUE(info->wordWrap());
    EXPECT_EQ(info->textFormat(), Qt::AutoText);
    auto* tree = c.widget->findChild<QTreeWidget*>("connectionTree");
    // The expectation is negated because the case says "shown" and Qt asks "hidden".
    EXPECT_EQ(tree->isColumnHidden(1), !c.statusColumnShown);
    EXPECT_TRUE(tree->isColumnHidden(2));
    EXPECT_EQ(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(tree->contextMenuPolicy(), Qt::CustomContextMenu);
    auto* line = c.widget->findChild<QFrame*>("line");
    EXPECT_EQ(line->frameShape(), QFrame::HLine);
    EXPECT_EQ(line->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(c.widget->findChild<QLayout*>("horizontalLayout")->contentsMargins().top(), 0);
    EXPECT_EQ(c.widget->findChild<QLayout*>("gridLayout")->sizeConstraint(), QLayout::SetMinimumSize);
    auto* grid = c.widget->findChild<QGridLayout*>("gridLayout");
    // Two opposite corners are enough to fix the direction: the TCP row is above the UDP row, with
    // labels in column 0 and boxes in column 1.
    EXPECT_EQ(grid->itemAtPosition(0, 0)->widget()->objectName(), "tcpIntrfLabel");
    EXPECT_EQ(grid->itemAtPosition(1, 1)->widget()->objectName(), "udpIntrfComboBox");
    // These buttons have no text, so without an icon they would appear blank.
    for (char const* button : {"editButton", "removeButton", "addButton"})
      EXPECT_FALSE(c.widget->findChild<QPushButton*>(button)->icon().isNull()) << button;
    // The context menu, in its order; start-dorazad only where the start button is shown.
    auto* menu = c.widget->findChild<QMenu*>();
    // The menu is found by type alone, so this takes the menu findChild meets first below the
    // widget.
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    // An action's visible flag does not depend on the menu being open, so the menu can be read
    // without showing it. Hidden entries stay in the list and are marked, which keeps their place
    // in the order under test.
    for (QAction* a : menu->actions()) entries << a->text() + (a->isVisible() ? "" : " (hidden)");
    // The condition is the same as for startDorazadButton in queryForm: the entry is visible for 1
    // and hidden for 0 and 2. Button and menu entry have to change together.
    EXPECT_EQ(entries, QStringList({"Add a new connection", "Remove this connection", "Edit this connection",
                                    QString("Start a local dorazad using this connection") +
                                        (c.lrcDifferences == 1 ? "" : " (hidden)")}));
  }
  // The federate's widget lists its connections under its two categories.
  auto* tree = federate.findChild<QTreeWidget*>("connectionTree");
  // No connection has been added, so the category items exist from the start and do not appear
  // with their first connection.
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "Lightweight connections");
  EXPECT_EQ(tree->topLevelItem(0)->toolTip(0),
            "Connections that don't use dorazads. Connections may be faster, but\nthey offer fewer features and only "
            "best effort message exchanges.");
  EXPECT_EQ(tree->topLevelItem(1)->text(0), "dorazad connections");
  EXPECT_EQ(tree->topLevelItem(1)->toolTip(0),
            "Connections that use dorazads. These connections support\nreliable messages and full RTI compliance.");
}

// The two dialogs wrap the query widgets and differ in their buttons: the LRC dialog has an accept
// button reading "Connect", the dorazad one the standard OK and Cancel.
TEST_F(ConnectionFormsTest, QueryDialogsOfferTheirButtons) {
  DtAssistantLrcConnQueryDialog federate;
  auto* federateButtons = federate.findChild<QDialogButtonBox*>();
  ASSERT_NE(federateButtons, nullptr);
  QStringList federateTexts;
  // Text and role are compared together, since the standard button flags would not show a changed
  // label. The '&' that marks a keyboard shortcut is removed first, because it is not part of the
  // visible word.
  for (QAbstractButton* b : federateButtons->buttons())
    federateTexts << b->text().remove('&') + "/" + QString::number(federateButtons->buttonRole(b));
  // Building the expected text from the enum values keeps Qt's role numbers out of the test.
  EXPECT_EQ(federateTexts, QStringList({"Connect/" + QString::number(QDialogButtonBox::AcceptRole),
                                        "Cancel/" + QString::number(QDialogButtonBox::RejectRole)}));
  EXPECT_NE(federate.widget(), nullptr);
  DtAssistantDorazadConnQueryDialog server;
  auto* serverButtons = server.findChild<QDialogButtonBox*>();
  ASSERT_NE(serverButtons, nullptr);
  EXPECT_EQ(serverButtons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  ASSERT_NE(server.widget(), nullptr);
  // The same title as the dorazad widget has on its own in the test above, so the dialog and the
  // widget agree.
  EXPECT_EQ(server.windowTitle(), "Choose Connection Configuration");
}

TEST_F(ConnectionFormsTest, AdvancedForwarderOptionsForm) {
  DtAssistantAdvancedForwarderOptionsWidget options;
  // The first row is the widget itself, whose window title is "Form". The spin box row leaves its
  // text open because textOf does not read spin boxes; its value is checked below.
  expectForm(options,
             {
                 {"AdvancedForwarderOptionsWidget", "DtAssistantAdvancedForwarderOptionsWidget", "Form", nullptr, Plain},
                 {"verticalLayout", "QVBoxLayout", nullptr, nullptr, Plain},
                 {"label", "QLabel", "Advanced Forwarder Options", "", Plain},
                 {"line", "QFrame", nullptr, "", Plain},
                 {"forwarderPortLabel", "QLabel", "Forwarder Port:", "", Plain},
                 {"distributedForwarderPort", "QSpinBox", nullptr, "", Plain},
                 {"ExplanationLabel", "QLabel",
                  "Forwarder Networks can be established at runtime by specifying\nother connections and merging their "
                  "known connections. ",
                  "", Plain},
                 {"SpecifyAdditionalConnectionCheckBox", "QCheckBox", "Specify Additional Forwarder Connection", "",
                  Plain},
                 {"AddressOfOtherForwarderLabel", "QLabel", "Address:", "", Disabled},
                 {"AddressOfOtherForwarderLineEdit", "QLineEdit", "", "", Disabled},
             });
  auto* port = options.findChild<QSpinBox*>("distributedForwarderPort");
  EXPECT_EQ(port->minimum(), 0);
  EXPECT_EQ(port->maximum(), 65535);
  EXPECT_EQ(port->singleStep(), 1);
  EXPECT_EQ(port->value(), 5000);
  EXPECT_TRUE(port->hasFrame());
  EXPECT_EQ(port->buttonSymbols(), QAbstractSpinBox::NoButtons);
  // The address field takes its text without a validator, so whatever reads it has to cope with
  // input that is no address.
  EXPECT_EQ(options.findChild<QLineEdit*>("AddressOfOtherForwarderLineEdit")->validator(), nullptr);
}

TEST_F(ConnectionFormsTest, AddDorazadConnectionDialogForm) {
  // No assistant is added to this owner, and the rows expect the host and address boxes to be
  // without entries and the fields to be empty. connectionFormRowsTest.cpp uses an owner that
  // knows this host and leaves those texts open.
  DtAssistantDorazadConnQueryWidget owner;
  DtAssistantAddDorazadConnDialog dialog(&owner, Qt::Dialog);
  QString const host = "Host name or IP address of the computer whose information is used to initialize this connection.";
  QString const tcp = "IP address for TCP connection (reliable transport)";
  QString const tcpPort = "Port for TCP connection (reliable transport)";
  QString const udp = "Broadcast or multicast address for UDP connection (best effort transport)";
  QString const udpPort = "Port for UDP connection (best effort transport).";
  QString const udpInterface = "Local interface address for UDP connection (best effort transport).";
  QString const name = "Unique name for connection configuration";
  // Row keeps bare char pointers, so the converted strings must live until expectForm returns.
  // Calling c_str() on a temporary toStdString() inside the table and storing the result
  // beforehand would leave pointers to freed memory.
  std::vector<std::string> const tips = {name.toStdString(),    host.toStdString(),    tcp.toStdString(),
                                         tcpPort.toStdString(), udp.toStdString(),     udpPort.toStdString(),
                                         udpInterface.toStdString()};
  // The tips are used in pairs, one for a label and its field: tips[0] belongs to the name,
  // tips[2] to the TCP address and tips[6] to the UDP interface.
  expectForm(dialog, {
                         {"AddDorazadConnectionDialog", "DtAssistantAddDorazadConnDialog", "Add New RTI Connection",
                          nullptr, Plain},
                         {"vboxLayout", "QVBoxLayout", nullptr, nullptr, Plain},
                         {"gridLayout", "QGridLayout", nullptr, nullptr, Plain},
                         {"connNameLabel", "QLabel", "Connection Name:", tips[0].c_str(), Plain},
                         {"connNameLineEdit", "QLineEdit", "", tips[0].c_str(), Plain},
                         {"hostHeaderLabel", "QLabel", "Host Name:", tips[1].c_str(), Plain},
                         {"hostName", "QComboBox", "", tips[1].c_str(), Plain},
                         {"tcpServerAddrLabel", "QLabel", "TCP Address:", tips[2].c_str(), Plain},
                         {"tcpServerAddrComboBox", "QComboBox", "", tips[2].c_str(), Plain},
                         {"tcpPortLabel", "QLabel", "TCP Port:", tips[3].c_str(), Plain},
                         {"tcpPortLineEdit", "QLineEdit", "", tips[3].c_str(), Plain},
                         {"udpIpLabel", "QLabel", "UDP Destination Address:", tips[4].c_str(), Plain},
                         {"udpAddrLineEdit", "QLineEdit", "", tips[4].c_str(), Plain},
                         {"udpPortLabel", "QLabel", "UDP Port:", tips[5].c_str(), Plain},
                         {"udpPortLineEdit", "QLineEdit", "", tips[5].c_str(), Plain},
                         {"udpInterfaceLabel", "QLabel", "UDP Interface Address:", tips[6].c_str(), Plain},
                         {"udpInterfaceComboBox", "QComboBox", "", tips[6].c_str(), Plain},
                         {"line", "QFrame", nullptr, "", Plain},
                         {"useIPv4RadioButton", "QRadioButton", "Use IPv4", "Use IPv4 address format", Checked},
                         {"useIPv6RadioButton", "QRadioButton", "Use IPv6", "Use IPv6 address format", Plain},
                         {"hboxLayout", "QHBoxLayout", nullptr, nullptr, Plain},
                         {"advancedButton", "QPushButton", "Advanced", "", Plain},
                         {"buttonBox", "QDialogButtonBox", nullptr, "", Plain},
                     });
  EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
  for (char const* box : {"hostName", "tcpServerAddrComboBox", "udpInterfaceComboBox"})
    EXPECT_TRUE(dialog.findChild<QComboBox*>(box)->isEditable()) << box;
  auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
  EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons->orientation(), Qt::Horizontal);
  // The rows stand in the grid in the form's order, label left and field right.
  auto* grid = dialog.findChild<QGridLayout*>("gridLayout");
  // The position in this list is the grid row, so inserting a field in the form means inserting it
  // at the same place here.
  std::vector<std::pair<char const*, char const*>> const rows = {
      {"connNameLabel", "connNameLineEdit"},   {"hostHeaderLabel", "hostName"},
      {"tcpServerAddrLabel", "tcpServerAddrComboBox"}, {"tcpPortLabel", "tcpPortLineEdit"},
      {"udpIpLabel", "udpAddrLineEdit"},       {"udpPortLabel", "udpPortLineEdit"},
      {"udpInterfaceLabel", "udpInterfaceComboBox"}};
  // The seven pairs fill rows 0 to 6, which is why the separator is looked for in row 7 below. The
  // cast avoids comparing a signed with an unsigned number.
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    EXPECT_EQ(grid->itemAtPosition(row, 0)->widget()->objectName(), rows[row].first);
    EXPECT_EQ(grid->itemAtPosition(row, 1)->widget()->objectName(), rows[row].second);
  }
  // An item that spans columns is returned for each cell it covers, so finding the same name at
  // columns 0 and 1 shows the span.
  EXPECT_EQ(grid->itemAtPosition(7, 0)->widget()->objectName(), "line");
  EXPECT_EQ(grid->itemAtPosition(7, 1)->widget()->objectName(), "line") << "the line spans both columns";
  // The validators: ports 0 to 65535, a destination of address characters, a name without ';'.
  int pos = 0;
  // validate takes its text and position by non-const reference, so variables are needed and no
  // literal can be passed. 65536 is one above the top port.
  QString text = "65536";
  // Only "not Acceptable" is asked for, because a validator may answer Intermediate or Invalid for
  // a number out of range.
  EXPECT_NE(dialog.findChild<QLineEdit*>("tcpPortLineEdit")->validator()->validate(text, pos), QValidator::Acceptable);
  text = "65535";
  EXPECT_EQ(dialog.findChild<QLineEdit*>("udpPortLineEdit")->validator()->validate(text, pos), QValidator::Acceptable);
  text = "ff12::2:1";
  // An IPv6 multicast address with hexadecimal letters and colons passes, although the form starts
  // with IPv4 selected.
  EXPECT_EQ(dialog.findChild<QLineEdit*>("udpAddrLineEdit")->validator()->validate(text, pos), QValidator::Acceptable);
  text = "a;b";
  // Invalid, not merely Intermediate: a line edit refuses input that its validator calls Invalid,
  // so a ';' cannot be typed into the name at all.
  EXPECT_EQ(dialog.findChild<QLineEdit*>("connNameLineEdit")->validator()->validate(text, pos), QValidator::Invalid);
  // The advanced options start hidden.
  auto* options = dialog.findChild<DtAssistantAdvancedForwarderOptionsWidget*>();
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->isHidden());
}

// Checks the path of the Tab key for both add dialogs. No dialog is shown, as tabWalk reads the
// focus chain and the visibility relative to the dialog.
TEST_F(ConnectionFormsTest, AddConnectionDialogsTabInTheirFormsOrder) {
  DtAssistantDorazadConnQueryWidget serverOwner;
  DtAssistantAddDorazadConnDialog server(&serverOwner, Qt::Dialog);
  DtAssistantLrcConnQueryWidget federateOwner;
  DtAssistantAddLrcConnDialog federate(&federateOwner, Qt::Dialog);
  struct Case {
    char const* what;
    QDialog* dialog;
    // Serves twice: as the expected order and as the list of names tabWalk counts. A widget
    // missing here is passed over and does not make the test fail.
    QStringList order;
  };
  // The two orders differ at the end: the dorazad dialog goes from the button box to IPv4, IPv6
  // and Advanced, the LRC dialog to IPv6, Advanced and then IPv4.
  for (Case const& c :
       {Case{"dorazad",
             &server,
             {"connNameLineEdit", "hostName", "tcpServerAddrComboBox", "tcpPortLineEdit", "udpAddrLineEdit",
              "udpPortLineEdit", "udpInterfaceComboBox", "buttonBox", "useIPv4RadioButton", "useIPv6RadioButton",
              "advancedButton"}},
        Case{"LRC",
             &federate,
             {"udpAddrLineEdit", "udpPortLineEdit", "udpInterfaceComboBox", "buttonBox", "useIPv6RadioButton",
              "advancedButton", "useIPv4RadioButton"}}}) {
    SCOPED_TRACE(c.what);
    QStringList walk = tabWalk(*c.dialog, c.order);
    // Each neighbouring pair must occur as a step, so the 11 names of the dorazad dialog ask for
    // 10 steps and the 7 of the LRC dialog for 6. The step from the last name back to the first is
    // not asked for.
    for (int i = 0; i + 1 < c.order.size(); ++i)
      EXPECT_TRUE(walk.contains(c.order[i] + " > " + c.order[i + 1])) << walk.join(", ").toStdString();
  }
}

TEST_F(ConnectionFormsTest, NewAssistantConnectionDialogForm) {
  DtAssistantConnectionWidget dialog;
  // The combo box text "UDP|TCP" covers the number and the order of the protocols in one row.
  expectForm(dialog, {
                         {"NewAssistantConnectionDialog", "DtAssistantConnectionWidget", "Assistant Connection",
                          nullptr, Plain},
                         {"formLayoutWidget", "QWidget", nullptr, "", Plain},
                         {"formLayout", "QFormLayout", nullptr, nullptr, Plain},
                         {"ipAddressLabel", "QLabel", "IP Address", "", Plain},
                         {"ipAddressLineEdit", "QLineEdit", "", "", Plain},
                         {"protocolLabel", "QLabel", "Protocol", "", Plain},
                         {"protocolComboBox", "QComboBox", "UDP|TCP", "", Plain},
                         {"portLabel", "QLabel", "Port", "", Plain},
                         {"portLineEdit", "QLineEdit", "", "", Plain},
                         {"buttonBox", "QDialogButtonBox", nullptr, "", Plain},
                     });
  EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
  auto* form = dialog.findChild<QFormLayout*>("formLayout");
  EXPECT_EQ(form->contentsMargins(), QMargins(0, 0, 0, 0));
  // Each tuple gives a form row with its label and field, so row 2 must hold portLabel and
  // portLineEdit.
  for (auto const& [row, label, field] : std::vector<std::tuple<int, char const*, char const*>>{
           {0, "ipAddressLabel", "ipAddressLineEdit"}, {1, "protocolLabel", "protocolComboBox"},
           {2, "portLabel", "portLineEdit"}}) {
    EXPECT_EQ(form->itemAt(row, QFormLayout::LabelRole)->widget()->objectName(), label);
    EXPECT_EQ(form->itemAt(row, QFormLayout::FieldRole)->widget()->objectName(), field);
  }
  auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
  EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons->orientation(), Qt::Horizontal);
  // validator() returns the base class, and the bounds can only be read from a QIntValidator.
  auto const* range = qobject_cast<QIntValidator const*>(dialog.findChild<QLineEdit*>("portLineEdit")->validator());
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->bottom(), 0);
  EXPECT_EQ(range->top(), 65535);
  // A new connection is typed into the address field first.
  dialog.show();
  // The focus is first put on another field. Without this step the final check could pass merely
  // because the address field had the focus from the start.
  dialog.findChild<QLineEdit*>("portLineEdit")->setFocus();
  dialog.setFieldsForNewConnection(6003);
  // focusWidget gives the child on which setFocus was last called, so the result does not depend
  // on the test window being the active one.
  EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QLineEdit*>("ipAddressLineEdit"));
}

TEST_F(ConnectionFormsTest, RemoteAssistantsPageForm) {
  DtRemoteAssistantWidget page;
  // Connect and Remove start disabled and Add enabled. The button texts are empty, so the tips are
  // the only words on them.
  expectForm(page, {
                       {"assistantList", "QTreeWidget", "Assistant Connections|Status", "", Plain},
                       {"connectButton", "QPushButton", "", "Connection/Disconnect Assistant", Disabled},
                       {"removeButton", "QPushButton", "", "Remove Assistant Connection", Disabled},
                       {"addButton", "QPushButton", "", "Add Assistant Connection", Plain},
                   });
  auto* list = page.findChild<QTreeWidget*>("assistantList");
  EXPECT_EQ(list->header()->sectionResizeMode(0), QHeaderView::Stretch);
  EXPECT_FALSE(list->header()->stretchLastSection());
  // Guards the access to the two groups by index in the following lines.
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->topLevelItem(0)->text(0), "LAN Connections");
  EXPECT_EQ(list->topLevelItem(1)->text(0), "WAN Connections");
  EXPECT_TRUE(list->topLevelItem(0)->isExpanded());
  EXPECT_TRUE(list->topLevelItem(1)->isExpanded());
  for (char const* button : {"connectButton", "removeButton", "addButton"})
    EXPECT_FALSE(page.findChild<QPushButton*>(button)->icon().isNull()) << button;
  auto* menu = page.findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  QStringList entries;
  // Bold is noted for each entry, so a second bold entry would fail as well as a missing one, and
  // the separator's place is compared too.
  for (QAction* a : menu->actions()) entries << (a->isSeparator() ? "-" : a->text() + (a->font().bold() ? " (bold)" : ""));
  EXPECT_EQ(entries, QStringList({"Add Assistant Connection", "Remove Assistant Connection", "-",
                                  "Connect/Disconnect (bold)"}));
}

TEST_F(ConnectionFormsTest, AddForwarderConnectionDialogForm) {
  // Gives the federations view a directory made for this test. It is declared first and therefore
  // destroyed last, after the dialog and the view that was given its path.
  QorTest::TempDir home("forwarder-form");
  DtFederationsViewDialog federationsView(QORRti::DtFilename(home.path().c_str()));
  DtAddForwarderConnDialog dialog(&federationsView, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
  // textOf joins all entries of a box, so this row shows that the placeholder is the only entry
  // when no connection is known.
  expectForm(dialog, {
                         {"AddForwarderConnectionDialog", "DtAddForwarderConnDialog", "Add Forwarder Connection",
                          nullptr, Plain},
                         {"verticalLayout", "QVBoxLayout", nullptr, nullptr, Plain},
                         {"connectionNameHBoxlLayout", "QHBoxLayout", nullptr, nullptr, Plain},
                         {"connNameLabel", "QLabel", "Connection Name:", "", Plain},
                         {"connNameComboBox", "QComboBox", "No known connections available", "", Plain},
                         {"connectionSeparatorHorizontalLayout", "QHBoxLayout", nullptr, nullptr, Plain},
                         {"label", "QLabel", "Connection Information", "", Plain},
                         {"line", "QFrame", nullptr, "", Plain},
                         {"connectionInfoGridLayout", "QGridLayout", nullptr, nullptr, Plain},
                         {"okHBoxLayout", "QHBoxLayout", nullptr, nullptr, Plain},
                         {"buttonBox", "QDialogButtonBox", nullptr, "", Plain},
                     });
  EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
  auto* names = dialog.findChild<QComboBox*>("connNameComboBox");
  EXPECT_FALSE(names->isEditable());
  EXPECT_EQ(names->insertPolicy(), QComboBox::InsertAlphabetically);
  EXPECT_EQ(dialog.findChild<QDialogButtonBox*>("buttonBox")->standardButtons(),
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  auto* grid = dialog.findChild<QGridLayout*>("connectionInfoGridLayout");
  // itemAtPosition gives null for an empty cell, so the item is checked before its widget is
  // taken.
  ASSERT_NE(grid->itemAtPosition(1, 0), nullptr);
  // The view is reached through its place in the grid. The cast gives null if that cell holds
  // another kind of widget.
  auto* view = qobject_cast<QTreeView*>(grid->itemAtPosition(1, 0)->widget());
  ASSERT_NE(view, nullptr) << "the attribute view stands in row 1";
  // Both cells return the same widget only if the view covers columns 0 and 1.
  EXPECT_EQ(grid->itemAtPosition(1, 1)->widget(), view) << "it spans both columns";
  EXPECT_TRUE(view->alternatingRowColors());
  // AlternateBase is the colour painted on every other row, and it takes effect only with the
  // alternating colours checked above.
  EXPECT_EQ(view->palette().color(QPalette::AlternateBase), QColor(240, 240, 250));
  // The titles come from the model and not from a header item, since this is a QTreeView and not a
  // QTreeWidget.
  EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), "Attribute");
  EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), "Value");
}

TEST_F(ConnectionFormsTest, ForeignAssistantConnectionsDialogForm) {
  QorTest::TempDir home("foreign-form");
  // The dialog gets a real view here, where connectionFormRowsTest.cpp passes nullptr. The start
  // state expected of the buttons is the same in both.
  DtFederationsViewDialog federationsView(QORRti::DtFilename(home.path().c_str()));
  DtForeignAssistantConnectionsDialog dialog(&federationsView, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
  expectForm(dialog, {
                         {"ForeignAssistantConnections", "DtForeignAssistantConnectionsDialog",
                          "WAN Assistant Connections", nullptr, Plain},
                         {"gridLayout", "QGridLayout", nullptr, nullptr, Plain},
                         {"foreignAssistantsListWidget", "QListWidget", nullptr, "", Plain},
                         {"horizontalLayout", "QHBoxLayout", nullptr, nullptr, Plain},
                         {"connectButton", "QPushButton", "Connect", "", Disabled},
                         {"disconnectButton", "QPushButton", "Disconnect", "", Disabled},
                         {"addButton", "QPushButton", "Add", "", Plain},
                         {"removeButton", "QPushButton", "Remove", "", Disabled},
                         {"closeButton", "QPushButton", "Close", "", Plain},
                     });
  EXPECT_EQ(dialog.windowModality(), Qt::NonModal);
  auto* row = dialog.findChild<QHBoxLayout*>("horizontalLayout");
  QStringList order;
  // An item without a widget is written as "~", so the spacer's place at the front is part of the
  // compared order, and a further spacer between the buttons would fail.
  for (int i = 0; i < row->count(); ++i) order << (row->itemAt(i)->widget() ? row->itemAt(i)->widget()->objectName() : "~");
  EXPECT_EQ(order, QStringList({"~", "connectButton", "disconnectButton", "addButton", "removeButton", "closeButton"}));
}
