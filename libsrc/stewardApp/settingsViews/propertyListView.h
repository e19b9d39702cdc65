/*
 * Moves values between a property, its row in the tree and an editor widget. The view turns each
 * property it is given into a row and finds rows again by a path of up to three names; the row
 * keeps the editor it has obtained, so later requests reach the same one. The editors share one
 * interface of text in, text out and a QVariant value, which lets a row hold an editor without
 * knowing the type inside. Ownership runs two ways: rows own their property and editor objects
 * through unique_ptr, while the widgets belong to their Qt parents.
 */
#pragma once

// Properties shown as rows of a tree with a name and a value column, each row holding its own copy of its property
// and, on demand, an editor that its type makes; the small editors, one per built-in type, each wrapping one Qt
// widget; a colour picker and a dialog that edits a list of strings.

#include <QColor>
#include <QDialog>
#include <QItemDelegate>
#include <QLabel>
#include <QObject>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVariant>

#include "property.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;

enum DtPropertyListViewStyle { DtCellBoxStyle = 0, DtRowLineStyle = 1 };

// Base of the editors. Both editor() and wrapper() return myWidget here; they are separate
// virtuals so that a subclass can return an input widget and its surrounding container as
// different widgets. As myWidget starts null, a subclass has to set it before either is of use.
class DtPropertyEditorWidget : public QObject {
  Q_OBJECT
 public:
  explicit DtPropertyEditorWidget(QWidget* parent) : QObject(parent) {}
  virtual QWidget* editor() const { return myWidget; }
  virtual QWidget* wrapper() { return myWidget; }
  virtual void setText(QString const& text) = 0;
  virtual QString text() = 0;
  virtual QVariant value() = 0;
  virtual void hide();
  virtual void show();

 signals:
  void edited();

 protected:
  // The widget is a Qt child of the parent given at creation and goes with it.
  QWidget* myWidget = nullptr;
};

class DtPropertyIntEditorWidget : public DtPropertyEditorWidget {
  Q_OBJECT
 public:
  explicit DtPropertyIntEditorWidget(QWidget* parent);
  void setText(QString const& text) override;
  QString text() override;
  QVariant value() override;

 private:
  QSpinBox* myBox;
};

class DtPropertyStringEditorWidget : public DtPropertyEditorWidget {
  Q_OBJECT
 public:
  explicit DtPropertyStringEditorWidget(QWidget* parent);
  void setText(QString const& text) override;
  QString text() override;
  QVariant value() override;

 private:
  QLineEdit* myLine;
};

class DtPropertyBoolEditorWidget : public DtPropertyEditorWidget {
  Q_OBJECT
 public:
  explicit DtPropertyBoolEditorWidget(QWidget* parent);
  void setText(QString const& text) override;
  QString text() override;
  QVariant value() override;

 private:
  QComboBox* myBox;
};

class DtPropertyStringListEditorWidget : public DtPropertyEditorWidget {
  Q_OBJECT
 public:
  DtPropertyStringListEditorWidget(QStringList const& choices, bool editable, QWidget* parent);
  void setText(QString const& text) override;
  QString text() override;
  QVariant value() override;
  virtual void setStringList(QStringList const& list);

 private:
  QComboBox* myBox;
};

class DtCollectionEditor;

class DtPropertyCollectionEditorWidget : public DtPropertyEditorWidget {
  Q_OBJECT
 public:
  DtPropertyCollectionEditorWidget(QStringList* collection, QWidget* parent, DtCollectionEditor* dialog);
  void setText(QString const& text) override;
  QString text() override;
  QVariant value() override;
  virtual void setStringList(QStringList const& list);
  virtual DtCollectionEditor* collectionEditor() { return myDialog; }

 public slots:
  virtual void showEditor();

 private:
  DtCollectionEditor* myDialog;
  QPushButton* myButton;
};

class DtColorPicker;

// The colour travels through value() and setColor() alone: setText() ignores its argument and
// text() gives the same fixed word for each colour. Code that copies an editor's state as text
// therefore loses the colour. Until setColor() is called, value() holds a default QColor, which Qt
// counts as invalid.
class DtPropertyColorEditorWidget : public DtPropertyEditorWidget {
  Q_OBJECT
 public:
  explicit DtPropertyColorEditorWidget(QWidget* parent);
  void setText(QString const&) override {}
  QString text() override { return "(color)"; }
  QVariant value() override { return myColor; }

 public slots:
  virtual void setColor(QColor const& color);

 private:
  QColor myColor;
};

