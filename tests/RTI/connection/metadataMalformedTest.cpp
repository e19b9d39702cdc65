// Received trailers are outside data: whatever their sizes say, lookups stay inside the image, find nothing
// that does not fit, and removal never moves bytes it cannot account for.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "metadataDestList.h"
#include "metadataFederateHostInformation.h"
#include "metadataFwderGroupId.h"
#include "metadataMcastAddr.h"
#include "metadataNull.h"
#include "metadataTestId.h"
#include "metadataTestUtil.h"
#include "metadataTimeStamp.h"
#include "metadataTransportType.h"

namespace {

// Builds an image byte by byte: a body, then raw item bytes and headers, the total length written last.
struct Crafted {
  // `body` counts the zero bytes placed ahead of the items; offsets below 24 belong to the message
  // header, so a body under 24 gives an image with an incomplete one. Bit 0 of byte 6 announces a
  // trailer. It stays clear when `flag` is false or the body is too short to hold that byte.
  explicit Crafted(int body, bool flag = true) : bytes(static_cast<size_t>(body), 0) {
    if (body >= 7 && flag) bytes[6] = 1;
  }
  // Stands for padding or payload. Calls are chained in wire order, an item's payload before its
  // header, because a trailer is read backwards from the end of the image.
  Crafted& raw(int count, char fill = 0x5A) {
    bytes.insert(bytes.end(), static_cast<size_t>(count), fill);
    return *this;
  }
  // Writes both words as given, without comparing them to the bytes already there, so that a case
  // can state sizes that do not fit.
  Crafted& header(unsigned short control, unsigned short size) {
    size_t at = bytes.size();
    bytes.resize(at + 4);
    putU16(bytes.data(), static_cast<int>(at), control);
    putU16(bytes.data(), static_cast<int>(at + 2), size);
    return *this;
  }
  // The stated total length: the real one unless given.
  std::vector<char> done(long stated = -1) const {
    // Works on a copy, so the builder itself keeps zeros where the total length goes.
    std::vector<char> image = bytes;
    // A negative `stated` selects the real size. Images under four bytes have no room for the
    // length and are returned without one.
    if (image.size() >= 4) putU32(image.data(), 0, static_cast<unsigned>(stated < 0 ? image.size() : stated));
    return image;
  }
  std::vector<char> bytes;
};

// The type takes the low nine bits, 0x200 says that a payload length follows, the alignment mask
// starts at bit 10, 0x4000 is the copy bit and 0x8000 the more bit. For example, control(5, true,
// 3, false) is 5 | 0x200 | 0xC00 | 0x4000 = 0x4E05.
unsigned short control(unsigned type, bool hasLength, unsigned alignment, bool more) {
  return static_cast<unsigned short>(type | (hasLength ? 0x200u : 0u) | (alignment << 10) | 0x4000u |
                                     (more ? 0x8000u : 0u));
}

// Eleven bits of payload length, one bit for an odd filler byte, four bits of padding: sizeWord(4,
// 0, 2) is 0x2004. Arguments are not masked, so a length above 2047 would spill into the other
// fields.
unsigned short sizeWord(unsigned length, unsigned odd, unsigned pad) {
  return static_cast<unsigned short>(length | (odd << 11) | (pad << 12));
}

std::vector<DtMetadataTypes_e> const& allTypes() {
  static std::vector<DtMetadataTypes_e> const types = [] {
    std::vector<DtMetadataTypes_e> t;
    for (int i = 0; i <= 17; ++i) t.push_back(static_cast<DtMetadataTypes_e>(i));
    // 511 is the largest value that nine type bits can hold.
    t.push_back(static_cast<DtMetadataTypes_e>(511));
    return t;
  }();
  return types;
}

// Every lookup and every item read over exactly `n` heap bytes (so that any read past them is caught);
// the types found.
std::set<int> probe(std::vector<char> const& source, size_t n, bool trustStatedLength) {
  // Pass `trustStatedLength` as false whenever the length in the image's first four bytes exceeds
  // `n`: the calls that take no length rely on that number and would read past the copy.
  std::unique_ptr<char[]> image(new char[n ? n : 1]);
  if (n) std::memcpy(image.get(), source.data(), n);
  char* img = image.get();
  std::set<int> found;
  for (DtMetadataTypes_e type : allTypes()) {
    void* payload = nullptr;
    unsigned length = 0;
    bool viaLocate = DtRtiMetadata::locate(img, n, type, &payload, length);
    if (viaLocate) {
      found.insert(type);
      char const* p = static_cast<char const*>(payload);
      EXPECT_GE(p, img + 24) << "type " << type;
      EXPECT_LE(p + length, img + n) << "type " << type;
    }
    // The three ways of asking for a type have to agree, found or not.
    EXPECT_EQ(DtRtiMetadata::typeIsPresent(img, n, type), viaLocate);
    EXPECT_EQ(DtRtiMetadata::getHeaderByType(img, n, type) != nullptr, viaLocate);
    if (trustStatedLength) {
      EXPECT_EQ(DtRtiMetadata::typeIsPresent(img, type), viaLocate);
    }
    double t = 0;
    // The result is ignored here, as for most typed getters below: with any type and any bytes,
    // the call only has to stay inside the copy.
    DtRtiMtdTimeStamp::get(type, img, n, t);
  }
  int steps = 0;
  // The step limit turns a chain that never moves towards the front into a failed expectation
  // instead of an endless loop.
  for (DtMetadataHeader_s* h = DtRtiMetadata::getFirstHeader(img, n); h && steps < 10000;
       h = DtRtiMetadata::getNextHeader(img, h), ++steps) {
    EXPECT_GE(reinterpret_cast<char*>(h), img + 24);
    EXPECT_LE(reinterpret_cast<char*>(h) + 4, img + n);
    if (!trustStatedLength) break;  // getNextHeader trusts the stated length
  }
  EXPECT_LT(steps, 10000);
  unsigned id = 0;
  DtRtiMtdTestId(img, n).get(id);
  DtBitMask mask(100);
  DtRtiMtdDestinationList(img, n).get(mask);
  DtRtiMtdFederateHostInformation::DtFederateHostInformation info;
  DtRtiMtdFederateHostInformation(img, n).get(info);
  char* text = nullptr;
  if (DtRtiMtdForwarderGroupId(img, n).get(&text)) {
    // A group id that is handed out must have its NUL inside the image, or strlen itself would run
    // past the copy.
    EXPECT_LT(std::strlen(text), n);
  }
  QORRti::DtInetAddr addr;
  DtRtiMtdMcastAddr(img, n).get(addr);
  DtRtiMtdNull(img, n).get();
  QORRti::DtTransportType transport;
  DtRtiMtdTransportType(img, n).get(transport);
  return found;
}

// Removal and purging on a copy of exactly `n` bytes: a sound image may only shrink, any other stays as it is.
void mutate(std::vector<char> const& source, size_t n) {
  // Each type starts from a fresh copy, because remove, purge and nullify all write to the image.
  for (DtMetadataTypes_e type : allTypes()) {
    std::unique_ptr<char[]> image(new char[n ? n : 1]);
    if (n) std::memcpy(image.get(), source.data(), n);
    unsigned stated = n >= 4 ? u32At(image.get(), 0) : 0;
    DtRtiMetadata view(image.get(), type, n);
    int removed = view.remove();
    EXPECT_GE(removed, 0);
    EXPECT_GE(view.purge(), 0);
    view.nullify();
    if (n >= 4) {
      unsigned after = u32At(image.get(), 0);
      // 28 is the 24-byte message header plus one four-byte item header, the least that can hold a
      // trailer. Outside 28..n the framing is unsound and each byte must survive all three calls.
      if (stated <= n && stated >= 28) {
        EXPECT_LE(after, stated);
      } else {
        EXPECT_EQ(after, stated);
        EXPECT_EQ(std::memcmp(image.get(), source.data(), n), 0);
      }
    }
  }
}

}  // namespace

