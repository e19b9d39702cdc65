// The FOM's class records, the interaction manager and the object manager in the LRC save file: their packet
// layouts, round trips between two federates of the same FOM, and damaged files refused with nothing changed.
#include <RTI/NullFederateAmbassador.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "connectMgr.h"
#include "fakeFederateMgr.h"
#include "fomClassMgr.h"
#include "funnelConnectionMgr.h"
#include "interactionMgr.h"
#include "objectMgr.h"
#include "objectModelTestUtil.h"
#include "parsedFomCache.h"
#include "rtiMsgs.h"
#include "rtiObject.h"
#include "saveTestUtil.h"

using omtest::setOf;
using savetest::Bytes;
using savetest::kindsOf;
using savetest::packetsOf;
using savetest::u32At;

namespace {

// One federate: its own FOM (the same modules for every federate), connection, object and interaction managers.
struct Federate {
  // Builds the managers bottom up: the connection is initialised and given its handle and
  // ambassador first, then the wired manager gets its connection, FOM and parameters, and only
  // after that are the object and interaction managers made from it. The last two assignments
  // close the circle, since the wired manager also points back at both.
  explicit Federate(QorTest::TempDir const& dir, unsigned long handle) {
    rid = omtest::standaloneRid(dir);
    {
      // Holds back warnings raised while the modules are merged; the scope ends the capture there,
      // so later warnings are not swallowed.
      CaptureNotify quiet(QORRti::DtWarn, 1);
      cache = std::make_unique<DtParsedFomCache>(rid.get());
      cache->mergeFomModules({QORRti::DtString(omtest::ownData("cars.xml").c_str()),
                              QORRti::DtString(omtest::ownData("signals.xml").c_str()), "HLAstandardMIM.xml"},
                             "HLAstandardMIM.xml");
    }
    connection = std::make_unique<QuietConnectionMgr>(rid.get());
    EXPECT_EQ(0, connection->init(rid.get()));
    connection->setFederateHandle(handle);
    connection->setFederateAmbassador(&ambassador);
    manager.manager = connection.get();
    manager.model = cache->fom();
    manager.setParams(rid.get());
    objects = std::make_unique<DtObjectMgr>(&manager);
    objects->postJoinInit();
    // A federate joined earlier in this process may have left the DDM interaction manager chosen.
    DtInteractionMgr::setInternalCreatorFunction(nullptr);
    interactions.reset(DtInteractionMgr::create(&manager));
    interactions->postJoinInit();
    manager.objects = objects.get();
    manager.interactions = interactions.get();
  }
  // Both managers were built on the wired manager's address, so they go while it, the connection
  // and the FOM still exist.
  ~Federate() {
    interactions.reset();
    objects.reset();
  }
  DtFomClassMgr& fom() { return *cache->fom(); }
  DtObjectClassInfo& cls(char const* name) { return *fom().classByName(name); }
  DtInteractionClassInfo& inter(char const* name) { return *fom().interactionByName(name); }
  // The executive's answer to a reservation, as it arrives.
  void reserve(char const* name) {
    // The answer names this federate as the requester and goes through the connection's message
    // processing, so the name is recorded on the same path as an arriving message and not by a
    // direct call into the object manager.
    DtNameReservedMsg answer;
    answer.setRequestingFederate(static_cast<unsigned>(connection->fedHandle()));
    answer.setResult(1);
    answer.setObjectName(name);
    connection->processMsg(answer);
  }

  // The save order of the federate manager for these three.
  bool save(DtRtiSaveFile& file) { return fom().save(file) && interactions->save(file) && objects->save(file); }
  // All three are prepared before the first packet is read. The && chain then stops at the first
  // refusal, so when the objects are refused, the FOM and the interactions have already taken the
  // saved state.
  bool restore(DtRtiSaveFile& file) {
    fom().prepareToRestore();
    objects->prepareToRestore();
    interactions->prepareToRestore();
    return fom().restore(file) && interactions->restore(file) && objects->restore(file);
  }

