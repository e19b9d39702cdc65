#include "repIntSub.h"

#include <QOR/qzutil/qzNetTypes.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "momInterForm.h"
#include "momTableInteraction.h"
#include "repForm.h"

namespace {

using Report = DtReportInteractionSubscriptionInteraction;

}  // namespace

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportInteractionSubscription";

Report::DtReportInteractionSubscriptionInteraction() : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(3);
}

Report::DtReportInteractionSubscriptionInteraction(Report const& other) : DtReportInteractionSubscriptionInteraction() {
  *this = other;
}

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myActiveList = other.myActiveList;
  myPassiveList = other.myPassiveList;
  return *this;
}

Report::~DtReportInteractionSubscriptionInteraction() {}

DtMomInteraction* Report::create() { return new Report(); }

DT_MOM_CALLBACKS(Report)

DtPhvps* Report::phvps() {
  return DtMomReportForm::encoded(*this, emptiedPhvps(),
                                  {{federateParameterName(), &Report::encodeFederateHandle},
                                   {myInteractionClassListParameter, &Report::encodeInteractionClassList}});
}

bool Report::setFromPhvps(DtPhvps const& set) {
  return DtMomReportForm::decoded(*this, set,
                                  {{federateParameterName(), &Report::decodeFederateHandle},
                                   {myInteractionClassListParameter, &Report::decodeInteractionClassList}});
}

// ---- parameters -----------------------------------------------------------------------------------------------

#if defined(QOR_LRC_13)
// The HLA 1.3 list is one text: "<handle>/active" for each active class, then "<handle>/passive" for each
// passive one, "," between them.
void Report::encodeInteractionClassList(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  Report const* from = DtMomForm::self<Report>(source);
  if (!from) return;
  std::string text;
  for (int active = 1; active >= 0; --active) {
    DtMomHandleList const& list = active ? from->activeList() : from->passiveList();
    for (QORRti::DtListItem* item = list.first(); item; item = item->next())
      text += std::to_string(static_cast<unsigned int>(list.data(item))) + (active ? "/active," : "/passive,");
  }
  if (!text.empty()) text.pop_back();
  DtMomNetParameter value;
  value.setText(text.data(), text.size());
  DtMomForm::add(set, parameter, value);
}

// Both lists are replaced; an entry whose word is neither active nor passive is dropped.
void Report::decodeInteractionClassList(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = DtMomForm::self<Report>(target);
  if (!to) return;
  to->myActiveList.removeAll();
  to->myPassiveList.removeAll();
  std::string const text = DtMomNetParameter(set, index, false).text();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::string const entry = text.substr(start, end - start);
    std::size_t const slash = entry.find('/');
    if (slash != std::string::npos) {
      std::string const word = entry.substr(slash + 1);
      unsigned int const handle = static_cast<unsigned int>(std::strtoul(entry.substr(0, slash).c_str(), nullptr, 10));
      if (::strcasecmp(word.c_str(), "active") == 0) to->myActiveList.append(handle);
      if (::strcasecmp(word.c_str(), "passive") == 0) to->myPassiveList.append(handle);
    }
    start = end + 1;
  }
}
#else
namespace {

constexpr unsigned int theEntryBytes = 12;

void putU32(char* at, unsigned int value) {
  QORRti::DtNetU32 const word(value);
  std::memcpy(at, &word, 4);
}

unsigned int getU32(char const* at) {
  QORRti::DtNetU32 word;
  std::memcpy(&word, at, 4);
  return word;
}

}  // namespace

void Report::encodeInteractionClassList(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  Report const* from = DtMomForm::self<Report>(source);
  if (!from) return;
  std::size_t const count =
      static_cast<std::size_t>(from->activeList().count()) + static_cast<std::size_t>(from->passiveList().count());
  std::vector<char> bytes(4 + theEntryBytes * count, 0);
  putU32(bytes.data(), static_cast<unsigned int>(count));
  char* at = bytes.data() + 4;
  for (int active = 1; active >= 0; --active) {
    DtMomHandleList const& list = active ? from->activeList() : from->passiveList();
    for (QORRti::DtListItem* item = list.first(); item; item = item->next(), at += theEntryBytes) {
      putU32(at, 4);
      putU32(at + 4, static_cast<unsigned int>(list.data(item)));
      putU32(at + 8, static_cast<unsigned int>(active));
    }
  }
  DtMomForm::addBytes(set, parameter, bytes.data(), bytes.size());
}

// The inverse of the encoding: both lists are replaced, and emptied when the value is not exactly a count of
// well-formed entries.
void Report::decodeInteractionClassList(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = DtMomForm::self<Report>(target);
  if (!to) return;
  to->myActiveList.removeAll();
  to->myPassiveList.removeAll();
  DtMomNetParameter const value(set, index, false);
  unsigned long const length = value.length() > 0 ? static_cast<unsigned long>(value.length()) : 0;
  char const* bytes = value.bytes();
  if (!bytes || length < 4) return;
  unsigned long const count = getU32(bytes);
  if (count > (length - 4) / theEntryBytes || 4 + theEntryBytes * count != length) return;
  DtMomHandleList active;
  DtMomHandleList passive;
  for (unsigned long i = 0; i < count; ++i) {
    char const* at = bytes + 4 + theEntryBytes * i;
    unsigned int const flag = getU32(at + 8);
    if (getU32(at) != 4 || flag > 1) return;
    (flag ? active : passive).append(getU32(at + 4));
  }
  to->myActiveList = active;
  to->myPassiveList = passive;
}
#endif