class DtPropertyDoubleEditorWidget : public DtPropertyEditorWidget {
  Q_OBJECT
 public:
  explicit DtPropertyDoubleEditorWidget(QWidget* parent);
  void setText(QString const& text) override;
  QString text() override;
  QVariant value() override;

 private:
  QDoubleSpinBox* myBox;
};

class DtColorPicker : public QWidget {
  Q_OBJECT
 public:
  explicit DtColorPicker(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  QLabel* swatch() const { return myLabel; }
  QToolButton* button() const { return myButton; }

 signals:
  void colorSelected(const QColor& color);

 public slots:
  virtual void languageChange();
  virtual void pickColor();

 private:
  QLabel* myLabel;
  QToolButton* myButton;
};

class DtCollectionEditor : public QDialog {
  Q_OBJECT
 public:
  explicit DtCollectionEditor(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  virtual void setCollection(QStringList const& collection);
  // Returns the stored list, not the rows now shown in the list widget. Items changed directly
  // through list() do not appear here until something copies them into myCollection.
  virtual QStringList collection() const { return myCollection; }
  QListWidget* list() const { return myList; }
  QLineEdit* line() const { return myLine; }

 public slots:
  virtual void btnOk_Clicked();
  virtual void btnCancel_Clicked();
  virtual void btnAdd_Clicked();
  virtual void btnRemove_Clicked();
  virtual void languageChange();

 private:
  QStringList myCollection;
  QListWidget* myList;
  QLineEdit* myLine;
  QPushButton* myAdd;
  QPushButton* myRemove;
  QPushButton* myOk;
  QPushButton* myCancel;
};

// Reports clicks on a label, which has no such signal of its own. Both handlers replace those of
// QLabel without calling them, so its own mouse handling on release, such as following a link in
// rich text, does not run.
class DtClickableLabel : public QLabel {
  Q_OBJECT
 public:
  explicit DtClickableLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags())
      : QLabel(parent, flags) {}
  DtClickableLabel(QString const& text, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags())
      : QLabel(text, parent, flags) {}

 signals:
  void clicked();
  void doubleClicked();

 protected:
  // Neither the button nor the position is looked at, so a right click counts too. Qt sends press,
  // release, double click and release for a double click, so listeners get clicked, doubleClicked
  // and clicked again.
  void mouseReleaseEvent(QMouseEvent*) override { emit clicked(); }
  void mouseDoubleClickEvent(QMouseEvent*) override { emit doubleClicked(); }
};

class DtPropertyListView;

// One row. It is a plain tree item and no QObject, so it has no signals; edits are announced by
// the editor it holds.
class DtPropertyListViewItem : public QTreeWidgetItem {
 public:
  DtPropertyListViewItem(DtPropertyListView* view, DtProperty const* property);
  DtPropertyListViewItem(QTreeWidgetItem* parent, DtProperty const* property);
  ~DtPropertyListViewItem() override;

  // The pointer stays owned by the row and is valid no longer than the row is. Changes made
  // through it alter the row's copy, not the property the row was made from.
  DtProperty* property() { return myProperty.get(); }
  DtProperty const* property() const { return myProperty.get(); }
  // Made by the property's type on first demand; null for groups and for a row outside a tree.
  virtual DtPropertyEditorWidget* editor();
  void setChanged(bool changed) { myChanged = changed; }
  bool changed() const { return myChanged; }
  void setShowCheckBox(bool show) { myShowCheckBox = show; }
  bool showCheckBox() const { return myShowCheckBox; }
  virtual void expandAll();
  virtual void collapseAll();
  virtual void setEditorText(QString const&) {}
  virtual QString editorText() { return QString(); }
  // Qt sorts rows through this overload, which keeps its comparison by the text of the sort
  // column. It also has to be declared here because the overload below would otherwise hide the
  // inherited one.
  bool operator<(QTreeWidgetItem const& other) const override { return QTreeWidgetItem::operator<(other); }
  // Chosen when both sides are known as DtPropertyListViewItem. It overrides nothing in Qt, so
  // sorting by the tree does not come here. Both rows must hold a property, as the pointers are
  // dereferenced unchecked.
  virtual bool operator<(DtPropertyListViewItem const& other) const { return *myProperty < *other.myProperty; }

