// The MOM values of liblrc13: every value the HLA 1.3 MOM writes is its text and one NUL, and every reader parses
// such a text back (numbers by the rules of atol, handle lists token by token, words without regard to case),
// never beyond the value's bytes, which another federate need not close with a NUL.
#include <QOR/qzutil/qzPrint.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>
#include <gtest/gtest.h>

#include <RTI.hh>
#include <fedtime.hh>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "attributeHandleSet.h"
#include "captureNotify.h"
#include "fedHandleSet.h"
#include "fedTimeFactory13.h"
#include "modAttrState.h"
#include "momHandleList.h"
#include "momNetParam.h"
#include "pHandValSet.h"
#include "tallyList.h"

namespace {

// The bytes a value holds, terminator included.
std::string stored(DtMomNetParameter const& value) {
  // Takes the bytes by length, not up to a NUL, so a missing or doubled terminator shows in a
  // comparison: "True" has to come back as five bytes. A parameter with no value gives an empty
  // string, which differs from the one NUL of an empty text.
  return value.netRep() ? std::string(value.bytes(), static_cast<std::size_t>(value.length())) : std::string();
}

std::string withNul(std::string text) {
  text.push_back('\0');
  return text;
}

// Keeps the set's own index order, so comparing the result with a vector checks the order as well
// as the members.
std::vector<unsigned long> handlesOf(DtAttributeHandleSet const& set) {
  std::vector<unsigned long> handles;
  for (unsigned long i = 0; i < set.size(); ++i) handles.push_back(set.getHandle(i));
  return handles;
}

// A received value: the sender's bytes, viewed in place in a pair set as the MOM decoders read them.
struct Received {
  // The order of the members below matters: they are initialised as declared, so bytes and map
  // exist before viewed fills the set, and the set holds its pair before value is built on
  // position 0. The last argument, false, makes value a view of the bytes and not a copy.
  explicit Received(std::string text) : bytes(std::move(text)), set(&map), value(viewed(set, bytes), 0, false) {}
  // Adds the pair and returns the same set, so that filling it can happen inside the initialiser
  // list, just before value is built from it.
  static DtPhvps& viewed(DtPhvps& set, std::string const& bytes) {
    // The 1 is only a handle for the pair, as the readers here address it by position. No NUL is
    // added, so the value is exactly as long as the string given.
    set.addPointer(1, bytes.data(), static_cast<unsigned int>(bytes.size()));
    return set;
  }
  std::string bytes;
  DtPhvps::Map map;
  DtPhvps set;
  DtMomNetParameter value;
};

// The value is made by a function so that the type of the argument written in each row picks the
// constructor under test.
struct WriterCase {
  char const* name;
  std::function<DtMomNetParameter()> make;
  std::string text;
};

TEST(MomValues13, EveryWriterStoresItsTextWithOneClosingNul) {
  // The sets and the list are captured by reference in the table below, so they are filled before
  // it and must outlive the loop.
  DtAttributeHandleSet attributes;
  for (unsigned long h : {2ul, 5ul, 11ul}) attributes.add(h);
  DtFederateHandleSet federates;
  federates.add(1);
  federates.add(4);
  DtMomHandleList list;
  list.append(7);
  list.append(9);
  list.append(12);
  // The number rows sit at the limits of their types, such as 4294967295 for a 32-bit unsigned.
  // Doubles get up to 13 significant digits: one third becomes 0. and thirteen threes, and 1e20
  // becomes 1e+20. Wide text keeps the low byte of each character, so U+0142 is written as 0x42,
  // the letter B. Enumeration values outside the known ones are cast in to reach the fallback
  // texts, which differ: "Unowned", "Unknown" or nothing.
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
      {"wide string", [] { return DtMomNetParameter(std::wstring(L"name")); }, "name"},
      {"attribute set", [&] { return DtMomNetParameter(attributes); }, "2,5,11"},
      {"empty set", [] { return DtMomNetParameter(DtAttributeHandleSet()); }, ""},
      {"federate set", [&] { return DtMomNetParameter(federates); }, "1,4"},
      {"handle list", [&] { return DtMomNetParameter(list); }, "7,9,12"},
      {"empty handle list", [] { return DtMomNetParameter(DtMomHandleList()); }, ""},
      // The engine keeps the HLA 1.3 actions by their RTI::ResignAction numbers.
      {"resign release", [] { return DtMomNetParameter(static_cast<QORApi::ResignAction>(RTI::RELEASE_ATTRIBUTES)); },
       "release attributes"},
      {"resign delete", [] { return DtMomNetParameter(static_cast<QORApi::ResignAction>(RTI::DELETE_OBJECTS)); },
       "delete objects"},
      {"resign both",
       [] { return DtMomNetParameter(static_cast<QORApi::ResignAction>(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES)); },
       "delete objects and release attributes"},
      {"resign none", [] { return DtMomNetParameter(static_cast<QORApi::ResignAction>(RTI::NO_ACTION)); },
       "no action"},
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
      {"federate internal error", [] { return DtMomNetParameter(DtMomFederateInternalError); },
       "Federate internal error"},
      {"alert 7", [] { return DtMomNetParameter(static_cast<DtMomAlertTypes>(7)); }, ""},
      {"initiator rti", [] { return DtMomNetParameter(DtMomInitiatorRti); }, "RTI"},
      {"initiator federate", [] { return DtMomNetParameter(DtMomInitiatorFederate); }, "FED"},
      {"handle", [] { return DtMomNetHandleParameter(4000000000ul); }, "4000000000"},
  };
  for (WriterCase const& c : cases) {
    DtMomNetParameter const value = c.make();
    EXPECT_EQ(stored(value), withNul(c.text)) << c.name;
    // The length counts the NUL, so "True" has length 5 and an empty text 1; 0 is left to mean no
    // value.
    EXPECT_EQ(value.length(), static_cast<int>(c.text.size() + 1)) << c.name;
  }
}

