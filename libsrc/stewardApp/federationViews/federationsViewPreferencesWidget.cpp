/*
 * Builds a settings page and converts between its controls and the values that callers set and
 * read. The constructor runs setupUi first, which creates the controls and finishes with
 * retranslateUi for their texts; the setters and getters rely on those controls existing. The
 * controls themselves hold the state, with no second copy beside them. The removal check box both
 * enables the timeout controls and decides whether the timeout counts, with -1 standing for no
 * removal.
 */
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
// Qt finds translations by this context together with the source text; if either changes without
// the translation files, the untranslated source text is shown.
QString text(char const* source) { return QCoreApplication::translate("FederationsViewPreferencesWidget", source); }
}  // namespace

void Ui_FederationsViewPreferencesWidget::setupUi(QWidget* page) {
  if (page->objectName().isEmpty()) page->setObjectName("FederationsViewPreferencesWidget");
  page->resize(357, 122);
  verticalLayout = new QVBoxLayout(page);
  verticalLayout->setObjectName("verticalLayout");
  // Created without a parent; the page's vertical layout takes it over in addLayout.
  horizontalLayout = new QHBoxLayout();
  horizontalLayout->setObjectName("horizontalLayout");
  federateIdentifierLabel = new QLabel(page);
  federateIdentifierLabel->setObjectName("federateIdentifierLabel");
  horizontalLayout->addWidget(federateIdentifierLabel);
  horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout->addItem(horizontalSpacer);
  federateIdentifierComboBox = new QComboBox(page);
  federateIdentifierComboBox->setObjectName("federateIdentifierComboBox");
  // Three empty entries reserve indexes 0 to 2, because retranslateUi sets the texts by index and
  // adds no entries itself.
  federateIdentifierComboBox->addItems({QString(), QString(), QString()});
  horizontalLayout->addWidget(federateIdentifierComboBox);
  verticalLayout->addLayout(horizontalLayout);
  autoRemoveFederatesCheckBox = new QCheckBox(page);
  autoRemoveFederatesCheckBox->setObjectName("autoRemoveFederatesCheckBox");
  verticalLayout->addWidget(autoRemoveFederatesCheckBox);
  hboxLayout = new QHBoxLayout();
  hboxLayout->setObjectName("hboxLayout");
  spacerItem = new QSpacerItem(20, 20, QSizePolicy::Maximum, QSizePolicy::Minimum);
  hboxLayout->addItem(spacerItem);
  federateTimeoutLabel = new QLabel(page);
  federateTimeoutLabel->setObjectName("federateTimeoutLabel");
  // The timeout controls start disabled to match the check box, which starts unchecked.
  federateTimeoutLabel->setEnabled(false);
  hboxLayout->addWidget(federateTimeoutLabel);
  spacerItem1 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  hboxLayout->addItem(spacerItem1);
  federateTimeoutSpinBox = new QSpinBox(page);
  federateTimeoutSpinBox->setObjectName("federateTimeoutSpinBox");
  federateTimeoutSpinBox->setEnabled(false);
  // The spin box forces values into this range, so a timeout of 0 set from code becomes 1.
  federateTimeoutSpinBox->setRange(1, 60000);
  federateTimeoutSpinBox->setSingleStep(1);
  hboxLayout->addWidget(federateTimeoutSpinBox);
  verticalLayout->addLayout(hboxLayout);
  displayFederationColorsCheckBox = new QCheckBox(page);
  displayFederationColorsCheckBox->setObjectName("displayFederationColorsCheckBox");
  verticalLayout->addWidget(displayFederationColorsCheckBox);
  // Takes up the spare height, which keeps the controls together at the top of the page.
  spacerItem2 = new QSpacerItem(339, 16, QSizePolicy::Minimum, QSizePolicy::Expanding);
  verticalLayout->addItem(spacerItem2);
  // Has to come last, since it writes to the controls created above.
  retranslateUi(page);
}

