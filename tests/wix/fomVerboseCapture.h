#pragma once

// Collects what the verbose and warning streams print while it lives.

#include <QOR/qzutil/qzPrint.h>

#include <string>

namespace fomtest {

class NotifyCapture : public QORRti::DtPrinter {
 public:
  NotifyCapture() : mySavedLevel(QORRti::DtNotifyLevel) {
    QORRti::DtNotifyLevel = 3;
    QORRti::DtVerbose.attachPrinter(this);
    QORRti::DtWarn.attachPrinter(this);
  }
  ~NotifyCapture() override {
    QORRti::DtVerbose.flush();
    QORRti::DtWarn.flush();
    QORRti::DtVerbose.detachPrinter(this);
    QORRti::DtWarn.detachPrinter(this);
    QORRti::DtNotifyLevel = mySavedLevel;
  }
  void write(std::string const& text, int, bool lineEnd) override {
    myText += text;
    if (lineEnd) myText += "\n";
  }
  std::string text() {
    QORRti::DtVerbose.flush();
    QORRti::DtWarn.flush();
    return myText;
  }
  bool contains(std::string const& part) { return text().find(part) != std::string::npos; }

 private:
  int mySavedLevel;
  std::string myText;
};

}  // namespace fomtest
