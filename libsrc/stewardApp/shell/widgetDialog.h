#pragma once

// Two small containers: a dialog made of any content widget above a row of buttons (sized to fit and titled after
// the widget), and a pager that shows one of several pages chosen from a list of names on its left.

#include <QDialog>
#include <QDialogButtonBox>
#include <QIcon>
#include <QSize>
#include <QWidget>

class QListWidget;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

class DtWidgetDialog : public QDialog {
  Q_OBJECT
 public:
  DtWidgetDialog(QDialogButtonBox::StandardButtons buttons, QWidget* parent = nullptr,
                 Qt::WindowFlags flags = Qt::WindowFlags());

  // Only the first call has an effect.
  virtual void setWidget(QWidget* widget);
  virtual QPushButton* addButton(QString const& text, QDialogButtonBox::ButtonRole role);
  virtual QPushButton* addButton(QDialogButtonBox::StandardButton button);
  virtual bool centerButtons() const;
  virtual void removeButton(QAbstractButton* button);
  virtual void removeButton(QDialogButtonBox::StandardButton button);
  virtual bool isAcceptEnabled();
  QWidget* widget() const { return myWidget; }
  QDialogButtonBox* buttonBox() const { return myButtonBox; }

 public slots:
  virtual void enableAccept(bool enable);
  virtual void enableApply(bool enable);
  virtual void enableButtonRole(QDialogButtonBox::ButtonRole role, bool enable);

 private:
  QVBoxLayout* myLayout;
  QDialogButtonBox* myButtonBox;
  QWidget* myWidget = nullptr;
};

class DtWidgetPager : public QWidget {
  Q_OBJECT
 public:
  static DtWidgetPager* create(QWidget* parent);
  explicit DtWidgetPager(QWidget* parent = nullptr) : QWidget(parent) {}

  virtual void addWidget(QString const& name, QWidget* widget, QIcon const& icon = QIcon());
  // Out-of-range indexes are ignored.
  virtual void setCurrentPage(int index);
  virtual void initialize();
  virtual void setupGui();
  virtual void connectToSignals();
  QListWidget* contentsWidget() const { return myContentsWidget; }
  QStackedWidget* pagesWidget() const { return myPagesWidget; }
  QSize itemSize() const { return myItemSize; }

 protected slots:
  virtual void on_contentsWidget_itemSelectionChanged();

 private:
  QListWidget* myContentsWidget = nullptr;
  QStackedWidget* myPagesWidget = nullptr;
  QSize myItemSize;
};
