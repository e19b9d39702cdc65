#pragma once

#include <QOR/qzutil/qzMutex.h>
#include <QOR/qzutil/qzPrint.h>

#include <string>

// Collects what a notify stream prints while it is in scope, at the notify level given. Other threads may
// print to the stream meanwhile.
class CaptureNotify : public QORRti::DtPrinter {
 public:
  CaptureNotify(QORRti::DtOutputStream& stream, int level) : myStream(stream), mySavedLevel(QORRti::DtNotifyLevel) {
    QORRti::DtNotifyLevel = level;
    // Keeps the test output quiet; the console goes back afterwards if it was attached.
    myHadConsole = myStream.detachPrinter(&QORRti::DtStandardOutConsole);
    myStream.attachPrinter(this);
  }
  ~CaptureNotify() override {
    myStream.flush();
    myStream.detachPrinter(this);
    if (myHadConsole) myStream.attachPrinter(&QORRti::DtStandardOutConsole);
    QORRti::DtNotifyLevel = mySavedLevel;
  }
  CaptureNotify(CaptureNotify const&) = delete;
  CaptureNotify& operator=(CaptureNotify const&) = delete;

  void write(std::string const& text, int, bool) override {
    QORRti::DtScopedLock lock(myMutex, true);
    myText += text;
  }
  // All printed so far, the stream's pending line included.
  std::string text() {
    myStream.flush();
    QORRti::DtScopedLock lock(myMutex, true);
    return myText;
  }

 private:
  QORRti::DtOutputStream& myStream;
  int mySavedLevel;
  bool myHadConsole = false;
  QORRti::DtMutex myMutex;
  std::string myText;
};
