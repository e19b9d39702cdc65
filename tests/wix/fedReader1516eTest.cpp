/*
 * Feeds FOM module documents to DtFedReader1516e and checks three results of each read: the return
 * code, the last error text and the calls that reached the target. Most tests build the XML from
 * small string helpers, and the fixture writes it to a file and hands the reader the open file. A
 * RecordingTarget keeps a line for the calls it gets and can be told to refuse certain classes or
 * dimensions. The strictness argument decides whether many faults end the read with 2 or only
 * leave their text behind a result of 0. One reader serves all reads of a test, while a further
 * read gets a target of its own, so that its log lines come from that read alone.
 */
#include <QOR/wix/HLAstandardMIM.h>
#include <QOR/wix/fedReader1516e.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "captureNotify.h"
#include "fedListenProbe.h"
#include "fomRecordingTarget.h"
#include "fomTestFiles.h"

using namespace QORRti;
using namespace fomtest;

namespace {

// GoogleTest builds a new fixture for each test, so reader settings such as schema validation do
// not carry over from one test to the next. Within a test they do.
class FedReader1516eTest : public ::testing::Test {
 protected:
  unsigned int read(std::string const& text, DtFedTarget* target, unsigned int strictness = 0, bool preferRid = false) {
    TextFile file(myDir, "m.xml", text);
    return myReader.readFedFilePtr(file.get(), target, DtFilename(file.name().c_str()), strictness, true, preferRid);
  }
  // Gives a std::string copy, so EXPECT_EQ compares characters rather than pointers and the text
  // survives a later read.
  std::string error() const { return myReader.lastError().c_str(); }
  // Matches a complete log line, arguments and closing bracket included. A check for the start of
  // a line has to walk the log with rfind(prefix, 0) instead, as the dimension list test does.
  bool logged(RecordingTarget const& t, std::string const& line) const {
    return std::find(t.log.begin(), t.log.end(), line) != t.log.end();
  }

  // The directory is declared ahead of the reader and target, so it is destroyed after them.
  TempDir myDir;
  DtFedReader1516e myReader;
  RecordingTarget myTarget;
};

std::string doc(std::string const& body) {
  return "<?xml version=\"1.0\"?>\n<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\n" + body +
         "\n</objectModel>\n";
}

// Everything a module needs so that the presence checks stay quiet.
std::string const theTables = "<objects/><interactions/><dimensions/><transportations/><switches/><dataTypes/>";

// An empty upper leaves the upperBound element out altogether, which differs from an element with
// empty text. For "10" and "[3..7)" the result holds
// <upperBound>10</upperBound><value>[3..7)</value>.
std::string dimension(std::string const& upper, std::string const& value) {
  return "<dimensions><dimension><name>D</name>" + (upper.empty() ? "" : "<upperBound>" + upper + "</upperBound>") +
         "<value>" + value + "</value></dimension></dimensions>";
}

}  // namespace

TEST_F(FedReader1516eTest, FixtureGivesExpectedCalls) {
  // This goes through readFed, which takes a path, whereas the fixture's read() passes an already
  // open file.
  unsigned int result = myReader.readFed(dataFile("sample1516e.xml").c_str(), &myTarget, 0, false, false);
  EXPECT_EQ(result, 0u) << error();
  EXPECT_EQ(error(), "");
  // The whole log is compared, so order, number and arguments of the calls are all fixed. A change
  // to what the reader calls, or to how the target words a line, needs the .log file changed with
  // it.
  EXPECT_EQ(myTarget.joined(), readText(dataFile("sample1516e.log")));
  // Nested members keep the order of the document.
  ASSERT_EQ(myTarget.enumeratedDatatypes().size(), 1u);
  // The container holds pointers to records, hence the double step through begin() and ->. The
  // size assertion before it stops the test before an empty container could be dereferenced.
  auto const& enumerators = (*myTarget.enumeratedDatatypes().begin())->enumerators;
  ASSERT_EQ(enumerators.size(), 2u);
  EXPECT_EQ(std::string(enumerators[0]->name), "Red");
  EXPECT_EQ(std::string(enumerators[1]->name), "Blue");
  auto const& fields = (*myTarget.fixedRecordDatatypes().begin())->fields;
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(std::string(fields[0]->name), "x");
  EXPECT_EQ(std::string(fields[1]->name), "y");
  EXPECT_TRUE(myTarget.autoProvide());
  EXPECT_TRUE(myTarget.attributeScopeAdvisory());
  EXPECT_TRUE(myTarget.exceptionReporting());
  // The false values matter as much as the true ones: a reader that turned every switch on would
  // pass the three checks above.
  EXPECT_FALSE(myTarget.attributeRelevanceAdvisory());
  EXPECT_FALSE(myTarget.objectClassRelevanceAdvisory());
  EXPECT_EQ(myTarget.automaticResignAction(), DtDeleteObjects);
  EXPECT_EQ(std::string(myTarget.modelIdentification()), "Sample");
  // The caller takes over an array allocated with new[], and unique_ptr<char[]> releases it with
  // delete[]. The text has to end in a null character for the string comparison that follows.
  std::unique_ptr<char[]> data(myReader.takeCurrFddData());
  ASSERT_TRUE(data);
  // The text handed over is the file's own content, character for character, not a form rebuilt
  // from the parsed tree.
  EXPECT_EQ(std::string(data.get()), readText(dataFile("sample1516e.xml")));
}

TEST_F(FedReader1516eTest, StandardMimIsEmbedded) {
  // The path leads from the test data directory back into the source tree, so this test needs the
  // sources and not only the built library.
  std::string shipped = readText(std::string(QOR_TEST_DATA_DIR) + "/../../../libsrc/wix/data/HLAstandardMIM.xml");
  ASSERT_FALSE(shipped.empty());
  // The length is passed explicitly because a byte array need not end in a null character. Any
  // edit of the XML file makes this fail until the embedded array matches it again.
  EXPECT_EQ(std::string(reinterpret_cast<char const*>(HLAstandardMIM_xml), HLAstandardMIM_xml_len), shipped);

  // The bare name is enough: the test puts no such file in place. Strictness 1 also shows that the
  // standard module passes the stricter checks without leaving an error text.
  EXPECT_EQ(myReader.readFed("HLAstandardMIM.xml", &myTarget, 1, false, false), 0u) << error();
  EXPECT_EQ(error(), "");
  EXPECT_EQ(std::string(myTarget.modelIdentification()), "HLAstandardMIM");
  EXPECT_EQ(myTarget.numSwitches(), 10);
  EXPECT_EQ(myTarget.numTransports(), 2);
  EXPECT_EQ(myTarget.transportTypeFromTransportation("HLAreliable"), DtReliable);
  EXPECT_TRUE(logged(myTarget, "addObjClass(HLAobjectRoot.HLAmanager.HLAfederate,HLAobjectRoot.HLAmanager)"));
  // The two numbers in an addInterClass line are 1 and 0 here, while classes that give no
  // transportation or order are logged with -1 and -1 in later tests.
  EXPECT_TRUE(logged(myTarget,
                     "addInterClass(HLAinteractionRoot.HLAmanager.HLAfederation.HLAreport."
                     "HLAreportSynchronizationPoints,HLAinteractionRoot.HLAmanager.HLAfederation.HLAreport,"
                     "1,0,null)"));
  // A read of the embedded module leaves no text to take, unlike the read of a file in the test
  // above, so callers must expect null here.
  EXPECT_EQ(myReader.takeCurrFddData(), nullptr);

  RecordingTarget other;
  // A null file gives 1, not the 2 of a document that was read and refused, and the target gets no
  // call. The name alone, here with a directory before it, does not make this entry point fall
  // back on the embedded module.
  EXPECT_EQ(myReader.readFedFilePtr(nullptr, &other, DtFilename("dir/HLAstandardMIM.xml"), 1, false, false), 1u);
  EXPECT_TRUE(other.log.empty());
}

