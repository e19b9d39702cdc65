// Opening object model files, format detection and the IEEE 1516-2010 and 1516-2000 readers.

#include <QOR/omtReader/xmlFileReader.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "captureNotify.h"
#include "omtTestUtil.h"
#include "tempDir.h"

using namespace QORRti;
using omttest::dataFile;
using omttest::s;

namespace {

// Sets or clears RTI_CONFIG for one test.
class ScopedConfig {
 public:
  // A null value clears the variable. The old text is copied before setenv, which may invalidate
  // the pointer getenv returned; the comma joins both assignments under the one if.
  explicit ScopedConfig(char const* value) {
    if (char const* old = std::getenv("RTI_CONFIG")) mySaved = old, myHad = true;
    value ? setenv("RTI_CONFIG", value, 1) : unsetenv("RTI_CONFIG");
  }
  // Puts back what the constructor found, so a test that fails an assertion and returns early
  // still leaves the environment as it was.
  ~ScopedConfig() { myHad ? setenv("RTI_CONFIG", mySaved.c_str(), 1) : unsetenv("RTI_CONFIG"); }

 private:
  std::string mySaved;
  // Tells a variable that was unset from one that was set to an empty text; mySaved has a meaning
  // just when this is true.
  bool myHad = false;
};

// Text that does not parse gives false as well, so an expected false does not prove that the
// document was read. The root belongs to the document and is used while doc is still alive.
bool evolved(std::string const& text) {
  omttest::DocPtr doc = omttest::parse(text);
  if (!doc) return false;
  xmlNode* root = xmlDocGetRootElement(doc.get());
  return DtXMLFileReader::isEvolvedFormat(root);
}

TEST(OmtFormat, DetectionByContent) {
  // Signs are weighed against each other. The namespace alone is enough, but an object root called
  // ObjectRoot outweighs both it and a proper interaction root, and a transportation with a name
  // attribute outweighs an updateRates element. A name given as an attribute does not count as a
  // sign of the newer format, and a document with no sign at all is taken as the older one.
  struct {
    char const* text;
    bool evolved;
  } const cases[] = {
      {R"(<objectModel xmlns="http://standards.ieee.org/IEEE1516-2010"/>)", true},
      {R"(<objectModel xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns="http://standards.ieee.org/IEEE1516-2010">
          <objects><objectClass><name>HLAobjectRoot</name></objectClass></objects></objectModel>)",
       true},
      {R"(<objectModel xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns="http://standards.ieee.org/IEEE1516-2010">
          <objects><objectClass><name>ObjectRoot</name></objectClass></objects>
          <interactions><interactionClass><name>HLAinteractionRoot</name></interactionClass></interactions></objectModel>)",
       false},
      {"<objectModel><transportations><transportation name='x'/></transportations><updateRates/></objectModel>", false},
      {"<objectModel><transportations><transportation><reliable/><reliable>Yes</reliable></transportation>"
       "</transportations></objectModel>",
       true},
      {"<objectModel><updateRates/></objectModel>", true},
      {"<objectModel><interactions><interactionClass><name>HLAinteractionRoot</name></interactionClass>"
       "</interactions></objectModel>",
       true},
      {"<objectModel><objects><objectClass name='HLAobjectRoot'/></objects></objectModel>", false},
      {"<objectModel/>", false},
  };
  for (auto const& c : cases) EXPECT_EQ(evolved(c.text), c.evolved) << c.text;
  xmlNode* none = nullptr;
  EXPECT_FALSE(DtXMLFileReader::isEvolvedFormat(none));
  // The standard module is a byte array, so its length is passed along with it and no terminator
  // is relied on.
  omttest::DocPtr mim =
      omttest::parse(std::string(reinterpret_cast<char const*>(HLAstandardMIM_xml), HLAstandardMIM_xml_len));
  xmlNode* mimRoot = xmlDocGetRootElement(mim.get());
  EXPECT_TRUE(DtXMLFileReader::isEvolvedFormat(mimRoot));
  omttest::DocPtr old = omttest::parse(omttest::readText(dataFile("sample2000.xml")));
  xmlNode* oldRoot = xmlDocGetRootElement(old.get());
  EXPECT_FALSE(DtXMLFileReader::isEvolvedFormat(oldRoot));
}

