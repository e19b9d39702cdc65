// The HLA 1.3 MOM values: every value is a text with one closing NUL, written exactly as other federates' MOM
// tools expect it, and read back from whatever bytes another federate sent without reading past them.
#include <gtest/gtest.h>

#include <QOR/qzutil/qzPrint.h>

#include <RTI.hh>
#include <fedtime.hh>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "captureNotify.h"
#include "momHandleList.h"
#include "momNetParam.h"
#include "tallyList.h"

namespace {

// The bytes a value holds, terminator included.
std::string stored(DtMomNetParameter const& value) {
  // No value gives an empty string while the empty text gives one NUL byte, so the two stay
  // distinguishable. Taking length() bytes rather than stopping at the NUL also exposes a missing
  // terminator or bytes after it.
  return value.netRep() ? std::string(value.bytes(), static_cast<std::size_t>(value.length())) : std::string();
}

// The NUL counts in the string's size, so == checks it too: withNul("12") has three bytes.
std::string withNul(std::string text) {
  text.push_back('\0');
  return text;
}

// Handle sets and pair sets as a federate hands them over: the writers read them only through the API.
class HandleSet : public RTI::AttributeHandleSet {
 public:
  // The vector is public so that a test can compare exactly what a reader added, in order.
  explicit HandleSet(std::vector<RTI::AttributeHandle> handles = {}) : myHandles(std::move(handles)) {}
  RTI::ULong size() const override { return static_cast<RTI::ULong>(myHandles.size()); }
  RTI::AttributeHandle getHandle(RTI::ULong i) const override { return myHandles.at(i); }
  // Appends without looking for duplicates, so a reader that added a handle twice would show.
  void add(RTI::AttributeHandle h) override { myHandles.push_back(h); }
  void remove(RTI::AttributeHandle) override {}
  // The one way to drop handles through this set; a reader that has to replace old contents must
  // call it.
  void empty() override { myHandles.clear(); }
  RTI::Boolean isEmpty() const override { return myHandles.empty() ? RTI::RTI_TRUE : RTI::RTI_FALSE; }
  RTI::Boolean isMember(RTI::AttributeHandle) const override { return RTI::RTI_FALSE; }
  std::vector<RTI::AttributeHandle> myHandles;
};

// Input for the writer of federate sets, which has to keep the given order: 4 before 1.
class FederateSet : public RTI::FederateHandleSet {
 public:
  explicit FederateSet(std::vector<RTI::FederateHandle> handles) : myHandles(std::move(handles)) {}
  RTI::ULong size() const override { return static_cast<RTI::ULong>(myHandles.size()); }
  RTI::FederateHandle getHandle(RTI::ULong i) const override { return myHandles.at(i); }
  void add(RTI::FederateHandle h) override { myHandles.push_back(h); }
  void remove(RTI::FederateHandle) override {}
  void empty() override { myHandles.clear(); }
  RTI::Boolean isMember(RTI::FederateHandle) const override { return RTI::RTI_FALSE; }
  std::vector<RTI::FederateHandle> myHandles;
};

// Plays two parts: a set to be written out by its handles, and the holder of received bytes that a
// value views in place.
class ParameterSet : public RTI::ParameterHandleValuePairSet {
 public:
  // May move the strings already held when the vector grows, so a view has to be taken after the
  // last put.
  void put(RTI::Handle handle, std::string bytes) { myPairs.emplace_back(handle, std::move(bytes)); }
  RTI::ULong size() const override { return static_cast<RTI::ULong>(myPairs.size()); }
  RTI::Handle getHandle(RTI::ULong i) const override { return myPairs.at(i).first; }
  RTI::ULong getValueLength(RTI::ULong i) const override { return static_cast<RTI::ULong>(myPairs.at(i).second.size()); }
  // Copies the bytes without adding a NUL; the length reported is the exact size of the value.
  void getValue(RTI::ULong i, char* buffer, RTI::ULong& length) const override {
    length = getValueLength(i);
    std::memcpy(buffer, myPairs.at(i).second.data(), length);
  }
  // Gives out the stored bytes themselves, so a change to myPairs is seen through the pointer.
  char* getValuePointer(RTI::ULong i, RTI::ULong& length) const override {
    length = getValueLength(i);
    return const_cast<char*>(myPairs.at(i).second.data());
  }
  RTI::TransportType getTransportType() const override { return 0; }
  RTI::OrderType getOrderType() const override { return 0; }
  RTI::Region* getRegion() const override { return nullptr; }
  // Builds the string from the length, so inner NULs are kept.
  void add(RTI::Handle h, char const* buffer, RTI::ULong length) override { put(h, std::string(buffer, length)); }
  void remove(RTI::Handle) override {}
  void moveFrom(RTI::ParameterHandleValuePairSet const&, RTI::ULong&) override {}
  void empty() override { myPairs.clear(); }
  RTI::ULong start() const override { return 0; }
  RTI::ULong valid(RTI::ULong i) const override { return i < size(); }
  RTI::ULong next(RTI::ULong i) const override { return i + 1; }
  std::vector<std::pair<RTI::Handle, std::string>> myPairs;
};

// A received value: the sender's bytes, viewed in place in a pair set as the MOM decoders read them.
struct Received {
  // Index 0 is the one pair that holding() puts in. The bytes are taken as given: a test that
  // wants a terminator adds it with withNul.
  explicit Received(std::string bytes) : set(holding(std::move(bytes))), value(set, 0, false) {}
  static ParameterSet holding(std::string bytes) {
    ParameterSet set;
    set.put(1, std::move(bytes));
    return set;
  }
  // Members are built in the order they are declared, so set must stay ahead of value, which
  // points into it.
  ParameterSet set;
  DtMomNetParameter value;
};

// One value to write and its expected text, given without the NUL. make is a function so that the
// value is built inside the loop, next to the check that names the case.
struct WriterCase {
  char const* name;
  std::function<DtMomNetParameter()> make;
  std::string text;
};

TEST(MomNetParam13, EveryWriterStoresItsTextWithOneClosingNul) {
  // Static, so that lambdas without a capture may use it. Where a case needs a pointer of some
  // type, this int lends its address; the expected texts depend on the address or on its not being
  // null, not on the 3.
  static int const object = 3;
  RTI::EventRetractionHandle_s retraction{17, 65538};
  HandleSet const attributes({2, 5, 11});
  FederateSet const federates({4, 1});
  ParameterSet parameters;
  // The values abc and de must not turn up in the result: the writer gives the handles alone, 9,3.
  parameters.put(9, "abc");
  parameters.put(3, "de");
  DtMomHandleList list;
  list.append(7);
  list.append(9);
  list.append(12);
  RTIfedTime const time(2.5);
  // Ambassadors and regions are written as their address in decimal, so the expected text is
  // worked out at run time.
  auto const address = [](void const* p) { return std::to_string(reinterpret_cast<unsigned long>(p)); };
  // Serves as an address alone: there are no Region pointers behind it to follow.
  RTI::Region** regions = reinterpret_cast<RTI::Region**>(const_cast<int*>(&object));
  // The casts choose the constructor: the same set gives 2,5,11 by reference but True by pointer.
  // The wide text shows the narrowing to the low byte: U+0142 keeps 0x42, which is B. Doubles keep
  // 13 significant digits, so 1/3 ends after thirteen threes and 3.0 is plain 3. Enumerators
  // outside the known range are covered as well: they give Unowned, Unknown or an empty text,
  // depending on the type.
  std::vector<WriterCase> const cases = {
      {"true", [] { return DtMomNetParameter(true); }, "True"},
      {"false", [] { return DtMomNetParameter(false); }, "False"},
      {"int", [] { return DtMomNetParameter(-42); }, "-42"},
      {"unsigned", [] { return DtMomNetParameter(4294967295u); }, "4294967295"},
      {"long", [] { return DtMomNetParameter(-9000000000L); }, "-9000000000"},
      {"unsigned long", [] { return DtMomNetParameter(18446744073709551615ul); }, "18446744073709551615"},
      {"double 3", [] { return DtMomNetParameter(3.0); }, "3"},
      {"double 0.1", [] { return DtMomNetParameter(0.1); }, "0.1"},
      {"double 1e20", [] { return DtMomNetParameter(1e20); }, "1e+20"},
      {"double 13 digits", [] { return DtMomNetParameter(1.0 / 3.0); }, "0.3333333333333"},
      {"text", [] { return DtMomNetParameter("a tag"); }, "a tag"},
      {"null text", [] { return DtMomNetParameter(static_cast<char const*>(nullptr)); }, ""},
      {"empty text", [] { return DtMomNetParameter(""); }, ""},
      {"wide text", [] { return DtMomNetParameter(L"A\u0142z"); }, "ABz"},
      {"string", [] { return DtMomNetParameter(QORRti::DtString("name")); }, "name"},
      {"pointer set", [] { return DtMomNetParameter(reinterpret_cast<unsigned int const*>(&object)); }, "True"},
      {"pointer null", [] { return DtMomNetParameter(static_cast<unsigned int const*>(nullptr)); }, "False"},
      {"handle set pointer null", [] { return DtMomNetParameter(static_cast<RTI::AttributeHandleSet const*>(nullptr)); }, "False"},
      {"handle set pointer set", [&] { return DtMomNetParameter(&static_cast<RTI::AttributeHandleSet const&>(attributes)); }, "True"},
      {"boolean true", [] { return DtMomNetParameter(RTI::RTI_TRUE); }, "True"},
      {"boolean false", [] { return DtMomNetParameter(RTI::RTI_FALSE); }, "False"},
      {"attribute set", [&] { return DtMomNetParameter(static_cast<RTI::AttributeHandleSet const&>(attributes)); }, "2,5,11"},
      {"one handle", [] { return DtMomNetParameter(static_cast<RTI::AttributeHandleSet const&>(HandleSet({7}))); }, "7"},
      {"empty set", [] { return DtMomNetParameter(static_cast<RTI::AttributeHandleSet const&>(HandleSet())); }, ""},
      {"federate set", [&] { return DtMomNetParameter(static_cast<RTI::FederateHandleSet const&>(federates)); }, "4,1"},
      {"parameter pairs give handles only", [&] { return DtMomNetParameter(static_cast<RTI::ParameterHandleValuePairSet const&>(parameters)); }, "9,3"},
      {"handle list", [&] { return DtMomNetParameter(list); }, "7,9,12"},
      {"empty handle list", [] { return DtMomNetParameter(DtMomHandleList()); }, ""},
      {"retraction", [&] { return DtMomNetParameter(retraction); }, "17,65538"},
      {"time", [&] { return DtMomNetParameter(static_cast<RTI::FedTime const&>(time)); }, "2.5"},
      {"ambassador", [] { return DtMomNetParameter(reinterpret_cast<RTI::FederateAmbassador const*>(&object)); }, address(&object)},
      {"region", [] { return DtMomNetParameter(*reinterpret_cast<RTI::Region const*>(&object)); }, address(&object)},
      {"region pointer", [] { return DtMomNetParameter(reinterpret_cast<RTI::Region const*>(&object)); }, address(&object)},
      {"region array", [&] { return DtMomNetParameter(regions); }, address(regions)},
      {"resign release", [] { return DtMomNetParameter(RTI::RELEASE_ATTRIBUTES); }, "release attributes"},
      {"resign delete", [] { return DtMomNetParameter(RTI::DELETE_OBJECTS); }, "delete objects"},
      {"resign both", [] { return DtMomNetParameter(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES); }, "delete objects and release attributes"},
      {"resign none", [] { return DtMomNetParameter(RTI::NO_ACTION); }, "no action"},
      {"owned", [] { return DtMomNetParameter(DtMomOwned); }, "Owned"},
      {"unowned", [] { return DtMomNetParameter(DtMomUnowned); }, "Unowned"},
      {"unowned other", [] { return DtMomNetParameter(static_cast<DtMomAttributeStateOptions>(5)); }, "Unowned"},
      {"running", [] { return DtMomNetParameter(DtMomFederateActive); }, "Running"},
      {"save pending", [] { return DtMomNetParameter(DtMomFederateSaveInitiated); }, "Save pending"},
      {"saving", [] { return DtMomNetParameter(DtMomFederateSaveBegun); }, "Saving"},
      {"restore pending", [] { return DtMomNetParameter(DtMomFederateRestoreInitiated); }, "Restore pending"},
      {"restoring", [] { return DtMomNetParameter(DtMomFederateRestoreBegun); }, "Restoring"},
      {"federate state 9", [] { return DtMomNetParameter(static_cast<DtMomFederateStates>(9)); }, "Unknown"},
      {"idle", [] { return DtMomNetParameter(DtMomTimeGranted); }, "Idle"},
      {"advance pending", [] { return DtMomNetParameter(DtMomTimeAdvancing); }, "Advance pending"},
      {"time state 4", [] { return DtMomNetParameter(static_cast<DtMomTimeManagerStates>(4)); }, "Unknown"},
      {"receive", [] { return DtMomNetParameter(QORRti::DtReceive); }, "receive"},
      {"timestamp", [] { return DtMomNetParameter(QORRti::DtTimeStamp); }, "timestamp"},
      {"best effort", [] { return DtMomNetParameter(QORRti::DtBestEffort); }, "Best Effort"},
      {"reliable", [] { return DtMomNetParameter(QORRti::DtReliable); }, "Reliable"},
      {"rti exception", [] { return DtMomNetParameter(DtMomRtiException); }, "RTI exception"},
      {"rti internal error", [] { return DtMomNetParameter(DtMomRtiInternalError); }, "RTI internal error"},
      {"federate internal error", [] { return DtMomNetParameter(DtMomFederateInternalError); }, "Federate internal error"},
      {"alert 7", [] { return DtMomNetParameter(static_cast<DtMomAlertTypes>(7)); }, ""},
      {"initiator rti", [] { return DtMomNetParameter(DtMomInitiatorRti); }, "RTI"},
      {"initiator federate", [] { return DtMomNetParameter(DtMomInitiatorFederate); }, "FED"},
      {"handle", [] { return DtMomNetHandleParameter(4000000000u); }, "4000000000"},
  };
  for (WriterCase const& c : cases) {
    // Temporaries made inside make, such as HandleSet({7}), are gone by now, so the value must
    // have written its text while being constructed.
    DtMomNetParameter const value = c.make();
    EXPECT_EQ(stored(value), withNul(c.text)) << c.name;
    // The length counts the terminator, so even the empty text has length 1.
    EXPECT_EQ(value.length(), static_cast<int>(c.text.size() + 1)) << c.name;
  }
}

// Receivers can tell "nothing was given" (null, length 0) from "an empty text was given" (one NUL,
// length 1), and copying must keep that difference.
TEST(MomNetParam13, NoValueDiffersFromTheEmptyText) {
  DtMomNetParameter const none;
  EXPECT_EQ(none.netRep(), nullptr);
  EXPECT_EQ(none.length(), 0);
  DtMomNetParameter const empty("");
  EXPECT_EQ(empty.length(), 1);
  EXPECT_EQ(stored(empty), std::string(1, '\0'));

  // A later writer replaces the value; a copy holds its own bytes, also of a view.
  DtMomNetParameter value(12);
  // Two bytes must remain, x and the NUL, with nothing left of the former 12.
  value = "x";
  EXPECT_EQ(stored(value), withNul("x"));
  // These four bytes carry no terminator, so the copy below must go by the length.
  Received received("view");
  DtMomNetParameter const copy(received.value);
  // Changed after the copy was made: the view now reads View, while the copy still reads view.
  received.set.myPairs[0].second[0] = 'V';
  EXPECT_EQ(stored(received.value), "View") << "a view follows the set's bytes";
  EXPECT_EQ(stored(copy), "view");
  DtMomNetParameter assigned;
  // Assigning from a value without bytes must not produce an empty text.
  assigned = none;
  EXPECT_EQ(assigned.netRep(), nullptr);
}

// Blanks in front are skipped, a sign is accepted and reading stops at the first character that is
// no digit. A text without a number counts as 0 and still succeeds; failure is kept for a value
// that is absent.
TEST(MomNetParam13, NumbersReadByTheRulesOfAtol) {
  struct Case {
    char const* text;
    unsigned int asUnsigned;
    int asInt;
    long asLong;
  };
  // The number is read as a long and then cut to the type asked for. 4294967296 is 2 to the 32nd:
  // the long keeps it, the 32-bit types get 0. 4294967295 gives -1 as an int, and -1 gives
  // 4294967295 as an unsigned. The expected longs need a 64-bit long.
  std::vector<Case> const cases = {
      {"12", 12u, 12, 12},
      {"  -1", 4294967295u, -1, -1},
      {"4294967295", 4294967295u, -1, 4294967295L},
      {"4294967296", 0u, 0, 4294967296L},
      {"+7xyz", 7u, 7, 7},
      {"abc", 0u, 0, 0},
      {"", 0u, 0, 0},
  };
  for (Case const& c : cases) {
    Received r(withNul(c.text));
    // 99 is the result of no case, so a reader that reports success without writing is noticed.
    unsigned int u = 99;
    int i = 99;
    long l = 99;
    unsigned long ul = 99;
    EXPECT_TRUE(r.value.getValue(u)) << c.text;
    EXPECT_TRUE(r.value.getValue(i)) << c.text;
    EXPECT_TRUE(r.value.getValue(l)) << c.text;
    EXPECT_TRUE(r.value.getValue(ul)) << c.text;
    EXPECT_EQ(u, c.asUnsigned) << c.text;
    EXPECT_EQ(i, c.asInt) << c.text;
    EXPECT_EQ(l, c.asLong) << c.text;
    // The unsigned long is the long's value converted: -1 becomes 18446744073709551615.
    EXPECT_EQ(ul, static_cast<unsigned long>(c.asLong)) << c.text;
    unsigned int handle = 99;
    // The handle class has its own reader; it takes the same bytes from the set and must agree
    // with the unsigned one.
    EXPECT_TRUE(DtMomNetHandleParameter(r.set, 0, false).getValue(handle)) << c.text;
    EXPECT_EQ(handle, c.asUnsigned) << c.text;
  }
  double d = 0;
  // Blank, exponent and trailing unit in one text: reading ends before " ms" and gives 2.25 times
  // 100. The temporary lives to the end of the statement, so its bytes are still there while they
  // are read.
  EXPECT_TRUE(Received(withNul(" 2.25e2 ms")).value.getValue(d));
  EXPECT_DOUBLE_EQ(d, 225.0);

  // No value: every number reader fails and leaves its output alone.
  DtMomNetParameter const none;
  unsigned int u = 5;
  double x = 5;
  unsigned int handle = 5;
  // A false result is the caller's sign to keep its default, which is why the 5 has to survive.
  EXPECT_FALSE(none.getValue(u));
  EXPECT_FALSE(none.getValue(x));
  EXPECT_FALSE(DtMomNetHandleParameter().getValue(handle));
  EXPECT_EQ(u, 5u);
  EXPECT_EQ(handle, 5u);
}

// Another federate's bytes need not end in a NUL: no reader looks beyond the value's length.
TEST(MomNetParam13, ReadersStayInsideAValueWithoutTerminator) {
  // Digits follow the viewed part on purpose: a reader that ignored the length would deliver 12345
  // instead of 123.
  std::string const bytes = "12345";
  ParameterSet set;
  // The value is the first three bytes of a longer buffer: what follows must not be read.
  set.put(1, bytes);
  // Taken after put(), because moving a short string into the set also moves its bytes to a new
  // address.
  char const* at = set.myPairs[0].second.data();
  // Pointer and length are given directly, which allows a value shorter than the string it lies
  // in.
  DtMomNetParameter const value(at, 3, reinterpret_cast<QORRti::DtBufferPlaceHolder*>(const_cast<char*>(at)));
  unsigned int n = 0;
  EXPECT_TRUE(value.getValue(n));
  EXPECT_EQ(n, 123u);
  QORRti::DtString text;
  EXPECT_TRUE(value.getValue(text));
  EXPECT_STREQ(text.c_str(), "123");
  HandleSet handles;
  // One token that ends at the value's end, not at a comma or a NUL.
  EXPECT_TRUE(value.getValue(handles));
  EXPECT_EQ(handles.myHandles, (std::vector<RTI::AttributeHandle>{123}));

  // A NUL inside the value ends its text there.
  Received inner(std::string("7,8\0,9", 6));
  // All six bytes belong to the value, yet the 9 behind the NUL is not read. The set still holds
  // 123 from the check above, so this also shows that the reader empties it first.
  EXPECT_TRUE(inner.value.getValue(handles));
  EXPECT_EQ(handles.myHandles, (std::vector<RTI::AttributeHandle>{7, 8}));
}

// Sets and lists go through the same texts, because both readers must split them alike and replace
// what the collection held before.
TEST(MomNetParam13, HandleSetsAndListsReadEveryToken) {
  struct Case {
    char const* text;
    std::vector<RTI::AttributeHandle> handles;
  };
  // Blanks around a token and empty tokens between commas are skipped, so three commas give no
  // handle rather than three zeros. A negative token wraps to 32 bits: -1 becomes 4294967295.
  std::vector<Case> const cases = {
      {"2,5,11", {2, 5, 11}},
      {" 2 ,, 5  ,11, ", {2, 5, 11}},
      {",,,", {}},
      {"", {}},
      {"-1", {4294967295u}},
  };
  for (Case const& c : cases) {
    Received r(withNul(c.text));
    // The 99 is there to be removed; if it stayed, the reader would be appending.
    HandleSet set({99});
    EXPECT_TRUE(r.value.getValue(set)) << c.text;
    EXPECT_EQ(set.myHandles, c.handles) << c.text;
    DtMomHandleList list;
    // The list starts with an old entry for the same reason.
    list.append(99);
    EXPECT_TRUE(r.value.getValue(list)) << c.text;
    std::vector<RTI::AttributeHandle> listed;
    // The list keeps each handle as its item's data, so every entry is cast back before comparing.
    for (QORRti::DtListItem const* item = list.first(); item; item = item->next())
      listed.push_back(static_cast<RTI::AttributeHandle>(list.data(item)));
    EXPECT_EQ(listed, c.handles) << c.text;
  }
  // No value gives the empty collection, and success.
  HandleSet set({1});
  // Unlike the number readers, which fail here and leave the output alone, a collection reader
  // clears its output and reports success.
  EXPECT_TRUE(DtMomNetParameter().getValue(set));
  EXPECT_TRUE(set.myHandles.empty());
  // What the writer writes reads back.
  HandleSet const written({2, 5, 11});
  HandleSet read;
  EXPECT_TRUE(DtMomNetParameter(static_cast<RTI::AttributeHandleSet const&>(written)).getValue(read));
  EXPECT_EQ(read.myHandles, written.myHandles);
}

// Every word reader: the texts that match (any case), and what it does with one that matches nothing.
TEST(MomNetParam13, WordsReadIgnoringCaseAndRefuseOthersWithAWarning) {
  // value counts when ok is true; a null warning means that nothing may be reported.
  struct Case {
    char const* text;
    std::function<bool(DtMomNetParameter const&, int&)> read;
    bool ok;
    int value;
    char const* warning;
  };
  // The sample's type selects the getValue overload, and its value is what the output starts with.
  // The enumerations thus fit one table as ints.
  auto reader = [](auto sample) {
    return [sample](DtMomNetParameter const& p, int& out) {
      // A fresh copy for each call: the captured sample is const inside the lambda and cannot be
      // the output itself.
      auto value = sample;
      bool const ok = p.getValue(value);
      out = static_cast<int>(value);
      return ok;
    };
  };
  auto const boolean = reader(false);
  auto const ownership = reader(DtMomOwned);
  auto const federate = reader(DtMomFederateActive);
  auto const timeState = reader(DtMomTimeGranted);
  auto const order = reader(QORRti::DtReceive);
  auto const transport = reader(QORRti::DtBestEffort);
  auto const alert = reader(DtMomRtiException);
  auto const initiator = reader(DtMomInitiatorFederate);
  // Written out by hand so that a refusal yields 0 rather than the starting NO_ACTION, which is 4.
  auto const resign = [](DtMomNetParameter const& p, int& out) {
    RTI::ResignAction action = RTI::NO_ACTION;
    bool const ok = p.getValue(action);
    out = ok ? static_cast<int>(action) : 0;
    return ok;
  };
  // Matching ignores case but takes the text whole: " Reliable" with its leading blank is refused,
  // although numbers and handles skip blanks. Unknown reads as the running state, 0. The boolean
  // and resign readers refuse without a word, while the other refusals here name the parameter and
  // quote the text.
  std::vector<Case> const cases = {
      {"true", boolean, true, 1, nullptr},
      {"TRUE", boolean, true, 1, nullptr},
      {"False", boolean, true, 0, nullptr},
      {"yes", boolean, false, 0, nullptr},
      {"Owned", ownership, true, 0, nullptr},
      {"UNOWNED", ownership, true, 1, nullptr},
      {"mine", ownership, false, 0, "Invalid AttributeState parameter value: \"mine\"\n"},
      {"Save Pending", federate, true, 1, nullptr},
      {"saving", federate, true, 2, nullptr},
      {"Restore pending", federate, true, 3, nullptr},
      {"Restoring", federate, true, 4, nullptr},
      {"Unknown", federate, true, 0, nullptr},
      {"Running", federate, true, 0, nullptr},
      {"advance PENDING", timeState, true, 1, nullptr},
      {"Idle", timeState, true, 0, nullptr},
      {"TIMESTAMP", order, true, 1, nullptr},
      {"Receive", order, true, 0, nullptr},
      {"fifo", order, false, 0, "Invalid OrderType parameter value: \"fifo\"\n"},
      {"best effort", transport, true, 0, nullptr},
      {"Reliable", transport, true, 1, nullptr},
      {" Reliable", transport, false, 0, "Invalid TransportationType parameter value: \" Reliable\"\n"},
      {"RTI Internal Error", alert, true, 1, nullptr},
      {"Federate internal error", alert, true, 2, nullptr},
      {"rti exception", alert, true, 0, nullptr},
      {"oops", alert, false, 0, "Invalid AlertType parameter value: \"oops\"\n"},
      {"RTI", initiator, true, 1, nullptr},
      {"fed", initiator, true, 0, nullptr},
      {"me", initiator, false, 0, "Invalid MomInitiator parameter value: \"me\"\n"},
      {"No Action", resign, true, 4, nullptr},
      {"delete objects and release attributes", resign, true, 3, nullptr},
      {"Release Attributes", resign, true, 1, nullptr},
      {"NULL", resign, false, 0, nullptr},
  };
  for (Case const& c : cases) {
    Received r(withNul(c.text));
    // One capture per case, so a warning cannot be counted against the next text.
    CaptureNotify warnings(QORRti::DtWarn, 1);
    int value = 0;
    EXPECT_EQ(c.read(r.value, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
    // Compares the whole text, line end included, so a second warning or an unexpected one fails
    // too.
    EXPECT_EQ(warnings.text(), c.warning ? c.warning : "") << c.text;
  }

  // A refused word leaves the output as it was.
  QORRti::DtOrderType keptOrder = QORRti::DtTimeStamp;
  // Starts as true because a reader that cleared its output before refusing would leave false.
  bool flag = true;
  {
    // The warning for fifo is expected and checked in the table above; here it is just kept out of
    // the output.
    CaptureNotify quiet(QORRti::DtWarn, 1);
    EXPECT_FALSE(Received(withNul("fifo")).value.getValue(keptOrder));
  }
  EXPECT_FALSE(Received(withNul("yes")).value.getValue(flag));
  EXPECT_EQ(keptOrder, QORRti::DtTimeStamp);
  EXPECT_TRUE(flag);

  // No value: the enumeration readers fail; the initiator reads it as the empty text and warns.
  DtMomNetParameter const none;
  QORRti::DtTransportType keptTransport = QORRti::DtReliable;
  // Fails before any word is compared.
  EXPECT_FALSE(none.getValue(keptTransport));
  EXPECT_FALSE(none.getValue(flag));
  CaptureNotify warnings(QORRti::DtWarn, 1);
  // Starts as the RTI, the enumerator with value 1, so the capture below is the point of interest
  // and not a default of 0.
  DtMomInitiatorOptions who = DtMomInitiatorRti;
  EXPECT_FALSE(none.getValue(who));
  // The quotes enclose nothing: the absent value was treated as an empty word that matches no
  // initiator.
  EXPECT_EQ(warnings.text(), "Invalid MomInitiator parameter value: \"\"\n");
}

TEST(MomNetParam13, WrittenWordsReadBackAsWritten) {
  for (DtMomInitiatorOptions who : {DtMomInitiatorFederate, DtMomInitiatorRti}) {
    // Starts from the other initiator, so a reader that succeeded without writing would fail the
    // comparison.
    DtMomInitiatorOptions read = who == DtMomInitiatorRti ? DtMomInitiatorFederate : DtMomInitiatorRti;
    EXPECT_TRUE(DtMomNetParameter(who).getValue(read));
    EXPECT_EQ(read, who);
  }
  for (RTI::ResignAction action :
       {RTI::RELEASE_ATTRIBUTES, RTI::DELETE_OBJECTS, RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES, RTI::NO_ACTION}) {
    // Again a starting value that differs from the expected one, also for NO_ACTION itself.
    RTI::ResignAction read = action == RTI::NO_ACTION ? RTI::DELETE_OBJECTS : RTI::NO_ACTION;
    EXPECT_TRUE(DtMomNetParameter(action).getValue(read));
    EXPECT_EQ(read, action);
  }
  for (QORRti::DtTransportType type : {QORRti::DtBestEffort, QORRti::DtReliable}) {
    // Unknown is neither of the two types tested, so it serves as the start for both.
    QORRti::DtTransportType read = QORRti::DtTransportUnknown;
    EXPECT_TRUE(DtMomNetParameter(type).getValue(read));
    EXPECT_EQ(read, type);
  }
  QORRti::DtString text;
  EXPECT_TRUE(DtMomNetParameter("some text").getValue(text));
  EXPECT_STREQ(text.c_str(), "some text");
  // A text reader treats no value as a failure, in contrast to the collections, so a caller can
  // tell it from an empty text.
  EXPECT_FALSE(DtMomNetParameter().getValue(text));
}

// The time is read through the federate's time library, whose decode knows no length: it must never be handed
// a text shorter than the library's own encoding.
TEST(MomNetParam13, TimesPassThroughTheTimeLibrary) {
  RTIfedTime const half(0.5);
  // The time is written in its printable form, not in the library's binary encoding.
  EXPECT_EQ(stored(DtMomNetParameter(static_cast<RTI::FedTime const&>(half))), withNul("0.5"));
  RTIfedTime read(7.0);
  // Short texts of every length: a decode that read its eight bytes from the value itself would overrun it.
  for (char const* text : {"", "1", "12", "0.5", "1234567", "12345678", "123456789012"}) {
    ParameterSet set;
    set.put(1, text);  // without a terminator: the value is exactly the text's bytes
    DtMomNetParameter const value(set, 0, false);
    RTIfedTime out(7.0);
    // The result is ignored on purpose: what matters is that the call stays inside the value,
    // which a memory checker can confirm.
    value.getValue(out);
  }
  // Without a value the time is left as it was, the 7.0 set above.
  EXPECT_FALSE(DtMomNetParameter().getValue(read));
  EXPECT_EQ(read.getTime(), 7.0);
}

// Tally lists: "handle/count" of every entry with a count, and back in pairs of tokens.
TEST(MomNetParam13, TallyListsWriteCountedEntriesAndReadPairs) {
  // The entry 4/0 lies between two counted ones, so the expected text also shows that skipping it
  // leaves no stray comma.
  DtMomTallyList list(true);
  list.append(3, 5);
  list.append(4, 0);
  list.append(8, 2);
  EXPECT_EQ(stored(DtMomNetParameter(list)), withNul("3/5,8/2"));
  DtMomTallyList zeros(true);
  zeros.append(1, 0);
  zeros.append(2, 0);
  // A list with nothing to report is written as the empty text, which is still a value of one
  // byte, not an absent one.
  EXPECT_EQ(stored(DtMomNetParameter(zeros)), withNul(""));

  using Entries = std::vector<std::pair<unsigned long, long>>;
  struct Case {
    char const* text;
    Entries entries;
  };
  // Tokens are taken two at a time, handle then count, with blanks and empty tokens skipped. In
  // "3/5,8" the 8 has no count and is dropped. In "-1/-4" the handle wraps to 4294967295 while the
  // count keeps its sign.
  std::vector<Case> const cases = {
      {"3/5,8/2", {{3, 5}, {8, 2}}},
      {"3/5,8", {{3, 5}}},
      {" 3 / 5 ,, 8/ 2 ", {{3, 5}, {8, 2}}},
      {"-1/-4", {{4294967295ul, -4}}},
      {"", {}},
  };
  for (Case const& c : cases) {
    DtMomTallyList read(true);
    // An old entry, to show that reading replaces the list's contents, also for the empty text.
    read.append(99, 99);
    EXPECT_TRUE(Received(withNul(c.text)).value.getValue(read)) << c.text;
    Entries entries;
    // Walks the list in its own order, so the comparison covers the order of the entries as well
    // as their numbers.
    for (QORRti::DtListItem const* item = read.first(); item; item = item->next())
      entries.emplace_back(read.entry(item)->handle(), read.entry(item)->tally());
    EXPECT_EQ(entries, c.entries) << c.text;
  }
  DtMomTallyList none(true);
  none.append(1, 1);
  // The check is on the list, not on the returned flag: an absent value must leave no old tallies
  // behind.
  DtMomNetParameter().getValue(none);
  EXPECT_EQ(none.count(), 0);
}

}  // namespace
