#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/baseConfig.h>

#include "settingsXmlFile.h"

using QORRti::DtEnvironment;
using QORRti::DtEnvObject;
using QORRti::DtEnvValueSP;
using QORRti::DtFilename;
using QORRti::DtString;

char const* const DtBaseConfig::theCurrentVersion = "4.6.1";

namespace {

char const theRoot[] = "rtiBase";
char const theConfiguration[] = "configuration";
char const theParam[] = "param";
char const theVal[] = "val";

// The configuration element: the first object of that type, the root included.
DtEnvValueSP configurationObject(DtEnvironment& env) {
  DtEnvironment::List found;
  env.getObjectsByType(theConfiguration, found);
  return found.empty() ? DtEnvValueSP() : found.front();
}

}  // namespace

DtBaseConfig::DtBaseConfig(DtFilename const& fileName)
    : myEnvironment(theRoot), myWriter(new QORRti::DtEnvXMLWriter(theRoot)), myFileName(fileName) {
  switch (DtReadSettingsXml(myFileName, myEnvironment)) {
    case DtSettingsXmlLoad::Missing:
      QORRti::DtVerbose << "Configuration file: " << myFileName << " does not exist." << std::endl;
      break;
    case DtSettingsXmlLoad::Empty:
      QORRti::DtVerbose << "Configuration file: " << myFileName << " is empty." << std::endl;
      break;
    case DtSettingsXmlLoad::Loaded:
      QORRti::DtVerbose << "Configuration file: " << myFileName << " loaded." << std::endl;
      myLoaded = true;
      break;
    case DtSettingsXmlLoad::Failed:
      break;
  }
  if (DtEnvValueSP version = getParam("version")) {
    myFileVersion = version->value();
    if (myFileVersion != theCurrentVersion) {
      version->setValue(theCurrentVersion);
      myNeedsUpdate = true;
    }
  } else {
    setParam("version", theCurrentVersion, "File format version");
    myNeedsUpdate = true;
  }
}

DtBaseConfig::~DtBaseConfig() = default;

void DtBaseConfig::writeToFile() {
  if (!myNeedsUpdate) return;
  writeToFile(myFileName);
  myNeedsUpdate = false;
}

void DtBaseConfig::writeToFile(DtFilename const& fileName) { DtWriteSettingsXml(*myWriter, myEnvironment, fileName); }

bool DtBaseConfig::getFileVersion(DtString& version) const {
  if (!myLoaded) return false;
  version = myFileVersion;
  return true;
}

bool DtBaseConfig::isFileVersionOld() const {
  DtString version;
  return getFileVersion(version) && version != theCurrentVersion;
}

void DtBaseConfig::needsUpdate() { myNeedsUpdate = true; }

void DtBaseConfig::print(std::ostream& out) const { myEnvironment.print(out, "   ", true); }

DtEnvValueSP DtBaseConfig::setParam(DtString const& name, DtString const& value, DtString const& comment) {
  DtEnvValueSP configuration = configurationObject(myEnvironment);
  if (!configuration) configuration = myEnvironment.addObject(theConfiguration);
  DtEnvValueSP param = myEnvironment.getObject(name, theParam, configuration);
  if (!param) {
    if (!comment.isEmpty()) myEnvironment.addComment(comment, configuration);
    param = myEnvironment.addObject(name, theParam, configuration);
  }
  // The parameter's own attribute: a search below it could find a nested node of the same name.
  DtEnvObject* object = DtEnvObject::castToObject(param);
  if (!object) return DtEnvValueSP();
  DtEnvValueSP val = object->attribute(theVal);
  if (val) {
    val->setValue(value);
  } else {
    val = myEnvironment.addAttribute(theVal, value, param);
  }
  return val;
}

DtEnvValueSP DtBaseConfig::getParam(DtString const& name) {
  DtEnvValueSP configuration = configurationObject(myEnvironment);
  if (!configuration) return DtEnvValueSP();
  DtEnvObject* param = DtEnvObject::castToObject(myEnvironment.getObject(name, theParam, configuration));
  return param ? param->attribute(theVal) : DtEnvValueSP();
}