// An error that starts with "line " is only the parser's reason, to which the test adds the
// reader's own sentence and the file path. Any other error is the full text expected.
struct BadDocument {
  char const* text;
  char const* error;
};

// The cases run from text that does not parse, through values out of range, to elements that break
// the reader's own rules. All are read with strictness 0, so these faults are refused even
// leniently.
TEST_F(FedReader1516eTest, BadDocumentsAreRefusedAndTheReaderStaysUsable) {
  BadDocument const cases[] = {
      {"", "line 1: Document is empty"},
      {"<?xml version=\"1.0\"?><objectModel><objects>", "line 1: Premature end of data in tag objects line 1"},
      {"not xml at all", "line 1: Start tag expected, '<' not found"},
      {"<objectModel><dimensions><dimension><name>D</name><upperBound>10</upperBound><value>[7..3)</value>"
       "</dimension></dimensions></objectModel>",
       "Dimension \"D\" value is invalid in FDD file."},
      {"<objectModel><objects><objectClass><name>Root</name></objectClass></objects></objectModel>",
       "Object class root is not HLAobjectRoot in FDD file."},
      {"<objectModel><objects><objectClass><name>HLAobjectRoot</name><attribute><order>Receive</order></attribute>"
       "</objectClass></objects></objectModel>",
       "Attribute of HLAobjectRoot has no name in FDD file."},
      {"<objectModel><objects><objectClass><name>HLAobjectRoot</name><attribute><name>a</name><dimensions>X"
       "</dimensions></attribute></objectClass></objects></objectModel>",
       "\"X\" is an invalid value for the symbol \"dimensions\" at XML Node dimensions near line 1"},
  };
  // The same reader goes through every case, so a state left by one failure would show in the next
  // case or in the good document after the loop.
  for (auto const& c : cases) {
    RecordingTarget target;
    EXPECT_EQ(read(c.text, &target), 2u) << c.text;
    // The reader's text stands first and whole; the file's name and the parser's reason follow it.
    std::string const expected =
        std::string(c.error).rfind("line ", 0) == 0
            ? "Bad FDD File. Could not find Document Root in FDD File. (" + myDir.path() + "/m.xml, " + c.error + ")"
            : std::string(c.error);
    EXPECT_EQ(error(), expected) << c.text;
  }
  RecordingTarget target;
  // After seven refusals a complete document must read with 0 and leave no text, which shows that
  // neither the failure nor its message sticks.
  EXPECT_EQ(read(doc(theTables), &target), 0u);
  EXPECT_EQ(error(), "");
}

// The last member is null for invalid values, and the test looks at it only when valid is set.
struct RangeCase {
  char const* upper;
  char const* value;
  bool valid;
  char const* logged;
};

// A value is a half-open range [low..high), a single number or the word excluded. The target gets
// it normalised: "[5)" becomes [5,6) and the word becomes [0,1) with excluded.
TEST_F(FedReader1516eTest, DimensionGrammar) {
  // The high end is exclusive and may equal the upper bound. With bound 10, "[3..10)" and "[9)",
  // which means [9,10), pass, while "[10)" would mean [10,11) and is refused. Spaces may stand
  // before, inside and after the range and even between the two dots, but a line break at the
  // front is refused, and so is a single dot.
  RangeCase const cases[] = {
      {"10", "[3..7)", true, "addDimension(D,10,[3,7),included,)"},
      {"10", "[ 3 .. 7 )  ", true, "addDimension(D,10,[3,7),included,)"},
      {"10", "  [3. .7)", true, "addDimension(D,10,[3,7),included,)"},
      {"10", "[5)", true, "addDimension(D,10,[5,6),included,)"},
      {"10", "[9)", true, "addDimension(D,10,[9,10),included,)"},
      {"10", "[3..10)", true, "addDimension(D,10,[3,10),included,)"},
      {"10", "eXcLuDeD", true, "addDimension(D,10,[0,1),excluded,)"},
      {"  10", "[1)", true, "addDimension(D,10,[1,2),included,)"},
      {"10", "[10)", false, nullptr},
      {"10", "[3..11)", false, nullptr},
      {"10", "[7..3)", false, nullptr},
      {"10", "[3..7", false, nullptr},
      {"10", "[3..7)x", false, nullptr},
      {"10", "[-1)", false, nullptr},
      {"10", "[3.7)", false, nullptr},
      {"10", "3..7)", false, nullptr},
      {"10", "\n[3..7)", false, nullptr},
  };
  for (auto const& c : cases) {
    RecordingTarget target;
    // Strictness stays at 0, so a malformed value is refused however lenient the read is.
    unsigned int result = read(doc(dimension(c.upper, c.value)), &target);
    if (c.valid) {
      EXPECT_EQ(result, 0u) << c.value << ": " << error();
      EXPECT_TRUE(logged(target, c.logged)) << c.value << "\n" << target.joined();
    } else {
      // A refused range ends the whole read. The one message names the dimension but not the
      // offending text, so the value is added to the failure output here.
      EXPECT_EQ(result, 2u) << c.value;
      EXPECT_EQ(error(), "Dimension \"D\" value is invalid in FDD file.") << c.value;
    }
  }
}

TEST_F(FedReader1516eTest, DimensionUpperBound) {
  // Leading blanks are accepted, as "  10" in the grammar test shows, but a blank after the digits
  // is not. A sign, letters and an empty element are refused too.
  char const* const invalid[] = {"+10", "10 ", "ten", ""};
  for (char const* upper : invalid) {
    RecordingTarget target;
    // No value element is given, so no range text can be what the reader objects to.
    std::string text = doc("<dimensions><dimension><name>D</name><upperBound>" + std::string(upper) +
                           "</upperBound></dimension></dimensions>");
    EXPECT_EQ(read(text, &target), 2u) << upper;
  }
  // An absent element is told apart from an unusable one by a message of its own.
  EXPECT_EQ(read(doc("<dimensions><dimension><name>D</name></dimension></dimensions>"), &myTarget), 2u);
  EXPECT_EQ(error(), "Dimension \"D\" missing upper bound in FDD file.");
}

namespace {

// Result and error are separate members because a missing table can leave its text behind a result
// of 0.
struct MissingTableCase {
  char const* body;
  unsigned int strictness;
  unsigned int result;
  char const* error;
};

}  // namespace

// What a missing table does depends on the level. Five tables are missing from the first case, yet
// at strictness 0 the read gives 0, and the one text that remains names the transportations. A
// missing switches table ends the read at strictness 2. Missing data types do not at strictness 1.
TEST_F(FedReader1516eTest, MissingTables) {
  MissingTableCase const cases[] = {
      {"<dataTypes/>", 0, 0u, "Missing or invalid transportations table"},
      {"<objects/><interactions/><dimensions/><transportations/><dataTypes/>", 2, 2u,
       "Missing or invalid switches table"},
      {"<objects/><interactions/><dimensions/><transportations/>", 1, 0u, "Missing or invalid Data Types"},
  };
  for (auto const& c : cases) {
    RecordingTarget target;
    // Codes and texts are checked for each case, so a caller that looks only at the code would
    // miss the first and third fault.
    EXPECT_EQ(read(doc(c.body), &target, c.strictness), c.result) << c.body;
    EXPECT_EQ(error(), c.error) << c.body;
  }
}

TEST_F(FedReader1516eTest, UnknownTopLevelTagFailsOnlyWhenStrict) {
  // The tables are complete, so the unknown tag alone can have left the text. A result of 0
  // therefore does not mean an empty last error.
  EXPECT_EQ(read(doc(theTables + "<gadget/>"), &myTarget, 0), 0u);
  EXPECT_EQ(error(), "Unrecognized top-level tag: gadget");
  RecordingTarget t2;
  EXPECT_EQ(read(doc(theTables + "<gadget/>"), &t2, 1), 2u);
}

