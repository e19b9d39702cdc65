// A misspelt word in an object model file is refused (or, where a default is allowed, warned of) with a message
// that names the file, the line and the word, whatever the strictness; a document that is no object model at all
// is refused naming the file.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/fedReader13.h>
#include <QOR/wix/fedReader1516.h>
#include <QOR/wix/fedReader1516e.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "fomRecordingTarget.h"
#include "fomTestFiles.h"

using namespace QORRti;
using namespace fomtest;

namespace {

// Replaces every "@key@" of text by value.
std::string with(std::string text, std::string const& key, std::string const& value) {
  // Both "@" signs belong to the marker, so the key "order" does not touch "@interactionOrder@".
  std::string const marker = "@" + key + "@";
  // The search goes on behind the inserted value, so a value that held the marker itself would not
  // be replaced again without end.
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
    text.replace(at, marker.size(), value);
  return text;
}

// The 1-based line on which word first stands in text.
long lineOf(std::string const& text, std::string const& word) {
  // The first place counts, even inside a longer word, so a case's word must not occur earlier in
  // its text. "oder" meets this, since "order" does not contain it.
  std::size_t at = text.find(word);
  if (at == std::string::npos) return 0;
  long line = 1;
  for (std::size_t i = 0; i < at; ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// A sound module with seven places to fill. It declares the transportation Courier itself and the
// prefix x for a foreign namespace; the tests of accepted files use both, and the misspelt words
// are put in one at a time.
std::string const theModule2010 = R"(<?xml version="1.0" encoding="UTF-8"?>
<objectModel xmlns="http://standards.ieee.org/IEEE1516-2010" xmlns:x="urn:example:extension">
  <modelIdentification><name>Typos</name></modelIdentification>
  <objects>
    <objectClass>
      <name>HLAobjectRoot</name>
      <objectClass>
        <name>Car</name>
        <sharing>PublishSubscribe</sharing>
        @class@
        <attribute>
          <name>speed</name>
          <dataType>HLAfloat64BE</dataType>
          <transportation>@transport@</transportation>
          <order>@order@</order>
          @attribute@
        </attribute>
      </objectClass>
    </objectClass>
  </objects>
  <interactions>
    <interactionClass>
      <name>HLAinteractionRoot</name>
      <interactionClass>
        <name>Honk</name>
        <transportation>HLAreliable</transportation>
        <order>@interactionOrder@</order>
        <parameter><name>loudness</name>@parameter@</parameter>
        @interaction@
      </interactionClass>
    </interactionClass>
  </interactions>
  <transportations>
    <transportation><name>Courier</name><reliable>Yes</reliable></transportation>
  </transportations>
</objectModel>
)";

// The caller's value goes in first and the sound defaults then fill what is left. After "order" is
// set to "TimeStmp", the later replacement by "TimeStamp" finds no marker. A key that is not in
// the text changes nothing, and the result is the sound module.
std::string module2010(std::string const& key, std::string const& value) {
  std::string text = with(theModule2010, key, value);
  // Only the markers go and their line breaks stay, so an unused place does not move the lines
  // below it.
  for (char const* k : {"class", "attribute", "parameter", "interaction"}) text = with(text, k, "");
  text = with(text, "transport", "HLAbestEffort");
  text = with(text, "order", "TimeStamp");
  return with(text, "interactionOrder", "Receive");
}

// Here names, transportation and order are attributes of the elements, not elements of their own.
// There are four places to fill; attribute, parameter and interaction have none, so those keys
// work with the 2010 module only.
std::string const theFdd2000 = R"(<?xml version="1.0" encoding="UTF-8"?>
<objectModel name="Typos2000" type="FOM">
  <objects>
    <objectClass name="HLAobjectRoot">
      <attribute name="HLAprivilegeToDeleteObject" transportation="HLAreliable" order="TimeStamp"/>
      <objectClass name="Car">
        @class@
        <attribute name="speed" transportation="@transport@" order="@order@"/>
      </objectClass>
    </objectClass>
  </objects>
  <interactions>
    <interactionClass name="HLAinteractionRoot" transportation="HLAreliable" order="Receive">
      <interactionClass name="Honk" transportation="HLAreliable" order="@interactionOrder@"/>
    </interactionClass>
  </interactions>
  <dimensions/>
  <transportations>
    <transportation name="HLAreliable" description="TCP"/>
    <transportation name="HLAbestEffort" description="UDP"/>
    <transportation name="Courier" description="by hand"/>
  </transportations>
</objectModel>
)";

// Works as module2010 does: the one chosen value first, then sound values for the other places.
std::string fdd2000(std::string const& key, std::string const& value) {
  std::string text = with(theFdd2000, key, value);
  text = with(text, "class", "");
  text = with(text, "transport", "HLAbestEffort");
  text = with(text, "order", "TimeStamp");
  return with(text, "interactionOrder", "Receive");
}

std::string const theFed = R"((FED
  (Federation Typos)
  (FEDversion v1.3)
  (spaces)
  (objects
    (class ObjectRoot
      (attribute privilegeToDelete reliable timestamp)
      (class Car
        @class@
        (attribute speed @transport@ @order@))))
  (interactions
    (class InteractionRoot reliable receive
      (class Honk reliable @interactionOrder@
        (parameter loudness)))))
)";

