/*
 * Feeds object model documents in XML to DtFedReader1516 and checks its return code, its last
 * error and the calls a RecordingTarget logged. Most tests build a text with doc, and read writes
 * it as m.xml to a temporary folder, where a DTD placed beside it can be found. Strictness decides
 * about some flaws: at 0 the read returns 0 and may still leave an error text, at 1 the same
 * document gives 2. Other flaws, such as an unknown order, are refused at both levels. Tests that
 * read repeatedly with one reader use new targets to show what belongs to which read.
 */
#include <QOR/wix/fedReader1516.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "captureNotify.h"
#include "fedListenProbe.h"
#include "fomRecordingTarget.h"
#include "fomTestFiles.h"

using namespace QORRti;
using namespace fomtest;

namespace {

class FedReader1516Test : public ::testing::Test {
 protected:
  // By default the read is lenient, without a DTD check and with the document's own switches. The
  // name is passed along for the errors and for finding a DTD beside the document; each call
  // overwrites m.xml.
  unsigned int read(std::string const& text, DtFedTarget* target, unsigned int strictness = 0, bool validateDtd = false,
                    bool preferRid = false) {
    TextFile file(myDir, "m.xml", text);
    return myReader.readFedFilePtr(file.get(), target, DtFilename(file.name().c_str()), strictness, validateDtd,
                                   preferRid);
  }
  std::string error() const { return myReader.lastError().c_str(); }
  // Looks for one whole line anywhere in the log, so it says nothing about the order of the calls.
  static bool logged(RecordingTarget const& t, std::string const& line) {
    return std::find(t.log.begin(), t.log.end(), line) != t.log.end();
  }

  TempDir myDir;
  DtFedReader1516 myReader;
  RecordingTarget myTarget;
};

// These are the nine tables whose absence a strict read complains about. objects has to stay
// first, because MissingTables cuts it off the front by its length.
std::string const theTables =
    "<objects/><interactions/><dimensions/><transportations/><switches/><dataTypes/><notes/><time/>"
    "<synchronizations/>";

std::string doc(std::string const& body, std::string const& doctype = "") {
  return "<?xml version=\"1.0\"?>\n" + doctype + "<objectModel>" + body + "</objectModel>\n";
}

}  // namespace

TEST_F(FedReader1516Test, FixtureGivesExpectedCalls) {
  // Strictness 1 with the DTD check is the hardest setting, so an empty error shows that the
  // sample leaves nothing to complain about.
  unsigned int result = myReader.readFed(dataFile("sample1516.xml").c_str(), &myTarget, 1, true, false);
  EXPECT_EQ(result, 0u) << error();
  EXPECT_EQ(error(), "");
  EXPECT_EQ(myTarget.joined(), readText(dataFile("sample1516.log")));
  EXPECT_TRUE(myTarget.autoProvide());
  EXPECT_TRUE(myTarget.attributeRelevanceAdvisory());
  EXPECT_FALSE(myTarget.objectClassRelevanceAdvisory());
  EXPECT_EQ(myTarget.transportTypeFromTransportation("FastReliableUdp"), DtReliable);
  auto const& enumerators = (*myTarget.enumeratedDatatypes().begin())->enumerators;
  ASSERT_EQ(enumerators.size(), 2u);
  EXPECT_EQ(std::string(enumerators[0]->name), "Red");
  EXPECT_EQ(std::string(enumerators[1]->values), "2");
  // The array belongs to the caller from here on and is freed with delete[].
  std::unique_ptr<char[]> data(myReader.takeCurrFddData());
  ASSERT_TRUE(data);
  EXPECT_EQ(std::string(data.get()), readText(dataFile("sample1516.xml")));
}