TEST(OmtOpen, MissingFileAndRtiConfig) {
  xmlDoc* doc = nullptr;
  DtString error;
  {
    // Each block has its own setting, which ends with the block; the next one starts from the
    // environment the test began with.
    ScopedConfig config(nullptr);
    EXPECT_EQ(DtXMLFileReader::openFile("NoSuchFom.xml", &doc, error), DtFedReadNoFile);
    EXPECT_EQ(s(error), "RTI_CONFIG environment variable unbound\nNo such FED file: NoSuchFom.xml");
    EXPECT_EQ(doc, nullptr);
  }
  {
    // With the variable bound, the line about it being unbound is gone. It also shows that a new
    // failure replaces the error text of the one before instead of adding to it.
    ScopedConfig config("\\");
    EXPECT_EQ(DtXMLFileReader::openFile("NoSuchFom.xml", &doc, error), DtFedReadNoFile);
    EXPECT_EQ(s(error), "No such FED file: NoSuchFom.xml");
  }
  QorTest::TempDir dir;
  // The temporary stream is closed at the end of the statement, so the content is on disk before
  // the file is opened.
  std::ofstream(dir.path() + "/Fom.xml") << "<objectModel xmlns='http://standards.ieee.org/IEEE1516-2010'/>";
  {
    // The value already ends in a slash and no second one is put in when the file name is joined
    // on, as the path in the message shows.
    ScopedConfig config((dir.path() + "/").c_str());
    CaptureNotify verbose(DtVerbose, 3);
    EXPECT_EQ(DtXMLFileReader::openFile("Fom.xml", &doc, error), DtFedReadOk);
    EXPECT_NE(verbose.text().find("Reading FED file: " + dir.path() + "/Fom.xml"), std::string::npos);
    // On success the document belongs to the caller. The pointer is cleared afterwards because the
    // next block uses the same variable.
    xmlFreeDoc(doc);
    doc = nullptr;
  }
  {
    ScopedConfig config((dir.path() + "//").c_str());
    EXPECT_EQ(DtXMLFileReader::openFile("Fom.xml", &doc, error), DtFedReadOk);  // the path keeps one '/' extra
    xmlFreeDoc(doc);
    doc = nullptr;
  }
}

TEST(OmtOpen, MalformedAndTruncatedDocuments) {
  QorTest::TempDir dir;
  std::string bad = dir.path() + "/bad.xml";
  // The text breaks off inside an end tag, so the file exists but is not well formed.
  std::ofstream(bad) << "<objectModel><objects><objectClass><name>HLAobjectRoot</na";
  xmlDoc* doc = nullptr;
  DtString error;
  {
    // Every parse failure goes to the RTI_CONFIG fallback; libxml2 says itself what did not parse.
    ScopedConfig config(nullptr);
    // libxml2 prints its complaint to stderr. GoogleTest allows one such capture at a time, so
    // each start here is matched by a GetCapturedStderr before the next.
    testing::internal::CaptureStderr();
    EXPECT_EQ(DtXMLFileReader::openFile(bad.c_str(), &doc, error), DtFedReadNoFile);
    std::string const printed = testing::internal::GetCapturedStderr();
    // The outcome for a broken file reads the same as for a missing one; just the captured output
    // tells that the file was there and did not parse.
    EXPECT_EQ(s(error), "RTI_CONFIG environment variable unbound\nNo such FED file: " + bad);
    EXPECT_NE(printed.find(bad), std::string::npos) << printed;
    EXPECT_EQ(doc, nullptr);
  }
  {
    // A broken file is looked for under RTI_CONFIG too: the joined path keeps the name as it was given.
    QorTest::TempDir models;
    // The broken file's full directory is rebuilt below the second temporary directory. Plain
    // concatenation works because its path starts with a slash.
    std::filesystem::create_directories(models.path() + dir.path());
    std::ofstream(models.path() + bad) << "<objectModel xmlns='http://standards.ieee.org/IEEE1516-2010'/>";
    ScopedConfig config(models.path().c_str());
    CaptureNotify verbose(DtVerbose, 3);
    testing::internal::CaptureStderr();
    EXPECT_EQ(DtXMLFileReader::openFile(bad.c_str(), &doc, error), DtFedReadOk);
    // The first attempt, on the broken file itself, still prints an error even though the fallback
    // succeeds, so the capture is ended and its text dropped.
    testing::internal::GetCapturedStderr();
    // This value has no slash at its end, so one is added before a name that starts with one too:
    // the reported path holds two in a row.
    EXPECT_NE(verbose.text().find("Reading FED file: " + models.path() + "/" + bad), std::string::npos)
        << verbose.text();
    xmlFreeDoc(doc);
    doc = nullptr;
  }
  // Holds for the rest of the test, so the broken file cannot be found again through the variable
  // when the reader opens it below.
  ScopedConfig config(nullptr);

  // A marker that shows whether a call writes the error text. Reading from memory has no fallback:
  // it reports a bad file instead of a missing one and leaves the text alone.
  error = "kept";
  std::string truncated = "<objectModel><objects>";
  EXPECT_EQ(DtXMLFileReader::openStream(truncated.data(), static_cast<int>(truncated.size()), &doc, error),
            DtFedReadBadFile);
  EXPECT_EQ(s(error), "kept");
  // An empty buffer is a bad file too, not an empty model.
  EXPECT_EQ(DtXMLFileReader::openStream("", 0, &doc, error), DtFedReadBadFile);

  // The reader gives null and leaves itself fit for the next file.
  DtXMLFileReader reader;
  testing::internal::CaptureStderr();
  EXPECT_EQ(reader.readFile(DtFilename(bad.c_str()), nullptr), nullptr);
  EXPECT_NE(s(reader.getLastError()).find("No such FED file: " + bad), std::string::npos);
  // The tree returned by readFile belongs to the caller. The failing calls return null, so they
  // leave nothing to free.
  std::unique_ptr<DtOMTTree> good(reader.readFile(DtFilename(dataFile("types2010.xml").c_str()), nullptr));
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->getName(), "Types");
  EXPECT_EQ(reader.readFiles({DtFilename(bad.c_str())}, nullptr), nullptr);
  testing::internal::GetCapturedStderr();
}

