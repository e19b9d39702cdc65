// The save-status and restore-status lists (kinds 80 and 82) as the 1516-2000 build writes and reads them.
#include <QOR/qzutil/qzExceptions.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rtiMsgs.h"
#include "statusLists.h"

namespace {

unsigned short u16At(DtRtiMsg const& m, int offset) {
  auto const* p = reinterpret_cast<unsigned char const*>(m.bytes()) + offset;
  return static_cast<unsigned short>((p[0] << 8) | p[1]);
}

TEST(StatusList1516, EntriesCarryFederateAndStatusAndLeaveTheSecondNumberZero) {
  DtRestoreStatusMsg restore;
  restore.set(0x10002, restoreList({{0x10004, 0x10009, 4}, {0x10005, 0x1000A, 5}}));
  EXPECT_EQ(restore.length(), 28 + 12);
  EXPECT_EQ(u16At(restore, 24), 2);  // requesting federate, low 16 bits
  EXPECT_EQ(u16At(restore, 26), 2);  // count
  EXPECT_EQ(u16At(restore, 28), 4);
  EXPECT_EQ(u16At(restore, 30), 0);  // not set by this build
  EXPECT_EQ(u16At(restore, 32), 4);
  EXPECT_EQ(u16At(restore, 34), 5);
  EXPECT_EQ(u16At(restore, 36), 0);
  EXPECT_EQ(u16At(restore, 38), 5);

  restore.setFedEx(1);
  DtRestoreStatusList const& list = restore.restoreStatus();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(federateNumber(list[0].first), 0x10004u);
  EXPECT_EQ(list[0].second, rti1516::FEDERATE_RESTORING);
  EXPECT_EQ(federateNumber(list[1].first), 0x10005u);
  EXPECT_EQ(list[1].second, rti1516::FEDERATE_WAITING_FOR_FEDERATION_TO_RESTORE);

  DtSaveStatusMsg save;
  save.set(3, saveList({{0x10001, 2}}));
  EXPECT_EQ(save.length(), 34);
  EXPECT_EQ(u16At(save, 28), 1);
  EXPECT_EQ(u16At(save, 32), 2);
}

TEST(StatusList1516, EmptyListIsTheBareMessage) {
  DtRestoreStatusMsg restore;
  restore.set(1, restoreList({}));
  EXPECT_EQ(restore.length(), 28);
  DtRestoreStatusList const& list = restore.restoreStatus();
  EXPECT_TRUE(list.empty());
  QORRti::DtString why;
  EXPECT_TRUE(restore.wellFormed(why)) << why.string();
}

// The 1516-2010 dorazad fills bytes 2-3 of each entry; this build's readers ignore them.
TEST(StatusList1516, ReadersIgnoreTheSecondNumberOfEachEntry) {
  DtRestoreStatusMsg restore;
  restore.set(1, restoreList({{0x10003, 0, 1}}));
  char* entry = const_cast<char*>(restore.bytes()) + 28;
  entry[2] = 0x00;
  entry[3] = 0x07;
  DtRestoreStatusList const& list = restore.restoreStatus();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(federateNumber(list[0].first) & 0xFFFFu, 3u);
  EXPECT_EQ(list[0].second, rti1516::FEDERATE_RESTORE_REQUEST_PENDING);
}

// A count that promises more entries than the message holds is refused before anything is read.
TEST(StatusList1516, CountBeyondTheBytesIsRefused) {
  for (unsigned int claimed : {2u, 3u, 0xFFFFu}) {
    DtSaveStatusMsg save;
    save.set(1, saveList({{0x10001, 1}}));
    save.setNumberFederates(claimed);
    QORRti::DtString why;
    EXPECT_FALSE(save.wellFormed(why)) << claimed;
    QORApi::FederateHandleSaveStatusPairVector const& list = save.saveStatus();
    EXPECT_TRUE(list.empty()) << claimed;
  }
}

// The decoded list is kept until a new list is written; a list written in place must fit the sized area.
TEST(StatusList1516, ANewListReplacesTheDecodedOneAndAnUnsizedWriteMustFit) {
  DtSaveStatusMsg save;
  save.setSaveStatus(saveList({{0x10001, 1}, {0x10002, 2}}), true);
  EXPECT_EQ(DtSaveStatusMsg::sizeNeededForStatus(saveList({{1, 1}, {2, 2}})), 12u);
  EXPECT_EQ(save.length(), 28 + 12);
  ASSERT_EQ(save.saveStatus().size(), 2u);
  EXPECT_EQ(&save.saveStatus(), &save.saveStatus());
  save.setSaveStatus(saveList({{0x10003, 3}, {0x10004, 0}}), false);
  EXPECT_EQ(save.length(), 28 + 12);
  ASSERT_EQ(save.saveStatus().size(), 2u);
  EXPECT_EQ(federateNumber(save.saveStatus()[0].first) & 0xFFFFu, 3u);
  EXPECT_EQ(save.saveStatus()[1].second, rti1516::NO_SAVE_IN_PROGRESS);
  EXPECT_THROW(save.setSaveStatus(saveList({{0x10005, 1}, {0x10006, 1}, {0x10007, 1}}), false), QORRti::DtException);
  EXPECT_EQ(save.length(), 28 + 12);
  // A shorter list written in place stores its own count.
  save.setSaveStatus(saveList({{0x10009, 2}}), false);
  EXPECT_EQ(save.numberFederates(), 1u);
  ASSERT_EQ(save.saveStatus().size(), 1u);
  EXPECT_EQ(federateNumber(save.saveStatus()[0].first) & 0xFFFFu, 9u);
  DtRestoreStatusMsg restore;
  restore.setRestoreStatus(restoreList({{0x10008, 0, 5}}), true);
  ASSERT_EQ(restore.restoreStatus().size(), 1u);
  EXPECT_EQ(restore.restoreStatus()[0].second, rti1516::FEDERATE_WAITING_FOR_FEDERATION_TO_RESTORE);
}

}  // namespace
