package hla.rti1516e;

/** A federation execution as listFederationExecutions reports it. */
public final class FederationExecutionInformation implements java.io.Serializable {
  private static final long serialVersionUID = 1L;

  public final String federationExecutionName;
  public final String logicalTimeImplementationName;

  public FederationExecutionInformation(String federationExecutionName, String logicalTimeImplementationName) {
    this.federationExecutionName = federationExecutionName;
    this.logicalTimeImplementationName = logicalTimeImplementationName;
  }

  @Override
  public String toString() {
    return "<" + federationExecutionName + "," + logicalTimeImplementationName + ">";
  }
}
