/*
 * Defines one class per basic type behind a common interface of name, value to text, text to
 * bytes, and alignment. A caller passes a pointer to the encoded bytes and learns through consumed
 * how far to advance; no size is passed, so limiting the read is the caller's task. Multi-byte
 * numeric types find the start of the value with locate, which accounts for padding, and read it
 * through virtual accessors such as shortVal or doubleVal. The classes with an -LE name replace
 * those accessors and the text-to-bytes step, and inherit the rest.
 */
#pragma once

// Representations: each turns the encoded bytes of one basic type into text (and a number) and text back
// into bytes. The datatype manager owns one of each and looks them up by the name datatype() returns.

#include <QOR/qzutil/qzString.h>

#include <vector>

namespace QORRti {

// A string that formats a number into itself.
class DtConversionString : public DtString {
 public:
  // The base string starts out empty and is filled by this class's own setString.
  DtConversionString(double value, int precision) { setString(value, precision); }
  DtConversionString(float value, int precision) { setString(value, precision); }
  // The three integer constructors match a plain int equally well, so DtConversionString(5) does
  // not compile; cast to the wanted type, for example to long.
  explicit DtConversionString(unsigned char value);
  explicit DtConversionString(long value);
  explicit DtConversionString(unsigned long value);
  using DtString::setString;
  // Declaring setString here would hide the overloads of DtString, which is why the using line
  // above brings them back.
  void setString(double value, int precision);
  // Widening is exact, so it also exposes the float's rounding: 0.1f becomes 0.10000000149...,
  // visible once precision asks for enough digits.
  void setString(float value, int precision) { setString(static_cast<double>(value), precision); }
};

// p rounded up to the next multiple of alignment (unchanged below 2).
void const* alignPtr(void const* p, unsigned long alignment);

// A new representation must supply the four pure virtual functions. Apart from the padding flag
// the base holds no state, and the conversions are const, so one object can serve any number of
// values.
class DtDatatypeRep {
 public:
  explicit DtDatatypeRep(bool implicitPaddingEnabled) : implicitPaddingEnabled(implicitPaddingEnabled) {}
  DtDatatypeRep(DtDatatypeRep const&) = default;
  // Serves as the lookup key, so two representations in the same manager need different names. The
  // classes below return string literals, which stay valid for the whole run.
  virtual char const* datatype() const = 0;
  // The value as text; *consumed gets the bytes taken, padding included.
  virtual DtString stringRep(void const* value, int* consumed) const = 0;
  virtual std::vector<char> valueFromStringRep(DtString const& text) const = 0;
  virtual int byteAlignment() const = 0;
  // Must be virtual, because the manager holds its representations as DtDatatypeRep pointers and
  // destroys them through that type.
  virtual ~DtDatatypeRep() = default;

  // One-byte types pass false for this, since at alignment 1 every address fits and there is
  // nothing to pad.
  bool implicitPaddingEnabled;

 protected:
  // Where a value of this width and alignment starts, and how many bytes it takes from value.
  void const* locate(void const* value, int width, int alignment, int* consumed) const;
};

// Gives callers one way to get a number from differing types. Not every class with a numberRep
// derives from it: DtIntDatatypeRep and DtHexDatatypeRep declare their own, so a cast to this type
// fails for them.
class DtNumberDatatypeRep : public DtDatatypeRep {
 public:
  explicit DtNumberDatatypeRep(bool implicitPaddingEnabled) : DtDatatypeRep(implicitPaddingEnabled) {}
  virtual double numberRep(void const* value, int* consumed) const = 0;
};

class DtShortDatatypeRep : public DtNumberDatatypeRep {
 public:
  DtShortDatatypeRep(bool implicitPaddingEnabled, bool isUnsigned)
      : DtNumberDatatypeRep(implicitPaddingEnabled), isUnsigned(isUnsigned) {}
  // The name follows isUnsigned, so one class stands for two datatypes and a manager needs an
  // object for each.
  char const* datatype() const override { return isUnsigned ? "unsigned-short" : "short"; }
  DtString stringRep(void const* value, int* consumed) const override;
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  int byteAlignment() const override { return 2; }
  double numberRep(void const* value, int* consumed) const override;
  // Has no consumed parameter and so cannot report padding; netValPtr supplies both the start of
  // the value and the byte count.
  virtual short shortVal(void const* value) const;
  virtual unsigned short unsignedShortVal(void const* value) const;
  // Also changes what datatype() returns, but not the key under which a manager has already filed
  // the object. Set it before handing the object over.
  virtual void setUnsigned(bool u) { isUnsigned = u; }
  void const* netValPtr(void const* value, int* consumed) const { return locate(value, 2, 2, consumed); }