// The model gives a user-defined transportation no reliability of its own: its name tells, in any letter case.
TEST_F(FedReader1516Test, UserTransportationsAreReliableWhenTheirNameSaysSo) {
  // The match is on the word reliable anywhere in the name: FastReliableUdp and RELIABLEMULTICAST
  // have it, SlowUdp does not and falls back to best effort. The two standard names keep their
  // transport and are not announced as additions.
  struct Case {
    char const* name;
    DtTransportType transport;  // of the type and of an attribute that names it
    char const* announced;      // the information line, or null
  };
  Case const cases[] = {
      {"FastReliableUdp", DtReliable, "Adding transportation type FastReliableUdp as HLAreliable\n"},
      {"RELIABLEMULTICAST", DtReliable, "Adding transportation type RELIABLEMULTICAST as HLAreliable\n"},
      {"SlowUdp", DtBestEffort, "Adding transportation type SlowUdp as HLAbestEffort\n"},
      {"HLAreliable", DtReliable, nullptr},
      {"HLAbestEffort", DtBestEffort, nullptr},
  };
  for (Case const& c : cases) {
    std::string const name = c.name;
    RecordingTarget target;
    // The capture has to exist before the read, since the announcement is printed while the tables
    // are read.
    CaptureNotify info(DtInfo, 2);
    unsigned int const result =
        read(doc("<objects><objectClass name=\"HLAobjectRoot\"><attribute name=\"a\" transportation=\"" + name +
                 "\" order=\"Receive\"/></objectClass></objects><transportations><transportation name=\"" + name +
                 "\"/></transportations>"),
             &target);
    EXPECT_EQ(result, 0u) << name << ": " << error();
    EXPECT_EQ(target.transportTypeFromTransportation(c.name), c.transport) << name;
    EXPECT_TRUE(logged(
        target, "addAttribute(HLAobjectRoot,a," + std::to_string(static_cast<int>(c.transport)) + ",0,0,3,,3,,null)"))
        << name << "\n"
        << target.joined();
    std::string const printed = info.all();
    if (c.announced) {
      EXPECT_NE(printed.find(c.announced), std::string::npos) << name << ": " << printed;
    } else {
      EXPECT_EQ(printed.find("Adding transportation type"), std::string::npos) << name << ": " << printed;
    }
  }
}

TEST_F(FedReader1516Test, DocumentTypeChecks) {
  std::string body = "<objects/>";
  // A document type with another name is refused even at strictness 0, once the DTD check is asked
  // for.
  EXPECT_EQ(read(doc(body, "<!DOCTYPE otherModel SYSTEM \"x.dtd\">"), &myTarget, 0, true), 2u);
  EXPECT_EQ(error(), "Document Type is not Object Model.\n\tDocument Type Name: otherModel");

  RecordingTarget t2;
  // Without a DOCTYPE there is nothing to check against: the lenient read passes, the strict one
  // below refuses the same text.
  EXPECT_EQ(read(doc(theTables), &t2, 0, true), 0u);
  RecordingTarget t3;
  EXPECT_EQ(read(doc(theTables), &t3, 1, true), 2u);
  EXPECT_EQ(error(), "FDD missing DTD.");

  // The DTD is looked for beside the document.
  myDir.write("m.dtd", "<!ELEMENT objectModel EMPTY>");
  RecordingTarget t4;
  // The read passes although an error text remains, because a missing table is tolerated at
  // strictness 0.
  EXPECT_EQ(read(doc("", "<!DOCTYPE objectModel SYSTEM \"m.dtd\">"), &t4, 0, true), 0u) << error();
  EXPECT_EQ(error(), "Missing or invalid Sync Points");  // the DTD check passed
  RecordingTarget t5;
  {
    // The validity errors are libxml2's own, on its default error output, not the reader's warnings.
    CaptureNotify warnings(DtWarn, 1);
    ::testing::internal::CaptureStderr();
    // Both captures have to be in place before the read, as the test tells the two outputs apart
    // by where the message arrives.
    EXPECT_EQ(read(doc(theTables, "<!DOCTYPE objectModel SYSTEM \"m.dtd\">"), &t5, 1, true), 2u);
    std::string const said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, said.find("declared EMPTY")) << said;
    EXPECT_EQ(std::string::npos, warnings.text().find("declared EMPTY")) << warnings.text();
  }
  EXPECT_EQ(error(), "FDD failed DTD validation.");
  RecordingTarget t6;
  // A DTD named by an http address counts as failed validation, just like the local file that is
  // absent further down.
  EXPECT_EQ(read(doc("", "<!DOCTYPE objectModel SYSTEM \"http://127.0.0.1:9/m.dtd\">"), &t6, 1, true), 2u);
  // Called directly with a null document, the check returns false and sets the same error text.
  EXPECT_FALSE(myReader.dtdValidate(nullptr, "http://127.0.0.1:9/m.dtd"));
  EXPECT_EQ(error(), "FDD failed DTD validation.");
  RecordingTarget t7;
  EXPECT_EQ(read(doc("", "<!DOCTYPE objectModel SYSTEM \"absent.dtd\">"), &t7, 1, true), 2u);
  EXPECT_EQ(error(), "FDD failed DTD validation.");
}

