#pragma once

#include <QOR/qzutil/qzPrint.h>

#include <string>

// Collects what a notify stream prints while it is in scope, at the notify level given.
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
  void write(std::string const& text, int, bool) override { myText += text; }
  std::string const& text() {
    myStream.flush();
    return myText;
  }

 private:
  QORRti::DtOutputStream& myStream;
  int mySavedLevel;
  bool myHadConsole = false;
  std::string myText;
};
