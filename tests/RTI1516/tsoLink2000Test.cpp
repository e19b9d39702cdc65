// The time-stamp-order link of the 1516-2000 callback chain: which callbacks tell the time manager that an event
// reached the federate.

#include <gtest/gtest.h>

#include <string>

#include "callbackRecorder1516.h"
#include "callbackSamples1516.h"
#include "tsoFedAmb.h"

namespace {

// What the link tells the time manager, recorded.
struct LinkMarks {
  bool serviced = false;
  int grants = 0, regulations = 0, constraints = 0;
  void setTsoEventWasServiced(bool on) { serviced = on; }
  void grantReachedFederate() { ++grants; }
  void regulationReachedFederate() { ++regulations; }
  void constrainedReachedFederate() { ++constraints; }
};

bool startsWith(std::string const& text, char const* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

TEST(TsoLink2000, EveryCallbackWithATimeMarksTheEventAndAllPassOnUnchanged) {
  CallbackSamples1516 samples;
  LinkMarks marks;
  DtTsoEventFedAmbOf<LinkMarks> link(&marks);
  int timed = 0;
  for (auto const& entry : samples.all()) {
    SCOPED_TRACE(entry.name + " kind " + std::to_string(entry.kind));
    CallbackRecorder1516 expected;
    entry.raise(&expected);
    CallbackRecorder1516 next;
    link.setFedAmb(&next);
    marks.serviced = false;
    entry.raise(&link);
    EXPECT_EQ(expected.lines, next.lines);
    // Receive-ordered events with a time count as much as those with a retraction handle.
    bool const carriesTime =
        !expected.lines.empty() && expected.lines[0].find(L"t:") != std::wstring::npos &&
        (startsWith(entry.name, "reflect") || startsWith(entry.name, "receive") || startsWith(entry.name, "remove"));
    EXPECT_EQ(carriesTime, marks.serviced);
    timed += carriesTime;
  }
  // Reflections and interactions: with time, with time and regions, and each of those with a retraction handle;
  // removals with time, and with time and retraction handle.
  EXPECT_EQ(10, timed);
  EXPECT_EQ(1, marks.grants);
  EXPECT_EQ(1, marks.regulations);
  EXPECT_EQ(1, marks.constraints);
}