// The FED format has its own spelling, so the defaults here are best_effort, timestamp and receive
// in place of HLAbestEffort, TimeStamp and Receive.
std::string fed13(std::string const& key, std::string const& value) {
  std::string text = with(theFed, key, value);
  text = with(text, "class", "");
  text = with(text, "transport", "best_effort");
  text = with(text, "order", "timestamp");
  return with(text, "interactionOrder", "receive");
}

// This is well-formed XML, so it can be refused only for what it contains. The word objectModel
// stands in its text, so a reader that merely searched for the word would be misled.
std::string const theHtml = R"(<?xml version="1.0" encoding="UTF-8"?>
<html xmlns="http://www.w3.org/1999/xhtml">
  <head><title>Not a FOM</title></head>
  <body><p>objectModel</p></body>
</html>
)";

enum class Kind { Fed13, Fdd2000, Fdd2010 };

std::unique_ptr<DtFedReader> readerOf(Kind kind) {
  if (kind == Kind::Fed13) return std::make_unique<DtFedReader13>();
  if (kind == Kind::Fdd2000) return std::make_unique<DtFedReader1516>();
  return std::make_unique<DtFedReader1516e>();
}

// The word serves twice: the message has to name it, and its first place in the text gives the
// line the message has to state.
struct Refused {
  char const* what;
  Kind kind;
  std::string text;
  char const* word;
};

// Apart from the two HTML cases, each text differs from a sound one in a single place, so a
// refusal can be put down to that word. The list is built anew for each strictness.
std::vector<Refused> refusedCases() {
  return {
      {"OrderOfAttribute2010", Kind::Fdd2010, module2010("order", "TimeStmp"), "TimeStmp"},
      {"OrderOfInteraction2010", Kind::Fdd2010, module2010("interactionOrder", "Recieve"), "Recieve"},
      {"StandardTransportation2010", Kind::Fdd2010, module2010("transport", "HLAreliabel"), "HLAreliabel"},
      {"ElementInClass2010", Kind::Fdd2010,
       module2010("class", "<atribute><name>colour</name><order>Receive</order></atribute>"), "atribute"},
      {"ElementInAttribute2010", Kind::Fdd2010, module2010("attribute", "<oder>Receive</oder>"), "oder"},
      {"ElementInInteraction2010", Kind::Fdd2010, module2010("interaction", "<paramter><name>p</name></paramter>"),
       "paramter"},
      {"ElementInParameter2010", Kind::Fdd2010, module2010("parameter", "<datatype>HLAinteger32BE</datatype>"),
       "datatype"},
      {"Html2010", Kind::Fdd2010, theHtml, "html"},
      {"OrderOfAttribute2000", Kind::Fdd2000, fdd2000("order", "TimeStmp"), "TimeStmp"},
      {"OrderOfInteraction2000", Kind::Fdd2000, fdd2000("interactionOrder", "Recieve"), "Recieve"},
      {"Transportation2000", Kind::Fdd2000, fdd2000("transport", "HLAreliabel"), "HLAreliabel"},
      {"ElementInClass2000", Kind::Fdd2000, fdd2000("class", R"(<atribute name="colour"/>)"), "atribute"},
      {"Html2000", Kind::Fdd2000, theHtml, "html"},
      {"OrderOfAttribute13", Kind::Fed13, fed13("order", "timestmp"), "timestmp"},
      {"OrderOfInteraction13", Kind::Fed13, fed13("interactionOrder", "recieve"), "recieve"},
      {"SymbolInClass13", Kind::Fed13, fed13("class", "(atribute colour reliable receive)"), "atribute"},
      {"Transport13", Kind::Fed13, fed13("transport", "reliabel"), "reliabel"},
  };
}

