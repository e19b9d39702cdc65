// The FOM statistics window with a real federation in a private network namespace: a real dorazad and its
// hubrelay, federate processes written to the 1516-2010 API that join a FOM of three modules, this process as their
// assistant. The window shows the FOM the federate joined with (every module's classes, inherited attributes, the
// initial state from the LRC's first report), and its publication and subscription change live as the federate
// changes them; a FOM of 5,000 classes arrives whole, and so does one whose names and attributes exceed what one
// report message carries.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QStandardItemModel>
#include <QTreeView>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fomStatsDialog.h"
#include "fomTreeAndTableWidget.h"
#include "fomViewMgr.h"
#include "localDorazad.h"
#include "privateNetns.h"
#include "programRun.h"
#include "statsAssistant.h"
#include "tempDir.h"

namespace {

using QorTest::ProgramRun;
using QorTest::TempDir;
using Dialog = DtFomStatisticsDialog;

constexpr int thePort = 6362;
char const* const theDisplay = ":62";

std::string module(std::string const& objects, std::string const& interactions) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\n"
         "<modelIdentification><name>Extra</name><type>FOM</type><version>1.0</version></modelIdentification>\n"
         "<objects><objectClass><name>HLAobjectRoot</name>" +
         objects + "</objectClass></objects>\n<interactions><interactionClass><name>HLAinteractionRoot</name>" +
         interactions + "</interactionClass></interactions>\n</objectModel>\n";
}

std::string objectClass(std::string const& name, std::string const& attribute, std::string const& inner = "") {
  return "<objectClass><name>" + name + "</name><sharing>PublishSubscribe</sharing><attribute><name>" + attribute +
         "</name><dataType>HLAinteger32BE</dataType><transportation>HLAbestEffort</transportation>"
         "<order>Receive</order></attribute>" +
         inner + "</objectClass>";
}

