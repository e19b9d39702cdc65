/*
 * Passes popup messages to one creator function shared by the whole process; while none is set, a
 * message only makes a short-lived object that shows nothing.
 */
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/popupHelper.h>

DtPopupHelper::DtCreatorFunction DtPopupHelper::theCreator = nullptr;

DtPopupHelper::DtPopupHelper(QORRti::DtString const&, QORRti::DtString const&) {}

DtPopupHelper::~DtPopupHelper() {}

void DtPopupHelper::popupAssistantMessage(QORRti::DtString const& text, QORRti::DtOutputStream& stream,
                                          QORRti::DtString const& advancedText) {
  if (theCreator != nullptr) {
    theCreator(text, stream, advancedText);
    return;
  }
  DtPopupHelper silent(text, advancedText);
}

void DtPopupHelper::setCreatorFunction(DtCreatorFunction creator) {
  // Installing popupAssistantMessage itself would make it call itself without end.
  if (creator == &DtPopupHelper::popupAssistantMessage) return;
  theCreator = creator;
}
