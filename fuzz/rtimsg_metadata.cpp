// Raw bytes as a received RTI message: every lookup of the metadata trailer and every item read, then
// removal and purging on copies. Nothing may read or write outside the bytes given.

#include <cstdint>
#include <cstring>
#include <vector>

#include "metadata.h"
#include "metadataDestList.h"
#include "metadataFederateHostInformation.h"
#include "metadataFwderGroupId.h"
#include "metadataMcastAddr.h"
#include "metadataNull.h"
#include "metadataTestId.h"
#include "metadataTimeStamp.h"
#include "metadataTransportType.h"

namespace {

// Reads the first four bytes as a big-endian length: 00 00 01 2C gives 300. An image too short to
// hold them gives 0.
unsigned long statedLength(std::vector<char> const& image) {
  if (image.size() < 4) return 0;
  unsigned char const* b = reinterpret_cast<unsigned char const*>(image.data());
  // The top byte is widened before its shift, since 0x80 or more shifted by 24 would not fit in an
  // int.
  return (static_cast<unsigned long>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}

// Results are mostly dropped, as the reads themselves are the test. trustStated admits the
// overloads that take no size and so have only the image itself to go by.
void readEverything(char* image, unsigned long size, bool trustStated) {
  for (int t = 0; t <= 17; ++t) {
    DtMetadataTypes_e type = static_cast<DtMetadataTypes_e>(t);
    void* payload = nullptr;
    unsigned length = 0;
    DtRtiMetadata::locate(image, size, type, &payload, length);
    DtRtiMetadata::typeIsPresent(image, size, type);
    DtRtiMetadata::getHeaderByType(image, size, type);
    if (trustStated) {
      DtRtiMetadata::locate(image, type, &payload, length);
      DtRtiMetadata::typeIsPresent(image, type);
      DtRtiMetadata::getHeaderByType(image, type);
    }
    double time = 0;
    // Asked for every type, so payloads of other kinds are read as a time too.
    DtRtiMtdTimeStamp::get(type, image, size, time);
    DtRtiMtdTimeStamp(type, image, size).get(time);
  }
  if (trustStated) {
    // The cap ends the walk even if the headers lead back to one another.
    int steps = 0;
    for (DtMetadataHeader_s* h = DtRtiMetadata::getFirstHeader(image); h && steps < 100000;
         h = DtRtiMetadata::getNextHeader(image, h), ++steps) {
      DtMetadataHeader_s host;
      DtRtiMetadata::transmogrifyHeader(*h, host);
      // The sizes come from the converted copy, not from the header in the image.
      DtRtiMetadata::metadataSize(host);
      DtRtiMetadata::metadataPayloadSize(host);
    }
  }
  DtRtiMetadata::getFirstHeader(image, size);
  unsigned id = 0;
  DtRtiMtdTestId(image, size).get(id);
  DtBitMask mask(DtRtiMtdDestinationList::getMaxDestinations());
  DtRtiMtdDestinationList(image, size).get(mask);
  DtRtiMtdFederateHostInformation::DtFederateHostInformation info;
  DtRtiMtdFederateHostInformation(image, size).get(info);
  char* text = nullptr;
  // A string ending inside the image leaves room for its terminator: in 30 bytes it has at most 29
  // characters.
  if (DtRtiMtdForwarderGroupId(image, size).get(&text) && std::strlen(text) >= size) __builtin_trap();
  QORRti::DtInetAddr addr;
  DtRtiMtdMcastAddr(image, size).get(addr);
  DtRtiMtdNull(image, size).get();
  QORRti::DtTransportType transport;
  DtRtiMtdTransportType(image, size).get(transport);
  unsigned value = 0;
  DtRtiMetadata(image, DtMetadataTransportType, size).getLengthAsValue(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  // An exact copy: a read one byte past the input is caught.
  std::vector<char> image(data, data + size);
  // With 40 bytes given, a stated length of 40 passes and 41 does not.
  bool trustStated = size >= 24 && statedLength(image) <= size;
  // Empty input gets here too, with size 0 and trustStated false.
  readEverything(image.data(), size, trustStated);
  for (int t : {0, 1, 2, 3, 4, 5, 8, 16}) {
    // Each type starts from the untouched image, because the calls below change the bytes in
    // place.
    std::vector<char> copy(image);
    DtRtiMetadata view(copy.data(), static_cast<DtMetadataTypes_e>(t), size);
    view.remove();
    view.purge();
    view.nullify();
    // A sound image only shrinks; its trailer must still be readable afterwards.
    if (trustStated && statedLength(copy) > statedLength(image)) __builtin_trap();
    // The flag from the original image still holds here, as a stated length that grew has already
    // trapped.
    readEverything(copy.data(), size, trustStated);
  }
  return 0;
}