// The name item of the class whose row starts with the name, anywhere in the tree; null when there is none.
QStandardItem* find(QStandardItem* under, QString const& name) {
  for (int r = 0; r < under->rowCount(); ++r) {
    QStandardItem* child = under->child(r, 0);
    if (child->text().startsWith(name + " [")) return child;
    if (QStandardItem* deeper = find(child, name)) return deeper;
  }
  return nullptr;
}
QStandardItem* find(Dialog& d, Dialog::Side s, QString const& name) {
  return find(d.treeModel(s)->invisibleRootItem(), name);
}
QVariant mark(Dialog& d, Dialog::Side s, QString const& name, int column) {
  QStandardItem* item = find(d, s, name);
  if (!item) return QVariant();
  QStandardItem* parent = item->parent() ? item->parent() : d.treeModel(s)->invisibleRootItem();
  return parent->child(item->row(), column)->data(Qt::UserRole);
}
int count(QStandardItem* under) {
  int n = under->rowCount();
  for (int r = 0; r < under->rowCount(); ++r) n += count(under->child(r, 0));
  return n;
}
// The cells of the chosen class's row of the attribute table whose name is given, joined by "|".
std::string attributeRow(Dialog& d, QString const& attribute) {
  QStandardItemModel* m = d.tableModel(Dialog::ObjectSide);
  for (int r = 0; r < m->rowCount(); ++r) {
    if (m->item(r, 1)->text() != attribute) continue;
    std::string row;
    for (int c = 0; c < m->columnCount(); ++c) {
      QStandardItem* item = m->item(r, c);
      QString text = item->data(Qt::UserRole).isValid() ? (item->data(Qt::UserRole).toBool() ? "on" : "off")
                                                        : item->data(Qt::DisplayRole).toString();
      row += (c ? "|" : "") + text.toStdString();
    }
    return row;
  }
  return "none";
}
// The handle in a tree item's text "name [handle]".
unsigned int handleOf(QStandardItem* item) {
  QString const text = item->text();
  return text.mid(text.lastIndexOf(" [") + 2).chopped(1).toUInt();
}
void choose(Dialog& d, QStandardItem* item) {
  QTreeView* tree = d.sideWidget(Dialog::ObjectSide)->treeView();
  tree->selectionModel()->select(item->index(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  d.processObjectSelection(item->index());
}

// A model of thousands of classes or attributes takes a dorazad built with the sanitizers on a loaded host more than
// the example's 10 s to read (the creator's wait, 2 x RTI_responseInterval, which the dorazad keeps too).
std::string const theLargeModelWait = "(setqb RTI_responseInterval 30.0)\n";

struct Federation {
  explicit Federation(char const* name, std::string const& extra = std::string()) : home(name) {
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    ::unsetenv("RTI_ASSISTANT_CLIENT_PORT");
    ::setenv("RTI_ASSISTANT_PORT", std::to_string(thePort).c_str(), 1);
    ::setenv("DISPLAY", theDisplay, 1);
    assistant = std::make_unique<QorTest::StatsAssistant>(home.path(), thePort);
    rid = QorTest::loopbackDorazadRid(home, extra);
    env = {{"RTI_ASSISTANT_DISABLE", std::nullopt},         {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
           {"RTI_ASSISTANT_PORT", std::to_string(thePort)}, {"DISPLAY", theDisplay},
           {"RTI_PID_PATH", home.file("hubrelay.pid")},     {"RTI_CONFIG", home.path()}};
  }
  ~Federation() {
    if (dorazad) dorazad->end(SIGINT);
    QorTest::endRelay(home.file("hubrelay.pid"));
  }
  void startDorazad() {
    dorazad =
        std::make_unique<ProgramRun>("dorazad", std::vector<std::string>{"-R", rid}, env, std::function<void()>{}, 120);
    // The federates start once the dorazad is connected to its hubrelay (else their create may go unanswered).
    assistant->pumpUntil(60, [&] { return assistant->dorazadLinked(); });
  }
  std::unique_ptr<ProgramRun> federate(char const* name, std::string const& modules, char const* timeout = "60") {
    std::vector<std::string> args{"--federation", "FomSeen", "--rid",     rid,    "--timeout",      timeout,
                                  "--name",       name,      "--updates", "3",    "--interactions", "2",
                                  "--period",     "0.1",     "--hold",    hold(), "--change",       change(),
                                  "--retransport", retransport()};
    if (!modules.empty()) args.insert(args.end(), {"--modules", modules});
    return std::make_unique<ProgramRun>("stats-federate", args, env, std::function<void()>{}, 120);
  }
  std::string hold() const { return home.path() + "/hold"; }
  std::string change() const { return home.path() + "/change"; }
  std::string retransport() const { return home.path() + "/retransport"; }

  TempDir home;
  std::unique_ptr<QorTest::StatsAssistant> assistant;
  std::string rid;
  ProgramRun::Environment env;
  std::unique_ptr<ProgramRun> dorazad;
};

// A federate started alone on the modules and, once it joined, the FOM window on it; none when it did not join.
QPointer<Dialog> watchAlone(Federation& f, std::string const& modules, char const* timeout, int joinSeconds,
                            std::unique_ptr<ProgramRun>& watched) {
  QorTest::StatsAssistant& a = *f.assistant;
  f.startDorazad();
  watched = f.federate("Watched", modules, timeout);
  if (!a.pumpUntil(joinSeconds, [&] { return a.joined.count("Watched") > 0; })) return nullptr;
  auto const joined = a.joined.at("Watched");
  a.fomViews->showFomDialog(joined.conn, joined.federation, joined.handle);
  return a.fomViews->dialogFor(joined.conn, joined.federation, joined.handle);
}

TEST(FomStatistics, TheWindowShowsTheFomOfThreeModulesAndItsStateLive) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Federation f("fom-stats");
    ASSERT_TRUE(f.assistant->started);
    QorTest::StatsAssistant& a = *f.assistant;
    a.fomViews->lrcNetStatsUpdateIntervalUpdated(1);
    std::string const trucks =
        f.home.file("trucks.xml",
                    module("<objectClass><name>Vehicle</name>" + objectClass("Truck", "load") + "</objectClass>", ""));
    std::string const weather = f.home.file(
        "weather.xml",
        module(objectClass("Weather", "wind"),
               "<interactionClass><name>Alert</name><sharing>PublishSubscribe</sharing><transportation>HLAreliable"
               "</transportation><order>Receive</order><parameter><name>level</name><dataType>HLAinteger32BE"
               "</dataType></parameter></interactionClass>"));
    f.startDorazad();
    std::unique_ptr<ProgramRun> watched = f.federate("Watched", trucks + "," + weather);
    ASSERT_TRUE(a.pumpUntil(40, [&] { return a.joined.count("Watched") > 0; }))
        << watched->output() << watched->errors();
    auto const joined = a.joined.at("Watched");
    std::unique_ptr<ProgramRun> partner = f.federate("Partner", "");

    a.fomViews->showFomDialog(joined.conn, joined.federation, joined.handle);
    QPointer<Dialog> d = a.fomViews->dialogFor(joined.conn, joined.federation, joined.handle);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "RTIscope: Federate FOM");
    // The tree, the names and the initial state come with the LRC's first report.
    ASSERT_TRUE(a.pumpUntil(40,
                            [&] {
                              return find(*d, Dialog::ObjectSide, "Truck") &&
                                     find(*d, Dialog::InteractionSide, "Alert") &&
                                     mark(*d, Dialog::ObjectSide, "Vehicle", 2).isValid() &&
                                     mark(*d, Dialog::InteractionSide, "Event", 1).isValid();
                            }))
        << watched->output() << watched->errors() << f.dorazad->errors();
    EXPECT_TRUE(find(*d, Dialog::ObjectSide, "Weather")) << "the third module's class";
    EXPECT_TRUE(find(*d, Dialog::InteractionSide, "Event")) << "the federate's own module's class";
    QStandardItem* truck = find(*d, Dialog::ObjectSide, "Truck");
    EXPECT_STREQ(d->getFullObjectName(truck, false).c_str(), "HLAobjectRoot.Vehicle.Truck");
    EXPECT_EQ(mark(*d, Dialog::ObjectSide, "Vehicle", 1), QVariant(true)) << "the lane is published";
    EXPECT_EQ(mark(*d, Dialog::ObjectSide, "Vehicle", 2), QVariant(true)) << "and subscribed";
    EXPECT_EQ(mark(*d, Dialog::ObjectSide, "Weather", 1), QVariant(false));
    EXPECT_EQ(mark(*d, Dialog::InteractionSide, "Event", 1), QVariant(true));
    EXPECT_EQ(mark(*d, Dialog::InteractionSide, "Alert", 1), QVariant(false));
    // The truck inherits the vehicle's attributes, the merged module's lane among them, and adds its load.
    choose(*d, truck);
    EXPECT_NE(attributeRow(*d, "load"), "none");
    EXPECT_NE(attributeRow(*d, "lane"), "none");
    QStandardItem* vehicle = find(*d, Dialog::ObjectSide, "Vehicle");
    choose(*d, vehicle);
    std::string const lane = attributeRow(*d, "lane");
    EXPECT_NE(lane.find("|on|on|Reliable|Receive"), std::string::npos) << lane;
    EXPECT_NE(attributeRow(*d, "position").find("|off|off|Reliable|Timestamp"), std::string::npos)
        << attributeRow(*d, "position");
    // This assistant's cache holds what it showed, for other assistants that ask.
    ASSERT_NE(a.fomViews->cachedObjects(static_cast<unsigned>(joined.lrcId)), nullptr);
    EXPECT_FALSE(a.fomViews->cachedObjects(static_cast<unsigned>(joined.lrcId))->handles.empty());

    // The federate sends Event best effort and in receive order: the window follows at the next report.
    QStandardItem* event = find(*d, Dialog::InteractionSide, "Event");
    ASSERT_TRUE(event);
    unsigned int const eventClass = handleOf(event);
    auto eventState = [&] {
      for (auto const& p : d->parameterTransports()) {
        if (p.first.first != eventClass) continue;
        auto const order = d->parameterOrders().find(p.first);
        return std::string(p.second == QORRti::DtBestEffort ? "best effort" : "reliable") + "," +
               (order == d->parameterOrders().end()       ? "none"
                : order->second == QORRti::DtReceive     ? "receive"
                                                          : "timestamp");
      }
      return std::string("none");
    };
    EXPECT_EQ(eventState(), "reliable,timestamp") << "as the FOM gives it";
    ASSERT_TRUE(a.pumpUntil(40, [&] { return watched->output().find("sent 3 updates") != std::string::npos; }))
        << watched->output();
    // A transport or order change is no declaration change: the window learns it with the class's next report.
    QorTest::TempDir::writeFile(f.retransport(), "1");
    ASSERT_TRUE(a.pumpUntil(20, [&] { return watched->output().find("transport and order") != std::string::npos; }))
        << watched->output();

    // The federate stops subscribing the vehicle and publishing Event: the window follows at the next report,
    // Event's new transport and order with it.
    QorTest::TempDir::writeFile(f.change(), "1");
    ASSERT_TRUE(a.pumpUntil(20, [&] { return watched->output().find("changed its publication") != std::string::npos; }))
        << watched->output();
    ASSERT_TRUE(a.pumpUntil(20, [&] {
      return mark(*d, Dialog::ObjectSide, "Vehicle", 2) == QVariant(false) &&
             mark(*d, Dialog::InteractionSide, "Event", 1) == QVariant(false);
    })) << watched->output();
    EXPECT_EQ(eventState(), "best effort,receive") << watched->output();
    EXPECT_EQ(mark(*d, Dialog::ObjectSide, "Vehicle", 1), QVariant(true)) << "still published";
    EXPECT_NE(attributeRow(*d, "lane").find("|on|off|"), std::string::npos) << "the chosen class's table rebuilt";

    // Closing: the trees empty, the observation stops, the window goes after its close event.
    d->close();
    EXPECT_TRUE(d) << "never deleted inside its own close event";
    EXPECT_EQ(d->treeModel(Dialog::ObjectSide)->rowCount(), 0);
    EXPECT_TRUE(a.fomViews->getObservedComponents().empty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d);

    QorTest::TempDir::writeFile(f.hold(), "1");
    EXPECT_EQ(watched->waitForExit(30, [&] { a.pump(); }), 0) << watched->output() << watched->errors();
    EXPECT_EQ(partner->waitForExit(30, [&] { a.pump(); }), 0) << partner->output() << partner->errors();
  });
}

