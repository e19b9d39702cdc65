/*
 * Keeps the position and visibility of each federate-table column as two named parameters of a
 * configuration, with one table row per column for names, defaults and descriptions. Reads go
 * through columnInfo, which keeps the handle of a parameter it has found and stores the default
 * when there is none. Writes pass from the per-column virtual setters to setVisible and
 * setPosition, the two places that call setParam and raise myNeedsUpdate. Three switch functions
 * turn a Column value back into a virtual call, so that bulk updates and stored defaults reach
 * overrides as well.
 */
#include "execConfig.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/envValue.h>

using QORRti::DtFilename;
using QORRti::DtString;

namespace {

// One row of the table below. Its strings are literals that live as long as the program, so
// columnName and the public constants can hand out the bare pointers.
struct ColumnInfo {
  // Also the key of the column in the ColumnMap that allColumns fills and setAllColumns reads.
  char const* name;
  char const* positionParam;
  char const* visibleParam;
  // Used when the configuration has no such parameter. The twelve defaults are 0 to 11, each once,
  // but not in row order: HLA Version is the last row and has position 2.
  int defaultPosition;
  bool defaultVisible;
  char const* positionDescription;
  char const* visibleDescription;
};

// Indexed by DtExecConfig::Column, so the rows must stand in enum order. One row too few would
// still compile and leave null strings in the last place. The four columns shown by default hold
// positions 0 to 3; the other eight start hidden at 4 to 11.
ColumnInfo const theColumns[DtExecConfig::NumColumns] = {
    {"Federation_Federate", "Federation_Federate Position", "Federation_Federate Visible", 0, true,
     "The Federation/Federate column's position", "Whether the Federation/Federate column is visible"},
    {"Federate Handle", "Federate Handle Position", "Federate Handle Visible", 1, true,
     "The FederateHandle column's position", "Whether the FederateHandle column is visible"},
    {"IP Address", "IP Address Position", "IP Address Visible", 3, true, "The IpAddress column's position",
     "Whether the IpAddress column is visible"},
    {"Time Regulating", "Time Regulating Position", "Time Regulating Visible", 5, false,
     "The Regulating column's position", "Whether the Regulating column is visible"},
    {"Time Constrained", "Time Constrained Position", "Time Constrained Visible", 6, false,
     "The Constrained column's position", "Whether the Constrained column is visible"},
    {"LBTS", "LBTS Position", "LBTS Visible", 7, false, "The LBTS column's position",
     "Whether the LBTS column is visible"},
    {"Lookahead", "Lookahead Position", "Lookahead Visible", 8, false, "The Lookahead column's position",
     "Whether the Lookahead column is visible"},
    {"Current Time", "Current Time Position", "Current Time Visible", 9, false, "The CurrentTime column's position",
     "Whether the CurrentTime column is visible"},
    {"Test Status", "Test Status Position", "Test Status Visible", 10, false, "The Test Status column's position",
     "Whether the Test Status column is visible"},
    {"Test Count", "Test Count Position", "Test Count Visible", 11, false, "The Test Count column's position",
     "Whether the Test Count column is visible"},
    {"Federate Name", "Federate Name Position", "Federate Name Visible", 4, false,
     "The Federate Name column's position", "Whether the Federate Name column is visible"},
    {"HLA Version", "HLA Version Position", "HLA Version Visible", 2, true, "The HLA Version column's position",
     "Whether the HLA Version column is visible"},
};

// The order in which allColumns reads (and so stores missing defaults).
DtExecConfig::Column const theListingOrder[] = {
    DtExecConfig::FederationFederateColumn, DtExecConfig::FederateHandleColumn, DtExecConfig::RegulatingColumn,
    DtExecConfig::IpAddressColumn,          DtExecConfig::ConstrainedColumn,    DtExecConfig::LBTSColumn,
    DtExecConfig::LookaheadColumn,          DtExecConfig::CurrentTimeColumn,    DtExecConfig::TestStatusColumn,
    DtExecConfig::TestCountColumn,          DtExecConfig::FederateNameColumn,   DtExecConfig::HlaVersionColumn};

}  // namespace

