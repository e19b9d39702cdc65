/*
 * Checks that popup texts reach the installed creator function, and that without one nothing is
 * printed to the warning stream.
 */
#include <QOR/rtisupport/popupHelper.h>

#include "notifyCapture.h"
#include "ridTestSupport.h"

TEST(PopupHelper, WithoutCreatorNothingIsWritten) {
  DtPopupHelper::setCreatorFunction(nullptr);
  NotifyCapture warn(QORRti::DtWarn, 1);
  DtPopupHelper::popupAssistantMessage("hello", QORRti::DtWarn, "detail");
  EXPECT_EQ(warn.text(), "");
}

TEST(PopupHelper, CreatorReceivesTheTextsAndCannotBeReplacedByTheHookItself) {
  ridPopups().clear();
  DtPopupHelper::setCreatorFunction(&ridRecordPopup);
  // This call must leave ridRecordPopup installed; a hook that called itself as creator would
  // never return.
  DtPopupHelper::setCreatorFunction(&DtPopupHelper::popupAssistantMessage);
  DtPopupHelper::popupAssistantMessage("shown", QORRti::DtInfo, "");
  ASSERT_EQ(ridPopups().size(), 1u);
  EXPECT_EQ(ridPopups()[0].text, "shown");
  EXPECT_EQ(ridPopups()[0].stream, &QORRti::DtInfo);
  DtPopupHelper::setCreatorFunction(nullptr);
}
