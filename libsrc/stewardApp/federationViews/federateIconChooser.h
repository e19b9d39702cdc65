#pragma once

// The small dialog in which the user picks an image file for the selected federate and what to bind it to: its
// federate type, federate name or process name.

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

class DtFederateIconChooserDlg : public QDialog {
  Q_OBJECT

 public:
  DtFederateIconChooserDlg(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  QString imageFileName() const;
  // A DtFederateIdentifierType: 0 federate type, 1 federate name, 2 process name.
  int federateAssocType() const;

  QComboBox* associationBox() const { return myAssociation; }
  QLineEdit* fileEdit() const { return myFile; }

 public slots:
  void browseToFile();
  void handleAccept();

 protected:
  // The open-file dialog; a null string when the user cancels.
  virtual QString askForFile();
  // The "File not found" box.
  virtual void reportMissingFile();

 private:
  QComboBox* myAssociation = nullptr;
  QLineEdit* myFile = nullptr;
  QPushButton* myBrowse = nullptr;
};
