// FOM reports too large for one message: the builders' parts, read back as received frames and put together by an
// assembly, give every list of the report back whole and in order; a report that one message carries gives no
// parts (it goes as before); parts out of order, of another report, or holding unsound messages are refused and
// the report with them.
#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantFomReportParts.h>
#include <QOR/assistant/assistantNetStatsAttrParamStringUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsFomAttrParamUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsFomTreeUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsStringUpdateMsg.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace DtAssistantFomReportParts;
using Step = Assembly::Step;

// A length of 0 gives empty names. Otherwise each name carries its index, so an exchanged or lost
// name shows in a comparison, and is padded with x up to the length but never cut. With prefix "a"
// and length 5, index 0 gives "a0xxx" and index 69999 gives "a69999", which has six characters.
Names namesOf(std::size_t n, std::size_t length, char const* prefix) {
  Names out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::string name = length ? prefix + std::to_string(i) : std::string();
    if (length) name.resize(std::max(length, name.size()), 'x');
    out.emplace_back(name.c_str());
  }
  return out;
}
// Consecutive values make every handle unique, so a list that comes back with a gap, a repetition
// or two parts exchanged does not compare equal.
Handles handlesOf(std::size_t n, unsigned int from) {
  Handles out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = from + static_cast<unsigned int>(i);
  return out;
}

// A part as an assistant receives it: its bytes read as a frame through the default factory.
std::unique_ptr<DtAssistantNetStatsFomPartMsg> received(DtAssistantNetStatsFomPartMsg const& part) {
  static DtAssistantDfltMsgFactory const factory;
  // Reading needs a buffer that can be written to, so the part's bytes are copied. The result is
  // cloned while this buffer still exists, because the buffer ends with the function.
  std::vector<char> bytes(reinterpret_cast<char const*>(part.netRep()),
                          reinterpret_cast<char const*>(part.netRep()) + part.length());
  int status = -1;
  std::unique_ptr<DtAssistantMsg> placed(
      DtAssistantReadFrame(bytes.data(), static_cast<long>(bytes.size()), factory, status, "test"));
  // A frame that cannot be read and a message of another kind both end as a null pointer here, so
  // callers have to check the result before using it.
  auto const* p = dynamic_cast<DtAssistantNetStatsFomPartMsg const*>(placed.get());
  return std::unique_ptr<DtAssistantNetStatsFomPartMsg>(
      p ? static_cast<DtAssistantNetStatsFomPartMsg*>(p->clone(true)) : nullptr);
}

// Every part received and added in order: all but the last leave the report pending.
void assemble(Assembly& assembly, Parts const& parts) {
  // A failed ASSERT leaves only this helper, not the test that called it. The caller then goes on
  // to compare lists that are incomplete, so the first failure reported is the one to look at.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    auto const part = received(*parts[i]);
    ASSERT_TRUE(part) << "part " << i << " is not a sound received message";
    EXPECT_LE(parts[i]->length(), 0xFFFF + 26) << "part " << i;
    EXPECT_EQ(part->getPartIndex(), i);
    EXPECT_EQ(part->getPartCount(), parts.size());
    QORRti::DtString why;
    Step const step = assembly.add(*part, why);
    // Only the last index may complete the report. With three parts, indices 0 and 1 must give
    // Pending and index 2 Complete.
    ASSERT_EQ(step, i + 1 == parts.size() ? Assembly::Complete : Assembly::Pending) << "part " << i << ": " << why;
  }
}

// The result holds the assembly's own pointers and copies no message, so the assembly has to
// outlive it. A frame of another type is reported as a failure and left out, which keeps null
// pointers away from the callers.
template <class Msg>
std::vector<Msg const*> framesAs(Assembly const& assembly) {
  std::vector<Msg const*> out;
  for (DtAssistantMsg const* f : assembly.frames()) {
    auto const* m = dynamic_cast<Msg const*>(f);
    EXPECT_TRUE(m) << "a frame of kind " << f->msgKind();
    if (m) out.push_back(m);
  }
  return out;
}

struct TreeCase {
  char const* what;
  std::size_t objects;
  std::size_t nameLength;
  std::size_t interactions;
  bool inParts;
};

