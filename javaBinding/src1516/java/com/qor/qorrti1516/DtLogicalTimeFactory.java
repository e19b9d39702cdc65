package com.qor.qorrti1516;

import hla.rti1516.LogicalTimeFactory;

/** A factory of this RTI's own logical times. */
public interface DtLogicalTimeFactory extends LogicalTimeFactory {}
