package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.DataElement;
import hla.rti1516e.encoding.HLAfixedRecord;
import java.util.ArrayList;
import java.util.Objects;

/** The fields in order, each padded to its own octet boundary; no count. Aligned to the largest of them. */
final class DtHLAfixedRecord extends DtSequence<DataElement> implements HLAfixedRecord {
  DtHLAfixedRecord() {
    super(new ArrayList<>(), new DtElementMaker<>(null));
  }

  @Override
  public void add(DataElement dataElement) {
    elements.add(Objects.requireNonNull(dataElement, "HLAfixedRecord field is null"));
  }
}
