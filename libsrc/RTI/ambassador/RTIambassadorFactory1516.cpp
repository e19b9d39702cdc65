#include <QOR/qzutil/qzUserMessage.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzUtil.h>
#include <RTI/RTI1516.h>
#include <RTI/RTIambassadorFactory.h>

#include "DtToWString.h"
#include "RTIambassadorImpl1516.h"

namespace rti1516 {

RTIambassadorFactory::RTIambassadorFactory() {}
RTIambassadorFactory::~RTIambassadorFactory() {}

std::unique_ptr<RTIambassador> RTIambassadorFactory::createRTIambassador(std::vector<std::wstring>& args) {
  try {
    DtRTIambassador* ambassador = new DtRTIambassador(args);
    if (!ambassador->getImplementation()) {
      bool const connected = ambassador->isConnected();
      bool const refused = ambassador->argumentsRefused();
      std::wstring const failure = ambassador->connectionFailure();
      delete ambassador;
      // The standard's answer to arguments the RTI cannot take (IEEE 1516.1-2000 names BadInitializationParameter
      // for the factory); an RTIinternalError would be another result than the standard documents.
      if (refused) throw BadInitializationParameter(failure);
      // A creator that returned nothing, or an implementor whose construction (its connection) failed: then
      // why, when known (issue 71).
      if (connected) throw RTIinternalError(L"Failed to create RTI Ambassador implementation");
      throw RTIinternalError(failure.empty() ? std::wstring(L"Not Connected") : L"Not Connected: " + failure);
    }
    return std::unique_ptr<RTIambassador>(ambassador);
  } catch (QORRti::DtException const& e) {
    throw RTIinternalError(QORRti::DtToWString(QORRti::DtUserMessage(e)));
  } catch (BadInitializationParameter const&) {
    throw;
  } catch (RTIinternalError const&) {
    throw;
  } catch (Exception const& e) {
    throw RTIinternalError(e.what());
  } catch (...) {
    throw RTIinternalError(L"Unknown exception: Failed to create RTI Ambassador");
  }
}

std::wstring RTIname() { return L"QOR RTI"; }

std::wstring RTIversion() {
  return L"4.6.1 HLA 1516-2000 " + QORRti::DtToWString(QORRti::DtOperatingSystem()) + L" " +
         QORRti::DtToWString(QORRti::DtCompiler());
}

}  // namespace rti1516
