// The service-invocation report decoded from a parameter set of another federate, over a FOM that holds the
// report class. Decoding never fails loudly: what does not decode leaves its field, and the report encodes its
// fields again afterwards.
//   The input is a run of pairs: a byte choosing the parameter (the seven of the class, one of no class),
//   then a value whose length is the next byte.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "fomClassMgr.h"
#include "fuzzFinding.h"
#include "fuzzInput.h"
#include "parsedFomCache.h"
#include "repServInv.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "momReport";

// HLAfederate is declared as a parameter two levels above the report class, which itself declares
// the other six. Looking up all seven from the report class therefore depends on inherited
// parameters being found.
char const theFom[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\n"
    " <modelIdentification><name>Reports</name></modelIdentification>\n"
    " <objects><objectClass><name>HLAobjectRoot</name></objectClass></objects>\n"
    " <interactions><interactionClass><name>HLAinteractionRoot</name>\n"
    "  <interactionClass><name>HLAmanager</name>\n"
    "   <interactionClass><name>HLAfederate</name><parameter><name>HLAfederate</name></parameter>\n"
    "    <interactionClass><name>HLAreport</name>\n"
    "     <interactionClass><name>HLAreportServiceInvocation</name>\n"
    "      <sharing>PublishSubscribe</sharing><transportation>HLAreliable</transportation><order>Receive</order>\n"
    "      <parameter><name>HLAservice</name></parameter><parameter><name>HLAsuccessIndicator</name></parameter>\n"
    "      <parameter><name>HLAsuppliedArguments</name></parameter>\n"
    "      <parameter><name>HLAreturnedArguments</name></parameter>\n"
    "      <parameter><name>HLAexception</name></parameter><parameter><name>HLAserialNumber</name></parameter>\n"
    "     </interactionClass>\n"
    "    </interactionClass>\n"
    "   </interactionClass>\n"
    "  </interactionClass>\n"
    " </interactionClass></interactions>\n"
    "</objectModel>\n";

// The position in this array is the choice read from the input, so reordering it changes what
// existing inputs mean. Handles are looked up by name, so the order need not follow the model's.
char const* const theParameters[] = {"HLAfederate",          "HLAservice",   "HLAsuccessIndicator",
                                     "HLAsuppliedArguments", "HLAexception", "HLAreturnedArguments",
                                     "HLAserialNumber"};

std::unique_ptr<DtFomClassMgr> readFom() {
  QORRti::DtNotifyLevel = 1;
  DtRIDParameters params;
  // fmemopen takes a pointer to writable memory, hence the copy of the constant text. The copy
  // includes the terminating zero, which the length given to fmemopen leaves out. Declared before
  // file, the buffer outlives the stream that reads it.
  std::vector<char> text(theFom, theFom + sizeof theFom);
  std::unique_ptr<FILE, int (*)(FILE*)> file(fmemopen(text.data(), sizeof theFom - 1, "r"), std::fclose);
  if (!file) return nullptr;
  DtParsedFomCache cache(&params);
  cache.readFedFilePtr(file.get(), "reports.xml", "");
  return cache.takeFom();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  // The model is read once per process and shared by all later inputs; a null result from readFom
  // is reported on the next line.
  static std::unique_ptr<DtFomClassMgr> const fom = readFom();
  if (!fom) finding(theTarget, "the report model was not read");
  unsigned long const cls = fom->interactionHandle(DtReportServiceInvocationInteraction::theInteractionName, true);

  DtPhvps::Map map;
  DtPhvps set(&map);
  qorfuzz::FuzzInput in(data, size);
  while (!in.empty()) {
    unsigned int const choice = in.choose(8);
    std::vector<std::uint8_t> const value = in.shortBytes();
    // Choices 0 to 6 index the names; 7 skips the lookup and takes 4000 as the handle of no class.
    unsigned long const parameter = choice < 7 ? fom->paramHandle(theParameters[choice], cls, true) : 4000;
    set.add(parameter, value.data(), static_cast<unsigned int>(value.size()));
  }

  DtReportServiceInvocationInteraction report;
  report.setHandleMapper(fom.get());
  bool const complete = report.setFromPhvps(set);
  // The expected answer depends on the size of the set alone, not on which parameters are there or
  // whether their values decode: 5 entries must give false, 6 or more true.
  if (complete != (set.size() >= 6)) finding(theTarget, "completeness is not the count of pairs");
  // The report is encoded even when it was incomplete, so fields that were never received must
  // still produce their parameters. The set is read again by the second decode, while report is
  // still alive.
  DtPhvps* again = report.phvps();
  if (again->size() != 7) finding(theTarget, "the report did not encode its seven parameters");

  DtReportServiceInvocationInteraction decoded;
  decoded.setHandleMapper(fom.get());
  if (!decoded.setFromPhvps(*again)) finding(theTarget, "the report's own encoding is incomplete");
  // Serial number and federate handle are expected back cut to their low 32 bits: 0x100000005 in
  // the report has to return as 5. Only the report's side is masked, so higher bits in the decoded
  // copy count as a change. The argument lists are compared by size.
  if (decoded.service() != report.service() || decoded.exception() != report.exception() ||
      decoded.successIndicator() != report.successIndicator() ||
      decoded.serialNumber() != (report.serialNumber() & 0xFFFFFFFFul) ||
      decoded.federateHandle() != (report.federateHandle() & 0xFFFFFFFFul) ||
      decoded.suppliedArguments().size() != report.suppliedArguments().size() ||
      decoded.returnedArguments().size() != report.returnedArguments().size())
    finding(theTarget, "the report changed in a round trip");
  return 0;
}