TEST(FomReportParts, ATreeTooLargeForOneMessageComesBackWholeFromItsParts) {
  // The sizes sit on either side of two limits, the 16-bit element count and the bytes of names,
  // where each name takes one byte more than its length. Thus 65535 empty names take 65535 bytes
  // and still fit, and 65536 exceed the count. The 3000 names of 30 characters stay far below the
  // count but take 3000 * 31 = 93000 bytes.
  TreeCase const cases[] = {
      {"a small tree fits one message", 3, 8, 2, false},
      {"65535 classes whose names take 65535 bytes fit one message", 65535, 0, 1, false},
      {"one class more than a count holds", 65536, 0, 1, true},
      {"names of more than 64 KiB in one tree", 3000, 30, 0, true},
      {"both trees beyond both limits", 70000, 7, 70000, true},
  };
  for (TreeCase const& c : cases) {
    SCOPED_TRACE(c.what);
    // The round brackets matter: op(c.objects, 1) is a list of that many ones, while curly
    // brackets would make a list of two handles.
    Handles const oh = handlesOf(c.objects, 1), op(c.objects, 1), ih = handlesOf(c.interactions, 1),
                  ip(c.interactions, 1);
    Names const on = namesOf(c.objects, c.nameLength, "Obj"), in = namesOf(c.interactions, c.nameLength, "Int");
    Parts const parts = tree(oh, op, on, ih, ip, in);
    EXPECT_EQ(!parts.empty(), c.inParts);
    // No parts is the expected answer for a report that fits one message, so there is nothing to
    // put together in those cases.
    if (parts.empty()) continue;
    Assembly assembly;
    assemble(assembly, parts);
    Handles goh, gop, gih, gip;
    Names gon, gin;
    // The same lists are passed for every frame. The getters add to what is already there, and so
    // the frames, taken in order, build up the complete lists.
    for (auto const* m : framesAs<DtAssistantNetStatsFomTreeUpdateMsg>(assembly)) {
      m->getObjectHandles(goh);
      m->getObjectParentHandles(gop);
      m->getObjectNames(gon);
      m->getInteractionHandles(gih);
      m->getInteractionParentHandles(gip);
      m->getInteractionNames(gin);
    }
    EXPECT_TRUE(goh == oh && gop == op && gon == on) << "object tree";
    EXPECT_TRUE(gih == ih && gip == ip && gin == in) << "interaction tree";
  }
}

TEST(FomReportParts, NamesAndStateOfMoreThan65535AttributesComeBackWhole) {
  std::size_t const n = 70000, classes = 700;
  Handles const perElement = handlesOf(n, 10), elements = handlesOf(n, 100000), parents(classes, 1);
  Handles total;
  // Each class adds two handles, {1, 1}, {1, 2} and so on up to {1, 700}, which makes 1400 entries
  // against 700 parents. The lists of one report thus differ in length, and each has to be divided
  // on its own.
  for (unsigned int c = 0; c < classes; ++c) total.insert(total.end(), {1u, c + 1});
  Names const names = namesOf(n, 5, "a");
  // The namespace has to be written out because the local variable names hides the function of
  // that name.
  Parts const nameParts =
      DtAssistantFomReportParts::names(AssistantInteractionClassHandle, AssistantParameterHandle,
                                       AssistantInteractionClassHandle, perElement, elements, names, parents, total);
  ASSERT_FALSE(nameParts.empty());
  Assembly a;
  assemble(a, nameParts);
  Handles gPer, gElem, gParents, gTotal;
  Names gNames;
  for (auto const* m : framesAs<DtAssistantNetStatsAttrParamStringUpdateMsg>(a)) {
    // The handle types describe the whole report, so each frame must repeat them and not just the
    // first.
    EXPECT_EQ(m->getObjInterHandleType(), AssistantInteractionClassHandle);
    EXPECT_EQ(m->getAttrParamHandleType(), AssistantParameterHandle);
    m->getObjInterHandles(gPer);
    m->getAttrParamHandles(gElem);
    m->getNames(gNames);
    m->getParentHandles(gParents);
    m->getTotalObjInterHandles(gTotal);
  }
  EXPECT_TRUE(gPer == perElement && gElem == elements && gNames == names && gParents == parents && gTotal == total);

  Flags published(n), subscribed(n), classPublished(classes), classSubscribed(classes);
  std::vector<QORRti::DtTransportType> transports(n, QORRti::DtReliable);
  std::vector<QORRti::DtOrderType> orders(n, QORRti::DtTimeStamp);
  // Each list gets its own pattern so that two of them exchanged would show: published is set at
  // 0, 3, 6, subscribed at 1, 4, 7 and the orders change at 2, 5, 8. The remainder keeps the
  // shifted index in range at the end, where i = 69999 sets subscribed[0] and orders[1].
  for (std::size_t i = 0; i < n; i += 3) {
    published[i] = true;
    subscribed[(i + 1) % n] = true;
    transports[i] = QORRti::DtBestEffort;
    orders[(i + 2) % n] = QORRti::DtReceive;
  }
  // A single flag in each class list, at different places and one of them in the last element,
  // shows both an exchange of the two lists and a lost end.
  classPublished[5] = classSubscribed[699] = true;
  Handles const classHandles = handlesOf(classes, 1);
  Parts const stateParts = state(AssistantAttributeHandle, true, perElement, elements, published, subscribed,
                                 transports, orders, classPublished, classSubscribed, classHandles);
  ASSERT_FALSE(stateParts.empty());
  Assembly s;
  assemble(s, stateParts);
  Handles sPer, sElem, sClasses;
  Flags sPub, sSub, sClassPub, sClassSub;
  std::vector<QORRti::DtTransportType> sTransports;
  std::vector<QORRti::DtOrderType> sOrders;
  for (auto const* m : framesAs<DtAssistantNetStatsFomAttrParamUpdateMsg>(s)) {
    // The flag passed to the builder belongs to the whole report and must arrive in every frame.
    EXPECT_TRUE(m->getIsInit());
    m->getObjInterHandles(sPer);
    m->getAttrParamHandles(sElem);
    m->getObjInterPubSubHandles(sClasses);
    m->getPublishes(sPub);
    m->getSubscribes(sSub);
    m->getTransports(sTransports);
    m->getOrders(sOrders);
    m->getObjInterPublishes(sClassPub);
    m->getObjInterSubscribes(sClassSub);
  }
  EXPECT_TRUE(sPer == perElement && sElem == elements && sClasses == classHandles);
  EXPECT_TRUE(sPub == published && sSub == subscribed && sClassPub == classPublished && sClassSub == classSubscribed);
  EXPECT_TRUE(sTransports == transports && sOrders == orders);
}

