#pragma once

// The "Federation Name" row of the selected-node panel: the federation's name and a swatch button that opens a
// colour picker; a colour the user accepts is announced with colorHasChanged.

#include <QColor>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

// The row's form.
struct Ui_FederationColorItem {
  QHBoxLayout* horizontalLayout = nullptr;
  QLabel* federationLabel = nullptr;
  QPushButton* colorButton = nullptr;

  void setupUi(QWidget* item);
  void retranslateUi(QWidget* item);
};

class DtFederationColorItem : public QWidget {
  Q_OBJECT

 public:
  explicit DtFederationColorItem(QWidget* parent = nullptr);

  virtual void setFederationName(QString const& name);
  virtual QString federationName() const;
  virtual void setFederationColor(QColor const& color);
  virtual QColor federationColor() const { return myColor; }

  QPushButton* colorButton() const { return ui.colorButton; }

 public slots:
  void displayColorPicker();

 signals:
  void colorHasChanged(QString const& federationName, QColor newColor);

 protected:
  // The standard colour dialog; an invalid colour when the user cancels.
  virtual QColor pickColor(QColor const& initial);

 private:
  Ui_FederationColorItem ui;
  QColor myColor;
};
