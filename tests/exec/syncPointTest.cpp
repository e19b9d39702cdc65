/*
 * Drives synchronization points by sending requests as individual federates and comparing what the
 * executive sends back. The fixture translates handles into federate indexes, so expectations do
 * not depend on the handles assigned at joining. Answers gather in the stash, which seen() and
 * reports() both empty, so a bare seen() call discards answers a test does not check. The last
 * test uses queries instead and compares the report values byte by byte.
 */
#include <string>
#include <vector>

#include "fedHandleSet.h"
#include "hubFederation.h"
#include "msgValueBlock.h"
#include "valueMsgs.h"

using namespace hubfed;

namespace {

// A synchronization point message as the federation receives it; federates by index (-1: not a federate).
struct Seen {
  // Requests use 0 to register, 1 for achieved and 2 for achieved unsuccessfully. The executive
  // answers with 5 for a registration that succeeded and 6 for one that failed, and sends 4 to
  // announce a point and 3 when it is synchronized.
  unsigned kind;
  int federate;
  // Zero except in a failed registration: 1 when the label is taken, 2 when a named member has not
  // joined.
  unsigned status;
  std::string label;
  std::string tag;
  std::vector<int> federates;
  std::vector<int> unsuccessful;
  bool operator==(Seen const& o) const {
    return kind == o.kind && federate == o.federate && status == o.status && label == o.label && tag == o.tag &&
           federates == o.federates && unsuccessful == o.unsuccessful;
  }
};

std::ostream& operator<<(std::ostream& out, Seen const& s) {
  out << "(" << s.kind << " fed " << s.federate << " status " << s.status << " \"" << s.label << "\" tag \"" << s.tag
      << "\" {";
  for (int f : s.federates) out << f << " ";
  out << "} failed {";
  for (int f : s.unsuccessful) out << f << " ";
  return out << "})";
}

// Tests name federates by their index in feds: A is 0, B is 1, C is 2, and a later joiner D is 3.
class SyncPoints : public HubFederation {
 protected:
  // A federate's request; by default for itself, with no tag and no federate set.
  void request(int fed, unsigned kind, std::string const& label, std::vector<int> const& federates = {},
               std::string const& tag = "", int forFederate = -2) {
    DtSyncPointMsg msg;
    msg.setSyncMsgKind(kind);
    // The default is -2 because -1 already means a handle that is not joined. The message still
    // leaves through feds[fed], so another index here makes one federate speak in the name of a
    // different one.
    msg.setFederateId(forFederate == -2 ? feds[fed].handle : handleOf(forFederate));
    msg.setSyncPointStatus(0);
    msg.setSyncPointName(label.c_str());
    if (!tag.empty()) msg.setTag(rti1516e::VariableLengthData(tag.data(), tag.size()));
    DtFederateHandleSet handles;
    for (int f : federates) handles.add(handleOf(f) & 0xFFFFu);
    // Set even when no federate is named: an empty set in a registration makes a point for the
    // whole federation, as the tests with P show.
    msg.setFederates(&handles);
    send(feds[fed], msg);
    settle(fed);
  }

  // An index below zero gives 99, which the tests use as the handle of a federate that has not
  // joined.
  unsigned long handleOf(int fed) const { return fed < 0 ? 99 : feds[static_cast<std::size_t>(fed)].handle; }

  int fedOf(unsigned long handle) const {
    for (std::size_t i = 0; i < feds.size(); ++i)
      if (feds[i].handle == handle) return static_cast<int>(i);
    return -1;
  }

  std::vector<int> fedsOf(std::vector<unsigned int> const& handles) const {
    std::vector<int> out;
    for (unsigned int h : handles) out.push_back(fedOf(h));
    return out;
  }