TEST(MetadataMalformed, DamagedTrailersFindNothing) {
  struct Case {
    char const* what;
    std::vector<char> image;
    size_t available;  // 0: the whole image
    std::set<int> found;
  };
  // 30 body bytes, 2 of padding, 4 of payload and the header at 36 make 40 bytes; 0x2004 states
  // just that padding and payload.
  std::vector<char> valid = Crafted(30).raw(2, 0).raw(4, 1).header(0x4E05, 0x2004).done();
  std::vector<char> flagClear = valid;
  flagClear[6] = 0;
  std::vector<Case> cases = {
      {"the sound trailer", valid, 0, {5}},
      {"27 bytes with the flag", Crafted(23).header(control(2, false, 0, false), 1).done(), 0, {}},
      {"flag bit 0 clear", flagClear, 0, {}},
      {"truncated: stated 40, 36 there", valid, 36, {}},
      {"stated length below the bytes", valid, 0, {}},
      {"payload reaches below offset 24",
       Crafted(28).header(control(5, true, 3, false), sizeWord(8, 0, 0)).done(),
       0,
       {}},
      {"padding reaches below offset 24",
       Crafted(28).header(control(5, true, 3, false), sizeWord(4, 0, 15)).done(),
       0,
       {}},
      {"largest sizes in a small image", Crafted(24).raw(40).header(0xFFFF, 0xFFFF).done(), 0, {}},
      {"more bit leads below the message header", Crafted(24).header(control(17, false, 0, true), 0).done(), 0, {17}},
      {"older item that does not fit",
       Crafted(24)
           .raw(4)
           .header(control(5, true, 3, true), sizeWord(200, 0, 0))
           .header(control(9, false, 0, true), 0)
           .done(),
       0,
       {9}},
      {"header at an odd offset", Crafted(25).header(control(2, false, 0, false), 1).done(), 0, {2}},
      {"total length 0", valid, 0, {}},
  };
  // Patched by position: index 4 is the case whose stated length is below the bytes, and the last
  // entry is the one with length 0. Add new cases between these two, or adjust the indexes.
  putU32(cases[4].image.data(), 0, 20);
  putU32(cases.back().image.data(), 0, 0);
  for (Case const& c : cases) {
    size_t n = c.available ? c.available : c.image.size();
    // Only the truncated case, which states 40 with 36 bytes there, ends up untrusted.
    bool trust = u32At(c.image.data(), 0) <= n;
    EXPECT_EQ(probe(c.image, n, trust), c.found) << c.what;
    mutate(c.image, n);
  }
}

