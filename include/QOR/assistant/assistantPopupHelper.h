#pragma once

#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/popupHelper.h>

class DtStewardClient;

// Shows a message meant for the user: writes it (and its advanced text) on a notify stream and asks the
// assistant to show it as a pop-up. Pop-ups can be disabled, or queued and sent together later.
class DtAssistantPopupHelper : public DtPopupHelper {
 public:
  DtAssistantPopupHelper(QORRti::DtString const& text, QORRti::DtString const& advancedText);
  ~DtAssistantPopupHelper() override;

  virtual void sendPopupMessage(QORRti::DtString const& text, QORRti::DtString const& advancedText);

  // Registers the client pop-ups go through and installs this helper as the process's pop-up creator.
  static void setCreatorFunction(DtStewardClient* client);
  static void removeClientReference();
  static void setPopupsDisabled(bool disabled);
  static bool popupsDisabled();
  static void popupAssistantMessage(QORRti::DtString const& text, QORRti::DtOutputStream& stream,
                                    QORRti::DtString const& advancedText);
  static void popupAssistantMessage(QORRti::DtString const& text, QORRti::DtOutputStream& stream);
  static void queuePopups();
  // Sends what was queued, then sleeps the given seconds so that the last pop-up leaves the process.
  static void sendAllPopups(double seconds);
};