  // Members are destroyed in reverse order, so the ambassador, whose address the connection was
  // given, outlives the connection, and the RID parameters outlive the cache built from them.
  rti1516e::NullFederateAmbassador ambassador;
  std::unique_ptr<DtRIDParameters> rid;
  std::unique_ptr<DtParsedFomCache> cache;
  std::unique_ptr<QuietConnectionMgr> connection;
  WiredFederateMgr manager;
  std::unique_ptr<DtObjectMgr> objects;
  std::unique_ptr<DtInteractionMgr> interactions;
};

// Holds a saving and a restoring federate over the same FOM modules. Both have handle 2, so what
// source owns is owned by target too after a restore.
class ManagerSave : public ::testing::Test {
 protected:
  // Declarations, remote subscriptions, tallies, switches, names and objects: most of what the packets hold.
  void busy(Federate& f) {
    // The numbers used below are picked to be told apart in the packets: each tally differs, and
    // the subscriber lists are given out of order.
    DtObjectClassInfo& car = f.cls("Vehicle.Car");
    unsigned long const speed = car.attrHandle("speed"), doors = car.attrHandle("doors");
    f.objects->publish(car.handle(), setOf({0, speed, doors}));
    f.objects->subscribe(f.cls("Vehicle").handle(), setOf({speed}), true);
    // Federates come as 7, 4, 9 so that the saved list 4, 7, 9 proves an ascending order and not
    // the order of arrival.
    for (unsigned long federate : {7ul, 4ul, 9ul})
      car.remoteSubscribe(setOf({speed}), federate, false, f.objects.get());
    // Federate 4 now holds both speed and doors, through two separate calls; the round trip test
    // checks that both come back as one set.
    car.remoteSubscribe(setOf({doors}), 4, false, f.objects.get());
    // One bit above 32 bits plus 5: the save keeps only the low word, so 0x100000005 is read back
    // as 5.
    car.setUpdateTally(0x100000005ull);
    car.setReflectTally(1, 11);
    car.setSentAttributesTally(0, 12);
    DtInteractionClassInfo& alarm = f.inter("Signal.Alarm");
    f.interactions->publish(alarm.handle());
    // With false the subscription is passive, which the round trip test reads back as the value 2.
    f.interactions->subscribe(f.inter("Chatter").handle(), false);
    for (unsigned long federate : {5ul, 3ul, 8ul}) alarm.remoteSubscribe(federate, f.interactions.get());
    alarm.setSentTally(21, 0);
    alarm.setReceiveTally(22, 1);
    // A fresh federate has this switch on, so turning it off makes a restored value
    // distinguishable from the default.
    f.interactions->setRelevanceAdvisorySwitch(false);
    f.objects->setClassRelevanceSwitch(true);
    f.objects->setAttributeScopeSwitch(true);
    f.reserve("kept");
    f.reserve("mine");
    // The handle is kept so that tests can find this object's packet and look it up after a
    // restore.
    own = f.objects->registerObj(car.handle(), "mine");
    f.objects->registerObj(car.handle());
    DtRegObjMsg registration;
    registration.setFederateHandle(4);
    // Puts the owner, federate 4, in the bits above the slot shift and object number 1 below them.
    registration.setObjHandle((4ul << f.objects->slotShift()) + 1);
    registration.setObjName("theirs");
    registration.setClassHandle(car.handle());
    registration.setAttrHandles(setOf({0, speed, doors}));
    // Delivered as a message, the registration gives this federate an object it knows but does not
    // own.
    f.connection->processMsg(registration);
  }

  // Saves all three managers in the federate's own order and returns the bytes of the file.
  Bytes saved(Federate& f) {
    return files.save([&](DtRtiSaveFile& file) { return f.save(file); });
  }

  QorTest::TempDir dir;
  savetest::Files files;
  Federate source{dir, 2};
  Federate target{dir, 2};
  std::uint64_t own = 0;
};

}  // namespace

