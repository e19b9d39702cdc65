#pragma once

// One RID parameter set as a property sheet: every string, integer and float parameter a row with its label and
// value, grouped under its parent label or listed flat, with a compliance column marking the parameters whose value
// full compliance fixes. The sheet keeps its own copy of every parameter record with a value storage of its own, so
// what it shows does not follow the set until it is refreshed.

#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/RIDparams.h>

#include <map>
#include <set>

#include "genericConfigDialog.h"
#include "property.h"

class QPushButton;
class QSignalMapper;
class DtConfigurablePropertyEditView;

class DtRidWidget : public DtGenericConfigWidget {
  Q_OBJECT
 public:
  static QString const theCompliantText;

  explicit DtRidWidget(bool readOnly, QWidget* parent = nullptr);
  ~DtRidWidget() override;

  // The set stays the caller's and must live until the next setRidParams, clearRidParams or the sheet's end.
  virtual void setRidParams(DtRIDParameters const* parameters, QORRti::DtString const& fileText);
  virtual void clearRidParams();
  virtual void setRidFileName(QString const& text);
  virtual void setLoadingState(bool loading);
  virtual void showWidget() { show(); }
  virtual void displayAllProperties();
  virtual void refreshValues();
  virtual void processAccept() {}
  virtual void processReject() {}

  void addPropertyGrouping(QORRti::DtString const& name, std::set<QORRti::DtString> const& names);
  void addButton(QString const& text);
  bool knownProperty(QORRti::DtString const& name) const;
  bool knownProperty(QString const& name) const;
  int getSpecificIntProperty(QORRti::DtString const& name) const;
  int getSpecificIntProperty(QString const& name) const;
  QORRti::DtString getSpecificStringProperty(QORRti::DtString const& name) const;
  QORRti::DtString getSpecificStringProperty(QString const& name) const;
  float getSpecificFloatProperty(QORRti::DtString const& name) const;
  float getSpecificFloatProperty(QString const& name) const;
  bool changeSpecificProperty(QORRti::DtString const& name, int value);
  bool changeSpecificProperty(QORRti::DtString const& name, QORRti::DtString const& value);
  bool changeSpecificProperty(QORRti::DtString const& name, float value);
  bool changeSpecificProperty(QString const& name, int value);
  bool changeSpecificProperty(QString const& name, QString const& value);
  bool changeSpecificProperty(QString const& name, float value);
  // Names written as literals.
  int getSpecificIntProperty(char const* name) const { return getSpecificIntProperty(QORRti::DtString(name)); }
  QORRti::DtString getSpecificStringProperty(char const* name) const {
    return getSpecificStringProperty(QORRti::DtString(name));
  }
  float getSpecificFloatProperty(char const* name) const { return getSpecificFloatProperty(QORRti::DtString(name)); }
  bool changeSpecificProperty(char const* name, int value) {
    return changeSpecificProperty(QORRti::DtString(name), value);
  }
  bool changeSpecificProperty(char const* name, QORRti::DtString const& value) {
    return changeSpecificProperty(QORRti::DtString(name), value);
  }
  bool changeSpecificProperty(char const* name, float value) {
    return changeSpecificProperty(QORRti::DtString(name), value);
  }
  // Free the value storage of every copy, or of the copy of one name, and forget those copies: a freed copy is
  // never read or freed again.
  void destroyAllRidParameters();
  void destroyRidParameter(QORRti::DtString const& name);
  // Widens the name column to show every name whole and gives each name its tool tip.
  void fitNames();
  // The sheet keeps no file and no enabled state of its own.
  void saveToFile(QString const&) const {}
  void loadFromFile(QString const&) {}
  void enableSettings() {}
  void disableSettings() {}
  bool addSpecificProperty(QORRti::DtString const& name, DtRIDParameters::DtIntRidParameter const& record);
  bool addSpecificProperty(QORRti::DtString const& name, DtRIDParameters::DtFloatRidParameter const& record);
  bool addSpecificProperty(QORRti::DtString const& name, DtRIDParameters::DtStringRidParameter const& record);
  bool groupedDisplay() const { return myGrouped; }
  DtConfigurablePropertyEditView* sheet() const;
  QString fileNameText() const;

 public slots:
  virtual void displaySubsetOnly(const QString& nameOnButton);
  virtual void displayFlatProperties();
  virtual void displayParentGroups();
  virtual void propHeaderClicked(int column);

 protected:
  void showEvent(QShowEvent* event) override;
  void init() override;

 private:
  QORRti::DtString key(QORRti::DtString const& name) const;
  void addRow(QORRti::DtString const& label, QORRti::DtString const& parentLabel, QVariant const& value,
              std::unique_ptr<DtPropertyType> type, bool grouped);
  void configureHeader();

  QString myShowAllText = "Show All";
  QString myFileNameText;
  std::set<QPushButton*> mySubsetButtons;
  std::map<QORRti::DtString, DtRIDParameters::DtFloatRidParameter> myFloats;
  std::map<QORRti::DtString, DtRIDParameters::DtIntRidParameter> myInts;
  std::map<QORRti::DtString, DtRIDParameters::DtStringRidParameter> myStrings;
  std::set<QORRti::DtString> myKnown;
  std::map<QORRti::DtString, std::set<QORRti::DtString>> myGroupings;
  std::map<QORRti::DtString, int> myCompliance;
  QSignalMapper* myMapper = nullptr;
  DtRIDParameters const* myParameters = nullptr;
  bool myGrouped = true;
};