// Replaces texts only and leaves selection and values alone, so it can run again after a language
// change.
void Ui_FederationsViewPreferencesWidget::retranslateUi(QWidget* page) {
  page->setWindowTitle(text("Federations View Preferences"));
  federateIdentifierLabel->setText(text("Federate identifier:"));
  // The order of these entries is tied to DtFederateIdentifierType: the widget casts between index
  // and enum value, so moving an entry would change what a stored choice means.
  federateIdentifierComboBox->setItemText(0, text("Federate Type"));
  federateIdentifierComboBox->setItemText(1, text("Federate Name"));
  federateIdentifierComboBox->setItemText(2, text("Process Name"));
  autoRemoveFederatesCheckBox->setToolTip(text("Federates will be removed from federations viewer if they disconnect"));
  autoRemoveFederatesCheckBox->setText(text("Remove disconnected federates"));
  QString const tip = text("Time federates will continue to be shown in federations viewer after disconnecting");
  federateTimeoutLabel->setToolTip(tip);
  federateTimeoutLabel->setText(text("Timeout before removal:"));
  federateTimeoutSpinBox->setToolTip(tip);
  federateTimeoutSpinBox->setSuffix(text(" sec"));
  displayFederationColorsCheckBox->setText(text("Display federation colors"));
}

DtFederationsViewPreferencesWidget::DtFederationsViewPreferencesWidget(QWidget* parent, Qt::WindowFlags flags)
    : DtAssistantConfigWidget(parent, flags) {
  ui.setupUi(this);
  connect(ui.autoRemoveFederatesCheckBox, &QCheckBox::toggled, ui.federateTimeoutLabel, &QWidget::setEnabled);
  connect(ui.autoRemoveFederatesCheckBox, &QCheckBox::toggled, ui.federateTimeoutSpinBox, &QWidget::setEnabled);
  // The toggled signal fires only on a change, so the connections alone would not set the initial
  // state.
  ui.federateTimeoutLabel->setEnabled(ui.autoRemoveFederatesCheckBox->isChecked());
  ui.federateTimeoutSpinBox->setEnabled(ui.autoRemoveFederatesCheckBox->isChecked());
}

void DtFederationsViewPreferencesWidget::setFederateIdentifier(DtFederateIdentifierType type) {
  ui.federateIdentifierComboBox->setCurrentIndex(static_cast<int>(type));
}

void DtFederationsViewPreferencesWidget::setDefunctFederateTimeoutMs(int seconds) {
  // The sign carries the on/off choice: 30 checks the box and shows 30, while -1 clears it.
  // Changing the check also enables or disables the timeout controls through the connections made
  // in the constructor.
  ui.autoRemoveFederatesCheckBox->setChecked(seconds >= 0);
  ui.federateTimeoutSpinBox->setValue(seconds < 0 ? 0 : seconds);
}

void DtFederationsViewPreferencesWidget::setDisplayFederationColors(bool display) {
  ui.displayFederationColorsCheckBox->setChecked(display);
}

DtFederateIdentifierType DtFederationsViewPreferencesWidget::federateIdentifier() {
  int index = ui.federateIdentifierComboBox->currentIndex();
  // A combo box without a selection reports index -1; that and any other index outside the enum's
  // range fall back to DtFederateTypeId.
  return index >= DtFederateTypeId && index <= DtProcessNameId ? static_cast<DtFederateIdentifierType>(index)
                                                               : DtFederateTypeId;
}

int DtFederationsViewPreferencesWidget::defunctFederateTimeoutMs() {
  // A cleared check box hides the spin box's number from callers: with 30 still displayed, the
  // result is -1.
  return ui.autoRemoveFederatesCheckBox->isChecked() ? ui.federateTimeoutSpinBox->value() : -1;
}

bool DtFederationsViewPreferencesWidget::displayFederationColors() {
  return ui.displayFederationColorsCheckBox->isChecked();
}
