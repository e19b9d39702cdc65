// The HLA 1.3 service invocation report and alert on the wire: each parameter under the handle the FED file gives
// it, texts closed by a NUL except an empty returned argument or exception description (no bytes at all), and a
// received set read back into the same fields.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "captureNotify.h"
#include "fomClassMgr.h"
#include "objectModelTestUtil.h"
#include "pHandValSet.h"
#include "parsedFomCache.h"
#include "repAlert13.h"
#include "repServInv.h"
#include "tempDir.h"

namespace {

// The NUL is pushed as a character and counts in the size, so "7" becomes two bytes. Appending the
// literal "\0" would add nothing, since a C string ends at its first NUL.
std::string nul(std::string text) {
  text.push_back('\0');
  return text;
}

class MomReports13Wire : public ::testing::Test {
 protected:
  // A fatal assertion here makes gtest skip the test body, so the tests can use fom() without
  // checking for null.
  void SetUp() override {
    std::string path = QOR_TEST_DATA_DIR;
    // Cuts the path at its last "/RTI13/data" and goes down another branch:
    // "/src/tests/RTI13/data" becomes "/src/tests/RTI13/federation/data/mom13.fed". If that part
    // is absent, rfind gives npos and the whole path is kept as the prefix.
    path = path.substr(0, path.rfind("/RTI13/data")) + "/RTI13/federation/data/mom13.fed";
    myParams = omtest::ridFrom(myDir, "");
    myCache = std::make_unique<DtParsedFomCache>(myParams.get());
    CaptureNotify quiet(QORRti::DtWarn, 1);
    myCache->readFedFile(path.c_str(), "Mom");
    ASSERT_NE(myCache->fom(), nullptr);
  }

  DtFomClassMgr& fom() { return *myCache->fom(); }

  // The parameter values of the set by parameter name.
  std::map<std::string, std::string> byName(DtReportServiceInvocationInteraction const& report, DtPhvps const& set) {
    // A parameter missing from the set gets no entry, while one sent with no bytes gets an entry
    // with an empty string. The tests rely on that difference.
    std::map<std::string, std::string> values;
    for (char const* name : {"Federate", "Service", "Initiator", "SuccessIndicator", "SuppliedArgument1",
                             "SuppliedArgument2", "SuppliedArgument3", "SuppliedArgument4", "SuppliedArgument5",
                             "ReturnedArgument", "ExceptionDescription", "ExceptionID"}) {
      // The handle is looked up within the report's own class, so the report must have its handle
      // mapper before it is passed in.
      unsigned long const handle = fom().paramHandle(name, report.handle(), true);
      // The positions come from start and next and are tested with valid; the loop does not assume
      // that they count up from 0.
      for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
        if (set.getHandle(i) != handle) continue;
        unsigned int length = 0;
        char const* bytes = set.getValuePointer(i, length);
        // Built from pointer and length, so a closing NUL stays part of the string and can be
        // compared.
        values[name] = std::string(bytes, length);
      }
    }
    return values;
  }

  // Members are destroyed in reverse order, so the cache goes first, then the parameters it was
  // given as a plain pointer, then the directory.
  QorTest::TempDir myDir;
  std::unique_ptr<DtRIDParameters> myParams;
  std::unique_ptr<DtParsedFomCache> myCache;
};