TEST(MomValues13, NoValueDiffersFromTheEmptyText) {
  DtMomNetParameter const none;
  EXPECT_EQ(none.netRep(), nullptr);
  EXPECT_EQ(none.length(), 0);
  DtMomNetParameter const empty("");
  EXPECT_EQ(empty.length(), 1);
  EXPECT_EQ(stored(empty), std::string(1, '\0'));

  // A later writer replaces the value; a copy holds its own bytes, also of a view.
  DtMomNetParameter value(12);
  // Assigning a text builds a temporary parameter from it, so a number can be replaced by a text
  // of another length.
  value = "x";
  EXPECT_EQ(stored(value), withNul("x"));
  Received received("view");
  // Copying a view takes the bytes as they are now, which is why the change on the next line
  // reaches the original and not the copy.
  DtMomNetParameter const copy(received.value);
  // Writes into the string without resizing it, so the view's pointer stays valid.
  received.bytes[0] = 'V';
  EXPECT_EQ(stored(received.value), "View") << "a view follows the set's bytes";
  EXPECT_EQ(stored(copy), "view");
  // A copy of no value, by construction or assignment, is no value.
  DtMomNetParameter const copied(none);
  EXPECT_EQ(copied.netRep(), nullptr);
  // Starts with a value, so the length of 0 after the assignment shows that the old one was
  // dropped.
  DtMomNetParameter assigned(7);
  assigned = none;
  EXPECT_EQ(assigned.length(), 0);
  // 3 is neither the old 7 nor a zero, so a failed read that wrote anything likely would be
  // noticed.
  int number = 3;
  EXPECT_FALSE(assigned.getValue(number));
  EXPECT_EQ(number, 3);
}

