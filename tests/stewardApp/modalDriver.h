#pragma once

// Drives the modal windows that the code under test opens with exec(): each one is handed to the next queued
// action (fields filled, a button pressed); message boxes are recorded and closed with OK. Polled on a timer, so the
// test's own call that opens the window simply returns once the window is done. Bounded: after the time limit every
// remaining modal window is rejected, so no test can hang on a window.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace QorTest {

struct ShownMessage {
  QString title;
  QString text;
};

class ModalDriver {
 public:
  using Action = std::function<void(QWidget*)>;

  explicit ModalDriver(int limitMs = 20000) : myLimitMs(limitMs) {
    myClock.start();
    QObject::connect(&myTimer, &QTimer::timeout, [this] { poll(); });
    myTimer.start(5);
  }
  ~ModalDriver() { myTimer.stop(); }

  // The next modal window that is not a message box goes to this action.
  void then(Action action) { myActions.push_back(std::move(action)); }
  std::vector<ShownMessage> const& messages() const { return myMessages; }
  size_t pendingActions() const { return myActions.size(); }

 private:
  void poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
      myLast = nullptr;
      return;
    }
    if (myClock.elapsed() > myLimitMs) {
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      return;
    }
    if (modal == myLast) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      myLast = modal;
      myMessages.push_back({box->windowTitle(), box->text()});
      if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
      else
        box->reject();
      if (!box->isVisible()) myLast = nullptr;
      return;
    }
    if (myActions.empty()) return;
    myLast = modal;
    Action action = std::move(myActions.front());
    myActions.pop_front();
    action(modal);
    // A window closed by the action may be shown again at once (a reused dialog): it is then a new showing.
    if (!modal->isVisible()) myLast = nullptr;
  }

  QTimer myTimer;
  QElapsedTimer myClock;
  int myLimitMs;
  QWidget* myLast = nullptr;
  std::deque<Action> myActions;
  std::vector<ShownMessage> myMessages;
};

}  // namespace QorTest
