/*
 * Holds configuration variables and the groups that nest them, and moves their values between the
 * command line, configuration environments and XML schema types. A group passes requests on to its
 * members; the typed variable carries them out and leaves what depends on its value type to
 * DtVarType, which macros generate for simple types and for the two types made of three numbers.
 * Arguments must be created by getCommandLineArg and parsed by TCLAP before
 * updateFromCommandLineArg reads them. When reading an environment, a variable finds its place by
 * asking its chain of groups for their node.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/wix/configVariable.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "tclapTraits.h"

namespace QORRti {

namespace {

// Thirteen significant digits keep 0.1 as "0.1" and 2.0 as "2", but a double can need seventeen to
// come back exactly: 1/3 is saved as 0.3333333333333. From 1e13 up the text turns to exponent
// form.
DtString formatG13(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.13g", value);
  return text;
}

// An object whose name and type are both the given text.
DtEnvValueSP addNamedObject(DtEnvironment& env, DtString const& name) { return env.addObject(name); }

DtEnvValueSP addSchemaAttribute(DtEnvironment& env, DtEnvValueSP parent, DtString const& name, DtString const& type,
                                DtString const& use) {
  DtEnvValueSP node = env.addObject(name, "xs:attribute", parent);
  env.addAttribute("type", type, node);
  env.addAttribute("use", use, node);
  return node;
}

// Reads three numbers as strtod does; one ',' may follow the first and the second.
void threeNumbers(DtString const& text, double out[3]) {
  char const* p = text.c_str();
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    // strtod skips leading white space, so "1 2 3", "1,2,3" and "1, 2, 3" read alike. A blank
    // before a comma does not work: "1 , 2 3" gives 1, 0, 0, because the comma is looked for right
    // after the number.
    double v = std::strtod(p, &end);
    if (end == p) {
      // The position stays put after an unreadable number, so a comma there can still be stepped
      // over: "1,,3" gives 1, 0, 3. Text that runs out leaves zeros: "1,2" gives 1, 2, 0.
      out[i] = 0;
    } else {
      out[i] = v;
      p = end;
    }
    if (i < 2 && *p == ',') ++p;
  }
}

DtString threeToString(double a, double b, double c) { return formatG13(a) + " " + formatG13(b) + " " + formatG13(c); }

void threeToEnvironment(DtEnvironment& env, char const* const names[3], double const values[3]) {
  for (int i = 0; i < 3; ++i) setObjectValue(addNamedObject(env, names[i]), formatG13(values[i]));
}

void threeFromEnvironment(DtEnvironment& env, char const* const names[3], char const* const unreadable[3],
                          char const* missing, double out[3]) {
  DtEnvValueSP nodes[3];
  // The three nodes are looked up before any is parsed, so a missing component raises
  // DtInvalidInput even when another one is unreadable, which alone would raise DtCorruptedState.
  for (int i = 0; i < 3; ++i) {
    nodes[i] = env.getObject(names[i], names[i]);
    if (!nodes[i]) DT_THROW(DtInvalidInput, missing);
  }
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    out[i] = getObjectValue(nodes[i]).toDouble(&ok);
    if (!ok) DT_THROW(DtCorruptedState, unreadable[i]);
  }
}

// The three variables exist only to describe the members during this call; the null group keeps
// them out of any real group. Their scope and required flag matter, since createComplexSchemaType
// leaves out members that are not in the configuration file and gives optional ones minOccurs 0.
DtEnvValueSP threeSchema(DtEnvironment& env, DtString const& typeName, char const* const names[3]) {
  DtConfigVariable<double> a(nullptr, names[0], 0.0, "", DtBaseConfigVariable::DtScopeConfigFile, true);
  DtConfigVariable<double> b(nullptr, names[1], 0.0, "", DtBaseConfigVariable::DtScopeConfigFile, true);
  DtConfigVariable<double> c(nullptr, names[2], 0.0, "", DtBaseConfigVariable::DtScopeConfigFile, true);
  return DtBaseConfigVariable::createComplexSchemaType(env, typeName, true, {&a, &b, &c});
}

char const* const theAxes[3] = {"x", "y", "z"};
// The order must match psi, theta, phi in the Tait-Bryan conversions below, which pair names and
// values by index.
char const* const theAngles[3] = {"heading", "pitch", "roll"};
// What an unreadable component raises; the axes in capitals, as the missing-axis message names them.
char const* const theUnreadableAxes[3] = {"Unable to Parse X", "Unable to Parse Y", "Unable to Parse Z"};
char const* const theUnreadableAngles[3] = {"Unable to Parse heading", "Unable to Parse pitch",
                                            "Unable to Parse roll"};

}  // namespace

// ---- base -----------------------------------------------------------------------------------------------

DtBaseConfigVariable::DtBaseConfigVariable(DtVariableGroup* group, DtVariableScope scope, DtString const& description)
    : myScope(scope), myDescription(description) {
  // The group gets a bare pointer to an object still under construction, so addBaseVariable may
  // store it but must not call virtual methods on it. The destructor does not withdraw the
  // pointer: a variable has to live as long as its group is used.
  if (group) group->addBaseVariable(this);
}

DtBaseConfigVariable::~DtBaseConfigVariable() = default;

// The command line argument is not copied, since each variable is the sole owner of its own, and
// neither variable changes its group.
DtBaseConfigVariable& DtBaseConfigVariable::operator=(DtBaseConfigVariable const& other) {
  myScope = other.myScope;
  mySet = other.mySet;
  myDescription = other.myDescription;
  return *this;
}

void DtBaseConfigVariable::setCommandLineArg(std::unique_ptr<TCLAP::Arg> arg) { myArg = std::move(arg); }

// A simple value is stored as an element with a `value` attribute, so its schema type is a complex
// one. For int this declares a type "int" whose required `value` is an xs:integer.
DtEnvValueSP DtBaseConfigVariable::createSimpleSchemaType(DtEnvironment env, DtString const& name,
                                                          DtString const& type) {
  DtEnvValueSP complex = env.addObject(name, "xs:complexType", env.root());
  addSchemaAttribute(env, complex, "value", type, "required");
  addSchemaAttribute(env, complex, "name", "xs:string", "optional");
  return complex;
}

DtEnvValueSP DtBaseConfigVariable::createComplexSchemaType(DtEnvironment env, DtString const& name, bool ordered,
                                                           std::vector<DtBaseConfigVariable*> const& members) {
  DtEnvValueSP complex = env.addObject(name, "xs:complexType", env.root());
  // xs:sequence fixes the order of the members, as for x, y, z; xs:all, used for groups, accepts
  // them in any order.
  DtString group = ordered ? "xs:sequence" : "xs:all";
  DtEnvValueSP list = env.addObject(group, group, complex);
  for (DtBaseConfigVariable* member : members) {
    if (!member || !member->inConfigFile()) continue;
    DtEnvValueSP element = env.addObject(member->name(), "xs:element", list);
    env.addAttribute("type", member->type(), element);
    // minOccurs is 1 by default in XML Schema, so only optional members need the attribute.
    if (!member->isRequired()) env.addAttribute("minOccurs", "0", element);
  }
  // XML Schema wants a complex type's attributes after its sequence or all group, so this must
  // follow the member list.
  addSchemaAttribute(env, complex, "name", "xs:string", "optional");
  return complex;
}

DtEnvValueSP DtBaseConfigVariable::createSchemaDeclaration(DtEnvironment env, DtString const& name,
                                                           DtString const& type) {
  DtEnvValueSP element = env.addObject(name, "xs:element", env.root());
  if (!type.isEmpty()) env.addAttribute("type", type, element);
  return element;
}

// ---- value types ----------------------------------------------------------------------------------------

DtString getObjectValue(DtEnvValueSP node) {
  DtEnvObject* object = DtEnvObject::castToObject(node);
  if (!object) DT_THROW(DtInvalidInput, "Object of wrong type");
  DtEnvValueSP value = object->attribute("value");
  if (!value) DT_THROW(DtInvalidInput, "Object does not have value attribute");
  return value->value();
}

void setObjectValue(DtEnvValueSP node, DtString const& text) {
  DtEnvObject* object = DtEnvObject::castToObject(node);
  if (!object) DT_THROW(DtInvalidInput, "Object of wrong type");
  // An existing attribute is overwritten, so that setting a value twice does not add a second
  // `value`.
  if (DtEnvValueSP value = object->attribute("value")) {
    value->setValue(text);
  } else {
    DtEnvironment(node).addAttribute("value", text, node);
  }
}

DtString vectorToString(DtVector64 const& v) { return threeToString(v.x(), v.y(), v.z()); }
DtString taitBryanToString(DtTaitBryan const& tb) { return threeToString(tb.psi(), tb.theta(), tb.phi()); }

// The text form does not reject bad input: unreadable numbers become 0. The environment form below
// throws instead.
DtVector64 vectorFromString(DtString const& text) {
  double n[3];
  threeNumbers(text, n);
  return DtVector64(n[0], n[1], n[2]);
}

DtTaitBryan taitBryanFromString(DtString const& text) {
  double n[3];
  threeNumbers(text, n);
  return DtTaitBryan(n[0], n[1], n[2]);
}

void vectorToEnvironment(DtEnvironment env, DtVector64 const& v) {
  double n[3] = {v.x(), v.y(), v.z()};
  threeToEnvironment(env, theAxes, n);
}

DtVector64 vectorFromEnvironment(DtEnvironment env) {
  double n[3];
  threeFromEnvironment(env, theAxes, theUnreadableAxes, "Object does not have X,Y,Z", n);
  return DtVector64(n[0], n[1], n[2]);
}

void taitBryanToEnvironment(DtEnvironment env, DtTaitBryan const& tb) {
  double n[3] = {tb.psi(), tb.theta(), tb.phi()};
  threeToEnvironment(env, theAngles, n);
}

DtTaitBryan taitBryanFromEnvironment(DtEnvironment env) {
  double n[3];
  threeFromEnvironment(env, theAngles, theUnreadableAngles, "Object does not have heading,pitch,roll", n);
  return DtTaitBryan(n[0], n[1], n[2]);
}

DtEnvValueSP createVectorSchema(DtEnvironment env) { return threeSchema(env, "DtVector", theAxes); }
DtEnvValueSP createTaitBryanSchema(DtEnvironment env) { return threeSchema(env, "DtTaitBryan", theAngles); }

template <class T>
DtEnvValueSP simpleValueTypeSchema(DtEnvironment env) {
  return DtBaseConfigVariable::createSimpleSchemaType(env, DtVarType<T>::nativeNameOfType(),
                                                      DtVarType<T>::xsNameOfType());
}

// The attribute goes on the environment's own root, so the caller must pass an environment rooted
// at the variable's object, as getEnvironmentValue does.
template <class T>
void simpleValueToEnvironment(DtEnvironment env, T const& value) {
  env.addAttribute("value", DtVarType<T>::convertToString(value));
}

template <class T>
T simpleValueFromEnvironment(DtEnvironment env) {
  DtEnvValueSP value = env.getAttribute("value");
  if (!value) DT_THROW(DtCorruptedState, "Unable to find value attribute.");
  return DtVarType<T>::convertFromString(value->value());
}

// Defines the DtVarType members that are alike for simple types; the conversions to and from text
// differ and are written out below. NATIVE names the schema type, and XS the type of its `value`
// attribute. The argument type is T itself, so TCLAP parses the value directly.
#define QOR_SIMPLE_VAR_TYPE(T, NATIVE, ARG, XS)                                                                 \
  DtString DtVarType<T>::nativeNameOfType() { return NATIVE; }                                                  \
  DtString DtVarType<T>::argNameOfType() { return ARG; }                                                        \
  DtString DtVarType<T>::xsNameOfType() { return XS; }                                                          \
  T DtVarType<T>::convertToArgType(T const& value) { return value; }                                            \
  T DtVarType<T>::convertFromArgType(T const& value) { return value; }                                          \
  DtEnvValueSP DtVarType<T>::createSchemaType(DtEnvironment env) { return simpleValueTypeSchema<T>(env); }      \
  void DtVarType<T>::convertToEnvironmentValue(DtEnvironment env, T const& value) {                             \
    simpleValueToEnvironment<T>(env, value);                                                                    \
  }                                                                                                             \
  T DtVarType<T>::convertFromEnvironmentValue(DtEnvironment env) { return simpleValueFromEnvironment<T>(env); } \
  template DtEnvValueSP simpleValueTypeSchema<T>(DtEnvironment);                                                \
  template void simpleValueToEnvironment<T>(DtEnvironment, T const&);                                           \
  template T simpleValueFromEnvironment<T>(DtEnvironment);

QOR_SIMPLE_VAR_TYPE(DtString, "DtString", "string", "xs:string")
QOR_SIMPLE_VAR_TYPE(std::string, "std::string", "string", "xs:string")
QOR_SIMPLE_VAR_TYPE(int, "int", "int", "xs:integer")
QOR_SIMPLE_VAR_TYPE(unsigned int, "unsigned int", "unsigned int", "xs:unsignedInt")
QOR_SIMPLE_VAR_TYPE(double, "double", "double", "xs:double")
QOR_SIMPLE_VAR_TYPE(float, "float", "float", "xs:float")
QOR_SIMPLE_VAR_TYPE(bool, "bool", "boolean", "xs:boolean")

#undef QOR_SIMPLE_VAR_TYPE

DtString DtVarType<DtString>::convertToString(DtString const& value) { return value; }
DtString DtVarType<DtString>::convertFromString(DtString const& text) { return text; }
DtString DtVarType<std::string>::convertToString(std::string const& value) { return value; }
std::string DtVarType<std::string>::convertFromString(DtString const& text) { return text.stdString(); }
DtString DtVarType<int>::convertToString(int const& value) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}
int DtVarType<int>::convertFromString(DtString const& text) { return text.toInt(); }
DtString DtVarType<unsigned int>::convertToString(unsigned int const& value) {
  char text[32];
  std::snprintf(text, sizeof text, "%u", value);
  return text;
}
unsigned int DtVarType<unsigned int>::convertFromString(DtString const& text) { return text.toUInt(); }
DtString DtVarType<double>::convertToString(double const& value) { return formatG13(value); }
double DtVarType<double>::convertFromString(DtString const& text) { return text.toDouble(); }
// Thirteen digits are more than the nine a float needs to come back unchanged, but they show its
// rounding: 0.1f is written as 0.1000000014901.
DtString DtVarType<float>::convertToString(float const& value) { return formatG13(static_cast<double>(value)); }
float DtVarType<float>::convertFromString(DtString const& text) { return text.toFloat(); }
DtString DtVarType<bool>::convertToString(bool const& value) { return value ? "true" : "false"; }
bool DtVarType<bool>::convertFromString(DtString const& text) { return text.toBoolean(); }

// For these types the command line argument is one string holding the three numbers, so a value
// with spaces must be quoted to reach TCLAP as a single argument. NAME serves as both the native
// and the schema type name, because SCHEMA declares a type of its own rather than wrapping an xs:
// type.
#define QOR_COMPOUND_VAR_TYPE(T, NAME, TO_STRING, FROM_STRING, TO_ENV, FROM_ENV, SCHEMA)                  \
  DtString DtVarType<T>::nativeNameOfType() { return NAME; }                                              \
  DtString DtVarType<T>::argNameOfType() { return "string"; }                                             \
  DtString DtVarType<T>::xsNameOfType() { return NAME; }                                                  \
  DtString DtVarType<T>::convertToArgType(T const& value) { return TO_STRING(value); }                    \
  T DtVarType<T>::convertFromArgType(DtString const& value) { return FROM_STRING(value); }                \
  DtString DtVarType<T>::convertToString(T const& value) { return TO_STRING(value); }                     \
  T DtVarType<T>::convertFromString(DtString const& text) { return FROM_STRING(text); }                   \
  DtEnvValueSP DtVarType<T>::createSchemaType(DtEnvironment env) { return SCHEMA(env); }                  \
  void DtVarType<T>::convertToEnvironmentValue(DtEnvironment env, T const& value) { TO_ENV(env, value); } \
  T DtVarType<T>::convertFromEnvironmentValue(DtEnvironment env) { return FROM_ENV(env); }

QOR_COMPOUND_VAR_TYPE(DtVector64, "DtVector", vectorToString, vectorFromString, vectorToEnvironment,
                      vectorFromEnvironment, createVectorSchema)
QOR_COMPOUND_VAR_TYPE(DtTaitBryan, "DtTaitBryan", taitBryanToString, taitBryanFromString, taitBryanToEnvironment,
                      taitBryanFromEnvironment, createTaitBryanSchema)

#undef QOR_COMPOUND_VAR_TYPE

// ---- typed variable -------------------------------------------------------------------------------------

template <class T>
DtConfigVariable<T>::DtConfigVariable(DtVariableGroup* group, DtString const& name, T defaultValue,
                                      DtString const& description, DtVariableScope scope, bool required,
                                      DtString const& flag)
    : DtBaseConfigVariable(group, scope, description),
      myName(name),
      myFlag(flag),
      myRequired(required),
      myGroup(group),
      myDefault(defaultValue),
      myValue(defaultValue) {
  // An '&' in the name marks the next character as the short flag and is then removed: "de&bug"
  // gives the flag "b" and the name "debug". The mark overrides the flag parameter, and a trailing
  // '&' leaves the flag empty. Only the first '&' is treated this way.
  std::string text = myName.stdString();
  std::size_t amp = text.find('&');
  if (amp != std::string::npos) {
    myFlag = amp + 1 < text.size() ? DtString(text.substr(amp + 1, 1)) : DtString();
    text.erase(amp, 1);
    myName = text;
  }
}

namespace {

template <class T>
std::unique_ptr<TCLAP::Arg> makeArg(DtConfigVariable<T> const& v) {
  using A = typename DtVarType<T>::ArgType;
  return std::unique_ptr<TCLAP::Arg>(
      new TCLAP::ValueArg<A>(v.flag().stdString(), v.name().stdString(), v.description().stdString(), v.isRequired(),
                             DtVarType<T>::convertToArgType(v.value()), DtVarType<T>::argNameOfType().stdString()));
}

template <>
std::unique_ptr<TCLAP::Arg> makeArg<bool>(DtConfigVariable<bool> const& v) {
  // A TCLAP switch flips its initial value when given, so a variable that defaults to true is
  // turned off by its switch. Starting from the current value instead would make the switch turn
  // off an option that had already been turned on.
  return std::unique_ptr<TCLAP::Arg>(new TCLAP::SwitchArg(v.flag().stdString(), v.name().stdString(),
                                                          v.description().stdString(),
                                                          DtVarType<bool>::convertToArgType(v.defaultValue())));
}

template <class T>
T argValue(TCLAP::Arg* arg) {
  using A = typename DtVarType<T>::ArgType;
  // The cast is unchecked and relies on makeArg having built the argument for the same T; the two
  // templates and their bool versions must change together.
  return DtVarType<T>::convertFromArgType(static_cast<TCLAP::ValueArg<A>*>(arg)->getValue());
}

template <>
bool argValue<bool>(TCLAP::Arg* arg) {
  return static_cast<TCLAP::SwitchArg*>(arg)->getValue();
}

}  // namespace

template <class T>
void DtConfigVariable<T>::getCommandLineArg(TCLAP::CmdLine& cmd) {
  if (!inCommandLine()) return;
  // The argument is built once and takes the variable's value at that moment as its TCLAP default;
  // a later call adds the same argument again.
  if (!commandLineArg()) setCommandLineArg(makeArg<T>(*this));
  // TCLAP keeps the pointer without owning it, so the variable must outlive its use by the command
  // line.
  cmd.add(commandLineArg());
}

template <class T>
void DtConfigVariable<T>::updateFromCommandLineArg() {
  TCLAP::Arg* arg = commandLineArg();
  // An argument that was not given leaves the value alone, so a default or a value read earlier
  // survives, and the variable is not marked as set.
  if (!arg || !arg->isSet()) return;
  myValue = argValue<T>(arg);
  markSet();
}

template <class T>
void DtConfigVariable<T>::getEnvironmentSchemaType(DtEnvironment env, std::set<DtString>& done) const {
  // Variables of the same type share one declaration: the first to insert the type name writes it,
  // and the rest return here.
  if (!done.insert(type()).second) return;
  DtVarType<T>::createSchemaType(env);
}

template <class T>
DtEnvValueSP DtConfigVariable<T>::getEnvironmentValue(DtEnvironment env) {
  if (!description().isEmpty()) env.addComment(description());
  DtEnvValueSP object = env.addObject(myName);
  DtVarType<T>::convertToEnvironmentValue(DtEnvironment(object), myValue);
  return object;
}

template <class T>
void DtConfigVariable<T>::updateFromEnvironment(DtEnvironment env) {
  // The search starts at the variable's own group, or at the given root when it has none. An
  // absent group throws DtCorruptedState from getGroupValue, whereas an absent variable merely
  // keeps its value.
  if (myGroup) env.setRoot(myGroup->getGroupValue(env));
  DtEnvironment::List found;
  env.getObjectsByName(myName, found);
  if (found.empty()) return;
  // With duplicates there is no telling which one counts, so none is taken and the old value
  // stays.
  if (found.size() > 1) {
    std::cout << "Unable to get from Environment, Object not unique" << std::endl;
    return;
  }
  if (!DtEnvObject::isObject(found.front())) {
    std::cout << "Environment Object wrong type." << std::endl;
    return;
  }
  setValue(DtVarType<T>::convertFromEnvironmentValue(DtEnvironment(found.front())));
}

// The member templates are defined here and not in the header, so a new value type needs its own
// line in this list as well as a DtVarType.
template class DtConfigVariable<DtString>;
template class DtConfigVariable<std::string>;
template class DtConfigVariable<int>;
template class DtConfigVariable<unsigned int>;
template class DtConfigVariable<double>;
template class DtConfigVariable<float>;
template class DtConfigVariable<bool>;
template class DtConfigVariable<DtVector64>;
template class DtConfigVariable<DtTaitBryan>;

// ---- group ----------------------------------------------------------------------------------------------

DtVariableGroup::DtVariableGroup(DtVariableGroup* parent, DtString const& name, DtString const& type,
                                 DtString const& description)
    : DtBaseConfigVariable(parent, DtScopeBoth, description),
      myName(name),
      myType(type.isEmpty() ? name : type),
      myParent(parent) {}

// Pointers are kept in the order of registration and are not owned; that order is also the one in
// which arguments are added and values written.
void DtVariableGroup::addBaseVariable(DtBaseConfigVariable* variable) { myMembers.push_back(variable); }

// A nested group takes its parent's answer, so one answer at the top governs the whole tree; a
// group without a parent says false.
bool DtVariableGroup::changeOnce() const { return myParent ? myParent->changeOnce() : false; }

void DtVariableGroup::getCommandLineArg(TCLAP::CmdLine& cmd) {
  for (DtBaseConfigVariable* member : myMembers) member->getCommandLineArg(cmd);
}

void DtVariableGroup::updateFromCommandLineArg() {
  for (DtBaseConfigVariable* member : myMembers) {
    if (!member->inCommandLine()) continue;
    // Under changeOnce the first source to set a variable wins: after 5 from the command line, a
    // file's 7 is passed over here and in updateFromEnvironment. Without it, the later source
    // replaces the value.
    if (changeOnce() && member->isSet()) continue;
    member->updateFromCommandLineArg();
  }
}

void DtVariableGroup::getEnvironmentSchemaType(DtEnvironment env, std::set<DtString>& done) const {
  if (done.insert(myType).second) createComplexSchemaType(env, myType, false, myMembers);
  // Members are visited even when this group's type was already declared; their own checks against
  // `done` prevent repeats.
  for (DtBaseConfigVariable* member : myMembers) {
    if (member->inConfigFile()) member->getEnvironmentSchemaType(env, done);
  }
}

DtEnvValueSP DtVariableGroup::getEnvironmentValue(DtEnvironment env) {
  if (!description().isEmpty()) env.addComment(description());
  DtEnvValueSP object = env.addObject(myName, myType);
  // Moving the root makes the members' elements nest inside this group's element, where
  // getGroupValue looks for them on reading.
  env.setRoot(object);
  for (DtBaseConfigVariable* member : myMembers) {
    if (member->inConfigFile()) member->getEnvironmentValue(env);
  }
  return object;
}

void DtVariableGroup::updateFromEnvironment(DtEnvironment env) {
  for (DtBaseConfigVariable* member : myMembers) {
    if (!member->inConfigFile()) continue;
    if (changeOnce() && member->isSet()) continue;
    // The environment is passed on with its root unmoved, because a variable finds its group
    // itself through getGroupValue. Moving the root to the group here would make that search look
    // for the group inside itself.
    member->updateFromEnvironment(env);
  }
}

DtEnvValueSP DtVariableGroup::getGroupValue(DtEnvironment env) {
  // The recursion resolves the path from the top down: for group b inside a, a is found under the
  // given root, then b under a. Name and type are both used in the lookup, and the first level not
  // found throws.
  if (myParent) env.setRoot(myParent->getGroupValue(env));
  DtEnvValueSP object = env.getObject(myName, myType);
  if (!object) DT_THROW(DtCorruptedState, "Unable to find group:" + myName + ":" + myType);
  return object;
}

}  // namespace QORRti
