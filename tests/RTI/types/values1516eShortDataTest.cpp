/*
 * Decodes composites from buffers that are too short and checks that the message is the one of the
 * member that failed. Three helpers wrap a single element in an array, a record or a variant
 * record; a table pairs each composite with a buffer size, a start index and the expected text,
 * and one loop runs them all.
 */
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/HLAfixedArray.h>
#include <RTI/encoding/HLAfixedRecord.h>
#include <RTI/encoding/HLAopaqueData.h>
#include <RTI/encoding/HLAvariantRecord.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "rtiTestUtil.h"

using namespace rti1516e;
using rtitest::encoderError;

namespace {
// The cases pass temporaries that are gone before decoding starts, so the composite must hold an
// element of its own. The same goes for the two helpers below.
std::unique_ptr<DataElement> arrayOf(DataElement const& element) {
  return std::unique_ptr<DataElement>(new HLAfixedArray(element, 1));
}

std::unique_ptr<DataElement> recordOf(DataElement const& element) {
  std::unique_ptr<HLAfixedRecord> record(new HLAfixedRecord);
  record->appendElement(element);
  return std::unique_ptr<DataElement>(record.release());
}

// No variants are added: the discriminant is read first, so its failure is the one that shows.
std::unique_ptr<DataElement> variantOn(DataElement const& discriminant) {
  return std::unique_ptr<DataElement>(new HLAvariantRecord(discriminant));
}
}  // namespace

// A composite has no failure of its own for short data: the member that runs out reports it, in the words of
// its own class, also when the composite starts at or past the end of the buffer.
TEST(Values1516eShortData, TheMemberThatRunsOutReportsIt) {
  struct Case {
    char const* what;
    std::function<std::unique_ptr<DataElement>()> make;
    // An index equal to the size starts at the end, a larger one past it. The opaque data case
    // starts inside, with 6 - 4 = 2 octets left for a length field of four.
    size_t bufferSize, index;
    wchar_t const* text;
  } const cases[] = {
      {"fixed array of HLAinteger16BE past the end", [] { return arrayOf(HLAinteger16BE()); }, 2, 3,
       L"Invalid Index."},
      {"fixed array of HLAinteger32BE past the end", [] { return arrayOf(HLAinteger32BE()); }, 4, 5,
       L"Invalid index."},
      {"fixed array of HLAunicodeChar at the end", [] { return arrayOf(HLAunicodeChar()); }, 2, 2,
       L"Invalid Index."},
      {"fixed record of HLAfloat64BE past the end", [] { return recordOf(HLAfloat64BE()); }, 8, 9,
       L"Invalid Index."},
      {"fixed record of HLAfloat32LE past the end", [] { return recordOf(HLAfloat32LE()); }, 4, 6,
       L"Invalid index."},
      {"fixed record of HLAASCIIstring at the end", [] { return recordOf(HLAASCIIstring("ab")); }, 4, 4,
       L"Index Invalid."},
      {"fixed record of HLAopaqueData near the end", [] { return recordOf(HLAopaqueData()); }, 6, 4,
       L"CouldNotDecode - buffer smaller than size of length field"},
      {"variant record on HLAinteger64BE past the end", [] { return variantOn(HLAinteger64BE(1)); }, 8, 9,
       L"Invalid Index."},
      {"variant record on HLAoctet at the end", [] { return variantOn(HLAoctet('a')); }, 3, 3, L"Invalid Index."},
  };
  for (auto const& c : cases) {
    std::unique_ptr<DataElement> element = c.make();
    std::vector<char> buffer(c.bufferSize, 0);
    // The comparison is exact, so "Invalid Index." and "Invalid index." count as different
    // messages.
    EXPECT_EQ(c.text, encoderError([&] { element->decodeFrom(buffer, c.index); })) << c.what;
  }
}
