package com.qor.qorrti1516;

/** The double-valued time factory under the name that time class settings may still give. */
public final class DtLogicalTimeDoubleFactory extends com.qor.qorrti1516.time.DtLogicalTimeDoubleFactory {
  private static final long serialVersionUID = 1L;

  public DtLogicalTimeDoubleFactory() {}
}
