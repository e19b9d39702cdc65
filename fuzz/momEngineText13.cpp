// The MOM value readers of the HLA 1.3 engine (liblrc13) on a value from another federate: the input is the
// value's bytes, viewed in place through a parameter set as the MOM's decoders read them, with no terminator
// promised. Every reader must stay inside the bytes and never throw; what a reader accepts must write back to a
// text that reads the same. Times and lookaheads are read through the test time library.

#include "momNetParam.h"

#include <QOR/qzutil/qzPrint.h>

#include <cstdint>
#include <string>
#include <vector>

#include "attributeHandleSet.h"
#include "fedTimeFactory13.h"
#include "fuzzFinding.h"
#include "momHandleList.h"
#include "momRoundTrip.h"
#include "pHandValSet.h"
#include "tallyList.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "momEngineText13";

template <typename T>
void roundTrip(DtMomNetParameter const& value, char const* what) {
  qorfuzz::momRoundTrip<T>(theTarget, value, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::quietMomNotices();
  DtPhvps::Map map;
  DtPhvps set(&map);
  set.add(1, data, static_cast<unsigned int>(size));
  DtMomNetParameter const value(set, 0, false);
  if (static_cast<std::size_t>(value.length()) != size) finding(theTarget, "the view lost bytes");
  if (value.text().size() > size) finding(theTarget, "a text longer than its value");

  long number = 0;
  if (size > 0 && !value.getValue(number)) finding(theTarget, "a number reader refused bytes");
  roundTrip<long>(value, "a long did not round-trip");
  roundTrip<unsigned int>(value, "an unsigned did not round-trip");
  roundTrip<int>(value, "an int did not round-trip");
  double real = 0;
  value.getValue(real);
  unsigned long handle = 0;
  if (DtMomNetHandleParameter(set, 0, false).getValue(handle) && handle > 0xFFFFFFFFul)
    finding(theTarget, "a handle beyond 32 bits");

  roundTrip<bool>(value, "a boolean did not round-trip");
  roundTrip<DtMomAttributeStateOptions>(value, "an attribute state did not round-trip");
  roundTrip<DtMomFederateStates>(value, "a federate state did not round-trip");
  roundTrip<DtMomTimeManagerStates>(value, "a time state did not round-trip");
  roundTrip<QORRti::DtOrderType>(value, "an order did not round-trip");
  roundTrip<QORRti::DtTransportType>(value, "a transport did not round-trip");
  roundTrip<DtMomAlertTypes>(value, "an alert type did not round-trip");
  roundTrip<DtMomInitiatorOptions>(value, "an initiator did not round-trip");
  roundTrip<QORApi::ResignAction>(value, "a resign action did not round-trip");

  std::wstring wide;
  if (value.getValue(wide)) {
    if (wide.size() > size) finding(theTarget, "a wide text longer than its value");
    std::wstring again;
    if (!DtMomNetParameter(wide).getValue(again) || again != wide) finding(theTarget, "a text did not round-trip");
  }

  DtAttributeHandleSet handles(0);
  if (!value.getValue(handles)) finding(theTarget, "a handle set refused");
  DtMomHandleList list;
  if (!value.getValue(list)) finding(theTarget, "a handle list refused");
  if (static_cast<std::size_t>(list.count()) > size / 2 + 1) finding(theTarget, "more handles than the bytes can hold");
  DtMomHandleList again;
  if (!DtMomNetParameter(list).getValue(again) || again.count() != list.count())
    finding(theTarget, "a handle list did not round-trip");
  DtMomTallyList tallies(true);
  value.getValue(tallies);
  if (static_cast<std::size_t>(tallies.count()) > size / 4 + 1) finding(theTarget, "more tallies than the bytes hold");

  // A text the reader takes for a time is one the library prints back as a time that reads the same.
  static DtFedTimeFactory13 times(L"fuzz");
  std::unique_ptr<QORApi::LogicalTime> const time = times.makeInitial();
  if (value.getValue(*time)) {
    std::unique_ptr<QORApi::LogicalTime> const again = times.makeInitial();
    if (!DtMomNetParameter(*time).getValue(*again) || !(*again == *time)) finding(theTarget, "a time did not round-trip");
  }
  std::unique_ptr<QORApi::LogicalTimeInterval> const lookahead = times.makeZero();
  if (value.getValue(*lookahead)) {
    std::unique_ptr<QORApi::LogicalTimeInterval> const again = times.makeZero();
    if (!DtMomNetParameter(*lookahead).getValue(*again) || !(*again == *lookahead))
      finding(theTarget, "a lookahead did not round-trip");
  }
  return 0;
}