// A large file and a file declaring entities are read like any other; an external entity is never read.
TEST(OmtOpen, LargeFilesAndEntityDeclarationsAreRead) {
  QorTest::TempDir dir;
  ScopedConfig config(nullptr);
  std::ofstream(dir.path() + "/secret.txt") << "SECRET";
  std::string const large = dir.path() + "/large.xml";
  {
    std::ofstream out(large);
    out << "<objectModel><objects><objectClass><name>HLAobjectRoot</name></objectClass></objects>";
    // The markers take 4 and 3 characters, so each comment is 4 + 1017 + 3 = 1024 bytes. Written
    // 17 * 1024 times, they make the file a little over 17 MiB without adding an element.
    std::string const note = "<!--" + std::string(1017, '.') + "-->";
    for (int i = 0; i < 17 * 1024; ++i) out << note;
    out << "</objectModel>";
  }
  std::string const entity = dir.path() + "/entity.xml";
  // Declares one entity with its text in place and one that points at the file written above, and
  // uses both in the same name.
  std::ofstream(entity) << "<?xml version=\"1.0\"?>\n<!DOCTYPE objectModel [\n<!ENTITY secret SYSTEM \"" << dir.path()
                        << "/secret.txt\">\n<!ENTITY root \"HLAobjectRoot\">\n]>\n"
                           "<objectModel><objects><objectClass><name>&root;&secret;</name></objectClass></objects>"
                           "</objectModel>\n";
  for (std::string const& file : {large, entity}) {
    xmlDoc* doc = nullptr;
    DtString error = "kept";
    ASSERT_EQ(DtXMLFileReader::openFile(file.c_str(), &doc, error), DtFedReadOk) << file;
    // Success does not touch the error text either, so a caller cannot take an empty text as the
    // sign that all went well.
    EXPECT_EQ(s(error), "kept");
    // The content is collected with entity references replaced by their text, so the secret would
    // show up here had it been loaded. The string is allocated by libxml2 and must go back through
    // xmlFree once it is copied.
    xmlChar* text = xmlNodeGetContent(xmlDocGetRootElement(doc));
    std::string const content = reinterpret_cast<char const*>(text);
    xmlFree(text);
    EXPECT_EQ(content.find("SECRET"), std::string::npos) << file;
    xmlFreeDoc(doc);
  }
}

TEST(OmtOpen, NoNetworkAndNoExternalEntities) {
  // An external DTD and entity would need the network or the file system: neither is fetched.
  QorTest::TempDir dir;
  std::ofstream(dir.path() + "/secret.txt") << "SECRET";
  // The document names an outside DTD and uses an outside entity in the model's name. It must
  // still be read to a tree: what cannot be fetched is left out and does not fail the file.
  std::string text =
      "<?xml version='1.0'?><!DOCTYPE objectModel SYSTEM 'http://127.0.0.1:9/omt.dtd' ["
      "<!ENTITY leak SYSTEM 'file://" +
      dir.path() +
      "/secret.txt'>]>"
      "<objectModel xmlns='http://standards.ieee.org/IEEE1516-2010'><modelIdentification>"
      "<name>&leak;</name></modelIdentification></objectModel>";
  auto tree = omttest::read2010(text);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(s(tree->getName()).find("SECRET"), std::string::npos);
}

