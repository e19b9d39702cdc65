#pragma once

// The one preferences window, "RTI Preferences": page icons on the left, the selected page on the right, OK,
// Cancel and Apply below. While any page refuses its input, OK and Apply are off, say why in their tool tips, and
// the user stays on the page shown.

#include <QDialog>
#include <QListWidget>

#include <map>
#include <vector>

#include "assistantConfigWidget.h"

class QDialogButtonBox;
class QShowEvent;
class QSignalMapper;
class QStackedWidget;

class DtQListWidget : public QListWidget {
  Q_OBJECT
 public:
  DtQListWidget() : QListWidget(nullptr) {}
  QSize sizeHint() const override;
};

class DtAssistantConfigDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DtAssistantConfigDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  virtual void addConfigWidget(DtAssistantConfigWidget* page, QIcon const& icon, QString const& title,
                               DtPreferencesPage pageId);
  virtual void completeDialogSetup();
  // An id no page declared gives the first page added.
  virtual DtAssistantConfigWidget* configWidget(DtPreferencesPage pageId) const;
  virtual void setPage(DtPreferencesPage pageId);
  virtual void enableOrDisableAccept();

  QListWidget* pageList() const { return myList; }
  QStackedWidget* pageStack() const { return myStack; }
  QDialogButtonBox* buttonBox() const { return myButtons; }
  int currentIndex() const { return myCurrentIndex; }

 signals:
  void applied();

 public slots:
  virtual void changePage(QListWidgetItem* current, QListWidgetItem* previous);
  virtual void enableAccept(int index);
  virtual void disableAccept(int index);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  DtQListWidget* myList;
  QStackedWidget* myStack;
  std::map<int, unsigned> myPageIndex;
  QDialogButtonBox* myButtons;
  std::vector<DtAssistantConfigWidget*> myPages;
  std::vector<bool> myAcceptEnabled;
  std::vector<QString> myReasons;
  QSignalMapper* myEnableMapper;
  QSignalMapper* myDisableMapper;
  int myCurrentIndex = 0;
  bool myFirstShow = true;
};
