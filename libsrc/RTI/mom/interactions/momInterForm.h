#pragma once

#include "lrcGeneration.h"

// The steps every MOM interaction class shares: callback registration by the class's MIM name, the handle of
// a parameter of the class (looked up afresh each time, so any FOM holding the MIM will do) and adding an
// encoded value to a set.

#include <cstddef>
#include <initializer_list>

#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "mInteraction.h"
#include "momInterCbMgr.h"
#include "momNetParam.h"

namespace DtMomForm {

// The interaction as the class whose step runs; null when it is of another class.
template <class Interaction>
Interaction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<Interaction const*>(&interaction);
}

template <class Interaction>
Interaction* self(DtMomInteraction* interaction) {
  return dynamic_cast<Interaction*>(interaction);
}

// Nothing when the manager's FOM lacks the class; otherwise the class counts as relevant from now on.
template <class Interaction>
void addCallback(DtMomInterCbMgr* manager, void (*func)(Interaction const&, void*), void* usr) {
  if (!manager || !manager->fom()) return;
  DtInteractionClassInfo* cls = manager->fom()->interactionByName(Interaction::theInteractionName);
  if (!cls) return;
  cls->overrideRelevance();
  manager->addInterCallback(static_cast<unsigned long>(cls->handle()),
                            new DtTypedMomInterCallbackInfo<Interaction>(func, usr));
}

// QORApi::NameNotFound when the manager's FOM lacks the class.
template <class Interaction>
void removeCallback(DtMomInterCbMgr* manager, void (*func)(Interaction const&, void*), void* usr) {
  if (!manager || !manager->fom()) return;
  unsigned long const classHandle = manager->fom()->interactionHandle(Interaction::theInteractionName, true);
  DtTypedMomInterCallbackInfo<Interaction> const entry(func, usr);
  manager->removeInterCallback(classHandle, entry);
}

// The parameter's handle in the interaction's class; QORApi::NameNotFound when the FOM lacks either.
inline unsigned long parameter(DtMomInteraction const& interaction, char const* name) {
  return interaction.handleMapper()->paramHandle(name, interaction.handle(), true);
}

inline void add(DtPhvps* set, unsigned long parameter, DtMomNetParameter const& value) {
  if (set) set->add(parameter, value.bytes(), static_cast<unsigned int>(value.length()));
}

inline void addBytes(DtPhvps* set, unsigned long parameter, void const* bytes, std::size_t length) {
  if (set) set->add(parameter, bytes, static_cast<unsigned int>(length));
}

// The steps of a parameter read through the class's own accessors, so an override of them is honoured: a
// value is added when the source is of the class, and handed to the setter only when it decodes.
template <class Interaction, class Getter>
void encodeValue(Interaction const* from, DtPhvps* set, unsigned long parameter, Getter get) {
  if (from) add(set, parameter, DtMomNetParameter((from->*get)()));
}

template <class Value, class Interaction, class Setter>
void decodeValue(Interaction* to, DtPhvps const& set, int index, Setter put) {
  if (!to) return;
  Value value{};
  if (DtMomNetParameter(set, index, false).getValue(value)) (to->*put)(value);
}

// The report classes' form: a value that does not decode stores the starting value.
template <class Value, class Interaction, class Setter>
void decodeOrStart(Interaction* to, DtPhvps const& set, int index, Setter put, Value start = Value{}) {
  if (!to) return;
  Value value = start;
  DtMomNetParameter(set, index, false).getValue(value);
  (to->*put)(value);
}

template <class Interaction, class Setter>
void decodeHandleOrStart(Interaction* to, DtPhvps const& set, int index, Setter put) {
  if (!to) return;
  unsigned long value = 0;
  DtMomNetHandleParameter(set, index, false).getValue(value);
  (to->*put)(value);
}

template <class Interaction, class Getter>
void encodeHandle(Interaction const* from, DtPhvps* set, unsigned long parameter, Getter get) {
  if (from) add(set, parameter, DtMomNetHandleParameter((from->*get)()));
}

template <class Interaction, class Setter>
void decodeHandle(Interaction* to, DtPhvps const& set, int index, Setter put) {
  if (!to) return;
  unsigned long value = 0;
  if (DtMomNetHandleParameter(set, index, false).getValue(value)) (to->*put)(value);
}

// The list is read through the class's own attributeList(); a decoded one goes straight into it, and whether
// it decoded lands in the class's received flag.
template <class Interaction>
void encodeAttributeList(Interaction const* from, DtPhvps* set, unsigned long parameter) {
  if (from) add(set, parameter, DtMomNetParameter(from->attributeList()));
}

template <class Interaction>
void decodeAttributeList(Interaction* to, DtPhvps const& set, int index, bool Interaction::*received) {
  if (to) to->*received = DtMomNetParameter(set, index, false).getValue(to->attributeList());
}

// The parameters of a class in slot order, each with the class's own (virtual) step for it, so an override of a
// step is still honoured; the federate parameter's steps are the base's encodeFederateHandle and
// decodeFederateHandle.
template <class T>
struct Same {
  using type = T;
};

template <class Interaction>
struct EncodeSlot {
  char const* name;
  void (Interaction::*step)(DtMomInteraction const&, DtPhvps*, unsigned long);
};

template <class Interaction>
struct DecodeSlot {
  char const* name;
  void (Interaction::*step)(DtMomInteraction*, DtPhvps const&, int);
};

// Every slot in order into the set; the caller has emptied it and checked the handle mapper.
template <class Interaction>
void encode(Interaction& interaction, DtPhvps* set,
            std::initializer_list<EncodeSlot<typename Same<Interaction>::type>> slots) {
  for (auto const& slot : slots) (interaction.*slot.step)(interaction, set, parameter(interaction, slot.name));
}

// Each value of the set goes to every slot whose parameter it carries, the handles looked up afresh for each
// value; values of no slot are skipped. The caller has checked the handle mapper.
template <class Interaction>
void decode(Interaction& interaction, DtPhvps const& set,
            std::initializer_list<DecodeSlot<typename Same<Interaction>::type>> slots) {
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const handle = set.getHandle(i);
    int const index = static_cast<int>(i);
    for (auto const& slot : slots) {
      if (handle == parameter(interaction, slot.name)) (interaction.*slot.step)(&interaction, set, index);
    }
  }
}

}  // namespace DtMomForm