TEST_F(FedReader1516Test, BadDocuments) {
  // The parser's own reason, with its line.
  struct Bad {
    // Each text fails in the parser, before the reader looks at a table, so the refusal holds at
    // strictness 0.
    char const* text;
    char const* reason;
  } const cases[] = {{"", "line 1: Document is empty"},
                     {"<objectModel><objects>", "line 1: Premature end of data in tag objects line 1"},
                     {"<<<", "line 1: StartTag: invalid element name"}};
  for (Bad const& c : cases) {
    RecordingTarget target;
    EXPECT_EQ(read(c.text, &target), 2u) << c.text;
    // The reader's own text stands first and whole; the file's name and the parser's reason follow it.
    EXPECT_EQ(error(), "Bad FDD File. Could not find Document Root in FDD File. (" + myDir.path() + "/m.xml, " +
                           c.reason + ")")
        << c.text;
  }
  RecordingTarget target;
  // A good document after the failures must clear the error text as well as return 0.
  EXPECT_EQ(read(doc(theTables), &target), 0u);
  EXPECT_EQ(error(), "");
}

namespace {

// The error is expected even where the result is 0: a lenient read notes the missing table and
// carries on.
struct MissingTableCase {
  std::string body;
  unsigned int strictness;
  unsigned int result;
  char const* error;
};

}  // namespace

TEST_F(FedReader1516Test, MissingTables) {
  // With an empty body several tables are missing and the error kept is the one about
  // synchronization points. The last case leaves out objects alone, which is then the one named.
  MissingTableCase const cases[] = {
      {"", 0, 0u, "Missing or invalid Sync Points"},
      {"", 1, 2u, "Missing or invalid Sync Points"},
      {theTables.substr(std::string("<objects/>").size()), 0, 0u, "Missing or invalid objects table"},
  };
  for (auto const& c : cases) {
    RecordingTarget target;
    EXPECT_EQ(read(doc(c.body), &target, c.strictness), c.result) << c.body << " " << c.strictness;
    EXPECT_EQ(error(), c.error) << c.body << " " << c.strictness;
  }
}

struct DimensionCase {
  char const* upper;
  char const* value;
  bool valid;
};

