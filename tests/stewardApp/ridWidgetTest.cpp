// The RID property sheet: rows grouped under their parent labels or flat, header clicks switching between the two,
// compliance marks on rows and group rows, the file-name line and its loading state, and values that stay those of
// the set at the time it was handed over until a refresh.

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <QOR/rtisupport/RIDparams.h>

#include <memory>

#include "propertyEditView.h"
#include "ridWidget.h"

using QORRti::DtString;

namespace {

QTreeWidgetItem* topRow(DtRidWidget& w, QString const& name) {
  DtConfigurablePropertyEditView* v = w.sheet();
  for (int i = 0; i < v->topLevelItemCount(); ++i)
    if (v->topLevelItem(i)->text(v->attributeNameColumn()) == name) return v->topLevelItem(i);
  return nullptr;
}

QTreeWidgetItem* childRow(QTreeWidgetItem* group, QString const& name) {
  for (int i = 0; group && i < group->childCount(); ++i)
    if (group->child(i)->text(1) == name) return group->child(i);
  return nullptr;
}

QString groupOf(DtRIDParameters const& p, char const* rid) {
  return QString::fromLatin1(p.intRidParameters().at(DtString(rid)).parentLabel().c_str());
}

}  // namespace

TEST(RidWidget, GroupedRowsShareTheirParentAndHeaderClicksSwitchTheDisplay) {
  DtRIDParameters set;
  DtRidWidget widget(true);
  widget.show();
  widget.setRidParams(&set, "settings.wix");
  EXPECT_EQ(widget.windowTitle(), "RTI Settings");
  EXPECT_EQ(widget.fileNameText(), "settings.wix");
  QString const services = groupOf(set, "RTI_timeMgmt");
  ASSERT_EQ(services, groupOf(set, "RTI_momServiceAvailable"));
  QTreeWidgetItem* group = topRow(widget, services);
  ASSERT_NE(group, nullptr);
  EXPECT_NE(childRow(group, "timeMgmt"), nullptr);
  EXPECT_NE(childRow(group, "momServiceAvailable"), nullptr);
  EXPECT_EQ(topRow(widget, "timeMgmt"), nullptr);
  EXPECT_EQ(childRow(topRow(widget, groupOf(set, "RTI_tcpBufferSize")), "tcpBufferSize")->text(2), "500000");

  // A record without a parent label stays at the top in either display.
  int storage = 3;
  DtRIDParameters::DtIntRidParameter loneWithValue("loneSetting", "RTI_lone", "", "", 3, &storage, false, "");
  EXPECT_TRUE(widget.addSpecificProperty("RTI_lone", loneWithValue));
  EXPECT_FALSE(widget.addSpecificProperty("RTI_lone", loneWithValue));
  widget.displayAllProperties();
  EXPECT_NE(topRow(widget, "loneSetting"), nullptr);

  widget.propHeaderClicked(1);
  EXPECT_FALSE(widget.groupedDisplay());
  EXPECT_NE(topRow(widget, "timeMgmt"), nullptr);
  EXPECT_EQ(topRow(widget, services), nullptr);
  EXPECT_NE(topRow(widget, "loneSetting"), nullptr);

  widget.propHeaderClicked(0);
  EXPECT_TRUE(widget.groupedDisplay());
  DtConfigurablePropertyEditView* v = widget.sheet();
  for (int i = 1; i < v->topLevelItemCount(); ++i)
    EXPECT_LE(v->topLevelItem(i - 1)->text(1), v->topLevelItem(i)->text(1)) << "group rows in name order";
}

TEST(RidWidget, ComplianceMarksRowsAndGroupsOnlyWhenAllTheirParametersComply) {
  DtRIDParameters set;
  std::map<DtString, int> required;
  set.fullyCompliantParameters(required);
  ASSERT_EQ(required.at("RTI_timeMgmt"), set.timeMgmt());
  ASSERT_NE(required.at("RTI_momServiceAvailable"), set.momServiceAvailable());
  DtRidWidget widget(true);
  widget.show();
  widget.setRidParams(&set, "");
  QTreeWidgetItem* group = topRow(widget, groupOf(set, "RTI_timeMgmt"));
  int const column = widget.sheet()->complianceColumn();
  EXPECT_EQ(column, 3);
  EXPECT_EQ(childRow(group, "timeMgmt")->text(column), " ");
  EXPECT_EQ(childRow(group, "momServiceAvailable")->text(column), "\t");
  EXPECT_EQ(group->text(column), "\t") << "one parameter of the group does not comply";

  // Every compliance parameter of that group made compliant: the group row complies.
  for (auto const& [name, value] : required)
    if (set.isIntParameter(name) && groupOf(set, name.c_str()) == group->text(1)) set.setParameter(name, value);
  widget.refreshValues();
  EXPECT_EQ(childRow(group, "momServiceAvailable")->text(column), " ");
  EXPECT_EQ(group->text(column), " ");
}

