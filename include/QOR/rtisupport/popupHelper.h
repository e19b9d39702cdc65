#pragma once

// The hook through which library code asks the assistant to show a message box.

#include <QOR/qzutil/qzString.h>

namespace QORRti {
class DtOutputStream;
}

class DtPopupHelper {
 public:
  typedef void (*DtCreatorFunction)(QORRti::DtString const& text, QORRti::DtOutputStream& stream,
                                    QORRti::DtString const& advancedText);

  // The base shows nothing; a derived helper sends the pop-up from its constructor.
  DtPopupHelper(QORRti::DtString const& text, QORRti::DtString const& advancedText);
  virtual ~DtPopupHelper();

  // Hands the texts to the installed creator; without one nothing is shown or written.
  static void popupAssistantMessage(QORRti::DtString const& text, QORRti::DtOutputStream& stream,
                                    QORRti::DtString const& advancedText);
  // Installs the creator; installing popupAssistantMessage itself is refused (it would recurse).
  static void setCreatorFunction(DtCreatorFunction creator);

 private:
  static DtCreatorFunction theCreator;
};
