/*
 * Builds the form and guards its OK button: the dialog closes as accepted only when the path in
 * the edit field exists. The path can be typed or come from the file browser, so the check is made
 * on OK and not when a file is picked. After acceptance the caller reads the path and the
 * association from the widgets, while the dialog still exists.
 */
#include "federateIconChooser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "iconAndTextureManager.h"

DtFederateIconChooserDlg::DtFederateIconChooserDlg(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  setWindowTitle(tr("Choose Federate Icon"));
  setWindowIcon(icons->getIcon(QORRti::DtString("RTI.png")));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(tr("Associate selected federate with image."), this), 0, 0, 1, 3);
  layout->addWidget(new QLabel(tr("Associate by: "), this), 1, 0);
  myAssociation = new QComboBox(this);
  // The identifier travels as item data, so federateAssocType depends on neither the translated
  // label nor the item's place in the list.
  myAssociation->addItem(tr("Federate Type"), DtFederateTypeId);
  myAssociation->addItem(tr("Federate Name"), DtFederateNameId);
  myAssociation->addItem(tr("Process Name"), DtProcessNameId);
  myAssociation->setCurrentIndex(0);
  layout->addWidget(myAssociation, 1, 1, 1, 2);
  layout->addWidget(new QLabel(tr("Image file: "), this), 2, 0);
  myFile = new QLineEdit(this);
  myFile->setMinimumWidth(200);
  layout->addWidget(myFile, 2, 1);
  myBrowse = new QPushButton(this);
  myBrowse->setIcon(icons->getIcon(QORRti::DtString("FileOpen.svg")));
  layout->addWidget(myBrowse, 2, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
  layout->addWidget(buttons, 3, 0, 1, 3);
  connect(myBrowse, &QPushButton::released, this, &DtFederateIconChooserDlg::browseToFile);
  // Goes to handleAccept instead of accept, or OK would close the dialog without the check.
  connect(buttons, &QDialogButtonBox::accepted, this, &DtFederateIconChooserDlg::handleAccept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString DtFederateIconChooserDlg::imageFileName() const { return myFile->text(); }

int DtFederateIconChooserDlg::federateAssocType() const { return myAssociation->currentData().toInt(); }

QString DtFederateIconChooserDlg::askForFile() {
  return QFileDialog::getOpenFileName(this, tr("Open File"), "FederateImage.png",
                                      tr("Image files (*.bmp *.gif *jpg *jpeg *png *svg)"));
}

void DtFederateIconChooserDlg::browseToFile() {
  QString file = askForFile();
  // A null string means the user cancelled; the path already entered then stays.
  if (!file.isNull()) myFile->setText(file);
}

void DtFederateIconChooserDlg::reportMissingFile() {
  QMessageBox::information(this, tr("File not found"), tr("The specified file could not be found."), QMessageBox::Ok);
}

void DtFederateIconChooserDlg::handleAccept() {
  if (QFileInfo::exists(myFile->text())) {
    accept();
  } else {
    // The dialog stays open with the text intact, so the user can correct it.
    reportMissingFile();
  }
}
