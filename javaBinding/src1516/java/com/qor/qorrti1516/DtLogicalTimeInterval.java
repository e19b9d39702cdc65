package com.qor.qorrti1516;

import hla.rti1516.LogicalTimeInterval;

/** A logical time interval of this RTI's own time classes. */
public interface DtLogicalTimeInterval extends LogicalTimeInterval {}