TEST(OmtReader2010, ReadsEverySectionOfTheFixture) {
  auto tree = omttest::readFixture("types2010.xml");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->hlaVersion(), DtHlaVersion1516e);
  EXPECT_EQ(tree->getVersionNo(), "2.1");
  // Checked with an assertion because the lines after it dereference the first entry, which is
  // undefined on an empty list.
  ASSERT_NE(tree->getPOCList(), tree->getPOCEndNode());
  EXPECT_EQ(tree->getPOCList()->pocType, "Author");
  EXPECT_EQ(tree->getPOCList()->firstName, "Model Team");
  EXPECT_EQ(tree->getPOCList()->email, "models@example.org");

  // In the flat list a class comes after its subclasses, so the root stands last. Code that walks
  // the list cannot count on meeting a parent before its children.
  std::vector<std::string> order;
  for (DtObjectClassFedNode* node : tree->objectClasses()) order.push_back(s(node->getName()));
  EXPECT_EQ(order, (std::vector<std::string>{"Car", "Vehicle", "HLAobjectRoot"}));
  ASSERT_NE(tree->objectClassRoot(), nullptr);
  // Classes are looked up by their full dotted name, beginning with the root, and attributes by
  // their own name within the class.
  DtAttributeFedNode* position = tree->getObjectClassNode("HLAobjectRoot.Vehicle")->findAttribute("position");
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->getTransferAccept(), "DivestAcquire");
  EXPECT_EQ(position->getDimensions(), (std::vector<DtString>{"X", "Y"}));
  DtInteractionClassFedNode* fire = tree->getInteractionClassNode("HLAinteractionRoot.Fire");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->getParameters().size(), 2u);
  EXPECT_EQ(fire->getDimensions().size(), 1u);

  EXPECT_EQ(tree->getDimensionNode("X")->getNote(), "dimNote");
  EXPECT_EQ(tree->getTimeRepNode()->getLookaheadSemantics(), "Seconds ahead");
  // The tags are reached through a pair of iterators, so they are counted by the distance between
  // them.
  EXPECT_EQ(std::distance(tree->getTagNodeList(), tree->getTagEndNode()), 1);
  EXPECT_EQ(tree->getTagNode("updateReflectTag")->getDatatype(), "HLAASCIIstring");
  EXPECT_EQ(tree->getSynchroNode("ReadyToRun")->getCapability(), "Achieve");
  EXPECT_EQ(tree->getTransportationNode("LowLatency")->getReliable(), "No");
  EXPECT_TRUE(tree->getSwitchNode("autoProvide")->getEnabled());
  EXPECT_FALSE(tree->getSwitchNode("conveyRegionDesignatorSets")->getEnabled());
  // This switch carries a choice and not a yes or no, so its text is found in the note.
  EXPECT_EQ(tree->getSwitchNode("automaticResignAction")->getNote(), "CancelThenDeleteThenDivest");
  EXPECT_DOUBLE_EQ(tree->getUpdateRateNode("Fast")->rate(), 0.25);
  // The number of an enumerator is converted to an integer, whereas the size of a basic
  // representation below stays text.
  EXPECT_EQ(tree->getEnumeratedDatatypeNode("Status")->getEnumerationNode("Broken")->getNumber(), 7);
  EXPECT_EQ(tree->getArrayDatatypeNode("Route")->getCardinalityType(), DtArrayVariable);
  EXPECT_EQ(tree->getFixedDatatypeNode("Waypoint")->components().size(), 3u);
  EXPECT_EQ(tree->getVariantDatatypeNode("Cargo")->getComponentNode("note")->getEnumerator(), "HLAother");
  EXPECT_EQ(tree->getBasicDataRepresentationNode("UnsignedShortBE")->getSize(), "16");
  // Notes are found by number, unlike the other definitions, which are found by name.
  EXPECT_EQ(tree->getNoteNode(7)->getText(), "Lucky note");
}

// A rate is read as a decimal number up to the first character that does not fit it; other number forms give 0.
TEST(OmtReader2010, UpdateRateTakesTheLeadingDecimalNumber) {
  struct Case {
    char const* text;
    double rate;
  };
  // Leading blanks are skipped and what follows the number is ignored, so " 2.5e1Hz" is 2.5 * 10 =
  // 25. An exponent without digits is dropped, which leaves 1 for "1e+x". strtod would read "0x10"
  // as 16 and accept "inf" and "nan"; here the first stops after its 0 and the others give 0.
  Case const cases[] = {
      {"0.25", 0.25}, {" 2.5e1Hz", 25.0}, {"-3", -3.0}, {".5", 0.5}, {"5.", 5.0}, {"1e", 1.0}, {"1e+x", 1.0},
      {"0x10", 0.0},  {"inf", 0.0},       {"nan", 0.0}, {"word", 0.0}, {".", 0.0}, {"", 0.0},
  };
  for (Case const& c : cases) {
    auto tree = omttest::read2010(std::string("<objectModel><updateRates><updateRate><name>R</name><rate>") + c.text +
                                  "</rate></updateRate></updateRates></objectModel>");
    ASSERT_NE(tree, nullptr);
    // A rate that cannot be read must not cost the definition: the node has to be there with a
    // rate of 0.
    ASSERT_NE(tree->getUpdateRateNode("R"), nullptr) << c.text;
    EXPECT_DOUBLE_EQ(tree->getUpdateRateNode("R")->rate(), c.rate) << "rate \"" << c.text << "\"";
  }
}

