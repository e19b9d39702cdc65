/*
 * Splits a FOM report that is too large for one message into parts, and puts received parts back
 * together. On the sending side tree, names and state describe their arrays as columns, split cuts
 * these into stretches, and each stretch becomes a complete smaller report wrapped in a part
 * message. On the receiving side Assembly takes the parts strictly in order, checks and unpacks
 * each one, and reports when the last has arrived. The parts repeat the report's kind, handle
 * type, init flag and part count, which is how Assembly knows that they belong together.
 */
#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantFomReportParts.h>
#include <QOR/assistant/assistantNetStatsAttrParamStringUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsFomAttrParamUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsFomTreeUpdateMsg.h>
#include <QOR/qzutil/qzExceptions.h>

#include <functional>
#include <string>
#include <utility>

namespace DtAssistantFomReportParts {

namespace {

using Range = std::pair<std::size_t, std::size_t>;

// One array of a report: its elements, the wire bytes of element i, and whether its count is in bytes (a name
// list) rather than in elements.
struct Column {
  std::size_t size;
  // For a name this includes its NUL, so "abc" takes 4 bytes.
  std::function<std::size_t(std::size_t)> bytes;
  bool countsBytes;
};

Column fixed(std::size_t n, std::size_t width) {
  return {n, [width](std::size_t) { return width; }, false};
}
Column texts(Names const& names) {
  // The names are captured by reference, so they must outlive the column. Here the columns live no
  // longer than the call that was given the names.
  return {names.size(), [&names](std::size_t i) { return static_cast<std::size_t>(names[i].length()) + 1; }, true};
}

bool fitsOneMessage(std::vector<Column> const& columns) {
  for (Column const& c : columns) {
    std::size_t count = c.size;
    if (c.countsBytes) {
      count = 0;
      // A name list is measured in bytes: 10000 names of 9 characters make 100000, which is over
      // the limit although the number of names is not. The loop stops once the limit is passed,
      // which settles the answer.
      for (std::size_t i = 0; i < c.size && count <= 0xFFFF; ++i) count += c.bytes(i);
    }
    if (count > 0xFFFF) return false;
  }
  return true;
}

// The stretch of every column that each part carries: the columns are filled one after the other, each part up
// to the budget, so every part holds below 64 KiB of elements and so every count of its message fits 16 bits.
std::vector<std::vector<Range>> cut(std::vector<Column> const& columns) {
  // Ranges are half open. With a budget of 10, a column of three 4-byte elements and one of two
  // give three parts: elements 0-1 of the first; element 2 of the first with element 0 of the
  // second; element 1 of the second. Columns not yet reached keep the empty range (0, 0).
  std::vector<std::vector<Range>> parts;
  std::vector<Range> current(columns.size(), Range(0, 0));
  std::size_t used = 0;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    Column const& c = columns[k];
    std::size_t from = 0;
    for (std::size_t i = 0; i < c.size; ++i) {
      std::size_t const b = c.bytes(i);
      // An element is never divided, so one larger than the whole budget cannot be placed. The
      // message gives the length without the NUL.
      if (b > theFrameBudget)
        throw QORRti::DtException(("A name of " + std::to_string(b - 1) + " bytes is longer than a FOM report part")
                                      .c_str());
      // The part is closed before element i, which then opens the next one. The budget counts
      // across columns, so space left by one column is used by the next.
      if (used + b > theFrameBudget) {
        current[k] = Range(from, i);
        parts.push_back(current);
        // Element i still needs a part of its own, so reaching the limit here already means one
        // too many.
        if (parts.size() >= theMaxParts)
          throw QORRti::DtException("The FOM report needs more parts than a receiver takes (at most 1024)");
        // Columns before k have been sent in full, so later parts carry an empty range at their
        // end instead of repeating them.
        for (std::size_t j = 0; j < k; ++j) current[j] = Range(columns[j].size, columns[j].size);
        from = i;
        used = 0;
      }
      used += b;
    }
    current[k] = Range(from, c.size);
  }
  // The last part is still open when the loops end. Without this its elements would be lost.
  parts.push_back(current);
  return parts;
}

template <class T>
std::vector<T> slice(std::vector<T> const& v, Range r) {
  return std::vector<T>(v.begin() + static_cast<std::ptrdiff_t>(r.first),
                        v.begin() + static_cast<std::ptrdiff_t>(r.second));
}

// Puts the complete bytes of a smaller report into a part message, so the receiver can read them
// as an ordinary frame. The report need not outlive the call, as its bytes are first copied into a
// vector.
std::unique_ptr<DtAssistantNetStatsFomPartMsg> wrap(DtAssistantMsg const& report, DtAssistantMsgKind kind, bool init,
                                                   DtAssistantHandleType type, std::size_t index, std::size_t count) {
  auto part = std::make_unique<DtAssistantNetStatsFomPartMsg>();
  part->setReportKind(static_cast<unsigned char>(kind));
  part->setIsInit(init);
  part->setHandleType(type);
  part->setPartIndex(static_cast<unsigned short>(index));
  part->setPartCount(static_cast<unsigned short>(count));
  auto const* bytes = reinterpret_cast<unsigned char const*>(report.netRep());
  part->setFrame(std::vector<unsigned char>(bytes, bytes + report.length()), DtResizeArray);
  return part;
}

// The parts of a report of the given columns, each built by `build` from its stretches.
template <class Build>
Parts split(std::vector<Column> const& columns, DtAssistantMsgKind kind, bool init, DtAssistantHandleType type,
            Build build) {
  Parts parts;
  // An empty result means that the report fits one message and needs no parts. It does not mean
  // that the report is empty.
  if (fitsOneMessage(columns)) return parts;
  std::vector<std::vector<Range>> const stretches = cut(columns);
  for (std::size_t p = 0; p < stretches.size(); ++p) {
    // build gets one range per column, in the order of the columns, so index r[i] in a caller's
    // lambda must match entry i of its column list.
    auto const report = build(stretches[p]);
    parts.push_back(wrap(*report, kind, init, type, p, stretches.size()));
  }
  return parts;
}

DtAssistantDfltMsgFactory const& factory() {
  // Built on first use and then shared by later calls.
  static DtAssistantDfltMsgFactory const theFactory;
  return theFactory;
}

}  // namespace

