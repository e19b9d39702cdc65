/*
 * Declares the report of one service invocation, holding its fields and the virtual functions that
 * turn them into parameter values and back. A sender fills the fields through the setters and
 * calls phvps(); a receiver calls setFromPhvps() and then reads the getters, or gets the finished
 * report through a registered callback. Each parameter has an encoder and a decoder, which both
 * directions share as building blocks. The HLA 1.3 build adds its own fields and coders beside the
 * common ones.
 */
#pragma once

#include "lrcGeneration.h"

// HLAreportServiceInvocation: the report a federate sends, while service reporting is on, for a service it
// called or a callback it was given.

#include <string>
#include <vector>

#include "mInteraction.h"
#include "momArgument.h"

// Only pointers to the manager appear here, so the declaration is enough.
class DtMomInterCbMgr;

#if defined(QOR_LRC_13)
// DtMomInitiatorOptions.
#include "momNetParam.h"
#else
// Who initiated a reported service.
enum DtMomInitiatorOptions : int { DtMomInitiatorFederate = 0, DtMomInitiatorRti = 1 };
#endif

// The macro changes both the fields and the virtual functions, so code that shares these objects
// must be compiled with the same setting. Otherwise the object layouts would not match.
class DtReportServiceInvocationInteraction : public DtMomInteraction {
 public:
  // Used to construct the base and to find the class in the FOM when callbacks are added or
  // removed.
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportServiceInvocationInteraction const&, void*);

  DtReportServiceInvocationInteraction();
  DtReportServiceInvocationInteraction(DtReportServiceInvocationInteraction const& other);
  // Copies the values but not the parameter names, which are the same in every instance.
  DtReportServiceInvocationInteraction& operator=(DtReportServiceInvocationInteraction const& other);
  // Overrides a virtual destructor, so a report can be deleted through a DtMomInteraction pointer.
  ~DtReportServiceInvocationInteraction() override;

  // Returns a new default report under its base type; the caller has to delete it.
  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The seven parameters, federate first, every time whatever their values.
  DtPhvps* phvps() override;
  // True when the set holds at least six pairs; values that do not decode leave their fields as they were.
  bool setFromPhvps(DtPhvps const& set) override;

  // The reference points into the report, so it is valid only as long as the report lives and
  // shows later changes.
  virtual std::wstring const& service() const { return myService; }
  virtual void setService(std::wstring const& service) { myService = service; }
#if defined(QOR_LRC_13)
  // The HLA 1.3 report: who called, five supplied arguments and one returned argument as texts, the exception
  // as one description and an identifier.
  virtual DtMomInitiatorOptions initiator() const { return myInitiator; }
  virtual void setInitiator(DtMomInitiatorOptions initiator) { myInitiator = initiator; }
  // The numbers in the names start at 1 and the array at 0, so suppliedArgument5() reads
  // mySupplied[4].
  virtual std::string const& suppliedArgument1() const { return mySupplied[0]; }
  virtual void setSuppliedArgument1(std::string const& text) { mySupplied[0] = text; }
  virtual std::string const& suppliedArgument2() const { return mySupplied[1]; }
  virtual void setSuppliedArgument2(std::string const& text) { mySupplied[1] = text; }
  virtual std::string const& suppliedArgument3() const { return mySupplied[2]; }
  virtual void setSuppliedArgument3(std::string const& text) { mySupplied[2] = text; }
  virtual std::string const& suppliedArgument4() const { return mySupplied[3]; }
  virtual void setSuppliedArgument4(std::string const& text) { mySupplied[3] = text; }
  virtual std::string const& suppliedArgument5() const { return mySupplied[4]; }
  virtual void setSuppliedArgument5(std::string const& text) { mySupplied[4] = text; }
  virtual std::string const& returnedArgument() const { return myReturnedArgument; }
  // An empty text is sent as a value of zero bytes, unlike an empty supplied argument.
  virtual void setReturnedArgument(std::string const& text) { myReturnedArgument = text; }
  virtual std::string const& exceptionDescription() const { return myExceptionDescription; }
  virtual void setExceptionDescription(std::string const& text) { myExceptionDescription = text; }
  virtual long long exceptionID() const { return myExceptionID; }
  virtual void setExceptionID(long long id) { myExceptionID = id; }
#else
  // Always the RTI; what is given is not kept.
  virtual DtMomInitiatorOptions initiator() const { return DtMomInitiatorRti; }
  virtual void setInitiator(DtMomInitiatorOptions) {}
