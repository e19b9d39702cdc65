package com.qor.qorrti1516e;

import hla.rti1516e.RTIambassador;

/**
 * The RTI ambassador that this RTI's factory makes for a Java federate. Closing it frees its native ambassador
 * at once instead of when it is collected.
 */
public abstract class DtRTIambassador implements RTIambassador, AutoCloseable {
  protected DtRTIambassador() {}

  @Override
  public abstract void close();
}
