#pragma once

// Typed configuration variables: one declaration gives a command-line option, a value read from and written
// to a settings tree, and an XML Schema type for the settings file. Variables gather in groups; groups nest.

#include <QOR/matrix/taitBryan.h>
#include <QOR/matrix/vector.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/wix/environment.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TCLAP {
class Arg;
class CmdLine;
}  // namespace TCLAP

namespace QORRti {

class DtVariableGroup;

class DtBaseConfigVariable {
 public:
  enum DtVariableScope { DtScopeConfigFile = 1, DtScopeCommandLine = 2, DtScopeBoth = 3 };

  // Registers the variable in the group, when there is one.
  DtBaseConfigVariable(DtVariableGroup* group, DtVariableScope scope, DtString const& description);
  DtBaseConfigVariable(DtBaseConfigVariable const&) = delete;
  virtual ~DtBaseConfigVariable();
  // Copies scope, set flag and description; each object keeps its own command-line argument.
  DtBaseConfigVariable& operator=(DtBaseConfigVariable const& other);

  virtual DtString const& name() const = 0;
  virtual bool isRequired() const = 0;
  virtual void getCommandLineArg(TCLAP::CmdLine& cmd) = 0;
  virtual void updateFromCommandLineArg() = 0;
  virtual void getEnvironmentSchemaType(DtEnvironment env, std::set<DtString>& done) const = 0;
  virtual DtEnvValueSP getEnvironmentValue(DtEnvironment env) = 0;
  virtual void updateFromEnvironment(DtEnvironment env) = 0;
  virtual DtString type() const = 0;

  DtVariableScope scope() const { return myScope; }
  bool inConfigFile() const { return (myScope & DtScopeConfigFile) != 0; }
  bool inCommandLine() const { return (myScope & DtScopeCommandLine) != 0; }
  DtString const& description() const { return myDescription; }
  bool isSet() const { return mySet; }

  // Schema builders: each adds under the handle's current node and returns the node it made.
  static DtEnvValueSP createSimpleSchemaType(DtEnvironment env, DtString const& name, DtString const& type);
  static DtEnvValueSP createComplexSchemaType(DtEnvironment env, DtString const& name, bool ordered,
                                              std::vector<DtBaseConfigVariable*> const& members);
  static DtEnvValueSP createSchemaDeclaration(DtEnvironment env, DtString const& name, DtString const& type);

 protected:
  TCLAP::Arg* commandLineArg() const { return myArg.get(); }
  void setCommandLineArg(std::unique_ptr<TCLAP::Arg> arg);
  void markSet() { mySet = true; }

 private:
  DtVariableScope myScope;
  bool mySet = false;
  std::unique_ptr<TCLAP::Arg> myArg;
  DtString myDescription;
};

// Traits of the nine value types; only these specialisations exist.
template <class T>
struct DtVarType;

#define QOR_DECLARE_VAR_TYPE(T, A)                                            \
  template <>                                                                 \
  struct DtVarType<T> {                                                       \
    using ArgType = A;                                                        \
    static DtString nativeNameOfType();                                       \
    static DtString argNameOfType();                                          \
    static DtString xsNameOfType();                                           \
    static A convertToArgType(T const& value);                                \
    static T convertFromArgType(A const& value);                              \
    static DtString convertToString(T const& value);                          \
    static T convertFromString(DtString const& text);                         \
    static DtEnvValueSP createSchemaType(DtEnvironment env);                  \
    static void convertToEnvironmentValue(DtEnvironment env, T const& value); \
    static T convertFromEnvironmentValue(DtEnvironment env);                  \
  }

QOR_DECLARE_VAR_TYPE(DtString, DtString);
QOR_DECLARE_VAR_TYPE(std::string, std::string);
QOR_DECLARE_VAR_TYPE(int, int);
QOR_DECLARE_VAR_TYPE(unsigned int, unsigned int);
QOR_DECLARE_VAR_TYPE(double, double);
QOR_DECLARE_VAR_TYPE(float, float);
QOR_DECLARE_VAR_TYPE(bool, bool);
QOR_DECLARE_VAR_TYPE(DtVector64, DtString);
QOR_DECLARE_VAR_TYPE(DtTaitBryan, DtString);

#undef QOR_DECLARE_VAR_TYPE

template <class T>
class DtConfigVariable : public DtBaseConfigVariable {
 public:
  // A '&' in the name marks the next character as the short flag (replacing flag) and is removed.
  DtConfigVariable(DtVariableGroup* group, DtString const& name, T defaultValue, DtString const& description,
                   DtVariableScope scope = DtScopeBoth, bool required = false, DtString const& flag = DtString());

