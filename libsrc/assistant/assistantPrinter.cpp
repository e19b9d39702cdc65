#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/assistant/assistantPrinter.h>
#include <QOR/assistant/stewardClient.h>

#include <vector>

namespace {

// The lines a stream hands on for the text: each piece up to and including a newline, and a last piece
// without one. A stream hands its printers one line at a time, so an entry of several lines would match none of
// them: the pop-up's lines would reach the assistant again as notify messages and the entry would stay for good.
std::vector<std::string> linesOf(QORRti::DtString const& text) {
  std::vector<std::string> lines;
  std::string all(text.c_str());
  std::size_t at = 0;
  while (at < all.size()) {
    std::size_t nl = all.find('\n', at);
    std::size_t end = nl == std::string::npos ? all.size() : nl + 1;
    lines.push_back(all.substr(at, end - at));
    at = end;
  }
  return lines;
}

// Set while this thread forwards a line, so that what the client writes meanwhile does not come back here: the
// client warns on the stream this printer is attached to when a send fails, and each warning would be forwarded
// in turn, without end.
thread_local bool theForwarding = false;

}  // namespace

DtAssistantPrinter::DtAssistantPrinter(std::shared_ptr<DtStewardClient> client) : myClient(std::move(client)) {
  DtAssistantPopupHelper::setAssistantPrinter(this);
}

DtAssistantPrinter::~DtAssistantPrinter() {
  DtAssistantPopupHelper::removeAssistantPrinter();
  myClient.reset();
}

void DtAssistantPrinter::ignoreNotifyMsg(QORRti::DtString const& text) {
  if (text.isEmpty()) return;
  QORRti::DtScopedLock lock(myMutex, true);
  for (std::string& line : linesOf(text)) myIgnored.emplace(std::this_thread::get_id(), std::move(line));
}

void DtAssistantPrinter::forgetNotifyMsg(QORRti::DtString const& text) {
  if (text.isEmpty()) return;
  QORRti::DtScopedLock lock(myMutex, true);
  for (std::string& line : linesOf(text)) {
    auto it = myIgnored.find({std::this_thread::get_id(), std::move(line)});
    if (it != myIgnored.end()) myIgnored.erase(it);
  }
}

void DtAssistantPrinter::write(std::string const& text, int level, bool) {
  if (text.empty() || theForwarding) return;
  QORRti::DtScopedLock lock(myMutex, true);
  auto it = myIgnored.find({std::this_thread::get_id(), text});
  if (it != myIgnored.end()) {
    myIgnored.erase(it);
    return;
  }
  if (!myClient) return;
  struct Forwarding {
    Forwarding() { theForwarding = true; }
    ~Forwarding() { theForwarding = false; }
  } forwarding;
  myClient->sendNotifyMsg(QORRti::DtString(text.c_str()), level);
}