TEST(MomValues13, NumbersReadByTheRulesOfAtol) {
  struct Case {
    char const* text;
    unsigned int asUnsigned;
    int asInt;
    long asLong;
  };
  // Every column comes from one parse as a 64-bit long, then cut to the type asked for. 4294967296
  // is 2 to the power 32, so its low 32 bits are 0 for both int types; 4294967295 has all 32 bits
  // set and reads as -1 in an int. Leading blanks are skipped, anything after the digits is
  // ignored, and a text without digits is 0 and still a success.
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
    // 99 is the result of no row, so a reader that reported success without writing would fail the
    // comparison.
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
    EXPECT_EQ(ul, static_cast<unsigned long>(c.asLong)) << c.text;
    unsigned long handle = 99;
    // The handle reader keeps 32 bits although its output is an unsigned long: "-1" gives
    // 4294967295 here, while the plain reader above gives 18446744073709551615.
    EXPECT_TRUE(DtMomNetHandleParameter(r.set, 0, false).getValue(handle)) << c.text;
    EXPECT_EQ(handle, c.asUnsigned) << c.text;
  }
  double d = 0;
  // The temporary lives until the end of the whole expression, so the view in it is still valid
  // while getValue runs. The text shows the same leniency as for integers: a leading blank and a
  // trailing unit are passed over.
  EXPECT_TRUE(Received(withNul(" 2.25e2 ms")).value.getValue(d));
  EXPECT_DOUBLE_EQ(d, 225.0);

  // No value: every number reader fails and leaves its output alone.
  DtMomNetParameter const none;
  // The outputs start at 5, so a failed read that reset them to 0 would show.
  unsigned int u = 5;
  double x = 5;
  unsigned long handle = 5;
  EXPECT_FALSE(none.getValue(u));
  EXPECT_FALSE(none.getValue(x));
  EXPECT_FALSE(DtMomNetHandleParameter().getValue(handle));
  EXPECT_EQ(u, 5u);
  EXPECT_EQ(handle, 5u);
}

// Another federate's bytes need not end in a NUL: no reader looks beyond the value's length.
TEST(MomValues13, ReadersStayInsideAValueWithoutTerminator) {
  std::string const bytes = "12345";
  // The value is the first three bytes of a longer buffer: what follows must not be read.
  DtMomNetParameter const value(bytes.data(), 3,
                                reinterpret_cast<QORRti::DtBufferPlaceHolder*>(const_cast<char*>(bytes.data())));
  // A reader that passed the pointer straight to atol would run on into the 45 and give 12345.
  unsigned int n = 0;
  EXPECT_TRUE(value.getValue(n));
  EXPECT_EQ(n, 123u);
  std::wstring text;
  EXPECT_TRUE(value.getValue(text));
  EXPECT_EQ(text, L"123");
  DtAttributeHandleSet handles;
  // The token ends with the value's length, although no comma, blank or NUL follows it.
  EXPECT_TRUE(value.getValue(handles));
  EXPECT_EQ(handlesOf(handles), (std::vector<unsigned long>{123}));

  // A NUL inside the value ends its text there.
  Received inner(std::string("7,8\0,9", 6));
  // The length 6 given above keeps the NUL and the ",9" in the string; taken as a plain literal it
  // would end after the 8. The set also still holds 123 from the read before, which has to be gone
  // afterwards.
  EXPECT_TRUE(inner.value.getValue(handles));
  EXPECT_EQ(handlesOf(handles), (std::vector<unsigned long>{7, 8}));
}

