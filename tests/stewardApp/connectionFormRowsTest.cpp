// The connection dialogs' forms as built: every widget a form holds, by object name, with its kind, its text, its
// tool tip and the state it starts in, before the owner has touched it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QIntValidator>
#include <QFormLayout>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "addDorazadConnectionDialog.h"
#include "addForwarderConnectionDialog.h"
#include "assistantConnectionWidget.h"
#include "advancedForwarderOptionsWidget.h"
#include "connectionFixture.h"
#include "foreignAssistantConnectionsDialog.h"
#include "lrcConnQueryWidget.h"
#include "remoteAssistantWidget.h"

using namespace QorTest;

namespace {

// One widget of a form. `text` and `toolTip` are compared only when given; `checked` only for buttons that can be.
struct FormRow {
  // Handed to findChild as the object name, so it has to match the name set in the form exactly.
  // It also labels the row in failure messages.
  char const* name;
  char const* kind;  // the Qt class the widget is, or derives from
  // nullptr leaves the text unchecked, while "" demands an empty one, as for the edit, remove and
  // add buttons that show an icon instead.
  char const* text = nullptr;
  char const* toolTip = nullptr;
  // Compared in every row, so a row that says nothing about it still asserts that the widget
  // starts enabled.
  bool enabled = true;
  // 0 expects an unchecked button and 1 a checked one. Any negative value skips the check.
  int checked = -1;  // -1: not checkable
};

// The first cast that succeeds decides what counts as text. For a combo box that is the current
// entry or the typed text, not the whole list. Other kinds, such as a frame or a tree, give an
// empty string, so their rows leave the text out.
QString textOf(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* box = qobject_cast<QComboBox*>(widget)) return box->currentText();
  return QString();
}

// Returns void because the ASSERT macros need that. A fatal failure leaves this helper only: the
// remaining rows are skipped, but the calling test goes on with its own checks.
void expectRows(QWidget& form, std::vector<FormRow> const& rows) {
  for (FormRow const& row : rows) {
    SCOPED_TRACE(row.name);
    // findChild searches all levels below the form but not the form itself, so the tests check a
    // dialog's own name, title and modality separately.
    auto* widget = form.findChild<QWidget*>(row.name);
    ASSERT_NE(widget, nullptr) << "no widget of that name";
    // inherits accepts the named class or anything derived from it, so a subclass of QLabel still
    // passes as "QLabel". The message prints the real class when the check fails.
    EXPECT_TRUE(widget->inherits(row.kind)) << widget->metaObject()->className() << " is no " << row.kind;
    if (row.text) {
      EXPECT_EQ(textOf(widget).toStdString(), row.text);
    }
    if (row.toolTip) {
      EXPECT_EQ(widget->toolTip().toStdString(), row.toolTip);
    }
    // isEnabledTo looks at the widget and its parents up to the form, but not at the form's own
    // state. A disabled group inside the form would therefore count, a disabled form would not.
    EXPECT_EQ(widget->isEnabledTo(&form), row.enabled);
    if (row.checked >= 0) {
      auto* button = qobject_cast<QAbstractButton*>(widget);
      // A row that gives a checked state for something that is no button fails here instead of
      // dereferencing null below.
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->isChecked(), row.checked == 1);
    }
  }
}

// Fixes the local addresses as FixedHost does and adds a query widget for dialogs that need an
// owner. GoogleTest builds a new fixture object for each test, so nothing a test does to the owner
// reaches the next one.
class ConnectionFormRows : public FixedHost {
 protected:
  void SetUp() override {
    // The base must run first: it saves the real address set and puts the fixed one in place.
    // Without it, TearDown would write back a saved set that was never filled.
    FixedHost::SetUp();
    // Building the info also sets the static assistant id to 6003, so the owner knows one
    // assistant, which is this host at 127.0.0.1.
    owner.addKnownAssistant(thisAssistant());
  }
  // Being a member, it outlives any dialog a test creates as a local variable and hands its
  // address to.
  DtAssistantLrcConnQueryWidget owner;
};

