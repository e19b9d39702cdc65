package hla.rti1516e;

/** The result of a time-stamped send: the handle that retracts it, when it has one. */
public final class MessageRetractionReturn implements java.io.Serializable {
  private static final long serialVersionUID = 1L;

  public final boolean retractionHandleIsValid;
  public final MessageRetractionHandle handle;

  public MessageRetractionReturn(boolean retractionHandleIsValid, MessageRetractionHandle handle) {
    this.retractionHandleIsValid = retractionHandleIsValid;
    this.handle = handle;
  }

  @Override
  public boolean equals(Object other) {
    if (!(other instanceof MessageRetractionReturn)) return false;
    MessageRetractionReturn that = (MessageRetractionReturn) other;
    return retractionHandleIsValid == that.retractionHandleIsValid && java.util.Objects.equals(handle, that.handle);
  }

  @Override
  public int hashCode() {
    return (retractionHandleIsValid ? 31 : 0) + java.util.Objects.hashCode(handle);
  }

  @Override
  public String toString() {
    return "" + retractionHandleIsValid + " " + handle;
  }
}