TEST_F(FedReader1516eTest, RootReplacementSkipsOnlyManagementClasses) {
  // The target's refusal of a root class is what makes the reader try again with ObjectRoot or
  // InteractionRoot. All paths below then start with the replacement name.
  myTarget.refusedClasses = {"HLAobjectRoot", "HLAinteractionRoot",
                             "InteractionRoot.HLAmanager.HLAfederation.HLArequest.HLArequestSynchronizationPoints"};
  // FleetHLAmanagerView contains the word HLAmanager without being that class, so a test for a
  // mere substring would wrongly skip it. The substr at the end cuts "<objects/><interactions/>"
  // off the common tables, because both are already spelled out here.
  std::string text =
      doc("<objects><objectClass><name>HLAobjectRoot</name>"
          "<objectClass><name>HLAmanager</name><objectClass><name>HLAfederate</name></objectClass></objectClass>"
          "<objectClass><name>FleetHLAmanagerView</name></objectClass>"
          "</objectClass></objects>"
          "<interactions><interactionClass><name>HLAinteractionRoot</name>"
          "<interactionClass><name>Ping</name></interactionClass>"
          "</interactionClass></interactions>" +
          theTables.substr(std::string("<objects/><interactions/>").size()));
  {
    // The object root's replacement is told at the verbose level, the interaction root's as a warning.
    CaptureNotify warnings(DtWarn, 3);
    // Both captures have to exist before the read and end with the block, so the second read
    // further down is outside them.
    CaptureNotify verbose(DtVerbose, 3);
    EXPECT_EQ(read(text, &myTarget), 0u) << error();
    EXPECT_TRUE(
        verbose.contains("Replacing HLobjectRoot with ObjectRoot to match Federation FOM.\n"
                         "Attributes and subclasses will be attempted with replacement root.\n"));
    // Checking the warning capture for the absence of the object root's text is what tells the two
    // levels apart. The verbose capture alone would not show that the text was no warning.
    EXPECT_FALSE(warnings.contains("Replacing HLobjectRoot")) << warnings.text();
    EXPECT_TRUE(
        warnings.contains("Replacing HLAinteractionRoot with InteractionRoot to match Federation FOM.\n"
                          "Parameters and subclasses will be attempted with replacement root.\n"))
        << warnings.text();
  }
  // The flag tells the caller that object class names in the target differ from those in the
  // document.
  EXPECT_TRUE(myReader.replacedObjectRoot());
  EXPECT_TRUE(logged(myTarget, "addObjClass(ObjectRoot,null)"));
  // The subclass that only resembles a management class is added under the replacement root, with
  // the parent name changed as well.
  EXPECT_TRUE(logged(myTarget, "addObjClass(ObjectRoot.FleetHLAmanagerView,ObjectRoot)"));
  // HLAmanager is left out once the root has been replaced, and the read still succeeds.
  EXPECT_FALSE(logged(myTarget, "addObjClass(ObjectRoot.HLAmanager,ObjectRoot)"));
  EXPECT_TRUE(logged(myTarget, "addInterClass(InteractionRoot.Ping,InteractionRoot,-1,-1,null)"));

  RecordingTarget fresh;
  EXPECT_EQ(read(doc("<objects><objectClass><name>HLAobjectRoot</name><objectClass><name>HLAmanager</name>"
                     "</objectClass></objectClass></objects>"),
                 &fresh),
            0u);
  // The flag belongs to the latest read: a target that accepts HLAobjectRoot sets it back to false
  // on the same reader.
  EXPECT_FALSE(myReader.replacedObjectRoot());
  // With the standard root in place HLAmanager is added like any other class. Skipping it is tied
  // to the replacement, not to the name alone.
  EXPECT_TRUE(logged(fresh, "addObjClass(HLAobjectRoot.HLAmanager,HLAobjectRoot)"));
}

TEST_F(FedReader1516eTest, RefusedManagementInteractionIsDroppedOtherFails) {
  // Here the root itself is accepted and only one class below it is refused, so no replacement
  // root comes into play.
  myTarget.refusedClasses = {"HLAinteractionRoot.HLArequestSynchronizationPoints"};
  std::string text =
      doc("<interactions><interactionClass><name>HLAinteractionRoot</name>"
          "<interactionClass><name>HLArequestSynchronizationPoints</name><parameter><name>p</name></parameter>"
          "</interactionClass><interactionClass><name>After</name></interactionClass>"
          "</interactionClass></interactions>");
  EXPECT_EQ(read(text, &myTarget), 0u);
  // The parameter must go with its class. Handing it on would name a class that the target has
  // just refused.
  EXPECT_FALSE(logged(myTarget, "addParameter(HLAinteractionRoot.HLArequestSynchronizationPoints,p)"));
  // The sibling after the dropped class must still arrive, which shows that the walk goes on and
  // does not end quietly at the refusal.
  EXPECT_TRUE(logged(myTarget, "addInterClass(HLAinteractionRoot.After,HLAinteractionRoot,-1,-1,null)"));

  // The same document fails when the refused class is an ordinary one, so the tolerance covers the
  // management interaction and not refusals in general.
  RecordingTarget other;
  other.refusedClasses = {"HLAinteractionRoot.After"};
  EXPECT_EQ(read(text, &other), 2u);
}

// A transportation that the document does not define is no error. The class or attribute is added
// at once, and the name is kept with its user so that a merge with other modules can settle it.
TEST_F(FedReader1516eTest, TransportationsDefinedElsewhere) {
  std::string text =
      doc("<objects><objectClass><name>HLAobjectRoot</name><attribute><name>a</name>"
          "<transportation>Elsewhere</transportation></attribute></objectClass></objects>"
          "<interactions><interactionClass><name>HLAinteractionRoot</name>"
          "<transportation>Elsewhere</transportation></interactionClass></interactions>");
  // Strictness 1 still gives 0, because a single module cannot tell whether another one defines
  // the name.
  EXPECT_EQ(read(text, &myTarget, 1), 0u) << error();
  EXPECT_TRUE(logged(myTarget, "addAttribute(HLAobjectRoot,a,0,-1,0,3,,3,,null)"));
  EXPECT_TRUE(logged(myTarget, "addInterClass(HLAinteractionRoot,null,1,-1,null)"));
  // Attributes are kept as pairs of class and attribute under the transportation's name,
  // interactions by class name alone. at() throws when the name was never stored, which also fails
  // the test.
  EXPECT_EQ(myTarget.unresolvedAttributeTransportations().at("Elsewhere").count({"HLAobjectRoot", "a"}), 1u);
  EXPECT_EQ(myTarget.unresolvedInteractionTransportations().at("Elsewhere").count("HLAinteractionRoot"), 1u);

  // Read leniently, the names are left for the merge all the same, and each is warned of where it stands.
  RecordingTarget lenient;
  // Declared outside the block so that the captured text can be examined after the capture has
  // ended.
  std::string warned;
  {
    CaptureNotify warnings(DtWarn, 1);
    EXPECT_EQ(read(text, &lenient, 0), 0u);
    warned = warnings.all();
  }
  EXPECT_TRUE(logged(lenient, "addInterClass(HLAinteractionRoot,null,1,-1,null)"));
  EXPECT_EQ(lenient.unresolvedAttributeTransportations().at("Elsewhere").count({"HLAobjectRoot", "a"}), 1u);
  EXPECT_EQ(lenient.unresolvedInteractionTransportations().at("Elsewhere").count("HLAinteractionRoot"), 1u);
  // The text is searched rather than compared as a whole, since the one read gives a warning for
  // the attribute and another for the interaction class.
  EXPECT_NE(std::string::npos, warned.find("unknown transportation \"Elsewhere\" of attribute \"a\"")) << warned;
  EXPECT_NE(std::string::npos, warned.find("it must come from another module (" + myDir.path() + "/m.xml, line 3)"))
      << warned;
  EXPECT_NE(std::string::npos, warned.find("unknown transportation \"Elsewhere\" of interaction class "
                                           "\"HLAinteractionRoot\""))
      << warned;
}

