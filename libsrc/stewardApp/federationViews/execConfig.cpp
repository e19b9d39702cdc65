#include "execConfig.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/envValue.h>

#include "viewConfigFile.h"

using QORRti::DtFilename;
using QORRti::DtString;

namespace {

struct ColumnInfo {
  char const* name;
  char const* positionParam;
  char const* visibleParam;
  int defaultPosition;
  bool defaultVisible;
  char const* positionDescription;
  char const* visibleDescription;
};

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

#define QOR_EXEC_CONSTANT_DEFS(Stem, stem)                                                            \
  char const* const DtExecConfig::the##Stem##String = theColumns[Stem##Column].name;                  \
  char const* const DtExecConfig::the##Stem##PositionString = theColumns[Stem##Column].positionParam; \
  char const* const DtExecConfig::the##Stem##VisibleString = theColumns[Stem##Column].visibleParam;   \
  int const DtExecConfig::theDefault##Stem##Position = theColumns[Stem##Column].defaultPosition;      \
  bool const DtExecConfig::theDefault##Stem##Visible = theColumns[Stem##Column].defaultVisible;
QOR_EXEC_CONFIG_COLUMNS(QOR_EXEC_CONSTANT_DEFS)
#undef QOR_EXEC_CONSTANT_DEFS

DtExecConfig::DtExecConfig(DtFilename const& fileName) : DtBaseConfig(DtCheckedViewConfigFile(fileName)) {
  if (!fileName.exists()) {
    QORRti::DtInfo << "Configuration file does yet not exist, using default values.\n";
    setDefaultConfig();
  }
}

DtExecConfig::~DtExecConfig() = default;

char const* DtExecConfig::columnName(Column column) { return theColumns[column].name; }

// Through the virtual setters, so that a derived configuration sees the defaults being stored.
void DtExecConfig::callPositionSetter(Column column, int position) {
  switch (column) {
#define QOR_EXEC_CALL(Stem, stem)            \
  case Stem##Column:                         \
    set##Stem##ColumnInfoPosition(position); \
    break;
    QOR_EXEC_CONFIG_COLUMNS(QOR_EXEC_CALL)
#undef QOR_EXEC_CALL
    case NumColumns:
      break;
  }
}

void DtExecConfig::callVisibleSetter(Column column, bool visible) {
  switch (column) {
#define QOR_EXEC_CALL(Stem, stem)          \
  case Stem##Column:                       \
    set##Stem##ColumnInfoVisible(visible); \
    break;
    QOR_EXEC_CONFIG_COLUMNS(QOR_EXEC_CALL)
#undef QOR_EXEC_CALL
    case NumColumns:
      break;
  }
}

void DtExecConfig::callColumnSetter(Column column, int position, bool visible) {
  switch (column) {
#define QOR_EXEC_CALL(Stem, stem)             \
  case Stem##Column:                          \
    set##Stem##ColumnInfo(position, visible); \
    break;
    QOR_EXEC_CONFIG_COLUMNS(QOR_EXEC_CALL)
#undef QOR_EXEC_CALL
    case NumColumns:
      break;
  }
}

void DtExecConfig::columnInfo(Column column, int& position, bool& visible) {
  ColumnInfo const& info = theColumns[column];
  if (!myPositions[column]) myPositions[column] = getParam(info.positionParam);
  if (!myVisibles[column]) myVisibles[column] = getParam(info.visibleParam);
  if (myPositions[column]) {
    position = myPositions[column]->value().toInt();
  } else {
    callPositionSetter(column, info.defaultPosition);
    position = info.defaultPosition;
  }
  if (myVisibles[column]) {
    visible = myVisibles[column]->value().toBoolean();
  } else {
    callVisibleSetter(column, info.defaultVisible);
    visible = info.defaultVisible;
  }
}

void DtExecConfig::setColumnInfo(Column column, int position, bool visible) {
  callVisibleSetter(column, visible);
  callPositionSetter(column, position);
}

void DtExecConfig::setVisible(Column column, bool visible) {
  if (myVisibles[column] && myVisibles[column]->value().toBoolean() == visible) return;
  ColumnInfo const& info = theColumns[column];
  myVisibles[column] = setParam(info.visibleParam, DtString(visible ? 1 : 0), info.visibleDescription);
  myNeedsUpdate = true;
}

void DtExecConfig::setPosition(Column column, int position) {
  if (myPositions[column] && myPositions[column]->value().toInt() == position) return;
  ColumnInfo const& info = theColumns[column];
  myPositions[column] = setParam(info.positionParam, DtString(position), info.positionDescription);
  myNeedsUpdate = true;
}

void DtExecConfig::setAllColumns(ColumnMap& columns) {
  for (auto const& entry : columns) {
    for (int c = 0; c < NumColumns; ++c) {
      if (entry.first != QString::fromLatin1(theColumns[c].name)) continue;
      callColumnSetter(static_cast<Column>(c), entry.second.first, entry.second.second);
      break;
    }
  }
}

void DtExecConfig::allColumns(ColumnMap& columns) {
  columns.clear();
  for (Column column : theListingOrder) {
    int position = 0;
    bool visible = false;
    columnInfo(column, position, visible);
    columns[QString::fromLatin1(theColumns[column].name)] = {position, visible};
  }
}
