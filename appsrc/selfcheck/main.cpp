// Self-check of the libraries built so far: prints the version line, then exercises the notify streams,
// strings, a background thread, geodesy, the configuration language, the RID parameters, the standard
// MIM object model, the 1516-2010 encoding helpers and two processes exchanging RTI messages over
// multicast. Exits non-zero when any check fails.
#include <QOR/matrix/geodesyAngles.h>
#include <QOR/matrix/geodeticCoord.h>
#include <QOR/matrix/referenceEllipsoid.h>
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzRunnable.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/qzutil/qzThreadedObject.h>
#include <QOR/qzutil/qzVersion.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/wix/dtlObj.h>
#include <QOR/wix/fedReader.h>
#include <QOR/wix/fedReaderFactory.h>
#include <QOR/wix/wixEnvironment.h>
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/HLAfixedRecord.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "exchange.h"

using namespace QORRti;

namespace {

int failures = 0;

void check(bool ok, char const* what) {
  std::printf("  %-48s %s\n", what, ok ? "ok" : "FAILED");
  if (!ok) ++failures;
}

// Counts to a limit on its own thread, as a component's worker would.
class Counter : public DtRunnable {
 public:
  explicit Counter(int limit) : myLimit(limit), myCount(0) {}
  void run() override {
    while (myCount < myLimit && !timeToStop()) ++myCount;
  }
  int count() const { return myCount.load(); }

 private:
  int myLimit;
  std::atomic<int> myCount;
};

// Counts the classes and attributes an object model reader hands over.
class CountingTarget : public DtFedTarget {
 public:
  bool addInterClass(char const*, char const*, DtTransportType, DtOrderType, char const*) override {
    ++interactionClasses;
    return true;
  }
  bool addParameter(char const*, char const*) override { return true; }
  bool addInteractionDimension(char const*, char const*) override { return true; }
  bool addObjClass(char const*, char const*) override {
    ++objectClasses;
    return true;
  }
  bool addAttribute(char const*, char const*, DtTransportType, DtOrderType, DtSharingType_enum, DtFomUpdateType_enum,
                    DtString const&, DtOwnershipType_enum, DtString const&, char const*) override {
    ++attributes;
    return true;
  }
  bool addAttribute(char const*, char const*, DtTransportType, DtOrderType, char const*) override {
    ++attributes;
    return true;
  }
  bool addAttributeDimension(char const*, char const*, char const*) override { return true; }

  int objectClasses = 0;
  int interactionClasses = 0;
  int attributes = 0;
};

}  // namespace

int main() {
  std::printf("QOR RTI self-check, libcorekit %s\n", DtVersionString());

  std::printf("notify streams:\n");
  int const savedLevel = DtNotifyLevel;
  DtNotifyLevel = 2;
  DtInfo << "  info stream prints at level " << DtNotifyLevel << std::endl;
  DtDebug << "  this debug line must not appear" << std::endl;
  DtNotifyLevel = savedLevel;

  std::printf("strings:\n");
  DtString shortText("federation");
  DtString longText(
      "a federation execution name long enough that it no longer fits in the inline buffer of the string");
  shortText += "-execution";
  check(shortText == "federation-execution", "append keeps the text");
  bool ok = false;
  check(DtString("0x1F").toInt(&ok) == 31 && ok, "hexadecimal number text");
  check(DtString("-012").toInt(&ok) == -10 && ok, "octal number text");
  DtString("abc").toInt(&ok);
  check(!ok, "text without a number is refused");
  std::vector<DtString> words;
  DtString("create,join,resign").tokenize(',', words);
  check(words.size() == 3 && words[1] == "join", "tokenize");
  check(longText.length() > 63, "long text spills to the heap");

  std::printf("threads:\n");
  auto counter = std::make_shared<Counter>(100000);
  DtThreadedObject worker(counter);
  worker.start();
  worker.join();
  check(counter->count() == 100000, "background thread ran to completion");

  DtClock clock;
  check(clock.absRealTime() > 0.0, "clock reads real time");

  std::printf("geodesy:\n");
  DtGeodeticCoord point(DtDeg2Rad(45.0), DtDeg2Rad(10.0), 100.0, DtGlobalEllipsoid());
  DtGeodeticCoord back(DtGlobalEllipsoid());
  back.setGeocentric(point.geocentric());
  check(std::fabs(back.lat() - point.lat()) < 1e-12 && std::fabs(back.alt() - point.alt()) < 1e-6,
        "geodetic -> geocentric -> geodetic round trip");

  std::printf("configuration language:\n");
  DtWixEnvironment lisp;
  DtlObjPtr sum = lisp.loadLispExpr("(define (sq x) (* x x)) (+ (sq 3) (sq 4))", 0);
  check(sum && sum->tag() == DtlFixnumTag && sum->fixnum() == 25, "define and evaluate a procedure");
  lisp.setRestricted(true);
  DtlObjPtr refused = lisp.loadLispExpr("(system \"true\")", 0);
  check(!refused || refused->tag() != DtlFixnumTag || refused->fixnum() != 0,
        "restricted mode refuses to run commands");

  std::printf("RID parameters:\n");
  DtRIDParameters rid;
  check(rid.tcpPort() == 4000, "RTI_tcpPort defaults to 4000");

  std::printf("object model:\n");
  std::unique_ptr<DtFedReader> reader(DtFedReaderFactory::makeFedReader(DtFomType(3)));
  CountingTarget target;
  unsigned int result = reader ? reader->readFed("HLAstandardMIM.xml", &target, 1, false, false) : 2u;
  std::printf("  standard MIM: %d object classes, %d attributes, %d interaction classes\n", target.objectClasses,
              target.attributes, target.interactionClasses);
  check(result == 0 && target.objectClasses > 0 && target.interactionClasses > 0, "read the standard MIM module");

  std::printf("1516-2010 encoding:\n");
  rti1516e::HLAfixedRecord record;
  record.appendElement(rti1516e::HLAoctet(rti1516e::Octet(0x41)));
  record.appendElement(rti1516e::HLAfloat64BE(2.5));
  rti1516e::VariableLengthData bytes = record.encode();
  rti1516e::HLAfixedRecord decoded;
  decoded.appendElement(rti1516e::HLAoctet(rti1516e::Octet(0)));
  decoded.appendElement(rti1516e::HLAfloat64BE(0.0));
  decoded.decode(bytes);
  check(bytes.size() == 16 && static_cast<rti1516e::HLAfloat64BE const&>(decoded.get(1)).get() == 2.5,
        "fixed record {octet, float64}: 16 bytes, decodes");

  std::printf("connection managers, two processes over multicast in a private network namespace:\n");
  int exchange = runMulticastExchange();
  if (exchange != 77) check(exchange == 0, "every stamped message arrived, in order");

  std::printf("%s\n", failures == 0 ? "self-check passed" : "self-check FAILED");
  return failures == 0 ? 0 : 1;
}