TEST(FomReportParts, WhatPartsCannotCarryIsRefusedWithItsReason) {
  // A name that one message carries goes as before; one longer than a part can hold, in a report that needs
  // parts, is refused.
  Handles const two{1, 2}, parents{1, 1};
  auto text = [](std::size_t n, char c) { return QORRti::DtString(std::string(n, c).c_str()); };
  // With a terminator each, names of theFrameBudget - 1 characters and of one character take
  // theFrameBudget + 2 bytes. That is more than a part may hold but still fits a single message,
  // so no parts are made.
  EXPECT_TRUE(tree(two, parents, {text(theFrameBudget - 1, 'n'), text(1, 'm')}, {}, {}, {}).empty())
      << "65482 bytes of names: one message";
  // The second name of 100 characters pushes the total past what one message carries and forces
  // the report into parts, while the first name still just fits a part with its terminator.
  Names const inParts{text(theFrameBudget - 1, 'n'), text(100, 'm')};
  Names longest = inParts;
  // One more character, and the name with its terminator exceeds the budget by a byte. A name is
  // not divided between parts, so the builder throws for the whole report and returns none of it.
  longest[0] = text(theFrameBudget, 'n');
  EXPECT_GE(tree(two, parents, inParts, {}, {}, {}).size(), 2u) << "the longest name a part holds";
  EXPECT_THROW(tree(two, parents, longest, {}, {}, {}), QORRti::DtException);
}

// How a part is changed on its way.
enum class Change { None, NotAFomReport, NoParts, IndexAtCount, TooManyParts, FrameSizeLies, FrameOfAnotherKind,
                    OtherHandleType };

// The index selects from the parts as built, so a sequence can skip, repeat or exchange parts
// without building another report.
struct Arrival {
  std::size_t part;
  Change change;
};

// The expected step is that of the final arrival. For a refused sequence that is also the arrival
// with the fault, so it has to be listed last.
struct SequenceCase {
  char const* what;
  std::vector<Arrival> arrivals;
  Step last;
};

// The change is made to a received copy, which leaves the original parts intact for the cases that
// follow.
std::unique_ptr<DtAssistantNetStatsFomPartMsg> changed(DtAssistantNetStatsFomPartMsg const& original, Change c) {
  std::unique_ptr<DtAssistantNetStatsFomPartMsg> p = received(original);
  std::vector<unsigned char> frame;
  switch (c) {
    case Change::None:
      break;
    case Change::NotAFomReport:
      p->setReportKind(DtAssistantNetStatsStringUpdateMsgKind);
      break;
    case Change::NoParts:
      // The index is set to 0 as well, so that the part is an otherwise ordinary first one with a
      // count of none.
      p->setPartCount(0);
      p->setPartIndex(0);
      break;
    case Change::IndexAtCount:
      // Indices run from 0 to the count less one, so the count itself is the first value out of
      // range.
      p->setPartIndex(p->getPartCount());
      break;
    case Change::TooManyParts:
      p->setPartCount(static_cast<unsigned short>(theMaxParts + 1));
      break;
    case Change::FrameSizeLies:
      p->getFrame(frame);
      // One step is enough to make the size disagree with the bytes present. The cast lets 255
      // wrap to 0, which still differs from the original.
      frame[3] = static_cast<unsigned char>(frame[3] + 1);
      p->setFrame(frame, DtResizeArray);
      break;
    case Change::FrameOfAnotherKind: {
      DtAssistantNetStatsStringUpdateMsg other;
      // The other message is complete and sound in itself, so its kind is the only ground for
      // refusing it.
      other.setHandles(std::vector<unsigned int>{1}, DtResizeArray);
      auto const* b = reinterpret_cast<unsigned char const*>(other.netRep());
      p->setFrame(std::vector<unsigned char>(b, b + other.length()), DtResizeArray);
      break;
    }
    case Change::OtherHandleType:
      // Applied to a first part, this is a type that no tree report has. Applied to a later one,
      // it also contradicts the report already begun.
      p->setHandleType(AssistantInteractionClassHandle);
      break;
  }
  return p;
}

