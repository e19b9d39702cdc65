#pragma once

// The values of the property sheets: a named value with a type, an id, a read-only flag and ordered children, so
// that properties form trees (a group row with its parameter rows). The types say how a value reads as text and
// which editor edits it; the exceptions report bad names and values and are thrown by value.

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <list>
#include <memory>

class DtCollectionEditor;
class DtPropertyEditorWidget;
class QWidget;

class DtPropertyException {
 public:
  explicit DtPropertyException(QString reason) : myReason(std::move(reason)) {}
  DtPropertyException(DtPropertyException const&) = default;
  DtPropertyException& operator=(DtPropertyException const&) = default;
  virtual ~DtPropertyException() = default;
  QString reason() const { return myReason; }

 private:
  QString myReason;
};

class DtInvalidPropertyName : public DtPropertyException {
 public:
  using DtPropertyException::DtPropertyException;
};
class DtDuplicatePropertyName : public DtPropertyException {
 public:
  using DtPropertyException::DtPropertyException;
};
class DtInvalidPropertyValue : public DtPropertyException {
 public:
  using DtPropertyException::DtPropertyException;
};

class DtPropertyType {
 public:
  virtual ~DtPropertyType() = default;
  virtual DtPropertyType* clone() const = 0;
  // The editor's widgets are children of the parent; the caller owns the editor. Null: the type has no editor.
  virtual DtPropertyEditorWidget* createEditor(QWidget* parent) const = 0;
  virtual bool isValid(QVariant const& value) const = 0;
  virtual QString text(QVariant const& value) const { return value.toString(); }
  virtual QString string() const = 0;
};

namespace DtDefaultPropertyTypes {

class DtPropertyTypeInt : public DtPropertyType {
 public:
  DtPropertyType* clone() const override { return new DtPropertyTypeInt(*this); }
  DtPropertyEditorWidget* createEditor(QWidget* parent) const override;
  bool isValid(QVariant const&) const override { return true; }
  QString string() const override { return "int"; }
};

class DtPropertyTypeBool : public DtPropertyType {
  Q_DECLARE_TR_FUNCTIONS(DtPropertyTypeBool)
 public:
  DtPropertyType* clone() const override { return new DtPropertyTypeBool(*this); }
  DtPropertyEditorWidget* createEditor(QWidget* parent) const override;
  bool isValid(QVariant const&) const override { return true; }
  QString text(QVariant const& value) const override { return value.toBool() ? tr("True") : tr("False"); }
  QString string() const override { return "bool"; }
};

class DtPropertyTypeString : public DtPropertyType {
 public:
  DtPropertyType* clone() const override { return new DtPropertyTypeString(*this); }
  DtPropertyEditorWidget* createEditor(QWidget* parent) const override;
  bool isValid(QVariant const&) const override { return true; }
  QString string() const override { return "string"; }
};

class DtPropertyTypeGroup : public DtPropertyType {
 public:
  DtPropertyType* clone() const override { return new DtPropertyTypeGroup(*this); }
  DtPropertyEditorWidget* createEditor(QWidget*) const override { return nullptr; }
  bool isValid(QVariant const&) const override { return true; }
  QString string() const override { return "group"; }
};

class DtPropertyTypeColor : public DtPropertyType {
 public:
  DtPropertyType* clone() const override { return new DtPropertyTypeColor(*this); }
  DtPropertyEditorWidget* createEditor(QWidget* parent) const override;
  bool isValid(QVariant const&) const override { return true; }
  QString string() const override { return "color"; }
};

class DtPropertyTypeDouble : public DtPropertyType {
 public:
  DtPropertyType* clone() const override { return new DtPropertyTypeDouble(*this); }
  DtPropertyEditorWidget* createEditor(QWidget* parent) const override;
  bool isValid(QVariant const&) const override { return true; }
  QString string() const override { return "double"; }
};

class DtPropertyTypeStringList : public DtPropertyType {
 public:
  DtPropertyTypeStringList() : myChoices(QStringList{QString()}) {}
  DtPropertyTypeStringList(QStringList choices, bool editable) : myChoices(std::move(choices)), myEditable(editable) {}
  DtPropertyType* clone() const override { return new DtPropertyTypeStringList(*this); }
  DtPropertyEditorWidget* createEditor(QWidget* parent) const override;
  bool isValid(QVariant const&) const override { return true; }
  QString string() const override { return "stringList"; }

