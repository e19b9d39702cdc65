#pragma once

// A printer for a component's notify streams that forwards every line to the component's assistant as a notify
// message, except the lines just shown as a pop-up (announced with ignoreNotifyMsg), which the assistant gets
// once, as the pop-up.

#include <QOR/qzutil/qzMutex.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>

class DtStewardClient;

class DtAssistantPrinter : public QORRti::DtPrinter {
 public:
  // Registers itself with DtAssistantPopupHelper.
  explicit DtAssistantPrinter(std::shared_ptr<DtStewardClient> client);
  ~DtAssistantPrinter() override;
  DtAssistantPrinter(DtAssistantPrinter const&) = delete;
  DtAssistantPrinter& operator=(DtAssistantPrinter const&) = delete;

  // A line announced by this thread is dropped once; any other line goes to the assistant with its level.
  // Lines the client writes while it forwards one are not forwarded again.
  void write(std::string const& text, int level, bool lineEnd) override;
  // Announces that this thread is about to write the text: each of its lines (a stream hands a text on line by
  // line) is then skipped once. Entries count, so two announcements of one text skip it twice.
  virtual void ignoreNotifyMsg(QORRti::DtString const& text);
  // Takes back what this thread announced of the text and no line has used since: a text written on a stream
  // this printer does not see, or that was silent, must not swallow a later line.
  void forgetNotifyMsg(QORRti::DtString const& text);

 private:
  std::shared_ptr<DtStewardClient> myClient;
  QORRti::DtMutex myMutex;
  // A stream hands a line to its printers in the thread that writes it, so an announcement holds for the
  // announcing thread's own lines only: forgetNotifyMsg, taking back what a line left unused, never takes the
  // entry another thread announced for its own pop-up (which would then reach the assistant twice).
  std::multiset<std::pair<std::thread::id, std::string>> myIgnored;
};
