/*
 * Builds small object model modules, merges them and checks the merged model, the result code and
 * the exact texts of the failures. Some tests work in memory, where mergeTarget takes one
 * DtFomClassMgr into another and postMergeCheckTarget afterwards attaches the dimensions and
 * transportations the modules had left open. Others write XML files and go through
 * DtParsedFomCache, which reads and merges them, turns a conflict into an exception and then has
 * no merged model to give. Merges in memory that are meant to succeed are compared with 21; after
 * another result, lastError holds the reason.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DtToWString.h"
#include "captureNotify.h"
#include "fomClassMgr.h"
#include "objectModelTestUtil.h"
#include "parsedFomCache.h"

using omtest::whatOf;
using QORRti::DtString;

namespace {
// A 1516-2010 module built through the target operations, dimensions left for resolution as at join.
struct Module {
  // Sets the type and the merging mode first, then adds both root classes, since the classes that
  // cls() and inter() add later name a parent that has to exist. The privilege attribute of the
  // object root is inherited, so it counts in the attribute totals the tests compare.
  explicit Module(char const* name) {
    fom.setFomType(QORRti::DtFomType1516e);
    fom.setModuleMerging(true);
    fom.addModelIdentification(name);
    fom.addObjClass("HLAobjectRoot", nullptr);
    fom.addAttribute("HLAobjectRoot", "HLAprivilegeToDeleteObject", QORRti::DtReliable, QORRti::DtTimeStamp, nullptr);
    fom.addInterClass("HLAinteractionRoot", nullptr, QORRti::DtReliable, QORRti::DtReceive, nullptr);
  }
  // Names are full dotted paths from the root, and the parent has to be added before the child.
  // The transport goes to the attributes, so with an empty list it has no effect. Returning the
  // module lets a parent and its child be added in one chained statement.
  Module& cls(char const* name, char const* parent, std::vector<char const*> attrs = {},
              QORRti::DtTransportType transport = QORRti::DtReliable) {
    fom.addObjClass(name, parent);
    for (char const* a : attrs) fom.addAttribute(name, a, transport, QORRti::DtReceive, nullptr);
    return *this;
  }
  // Unlike in cls(), the transport belongs to the interaction class itself, and parameters are
  // added by name alone. Two modules can therefore differ in transport even when their parameters
  // are the same.
  Module& inter(char const* name, char const* parent, std::vector<char const*> params = {},
                QORRti::DtTransportType transport = QORRti::DtReliable) {
    fom.addInterClass(name, parent, transport, QORRti::DtReceive, nullptr);
    for (char const* p : params) fom.addParameter(name, p);
    return *this;
  }
  DtFomClassMgr fom;
};

// The lookups by name are compared with this value to see that something was found. It is the
// largest 32-bit number, so where unsigned long has 64 bits it is not the largest value of the
// type, and a converted -1 would not equal it.
unsigned long const theInvalid = 4294967295UL;
}  // namespace

TEST(FomMerge, ModulesAndTheMimMergeIntoOneFom) {
  QorTest::TempDir dir;
  auto rid = omtest::ridFrom(dir, "(setqb RTI_strictFomChecking 0)\n");
  DtParsedFomCache cache(rid.get());
  CaptureNotify quiet(QORRti::DtWarn, 1);
  cache.mergeFomModules({DtString(omtest::ownData("vehicles.xml").c_str()),
                         DtString(omtest::ownData("trucks.xml").c_str()), DtString("HLAstandardMIM.xml")},
                        "HLAstandardMIM.xml");
  DtFomClassMgr* fom = cache.fom();
  ASSERT_NE(fom, nullptr);
  // The MIM the library carries is read without a file, and without a word about one.
  EXPECT_EQ(quiet.all().find("FileHandle"), std::string::npos) << quiet.all();
  // The names are joined with " + " in the order of the list. Only the beginning is compared, so
  // the name the MIM contributes behind it stays open.
  EXPECT_EQ(fom->modelIdentification().stdString().find("Vehicles + Trucks + "), 0u);
  DtObjectClassInfo* truck = fom->classByName("Vehicle.Truck");
  ASSERT_NE(truck, nullptr);
  EXPECT_EQ(truck->baseClass(), fom->classByName("Vehicle"));
  // Merged classes are appended in module order behind the first module's.
  EXPECT_EQ(truck->handle(), 2u);
  EXPECT_NE(fom->classHandle("HLAmanager.HLAfederate"), theInvalid);
  // Dimensions of every module are attached once all are merged, inherited ones included.
  unsigned long range = fom->dimHandle("Range", 1), weight = fom->dimHandle("Weight", 1);
  // Both handles must be valid before they are used as expected values below; otherwise a failed
  // lookup would show up as a puzzling difference between two sets.
  ASSERT_NE(range, theInvalid);
  ASSERT_NE(weight, theInvalid);
  EXPECT_EQ(truck->attrByName("load")->dimensions(), (std::set<unsigned long>{weight}));
  EXPECT_EQ(truck->attrByName("position")->dimensions(), (std::set<unsigned long>{range}));
  EXPECT_TRUE(fom->unresolvedAttributeDimensions().empty());
  EXPECT_EQ(fom->interactionByName("Fire.Salvo")->baseClass(), fom->interactionByName("Fire"));
  EXPECT_EQ(fom->fedFiles().size(), 3u);
  // The modules as the MOM reports them; the MIM carried by the library has no file bytes here.
  ASSERT_EQ(cache.fomModuleNames().size(), 3u);
  EXPECT_EQ(cache.fomModuleNames()[2], L"HLAstandardMIM.xml");
  // Stops the test on null, because building a std::string from a null pointer is undefined
  // behaviour. The same holds for the join module further down.
  ASSERT_NE(cache.fomModuleData(0), nullptr);
  EXPECT_NE(std::string(cache.fomModuleData(0)).find("<name>Vehicles</name>"), std::string::npos);
  // The modules have the indexes 0 to 2, so 3 lies just past the end and must give null.
  EXPECT_EQ(cache.fomModuleData(3), nullptr);
  // The second name has no file behind it. It still takes a place in the list, so index 1 gives
  // null while index 0 gives the text of trucks.xml.
  cache.addJoinFomModuleNames({DtString(omtest::ownData("trucks.xml").c_str()), DtString("other.xml")});
  ASSERT_NE(cache.joinFomModuleData(0), nullptr);
  EXPECT_NE(std::string(cache.joinFomModuleData(0)).find("<name>Trucks</name>"), std::string::npos);
  EXPECT_EQ(cache.joinFomModuleData(1), nullptr);
  EXPECT_EQ(cache.mimData(), nullptr);
  // A second merge of the same files takes them from the cache.
  unsigned long parsed = cache.parseCount();
  // Both files were read for the first merge, so the parse count must stay as it is although the
  // set is now smaller.
  cache.mergeFomModules({DtString(omtest::ownData("vehicles.xml").c_str()), DtString("HLAstandardMIM.xml")},
                        "HLAstandardMIM.xml");
  EXPECT_EQ(cache.parseCount(), parsed);
  ASSERT_NE(cache.fom(), nullptr);
}

TEST(FomMerge, RepeatedAndScaffoldingClassesMergeQuietly) {
  Module a("A"), b("B");
  a.cls("HLAobjectRoot.Car", "HLAobjectRoot", {"speed"});
  b.cls("HLAobjectRoot.Car", "HLAobjectRoot", {"speed"}).cls("HLAobjectRoot.Car.Taxi", "HLAobjectRoot.Car", {"fare"});
  // Car is in both modules with the same attribute and must not be added twice. The result is the
  // root with handle 0, Car with 1 and Taxi with 2, three classes in all.
  EXPECT_EQ(a.fom.mergeTarget(b.fom), 21);
  EXPECT_EQ(a.fom.numClasses(), 3u);  // merged classes are appended
  EXPECT_EQ(a.fom.classHandle("Car.Taxi"), 2u);

  Module scaffold("S"), real("R");
  scaffold.cls("HLAobjectRoot.Car", "HLAobjectRoot");
  real.cls("HLAobjectRoot.Car", "HLAobjectRoot", {"speed", "colour"});
  // The target's Car has no attributes of its own and takes over those of the other module: speed,
  // colour and the inherited privilege attribute make 3. A class that only serves as a step in the
  // path to a subclass is no conflict.
  EXPECT_EQ(scaffold.fom.mergeTarget(real.fom), 21);
  EXPECT_EQ(scaffold.fom.classByName("Car")->numAttributes(), 3u);
  EXPECT_EQ(real.fom.mergeTarget(scaffold.fom), 21);
  EXPECT_EQ(real.fom.classByName("Car")->numAttributes(), 3u);
}

TEST(FomMerge, ConflictsStopTheMergeWithTheirTexts) {
  Module a("A"), b("B");
  a.cls("HLAobjectRoot.P", "HLAobjectRoot", {"x"}).cls("HLAobjectRoot.Q", "HLAobjectRoot", {"y"});
  a.cls("HLAobjectRoot.P.Car", "HLAobjectRoot.P", {"s"});
  b.cls("HLAobjectRoot.Q", "HLAobjectRoot", {"y"});
  b.fom.addObjClass("HLAobjectRoot.Q.Car", "HLAobjectRoot.Q");
  // Another parent for Car: names below the root differ, so the classes are different ones.
  EXPECT_EQ(a.fom.mergeTarget(b.fom), 21);

  Module c("C"), d("D");
  c.cls("HLAobjectRoot.Car", "HLAobjectRoot", {"s"});
  d.cls("HLAobjectRoot.Base", "HLAobjectRoot", {"b"});
  d.fom.setModuleMerging(false);
  // The same name under another ancestry.
  DtFomClassMgr other;
  other.setFomType(QORRti::DtFomType1516e);
  other.addModelIdentification("E");
  other.addObjClass("HLAobjectRoot", nullptr);
  other.addObjClass("HLAobjectRoot.Car", "HLAobjectRoot");
  other.addAttribute("HLAobjectRoot.Car", "s", QORRti::DtReliable, QORRti::DtReceive, nullptr);
  // Cuts Car off from its parent while its full name still says it has one. Name and ancestry have
  // to disagree like this to reach the ancestry check, because a class with another parent
  // normally has another full name and counts as a different class.
  other.classByName("Car")->setBaseClass(nullptr);
  // Calls the step for object classes directly, so no other part of the merge can add to the
  // result or the text.
  EXPECT_EQ(c.fom.mergeObjectClasses(other), 2);
  EXPECT_EQ(c.fom.lastError(), "Ancestry of object classes HLAobjectRoot.Car do not match\n");

  Module e("E"), f("F");
  e.cls("HLAobjectRoot.Car", "HLAobjectRoot", {"s"}, QORRti::DtReliable);
  f.cls("HLAobjectRoot.Car", "HLAobjectRoot", {"s"}, QORRti::DtBestEffort);
  // The two modules are alike except for the transport of attribute s. The text names the class,
  // not the attribute, and is compared whole, including its line break.
  EXPECT_EQ(e.fom.mergeTarget(f.fom), 16);
  EXPECT_EQ(e.fom.lastError(), "Object class's info for HLAobjectRoot.Car does not match other module\n");

  Module g("G"), h("H");
  g.inter("HLAinteractionRoot.Fire", "HLAinteractionRoot", {"t"}, QORRti::DtReliable);
  h.inter("HLAinteractionRoot.Fire", "HLAinteractionRoot", {"t"}, QORRti::DtBestEffort);
  EXPECT_EQ(g.fom.mergeTarget(h.fom), 17);
  EXPECT_EQ(g.fom.lastError(), "Interaction class's info for HLAinteractionRoot.Fire does not match other module\n");
  // A merge that stops on a conflict must still end the state of merging, or the manager would go
  // on looking busy after the failure.
  EXPECT_FALSE(g.fom.mergeInProgress());
}

TEST(FomMerge, DimensionsAndSwitchesThatDiffer) {
  Module a("A"), b("B");
  // The two declarations differ only in the fifth argument; bound and range are the same. That
  // alone is a conflict, though the text speaks of upper bound and excluded values together.
  a.fom.addDimension("D", 10, 0, 1, false, "");
  b.fom.addDimension("D", 10, 0, 1, true, "");
  EXPECT_EQ(a.fom.mergeTarget(b.fom), 18);
  EXPECT_EQ(a.fom.lastError(), "Dimension D exists but upper bound and/or excluded values do not match\n");
  // Interoperating with HLA 1.3, two declarations still have to agree; the bound-less stand-in of a 1.3
  // routing-space dimension agrees with either, whichever side it is on.
  a.fom.setExtend13and1516interop(true);
  EXPECT_EQ(a.fom.mergeTarget(b.fom), 18);
  Module routing("R");
  routing.fom.setExtend13and1516interop(true);
  routing.fom.addDimension("D", std::numeric_limits<std::uint64_t>::max(), 0, 0, true, "");
  // The bound is the largest 64-bit value on one side and 10 on the other, and still there is no
  // conflict. The next line tries it with the routing-space dimension in the target, so the
  // exception has to work in both directions.
  EXPECT_EQ(a.fom.mergeTarget(routing.fom), 21);
  EXPECT_EQ(routing.fom.mergeTarget(b.fom), 21);

  Module s("S"), t("T");
  // Strict checking is turned on only in the target, and the module merged into it is left as it
  // was built.
  s.fom.setStrictFomChecking(true);
  s.fom.addSwitch("autoProvide", true);
  t.fom.addSwitch("autoProvide", false);
  s.fom.setAutoProvide(true);
  t.fom.setAutoProvide(false);
  s.fom.setDelaySubscriptionEvaluation(true);
  t.fom.setDelaySubscriptionEvaluation(false);
  t.fom.setAutomaticResignAction(QORRti::DtNoAction);
  s.fom.setAutomaticResignAction(QORRti::DtDeleteObjects);
  EXPECT_EQ(s.fom.mergeTarget(t.fom), 1);
  // The text gives the target's name and settings first, then those of the other module. The three
  // settings made to differ above appear in both halves, so the two can be compared line by line.
  EXPECT_EQ(s.fom.lastError(),
            "Switches between Merging FOMs do not match:\nS\n   autoProvide Enabled\n   delaySubscriptionEvaluation "
            "Enabled\n   resignAction DeleteObjects\nT\n   autoProvide Disabled\n   delaySubscriptionEvaluation "
            "Disabled\n   resignAction NoAction\n");
}

TEST(FomMerge, ConflictingModuleFilesGiveInconsistentFdd) {
  QorTest::TempDir dir;
  std::string first = dir.file("first.xml", QorTest::readFile(omtest::ownData("vehicles.xml")));
  std::string text = QorTest::readFile(omtest::ownData("vehicles.xml"));
  std::string changed = text;
  // The counts in the two replacements are the lengths of the texts searched for: 6 + 8 + 7 = 21
  // for the name element and 16 + 13 + 17 = 46 for the transportation element. Both texts must
  // stay in vehicles.xml, since replace throws std::out_of_range when find gives npos. Only the
  // first best-effort transportation is changed, which is enough for one conflict.
  changed.replace(changed.find("<name>Vehicles</name>"), 21, "<name>Other</name>");
  std::size_t at = changed.find("<transportation>HLAbestEffort</transportation>");
  changed.replace(at, 46, "<transportation>HLAreliable</transportation>");
  std::string second = dir.file("second.xml", changed);
  auto rid = omtest::ridFrom(dir, "\n");
  DtParsedFomCache cache(rid.get());
  CaptureNotify quiet(QORRti::DtWarn, 1);
  // The file named in the error is the second one, whose merging into the first failed, and it is
  // given with its full path.
  EXPECT_EQ(whatOf<rti1516e::InconsistentFDD>([&] {
              cache.mergeFomModules({first.c_str(), second.c_str()}, "");
            }),
            QORRti::DtToWString("InconsistentFDD  Error merging FOM " + DtString(second.c_str()) +
                                ". Failed merging object classes. Object class's info for HLAobjectRoot.Vehicle does "
                                "not match other module\n"));
  EXPECT_EQ(cache.fom(), nullptr);
  // The element is never closed, so this is not well-formed XML and fails while being read. That
  // gives ErrorReadingFDD where a conflict between readable modules gives InconsistentFDD. The
  // search covers only the start of the text, up to the reason.
  std::string broken = dir.file("broken.xml", "<objectModel>");
  EXPECT_NE(whatOf<rti1516e::ErrorReadingFDD>([&] {
              cache.mergeFomModules({first.c_str(), broken.c_str()}, "");
            }).find(L"ErrorReadingFDD  Error merging FOM " + QORRti::DtToWString(broken.c_str()) + L". "),
            std::wstring::npos);
}

namespace {
// A module file that declares only the dimension D with the given upper bound and, when given, its default range.
std::string dimensionModule(QorTest::TempDir& dir, char const* file, char const* bound, char const* range = nullptr) {
  // The file name also serves as the model's name, so first.xml and second.xml are modules of
  // different names. A null range leaves the value element out altogether. Root classes are always
  // written, so the dimension is all that can differ between two of these modules.
  std::string text = std::string(
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\n"
                         "  <modelIdentification><name>") +
                     file +
                     "</name></modelIdentification>\n"
                     "  <dimensions><dimension><name>D</name><upperBound>" +
                     bound + "</upperBound>" + (range ? std::string("<value>") + range + "</value>" : "") +
                     "</dimension></dimensions>\n"
                     "  <objects><objectClass><name>HLAobjectRoot</name><attribute>"
                     "<name>HLAprivilegeToDeleteObject</name><transportation>HLAreliable</transportation>"
                     "<order>TimeStamp</order></attribute></objectClass></objects>\n"
                     "  <interactions><interactionClass><name>HLAinteractionRoot</name><transportation>HLAreliable"
                     "</transportation><order>Receive</order></interactionClass></interactions>\n"
                     "</objectModel>\n";
  return dir.file(file, text);
}
}  // namespace

// Two modules that declare one dimension with other bounds do not make one FOM: the join is refused, also under
// the 1.3 and 1516 interoperation (the settings' default).
TEST(FomMerge, DimensionsOfOneNameWithOtherBoundsAreInconsistent) {
  struct Case {
    char const* firstBound;
    char const* firstRange;
    char const* secondBound;
    char const* secondRange;
    bool interop;
    bool conflict;
  };
  // The four combinations of bounds and ranges are run with interoperation off and again with it
  // on, and the expected outcome is the same in both halves.
  Case const cases[] = {
      {"1", nullptr, "2", nullptr, false, true},    // declared upper bounds differ, default ranges alike
      {"5", "[0..1)", "5", "[0..2)", false, true},  // default ranges differ
      {"2", nullptr, "2", nullptr, false, false},   // the same dimension twice
      {"5", "[0..1)", "5", "[0..1)", false, false}, {"1", nullptr, "2", nullptr, true, true},
      {"5", "[0..1)", "5", "[0..2)", true, true},   {"2", nullptr, "2", nullptr, true, false},
  };
  for (Case const& c : cases) {
    // A new directory in each round lets all rows use the same two file names without meeting
    // files of an earlier row.
    QorTest::TempDir dir;
    std::string first = dimensionModule(dir, "first.xml", c.firstBound, c.firstRange);
    std::string second = dimensionModule(dir, "second.xml", c.secondBound, c.secondRange);
    auto rid = omtest::ridFrom(dir, std::string("(setqb RTI_strictFomChecking 0)\n(setqb RTI_extend13and1516interop ") +
                                        (c.interop ? "1" : "0") + ")\n");
    DtParsedFomCache cache(rid.get());
    CaptureNotify quiet(QORRti::DtWarn, 1);
    std::wstring const failure = whatOf<rti1516e::InconsistentFDD>([&] {
      cache.mergeFomModules({first.c_str(), second.c_str()}, "");
    });
    std::string const label = std::string(c.firstBound) + " " + c.secondBound + (c.interop ? " interop" : "");
    if (c.conflict) {
      EXPECT_EQ(failure, QORRti::DtToWString("InconsistentFDD  Error merging FOM " + DtString(second.c_str()) +
                                             ". Failed merging dimensions. Dimension D exists but upper bound "
                                             "and/or excluded values do not match\n"))
          << label;
      // The first module was fine by itself, but after a conflict the cache must offer no model at
      // all, not one merged halfway.
      EXPECT_EQ(cache.fom(), nullptr);
    } else {
      EXPECT_EQ(failure, L"no exception") << label;
      EXPECT_NE(cache.fom(), nullptr) << label;
    }
  }
}

TEST(FomMerge, DanglingReferencesAreAllReported) {
  Module a("A");
  a.cls("HLAobjectRoot.Car", "HLAobjectRoot", {"s"});
  a.inter("HLAinteractionRoot.Fire", "HLAinteractionRoot", {"t"});
  // Each of the three references fails in its own way: an unknown class, an unknown dimension on a
  // known interaction, and an unknown interaction. All three texts must come from one check, so a
  // pass that fails must not keep the following ones from running.
  a.fom.addUnresolvedAttributeDimension("D", "HLAobjectRoot.Ghost", "s");
  a.fom.addUnresolvedInteractionDimension("NoDim", "HLAinteractionRoot.Fire");
  a.fom.addUnresolvedInteractionTransportation("Fast", "HLAinteractionRoot.Ghost");
  DtString text;
  EXPECT_EQ(a.fom.postMergeCheckTarget(text), 20);
  EXPECT_NE(text.findString("Cannot add dimension D to attribute s: HLAobjectRoot.Ghostis not a valid class name.\n"),
            -1);
  EXPECT_NE(text.findString("Dimension NoDim is not valid and it will not be added to interaction "
                            "HLAinteractionRoot.Fire.\n"),
            -1);
  EXPECT_NE(text.findString("Cannot add transportation Fast to interaction HLAinteractionRoot.Ghost is not a valid "
                            "interaction name.\n"),
            -1);

  Module b("B");
  b.inter("HLAinteractionRoot.Fire", "HLAinteractionRoot", {"t"});
  b.fom.addUnresolvedInteractionTransportation("Fast", "HLAinteractionRoot.Ghost");
  DtString only;
  EXPECT_EQ(b.fom.postMergeCheckTarget(only), 3);  // no pass raised the flag
  b.fom.addUnresolvedAttributeTransportation("Sure", "HLAobjectRoot", "HLAprivilegeToDeleteObject");
  bool flag = false;
  // The pass reports failure in its return value but leaves the flag down, unlike
  // resolveAttributeDimensions, which raises it in the next test. This is why the check above
  // gives 3 for module b, where only a transportation is open, and 20 for module a, where
  // dimensions failed too.
  EXPECT_FALSE(b.fom.resolveInteractionTransportations(only, flag));
  EXPECT_FALSE(flag);
  EXPECT_EQ(b.fom.unresolvedAttributeTransportations().size(), 1u);  // untouched by the interaction pass

  Module c("C");
  c.cls("HLAobjectRoot.Car", "HLAobjectRoot", {"s", "t"});
  c.fom.classByName("Car")->setSharing(QORRti::DtSharingInvalid);
  DtString sharing;
  EXPECT_EQ(c.fom.postMergeCheckTarget(sharing), 20);
  // One invalid class gives four lines: the class itself, the inherited privilege attribute, then
  // s and t. Position 0 means that nothing may be reported before them.
  EXPECT_EQ(
      sharing.stdString().find(
          "Error in Object Class HLAobjectRoot.Car, invalid sharing type\n"
          "Error in Object Class HLAobjectRoot.Car Attribute Class HLAprivilegeToDeleteObject, invalid sharing type\n"
          "Error in Object Class HLAobjectRoot.Car Attribute Class s, invalid sharing type\n"
          "Error in Object Class HLAobjectRoot.Car Attribute Class t, invalid sharing type\n"),
      0u);
}

// The first reference that cannot be attached ends its pass: what was attached before stays, the failing key
// keeps all its members, later keys are not tried, and no key is erased, not even one already emptied.
TEST(FomMerge, TheFirstUnresolvableReferenceEndsThePass) {
  Module a("A");
  a.cls("HLAobjectRoot.Car", "HLAobjectRoot", {"p", "q"});
  // All three dimensions exist, so the missing class Ghost is the only thing that can fail. It
  // belongs to B, the middle key, so the test can see what became of the key before it and the key
  // after it.
  for (char const* d : {"A", "B", "C"}) a.fom.addDimension(d, 10, 0, 1, false, "");
  a.fom.addUnresolvedAttributeDimension("A", "HLAobjectRoot.Car", "p");
  a.fom.addUnresolvedAttributeDimension("B", "HLAobjectRoot.Car", "q");
  a.fom.addUnresolvedAttributeDimension("B", "HLAobjectRoot.Ghost", "q");
  a.fom.addUnresolvedAttributeDimension("C", "HLAobjectRoot.Car", "q");
  DtString text;
  bool flag = false;
  EXPECT_FALSE(a.fom.resolveAttributeDimensions(text, flag));
  EXPECT_TRUE(flag);
  EXPECT_EQ(text, "Cannot add dimension B to attribute q: HLAobjectRoot.Ghostis not a valid class name.\n");
  DtObjectClassInfo* car = a.fom.classByName("Car");
  EXPECT_EQ(car->attrByName("p")->dimensions(), (std::set<unsigned long>{a.fom.dimHandle("A", 1)}));
  // "HLAobjectRoot.Car" sorts before "HLAobjectRoot.Ghost": B's first member was attached before the failure.
  EXPECT_EQ(car->attrByName("q")->dimensions(), (std::set<unsigned long>{a.fom.dimHandle("B", 1)}));
  auto const& left = a.fom.unresolvedAttributeDimensions();
  // The size is asserted because at() throws std::out_of_range for a missing key. A is empty but
  // still there, B keeps Car although that one was attached, and C still waits with its one
  // member.
  ASSERT_EQ(left.size(), 3u);
  EXPECT_TRUE(left.at("A").empty());
  EXPECT_EQ(left.at("B").size(), 2u);
  EXPECT_EQ(left.at("C").size(), 1u);
}

TEST(FomMerge, DimensionDeclaredInALaterModuleReachesSubclasses) {
  Module a("A"), b("B");
  a.cls("HLAobjectRoot.Car", "HLAobjectRoot", {"pos"}).cls("HLAobjectRoot.Car.Taxi", "HLAobjectRoot.Car", {"fare"});
  // Module a does not declare Later, so the reference is kept open and does not fail here. The
  // merge brings in the declaration, and only postMergeCheckTarget attaches it, so the check has
  // to follow the merge.
  a.fom.addAttributeDimension("HLAobjectRoot.Car", "pos", "Later");
  b.fom.addDimension("Later", 10, 0, 1, false, "");
  ASSERT_EQ(a.fom.mergeTarget(b.fom), 21);
  DtString text;
  EXPECT_EQ(a.fom.postMergeCheckTarget(text), 21) << text.c_str();
  unsigned long later = a.fom.dimHandle("Later", 1);
  // The dimension was given to pos of Car alone; Taxi has the attribute by inheritance and must
  // receive it as well.
  EXPECT_EQ(a.fom.classByName("Car.Taxi")->attrByName("pos")->dimensions(), (std::set<unsigned long>{later}));
  EXPECT_TRUE(a.fom.unresolvedAttributeDimensions().empty());
}

TEST(FomMerge, PlaceholdersForClassesOfOtherFederatesModules) {
  Module a("A");
  a.cls("HLAobjectRoot.Car", "HLAobjectRoot", {"s"});
  a.inter("HLAinteractionRoot.Fire", "HLAinteractionRoot", {"t"});
  // The root has handle 0 and Car 1, so 2 is the next free one and 1 names Car as the base. The
  // placeholder is named after its handle, "2unknown", and its discovered handle is 1, that of the
  // known class above it.
  a.fom.addClassHdlForUnknownClass(2, 1);
  DtObjectClassInfo* placeholder = a.fom.classByHandle(2);
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->name(), "2unknown");
  EXPECT_TRUE(placeholder->isUnknown());
  EXPECT_EQ(placeholder->discoveredHandle(), 1u);
  EXPECT_EQ(placeholder->baseClass(), a.fom.classByName("Car"));
  EXPECT_EQ(a.fom.classHandle("2unknown"), 2u);
  a.fom.addClassHdlForUnknownClass(2, 1);  // known already
  EXPECT_EQ(a.fom.numClasses(), 3u);
  // Capturing starts just before the call with the unknown base 12, so the whole captured text can
  // be compared with this one warning.
  CaptureNotify warn(QORRti::DtWarn, 1);
  a.fom.addClassHdlForUnknownClass(40, 12);
  EXPECT_EQ(warn.text(), "Object class 40, added to FOM via FOM module merging, has no known base class 12\n");
  // Interactions have handles of their own, so 2 is free here although an object class already has
  // it; 1 is Fire.
  a.fom.addInteractionHdlForUnknownClass(2, 1);
  DtInteractionClassInfo* inter = a.fom.interactionByHandle(2);
  ASSERT_NE(inter, nullptr);
  EXPECT_EQ(inter->name(), "2unknown");
  EXPECT_EQ(inter->discoveredHandle(), 1u);
}

TEST(FomMerge, ModulesThatDependOnThemselvesOrEachOtherAreRefused) {
  QorTest::TempDir dir;
  // Dependencies are written as model names such as "C", not as file names, so the cache needs the
  // mapping from names to files made below before it can follow them.
  auto module = [&](char const* file, char const* name, std::vector<char const*> deps) {
    std::string refs;
    for (char const* d : deps) {
      refs += std::string("<reference><type>Dependency</type><identification>") + d + "</identification></reference>";
    }
    return dir.file(file, std::string("<?xml version=\"1.0\"?><objectModel xmlns=\"http://standards.ieee.org/"
                                      "IEEE1516-2010\"><modelIdentification><name>") +
                              name + "</name>" + refs + "</modelIdentification></objectModel>");
  };
  std::vector<std::string> files = {module("a.xml", "A", {"A"}), module("b.xml", "B", {"C"}),
                                    module("c.xml", "C", {"B"}), module("d.xml", "D", {"A", "C"})};
  auto rid = omtest::ridFrom(dir, "");
  DtParsedFomCache cache(rid.get());
  std::vector<DtString> keys;
  for (std::string const& f : files) {
    EXPECT_EQ(whatOf<rti1516e::Exception>([&] { cache.testReadFedFile(f.c_str(), ""); }), L"no exception");
    // The cache is asked for the modules by bare file name from here on, though they were read by
    // full path. Reading comes first, since the model names to be mapped stand inside the files.
    keys.push_back(QORRti::DtFilename::stripPath(QORRti::DtFilename(f.c_str())));
  }
  cache.mapFomNameToFileName(keys);
  CaptureNotify warn(QORRti::DtWarn, 1);
  // Starting from D is enough to reach all four modules: A and C directly, B through C. The way D,
  // C, B leads back to C, so B's reference is the one that closes the circle and is dropped. A
  // drops its reference to itself, which leaves A and B at 0, C at 0 + 1 = 1 and D at 1 + 1 = 2.
  int depth = cache.mapFomDepComplexity("d.xml");
  EXPECT_EQ(depth, 2);
  EXPECT_NE(warn.text().find("FOM module A depends on itself; that dependency is refused.\n"), std::string::npos);
  EXPECT_NE(warn.text().find("FOM modules B and C depend on each other"), std::string::npos);
  std::vector<DtString> order;
  // Sorting uses the depths found by the call above, so it has to come after it. A module then
  // stands behind the ones it depends on.
  cache.sortFomFileNames(order);
  // B's dependency on C was refused: A and B at depth 0, C (on B) at 1, D (on C) at 2.
  EXPECT_EQ(order, (std::vector<DtString>{"a.xml", "b.xml", "c.xml", "d.xml"}));
}
