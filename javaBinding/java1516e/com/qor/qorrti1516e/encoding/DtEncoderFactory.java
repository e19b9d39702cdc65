package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.DataElement;
import hla.rti1516e.encoding.DataElementFactory;
import hla.rti1516e.encoding.EncoderFactory;
import hla.rti1516e.encoding.HLAASCIIchar;
import hla.rti1516e.encoding.HLAASCIIstring;
import hla.rti1516e.encoding.HLAboolean;
import hla.rti1516e.encoding.HLAbyte;
import hla.rti1516e.encoding.HLAfixedArray;
import hla.rti1516e.encoding.HLAfixedRecord;
import hla.rti1516e.encoding.HLAfloat32BE;
import hla.rti1516e.encoding.HLAfloat32LE;
import hla.rti1516e.encoding.HLAfloat64BE;
import hla.rti1516e.encoding.HLAfloat64LE;
import hla.rti1516e.encoding.HLAinteger16BE;
import hla.rti1516e.encoding.HLAinteger16LE;
import hla.rti1516e.encoding.HLAinteger32BE;
import hla.rti1516e.encoding.HLAinteger32LE;
import hla.rti1516e.encoding.HLAinteger64BE;
import hla.rti1516e.encoding.HLAinteger64LE;
import hla.rti1516e.encoding.HLAoctet;
import hla.rti1516e.encoding.HLAoctetPairBE;
import hla.rti1516e.encoding.HLAoctetPairLE;
import hla.rti1516e.encoding.HLAopaqueData;
import hla.rti1516e.encoding.HLAunicodeChar;
import hla.rti1516e.encoding.HLAunicodeString;
import hla.rti1516e.encoding.HLAvariableArray;
import hla.rti1516e.encoding.HLAvariantRecord;
import java.util.ArrayList;
import java.util.List;
import java.util.Objects;

/**
 * Makes the data elements of the standard data types. Their octets and alignment are those of the C++
 * encoders of this RTI, so Java and C++ federates read each other's values. Elements are not safe for use by
 * several threads at once.
 */
public final class DtEncoderFactory implements EncoderFactory {
  public DtEncoderFactory() {}

  @Override
  public HLAASCIIchar createHLAASCIIchar() {
    return new DtHLAASCIIchar((byte) 0);
  }

  @Override
  public HLAASCIIchar createHLAASCIIchar(byte value) {
    return new DtHLAASCIIchar(value);
  }

  @Override
  public HLAboolean createHLAboolean() {
    return new DtHLAboolean(false);
  }

  @Override
  public HLAboolean createHLAboolean(boolean value) {
    return new DtHLAboolean(value);
  }

  @Override
  public HLAbyte createHLAbyte() {
    return new DtHLAbyte((byte) 0);
  }

  @Override
  public HLAbyte createHLAbyte(byte value) {
    return new DtHLAbyte(value);
  }

  @Override
  public HLAfloat32BE createHLAfloat32BE() {
    return new DtHLAfloat32BE(0.0f);
  }

  @Override
  public HLAfloat32BE createHLAfloat32BE(float value) {
    return new DtHLAfloat32BE(value);
  }

  @Override
  public HLAfloat32LE createHLAfloat32LE() {
    return new DtHLAfloat32LE(0.0f);
  }

  @Override
  public HLAfloat32LE createHLAfloat32LE(float value) {
    return new DtHLAfloat32LE(value);
  }

  @Override
  public HLAfloat64BE createHLAfloat64BE() {
    return new DtHLAfloat64BE(0.0);
  }

  @Override
  public HLAfloat64BE createHLAfloat64BE(double value) {
    return new DtHLAfloat64BE(value);
  }

  @Override
  public HLAfloat64LE createHLAfloat64LE() {
    return new DtHLAfloat64LE(0.0);
  }

  @Override
  public HLAfloat64LE createHLAfloat64LE(double value) {
    return new DtHLAfloat64LE(value);
  }

  @Override
  public HLAinteger16BE createHLAinteger16BE() {
    return new DtHLAinteger16BE((short) 0);
  }

  @Override
  public HLAinteger16BE createHLAinteger16BE(short value) {
    return new DtHLAinteger16BE(value);
  }

  @Override
  public HLAinteger16LE createHLAinteger16LE() {
    return new DtHLAinteger16LE((short) 0);
  }

  @Override
  public HLAinteger16LE createHLAinteger16LE(short value) {
    return new DtHLAinteger16LE(value);
  }

