// The RTI message factory's decode path on a received packet of any bytes: the read-path checks, the class
// of the kind around the bytes, then every accessor and the printer. A packet the factory accepts must read
// only inside itself; one it refuses must be refused without reading past it. The same packet is also
// wrapped without the checks (its total size set to its length), so that the accessors are exercised on
// malformed bodies too.
//   byte 0, bit 0: the 32-bit value form; bit 1: the DDM channel field; the rest is the packet.

#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>
#include <RTI/time/HLAfloat64TimeFactory.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "fedTimeFactory.h"
#include "msgFactory.h"
#include "rtiHandMsgs.h"
#include "common/quietStreams.h"
#include "createRequestTail.h"
#include "destroyRequestTail.h"
#include "rtiMsgs.h"

namespace {

DtLogicalTimeFactory& timeFactory() {
  static DtLogicalTimeFactory factory(
      std::unique_ptr<rti1516e::LogicalTimeFactory>(new rti1516e::HLAfloat64TimeFactory), "HLAfloat64Time");
  return factory;
}

volatile unsigned long theSink;
void use(unsigned long v) { theSink = theSink + v; }
void use(QORRti::DtString const& s) { use(static_cast<unsigned long>(s.length())); }

void readTable(DtRtiTableMsg const& msg) {
  DtMsgLayout const& l = msg.layout();
  for (int i = 0; i < l.numFields; ++i) {
    use(msg.fieldValue(i));
    if (l.fields[i].wire == DtMsgWire::Name64) use(msg.fixedName(i));
    if (l.fields[i].wire == DtMsgWire::Addr) use(msg.addressField(i).toDtString(false));
    if (l.fields[i].wire == DtMsgWire::AttrSet) {
      std::vector<unsigned long> handles;
      msg.attrHandlesField(i, handles);
      use(handles.size());
    }
  }
  for (int i = 0; i < l.numAreas; ++i) {
    use(msg.areaOffset(i) + msg.areaSize(i));
    char const* p = msg.areaPtr(i);
    if (p && msg.areaSize(i)) use(static_cast<unsigned char>(p[msg.areaSize(i) - 1]));
    switch (l.areas[i].rule) {
      case DtMsgAreaRule::Str:
        use(msg.areaString(i));
        break;
      case DtMsgAreaRule::Label:
        use(msg.areaLabel(i));
        break;
      case DtMsgAreaRule::Names: {
        std::vector<QORRti::DtString> names;
        msg.areaNames(i, names);
        use(names.size());
        break;
      }
      case DtMsgAreaRule::U32s: {
        std::vector<unsigned int> values;
        msg.areaU32s(i, values);
        use(values.size());
        break;
      }
      case DtMsgAreaRule::Bytes: {
        use(msg.areaTag(i).size());
        try {
          if (msg.areaTime(i, &timeFactory())) use(1);
        } catch (rti1516e::Exception const&) {
        }
        try {
          if (msg.areaInterval(i, &timeFactory())) use(1);
        } catch (rti1516e::Exception const&) {
        }
        break;
      }
      default:
        break;
    }
  }
}

void readHand(DtRtiMsg const& msg) {
  if (auto* m = dynamic_cast<DtValueMsg const*>(&msg)) {
    std::vector<DtMsgValueRef> values;
    m->values(values);
    for (DtMsgValueRef const& v : values)
      if (v.length) use(static_cast<unsigned char>(v.data[v.length - 1]));
    use(m->tag().size() + m->numValues());
    try {
      m->time(&timeFactory());
    } catch (rti1516e::Exception const&) {
    }
  }
  if (auto* m = dynamic_cast<DtUpdateMsg const*>(&msg)) {
    use(m->objName());
    DtMsgValueList out;
    m->getAttrs(out, true);
    use(out.size() + m->channel() + m->classHandle() + m->objHandle());
  }
  if (auto* m = dynamic_cast<DtInteractionMsg const*>(&msg)) {
    DtMsgValueList out;
    m->getParams(out, false);
    use(out.size() + m->channel() + m->handle());
  }
  if (auto* m = dynamic_cast<DtNewFomClassesMsg const*>(&msg)) {
    std::vector<unsigned int> a, b, c, d;
    m->getObjectClasses(a);
    m->getParentObjectClasses(b);
    m->getInteractionClasses(c);
    m->getParentInteractionClasses(d);
    use(a.size() + b.size() + c.size() + d.size() + m->getJoiningFedHdl());
  }
  if (auto* m = dynamic_cast<DtResignRespMsg const*>(&msg)) use(m->getResignResponse());
  if (auto* m = dynamic_cast<DtJoinResponseMsg const*>(&msg)) {
    std::map<QORRti::DtString, unsigned long> names;
    m->getFederateNamesAndHandles(names);
    use(names.size());
  }
  if (auto* m = dynamic_cast<DtForwarderNodeInfoMsg const*>(&msg)) {
    std::set<DtForwarderNodeInfo> nodes;
    m->knownForwarderNodes(nodes);
    use(nodes.size());
  }
  if (auto* m = dynamic_cast<DtNotifyRegMsg const*>(&msg)) {
    std::vector<DtMsgExtent> extents;
    m->extents(extents);
    use(extents.size());
  }
  if (auto* m = dynamic_cast<DtMultiRegObjMsg const*>(&msg)) {
    std::vector<DtMsgRegisteredObject> objects;
    m->objects(objects);
    use(objects.size());
  }
  if (auto* m = dynamic_cast<DtSaveStatusMsg const*>(&msg)) use(m->saveStatus().size());
  if (auto* m = dynamic_cast<DtRestoreStatusMsg const*>(&msg)) use(m->restoreStatus().size());
  if (auto* m = dynamic_cast<DtRegionRealizationMsg const*>(&msg)) use(m->dimensionHandles().size());
  if (auto* m = dynamic_cast<DtReserveMultiNameMsg const*>(&msg)) {
    std::set<std::wstring> names;
    m->getObjectNames(names);
    use(names.size());
  }
}

// The request numbers that creates, destroys and their answers may carry behind their fields.
void readRequestTails(DtRtiMsg const& msg) {
  DtDestroyRequestTail::Tail tail;
  if (auto* create = dynamic_cast<DtCreateMsg const*>(&msg)) DtCreateRequestTail::read(*create, tail);
  if (auto* answer = dynamic_cast<DtCreateResponseMsg const*>(&msg)) DtCreateRequestTail::read(*answer, tail);
  if (auto* destroy = dynamic_cast<DtDestroyMsg const*>(&msg))
    DtDestroyRequestTail::read(*destroy, DtDestroyRequestTail::theRequestAt, tail, destroy->fullFedExName());
  if (auto* answer = dynamic_cast<DtDestroyResponseMsg const*>(&msg))
    DtDestroyRequestTail::read(*answer, DtDestroyRequestTail::theAnswerAt, tail, answer->fullFedExName());
  use(tail.connection + tail.request);
  use(tail.name);
}

void readAll(DtRtiMsg const& msg) {
  use(msg.fedExHandle() + msg.federateHandle() + msg.sequenceNumber() + msg.version());
  use(msg.fedExName());
  if (auto* table = dynamic_cast<DtRtiTableMsg const*>(&msg)) readTable(*table);
  readRequestTails(msg);
  readHand(msg);
  msg.print(&timeFactory());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
  static qorfuzz::QuietStreams quiet;
  if (size < 1) return 0;
  int savedLevel = QORRti::DtNotifyLevel;
  QORRti::DtNotifyLevel = 4;
  DtRtiMsg::setUse32BitsForValueSize(data[0] & 1);
  DtUpdateMsg::setChannelIncluded(data[0] & 2);
  DtInteractionMsg::setChannelIncluded(data[0] & 2);
  // The packet in its own buffer of exactly its size, so that any read past it is seen.
  std::vector<char> packet(data + 1, data + size);
  static DtDfltMsgFactory factory;

  std::unique_ptr<DtRtiMsg> msg = factory.decode(packet.data(), packet.size(), nullptr);
  if (msg) {
    if (static_cast<size_t>(msg->length()) != packet.size()) std::abort();
    readAll(*msg);
    std::unique_ptr<DtRtiMsg> copy(msg->clone(true));
    if (copy->length() != msg->length() || std::memcmp(copy->bytes(), msg->bytes(), packet.size()) != 0) std::abort();
    std::unique_ptr<DtRtiMsg> inPlace =
        factory.decode(packet.data(), packet.size(), reinterpret_cast<QORRti::DtBufferPlaceHolder*>(packet.data()));
    if (!inPlace) std::abort();
  }

  // Without the checks: the class around the bytes as they are, its total size made to agree.
  if (packet.size() >= 24) {
    *reinterpret_cast<QORRti::DtNetU32*>(packet.data()) = static_cast<unsigned int>(packet.size());
    std::unique_ptr<DtRtiMsg> raw(factory.create(DtRtiMsg::netHeader(packet.data()), nullptr));
    if (raw) readAll(*raw);
  }
  DtRtiMsg::setUse32BitsForValueSize(false);
  DtUpdateMsg::setChannelIncluded(false);
  DtInteractionMsg::setChannelIncluded(false);
  QORRti::DtNotifyLevel = savedLevel;
  return 0;
}