 private:
  QStringList myChoices;
  bool myEditable = false;
};

// The clones share one collection and one dialog, which their creator keeps alive.
class DtPropertyTypeCollection : public DtPropertyType {
  Q_DECLARE_TR_FUNCTIONS(DtPropertyTypeCollection)
 public:
  DtPropertyTypeCollection() = default;
  DtPropertyTypeCollection(QStringList* collection, DtCollectionEditor* dialog)
      : myCollection(collection), myDialog(dialog) {}
  DtPropertyType* clone() const override { return new DtPropertyTypeCollection(*this); }
  DtPropertyEditorWidget* createEditor(QWidget* parent) const override;
  bool isValid(QVariant const&) const override { return true; }
  QString text(QVariant const&) const override { return "(Collection)"; }
  QString string() const override { return "collection"; }

 private:
  QStringList* myCollection = nullptr;
  DtCollectionEditor* myDialog = nullptr;
};

}  // namespace DtDefaultPropertyTypes

class DtPropertyTypeFactory {
 public:
  virtual ~DtPropertyTypeFactory() = default;
  virtual std::unique_ptr<DtPropertyType> intType();
  virtual std::unique_ptr<DtPropertyType> stringType();
  virtual std::unique_ptr<DtPropertyType> boolType();
  virtual std::unique_ptr<DtPropertyType> groupType();
  virtual std::unique_ptr<DtPropertyType> stringListType(QStringList choices, bool editable);
  virtual std::unique_ptr<DtPropertyType> collectionType(QStringList* collection, DtCollectionEditor* dialog);
  virtual std::unique_ptr<DtPropertyType> colorType();
  virtual std::unique_ptr<DtPropertyType> doubleType();

  // A program installs its own factory by replacing the creator; the caller owns what create returns.
  static DtPropertyTypeFactory* (*theCreator)();
  static DtPropertyTypeFactory* defaultCreator();
  static DtPropertyTypeFactory* create();
};

class DtProperty {
 public:
  DtProperty() = default;
  // Keeps a clone of the type; a value the type refuses leaves the constructor as DtInvalidPropertyValue.
  DtProperty(QString name, std::unique_ptr<DtPropertyType> type, QVariant const& value);
  DtProperty(DtProperty const& other);
  DtProperty& operator=(DtProperty const& other);
  virtual ~DtProperty();

  QString name() const { return myName; }
  QVariant value() const { return myValue; }
  DtPropertyType* type() const { return myType.get(); }
  void setValue(QVariant const& value);
  void setId(int id) { myId = id; }
  int id() const { return myId; }
  void setReadOnly(bool readOnly) { myReadOnly = readOnly; }
  // Read-only also when any ancestor is.
  bool readOnly() const;
  std::list<DtProperty>* children() { return myChildren.get(); }
  std::list<DtProperty> const* children() const { return myChildren.get(); }
  DtProperty* parent() const { return myParent; }
  // The stored copy, valid until it is removed or this property goes; a name already taken throws
  // DtDuplicatePropertyName and changes nothing.
  DtProperty* appendChild(DtProperty const& child);
  void removeChild(QString const& name);
  DtProperty* findChild(QString const& name);
  DtProperty const* findChild(QString const& name) const;
  virtual bool operator<(DtProperty const& other) const { return myName < other.myName; }

 private:
  void copyFrom(DtProperty const& other);

  QString myName;
  QVariant myValue;
  std::unique_ptr<DtPropertyType> myType;
  int myId = -1;
  std::unique_ptr<std::list<DtProperty>> myChildren;
  DtProperty* myParent = nullptr;
  bool myReadOnly = false;
};
