#pragma once

// The settings tree: text-valued nodes under shared ownership. A plain value, a list of children, a
// named list (its first child holds the name; an attribute), an object (a named list whose second child
// holds the type; an XML element) and a native value carrying an opaque program pointer.

#include <QOR/qzutil/qzString.h>

#include <map>
#include <memory>
#include <vector>

namespace QORRti {

class DtEnvValue;
class DtEnvObjectSync;
class DtEnvironment;
using DtEnvValueSP = std::shared_ptr<DtEnvValue>;

// The raw text with its first "$(NAME)" replaced by the environment variable's value.
void Modifiers(DtString& output, DtString const& input);

class DtEnvValue {
 public:
  enum DtEnvValueFormat : unsigned {
    DtEnvFormatList = 1,
    DtEnvFormatNamed = 2,
    DtEnvFormatObject = 4,
    DtEnvFormatNative = 8
  };

  DtEnvValue() = default;
  explicit DtEnvValue(DtString const& text) { setValue(text); }
  DtEnvValue(DtEnvValue const&) = delete;
  DtEnvValue& operator=(DtEnvValue const&) = delete;
  virtual ~DtEnvValue() = default;

  virtual DtString value() const { return myValue; }
  virtual DtString unmodifiedValue() const { return myRawValue; }
  // A new raw text is expanded and announced; the same text again does nothing.
  virtual void setValue(DtString const& text);
  virtual DtEnvValueSP parent() const { return myParent.lock(); }
  virtual void setParent(DtEnvValueSP parent) { myParent = parent; }
  virtual void valueChanged();
  virtual void childChanged(DtEnvValue* child);
  // A new node the caller owns, of the same class, from the current texts; no parent link.
  virtual DtEnvValue* clone() const;

  unsigned format() const { return myFormat; }
  void addFormat(DtEnvValueFormat flag) { myFormat |= flag; }

 private:
  unsigned myFormat = 0;
  DtString myValue;
  DtString myRawValue;
  std::weak_ptr<DtEnvValue> myParent;
};

class DtEnvList : public DtEnvValue {
 public:
  explicit DtEnvList(DtString const& text);
  virtual DtEnvValueSP first() const;
  virtual DtEnvValueSP last() const;
  virtual DtEnvValueSP next(DtEnvValueSP child) const;
  virtual void cloneChildren(DtEnvList* target) const;
  virtual void append(DtEnvValueSP child);
  virtual void remove(DtEnvValueSP child);
  DtEnvValue* clone() const override;

  static bool isList(DtEnvValueSP const& node);
  static DtEnvList* castToList(DtEnvValueSP const& node);
  std::vector<DtEnvValueSP> const& children() const { return myChildren; }

 protected:
  // The index of the first child after the name (and type) children.
  virtual std::size_t firstIndex() const { return 0; }

 private:
  std::vector<DtEnvValueSP> myChildren;
};

class DtEnvNamedList : public DtEnvList {
 public:
  DtEnvNamedList(DtString const& name, DtString const& value);
  virtual DtString name() const;
  virtual void setName(DtString const& name);
  DtEnvValue* clone() const override;
  DtEnvValueSP first() const override;

  static bool isNamedList(DtEnvValueSP node);
  static DtEnvNamedList* castToNamedList(DtEnvValueSP node);

 protected:
  std::size_t firstIndex() const override { return 1; }
};

class DtEnvObject : public DtEnvNamedList {
 public:
  DtEnvObject(DtString const& name, DtString const& type, DtString const& value);
  virtual DtString type() const;
  virtual void setType(DtString const& type);
  virtual DtEnvObjectSync* sync() const { return mySync; }
  virtual void setSync(DtEnvObjectSync* sync);
  void valueChanged() override;
  void childChanged(DtEnvValue* child) override;
  DtEnvValue* clone() const override;
  DtEnvValueSP first() const override;
  void append(DtEnvValueSP child) override;
  void remove(DtEnvValueSP child) override;

  // The named child appended last under that name, while it lives.
  DtEnvValueSP attribute(DtString const& name) const;
  DtString attributeValue(DtString const& name) const;

  static bool isObject(DtEnvValueSP node);
  static bool isObject(DtEnvValueSP node, DtString const& type);
  static bool isObject(DtEnvValueSP node, DtString const& name, DtString const& type);
  static DtEnvObject* castToObject(DtEnvValueSP node);

 protected:
  std::size_t firstIndex() const override { return 2; }

 private:
  std::map<DtString, std::weak_ptr<DtEnvValue>> myIndex;
  DtEnvObjectSync* mySync = nullptr;
};

class DtNativeValue : public DtEnvValue {
 public:
  DtNativeValue(DtString const& type, void* pointer);
  ~DtNativeValue() override { myPointer = nullptr; }
  DtString nativeType() const { return value(); }
  void* nativeValue() { return myPointer; }

  static DtEnvValueSP create(DtString const& type, void* pointer);
  static bool isNativeValue(DtEnvValueSP const& node);
  static DtNativeValue* castToNativeValue(DtEnvValueSP const& node);

 private:
  void* myPointer;
};

// Keeps one object of a tree in step with program data; a derived class supplies the three hooks.
class DtEnvObjectSync {
 public:
  DtEnvObjectSync() = default;
  DtEnvObjectSync(DtEnvObjectSync const&) = delete;
  DtEnvObjectSync& operator=(DtEnvObjectSync const&) = delete;
  virtual ~DtEnvObjectSync();

  virtual void generateObject(DtEnvironment& environment, DtString const& name);
  virtual void bind(DtEnvValueSP node, bool generate);
  virtual void unbind();
  virtual DtEnvValueSP binding() const { return myBinding.lock(); }
  virtual void addAttributeSync(DtString const& name, DtEnvObjectSync* sync);
  virtual void removeAttributeSync(DtString const& name);
  virtual void removeAllAttributeSyncs();
  virtual DtEnvObjectSync* attributeSync(DtString const&) { return nullptr; }
  virtual void updateFromObject(DtEnvObject* object) = 0;
  virtual void updateObject(DtEnvObject* object) = 0;
  virtual DtString objectType() = 0;
  virtual void unboundAttributeSyncInCB(DtEnvValue*) {}
  virtual void attributeAddedCB(DtEnvValueSP) {}
  virtual void attributeRemovedCB(DtEnvValueSP) {}

 protected:
  std::map<DtString, DtEnvObjectSync*> myAttributeSyncs;

 private:
  std::weak_ptr<DtEnvValue> myBinding;
};

}  // namespace QORRti