// The address label and field are expected disabled while the check box above them is unchecked,
// so the form has to start with these three in agreement.
TEST_F(ConnectionFormRows, AdvancedForwarderOptions) {
  DtAssistantAdvancedForwarderOptionsWidget options;
  expectRows(options,
             {{"label", "QLabel", "Advanced Forwarder Options"},
              {"line", "QFrame"},
              {"forwarderPortLabel", "QLabel", "Forwarder Port:"},
              {"distributedForwarderPort", "QSpinBox"},
              {"ExplanationLabel", "QLabel",
               "Forwarder Networks can be established at runtime by specifying\nother connections and merging their "
               "known connections. "},
              {"SpecifyAdditionalConnectionCheckBox", "QCheckBox", "Specify Additional Forwarder Connection", nullptr,
               true, 0},
              {"AddressOfOtherForwarderLabel", "QLabel", "Address:", nullptr, false},
              {"AddressOfOtherForwarderLineEdit", "QLineEdit", "", nullptr, false}});
  auto* port = options.findChild<QSpinBox*>("distributedForwarderPort");
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->minimum(), 0);
  // Ports are 16-bit numbers, so 65535 is the largest one.
  EXPECT_EQ(port->maximum(), 65535);
  EXPECT_EQ(port->singleStep(), 1);
  // A spin box clamps its value to its range, and Qt's default maximum is 99. A form that set 5000
  // before widening the range would start at 99 and fail here.
  EXPECT_EQ(port->value(), 5000);
  EXPECT_EQ(port->buttonSymbols(), QAbstractSpinBox::NoButtons);
  EXPECT_TRUE(port->hasFrame());
  // Without a validator the line edit does not filter what is typed by its form, unlike the port
  // field of the assistant connection dialog below.
  EXPECT_EQ(options.findChild<QLineEdit*>("AddressOfOtherForwarderLineEdit")->validator(), nullptr);
  auto* line = options.findChild<QFrame*>("line");
  EXPECT_EQ(line->frameShape(), QFrame::HLine);
  EXPECT_EQ(line->frameShadow(), QFrame::Sunken);
}

TEST_F(ConnectionFormRows, AddDorazadConnectionDialog) {
  DtAssistantAddDorazadConnDialog dialog(&owner, Qt::Dialog);
  // Shared by the label and its field, since both are expected to show the same tip.
  char const* const udpDestination = "Broadcast or multicast address for UDP connection (best effort transport)";
  // The input fields pass nullptr as their text, so what they are filled with at start is left
  // open here and only kind, tip and enabled state are compared. The two radio buttons are given
  // as 1 and 0: IPv4 is the starting choice.
  expectRows(
      dialog,
      {{"connNameLabel", "QLabel", "Connection Name:", "Unique name for connection configuration"},
       {"connNameLineEdit", "QLineEdit", nullptr, "Unique name for connection configuration"},
       {"hostHeaderLabel", "QLabel", "Host Name:",
        "Host name or IP address of the computer whose information is used to initialize this connection."},
       {"hostName", "QComboBox", nullptr,
        "Host name or IP address of the computer whose information is used to initialize this connection."},
       {"tcpServerAddrLabel", "QLabel", "TCP Address:", "IP address for TCP connection (reliable transport)"},
       {"tcpServerAddrComboBox", "QComboBox", nullptr, "IP address for TCP connection (reliable transport)"},
       {"tcpPortLabel", "QLabel", "TCP Port:", "Port for TCP connection (reliable transport)"},
       {"tcpPortLineEdit", "QLineEdit", nullptr, "Port for TCP connection (reliable transport)"},
       {"udpIpLabel", "QLabel", "UDP Destination Address:", udpDestination},
       {"udpAddrLineEdit", "QLineEdit", nullptr, udpDestination},
       {"udpPortLabel", "QLabel", "UDP Port:", "Port for UDP connection (best effort transport)."},
       {"udpPortLineEdit", "QLineEdit", nullptr, "Port for UDP connection (best effort transport)."},
       {"udpInterfaceLabel", "QLabel", "UDP Interface Address:",
        "Local interface address for UDP connection (best effort transport)."},
       {"udpInterfaceComboBox", "QComboBox", nullptr,
        "Local interface address for UDP connection (best effort transport)."},
       {"line", "QFrame"},
       {"useIPv4RadioButton", "QRadioButton", "Use IPv4", "Use IPv4 address format", true, 1},
       {"useIPv6RadioButton", "QRadioButton", "Use IPv6", "Use IPv6 address format", true, 0},
       {"advancedButton", "QPushButton", "Advanced"},
       {"buttonBox", "QDialogButtonBox"}});
  // Editable, so that an address or host that is not in the list can be typed in.
  for (char const* box : {"hostName", "tcpServerAddrComboBox", "udpInterfaceComboBox"})
    EXPECT_TRUE(dialog.findChild<QComboBox*>(box)->isEditable()) << box;
  auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
  // The flags are compared as a whole, so a third standard button would fail as surely as a
  // missing one.
  EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons->orientation(), Qt::Horizontal);
  // Searched by class alone, since the rows above do not list this embedded widget by name.
  auto* options = dialog.findChild<DtAssistantAdvancedForwarderOptionsWidget*>();
  ASSERT_NE(options, nullptr);
  // isHidden is used because isVisible would be false for every widget of a dialog that has not
  // been shown. isHidden tells a child that was hidden on purpose from one merely waiting for its
  // window.
  EXPECT_TRUE(options->isHidden()) << "the advanced options start hidden";
}

