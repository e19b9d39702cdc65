/*
 * Reads and writes 16-, 32- and 64-bit integers and floating-point values in raw buffers, either
 * through the net types or in little-endian order. Apart from intValFromBuffer, the typed getters
 * pass the caller's pointer through netValPtr and decode the bytes with readNet or readLE. The
 * stringRep and numberRep methods first call netValPtr for the consumed count, then hand the
 * original pointer to a getter, which locates the value again. Text is parsed and stored through
 * writeNet or writeLE. Null reads as zero, or as empty text from stringRep.
 */
#include <QOR/omtReader/datatypeRep.h>
#include <QOR/qzutil/qzNetTypes.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace QORRti {

// Each floating-point class has its own default, so changing one leaves the other three alone.
int DtFloatDatatypeRep::defaultFloatPrecision = 5;
int DtFloatLEDatatypeRep::defaultFloatPrecision = 5;
int DtDoubleDatatypeRep::defaultFloatPrecision = 5;
int DtDoubleLEDatatypeRep::defaultFloatPrecision = 5;

DtConversionString::DtConversionString(unsigned char value) {
  char text[8];
  std::snprintf(text, sizeof text, "%u", value);
  setString(text);
}

// Widened to long long so that the format matches whatever the size of long is; 32 characters hold
// any 64-bit value with its sign.
DtConversionString::DtConversionString(long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
  setString(text);
}

DtConversionString::DtConversionString(unsigned long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value));
  setString(text);
}

// With %g the precision counts significant digits, not decimals. At 5, 1234.567 becomes "1234.6"
// and 123456 becomes "1.2346e+05", so the text may not give back the exact value.
void DtConversionString::setString(double value, int precision) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", precision, value);
  DtString::setString(text);
}

void const* alignPtr(void const* p, unsigned long alignment) {
  return reinterpret_cast<void const*>(alignValue(reinterpret_cast<unsigned long>(p), alignment));
}

// Finds where a value starts and how far the caller must advance. Padding is worked out from the
// address itself, not from an offset into a buffer. If alignment moves the start by 2 bytes, a
// value 4 bytes wide reports 6 consumed; with padding disabled it reports 4.
void const* DtDatatypeRep::locate(void const* value, int width, int alignment, int* consumed) const {
  if (!value) {
    if (consumed) *consumed = 0;
    return nullptr;
  }
  void const* start = implicitPaddingEnabled ? alignPtr(value, alignment) : value;
  if (consumed) {
    *consumed = static_cast<int>(static_cast<char const*>(start) - static_cast<char const*>(value)) + width;
  }
  return start;
}

