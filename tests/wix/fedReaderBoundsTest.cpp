// Object model files beyond what any object model is: too large, too deep, with too long a name, not proper
// UTF-8 or declaring entities. Each reader refuses them quickly, saying the line and the reason, and nothing a
// file names outside itself is read.

#include <QOR/wix/fedReader13.h>
#include <QOR/wix/fedReader1516.h>
#include <QOR/wix/fedReader1516e.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "fedReaderXml.h"
#include "fomRecordingTarget.h"
#include "fomTestFiles.h"

using namespace QORRti;
using namespace fomtest;

namespace {

std::string const theHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\n"
    "<objects>\n<objectClass><name>HLAobjectRoot</name>\n";
std::string const theTail = "</objectClass>\n</objects>\n</objectModel>\n";

// The error is held as a string of its own, so a Reading does not change when the reader is used
// again.
struct Reading {
  unsigned int result;
  std::string error;
};

// The file and the target last only for this call; what outlives it is the result and the text
// copied out of the reader. Strictness is 0 here.
Reading readWith(DtFedReader& reader, TempDir& dir, std::string const& name, std::string const& text) {
  TextFile file(dir, name, text);
  QuietTarget target;
  unsigned int const result = reader.readFedFilePtr(file.get(), &target, DtFilename(file.name().c_str()), 0, true, false);
  return {result, reader.lastError().c_str()};
}

}  // namespace

