package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.DataElement;
import hla.rti1516.jlc.DataElementFactory;
import hla.rti1516.jlc.EncoderFactory;
import hla.rti1516.jlc.HLAASCIIchar;
import hla.rti1516.jlc.HLAASCIIstring;
import hla.rti1516.jlc.HLAboolean;
import hla.rti1516.jlc.HLAbyte;
import hla.rti1516.jlc.HLAfixedRecord;
import hla.rti1516.jlc.HLAfloat32BE;
import hla.rti1516.jlc.HLAfloat32LE;
import hla.rti1516.jlc.HLAfloat64BE;
import hla.rti1516.jlc.HLAfloat64LE;
import hla.rti1516.jlc.HLAhandle;
import hla.rti1516.jlc.HLAinteger16BE;
import hla.rti1516.jlc.HLAinteger16LE;
import hla.rti1516.jlc.HLAinteger32BE;
import hla.rti1516.jlc.HLAinteger32LE;
import hla.rti1516.jlc.HLAinteger64BE;
import hla.rti1516.jlc.HLAinteger64LE;
import hla.rti1516.jlc.HLAlogicalTime;
import hla.rti1516.jlc.HLAoctet;
import hla.rti1516.jlc.HLAoctetPairBE;
import hla.rti1516.jlc.HLAoctetPairLE;
import hla.rti1516.jlc.HLAopaqueData;
import hla.rti1516.jlc.HLAunicodeChar;
import hla.rti1516.jlc.HLAunicodeString;
import hla.rti1516.jlc.HLAvariableArray;

/** The data elements of this RTI. */
public final class DtEncoderFactory implements EncoderFactory {
  public DtEncoderFactory() {}

  @Override
  public HLAASCIIchar createHLAASCIIchar() {
    return new DtHLAASCIIchar();
  }

  @Override
  public HLAASCIIchar createHLAASCIIchar(byte value) {
    return new DtHLAASCIIchar(value);
  }

  @Override
  public HLAASCIIstring createHLAASCIIstring() {
    return new DtHLAASCIIstring();
  }

  @Override
  public HLAASCIIstring createHLAASCIIstring(String value) {
    return new DtHLAASCIIstring(value);
  }

  @Override
  public HLAboolean createHLAboolean() {
    return new DtHLAboolean();
  }

  @Override
  public HLAboolean createHLAboolean(boolean value) {
    return new DtHLAboolean(value);
  }

  @Override
  public HLAbyte createHLAbyte() {
    return new DtHLAbyte();
  }

  @Override
  public HLAbyte createHLAbyte(byte value) {
    return new DtHLAbyte(value);
  }

  @Override
  public HLAfixedRecord createHLAfixedRecord() {
    return new DtHLAfixedRecord();
  }

  @Override
  public HLAfloat32BE createHLAfloat32BE() {
    return new DtHLAfloat32BE();
  }

  @Override
  public HLAfloat32BE createHLAfloat32BE(float value) {
    return new DtHLAfloat32BE(value);
  }

  @Override
  public HLAfloat32LE createHLAfloat32LE() {
    return new DtHLAfloat32LE();
  }

  @Override
  public HLAfloat32LE createHLAfloat32LE(float value) {
    return new DtHLAfloat32LE(value);
  }

  @Override
  public HLAfloat64BE createHLAfloat64BE() {
    return new DtHLAfloat64BE();
  }

  @Override
  public HLAfloat64BE createHLAfloat64BE(double value) {
    return new DtHLAfloat64BE(value);
  }

  @Override
  public HLAfloat64LE createHLAfloat64LE() {
    return new DtHLAfloat64LE();
  }

  @Override
  public HLAfloat64LE createHLAfloat64LE(double value) {
    return new DtHLAfloat64LE(value);
  }

  @Override
  public HLAhandle createHLAhandle() {
    return new DtHLAhandle();
  }

  @Override
  public HLAhandle createHLAhandle(byte[] value) {
    return new DtHLAhandle(value);
  }

  @Override
  public HLAinteger16BE createHLAinteger16BE() {
    return new DtHLAinteger16BE();
  }

  @Override
  public HLAinteger16BE createHLAinteger16BE(short value) {
    return new DtHLAinteger16BE(value);
  }

  @Override
  public HLAinteger16LE createHLAinteger16LE() {
    return new DtHLAinteger16LE();
  }

  @Override
  public HLAinteger16LE createHLAinteger16LE(short value) {
    return new DtHLAinteger16LE(value);
  }

  @Override
  public HLAinteger32BE createHLAinteger32BE() {
    return new DtHLAinteger32BE();
  }

  @Override
  public HLAinteger32BE createHLAinteger32BE(int value) {
    return new DtHLAinteger32BE(value);
  }

  @Override
  public HLAinteger32LE createHLAinteger32LE() {
    return new DtHLAinteger32LE();
  }

  @Override
  public HLAinteger32LE createHLAinteger32LE(int value) {
    return new DtHLAinteger32LE(value);
  }

  @Override
  public HLAinteger64BE createHLAinteger64BE() {
    return new DtHLAinteger64BE();
  }

  @Override
  public HLAinteger64BE createHLAinteger64BE(long value) {
    return new DtHLAinteger64BE(value);
  }

  @Override
  public HLAinteger64LE createHLAinteger64LE() {
    return new DtHLAinteger64LE();
  }

  @Override
  public HLAinteger64LE createHLAinteger64LE(long value) {
    return new DtHLAinteger64LE(value);
  }

  @Override
  public HLAlogicalTime createHLAlogicalTime() {
    return new DtHLAlogicalTime();
  }

  @Override
  public HLAlogicalTime createHLAlogicalTime(byte[] value) {
    return new DtHLAlogicalTime(value);
  }

  @Override
  public HLAoctet createHLAoctet() {
    return new DtHLAoctet();
  }

  @Override
  public HLAoctet createHLAoctet(byte value) {
    return new DtHLAoctet(value);
  }

  @Override
  public HLAoctetPairBE createHLAoctetPairBE() {
    return new DtHLAoctetPairBE();
  }

  @Override
  public HLAoctetPairBE createHLAoctetPairBE(short value) {
    return new DtHLAoctetPairBE(value);
  }

  @Override
  public HLAoctetPairLE createHLAoctetPairLE() {
    return new DtHLAoctetPairLE();
  }

  @Override
  public HLAoctetPairLE createHLAoctetPairLE(short value) {
    return new DtHLAoctetPairLE(value);
  }

  @Override
  public HLAopaqueData createHLAopaqueData() {
    return new DtHLAopaqueData();
  }

  @Override
  public HLAopaqueData createHLAopaqueData(byte[] value) {
    return new DtHLAopaqueData(value);
  }

  @Override
  public HLAunicodeChar createHLAunicodeChar() {
    return new DtHLAunicodeChar();
  }

  @Override
  public HLAunicodeChar createHLAunicodeChar(short value) {
    return new DtHLAunicodeChar(value);
  }

  @Override
  public HLAunicodeString createHLAunicodeString() {
    return new DtHLAunicodeString();
  }

  @Override
  public HLAunicodeString createHLAunicodeString(String value) {
    return new DtHLAunicodeString(value);
  }

  @Override
  public HLAvariableArray createHLAvariableArray(DataElementFactory factory, DataElement[] elements) {
    return new DtHLAvariableArray(factory, elements);
  }
}
