package com.qor.test1516;

import hla.rti1516.CouldNotDecode;

/** A decoding failure of a subclass of the API's CouldNotDecode. */
public class CorruptTimeBytes extends CouldNotDecode {
  private static final long serialVersionUID = 1L;

  public CorruptTimeBytes(String message) {
    super(message);
  }
}