// Unlike Elsewhere in the test above, this name is not left for another module to define. A near
// miss of a standard name ends the read at both levels, and the message lists the names that would
// have been accepted.
TEST_F(FedReader1516eTest, AMisspeltStandardTransportationIsRefused) {
  std::string text =
      doc("<objects><objectClass><name>HLAobjectRoot</name><attribute><name>a</name>"
          "<transportation>HLAreliabel</transportation></attribute></objectClass></objects>");
  for (unsigned int strictness : {0u, 1u}) {
    RecordingTarget target;
    EXPECT_EQ(read(text, &target, strictness), 2u);
    // The message tells the word, the attribute and the place. The line is 3 because doc() puts
    // two lines before the body.
    EXPECT_EQ(error(),
              "unknown transportation \"HLAreliabel\" of attribute \"a\" (neither HLAreliable, HLAbestEffort nor in a "
              "transportations table) (" +
                  myDir.path() + "/m.xml, line 3)");
  }
}

TEST_F(FedReader1516eTest, AnUnknownOrderIsRefusedWhateverTheStrictness) {
  // Read as receive order, a misspelt TimeStamp would deliver time-stamped updates unordered.
  std::string text =
      doc("<objects><objectClass><name>HLAobjectRoot</name>"
          "<attribute><name>HLAprivilegeToDelete</name><order>Whenever</order></attribute>"
          "</objectClass></objects>"
          "<interactions/><dimensions/><transportations/><switches/><dataTypes/>");
  // A lenient read must give no default either, so both levels expect the same result and the same
  // text.
  for (unsigned int strictness : {0u, 1u}) {
    RecordingTarget target;
    EXPECT_EQ(read(text, &target, strictness), 2u);
    // The reader's text with the word and the element, then where it stands.
    EXPECT_EQ(error(), "Unknown delivery order found in FDD file.\n\tOrder = Whenever\nattribute * (" + myDir.path() +
                           "/m.xml, line 3)");
    // This is the exact call the attribute would cause if the unknown word were given a default.
    // It must be missing from the log, not merely followed by a failed read.
    EXPECT_FALSE(logged(target, "addAttribute(HLAobjectRoot,HLAprivilegeToDelete,-1,1,0,3,,3,,null)"));
  }
}

// Switch values are compared exactly: "true" is accepted and "True" is not. A lenient read passes
// over the bad switch and applies the others, while a strict one refuses the table as a whole.
TEST_F(FedReader1516eTest, Switches) {
  std::string text =
      doc("<switches><autoProvide isEnabled=\"true\"/><serviceReporting isEnabled=\"True\"/>"
          "<automaticResignAction resignAction=\"NoAction\"/></switches>");
  EXPECT_EQ(read(text, &myTarget, 0), 0u);
  EXPECT_TRUE(myTarget.autoProvide());
  EXPECT_FALSE(myTarget.exceptionReporting());  // not in the document
  // A target starts with this switch on, as the strict read below shows. That it is off here comes
  // from the table: a switch the document leaves out is set to off and does not keep its earlier
  // value.
  EXPECT_FALSE(myTarget.attributeRelevanceAdvisory());
  RecordingTarget strict;
  EXPECT_EQ(read(text, &strict, 1), 2u);
  EXPECT_EQ(error(), "Value not found for switch Type serviceReporting");
  EXPECT_TRUE(strict.attributeRelevanceAdvisory());  // a failed table is not applied
}

TEST_F(FedReader1516eTest, PreferredRidSwitchesWin) {
  std::string text =
      doc("<switches><autoProvide isEnabled=\"true\"/>"
          "<automaticResignAction resignAction=\"DeleteObjects\"/></switches>");
  // The last argument gives the RID's values precedence over the document's. The document asks for
  // autoProvide on and DeleteObjects, the opposite of what is expected below, so a value taken
  // from it would show.
  EXPECT_EQ(read(text, &myTarget, 0, true), 0u);
  EXPECT_TRUE(logged(myTarget, "addSwitch(autoProvide,false)"));
  // The document says nothing of this switch, so its value can only come from the preferred side.
  EXPECT_TRUE(logged(myTarget, "addSwitch(exceptionReporting,true)"));
  // The complete set is handed over, not just the two switches the document names.
  EXPECT_EQ(myTarget.numSwitches(), 10);
  EXPECT_FALSE(myTarget.autoProvide());
  EXPECT_EQ(myTarget.automaticResignAction(), DtNoAction);
}

// What counts as a duplicate differs by record. A second simple datatype of the same name is
// dropped, while two time stamps that differ only in their semantics are both kept.
TEST_F(FedReader1516eTest, DuplicatesAreReportedAndDropped) {
  std::string text =
      doc("<dataTypes><simpleDataTypes><simpleData><name>S</name><units>m</units></simpleData>"
          "<simpleData><name>S</name><units>ft</units></simpleData></simpleDataTypes></dataTypes>"
          "<time><timeStamp><dataType>A</dataType><semantics>x</semantics></timeStamp>"
          "<timeStamp><dataType>A</dataType><semantics>y</semantics></timeStamp></time>");
  // Duplicates do not end a strict read. The transportations and switches tables are missing too,
  // which strictness 1 also lets pass.
  EXPECT_EQ(read(text, &myTarget, 1), 0u) << error();
  EXPECT_EQ(myTarget.simpleDatatypes().size(), 1u);
  // The first record wins: "m" stays and the later "ft" is lost.
  EXPECT_EQ(std::string((*myTarget.simpleDatatypes().begin())->units), "m");
  EXPECT_EQ(myTarget.numTimeTypes(), 2);
  RecordingTarget t2;
  // The complete tables keep a missing-table text from taking the place of the duplicate's
  // message.
  EXPECT_EQ(read(doc(theTables + "<notes><note><label>N</label></note><note><label>N</label></note></notes>"), &t2, 1),
            0u);
  EXPECT_EQ(error().rfind("Unexpected duplicate Note ( N ) for FDD file.\n\tNote = note *", 0), 0u);
}