TEST(MomValues13, HandleSetsAndListsReadEveryToken) {
  struct Case {
    char const* text;
    std::vector<unsigned long> handles;
  };
  // Commas with nothing between them produce no handle, and blanks around a number are ignored. A
  // text with no token at all is a success that gives an empty collection.
  std::vector<Case> const cases = {
      {"2,5,11", {2, 5, 11}},
      {" 2 ,, 5  ,11, ", {2, 5, 11}},
      {",,,", {}},
      {"", {}},
  };
  for (Case const& c : cases) {
    Received r(withNul(c.text));
    DtAttributeHandleSet set;
    // Put in beforehand to show that a read replaces the contents: a reader that only appended
    // would leave 99 in front.
    set.add(99);
    EXPECT_TRUE(r.value.getValue(set)) << c.text;
    EXPECT_EQ(handlesOf(set), c.handles) << c.text;
    DtMomHandleList list;
    list.append(99);
    EXPECT_TRUE(r.value.getValue(list)) << c.text;
    std::vector<unsigned long> listed;
    // The items carry only the links; the handle of each is asked from the list.
    for (QORRti::DtListItem const* item = list.first(); item; item = item->next()) listed.push_back(list.data(item));
    EXPECT_EQ(listed, c.handles) << c.text;
  }
  // Handles keep their low 32 bits.
  DtMomHandleList wide;
  EXPECT_TRUE(Received(withNul("-1")).value.getValue(wide));
  // Fatal, because the next line takes the first item's data and needs one to be there.
  ASSERT_EQ(1, wide.count());
  EXPECT_EQ(4294967295ul, wide.data(wide.first()));
  // No value gives the empty collection, and success.
  DtAttributeHandleSet set;
  // Filled first, so that an empty set afterwards shows it was cleared. A missing value counts as
  // a success here, unlike for the number readers, which fail and touch nothing.
  set.add(1);
  EXPECT_TRUE(DtMomNetParameter().getValue(set));
  EXPECT_TRUE(set.isEmpty());
  // What the writer writes reads back.
  DtAttributeHandleSet written;
  for (unsigned long h : {2ul, 5ul, 11ul}) written.add(h);
  DtAttributeHandleSet read;
  EXPECT_TRUE(DtMomNetParameter(written).getValue(read));
  EXPECT_EQ(handlesOf(read), handlesOf(written));
}

