package com.qor.test1516;

/** A factory class whose constructor fails. */
public final class UnbuildableTimeFactory {
  public UnbuildableTimeFactory() {
    throw new IllegalStateException("UnbuildableTimeFactory cannot be built");
  }
}
