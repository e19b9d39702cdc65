package com.qor.qorrti1516;

import hla.rti1516.LogicalTime;

/** A logical time of this RTI's own time classes. */
public interface DtLogicalTime extends LogicalTime {}
