#pragma once

// Opens XML object model files and buffers, tells the IEEE 1516-2010 format from the 1516-2000 one, and
// reads whole files or lists of FOM modules into one tree.

#include <QOR/omtReader/omtTree.h>
#include <QOR/omtReader/omtXmlTypes.h>
#include <QOR/qzutil/qzFilename.h>

#include <vector>

extern "C" {
// The standard MIM module, carried by the library as text.
extern unsigned char const HLAstandardMIM_xml[];
extern unsigned int const HLAstandardMIM_xml_len;
}

namespace QORRti {

// 0 parsed and handed over, 1 no such file, 2 bad file or buffer.
enum DtFedReadStatus { DtFedReadOk = 0, DtFedReadNoFile = 1, DtFedReadBadFile = 2 };

class DtXMLFileReader {
 public:
  DtXMLFileReader() = default;
  DtXMLFileReader(DtXMLFileReader const&) = delete;
  DtXMLFileReader& operator=(DtXMLFileReader const&) = delete;
  virtual ~DtXMLFileReader();

  // Parses a file without network access; under RTI_CONFIG when it does not parse under its own name.
  // On success the caller owns *newXmlDocTree and frees it with xmlFreeDoc.
  static DtFedReadStatus openFile(char const* fedFileName, xmlDoc** newXmlDocTree, DtString& error);
  static DtFedReadStatus openStream(char const* buffer, int length, xmlDoc** newXmlDocTree, DtString& error);
  // True when the document with this root is to be read as an IEEE 1516-2010 FDD.
  static bool isEvolvedFormat(xmlNode*& root);
  static xmlNode* getNodeByName(xmlNode* parent, xmlChar const* name);
  static xmlChar const* childContentByName(xmlNode* parent, xmlChar const* name);

  // A new tree the caller owns, or null (the reason in getLastError).
  virtual DtOMTTree* readFile(DtFilename const& file, DtExerciseConn* connection);
  // The merge of IEEE 1516-2010 modules, in order; the name "HLAstandardMIM.xml" stands for the embedded MIM.
  virtual DtOMTTree* readFiles(std::vector<DtFilename> const& files, DtExerciseConn* connection);
  virtual DtString const& getLastError() { return myLastError; }
  virtual void clearLastError() { myLastError = ""; }

  void includeMIM(bool include) { myIncludeMIM = include; }
  bool MIMincluded() { return myIncludeMIM; }

 private:
  DtString myLastError;
  DtExerciseConn* myConnection = nullptr;
  std::vector<DtOMTTree*> myModuleTrees;
  bool myIncludeMIM = false;
};

}  // namespace QORRti
