#pragma once

// Answers every message box the code under test opens with one chosen button, recording the last one's title and
// text. Polled on a timer, so the call that opens the box returns once it is answered.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

namespace QorTest {

struct BoxAnswer {
  explicit BoxAnswer(QMessageBox::StandardButton button) {
    QObject::connect(&timer, &QTimer::timeout, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->button(button)) return;
      title = box->windowTitle();
      text = box->text();
      ++shown;
      box->button(button)->click();
    });
    timer.start(5);
  }
  QTimer timer;
  QString title, text;
  int shown = 0;
};

}  // namespace QorTest
