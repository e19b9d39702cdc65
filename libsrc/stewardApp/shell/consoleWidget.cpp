/*
 * Builds the console panes and moves text into them. Text enters through writeText, which appends
 * it to the pane or, while paused, queues it until processResume replays it. The file console runs
 * a timer while it is shown; each tick reads what the log gained since the last read position and
 * hands it to writeText. Saving goes from saveToFile, which asks for a name, to the virtual
 * saveTo, so a subclass decides what is written. The dorazad console puts a label in the place of
 * the level selector.
 */
#include "consoleWidget.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QHideEvent>
#include <QShortcut>
#include <QSpacerItem>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>

#include "iconAndTextureManager.h"

namespace {

QIcon icon(char const* file) { return DtIconAndTextureManager::getInstance()->getIcon(file); }

}  // namespace

DtConsoleWidget::DtConsoleWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
  // The level travels in signals by its own name.
  static int const registered = qRegisterMetaType<QORRti::DtNotifyLevelType>("QORRti::DtNotifyLevelType");
  (void)registered;
  setWindowTitle("console");
  resize(639, 251);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  myOuterLayout = new QGridLayout(this);
  myOuterLayout->setContentsMargins(0, 0, 0, 0);
  myFrame = new QFrame(this);
  myFrame->setFrameShape(QFrame::Panel);
  myFrame->setFrameShadow(QFrame::Raised);
  myOuterLayout->addWidget(myFrame, 0, 0);
  myInnerLayout = new QGridLayout(myFrame);
  myInnerLayout->setContentsMargins(2, 2, 2, 2);

  myToolBar = new QToolBar(tr("toolbar"), myFrame);
  myToolBar->setIconSize(QSize(16, 16));
  myClearAction = myToolBar->addAction(icon("UtilityClear.svg"), QString());
  myClearAction->setToolTip(tr("Clear"));
  mySaveAction = myToolBar->addAction(icon("FileSave.svg"), QString());
  mySaveAction->setToolTip(tr("Save to file"));
  myPauseAction = myToolBar->addAction(icon("ControlPause.svg"), QString());
  myPauseAction->setToolTip(tr("Pause"));
  myResumeAction = myToolBar->addAction(icon("ControlPlay.svg"), QString());
  myResumeAction->setToolTip(tr("Resume"));
  // Pause and Resume take turns: the visible one is the action that is possible now.
  myResumeAction->setVisible(false);
  myInnerLayout->addWidget(myToolBar, 0, 0);

  myNotifyLevelBox = new QComboBox(myFrame);
  // The order is fixed: an item's index is used directly as the notify level, from 0 for Fatal to
  // 4 for Debug.
  myNotifyLevelBox->addItems({tr("Fatal"), tr("Warn"), tr("Notify"), tr("Verbose"), tr("Debug")});
  myNotifyLevelBox->setCurrentIndex(0);
  myNotifyLevelBox->setToolTip(tr("Output Level"));
  myInnerLayout->addWidget(myNotifyLevelBox, 0, 1);
  mySpacer = new QSpacerItem(200, 20, QSizePolicy::Minimum, QSizePolicy::Minimum);
  myInnerLayout->addItem(mySpacer, 0, 2);
  mySearchEdit = new QLineEdit(myFrame);
  myInnerLayout->addWidget(mySearchEdit, 0, 3);
  mySearchButton = new QPushButton(tr("Search"), myFrame);
  myInnerLayout->addWidget(mySearchButton, 0, 4);
  myText = new QPlainTextEdit(myFrame);
  myText->setReadOnly(true);
  // Without this the pane would keep an undo step for the text appended to it.
  myText->setUndoRedoEnabled(false);
  myInnerLayout->addWidget(myText, 1, 0, 1, 5);
  myInnerLayout->setColumnStretch(0, 0);
  myInnerLayout->setColumnStretch(1, 0);
  myInnerLayout->setColumnMinimumWidth(3, 150);

  mySearchShortcut = new QShortcut(QKeySequence(tr("Ctrl+F")), mySearchEdit);
  mySearchShortcut->setContext(Qt::ApplicationShortcut);
  mySearchShortcut->setParent(this);

  connect(myNotifyLevelBox, SIGNAL(currentIndexChanged(int)), this, SLOT(processNotifyComboxBoxUpdate(int)));
  // The pane itself is emptied: a subclass's clear is not run by the button.
  connect(myClearAction, &QAction::triggered, myText, &QPlainTextEdit::clear);
  connect(mySaveAction, &QAction::triggered, this, &DtConsoleWidget::processSave);
  connect(myPauseAction, &QAction::triggered, this, &DtConsoleWidget::processPause);
  connect(myResumeAction, &QAction::triggered, this, &DtConsoleWidget::processResume);
  connect(mySearchButton, &QPushButton::pressed, this, &DtConsoleWidget::processSearch);
  connect(mySearchShortcut, &QShortcut::activated, this, &DtConsoleWidget::focusSearchEdit);
}

