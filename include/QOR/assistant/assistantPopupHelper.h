#pragma once

#include <QOR/qzutil/qzMutex.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/popupHelper.h>

#include <atomic>
#include <list>
#include <utility>

class DtStewardClient;
class DtAssistantPrinter;

// Shows a message meant for the user: writes it (and its advanced text) on a notify stream and asks the
// assistant to show it as a pop-up (kind 8) through the registered client. The assistant printer is told
// beforehand, so the lines are not sent again as notify messages. Pop-ups can be disabled, or queued and sent
// together later. Any thread may pop up.
class DtAssistantPopupHelper : public DtPopupHelper {
 public:
  // Sends the pop-up.
  DtAssistantPopupHelper(QORRti::DtString const& text, QORRti::DtString const& advancedText);
  ~DtAssistantPopupHelper() override;

  // Through the registered client, when the text is not empty; otherwise nothing.
  virtual void sendPopupMessage(QORRti::DtString const& text, QORRti::DtString const& advancedText);

  // Registers the client pop-ups go through and installs popupAssistantMessage as the process's pop-up creator.
  static void setCreatorFunction(DtStewardClient* client);
  // Pop-ups then still reach the streams but are no longer sent.
  static void removeClientReference();
  // The same, only when that client is the registered one (a client going away calls it): clearing whatever is
  // registered would drop the pop-ups of a newer client that still lives (lost pop-ups).
  static void removeClientReference(DtStewardClient const* client);
  static void setAssistantPrinter(DtAssistantPrinter* printer);
  static void removeAssistantPrinter();
  static void setPopupsDisabled(bool disabled);
  static bool popupsDisabled();
  static void popupAssistantMessage(QORRti::DtString const& text, QORRti::DtOutputStream& stream,
                                    QORRti::DtString const& advancedText);
  static void popupAssistantMessage(QORRti::DtString const& text, QORRti::DtOutputStream& stream);
  // Pop-ups are kept instead of sent until sendAllPopups.
  static void queuePopups();
  // Sends what was queued, in order, then sleeps the given seconds so that the last pop-up leaves the process.
  static void sendAllPopups(double seconds);

 private:
  // Writes one text on the stream, the printer told of it first and, when no line used the announcement,
  // after.
  static void writeLine(QORRti::DtString const& text, QORRti::DtOutputStream& stream);

  // Set at start-up and shutdown, read by any thread.
  static std::atomic<DtStewardClient*> theClient;
  static std::atomic<DtAssistantPrinter*> thePrinter;
  static std::atomic<bool> thePopupsDisabled;
  // Guarded by theMutex.
  static bool theQueuePopups;
  static std::list<std::pair<QORRti::DtString, QORRti::DtString>> thePopupQueue;
  static QORRti::DtMutex theMutex;
};