TEST(OmtReader2010, MissingNamesAndStrayContent) {
  // Has to exist before the document is read, since the warnings are given during the read. They
  // do not stop it; the checks below look at what was kept.
  CaptureNotify warnings(DtWarn, 2);
  auto tree = omttest::read2010(R"(<objectModel>
    <objects>
      <objectClass><name>HLAobjectRoot</name>
        <objectClass><objectClass><name>Orphan</name></objectClass><name/></objectClass>
      </objectClass>
      <objectClass><name>Second</name><objectClass><name>Sub</name></objectClass></objectClass>
    </objects>
    <dataTypes>
      <simpleDataTypes><simpleData><name/><units>m</units></simpleData><simpleData><units>ft</units></simpleData></simpleDataTypes>
      <basicDataRepresentations><basicData><name/><size>8</size></basicData></basicDataRepresentations>
      <enumeratedDataTypes><enumeratedData><name>E</name>
        <enumerator><name>A</name><value>3</value><value>5</value></enumerator>
        <enumerator><name>B</name><value>word</value></enumerator>
        <enumerator><name>C</name><value>0</value></enumerator>
      </enumeratedData></enumeratedDataTypes>
    </dataTypes>
    <switches><!-- c --><autoProvide isEnabled="true" notes="n"/>text</switches>
    <updateRates><updateRate><name>R</name></updateRate></updateRates>
    <transportations> <transportation><reliable>Yes</reliable></transportation> </transportations>
    </objectModel>)");
  ASSERT_NE(tree, nullptr);
  std::string text = warnings.text();
  EXPECT_NE(text.find("Warning: objectClass definition was missing a name\n"), std::string::npos);
  EXPECT_NE(text.find("Warning: Additional object node found at the root level when parsing 1516 Evolved XML "
                      "file has been ignored.\n"),
            std::string::npos);
  EXPECT_NE(text.find("Warning: simpleData definition was missing a name\n"), std::string::npos);
  EXPECT_NE(text.find("Warning: basicData definition was missing a name\n"), std::string::npos);
  EXPECT_NE(text.find("Duplicated enum number 0"), std::string::npos);
  // Just the first top-level class is taken as the root; the second is left out of the lookup.
  EXPECT_EQ(tree->getObjectClassNode("Second"), nullptr);
  // The subclass read before its class was dropped stays, without a parent.
  DtObjectClassFedNode* orphan = nullptr;
  // The class is searched for in the flat list, because it hangs below no other class. Its full
  // name is then its own name alone.
  for (DtObjectClassFedNode* node : tree->objectClasses()) {
    if (node->getName() == "Orphan") orphan = node;
  }
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(orphan->getParentObject(), nullptr);
  EXPECT_EQ(orphan->getFullName(), "Orphan");
  // The nameless class was the root's one direct child, and its subclass is not moved up to take
  // its place.
  EXPECT_TRUE(tree->objectClassRoot()->getChildObjects().empty());
  // The two entries differ: the one with an empty name element is dropped, the one with no name
  // element at all is kept. The units "ft" show which of them is left.
  ASSERT_EQ(std::distance(tree->getSimpleDatatypeNodeList(), tree->getSimpleDatatypeEndNode()), 1);
  EXPECT_EQ((*tree->getSimpleDatatypeNodeList())->getUnits(), "ft");
  EXPECT_EQ(tree->getBasicDataRepresentationNodeList(), tree->getBasicDataRepresentationEndNode());
  DtEnumeratedDatatypeNode* e = tree->getEnumeratedDatatypeNode("E");
  // With two value elements the last one counts, so A is 5. "word" gives 0 for B, and C, whose
  // number is also 0, is then refused as a duplicate and cannot be found.
  EXPECT_EQ(e->getEnumerationNode("A")->getNumber(), 5);
  EXPECT_EQ(e->getEnumerationNode("B")->getNumber(), 0);
  EXPECT_EQ(e->getEnumerationNode("C"), nullptr);
  // The comment and the loose text beside the switch add no nodes of their own.
  EXPECT_EQ(std::distance(tree->getSwitchNodeList(), tree->getSwitchEndNode()), 1);
  EXPECT_DOUBLE_EQ(tree->getUpdateRateNode("R")->rate(), 0.0);
  // A transportation without a name is kept with an empty one, unlike the nameless class and basic
  // data above. The blanks around it are not taken for entries.
  ASSERT_EQ(std::distance(tree->getTransportationNodeList(), tree->getTransportationEndNode()), 1);
  EXPECT_TRUE((*tree->getTransportationNodeList())->getName().isEmpty());
}