void DtConsoleWidget::writeText(QString const& text, QColor color) {
  if (text.isEmpty()) return;
  if (myPaused) {
    myPauseBuffer.push_back({text, color});
    // The queue obeys the pane's line limit, counted in pieces of text: with a limit of 10000,
    // piece 10001 pushes out the oldest. A limit of 0 leaves the queue unbounded.
    int max = myText->document()->maximumBlockCount();
    while (max != 0 && myPauseBuffer.size() > static_cast<std::size_t>(max)) myPauseBuffer.pop_front();
    return;
  }
  // This is a copy of the pane's cursor, so moving it to the end does not yet touch what the user
  // sees or has selected.
  QTextCursor cursor = myText->textCursor();
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat format;
  // The colour is set for each piece, otherwise new text would take on the colour of the text
  // before it.
  format.setForeground(QBrush(color, Qt::SolidPattern));
  cursor.mergeCharFormat(format);
  // No line end is added; the caller's text must bring its own.
  cursor.insertText(text, cursor.charFormat());
  cursor.movePosition(QTextCursor::End);
  // Makes the pane follow the newest text, and drops a selection the user had made.
  myText->setTextCursor(cursor);
}

// Empties the pane only: text queued during a pause stays queued and appears on resume.
void DtConsoleWidget::clear() { myText->clear(); }

// Changing the box's index fires currentIndexChanged, so notifyLevelUpdated is also emitted when a
// program, not the user, changes the level. Setting the level already shown emits nothing.
void DtConsoleWidget::setNotifyLevel(QORRti::DtNotifyLevelType level) { myNotifyLevelBox->setCurrentIndex(level); }

void DtConsoleWidget::setMaximumLines(int lines) { myText->document()->setMaximumBlockCount(lines); }

void DtConsoleWidget::setDocument(QTextDocument* document) {
  myText->setDocument(document);
  // QPlainTextEdit does not take ownership of a document by itself; the new parent makes the pane
  // delete it. The line limit belongs to the document, so the new one brings its own. The document
  // must not be null.
  document->setParent(myText);
}

void DtConsoleWidget::showToolBar(bool show) { myToolBar->setVisible(show); }
void DtConsoleWidget::showClearButton(bool show) { myClearAction->setVisible(show); }
void DtConsoleWidget::showSaveButton(bool show) { mySaveAction->setVisible(show); }
void DtConsoleWidget::showNotifyLevelBox(bool show) { myNotifyLevelBox->setVisible(show); }

void DtConsoleWidget::showPauseResumeButton(bool show) {
  // At most one of the two is shown, the one that fits the current state.
  myPauseAction->setVisible(show && !myPaused);
  myResumeAction->setVisible(show && myPaused);
}

void DtConsoleWidget::removeNotifyComboBox() {
  // The box is hidden but not deleted, so setNotifyLevel and notifyLevelBox still have a valid
  // object. Its cell becomes free, and the dorazad console puts its label there.
  myInnerLayout->removeWidget(myNotifyLevelBox);
  myNotifyLevelBox->hide();
}

void DtConsoleWidget::processNotifyComboxBoxUpdate(int index) { Q_EMIT notifyLevelUpdated(index); }

void DtConsoleWidget::processPause() {
  myPaused = true;
  myPauseAction->setVisible(false);
  myResumeAction->setVisible(true);
}

void DtConsoleWidget::processResume() {
  // Must come before the replay, or writeText would queue each entry again.
  myPaused = false;
  myPauseAction->setVisible(true);
  myResumeAction->setVisible(false);
  std::list<DtTextAndColor> buffered;
  // The queue is emptied before the replay, which then walks a list that writeText does not touch.
  buffered.swap(myPauseBuffer);
  for (auto const& entry : buffered) writeText(entry.text, entry.color);
}

void DtConsoleWidget::processSave() { saveToFile(); }

QString DtConsoleWidget::proposedName(QString const& base, QDate const& today) {
  // Month and day carry no leading zeros, and blanks become underscores: the base "dorazad
  // Console" gives a name beginning with "dorazad_Console-".
  QString name = base + "-" + today.toString("M-d-yy") + ".log";
  return name.replace(' ', '_');
}