TEST_F(FedReader1516Test, DimensionValues) {
  // A single value must lie below the upper bound: [5) fails with 5 and passes with 6. In a range
  // the end may equal the bound, so [2..6) passes with 6 and [2..7) does not, and [6..6) is
  // refused. Blanks inside and after the brackets are accepted, other trailing text is not. The
  // bound itself may start with a blank and zeros, so " 0010" is 10, but a plus sign, a trailing
  // blank or no digits at all are refused.
  DimensionCase const cases[] = {
      {"5", "[5)", false},    {"6", "[5)", true},      {"6", "[2..6)", true},      {"6", "[6..6)", false},
      {"6", "[2..7)", false}, {"6", "EXCLUDED", true}, {"6", "[ 2 .. 6 ) ", true}, {"6", "[2..6)x", false},
      {"6", "[2", false},     {"6", "2", false},       {" 0010", "[2)", true},     {"+10", "[2)", false},
      {"10 ", "[2)", false},  {"", "[2)", false},
  };
  for (auto const& c : cases) {
    RecordingTarget target;
    std::string text = doc(std::string("<dimensions><dimension name=\"D\" upperBound=\"") + c.upper + "\" value=\"" +
                           c.value + "\"/></dimensions>");
    // A bad value fails the read at strictness 0 already.
    EXPECT_EQ(read(text, &target), c.valid ? 0u : 2u) << c.upper << " " << c.value;
  }
  RecordingTarget target;
  // Leaving the value out is an error of its own, and the message ends with the attributes that
  // were found.
  EXPECT_EQ(read(doc("<dimensions><dimension name=\"Federate\"/></dimensions>"), &target), 2u);
  EXPECT_EQ(error(), "Dimension \"Federate\" missing normalization in FDD file.\nname= Federate\n");
}

TEST_F(FedReader1516Test, ManagementClassesAfterRootReplacement) {
  // The object root is turned down and replaced by ObjectRoot; the interaction root is accepted
  // and just one class deep inside HLAmanager is turned down.
  myTarget.refusedClasses = {"HLAobjectRoot", "HLAinteractionRoot.HLAmanager.HLAreportSynchronizationPoints"};
  std::string text =
      doc("<objects><objectClass name=\"HLAobjectRoot\"><objectClass name=\"HLAmanager\"><attribute name=\"a\"/>"
          "</objectClass><objectClass name=\"HLAmanagerLike\"/></objectClass></objects>"
          "<interactions><interactionClass name=\"HLAinteractionRoot\" dimensions=\"NA\"><interactionClass "
          "name=\"HLAmanager\" dimensions=\"NA\"><interactionClass name=\"HLAreportSynchronizationPoints\" "
          "dimensions=\"NA\"><parameter name=\"p\"/></interactionClass></interactionClass></interactionClass>"
          "</interactions>");
  EXPECT_EQ(read(text, &myTarget), 0u) << error();
  EXPECT_TRUE(myReader.replacedObjectRoot());
  // HLAmanagerLike merely begins with the name of the management class, so it is kept and logged
  // under the new root. HLAmanager itself is left out.
  EXPECT_TRUE(logged(myTarget, "addObjClass(ObjectRoot.HLAmanagerLike,ObjectRoot)"));
  EXPECT_FALSE(logged(myTarget, "addObjClass(ObjectRoot.HLAmanager,ObjectRoot)"));
  // A refused management interaction does not fail the read, but its parameters must not be handed
  // on without their class.
  EXPECT_FALSE(logged(myTarget, "addParameter(HLAinteractionRoot.HLAmanager.HLAreportSynchronizationPoints,p)"));
}

