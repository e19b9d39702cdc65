#pragma once

// A property sheet in a ready-made form with a heading row (a label and a line), as a widget or as a dialog, with
// typed access to its top-level properties by name: a typed read succeeds only when the stored value has that type.

#include <QDialog>
#include <QStringList>
#include <QWidget>

#include <memory>

class DtProperty;
class DtPropertyEditView;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// What both forms hold: the grid, the heading row with its label and line, the sheet's place and a sunken line.
class Ui_genericConfigHeading {
 public:
  QGridLayout* gridLayout = nullptr;
  QHBoxLayout* hboxLayout = nullptr;
  QLabel* label = nullptr;
  QLineEdit* lineEdit = nullptr;
  QVBoxLayout* vboxLayout = nullptr;
  QFrame* line2 = nullptr;
};

class Ui_genericConfigWidgetUi : public Ui_genericConfigHeading {
 public:
  void setupUi(QWidget* widget);
  void retranslateUi(QWidget* widget);
};

class Ui_genericConfigDialogUi : public Ui_genericConfigHeading {
 public:
  QHBoxLayout* hboxLayout1 = nullptr;
  QPushButton* myShowFlatButton = nullptr;
  QPushButton* myShowParentageButton = nullptr;
  QPushButton* myShowAllButton = nullptr;
  QHBoxLayout* hboxLayout2 = nullptr;
  QPushButton* myOkButton = nullptr;
  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

// The typed access both forms share, over their sheet.
class DtPropertySheetAccess {
 public:
  virtual ~DtPropertySheetAccess() = default;
  void addProperty(DtProperty const& property);
  void addToProperty(DtProperty const& property);
  void setProperty(QString const& name, int value);
  void setProperty(QString const& name, QString const& value);
  // A string literal would otherwise convert to bool and store true instead of the text.
  void setProperty(QString const& name, char const* value) { setProperty(name, QString(value)); }
  void setProperty(QString const& name, bool value);
  void setProperty(QString const& name, double value);
  void setProperty(QString const& name, QStringList const& value);
  virtual bool property(QString const& name, int& value) const;
  virtual bool property(QString const& name, QString& value) const;
  virtual bool property(QString const& name, double& value) const;
  virtual bool property(QString const& name, bool& value) const;
  virtual bool property(QString const& name, QStringList& value) const;
  virtual bool property(QString const& name) const;
  DtPropertyEditView* propertyEditView() { return mySheet; }
  DtPropertyEditView const* propertyEditView() const { return mySheet; }

 protected:
  void setAny(QString const& name, QVariant const& value);
  void fitColumns();
  DtProperty* find(QString const& name) const;

  DtPropertyEditView* mySheet = nullptr;
};

class DtGenericConfigWidget : public QWidget, public DtPropertySheetAccess {
  Q_OBJECT
 public:
  explicit DtGenericConfigWidget(bool readOnly, QWidget* parent = nullptr);
  ~DtGenericConfigWidget() override;
  using DtPropertySheetAccess::property;
  using DtPropertySheetAccess::setProperty;

 protected:
  virtual void init();

  bool myReadOnly;
  std::unique_ptr<Ui_genericConfigWidgetUi> myUi;
};

class DtGenericConfigDialog : public QDialog, public DtPropertySheetAccess {
  Q_OBJECT
 public:
  explicit DtGenericConfigDialog(bool readOnly, QWidget* parent = nullptr);
  ~DtGenericConfigDialog() override;
  using DtPropertySheetAccess::property;
  using DtPropertySheetAccess::setProperty;
  Ui_genericConfigDialogUi* form() const { return myUi.get(); }

 protected:
  virtual void init();

  bool myReadOnly;
  std::unique_ptr<Ui_genericConfigDialogUi> myUi;
};