// Shows what a lenient read stores for text it cannot use. Caller code must be ready for these
// values, since the result is 0 all the same.
TEST_F(FedReader1516eTest, RecordFieldEdgeCases) {
  std::string text =
      doc("<dataTypes><basicDataRepresentations>"
          "<basicData><name>A</name><size>4294967296</size><endian>little</endian></basicData>"
          "<basicData><name>B</name><size>many</size><endian>Big</endian></basicData>"
          "<basicData><name>C</name><size>4294967295</size></basicData>"
          "</basicDataRepresentations>"
          "<enumeratedDataTypes><enumeratedData><name>E</name><enumerator><name>x</name><value>1</value>"
          "<value>2</value></enumerator></enumeratedData></enumeratedDataTypes></dataTypes>"
          "<synchronizations><synchronizationPoint><label>P</label><capability/></synchronizationPoint>"
          "<synchronizationPoint><label>Q</label><capability>Maybe</capability></synchronizationPoint>"
          "</synchronizations><tags><!-- note --></tags>");
  EXPECT_EQ(read(text, &myTarget, 0), 0u);
  // 4294967296 is 2 to the power 32, so its low 32 bits are 0. The lowercase "little" is not
  // recognised and gives 0, the same value that record C gets without any endian element.
  EXPECT_TRUE(logged(myTarget, "addBasicData(A,0,,0,)"));
  // Text that is no number gives size 0, and the accepted word "Big" gives 1.
  EXPECT_TRUE(logged(myTarget, "addBasicData(B,0,,1,)"));
  // The record's size is a 32-bit integer: the low 32 bits of the number, read as one.
  EXPECT_TRUE(logged(myTarget, "addBasicData(C,-1,,0,)"));
  // An empty capability and an unknown one are stored differently, as 5 and 0.
  EXPECT_TRUE(logged(myTarget, "addSyncPoint(P,,5,)"));
  EXPECT_TRUE(logged(myTarget, "addSyncPoint(Q,,0,)"));
  // An XML comment below the tags element is handed on as a tag named comment, because the walk
  // there goes by node name and not only by elements.
  EXPECT_TRUE(logged(myTarget, "addUserDefinedTag(comment,,)"));
  ASSERT_EQ(myTarget.enumeratedDatatypes().size(), 1u);
  auto const& enumerators = (*myTarget.enumeratedDatatypes().begin())->enumerators;
  ASSERT_EQ(enumerators.size(), 1u);
  // With two value elements in one enumerator the later one replaces the earlier, so "1" is gone
  // and a single enumerator remains.
  EXPECT_EQ(std::string((*enumerators.begin())->values), "2");
  RecordingTarget strict;
  // The strict read ends at the first fault in document order, the endian text of record A. The
  // faults further down are never reported.
  EXPECT_EQ(read(text, &strict, 1), 2u);
  EXPECT_EQ(error().rfind("Unexpected tag in Endianess of a Basic Datatype Representation for FDD file.\n\t"
                          "Endianess Tag = little",
                          0),
            0u);
}

TEST_F(FedReader1516eTest, ReadStartsWithClearedLastError) {
  // The target is not at issue here. This read only has to succeed and leave a text behind, so
  // that the next one has something to clear.
  EXPECT_EQ(read(doc("<gadget/>"), &myTarget), 0u);
  EXPECT_NE(error(), "");
  RecordingTarget t2;
  EXPECT_EQ(read(doc(theTables), &t2), 0u);
  EXPECT_EQ(error(), "");
}

TEST_F(FedReader1516eTest, SchemaIsReadOnlyFromALocalFile) {
  // The setting stays on for every later read of this reader, so all four documents below go
  // through validation.
  myReader.setSchemaValidationEnabled(true);
  // The schema has no target namespace and allows one optional objects element, so elements in a
  // namespace would not match it.
  std::string xsd = myDir.write("m.xsd",
                                "<?xml version=\"1.0\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                                "<xs:element name=\"objectModel\"><xs:complexType><xs:sequence>"
                                "<xs:element name=\"objects\" minOccurs=\"0\"/></xs:sequence></xs:complexType>"
                                "</xs:element></xs:schema>");
  // Builds the root without the default namespace that doc() adds, since the schema declares its
  // elements in none. The schemaLocation attribute holds pairs of namespace and location; "ns "
  // fills the first half and the path the second.
  auto withSchema = [](std::string const& location, std::string const& body) {
    return "<objectModel xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"ns " + location +
           "\">" + body + "</objectModel>";
  };
  EXPECT_EQ(read(withSchema(xsd, "<objects/>"), &myTarget), 0u) << error();
  RecordingTarget t2;
  // The document is well formed, and a lenient read would pass over an unknown tag. With
  // validation on, the schema's refusal ends the read even at strictness 0.
  EXPECT_EQ(read(withSchema(xsd, "<gadget/>"), &t2), 2u);
  EXPECT_EQ(error(), "FDD file did not pass validation against schema " + xsd);
  RecordingTarget t3;
  // A schema that cannot be opened also ends the read. Validation is not quietly skipped, and the
  // message differs from that of a document that fails validation.
  EXPECT_EQ(read(withSchema(myDir.path() + "/missing.xsd", ""), &t3), 2u);
  EXPECT_EQ(error(), "Could not open schema file " + myDir.path() + "/missing.xsd");
  RecordingTarget t4;
  // A network location gets the same result and text as a missing local file.
  EXPECT_EQ(read(withSchema("http://127.0.0.1:9/x.xsd", ""), &t4), 2u);
  EXPECT_EQ(error(), "Could not open schema file http://127.0.0.1:9/x.xsd");
}

TEST_F(FedReader1516eTest, ExternalEntitiesAreNotFetched) {
  // The word stands only in this file and not in the document, so finding it in the target would
  // prove that the entity had been replaced by the file's content.
  std::string secret = myDir.write("secret.txt", "SECRET");
  std::string text = "<?xml version=\"1.0\"?><!DOCTYPE objectModel [<!ENTITY e SYSTEM \"file://" + secret +
                     "\">]><objectModel><modelIdentification><name>&e;</name></modelIdentification></objectModel>";
  // The result is left unchecked on purpose: the read may refuse the document or go on without the
  // entity. Only what reaches the target counts.
  read(text, &myTarget);
  EXPECT_FALSE(std::string(myTarget.modelIdentification()).find("SECRET") != std::string::npos);
}

TEST_F(FedReader1516eTest, RecordMembersKeepDocumentOrder) {
  // Names out of alphabetical order, so that a sorted container would show.
  std::string const text =
      doc("<dataTypes><enumeratedDataTypes><enumeratedData><name>E</name><representation>HLAoctet</representation>"
          "<enumerator><name>Zulu</name><value>1</value></enumerator>"
          "<enumerator><name>Alpha</name><value>2</value></enumerator>"
          "<enumerator><name>Mike</name><value>3</value></enumerator></enumeratedData></enumeratedDataTypes>"
          "<fixedRecordDataTypes><fixedRecordData><name>R</name><encoding>HLAfixedRecord</encoding>"
          "<field><name>z</name><dataType>HLAoctet</dataType></field>"
          "<field><name>a</name><dataType>HLAoctet</dataType></field>"
          "<field><name>m</name><dataType>HLAoctet</dataType></field></fixedRecordData></fixedRecordDataTypes>"
          "</dataTypes>");
  // An assertion rather than an expectation, because the lines below look into records that a
  // failed read would not have filled.
  ASSERT_EQ(read(text, &myTarget), 0u) << error();
  ASSERT_EQ(myTarget.fixedRecordDatatypes().size(), 1u);
  // A sorted container would give a, m, z here, and Alpha, Mike, Zulu for the enumerators. The
  // order carries meaning, since the fields of a fixed record are encoded in the order of their
  // declaration.
  EXPECT_EQ(fieldNames(myTarget), (std::vector<std::string>{"z", "a", "m"}));
  ASSERT_EQ(myTarget.enumeratedDatatypes().size(), 1u);
  EXPECT_EQ(enumeratorNames(myTarget), (std::vector<std::string>{"Zulu", "Alpha", "Mike"}));
}

// The schema file itself is local and may be opened, but its import and include both point to the
// probe. This covers the schema's own references, which a check of the document's schemaLocation
// alone would not reach.
TEST_F(FedReader1516eTest, LocalSchemaCannotImportARemoteOne) {
  ListenProbe probe;
  // Without a working listener contacted() would be false whatever the reader did, and the test
  // would prove nothing.
  ASSERT_TRUE(probe.ready());
  myReader.setSchemaValidationEnabled(true);
  std::string xsd = myDir.write("m.xsd",
                                "<?xml version=\"1.0\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                                "<xs:import namespace=\"urn:other\" schemaLocation=\"" +
                                    probe.url("other.xsd") +
                                    "\"/>"
                                    "<xs:include schemaLocation=\"" +
                                    probe.url("part.xsd") +
                                    "\"/>"
                                    "<xs:element name=\"objectModel\"/></xs:schema>");
  // As in the entity test the result does not matter, because a schema with unreachable parts may
  // be refused. What counts is that no connection was made.
  read("<objectModel xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"ns " + xsd + "\"/>",
       &myTarget);
  EXPECT_FALSE(probe.contacted());
}