  T const& value() const { return myValue; }
  void setValue(T const& value) { myValue = value; }
  T const& defaultValue() const { return myDefault; }
  DtString const& flag() const { return myFlag; }

  DtString const& name() const override { return myName; }
  bool isRequired() const override { return myRequired; }
  void getCommandLineArg(TCLAP::CmdLine& cmd) override;
  void updateFromCommandLineArg() override;
  void getEnvironmentSchemaType(DtEnvironment env, std::set<DtString>& done) const override;
  DtEnvValueSP getEnvironmentValue(DtEnvironment env) override;
  void updateFromEnvironment(DtEnvironment env) override;
  DtString type() const override { return DtVarType<T>::nativeNameOfType(); }

 private:
  DtString myName;
  DtString myFlag;
  bool myRequired;
  DtVariableGroup* myGroup;
  T myDefault;
  T myValue;
};

extern template class DtConfigVariable<DtString>;
extern template class DtConfigVariable<std::string>;
extern template class DtConfigVariable<int>;
extern template class DtConfigVariable<unsigned int>;
extern template class DtConfigVariable<double>;
extern template class DtConfigVariable<float>;
extern template class DtConfigVariable<bool>;
extern template class DtConfigVariable<DtVector64>;
extern template class DtConfigVariable<DtTaitBryan>;

class DtVariableGroup : public DtBaseConfigVariable {
 public:
  // An empty type takes the name. The group registers itself in its parent.
  DtVariableGroup(DtVariableGroup* parent, DtString const& name, DtString const& type, DtString const& description);

  // The type: the element under which the group stands in its parent's schema type.
  DtString const& name() const override { return myType; }
  bool isRequired() const override { return true; }
  void getCommandLineArg(TCLAP::CmdLine& cmd) override;
  void updateFromCommandLineArg() override;
  void getEnvironmentSchemaType(DtEnvironment env, std::set<DtString>& done) const override;
  DtEnvValueSP getEnvironmentValue(DtEnvironment env) override;
  void updateFromEnvironment(DtEnvironment env) override;
  DtString type() const override { return myType; }

  // Members are not owned; they stay registered for their whole life.
  virtual void addBaseVariable(DtBaseConfigVariable* variable);
  virtual bool changeOnce() const;

  // The group's object below the handle's current node; DtCorruptedState when it is missing.
  DtEnvValueSP getGroupValue(DtEnvironment env);
  DtString const& groupName() const { return myName; }
  std::vector<DtBaseConfigVariable*> const& members() const { return myMembers; }

 private:
  DtString myName;
  DtString myType;
  DtVariableGroup* myParent;
  std::vector<DtBaseConfigVariable*> myMembers;
};

// The "value" attribute of an object; DtInvalidInput for a node that is not an object or has none.
DtString getObjectValue(DtEnvValueSP node);
void setObjectValue(DtEnvValueSP node, DtString const& text);

DtString vectorToString(DtVector64 const& v);
DtString taitBryanToString(DtTaitBryan const& tb);
// Three numbers separated by blanks or one comma; an unreadable number counts as 0.
DtVector64 vectorFromString(DtString const& text);
DtTaitBryan taitBryanFromString(DtString const& text);

void vectorToEnvironment(DtEnvironment env, DtVector64 const& v);
DtVector64 vectorFromEnvironment(DtEnvironment env);
void taitBryanToEnvironment(DtEnvironment env, DtTaitBryan const& tb);
DtTaitBryan taitBryanFromEnvironment(DtEnvironment env);
DtEnvValueSP createVectorSchema(DtEnvironment env);
DtEnvValueSP createTaitBryanSchema(DtEnvironment env);

// For the seven simple value types.
template <class T>
DtEnvValueSP simpleValueTypeSchema(DtEnvironment env);
template <class T>
void simpleValueToEnvironment(DtEnvironment env, T const& value);
template <class T>
T simpleValueFromEnvironment(DtEnvironment env);

}  // namespace QORRti
