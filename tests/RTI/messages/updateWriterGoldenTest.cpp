// The bytes of the update messages the send path builds, pinned: every case of the table is built as the object
// manager builds it, stamped as the connection manager stamps it (federation, federate, sequence, a destination
// list), and its whole byte string compared with the length and checksum the earlier builder gave. A table of
// shapes: no, one and many attributes; empty, 100-byte and large values; with and without time stamp, tag, name,
// region channel and metadata; in the 16- and the 32-bit value form, in both byte orders.

#include <QOR/qzutil/qzMsgBufferPool.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/rtisupport/bitMask.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ahvps.h"
#include "metadataDestList.h"
#include "rtiHandMsgs.h"
#include "updateWriter.h"

namespace {

struct Shape {
  char const* label;
  char const* name;  // null: no name field content
  std::string tag;
  std::vector<std::size_t> lengths;
};

std::vector<Shape> const theShapes = {
    {"none", nullptr, "", {}},
    {"one empty", nullptr, "", {0}},
    {"one 100", nullptr, "", {100}},
    {"one 100 named", "obj", "", {100}},
    {"one 100 tagged", nullptr, "tag", {100}},
    {"many", "object.name", "x", {0, 1, 3, 4, 7, 8, 15, 16, 17, 100}},
    {"large", "L", std::string(200, 'T'), {5000, 3}},
    {"very large", nullptr, "", {70000}},
};

enum class Stamp { None, Stamped, WithDestinations };

std::uint64_t fnv1a(char const* p, std::size_t n) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
  return h;
}

// The values of a shape in the attribute list the object manager hands to the build.
// Seed 0 gives the pinned content; another seed other bytes of the same lengths.
struct Values {
  explicit Values(Shape const& s, int seed = 0) : list(static_cast<unsigned>(s.lengths.size())) {
    for (std::size_t i = 0; i < s.lengths.size(); ++i) {
      bytes.emplace_back(s.lengths[i], static_cast<char>('a' + i + seed));
      if (!bytes.back().empty()) bytes.back()[0] = static_cast<char>(i * 37 + 1);
    }
    if (s.name) name.assign(s.name);
    tag = s.tag;
    for (char& c : name) c = static_cast<char>(c ^ seed);
    for (char& c : tag) c = static_cast<char>(c ^ seed);
    object = seed ? 0x55667788 : 0x11223344;
    cls = seed ? 0x0102 : 0x0506;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      unsigned length = static_cast<unsigned>(bytes[i].size());
      list.addPointer(100 + i * 3, bytes[i].data(), length);
    }
    list.setChannel(0x01020304);
  }
  std::vector<std::vector<char>> bytes;
  std::string name, tag;
  unsigned long object, cls;
  DtAhvpList list;
};

rti1516e::HLAfloat64Time const theTime(12.75), theOtherTime(99.5);

struct Switches {
  Switches(bool big, bool channel, bool net) {
    DtRtiMsg::setUse32BitsForValueSize(big);
    DtUpdateMsg::setChannelIncluded(channel);
    QORRti::DtSetNetworkByteOrdering(net ? QORRti::DtByteOrderNetwork : QORRti::DtByteOrderHost);
  }
  ~Switches() {
    DtRtiMsg::setUse32BitsForValueSize(false);
    DtUpdateMsg::setChannelIncluded(false);
    QORRti::DtSetNetworkByteOrdering(QORRti::DtByteOrderNetwork);
  }
};

void stamp(DtRtiMsg& m, Stamp how) {
  if (how == Stamp::None) return;
  m.setFedEx(3);
  m.setFederateHandle(2);
  m.setSequenceNumber(0x0A0B0C0D);
  if (how == Stamp::WithDestinations) {
    DtBitMask mask(64);
    mask.setBit(1, true);
    mask.setBit(5, true);
    mask.setBit(63, true);
    DtRtiMtdDestinationList destinations(&m);
    destinations.set(mask, 0);
  }
}

// The update as the send path builds it: the object manager's writer, from the attribute list.
DtUpdateMsg* build(DtUpdateWriter& writer, Values const& v, Shape const& s, bool timed) {
  rti1516e::VariableLengthData const tag(v.tag.data(), v.tag.size());
  DtAhvpBase const& set = v.list;
  char const* name = s.name ? v.name.c_str() : nullptr;
  if (timed)
    return writer.build(set, v.object, name, v.cls, 1, v.object == 0x11223344 ? &theTime : &theOtherTime, tag, 77);
  return writer.build(set, v.object, name, v.cls, 0, nullptr, tag, 0);
}

struct Golden {
  char const* id;
  int length;
  std::uint64_t sum;
};

// From the builder the send path had before the writer (pooled message, DtUpdate*Msg::make from references).
Golden const theGolden[] = {
#include "updateWriterGolden.inc"
};

