#pragma once

#include <QOR/qzutil/qzPrint.h>

#include <string>
#include <vector>

// Records every piece of text a notify stream hands on, with its level and line-end flag.
class CapturePrinter : public QORRti::DtPrinter {
 public:
  struct Piece {
    std::string text;
    int level;
    bool lineEnd;
  };

  void write(std::string const& text, int level, bool lineEnd) override { pieces.push_back({text, level, lineEnd}); }

  std::string all() const {
    std::string s;
    for (Piece const& p : pieces) s += p.text;
    return s;
  }

  std::vector<Piece> pieces;
};

// Restores the process-wide notify state a test changes: the level and the five streams' printers.
class NotifyStateGuard {
 public:
  NotifyStateGuard() : myLevel(QORRti::DtNotifyLevel) {}
  ~NotifyStateGuard() {
    QORRti::DtNotifyLevel = myLevel;
    QORRti::DtSetXolbarPrinter(&QORRti::DtStandardOutConsole);
  }

 private:
  int myLevel;
};

// Sends all five notify streams to this capture, at the level given, until the end of the scope; then the level
// and the console printers come back.
class XolbarCapture : public CapturePrinter {
 public:
  explicit XolbarCapture(int level) {
    QORRti::DtSetXolbarPrinter(this);
    QORRti::DtNotifyLevel = level;
  }

 private:
  NotifyStateGuard myGuard;  // a member, so it restores the streams before this printer goes
};