TEST_F(FedReader1516Test, AttributeProperties) {
  // Words that only have defaults read as them; an order or transportation that names nothing is refused.
  std::string text =
      doc("<objects><objectClass name=\"HLAobjectRoot\">"
          "<attribute name=\"HLAprivilegeToDelete\" order=\"TimeStamp\"/>"
          "<attribute name=\"b\" transportation=\"HLAreliable\" order=\"Receive\" sharing=\"Odd\" ownership=\"x\"/>"
          "</objectClass></objects>");
  EXPECT_EQ(read(text, &myTarget, 0), 0u);
  // Without a transportation the logged value is -1; TimeStamp is logged as 1 and Receive as 0.
  // The odd sharing and ownership words on b give the same 3 and 3 as leaving them out does here.
  EXPECT_TRUE(logged(myTarget, "addAttribute(HLAobjectRoot,HLAprivilegeToDelete,-1,1,0,3,,3,,null)"));
  EXPECT_TRUE(logged(myTarget, "addAttribute(HLAobjectRoot,b,1,0,0,3,,3,,null)"));
  std::string const unknownOrder =
      doc("<objects><objectClass name=\"HLAobjectRoot\">"
          "<attribute name=\"HLAprivilegeToDelete\" order=\"Foo\"/>"
          "</objectClass></objects>");
  std::string const unknownTransport =
      doc("<objects><objectClass name=\"HLAobjectRoot\">"
          "<attribute name=\"b\" transportation=\"HLAreliableX\" order=\"Receive\"/>"
          "</objectClass></objects>");
  // Strictness makes no difference to either refusal.
  for (unsigned int strictness : {0u, 1u}) {
    RecordingTarget order, transport;
    EXPECT_EQ(read(unknownOrder, &order, strictness), 2u);
    EXPECT_EQ(error(),
              "Unknown delivery order found in FDD file.\n\tOrder = Foo\nname= HLAprivilegeToDelete\norder= Foo (" +
                  myDir.path() + "/m.xml, line 2)\n");
    // The attribute must not be added with receive order, logged as 0, in place of the unknown
    // word.
    EXPECT_FALSE(logged(order, "addAttribute(HLAobjectRoot,HLAprivilegeToDelete,-1,0,0,3,,3,,null)"));
    EXPECT_EQ(read(unknownTransport, &transport, strictness), 2u);
    EXPECT_EQ(0u, error().find("Invalid TransportType: HLAreliableX (")) << error();
    EXPECT_NE(std::string::npos, error().find(" (" + myDir.path() + "/m.xml, line 2)")) << error();
  }
}

TEST_F(FedReader1516Test, SwitchesAndPreferredDefaults) {
  // Switch values are compared with regard to case: Enabled turns a switch on, enabled is not
  // recognised. The lenient read leaves that switch off, the strict one refuses the document.
  std::string text = doc("<switches autoProvide=\"enabled\" serviceReporting=\"Enabled\"/>");
  EXPECT_EQ(read(text, &myTarget, 0), 0u);
  EXPECT_TRUE(myTarget.serviceReporting());
  EXPECT_FALSE(myTarget.autoProvide());
  RecordingTarget strict;
  EXPECT_EQ(read(text, &strict, 1), 2u);
  EXPECT_EQ(error().rfind("Value not found for switch Type autoProvide", 0), 0u);
  RecordingTarget rid;
  // With the last argument set, the defaults take the place of the document's switches. So seven
  // are added although two were given, and serviceReporting is off in spite of Enabled.
  EXPECT_EQ(read(text, &rid, 0, false, true), 0u);
  EXPECT_EQ(rid.numSwitches(), 7);
  EXPECT_TRUE(logged(rid, "addSwitch(attributeRelevanceAdvisory,true)"));
  EXPECT_FALSE(rid.serviceReporting());
}

TEST_F(FedReader1516Test, TableEdgeCases) {
  // The text gathers oddities that a lenient read lets through: sizes that are not plain numbers,
  // an unknown attribute on an enumerator, and two names used twice.
  std::string text =
      doc("<dataTypes><basicDataRepresentations><basicData name=\"A\" size=\" 64\"/><basicData name=\"B\" "
          "size=\"64bit\"/></basicDataRepresentations><enumeratedDataTypes><enumeratedData name=\"E\"><enumerator "
          "name=\"a\"/><enumerator name=\"b\" foo=\"1\"/></enumeratedData><enumeratedData name=\"E\"/>"
          "</enumeratedDataTypes></dataTypes><tags><!-- c --><t dataType=\"x\"/><t dataType=\"y\"/></tags>"
          "<notes><note name=\"N\" semantics=\"1\"/><note name=\"N\" semantics=\"2\"/></notes>");
  EXPECT_EQ(read(text, &myTarget, 0), 0u);
  // The blank before 64 keeps the size from being read as a number, so 0 is stored.
  EXPECT_TRUE(logged(myTarget, "addBasicData(A,0,,0,)"));
  // Both enumerators count, also the one with the unknown attribute foo. The second E has no
  // enumerators and is not added, so the first stays as it was.
  EXPECT_TRUE(logged(myTarget, "addEnumeratedData(E,,2)"));
  EXPECT_EQ(myTarget.enumeratedDatatypes().size(), 1u);
  EXPECT_EQ(myTarget.numUserDefinedTags(), 3);
  // Of the two notes named N one is kept.
  EXPECT_EQ(myTarget.numNotes(), 1);
  RecordingTarget strict;
  // The strict read is refused for the size of A, the same value that became 0 above.
  EXPECT_EQ(read(text, &strict, 1), 2u);
  EXPECT_EQ(error().rfind("Unexpected attribute value for Size in a Basic Datatype Representation Tag for FDD "
                          "file.\n\tValue =  64",
                          0),
            0u);
}