  // The synchronization point messages the executive sent since the last look.
  std::vector<Seen> seen() {
    std::vector<Seen> out;
    for (auto& m : stash) {
      // The federates' own requests pass the hub too; the executive's messages name no sender.
      if (m->msgKind() != DtSyncPointMsgKind || m->federateHandle() != 0) continue;
      // The cast relies on the kind check above, which lets no other message class through.
      auto const& p = static_cast<DtSyncPointMsg const&>(*m);
      std::vector<unsigned int> federates, unsuccessful;
      p.federateNumbers(federates);
      p.unsuccessfulFederateNumbers(unsuccessful);
      rti1516e::VariableLengthData const& tag = p.tag();
      // A federate id of 0 addresses no single federate and becomes -1, as in announcements.
      // fedOf() also gives -1 for a handle it does not find, so the two look alike in an
      // expectation.
      out.push_back({static_cast<unsigned int>(p.syncMsgKind()), p.federateId() == 0 ? -1 : fedOf(p.federateId()),
                     static_cast<unsigned int>(p.syncPointStatus()), p.syncPointName().string(),
                     std::string(static_cast<char const*>(tag.data()), tag.size()), fedsOf(federates),
                     fedsOf(unsuccessful)});
    }
    // Drops the messages skipped above as well, including any query reports; call reports() first
    // if those are wanted.
    stash.clear();
    return out;
  }

  std::vector<std::unique_ptr<DtInteractionRoMsg>> reports() {
    std::vector<std::unique_ptr<DtInteractionRoMsg>> out;
    for (auto& m : stash)
      // Receive-order interactions travel in their plain or their region form (kind 0 or 23).
      if (m->federateHandle() == 0 &&
          (m->msgKind() == DtInteractionRoMsgKind || m->msgKind() == DtDdmInteractionRoMsgKind))
        out.emplace_back(static_cast<DtInteractionRoMsg*>(m.release()));
    // release() has left null pointers in the stash, which the next loop over it would
    // dereference, so it must be emptied here.
    stash.clear();
    return out;
  }

  // Kind 0 asks for the list of labels, kind 1 for the status of the points. The report comes back
  // as interaction 7 with its values under handles 11 and 12.
  void query(int fed, unsigned kind) {
    DtSyncPointQueryMsg msg;
    msg.set(kind, 7, 11, 12);
    send(feds[fed], msg);
    settle(fed);
  }
};

// The length comes from the vector, so zero bytes inside a value take part in the comparison.
std::string bytes(std::vector<unsigned char> const& b) { return std::string(b.begin(), b.end()); }

std::vector<unsigned char> be32(unsigned v) {
  return {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
          static_cast<unsigned char>(v)};
}

// An HLAunicodeString of an ASCII text.
std::vector<unsigned char> unicode(std::string const& text) {
  // The count is in characters, not bytes: "P" becomes 00 00 00 01 00 50.
  std::vector<unsigned char> out = be32(static_cast<unsigned>(text.size()));
  for (char c : text) {
    out.push_back(0);
    out.push_back(static_cast<unsigned char>(c));
  }
  return out;
}

}  // namespace

TEST_F(SyncPoints, RegistrationIsAnsweredThenAnnounced) {
  struct Step {
    char const* what;
    int fed;
    std::string label;
    std::vector<int> federates;
    std::string tag;
    std::vector<Seen> expected;
  } const steps[] = {
      {"A registers P with a tag: success to the federation, then the announcement",
       0,
       "P",
       {},
       "tag",
       {{5, 0, 0, "P", "", {}, {}}, {4, -1, 0, "P", "tag", {}, {}}}},
      {"B registers P again: label not unique", 1, "P", {}, "", {{6, 1, 1, "P", "", {}, {}}}},
      {"C names a federate that has not joined: member not joined, no announcement",
       2,
       "Q",
       {0, -1},
       "",
       {{6, 2, 2, "Q", "", {}, {}}}},
      {"C registers S for A and B: announced with its set",
       2,
       "S",
       {0, 1},
       "",
       {{5, 2, 0, "S", "", {}, {}}, {4, -1, 0, "S", "", {0, 1}, {}}}},
  };
  // The steps share one federation and their order matters: B is refused P only because A
  // registered it in the step before.
  for (auto const& s : steps) {
    request(s.fed, 0, s.label, s.federates, s.tag);
    EXPECT_EQ(seen(), s.expected) << s.what;
  }
}

