package com.qor.qorrti1516;

/** The double-valued interval factory under the name that time class settings may still give. */
public final class DtLogicalTimeIntervalDoubleFactory
    extends com.qor.qorrti1516.time.DtLogicalTimeDoubleIntervalFactory {
  private static final long serialVersionUID = 1L;

  public DtLogicalTimeIntervalDoubleFactory() {}
}
