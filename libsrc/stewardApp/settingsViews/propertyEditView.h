#pragma once

// Property sheets edited in place: the editor of the selected row is laid over that row's value cell, the row's
// text and its property copy follow the editor as the user edits, undo returns to the value the row had when it
// was selected, and committed changes are reported. The configurable view adds an icon column in front and a
// compliance column behind.

#include <QHBoxLayout>
#include <QIcon>

#include "propertyListView.h"

class DtPropertyEditView : public DtPropertyListView {
  Q_OBJECT
  Q_PROPERTY(bool editable READ editable WRITE setEditable)
 public:
  explicit DtPropertyEditView(QWidget* parent = nullptr);

  virtual void setEditable(bool editable);
  virtual bool editable() const { return myEditable; }
  virtual void refresh();
  DtPropertyListViewItem* currentRow() const { return myCurrentRow; }
  DtPropertyEditorWidget* openEditor() const { return myOpenEditor; }

 signals:
  void edited(QTreeWidgetItem* row);

 public slots:
  virtual void clear();
  virtual void slotClicked();
  virtual void slotItemEdited();
  virtual void slotUndoEdit();
  virtual void collapseClicked(QTreeWidgetItem* row);
  virtual void expandClicked(QTreeWidgetItem* row);

 protected:
  void init() override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void connectSelection(bool on);
  void releaseEditor();

  DtPropertyListViewItem* myCurrentRow = nullptr;
  DtPropertyEditorWidget* myOpenEditor = nullptr;
  QHBoxLayout* myEditorLayout = nullptr;
  QString myUndoText;
  bool myEditable = true;
};

class DtConfigurablePropertyEditView : public DtPropertyEditView {
  Q_OBJECT
 public:
  explicit DtConfigurablePropertyEditView(QWidget* parent = nullptr);
  virtual bool setColumnIconForProperty(QString const& header, QString const& name, QIcon const& icon);
  virtual int complianceColumn() const;

 protected:
  void init() override;

 private:
  QString myComplianceHeader = "Compliant";
};