TEST_F(SyncPoints, SynchronizedCarriesTheUnsuccessfulAndRetiresThePoint) {
  request(0, 0, "P");
  seen();
  request(0, 1, "P");
  request(1, 2, "P");
  EXPECT_EQ(seen(), std::vector<Seen>{}) << "C has not achieved";
  request(2, 1, "P");
  // B reported kind 2, which counts as reaching the point but puts index 1 in the list of
  // unsuccessful federates.
  EXPECT_EQ(seen(), (std::vector<Seen>{{3, -1, 0, "P", "", {}, {1}}}));
  request(1, 0, "P");
  EXPECT_EQ(seen().size(), 2u) << "the label is free again";
}

TEST_F(SyncPoints, PointForAFederateSetWaitsForItsMembersOnly) {
  request(0, 0, "S", {0, 1});
  seen();
  myWarnings->clear();
  // C is outside the set {A, B}, so its report must neither count nor pass silently.
  request(2, 1, "S");
  EXPECT_EQ(seen(), std::vector<Seen>{});
  EXPECT_TRUE(myWarnings->contains("SyncPoint S not found.\n")) << myWarnings->text();
  request(0, 1, "S");
  request(1, 1, "S");
  EXPECT_EQ(seen(), (std::vector<Seen>{{3, -1, 0, "S", "", {0, 1}, {}}}));
}

TEST_F(SyncPoints, JoinerIsToldOfOpenPointsAndAwaited) {
  request(0, 0, "P", {}, "t");
  request(0, 0, "S", {0});
  seen();
  // D joins while P and S are open. P has no set, so D is told of it, tag included, and must
  // achieve it too; S is for A alone.
  feds.push_back(join("D"));
  settle(3);
  EXPECT_EQ(seen(), (std::vector<Seen>{{4, -1, 0, "P", "t", {}, {}}})) << "no announcement of a point D is not in";
  for (int f : {0, 1, 2}) request(f, 1, "P");
  EXPECT_EQ(seen(), std::vector<Seen>{}) << "D has not achieved";
  request(3, 1, "P");
  EXPECT_EQ(seen(), (std::vector<Seen>{{3, -1, 0, "P", "", {}, {}}}));
}

TEST_F(SyncPoints, ResigningFederateIsNoLongerAwaited) {
  request(0, 0, "P");
  request(0, 1, "P");
  request(1, 2, "P");
  seen();
  // C was the only federate still awaited. Its resignation alone must complete the point, and C is
  // not listed among the unsuccessful.
  resign(2, 0);
  EXPECT_EQ(seen(), (std::vector<Seen>{{3, -1, 0, "P", "", {}, {1}}}));
}

TEST_F(SyncPoints, AFederateActsForItselfOnly) {
  request(0, 0, "P");
  seen();
  myWarnings->clear();
  request(1, 1, "P", {}, "", 0);  // B reports A's achievement
  EXPECT_FALSE(myWarnings->contains("dropped a")) << "dropped without a word: " << myWarnings->text();
  request(1, 0, "Q", {}, "", 2);  // B registers in C's name
  // With B and C done, P would synchronize here if B's report in A's name had counted; an accepted
  // Q would show as an answer too.
  request(1, 1, "P");
  request(2, 1, "P");
  EXPECT_EQ(seen(), std::vector<Seen>{}) << "nothing answered, A still awaited";
  request(0, 1, "P");
  EXPECT_EQ(seen(), (std::vector<Seen>{{3, -1, 0, "P", "", {}, {}}}));
}

TEST_F(SyncPoints, BadRequestsAreWarnedAndChangeNothing) {
  struct Case {
    char const* what;
    unsigned kind;
    char const* label;
    char const* warning;
  } const cases[] = {
      {"undefined kind", 9, "P", "Synchronization Point Message kind used is not defined.\n"},
      {"achieving a label never registered", 1, "Nope", "Received achieved message for invalid Sync Point: Nope.\n"},
  };
  for (auto const& c : cases) {
    // Cleared for each case, so that a warning found below belongs to this request.
    myWarnings->clear();
    request(0, c.kind, c.label);
    EXPECT_EQ(seen(), std::vector<Seen>{}) << c.what;
    EXPECT_TRUE(myWarnings->contains(c.warning)) << c.what << ": " << myWarnings->text();
  }
}

