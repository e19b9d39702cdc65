package com.qor.qorrti1516;

import hla.rti1516.LogicalTimeIntervalFactory;

/** A factory of this RTI's own logical time intervals. */
public interface DtLogicalTimeIntervalFactory extends LogicalTimeIntervalFactory {}