namespace {

// Copies the bytes into a Net object instead of casting the pointer, so p may have any alignment.
// The conversion from Net to T gives the host value.
template <class Net, class T>
T readNet(void const* p) {
  Net net;
  std::memcpy(static_cast<void*>(&net), p, sizeof net);
  return static_cast<T>(net);
}

// The counterpart of readNet: Net's constructor takes the host value, and the object's bytes are
// returned as stored.
template <class Net, class T>
std::vector<char> writeNet(T value) {
  Net net(value);
  std::vector<char> bytes(sizeof net);
  std::memcpy(bytes.data(), static_cast<void const*>(&net), sizeof net);
  return bytes;
}

// Builds the value arithmetically, so the result does not depend on the host's byte order. U must
// be unsigned; callers cast to a signed type or copy the bits afterwards.
template <class U>
U readLE(void const* p) {
  unsigned char const* b = static_cast<unsigned char const*>(p);
  U value = 0;
  // Runs from the last byte down to the first. For bytes 34 12 the value is 12 and then 1234
  // (hex). The test happens before the decrement, so the unsigned index ends the loop correctly at
  // 0.
  for (std::size_t i = sizeof(U); i-- > 0;) value = static_cast<U>((value << 8) | b[i]);
  return value;
}

// Lowest byte first, the reverse of readLE: hex 1234 gives 34 12. The vector's length is the size
// of U, so the argument type sets the stored width.
template <class U>
std::vector<char> writeLE(U value) {
  std::vector<char> bytes(sizeof(U));
  for (std::size_t i = 0; i < sizeof(U); ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// The pattern must take exactly one long long. Signed and unsigned values of up to 32 bits both
// fit in it, which is why the unsigned cases can use %lld as well.
DtString format(char const* pattern, long long value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, value);
  return DtString(text);
}

}  // namespace

// 16-bit integers.
short DtShortDatatypeRep::shortVal(void const* value) const {
  // Null is tested before the call, so readNet is not handed a null source to copy from.
  return value ? readNet<DtNetInt16, short>(netValPtr(value, nullptr)) : 0;
}
unsigned short DtShortDatatypeRep::unsignedShortVal(void const* value) const {
  return value ? readNet<DtNetU16, unsigned short>(netValPtr(value, nullptr)) : 0;
}
DtString DtShortDatatypeRep::stringRep(void const* value, int* consumed) const {
  // Called only for the count. The getters below start again from value, because they locate the
  // data themselves.
  netValPtr(value, consumed);
  if (!value) return DtString();
  // The same bytes serve both views: FF FF prints as 65535 when isUnsigned is set and as -1
  // otherwise.
  return isUnsigned ? format("%lld", unsignedShortVal(value)) : format("%lld", shortVal(value));
}
double DtShortDatatypeRep::numberRep(void const* value, int* consumed) const {
  netValPtr(value, consumed);
  if (!value) return 0.0;
  return isUnsigned ? unsignedShortVal(value) : shortVal(value);
}
std::vector<char> DtShortDatatypeRep::valueFromStringRep(DtString const& text) const {
  // Masking keeps the low 16 bits, so -1 is stored as FF FF, the same pattern as 65535.
  return writeNet<DtNetU16, unsigned short>(static_cast<unsigned short>(text.toInt() & 0xFFFF));
}
short DtShortLEDatatypeRep::shortVal(void const* value) const {
  return value ? static_cast<short>(readLE<std::uint16_t>(netValPtr(value, nullptr))) : 0;
}
unsigned short DtShortLEDatatypeRep::unsignedShortVal(void const* value) const {
  return value ? readLE<std::uint16_t>(netValPtr(value, nullptr)) : 0;
}
std::vector<char> DtShortLEDatatypeRep::valueFromStringRep(DtString const& text) const {
  return writeLE<std::uint16_t>(static_cast<std::uint16_t>(text.toInt() & 0xFFFF));
}

// 32-bit integers.
int DtIntDatatypeRep::intValFromBuffer(void const* value) { return value ? readNet<DtNetInt32, int>(value) : 0; }
int DtIntDatatypeRep::intVal(void const* value) const {
  return value ? readNet<DtNetInt32, int>(netValPtr(value, nullptr)) : 0;
}
unsigned int DtIntDatatypeRep::unsignedIntVal(void const* value) const {
  return value ? readNet<DtNetU32, unsigned int>(netValPtr(value, nullptr)) : 0;
}
DtString DtIntDatatypeRep::stringRep(void const* value, int* consumed) const {
  netValPtr(value, consumed);
  if (!value) return DtString();
  return isUnsigned ? format("%lld", unsignedIntVal(value)) : format("%lld", intVal(value));
}
double DtIntDatatypeRep::numberRep(void const* value, int* consumed) const {
  netValPtr(value, consumed);
  if (!value) return 0.0;
  // The cast makes double the common type of both branches. Without it, intVal would be converted
  // to unsigned int and -1 would come out as 4294967295. The 16-bit version needs no cast, as both
  // of its types promote to int.
  return isUnsigned ? static_cast<double>(unsignedIntVal(value)) : intVal(value);
}
std::vector<char> DtIntDatatypeRep::valueFromStringRep(DtString const& text) const {
  return writeNet<DtNetU32, unsigned int>(static_cast<unsigned int>(text.toInt()));
}
int DtIntLEDatatypeRep::intVal(void const* value) const {
  return value ? static_cast<int>(readLE<std::uint32_t>(netValPtr(value, nullptr))) : 0;
}
unsigned int DtIntLEDatatypeRep::unsignedIntVal(void const* value) const {
  return value ? readLE<std::uint32_t>(netValPtr(value, nullptr)) : 0;
}
std::vector<char> DtIntLEDatatypeRep::valueFromStringRep(DtString const& text) const {
  return writeLE<std::uint32_t>(static_cast<std::uint32_t>(text.toInt()));
}

// 64-bit integers.
long DtLongDatatypeRep::longVal(void const* value) const {
  return value ? readNet<DtNetInt64, long>(netValPtr(value, nullptr)) : 0;
}
unsigned long DtLongDatatypeRep::unsignedLongVal(void const* value) const {
  return value ? readNet<DtNetU64, unsigned long>(netValPtr(value, nullptr)) : 0;
}
DtString DtLongDatatypeRep::stringRep(void const* value, int* consumed) const {
  netValPtr(value, consumed);
  if (!value) return DtString();
  // Unsigned 64-bit values can exceed the range of long long, so they use the unsigned long
  // constructor rather than format.
  if (isUnsigned) return DtConversionString(unsignedLongVal(value));
  return DtConversionString(longVal(value));
}
double DtLongDatatypeRep::numberRep(void const* value, int* consumed) const {
  netValPtr(value, consumed);
  if (!value) return 0.0;
  // A double holds integers exactly only up to 2 to the power 53. Beyond that low digits are
  // rounded: 9007199254740993 gives 9007199254740992. stringRep keeps them all.
  return isUnsigned ? static_cast<double>(unsignedLongVal(value)) : static_cast<double>(longVal(value));
}
std::vector<char> DtLongDatatypeRep::valueFromStringRep(DtString const& text) const {
  return writeNet<DtNetInt64, long>(static_cast<long>(text.toInt()));
}
long DtLongLEDatatypeRep::longVal(void const* value) const {
  return value ? static_cast<long>(readLE<std::uint64_t>(netValPtr(value, nullptr))) : 0;
}
unsigned long DtLongLEDatatypeRep::unsignedLongVal(void const* value) const {
  return value ? readLE<std::uint64_t>(netValPtr(value, nullptr)) : 0;
}
std::vector<char> DtLongLEDatatypeRep::valueFromStringRep(DtString const& text) const {
  return writeLE<std::uint64_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(text.toInt())));
}

