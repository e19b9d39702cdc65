#include "federationColorItem.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

void Ui_FederationColorItem::setupUi(QWidget* item) {
  if (item->objectName().isEmpty()) item->setObjectName("FederationColorItem");
  item->resize(324, 23);
  horizontalLayout = new QHBoxLayout(item);
  horizontalLayout->setObjectName("horizontalLayout");
  horizontalLayout->setSpacing(0);
  horizontalLayout->setContentsMargins(0, 0, 0, 0);
  federationLabel = new QLabel(item);
  federationLabel->setObjectName("federationLabel");
  federationLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  horizontalLayout->addWidget(federationLabel);
  colorButton = new QPushButton(item);
  colorButton->setObjectName("colorButton");
  horizontalLayout->addWidget(colorButton);
  retranslateUi(item);
}

void Ui_FederationColorItem::retranslateUi(QWidget* item) {
  item->setWindowTitle(QCoreApplication::translate("FederationColorItem", "Form"));
  federationLabel->setText(QString());
  colorButton->setText(QString());
}

DtFederationColorItem::DtFederationColorItem(QWidget* parent) : QWidget(parent) {
  ui.setupUi(this);
  connect(ui.colorButton, &QPushButton::clicked, this, &DtFederationColorItem::displayColorPicker);
  ui.colorButton->setToolTip(tr("Choose Federation Color"));
}

void DtFederationColorItem::setFederationName(QString const& name) { ui.federationLabel->setText(name); }

QString DtFederationColorItem::federationName() const { return ui.federationLabel->text(); }

void DtFederationColorItem::setFederationColor(QColor const& color) {
  myColor = color;
  QPixmap swatch(16, 16);
  swatch.fill(color);
  ui.colorButton->setIcon(QIcon(swatch));
}

QColor DtFederationColorItem::pickColor(QColor const& initial) {
  return QColorDialog::getColor(initial, this, tr("Federation Color Selection"), QColorDialog::ColorDialogOptions());
}

void DtFederationColorItem::displayColorPicker() {
  if (ui.federationLabel->text().isEmpty()) return;
  QColor chosen = pickColor(myColor);
  if (!chosen.isValid()) return;
  setFederationColor(chosen);
  emit colorHasChanged(ui.federationLabel->text(), chosen);
}
