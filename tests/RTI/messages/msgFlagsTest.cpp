// The object flags every message kind carries: whether the connection manager queues it behind the time
// constraint, lets it through while a save or restore is in progress, and whether it reports a time. They travel
// in no byte, so a message built around received bytes must set them as one built for sending does.

#include <gtest/gtest.h>

#include <memory>

#include "msgFactory.h"
#include "rtiMsg.h"

namespace {

struct KindFlags {
  int kind;
  bool constrained;
  bool duringSave;
  bool timed;
};

// C: constrained, S: allowed during a save, T: has a time.
constexpr bool C = true, S = true, T = true, _ = false;

// clang-format off
KindFlags const theKinds[] = {
    // interactions and updates, both channel forms
    {0, C, S, _}, {23, C, S, _}, {45, C, S, T}, {48, C, S, T},
    {1, C, S, _}, {24, C, S, _}, {46, C, S, T}, {49, C, S, T},
    // deletes
    {2, C, _, _}, {47, C, _, T},
    // liveness, federation executions, joins
    {32, _, _, _}, {3, _, _, _}, {4, _, _, _}, {8, _, _, _}, {9, _, _, _}, {69, _, _, _}, {125, _, _, _},
    {126, _, _, _}, {5, _, _, _}, {6, _, _, _}, {31, _, _, _},
    // resigning: only the resign itself travels during a save
    {7, _, S, _}, {129, _, _, _}, {135, _, _, _},
    // connections, dorazad control, forwarders
    {73, _, _, _}, {74, _, _, _}, {116, _, _, _}, {111, _, _, _}, {95, _, _, _}, {122, _, _, _}, {97, _, _, _},
    {121, _, _, _}, {137, _, _, _}, {87, _, _, _}, {86, _, _, _}, {85, _, _, _}, {120, _, _, _}, {92, _, _, _},
    {96, _, _, _}, {88, _, _, _}, {89, _, _, _}, {90, _, _, _}, {91, _, _, _}, {119, _, _, _}, {133, _, _, _},
    // declarations: the two region associations travel during a save
    {10, _, _, _}, {11, _, _, _}, {12, _, _, _}, {13, _, _, _}, {14, _, _, _}, {15, _, _, _}, {16, _, _, _},
    {17, _, _, _}, {27, _, S, _}, {28, _, S, _}, {127, _, _, _}, {128, _, _, _},
    // DDM regions, all five during a save
    {25, _, S, _}, {26, _, S, _}, {29, _, S, _}, {30, _, S, _}, {84, _, S, _},
    // object registration and discovery, name reservation, ownership
    {21, _, _, _}, {136, _, _, _}, {71, _, _, _}, {72, _, _, _}, {18, _, _, _}, {22, _, _, _}, {77, _, _, _},
    {78, _, _, _}, {130, _, _, _}, {131, _, _, _}, {132, _, _, _}, {20, _, _, _},
    // time regulation, constraint and advance carry the federates' times, none of their own
    {50, _, _, _}, {52, _, _, _}, {60, _, _, _}, {54, _, _, _}, {55, _, _, _}, {51, _, _, _}, {53, _, _, _},
    {58, _, _, _}, {59, _, _, _}, {56, _, _, _}, {61, _, _, _}, {57, _, _, _}, {62, _, _, _},
    // synchronization points
    {19, _, _, _}, {83, _, _, _},
    // saves: all but the save response during a save; the timed save request has a time
    {33, _, S, _}, {34, _, S, _}, {35, _, S, _}, {36, _, S, _}, {63, _, S, T}, {64, _, S, _}, {65, _, S, _},
    {66, _, _, _}, {70, _, S, _}, {93, _, S, _}, {94, _, S, _}, {123, _, S, _},
    // restores: the reply and the begun message wait for the end of a save
    {37, _, S, _}, {38, _, _, _}, {39, _, S, _}, {40, _, S, _}, {41, _, S, _}, {67, _, _, _}, {68, _, S, _},
    {124, _, S, _},
    // save and restore status
    {79, _, S, _}, {80, _, S, _}, {81, _, S, _}, {82, _, S, _},
    // FOM, RID and network-map distribution
    {104, _, _, _}, {105, _, _, _}, {106, _, _, _}, {107, _, _, _}, {109, _, _, _}, {110, _, _, _},
    {138, _, _, _}, {134, _, _, _},
};
// clang-format on

void expectFlags(DtRtiMsg const& msg, KindFlags const& want, char const* how) {
  EXPECT_EQ(msg.isConstrained(), want.constrained) << "kind " << want.kind << ' ' << how;
  EXPECT_EQ(msg.isAllowedDuringSave(), want.duringSave) << "kind " << want.kind << ' ' << how;
  EXPECT_EQ(msg.hasTime(), want.timed) << "kind " << want.kind << ' ' << how;
}

}  // namespace

TEST(MsgFlags, EveryKindSetsItsFlagsWhetherBuiltOrReceived) {
  DtDfltMsgFactory const factory;
  for (KindFlags const& want : theKinds) {
    std::unique_ptr<DtRtiMsg> const built(factory.create(static_cast<DtRtiMsgKind>(want.kind), nullptr));
    ASSERT_TRUE(built) << "kind " << want.kind;
    // The channel kinds are built in the form the process-wide channel switch selects.
    bool const channelKind = want.kind == 23 || want.kind == 24 || want.kind == 48 || want.kind == 49;
    if (!channelKind) EXPECT_EQ(static_cast<int>(built->msgKind()), want.kind);
    expectFlags(*built, want, "built");

    std::unique_ptr<DtRtiMsg> const received(factory.create(built->netHeader(), nullptr));
    ASSERT_TRUE(received) << "kind " << want.kind;
    if (!channelKind) EXPECT_EQ(static_cast<int>(received->msgKind()), want.kind);
    expectFlags(*received, want, "received");

    std::unique_ptr<DtRtiMsg> const copy(received->clone(true));
    expectFlags(*copy, want, "copied");
  }
}
