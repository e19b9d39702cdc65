#include <QOR/assistant/assistantExecStateMsg.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzPrintUtil.h>

namespace W = DtAssistantStateWire;

bool DtAssistantExecStateMsg::fits() const {
  return bytes() && W::bodyEnd(*this) >= 36 && bodyBytes() <= W::bodyEnd(*this);
}

// The text setters check the number of names; texts longer than their region would be written over the regions
// behind it (or past the message), so they are refused as well.
bool DtAssistantExecStateMsg::setFederationNames(std::vector<QORRti::DtString> const& names) {
  if (names.size() != numFederations() || W::textsBytes(names) > federationNamesSize() || !fits()) return false;
  W::writeTexts(federationNamesPtr(), names);
  return true;
}

bool DtAssistantExecStateMsg::setFederateNames(std::vector<QORRti::DtString> const& names) {
  if (names.size() != numFederates() || W::textsBytes(names) > federateNamesSize() || !fits()) return false;
  W::writeTexts(federateNamesPtr(), names);
  return true;
}

bool DtAssistantExecStateMsg::setFederateHostNames(std::vector<QORRti::DtString> const& names) {
  if (names.size() != numFederates() || W::textsBytes(names) > federateHostNamesSize() || !fits()) return false;
  W::writeTexts(federateHostNamesPtr(), names);
  return true;
}

void DtAssistantExecStateMsg::federationNames(std::vector<QORRti::DtString>& names) const {
  names.clear();
  if (fits()) W::texts(federationNamesPtr(), federationNamesSize(), numFederations(), names);
}

void DtAssistantExecStateMsg::federateNames(std::vector<QORRti::DtString>& names) const {
  names.clear();
  if (fits()) W::texts(federateNamesPtr(), federateNamesSize(), numFederates(), names);
}

void DtAssistantExecStateMsg::federateHostNames(std::vector<QORRti::DtString>& names) const {
  names.clear();
  if (fits()) W::texts(federateHostNamesPtr(), federateHostNamesSize(), numFederates(), names);
}

void DtAssistantExecStateMsg::federationHandles(std::vector<unsigned int>& out) const {
  out.clear();
  if (!fits()) return;
  for (unsigned int i = 0; i < numFederations(); ++i) out.push_back(W::u32(federationHandlesPtr() + 4 * i));
}

// The other region setters write the values they are given from the start of their region; more values than the
// region holds would be written over the next region, so such a call writes nothing and returns false.
bool DtAssistantExecStateMsg::setFederationHandles(std::vector<unsigned int> const& handles) {
  if (!fits() || handles.size() > numFederations()) return false;
  for (unsigned int i = 0; i < handles.size(); ++i) W::setU32(federationHandlesPtr() + 4 * i, handles[i]);
  return true;
}

void DtAssistantExecStateMsg::federateHandles(std::vector<unsigned int>& out) const {
  out.clear();
  if (!fits()) return;
  for (unsigned int i = 0; i < numFederates(); ++i) out.push_back(W::u32(federateHandlesPtr() + 4 * i));
}

bool DtAssistantExecStateMsg::setFederateHandles(std::vector<unsigned int> const& handles) {
  if (!fits() || handles.size() > numFederates()) return false;
  for (unsigned int i = 0; i < handles.size(); ++i) W::setU32(federateHandlesPtr() + 4 * i, handles[i]);
  return true;
}

void DtAssistantExecStateMsg::federateHlaVersions(std::vector<DtHlaVersionId>& out) const {
  out.clear();
  if (!fits()) return;
  for (unsigned int i = 0; i < numFederates(); ++i) out.push_back(W::u8(federateHlaVersionsPtr() + i));
}

