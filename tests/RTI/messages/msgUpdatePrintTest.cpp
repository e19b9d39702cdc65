// The trace of an update message prints its values as the attribute value set prints them: read by pointer,
// unfiltered, after the tag, and for the time-stamped form before the time.

#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAfloat64TimeFactory.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "captureNotify.h"
#include "fedTimeFactory.h"
#include "msgValueBlock.h"
#include "valueMsgs.h"

TEST(MsgUpdatePrint, ValuesPrintAsTheAttributeSetPrintsThem) {
  DtLogicalTimeFactory factory(std::unique_ptr<rti1516e::LogicalTimeFactory>(new rti1516e::HLAfloat64TimeFactory),
                               "HLAfloat64Time");
  char const four[4] = {1, 2, 3, 4};
  char const one[1] = {9};
  DtMsgValueList values;
  values.add(7, four, 4);
  values.add(2, one, 1);
  rti1516e::VariableLengthData const tag("ab", 2);
  rti1516e::HLAfloat64Time const time(3.0);

  DtUpdateRoMsg receiveOrder(11, "obj", 5, values, tag, nullptr);
  DtUpdateTsoMsg timeStamped(11, "obj", 5, values, 1, time, tag, 4, nullptr);
  struct Case {
    char const* name;
    DtUpdateMsg const* msg;
    bool timed;
  } const cases[] = {{"receive order", &receiveOrder, false}, {"time stamp", &timeStamped, true}};
  for (Case const& c : cases) {
    for (int level : {3, 4}) {
      CaptureNotify capture({&QORRti::DtVerbose, &QORRti::DtDebug}, level);
      c.msg->printData(&factory);
      std::string const out = capture.all();
      // The set's count line and one "(handle, length) " per value, in handle order.
      std::size_t const count = out.find("NumValues:           2\n");
      ASSERT_NE(count, std::string::npos) << c.name << '\n' << out;
      std::size_t const low = out.find("(2, 1) ", count);
      std::size_t const high = out.find("(7, 4) ", count);
      EXPECT_NE(low, std::string::npos) << c.name << '\n' << out;
      EXPECT_NE(high, std::string::npos) << c.name << '\n' << out;
      EXPECT_LT(low, high) << c.name;
      EXPECT_LT(out.find("Tag Bytes"), count) << c.name;
      EXPECT_EQ(out.find("\nTime: ", count) != std::string::npos, c.timed) << c.name << '\n' << out;
      // The bytes of each value at the debug level only.
      EXPECT_EQ(out.find(" 01020304") != std::string::npos, level > 3) << c.name << " level " << level << '\n' << out;
    }
  }
}