// Floating point.
float DtFloatDatatypeRep::floatVal(void const* value) const {
  return value ? readNet<DtNetFloat32, float>(netValPtr(value, nullptr)) : 0.0f;
}
DtString DtFloatDatatypeRep::stringRep(void const* value, int* consumed) const {
  netValPtr(value, consumed);
  if (!value) return DtString();
  // precision() sets the number of significant digits, so the text can be shorter than the stored
  // value. numberRep gives it unrounded.
  return DtConversionString(static_cast<double>(floatVal(value)), precision());
}
double DtFloatDatatypeRep::numberRep(void const* value, int* consumed) const {
  netValPtr(value, consumed);
  return value ? floatVal(value) : 0.0;
}
std::vector<char> DtFloatDatatypeRep::valueFromStringRep(DtString const& text) const {
  return writeNet<DtNetFloat32, float>(text.toFloat());
}
float DtFloatLEDatatypeRep::floatVal(void const* value) const {
  if (!value) return 0.0f;
  std::uint32_t bits = readLE<std::uint32_t>(netValPtr(value, nullptr));
  float result;
  // Copies the bit pattern rather than converting the number. Bytes 00 00 80 3F form hex 3F800000,
  // which is 1.0; a plain cast would give 1065353216.
  std::memcpy(&result, &bits, sizeof result);
  return result;
}
std::vector<char> DtFloatLEDatatypeRep::valueFromStringRep(DtString const& text) const {
  float value = text.toFloat();
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // The width comes from the type of bits, so this writes four bytes.
  return writeLE(bits);
}
double DtDoubleDatatypeRep::doubleVal(void const* value) const {
  return value ? readNet<DtNetFloat64, double>(netValPtr(value, nullptr)) : 0.0;
}
DtString DtDoubleDatatypeRep::stringRep(void const* value, int* consumed) const {
  netValPtr(value, consumed);
  if (!value) return DtString();
  return DtConversionString(doubleVal(value), precision());
}
double DtDoubleDatatypeRep::numberRep(void const* value, int* consumed) const {
  netValPtr(value, consumed);
  return value ? doubleVal(value) : 0.0;
}
std::vector<char> DtDoubleDatatypeRep::valueFromStringRep(DtString const& text) const {
  return writeNet<DtNetFloat64, double>(text.toDouble());
}
double DtDoubleLEDatatypeRep::doubleVal(void const* value) const {
  if (!value) return 0.0;
  // Reads the eight bytes as an integer first to settle the byte order, then copies the bits
  // unchanged. Six zero bytes followed by F0 3F make 1.0.
  std::uint64_t bits = readLE<std::uint64_t>(netValPtr(value, nullptr));
  double result;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}
std::vector<char> DtDoubleLEDatatypeRep::valueFromStringRep(DtString const& text) const {
  double value = text.toDouble();
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // bits is 64 bits wide, so eight bytes are written, in the order doubleVal reads them.
  return writeLE(bits);
}

}  // namespace QORRti
