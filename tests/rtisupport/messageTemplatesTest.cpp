// The one factory and callback manager templates that the RTI messages and the assistant messages share.

#include <QOR/rtisupport/messageCallbackMgr.h>
#include <QOR/rtisupport/messageFactory.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A header whose kind lies at its third byte, as no real header has it: the factory must ask the header.
struct OddHeader {
  unsigned char pad[2];
  unsigned char kindByte;
};
unsigned char DtHeaderMsgKind(OddHeader const& header) { return header.kindByte; }

struct Note {
  explicit Note(unsigned kind) : myKind(kind) {}
  unsigned msgKind() const { return myKind; }
  static char const* kindToString(unsigned) { return "NoteKind"; }
  unsigned myKind;
};

using Mgr = DtMessageCallbackManager<Note, unsigned>;

struct Seen {
  Mgr* mgr = nullptr;
  std::vector<std::string> calls;
  int adds = 0;
};

void plain(Note const&, void* d) { static_cast<Seen*>(d)->calls.push_back("plain"); }
void late(Note const&, void* d) { static_cast<Seen*>(d)->calls.push_back("late"); }
void wild(Note const&, void* d) { static_cast<Seen*>(d)->calls.push_back("wild"); }
// Registers another handler of its own kind once, while the kind's list is being walked.
void adder(Note const& n, void* d) {
  auto* s = static_cast<Seen*>(d);
  s->calls.push_back("adder");
  if (s->adds++ == 0) s->mgr->addMsgCallback(n.msgKind(), &late, d);
}
void dropsItself(Note const& n, void* d) {
  auto* s = static_cast<Seen*>(d);
  s->calls.push_back("drops");
  s->mgr->removeMsgCallback(n.msgKind(), &dropsItself, d);
}

struct Owner {
  std::unique_ptr<Mgr> mgr;
  std::vector<std::string> calls;
};
// Destroys the manager that dispatches to it, from inside a second dispatch of the same manager.
void destroyer(Note const&, void* d) {
  auto* o = static_cast<Owner*>(d);
  o->calls.push_back("destroyer");
  o->mgr.reset();
}
void nested(Note const&, void* d) {
  auto* o = static_cast<Owner*>(d);
  o->calls.push_back("nested");
  o->mgr->processMsg(Note(4));
}
void after(Note const&, void* d) { static_cast<Owner*>(d)->calls.push_back("after"); }

Note* makeSeven(QORRti::DtBufferPlaceHolder*) { return new Note(7); }
Note* readSeven(OddHeader const*, QORRti::DtBufferPlaceHolder*) { return new Note(7); }
Note* readNine(OddHeader const*, QORRti::DtBufferPlaceHolder*) { return new Note(9); }

}  // namespace

// A pair registered for the kind being dispatched, by a handler of that kind, is reached in the same dispatch;
// a handler that removes itself is not called again, and the rest of the list still is.
TEST(MessageCallbackManager, PairsAddedDuringDispatchAreReachedInIt) {
  Mgr mgr;
  Seen s;
  s.mgr = &mgr;
  mgr.addMsgCallback(3, &dropsItself, &s);
  mgr.addMsgCallback(3, &adder, &s);
  mgr.addMsgCallback(3, &plain, &s);
  mgr.addWildcardMsgCallback(&wild, &s);
  Mgr const& dispatcher = mgr;
  dispatcher.processMsg(Note(3));
  EXPECT_EQ(s.calls, (std::vector<std::string>{"drops", "adder", "plain", "late", "wild"}));
  s.calls.clear();
  dispatcher.processMsg(Note(3));
  EXPECT_EQ(s.calls, (std::vector<std::string>{"adder", "plain", "late", "wild"}));
  s.calls.clear();
  dispatcher.processMsg(Note(5));
  EXPECT_EQ(s.calls, (std::vector<std::string>{"wild"}));
}

// A handler that destroys the manager ends every dispatch under way without a touch of the freed manager: no
// later handler is called, in the inner dispatch or the outer one.
TEST(MessageCallbackManager, AHandlerMayDestroyTheManager) {
  Owner o;
  o.mgr.reset(new Mgr);
  o.mgr->addMsgCallback(3, &nested, &o);
  o.mgr->addMsgCallback(3, &after, &o);
  o.mgr->addMsgCallback(4, &destroyer, &o);
  o.mgr->addMsgCallback(4, &after, &o);
  o.mgr->addWildcardMsgCallback(&after, &o);
  o.mgr->processMsg(Note(3));
  EXPECT_EQ(o.mgr, nullptr);
  EXPECT_EQ(o.calls, (std::vector<std::string>{"nested", "destroyer"}));
}

// The receive side reads the kind where the header type keeps it; a stored null creator is a kind without one,
// and replacing a creator returns the one before.
TEST(MessageFactory, ReceivedKindIsTheHeadersOwn) {
  DtMessageFactory<Note, unsigned, OddHeader> f;
  EXPECT_EQ(f.addRecvCreator(7, &readSeven), nullptr);
  EXPECT_EQ(f.addRecvCreator(7, &readNine), &readSeven);
  EXPECT_EQ(f.addSendCreator(7, &makeSeven), nullptr);
  OddHeader h{{7, 7}, 2};
  EXPECT_EQ(std::unique_ptr<Note>(f.create(&h, nullptr)), nullptr) << "kind 2 has no creator";
  h.kindByte = 7;
  std::unique_ptr<Note> got(f.create(&h, nullptr));
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->msgKind(), 9u);
  EXPECT_EQ(std::unique_ptr<Note>(f.create(static_cast<OddHeader const*>(nullptr), nullptr)), nullptr);
  EXPECT_NE(std::unique_ptr<Note>(f.create(7u, nullptr)), nullptr);
  EXPECT_EQ(f.addSendCreator(7, nullptr), &makeSeven);
  EXPECT_EQ(std::unique_ptr<Note>(f.create(7u, nullptr)), nullptr);
  DtMessageFactory<Note, unsigned, OddHeader> copy(f);
  EXPECT_TRUE(copy.hasRecvCreator(7));
}
