#pragma once

// The Federations View's information panel: the selected node's image and name over a table of attributes and
// values (with sub-rows), and a tool bar of the actions the window offers for it. It only presents; double-clicking
// the image asks for an image change.

#include <QOR/qzutil/qzString.h>

#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QWidget>

#include "propertyListView.h"

class QAction;
class QGridLayout;
class QStandardItem;
class QStandardItemModel;
class QToolBar;
class QTreeView;

class DtRtiSelectedNodeWidget : public QWidget {
  Q_OBJECT

 public:
  explicit DtRtiSelectedNodeWidget(QWidget* parent = nullptr);
  ~DtRtiSelectedNodeWidget() override;

  QSize sizeHint() const override { return QSize(450, 300); }

  virtual void initialize();
  virtual void clearInformation();
  virtual void setNodeNameAndIcon(QORRti::DtString const& name, QPixmap const& icon);
  virtual void addItem(QString const& attribute, QString const& value, QColor const& color);
  virtual void addItem(QString const& attribute, QWidget* widget);
  // Ignored while there is no row to put it under.
  virtual void addSubItem(QString const& value, QColor const& color);
  virtual void removeItem(QString const& attribute);
  virtual QAction* addAction(QString const& text, QIcon const& icon);
  virtual void addAction(QAction* action);
  virtual void removeAction(QAction* action);

  QTreeView* tree() const { return myTree; }
  QStandardItemModel* model() const { return myModel; }
  QToolBar* toolBar() const { return myToolBar; }
  QLabel* nameLabel() const { return myNameLabel; }
  DtClickableLabel* iconLabel() const { return myIconLabel; }

 public slots:
  virtual void copySelectionToClipboard();

 signals:
  void iconChangeRequested();

 private:
  QToolBar* ensureToolBar();

  QGridLayout* myLayout = nullptr;
  DtClickableLabel* myIconLabel = nullptr;
  QLabel* myNameLabel = nullptr;
  QTreeView* myTree = nullptr;
  QStandardItemModel* myModel = nullptr;
  QStandardItem* myCurrentItem = nullptr;
  QToolBar* myToolBar = nullptr;
};
