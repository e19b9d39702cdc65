#pragma once

// Makes the reader that suits an object model file.

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzFilename.h>

namespace QORRti {
class DtFedReader;
class DtFedTarget;
}  // namespace QORRti

class DtFedReaderFactory {
 public:
  DtFedReaderFactory();
  ~DtFedReaderFactory();

  // A new reader owned by the caller, or null for a format no reader reads.
  static QORRti::DtFedReader* makeFedReader(QORRti::DtFomType type);
  // The reader for an open file, by its name and content; a given target learns the format, even format 0.
  static QORRti::DtFedReader* makeFedReader(void* file, QORRti::DtFedTarget* target,
                                            QORRti::DtFilename const& fileName);
};