  @Override
  public HLAinteger32BE createHLAinteger32BE() {
    return new DtHLAinteger32BE(0);
  }

  @Override
  public HLAinteger32BE createHLAinteger32BE(int value) {
    return new DtHLAinteger32BE(value);
  }

  @Override
  public HLAinteger32LE createHLAinteger32LE() {
    return new DtHLAinteger32LE(0);
  }

  @Override
  public HLAinteger32LE createHLAinteger32LE(int value) {
    return new DtHLAinteger32LE(value);
  }

  @Override
  public HLAinteger64BE createHLAinteger64BE() {
    return new DtHLAinteger64BE(0L);
  }

  @Override
  public HLAinteger64BE createHLAinteger64BE(long value) {
    return new DtHLAinteger64BE(value);
  }

  @Override
  public HLAinteger64LE createHLAinteger64LE() {
    return new DtHLAinteger64LE(0L);
  }

  @Override
  public HLAinteger64LE createHLAinteger64LE(long value) {
    return new DtHLAinteger64LE(value);
  }

  @Override
  public HLAoctet createHLAoctet() {
    return new DtHLAoctet((byte) 0);
  }

  @Override
  public HLAoctet createHLAoctet(byte value) {
    return new DtHLAoctet(value);
  }

  @Override
  public HLAoctetPairBE createHLAoctetPairBE() {
    return new DtHLAoctetPairBE((short) 0);
  }

  @Override
  public HLAoctetPairBE createHLAoctetPairBE(short value) {
    return new DtHLAoctetPairBE(value);
  }

  @Override
  public HLAoctetPairLE createHLAoctetPairLE() {
    return new DtHLAoctetPairLE((short) 0);
  }

  @Override
  public HLAoctetPairLE createHLAoctetPairLE(short value) {
    return new DtHLAoctetPairLE(value);
  }

  @Override
  public HLAunicodeChar createHLAunicodeChar() {
    return new DtHLAunicodeChar((short) 0);
  }

  @Override
  public HLAunicodeChar createHLAunicodeChar(short value) {
    return new DtHLAunicodeChar(value);
  }

  @Override
  public HLAASCIIstring createHLAASCIIstring() {
    return new DtHLAASCIIstring("");
  }

  @Override
  public HLAASCIIstring createHLAASCIIstring(String value) {
    return new DtHLAASCIIstring(value);
  }

  @Override
  public HLAunicodeString createHLAunicodeString() {
    return new DtHLAunicodeString("");
  }

  @Override
  public HLAunicodeString createHLAunicodeString(String value) {
    return new DtHLAunicodeString(value);
  }

  @Override
  public HLAopaqueData createHLAopaqueData() {
    return new DtHLAopaqueData(new byte[0]);
  }

  @Override
  public HLAopaqueData createHLAopaqueData(byte[] data) {
    return new DtHLAopaqueData(data);
  }

  @Override
  public <T extends DataElement> HLAfixedArray<T> createHLAfixedArray(DataElementFactory<T> factory, int size) {
    return new DtHLAfixedArray<>(factory, size);
  }

  @SafeVarargs
  @Override
  public final <T extends DataElement> HLAfixedArray<T> createHLAfixedArray(T... elements) {
    Objects.requireNonNull(elements, "HLAfixedArray elements are null");
    // Copied element by element: the array a caller passes is not kept.
    List<T> list = new ArrayList<>(elements.length);
    for (T element : elements) list.add(Objects.requireNonNull(element, "HLAfixedArray element is null"));
    return new DtHLAfixedArray<>(list);
  }

  @Override
  public HLAfixedRecord createHLAfixedRecord() {
    return new DtHLAfixedRecord();
  }

  /** The factory makes the elements that decoding adds; without one the array decodes only into those it has. */
  @SafeVarargs
  @Override
  public final <T extends DataElement> HLAvariableArray<T> createHLAvariableArray(
      DataElementFactory<T> factory, T... elements) {
    List<T> list = new ArrayList<>(elements == null ? 0 : elements.length);
    if (elements != null) {
      for (T element : elements) list.add(Objects.requireNonNull(element, "HLAvariableArray element is null"));
    }
    return new DtHLAvariableArray<>(factory, list);
  }

  @Override
  public <T extends DataElement> HLAvariantRecord<T> createHLAvariantRecord(T discriminant) {
    return new DtHLAvariantRecord<>(discriminant);
  }
}
