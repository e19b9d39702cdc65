#pragma once

// The members every MOM interaction class of a table has beside its parameters, which its base holds: the MIM
// class name, the constructors, the factory's creator and the callback registration. A table row gives the class
// and its base; the row's expansion declares the class with DT_MOM_TABLE_DECLARE and defines it with
// DT_MOM_TABLE_DEFINE, whose constructor hands the name (and the base's further arguments) to the base.

#include "momInterForm.h"

class DtMomInterCbMgr;

#define DT_MOM_TABLE_DECLARE(Class, Base)                                           \
  class Class : public Base {                                                       \
   public:                                                                          \
    static char const* const theInteractionName;                                    \
    using Callback = void (*)(Class const&, void*);                                 \
                                                                                    \
    Class();                                                                        \
    Class(Class const& other);                                                      \
    Class& operator=(Class const& other);                                           \
    ~Class() override;                                                              \
                                                                                    \
    static DtMomInteraction* create();                                              \
    /* Nothing when the manager's FOM lacks the class. */                           \
    static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);    \
    /* QORApi::NameNotFound when the manager's FOM lacks the class. */              \
    static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr); \
  };

// The name is the full MIM name after "HLAinteractionRoot.HLAmanager.".
#define DT_MOM_TABLE_DEFINE(Class, Base, name)                                         \
  char const* const Class::theInteractionName = "HLAinteractionRoot.HLAmanager." name; \
  Class::Class() : Base(theInteractionName) {}                                         \
  DT_MOM_TABLE_MEMBERS(Class, Base)

#define DT_MOM_TABLE_DEFINE_WITH(Class, Base, name, argument)                          \
  char const* const Class::theInteractionName = "HLAinteractionRoot.HLAmanager." name; \
  Class::Class() : Base(theInteractionName, argument) {}                               \
  DT_MOM_TABLE_MEMBERS(Class, Base)

// Copies are made as the base copies: the parameter values, never the parameter set.
#define DT_MOM_TABLE_MEMBERS(Class, Base)                       \
  Class::Class(Class const& other) : Class() { *this = other; } \
  Class& Class::operator=(Class const& other) {                 \
    if (this != &other) Base::operator=(other);                 \
    return *this;                                               \
  }                                                             \
  Class::~Class() {}                                            \
  DtMomInteraction* Class::create() { return new Class(); }     \
  DT_MOM_CALLBACKS(Class)

// The registration of every MOM interaction class, tabled or written out: by the class's MIM name (momInterForm.h).
#define DT_MOM_CALLBACKS(Class)                                                    \
  void Class::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {    \
    DtMomForm::addCallback(manager, func, usr);                                    \
  }                                                                                \
  void Class::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) { \
    DtMomForm::removeCallback(manager, func, usr);                                 \
  }