TEST(FomReportParts, PartsOutOfOrderOrOfAnotherReportRefuseTheReport) {
  Handles const handles = handlesOf(70000, 1), parents(70000, 1);
  Names const names = namesOf(70000, 6, "C");
  Parts const parts = tree(handles, parents, names, {1}, {1}, {QORRti::DtString("HLAinteractionRoot")});
  // With four parts or more, part 2 is not the last one, so the case with a missing part and the
  // case that begins with the last part test different things.
  ASSERT_GE(parts.size(), 4u);
  std::size_t const last = parts.size() - 1;
  std::vector<Arrival> inOrder;
  for (std::size_t i = 0; i <= last; ++i) inOrder.push_back({i, Change::None});
  // Two parts of an unfinished report come before the complete sequence. The second part 0 has to
  // discard them, or the frame count at the end would be two too high.
  std::vector<Arrival> begunAgain{{0, Change::None}, {1, Change::None}};
  begunAgain.insert(begunAgain.end(), inOrder.begin(), inOrder.end());

  SequenceCase const cases[] = {
      {"every part in order", inOrder, Assembly::Complete},
      {"a part 0 begins the report afresh", begunAgain, Assembly::Complete},
      {"a part missing", {{0, Change::None}, {2, Change::None}}, Assembly::Refused},
      {"a part twice", {{0, Change::None}, {1, Change::None}, {1, Change::None}}, Assembly::Refused},
      {"a later part with none begun", {{1, Change::None}}, Assembly::Refused},
      {"the last part before the others", {{last, Change::None}}, Assembly::Refused},
      {"a report of a kind that is not a FOM report", {{0, Change::NotAFomReport}}, Assembly::Refused},
      {"a report of no parts", {{0, Change::NoParts}}, Assembly::Refused},
      {"an index at the part count", {{0, Change::None}, {1, Change::IndexAtCount}}, Assembly::Refused},
      {"more parts than a report may have", {{0, Change::TooManyParts}}, Assembly::Refused},
      {"a message whose size field lies", {{0, Change::None}, {1, Change::FrameSizeLies}}, Assembly::Refused},
      {"a message of another kind", {{0, Change::FrameOfAnotherKind}}, Assembly::Refused},
      {"a part of another report mid-way", {{0, Change::None}, {1, Change::OtherHandleType}}, Assembly::Refused},
      {"a handle type no tree has", {{0, Change::OtherHandleType}}, Assembly::Refused},
  };
  for (SequenceCase const& c : cases) {
    SCOPED_TRACE(c.what);
    Assembly assembly;
    Step step = Assembly::Pending;
    // Declared outside the loop because its value is needed afterwards: a refusal leaves it at the
    // refused arrival. For a part sent twice that is index 2 of three arrivals, so at + 1 equals
    // 3. Without a refusal it would equal the number of arrivals, and the check would fail.
    std::size_t at = 0;
    for (; at < c.arrivals.size(); ++at) {
      std::unique_ptr<DtAssistantNetStatsFomPartMsg> const part =
          changed(*parts[c.arrivals[at].part], c.arrivals[at].change);
      ASSERT_TRUE(part);
      QORRti::DtString why;
      step = assembly.add(*part, why);
      if (step == Assembly::Refused) {
        // Each refusal must come with a reason, whichever check caused it.
        EXPECT_FALSE(why.isEmpty());
        break;
      }
    }
    EXPECT_EQ(step, c.last);
    if (c.last == Assembly::Refused) {
      EXPECT_EQ(at + 1, c.arrivals.size()) << "refused at the part that is wrong, not before";
      // The sound parts accepted before the fault have to go as well, so that no half report can
      // be read from the assembly.
      EXPECT_TRUE(assembly.empty()) << "nothing of the refused report is kept";
    } else {
      // Each part contributes one frame, also when the report was begun a second time.
      EXPECT_EQ(assembly.frames().size(), parts.size());
    }
  }
}

}  // namespace