TEST(RidWidget, TheFileLineShowsThePathUnlessLoading) {
  DtRIDParameters set;
  DtRidWidget widget(true);
  widget.setRidParams(&set, "");
  EXPECT_EQ(widget.fileNameText().toStdString(), std::string(set.getFullPathToRidFile().c_str()));
  widget.setRidFileName("/etc/rti/rid.wix");
  widget.setLoadingState(true);
  EXPECT_EQ(widget.fileNameText(), "Loading...");
  EXPECT_FALSE(widget.sheet()->isEnabled());
  widget.setLoadingState(false);
  EXPECT_EQ(widget.fileNameText(), "/etc/rti/rid.wix");
  EXPECT_TRUE(widget.sheet()->isEnabled());
}

// A float parameter's row shows the value the file holds, not its widening to double (0.2, not 0.2000000029...).
TEST(RidWidget, AFloatRowShowsTheFloatAsWritten) {
  DtRIDParameters set;
  ASSERT_TRUE(set.setParameter(DtString("RTI_addressDelay"), 0.2f));
  DtRidWidget widget(true);
  widget.show();
  widget.setRidParams(&set, "settings.wix");
  widget.propHeaderClicked(1);
  ASSERT_FALSE(widget.groupedDisplay());
  QTreeWidgetItem* row =
      topRow(widget, QString::fromLatin1(set.floatRidParameters().at(DtString("RTI_addressDelay")).label().c_str()));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->text(2), "0.2");
  EXPECT_FLOAT_EQ(widget.getSpecificFloatProperty("RTI_addressDelay"), 0.2f);
}

TEST(RidWidget, ValuesAreThoseOfTheSetWhenHandedOverUntilARefresh) {
  DtRIDParameters set;
  set.setTcpBufferSize(123456);
  set.setIOPeriod(0.5f);
  set.setLogFileName("first.log");
  DtRidWidget widget(true);
  widget.setRidParams(&set, "x");
  EXPECT_EQ(widget.sheet()->topLevelItemCount(), 0) << "a hidden sheet builds no rows";
  set.setTcpBufferSize(1);
  set.setLogFileName("second.log");
  EXPECT_EQ(widget.getSpecificIntProperty("RTI_tcpBufferSize"), 123456);
  EXPECT_FLOAT_EQ(widget.getSpecificFloatProperty("RTI_IOPeriod"), 0.5f);
  EXPECT_STREQ(widget.getSpecificStringProperty("RTI_logFileName").c_str(), "first.log");
  EXPECT_EQ(widget.getSpecificIntProperty("RTI_noSuchThing"), 0);
  EXPECT_FALSE(widget.changeSpecificProperty("RTI_noSuchThing", 3));
  EXPECT_TRUE(widget.knownProperty(QString("RTI_tcpBufferSize")));
  widget.refreshValues();
  EXPECT_EQ(widget.getSpecificIntProperty("RTI_tcpBufferSize"), 1);
  EXPECT_STREQ(widget.getSpecificStringProperty("RTI_logFileName").c_str(), "second.log");
  widget.clearRidParams();
  EXPECT_FALSE(widget.knownProperty(QString("RTI_tcpBufferSize")));
}

TEST(RidWidget, SubsetButtonsShowTheirGroupingWithDefaultValues) {
  DtRIDParameters set;
  set.setTcpBufferSize(777);
  DtRidWidget widget(true);
  widget.show();
  widget.setRidParams(&set, "x");
  widget.displayFlatProperties();
  widget.addPropertyGrouping("Buffers", {"RTI_tcpBufferSize", "RTI_unknown"});
  widget.addPropertyGrouping("Buffers", {"RTI_mcastTtl"});
  auto* button = widget.findChild<QPushButton*>("Buffers");
  ASSERT_NE(button, nullptr);
  button->click();
  ASSERT_EQ(widget.sheet()->topLevelItemCount(), 1);
  EXPECT_EQ(topRow(widget, "tcpBufferSize")->text(2), "500000") << "a subset shows the defaults";
  widget.displaySubsetOnly("Show All");
  EXPECT_GT(widget.sheet()->topLevelItemCount(), 1);
  EXPECT_EQ(topRow(widget, "tcpBufferSize")->text(2), "777");
}