// The public constants are taken from the table, so a name or default is edited in its row alone.
// They must stay below theColumns, because objects of one source file are initialised in the order
// of their definitions.
char const* const DtExecConfig::theFederationFederateString = theColumns[FederationFederateColumn].name;
char const* const DtExecConfig::theFederationFederatePositionString =
    theColumns[FederationFederateColumn].positionParam;
char const* const DtExecConfig::theFederationFederateVisibleString = theColumns[FederationFederateColumn].visibleParam;
int const DtExecConfig::theDefaultFederationFederatePosition = theColumns[FederationFederateColumn].defaultPosition;
bool const DtExecConfig::theDefaultFederationFederateVisible = theColumns[FederationFederateColumn].defaultVisible;
char const* const DtExecConfig::theFederateHandleString = theColumns[FederateHandleColumn].name;
char const* const DtExecConfig::theFederateHandlePositionString = theColumns[FederateHandleColumn].positionParam;
char const* const DtExecConfig::theFederateHandleVisibleString = theColumns[FederateHandleColumn].visibleParam;
int const DtExecConfig::theDefaultFederateHandlePosition = theColumns[FederateHandleColumn].defaultPosition;
bool const DtExecConfig::theDefaultFederateHandleVisible = theColumns[FederateHandleColumn].defaultVisible;
char const* const DtExecConfig::theIpAddressString = theColumns[IpAddressColumn].name;
char const* const DtExecConfig::theIpAddressPositionString = theColumns[IpAddressColumn].positionParam;
char const* const DtExecConfig::theIpAddressVisibleString = theColumns[IpAddressColumn].visibleParam;
int const DtExecConfig::theDefaultIpAddressPosition = theColumns[IpAddressColumn].defaultPosition;
bool const DtExecConfig::theDefaultIpAddressVisible = theColumns[IpAddressColumn].defaultVisible;
// The text can differ from the constant's name: this one is "Time Regulating", and that is the key
// a ColumnMap needs.
char const* const DtExecConfig::theRegulatingString = theColumns[RegulatingColumn].name;
char const* const DtExecConfig::theRegulatingPositionString = theColumns[RegulatingColumn].positionParam;
char const* const DtExecConfig::theRegulatingVisibleString = theColumns[RegulatingColumn].visibleParam;
int const DtExecConfig::theDefaultRegulatingPosition = theColumns[RegulatingColumn].defaultPosition;
bool const DtExecConfig::theDefaultRegulatingVisible = theColumns[RegulatingColumn].defaultVisible;
char const* const DtExecConfig::theConstrainedString = theColumns[ConstrainedColumn].name;
char const* const DtExecConfig::theConstrainedPositionString = theColumns[ConstrainedColumn].positionParam;
char const* const DtExecConfig::theConstrainedVisibleString = theColumns[ConstrainedColumn].visibleParam;
int const DtExecConfig::theDefaultConstrainedPosition = theColumns[ConstrainedColumn].defaultPosition;
bool const DtExecConfig::theDefaultConstrainedVisible = theColumns[ConstrainedColumn].defaultVisible;
char const* const DtExecConfig::theLBTSString = theColumns[LBTSColumn].name;
char const* const DtExecConfig::theLBTSPositionString = theColumns[LBTSColumn].positionParam;
char const* const DtExecConfig::theLBTSVisibleString = theColumns[LBTSColumn].visibleParam;
int const DtExecConfig::theDefaultLBTSPosition = theColumns[LBTSColumn].defaultPosition;
bool const DtExecConfig::theDefaultLBTSVisible = theColumns[LBTSColumn].defaultVisible;
char const* const DtExecConfig::theLookaheadString = theColumns[LookaheadColumn].name;
char const* const DtExecConfig::theLookaheadPositionString = theColumns[LookaheadColumn].positionParam;
char const* const DtExecConfig::theLookaheadVisibleString = theColumns[LookaheadColumn].visibleParam;
int const DtExecConfig::theDefaultLookaheadPosition = theColumns[LookaheadColumn].defaultPosition;
bool const DtExecConfig::theDefaultLookaheadVisible = theColumns[LookaheadColumn].defaultVisible;
char const* const DtExecConfig::theCurrentTimeString = theColumns[CurrentTimeColumn].name;
char const* const DtExecConfig::theCurrentTimePositionString = theColumns[CurrentTimeColumn].positionParam;
char const* const DtExecConfig::theCurrentTimeVisibleString = theColumns[CurrentTimeColumn].visibleParam;
int const DtExecConfig::theDefaultCurrentTimePosition = theColumns[CurrentTimeColumn].defaultPosition;
bool const DtExecConfig::theDefaultCurrentTimeVisible = theColumns[CurrentTimeColumn].defaultVisible;
char const* const DtExecConfig::theTestStatusString = theColumns[TestStatusColumn].name;
char const* const DtExecConfig::theTestStatusPositionString = theColumns[TestStatusColumn].positionParam;
char const* const DtExecConfig::theTestStatusVisibleString = theColumns[TestStatusColumn].visibleParam;
int const DtExecConfig::theDefaultTestStatusPosition = theColumns[TestStatusColumn].defaultPosition;
bool const DtExecConfig::theDefaultTestStatusVisible = theColumns[TestStatusColumn].defaultVisible;
char const* const DtExecConfig::theTestCountString = theColumns[TestCountColumn].name;
char const* const DtExecConfig::theTestCountPositionString = theColumns[TestCountColumn].positionParam;
char const* const DtExecConfig::theTestCountVisibleString = theColumns[TestCountColumn].visibleParam;
int const DtExecConfig::theDefaultTestCountPosition = theColumns[TestCountColumn].defaultPosition;
bool const DtExecConfig::theDefaultTestCountVisible = theColumns[TestCountColumn].defaultVisible;
char const* const DtExecConfig::theFederateNameString = theColumns[FederateNameColumn].name;
char const* const DtExecConfig::theFederateNamePositionString = theColumns[FederateNameColumn].positionParam;
char const* const DtExecConfig::theFederateNameVisibleString = theColumns[FederateNameColumn].visibleParam;
// The enum value picks the row, the default position says where the column stands:
// FederateNameColumn is 10, its default position is 4.
int const DtExecConfig::theDefaultFederateNamePosition = theColumns[FederateNameColumn].defaultPosition;
bool const DtExecConfig::theDefaultFederateNameVisible = theColumns[FederateNameColumn].defaultVisible;
char const* const DtExecConfig::theHlaVersionString = theColumns[HlaVersionColumn].name;
char const* const DtExecConfig::theHlaVersionPositionString = theColumns[HlaVersionColumn].positionParam;
char const* const DtExecConfig::theHlaVersionVisibleString = theColumns[HlaVersionColumn].visibleParam;
int const DtExecConfig::theDefaultHlaVersionPosition = theColumns[HlaVersionColumn].defaultPosition;
bool const DtExecConfig::theDefaultHlaVersionVisible = theColumns[HlaVersionColumn].defaultVisible;

