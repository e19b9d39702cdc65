#pragma once

// Readers and writers of settings trees, and their XML form: elements become objects typed by their tag,
// attributes named lists, text the object's value, comments comment values.

#include <QOR/wix/environment.h>

#include <fstream>
#include <memory>

extern "C" {
struct _xmlTextReader;
struct _xmlTextWriter;
struct _xmlBuffer;
typedef struct _xmlTextReader* xmlTextReaderPtr;
typedef struct _xmlTextWriter* xmlTextWriterPtr;
}

namespace QORRti {

class DtEnvReader {
 public:
  virtual ~DtEnvReader() = default;
  virtual DtEnvironment readFile(DtString const& fileName, bool& ok) = 0;
};

class DtEnvWriter {
 public:
  virtual ~DtEnvWriter() = default;
  virtual bool writeFile(DtEnvironment& environment, DtString const& fileName) = 0;
};

class DtEnvXMLReader : public DtEnvReader {
 public:
  explicit DtEnvXMLReader(bool validate) : myValidate(validate) {}
  // Throws DtInvalidInput for a file libxml2 cannot open, DtCorruptedState for a malformed or invalid one.
  DtEnvironment readFile(DtString const& fileName, bool& ok) override;
  virtual void useDtdValidation(bool validate) { myValidate = validate; }
  // Adds the document to the caller's tree, whose root must be an object.
  virtual bool readMemory(DtEnvironment& environment, char const* data, int length);
  virtual bool readDoc(xmlTextReaderPtr reader);
  virtual void popRoot();
  virtual void processNode(xmlTextReaderPtr reader);
  virtual void processElement(xmlTextReaderPtr reader);

 private:
  int options() const;

  DtEnvironment myEnvironment;
  std::weak_ptr<DtEnvValue> myCurrent;
  bool myValidate;
};

class DtEnvXMLWriter : public DtEnvWriter {
 public:
  explicit DtEnvXMLWriter(DtString const& doctypeName) : myDoctypeName(doctypeName) {}
  DtEnvXMLWriter(DtString const& doctypeName, DtString const& systemId)
      : myDoctypeName(doctypeName), mySystemId(systemId), myDoctype(true) {}
  DtEnvXMLWriter(DtEnvXMLWriter const&) = delete;
  DtEnvXMLWriter& operator=(DtEnvXMLWriter const&) = delete;
  ~DtEnvXMLWriter() override;

  bool writeFile(DtEnvironment& environment, DtString const& fileName) override;
  // Indentation for files; an empty text turns it off.
  virtual void setIndentation(DtString const& indentation);
  virtual bool writeString(DtEnvironment& environment, DtString& text);
  virtual void writeRoot(xmlTextWriterPtr writer, DtEnvValueSP root);
  virtual void writeValue(xmlTextWriterPtr writer, DtEnvValueSP node);

 private:
  void writeDoctype(xmlTextWriterPtr writer);

  DtEnvironment myEnvironment;
  std::weak_ptr<DtEnvValue> myRoot;
  DtString myDoctypeName;
  DtString mySystemId;
  bool myDoctype = false;
  bool myIndent = false;
  DtString myIndentation;
  _xmlBuffer* myBuffer = nullptr;
};

class DtlObjPtr;

// The Lisp form of a settings tree: (NAME [TYPE] ITEM ...) for objects, (NAME "VALUE") for attributes,
// ("TEXT") for an object's value. Read as data, never evaluated.
class DtEnvWIXReader : public DtEnvReader {
 public:
  DtEnvWIXReader() = default;
  // A file that cannot be opened gives the default tree with ok false; Lisp errors reach the caller.
  DtEnvironment readFile(DtString const& fileName, bool& ok) override;
  void processObject(DtlObjPtr const& expression);

 private:
  std::unique_ptr<DtEnvironment> myEnvironment;
  std::weak_ptr<DtEnvValue> myCurrent;
};

class DtEnvWIXWriter : public DtEnvWriter {
 public:
  DtEnvWIXWriter() = default;
  bool writeFile(DtEnvironment& environment, DtString const& fileName) override;
  virtual void writeValue(DtEnvValueSP node, std::ofstream& stream);

 private:
  DtEnvironment* myEnvironment = nullptr;
  DtEnvValueSP myRoot;
  int myIndentation = 0;
};

}  // namespace QORRti