namespace {

// An element whose text names the record kind and the element itself, so that a text read into another member
// shows.
std::string texts(std::string const& kind, std::vector<std::string> const& elements) {
  std::string out;
  // For "note" with label and semantics this gives
  // <label>note.label</label><semantics>note.semantics</semantics>. Since kind and element are
  // both in the text, a value that lands in the wrong member or the wrong record cannot pass by
  // chance.
  for (auto const& e : elements) out += "<" + e + ">" + kind + "." + e + "</" + e + ">";
  return out;
}

}  // namespace

// Fills every record kind with distinct texts in one document and compares each member with the
// text of its own element. A new text element needs an entry both in the document and in the
// member table below.
TEST_F(FedReader1516eTest, EachTextOfARecordReachesItsOwnMember) {
  std::string const text =
      doc("<dataTypes><basicDataRepresentations><basicData>" + texts("basic", {"name", "interpretation", "encoding"}) +
          "</basicData></basicDataRepresentations><simpleDataTypes><simpleData>" +
          texts("simple", {"name", "representation", "units", "resolution", "accuracy", "semantics"}) +
          "</simpleData></simpleDataTypes><arrayDataTypes><arrayData>" +
          texts("array", {"name", "dataType", "cardinality", "encoding", "semantics"}) +
          "</arrayData></arrayDataTypes><enumeratedDataTypes><enumeratedData>" +
          texts("enumerated", {"name", "representation", "semantics"}) + "<enumerator>" +
          texts("enumerator", {"name", "value"}) +
          "</enumerator></enumeratedData></enumeratedDataTypes><fixedRecordDataTypes><fixedRecordData>" +
          texts("fixed", {"name", "encoding", "semantics"}) + "<field>" +
          texts("field", {"name", "dataType", "semantics"}) +
          "</field></fixedRecordData></fixedRecordDataTypes><variantRecordDataTypes><variantRecordData>" +
          texts("variant", {"name", "discriminant", "dataType", "encoding", "semantics"}) + "<alternative>" +
          texts("alternative", {"enumerator", "name", "dataType", "semantics"}) +
          "</alternative></variantRecordData></variantRecordDataTypes></dataTypes><notes><note>" +
          texts("note", {"label", "semantics"}) + "</note></notes><synchronizations><synchronizationPoint>" +
          texts("sync", {"label", "dataType", "semantics"}) +
          "</synchronizationPoint></synchronizations><time><timeStamp>" + texts("time", {"dataType", "semantics"}) +
          "</timeStamp></time><tags><updateReflectTag>" + texts("tag", {"dataType", "semantics"}) +
          "</updateReflectTag></tags>");
  // Strictness 1 makes an element name that the reader does not know end the read, so a
  // misspelling in this document cannot go unnoticed.
  ASSERT_EQ(read(text, &myTarget, 1), 0u) << error();
  ASSERT_EQ(myTarget.basicDataRepresentations().size(), 1u);
  ASSERT_EQ(myTarget.simpleDatatypes().size(), 1u);
  ASSERT_EQ(myTarget.arrayDatatypes().size(), 1u);
  ASSERT_EQ(myTarget.enumeratedDatatypes().size(), 1u);
  ASSERT_EQ(myTarget.fixedRecordDatatypes().size(), 1u);
  ASSERT_EQ(myTarget.variantRecordDatatypes().size(), 1u);
  ASSERT_EQ(myTarget.notes().size(), 1u);
  ASSERT_EQ(myTarget.syncPoints().size(), 1u);
  auto const& basic = **myTarget.basicDataRepresentations().begin();
  auto const& simple = **myTarget.simpleDatatypes().begin();
  auto const& array = **myTarget.arrayDatatypes().begin();
  auto const& enumerated = **myTarget.enumeratedDatatypes().begin();
  auto const& fixed = **myTarget.fixedRecordDatatypes().begin();
  auto const& variant = **myTarget.variantRecordDatatypes().begin();
  auto const& note = **myTarget.notes().begin();
  auto const& sync = **myTarget.syncPoints().begin();
  // The nested lists need assertions of their own before element 0 is taken from them.
  ASSERT_EQ(enumerated.enumerators.size(), 1u);
  ASSERT_EQ(fixed.fields.size(), 1u);
  ASSERT_EQ(variant.alternatives.size(), 1u);
  auto const& enumerator = *enumerated.enumerators[0];
  auto const& field = *fixed.fields[0];
  auto const& alternative = *variant.alternatives[0];
  // The pairs hold references into the target's records, so nothing is copied and the target has
  // to outlive the table. Two members are named differently from their elements: the text of value
  // goes to values, and a note's label goes to name.
  std::pair<DtString const&, char const*> const members[] = {
      {basic.name, "basic.name"},
      {basic.interpretation, "basic.interpretation"},
      {basic.encoding, "basic.encoding"},
      {simple.name, "simple.name"},
      {simple.representation, "simple.representation"},
      {simple.units, "simple.units"},
      {simple.resolution, "simple.resolution"},
      {simple.accuracy, "simple.accuracy"},
      {simple.semantics, "simple.semantics"},
      {array.name, "array.name"},
      {array.dataType, "array.dataType"},
      {array.cardinality, "array.cardinality"},
      {array.encoding, "array.encoding"},
      {array.semantics, "array.semantics"},
      {enumerated.name, "enumerated.name"},
      {enumerated.representation, "enumerated.representation"},
      {enumerated.semantics, "enumerated.semantics"},
      {enumerator.name, "enumerator.name"},
      {enumerator.values, "enumerator.value"},
      {fixed.name, "fixed.name"},
      {fixed.encoding, "fixed.encoding"},
      {fixed.semantics, "fixed.semantics"},
      {field.name, "field.name"},
      {field.dataType, "field.dataType"},
      {field.semantics, "field.semantics"},
      {variant.name, "variant.name"},
      {variant.discriminant, "variant.discriminant"},
      {variant.dataType, "variant.dataType"},
      {variant.encoding, "variant.encoding"},
      {variant.semantics, "variant.semantics"},
      {alternative.enumerator, "alternative.enumerator"},
      {alternative.name, "alternative.name"},
      {alternative.dataType, "alternative.dataType"},
      {alternative.semantics, "alternative.semantics"},
      {note.name, "note.label"},
      {note.semantics, "note.semantics"},
      {sync.label, "sync.label"},
      {sync.dataType, "sync.dataType"},
      {sync.semantics, "sync.semantics"},
  };
  for (auto const& [got, expected] : members) EXPECT_EQ(std::string(got.c_str()), expected);
  // Time stamps and user tags are checked through the log, where one line shows all their texts in
  // order.
  EXPECT_TRUE(logged(myTarget, "addTime(timeStamp,time.dataType,time.semantics)"));
  EXPECT_TRUE(logged(myTarget, "addUserDefinedTag(updateReflectTag,tag.dataType,tag.semantics)"));
}