// No column parameter is read here; each is looked up when a getter first asks for it.
DtExecConfig::DtExecConfig(DtFilename const& fileName) : DtBaseConfig(fileName) {
  if (!fileName.exists()) {
    QORRti::DtInfo << "Configuration file does yet not exist, using default values.\n";
    // A virtual call made in a constructor reaches this class's own version, which is empty, and
    // not an override in a derived class. The defaults are therefore stored later, column by
    // column, by columnInfo.
    setDefaultConfig();
  }
}

DtExecConfig::~DtExecConfig() = default;

// Takes one of the twelve real columns; NumColumns would index past the end of the table.
char const* DtExecConfig::columnName(Column column) { return theColumns[column].name; }

// Through the virtual setters, so that a derived configuration sees the defaults being stored.
void DtExecConfig::callPositionSetter(Column column, int position) {
  // Each enumerator has a case and there is no default label, so a compiler that checks switches
  // can report a column added to the enum but not here.
  switch (column) {
    case FederationFederateColumn:
      setFederationFederateColumnInfoPosition(position);
      break;
    case FederateHandleColumn:
      setFederateHandleColumnInfoPosition(position);
      break;
    case IpAddressColumn:
      setIpAddressColumnInfoPosition(position);
      break;
    case RegulatingColumn:
      setRegulatingColumnInfoPosition(position);
      break;
    case ConstrainedColumn:
      setConstrainedColumnInfoPosition(position);
      break;
    case LBTSColumn:
      setLBTSColumnInfoPosition(position);
      break;
    case LookaheadColumn:
      setLookaheadColumnInfoPosition(position);
      break;
    case CurrentTimeColumn:
      setCurrentTimeColumnInfoPosition(position);
      break;
    case TestStatusColumn:
      setTestStatusColumnInfoPosition(position);
      break;
    case TestCountColumn:
      setTestCountColumnInfoPosition(position);
      break;
    case FederateNameColumn:
      setFederateNameColumnInfoPosition(position);
      break;
    case HlaVersionColumn:
      setHlaVersionColumnInfoPosition(position);
      break;
    // The count of the columns, not a column: there is nothing to set.
    case NumColumns:
      break;
  }
}