// The reader's corner cases: an empty model, a point of contact with one text, a class root of another name, the
// order of the flat class list, texts over several lines, the resign action in its switch's note and comments
// where any child is taken.
TEST(OmtReader2010, CornersOfTheDocument) {
  auto empty = omttest::read2010("<objectModel/>");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->hlaVersion(), DtHlaVersion1516e);
  // A model without classes is no failure: the tree exists and both roots are null, so callers
  // must check them before use.
  EXPECT_EQ(empty->objectClassRoot(), nullptr);
  EXPECT_EQ(empty->interactionClassRoot(), nullptr);
  EXPECT_EQ(empty->getPOCList(), empty->getPOCEndNode());

  CaptureNotify warnings(DtWarn, 2);
  // The line breaks and blanks inside this literal are part of the data. The three blanks before
  // "second line" are compared below, so the text must not be indented anew.
  auto tree = omttest::read2010(R"(<objectModel>
    <modelIdentification><poc><pocType>Sponsor</pocType></poc></modelIdentification>
    <objects><objectClass><name>HLAobjectRoot</name>
      <objectClass><name>A</name><objectClass><name>A1</name></objectClass></objectClass>
      <objectClass><name>B</name><semantics>first line
   second line</semantics></objectClass>
    </objectClass></objects>
    <interactions><interactionClass><name>InteractionRoot</name>
      <interactionClass><name>Fire</name></interactionClass></interactionClass></interactions>
    <switches><automaticResignAction resignAction="NoAction"/><!-- no switch --></switches>
    <tags><!-- no tag --><sentTag><dataType>T</dataType></sentTag> </tags>
    </objectModel>)");
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(std::distance(tree->getPOCList(), tree->getPOCEndNode()), 1);
  DtOMTTreePOC const& poc = *tree->getPOCList();
  EXPECT_EQ(poc.pocType, "Sponsor");
  // The one text given is enough for an entry, and the fields without an element stay empty.
  for (DtString const* text : {&poc.firstName, &poc.lastName, &poc.honorificName, &poc.orgName, &poc.phone, &poc.email})
    EXPECT_TRUE(text->isEmpty());

  std::vector<std::string> order;
  for (DtObjectClassFedNode* node : tree->objectClasses()) order.push_back(s(node->getName()));
  // Subclasses come before their class, while classes of the same parent keep the order of the
  // document: A1, A, B, then the root.
  EXPECT_EQ(order, (std::vector<std::string>{"A1", "A", "B", "HLAobjectRoot"}));
  EXPECT_EQ(s(tree->getObjectClassNode("HLAobjectRoot.B")->getDescriptor()), "first line\n   second line");

  // A root of another name: the warning, its classes listed, no interaction root.
  EXPECT_NE(warnings.text().find("Warning: HLAinteractionRoot is missing from 1516 Evolved XML file\n"),
            std::string::npos);
  // No root is set, yet InteractionRoot and Fire both stay in the flat list, which makes two. A
  // null root therefore does not mean that there are no classes.
  EXPECT_EQ(tree->interactionClassRoot(), nullptr);
  EXPECT_EQ(tree->interactionClasses().size(), 2u);

  ASSERT_EQ(std::distance(tree->getSwitchNodeList(), tree->getSwitchEndNode()), 1);
  DtBoolAttrNode* resign = tree->getSwitchNode("automaticResignAction");
  ASSERT_NE(resign, nullptr);
  EXPECT_EQ(s(resign->getNote()), "NoAction");
  // No isEnabled is given, so the state is compared with that of a newly built node and the test
  // does not depend on which default it has.
  EXPECT_EQ(resign->getEnabled(), DtBoolAttrNode().getEnabled());
  // The comment and the blanks inside the tags element must not become tags, although any element
  // name is accepted there.
  ASSERT_EQ(std::distance(tree->getTagNodeList(), tree->getTagEndNode()), 1);
  EXPECT_EQ(s(tree->getTagNode("sentTag")->getDatatype()), "T");
}

TEST(OmtReader2010, StandardMimAndModuleLists) {
  DtXMLFileReader reader;
  // The standard module is asked for by its bare file name, through the same call that reads a
  // list of modules.
  std::unique_ptr<DtOMTTree> mim(reader.readFiles({DtFilename("HLAstandardMIM.xml")}, nullptr));
  ASSERT_NE(mim, nullptr);
  EXPECT_EQ(mim->hlaVersion(), DtHlaVersion1516e);
  ASSERT_NE(mim->getObjectClassNode("HLAobjectRoot.HLAmanager.HLAfederate"), nullptr);
  ASSERT_NE(mim->getInteractionClassNode("HLAinteractionRoot.HLAmanager"), nullptr);
  EXPECT_NE(mim->getBasicDataRepresentationNode("HLAinteger32BE"), nullptr);

  // The setting stays with the reader and applies to the reads that follow.
  reader.includeMIM(true);
  EXPECT_TRUE(reader.MIMincluded());
  std::unique_ptr<DtOMTTree> withMim(reader.readFile(DtFilename(dataFile("types2010.xml").c_str()), nullptr));
  ASSERT_NE(withMim, nullptr);
  // Both models end up in one class tree: the manager classes and the vehicles are found under the
  // same root.
  EXPECT_NE(withMim->getObjectClassNode("HLAobjectRoot.HLAmanager"), nullptr);
  EXPECT_NE(withMim->getObjectClassNode("HLAobjectRoot.Vehicle.Car"), nullptr);
  // There is one reference for each module that was merged, and the file asked for comes before
  // the standard module.
  ASSERT_EQ(withMim->getReferences().size(), 2u);
  EXPECT_EQ(withMim->getReferences()[0].identification, "Types");

  // An IEEE 1516-2000 module in a module list fails the whole list.
  EXPECT_EQ(reader.readFiles({DtFilename(dataFile("sample2000.xml").c_str())}, nullptr), nullptr);
}

TEST(OmtReader2010, EngineReaderFixtures) {
  // The same reader takes both files: the format is found for each file by itself, and the tree
  // records which one it was.
  DtXMLFileReader reader;
  std::unique_ptr<DtOMTTree> modern(
      reader.readFile(DtFilename(omttest::wixDataFile("sample1516e.xml").c_str()), nullptr));
  ASSERT_NE(modern, nullptr);
  EXPECT_EQ(modern->hlaVersion(), DtHlaVersion1516e);
  EXPECT_NE(modern->objectClassRoot(), nullptr);
  std::unique_ptr<DtOMTTree> old(reader.readFile(DtFilename(omttest::wixDataFile("sample1516.xml").c_str()), nullptr));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->hlaVersion(), DtHlaVersion1516);
  EXPECT_NE(old->getObjectClassNode("HLAobjectRoot.Vehicle"), nullptr);
}

