#pragma once

// Consoles: read-only scrolling text panes for log and notification text with clear, save, pause and resume, a
// notify-level selector (it reports the chosen level, it does not filter) and a search field. A file console follows
// a log file on disk; the dorazad console shows its level as a label.

#include <QColor>
#include <QDate>
#include <QFile>
#include <QString>
#include <QWidget>

#include <QOR/rtisupport/rtiSupport.h>

#include <list>

class QAction;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QShortcut;
class QSpacerItem;
class QTextDocument;
class QTimer;
class QToolBar;

class DtConsoleWidget : public QWidget {
  Q_OBJECT
 public:
  struct DtTextAndColor {
    QString text;
    QColor color;
  };

  explicit DtConsoleWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  virtual void writeText(QString const& text, QColor color);
  virtual void clear();
  virtual void setNotifyLevel(QORRti::DtNotifyLevelType level);
  // 0 is unlimited; beyond it the oldest lines go.
  virtual void setMaximumLines(int lines);
  virtual void setDocument(QTextDocument* document);
  virtual void showToolBar(bool show);
  virtual void showClearButton(bool show);
  virtual void showSaveButton(bool show);
  virtual void showPauseResumeButton(bool show);
  virtual void showNotifyLevelBox(bool show);
  virtual void removeNotifyComboBox();
  // Asks for a file name, then saveTo.
  virtual void saveToFile();
  // The name a save proposes on `today`.
  virtual QString proposedSaveName(QDate const& today) const;
  // Writes the shown text to the file; true when it was written.
  virtual bool saveTo(QString const& fileName);

  bool isPaused() const { return myPaused; }
  std::list<DtTextAndColor> const& pauseBuffer() const { return myPauseBuffer; }
  QPlainTextEdit* textPane() const { return myText; }
  QComboBox* notifyLevelBox() const { return myNotifyLevelBox; }
  QLineEdit* searchEdit() const { return mySearchEdit; }
  QPushButton* searchButton() const { return mySearchButton; }
  QAction* clearAction() const { return myClearAction; }
  QAction* saveAction() const { return mySaveAction; }
  QAction* pauseAction() const { return myPauseAction; }
  QAction* resumeAction() const { return myResumeAction; }
  QToolBar* toolBar() const { return myToolBar; }
  QString const& lastSavedFileName() const { return myLastSavedFileName; }

 signals:
  void notifyLevelUpdated(QORRti::DtNotifyLevelType level);

 public slots:
  void processNotifyComboxBoxUpdate(int index);
  void processSave();
  void processPause();
  void processResume();
  void processSearch();
  void focusSearchEdit();

 protected:
  static QString proposedName(QString const& base, QDate const& today);
  QGridLayout* innerLayout() const { return myInnerLayout; }
  void setLastSavedFileName(QString const& name) { myLastSavedFileName = name; }

 private:
  QToolBar* myToolBar;
  QAction* myClearAction;
  QAction* mySaveAction;
  QAction* myPauseAction;
  QAction* myResumeAction;
  QComboBox* myNotifyLevelBox;
  QPlainTextEdit* myText;
  QFrame* myFrame;
  QGridLayout* myOuterLayout;
  QGridLayout* myInnerLayout;
  QString myLastSavedFileName;
  QLineEdit* mySearchEdit;
  QPushButton* mySearchButton;
  QSpacerItem* mySpacer;
  QShortcut* mySearchShortcut;
  bool myPaused = false;
  std::list<DtTextAndColor> myPauseBuffer;
};

class DtFileConsoleWidget : public DtConsoleWidget {
  Q_OBJECT
 public:
  static constexpr qint64 theMaxReadBytes = 1 << 20;
  static constexpr int theMaxLines = 10000;

  explicit DtFileConsoleWidget(int updateIntervalMs, QWidget* parent = nullptr,
                               Qt::WindowFlags flags = Qt::WindowFlags());
  ~DtFileConsoleWidget() override;

  QString proposedSaveName(QDate const& today) const override;
  // Copies the followed file itself (not the shown text); never onto the followed file.
  bool saveTo(QString const& fileName) override;
  virtual void setLogFile(QString const& path);
  virtual QString logFileName() const { return myFile->fileName(); }
  virtual void setName(QString const& name);
  virtual QString name() const { return myName; }
  virtual void setId(int id) { myId = id; }
  virtual int id() const { return myId; }
  virtual void setUpdateInterval(int ms);
  bool isFollowing() const { return myFile->isOpen(); }

 signals:
  void notifyLevelUpdated(int id, QORRti::DtNotifyLevelType level);

 public slots:
  void updateConsole();
  void updateNotifyLevel(QORRti::DtNotifyLevelType level);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QFile* myFile;
  QString myName;
  int myId = 0;
  QTimer* myTimer;
  int myUpdateInterval;
};

class DtExecConsoleWidget : public DtConsoleWidget {
  Q_OBJECT
 public:
  explicit DtExecConsoleWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  void writeText(QString const& text, QColor color) override;
  void clear() override;
  void setNotifyLevel(QORRti::DtNotifyLevelType level) override;
  virtual int textSize() const { return myTextSize; }
  virtual void clearNotifyLevel();
  QLabel* levelLabel() const { return myLevelLabel; }

 signals:
  void loadLog();

 private:
  QAction* myLoadAction;
  QLabel* myLevelCaption;
  QLabel* myLevelLabel;
  int myTextSize = 0;
};