TEST_F(MomReports13Wire, EveryParameterTravelsInItsTextFormAndReadsBack) {
  // The two rows differ in each column: the first leaves the description and returned argument
  // empty, the second fills both, so each form of these two texts is sent once.
  struct Case {
    char const* what;
    bool success;
    char const* description;
    long long id;
    char const* returned;
  };
  Case const cases[] = {
      {"a successful callback", true, "", 0, ""},
      {"a callback the federate refused", false, "ObjectNotKnown: 7", 12, "done"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    DtReportServiceInvocationInteraction report;
    // Comes before anything that needs a handle, since the handles are those of the FED file read
    // in SetUp and not constants of the class.
    report.setHandleMapper(&fom());
    report.setFederateHandle(3);
    report.setService(L"removeObjectInstance");
    report.setInitiator(DtMomInitiatorFederate);
    report.setSuccessIndicator(c.success);
    // Arguments 3 and 4 are left unset on purpose of the check below that they travel all the
    // same, each as a single NUL.
    report.setSuppliedArgument1("7");
    report.setSuppliedArgument2("tag");
    report.setSuppliedArgument5("last");
    report.setReturnedArgument(c.returned);
    report.setExceptionDescription(c.description);
    report.setExceptionID(c.id);

    DtPhvps* set = report.phvps();
    ASSERT_NE(set, nullptr);
    std::map<std::string, std::string> const values = byName(report, *set);
    // All twelve names must be present, empty ones included; at() below would throw for one that
    // is not.
    EXPECT_EQ(12u, values.size());
    EXPECT_EQ(nul("removeObjectInstance"), values.at("Service"));
    EXPECT_EQ(nul("FED"), values.at("Initiator"));
    EXPECT_EQ(nul("7"), values.at("SuppliedArgument1"));
    EXPECT_EQ(nul("tag"), values.at("SuppliedArgument2"));
    EXPECT_EQ(nul(""), values.at("SuppliedArgument3"));
    EXPECT_EQ(nul(""), values.at("SuppliedArgument4"));
    EXPECT_EQ(nul("last"), values.at("SuppliedArgument5"));
    // "done" travels as five bytes and "" as none, whereas an unset supplied argument takes one
    // byte.
    EXPECT_EQ(*c.returned ? nul(c.returned) : std::string(), values.at("ReturnedArgument"));
    EXPECT_EQ(*c.description ? nul(c.description) : std::string(), values.at("ExceptionDescription"));
    // The ID is sent as decimal text even when there is no exception: 0 becomes the character 0
    // and a NUL.
    EXPECT_EQ(nul(std::to_string(c.id)), values.at("ExceptionID"));

    DtReportServiceInvocationInteraction read;
    read.setHandleMapper(&fom());
    // Starts at the opposite of the expected value, so a decoder that left the indicator alone
    // would be caught.
    read.setSuccessIndicator(!c.success);
    EXPECT_TRUE(read.setFromPhvps(*set));
    EXPECT_EQ(3u, read.federateHandle());
    EXPECT_EQ(L"removeObjectInstance", read.service());
    EXPECT_EQ(DtMomInitiatorFederate, read.initiator());
    EXPECT_EQ(c.success, read.successIndicator());
    EXPECT_EQ("7", read.suppliedArgument1());
    EXPECT_EQ("tag", read.suppliedArgument2());
    EXPECT_EQ("", read.suppliedArgument3());
    EXPECT_EQ("", read.suppliedArgument4());
    EXPECT_EQ("last", read.suppliedArgument5());
    EXPECT_EQ(c.returned, read.returnedArgument());
    EXPECT_EQ(c.description, read.exceptionDescription());
    EXPECT_EQ(c.id, read.exceptionID());
  }
}

TEST_F(MomReports13Wire, AnAlertReadsBackAndASeverityOfNoAlertKindIsTheInternalError) {
  DtAlertInteraction alert;
  alert.setHandleMapper(&fom());
  alert.setFederateHandle(4);
  alert.setAlertID(9);
  alert.setAlertSeverity(DtMomFederateInternalError);
  alert.setAlertDescription("FederateInternalError: boom");
  DtPhvps* sent = alert.phvps();
  ASSERT_NE(sent, nullptr);
  // One pair for each of the four setters called above.
  EXPECT_EQ(4u, sent->size());

  DtAlertInteraction read;
  read.setHandleMapper(&fom());
  EXPECT_TRUE(read.setFromPhvps(*sent));
  EXPECT_EQ(4u, read.federateHandle());
  EXPECT_EQ(9, read.alertID());
  EXPECT_EQ(DtMomFederateInternalError, read.alertSeverity());
  EXPECT_EQ("FederateInternalError: boom", read.alertDescription());

  // Another federate's severity that names no alert kind; the set lacks the other parameters.
  std::string const oops = nul("oops");
  // The set is built on this map, so the map is declared first and outlives it.
  DtPhvps::Map map;
  DtPhvps received(&map);
  // The set refers to these bytes in place, so oops has to live as long as the set is read. The
  // length includes the closing NUL.
  received.addPointer(fom().paramHandle("AlertSeverity", read.handle(), true), oops.data(),
                      static_cast<unsigned int>(oops.size()));
  DtAlertInteraction odd;
  odd.setHandleMapper(&fom());
  // A third severity, neither the one expected nor one the word could name, so the internal error
  // found afterwards must have been written by the decoder.
  odd.setAlertSeverity(DtMomRtiException);
  CaptureNotify warnings(QORRti::DtWarn, 1);
  // The set is incomplete as well as unreadable, so false alone does not tell which of the two was
  // the cause; the severity and the warning are checked separately for that reason.
  EXPECT_FALSE(odd.setFromPhvps(received));
  EXPECT_EQ(DtMomRtiInternalError, odd.alertSeverity());
  // Searches within the captured text instead of comparing all of it, which leaves room for other
  // warnings beside this one.
  EXPECT_NE(std::string::npos, warnings.all().find("Invalid AlertType parameter value: \"oops\"")) << warnings.all();
}

}  // namespace
