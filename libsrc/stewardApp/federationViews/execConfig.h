/*
 * Offers the settings of each column through virtual getters and setters, which hand their work to
 * private helpers that take a Column value. That value picks the table row with the parameter
 * names and defaults, and the slots in which the parameter handles are kept. The helpers call back
 * into the virtual setters when they store a default or split a combined change, so a derived
 * class can follow changes by overriding setters. Getters are not const, since reading may store a
 * default.
 */
#pragma once

// The layout of a twelve-column federate table in an XML configuration file: for each column its position and
// whether it is shown. A missing parameter reads as its default and stores it; setters change the configuration in
// memory and the owner writes it with writeToFile().

#include <QOR/rtisupport/baseConfig.h>

#include <QString>
#include <map>
#include <utility>

// To add a column, extend the enum before NumColumns, the table, the listing order and the three
// switches in the source file, and give it its getter and setters here. The table and the handle
// arrays take their size from NumColumns.
class DtExecConfig : public DtBaseConfig {
 public:
  // The values index the table rows and the handle arrays, so their order must match the table.
  // They are not positions on screen: HlaVersionColumn is 11, while its default position is 2.
  enum Column {
    FederationFederateColumn,
    FederateHandleColumn,
    IpAddressColumn,
    RegulatingColumn,
    ConstrainedColumn,
    LBTSColumn,
    LookaheadColumn,
    CurrentTimeColumn,
    TestStatusColumn,
    TestCountColumn,
    FederateNameColumn,
    HlaVersionColumn,
    // Must stay last, since it serves as the number of columns and as the array size.
    NumColumns
  };
  using ColumnMap = std::map<QString, std::pair<int, bool>>;

  // For each column: the name used as key in a ColumnMap, the names of its two parameters, and the
  // defaults. The values come from the column table in the source file.
  static char const* const theFederationFederateString;
  static char const* const theFederationFederatePositionString;
  static char const* const theFederationFederateVisibleString;
  static int const theDefaultFederationFederatePosition;
  static bool const theDefaultFederationFederateVisible;
  static char const* const theFederateHandleString;
  static char const* const theFederateHandlePositionString;
  static char const* const theFederateHandleVisibleString;
  static int const theDefaultFederateHandlePosition;
  static bool const theDefaultFederateHandleVisible;
  static char const* const theIpAddressString;
  static char const* const theIpAddressPositionString;
  static char const* const theIpAddressVisibleString;
  static int const theDefaultIpAddressPosition;
  static bool const theDefaultIpAddressVisible;
  static char const* const theRegulatingString;
  static char const* const theRegulatingPositionString;
  static char const* const theRegulatingVisibleString;
  static int const theDefaultRegulatingPosition;
  static bool const theDefaultRegulatingVisible;
  static char const* const theConstrainedString;
  static char const* const theConstrainedPositionString;
  static char const* const theConstrainedVisibleString;
  static int const theDefaultConstrainedPosition;
  static bool const theDefaultConstrainedVisible;
  static char const* const theLBTSString;
  static char const* const theLBTSPositionString;
  static char const* const theLBTSVisibleString;
  static int const theDefaultLBTSPosition;
  static bool const theDefaultLBTSVisible;
  static char const* const theLookaheadString;
  static char const* const theLookaheadPositionString;
  static char const* const theLookaheadVisibleString;
  static int const theDefaultLookaheadPosition;
  static bool const theDefaultLookaheadVisible;
  static char const* const theCurrentTimeString;
  static char const* const theCurrentTimePositionString;
  static char const* const theCurrentTimeVisibleString;
  static int const theDefaultCurrentTimePosition;
  static bool const theDefaultCurrentTimeVisible;
  static char const* const theTestStatusString;
  static char const* const theTestStatusPositionString;
  static char const* const theTestStatusVisibleString;
  static int const theDefaultTestStatusPosition;
  static bool const theDefaultTestStatusVisible;
  static char const* const theTestCountString;
  static char const* const theTestCountPositionString;
  static char const* const theTestCountVisibleString;
  static int const theDefaultTestCountPosition;
  static bool const theDefaultTestCountVisible;
  static char const* const theFederateNameString;
  static char const* const theFederateNamePositionString;
  static char const* const theFederateNameVisibleString;
  static int const theDefaultFederateNamePosition;
  static bool const theDefaultFederateNameVisible;
  static char const* const theHlaVersionString;
  static char const* const theHlaVersionPositionString;
  static char const* const theHlaVersionVisibleString;
  static int const theDefaultHlaVersionPosition;
  static bool const theDefaultHlaVersionVisible;