// The same dispatch for the visibility. An override reached from here must not call this class's
// combined setter of the same column: that one goes through setColumnInfo back to this function,
// and the calls would never end.
void DtExecConfig::callVisibleSetter(Column column, bool visible) {
  switch (column) {
    case FederationFederateColumn:
      setFederationFederateColumnInfoVisible(visible);
      break;
    case FederateHandleColumn:
      setFederateHandleColumnInfoVisible(visible);
      break;
    case IpAddressColumn:
      setIpAddressColumnInfoVisible(visible);
      break;
    case RegulatingColumn:
      setRegulatingColumnInfoVisible(visible);
      break;
    case ConstrainedColumn:
      setConstrainedColumnInfoVisible(visible);
      break;
    case LBTSColumn:
      setLBTSColumnInfoVisible(visible);
      break;
    case LookaheadColumn:
      setLookaheadColumnInfoVisible(visible);
      break;
    case CurrentTimeColumn:
      setCurrentTimeColumnInfoVisible(visible);
      break;
    case TestStatusColumn:
      setTestStatusColumnInfoVisible(visible);
      break;
    case TestCountColumn:
      setTestCountColumnInfoVisible(visible);
      break;
    case FederateNameColumn:
      setFederateNameColumnInfoVisible(visible);
      break;
    case HlaVersionColumn:
      setHlaVersionColumnInfoVisible(visible);
      break;
    case NumColumns:
      break;
  }
}

// Used by setAllColumns, so that an override of a column's combined setter sees bulk changes too.
// In this class those setters lead on to setColumnInfo, which calls the visibility and position
// setters in turn.
void DtExecConfig::callColumnSetter(Column column, int position, bool visible) {
  switch (column) {
    case FederationFederateColumn:
      setFederationFederateColumnInfo(position, visible);
      break;
    case FederateHandleColumn:
      setFederateHandleColumnInfo(position, visible);
      break;
    case IpAddressColumn:
      setIpAddressColumnInfo(position, visible);
      break;
    case RegulatingColumn:
      setRegulatingColumnInfo(position, visible);
      break;
    case ConstrainedColumn:
      setConstrainedColumnInfo(position, visible);
      break;
    case LBTSColumn:
      setLBTSColumnInfo(position, visible);
      break;
    case LookaheadColumn:
      setLookaheadColumnInfo(position, visible);
      break;
    case CurrentTimeColumn:
      setCurrentTimeColumnInfo(position, visible);
      break;
    case TestStatusColumn:
      setTestStatusColumnInfo(position, visible);
      break;
    case TestCountColumn:
      setTestCountColumnInfo(position, visible);
      break;
    case FederateNameColumn:
      setFederateNameColumnInfo(position, visible);
      break;
    case HlaVersionColumn:
      setHlaVersionColumnInfo(position, visible);
      break;
    case NumColumns:
      break;
  }
}

