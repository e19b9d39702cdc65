#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/assistant/assistantPrinter.h>
#include <QOR/assistant/stewardClient.h>
#include <QOR/qzutil/qzUtil.h>

std::atomic<DtStewardClient*> DtAssistantPopupHelper::theClient{nullptr};
std::atomic<DtAssistantPrinter*> DtAssistantPopupHelper::thePrinter{nullptr};
std::atomic<bool> DtAssistantPopupHelper::thePopupsDisabled{false};
bool DtAssistantPopupHelper::theQueuePopups = false;
std::list<std::pair<QORRti::DtString, QORRti::DtString>> DtAssistantPopupHelper::thePopupQueue;
QORRti::DtMutex DtAssistantPopupHelper::theMutex;

DtAssistantPopupHelper::DtAssistantPopupHelper(QORRti::DtString const& text, QORRti::DtString const& advancedText)
    : DtPopupHelper(text, advancedText) {
  sendPopupMessage(text, advancedText);
}

DtAssistantPopupHelper::~DtAssistantPopupHelper() {}

void DtAssistantPopupHelper::sendPopupMessage(QORRti::DtString const& text, QORRti::DtString const& advancedText) {
  DtStewardClient* client = theClient.load();
  // An unconnected client drops the message itself.
  if (text.isEmpty() || !client) return;
  client->sendDialogBoxMsg(text, advancedText);
}

void DtAssistantPopupHelper::setCreatorFunction(DtStewardClient* client) {
  theClient = client;
  DtPopupHelper::DtCreatorFunction creator = &DtAssistantPopupHelper::popupAssistantMessage;
  DtPopupHelper::setCreatorFunction(creator);
}

void DtAssistantPopupHelper::removeClientReference() {
  theClient = nullptr;
  // Leaves the installed creator as it is.
  DtPopupHelper::DtCreatorFunction base = &DtPopupHelper::popupAssistantMessage;
  DtPopupHelper::setCreatorFunction(base);
}

void DtAssistantPopupHelper::removeClientReference(DtStewardClient const* client) {
  DtStewardClient* registered = const_cast<DtStewardClient*>(client);
  theClient.compare_exchange_strong(registered, nullptr);
}

void DtAssistantPopupHelper::setAssistantPrinter(DtAssistantPrinter* printer) { thePrinter = printer; }

void DtAssistantPopupHelper::removeAssistantPrinter() { thePrinter = nullptr; }

void DtAssistantPopupHelper::setPopupsDisabled(bool disabled) { thePopupsDisabled = disabled; }

bool DtAssistantPopupHelper::popupsDisabled() { return thePopupsDisabled; }

void DtAssistantPopupHelper::writeLine(QORRti::DtString const& text, QORRti::DtOutputStream& stream) {
  QORRti::DtString line = text + "\n";
  DtAssistantPrinter* printer = thePrinter.load();
  if (printer) printer->ignoreNotifyMsg(line);
  // Literal text: a '%' in a message must never be read as a format.
  stream << line.c_str();
  // A stream without the printer, or one below the notify level, leaves the entry unused: kept, it would swallow
  // a later warning of that text, which the assistant then never gets.
  if (printer) printer->forgetNotifyMsg(line);
}

void DtAssistantPopupHelper::popupAssistantMessage(QORRti::DtString const& text, QORRti::DtOutputStream& stream,
                                                   QORRti::DtString const& advancedText) {
  if (thePopupsDisabled) return;
  writeLine(text, stream);
  if (!advancedText.isEmpty()) writeLine(advancedText, stream);
  {
    QORRti::DtScopedLock lock(theMutex, true);
    if (theQueuePopups) {
      thePopupQueue.emplace_back(text, advancedText);
      return;
    }
  }
  DtAssistantPopupHelper send(text, advancedText);
}

void DtAssistantPopupHelper::popupAssistantMessage(QORRti::DtString const& text, QORRti::DtOutputStream& stream) {
  popupAssistantMessage(text, stream, QORRti::DtString());
}

void DtAssistantPopupHelper::queuePopups() {
  QORRti::DtScopedLock lock(theMutex, true);
  theQueuePopups = true;
}

void DtAssistantPopupHelper::sendAllPopups(double seconds) {
  {
    // Sent under the lock, so that a pop-up made meanwhile comes after the queued ones.
    QORRti::DtScopedLock lock(theMutex, true);
    theQueuePopups = false;
    for (auto const& p : thePopupQueue) DtAssistantPopupHelper send(p.first, p.second);
    thePopupQueue.clear();
  }
  if (seconds > 0) QORRti::DtSleep(seconds);
}
