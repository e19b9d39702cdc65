#include "federationColorItem.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

DtFederationColorItem::DtFederationColorItem(QWidget* parent) : QWidget(parent) {
  setObjectName("FederationColorItem");
  resize(324, 23);
  setWindowTitle("Form");
  auto* layout = new QHBoxLayout(this);
  layout->setObjectName("horizontalLayout");
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  myLabel = new QLabel(this);
  myLabel->setObjectName("federationLabel");
  myLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  layout->addWidget(myLabel);
  myButton = new QPushButton(this);
  myButton->setObjectName("colorButton");
  layout->addWidget(myButton);
  connect(myButton, &QPushButton::clicked, this, &DtFederationColorItem::displayColorPicker);
  myButton->setToolTip(tr("Choose Federation Color"));
}

void DtFederationColorItem::setFederationName(QString const& name) { myLabel->setText(name); }

QString DtFederationColorItem::federationName() const { return myLabel->text(); }

void DtFederationColorItem::setFederationColor(QColor const& color) {
  myColor = color;
  QPixmap swatch(16, 16);
  swatch.fill(color);
  myButton->setIcon(QIcon(swatch));
}

QColor DtFederationColorItem::pickColor(QColor const& initial) {
  return QColorDialog::getColor(initial, this, tr("Federation Color Selection"), QColorDialog::ColorDialogOptions());
}

void DtFederationColorItem::displayColorPicker() {
  if (myLabel->text().isEmpty()) return;
  QColor chosen = pickColor(myColor);
  if (!chosen.isValid()) return;
  setFederationColor(chosen);
  emit colorHasChanged(myLabel->text(), chosen);
}
