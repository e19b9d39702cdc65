// The HLA 1.3 MOM values' readers on a value from another federate: the input is the value's bytes, viewed in
// place through a parameter set as the MOM's decoders read them (no terminator is promised). Every reader must
// stay inside the bytes, never throw, and what a reader accepts must write back to a text that reads the same.

#include <QOR/qzutil/qzPrint.h>

#include <RTI.hh>
#include <fedtime.hh>

#include <cstdint>
#include <string>
#include <vector>

#include "apiSets13.h"
#include "fuzzFinding.h"
#include "momHandleList.h"
#include "momNetParam.h"
#include "momRoundTrip.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "momText13";

template <typename T>
void roundTrip(DtMomNetParameter const& value, char const* what) {
  qorfuzz::momRoundTrip<T>(theTarget, value, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::quietMomNotices();
  hla13test::ParameterValues set({{1, std::string(reinterpret_cast<char const*>(data), size)}});
  DtMomNetParameter const value(set, 0, false);
  if (size > 0 && static_cast<std::size_t>(value.length()) != size) finding(theTarget, "the view lost bytes");
  QORRti::DtString text;
  if (value.getValue(text) && static_cast<std::size_t>(text.length()) > size) finding(theTarget, "a text longer than its value");

  // Numbers never fail with bytes to read; a number that was read writes back to a text that reads the same.
  long number = 0;
  if (size > 0 && !value.getValue(number)) finding(theTarget, "a number reader refused bytes");
  roundTrip<long>(value, "a long did not round-trip");
  roundTrip<unsigned int>(value, "an unsigned did not round-trip");
  roundTrip<int>(value, "an int did not round-trip");
  double real = 0;
  value.getValue(real);
  unsigned int handle = 0;
  DtMomNetHandleParameter(set, 0, false).getValue(handle);

  roundTrip<bool>(value, "a boolean did not round-trip");
  roundTrip<DtMomAttributeStateOptions>(value, "an attribute state did not round-trip");
  roundTrip<DtMomFederateStates>(value, "a federate state did not round-trip");
  roundTrip<DtMomTimeManagerStates>(value, "a time state did not round-trip");
  roundTrip<QORRti::DtOrderType>(value, "an order did not round-trip");
  roundTrip<QORRti::DtTransportType>(value, "a transport did not round-trip");
  roundTrip<DtMomAlertTypes>(value, "an alert type did not round-trip");
  roundTrip<DtMomInitiatorOptions>(value, "an initiator did not round-trip");
  roundTrip<RTI::ResignAction>(value, "a resign action did not round-trip");

  hla13test::HandleSet handles;
  if (!value.getValue(handles)) finding(theTarget, "a handle set refused");
  if (handles.handles.size() > size / 2 + 1) finding(theTarget, "more handles than the bytes can hold");
  hla13test::HandleSet again;
  if (!DtMomNetParameter(static_cast<RTI::AttributeHandleSet const&>(handles)).getValue(again) ||
      again.handles != handles.handles)
    finding(theTarget, "a handle set did not round-trip");
  DtMomHandleList list;
  if (!value.getValue(list) || static_cast<std::size_t>(list.count()) != handles.handles.size())
    finding(theTarget, "a handle list read other tokens than a handle set");

  // The time library's decode reads its own encoding's length whatever the text: it must never read past.
  RTIfedTime time(0.0);
  value.getValue(time);
  return 0;
}
