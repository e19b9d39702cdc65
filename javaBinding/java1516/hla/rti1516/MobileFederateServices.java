package hla.rti1516;

/** The time factories a federate hands the RTI at join. */
public final class MobileFederateServices implements java.io.Serializable {
  private static final long serialVersionUID = 1L;
  public LogicalTimeFactory _timeFactory;
  public LogicalTimeIntervalFactory _intervalFactory;

  public MobileFederateServices(LogicalTimeFactory timeFactory, LogicalTimeIntervalFactory intervalFactory) {
    _timeFactory = timeFactory;
    _intervalFactory = intervalFactory;
  }
}
