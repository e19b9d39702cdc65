#pragma once

#include <QOR/qzutil/qzPrint.h>

#include <string>

// Collects what one notify stream prints while it lives, raising the notify level as needed.
class NotifyCapture : public QORRti::DtPrinter {
 public:
  NotifyCapture(QORRti::DtOutputStream& stream, int level) : myStream(stream), mySavedLevel(QORRti::DtNotifyLevel) {
    if (QORRti::DtNotifyLevel < level) QORRti::DtNotifyLevel = level;
    myStream.attachPrinter(this);
  }
  ~NotifyCapture() override {
    myStream.flush();
    myStream.detachPrinter(this);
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
  std::string myText;
};
