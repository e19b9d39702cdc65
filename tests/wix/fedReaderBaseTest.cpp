/*
 * Checks how a FOM file is recognised, loaded into memory, found on disk and matched to a reader
 * class. Detection works on a name plus an open stream: the name's extension narrows the choice,
 * and for XML the content settles it. Two content tests with the same name but different rules sit
 * behind this, so several tests run the same sample documents through both. The stream is shared
 * between successive calls, which is why the checks keep asking for position zero afterwards. The
 * remaining tests cover who frees buffers, documents and readers, and what callers get back on
 * failure.
 */
#include <QOR/wix/fedReader.h>
#include <QOR/wix/fedReader13.h>
#include <QOR/wix/fedReader1516.h>
#include <QOR/wix/fedReader1516e.h>
#include <QOR/wix/fedReaderFactory.h>
#include <QOR/wix/xmlFedReader1516e.h>
#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "fomRecordingTarget.h"
#include "fomTestFiles.h"
#include "fomVerboseCapture.h"

using namespace QORRti;
using namespace fomtest;

namespace {

// The name is handed to the detection separately from the stream, so it never has to match the
// file that holds the content.
struct TypeCase {
  char const* name;
  std::string content;
  DtFomType expected;
};

// The namespace is the only 2010 sign here, since the transportation is named by attribute in the
// older style. The detection therefore answers 1516e while the reader's own test answers false.
std::string const the2010 =
    "<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\"><transportations><transportation "
    "name=\"HLAreliable\"/></transportations></objectModel>";
// Holds conflicting signs: a transportation named by attribute and an updateRates element. The
// older sign wins, although updateRates alone, as in the next document, means 2010.
std::string const theNoNamespace2000 =
    "<objectModel><transportations><transportation name=\"X\"/></transportations><updateRates/></objectModel>";
std::string const theNoNamespace2010 = "<objectModel><updateRates/></objectModel>";
// The object root is named by attribute and the interaction root by child element. The expected
// answer is 1516, so the object root outweighs the interaction root.
std::string const theRootByAttribute =
    "<objectModel><objects><objectClass name=\"HLAobjectRoot\"/></objects><interactions><interactionClass>"
    "<name>HLAinteractionRoot</name></interactionClass></interactions></objectModel>";
std::string const theInteractionRoot =
    "<objectModel><interactions><interactionClass><name>HLAinteractionRoot</name></interactionClass>"
    "</interactions></objectModel>";

}  // namespace

TEST(FedReaderFormat, ByExtensionAndContent) {
  // The extension is what follows the last dot, in either case: "a.b.fdd" counts as fdd. Only xml
  // and fdd names let content choose between 1516 and 1516e, and there empty or unparsable content
  // falls back to 1516. Other extensions, even an empty one as in "a.", give 13, while a name with
  // no dot gives DtFomTypeNone.
  TypeCase const cases[] = {
      {"a.XML", the2010, DtFomType1516e},
      {"a.Fdd", theNoNamespace2000, DtFomType1516},
      {"a.b.fdd", theNoNamespace2010, DtFomType1516e},
      {"a.xml", theRootByAttribute, DtFomType1516},
      {"a.xml", theInteractionRoot, DtFomType1516e},
      {"a.xml", "", DtFomType1516},
      {"a.xml", "<objectModel><objects>", DtFomType1516},
      {"a.FED", "(FED)", DtFomType13},
      {"a.Omt", "", DtFomType13},
      {"a.wix", "", DtFomType13},
      {"a.txt", "", DtFomType13},
      {"a.", "", DtFomType13},
      {"noextension", "", DtFomTypeNone},
  };
  TempDir dir;
  for (auto const& c : cases) {
    // The file on disk is called f.data in each case, so the expected type can come only from the
    // name passed in and the bytes.
    TextFile file(dir, "f.data", c.content);
    EXPECT_EQ(DtFedReader::checkFomType(c.name, file.get()), c.expected) << c.name << " " << c.content;
    // The file reads again from its first byte.
    EXPECT_EQ(std::ftell(file.get()), 0L) << c.name;
  }
  // The capture has to exist before the call whose message it records.
  NotifyCapture capture;
  TextFile file(dir, "g.data", "");
  DtFedReader::checkFomType("x.txt", file.get());
  EXPECT_TRUE(capture.contains("Fed file has unrecognized extension: txt"));
}