TEST(FomStatistics, AFomOfFiveThousandClassesArrivesWhole) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Federation f("fom-stats-large", theLargeModelWait);
    ASSERT_TRUE(f.assistant->started);
    QorTest::StatsAssistant& a = *f.assistant;
    a.fomViews->lrcNetStatsUpdateIntervalUpdated(1);
    std::string classes;
    // Short names: the names of one report travel in at most 64 KiB.
    for (int i = 0; i < 5000; ++i) classes += objectClass("G" + std::to_string(i), "v");
    std::string const large = f.home.file("large.xml", module(classes, ""));
    // Alone, it waits for a partner only this long before it leaves.
    std::unique_ptr<ProgramRun> watched;
    QPointer<Dialog> d = watchAlone(f, large, "20", 60, watched);
    ASSERT_TRUE(d) << watched->output() << watched->errors();
    // The tree and the names come in reports of their own.
    ASSERT_TRUE(a.pumpUntil(
        60, [&] { return find(*d, Dialog::ObjectSide, "G4999") != nullptr && d->attributeNames().size() > 5000; }))
        << "classes shown: " << count(d->treeModel(Dialog::ObjectSide)->invisibleRootItem()) << "\n"
        << watched->output() << watched->errors();
    QStandardItem* root = d->treeModel(Dialog::ObjectSide)->item(0);
    int generated = 0;
    for (int r = 0; r < root->rowCount(); ++r)
      if (root->child(r)->text().startsWith("G")) ++generated;
    EXPECT_EQ(generated, 5000) << "no class cut";
    EXPECT_GE(count(root), 5001);
    // The last class's attribute came with the names.
    choose(*d, find(*d, Dialog::ObjectSide, "G4999"));
    EXPECT_NE(attributeRow(*d, "v"), "none");
    d->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QorTest::TempDir::writeFile(f.hold(), "1");
    watched->waitForExit(90, [&] { a.pump(); });
  });
}