#endif
  virtual bool successIndicator() const { return mySuccessIndicator; }
  virtual void setSuccessIndicator(bool success) { mySuccessIndicator = success; }
  // In the HLA 1.3 build phvps() does not send this list. It sends the five separate texts, and
  // setting one does not change the other.
  virtual std::vector<DtMomArgument> const& suppliedArguments() const { return mySuppliedArguments; }
  // Gives direct access to the list, so arguments can be added in place without going through
  // setSuppliedArguments().
  virtual std::vector<DtMomArgument>& suppliedArguments() { return mySuppliedArguments; }
  virtual void setSuppliedArguments(std::vector<DtMomArgument> const& arguments) { mySuppliedArguments = arguments; }
  virtual std::vector<DtMomArgument> const& returnedArguments() const { return myReturnedArguments; }
  virtual std::vector<DtMomArgument>& returnedArguments() { return myReturnedArguments; }
  virtual void setReturnedArguments(std::vector<DtMomArgument> const& arguments) { myReturnedArguments = arguments; }
  // Sent by the later builds; the HLA 1.3 build sends exceptionDescription() and exceptionID()
  // instead.
  virtual std::wstring const& exception() const { return myException; }
  virtual void setException(std::wstring const& text) { myException = text; }
  virtual unsigned long serialNumber() const { return mySerialNumber; }
  // The report does not count by itself; the number is whatever the caller sets or a received set
  // contains.
  virtual void setSerialNumber(unsigned long serial) { mySerialNumber = serial; }

  // Each works on the interaction it is given.
  virtual void encodeService(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  // The last argument is the parameter's handle, already looked up by the caller. A source that is
  // not this kind of report adds nothing.
  virtual void encodeSuccessIndicator(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeSuppliedArguments(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeReturnedArguments(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeException(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeSerialNumber(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  // The last argument is a position in the set, not a handle, and the caller must already have
  // matched the handle. A target of another type is left alone.
  virtual void decodeService(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeSuccessIndicator(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeSuppliedArguments(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeReturnedArguments(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeException(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeSerialNumber(DtMomInteraction* target, DtPhvps const& set, int index);
#if defined(QOR_LRC_13)
  // The HLA 1.3 parameters after Service and SuccessIndicator, whose coders are above.
  virtual void encodeInitiator(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  // The five arguments are separate parameters with their own handles, so each needs its own pair
  // of coders.
  virtual void encodeSuppliedArgument1(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeSuppliedArgument2(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeSuppliedArgument3(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeSuppliedArgument4(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeSuppliedArgument5(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeReturnedArgument(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeExceptionDescription(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeExceptionID(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeInitiator(DtMomInteraction* target, DtPhvps const& set, int index);
  // The text decoders replace the field without checking for success, unlike decodeInitiator() and
  // decodeExceptionID().
  virtual void decodeSuppliedArgument1(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeSuppliedArgument2(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeSuppliedArgument3(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeSuppliedArgument4(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeSuppliedArgument5(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeReturnedArgument(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeExceptionDescription(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeExceptionID(DtMomInteraction* target, DtPhvps const& set, int index);
#endif

 private:
  // Wide in every build; the HLA 1.3 encoder narrows it when sending.
  std::wstring myService;
  // Success is assumed until a setter or a received value says otherwise.
  bool mySuccessIndicator = true;
  std::vector<DtMomArgument> mySuppliedArguments;
  std::vector<DtMomArgument> myReturnedArguments;
  std::wstring myException;
  // Stays 0 in a report that was neither numbered nor decoded.
  unsigned long mySerialNumber = 0;

  // FOM parameter names used by phvps() and setFromPhvps() in the later builds; a name that
  // differs from the FOM would not be found. The HLA 1.3 functions use their own names instead.
  char const* myServiceName = "HLAservice";
  char const* mySuccessIndicatorName = "HLAsuccessIndicator";
  char const* mySuppliedArgumentsName = "HLAsuppliedArguments";
  char const* myReturnedArgumentsName = "HLAreturnedArguments";
  char const* myExceptionName = "HLAexception";
  char const* mySerialNumberName = "HLAserialNumber";
#if defined(QOR_LRC_13)
  // The default matches the fixed answer that initiator() gives in the other builds.
  DtMomInitiatorOptions myInitiator = DtMomInitiatorRti;
  // Exactly five entries, matching the name table and the copy loop. A sixth argument would need
  // changes there, a new pair of coders and a higher parameter count.
  std::string mySupplied[5];
  std::string myReturnedArgument;
  std::string myExceptionDescription;
  // Wider than the long used for sending, so the decoder goes through a local long.
  long long myExceptionID = 0;
#endif
};