// Position and visibility are handled apart, so a configuration that has only one of the two keeps
// it and gets the default for the other. Both outputs are assigned on every path.
void DtExecConfig::columnInfo(Column column, int& position, bool& visible) {
  ColumnInfo const& info = theColumns[column];
  // Looked up while no handle is kept; once one is found or set, later reads skip getParam.
  if (!myPositions[column]) myPositions[column] = getParam(info.positionParam);
  if (!myVisibles[column]) myVisibles[column] = getParam(info.visibleParam);
  if (myPositions[column]) {
    position = myPositions[column]->value().toInt();
  } else {
    // For IP Address without a stored position this calls setIpAddressColumnInfoPosition(3), which
    // by default creates the parameter and sets myNeedsUpdate. Reading a column can thus change
    // the configuration.
    callPositionSetter(column, info.defaultPosition);
    // Taken from the table, not read back, so the caller gets the default even if an override of
    // the setter stores something else or nothing. In the latter case the handle stays empty and
    // the next read calls the setter again.
    position = info.defaultPosition;
  }
  if (myVisibles[column]) {
    visible = myVisibles[column]->value().toBoolean();
  } else {
    callVisibleSetter(column, info.defaultVisible);
    visible = info.defaultVisible;
  }
}

// Goes through the virtual setters instead of straight to setVisible and setPosition, so an
// override of a single setter also sees changes made through the combined one.
void DtExecConfig::setColumnInfo(Column column, int position, bool visible) {
  // Visibility comes first: while an override of this setter runs, the position still has its old
  // value.
  callVisibleSetter(column, visible);
  callPositionSetter(column, position);
}

// The end of every visibility path in this class, whether from a getter storing a default, a
// combined setter or a direct call.
void DtExecConfig::setVisible(Column column, bool visible) {
  // An equal value leaves myNeedsUpdate alone. Only the kept handle is compared: for a column not
  // yet read or set, the parameter is stored and the flag raised whatever the configuration holds.
  if (myVisibles[column] && myVisibles[column]->value().toBoolean() == visible) return;
  ColumnInfo const& info = theColumns[column];
  // Stored as 1 or 0, which columnInfo reads back with toBoolean. Keeping the returned handle lets
  // the next read or comparison see the new value.
  myVisibles[column] = setParam(info.visibleParam, DtString(visible ? 1 : 0), info.visibleDescription);
  myNeedsUpdate = true;
}

// The position is stored as given; neither the range 0 to 11 nor a clash with another column is
// checked here.
void DtExecConfig::setPosition(Column column, int position) {
  // With 3 kept, a call with 3 ends here, while a call with 5 stores 5 and sets myNeedsUpdate.
  if (myPositions[column] && myPositions[column]->value().toInt() == position) return;
  ColumnInfo const& info = theColumns[column];
  myPositions[column] = setParam(info.positionParam, DtString(position), info.positionDescription);
  myNeedsUpdate = true;
}

// Columns the map does not name keep their values, and the map itself is not changed.
void DtExecConfig::setAllColumns(ColumnMap& columns) {
  for (auto const& entry : columns) {
    for (int c = 0; c < NumColumns; ++c) {
      if (entry.first != QString::fromLatin1(theColumns[c].name)) continue;
      // An entry "IP Address" with (2, false) matches row 2 and ends in setIpAddressColumnInfo(2,
      // false). The names are unique, so the search stops at the first match.
      callColumnSetter(static_cast<Column>(c), entry.second.first, entry.second.second);
      break;
    }
  }
}

// Calls columnInfo directly, so overrides of the per-column getters are not asked; overrides of
// the setters still see defaults being stored.
void DtExecConfig::allColumns(ColumnMap& columns) {
  // Drops whatever the caller had in the map, so the result holds the twelve columns alone.
  columns.clear();
  // The order decides when missing defaults are stored, with Time Regulating ahead of IP Address.
  // It does not show in the result, as the map sorts by name.
  for (Column column : theListingOrder) {
    int position = 0;
    bool visible = false;
    columnInfo(column, position, visible);
    columns[QString::fromLatin1(theColumns[column].name)] = {position, visible};
  }
}