// The parameter is the strictness given to the reader.
class FedReaderTypos : public ::testing::TestWithParam<unsigned int> {};

TEST_P(FedReaderTypos, AMisspeltWordIsRefusedNamingFileLineAndWord) {
  unsigned int const strictness = GetParam();
  TempDir dir;
  // The checks inside are EXPECTs, so one failing case does not hide those after it, and the trace
  // tells which case failed.
  for (Refused const& c : refusedCases()) {
    SCOPED_TRACE(c.what);
    std::string const name = std::string(c.what) + (c.kind == Kind::Fed13 ? ".fed" : ".xml");
    TextFile file(dir, name, c.text);
    // Each case has a new target and a new reader, so an error cannot come from the case before.
    RecordingTarget target;
    auto reader = readerOf(c.kind);
    EXPECT_EQ(2u,
              reader->readFedFilePtr(file.get(), &target, DtFilename(file.name().c_str()), strictness, false, false));
    std::string const error = reader->lastError().c_str();
    // Where it stands follows what is wrong: the file and the line.
    EXPECT_NE(std::string::npos, error.find(" (" + file.name() + ", line " + std::to_string(lineOf(c.text, c.word)) +
                                            ")"))
        << error;
    // The messages do not share one way of naming the word, so five forms are accepted. In each of
    // them the word is marked off on both sides, as in <atribute> or between quotes, so a longer
    // word that merely contains it does not count.
    bool const named = error.find(std::string("\"") + c.word + "\"") != std::string::npos ||
                       error.find(std::string("<") + c.word + ">") != std::string::npos ||
                       error.find(std::string("= ") + c.word + "\n") != std::string::npos ||
                       error.find(std::string("Tag = ") + c.word + " *") != std::string::npos ||
                       error.find(std::string(": ") + c.word + " (") != std::string::npos;
    EXPECT_TRUE(named) << error;
  }
}

// The 17 cases run once for each of the three values, which makes 51 reads. The prefix makes this
// suite Strictness/FedReaderTypos, apart from the plain tests below that use the same name.
INSTANTIATE_TEST_SUITE_P(Strictness, FedReaderTypos, ::testing::Values(0u, 1u, 3u));

// The same files spelt right read, so the refusals above are the words' doing.
TEST(FedReaderTypos, TheSameFilesSpeltRightAreRead) {
  TempDir dir;
  struct Sound {
    Kind kind;
    std::string text;
  };
  // Courier passes because both XML texts declare it among their transportations. The x:colour
  // element passes because it belongs to a foreign namespace, whereas an unknown element in the
  // model's own namespace is refused.
  std::vector<Sound> const sound = {
      {Kind::Fdd2010, module2010("class", "")},
      {Kind::Fdd2010, module2010("transport", "Courier")},
      {Kind::Fdd2010, module2010("class", "<x:colour>red</x:colour>")},
      {Kind::Fdd2010, module2010("interaction", "<x:colour>red</x:colour>")},
      {Kind::Fdd2000, fdd2000("class", "")},
      {Kind::Fdd2000, fdd2000("transport", "Courier")},
      {Kind::Fed13, fed13("class", "")},
  };
  int n = 0;
  for (Sound const& s : sound) {
    SCOPED_TRACE(n);
    // The number goes up only after the trace has taken it, so the trace and the file name agree:
    // the first case is 0 and sound0.xml.
    TextFile file(dir, "sound" + std::to_string(n++) + (s.kind == Kind::Fed13 ? ".fed" : ".xml"), s.text);
    RecordingTarget target;
    auto reader = readerOf(s.kind);
    EXPECT_EQ(0u, reader->readFedFilePtr(file.get(), &target, DtFilename(file.name().c_str()), 0, false, false))
        << reader->lastError().c_str();
  }
}

