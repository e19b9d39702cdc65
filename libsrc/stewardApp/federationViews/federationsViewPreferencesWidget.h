#pragma once

// The Federations View preference page: how federates are labelled, whether and after how many seconds
// disconnected federates leave the view, and whether federation colours are shown.

#include "assistantConfigWidget.h"
#include "iconAndTextureManager.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QSpinBox;
class QVBoxLayout;

// The page's form.
struct Ui_FederationsViewPreferencesWidget {
  QVBoxLayout* verticalLayout = nullptr;
  QHBoxLayout* horizontalLayout = nullptr;
  QLabel* federateIdentifierLabel = nullptr;
  QSpacerItem* horizontalSpacer = nullptr;
  QComboBox* federateIdentifierComboBox = nullptr;
  QCheckBox* autoRemoveFederatesCheckBox = nullptr;
  QHBoxLayout* hboxLayout = nullptr;
  QSpacerItem* spacerItem = nullptr;
  QLabel* federateTimeoutLabel = nullptr;
  QSpacerItem* spacerItem1 = nullptr;
  QSpinBox* federateTimeoutSpinBox = nullptr;
  QCheckBox* displayFederationColorsCheckBox = nullptr;
  QSpacerItem* spacerItem2 = nullptr;

  void setupUi(QWidget* page);
  void retranslateUi(QWidget* page);
};

class DtFederationsViewPreferencesWidget : public DtAssistantConfigWidget {
 public:
  explicit DtFederationsViewPreferencesWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  virtual void setFederateIdentifier(DtFederateIdentifierType type);
  // Whole seconds, whatever the name says; negative: disconnected federates stay.
  virtual void setDefunctFederateTimeoutMs(int seconds);
  virtual void setDisplayFederationColors(bool display);
  virtual DtFederateIdentifierType federateIdentifier();
  virtual int defunctFederateTimeoutMs();
  virtual bool displayFederationColors();

  QComboBox* identifierBox() const { return ui.federateIdentifierComboBox; }
  QCheckBox* autoRemoveBox() const { return ui.autoRemoveFederatesCheckBox; }
  QSpinBox* timeoutBox() const { return ui.federateTimeoutSpinBox; }
  QLabel* timeoutLabel() const { return ui.federateTimeoutLabel; }
  QCheckBox* colorsBox() const { return ui.displayFederationColorsCheckBox; }

 private:
  Ui_FederationsViewPreferencesWidget ui;
};