namespace {

// Values too wide for their fields are refused with a warning, never cut to their low bits (issue 35): a cut
// count or version would read back as another.
bool versionsFit(std::vector<DtHlaVersionId> const& versions) {
  for (DtHlaVersionId v : versions) {
    if (v < 0 || v > 255) {
      QORRti::DtWarn("DtAssistantExecStateMsg: HLA version %d does not fit its byte; refused\n", v);
      return false;
    }
  }
  return true;
}

bool countsFit(std::vector<unsigned int> const& counts) {
  for (unsigned int c : counts) {
    if (c > 0xFFFFu) {
      QORRti::DtWarn("DtAssistantExecStateMsg: %u federates in one federation do not fit 16 bits; refused\n", c);
      return false;
    }
  }
  return true;
}

}  // namespace

bool DtAssistantExecStateMsg::setFederateHlaVersions(std::vector<DtHlaVersionId> const& versions) {
  if (!fits() || versions.size() > numFederates() || !versionsFit(versions)) return false;
  for (unsigned int i = 0; i < versions.size(); ++i)
    W::setU8(federateHlaVersionsPtr() + i, static_cast<unsigned int>(versions[i]));
  return true;
}

void DtAssistantExecStateMsg::federateHostAddresses(std::vector<QORRti::DtInetAddr>& out) const {
  out.clear();
  if (!fits()) return;
  for (unsigned int i = 0; i < numFederates(); ++i)
    out.push_back(W::address(federateHostAddrsPtr() + 16 * i, addressFamily()));
}

bool DtAssistantExecStateMsg::setFederateHostAddresses(std::vector<QORRti::DtInetAddr> const& addrs) {
  if (addrs.empty() || !fits() || addrs.size() > numFederates()) return false;
  setFieldValue(Family, static_cast<unsigned int>(addrs.front().family()));
  for (unsigned int i = 0; i < addrs.size(); ++i) W::setU128(federateHostAddrsPtr() + 16 * i, addrs[i].toU128());
  return true;
}

void DtAssistantExecStateMsg::numFederatesInEachFederation(std::vector<unsigned int>& out) const {
  out.clear();
  if (!fits()) return;
  for (unsigned int i = 0; i < numFederations(); ++i) out.push_back(W::u16(federatesInEachFederationPtr() + 2 * i));
}

bool DtAssistantExecStateMsg::setNumFederatesInEachFederation(std::vector<unsigned int> const& counts) {
  if (counts.empty() || !fits() || counts.size() > numFederations() || !countsFit(counts)) return false;
  for (unsigned int i = 0; i < counts.size(); ++i) W::setU16(federatesInEachFederationPtr() + 2 * i, counts[i]);
  return true;
}