// The reader's own recognition looks only at content: neither the namespace nor an interaction root counts.
TEST(FedReaderFormat, EvolvedFormatByContentOnly) {
  struct Case {
    std::string content;
    bool expected;
  };
  Case const cases[] = {
      {the2010, false},
      {theNoNamespace2000, false},
      {theNoNamespace2010, true},
      {theRootByAttribute, false},
      {theInteractionRoot, false},
      {"<objectModel><objects><objectClass><name>HLAobjectRoot</name></objectClass></objects></objectModel>", true},
      {"<objectModel><transportations><transportation><name>X</name><reliable>Yes</reliable></transportation>"
       "</transportations></objectModel>",
       true},
      {"", false},
      {"<objectModel><objects>", false},
  };
  TempDir dir;
  for (auto const& c : cases) {
    TextFile file(dir, "f.data", c.content);
    EXPECT_EQ(DtFedReader1516e::isEvolvedFormat(file.get()), c.expected) << c.content;
    EXPECT_EQ(std::ftell(file.get()), 0L) << c.content;
  }
}

// The detection's own 1516-2010 test belongs to the alternative 2010 reader: the root's namespace and an interaction
// root count there, unlike the primary reader's test of the same name.
TEST(FedReaderFormat, DetectionTestCountsNamespaceAndInteractionRoot) {
  struct Case {
    std::string content;
    bool expected;
  };
  // The near miss ending in "2010x" shows that the namespace must match as a whole, not as a
  // prefix.
  Case const cases[] = {
      {the2010, true},
      {theNoNamespace2000, false},
      {theNoNamespace2010, true},
      {theRootByAttribute, false},
      {theInteractionRoot, true},
      {"<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010x\"/>", false},
      {"", false},
      {"<objectModel><objects>", false},
  };
  TempDir dir;
  for (auto const& c : cases) {
    TextFile file(dir, "f.data", c.content);
    EXPECT_EQ(DtXmlFedReader1516e::isEvolvedFormat(file.get()), c.expected) << c.content;
    EXPECT_EQ(std::ftell(file.get()), 0L) << c.content;
  }
}

// The detection parses with libxml2's defaults, so libxml2 says itself what does not parse; every look at the same
// broken file says it again.
TEST(FedReaderFormat, DetectionLeavesLibxmlDiagnosticsOn) {
  TempDir dir;
  TextFile file(dir, "f.data", "<objectModel><objects>");
  // The second pass would fail if a remembered answer replaced the parse, because libxml2 would
  // then print nothing.
  for (int pass = 0; pass < 2; ++pass) {
    // Capturing must begin before the parse and be collected within the same pass, as googletest
    // allows one stderr capture at a time.
    testing::internal::CaptureStderr();
    DtFomType const type = DtFedReader::checkFomType("broken.xml", file.get());
    std::string const said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(type, DtFomType1516);
    EXPECT_NE(said.find("error"), std::string::npos) << pass << ": " << said;
  }
}

// A document looked at again, as the dorazad and the federates look at each module at every create and join, gets
// the answer its own bytes give: the format check and the reader's recognition keep their own answers on the same
// bytes, documents of one size that differ in one byte keep theirs, and so do documents looked at again after many
// others.
TEST(FedReaderFormat, DocumentsLookedAtAgainGetTheirOwnAnswers) {
  std::string const evolved = "<objectModel><updateRates/></objectModel>";
  std::string const plain = "<objectModel><updateRatez/></objectModel>";
  ASSERT_EQ(evolved.size(), plain.size());
  TempDir dir;
  // Runs both recognitions on one stream, so the second depends on the first having rewound it.
  // For theInteractionRoot they must disagree on the same bytes: 1516e from the detection, false
  // from the reader.
  auto check = [&](std::string const& content, DtFomType type, bool format) {
    TextFile file(dir, "f.data", content);
    EXPECT_EQ(DtFedReader::checkFomType("m.xml", file.get()), type) << content;
    EXPECT_EQ(std::ftell(file.get()), 0L) << content;
    EXPECT_EQ(DtFedReader1516e::isEvolvedFormat(file.get()), format) << content;
  };
  for (int pass = 0; pass < 3; ++pass) {
    check(theInteractionRoot, DtFomType1516e, false);
    check(evolved, DtFomType1516e, true);
    check(plain, DtFomType1516, false);
    check(the2010, DtFomType1516e, false);
    // Many other documents in between.
    for (int other = 0; other < 40; ++other)
      check("<objectModel><objects><objectClass name=\"C" + std::to_string(other) + "\"/></objects></objectModel>",
            DtFomType1516, false);
  }
}

