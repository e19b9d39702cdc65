#pragma once

// Kind 28: the assistant asks a component for the RID parameters it runs with (request flag set); the component
// answers with its RID file name, its parameters as RID-file text and, for an LRC, its federation and federate
// handle. Assistants relay both to each other.

#include <QOR/assistant/assistantMsgTails.h>

// clang-format off
inline constexpr DtAssistantField theAssistantRidParamsFields[] = {
    {"Request", DtAssistantWire::U16, 16, 0, nullptr},
    {"RidFilenameSize", DtAssistantWire::U16, 18, 0, nullptr},
    {"RidParametersSize", DtAssistantWire::U32, 20, 0, nullptr},  // 32 bits: a RID text may exceed 64 KiB
    {"FederateHandle", DtAssistantWire::U32, 24, 0, nullptr},
    {"FederationSize", DtAssistantWire::U16, 28, 0, nullptr},
};
inline constexpr DtAssistantMsgLayout theAssistantRidParamsLayout = {"DtAssistantRidParamsMsg", 30,
                                                                     theAssistantRidParamsFields, 5};
inline constexpr DtAssistantTail theAssistantRidParamsTails[] = {
    {"RidFilename", "RidFilenameSize", DtAssistantTailForm::Filename, "RID Filename:"},
    {"RidParameters", "RidParametersSize", DtAssistantTailForm::Text, "RID Parameters:\n"},
    {"Federation", "FederationSize", DtAssistantTailForm::Text, nullptr},
};
inline constexpr DtAssistantTailLayout theAssistantRidParamsTailLayout = {theAssistantRidParamsTails, 3, nullptr, 0};
// clang-format on

struct DtNetAssistantRidParamsMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU16 request;
  QORRti::DtNetU16 ridFilenameSize;
  QORRti::DtNetU32 ridParametersSize;
  QORRti::DtNetU32 federateHandle;
  QORRti::DtNetU16 federationSize;
};
static_assert(sizeof(DtNetAssistantRidParamsMsg) == theAssistantRidParamsLayout.minSize,
              "the net struct is the fixed part");

class DtAssistantRidParamsMsg : public DtAssistantTailedMsg {
  DT_ASSISTANT_TAILED_MSG(DtAssistantRidParamsMsg, DtAssistantRidParamsMsgKind, theAssistantRidParamsLayout,
                          theAssistantRidParamsTailLayout)

  virtual void setIsRequest(bool request);
  virtual bool isRequest() const;
  virtual void setFederateHandle(unsigned int handle);
  virtual unsigned int federateHandle() const;
  virtual void setRidFilename(QORRti::DtFilename const& file);
  virtual QORRti::DtFilename ridFilename() const;
  virtual void setRidParams(QORRti::DtString const& parameters);
  virtual void getRidParams(QORRti::DtString& parameters) const;
  virtual void setFederation(QORRti::DtString const& federation);
  virtual QORRti::DtString federation() const;
  virtual DtNetAssistantRidParamsMsg* netAssistantRidParamsMsg();
  virtual DtNetAssistantRidParamsMsg const* netAssistantRidParamsMsg() const;
  virtual void setRidFilenameSize(unsigned long size);
  virtual unsigned long ridFilenameSize() const;
  virtual char const* ridFilenamePtr() const;
  virtual char* ridFilenamePtr();
  virtual void setRidParametersSize(unsigned long size);
  virtual unsigned long ridParametersSize() const;
  virtual char const* ridParametersPtr() const;
  virtual char* ridParametersPtr();
  virtual void setFederationSize(unsigned long size);
  virtual unsigned long federationSize() const;
  virtual char const* federationPtr() const;
  virtual char* federationPtr();

 private:
  enum { RequestField, RidFilenameSizeField, RidParametersSizeField, FederateHandleField, FederationSizeField };
  enum { RidFilenameTail, RidParametersTail, FederationTail };
};