QString DtConsoleWidget::proposedSaveName(QDate const& today) const {
  // After a successful save the same name is proposed again, whatever the title or day.
  return myLastSavedFileName.isEmpty() ? proposedName(windowTitle(), today) : myLastSavedFileName;
}

void DtConsoleWidget::saveToFile() {
  QString chosen = QFileDialog::getSaveFileName(this, tr("Save File"), proposedSaveName(QDate::currentDate()),
                                                tr("Text files (*.txt *.log)"));
  // A cancelled dialog returns an empty name, and nothing is written.
  if (!chosen.isEmpty()) saveTo(chosen);
}

bool DtConsoleWidget::saveTo(QString const& fileName) {
  QFile out(fileName);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) return false;
  QByteArray bytes = myText->toPlainText().toLatin1();
  // A short write is a failed save too: the name of a file holding part of the text is not offered again.
  bool ok = out.write(bytes) == bytes.size();
  out.close();
  if (ok) myLastSavedFileName = fileName;
  return ok;
}

void DtConsoleWidget::processSearch() {
  QString text = mySearchEdit->text();
  myText->setFocus();
  if (text.isEmpty()) return;
  // The search runs forward from the cursor and selects what it finds, so pressing Search again
  // goes on to the next occurrence.
  if (myText->find(text)) return;
  QTextCursor const before = myText->textCursor();
  QTextCursor start = before;
  // Nothing follows the cursor, so the search wraps round and tries once more from the top.
  start.movePosition(QTextCursor::Start);
  myText->setTextCursor(start);
  // A text that occurs nowhere leaves the cursor and its selection as they were.
  if (!myText->find(text)) myText->setTextCursor(before);
}

void DtConsoleWidget::focusSearchEdit() {
  mySearchEdit->setFocus();
  mySearchEdit->selectAll();
}

// ---- file console ------------------------------------------------------------------------------------------------

DtFileConsoleWidget::DtFileConsoleWidget(int updateIntervalMs, QWidget* parent, Qt::WindowFlags flags)
    : DtConsoleWidget(parent, flags), myFile(new QFile(this)), myTimer(new QTimer(this)),
      myUpdateInterval(updateIntervalMs) {
  myTimer->setSingleShot(false);
  setMaximumLines(theMaxLines);
  connect(myTimer, &QTimer::timeout, this, &DtFileConsoleWidget::updateConsole);
  // The class has its own notifyLevelUpdated with two arguments; the signature in text form picks
  // the inherited one with only the level. updateNotifyLevel then sends it on with the id added.
  connect(this, SIGNAL(notifyLevelUpdated(QORRti::DtNotifyLevelType)), this,
          SLOT(updateNotifyLevel(QORRti::DtNotifyLevelType)));
}

DtFileConsoleWidget::~DtFileConsoleWidget() {
  if (myFile->isOpen()) myFile->close();
}

void DtFileConsoleWidget::setLogFile(QString const& path) {
  if (myFile->isOpen()) myFile->close();
  myFile->setFileName(path);
  // A new file is read from its start. If it cannot be opened, isFollowing is false and
  // updateConsole does nothing.
  myFile->open(QIODevice::ReadOnly | QIODevice::Text);
  // A hidden console waits for showEvent, which does the same update.
  if (isVisible()) updateConsole();
}

void DtFileConsoleWidget::setName(QString const& name) {
  myName = name;
  setWindowTitle("Log: " + name);
}

void DtFileConsoleWidget::setUpdateInterval(int ms) {
  myUpdateInterval = ms;
  myTimer->stop();
  // A hidden console only remembers the interval; showEvent starts the timer with it.
  if (isVisible()) myTimer->start(myUpdateInterval);
}

void DtFileConsoleWidget::updateConsole() {
  // While paused the log is not read at all, so the read position stays and the first tick after a
  // resume continues from there.
  if (isPaused() || !myFile->isOpen()) return;
  qint64 size = myFile->size();
  // Limits one update to the last 1 MiB: a 5 MiB log opened at position 0 is read from 4 MiB on,
  // and the part before it is not shown.
  if (size - myFile->pos() > theMaxReadBytes) myFile->seek(size - theMaxReadBytes);
  // A log cut below the read position (its writer started it again) would otherwise show nothing of what is
  // written next until it grows past the old position, and then only the part beyond it.
  if (size < myFile->pos()) myFile->seek(0);
  QByteArray bytes = myFile->read(theMaxReadBytes);
  int nul = bytes.indexOf('\0');
  if (nul >= 0) bytes.truncate(nul);
  // When the log has not grown the text is empty and writeText returns at once, so an idle tick
  // does not move the user's cursor.
  writeText(QString::fromUtf8(bytes), Qt::black);
}