  // The name may be that of a file that does not exist yet; the object then works from the
  // defaults.
  explicit DtExecConfig(QORRti::DtFilename const& fileName);
  ~DtExecConfig() override;

  // The defaults are stored when a getter finds a parameter missing.
  void setDefaultConfig() override {}

  // The getters fill both outputs, whatever they held before. If a parameter is missing, the
  // column's setters are called on the way, so an override of such a setter must not read the same
  // column before it has stored a value: the getter would find the parameter missing again and
  // call the setter once more, without end.
  virtual void federationFederateColumnInfo(int& position, bool& visible) {
    columnInfo(FederationFederateColumn, position, visible);
  }
  virtual void federateHandleColumnInfo(int& position, bool& visible) {
    columnInfo(FederateHandleColumn, position, visible);
  }
  virtual void ipAddressColumnInfo(int& position, bool& visible) { columnInfo(IpAddressColumn, position, visible); }
  virtual void regulatingColumnInfo(int& position, bool& visible) { columnInfo(RegulatingColumn, position, visible); }
  virtual void constrainedColumnInfo(int& position, bool& visible) { columnInfo(ConstrainedColumn, position, visible); }
  virtual void lBTSColumnInfo(int& position, bool& visible) { columnInfo(LBTSColumn, position, visible); }
  virtual void lookaheadColumnInfo(int& position, bool& visible) { columnInfo(LookaheadColumn, position, visible); }
  virtual void currentTimeColumnInfo(int& position, bool& visible) { columnInfo(CurrentTimeColumn, position, visible); }
  virtual void testStatusColumnInfo(int& position, bool& visible) { columnInfo(TestStatusColumn, position, visible); }
  virtual void testCountColumnInfo(int& position, bool& visible) { columnInfo(TestCountColumn, position, visible); }
  virtual void federateNameColumnInfo(int& position, bool& visible) {
    columnInfo(FederateNameColumn, position, visible);
  }
  virtual void hlaVersionColumnInfo(int& position, bool& visible) { columnInfo(HlaVersionColumn, position, visible); }
  // The combined setters change visibility first and position second, each through its own virtual
  // setter. A derived class that wants to see every change to a column can therefore override the
  // two single setters and leave this one alone.
  virtual void setFederationFederateColumnInfo(int position, bool visible) {
    setColumnInfo(FederationFederateColumn, position, visible);
  }
  virtual void setFederateHandleColumnInfo(int position, bool visible) {
    setColumnInfo(FederateHandleColumn, position, visible);
  }
  virtual void setIpAddressColumnInfo(int position, bool visible) { setColumnInfo(IpAddressColumn, position, visible); }
  virtual void setRegulatingColumnInfo(int position, bool visible) {
    setColumnInfo(RegulatingColumn, position, visible);
  }
  virtual void setConstrainedColumnInfo(int position, bool visible) {
    setColumnInfo(ConstrainedColumn, position, visible);
  }
  virtual void setLBTSColumnInfo(int position, bool visible) { setColumnInfo(LBTSColumn, position, visible); }
  virtual void setLookaheadColumnInfo(int position, bool visible) { setColumnInfo(LookaheadColumn, position, visible); }
  virtual void setCurrentTimeColumnInfo(int position, bool visible) {
    setColumnInfo(CurrentTimeColumn, position, visible);
  }
  virtual void setTestStatusColumnInfo(int position, bool visible) {
    setColumnInfo(TestStatusColumn, position, visible);
  }
  virtual void setTestCountColumnInfo(int position, bool visible) { setColumnInfo(TestCountColumn, position, visible); }
  virtual void setFederateNameColumnInfo(int position, bool visible) {
    setColumnInfo(FederateNameColumn, position, visible);
  }
  virtual void setHlaVersionColumnInfo(int position, bool visible) {
    setColumnInfo(HlaVersionColumn, position, visible);
  }
  // Every column named in the map (whole name, case-sensitive) gets its pair; other keys are skipped.
  virtual void setAllColumns(ColumnMap& columns);
  // The twelve columns with their (position, visible), missing defaults stored on the way.
  virtual void allColumns(ColumnMap& columns);
  // The single setters change one parameter and leave the other as it is, even if it is still
  // missing. An override that does not call the version here has to keep the value itself, or the
  // next read finds nothing and stores the default again.
  virtual void setFederationFederateColumnInfoVisible(bool visible) { setVisible(FederationFederateColumn, visible); }
  virtual void setFederateHandleColumnInfoVisible(bool visible) { setVisible(FederateHandleColumn, visible); }
  virtual void setIpAddressColumnInfoVisible(bool visible) { setVisible(IpAddressColumn, visible); }
  virtual void setRegulatingColumnInfoVisible(bool visible) { setVisible(RegulatingColumn, visible); }
  virtual void setConstrainedColumnInfoVisible(bool visible) { setVisible(ConstrainedColumn, visible); }
  virtual void setLBTSColumnInfoVisible(bool visible) { setVisible(LBTSColumn, visible); }
  virtual void setLookaheadColumnInfoVisible(bool visible) { setVisible(LookaheadColumn, visible); }
  virtual void setCurrentTimeColumnInfoVisible(bool visible) { setVisible(CurrentTimeColumn, visible); }
  virtual void setTestStatusColumnInfoVisible(bool visible) { setVisible(TestStatusColumn, visible); }
  virtual void setTestCountColumnInfoVisible(bool visible) { setVisible(TestCountColumn, visible); }
  virtual void setFederateNameColumnInfoVisible(bool visible) { setVisible(FederateNameColumn, visible); }
  virtual void setHlaVersionColumnInfoVisible(bool visible) { setVisible(HlaVersionColumn, visible); }
  // Moves one column only; the others keep their positions, so exchanging two columns takes two
  // calls.
  virtual void setFederationFederateColumnInfoPosition(int position) {
    setPosition(FederationFederateColumn, position);
  }
  virtual void setFederateHandleColumnInfoPosition(int position) { setPosition(FederateHandleColumn, position); }
  virtual void setIpAddressColumnInfoPosition(int position) { setPosition(IpAddressColumn, position); }
  virtual void setRegulatingColumnInfoPosition(int position) { setPosition(RegulatingColumn, position); }
  virtual void setConstrainedColumnInfoPosition(int position) { setPosition(ConstrainedColumn, position); }
  virtual void setLBTSColumnInfoPosition(int position) { setPosition(LBTSColumn, position); }
  virtual void setLookaheadColumnInfoPosition(int position) { setPosition(LookaheadColumn, position); }
  virtual void setCurrentTimeColumnInfoPosition(int position) { setPosition(CurrentTimeColumn, position); }
  virtual void setTestStatusColumnInfoPosition(int position) { setPosition(TestStatusColumn, position); }
  virtual void setTestCountColumnInfoPosition(int position) { setPosition(TestCountColumn, position); }
  virtual void setFederateNameColumnInfoPosition(int position) { setPosition(FederateNameColumn, position); }
  virtual void setHlaVersionColumnInfoPosition(int position) { setPosition(HlaVersionColumn, position); }

  // The name to look up in a ColumnMap. The pointer refers to static text and must not be freed.
  static char const* columnName(Column column);

 private:
  // These three turn a Column value into a call of the matching virtual setter; given NumColumns
  // they do nothing.
  void callPositionSetter(Column column, int position);
  void callVisibleSetter(Column column, bool visible);
  void callColumnSetter(Column column, int position, bool visible);
  // Behind all twelve getters and allColumns: reads the kept or looked-up parameter, else stores
  // and returns the default.
  void columnInfo(Column column, int& position, bool& visible);
  void setColumnInfo(Column column, int position, bool visible);
  // These two do the actual storing, and only when the value differs from the kept one. They are
  // reached through the virtual setters; calling them directly would pass overrides by.
  void setVisible(Column column, bool visible);
  void setPosition(Column column, int position);

  // The parameter handles by Column, empty until a read finds the parameter or a setter stores it.
  // Position and visibility have separate slots because either can be missing without the other.
  QORRti::DtEnvValueSP myPositions[NumColumns];
  QORRti::DtEnvValueSP myVisibles[NumColumns];
};
