// Every value length reaches the wire whole and alone: the writer copies values in pieces chosen by their length,
// so a table of lengths at and around each boundary of those pieces is built between two neighbours, laid out in
// full and rewritten in the kept layout, and read back. A piece that starts or ends in the wrong place shows as a
// wrong byte of the value or of a neighbour (its head or its bytes); one that reads past the caller's bytes is a
// sanitizer report (every value lies in its own allocation of exactly its length).

#include <QOR/qzutil/qzNetTypes.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ahvps.h"
#include "updateWriter.h"

namespace {

std::size_t const theLengths[] = {0,  1,  2,  3,  4,   7,   8,   9,   15,  16,  17,  31,  32,  33,  47,
                                  48, 63, 64, 65, 100, 127, 128, 129, 191, 192, 193, 255, 256, 257, 1000};

struct Switches {
  Switches(bool big, bool net) {
    DtRtiMsg::setUse32BitsForValueSize(big);
    QORRti::DtSetNetworkByteOrdering(net ? QORRti::DtByteOrderNetwork : QORRti::DtByteOrderHost);
  }
  ~Switches() {
    DtRtiMsg::setUse32BitsForValueSize(false);
    QORRti::DtSetNetworkByteOrdering(QORRti::DtByteOrderNetwork);
  }
};

// A value of the given length between a 5- and a 9-byte neighbour, each in its own allocation, every byte
// distinct from its neighbours' and from the other round's.
struct Update {
  Update(std::size_t length, int round) : list(3) {
    std::size_t const lengths[] = {5, length, 9};
    for (int i = 0; i < 3; ++i) {
      std::unique_ptr<char[]> bytes(new char[lengths[i] ? lengths[i] : 1]);
      for (std::size_t k = 0; k < lengths[i]; ++k) bytes[k] = static_cast<char>(k * 7 + i * 61 + round * 113 + 1);
      expected.emplace_back(bytes.get(), lengths[i]);
      unsigned n = static_cast<unsigned>(lengths[i]);
      list.addPointer(40 + i, bytes.get(), n);
      storage.push_back(std::move(bytes));
    }
  }
  std::vector<std::unique_ptr<char[]>> storage;
  std::vector<std::string> expected;
  DtAhvpList list;
};

rti1516e::HLAfloat64Time const theTime(4.25);

void expectValues(DtUpdateMsg const& m, Update const& u) {
  std::vector<DtMsgValueRef> refs;
  ASSERT_TRUE(m.values(refs));
  ASSERT_EQ(refs.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(refs[i].handle, 40 + i);
    EXPECT_EQ(std::string(refs[i].data, refs[i].length), u.expected[i]);
  }
}

}  // namespace

TEST(UpdateWriterValues, EveryLengthIsWrittenWholeLaidOutAndKept) {
  // Without a name and with a short tag, and with a name and a tag longer than the fields' inline copy.
  struct Fields {
    char const* name;
    std::string tag;
  };
  Fields const fields[] = {{nullptr, "t"}, {"vehicle.name.of.19", std::string("tag of seventeen!")}};
  for (Fields const& f : fields)
    for (bool big : {false, true})
      for (bool net : {true, false})
        for (bool timed : {false, true})
          for (std::size_t length : theLengths) {
            Switches on(big, net);
            rti1516e::VariableLengthData const tag(f.tag.data(), f.tag.size());
            SCOPED_TRACE(std::string(f.name ? "named " : "") + (big ? "32" : "16") + (net ? " net" : " host") +
                         (timed ? " tso" : " ro") + " length " + std::to_string(length));
            DtUpdateWriter writer;
            Update const first(length, 0), second(length, 1);
            DtAhvpBase const& one = first.list;
            DtAhvpBase const& two = second.list;
            QORApi::LogicalTime const* time = timed ? &theTime : nullptr;
            DtUpdateMsg* laidOut = writer.build(one, 9, f.name, 3, timed ? 1 : 0, time, tag, 2);
            ASSERT_TRUE(writer.kept(laidOut));
            expectValues(*laidOut, first);
            writer.done(laidOut);
            DtUpdateMsg* kept = writer.build(two, 9, f.name, 3, timed ? 1 : 0, time, tag, 2);
            ASSERT_EQ(kept, laidOut) << "the same shape is rewritten in place";
            expectValues(*kept, second);
            EXPECT_EQ(kept->objName().string(), std::string(f.name ? f.name : ""));
            EXPECT_EQ(std::string(static_cast<char const*>(kept->tag().data()), kept->tag().size()), f.tag);
            // The same bytes as a message of its own.
            std::unique_ptr<DtUpdateMsg> fresh(DtUpdateWriter::make(
                second.list.valueRefs(), 3, second.list.valueRefChannel(), 9, f.name, 3, timed ? 1 : 0, time, tag, 2));
            EXPECT_EQ(std::string(kept->bytes(), kept->length()), std::string(fresh->bytes(), fresh->length()));
            writer.done(kept);
          }
}