TEST_F(FedReader1516Test, ReplacementDoesNotCarryIntoTheNextRead) {
  myTarget.refusedClasses = {"HLAobjectRoot"};
  // The same document is read twice: replaced by ObjectRoot, the root hides HLAmanager; accepted,
  // it lets HLAmanager through. A flag left set from the first read would lose the class in the
  // second.
  std::string const text =
      doc("<objects><objectClass name=\"HLAobjectRoot\"><objectClass name=\"HLAmanager\"/></objectClass></objects>");
  ASSERT_EQ(read(text, &myTarget), 0u) << error();
  EXPECT_TRUE(myReader.replacedObjectRoot());
  EXPECT_FALSE(logged(myTarget, "addObjClass(ObjectRoot.HLAmanager,ObjectRoot)"));
  RecordingTarget fresh;
  ASSERT_EQ(read(text, &fresh), 0u) << error();
  EXPECT_FALSE(myReader.replacedObjectRoot());
  EXPECT_FALSE(myReader.replacedInteractionRoot());
  EXPECT_TRUE(logged(fresh, "addObjClass(HLAobjectRoot.HLAmanager,HLAobjectRoot)"));
}

TEST_F(FedReader1516Test, RecordMembersKeepDocumentOrder) {
  // Names out of alphabetical order, so that a sorted container would show.
  std::string const text =
      doc("<dataTypes><enumeratedDataTypes><enumeratedData name=\"E\" representation=\"HLAoctet\">"
          "<enumerator name=\"Zulu\" values=\"1\"/><enumerator name=\"Alpha\" values=\"2\"/>"
          "<enumerator name=\"Mike\" values=\"3\"/></enumeratedData></enumeratedDataTypes>"
          "<fixedRecordDataTypes><fixedRecordData name=\"R\" encoding=\"HLAfixedRecord\">"
          "<field name=\"z\" dataType=\"HLAoctet\"/><field name=\"a\" dataType=\"HLAoctet\"/>"
          "<field name=\"m\" dataType=\"HLAoctet\"/></fixedRecordData></fixedRecordDataTypes></dataTypes>");
  ASSERT_EQ(read(text, &myTarget), 0u) << error();
  ASSERT_EQ(myTarget.fixedRecordDatatypes().size(), 1u);
  // Sorted by name, the fields would come as a, m, z and the enumerators as Alpha, Mike, Zulu. The
  // order of the fields is also their order in an encoded record.
  EXPECT_EQ(fieldNames(myTarget), (std::vector<std::string>{"z", "a", "m"}));
  ASSERT_EQ(myTarget.enumeratedDatatypes().size(), 1u);
  EXPECT_EQ(enumeratorNames(myTarget), (std::vector<std::string>{"Zulu", "Alpha", "Mike"}));
}

TEST_F(FedReader1516Test, LocalDtdCannotPullInARemoteEntity) {
  ListenProbe probe;
  // If the probe could not listen, it would report no contact whatever the reader did, so the test
  // has to stop here.
  ASSERT_TRUE(probe.ready());
  // The DTD is a local file that may be loaded, but it pulls in a second one through a parameter
  // entity that points to the probe.
  myDir.write("m.dtd",
              "<!ENTITY % remote SYSTEM \"" + probe.url("more.dtd") + "\"> %remote; <!ELEMENT objectModel EMPTY>");
  RecordingTarget target;
  // The result is left unchecked, as just the connection matters. A connection made during the
  // read waits in the listen queue, so asking afterwards still finds it.
  read(doc("", "<!DOCTYPE objectModel SYSTEM \"m.dtd\">"), &target, 0, true);
  EXPECT_FALSE(probe.contacted());
}