  bool isUnsigned;
};

// stringRep and numberRep are not overridden here. They give right results for this class only as
// long as the base versions read through the virtual shortVal and unsignedShortVal.
class DtShortLEDatatypeRep : public DtShortDatatypeRep {
 public:
  using DtShortDatatypeRep::DtShortDatatypeRep;
  char const* datatype() const override { return isUnsigned ? "unsigned-short-LE" : "short-LE"; }
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  short shortVal(void const* value) const override;
  unsigned short unsignedShortVal(void const* value) const override;
};

// Derives straight from DtDatatypeRep, unlike the short and long classes, so code working through
// DtNumberDatatypeRep does not reach it.
class DtIntDatatypeRep : public DtDatatypeRep {
 public:
  DtIntDatatypeRep(bool implicitPaddingEnabled, bool isUnsigned)
      : DtDatatypeRep(implicitPaddingEnabled), isUnsigned(isUnsigned) {}
  char const* datatype() const override { return isUnsigned ? "unsigned-int" : "int"; }
  DtString stringRep(void const* value, int* consumed) const override;
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  int byteAlignment() const override { return 4; }
  virtual int intVal(void const* value) const;
  // Same four bytes as intVal, read without a sign: FF FF FF FF is -1 there and 4294967295 here.
  virtual unsigned int unsignedIntVal(void const* value) const;
  // A new virtual function and not an override, so it can be called only through this class or one
  // derived from it.
  virtual double numberRep(void const* value, int* consumed) const;
  virtual void setUnsigned(bool u) { isUnsigned = u; }
  // With padding on, a value handed over at address 0x1006 starts at 0x1008, the next multiple of
  // 4, and consumed becomes 6: 2 bytes of padding and 4 of data.
  void const* netValPtr(void const* value, int* consumed) const { return locate(value, 4, 4, consumed); }
  // The network-order 32-bit value at exactly this address; 0 for null.
  static int intValFromBuffer(void const* value);

  bool isUnsigned;
};

// As with the short pair, only the name, the accessors and the text-to-bytes step differ from the
// base.
class DtIntLEDatatypeRep : public DtIntDatatypeRep {
 public:
  using DtIntDatatypeRep::DtIntDatatypeRep;
  char const* datatype() const override { return isUnsigned ? "unsigned-int-LE" : "int-LE"; }
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  int intVal(void const* value) const override;
  unsigned int unsignedIntVal(void const* value) const override;
};

// The encoded width is 8 bytes on every platform, whatever sizeof(long) is; do not replace the 8
// in netValPtr by sizeof.
class DtLongDatatypeRep : public DtNumberDatatypeRep {
 public:
  DtLongDatatypeRep(bool implicitPaddingEnabled, bool isUnsigned)
      : DtNumberDatatypeRep(implicitPaddingEnabled), isUnsigned(isUnsigned) {}
  char const* datatype() const override { return isUnsigned ? "unsigned-long" : "long"; }
  DtString stringRep(void const* value, int* consumed) const override;
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  int byteAlignment() const override { return 8; }
  // A double holds whole numbers exactly only up to 2^53, so 9007199254740993 comes back as
  // 9007199254740992. Use longVal or unsignedLongVal where every digit counts.
  double numberRep(void const* value, int* consumed) const override;
  virtual long longVal(void const* value) const;
  virtual unsigned long unsignedLongVal(void const* value) const;
  virtual void setUnsigned(bool u) { isUnsigned = u; }
  // Padding can reach 7 bytes here. At address 0x1004 it is 4, which makes consumed 12.
  void const* netValPtr(void const* value, int* consumed) const { return locate(value, 8, 8, consumed); }

  bool isUnsigned;
};

class DtLongLEDatatypeRep : public DtLongDatatypeRep {
 public:
  using DtLongDatatypeRep::DtLongDatatypeRep;
  char const* datatype() const override { return isUnsigned ? "unsigned-long-LE" : "long-LE"; }
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  long longVal(void const* value) const override;
  unsigned long unsignedLongVal(void const* value) const override;
};

class DtFloatDatatypeRep : public DtNumberDatatypeRep {
 public:
  // Shared by all objects of the class and writable, so a change affects the output of
  // representations that already exist.
  static int defaultFloatPrecision;
  explicit DtFloatDatatypeRep(bool implicitPaddingEnabled) : DtNumberDatatypeRep(implicitPaddingEnabled) {}
  char const* datatype() const override { return "float"; }
  DtString stringRep(void const* value, int* consumed) const override;
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  int byteAlignment() const override { return 4; }
  double numberRep(void const* value, int* consumed) const override;
  virtual float floatVal(void const* value) const;
  void const* netValPtr(void const* value, int* consumed) const { return locate(value, 4, 4, consumed); }