 private:
  std::unique_ptr<DtProperty> myProperty;
  // Deleting the row deletes the editor object, whose QObject destructor also takes it off the
  // child list of its Qt parent.
  std::unique_ptr<DtPropertyEditorWidget> myEditor;
  bool myChanged = false;
  bool myShowCheckBox = false;
};

class DtPropertyListView : public QTreeWidget {
  Q_OBJECT
  Q_PROPERTY(QColor cellBorderColor READ cellBorderColor WRITE setCellBorderColor)
  Q_PROPERTY(QColor backgroundColor1 READ backgroundColor1)
  Q_PROPERTY(QColor backgroundColor2 READ backgroundColor2)
  Q_PROPERTY(QColor groupForegroundColor READ groupForegroundColor WRITE setGroupForegroundColor)
 public:
  explicit DtPropertyListView(QWidget* parent = nullptr);
  DtPropertyListView(QColor background1, QColor background2, bool, QWidget* parent);
  // A bare view without parent: the source's header texts, group colour and style; no columns set up.
  DtPropertyListView(DtPropertyListView const& other);
  DtPropertyListView& operator=(DtPropertyListView const&) = delete;

  // QTreeView has slots of these names that are not virtual. A call through a QTreeView pointer
  // runs Qt's version, and a call through this class runs this one.
  virtual void expandAll();
  virtual void collapseAll();
  virtual QTreeWidgetItem* addProperty(DtProperty const& property, QTreeWidgetItem* parent);
  virtual QTreeWidgetItem* addToProperty(DtProperty const& property);
  // The setProperty() and property() overloads hide the QObject functions of the same names. On a
  // view, property("cellBorderColor") therefore looks for a row with that name; to reach the Qt
  // property declared above, call through a QObject pointer.
  virtual bool setProperty(QString const& name, QVariant const& value);
  virtual bool setProperty(QString const& name, QString const& child, QVariant const& value);
  virtual bool setProperty(QString const& name, QString const& child, QString const& grandchild, QVariant const& value);
  virtual DtProperty* property(QString const& name);
  virtual DtProperty* property(QString const& name, QString const& child);
  virtual DtProperty* property(QString const& name, QString const& child, QString const& grandchild);
  virtual QColor backgroundColor1() const { return myBackground1; }
  virtual QColor backgroundColor2() const { return myBackground2; }
  virtual QColor groupForegroundColor() const { return myGroupForeground; }
  virtual void setGroupForegroundColor(QColor const& color) { myGroupForeground = color; }
  virtual DtPropertyListViewStyle backgroundStyle() const { return myStyle; }
  virtual void setBackgroundStyle(DtPropertyListViewStyle const& style) { myStyle = style; }
  virtual bool drawCellBorder() { return myDrawCellBorder; }
  virtual QColor cellBorderColor() const { return myCellBorder; }
  virtual void setCellBorderColor(QColor const& color) { myCellBorder = color; }
  virtual QWidget* editorBox() { return myEditorBox; }
  virtual bool alphaSorted() const { return myAlphaSorted; }
  int attributeNameColumn() const;
  int attributeValueColumn() const;
  // Serves callers that hold a model index, as a delegate does while painting. An invalid index
  // gives null.
  QTreeWidgetItem* rowOf(QModelIndex const& index) const { return itemFromIndex(index); }

 public slots:
  virtual void headerClicked(int column);
  virtual void headerSizeChanged();

 protected:
  virtual void init();
  virtual void resizeValueColumn(QSize size);
  void resizeEvent(QResizeEvent* event) override;
  // The row a path of names leads to: the first top-level row of that name, then a child, then a grandchild.
  DtPropertyListViewItem* findRow(QString const& name, QString const* child, QString const* grandchild) const;
  QTreeWidgetItem* firstTopLevel(QString const& name) const;
  void addChildRows(QTreeWidgetItem* row, DtProperty const& property);
  bool store(DtPropertyListViewItem* row, QVariant const& value);

  // Starts as an invalid QColor, unlike the second background, which has a value from the start.
  QColor myBackground1;
  QColor myBackground2{240, 240, 250, 255};
  QColor myCellBorder;
  QColor myGroupForeground{0, 0, 6, 255};
  bool myAlphaSorted = true;
  bool myDrawCellBorder = true;
  // Null until it is set, so a caller of editorBox() has to allow for null.
  QWidget* myEditorBox = nullptr;
  QString myNameHeader = "Attribute";
  QString myValueHeader = "Value";
  DtPropertyListViewStyle myStyle = DtCellBoxStyle;
};

// Replaces the painting alone; size hints and the handling of edits stay those of QItemDelegate.
class DtPropertyListViewItemDelegate : public QItemDelegate {
  Q_OBJECT
 public:
  explicit DtPropertyListViewItemDelegate(QWidget* parent) : QItemDelegate(parent) {}
  void paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
};