// Both XML readers take a parsed document only when its root is an objectModel with content; a refused
// document is released by the reader.
TEST(FedReaderFormat, ParsedDocumentNeedsObjectModelRoot) {
  struct Case {
    char const* text;
    char const* error;
  };
  Case const cases[] = {
      {"<other><a/></other>", "Root node is not Object Model.\n\tRoot Node Name: other"},
      {"<objectModel/>", "Bad FDD File. Object Model is empty."},
  };
  DtFedReader1516 old;
  DtFedReader1516e evolved;
  for (auto const& c : cases) {
    // Ownership passes to the reader with the call below, even when it refuses the document, so
    // the test must neither free nor touch doc afterwards.
    xmlDoc* doc = xmlReadMemory(c.text, static_cast<int>(std::strlen(c.text)), nullptr, nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(evolved.processXmlDocPtr(doc), 2u) << c.text;
    // One reader serves both cases, so the exact comparison also shows that a new error replaces
    // the previous text.
    EXPECT_EQ(std::string(evolved.lastError().c_str()), c.error);
  }
  // The 2000 reader looks for its document type first.
  char const* const noModel = "<!DOCTYPE objectModel SYSTEM \"absent.dtd\"><other><a/></other>";
  xmlDoc* doc = xmlReadMemory(noModel, static_cast<int>(std::strlen(noModel)), nullptr, nullptr, XML_PARSE_NONET);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(old.processXmlDocPtr(doc), 2u);
  EXPECT_EQ(old.processXmlDocPtr(nullptr), 2u);
  EXPECT_EQ(std::string(old.lastError().c_str()), "Error reading FDD");
  EXPECT_EQ(evolved.processXmlDocPtr(nullptr), 2u);
  EXPECT_EQ(std::string(evolved.lastError().c_str()), "Error reading FDD");
}

TEST(FedReaderBuffer, WholeFileWithTerminatingZero) {
  TempDir dir;
  // Covers an empty file, the sizes on either side of 1024, and one several times larger.
  for (std::size_t size :
       {std::size_t(0), std::size_t(1023), std::size_t(1024), std::size_t(1025), std::size_t(5000)}) {
    std::string content(size, 'x');
    // The pattern repeats every 26 bytes, and 1024 is not a multiple of 26: byte 0 is 'a' but byte
    // 1024 is 'k'. A block of 1024 lost or read twice would therefore change the text.
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>('a' + i % 26);
    TextFile file(dir, "b.data", content);
    char* buffer = nullptr;
    // Starts at a value no case expects, so a size left unwritten shows up, even for the empty
    // file.
    unsigned int got = 99;
    ASSERT_TRUE(DtFedReader::readFileIntoBuffer(file.get(), &buffer, &got));
    // The caller owns the buffer and must release it with delete[]. Taking it over here frees it
    // whatever the later checks say.
    std::unique_ptr<char[]> owned(buffer);
    EXPECT_EQ(got, size);
    EXPECT_EQ(std::string(buffer, got), content);
    // The terminator lies beyond the reported size, so even an empty file yields a one-byte
    // buffer.
    EXPECT_EQ(buffer[got], '\0');
  }
  char* buffer = reinterpret_cast<char*>(1);
  unsigned int size = 7;
  EXPECT_FALSE(DtFedReader::readFileIntoBuffer(nullptr, &buffer, &size));
  // A refused null stream leaves the caller's size as it was.
  EXPECT_EQ(size, 7u);
}

TEST(FedReaderBuffer, ReadErrorIsAFailure) {
  // Reading a write-only stream yields no bytes, just like an empty file, but sets the error
  // indicator. The empty file above must succeed and this must fail, so a count of zero is not
  // enough to tell them apart.
  FILE* writeOnly = std::fopen("/dev/null", "w");
  ASSERT_TRUE(writeOnly);
  char* buffer = nullptr;
  unsigned int size = 0;
  EXPECT_FALSE(DtFedReader::readFileIntoBuffer(writeOnly, &buffer, &size));
  EXPECT_EQ(buffer, nullptr);
  std::fclose(writeOnly);
}

TEST(FedReaderBase, FlagsAndDataHandOver) {
  DtFedReader13 reader;
  EXPECT_EQ(reader.expectedFomType(), DtFomType13);
  EXPECT_EQ(reader.lastFomType(), DtFomTypeNone);
  // The setter returns the previous level, so the order matters: 0 comes back here and 2 comes
  // back from the later reset. With level 2 set, a query for 3 holds and one for 1 does not.
  EXPECT_EQ(reader.setStrictChecking(2), 0u);
  EXPECT_TRUE(reader.strictChecking(3));
  EXPECT_FALSE(reader.strictChecking(1));
  EXPECT_EQ(reader.setStrictChecking(0), 2u);
  EXPECT_FALSE(reader.strictChecking(0));
  EXPECT_EQ(reader.takeCurrFddData(), nullptr);
  EXPECT_EQ(reader.openFedFileWithErrCheck("/nonexistent/x.fed", false), nullptr);
  EXPECT_EQ(std::string(reader.lastError().c_str()), "No such FED file: /nonexistent/x.fed");
}

TEST(FedReaderBase, SearchesRtiConfig) {
  TempDir dir;
  dir.write("only_here.fed",
            "(FED (Federation F) (FEDversion 1.3) (spaces) (objects (class ObjectRoot)) "
            "(interactions (class InteractionRoot reliable receive)))");
  char const* saved = std::getenv("RTI_CONFIG");
  // Copied because setenv may invalidate the pointer from getenv. Afterwards that pointer serves
  // only to tell an unset variable from an empty one.
  std::string savedValue = saved ? saved : "";
  setenv("RTI_CONFIG", dir.path().c_str(), 1);
  DtFedReader13 reader;
  RecordingTarget target;
  {
    NotifyCapture capture;
    EXPECT_EQ(reader.readFed("only_here.fed", &target, 0, false, false), 0u);
    EXPECT_TRUE(capture.contains("Reading FED file: " + dir.path() + "/only_here.fed"));
    // A name found nowhere is reported as given, without a directory, and the read returns 1.
    EXPECT_EQ(reader.readFed("not_anywhere.fed", &target, 0, false, false), 1u);
    EXPECT_TRUE(capture.contains("Reading FED file: not_anywhere.fed"));
  }
  // The environment belongs to the whole process, so later tests would otherwise search this
  // temporary directory. The checks above are non-fatal, so a failed one still reaches this point.
  if (saved) {
    setenv("RTI_CONFIG", savedValue.c_str(), 1);
  } else {
    unsetenv("RTI_CONFIG");
  }
}

TEST(FedReaderFactory, MakesTheReaderOfTheFormat) {
  std::unique_ptr<DtFedReader> r13(DtFedReaderFactory::makeFedReader(DtFomType13));
  EXPECT_NE(dynamic_cast<DtFedReader13*>(r13.get()), nullptr);
  std::unique_ptr<DtFedReader> r2000(DtFedReaderFactory::makeFedReader(DtFomType1516));
  EXPECT_NE(dynamic_cast<DtFedReader1516*>(r2000.get()), nullptr);
  EXPECT_EQ(DtFedReaderFactory::makeFedReader(static_cast<DtFomType>(9)), nullptr);

  TempDir dir;
  TextFile evolved(dir, "e.xml", the2010);
  RecordingTarget target;
  // The factory follows the detection, not the reader's own test, which would answer false for
  // this document. It also records the type in the target and leaves the stream at its start for
  // the reader.
  std::unique_ptr<DtFedReader> r(DtFedReaderFactory::makeFedReader(evolved.get(), &target, DtFilename("e.xml")));
  EXPECT_NE(dynamic_cast<DtFedReader1516e*>(r.get()), nullptr);
  EXPECT_EQ(target.fomType(), DtFomType1516e);
  EXPECT_EQ(std::ftell(evolved.get()), 0L);

  RecordingTarget none;
  // Preset to a real type so that the change to DtFomTypeNone is visible. The name has no
  // extension, so no reader is made, even though the stream holds a valid 2010 document.
  none.setFomType(DtFomType13);
  EXPECT_EQ(DtFedReaderFactory::makeFedReader(evolved.get(), &none, DtFilename("noext")), nullptr);
  EXPECT_EQ(none.fomType(), DtFomTypeNone);
}
