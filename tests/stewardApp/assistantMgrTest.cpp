// The manager base: who owns adopted dialogs, the warning-dialog signals, what counts as visible, the shared icons
// (our own images found beside the library directory), and the uuid texts.

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "assistantMgr.h"
#include "assistantSignalRouter.h"
#include "iconAndTextureManager.h"

namespace {

// Drives the manager base through its own calls, with no steward behind it: two constructor
// arguments are null and the signal router is a local. The dialog and window tests adopt a widget,
// show or hand it back, then read signals, parents and QPointers to see who owns it and what
// counts as visible. The uuid test needs no manager and works on sixteen raw bytes.
TEST(AssistantMgr, AdoptedDialogsAreOwnedAsTheyWereAdopted) {
  DtAssistantSignalRouter router;
  // A QPointer becomes null when its object is deleted, so these can still be read after the
  // manager's block has ended.
  QPointer<QDialog> topLevel, child, handedBack;
  {
    DtAssistantMgr mgr(nullptr, nullptr, router);
    topLevel = new QDialog;
    child = new QDialog;
    handedBack = new QDialog;
    // The second argument decides the parent: true leaves the dialog without one, false makes it a
    // child of the manager.
    mgr.startDialog(topLevel, true, false);
    mgr.startDialog(child, false, false);
    mgr.startDialog(handedBack, true, false);
    mgr.finishDialog(handedBack);
    EXPECT_EQ(child->parent(), &mgr);
    EXPECT_EQ(topLevel->parent(), nullptr);
  }
  EXPECT_TRUE(topLevel.isNull());
  EXPECT_TRUE(child.isNull());
  ASSERT_FALSE(handedBack.isNull()) << "finishDialog hands the dialog back";
  // After finishDialog the manager no longer deletes this dialog, so the test has to.
  delete handedBack.data();
}

TEST(AssistantMgr, WarningDialogsSignalShownOnceAndDismissedOnce) {
  DtAssistantSignalRouter router;
  DtAssistantMgr mgr(nullptr, nullptr, router);
  EXPECT_EQ(router.signalMappings(DtSigWarningDialogDisplayed).signalEnds().size(), 1u);
  EXPECT_EQ(router.signalMappings(DtSigDisplayActiveWarningDialogs).slotEnds().size(), 1u);
  QSignalSpy shown(&mgr, SIGNAL(warningDialogDisplayed()));
  QSignalSpy dismissed(&mgr, SIGNAL(warningDialogDismissed()));
  auto* warning = new QDialog;
  mgr.startDialog(warning, true, true);
  EXPECT_FALSE(mgr.dialogsVisible());
  mgr.showDialog(warning);
  // This call and the next find the dialog already up and must not signal again, so three requests
  // count as one display.
  mgr.showDialog(warning);
  mgr.displayWarningDialogs();
  EXPECT_EQ(shown.count(), 1);
  EXPECT_TRUE(mgr.dialogsVisible());
  warning->reject();
  EXPECT_EQ(dismissed.count(), 1);
  EXPECT_FALSE(mgr.dialogsVisible()) << "the manager itself is never shown";
  QMainWindow window;
  mgr.startMainWindow(&window);
  mgr.showMainWindow(&window);
  EXPECT_TRUE(mgr.dialogsVisible());
  window.hide();
  mgr.finishMainWindow(&window);
}

TEST(AssistantMgr, SharedIconsAreOurImages) {
  DtAssistantSignalRouter router;
  DtAssistantMgr mgr(nullptr, nullptr, router);
  for (QIcon const* icon : {&DtAssistantMgr::theRtiIcon, &DtAssistantMgr::theSmallRtiIcon, &DtAssistantMgr::theWebIcon,
                            &DtAssistantMgr::theNotifyRtiIcon, &DtAssistantMgr::theWarningRtiIcon,
                            &DtAssistantMgr::thePreferencesIcon, &DtAssistantMgr::theAboutIcon,
                            &DtAssistantMgr::theHelpIcon})
    EXPECT_FALSE(icon->isNull());
  EXPECT_FALSE(mgr.windowIcon().isNull());
}

TEST(Uuids, TextKeepsTheByteOrderAndReadsBackInEveryForm) {
  unsigned char bytes[16];
  // The bytes run from a0 to af, so one out of place shows at once: byte 4 must open the second
  // group as a4.
  for (int i = 0; i < 16; ++i) bytes[i] = static_cast<unsigned char>(0xa0 + i);
  QORRti::DtNetU128 value;
  std::memcpy(&value, bytes, 16);
  QORRti::DtString text = DtUuidToUuidString(value);
  EXPECT_STREQ(text.c_str(), "a0a1a2a3-a4a5-a6a7-a8a9-aaabacadaeaf");
  for (char const* form : {"a0a1a2a3-a4a5-a6a7-a8a9-aaabacadaeaf", "A0A1A2A3-A4A5-A6A7-A8A9-AAABACADAEAF",
                           "{a0a1a2a3-a4a5-a6a7-a8a9-aaabacadaeaf}", "a0a1a2a3a4a5a6a7a8a9aaabacadaeaf"}) {
    QORRti::DtNetU128 back = DtUuidStringtoDtUuid(form);
    EXPECT_EQ(std::memcmp(&back, bytes, 16), 0) << form;
  }
  EXPECT_THROW(DtUuidStringtoBoostUuid("not a uuid"), std::exception);
  EXPECT_NE(DtRandomUuid(), DtRandomUuid());
}

}  // namespace