// Checks a fresh federate first, where the packets can be compared byte for byte, then a busy one,
// where fields are read by offset. Each packet starts with a length word at 0 and a kind word at
// 4, both big-endian.
TEST_F(ManagerSave, PacketsHaveTheirLayoutsAndSizes) {
  Bytes const empty = saved(source);
  std::vector<Bytes> packets = packetsOf(empty);
  ASSERT_FALSE(packets.empty());
  EXPECT_EQ(268u, packets[0].size()) << "the first object class packet";
  EXPECT_EQ(6u, u32At(packets[0], 4));
  // Interaction manager packet then the object manager's: switches off, no names, then the end packet.
  std::size_t const n = packets.size();
  ASSERT_GE(n, 3u);
  EXPECT_EQ((Bytes{0, 0, 0, 12, 0, 0, 0, 2, 1, 0, 0, 0}), packets[n - 3]) << "advisory switch on by default";
  // Read from the manager instead of being assumed, so the expected bytes hold whichever way the
  // switch starts.
  unsigned char const classRelevance = source.objects->classRelevanceSwitch() ? 1 : 0;
  EXPECT_EQ((Bytes{0, 0, 0, 28, 0, 0, 0, 4, classRelevance, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
            packets[n - 2]);
  // 0x3e6 is 998, the kind of the end packet.
  EXPECT_EQ((Bytes{0, 0, 0, 8, 0, 0, 3, 0xe6}), packets[n - 1]);

  busy(source);
  // Reserved after "kept" and "mine", yet expected before them, which shows that the names are
  // written in sorted order.
  source.reserve("a");
  source.reserve("bc");
  packets = packetsOf(saved(source));
  DtObjectClassInfo& car = source.cls("Vehicle.Car");
  unsigned long const speed = car.attrHandle("speed");
  // Find the car's packets: class packet, then one per attribute, then the end packet.
  std::size_t at = 0;
  while (at < packets.size() && !(u32At(packets[at], 4) == 6 && u32At(packets[at], 8) == car.handle())) ++at;
  ASSERT_LT(at, packets.size());
  EXPECT_EQ(1, packets[at][12]) << "published";
  EXPECT_EQ(5u, u32At(packets[at], 20)) << "the update tally's low 32 bits";
  // Attribute packets follow the class packet in handle order from 0, so the attribute's handle
  // serves as its index.
  Bytes const& speedPacket = packets[at + 1 + speed];
  // 20 bytes of fixed fields and 4 for each subscriber: 20 + 3 * 4 = 32.
  EXPECT_EQ(32u, speedPacket.size()) << "three remote subscribers";
  EXPECT_EQ(7u, u32At(speedPacket, 4));
  EXPECT_EQ(3u, u32At(speedPacket, 16));
  EXPECT_EQ((std::vector<unsigned>{4, 7, 9}),
            (std::vector<unsigned>{u32At(speedPacket, 20), u32At(speedPacket, 24), u32At(speedPacket, 28)}));
  // One class packet and one packet per attribute lie before it.
  Bytes const& end = packets[at + 1 + car.numAttributes()];
  EXPECT_EQ(20u, end.size());
  EXPECT_EQ(998u, u32At(end, 4));

  DtInteractionClassInfo& alarm = source.inter("Signal.Alarm");
  for (Bytes const& p : packets) {
    if (u32At(p, 4) != 8 || u32At(p, 8) != alarm.handle()) continue;
    EXPECT_EQ(52u, p.size()) << "three remote subscribers";
    // The published byte is at 13 here, one further on than in the object class packet.
    EXPECT_EQ(1, p[13]) << "published";
  }

  std::size_t m = 0;
  while (u32At(packets[m], 4) != 4) ++m;
  Bytes const& objects = packets[m];
  // Bytes 8 to 10 are three switches: busy() turned on class relevance and attribute scope, at 8
  // and 10, and left the one between them alone.
  EXPECT_EQ(1, objects[8]);
  EXPECT_EQ(0, objects[9]);
  EXPECT_EQ(1, objects[10]);
  EXPECT_EQ(4u, u32At(objects, 16)) << "reserved: a, bc, kept, mine";
  EXPECT_EQ(1u, u32At(objects, 20)) << "used: mine";
  // The names follow the 28 fixed bytes, each ended by a zero byte: first the reserved ones, then
  // the used ones, so "mine" is there twice.
  std::string const names(objects.begin() + 28, objects.end());
  // The length is passed because a plain literal would end at its first zero byte, after "a". It
  // adds up as 2 + 3 + 5 + 5 + 5 = 20.
  EXPECT_EQ(std::string("a\0bc\0kept\0mine\0mine\0", 20), names);
  EXPECT_EQ(28u + 20, objects.size());
  // Instance packets in handle order, then the end packet; the one named "mine" has no requests.
  std::vector<unsigned> kinds = kindsOf(savetest::join({packets.begin() + m, packets.end()}));
  // One object manager packet, then three instances: "mine", the one registered without a name,
  // and "theirs".
  EXPECT_EQ((std::vector<unsigned>{4, 5, 5, 5, 998}), kinds);
  for (std::size_t i = m + 1; i < packets.size(); ++i)
    if (u32At(packets[i], 4) == 5 && u32At(packets[i], 8) == static_cast<unsigned>(own)) {
      // The packet grows with the name: 609 bytes and the four letters of "mine" make 613.
      EXPECT_EQ(609u + 4, packets[i].size()) << "a four-letter name, no discovered classes or requests";
    }
}

TEST_F(ManagerSave, ARestoreGivesBackTheSavedStateAndTheSameBytes) {
  busy(source);
  Bytes const first = saved(source);
  ASSERT_TRUE(files.restore(first, [&](DtRtiSaveFile& file) { return target.restore(file); }));
  // Comparing bytes covers every saved field at once; the checks below look at state the bytes
  // alone would not show, such as lookups by name and handle.
  EXPECT_EQ(first, saved(target)) << "the restored federate saves what it was given";

  DtObjectClassInfo& car = target.cls("Vehicle.Car");
  unsigned long const speed = car.attrHandle("speed"), doors = car.attrHandle("doors");
  EXPECT_TRUE(car.published());
  EXPECT_TRUE(car.remoteFederateIsSubscribed(9));
  ASSERT_NE(nullptr, car.remoteSubscription(4));
  EXPECT_EQ((std::vector<unsigned long>{speed, doors}), omtest::members(*car.remoteSubscription(4)))
      << "the per-federate sets are rebuilt attribute by attribute";
  EXPECT_TRUE(car.attrByHandle(doors)->remoteFederateIsSubscribed(4));
  EXPECT_EQ(5u, car.updateTally()) << "tallies come back modulo 2^32";
  DtInteractionClassInfo& alarm = target.inter("Signal.Alarm");
  EXPECT_TRUE(alarm.published());
  EXPECT_TRUE(alarm.relevant());
  EXPECT_EQ((std::vector<unsigned long>{3, 5, 8}), alarm.subscribedFederates());
  EXPECT_EQ(2u, target.inter("Chatter").subscribed()) << "passive";
  // On by default and turned off in source, so false can only have come from the file.
  EXPECT_FALSE(target.interactions->relevanceAdvisorySwitch());

  DtRtiObject const* mine = target.objects->allObj("mine");
  ASSERT_NE(nullptr, mine);
  EXPECT_EQ(own, mine->objHandle());
  EXPECT_NE(nullptr, target.objects->ownedObj(own));
  EXPECT_NE(nullptr, target.objects->knownObj(own));
  DtRtiObject const* theirs = target.objects->allObj("theirs");
  ASSERT_NE(nullptr, theirs);
  // The object of federate 4 must come back known but not owned, or this federate would act for
  // another's object.
  EXPECT_EQ(nullptr, target.objects->ownedObj(theirs->objHandle()));
  EXPECT_EQ(4u, theirs->ownerHandle());
  // The next registration goes on from the saved counter, as it would have in the saving federate.
  EXPECT_EQ(source.objects->registerObj(source.cls("Vehicle.Car").handle()), target.objects->registerObj(car.handle()));
}

// Changes the same federate after its save, in each of the three managers, then restores it. Later
// additions have to vanish as well as saved state return.
TEST_F(ManagerSave, ARestoreReplacesWhatTheFederateHadSinceTheSave) {
  busy(source);
  Bytes const atSave = saved(source);
  source.reserve("later");
  source.objects->registerObj(source.cls("Vehicle.Car").handle(), "later");
  source.interactions->unpublish(source.inter("Signal.Alarm").handle());
  source.cls("Vehicle.Car").remoteSubscribe(setOf({1}), 12, false, source.objects.get());
  ASSERT_TRUE(files.restore(atSave, [&](DtRtiSaveFile& file) { return source.restore(file); }));
  EXPECT_EQ(nullptr, source.objects->allObj("later"));
  EXPECT_FALSE(source.cls("Vehicle.Car").remoteFederateIsSubscribed(12));
  // Also covers the unpublished interaction, which has no check of its own here.
  EXPECT_EQ(atSave, saved(source));
}

TEST_F(ManagerSave, ADamagedFileIsRefusedAndLeavesTheManagerAsItWas) {
  busy(source);
  busy(target);
  target.reserve("onlyHere");
  // Gives target state that source lacks, so that a refused restore which had already taken over
  // part of the file shows up in its next save.
  target.cls("Vehicle.Car").remoteSubscribe(setOf({1}), 12, false, target.objects.get());
  // Source saved this switch as off; on is the value that a refusal must leave.
  target.interactions->setRelevanceAdvisorySwitch(true);
  // Each manager is saved and restored alone, so that damage to its packets is met by that manager
  // and not by one earlier in the chain.
  struct Manager {
    char const* name;
    std::function<bool(Federate&, DtRtiSaveFile&)> save, restore;
    bool readsByKind;
  } const managers[] = {
      {"FOM", [](Federate& f, DtRtiSaveFile& file) { return f.fom().save(file); },
       [](Federate& f, DtRtiSaveFile& file) { return f.fom().restore(file); }, false},
      {"interactions", [](Federate& f, DtRtiSaveFile& file) { return f.interactions->save(file); },
       [](Federate& f, DtRtiSaveFile& file) { return f.interactions->restore(file); }, true},
      {"objects", [](Federate& f, DtRtiSaveFile& file) { return f.objects->save(file); },
       [](Federate& f, DtRtiSaveFile& file) { return f.objects->restore(file); }, false},
  };
  for (Manager const& m : managers) {
    Bytes const good = files.save([&](DtRtiSaveFile& file) { return m.save(source, file); });
    savetest::RefusalCheck check;
    check.restore = [&](DtRtiSaveFile& file) { return m.restore(target, file); };
    check.save = [&](DtRtiSaveFile& file) { return m.save(target, file); };
    check.text = "restore aborted";
    check.readsByKind = m.readsByKind;
    // An object list is refused with its own texts; a record that does not decode says so on the verbose stream.
    check.otherTexts = {"Bad packet type found when restoring objects\n", "Bad Object decoded from "};
    check.level = 3;
    EXPECT_GT(savetest::expectRefusals(files, good, check), 2) << m.name;
  }
}

// The interaction manager's packet is known by its kind: whatever its length word says, a packet of kind 2 that
// holds the switch byte gives the switch, and only one too short to hold it is refused.
TEST_F(ManagerSave, TheInteractionPacketIsReadByItsKind) {
  source.interactions->setRelevanceAdvisorySwitch(true);
  Bytes const good = files.save([&](DtRtiSaveFile& file) { return source.interactions->save(file); });
  ASSERT_EQ(12u, good.size());
  struct Case {
    char const* what;
    std::size_t length;
    bool restores;
  } const cases[] = {
      {"as written", 12, true},
      {"with a reserved field cut off", 11, true},
      {"with bytes behind the fields", 16, true},
      {"holding the switch byte alone", 9, true},
      {"holding only its header", 8, false},
  };
  for (Case const& c : cases) {
    // Copies at most the 12 bytes there are; the resize then pads the 16-byte case with zeros and
    // leaves the shorter ones as cut.
    Bytes packet(good.begin(), good.begin() + std::min(c.length, good.size()));
    packet.resize(c.length, 0);
    // The length word is made to agree with the new size, so the packet is still read whole and
    // the manager itself decides on it.
    savetest::putU32At(packet, 0, static_cast<unsigned int>(c.length));
    // Set off before each case, because an earlier one that restored has turned it on.
    target.interactions->setRelevanceAdvisorySwitch(false);
    CaptureNotify warnings(QORRti::DtWarn, 1);
    bool const ok = files.restore(packet, [&](DtRtiSaveFile& file) { return target.interactions->restore(file); });
    EXPECT_EQ(c.restores, ok) << c.what;
    // The packet carries the switch as on, so it reads true exactly when the restore was accepted.
    // The shortest accepted case has 9 bytes: 8 of header and the switch byte at offset 8.
    EXPECT_EQ(c.restores, target.interactions->relevanceAdvisorySwitch()) << c.what;
    EXPECT_EQ(c.restores ? "" : "IntMgr received an incorrect save packet, restore aborted\n", warnings.all()) << c.what;
  }
}

TEST_F(ManagerSave, ARefusedObjectListKeepsTheObjectsOfBefore) {
  busy(source);
  Bytes const good = saved(source);
  busy(target);
  target.reserve("onlyHere");
  target.objects->registerObj(target.cls("Vehicle.Car").handle(), "onlyHere");
  Bytes const before = saved(target);
  std::vector<Bytes> packets = packetsOf(good);
  // An instance packet naming a class this FOM does not have.
  for (Bytes& p : packets)
    if (u32At(p, 4) == 5) savetest::putU32At(p, 16, 4000);
  CaptureNotify quiet({&QORRti::DtWarn, &QORRti::DtVerbose}, 1);
  // The FOM and interaction packets are intact, so those two are restored before the object list
  // is refused. The objects must survive although they had already been prepared for a restore.
  EXPECT_FALSE(files.restore(savetest::join(packets), [&](DtRtiSaveFile& file) { return target.restore(file); }));
  EXPECT_NE(nullptr, target.objects->allObj("onlyHere"));
  std::vector<Bytes> const after = packetsOf(saved(target)), was = packetsOf(before);
  std::size_t m = 0;
  while (u32At(was[m], 4) != 4) ++m;
  // Only the tail from the kind 4 packet on is compared, counted from the end of each save, since
  // the packets before it belong to the managers that did restore.
  EXPECT_EQ(std::vector<Bytes>(was.begin() + m, was.end()),
            std::vector<Bytes>(after.end() - (was.size() - m), after.end()))
      << "the object manager's packets are those of before the restore";
}

// Each refusal of the object manager's packets gives its own text alone: a wrong first packet the incorrect-packet
// warning, a packet of another kind in the object list the bad-type warning, a record that does not decode the
// verbose line with the packet's leading bytes.
TEST_F(ManagerSave, EachRefusalOfTheObjectListGivesItsOwnText) {
  busy(source);
  Bytes const good = files.save([&](DtRtiSaveFile& file) { return source.objects->save(file); });
  std::vector<Bytes> const packets = packetsOf(good);
  // The cases below damage packets by position, so the first must be the object manager's own
  // packet and the second an instance.
  ASSERT_EQ(4u, u32At(packets[0], 4));
  ASSERT_EQ(5u, u32At(packets[1], 4));
  struct Case {
    char const* what;
    std::function<void(std::vector<Bytes>&)> damage;
    char const* warning;  // the whole warning stream
    char const* verbose;  // found on the verbose stream, or null for nothing there
  } const cases[] = {
      {"an instance packet first", [](std::vector<Bytes>& p) { p.erase(p.begin()); },
       "ObjMgr received an incorrect save packet, restore aborted\n", nullptr},
      {"a packet of another kind in the list", [](std::vector<Bytes>& p) { savetest::putU32At(p[1], 4, 6); },
       "Bad packet type found when restoring objects\n", nullptr},
      {"an instance of a class the FOM lacks", [](std::vector<Bytes>& p) { savetest::putU32At(p[1], 16, 4000); }, "",
       "Bad Object decoded from "},
  };
  for (Case const& c : cases) {
    // Each case damages a fresh copy, so that no case inherits the damage of another.
    std::vector<Bytes> damaged = packets;
    c.damage(damaged);
    // The two streams are captured apart, so a text that arrives on the wrong one fails the case.
    CaptureNotify warn(QORRti::DtWarn, 3);
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    EXPECT_FALSE(files.restore(savetest::join(damaged), [&](DtRtiSaveFile& file) {
      return target.objects->restore(file);
    })) << c.what;
    EXPECT_EQ(c.warning, warn.text()) << c.what;
    // The verbose line goes on with bytes of the packet, so only its start is looked for; the
    // other cases must leave that stream empty.
    if (c.verbose)
      EXPECT_TRUE(verbose.contains(c.verbose)) << c.what << ": " << verbose.text();
    else
      EXPECT_EQ("", verbose.text()) << c.what;
  }
}

// Taking the last object class out of the file is the same as restoring into a FOM with one class
// more: where target expects its last class, it meets a packet of another kind.
TEST_F(ManagerSave, AFomWithOneObjectClassMoreMeetsTheFirstInteractionPacket) {
  Bytes good = saved(source);
  std::vector<Bytes> packets = packetsOf(good);
  // Drop the last object class's packets: class packet, attributes, end packet.
  std::size_t last = 0;
  // Each hit overwrites the one before, leaving the index of the last class packet.
  for (std::size_t i = 0; i < packets.size(); ++i)
    if (u32At(packets[i], 4) == 6) last = i;
  std::size_t end = last;
  while (u32At(packets[end], 4) != 998) ++end;
  // The end of an erased range is exclusive, hence the + 1 that takes the end packet along.
  packets.erase(packets.begin() + last, packets.begin() + end + 1);
  CaptureNotify warn(QORRti::DtWarn, 1);
  EXPECT_FALSE(files.restore(savetest::join(packets), [&](DtRtiSaveFile& file) { return target.fom().restore(file); }));
  // The number in the text is the zero-based index of the class being read: with 5 classes in the
  // FOM, the missing last one is reported as 4.
  EXPECT_NE(std::string::npos, warn.all().find("RtiFom received an incorrect object class save packet (" +
                                               std::to_string(target.fom().numClasses() - 1) + "), restore aborted\n"))
      << warn.all();
}
