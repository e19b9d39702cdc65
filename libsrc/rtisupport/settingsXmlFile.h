#pragma once

// The common handling of the support library's XML settings files.

#include <QOR/qzutil/qzFilename.h>
#include <QOR/wix/envReaderWriter.h>

enum class DtSettingsXmlLoad { Missing, Empty, Loaded, Failed };

// Reads the file into the tree when it exists and is not empty, without document-type validation; the
// reader's exceptions pass to the caller and a failed read leaves the tree as it was.
DtSettingsXmlLoad DtReadSettingsXml(QORRti::DtFilename const& file, QORRti::DtEnvironment& env);

// Creates the file's directory when it is missing, then writes the tree.
void DtWriteSettingsXml(QORRti::DtEnvXMLWriter& writer, QORRti::DtEnvironment& env, QORRti::DtFilename const& file);
