#pragma once

#include "lrcGeneration.h"

// The base of every MOM interaction class: the MIM class name, the federate the interaction concerns (its
// "HLAfederate" parameter), the parameter set its values travel in, and the FOM class manager that turns names
// into handles. Handles are looked up by name at every encoding and decoding, so the classes work with any FOM
// that holds the MIM.

#include <memory>
#include <string>

#include "pHandValSet.h"

class DtFomClassMgr;

class DtMomInteraction {
 public:
  // The name is the concrete class's static text; it is not copied.
  DtMomInteraction(char const* name, int parameterCount);
  // The parameter values are never copied: phvps() rebuilds them from the members.
  DtMomInteraction(DtMomInteraction const& other);
  DtMomInteraction& operator=(DtMomInteraction const& other);
  virtual ~DtMomInteraction();

  virtual void setHandleMapper(DtFomClassMgr* mapper) { myHandleMapper = mapper; }
  virtual DtFomClassMgr* handleMapper() const { return myHandleMapper; }
  // 0 without a handle mapper; QORApi::NameNotFound when its FOM lacks the class.
  virtual unsigned long handle() const;
  virtual int parameterCount() const { return myParameterCount; }
  virtual char const* name() const { return myName; }
  // Empties the own parameter set, encodes every parameter into it and returns it.
  virtual DtPhvps* phvps() = 0;
  // Decodes the parameters of the set; true when every parameter the class requires was there.
  virtual bool setFromPhvps(DtPhvps const& set) = 0;
  virtual bool parametersAreInvalid() { return false; }
  virtual unsigned long federateHandle() const { return myFederateHandle; }
  virtual void setFederateHandle(unsigned long handle) { myFederateHandle = handle; }
  // 1 adjust (federate), 2 request, 3 report, 4 service, 5 adjust (federation), 0 unset.
  virtual int interactionType() const { return myInteractionType; }
  // The source's federate handle as an HLAhandle under the parameter.
  virtual void encodeFederateHandle(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  // The handle at the index, or 0 when the value is no valid HLAhandle.
  virtual void decodeFederateHandle(DtMomInteraction* target, DtPhvps const& set, int index);

  char const* federateParameterName() const { return theFederateParameterName; }
#if defined(QOR_LRC_13)
  // The HLA 1.3 MOM names an object instance by its name: the text of a received ObjectInstance parameter,
  // which the service performer turns into a handle through the ambassador.
  std::string const& objectInstanceText() const { return myObjectInstanceText; }
  void setObjectInstanceText(std::string const& text) { myObjectInstanceText = text; }
#endif

 protected:
  void setInteractionType(int type) { myInteractionType = type; }
  // The own set, emptied.
  DtPhvps* emptiedPhvps();
  DtPhvps* ownPhvps() const { return myPhvps.get(); }

 private:
  static constexpr char const* theFederateParameterName = "HLAfederate";

  char const* myName;
  unsigned long myFederateHandle = 0;
  int myParameterCount;
  // The set views the map; it is made after the map and dropped before it.
  std::unique_ptr<DtPhvps::Map> parameterMap;
  std::unique_ptr<DtPhvps> myPhvps;
  DtFomClassMgr* myHandleMapper = nullptr;
  int myInteractionType = 0;
#if defined(QOR_LRC_13)
  std::string myObjectInstanceText;
#endif
};