// Every word reader: the texts that match (any case), and what it does with one that matches nothing.
TEST(MomValues13, WordsReadIgnoringCaseAndRefuseOthersWithAWarning) {
  // The reader passes its result out as an int, so that rows for different enumerations fit one
  // table. For a row with ok false the value column is not compared, and a null warning means that
  // none may appear.
  struct Case {
    char const* text;
    std::function<bool(DtMomNetParameter const&, int&)> read;
    bool ok;
    int value;
    char const* warning;
  };
  // The sample does two jobs: its type picks the getValue overload, and its value is what the
  // output holds before each read. One generic lambda thus makes the reader for each of the types
  // below except the resign action.
  auto reader = [](auto sample) {
    return [sample](DtMomNetParameter const& p, int& out) {
      // A fresh copy for each call, so the result of one row cannot carry over into the next.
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
  // Written out because it starts from 0 and passes on an action only after success.
  auto const resign = [](DtMomNetParameter const& p, int& out) {
    QORApi::ResignAction action = static_cast<QORApi::ResignAction>(0);
    bool const ok = p.getValue(action);
    out = ok ? static_cast<int>(action) : 0;
    return ok;
  };
  // Case is ignored but blanks are not: " Reliable" is refused, though numbers and handle lists
  // skip a leading blank. "Unknown", which the writer uses for a federate state outside its range,
  // reads back as 0, the same as "Running". Most refusals warn and quote the text, but those of
  // booleans and resign actions are silent.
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
      {"No Action", resign, true, RTI::NO_ACTION, nullptr},
      {"delete objects", resign, true, RTI::DELETE_OBJECTS, nullptr},
      {"delete objects and release attributes", resign, true, RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES, nullptr},
      {"Release Attributes", resign, true, RTI::RELEASE_ATTRIBUTES, nullptr},
      {"NULL", resign, false, 0, nullptr},
  };
  for (Case const& c : cases) {
    Received r(withNul(c.text));
    // Made anew for each row, so the captured text holds the warnings of that row alone.
    CaptureNotify warnings(QORRti::DtWarn, 1);
    int value = 0;
    EXPECT_EQ(c.read(r.value, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
    // Compares the whole text, so a row that expects no warning also fails if one appears.
    EXPECT_EQ(warnings.text(), c.warning ? c.warning : "") << c.text;
  }

  // A refused word leaves the output as it was.
  QORRti::DtOrderType keptOrder = QORRti::DtTimeStamp;
  // Starts true, so that a refusal that stored false would be seen; the order type likewise starts
  // at its non-zero value.
  bool flag = true;
  {
    // The refusal of an order type warns, and the inner block limits the capture to that one read.
    CaptureNotify quiet(QORRti::DtWarn, 1);
    EXPECT_FALSE(Received(withNul("fifo")).value.getValue(keptOrder));
  }
  EXPECT_FALSE(Received(withNul("yes")).value.getValue(flag));
  EXPECT_EQ(keptOrder, QORRti::DtTimeStamp);
  EXPECT_TRUE(flag);

  // No value: the enumeration readers fail; the initiator reads it as the empty text and warns.
  DtMomNetParameter const none;
  QORRti::DtTransportType keptTransport = QORRti::DtReliable;
  EXPECT_FALSE(none.getValue(keptTransport));
  EXPECT_FALSE(none.getValue(flag));
  CaptureNotify warnings(QORRti::DtWarn, 1);
  DtMomInitiatorOptions who = DtMomInitiatorRti;
  // With no value there is still a warning, with nothing between the quotes, whereas the transport
  // and boolean readers above just fail.
  EXPECT_FALSE(none.getValue(who));
  EXPECT_EQ(warnings.text(), "Invalid MomInitiator parameter value: \"\"\n");
}

TEST(MomValues13, WrittenWordsReadBackAsWritten) {
  for (DtMomInitiatorOptions who : {DtMomInitiatorFederate, DtMomInitiatorRti}) {
    // Begins with the opposite initiator, so the comparison cannot succeed unless the reader wrote
    // something.
    DtMomInitiatorOptions read = who == DtMomInitiatorRti ? DtMomInitiatorFederate : DtMomInitiatorRti;
    EXPECT_TRUE(DtMomNetParameter(who).getValue(read));
    EXPECT_EQ(read, who);
  }
  for (RTI::ResignAction api :
       {RTI::RELEASE_ATTRIBUTES, RTI::DELETE_OBJECTS, RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES, RTI::NO_ACTION}) {
    // The numbers are those of RTI::ResignAction, carried in the other enumeration by a cast; no
    // mapping takes place.
    auto const action = static_cast<QORApi::ResignAction>(api);
    QORApi::ResignAction read = static_cast<QORApi::ResignAction>(0);
    EXPECT_TRUE(DtMomNetParameter(action).getValue(read));
    EXPECT_EQ(read, action);
  }
  for (QORRti::DtTransportType type : {QORRti::DtBestEffort, QORRti::DtReliable}) {
    // Begins with a value that is not in the loop, so it must be overwritten in both rounds.
    QORRti::DtTransportType read = QORRti::DtTransportUnknown;
    EXPECT_TRUE(DtMomNetParameter(type).getValue(read));
    EXPECT_EQ(read, type);
  }
  std::wstring text;
  EXPECT_TRUE(DtMomNetParameter("some text").getValue(text));
  EXPECT_EQ(text, L"some text");
  // The text reader needs a value too: no value is a failure, not an empty text.
  EXPECT_FALSE(DtMomNetParameter().getValue(text));
}

// Times are written as the time library prints them and read back through the library; a text it cannot read
// leaves the time as it was.
TEST(MomValues13, TimesPassThroughTheTimeLibrary) {
  DtFedTimeFactory13 times(L"test");
  std::unique_ptr<QORApi::LogicalTime> const time = times.makeInitial();
  // No result is compared here: the texts of 0, 1, 2, 3, 7, 8 and 12 bytes have no NUL after them,
  // and what can go wrong is a read past their end, which a memory checker would report.
  for (char const* text : {"", "1", "12", "0.5", "1234567", "12345678", "123456789012", "x"}) {
    Received r(text);  // without a terminator: the value is exactly the text's bytes
    r.value.getValue(*time);
  }
  // A new time, because the loop above has been changing the first one.
  std::unique_ptr<QORApi::LogicalTime> const read = times.makeInitial();
  ASSERT_TRUE(Received(withNul("2.5")).value.getValue(*read));
  EXPECT_EQ(stored(DtMomNetParameter(*read)), withNul("2.5"));
  std::unique_ptr<QORApi::LogicalTime> const kept = times.makeInitial();
  // The times are compared through their written text, so this one is taken before any failed
  // read.
  std::string const before = stored(DtMomNetParameter(*kept));
  EXPECT_FALSE(DtMomNetParameter().getValue(*kept));
  EXPECT_EQ(stored(DtMomNetParameter(*kept)), before);

  // A text that is no time: false, the time as it was, and nothing on the warning stream (the caller, a MOM
  // service, answers with its own refusal).
  for (char const* text : {"x", "3 ", "", "1e400"}) {
    CaptureNotify warnings(QORRti::DtWarn, 1);
    // Stricter than the double reader: "3 " is refused for its trailing blank, while " 2.25e2 ms"
    // was accepted there. 1e400 is beyond the largest double, about 1.8e308.
    EXPECT_FALSE(Received(withNul(text)).value.getValue(*kept)) << text;
    EXPECT_EQ(stored(DtMomNetParameter(*kept)), before) << text;
    EXPECT_EQ(warnings.text(), "") << text;
  }
}

// Tally lists: "handle/count" of every entry with a count, and back in pairs of tokens.
TEST(MomValues13, TallyListsWriteCountedEntriesAndReadPairs) {
  DtMomTallyList list(true);
  // Three entries, the middle one with a count of 0; it is left out together with its comma, which
  // gives "3/5,8/2".
  list.append(3, 5);
  list.append(4, 0);
  list.append(8, 2);
  EXPECT_EQ(stored(DtMomNetParameter(list)), withNul("3/5,8/2"));
  DtMomTallyList zeros(true);
  zeros.append(1, 0);
  zeros.append(2, 0);
  // With every count at 0 the result is an empty text of one NUL, which is still a value.
  EXPECT_EQ(stored(DtMomNetParameter(zeros)), withNul(""));

  using Entries = std::vector<std::pair<unsigned long, long>>;
  struct Case {
    char const* text;
    Entries entries;
  };
  // Tokens are taken two at a time, so the lone 8 at the end of the second text has no count and
  // is dropped. The handle keeps its low 32 bits while the count keeps its sign: "-1/-4" gives
  // 4294967295 and -4.
  std::vector<Case> const cases = {
      {"3/5,8/2", {{3, 5}, {8, 2}}},
      {"3/5,8", {{3, 5}}},
      {" 3 / 5 ,, 8/ 2 ", {{3, 5}, {8, 2}}},
      {"-1/-4", {{4294967295ul, -4}}},
      {"", {}},
  };
  for (Case const& c : cases) {
    DtMomTallyList read(true);
    // An entry that is in none of the expected results, so it would show if the reader added to
    // the list instead of replacing it.
    read.append(99, 99);
    Received(withNul(c.text)).value.getValue(read);
    Entries entries;
    for (QORRti::DtListItem const* item = read.first(); item; item = item->next())
      entries.emplace_back(read.entry(item)->handle(), read.entry(item)->tally());
    EXPECT_EQ(entries, c.entries) << c.text;
  }
  // Holds one entry, so the count of 0 afterwards shows that reading no value empties the list, as
  // it does for handle sets.
  DtMomTallyList none(true);
  none.append(1, 1);
  DtMomNetParameter().getValue(none);
  EXPECT_EQ(none.count(), 0);
}

}  // namespace

// The object instance of ModifyAttributeState is the object's text, written and read as such.
TEST(MomValues13, ModifyAttributeStateCarriesTheObjectInstanceAsText) {
  DtModifyAttributeStateInteraction sent;
  sent.setObjectInstance(QORRti::DtString("car1"));
  DtPhvps::Map map;
  DtPhvps set(&map);
  // Adds the object's text to the set as a pair under handle 7, a number chosen by this test and
  // checked again below.
  sent.encodeObjectInstance(sent, &set, 7);
  // The position is asked from the set, because both the value and the decoder below are addressed
  // by position and not by handle.
  unsigned int const at = set.start();
  // Fatal, since everything after it reads the pair at this position.
  ASSERT_TRUE(set.valid(at));
  EXPECT_EQ(set.getHandle(at), 7u);
  EXPECT_EQ(stored(DtMomNetParameter(set, static_cast<int>(at), true)), withNul("car1"));

  DtModifyAttributeStateInteraction received;
  // Writes into the object passed as the first argument, here the very one it is called on.
  received.decodeObjectInstance(&received, set, static_cast<int>(at));
  EXPECT_STREQ(received.objectInstance().c_str(), "car1");
}
