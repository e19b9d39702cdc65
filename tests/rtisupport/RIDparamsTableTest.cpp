/*
 * Compares the parameter tables of DtRIDParameters with a tab-separated reference file, then
 * drives the accessors listed in RIDparamsTable.h in both directions. The reference rows are
 * parsed by expectedRows, while the accessor rows come from expanding the table header into
 * file-level vectors, which must be filled before the accessor loops run. Further tests cover
 * failed look-ups, printing, the release of single variables, cached getters, enumeration getters
 * and the sharing of storage between copied records. The expected counts tie these together: 157
 * rows split into 120 integers, 17 floats and 20 strings, so adding or removing a parameter means
 * changing the reference file and the counts as well.
 */
#include <QOR/rtisupport/RIDparams.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "notifyCapture.h"
#include "ridTestSupport.h"

using QORRti::DtString;

namespace {

// The member order is the column order of the reference file, because the rows are built by
// position. Every cell stays text here, and the test converts the default once it knows the type.
struct ExpectedRow {
  std::string name, type, defaultText, editable, range, group;
};

// A file that cannot be opened gives an empty result rather than an error, so callers must check
// the row count before looping.
std::vector<ExpectedRow> expectedRows() {
  std::vector<ExpectedRow> rows;
  std::ifstream in(std::string(QOR_TEST_DATA_DIR) + "/ridParameterTable.tsv");
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream fields(line);
    // Reading up to a tab yields no cell after a final tab, so a row ending in an empty column
    // comes out short: text ending in "yes", tab, tab gives five cells, not six. The padding below
    // restores the missing ones, so that indexing up to cells[5] stays in range.
    std::string cell;
    while (std::getline(fields, cell, '\t')) cells.push_back(cell);
    while (cells.size() < 6) cells.push_back("");
    rows.push_back(ExpectedRow{cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]});
  }
  return rows;
}

// The usual label is the name without its four-character "RTI_" prefix, so "RTI_tcpPort" gives
// "tcpPort". The names listed first break that rule; "RTI_IOPeriod" would otherwise give
// "IOPeriod". A name shorter than four characters would make substr throw.
std::string expectedLabel(std::string const& name) {
  if (name == "RTI_IOPeriod") return "ioPeriod";
  if (name == "RTI_IOQueueIndicator") return "ioQueueIndicatorCount";
  if (name == "RTI_enableLRCNetworkStatisticsMonitoring") return "lrcNetworkStatisticsMonitoringEnabled";
  if (name == "RTI_networkInterfaceAddr") return "udpNetworkInterfaceAddr";
  return name.substr(4);
}

class RidTableTest : public RidEnvFixture {};

}  // namespace

TEST_F(RidTableTest, EveryRowHasItsDefaultTypeRangeGroupAndLabel) {
  DtRIDParameters rid;
  std::vector<ExpectedRow> rows = expectedRows();
  // This has to stop the test on a mismatch, since with no rows the loop below would pass without
  // checking anything.
  ASSERT_EQ(rows.size(), 157u);
  EXPECT_EQ(rid.intRidParameters().size(), 120u);
  EXPECT_EQ(rid.floatRidParameters().size(), 17u);
  EXPECT_EQ(rid.stringRidParameters().size(), 20u);
  for (ExpectedRow const& row : rows) {
    SCOPED_TRACE(row.name);
    DtString name(row.name);
    // Each branch checks the typed values and then leaves a base pointer to the record in the
    // set's own table, so the checks that do not depend on the type are written once. The pointer
    // stays valid because nothing in the loop changes the tables.
    DtRIDParameters::DtRidParameter const* record = nullptr;
    if (row.type == "int") {
      ASSERT_TRUE(rid.isIntParameter(name));
      auto const& r = rid.intRidParameters().at(name);
      EXPECT_EQ(r.defaultVal(), std::stoi(row.defaultText));
      EXPECT_EQ(r.currVal(), r.defaultVal());
      record = &r;
    } else if (row.type == "float") {
      ASSERT_TRUE(rid.isFloatParameter(name));
      auto const& r = rid.floatRidParameters().at(name);
      // The comparison is exact, so the text in the reference file must convert to the very same
      // float as the default in the table.
      EXPECT_EQ(r.defaultVal(), std::stof(row.defaultText));
      EXPECT_EQ(r.currVal(), r.defaultVal());
      record = &r;
    } else {
      ASSERT_TRUE(rid.isStringParameter(name));
      auto const& r = rid.stringRidParameters().at(name);
      EXPECT_STREQ(r.defaultVal().c_str(), row.defaultText.c_str());
      EXPECT_STREQ(r.currVal().c_str(), row.defaultText.c_str());
      record = &r;
    }
    EXPECT_STREQ(record->name().c_str(), row.name.c_str());
    EXPECT_STREQ(record->parentLabel().c_str(), row.group.c_str());
    EXPECT_STREQ(record->rangeString().c_str(), row.range.c_str());
    EXPECT_EQ(record->isEditable(), row.editable == "yes");
    EXPECT_STREQ(record->label().c_str(), expectedLabel(row.name).c_str());
    EXPECT_STREQ(record->toolTip().c_str(),
                 row.name == "RTI_tcpForwarderAddr" ? "IP Address of the dorAzad or Hubrelay to connect to" : "");
    // A name lives in exactly one table.
    int tables = rid.isIntParameter(name) + rid.isFloatParameter(name) + rid.isStringParameter(name);
    EXPECT_EQ(tables, 1);
  }
}