// A part need not hold matching handles and names, since the columns are filled one after another:
// the first may carry handles alone. Elements can be paired up once all the parts are there.
Parts tree(Handles const& objectHandles, Handles const& objectParents, Names const& objectNames,
           Handles const& interactionHandles, Handles const& interactionParents, Names const& interactionNames) {
  std::vector<Column> const columns{fixed(objectHandles.size(), 4),      fixed(objectParents.size(), 4),
                                    texts(objectNames),                  fixed(interactionHandles.size(), 4),
                                    fixed(interactionParents.size(), 4), texts(interactionNames)};
  // The tree covers objects and interactions alike, so its handle type is fixed. Assembly::add
  // refuses a tree part with any other type.
  return split(columns, DtAssistantNetStatsFomTreeUpdateMsgKind, false, AssistantObjectClassHandle,
               [&](std::vector<Range> const& r) {
                 auto m = std::make_unique<DtAssistantNetStatsFomTreeUpdateMsg>();
                 m->setObjectHandles(slice(objectHandles, r[0]), DtResizeArray);
                 m->setObjectParentHandles(slice(objectParents, r[1]), DtResizeArray);
                 m->setObjectNames(slice(objectNames, r[2]), DtResizeArray);
                 m->setInteractionHandles(slice(interactionHandles, r[3]), DtResizeArray);
                 m->setInteractionParentHandles(slice(interactionParents, r[4]), DtResizeArray);
                 m->setInteractionNames(slice(interactionNames, r[5]), DtResizeArray);
                 return m;
               });
}