TEST(OmtReader2000, ReadsAttributesOfEveryDefinition) {
  CaptureNotify warnings(DtWarn, 2);
  auto tree = omttest::readFixture("sample2000.xml");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->hlaVersion(), DtHlaVersion1516);
  EXPECT_EQ(tree->getName(), "Sample2000");
  EXPECT_EQ(tree->getApplicationDomain(), "Ground");
  EXPECT_EQ(tree->getSponsorOrgName(), "QOR");
  EXPECT_EQ(tree->getReference(), "None");
  ASSERT_EQ(std::distance(tree->getPOCList(), tree->getPOCEndNode()), 1);
  EXPECT_EQ(tree->getPOCList()->phone, "555");
  std::vector<std::string> order;
  for (DtObjectClassFedNode* node : tree->objectClasses()) order.push_back(s(node->getName()));
  // The order is the same as in the newer format: Car before Vehicle, Building after its sibling
  // Vehicle, and the root last.
  EXPECT_EQ(order, (std::vector<std::string>{"Car", "Vehicle", "Building", "HLAobjectRoot"}));
  DtAttributeFedNode* position = tree->getObjectClassNode("HLAobjectRoot.Vehicle")->findAttribute("position");
  EXPECT_EQ(position->getAccuracy(), "1m");
  EXPECT_EQ(tree->getInteractionClassNode("HLAinteractionRoot.Fire")->getTransportation(), "HLAbestEffort");
  EXPECT_TRUE(tree->getSwitchNode("autoProvide")->getEnabled());
  EXPECT_FALSE(tree->getSwitchNode("conveyRegionDesignatorSets")->getEnabled());
  // Just the presence of this switch is checked; how its value is read is covered by the next
  // test.
  EXPECT_NE(tree->getSwitchNode("serviceReporting"), nullptr);
  EXPECT_EQ(tree->getTimeRepNode()->getFedTimeDatatype(), "HLAfloat64Time");
  // A time element may describe one of its two halves. The other half stays empty, and the node
  // itself still exists.
  EXPECT_TRUE(tree->getTimeRepNode()->getLookaheadDatatype().isEmpty());
  EXPECT_EQ(std::distance(tree->getTagNodeList(), tree->getTagEndNode()), 1);
  EXPECT_EQ(tree->getSynchroNode("Go")->getCapability(), "Achieve");
  // The nameless entry is reported and left out, so one remains.
  EXPECT_EQ(std::distance(tree->getSimpleDatatypeNodeList(), tree->getSimpleDatatypeEndNode()), 1);
  EXPECT_NE(warnings.text().find("Warning: simpleData definition was missing a name\n"), std::string::npos);
  DtEnumeratedDatatypeNode* color = tree->getEnumeratedDatatypeNode("Color");
  EXPECT_EQ(color->getEnumerationNode("Red")->getNumber(), 1);
  EXPECT_EQ(color->getEnumerationNode("Blue")->getNumber(), 0);
  EXPECT_EQ(tree->getNoteNode(3)->getText(), "a note");
  EXPECT_EQ(tree->getVariantDatatypeNode("Choice")->components().size(), 1u);
}

