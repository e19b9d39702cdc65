#pragma once

// The one way tests watch the notify streams. CapturePrinter records every piece of text a stream hands on, with
// its level and line-end flag, whatever thread prints; CaptureNotify attaches one to streams for a scope.

#include <QOR/qzutil/qzMutex.h>
#include <QOR/qzutil/qzPrint.h>

#include <initializer_list>
#include <string>
#include <vector>

class CapturePrinter : public QORRti::DtPrinter {
 public:
  struct Piece {
    std::string text;
    int level;
    bool lineEnd;
  };

  void write(std::string const& text, int level, bool lineEnd) override {
    QORRti::DtScopedLock lock(myMutex, true);
    pieces.push_back({text, level, lineEnd});
  }

  // The pieces as printed, one after the other (a line's text already ends in its newline).
  std::string all() const {
    QORRti::DtScopedLock lock(myMutex, true);
    std::string s;
    for (Piece const& p : pieces) s += p.text;
    return s;
  }

  std::vector<Piece> pieces;

 private:
  mutable QORRti::DtMutex myMutex;
};

// Restores the process-wide notify state a test changes: the level and the five streams' printers.
class NotifyStateGuard {
 public:
  NotifyStateGuard() : myLevel(QORRti::DtLoadNotifyLevel()) {}
  ~NotifyStateGuard() {
    QORRti::DtStoreNotifyLevel(myLevel);
    QORRti::DtSetXolbarPrinter(&QORRti::DtStandardOutConsole);
  }

 private:
  int myLevel;
};

// Collects what the given notify streams print while it is in scope. With a level, the notify level is set to it
// and the console is detached from those streams (the test stays quiet); without one both stay as they are. The
// level, the console and the streams' printers come back at the end of the scope.
class CaptureNotify : public CapturePrinter {
 public:
  CaptureNotify(QORRti::DtOutputStream& stream, int level) : CaptureNotify({&stream}, level) {}
  explicit CaptureNotify(QORRti::DtOutputStream& stream) : CaptureNotify({&stream}, theKeepLevel) {}
  CaptureNotify(std::initializer_list<QORRti::DtOutputStream*> streams, int level)
      : myStreams(streams), mySavedLevel(QORRti::DtLoadNotifyLevel()) {
    // Federates of the test may be printing on their own threads meanwhile.
    if (level != theKeepLevel) QORRti::DtStoreNotifyLevel(level);
    for (QORRti::DtOutputStream* s : myStreams) {
      myHadConsole.push_back(level != theKeepLevel && s->detachPrinter(&QORRti::DtStandardOutConsole));
      s->attachPrinter(this);
    }
  }
  ~CaptureNotify() override {
    for (std::size_t i = 0; i < myStreams.size(); ++i) {
      myStreams[i]->flush();
      myStreams[i]->detachPrinter(this);
      if (myHadConsole[i]) myStreams[i]->attachPrinter(&QORRti::DtStandardOutConsole);
    }
    QORRti::DtStoreNotifyLevel(mySavedLevel);
  }
  CaptureNotify(CaptureNotify const&) = delete;
  CaptureNotify& operator=(CaptureNotify const&) = delete;

  // All printed so far, this thread's pending partial line included.
  std::string text() {
    for (QORRti::DtOutputStream* s : myStreams) s->flush();
    return all();
  }
  bool contains(std::string const& part) { return text().find(part) != std::string::npos; }
  void clear() { pieces.clear(); }

 private:
  static constexpr int theKeepLevel = -1000;

  std::vector<QORRti::DtOutputStream*> myStreams;
  std::vector<bool> myHadConsole;
  int mySavedLevel;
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
