/*
 * Loads and saves a settings tree as XML, telling a missing or empty file apart from one that
 * cannot be read.
 */
#include "settingsXmlFile.h"

DtSettingsXmlLoad DtReadSettingsXml(QORRti::DtFilename const& file, QORRti::DtEnvironment& env) {
  if (!file.exists()) return DtSettingsXmlLoad::Missing;
  if (file.fileLength() == 0) return DtSettingsXmlLoad::Empty;
  bool ok = false;
  QORRti::DtEnvXMLReader reader(false);
  // Read into a separate tree, because env may be replaced only once ok is known.
  QORRti::DtEnvironment read = reader.readFile(file, ok);
  if (!ok) return DtSettingsXmlLoad::Failed;
  env = read;
  return DtSettingsXmlLoad::Loaded;
}

void DtWriteSettingsXml(QORRti::DtEnvXMLWriter& writer, QORRti::DtEnvironment& env, QORRti::DtFilename const& file) {
  QORRti::DtFilename directory = QORRti::DtFilename::stripFilename(file);
  if (!directory.isEmpty() && !directory.exists()) QORRti::DtMakeDirectory(directory);
  writer.writeFile(env, file);
}
