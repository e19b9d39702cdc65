#include "federationsViewPreferencesWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
QString text(char const* source) { return QCoreApplication::translate("FederationsViewPreferencesWidget", source); }
}  // namespace

DtFederationsViewPreferencesWidget::DtFederationsViewPreferencesWidget(QWidget* parent, Qt::WindowFlags flags)
    : DtAssistantConfigWidget(parent, flags) {
  setObjectName("FederationsViewPreferencesWidget");
  resize(357, 122);
  setWindowTitle(text("Federations View Preferences"));
  auto* layout = new QVBoxLayout(this);
  layout->setObjectName("verticalLayout");

  auto* identifierRow = new QHBoxLayout();
  identifierRow->setObjectName("horizontalLayout");
  auto* identifierLabel = new QLabel(text("Federate identifier:"), this);
  identifierLabel->setObjectName("federateIdentifierLabel");
  identifierRow->addWidget(identifierLabel);
  identifierRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  myIdentifier = new QComboBox(this);
  myIdentifier->setObjectName("federateIdentifierComboBox");
  myIdentifier->addItems({text("Federate Type"), text("Federate Name"), text("Process Name")});
  identifierRow->addWidget(myIdentifier);
  layout->addLayout(identifierRow);

  myAutoRemove = new QCheckBox(text("Remove disconnected federates"), this);
  myAutoRemove->setObjectName("autoRemoveFederatesCheckBox");
  myAutoRemove->setToolTip(text("Federates will be removed from federations viewer if they disconnect"));
  layout->addWidget(myAutoRemove);

  auto* timeoutRow = new QHBoxLayout();
  timeoutRow->setObjectName("hboxLayout");
  timeoutRow->addItem(new QSpacerItem(20, 20, QSizePolicy::Maximum, QSizePolicy::Minimum));
  myTimeoutLabel = new QLabel(text("Timeout before removal:"), this);
  myTimeoutLabel->setObjectName("federateTimeoutLabel");
  timeoutRow->addWidget(myTimeoutLabel);
  timeoutRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  myTimeout = new QSpinBox(this);
  myTimeout->setObjectName("federateTimeoutSpinBox");
  myTimeout->setRange(1, 60000);
  myTimeout->setSingleStep(1);
  myTimeout->setSuffix(text(" sec"));
  QString const tip = text("Time federates will continue to be shown in federations viewer after disconnecting");
  myTimeoutLabel->setToolTip(tip);
  myTimeout->setToolTip(tip);
  myTimeoutLabel->setEnabled(false);
  myTimeout->setEnabled(false);
  timeoutRow->addWidget(myTimeout);
  layout->addLayout(timeoutRow);

  myColors = new QCheckBox(text("Display federation colors"), this);
  myColors->setObjectName("displayFederationColorsCheckBox");
  layout->addWidget(myColors);
  layout->addItem(new QSpacerItem(339, 16, QSizePolicy::Minimum, QSizePolicy::Expanding));

  connect(myAutoRemove, &QCheckBox::toggled, myTimeoutLabel, &QWidget::setEnabled);
  connect(myAutoRemove, &QCheckBox::toggled, myTimeout, &QWidget::setEnabled);
  myTimeoutLabel->setEnabled(myAutoRemove->isChecked());
  myTimeout->setEnabled(myAutoRemove->isChecked());
}

void DtFederationsViewPreferencesWidget::setFederateIdentifier(DtFederateIdentifierType type) {
  myIdentifier->setCurrentIndex(static_cast<int>(type));
}

void DtFederationsViewPreferencesWidget::setDefunctFederateTimeoutMs(int seconds) {
  myAutoRemove->setChecked(seconds >= 0);
  myTimeout->setValue(seconds < 0 ? 0 : seconds);
}

void DtFederationsViewPreferencesWidget::setDisplayFederationColors(bool display) { myColors->setChecked(display); }

DtFederateIdentifierType DtFederationsViewPreferencesWidget::federateIdentifier() {
  int index = myIdentifier->currentIndex();
  return index >= DtFederateTypeId && index <= DtProcessNameId ? static_cast<DtFederateIdentifierType>(index)
                                                               : DtFederateTypeId;
}

int DtFederationsViewPreferencesWidget::defunctFederateTimeoutMs() {
  return myAutoRemove->isChecked() ? myTimeout->value() : -1;
}

bool DtFederationsViewPreferencesWidget::displayFederationColors() { return myColors->isChecked(); }