 protected:
  // Text output should ask this function and not the static variable, because a static cannot be
  // overridden and the derived class has its own.
  virtual int precision() const { return defaultFloatPrecision; }
};

class DtFloatLEDatatypeRep : public DtFloatDatatypeRep {
 public:
  // A separate variable that hides the base's: setting DtFloatDatatypeRep::defaultFloatPrecision
  // does not change this one.
  static int defaultFloatPrecision;
  using DtFloatDatatypeRep::DtFloatDatatypeRep;
  char const* datatype() const override { return "float-LE"; }
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  float floatVal(void const* value) const override;

 protected:
  // Without this override the inherited stringRep would be given the base class's precision.
  int precision() const override { return defaultFloatPrecision; }
};

class DtDoubleDatatypeRep : public DtNumberDatatypeRep {
 public:
  // Independent of the float settings, so the digits for float and double are set separately.
  static int defaultFloatPrecision;
  explicit DtDoubleDatatypeRep(bool implicitPaddingEnabled) : DtNumberDatatypeRep(implicitPaddingEnabled) {}
  char const* datatype() const override { return "double"; }
  DtString stringRep(void const* value, int* consumed) const override;
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  int byteAlignment() const override { return 8; }
  double numberRep(void const* value, int* consumed) const override;
  virtual double doubleVal(void const* value) const;
  void const* netValPtr(void const* value, int* consumed) const { return locate(value, 8, 8, consumed); }

 protected:
  virtual int precision() const { return defaultFloatPrecision; }
};

class DtDoubleLEDatatypeRep : public DtDoubleDatatypeRep {
 public:
  // Hides the variable of DtDoubleDatatypeRep, so all four floating-point classes have their own
  // precision.
  static int defaultFloatPrecision;
  using DtDoubleDatatypeRep::DtDoubleDatatypeRep;
  char const* datatype() const override { return "double-LE"; }
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  double doubleVal(void const* value) const override;