// Every request the executive takes is traced on the verbose stream by its kind, and a synchronization by its label.
// (The kinds only the executive sends never reach it from a federate: the hub keeps them.)
TEST_F(SyncPoints, EachRequestIsTracedByItsKind) {
  struct Case {
    char const* what;
    int fed;
    unsigned kind;
    std::vector<char const*> lines;
    bool synchronized;
  } const cases[] = {
      {"A registers P", 0, 0, {"Got a sync point register for P\n"}, false},
      {"A achieves P", 0, 1, {"Got a sync point achieved for P\n"}, false},
      {"B achieves P unsuccessfully", 1, 2, {"Got a sync point achieved for P\n"}, false},
      {"C achieves P last", 2, 1, {"Got a sync point achieved for P\n", "Federation is synchronized for P!\n"}, true},
  };
  for (auto const& c : cases) {
    std::string text;
    {
      // Captures during one request only, so a line left by an earlier case cannot satisfy this
      // one. The text is copied out before the capture ends.
      CaptureNotify verbose(QORRti::DtVerbose, 3);
      request(c.fed, c.kind, "P");
      text = verbose.text();
    }
    for (char const* line : c.lines) EXPECT_NE(text.find(line), std::string::npos) << c.what << ": " << text;
    // Checked both ways: the line must appear with C's report and must not appear while a federate
    // is still awaited.
    EXPECT_EQ(c.synchronized, text.find("Federation is synchronized") != std::string::npos) << c.what << ": " << text;
  }
  // Nothing emptied the stash in the loop, so this counts the answers to all four requests.
  EXPECT_EQ(seen().size(), 3u) << "success, announcement and synchronized";
}

TEST_F(SyncPoints, MomQueriesReportLabelsAndStatus) {
  query(0, 1);
  // The two queries differ when no point exists: status sends no report at all, while the label
  // list sends one holding a zero count.
  EXPECT_TRUE(reports().empty()) << "no point: no status report";
  query(0, 0);
  auto list = reports();
  ASSERT_EQ(list.size(), 1u);
  DtMsgValueList values;
  list[0]->getParams(values, false);
  EXPECT_EQ(list[0]->handle(), 7u);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values.getHandle(0), 11u);
  EXPECT_EQ(std::string(values.getValuePointer(0), values.getValueLength(0)), bytes(be32(0))) << "an empty list";

  request(0, 0, "P");
  request(0, 1, "P");
  stash.clear();
  query(1, 0);
  list = reports();
  ASSERT_EQ(list.size(), 1u);
  values.clear();
  list[0]->getParams(values, false);
  ASSERT_EQ(values.size(), 1u);
  // The list is a count followed by the labels, here 4 + 6 = 10 bytes.
  std::vector<unsigned char> one = be32(1), p = unicode("P");
  one.insert(one.end(), p.begin(), p.end());
  EXPECT_EQ(std::string(values.getValuePointer(0), values.getValueLength(0)), bytes(one));

  query(1, 1);
  auto status = reports();
  ASSERT_EQ(status.size(), 1u);
  values.clear();
  status[0]->getParams(values, false);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values.getHandle(0), 11u);
  EXPECT_EQ(std::string(values.getValuePointer(0), values.getValueLength(0)), bytes(unicode("P")));
  EXPECT_EQ(values.getHandle(1), 12u);
  // A has achieved: waiting for the rest (3); B and C are moving to the point (2).
  std::vector<unsigned char> tally = be32(3);
  // After the count come three 32-bit words for each federate in joining order: 4, its handle and
  // its state. With three federates the value is 4 + 3 * 12 = 40 bytes.
  for (int f : {0, 1, 2})
    for (unsigned v : {4u, static_cast<unsigned>(feds[f].handle), f == 0 ? 3u : 2u}) {
      auto w = be32(v);
      tally.insert(tally.end(), w.begin(), w.end());
    }
  EXPECT_EQ(std::string(values.getValuePointer(1), values.getValueLength(1)), bytes(tally));
}
