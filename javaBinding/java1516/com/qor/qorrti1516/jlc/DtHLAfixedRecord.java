package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.ByteWrapper;
import hla.rti1516.jlc.DataElement;
import hla.rti1516.jlc.HLAfixedRecord;

/** The fields in order, without a count; a record decodes into the fields it holds. */
public final class DtHLAfixedRecord extends DtComposite implements HLAfixedRecord {
  public DtHLAfixedRecord() {
    super(false);
  }

  @Override
  public void add(DataElement dataElement) {
    addMember(dataElement, "HLAfixedRecord");
  }

  @Override
  public int getOctetBoundary() {
    return boundaryOver(1);
  }

  /** A decode that fails puts the fields that it reached back to their values. */
  @Override
  public void decode(ByteWrapper byteWrapper) {
    int start = nonNull(byteWrapper).getPos();
    byte[] before = toByteArray();
    try {
      padForRead(byteWrapper, getOctetBoundary(), 0);
      for (DataElement field : members()) decodeMember(byteWrapper, field);
    } catch (RuntimeException failed) {
      rewind(byteWrapper, start);
      ByteWrapper old = new ByteWrapper(before);
      for (DataElement field : members()) decodeMember(old, field);
      throw failed;
    }
  }
}
