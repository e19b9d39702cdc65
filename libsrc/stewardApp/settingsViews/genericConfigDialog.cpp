/*
 * Builds a form with a heading row, a property sheet and a sunken line, either in a plain widget
 * or in a dialog with buttons, and gives access to the sheet's properties by name. Each
 * constructor runs init(), where setupUi() lays out the grid with an empty vboxLayout and the new
 * sheet is then put into that place. The access methods use mySheet without a null check, so they
 * rely on init() having set it. Writes go to the sheet and then refit its columns, while reads go
 * through find() and test the type held in the QVariant before touching the caller's variable.
 */
#include "genericConfigDialog.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "propertyEditView.h"

namespace {

// The pointers are taken by reference because this fills in the layout and widget members of the
// calling form. Row 0 of the grid gets the label and line, row 1 an empty layout for the sheet, so
// callers place their own items from row 2 on.
void headingRow(QWidget* owner, QGridLayout*& grid, QHBoxLayout*& row, QLabel*& label, QLineEdit*& line,
                QVBoxLayout*& sheet) {
  grid = new QGridLayout(owner);
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);
  row = new QHBoxLayout;
  row->setSpacing(6);
  label = new QLabel(owner);
  // A fixed label beside a line with a Preferred width lets the line take up the extra width, and
  // the fixed heights of both leave spare height to the sheet below.
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  line = new QLineEdit(owner);
  line->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  row->addWidget(label);
  row->addWidget(line);
  grid->addLayout(row, 0, 0);
  sheet = new QVBoxLayout;
  sheet->setSpacing(6);
  grid->addLayout(sheet, 1, 0);
}