// The reader's corner cases: a point of contact from one attribute, names empty or absent, the number of an
// enumerator, the second top-level class, the switch values, a time stamp alone and comments among the tags.
TEST(OmtReader2000, CornersOfTheDocument) {
  auto empty = omttest::read2000("<objectModel/>");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->hlaVersion(), DtHlaVersion1516);

  CaptureNotify warnings(DtWarn, 2);
  // In this format the values are attributes, so a name can be empty, as in name="", or absent.
  // The document has both, because the reader treats them differently.
  auto tree = omttest::read2000(R"(<objectModel pocPhone="555-1">
    <objects><objectClass name="HLAobjectRoot"/><objectClass name="Second"><objectClass name="Sub"/></objectClass></objects>
    <dataTypes>
      <simpleDataTypes><simpleData name="" units="m"/><simpleData units="ft"/></simpleDataTypes>
      <basicDataRepresentations><basicData name="" size="8"/></basicDataRepresentations>
      <fixedRecordDataTypes><fixedRecordData name=""><field name="f" dataType="D"/></fixedRecordData></fixedRecordDataTypes>
      <enumeratedDataTypes><enumeratedData name="E" representation="R">
        <enumerator name="Many" values="12"/><enumerator name="Word" value="twelve"/>
      </enumeratedData></enumeratedDataTypes>
    </dataTypes>
    <switches autoProvide="Enabled" conveyRegionDesignatorSets="Disabled" serviceReporting="Maybe"/>
    <time><timeStamp dataType="HLAinteger64Time"/></time>
    <tags> <!-- no tag --> </tags>
    </objectModel>)");
  ASSERT_NE(tree, nullptr);
  // A single contact attribute on the root element is enough for an entry; the texts that were not
  // given stay empty.
  ASSERT_EQ(std::distance(tree->getPOCList(), tree->getPOCEndNode()), 1);
  EXPECT_EQ(s(tree->getPOCList()->phone), "555-1");
  EXPECT_TRUE(tree->getPOCList()->firstName.isEmpty());
  EXPECT_TRUE(tree->getPOCList()->orgName.isEmpty());
  EXPECT_TRUE(tree->getPOCList()->email.isEmpty());

  std::string const text = warnings.text();
  EXPECT_NE(text.find("Warning: Additional object node found at the root level when parsing 1516 XML file has been "
                      "ignored.\n"),
            std::string::npos);
  EXPECT_EQ(tree->getObjectClassNode("Second"), nullptr);
  // The second top-level class is ignored together with its subclass Sub, so the flat list holds
  // just the root.
  EXPECT_EQ(tree->objectClasses().size(), 1u);
  EXPECT_NE(tree->objectClassRoot(), nullptr);

  EXPECT_NE(text.find("Warning: simpleData definition was missing a name\n"), std::string::npos);
  ASSERT_EQ(std::distance(tree->getSimpleDatatypeNodeList(), tree->getSimpleDatatypeEndNode()), 1);
  // As in the newer format, name="" drops the simple data and a missing name keeps it with an
  // empty one. The units again tell which one is left.
  EXPECT_TRUE((*tree->getSimpleDatatypeNodeList())->getName().isEmpty());
  EXPECT_EQ(s((*tree->getSimpleDatatypeNodeList())->getUnits()), "ft");
  EXPECT_NE(text.find("Warning: basicData definition was missing a name\n"), std::string::npos);
  EXPECT_EQ(tree->getBasicDataRepresentationNodeList(), tree->getBasicDataRepresentationEndNode());
  // A record keeps its empty name and its fields.
  ASSERT_EQ(std::distance(tree->getFixedDatatypeNodeList(), tree->getFixedDatatypeEndNode()), 1);
  EXPECT_TRUE((*tree->getFixedDatatypeNodeList())->getName().isEmpty());
  EXPECT_EQ((*tree->getFixedDatatypeNodeList())->components().size(), 1u);
  DtEnumeratedDatatypeNode* e = tree->getEnumeratedDatatypeNode("E");
  ASSERT_NE(e, nullptr);
  // The number of Many is written in an attribute called values and comes out as 12; the text
  // "twelve" given for Word is no number and gives 0.
  EXPECT_EQ(e->getEnumerationNode("Many")->getNumber(), 12);
  EXPECT_EQ(e->getEnumerationNode("Word")->getNumber(), 0);

  // Enabled and Disabled set the state. "Maybe" is neither, so the node keeps the default of a
  // newly built one, which is asked for here instead of being written down.
  struct Switch {
    char const* name;
    bool enabled;
  } const switches[] = {
      {"autoProvide", true}, {"conveyRegionDesignatorSets", false}, {"serviceReporting", DtBoolAttrNode().getEnabled()}};
  // The three attributes of the one switches element become three separate nodes, including the
  // one whose value was not understood.
  EXPECT_EQ(std::distance(tree->getSwitchNodeList(), tree->getSwitchEndNode()), 3);
  for (Switch const& sw : switches) {
    DtBoolAttrNode* node = tree->getSwitchNode(sw.name);
    ASSERT_NE(node, nullptr) << sw.name;
    EXPECT_EQ(node->getEnabled(), sw.enabled) << sw.name;
  }
  DtTimeRepNode* time = tree->getTimeRepNode();
  // The time stamp fills its own datatype and leaves its semantics and the whole lookahead half
  // empty.
  EXPECT_EQ(s(time->getFedTimeDatatype()), "HLAinteger64Time");
  EXPECT_TRUE(time->getFedTimeSemantics().isEmpty());
  EXPECT_TRUE(time->getLookaheadDatatype().isEmpty());
  EXPECT_EQ(tree->getTagNodeList(), tree->getTagEndNode());
}

TEST(OmtReader2000, RootWarningsAndDroppedSubtrees) {
  CaptureNotify warnings(DtWarn, 2);
  // The class with the expected root name sits below Top. The name counts at the top level alone,
  // so the warning is given and no root is set.
  auto tree = omttest::read2000(R"(<objectModel>
    <objects><objectClass name="Top"><objectClass name="HLAobjectRoot"/><objectClass name=""><objectClass name="Gone"/></objectClass></objectClass></objects>
    </objectModel>)");
  ASSERT_NE(tree, nullptr);
  EXPECT_NE(warnings.text().find("Warning: HLAobjectRoot is missing from 1516 XML file"), std::string::npos);
  EXPECT_EQ(tree->objectClassRoot(), nullptr);
  // Top and the nested HLAobjectRoot are kept. The class with the empty name is dropped and takes
  // Gone with it, whereas the newer format's reader keeps such a subclass without a parent.
  EXPECT_EQ(tree->objectClasses().size(), 2u);
  auto empty = omttest::read2000("<objectModel/>");
  // Without a contact attribute no entry is made, so the list is empty and does not hold one blank
  // contact.
  EXPECT_EQ(empty->getPOCList(), empty->getPOCEndNode());
}

}  // namespace
