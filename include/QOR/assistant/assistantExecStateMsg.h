#pragma once

// Kind 26: a snapshot of every federation a dorazad runs, with their federates (handle, name text, host name,
// host address and HLA version), the dorazad's answer to a single-view request.

#include <QOR/assistant/assistantMsgTable.h>
#include <QOR/assistant/assistantStateWire.h>

#include <vector>

// clang-format off
inline constexpr DtAssistantField theExecStateFields[] = {
    {"NumFederations", DtAssistantWire::U16, 16, 0, nullptr},
    {"NumFederates", DtAssistantWire::U16, 18, 0, nullptr},
    {"AddressFamily", DtAssistantWire::U32, 20, 0, nullptr},
    {"FederationNamesSize", DtAssistantWire::U32, 24, 0, nullptr},
    {"FederateNamesSize", DtAssistantWire::U32, 28, 0, nullptr},
    {"FederateHostNamesSize", DtAssistantWire::U32, 32, 0, nullptr},
};
// clang-format on
inline constexpr DtAssistantMsgLayout theExecStateLayout = {"DtAssistantExecStateMsg", 36, theExecStateFields, 6};

struct DtNetAssistantExecStateMsg {
  DtNetAssistantMsgHeader header;
  unsigned char body[36 - 16];
};

class DtAssistantExecStateMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantExecStateMsg, DtAssistantExecStateMsgKind, theExecStateLayout)

  enum Field {
    NumFederationsField,
    NumFederatesField,
    Family,
    FederationNamesSizeField,
    FederateNamesSizeField,
    FederateHostNamesSizeField
  };

  DtNetAssistantExecStateMsg* netAssistantExecStateMsg() {
    return reinterpret_cast<DtNetAssistantExecStateMsg*>(bytes());
  }
  DtNetAssistantExecStateMsg const* netAssistantExecStateMsg() const {
    return reinterpret_cast<DtNetAssistantExecStateMsg const*>(bytes());
  }

  // Counts and byte counts, each written alone; a value too wide for its field is refused (DtException naming the
  // field) rather than cut to another count (issue 35).
  virtual unsigned int numFederations() const { return static_cast<unsigned int>(fieldValue(NumFederationsField)); }
  virtual void setNumFederations(unsigned int n) { setFieldValue(NumFederationsField, n); }
  virtual unsigned long federationNamesSize() const { return fieldValue(FederationNamesSizeField); }
  virtual void setFederationNamesSize(unsigned long n) { setFieldValue(FederationNamesSizeField, n); }
  virtual char const* federationNamesPtr() const { return at(federationNamesAt()); }
  virtual char* federationNamesPtr() { return at(federationNamesAt()); }
  virtual bool setFederationNames(std::vector<QORRti::DtString> const& names);
  virtual void federationNames(std::vector<QORRti::DtString>& names) const;
  virtual unsigned int numFederates() const { return static_cast<unsigned int>(fieldValue(NumFederatesField)); }
  virtual void setNumFederates(unsigned int n) { setFieldValue(NumFederatesField, n); }
  virtual unsigned int addressFamily() const { return static_cast<unsigned int>(fieldValue(Family)); }
  virtual void setAddressFamily(QORRti::DtInetUtils::DtInetAddrFamily f) { setFieldValue(Family, f); }
  virtual unsigned long federateNamesSize() const { return fieldValue(FederateNamesSizeField); }
  virtual void setFederateNamesSize(unsigned long n) { setFieldValue(FederateNamesSizeField, n); }
  virtual char const* federateNamesPtr() const { return at(federationNamesAt() + federationNamesSize()); }
  virtual char* federateNamesPtr() { return at(federationNamesAt() + federationNamesSize()); }
  virtual bool setFederateNames(std::vector<QORRti::DtString> const& names);
  virtual void federateNames(std::vector<QORRti::DtString>& names) const;
  virtual unsigned long federateHostNamesSize() const { return fieldValue(FederateHostNamesSizeField); }
  virtual void setFederateHostNamesSize(unsigned long n) { setFieldValue(FederateHostNamesSizeField, n); }
  virtual char const* federateHostNamesPtr() const { return at(hostNamesAt()); }
  virtual char* federateHostNamesPtr() { return at(hostNamesAt()); }
  virtual bool setFederateHostNames(std::vector<QORRti::DtString> const& names);
  virtual void federateHostNames(std::vector<QORRti::DtString>& names) const;
  virtual void federationHandles(std::vector<unsigned int>& out) const;
  virtual bool setFederationHandles(std::vector<unsigned int> const& handles);
  virtual char const* federationHandlesPtr() const { return at(36 + 16L * numFederates()); }
  virtual char* federationHandlesPtr() { return at(36 + 16L * numFederates()); }
  virtual void federateHandles(std::vector<unsigned int>& out) const;
  virtual bool setFederateHandles(std::vector<unsigned int> const& handles);
  virtual char const* federateHandlesPtr() const { return at(36 + 16L * numFederates() + 4L * numFederations()); }
  virtual char* federateHandlesPtr() { return at(36 + 16L * numFederates() + 4L * numFederations()); }
  virtual void federateHlaVersions(std::vector<DtHlaVersionId>& out) const;
  // A version outside 0-255 is refused with a warning (false, nothing written), not cut to another version
  // (issue 35).
  virtual bool setFederateHlaVersions(std::vector<DtHlaVersionId> const& versions);
  virtual char const* federateHlaVersionsPtr() const { return at(36 + 20L * numFederates() + 6L * numFederations()); }
  virtual char* federateHlaVersionsPtr() { return at(36 + 20L * numFederates() + 6L * numFederations()); }
  virtual void federateHostAddresses(std::vector<QORRti::DtInetAddr>& out) const;
  // False for an empty vector; otherwise the first address gives the family of all.
  virtual bool setFederateHostAddresses(std::vector<QORRti::DtInetAddr> const& addrs);
  virtual char const* federateHostAddrsPtr() const { return at(36); }
  virtual char* federateHostAddrsPtr() { return at(36); }
  virtual void numFederatesInEachFederation(std::vector<unsigned int>& out) const;
  // False for an empty vector, or with a warning for a count above 65535 (nothing written; issue 35).
  virtual bool setNumFederatesInEachFederation(std::vector<unsigned int> const& counts);
  virtual char const* federatesInEachFederationPtr() const {
    return at(36 + 20L * numFederates() + 4L * numFederations());
  }
  virtual char* federatesInEachFederationPtr() { return at(36 + 20L * numFederates() + 4L * numFederations()); }

  // The region setters write their vector from the start of the region and change no size. The text setters
  // return false, writing nothing, when the number of names is not the region's count; every setter does so when
  // its values would not fit the region.

  // Fills the whole body from parallel vectors: false, changing nothing, when their lengths disagree with the
  // number of federations and the per-federation counts, or the counts exceed 16 bits; with 0
  // federations nothing changes and the result is true. Federations without any federate leave the address
  // family 0: the message is complete, but the address setter and so the result say false.
  bool setAllData(unsigned int numFederations, std::vector<unsigned int> const& federationHandles,
                  std::vector<QORRti::DtString> const& federationNames,
                  std::vector<unsigned int> const& numFederatesInEachFederation,
                  std::vector<unsigned int> const& federateHandles, std::vector<QORRti::DtString> const& federateNames,
                  std::vector<QORRti::DtString> const& federateHostNames,
                  std::vector<QORRti::DtInetAddr> const& federateHostAddresses,
                  std::vector<DtHlaVersionId> const& federateHlaVersions);
  void getAllData(unsigned int& numFederations, std::vector<unsigned int>& federationHandles,
                  std::vector<QORRti::DtString>& federationNames,
                  std::vector<unsigned int>& numFederatesInEachFederation, std::vector<unsigned int>& federateHandles,
                  std::vector<QORRti::DtString>& federateNames, std::vector<QORRti::DtString>& federateHostNames,
                  std::vector<QORRti::DtInetAddr>& federateHostAddresses,
                  std::vector<DtHlaVersionId>& federateHlaVersions) const;

  // The counts and byte counts fit the body, and the per-federation counts add up to the federates.
  bool wellFormed(QORRti::DtString& why) const override;
  void printData() const override;

 private:
  char* at(long offset) const { return bytes() ? bytes() + offset : nullptr; }
  long federationNamesAt() const { return 36 + 21L * numFederates() + 6L * numFederations(); }
  long hostNamesAt() const { return federationNamesAt() + federationNamesSize() + federateNamesSize(); }
  long bodyBytes() const { return hostNamesAt() + static_cast<long>(federateHostNamesSize()); }
  bool fits() const;
};