QFrame* sunkenLine(QWidget* owner) {
  auto* line = new QFrame(owner);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

// An object name set beforehand is kept. The sunken line goes to row 2, directly under the sheet's
// row, and retranslateUi() comes after the heading is built because it writes to the label.
void Ui_genericConfigWidgetUi::setupUi(QWidget* widget) {
  if (widget->objectName().isEmpty()) widget->setObjectName("genericConfigWidgetUi");
  widget->resize(587, 443);
  headingRow(widget, gridLayout, hboxLayout, label, lineEdit, vboxLayout);
  line2 = sunkenLine(widget);
  gridLayout->addWidget(line2, 2, 0);
  retranslateUi(widget);
  QMetaObject::connectSlotsByName(widget);
}

void Ui_genericConfigWidgetUi::retranslateUi(QWidget* widget) {
  widget->setWindowTitle(QCoreApplication::translate("genericConfigWidgetUi", "Connection Settings"));
  label->setText(QCoreApplication::translate("genericConfigWidgetUi", "RTI Settings"));
}

// The grid rows are 0 for the heading, 1 for the sheet, 2 for the view buttons, 3 for the sunken
// line and 4 for the close button. A new row in between means renumbering those below it.
void Ui_genericConfigDialogUi::setupUi(QDialog* dialog) {
  if (dialog->objectName().isEmpty()) dialog->setObjectName("genericConfigDialogUi");
  dialog->resize(587, 443);
  headingRow(dialog, gridLayout, hboxLayout, label, lineEdit, vboxLayout);
  hboxLayout1 = new QHBoxLayout;
  hboxLayout1->setSpacing(6);
  // The expanding spacer comes first in its row and takes the free width, which pushes the buttons
  // to the right edge.
  hboxLayout1->addItem(new QSpacerItem(120, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  myShowFlatButton = new QPushButton(dialog);
  myShowParentageButton = new QPushButton(dialog);
  myShowAllButton = new QPushButton(dialog);
  hboxLayout1->addWidget(myShowFlatButton);
  hboxLayout1->addWidget(myShowParentageButton);
  hboxLayout1->addWidget(myShowAllButton);
  gridLayout->addLayout(hboxLayout1, 2, 0);
  line2 = sunkenLine(dialog);
  gridLayout->addWidget(line2, 3, 0);
  hboxLayout2 = new QHBoxLayout;
  hboxLayout2->setSpacing(6);
  hboxLayout2->addItem(new QSpacerItem(120, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  myOkButton = new QPushButton(dialog);
  hboxLayout2->addWidget(myOkButton);
  gridLayout->addLayout(hboxLayout2, 4, 0);
  retranslateUi(dialog);
  QMetaObject::connectSlotsByName(dialog);
}

void Ui_genericConfigDialogUi::retranslateUi(QDialog* dialog) {
  dialog->setWindowTitle(QCoreApplication::translate("genericConfigDialogUi", "Connection Settings"));
  label->setText(QCoreApplication::translate("genericConfigDialogUi", "RTI Settings"));
  myShowFlatButton->setText(QCoreApplication::translate("genericConfigDialogUi", "Flat"));
  myShowParentageButton->setText(QCoreApplication::translate("genericConfigDialogUi", "Tree"));
  myShowAllButton->setText(QCoreApplication::translate("genericConfigDialogUi", "Show All"));
  myOkButton->setText(QCoreApplication::translate("genericConfigDialogUi", "Close"));
}

// Typed access.

void DtPropertySheetAccess::fitColumns() {
  // resizeColumnToContents() fits a column once, to what it holds at that moment, so the add and
  // set methods call this again after each change.
  mySheet->resizeColumnToContents(0);
  mySheet->resizeColumnToContents(1);
}

void DtPropertySheetAccess::addProperty(DtProperty const& property) {
  mySheet->addProperty(property, nullptr);
  fitColumns();
}

void DtPropertySheetAccess::addToProperty(DtProperty const& property) {
  mySheet->addToProperty(property);
  fitColumns();
}

void DtPropertySheetAccess::setAny(QString const& name, QVariant const& value) {
  mySheet->setProperty(name, value);
  fitColumns();
}

// The overload chosen decides the type inside the QVariant, and the typed reads test for that
// type. Writing 5 makes an Int variant and 5.0 a Double one; if stored unchanged, the first is
// refused by the double read and the second by the int read.
void DtPropertySheetAccess::setProperty(QString const& name, int value) { setAny(name, QVariant(value)); }
void DtPropertySheetAccess::setProperty(QString const& name, QString const& value) { setAny(name, QVariant(value)); }
void DtPropertySheetAccess::setProperty(QString const& name, bool value) { setAny(name, QVariant(value)); }
void DtPropertySheetAccess::setProperty(QString const& name, double value) { setAny(name, QVariant(value)); }
void DtPropertySheetAccess::setProperty(QString const& name, QStringList const& value) { setAny(name, QVariant(value)); }

// The cast lets the const readers use the sheet's lookup through a non-const pointer. A null
// result is what the readers below treat as an absent property.
DtProperty* DtPropertySheetAccess::find(QString const& name) const {
  return const_cast<DtPropertyEditView*>(mySheet)->property(name);
}

// Returns false both for an absent property and for one of another type, and leaves value as it
// was, so a caller can preset a default. The string, bool and list reads follow the same pattern.
bool DtPropertySheetAccess::property(QString const& name, int& value) const {
  DtProperty* p = find(name);
  if (!p || p->value().type() != QVariant::Int) return false;
  value = p->value().toInt();
  return true;
}

// Unlike the other reads, this one takes two stored types: a Double directly, and a String by
// parsing it, so the text "2.5" yields 2.5. An Int is not widened and returns false.
bool DtPropertySheetAccess::property(QString const& name, double& value) const {
  DtProperty* p = find(name);
  if (!p) return false;
  if (p->value().type() == QVariant::Double) {
    value = p->value().toDouble();
    return true;
  }
  if (p->value().type() == QVariant::String) {
    value = p->value().toString().toDouble();
    return true;
  }
  return false;
}

bool DtPropertySheetAccess::property(QString const& name, QString& value) const {
  DtProperty* p = find(name);
  if (!p || p->value().type() != QVariant::String) return false;
  value = p->value().toString();
  return true;
}

bool DtPropertySheetAccess::property(QString const& name, bool& value) const {
  DtProperty* p = find(name);
  if (!p || p->value().type() != QVariant::Bool) return false;
  value = p->value().toBool();
  return true;
}

bool DtPropertySheetAccess::property(QString const& name, QStringList& value) const {
  DtProperty* p = find(name);
  if (!p || p->value().type() != QVariant::StringList) return false;
  value = p->value().toStringList();
  return true;
}

// Tests presence alone, so it can return true for a name whose typed read returns false.
bool DtPropertySheetAccess::property(QString const& name) const { return find(name) != nullptr; }

// The two forms.

DtGenericConfigWidget::DtGenericConfigWidget(bool readOnly, QWidget* parent)
    : QWidget(parent), myReadOnly(readOnly), myUi(std::make_unique<Ui_genericConfigWidgetUi>()) {
  // Virtual calls do not reach a derived class during construction, and the qualified name makes
  // that plain: an override of init() in a subclass is not run from here.
  DtGenericConfigWidget::init();
}

DtGenericConfigWidget::~DtGenericConfigWidget() = default;

void DtGenericConfigWidget::init() {
  // setupUi() has to come first, since it creates the vboxLayout that receives the sheet below.
  myUi->setupUi(this);
  mySheet = new DtPropertyEditView(this);
  mySheet->setEditable(!myReadOnly);
  myUi->vboxLayout->addWidget(mySheet);
  mySheet->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

DtGenericConfigDialog::DtGenericConfigDialog(bool readOnly, QWidget* parent)
    : QDialog(parent), myReadOnly(readOnly), myUi(std::make_unique<Ui_genericConfigDialogUi>()) {
  DtGenericConfigDialog::init();
}

DtGenericConfigDialog::~DtGenericConfigDialog() = default;

void DtGenericConfigDialog::init() {
  myUi->setupUi(this);
  mySheet = new DtPropertyEditView(this);
  mySheet->setEditable(!myReadOnly);
  myUi->vboxLayout->addWidget(mySheet);
  mySheet->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Closing by this button goes through reject(), so exec() returns QDialog::Rejected; callers
  // cannot read it as a confirmation.
  connect(myUi->myOkButton, SIGNAL(clicked()), this, SLOT(reject()));
}