// Built with nullptr in place of a federations view. The combo box must then still show its
// placeholder text instead of standing empty.
TEST_F(ConnectionFormRows, AddForwarderConnectionDialog) {
  DtAddForwarderConnDialog dialog(nullptr, Qt::Dialog);
  EXPECT_EQ(dialog.objectName(), "AddForwarderConnectionDialog");
  EXPECT_EQ(dialog.windowTitle(), "Add Forwarder Connection");
  // Window modality blocks the parent window and its ancestors, not the other windows of the
  // application.
  EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
  expectRows(dialog, {{"connNameLabel", "QLabel", "Connection Name:"},
                      {"connNameComboBox", "QComboBox", "No known connections available"},
                      {"label", "QLabel", "Connection Information"},
                      {"line", "QFrame"},
                      {"buttonBox", "QDialogButtonBox"}});
  auto* names = dialog.findChild<QComboBox*>("connNameComboBox");
  EXPECT_FALSE(names->isEditable());
  EXPECT_EQ(names->insertPolicy(), QComboBox::InsertAlphabetically);
  EXPECT_EQ(dialog.findChild<QDialogButtonBox*>("buttonBox")->standardButtons(),
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

// Connect, Disconnect and Remove are expected disabled at start, while Add and Close can be used
// at once.
TEST_F(ConnectionFormRows, ForeignAssistantConnectionsDialog) {
  DtForeignAssistantConnectionsDialog dialog(nullptr, Qt::Dialog);
  EXPECT_EQ(dialog.objectName(), "ForeignAssistantConnections");
  EXPECT_EQ(dialog.windowTitle(), "WAN Assistant Connections");
  EXPECT_EQ(dialog.windowModality(), Qt::NonModal);
  expectRows(dialog, {{"foreignAssistantsListWidget", "QListWidget"},
                      {"connectButton", "QPushButton", "Connect", nullptr, false},
                      {"disconnectButton", "QPushButton", "Disconnect", nullptr, false},
                      {"addButton", "QPushButton", "Add"},
                      {"removeButton", "QPushButton", "Remove", nullptr, false},
                      {"closeButton", "QPushButton", "Close"}});
  // The button row in its order, after the spacer.
  std::vector<std::string> order;
  // A layout is a QObject but no QWidget, so expectRows could not find it and it is looked up here
  // by its own type.
  auto* row = dialog.findChild<QLayout*>("horizontalLayout");
  ASSERT_NE(row, nullptr);
  // The items of a layout include spacers, for which widget() is null. They are passed over, so
  // the list holds button names only.
  for (int i = 0; i < row->count(); ++i)
    if (QWidget* w = row->itemAt(i)->widget()) order.push_back(w->objectName().toStdString());
  // The extra parentheses keep the preprocessor from splitting the braced list into several macro
  // arguments at its commas.
  EXPECT_EQ(order, (std::vector<std::string>{"connectButton", "disconnectButton", "addButton", "removeButton",
                                             "closeButton"}));
  // The names collected above cannot show where the spacer stands, so index 0 is checked
  // separately. spacerItem() is null for an item that holds a widget.
  EXPECT_NE(row->itemAt(0)->spacerItem(), nullptr) << "the spacer comes first";
}

TEST_F(ConnectionFormRows, NewAssistantConnectionDialog) {
  DtAssistantConnectionWidget dialog(nullptr, Qt::WindowFlags());
  EXPECT_EQ(dialog.objectName(), "NewAssistantConnectionDialog");
  EXPECT_EQ(dialog.windowTitle(), "Assistant Connection");
  EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
  // For formLayoutWidget the kind "QWidget" is true of any widget, so that row mainly proves that
  // the container exists and is enabled.
  expectRows(dialog, {{"formLayoutWidget", "QWidget"},
                      {"ipAddressLabel", "QLabel", "IP Address"},
                      {"ipAddressLineEdit", "QLineEdit", ""},
                      {"protocolLabel", "QLabel", "Protocol"},
                      {"protocolComboBox", "QComboBox"},
                      {"portLabel", "QLabel", "Port"},
                      {"portLineEdit", "QLineEdit"},
                      {"buttonBox", "QDialogButtonBox"}});
  auto* protocol = dialog.findChild<QComboBox*>("protocolComboBox");
  // Exactly two entries. The order is then pinned by index, so swapping UDP and TCP fails.
  ASSERT_EQ(protocol->count(), 2);
  EXPECT_EQ(protocol->itemText(0), "UDP");
  EXPECT_EQ(protocol->itemText(1), "TCP");
  // Each label sits beside its field, in the rows' order.
  auto* form = dialog.findChild<QFormLayout*>("formLayout");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->contentsMargins(), QMargins(0, 0, 0, 0));
  char const* const rows[][2] = {
      {"ipAddressLabel", "ipAddressLineEdit"}, {"protocolLabel", "protocolComboBox"}, {"portLabel", "portLineEdit"}};
  // r is the form row: for r = 1 the label cell must hold protocolLabel and the field cell
  // protocolComboBox.
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(rows[r][1]);
    // itemAt gives null for an empty cell, and both items are dereferenced below.
    ASSERT_NE(form->itemAt(r, QFormLayout::LabelRole), nullptr);
    ASSERT_NE(form->itemAt(r, QFormLayout::FieldRole), nullptr);
    EXPECT_EQ(form->itemAt(r, QFormLayout::LabelRole)->widget()->objectName(), rows[r][0]);
    EXPECT_EQ(form->itemAt(r, QFormLayout::FieldRole)->widget()->objectName(), rows[r][1]);
  }
  auto* port = dialog.findChild<QLineEdit*>("portLineEdit");
  auto const* range = qobject_cast<QIntValidator const*>(port->validator());
  // The cast gives null both when the field has no validator and when it has one of another class,
  // so this one check covers the two cases.
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->bottom(), 0);
  EXPECT_EQ(range->top(), 65535);
}

