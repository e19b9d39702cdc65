package hla.rti;

/** A walk over the handles of a set: first, then next until the iterator is no longer valid. */
public interface HandleIterator {
  int first();

  boolean isValid();

  int next();
}
