package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.ByteWrapper;
import hla.rti1516e.encoding.DataElement;
import hla.rti1516e.encoding.DecoderException;
import hla.rti1516e.encoding.EncoderException;
import hla.rti1516e.encoding.HLAvariantRecord;
import java.nio.ByteBuffer;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Objects;

/**
 * The active discriminant, then, when an alternative belongs to it, that alternative padded to its octet
 * boundary. Alternatives are found by the discriminant's encoding, taken when the alternative is set, so a
 * discriminant object changed afterwards does not move it. The record is aligned to the largest boundary of
 * the discriminant and all alternatives, whichever is active: sender and receiver then place it alike.
 */
final class DtHLAvariantRecord<T extends DataElement> extends DtElement implements HLAvariantRecord<T> {
  private T discriminant;
  private final Map<ByteBuffer, DataElement> alternatives = new HashMap<>();

  DtHLAvariantRecord(T discriminant) {
    this.discriminant = Objects.requireNonNull(discriminant, "HLAvariantRecord discriminant is null");
  }

  private static ByteBuffer keyOf(DataElement discriminant) {
    try {
      return ByteBuffer.wrap(discriminant.toByteArray());
    } catch (EncoderException failure) {
      throw new IllegalArgumentException(
          "HLAvariantRecord discriminant cannot be encoded: " + failure.getMessage(), failure);
    }
  }

  /** Stores the alternative for a discriminant value; the active discriminant does not change. */
  @Override
  public void setVariant(T discriminant, DataElement dataElement) {
    Objects.requireNonNull(discriminant, "HLAvariantRecord discriminant is null");
    Objects.requireNonNull(dataElement, "HLAvariantRecord alternative is null");
    alternatives.put(keyOf(discriminant), dataElement);
  }

  @Override
  public void setDiscriminant(T discriminant) {
    this.discriminant = Objects.requireNonNull(discriminant, "HLAvariantRecord discriminant is null");
  }

  @Override
  public T getDiscriminant() {
    return discriminant;
  }

  /** The alternative of the active discriminant; null when none was set for it. */
  @Override
  public DataElement getValue() {
    return alternatives.get(keyOf(discriminant));
  }

  @Override
  public int getOctetBoundary() {
    int boundary = boundaryOf(discriminant);
    for (DataElement alternative : alternatives.values()) boundary = Math.max(boundary, boundaryOf(alternative));
    return boundary;
  }

  /** The discriminant, then the alternative that belongs to it, if any. */
  private List<DataElement> members() {
    DataElement alternative = getValue();
    return alternative == null ? List.of(discriminant) : List.of(discriminant, alternative);
  }

  @Override
  public int getEncodedLength() {
    return clampLength(DtComposite.lengthOf(members(), 0));
  }

  /** The discriminant is placed where the record starts: its boundary is among the record's. */
  @Override
  public void encode(ByteWrapper byteWrapper) throws EncoderException {
    List<DataElement> members;
    try {
      members = members();
    } catch (IllegalArgumentException unencodable) {
      throw new EncoderException(unencodable.getMessage(), unencodable);
    }
    DtComposite.encode(forEncoding(byteWrapper), getOctetBoundary(), false, members);
  }

  @Override
  public void decode(ByteWrapper byteWrapper) throws DecoderException {
    DtDecodeGuard.run(this, forDecoding(byteWrapper), () -> decodeActive(byteWrapper));
  }

  private void decodeActive(ByteWrapper wrapper) throws DecoderException {
    DataElement former = getValue();
    skipPadding(wrapper, getOctetBoundary());
    DtComposite.decodeOne(discriminant, wrapper);
    ByteBuffer key;
    try {
      key = ByteBuffer.wrap(discriminant.toByteArray());
    } catch (EncoderException | RuntimeException failure) {
      throw new DecoderException("HLAvariantRecord discriminant cannot be encoded: " + failure, failure);
    }
    DataElement alternative = alternatives.get(key);
    if (alternative == null)
      return;
    if (alternative == former) {
      DtComposite.decodeOne(alternative, wrapper);
      return;
    }
    // The record's own snapshot holds only the alternative that was active; this one is kept here.
    byte[] kept = snapshotOf(alternative);
    try {
      DtComposite.decodeOne(alternative, wrapper);
    } catch (DecoderException | RuntimeException failure) {
      if (kept != null) {
        try {
          alternative.decode(new ByteWrapper(kept));
        } catch (DecoderException | RuntimeException ignored) {
          // The failure being reported says more.
        }
      }
      throw failure;
    }
  }

  private static byte[] snapshotOf(DataElement element) {
    try {
      return element.toByteArray();
    } catch (EncoderException | RuntimeException unencodable) {
      return null;
    }
  }
}