// Properties added without a set own their copies as those of a set do: clearing forgets and frees them, with or
// without a set held, and a later set starts from nothing.
TEST(RidWidget, AddedPropertiesAreClearedAndFreedWithOrWithoutASet) {
  int storage = 4;
  float ratio = 0.5f;
  DtString label("label text");
  DtRIDParameters::DtIntRidParameter count("count", "RTI_count", "", "", 1, &storage, true, "");
  DtRIDParameters::DtFloatRidParameter share("share", "RTI_share", "", "", &ratio, 0.25f, true, "");
  DtRIDParameters::DtStringRidParameter name("name", "RTI_name", "", "", "none", &label, true, "");
  DtRIDParameters set;
  for (bool withSet : {false, true}) {
    SCOPED_TRACE(withSet ? "with a set" : "without a set");
    DtRidWidget widget(false);
    if (withSet) widget.setRidParams(&set, "settings.wix");
    EXPECT_TRUE(widget.addSpecificProperty("RTI_count", count));
    EXPECT_TRUE(widget.addSpecificProperty("RTI_share", share));
    EXPECT_TRUE(widget.addSpecificProperty("RTI_name", name));
    EXPECT_EQ(widget.getSpecificIntProperty("RTI_count"), 4);
    EXPECT_EQ(widget.getSpecificStringProperty("RTI_name"), DtString("label text"));
    widget.clearRidParams();
    for (char const* rid : {"RTI_count", "RTI_share", "RTI_name"})
      EXPECT_FALSE(widget.knownProperty(DtString(rid))) << rid;
    EXPECT_EQ(widget.getSpecificIntProperty("RTI_count"), 0);
    EXPECT_EQ(widget.getSpecificFloatProperty("RTI_share"), 0.0f);
    EXPECT_TRUE(widget.addSpecificProperty("RTI_count", count)) << "added anew";
    // The widget's end frees what it still holds (the leak checker of the sanitizer build watches).
  }
  EXPECT_EQ(storage, 4) << "the records' own storage is never touched";
}

// Names given as QString reach the same copies as RID names; one copy or all of them can be freed and forgotten.
TEST(RidWidget, NamesAsQStringAndTheFreeingOfCopies) {
  DtRIDParameters set;
  DtRidWidget widget(false);
  widget.setRidParams(&set, "settings.wix");
  struct Case {
    QString name;
    bool known;
  };
  for (Case const& c : {Case{"RTI_tcpBufferSize", true}, Case{"RTI_destAddrString", true},
                        Case{"RTI_noSuchSetting", false}}) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(widget.knownProperty(c.name), c.known);
    DtString const rid(c.name.toLatin1().constData());
    EXPECT_EQ(widget.getSpecificIntProperty(c.name), widget.getSpecificIntProperty(rid));
    EXPECT_EQ(widget.getSpecificStringProperty(c.name), widget.getSpecificStringProperty(rid));
    EXPECT_EQ(widget.getSpecificFloatProperty(c.name), widget.getSpecificFloatProperty(rid));
  }
  EXPECT_TRUE(widget.changeSpecificProperty(QString("RTI_tcpBufferSize"), 123456));
  EXPECT_EQ(widget.getSpecificIntProperty(DtString("RTI_tcpBufferSize")), 123456);
  EXPECT_TRUE(widget.changeSpecificProperty(QString("RTI_destAddrString"), QString("229.1.2.3")));
  EXPECT_EQ(widget.getSpecificStringProperty(DtString("RTI_destAddrString")), DtString("229.1.2.3"));
  EXPECT_FALSE(widget.changeSpecificProperty(QString("RTI_noSuchSetting"), 1));
  EXPECT_FALSE(widget.changeSpecificProperty(QString("RTI_destAddrString"), 5)) << "not an integer parameter";

  widget.destroyRidParameter(DtString("RTI_tcpBufferSize"));
  EXPECT_FALSE(widget.knownProperty(DtString("RTI_tcpBufferSize")));
  EXPECT_EQ(widget.getSpecificIntProperty(DtString("RTI_tcpBufferSize")), 0);
  EXPECT_TRUE(widget.knownProperty(DtString("RTI_destAddrString"))) << "the others stay";
  widget.destroyRidParameter(DtString("RTI_noSuchSetting"));
  widget.destroyAllRidParameters();
  EXPECT_FALSE(widget.knownProperty(DtString("RTI_destAddrString")));
  widget.saveToFile("unused.wix");
  widget.loadFromFile("unused.wix");
  widget.enableSettings();
  widget.disableSettings();
  // The set is still held: a refresh after the freeing reads nothing freed, and clearing frees nothing twice.
  widget.refreshValues();
  widget.clearRidParams();
}
