#pragma once

// The Federations View preference page: how federates are labelled, whether and after how many seconds
// disconnected federates leave the view, and whether federation colours are shown.

#include "assistantConfigWidget.h"
#include "iconAndTextureManager.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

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

  QComboBox* identifierBox() const { return myIdentifier; }
  QCheckBox* autoRemoveBox() const { return myAutoRemove; }
  QSpinBox* timeoutBox() const { return myTimeout; }
  QLabel* timeoutLabel() const { return myTimeoutLabel; }
  QCheckBox* colorsBox() const { return myColors; }

 private:
  QComboBox* myIdentifier = nullptr;
  QCheckBox* myAutoRemove = nullptr;
  QLabel* myTimeoutLabel = nullptr;
  QSpinBox* myTimeout = nullptr;
  QCheckBox* myColors = nullptr;
};
