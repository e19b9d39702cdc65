// DtMomNetParameter's decoders on a MOM parameter value from another federate. The input is the value itself,
// viewed in place through a parameter set as the MOM reads it: every decoder must stay inside it and refuse
// what it cannot read, and what a decoder accepts must encode back to a value that decodes to the same.

#include "momNetParam.h"

#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAinteger64Time.h>

#include <cstdint>
#include <string>
#include <vector>

#include "attributeHandleSet.h"
#include "fuzzFinding.h"
#include "momArgument.h"
#include "momHandleList.h"
#include "pHandValSet.h"
#include "tallyList.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "momNetParam";

// The reader's answer has to agree with the length in both directions: at least need bytes must be
// accepted, fewer must be refused. With need 4, a value of 3 bytes has to be refused while 4 or 9
// bytes have to be accepted, so trailing bytes are no ground for refusal. The decoded number
// itself is not looked at.
template <typename T>
void checkScalar(DtMomNetParameter const& value, std::size_t need) {
  T decoded{};
  bool const ok = value.getValue(decoded);
  if (ok != (static_cast<std::size_t>(value.length()) >= need)) finding(theTarget, "a scalar's length rule broke");
}

// Each accepted value is encoded by building a new parameter from the decoded object and is then
// decoded into a fresh one. A refusal is a valid outcome and just skips that round trip.
void checkStrings(DtMomNetParameter const& value) {
  std::wstring text;
  if (value.getValue(text)) {
    std::wstring again;
    if (!DtMomNetParameter(text).getValue(again) || again != text) finding(theTarget, "a string did not round-trip");
  }
  std::vector<std::wstring> strings;
  if (value.getValue(strings)) {
    std::vector<std::wstring> again;
    if (!DtMomNetParameter(strings).getValue(again) || again != strings)
      finding(theTarget, "a string list did not round-trip");
  }
  std::vector<DtMomArgument> args;
  if (value.getValue(args)) {
    std::vector<DtMomArgument> again;
    // The sizes are compared ahead of the loop, which indexes again by the positions of args.
    if (!DtMomNetParameter(args).getValue(again) || again.size() != args.size())
      finding(theTarget, "an argument list did not round-trip");
    for (std::size_t i = 0; i < args.size(); ++i) {
      // Arguments are compared as the wide text each one converts to.
      if (static_cast<std::wstring const&>(again[i]) != static_cast<std::wstring const&>(args[i]))
        finding(theTarget, "an argument changed in a round trip");
    }
  }
  // Starting from the unknown transport also catches a reader that returns true without storing a
  // result.
  QORRti::DtTransportType transport = QORRti::DtTransportUnknown;
  if (value.getValue(transport) && transport != QORRti::DtBestEffort && transport != QORRti::DtReliable)
    finding(theTarget, "a transport outside the two names was accepted");
}

void checkLists(DtMomNetParameter const& value) {
  DtAttributeHandleSet set(0);
  if (value.getValue(set)) {
    DtAttributeHandleSet again(0);
    if (!DtMomNetParameter(set).getValue(again) || again != set) finding(theTarget, "a handle set did not round-trip");
  }
  // Declared outside the if because the count check at the end reads it even after a refusal, so
  // entries left behind by a refused value are held to the byte limit too. The same goes for
  // tallies.
  DtMomHandleList handles;
  if (value.getValue(handles)) {
    DtMomHandleList again;
    if (!DtMomNetParameter(handles).getValue(again) || again.count() != handles.count())
      finding(theTarget, "a handle list did not round-trip");
  }
  DtMomTallyList tallies(true);
  if (value.getValue(tallies)) {
    DtMomTallyList again(true);
    if (!DtMomNetParameter(tallies).getValue(again) || again.count() != tallies.count() ||
        again.total() != tallies.total())
      finding(theTarget, "a tally list did not round-trip");
  }
  // Every entry takes its bytes: more entries than bytes allow means a read past the value.
  if (static_cast<unsigned long>(handles.count()) * 8 + 4 > static_cast<unsigned long>(value.length()) &&
      handles.count() > 0)
    finding(theTarget, "more handles than bytes");
  // Two tallies need 2 * 12 + 4 = 28 bytes, so finding two in a 27-byte value is reported. The
  // test for a count above zero spares an empty list, whose 0 * 12 + 4 = 4 would otherwise exceed
  // the length of an empty value.
  if (static_cast<unsigned long>(tallies.count()) * 12 + 4 > static_cast<unsigned long>(value.length()) &&
      tallies.count() > 0)
    finding(theTarget, "more tallies than bytes");
}

// All three readers run before the check, so each one meets the bytes whatever the others answer.
// Refusing a 12-byte value is allowed; accepting any other length is not.
void checkTimes(DtMomNetParameter const& value) {
  rti1516e::HLAfloat64Time floatTime;
  rti1516e::HLAfloat64Interval floatInterval;
  rti1516e::HLAinteger64Time integerTime;
  bool const a = value.getValue(floatTime);
  bool const b = value.getValue(floatInterval);
  bool const c = value.getValue(integerTime);
  if ((a || b || c) && value.length() != 12) finding(theTarget, "a time of another length was accepted");
}

void checkEnumerations(DtMomNetParameter const& value) {
  bool flag = false;
  // This rule goes one way: a boolean of 4 bytes or more may still be refused for its content.
  if (value.getValue(flag) && value.length() < 4) finding(theTarget, "a short boolean was accepted");
  DtMomAttributeStateOptions ownership = DtMomOwned;
  DtMomFederateStates state = DtMomFederateActive;
  DtMomTimeManagerStates timeState = DtMomTimeGranted;
  QORRti::DtOrderType order = QORRti::DtReceive;
  rti1516e::ResignAction action = rti1516e::NO_ACTION;
  // The answers of these four readers are not checked: the calls only run the decoders over the
  // bytes.
  value.getValue(ownership);
  value.getValue(state);
  value.getValue(timeState);
  value.getValue(order);
  // The value is compared as an int, with 0 and 7 both allowed, because a decoder could store a
  // number that no enumerator has.
  if (value.getValue(action) && (static_cast<int>(action) < 0 || static_cast<int>(action) > 7))
    finding(theTarget, "a resign action the enumeration cannot hold");
}

}  // namespace

// The input becomes the only entry of a set, and one const view of that entry is handed to all the
// checks in turn. The set is built on a pointer to map, so map is declared first and destroyed
// last.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  DtPhvps::Map map;
  DtPhvps set(&map);
  set.add(1, data, static_cast<unsigned int>(size));
  DtMomNetParameter const value(set, 0, false);
  // This comes first because the later length rules are measured against value.length().
  if (static_cast<std::size_t>(value.length()) != size) finding(theTarget, "the view lost bytes");
  checkScalar<int>(value, 4);
  checkScalar<unsigned int>(value, 4);
  // The second argument is the encoded size, not sizeof(T): a long needs 4 bytes here even where
  // the platform's long has 8.
  checkScalar<long>(value, 4);
  checkScalar<unsigned long>(value, 4);
  checkScalar<double>(value, 8);
  checkEnumerations(value);
  checkStrings(value);
  checkLists(value);
  checkTimes(value);
  unsigned long handle = 0;
  // The handle reader takes the same entry under a stricter rule than the unsigned long reader
  // above: 9 bytes satisfy that one, but here only exactly 8 may be accepted, with a result that
  // fits 32 bits.
  if (DtMomNetHandleParameter(set, 0, false).getValue(handle) && (size != 8 || handle > 0xFFFFFFFFul))
    finding(theTarget, "a handle not of 8 bytes was accepted");
  return 0;
}