// Every generated accessor reads and writes its own row: a value set by name comes back through the
// getter, and a value given to the setter comes back by name.
// The accessors of each kind, collected from the table so one loop per kind checks them all.
namespace {

// Get and Set are pointers to member functions, so a row belongs to no particular set and is
// applied to one with (rid.*row.get)(). An accessor whose signature differs from its kind's alias
// does not compile into the list.
template <typename Get, typename Set>
struct AccessorRow {
  // Points at the class's static name constant instead of copying it.
  DtString const* name;
  char const* getterName;
  Get get;
  Set set;
};
using IntRow = AccessorRow<int (DtRIDParameters::*)() const, void (DtRIDParameters::*)(int)>;
using BoolRow = AccessorRow<bool (DtRIDParameters::*)() const, void (DtRIDParameters::*)(bool)>;
using FloatRow = AccessorRow<float (DtRIDParameters::*)() const, void (DtRIDParameters::*)(float)>;
using StrRow = AccessorRow<DtString (DtRIDParameters::*)() const, void (DtRIDParameters::*)(char const*)>;

std::vector<IntRow> intRows;
std::vector<BoolRow> boolRows;
std::vector<FloatRow> floatRows;
std::vector<StrRow> strRows;
// Counts the table rows of kind NONE, which the final total in the accessor test subtracts from
// 157.
size_t handWrittenRows = 0;

void collectAccessorRows() {
  // The vectors outlive a single test run, so a second call, as when tests are repeated in one
  // process, must not append the rows again or count the NONE rows twice.
  if (!intRows.empty()) return;
#define RID_COLLECT_INT(C, GET, SET) \
  intRows.push_back({&DtRIDParameters::C, #GET, &DtRIDParameters::GET, &DtRIDParameters::SET});
#define RID_COLLECT_BOOL(C, GET, SET) \
  boolRows.push_back({&DtRIDParameters::C, #GET, &DtRIDParameters::GET, &DtRIDParameters::SET});
#define RID_COLLECT_FLOAT(C, GET, SET) \
  floatRows.push_back({&DtRIDParameters::C, #GET, &DtRIDParameters::GET, &DtRIDParameters::SET});
#define RID_COLLECT_STR(C, GET, SET) \
  strRows.push_back({&DtRIDParameters::C, #GET, &DtRIDParameters::GET, &DtRIDParameters::SET});
// GET and SET are ignored for this kind, so such a row need not name real accessors.
#define RID_COLLECT_NONE(C, GET, SET) ++handWrittenRows;
// K is pasted into the collector's name, so a row of kind INT expands to RID_COLLECT_INT. A new
// kind in the table needs its own collector here before this compiles.
#define RID_ROW(T, C, R, L, D, E, G, P, K, GET, SET) RID_COLLECT_##K(C, GET, SET)
#include <QOR/rtisupport/RIDparamsTable.h>
#undef RID_ROW
}

}  // namespace

// Every generated accessor reads and writes its own row: a value set by name comes back through the
// getter, and a value given to the setter comes back by name.
TEST_F(RidTableTest, GeneratedAccessorsAgreeWithAccessByName) {
  collectAccessorRows();
  DtRIDParameters rid;
  int distinct = 1000;
  for (IntRow const& row : intRows) {
    SCOPED_TRACE(row.getterName);
    (rid.*row.get)();
    // The getter call above comes first so that anything it caches is in place before this write;
    // a getter that held on to the old value would fail the next check.
    ASSERT_TRUE(rid.setParameter(*row.name, distinct));
    EXPECT_EQ((rid.*row.get)(), distinct);
    (rid.*row.set)(distinct + 1);
    int v = 0;
    ASSERT_TRUE(rid.getParameter(*row.name, v));
    EXPECT_EQ(v, distinct + 1);
    ++distinct;
  }
  for (BoolRow const& row : boolRows) {
    SCOPED_TRACE(row.getterName);
    // Writing 2 rather than 1 shows that a boolean getter treats a nonzero integer as true, while
    // the setter further down must store exactly 1.
    ASSERT_TRUE(rid.setParameter(*row.name, 2));
    EXPECT_TRUE((rid.*row.get)());
    ASSERT_TRUE(rid.setParameter(*row.name, 0));
    EXPECT_FALSE((rid.*row.get)());
    (rid.*row.set)(true);
    int v = 0;
    ASSERT_TRUE(rid.getParameter(*row.name, v));
    EXPECT_EQ(v, 1);
  }
  for (FloatRow const& row : floatRows) {
    SCOPED_TRACE(row.getterName);
    // Quarters of integers this small are exact in a float, so equality can be tested without a
    // tolerance.
    ASSERT_TRUE(rid.setParameter(*row.name, 0.25f * distinct));
    EXPECT_EQ((rid.*row.get)(), 0.25f * distinct);
    (rid.*row.set)(1.5f);
    float v = 0;
    ASSERT_TRUE(rid.getParameter(*row.name, v));
    EXPECT_EQ(v, 1.5f);
    ++distinct;
  }
  for (StrRow const& row : strRows) {
    SCOPED_TRACE(row.getterName);
    ASSERT_TRUE(rid.setParameter(*row.name, DtString("by-name")));
    EXPECT_STREQ((rid.*row.get)().c_str(), "by-name");
    // The buffer is altered after the setter returns, so a setter that kept the pointer instead of
    // copying the characters would read back "Xy-setter".
    char buffer[] = "by-setter";
    (rid.*row.set)(buffer);
    buffer[0] = 'X';
    DtString v;
    ASSERT_TRUE(rid.getParameter(*row.name, v));
    EXPECT_STREQ(v.c_str(), "by-setter");
  }
  // Every row with a generated accessor was checked.
  EXPECT_EQ(intRows.size() + boolRows.size() + floatRows.size() + strRows.size(), 157u - handWrittenRows);
}

TEST_F(RidTableTest, TypeMismatchIsAMissAndLeavesTheOutputAlone) {
  DtRIDParameters rid;
  float f = 7.0f;
  EXPECT_FALSE(rid.getParameter(DtString("RTI_dataDistMgmt"), f));
  EXPECT_EQ(f, 7.0f);
  int i = 9;
  EXPECT_TRUE(rid.getParameter(DtString("RTI_dataDistMgmt"), i));
  EXPECT_EQ(i, 1);
  // Set back to 9 because the successful read above left 1, and the two failing reads must be seen
  // to leave it untouched.
  i = 9;
  EXPECT_FALSE(rid.getParameter(DtString("RTI_addressDelay"), i));
  EXPECT_FALSE(rid.getParameter(DtString("RTI_noSuchThing"), i));
  EXPECT_EQ(i, 9);
  EXPECT_FALSE(rid.setParameter(DtString("RTI_tcpPort"), 1.0f));
  EXPECT_EQ(rid.tcpPort(), 4000);
  // Member-bound variables have no record.
  EXPECT_FALSE(rid.isIntParameter(DtString("RTI_maxObjectsPerFederate")));
  EXPECT_EQ(rid.maxObjectsPerFederate(), 8388607);
  EXPECT_EQ(rid.transmitLaggardLBTS(), 1);
  EXPECT_STREQ(rid.mcastDevAddrString().c_str(), "0.0.0.0");
}

TEST_F(RidTableTest, TablesAreInNameOrderAndPrintedByLabel) {
  DtRIDParameters rid;
  EXPECT_STREQ(rid.intRidParameters().begin()->first.c_str(), "RTI_IOQueueIndicator");
  NotifyCapture capture(QORRti::DtInfo, 2);
  rid.printParameters();
  std::string text = capture.text();
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(text.rfind("RID Settings:\n", 0), 0u) << text.substr(0, 80);
  EXPECT_NE(text.find("\nioPeriod: 0.1\n"), std::string::npos);
  EXPECT_NE(text.find("\nioQueueIndicatorCount: 0\n"), std::string::npos);
  EXPECT_NE(text.find("\nflushTimeoutInterval: 3\n"), std::string::npos);
  EXPECT_NE(text.find("\nsharedMemoryName: DtRtiSharedMessages\n"), std::string::npos);
  EXPECT_EQ(text.find("maxObjectsPerFederate"), std::string::npos);
}

namespace {

// Reaches the per-name release that a set's destruction runs.
class ReleasingRid : public DtRIDParameters {
 public:
  using DtRIDParameters::destroyRidParameter;

  // The names come out as integers, then floats, then strings, and the expected lists in the
  // release test depend on that order.
  std::vector<std::string> namesWithoutVariable() const {
    std::vector<std::string> names;
    for (auto const& p : intRidParameters())
      if (p.second.valuePtr() == nullptr) names.push_back(p.first.c_str());
    for (auto const& p : floatRidParameters())
      if (p.second.valuePtr() == nullptr) names.push_back(p.first.c_str());
    for (auto const& p : stringRidParameters())
      if (p.second.valuePtr() == nullptr) names.push_back(p.first.c_str());
    return names;
  }
};

}  // namespace

TEST_F(RidTableTest, ReleasingOneNameFreesOnlyItsVariable) {
  ReleasingRid rid;
  rid.destroyRidParameter(DtString("RTI_noSuchParameter"));
  rid.destroyRidParameter(DtString("RTI_maxObjectsPerFederate"));
  EXPECT_TRUE(rid.namesWithoutVariable().empty());
  EXPECT_EQ(rid.maxObjectsPerFederate(), 8388607);
  // The released lists are cumulative, because all cases act on the same set: after the second
  // case both "RTI_tcpPort" and "RTI_IOPeriod" are without a variable.
  struct Case {
    char const* name;
    std::vector<std::string> released;
  } const cases[] = {
      {"RTI_tcpPort", {"RTI_tcpPort"}},
      {"RTI_IOPeriod", {"RTI_tcpPort", "RTI_IOPeriod"}},
      {"RTI_sharedMemoryName", {"RTI_tcpPort", "RTI_IOPeriod", "RTI_sharedMemoryName"}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    rid.destroyRidParameter(DtString(c.name));
    EXPECT_EQ(rid.namesWithoutVariable(), c.released);
  }
  // The records stay; only the set's destruction may follow.
  EXPECT_TRUE(rid.isIntParameter(DtString("RTI_tcpPort")));
  // Reads the default, which the record still holds, and not the current value, whose variable has
  // been released.
  EXPECT_EQ(rid.intRidParameters().at(DtString("RTI_tcpPort")).defaultVal(), 4000);
}

TEST_F(RidTableTest, CachedGetterSeesLaterChangesAndCopiesHaveTheirOwnCache) {
  DtRIDParameters rid;
  EXPECT_EQ(rid.dataDistMgmt(), 1);
  rid.setDataDistMgmt(0);
  EXPECT_EQ(rid.dataDistMgmt(), 0);
  rid.setParameter(DtString("RTI_checkFlag"), 5);
  EXPECT_TRUE(rid.errorChecking());
  rid.setDdmFixedGridFilename("");
  EXPECT_STREQ(rid.ddmFixedGridFilename().c_str(), "");
  // Copied after the getter has already been used on the source, so a cache still tied to the
  // source would show up in the two checks that follow the write.
  DtRIDParameters copy(rid);
  copy.setDataDistMgmt(1);
  EXPECT_EQ(copy.dataDistMgmt(), 1);
  EXPECT_EQ(rid.dataDistMgmt(), 0);
}

namespace {

// Counts the look-ups by name of the integer table, the way a derived set may answer them itself.
class CountingRid : public DtRIDParameters {
 public:
  using DtRIDParameters::getParameter;
  // The using-declaration above keeps the other overloads visible, which this override would
  // otherwise hide. The counter map is mutable because the look-up is const.
  bool getParameter(DtString const& name, int& value) const override {
    ++myLookups[name.c_str()];
    return DtRIDParameters::getParameter(name, value);
  }
  mutable std::map<std::string, int> myLookups;
};

}  // namespace

// The two enumerations keep no position: every call reads its integer by name, and a value out of the
// enumeration's range comes back as it is.
TEST_F(RidTableTest, EnumerationGettersReadByNameOnEveryCall) {
  CountingRid rid;
  rid.setParameter(DtString("RTI_processingModel"), 7);
  EXPECT_EQ(static_cast<int>(rid.processingModel()), 7);
  rid.setProcessingModel(DtRIDParameters::DtAsynchronousCallbacks);
  EXPECT_EQ(rid.processingModel(), DtRIDParameters::DtAsynchronousCallbacks);
  rid.setRidConsistencyChecking(DtRIDParameters::DtAdoptFederationRid);
  EXPECT_EQ(rid.ridConsistencyChecking(), DtRIDParameters::DtAdoptFederationRid);
  EXPECT_EQ(rid.ridConsistencyChecking(), DtRIDParameters::DtAdoptFederationRid);
  // Two getter calls were made for each name, the last pair with no write in between, so a
  // remembered value would leave the count at 1.
  EXPECT_EQ(rid.myLookups["RTI_processingModel"], 2);
  EXPECT_EQ(rid.myLookups["RTI_ridConsistencyChecking"], 2);
}

TEST_F(RidTableTest, RecordCopiesShareTheStoredValue) {
  // The records only point at this integer. Destroying the inner copy must not free it, because it
  // is read again afterwards, and it is released once, explicitly, through destroyStoredVar.
  int* stored = new int(3);
  DtRIDParameters::DtIntRidParameter record("l", "RTI_x", "", "g", 3, stored, false, "");
  {
    DtRIDParameters::DtIntRidParameter copy(record);
    copy.setCurrVal(8);
  }
  EXPECT_EQ(record.currVal(), 8);
  record.destroyStoredVar();
  // A record may have no variable at all, and releasing it must then do nothing.
  DtRIDParameters::DtStringRidParameter empty("l", "RTI_s", "", "g", "d", nullptr, false, "");
  empty.destroyStoredVar();
}

TEST(RidLimits, HandleLayoutConstants) {
  EXPECT_EQ(DtRIDParameters::maxObjectsPerFederateLimit(), 16777215);
  EXPECT_EQ(DtRIDParameters::maxNumFederatesLimit(), 65535);
  EXPECT_EQ(DtRIDParameters::numBitsInObjectInstanceHandle(), 32);
  DtDMFilterStruct filter;
  EXPECT_STREQ(filter.myMulticastAddr.toDtString(false).c_str(), "0.0.0.0");
  EXPECT_STREQ(filter.myNetworkInterfaceAddr.toDtString(false).c_str(), "0.0.0.0");
  filter.myInclusive = true;
  DtDMFilterStruct copy(filter);
  EXPECT_TRUE(copy.myInclusive);
}

// A named accessor whose row is missing is a fatal error that ends the process.
TEST(RidAccessorDeath, MissingRowIsFatal) {
  // The block runs in a child process, so the test program survives the exit. The empty pattern
  // accepts whatever is written to standard error, leaving the exit code of 255 as the actual
  // check.
  EXPECT_EXIT(
      {
        DtRIDParameters rid;
        rid.accessorError("RTI_dataDistMgmt");
      },
      ::testing::ExitedWithCode(255), "");
}