// Each case puts the same unknown element at another depth, either in the record or in a part such
// as an enumerator, field or alternative. The message has to name the place that was being read,
// so each expected text differs.
TEST_F(FedReader1516eTest, AnUnknownElementInARecordOrItsPartsIsRefusedWhenStrictNamingTheRecord) {
  struct Case {
    std::string body;
    char const* message;
  };
  std::string const gadget = "<gadget/>";
  // The texts stop before the tag itself, so only the part that tells the record kind is fixed
  // here.
  Case const cases[] = {
      {"<dataTypes><simpleDataTypes><simpleData><name>S</name>" + gadget +
           "</simpleData></simpleDataTypes></dataTypes>",
       "Unexpected tag in Simple Datatype for FDD file.\n\tSimple Datatype Tag = "},
      {"<dataTypes><arrayDataTypes><arrayData><name>A</name>" + gadget + "</arrayData></arrayDataTypes></dataTypes>",
       "Unexpected tag in Array Datatype for FDD file.\n\tArray Datatype Tag = "},
      {"<dataTypes><enumeratedDataTypes><enumeratedData><name>E</name><enumerator><name>x</name>" + gadget +
           "</enumerator></enumeratedData></enumeratedDataTypes></dataTypes>",
       "Unexpected tag in Enumerator in Enumerated Datatype for FDD file.\n\tEnumerator = "},
      {"<dataTypes><fixedRecordDataTypes><fixedRecordData><name>F</name><field><name>x</name>" + gadget +
           "</field></fixedRecordData></fixedRecordDataTypes></dataTypes>",
       "Unexpected tag in Field in Fixed Datatype for FDD file.\n\tField Tag = "},
      {"<dataTypes><variantRecordDataTypes><variantRecordData><name>V</name><alternative><name>x</name>" + gadget +
           "</alternative></variantRecordData></variantRecordDataTypes></dataTypes>",
       "Unexpected tag in Alternate in Variant Datatype for FDD file.\n\tAlternative Tag = "},
      {"<dataTypes><variantRecordDataTypes><variantRecordData><name>V</name>" + gadget +
           "</variantRecordData></variantRecordDataTypes></dataTypes>",
       "Unexpected tag in Variant Datatype for FDD file.\n\tVariant Datatype Tag = "},
      {"<notes><note><label>N</label>" + gadget + "</note></notes>",
       "Unexpected tag in Note for FDD file.\n\tNote Tag = "},
      {"<time><timeStamp>" + gadget + "</timeStamp></time>",
       "Unexpected tag in Time Tree for FDD file.\n\tTime Tag = "},
      {"<tags><updateReflectTag>" + gadget + "</updateReflectTag></tags>",
       "Unexpected tag in User Supplied Tag for FDD file.\n\tUser Supplied Tag = "},
  };
  for (Case const& c : cases) {
    RecordingTarget target;
    EXPECT_EQ(read(doc(c.body), &target, 1), 2u) << c.body;
    // rfind with position 0 can only match at the very start, so this is a prefix test that
    // ignores whatever follows.
    EXPECT_EQ(error().rfind(c.message, 0), 0u) << c.body << "\n" << error();
  }
}

namespace {

// A dimension list of one attribute or of one interaction class, and what reading it leaves.
struct DimensionListCase {
  bool attribute;    // the list belongs to the attribute a, else to the interaction root
  char const* list;  // the children of <dimensions>
  unsigned int strictness;
  unsigned int result;
  char const* error;      // the last error after the read
  char const* logged;     // a target call the read must make, or null
  char const* notLogged;  // a prefix of target calls the read must not make, or null
};

}  // namespace

// The same list follows different rules by owner. An attribute's faults end a strict read, while
// an interaction class's faults leave their text and a result of 0. In both cases the names after
// an unknown tag are no longer added.
TEST_F(FedReader1516eTest, DimensionListsOfAttributesAndInteractions) {
  DimensionListCase const cases[] = {
      // An attribute ignores NA in any case and with blanks around it; it trims the names it adds.
      {true, "<dimension> na </dimension>", 1, 0u, "", nullptr, "addAttributeDimension("},
      {true, "<dimension> D </dimension>", 1, 0u, "", "addAttributeDimension(HLAobjectRoot,a,D)", nullptr},
      {true, "<dimension></dimension>", 0, 0u, "", nullptr, "addAttributeDimension("},
      {true, "<dimension></dimension>", 1, 2u,
       "Empty or invalid dimension in attribute a of object class HLAobjectRoot", nullptr, "addAttributeDimension("},
      // Only a dimension without text is empty; blanks alone are trimmed to the name handed to the target.
      {true, "<dimension>  </dimension>", 1, 0u, "", "addAttributeDimension(HLAobjectRoot,a,)", nullptr},
      {true, "<dimension>  </dimension>", 0, 0u, "", "addAttributeDimension(HLAobjectRoot,a,)", nullptr},
      {true, "<dimension>Refused</dimension>", 0, 0u, "", "addAttributeDimension(HLAobjectRoot,a,Refused) refused",
       nullptr},
      {true, "<dimension>Refused</dimension>", 1, 2u,
       "Error adding dimension Refused for attribute a of object class HLAobjectRoot", nullptr, nullptr},
      {true, "<gadget/>", 0, 0u, "", nullptr, "addAttributeDimension("},
      {true, "<gadget/><dimension>D</dimension>", 1, 2u,
       "Unexpected tag in dimension list for attribute a of object class HLAobjectRoot", nullptr,
       "addAttributeDimension("},
      // An interaction class ignores only the exact NA and empty names; its dimension faults leave their text
      // but do not end the read.
      {false, "<dimension>NA</dimension>", 1, 0u, "", nullptr, "addInteractionDimension("},
      {false, "<dimension>na</dimension>", 1, 0u, "", "addInteractionDimension(HLAinteractionRoot,na)", nullptr},
      {false, "<dimension></dimension>", 1, 0u, "", nullptr, "addInteractionDimension("},
      {false, "<dimension> D </dimension>", 0, 0u, "", "addInteractionDimension(HLAinteractionRoot,D)", nullptr},
      {false, "<dimension>Refused</dimension><dimension>D</dimension>", 1, 0u,
       "Error adding dimension Refused for interaction class HLAinteractionRoot",
       "addInterClass(HLAinteractionRoot."
       "After,HLAinteractionRoot,-1,-1,null)",
       "addInteractionDimension(HLAinteractionRoot,D)"},
      {false, "<gadget/><dimension>D</dimension>", 1, 0u,
       "Unexpected tag in dimension list for interaction class HLAinteractionRoot",
       "addInterClass(HLAinteractionRoot.After,HLAinteractionRoot,-1,-1,null)",
       "addInteractionDimension(HLAinteractionRoot,D)"},
  };
  for (auto const& c : cases) {
    std::string const dims = std::string("<dimensions>") + c.list + "</dimensions>";
    // The table that does not belong to the case is still given, but empty, so that no
    // missing-table text can stand in the last error.
    std::string const objects = c.attribute ? "<objects><objectClass><name>HLAobjectRoot</name><attribute><name>a"
                                              "</name>" +
                                                  dims + "</attribute></objectClass></objects>"
                                            : "<objects/>";
    // The subclass After follows the dimension list, so its call in the log shows that a faulty
    // list did not stop the walk through the classes.
    std::string const interactions =
        c.attribute ? "<interactions/>"
                    : "<interactions><interactionClass><name>HLAinteractionRoot</name>" + dims +
                          "<interactionClass><name>After</name></interactionClass></interactionClass></interactions>";
    RecordingTarget target;
    // Makes the target refuse one name, which is how the reader's handling of a failed add is
    // reached. In the lenient case the log line itself ends in "refused".
    target.refusedDimensions = {"Refused"};
    std::string const text = doc(objects + interactions + "<dimensions/><transportations/><switches/><dataTypes/>");
    EXPECT_EQ(read(text, &target, c.strictness), c.result) << c.list << " strictness " << c.strictness;
    // The text is compared in full even when it is empty, so a fault passed over without any
    // message is told apart from one that leaves its text.
    EXPECT_EQ(error(), c.error) << c.list << " strictness " << c.strictness;
    if (c.logged) {
      EXPECT_TRUE(logged(target, c.logged)) << c.list << "\n" << target.joined();
    }
    if (c.notLogged) {
      // The unwanted text is only a prefix. "addAttributeDimension(" thus rules out a call for any
      // dimension, while a longer prefix rules out one name only.
      for (std::string const& line : target.log) {
        EXPECT_NE(line.rfind(c.notLogged, 0), 0u) << c.list << ": " << line;
      }
    }
  }
}