Parts names(DtAssistantHandleType classType, DtAssistantHandleType elementType, DtAssistantHandleType parentType,
            Handles const& classPerElement, Handles const& elements, Names const& elementNames,
            Handles const& parents, Handles const& totalClasses) {
  std::vector<Column> const columns{fixed(classPerElement.size(), 4), fixed(elements.size(), 4), texts(elementNames),
                                    fixed(parents.size(), 4), fixed(totalClasses.size(), 4)};
  // The class type goes into both the part and the message inside, and Assembly::add compares the
  // two.
  return split(columns, DtAssistantNetStatsAttrParamStringUpdateMsgKind, false, classType,
               [&](std::vector<Range> const& r) {
                 auto m = std::make_unique<DtAssistantNetStatsAttrParamStringUpdateMsg>();
                 m->setObjInterHandleType(classType);
                 m->setAttrParamHandleType(elementType);
                 m->setParentHandleType(parentType);
                 m->setObjInterHandles(slice(classPerElement, r[0]), DtResizeArray);
                 m->setAttrParamHandles(slice(elements, r[1]), DtResizeArray);
                 m->setNames(slice(elementNames, r[2]), DtResizeArray);
                 m->setParentHandles(slice(parents, r[3]), DtResizeArray);
                 m->setTotalObjInterHandles(slice(totalClasses, r[4]), DtResizeArray);
                 return m;
               });
}

Parts state(DtAssistantHandleType type, bool initial, Handles const& classPerElement, Handles const& elements,
            Flags const& publishes, Flags const& subscribes, std::vector<QORRti::DtTransportType> const& transports,
            std::vector<QORRti::DtOrderType> const& orders, Flags const& classPublishes,
            Flags const& classSubscribes, Handles const& classes) {
  // The column order differs from the parameter order: classes come third, and subscribes come
  // before publishes. The r indices below follow the columns; a mix-up between the flag columns
  // would still compile.
  std::vector<Column> const columns{
      fixed(classPerElement.size(), 4), fixed(elements.size(), 4),       fixed(classes.size(), 4),
      fixed(transports.size(), 1),      fixed(orders.size(), 1),         fixed(subscribes.size(), 1),
      fixed(publishes.size(), 1),       fixed(classSubscribes.size(), 1), fixed(classPublishes.size(), 1)};
  return split(columns, DtAssistantNetStatsFomAttrParamUpdateMsgKind, initial, type, [&](std::vector<Range> const& r) {
    auto m = std::make_unique<DtAssistantNetStatsFomAttrParamUpdateMsg>();
    m->setIsInit(initial);
    m->setAttrParamHandleType(type);
    m->setObjInterHandles(slice(classPerElement, r[0]), DtResizeArray);
    m->setAttrParamHandles(slice(elements, r[1]), DtResizeArray);
    m->setObjInterPubSubHandles(slice(classes, r[2]), DtResizeArray);
    m->setTransports(slice(transports, r[3]), DtResizeArray);
    m->setOrders(slice(orders, r[4]), DtResizeArray);
    m->setSubscribes(slice(subscribes, r[5]), DtResizeArray);
    m->setPublishes(slice(publishes, r[6]), DtResizeArray);
    m->setObjInterSubscribes(slice(classSubscribes, r[7]), DtResizeArray);
    m->setObjInterPublishes(slice(classPublishes, r[8]), DtResizeArray);
    return m;
  });
}

// ---- putting a report together

void Assembly::clear() {
  myFrames.clear();
  myParts.clear();
  myKind = myCount = myHandleType = 0;
  myInit = false;
}