TEST(FedReaderBounds, DocumentsBeyondTheBoundsAreRefusedWithTheLineAndTheReason) {
  // One character beyond the bound, so 1025 in all. The expected messages spell out 1025, 1024 and
  // 64 as text and must change along with the constants.
  std::string const longName(fedxml::theMaxNameLength + 1, 'N');
  std::string deep;
  // The head already holds three open elements, so 64 more classes reach 67 levels, past the bound
  // of 64. They are all closed again, which leaves the depth as the document's only fault.
  for (unsigned int i = 0; i < fedxml::theMaxDocumentDepth; ++i) deep += "<objectClass><name>C</name>";
  for (unsigned int i = 0; i < fedxml::theMaxDocumentDepth; ++i) deep += "</objectClass>";
  // The expected text is looked for anywhere in the reader's error, so it need not be the whole
  // message.
  struct Case {
    char const* name;
    // In the UTF-8 case the byte C3 opens a two-byte character, but 28 is a plain "(" and cannot
    // continue it.
    std::string text;
    std::string expected;
  } const cases[] = {
      {"a class name over the bound", theHead + "<objectClass>\n<name>" + longName + "</name></objectClass>\n" + theTail,
       "line 6: a name of 1025 characters, longer than the bound of 1024"},
      {"a name attribute over the bound", theHead + "<objectClass name=\"" + longName + "\"/>\n" + theTail,
       "line 5: the attribute name of 1025 characters, longer than the bound of 1024"},
      {"nesting over the bound", theHead + deep + "\n" + theTail, "nested deeper than the bound of 64 levels"},
      {"invalid UTF-8", theHead + "<objectClass><name>A\xC3\x28</name></objectClass>\n" + theTail,
       "line 5: Input is not proper UTF-8"},
      {"an entity declaration",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE objectModel [\n<!ENTITY e \"x\">\n]>\n<objectModel><objects/></objectModel>\n",
       "line 3: the document declares entities, which an object model file may not"},
      {"an external entity naming /etc/passwd",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE objectModel [\n<!ENTITY secret SYSTEM \"/etc/passwd\">\n]>\n"
       "<objectModel><objects><objectClass><name>&secret;</name></objectClass></objects></objectModel>\n",
       "line 3: the document declares entities, which an object model file may not"},
      {"text that is not XML", "<objectModel><objects>\n</objectModel>\n", "line 2: Opening and ending tag mismatch"},
  };
  TempDir dir;
  for (Case const& c : cases) {
    // Both readers get the same text and must give the same reason, although the head declares the
    // 2010 namespace.
    for (bool evolved : {true, false}) {
      // The casts give both arms of the conditional one common type, which two unrelated derived
      // pointers do not have.
      std::unique_ptr<DtFedReader> reader(evolved ? static_cast<DtFedReader*>(new DtFedReader1516e)
                                                  : static_cast<DtFedReader*>(new DtFedReader1516));
      Reading const r = readWith(*reader, dir, "bounds.xml", c.text);
      EXPECT_EQ(2u, r.result) << c.name << (evolved ? " (2010)" : " (2000)");
      EXPECT_NE(std::string::npos, r.error.find(c.expected)) << c.name << ": " << r.error;
      // The root account's line in /etc/passwd begins with "root:", so finding it would show that
      // the entity had been expanded into the message.
      EXPECT_EQ(std::string::npos, r.error.find("root:")) << c.name << ": nothing of /etc/passwd is read";
    }
  }
}

TEST(FedReaderBounds, NamesAndNestingWithinTheBoundsAreRead) {
  std::string deep;
  // 64 less 8 gives 56 classes. With the three elements the head leaves open that makes 59, and
  // the name inside the innermost class stands at level 60, still within the bound.
  unsigned int const levels = fedxml::theMaxDocumentDepth - 8;
  for (unsigned int i = 0; i < levels; ++i) deep += "<objectClass><name>C" + std::to_string(i) + "</name>";
  for (unsigned int i = 0; i < levels; ++i) deep += "</objectClass>";
  // This name is exactly 1024 characters long: the bound itself is allowed, and only a longer name
  // is refused.
  std::string const text = theHead + "<objectClass><name>" + std::string(fedxml::theMaxNameLength, 'N') +
                           "</name></objectClass>\n" + deep + "\n" + theTail;
  DtString why;
  // The parser is called directly, without a reader or a target, so nothing but its own bounds can
  // decide the outcome.
  EXPECT_TRUE(fedxml::parseObjectModel(text.data(), static_cast<unsigned int>(text.size()), why)) << why.c_str();
  EXPECT_TRUE(why.isEmpty());
}

// The file is written just over the bound: refused from its size, before it is read at all.
TEST(FedReaderBounds, AFileLargerThanTheBoundIsNotRead) {
  TempDir dir;
  // The padding brings head, body and tail together to 16777217 bytes, one over the bound. Spaces
  // between elements keep the XML well formed, so size is the only ground for refusing it.
  std::string body(DtFedReader::theMaxFileSize + 1 - theHead.size() - theTail.size(), ' ');
  std::string const text = theHead + body + theTail;
  ASSERT_EQ(DtFedReader::theMaxFileSize + 1, text.size());
  // The FED reader gets the same XML text, which is not its format; that it too speaks of the size
  // shows that the size is judged before the contents.
  std::function<DtFedReader*()> const makers[] = {[] { return new DtFedReader1516e; },
                                                  [] { return new DtFedReader1516; },
                                                  [] { return new DtFedReader13; }};
  for (auto const& make : makers) {
    std::unique_ptr<DtFedReader> reader(make());
    Reading const r = readWith(*reader, dir, "large.xml", text);
    EXPECT_EQ(2u, r.result);
    EXPECT_NE(std::string::npos, r.error.find("the file is larger than the bound of 16777216 bytes")) << r.error;
  }
  // At the bound it is read.
  TextFile exact(dir, "exact.xml", text.substr(0, theHead.size()) + body.substr(1) + theTail);
  // The file written above has one space fewer, so it holds exactly 16777216 bytes.
  char* buffer = nullptr;
  unsigned int size = 0;
  DtString why;
  ASSERT_TRUE(DtFedReader::readFileIntoBuffer(exact.get(), &buffer, &size, why)) << why.c_str();
  // The caller owns the buffer that was filled, and the array form of unique_ptr releases it with
  // delete[].
  std::unique_ptr<char[]> owned(buffer);
  EXPECT_EQ(DtFedReader::theMaxFileSize, size);
}

// A document type that names a DTD outside the file's directory is not opened.
TEST(FedReaderBounds, ADtdOutsideTheFilesDirectoryIsNotRead) {
  TempDir dir;
  // One path is absolute and the other climbs out with "..". The test creates no outside.dtd, so
  // the message has to come from the path and not from what stands there.
  for (std::string const dtd : {"/etc/passwd", "../outside.dtd"}) {
    DtFedReader1516 reader;
    std::string const text = "<?xml version=\"1.0\"?>\n<!DOCTYPE objectModel SYSTEM \"" + dtd +
                             "\">\n<objectModel><objects/></objectModel>\n";
    TextFile file(dir, "dtd.xml", text);
    QuietTarget target;
    // The result is not looked at; the test asks only that the error tells of the DTD that was not
    // read.
    reader.readFedFilePtr(file.get(), &target, DtFilename(file.name().c_str()), 1, true, false);
    EXPECT_NE(std::string::npos,
              std::string(reader.lastError().c_str()).find("names a DTD outside the FDD file's directory, not read"))
        << dtd << ": " << reader.lastError().c_str();
  }
}