// The query widget's form, as the LRC widget builds it: texts, tool tips and the states the base form starts in.
TEST_F(ConnectionFormRows, ConnectionQueryWidget) {
  // A fresh widget instead of the fixture's owner, which SetUp has already given an assistant. The
  // states seen here are those of construction alone.
  DtAssistantLrcConnQueryWidget widget;
  char const* const tcp = "Local interface used to make TCP connection";
  char const* const udp = "Local interface used to make UDP connection";
  // alwaysPromptRadioButton is expected checked although it is hidden, as the loop below verifies.
  // expectRows does not look at visibility, so the two facts are tested apart.
  expectRows(
      widget,
      {{"infoLabel", "QLabel"},
       {"spaceLabel", "QLabel"},
       {"alwaysPromptRadioButton", "QRadioButton", "Always prompt for connection when a federate or dorazad starts",
        nullptr, true, 1},
       {"selectConnRadioButton", "QRadioButton", "Always try to use the connection selected below", nullptr, true, 0},
       {"label", "QLabel", "RTI Connections"},
       {"line", "QFrame"},
       {"connectionTree", "QTreeWidget"},
       {"forceFullComplianceCheckBox", "QCheckBox", "Force Full Compliance",
        "Federate and dorazad configurations will be forced into full compliance with the HLA standard", true, 0},
       {"ridLabel", "QLabel", "RTI Settings:", "The RTI Settings Configuration to use when connecting."},
       {"ridComboBox", "QComboBox"},
       {"startDorazadButton", "QPushButton", "Start dorazad", "Start an dorazad with the selected parameters"},
       {"editButton", "QPushButton", "", "Edit the selected connection"},
       {"removeButton", "QPushButton", "", "Remove the selected connection"},
       {"addButton", "QPushButton", "", "Add a new connection"},
       {"alwaysUseConnCheckBox", "QCheckBox", "Always try to use this connection",
        "The selected connection will be used next time you run a federate without any prompting.", true, 1},
       {"tcpIntrfLabel", "QLabel", "Local TCP Interface", tcp},
       {"tcpIntrfComboBox", "QComboBox", nullptr, tcp},
       {"udpIntrfLabel", "QLabel", "Local UDP Interface", udp},
       {"udpIntrfComboBox", "QComboBox", nullptr, udp}});
  for (char const* hidden : {"alwaysPromptRadioButton", "selectConnRadioButton"})
    EXPECT_TRUE(widget.findChild<QWidget*>(hidden)->isHidden()) << hidden;
  for (char const* icon : {"editButton", "removeButton", "addButton"})
    EXPECT_FALSE(widget.findChild<QPushButton*>(icon)->icon().isNull()) << icon;
  auto* tree = widget.findChild<QTreeWidget*>("connectionTree");
  // Stops the test before the header texts are read if the number of columns differs.
  ASSERT_EQ(tree->columnCount(), 3);
  QTreeWidgetItem* header = tree->headerItem();
  EXPECT_EQ(header->text(0), "Connection");
  EXPECT_EQ(header->text(1), "Status");
  EXPECT_EQ(header->text(2), "Sort");
  // Columns 1 and 2 exist and have titles but are not displayed, so code that works with column
  // numbers still has to count them.
  EXPECT_TRUE(tree->isColumnHidden(1));
  EXPECT_TRUE(tree->isColumnHidden(2));
  // With this policy the tree emits customContextMenuRequested instead of opening a menu itself,
  // which leaves it to the widget to show its own.
  EXPECT_EQ(tree->contextMenuPolicy(), Qt::CustomContextMenu);
  EXPECT_EQ(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
  auto* info = widget.findChild<QLabel*>("infoLabel");
  EXPECT_TRUE(info->wordWrap());
}

TEST_F(ConnectionFormRows, RemoteAssistantsPage) {
  DtRemoteAssistantWidget page;
  expectRows(page, {{"assistantList", "QTreeWidget"},
                    {"connectButton", "QPushButton", "", "Connection/Disconnect Assistant", false},
                    {"removeButton", "QPushButton", "", "Remove Assistant Connection", false},
                    {"addButton", "QPushButton", "", "Add Assistant Connection"}});
  // From here on the tree comes from the page's accessor, while the row above found one by object
  // name.
  QTreeWidget* list = page.assistantList();
  ASSERT_EQ(list->columnCount(), 2);
  EXPECT_EQ(list->headerItem()->text(0), "Assistant Connections");
  EXPECT_EQ(list->headerItem()->text(1), "Status");
  EXPECT_EQ(list->header()->sectionResizeMode(0), QHeaderView::Stretch);
  // QTreeView headers stretch their last section by default. Were that left on, the Status column
  // would also take up spare width beside the stretched first column.
  EXPECT_FALSE(list->header()->stretchLastSection());
  // The two group items are there before any assistant has been added, so code that adds entries
  // can rely on them.
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->topLevelItem(0)->text(0), "LAN Connections");
  EXPECT_EQ(list->topLevelItem(1)->text(0), "WAN Connections");
  EXPECT_TRUE(list->topLevelItem(0)->isExpanded());
  EXPECT_TRUE(list->topLevelItem(1)->isExpanded());

  std::vector<std::string> menu;
  // A separator is an action too. It is written as "-" so that its place in the order is compared
  // along with the texts.
  for (QAction* a : page.contextMenu()->actions()) menu.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  EXPECT_EQ(menu, (std::vector<std::string>{"Add Assistant Connection", "Remove Assistant Connection", "-",
                                            "Connect/Disconnect"}));
  // Relies on the order checked above: the last action is "Connect/Disconnect", shown in bold.
  EXPECT_TRUE(page.contextMenu()->actions().back()->font().bold());
}

}  // namespace