// Each case runs twice, lenient and strict. The message is the same both times and only the result
// changes, from 0 to 2.
TEST_F(FedReader1516eTest, FaultsInTheDescriptiveTablesEndTheReadOnlyWhenStrict) {
  struct Case {
    std::string body;
    char const* message;  // the start of the last error
    char const* logged;   // a record the read still hands to the target, or null
  };
  std::string const gadget = "<gadget/>";
  // A faulty record is still handed over with a substitute value: "Maybe" for reliable gives best,
  // the rate "fast" gives 0 and an unknown capability gives 0. Messages that would go on with a
  // line number or node text are cut off before it.
  Case const cases[] = {
      {"<transportations><transportation><name>T</name><reliable>Maybe</reliable></transportation></transportations>",
       "Unexpected value in Reliable tag for FDD file.\n\tReliable = Maybe at XML Node reliable near line ",
       "addTransportType(T,best,)"},
      {"<transportations><transportation><name>T</name><reliable>Yes</reliable>" + gadget +
           "</transportation></transportations>",
       "Unexpected tag in Transport tree for FDD file.\n\tTransport Tag = gadget * at XML Node gadget",
       "addTransportType(T,reliable,)"},
      {"<transportations>" + gadget + "</transportations>",
       "Unexpected tag in Transportation Lists tree for FDD file.\n\tTransportation Lists Tag = gadget *", nullptr},
      {"<updateRates><updateRate><name>R</name><rate>fast</rate>" + gadget + "</updateRate></updateRates>",
       "Unexpected tag in Update Rate tree for FDD file.\n\tUpdate Rate Tag = gadget *", "addUpdateRate(R,0,)"},
      {"<updateRates>" + gadget + "</updateRates>",
       "Unexpected tag in Update Rates tree for FDD file.\n\tUpdate Rates Tag = gadget *", nullptr},
      {"<time>" + gadget + "</time>", "Unexpected tag in times list for FDD file.\n\tTime Tag = gadget *", nullptr},
      {"<synchronizations><synchronizationPoint><label>P</label><capability>Maybe</capability>"
       "</synchronizationPoint></synchronizations>",
       "Unexpected Capability for Synchronization Point for FDD file.\n\tCapability = capability *",
       "addSyncPoint(P,,0,)"},
      {"<synchronizations>" + gadget + "</synchronizations>",
       "Unexpected tag in Synchronization Points tree for FDD file.\n\tSynchronization Points Tag = gadget *", nullptr},
      {"<notes>" + gadget + "</notes>", "Unexpected tag in Notes Tree for FDD file.\n\tNotes Tag = gadget *", nullptr},
      {"<dataTypes>" + gadget + "</dataTypes>",
       "Unexpected tag in dataTypes tree for FDD file.\n\tDataType Tag = gadget *", nullptr},
      {"<dataTypes><simpleDataTypes>" + gadget + "</simpleDataTypes></dataTypes>",
       "Unexpected tag in Simple Datatype tree for FDD file.\n\tSimple Datatype Tag = gadget *", nullptr},
      {"<dimensions>" + gadget + "</dimensions>",
       "Unexpected tag in dimension list for FDD file.\n\tDimensions Tag = gadget *", nullptr},
      // An element of another vocabulary inside an interaction class.
      {"<interactions><interactionClass><name>HLAinteractionRoot</name><x:gadget xmlns:x=\"urn:example:x\"/>"
       "</interactionClass></interactions>",
       "Unexpected tag in interactions tree for FDD file.\n\tInteractions Tag = gadget *", nullptr},
  };
  for (Case const& c : cases) {
    // The other tables are there, so that no missing-table text replaces the fault's.
    std::string text = c.body;
    // Adds every table whose opening tag is not in the case's own body. A <transportations> case
    // gets the other five, and a <notes> case gets all six.
    for (char const* table : {"objects", "interactions", "dimensions", "transportations", "switches", "dataTypes"}) {
      if (c.body.find(std::string("<") + table + ">") == std::string::npos) text += std::string("<") + table + "/>";
    }
    // Without strictness the fault is passed over with its text kept, and the faulty record is still added.
    RecordingTarget lenient;
    EXPECT_EQ(read(doc(text), &lenient, 0), 0u) << c.body;
    EXPECT_EQ(error().rfind(c.message, 0), 0u) << c.body << "\n" << error();
    if (c.logged) {
      EXPECT_TRUE(logged(lenient, c.logged)) << c.body << "\n" << lenient.joined();
    }
    // A new target for the strict run, as the record found by the lenient run would otherwise
    // satisfy the check below.
    RecordingTarget strict;
    EXPECT_EQ(read(doc(text), &strict, 1), 2u) << c.body;
    EXPECT_EQ(error().rfind(c.message, 0), 0u) << c.body << "\n" << error();
    if (c.logged) {
      // Even when the strict read ends with 2 the faulty record has already reached the target. A
      // caller must therefore not treat a target as untouched after a failure.
      EXPECT_TRUE(logged(strict, c.logged)) << c.body << "\n" << strict.joined();
    }
  }
}

// A reference of type Dependency raises a mark, and the next identification uses it up and joins
// the list. The names go to the target in one call, in document order and separated by commas.
TEST_F(FedReader1516eTest, ModuleDependenciesFromTheModelIdentification) {
  auto reference = [](std::string const& parts) { return "<reference>" + parts + "</reference>"; };
  std::string const dependency = "<type>Dependency</type>";
  struct Case {
    std::string references;
    char const* logged;  // the dependency list handed to the target, or null for none
  };
  // In the last case the type comes after Early.xml, so the mark is still up when the first
  // reference ends. Late.xml takes it although its own reference has no type, which shows that the
  // mark outlives the reference that raised it.
  Case const cases[] = {
      {reference(dependency + "<identification>Base.xml</identification>"), "setFomDependencies(Base.xml)"},
      {reference(dependency + "<identification>A.xml</identification>") +
           reference("<type>Dependency</type><identification>B.xml</identification>"),
       "setFomDependencies(A.xml,B.xml)"},
      // The type is compared exactly; other kinds of reference name no dependency.
      {reference("<type>dependency</type><identification>Base.xml</identification>"), nullptr},
      {reference("<type>Standalone</type><identification>Base.xml</identification>"), nullptr},
      // An identification before its type gives nothing; the raised mark is taken by the next identification.
      {reference("<identification>Early.xml</identification>" + dependency), nullptr},
      {reference("<identification>Early.xml</identification>" + dependency) +
           reference("<identification>Late.xml</identification>"),
       "setFomDependencies(Late.xml)"},
  };
  for (Case const& c : cases) {
    RecordingTarget target;
    std::string const text =
        doc("<modelIdentification><name>M</name>" + c.references + "</modelIdentification>" + theTables);
    // None of these references is a fault: the read gives 0 even where no dependency comes out of
    // it.
    EXPECT_EQ(read(text, &target), 0u) << c.references << "\n" << error();
    auto const it = std::find_if(target.log.begin(), target.log.end(),
                                 [](std::string const& line) { return line.rfind("setFomDependencies(", 0) == 0; });
    if (c.logged) {
      // This has to be an assertion, because the next line dereferences the iterator.
      ASSERT_NE(it, target.log.end()) << c.references;
      EXPECT_EQ(*it, c.logged) << c.references;
    } else {
      // The message after << is evaluated only when the comparison fails. The iterator then points
      // at a real line, so *it is valid there.
      EXPECT_EQ(it, target.log.end()) << c.references << ": " << *it;
    }
  }
}
