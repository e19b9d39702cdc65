#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/assistant/stewardClient.h>
#include <QOR/qzutil/qzMutex.h>
#include <QOR/qzutil/qzUtil.h>

#include <utility>
#include <vector>

namespace {

DtStewardClient* theClient = nullptr;
bool thePopupsDisabled = false;
bool theQueuePopups = false;
std::vector<std::pair<QORRti::DtString, QORRti::DtString>> thePopupQueue;
QORRti::DtMutex theMutex;

void popupCreator(QORRti::DtString const& text, QORRti::DtOutputStream& stream, QORRti::DtString const& advanced) {
  DtAssistantPopupHelper::popupAssistantMessage(text, stream, advanced);
}

}  // namespace

DtAssistantPopupHelper::DtAssistantPopupHelper(QORRti::DtString const& text, QORRti::DtString const& advancedText)
    : DtPopupHelper(text, advancedText) {
  sendPopupMessage(text, advancedText);
}

DtAssistantPopupHelper::~DtAssistantPopupHelper() {}

void DtAssistantPopupHelper::sendPopupMessage(QORRti::DtString const& text, QORRti::DtString const&) {
  // The dialog-box message needs a connected client; an unconnected client drops it.
  if (text.length() == 0 || !theClient || !theClient->isConnected()) return;
}

void DtAssistantPopupHelper::setCreatorFunction(DtStewardClient* client) {
  theClient = client;
  DtPopupHelper::setCreatorFunction(&popupCreator);
}

void DtAssistantPopupHelper::removeClientReference() { theClient = nullptr; }

void DtAssistantPopupHelper::setPopupsDisabled(bool disabled) { thePopupsDisabled = disabled; }

bool DtAssistantPopupHelper::popupsDisabled() { return thePopupsDisabled; }

void DtAssistantPopupHelper::popupAssistantMessage(QORRti::DtString const& text, QORRti::DtOutputStream& stream,
                                                   QORRti::DtString const& advancedText) {
  if (thePopupsDisabled) return;
  // Literal text: a '%' in a message must never be read as a format.
  stream << text << "\n";
  if (advancedText.length() != 0) stream << advancedText << "\n";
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
    QORRti::DtScopedLock lock(theMutex, true);
    theQueuePopups = false;
    for (auto const& p : thePopupQueue) DtAssistantPopupHelper send(p.first, p.second);
    thePopupQueue.clear();
  }
  if (seconds > 0) QORRti::DtSleep(seconds);
}