// Where the reader may go on, it says what it assumed, and where.
TEST(FedReaderTypos, AnUnknownWordThatMayStandIsWarnedOfWithFileLineAndWord) {
  TempDir dir;
  // Unlike a refused case, the read must succeed here, and the word and its place are looked for
  // in the warnings instead of the reader's error.
  struct Warned {
    char const* what;
    Kind kind;
    std::string text;
    char const* word;
  };
  // A user transportation another module may define.
  std::vector<Warned> const cases = {
      {"ModuleTransportation2010", Kind::Fdd2010, module2010("transport", "Pigeon"), "Pigeon"},
  };
  for (Warned const& c : cases) {
    SCOPED_TRACE(c.what);
    TextFile file(dir, std::string(c.what) + (c.kind == Kind::Fed13 ? ".fed" : ".xml"), c.text);
    RecordingTarget target;
    auto reader = readerOf(c.kind);
    // The capture has to exist before the read begins. It is made anew for each case, so the
    // warnings of one are not taken for those of another.
    CaptureNotify warnings(DtWarn, 1);
    EXPECT_EQ(0u, reader->readFedFilePtr(file.get(), &target, DtFilename(file.name().c_str()), 0, false, false))
        << reader->lastError().c_str();
    // The place is written as in the refusals, the file's name and the line in parentheses, but
    // the word must stand in double quotes; the other forms do not count here.
    std::string const said = warnings.all();
    EXPECT_NE(std::string::npos, said.find(" (" + file.name() + ", line " + std::to_string(lineOf(c.text, c.word)) +
                                           ")"))
        << said;
    EXPECT_NE(std::string::npos, said.find(std::string("\"") + c.word + "\"")) << said;
  }
}

// A broken FED file says where it broke.
TEST(FedReaderTypos, AFedFileThatIsNoFedFileSaysSoNamingTheFile) {
  TempDir dir;
  // A line of 0 means that the message gives no line, only the file. The text in says must open
  // the message, not merely occur in it.
  struct Broken {
    char const* what;
    std::string text;
    long line;
    char const* says;
  };
  std::vector<Broken> const cases = {
      {"Html", "<!DOCTYPE html>\n<html><body>FED</body></html>\n", 0, "not a FED file"},
      {"NoSpaces", "(FED (Federation X) (FEDversion v1.3)\n  (objects (class ObjectRoot))\n  (interactions))\n", 2,
       "Symbol \"spaces\" not found"},
      {"ShortAttribute", fed13("class", "(attribute colour reliable)"), 9, "an attribute is"},
  };
  for (Broken const& c : cases) {
    SCOPED_TRACE(c.what);
    TextFile file(dir, std::string(c.what) + ".fed", c.text);
    DtFedReader13 reader;
    RecordingTarget target;
    EXPECT_EQ(2u, reader.readFedFilePtr(file.get(), &target, DtFilename(file.name().c_str()), 0, false, false));
    // Searching backwards from position 0 can match only at the very start, so the check below
    // fails if anything comes before the reason.
    std::string const error = reader.lastError().c_str();
    // What is wrong first, then the file (and the line, where one is known).
    EXPECT_EQ(0u, error.rfind(c.says, 0)) << error;
    std::string const place = c.line ? file.name() + ", line " + std::to_string(c.line) : file.name();
    // The place must end just before the last character, which is the closing parenthesis. In an
    // error of 50 characters with a place of 12 it has to begin at 37, fill up to 48 and leave 49
    // for the parenthesis.
    EXPECT_EQ(error.size() - place.size() - 1, error.rfind(place)) << error;
    EXPECT_EQ(')', error.back()) << error;
  }
}

}  // namespace