TEST_F(FedReader1516Test, OnlyTheNotesCompanionsOfReadAttributesArePassedOver) {
  struct Case {
    std::string body;
    char const* refused;  // the start of the last error when strict, or null when the attribute passes
  };
  // An attribute passes when it is the name of one the tag reads, followed by Notes. A note has
  // semantics, so semanticsNotes passes and unitsNotes does not; a transportation has a
  // description but no semantics, so there it is the other way round. Notes on its own annotates
  // nothing and is refused.
  Case const cases[] = {
      {"<notes><note name=\"N\" semanticsNotes=\"s\"/></notes>", nullptr},
      {"<notes><note name=\"N\" unitsNotes=\"u\"/></notes>",
       "Unexpected attribute in a Note Tag for FDD file.\n\tAttribute = unitsNotes"},
      {"<notes><note name=\"N\" Notes=\"u\"/></notes>",
       "Unexpected attribute in a Note Tag for FDD file.\n\tAttribute = Notes"},
      {"<dataTypes><simpleDataTypes><simpleData name=\"S\" unitsNotes=\"u\" accuracyNotes=\"a\"/>"
       "</simpleDataTypes></dataTypes>",
       nullptr},
      {"<transportations><transportation name=\"T\" descriptionNotes=\"d\"/></transportations>", nullptr},
      {"<transportations><transportation name=\"T\" semanticsNotes=\"s\"/></transportations>",
       "Unexpected attribute in a Transport Tag for FDD file.\n\tAttribute = semanticsNotes"},
      // A time entry takes its name from its element, so it has no name attribute to annotate.
      {"<time><timeStamp dataType=\"x\" nameNotes=\"n\"/></time>",
       "Unexpected attribute in a Time Tag for FDD file.\n\tAttribute = nameNotes"},
      {"<dataTypes><enumeratedDataTypes><enumeratedData name=\"E\"><enumerator name=\"a\" valuesNotes=\"v\"/>"
       "</enumeratedData></enumeratedDataTypes></dataTypes>",
       nullptr},
      {"<dataTypes><enumeratedDataTypes><enumeratedData name=\"E\"><enumerator name=\"a\" semanticsNotes=\"v\"/>"
       "</enumeratedData></enumeratedDataTypes></dataTypes>",
       "Unexpected attribute in an Enumerator for an Enumerated Datatype for FDD file.\n\tAttribute = semanticsNotes"},
      {"<synchronizations><synchronization label=\"P\" capabilityNotes=\"c\"/></synchronizations>", nullptr},
  };
  for (Case const& c : cases) {
    // The other tables are there, so that a strict read misses none.
    std::string text = c.body;
    for (char const* table : {"objects", "interactions", "dimensions", "transportations", "switches", "dataTypes",
                              "notes", "time", "synchronizations"}) {
      // The search includes both angle brackets, so <simpleDataTypes> is not taken for
      // <dataTypes>. The tables in the cases have no attributes, or they would not be found and
      // would be added twice.
      if (c.body.find(std::string("<") + table + ">") == std::string::npos) text += std::string("<") + table + "/>";
    }
    RecordingTarget target;
    // Strictness 1 is needed for an unexpected attribute to fail the read.
    unsigned int const result = read(doc(text), &target, 1);
    if (c.refused == nullptr) {
      EXPECT_EQ(result, 0u) << c.body << "\n" << error();
    } else {
      EXPECT_EQ(result, 2u) << c.body;
      // Just the start of the error is compared, since more details may follow the attribute's
      // name.
      EXPECT_EQ(error().rfind(c.refused, 0), 0u) << c.body << "\n" << error();
    }
  }
}