// Takes the next part and returns Pending, Complete or Refused, with the reason in why when
// refused. A refusal drops everything gathered so far, so the parts that follow are refused as
// well until one with index 0 starts a new report.
Assembly::Step Assembly::add(DtAssistantNetStatsFomPartMsg const& part, QORRti::DtString& why) {
  auto refuse = [&](char const* reason) {
    why = reason;
    clear();
    return Refused;
  };
  unsigned int const kind = part.getReportKind();
  unsigned int const count = part.getPartCount();
  unsigned int const index = part.getPartIndex();
  unsigned int const type = static_cast<unsigned int>(part.getHandleType());
  bool const init = part.getIsInit();
  if (kind != DtAssistantNetStatsFomTreeUpdateMsgKind && kind != DtAssistantNetStatsAttrParamStringUpdateMsgKind &&
      kind != DtAssistantNetStatsFomAttrParamUpdateMsgKind)
    return refuse("its report is not of a FOM report kind");
  // A tree goes with object classes, names with object or interaction classes, and state with
  // attributes or parameters.
  bool const typeFits = kind == DtAssistantNetStatsFomTreeUpdateMsgKind
                            ? type == AssistantObjectClassHandle
                        : kind == DtAssistantNetStatsAttrParamStringUpdateMsgKind
                            ? type == AssistantObjectClassHandle || type == AssistantInteractionClassHandle
                            : type == AssistantAttributeHandle || type == AssistantParameterHandle;
  if (!typeFits) return refuse("its handle type is not one of its report's kind");
  if (count == 0 || count > theMaxParts) return refuse("its report has no parts or more than 1024");
  if (index >= count) return refuse("its index is not below its report's part count");
  // Index 0 starts a new report and discards an unfinished or completed one.
  if (index == 0) {
    clear();
    myKind = kind;
    myCount = count;
    myHandleType = type;
    myInit = init;
  } else if (myParts.empty() || index != myParts.size() || kind != myKind || count != myCount ||
             type != myHandleType || init != myInit) {
    // The number of parts held is the index expected next, so a gap, a repeat or a swap ends up
    // here. After parts 0 and 1, only index 2 is accepted.
    return refuse("it is not the next part of the report begun");
  }
  std::vector<unsigned char> bytes;
  part.getFrame(bytes);
  std::vector<char> copy(bytes.begin(), bytes.end());
  int status = DtAssistantReadError;
  std::unique_ptr<DtAssistantMsg> frame(
      copy.empty() ? nullptr
                   : DtAssistantReadFrame(copy.data(), static_cast<long>(copy.size()), factory(), status,
                                          "A FOM report part"));
  // The frame must be read without error before its kind and contents are compared with what the
  // part says about them.
  if (!frame || status != DtAssistantReadOk) return refuse("the message it holds is not a sound one");
  if (frame->msgKind() != kind) return refuse("the message it holds is not of its report's kind");
  // The two kinds that carry a handle type of their own must agree with the part, and a state
  // report must also agree on the init flag. A tree message has no further check.
  if (auto const* names = dynamic_cast<DtAssistantNetStatsAttrParamStringUpdateMsg const*>(frame.get())) {
    if (static_cast<unsigned int>(names->getObjInterHandleType()) != type)
      return refuse("the message it holds names another kind of class");
  } else if (auto const* state = dynamic_cast<DtAssistantNetStatsFomAttrParamUpdateMsg const*>(frame.get())) {
    if (static_cast<unsigned int>(state->getAttrParamHandleType()) != type || state->getIsInit() != init)
      return refuse("the message it holds is of another kind of state");
  }
  // Clones are kept because the part belongs to the caller and the local buffer ends with this
  // call. Both lists grow together, so entry i of each comes from part i.
  myFrames.emplace_back(frame->clone(true));
  myParts.emplace_back(part.clone(true));
  return myParts.size() == myCount ? Complete : Pending;
}

// The pointers are in part order and stay owned by the assembly. They go stale after clear, after
// a refusal, or when a part with index 0 starts the next report.
std::vector<DtAssistantMsg const*> Assembly::frames() const {
  std::vector<DtAssistantMsg const*> out;
  for (auto const& f : myFrames) out.push_back(f.get());
  return out;
}

// Gives the part messages as received, under the same ownership as frames.
std::vector<DtAssistantMsg const*> Assembly::parts() const {
  std::vector<DtAssistantMsg const*> out;
  for (auto const& p : myParts) out.push_back(p.get());
  return out;
}

}  // namespace DtAssistantFomReportParts
