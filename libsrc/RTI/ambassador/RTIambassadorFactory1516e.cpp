#include <QOR/qzutil/qzUserMessage.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzUtil.h>
#include <RTI/RTI1516.h>
#include <RTI/RTIambassadorFactory.h>

#include "DtToWString.h"
#include "RTIambassadorImpl1516e.h"

namespace rti1516e {

RTIambassadorFactory::RTIambassadorFactory() {}
RTIambassadorFactory::~RTIambassadorFactory() {}

std::unique_ptr<RTIambassador> RTIambassadorFactory::createRTIambassador() {
  try {
    return std::make_unique<DtRTIambassador>();
  } catch (RTIinternalError const&) {
    throw;
  } catch (QORRti::DtException const& e) {
    // Without the internal type and class names before the message (issue 55).
    throw RTIinternalError(QORRti::DtToWString(QORRti::DtUserMessage(e)));
  } catch (...) {
    throw RTIinternalError(L"Unknown exception: Failed to create RTI Ambassador");
  }
}

std::wstring rtiName() { return L"QOR RTI"; }

std::wstring rtiVersion() {
  return L"4.6.1 HLA 1516-2010 " + QORRti::DtToWString(QORRti::DtOperatingSystem()) + L" " +
         QORRti::DtToWString(QORRti::DtCompiler());
}

}  // namespace rti1516e

extern "C" char const* lrcPluginName() { return "libpeekterm2010.so"; }
