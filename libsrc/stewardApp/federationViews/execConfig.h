#pragma once

// The layout of a twelve-column federate table in an XML configuration file: for each column its position and
// whether it is shown. A missing parameter reads as its default and stores it; setters change the configuration in
// memory and the owner writes it with writeToFile().

#include <QOR/rtisupport/baseConfig.h>

#include <QString>
#include <map>
#include <utility>

// The columns in the order of their operations: (stem, getter stem).
// clang-format off
#define QOR_EXEC_CONFIG_COLUMNS(X)            \
  X(FederationFederate, federationFederate) \
  X(FederateHandle, federateHandle)         \
  X(IpAddress, ipAddress)                   \
  X(Regulating, regulating)                 \
  X(Constrained, constrained)               \
  X(LBTS, lBTS)                             \
  X(Lookahead, lookahead)                   \
  X(CurrentTime, currentTime)               \
  X(TestStatus, testStatus)                 \
  X(TestCount, testCount)                   \
  X(FederateName, federateName)             \
  X(HlaVersion, hlaVersion)
// clang-format on

class DtExecConfig : public DtBaseConfig {
 public:
  enum Column {
#define QOR_EXEC_ENUM(Stem, stem) Stem##Column,
    QOR_EXEC_CONFIG_COLUMNS(QOR_EXEC_ENUM)
#undef QOR_EXEC_ENUM
        NumColumns
  };
  using ColumnMap = std::map<QString, std::pair<int, bool>>;

#define QOR_EXEC_CONSTANTS(Stem, stem)                \
  static char const* const the##Stem##String;         \
  static char const* const the##Stem##PositionString; \
  static char const* const the##Stem##VisibleString;  \
  static int const theDefault##Stem##Position;        \
  static bool const theDefault##Stem##Visible;
  QOR_EXEC_CONFIG_COLUMNS(QOR_EXEC_CONSTANTS)
#undef QOR_EXEC_CONSTANTS

  explicit DtExecConfig(QORRti::DtFilename const& fileName);
  ~DtExecConfig() override;

  // The defaults are stored when a getter finds a parameter missing.
  void setDefaultConfig() override {}

#define QOR_EXEC_GETTER(Stem, stem) \
  virtual void stem##ColumnInfo(int& position, bool& visible) { columnInfo(Stem##Column, position, visible); }
  QOR_EXEC_CONFIG_COLUMNS(QOR_EXEC_GETTER)
#undef QOR_EXEC_GETTER
#define QOR_EXEC_SETTER(Stem, stem) \
  virtual void set##Stem##ColumnInfo(int position, bool visible) { setColumnInfo(Stem##Column, position, visible); }
  QOR_EXEC_CONFIG_COLUMNS(QOR_EXEC_SETTER)
#undef QOR_EXEC_SETTER
  // Every column named in the map (whole name, case-sensitive) gets its pair; other keys are skipped.
  virtual void setAllColumns(ColumnMap& columns);
  // The twelve columns with their (position, visible), missing defaults stored on the way.
  virtual void allColumns(ColumnMap& columns);
#define QOR_EXEC_VISIBLE(Stem, stem) \
  virtual void set##Stem##ColumnInfoVisible(bool visible) { setVisible(Stem##Column, visible); }
  QOR_EXEC_CONFIG_COLUMNS(QOR_EXEC_VISIBLE)
#undef QOR_EXEC_VISIBLE
#define QOR_EXEC_POSITION(Stem, stem) \
  virtual void set##Stem##ColumnInfoPosition(int position) { setPosition(Stem##Column, position); }
  QOR_EXEC_CONFIG_COLUMNS(QOR_EXEC_POSITION)
#undef QOR_EXEC_POSITION

  static char const* columnName(Column column);

 private:
  void callPositionSetter(Column column, int position);
  void callVisibleSetter(Column column, bool visible);
  void callColumnSetter(Column column, int position, bool visible);
  void columnInfo(Column column, int& position, bool& visible);
  void setColumnInfo(Column column, int position, bool visible);
  void setVisible(Column column, bool visible);
  void setPosition(Column column, int position);

  QORRti::DtEnvValueSP myPositions[NumColumns];
  QORRti::DtEnvValueSP myVisibles[NumColumns];
};
