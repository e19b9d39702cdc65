package hla.rti1516e.encoding;

public interface HLAvariantRecord<T extends DataElement> extends DataElement {
  /** The alternative that a discriminant value selects. */
  void setVariant(T discriminant, DataElement dataElement);

  void setDiscriminant(T discriminant);

  T getDiscriminant();

  DataElement getValue();
}
