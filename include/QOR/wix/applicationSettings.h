#pragma once

// A program's settings: the top variable group. Builds the command line from the variables below it, loads
// XML and Lisp settings files into them, saves them as an XML file naming its schema, and writes that schema.

#include <QOR/wix/configVariable.h>
#include <QOR/wix/envReaderWriter.h>

namespace QORRti {

class DtApplicationSettings : public DtVariableGroup {
 public:
  DtApplicationSettings(DtString const& applicationName, DtString const& applicationVersion,
                        DtString const& settingsGroupName);
  ~DtApplicationSettings() override;

  DtString const& applicationName() const { return myApplicationName; }
  DtString const& applicationVersion() const { return myApplicationVersion; }
  void setChangeOnce(bool on) { myChangeOnce = on; }
  bool changeOnce() const override { return myChangeOnce; }

  // Only for variables not constructed with this object as their group.
  void addBaseVar(DtBaseConfigVariable* variable) { addBaseVariable(variable); }

  // A bad command line, --help and --version end the process (status 1, 0, 0) after their report; with
  // pauseOnExit a key is awaited first. Clashing option names raise TCLAP's SpecificationException.
  void parseCommandLine(int argc, char** argv, bool pauseOnExit);

  // By extension, exactly "xml" or "wix"; false for any other, for a file not read and for DtInvalidInput.
  bool loadConfigFile(DtString const& file);
  bool loadXmlFile(DtString const& file);
  bool loadWixFile(DtString const& file);
  bool readFileIntoEnvironment(DtString const& file, DtEnvReader& reader);

  bool saveConfigFile(DtString const& file, DtString const& schemaFile, bool generateSchema);
  void generateConfigFileSchema(DtString const& schemaFile) const;
  void generateElements(DtEnvironment env) const;

 private:
  DtString rootElementName() const;

  DtString myApplicationName;
  DtString myApplicationVersion;
  bool myChangeOnce = false;
};

}  // namespace QORRti

// Initialises the XML library once, before the first settings file is read or written.
void initAppEnv();