bool DtAssistantExecStateMsg::setAllData(unsigned int numFederations,
                                         std::vector<unsigned int> const& federationHandles,
                                         std::vector<QORRti::DtString> const& federationNames,
                                         std::vector<unsigned int> const& numFederatesInEachFederation,
                                         std::vector<unsigned int> const& federateHandles,
                                         std::vector<QORRti::DtString> const& federateNames,
                                         std::vector<QORRti::DtString> const& federateHostNames,
                                         std::vector<QORRti::DtInetAddr> const& federateHostAddresses,
                                         std::vector<DtHlaVersionId> const& federateHlaVersions) {
  // The per-federation counts have room for one value a federation only.
  if (federationHandles.size() != numFederations || federationNames.size() != numFederations ||
      numFederatesInEachFederation.size() != numFederations)
    return false;
  unsigned long m = 0;
  for (unsigned int c : numFederatesInEachFederation) m += c;
  if (federateHandles.size() != m || federateNames.size() != m || federateHostNames.size() != m ||
      federateHostAddresses.size() != m || federateHlaVersions.size() != m)
    return false;
  if (numFederations == 0) return true;
  // More federations or federates than the 16-bit counts hold would be sized for all of them and counted for
  // fewer: every region after the first would be read at the wrong place. Such a call changes nothing.
  if (numFederations > 0xFFFFu || m > 0xFFFFu) {
    QORRti::DtWarn("DtAssistantExecStateMsg: %u federations with %lu federates do not fit 16-bit counts; refused\n",
                   numFederations, m);
    return false;
  }
  // Checked before anything changes, so a refused version leaves the message as it was (issue 35).
  if (!versionsFit(federateHlaVersions)) return false;
  unsigned long t1 = W::textsBytes(federationNames), t2 = W::textsBytes(federateNames),
                t3 = W::textsBytes(federateHostNames);
  long oldBytes = 21L * numFederates() + 6L * this->numFederations() + static_cast<long>(federationNamesSize()) +
                  static_cast<long>(federateNamesSize()) + static_cast<long>(federateHostNamesSize());
  long newBytes = 21L * static_cast<long>(m) + 6L * numFederations + static_cast<long>(t1 + t2 + t3);
  // The message's length is an int: a body that large could not be sized.
  if (newBytes > 0x7FFF0000L) return false;
  W::resizeRegion(*this, 36, oldBytes, newBytes);
  setNumFederations(numFederations);
  setNumFederates(static_cast<unsigned int>(m));
  setFederationNamesSize(t1);
  setFederateNamesSize(t2);
  setFederateHostNamesSize(t3);
  // Without any federate the address setter has nothing to take the family from and reports false: the message
  // is complete, but the result says so, and the sender warns.
  bool ok = setFederateHostAddresses(federateHostAddresses);
  ok = setFederationHandles(federationHandles) && ok;
  ok = setFederateHandles(federateHandles) && ok;
  ok = setNumFederatesInEachFederation(numFederatesInEachFederation) && ok;
  ok = setFederateHlaVersions(federateHlaVersions) && ok;
  ok = setFederationNames(federationNames) && ok;
  ok = setFederateNames(federateNames) && ok;
  ok = setFederateHostNames(federateHostNames) && ok;
  return ok;
}

void DtAssistantExecStateMsg::getAllData(unsigned int& numFederations, std::vector<unsigned int>& federationHandles,
                                         std::vector<QORRti::DtString>& federationNames,
                                         std::vector<unsigned int>& numFederatesInEachFederation,
                                         std::vector<unsigned int>& federateHandles,
                                         std::vector<QORRti::DtString>& federateNames,
                                         std::vector<QORRti::DtString>& federateHostNames,
                                         std::vector<QORRti::DtInetAddr>& federateHostAddresses,
                                         std::vector<DtHlaVersionId>& federateHlaVersions) const {
  numFederations = this->numFederations();
  this->federationHandles(federationHandles);
  this->federationNames(federationNames);
  this->numFederatesInEachFederation(numFederatesInEachFederation);
  this->federateHandles(federateHandles);
  this->federateNames(federateNames);
  this->federateHostNames(federateHostNames);
  this->federateHostAddresses(federateHostAddresses);
  this->federateHlaVersions(federateHlaVersions);
}

bool DtAssistantExecStateMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantTableMsg::wellFormed(why)) return false;
  if (!fits()) {
    why = QORRti::DtString("AssistantExecStateMsg: ") + QORRti::DtString(static_cast<int>(numFederations())) +
          " federations, " + QORRti::DtString(static_cast<int>(numFederates())) +
          " federates and the names run past the end of the message body";
    return false;
  }
  unsigned long sum = 0;
  for (unsigned int i = 0; i < numFederations(); ++i) sum += W::u16(federatesInEachFederationPtr() + 2 * i);
  if (sum != numFederates()) {
    why = QORRti::DtString("AssistantExecStateMsg: the federations' counts add up to ") +
          QORRti::DtString(static_cast<int>(sum)) + ", not to the " +
          QORRti::DtString(static_cast<int>(numFederates())) + " federates listed";
    return false;
  }
  return true;
}

void DtAssistantExecStateMsg::printData() const {
  QORRti::DtDumpInteger("Number of Federations: %d", static_cast<long>(numFederations()));
  QORRti::DtDumpInteger("Number of Federates: %d", static_cast<long>(numFederates()));
}