 protected:
  int precision() const override { return defaultFloatPrecision; }
};

// One-byte representations.
class DtBoolDatatypeRep : public DtNumberDatatypeRep {
 public:
  DtBoolDatatypeRep() : DtNumberDatatypeRep(false) {}
  char const* datatype() const override { return "bool"; }
  DtString stringRep(void const* value, int* consumed) const override;
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  int byteAlignment() const override { return 1; }
  double numberRep(void const* value, int* consumed) const override;
  // Returns the byte and not a bool, which leaves room to tell a value such as 2 from 1.
  virtual unsigned char boolVal(void const* value) const;
};

class DtByteDatatypeRep : public DtNumberDatatypeRep {
 public:
  DtByteDatatypeRep() : DtNumberDatatypeRep(false) {}
  char const* datatype() const override { return "byte"; }
  DtString stringRep(void const* value, int* consumed) const override;
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  int byteAlignment() const override { return 1; }
  double numberRep(void const* value, int* consumed) const override;
  // Unsigned, so the byte C8 reads as 200; DtCharDatatypeRep returns a signed char and reads the
  // same byte as -56.
  virtual unsigned char byteVal(void const* value) const;
};

class DtCharDatatypeRep : public DtNumberDatatypeRep {
 public:
  DtCharDatatypeRep() : DtNumberDatatypeRep(false) {}
  char const* datatype() const override { return "char"; }
  DtString stringRep(void const* value, int* consumed) const override;
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  int byteAlignment() const override { return 1; }
  double numberRep(void const* value, int* consumed) const override;
  virtual signed char byteVal(void const* value) const;
};

// Text longer than two digits loses its upper part on the way to bytes: "1A2" is 418, of which
// only the low byte A2 is kept.
class DtHexDatatypeRep : public DtDatatypeRep {
 public:
  DtHexDatatypeRep() : DtDatatypeRep(false) {}
  char const* datatype() const override { return "hex"; }
  DtString stringRep(void const* value, int* consumed) const override;
  // One byte: the text read as a hexadecimal number, its low byte.
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  int byteAlignment() const override { return 1; }
  // The result is a signed char despite the name, so the byte FF reads as -1.
  virtual signed char intVal(void const* value) const;
  virtual double numberRep(void const* value, int* consumed) const;
};

class DtEnumDatatypeRep : public DtNumberDatatypeRep {
 public:
  explicit DtEnumDatatypeRep(bool implicitPaddingEnabled) : DtNumberDatatypeRep(implicitPaddingEnabled) {}
  virtual int enumVal(void const* value, int* consumed) const = 0;
  // Forwards to enumVal, which also fills consumed. The step from int to double loses nothing, so
  // derived classes need only enumVal.
  double numberRep(void const* value, int* consumed) const override { return enumVal(value, consumed); }
};

// The three enumeration classes differ in width and alignment, 1, 2 and 4 bytes; this one needs no
// padding flag because of its alignment of 1.
class DtEnum8DatatypeRep : public DtEnumDatatypeRep {
 public:
  DtEnum8DatatypeRep() : DtEnumDatatypeRep(false) {}
  char const* datatype() const override { return "enum8"; }
  DtString stringRep(void const* value, int* consumed) const override;
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  int byteAlignment() const override { return 1; }
  int enumVal(void const* value, int* consumed) const override;
};

class DtEnum16DatatypeRep : public DtEnumDatatypeRep {
 public:
  explicit DtEnum16DatatypeRep(bool implicitPaddingEnabled) : DtEnumDatatypeRep(implicitPaddingEnabled) {}
  char const* datatype() const override { return "enum16"; }
  DtString stringRep(void const* value, int* consumed) const override;
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  int byteAlignment() const override { return 2; }
  int enumVal(void const* value, int* consumed) const override;
};

class DtEnum32DatatypeRep : public DtEnumDatatypeRep {
 public:
  explicit DtEnum32DatatypeRep(bool implicitPaddingEnabled) : DtEnumDatatypeRep(implicitPaddingEnabled) {}
  char const* datatype() const override { return "enum32"; }
  DtString stringRep(void const* value, int* consumed) const override;
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  int byteAlignment() const override { return 4; }
  int enumVal(void const* value, int* consumed) const override;
};

// Character data.
class DtStringDatatypeRep : public DtDatatypeRep {
 public:
  DtStringDatatypeRep() : DtDatatypeRep(false) {}
  char const* datatype() const override { return "string"; }
  // Receives no size, so the end of the text has to be found in the data itself. The manager's
  // safeStringRep exists for such cases: its zeroed tail keeps a missing end from leading past the
  // value.
  DtString stringRep(void const* value, int* consumed) const override;
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  int byteAlignment() const override { return 1; }
};

class DtUtf8DatatypeRep : public DtDatatypeRep {
 public:
  DtUtf8DatatypeRep() : DtDatatypeRep(false) {}
  char const* datatype() const override { return "utf8"; }
  DtString stringRep(void const* value, int* consumed) const override;
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  int byteAlignment() const override { return 1; }
};

// UTF-16 is made of 2-byte units, hence the alignment of 2 and the padding flag that the string
// and utf8 classes do without.
class DtUtf16DatatypeRep : public DtDatatypeRep {
 public:
  explicit DtUtf16DatatypeRep(bool implicitPaddingEnabled) : DtDatatypeRep(implicitPaddingEnabled) {}
  char const* datatype() const override { return "utf16"; }
  DtString stringRep(void const* value, int* consumed) const override;
  std::vector<char> valueFromStringRep(DtString const& text) const override;
  int byteAlignment() const override { return 2; }
};

// Base of representations that print a run of bytes.
class DtArrayDatatypeRep : public DtDatatypeRep {
 public:
  DtArrayDatatypeRep() : DtDatatypeRep(false) {}
  // The same name as DtStringDatatypeRep; a derived class meant to stand beside that one in a
  // manager has to return another.
  char const* datatype() const override { return "string"; }
  // The overload below takes a size and writes three characters per byte, so 4 bytes give 12. A
  // derived class that overrides just one of the two hides the other unless it adds a using
  // declaration. Since valueFromStringRep is not defined here, the class stays abstract.
  DtString stringRep(void const* value, int* consumed) const override;
  int byteAlignment() const override { return 1; }
  // Each of the size bytes as two hexadecimal digits and a blank.
  virtual DtString stringRep(void const* value, int size, int* consumed) const;
};

}  // namespace QORRti
