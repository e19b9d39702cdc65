/*
 * Picks the fed file reader that matches an object model format. When given an open file, it has
 * the format detected from the file and its name, records it in the target, then switches on it;
 * the caller owns the reader it gets.
 */
#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/wix/fedReader13.h>
#include <QOR/wix/fedReader1516.h>
#include <QOR/wix/fedReader1516e.h>
#include <QOR/wix/fedReaderFactory.h>

DtFedReaderFactory::DtFedReaderFactory() = default;
DtFedReaderFactory::~DtFedReaderFactory() = default;

QORRti::DtFedReader* DtFedReaderFactory::makeFedReader(QORRti::DtFomType type) {
  switch (type) {
    case QORRti::DtFomType13:
      return new QORRti::DtFedReader13;
    case QORRti::DtFomType1516:
      return new QORRti::DtFedReader1516;
    case QORRti::DtFomType1516e:
      return new QORRti::DtFedReader1516e;
    default:
      return nullptr;
  }
}

QORRti::DtFedReader* DtFedReaderFactory::makeFedReader(void* file, QORRti::DtFedTarget* target,
                                                       QORRti::DtFilename const& fileName) {
  QORRti::DtFomType type = QORRti::DtFedReader::checkFomType(fileName.c_str(), file);
  // The target is told the type even when no reader exists for it and the result is null.
  if (target) target->setFomType(type);
  return makeFedReader(type);
}