TEST(FomStatistics, AFomBeyondOneMessagesLimitsArrivesWholeInParts) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Federation f("fom-stats-parts", theLargeModelWait);
    ASSERT_TRUE(f.assistant->started);
    QorTest::StatsAssistant& a = *f.assistant;
    a.fomViews->lrcNetStatsUpdateIntervalUpdated(1);
    // 700 subclasses of long names (above 64 KiB of class names in the tree) below a class of 100 attributes that
    // each inherits (70,000 attributes in the state, above what a count of one message holds): the tree and the
    // state need parts, the names (each listed once) do not.
    int const classes = 700, attributes = 100;
    std::string const prefix = "AGeneratedSubclassWhoseNameIsLongEnoughThatSevenHundredOfThemExceedOneMessage_";
    std::string fom = "<objectClass><name>Carrier</name><sharing>PublishSubscribe</sharing>";
    for (int k = 0; k < attributes; ++k)
      fom += "<attribute><name>a" + std::to_string(k) +
             "</name><dataType>HLAinteger32BE</dataType><transportation>HLAbestEffort</transportation>"
             "<order>Receive</order></attribute>";
    for (int i = 0; i < classes; ++i)
      fom += "<objectClass><name>" + prefix + std::to_string(i) + "</name><sharing>PublishSubscribe</sharing>"
             "</objectClass>";
    fom += "</objectClass>";
    std::unique_ptr<ProgramRun> watched;
    QPointer<Dialog> d = watchAlone(f, f.home.file("parts.xml", module(fom, "")), "60", 90, watched);
    ASSERT_TRUE(d) << watched->output() << watched->errors();
    QString const last = QString::fromStdString(prefix + std::to_string(classes - 1));
    ASSERT_TRUE(a.pumpUntil(90, [&] {
      return find(*d, Dialog::ObjectSide, last) != nullptr &&
             d->attributeNames().size() > static_cast<std::size_t>(classes) &&
             d->attributePublished().size() >= static_cast<std::size_t>(classes * attributes);
    })) << "classes shown: " << count(d->treeModel(Dialog::ObjectSide)->invisibleRootItem()) << ", attribute lists "
        << d->attributeNames().size() << ", attribute states " << d->attributePublished().size() << "\n"
        << watched->output() << watched->errors();
    // Every generated class under the carrier, each with every one of its attributes by name.
    QStandardItem* root = find(*d, Dialog::ObjectSide, "Carrier");
    ASSERT_TRUE(root);
    std::map<std::string, unsigned int> shown;
    for (int r = 0; r < root->rowCount(); ++r) {
      QString const text = root->child(r)->text();
      int const open = text.lastIndexOf(" [");
      shown[text.left(open).toStdString()] = text.mid(open + 2).chopped(1).toUInt();
    }
    int whole = 0;
    for (int i = 0; i < classes; ++i) {
      auto const it = shown.find(prefix + std::to_string(i));
      if (it == shown.end()) {
        ADD_FAILURE() << "class " << i << " is missing";
        continue;
      }
      auto const names = d->attributeNames().find(it->second);
      if (names == d->attributeNames().end()) continue;
      int found = 0;
      for (QORRti::DtString const& n : names->second)
        if (n.c_str()[0] == 'a') ++found;
      if (found == attributes) ++whole;
    }
    EXPECT_EQ(whole, classes) << "classes with all of their attributes named";
    // The state of the last class's attributes came with the last part.
    choose(*d, find(*d, Dialog::ObjectSide, last));
    EXPECT_NE(attributeRow(*d, "a99").find("|off|off|Best Effort|Receive"), std::string::npos)
        << attributeRow(*d, "a99");
    d->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QorTest::TempDir::writeFile(f.hold(), "1");
    EXPECT_EQ(watched->waitForExit(60, [&] { a.pump(); }), 0) << watched->output() << watched->errors();
  });
}

}  // namespace
