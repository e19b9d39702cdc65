package hla.rti;

/** The time factories a federate hands the RTI as it joins. */
public final class MobileFederateServices {
  public LogicalTimeFactory _timeFactory;
  public LogicalTimeIntervalFactory _intervalFactory;

  public MobileFederateServices(LogicalTimeFactory timeFactory, LogicalTimeIntervalFactory intervalFactory) {
    _timeFactory = timeFactory;
    _intervalFactory = intervalFactory;
  }
}