std::string idOf(bool big, bool channel, bool net, bool timed, Stamp how, Shape const& s) {
  return std::string(big ? "32" : "16") + (channel ? " channel" : "") + (net ? " net" : " host") +
         (timed ? " tso" : " ro") +
         (how == Stamp::None      ? ""
          : how == Stamp::Stamped ? " stamped"
                                  : " destinations") +
         " " + s.label;
}

}  // namespace

// Every case gives the pinned bytes, built by one writer in every way it builds: laid out in full after
// another shape, rewritten in the kept layout, in a pooled message while the kept one is out, and laid out
// again after the kept message was deleted by its receiver. A value too long for the 16-bit form is refused
// before anything is built.
TEST(UpdateWriterGolden, TheSendPathBuildsThePinnedBytes) {
  bool const was = QORRti::DtMsgBufferPool::enabled();
  QORRti::DtMsgBufferPool::setEnabled(true);
  bool const print = std::getenv("QOR_PRINT_UPDATE_GOLDEN") != nullptr;
  std::size_t next = 0, checked = 0;
  DtUpdateWriter writer;
  Values const other(theShapes[6]);
  for (bool big : {false, true})
    for (bool channel : {false, true})
      for (bool net : {true, false})
        for (bool timed : {false, true})
          for (Stamp how : {Stamp::None, Stamp::Stamped, Stamp::WithDestinations})
            for (Shape const& s : theShapes) {
              Switches on(big, channel, net);
              std::string const id = idOf(big, channel, net, timed, how, s);
              SCOPED_TRACE(id);
              Values const v(s), another(s, 1);
              if (!big && s.lengths.size() == 1 && s.lengths[0] > 0xFFFF) {
                EXPECT_ANY_THROW(build(writer, v, s, timed));
                continue;
              }
              enum Round { AfterAnother, Kept, WhileOut, AfterDelete };
              for (Round round : {AfterAnother, Kept, WhileOut, AfterDelete}) {
                SCOPED_TRACE(static_cast<int>(round));
                DtUpdateMsg* out = nullptr;
                if (round == AfterAnother) writer.done(build(writer, other, theShapes[6], timed));
                // The kept layout holding other bytes of the same shape, all of which are rewritten.
                if (round == Kept) {
                  writer.done(build(writer, other, theShapes[6], timed));
                  writer.done(build(writer, another, s, timed));
                }
                if (round == WhileOut) out = build(writer, v, s, timed);
                if (round == AfterDelete) delete build(writer, v, s, timed);
                DtUpdateMsg* m = build(writer, v, s, timed);
                ASSERT_TRUE(m);
                stamp(*m, how);
                std::uint64_t const sum = fnv1a(m->bytes(), static_cast<std::size_t>(m->length()));
                int const length = m->length();
                EXPECT_EQ(m->objHandle(), 0x11223344u);
                EXPECT_EQ(m->classHandle(), 0x0506u);
                EXPECT_EQ(m->numAttrs(), s.lengths.size());
                EXPECT_EQ(m->hasTime(), timed);
                EXPECT_EQ(m->transportType(), 0u);
                writer.done(m);
                if (out) writer.done(out);
                if (print) {
                  if (round == AfterAnother)
                    std::printf("    {\"%s\", %d, 0x%016llxull},\n", id.c_str(), length,
                                static_cast<unsigned long long>(sum));
                  continue;
                }
                ASSERT_LT(next, sizeof theGolden / sizeof theGolden[0]);
                Golden const& g = theGolden[next];
                EXPECT_EQ(id, g.id);
                EXPECT_EQ(length, g.length);
                EXPECT_EQ(sum, g.sum);
                ++checked;
              }
              ++next;
            }
  QORRti::DtMsgBufferPool::setEnabled(was);
  if (!print) {
    EXPECT_EQ(next, sizeof theGolden / sizeof theGolden[0]);
    EXPECT_GT(checked, 0u);
  }
}

// A kept message someone still holds when the writer goes (a throttle that took it over) stays whole until it is
// deleted, and is freed then; a pooled message made while the kept one is out is the caller's.
TEST(UpdateWriterGolden, AMessageStillOutLivesItsWriter) {
  Values const v(theShapes[2]);
  DtUpdateMsg* held = nullptr;
  DtUpdateMsg* pooled = nullptr;
  {
    DtUpdateWriter writer;
    held = build(writer, v, theShapes[2], false);
    EXPECT_TRUE(writer.kept(held));
    pooled = build(writer, v, theShapes[2], false);
    EXPECT_FALSE(writer.kept(pooled));
    EXPECT_EQ(std::string(held->bytes(), held->length()), std::string(pooled->bytes(), pooled->length()));
    writer.done(pooled);
  }
  EXPECT_EQ(held->objHandle(), 0x11223344u);
  EXPECT_EQ(held->numAttrs(), 1u);
  delete held;  // the sanitizers see a use after free or a leak here
}
