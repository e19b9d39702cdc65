// The interaction manager's receive side on a received packet of any bytes: the packet passes the read-path
// checks of a connection (decode, then the well-formedness test), then goes to the handlers of its kind, as a
// federate subscribed to part of a small class tree would see it: interactions delivered (every delivered byte
// is read), declarations of other federates answered, queued messages evaluated, pending work flushed.
//   byte 0, bit 0: the 32-bit value form; bits 1-2: what the federate subscribes (nothing, the base class, the
//   subclass, the root); the rest is the packet.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/NullFederateAmbassador.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "connectMgr.h"
#include "fomClassMgr.h"
#include "interactionMgr.h"
#include "msgFactory.h"
#include "parsedFomCache.h"
#include "rtiMsgs.h"
#include "silentConnectionMgr.h"
#include "simpleFedMgr.h"

namespace {

char const theFed[] =
    "(FED (Federation F) (FEDversion v1.3) (spaces)\n"
    " (objects (class ObjectRoot (attribute privilegeToDelete reliable timestamp)))\n"
    " (interactions (class InteractionRoot reliable timestamp\n"
    "   (class Signal reliable receive (parameter code) (parameter note)\n"
    "     (class Alarm reliable receive (parameter level)))\n"
    "   (class Chatter best_effort receive (parameter text)))))\n";

volatile unsigned theSink;

class ReadingFederate : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    for (auto const& v : values) {
      auto const* bytes = static_cast<unsigned char const*>(v.second.data());
      for (std::size_t i = 0; i < v.second.size(); ++i) theSink = theSink + bytes[i];
    }
    auto const* t = static_cast<unsigned char const*>(tag.data());
    for (std::size_t i = 0; i < tag.size(); ++i) theSink = theSink + t[i];
  }
};

// A federate manager holding the FOM read from the text above.
class FuzzFederateMgr : public DtSimpleFederateMgr {
 public:
  FuzzFederateMgr(DtRIDParameters* params, DtConnectionMgr* connection)
      : DtSimpleFederateMgr(params, nullptr, connection, nullptr) {
    std::vector<char> text(theFed, theFed + sizeof theFed);
    std::unique_ptr<FILE, int (*)(FILE*)> file(fmemopen(text.data(), sizeof theFed - 1, "r"), std::fclose);
    DtParsedFomCache cache(params);
    cache.readFedFilePtr(file.get(), "fuzz.fed", "");
    myFom = cache.takeFom();
  }
};

struct Federation {
  Federation() {
    params->setUseDorAzad(false);
    params->setDataDistMgmt(0);
    params->setNotifyLevel(1);
    connection->setFederateHandle(1);
    manager = std::make_unique<DtInteractionMgr>(federateMgr.get());
  }
  unsigned long cls(char const* name) { return federateMgr->fom()->interactionHandle(name); }
  std::unique_ptr<DtRIDParameters> params = std::make_unique<DtRIDParameters>();
  ReadingFederate callbacks;
  std::unique_ptr<SilentConnectionMgr> connection = std::make_unique<SilentConnectionMgr>(params.get(), &callbacks);
  std::unique_ptr<FuzzFederateMgr> federateMgr = std::make_unique<FuzzFederateMgr>(params.get(), connection.get());
  std::unique_ptr<DtInteractionMgr> manager;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 1) return 0;
  QORRti::DtNotifyLevel = 1;
  DtRtiMsg::setUse32BitsForValueSize((data[0] & 1) != 0);
  Federation federation;
  char const* const choices[] = {nullptr, "Signal", "Signal.Alarm", "InteractionRoot"};
  if (char const* name = choices[(data[0] >> 1) & 3]) federation.manager->subscribe(federation.cls(name), true);
  federation.manager->publish(federation.cls("Signal.Alarm"));

  DtDfltMsgFactory factory;
  std::unique_ptr<DtRtiMsg> message;
  try {
    message = factory.decode(data + 1, size - 1, nullptr);
  } catch (QORRti::DtException const&) {
    return 0;
  } catch (rti1516e::Exception const&) {
    return 0;
  }
  QORRti::DtString why;
  if (!message || message->status() != 0 || !message->wellFormed(why)) return 0;
  try {
    federation.connection->processMsg(*message);
    theSink = theSink + static_cast<unsigned>(federation.manager->evaluateSubscription(*message) + 1);
    federation.manager->postTick();
  } catch (rti1516e::Exception const&) {
    // A standard exception is a clear refusal.
  }
  return 0;
}
