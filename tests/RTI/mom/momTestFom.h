#pragma once

// The model the MOM tests read their class and interaction names from.

#include <QOR/rtisupport/RIDparams.h>

#include <memory>

#include "captureNotify.h"
#include "fomClassMgr.h"
#include "parsedFomCache.h"

namespace momtest {

// The engine tables of the test model regionObjects.xml (class Vehicle, interaction Fire, dimensions Range and
// Height) as a federate reads it alone, without the MIM; its warnings are kept quiet.
inline std::unique_ptr<DtFomClassMgr> regionObjectsFom(DtRIDParameters* rid) {
  DtParsedFomCache cache(rid);
  CaptureNotify quiet(QORRti::DtWarn, 1);
  cache.readFedFile(QOR_TEST_DATA_DIR "/regionObjects.xml", "F");
  return cache.takeFom();
}

}  // namespace momtest
