#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/averagedLatencyTestReport.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

std::vector<unsigned char> encode(DtAveragedLatencyTestReport const& r) {
  std::vector<unsigned char> out(r.sizeRequiredToDecode() + 16, 0xAB);
  r.encodeToMsg(out.data());
  out.resize(r.sizeRequiredToDecode());
  return out;
}

std::uint32_t u32At(std::vector<unsigned char> const& b, std::size_t at) {
  return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

std::vector<std::uint32_t> entryTypes(std::vector<unsigned char> const& b, std::size_t start) {
  std::vector<std::uint32_t> types;
  for (std::size_t at = start; at + 8 <= b.size(); at += 8) types.push_back(u32At(b, at));
  return types;
}

std::string message(std::function<void()> const& f) {
  try {
    f();
  } catch (QORRti::DtException const& e) {
    return e.message();
  }
  return "";
}

TEST(LatencyReport, FreshReportIs140BytesOfZerosAndUnmeasuredEntries) {
  DtAveragedLatencyTestReport r;
  EXPECT_EQ(r.sizeRequiredToDecode(), 140u);
  auto b = encode(r);
  for (std::size_t i = 0; i < 60; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(entryTypes(b, 60), (std::vector<std::uint32_t>{0, 2, 3, 4, 6, 7, 9, 10, 11, 13}));
  for (std::size_t at = 64; at < 140; at += 8) EXPECT_EQ(u32At(b, at), 0xFFFFFFFFu);
}

TEST(LatencyReport, NamesArePaddedToFourBytes) {
  struct Case {
    char const* name;
    std::vector<unsigned char> bytes;
  } cases[] = {{"abc", {0, 0, 0, 4, 'a', 'b', 'c', 0}},
               {"abcd", {0, 0, 0, 4, 'a', 'b', 'c', 'd'}},
               {"abcde", {0, 0, 0, 8, 'a', 'b', 'c', 'd', 'e', 0, 0, 0}}};
  for (auto const& c : cases) {
    DtAveragedLatencyTestReport r;
    r.setInitiatorFedName(c.name);
    auto b = encode(r);
    EXPECT_EQ(std::vector<unsigned char>(b.begin(), b.begin() + c.bytes.size()), c.bytes) << c.name;
    EXPECT_EQ(b.size(), 140u + c.bytes.size() - 4);
  }
}

TEST(LatencyReport, QueueEntriesFollowTheProcessingModels) {
  struct Case {
    int initiator, recipient;
    unsigned int size;
    std::vector<std::uint32_t> tail;
  } cases[] = {{1, 3, 156, {5, 12}}, {2, 2, 172, {5, 12, 1, 8}}, {0, 1, 156, {1, 8}}, {3, 0, 140, {}}};
  for (auto const& c : cases) {
    DtAveragedLatencyTestReport r;
    r.setInitiatorProcessingModel(DtRIDParameters::DtAsynchronousIOModeEnum(c.initiator));
    r.setRecipientProcessingModel(DtRIDParameters::DtAsynchronousIOModeEnum(c.recipient));
    EXPECT_EQ(r.sizeRequiredToDecode(), c.size);
    auto types = entryTypes(encode(r), 60);
    ASSERT_EQ(types.size(), 10 + c.tail.size());
    EXPECT_EQ(std::vector<std::uint32_t>(types.begin() + 10, types.end()), c.tail);
  }
}

TEST(LatencyReport, RoundTripReproducesEveryField) {
  DtAveragedLatencyTestReport r;
  r.setInitiatorFedName("initiator-1");
  r.setRecipientFedName("rcpt");
  r.setFederationHandle(7);
  r.setInitiatorFedHandle(8);
  r.setRecipientFedHandle(9);
  r.setInitiatorProcessingModel(DtRIDParameters::DtAsynchronousProcessMessage);
  r.setRecipientProcessingModel(DtRIDParameters::DtAsynchronousCallbacks);
  r.setNumCompletedBestEffortInteractions(10);
  r.setNumCompletedReliableInteractions(11);
  r.setNumDroppedBestEffortInteractions(12);
  r.setNumDroppedReliableInteractions(13);
  r.setAverageBestEffortRoundTripTime(14);
  r.setAverageReliableRoundTripTime(15);
  r.setAverageInitiatorTickTimeUsecs(16);
  r.setAverageRecipientTickTimeUsecs(17);
  for (int t = 0; t < 14; ++t) r.setSingleTimeByType(DtAssistantReportTimeStampType(t), 100 + t);
  auto b = encode(r);
  DtAveragedLatencyTestReport d;
  d.decodeFromMsg(b.data(), static_cast<unsigned int>(b.size()));
  QORRti::DtString name;
  d.initiatorFedName(name);
  EXPECT_STREQ(name.c_str(), "initiator-1");
  d.recipientFedName(name);
  EXPECT_STREQ(name.c_str(), "rcpt");
  EXPECT_EQ(d.federationHandle(), 7u);
  EXPECT_EQ(d.initiatorFedHandle(), 8u);
  EXPECT_EQ(d.recipientFedHandle(), 9u);
  auto im = DtRIDParameters::DtSynchronous, rm = DtRIDParameters::DtSynchronous;
  d.getProcessingModel(im, rm);
  EXPECT_EQ(im, DtRIDParameters::DtAsynchronousProcessMessage);
  EXPECT_EQ(rm, DtRIDParameters::DtAsynchronousCallbacks);
  EXPECT_EQ(d.numCompletedBestEffortInteractions(), 10u);
  EXPECT_EQ(d.numCompletedReliableInteractions(), 11u);
  EXPECT_EQ(d.numDroppedBestEffortInteractions(), 12u);
  EXPECT_EQ(d.numDroppedReliableInteractions(), 13u);
  EXPECT_EQ(d.averageBestEffortRoundTripTime(), 14u);
  EXPECT_EQ(d.averageReliableRoundTripTime(), 15u);
  EXPECT_EQ(d.averageInitiatorTickTimeUsecs(), 16u);
  EXPECT_EQ(d.averageRecipientTickTimeUsecs(), 17u);
  for (int t = 0; t < 14; ++t) {
    // The recipient's model 3 leaves its queue spans out.
    int expected = (t == 1 || t == 8) ? -1 : 100 + t;
    EXPECT_EQ(d.getSingleTimeByType(DtAssistantReportTimeStampType(t)), expected) << t;
  }
  // Odd bytes after the last entry are ignored.
  b.resize(b.size() + 5, 0x11);
  DtAveragedLatencyTestReport odd;
  EXPECT_NO_THROW(odd.decodeFromMsg(b.data(), static_cast<unsigned int>(b.size())));
}

TEST(LatencyReport, ShortOrDamagedBlocksThrow) {
  char const* tooFew = "Attempt to decode a test report message with too few bytes.";
  std::vector<unsigned char> sixty(60, 0);
  EXPECT_EQ(message([&] { DtAveragedLatencyTestReport().decodeFromMsg(sixty.data(), 60); }), tooFew);
  DtAveragedLatencyTestReport named;
  named.setInitiatorFedName("abcd");
  auto b = encode(named);
  EXPECT_EQ(message([&] { DtAveragedLatencyTestReport().decodeFromMsg(b.data(), 64); }), tooFew);
  // A name length running past the block is refused without reading past it.
  std::vector<unsigned char> bad(70, 0);
  bad[0] = 0x7F;
  bad[3] = 0xFC;
  std::unique_ptr<unsigned char[]> exact(new unsigned char[bad.size()]);
  std::memcpy(exact.get(), bad.data(), bad.size());
  EXPECT_EQ(message([&] { DtAveragedLatencyTestReport().decodeFromMsg(exact.get(), 70); }), tooFew);
  // Unknown time type.
  DtAveragedLatencyTestReport r;
  auto good = encode(r);
  good[60 + 3] = 14;
  EXPECT_EQ(message([&] { DtAveragedLatencyTestReport().decodeFromMsg(good.data(), 140); }),
            "Found unknown Type in LatencyTestReport");
  EXPECT_EQ(message([&] { r.getSingleTimeByType(DtAssistantReportTimeStampType(14)); }),
            "Attempted to find unknown Type in LatencyTestReport");
}

// The models fill a four-value enumeration: a wire value outside it is refused before any field after the
// names is stored.
TEST(LatencyReport, UnknownProcessingModelsAreRefused) {
  struct Case {
    std::size_t offset;
    std::uint32_t value;
  } cases[] = {{20, 0x0000F5F5u}, {24, 4}, {20, 0xFFFFFFFFu}};
  for (auto const& c : cases) {
    DtAveragedLatencyTestReport sent;
    sent.setFederationHandle(5);
    auto b = encode(sent);
    for (int i = 0; i < 4; ++i) b[c.offset + i] = static_cast<unsigned char>(c.value >> (24 - 8 * i));
    DtAveragedLatencyTestReport d;
    d.setFederationHandle(99);
    EXPECT_EQ(message([&] { d.decodeFromMsg(b.data(), static_cast<unsigned int>(b.size())); }),
              "Found unknown processing model in LatencyTestReport")
        << c.offset << " " << c.value;
    EXPECT_EQ(d.federationHandle(), 99u);
    auto im = DtRIDParameters::DtAsynchronousIO, rm = DtRIDParameters::DtAsynchronousIO;
    d.getProcessingModel(im, rm);
    EXPECT_EQ(im, DtRIDParameters::DtSynchronous);
    EXPECT_EQ(rm, DtRIDParameters::DtSynchronous);
  }
}

// Decoding stores every time entry through the virtual setSingleTimeByType, so a derived report sees each one.
TEST(LatencyReport, DecodingStoresTheTimesThroughTheVirtualSetter) {
  DtAveragedLatencyTestReport source;
  source.setInitiatorProcessingModel(DtRIDParameters::DtAsynchronousIO);
  source.setAverageBestEffortInitiatorMsgQueuedUsecs(55);
  std::vector<unsigned char> const block = encode(source);
  struct Counting : DtAveragedLatencyTestReport {
    void setSingleTimeByType(DtAssistantReportTimeStampType type, int value) override {
      seen.push_back(type);
      DtAveragedLatencyTestReport::setSingleTimeByType(type, value);
    }
    std::vector<std::uint32_t> seen;
  } decoded;
  decoded.decodeFromMsg(block.data(), static_cast<unsigned int>(block.size()));
  EXPECT_EQ(decoded.seen, (std::vector<std::uint32_t>{0, 2, 3, 4, 6, 7, 9, 10, 11, 13, 5, 12}));
  EXPECT_EQ(decoded.averageBestEffortInitiatorMsgQueuedUsecs(), 55);
}

}  // namespace