TEST(MetadataMalformed, EveryTruncationOfASoundMessageFindsNothing) {
  // An odd body size forces padding, so cuts also fall inside padding and not just in payloads and
  // headers.
  PlainTestMsg msg(27);
  ASSERT_TRUE(DtRtiMtdTestId(&msg).set(1));
  ASSERT_TRUE(DtRtiMtdForwarderGroupId(&msg).set("fwd", 3));
  ASSERT_TRUE(DtRtiMtdMcastAddr(&msg).set(QORRti::DtInetAddr("239.1.1.1", nullptr)));
  ASSERT_TRUE(DtRtiMtdTransportType(&msg).set(QORRti::DtBestEffort));
  std::vector<char> image = imageOf(msg);
  EXPECT_EQ(probe(image, image.size(), true), (std::set<int>{2, 3, 4, 5}));
  // Each prefix is shorter than the length it states, so even one that ends exactly after an older
  // item must yield nothing.
  for (size_t n = 0; n < image.size(); ++n) {
    EXPECT_TRUE(probe(image, n, false).empty()) << n << " bytes";
    mutate(image, n);
  }
}

TEST(MetadataMalformed, GroupIdWithoutItsNulIsNotHandedOut) {
  std::vector<char> image = Crafted(24).raw(4, 'x').header(control(4, true, 0, false), sizeWord(4, 0, 0)).done();
  // A non-null start value shows that the refused get really writes null to the caller's pointer.
  char* text = reinterpret_cast<char*>(1);
  EXPECT_EQ(DtRtiMtdForwarderGroupId(image.data(), image.size()).get(&text), 0u);
  EXPECT_EQ(text, nullptr);
}

TEST(MetadataMalformed, CompactionThatWouldMoveAnItemUpIsRefused) {
  // A value item at 25, then a multicast address whose payload was never aligned: 29 instead of 32.
  std::vector<char> image =
      Crafted(25).header(control(2, false, 0, false), 1).raw(20, 0x11).header(control(3, true, 7, true), 20).done();
  // The address payload lies at 29..49 and needs a multiple of 8. Without the value item it could
  // start at 25 at the earliest, which rounds up to 32, three bytes above where it is now. Removal
  // therefore reports 0 and leaves the image as it was.
  std::vector<char> before = image;
  EXPECT_TRUE(DtRtiMetadata::typeIsPresent(image.data(), image.size(), DtMetadataTransportType));
  DtRtiMtdTransportType view(image.data(), image.size());
  EXPECT_EQ(view.remove(), 0);
  EXPECT_EQ(image, before);
}

TEST(MetadataMalformed, RandomBytesNeverLeaveTheImage) {
  // A fixed seed repeats the same images on each run, so a failing round can be reproduced.
  std::mt19937 random(20261219);
  for (int round = 0; round < 3000; ++round) {
    // Sizes run from 24 to 103. The lower bound keeps the writes to bytes 0..3 and 6 in range and
    // still includes images too short for an item.
    size_t n = 24 + random() % 80;
    std::vector<char> image(n);
    for (char& b : image) b = static_cast<char>(random());
    // Mostly sound framing so that the walk gets going.
    if (round % 4 != 0) putU32(image.data(), 0, static_cast<unsigned>(n));
    // Together with the length rule above, half of the rounds get both a matching length and the
    // flag; one in twelve is left entirely random.
    if (round % 3 != 0) image[6] = static_cast<char>(image[6] | 1);
    bool trust = u32At(image.data(), 0) <= n;
    probe(image, n, trust);
    mutate(image, n);
  }
}
