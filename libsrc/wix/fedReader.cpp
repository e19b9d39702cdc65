/*
 * Holds what the object model readers share: finding and opening the file, loading it into a
 * bounded buffer, telling its format from the extension, and wording errors with file and line.
 * readFed opens the file and hands it to readFedFilePtr, which does the format's own parsing, then
 * closes it. The reader owns the loaded text in myFileBuffer until it is released or taken over by
 * a caller. Failures are reported through return values, with the reason in myLastError or in a
 * string passed in.
 */
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/fedReader.h>
#include <QOR/wix/xmlFedReader1516e.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "fedReaderXml.h"

namespace QORRti {

DtFedReader::DtFedReader()
    : myFileBuffer(nullptr),
      myFileBufferSize(0),
      myTarget(nullptr),
      myStrictness(0),
      myPreferRidToFedSwitchTable(false),
      myExpectedFomType(DtFomTypeNone),
      myLastFomType(DtFomTypeNone) {}

DtFedReader::~DtFedReader() { releaseFileBuffer(); }

// Resetting the pointer and size makes a second call harmless, since delete[] on null does
// nothing.
void DtFedReader::releaseFileBuffer() {
  delete[] myFileBuffer;
  myFileBuffer = nullptr;
  myFileBufferSize = 0;
}

unsigned int DtFedReader::readFed(char const* fileName, DtFedTarget* target, unsigned int strictness, bool validateDtd,
                                  bool preferRidToFedSwitchTable) {
  if (!fileName) return theNothingRead;
  FILE* file = openFedFile(fileName, false);
  // Under exactly this name, without a directory, a missing file is no failure: readFedFilePtr is
  // then called with a null file and has to cope with it.
  bool const isStandardMim = std::strcmp(fileName, "HLAstandardMIM.xml") == 0;
  if (!file && !isStandardMim) return theNothingRead;
  unsigned int result =
      readFedFilePtr(file, target, DtFilename(fileName), strictness, validateDtd, preferRidToFedSwitchTable);
  if (file) std::fclose(file);
  return result;
}

// Looks for the name with the help of the RTI_CONFIG directory, if set. The result may be null,
// and an open file is the caller's to close.
FILE* DtFedReader::openFedFile(char const* name, bool byteMode) {
  if (!name) return nullptr;
  DtFilename path(name);
  path.searchAlternatePath(std::getenv("RTI_CONFIG"));
  FILE* file = std::fopen(path.c_str(), byteMode ? "rb" : "rt");
  DtVerbose("Reading FED file: %s\n", path.c_str());
  return file;
}

FILE* DtFedReader::openFedFileWithErrCheck(char const* name, bool byteMode) {
  FILE* file = openFedFile(name, byteMode);
  if (!file) myLastError = DtString("No such FED file: ") + (name ? name : "");
  return file;
}

// The earlier mask is returned so that a caller can restore it afterwards.
unsigned int DtFedReader::setStrictChecking(unsigned int mask) {
  unsigned int previous = myStrictness;
  myStrictness = mask;
  return previous;
}

// True as soon as one of the given bits is set, not only when all are.
bool DtFedReader::strictChecking(unsigned int bits) const { return (myStrictness & bits) != 0; }
void DtFedReader::setExpectedFomType(DtFomType type) { myExpectedFomType = type; }
DtFomType DtFedReader::expectedFomType() const { return myExpectedFomType; }
DtFomType DtFedReader::lastFomType() const { return myLastFomType; }
DtString const& DtFedReader::lastError() const { return myLastError; }

char const* DtFedReader::fomTypeName(DtFomType type) {
  switch (type) {
    case DtFomType13:
      return "1.3";
    case DtFomType1516:
      return "1516";
    case DtFomType1516e:
      return "HLA Evolved";
    default:
      return "unknown";
  }
}

// Goes by the text after the last dot, in any letter case: "Model.FED" is 1.3. Only for xml and
// fdd is the file itself consulted, to tell 1516 from Evolved. A name without a dot gives
// DtFomTypeNone, while an unknown extension is warned about and taken as 1.3.
DtFomType DtFedReader::checkFomType(char const* name, void* file) {
  if (!name) return DtFomTypeNone;
  std::string extension(name);
  std::size_t dot = extension.rfind('.');
  if (dot == std::string::npos) return DtFomTypeNone;
  extension.erase(0, dot + 1);
  // tolower is undefined for negative values other than EOF, hence the cast through unsigned char.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  DtFomType type;
  if (extension == "xml" || extension == "fdd") {
    DtVerbose("Found XML format FDD file.\n");
    if (DtXmlFedReader1516e::isEvolvedFormat(file)) {
      DtVerbose("Found HLA 1516 Evolved XML File.\n");
      type = DtFomType1516e;
    } else {
      DtVerbose("Found HLA 1516 XML File.\n");
      type = DtFomType1516;
    }
  } else if (extension == "wix" || extension == "fed" || extension == "omt") {
    DtVerbose("Found 1.3 format FED file.\n");
    type = DtFomType13;
  } else {
    DtWarn("Fed file has unrecognized extension: %s", extension.c_str());
    type = DtFomType13;
  }
  if (DtNotifyLevel > 2) DtVerbose("Reading file as %s format.\n", fomTypeName(type));
  return type;
}

bool DtFedReader::readFileIntoBuffer(FILE* file, char** buffer, unsigned int* size) {
  DtString why;
  return readFileIntoBuffer(file, buffer, size, why);
}

// On success *buffer is a new[] array that the caller must delete[], and *size leaves out the
// terminating zero. On failure why holds the reason. With a null file, *buffer and *size are not
// touched, so a caller should not rely on them after a refusal.
bool DtFedReader::readFileIntoBuffer(FILE* file, char** buffer, unsigned int* size, DtString& why) {
  why = "";
  if (!file) {
    DtWarn("DtFedReader::readFileIntoBuffer: FileHandle not initialized\n");
    why = "the file could not be opened";
    return false;
  }
  // A larger file is refused before it is read, never cut; a stream whose size is not known is bounded as it is
  // read.
  std::size_t const maxContent = theMaxFileSize;
  std::string const tooLarge =
      "the file is larger than the bound of " + std::to_string(theMaxFileSize) + " bytes for an object model file";
  struct stat status {};
  bool const regular = ::fstat(::fileno(file), &status) == 0 && S_ISREG(status.st_mode);
  // Only a regular file has a meaningful st_size; for a pipe the check after each read does the
  // bounding.
  if (regular && static_cast<unsigned long long>(status.st_size) > maxContent) {
    *buffer = nullptr;
    *size = 0;
    why = tooLarge.c_str();
    return false;
  }
  *buffer = nullptr;
  *size = 0;
  // The stream may have been read before, so loading starts again from the beginning.
  std::rewind(file);
  std::size_t capacity = 1024;
  std::unique_ptr<char[]> data(new (std::nothrow) char[capacity]);
  if (!data) {
    DtWarn("DtFedFileTransport::readFile: Failed to allocate file buffer\n");
    why = "no memory to read the file";
    return false;
  }
  std::size_t content = 0;
  for (;;) {
    // One byte always stays free for the terminating zero.
    if (capacity - content - 1 == 0) {
      // The first read takes 1023 bytes and fills the 1024 block but for the zero; the block then
      // doubles to 2048, leaving room for 1024 more.
      std::size_t const bigger = capacity * 2;
      char* grown = content <= maxContent ? new (std::nothrow) char[bigger] : nullptr;
      if (!grown) {
        DtWarn("DtFedFileTransport::readFile: Failed to allocate file buffer\n");
        why = "no memory to read the file";
        return false;
      }
      std::memcpy(grown, data.get(), content);
      data.reset(grown);
      capacity = bigger;
    }
    std::size_t want = capacity - content - 1;
    if (want > 1024) want = 1024;
    std::size_t got = std::fread(data.get() + content, 1, want, file);
    // An error that ends the reading with no bytes is an error too: stopping there would hand on part of the file
    // as if it were the whole.
    if (std::ferror(file)) {
      DtWarn("DtFedFileTransport::readFile: Error reading file.\n");
      why = "the file could not be read";
      return false;
    }
    if (got == 0) break;
    content += got;
    // Checked after each read of at most 1024 bytes, so the content never passes the bound by more
    // than that.
    if (content > maxContent) {
      why = tooLarge.c_str();
      return false;
    }
  }
  data[content] = '\0';
  *buffer = data.release();
  *size = static_cast<unsigned int>(content);
  return true;
}

// Ownership passes to the caller, who must delete[] the text; the cleared members keep the
// destructor from freeing it as well.
char* DtFedReader::takeCurrFddData() {
  char* data = myFileBuffer;
  myFileBuffer = nullptr;
  myFileBufferSize = 0;
  return data;
}

void DtFedReader::appendErrorLine(xmlNode* node, DtString& text) const {
  text += " at XML Node ";
  text += (node && node->name) ? reinterpret_cast<char const*>(node->name) : "*";
  text += " near line ";
  text += DtString(static_cast<long>(node ? xmlGetLineNo(node) : 0));
}

namespace {

// The text stands first and whole, the place after it; a line end that closes the text still closes it.
DtString placed(DtString const& what, std::string const& place) {
  std::string text = what.c_str();
  std::size_t const end = text.find_last_not_of('\n') + 1;
  text.insert(end, " (" + place + ")");
  return DtString(text.c_str());
}

}  // namespace

DtString DtFedReader::locatedMessage(long line, DtString const& what) const {
  std::string place = myFileName.isEmpty() ? "object model file" : myFileName.c_str();
  // A line of 0 means unknown and is left out of the message.
  if (line > 0) place += ", line " + std::to_string(line);
  return placed(what, place);
}

DtString DtFedReader::reasonedMessage(DtString const& what, DtString const& reason) const {
  if (reason.isEmpty()) return locatedMessage(0L, what);
  std::string place = myFileName.isEmpty() ? "object model file" : myFileName.c_str();
  // The XML parser's reasons begin with their own line.
  place += std::strncmp(reason.c_str(), "line ", 5) == 0 ? ", " : ": ";
  place += reason.c_str();
  return placed(what, place);
}

// The name must match "objectModel" in exact case. A missing root is refused too, and is shown as
// "<>" in the message.
unsigned int DtFedReader::checkObjectModelRoot(xmlNode* root) {
  if (root && root->name && std::strcmp(reinterpret_cast<char const*>(root->name), "objectModel") == 0)
    return theReadOk;
  myLastError = locatedMessage(root, DtString("not an object model: the document's root element is <") +
                                         (root && root->name ? reinterpret_cast<char const*>(root->name) : "") +
                                         ">, not <objectModel>");
  return theReadRefused;
}

DtString DtFedReader::locatedMessage(xmlNode* node, DtString const& what) const {
  return locatedMessage(node ? static_cast<long>(xmlGetLineNo(node)) : 0L, what);
}

}  // namespace QORRti