void DtFileConsoleWidget::updateNotifyLevel(QORRti::DtNotifyLevelType level) { Q_EMIT notifyLevelUpdated(myId, level); }

void DtFileConsoleWidget::showEvent(QShowEvent* event) {
  myTimer->start(myUpdateInterval);
  // Fills the pane at once instead of after the first interval.
  updateConsole();
  event->accept();
}

void DtFileConsoleWidget::hideEvent(QHideEvent* event) {
  // The read position is kept, so the next show catches up on what was logged meanwhile, within
  // the limit of one read.
  myTimer->stop();
  event->accept();
}

QString DtFileConsoleWidget::proposedSaveName(QDate const& today) const {
  if (!myFile->isOpen()) return DtConsoleWidget::proposedSaveName(today);
  // Uses the plain name, as the window title carries the "Log: " prefix.
  return lastSavedFileName().isEmpty() ? proposedName(myName, today) : lastSavedFileName();
}

bool DtFileConsoleWidget::saveTo(QString const& fileName) {
  if (!myFile->isOpen()) return DtConsoleWidget::saveTo(fileName);
  // A copy onto the followed log itself would remove it first: the log stays as it is.
  QFileInfo target(fileName), followed(*myFile);
  // Canonical paths see through symbolic links. The test for existence is needed because a missing
  // file has an empty canonical path, and two missing files would compare equal.
  if (target.exists() && target.canonicalFilePath() == followed.canonicalFilePath()) return false;
  // Remembered so that following goes on after the copy without showing old text again.
  qint64 position = myFile->pos();
  QString source = myFile->fileName();
  myFile->close();
  // QFile::copy refuses to overwrite, so an existing target has to go first.
  QFile::remove(fileName);
  bool ok = QFile::copy(source, fileName);
  if (ok) setLastSavedFileName(fileName);
  // Reopened whether or not the copy succeeded, or the console would stop following.
  if (myFile->open(QIODevice::ReadOnly | QIODevice::Text)) myFile->seek(position);
  return ok;
}

// ---- dorazad console ---------------------------------------------------------------------------------------------

DtExecConsoleWidget::DtExecConsoleWidget(QWidget* parent, Qt::WindowFlags flags) : DtConsoleWidget(parent, flags) {
  setWindowTitle("dorazad Console");
  myLoadAction = toolBar()->addAction(icon("UtilityImportConfiguration.svg"), QString());
  myLoadAction->setToolTip("Load most recent log entries");
  // Must precede the label's row, which goes into the same cell of the layout.
  removeNotifyComboBox();
  auto* row = new QHBoxLayout;
  myLevelCaption = new QLabel(" Notify Level:   ");
  myLevelLabel = new QLabel;
  row->addWidget(myLevelCaption);
  row->addWidget(myLevelLabel);
  innerLayout()->addLayout(row, 0, 1);
  // Signal to signal: the widget loads nothing itself, whoever listens to loadLog does.
  connect(myLoadAction, &QAction::triggered, this, &DtExecConsoleWidget::loadLog);
}

void DtExecConsoleWidget::writeText(QString const& text, QColor color) {
  DtConsoleWidget::writeText(text, color);
  // Each piece counts its length plus one: "abc" and then "de" give 4 + 3 = 7.
  myTextSize += text.length() + 1;
}

void DtExecConsoleWidget::clear() {
  DtConsoleWidget::clear();
  myTextSize = 0;
}

void DtExecConsoleWidget::setNotifyLevel(QORRti::DtNotifyLevelType level) {
  static char const* const names[] = {"Fatal", "Warn", "Notify", "Verbose", "Debug"};
  // Cleared first, so the hint set for an out-of-range level does not outlast it.
  myLevelLabel->setToolTip(QString());
  // Guards the index into names: 3 shows "Verbose", while 5 shows "Notify" with a tool tip.
  if (level >= 0 && level <= 4) {
    myLevelLabel->setText(names[level]);
  } else {
    myLevelLabel->setText("Notify");
    myLevelLabel->setToolTip(
        "Actual notify level is higher, but this console\ncan only display up to the Notify level.");
  }
}

void DtExecConsoleWidget::clearNotifyLevel() {
  myLevelLabel->setText(QString());
  myLevelLabel->setToolTip(QString());
}
