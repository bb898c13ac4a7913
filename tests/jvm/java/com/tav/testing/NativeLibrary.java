package com.tav.testing;

/** Loads the native library the way the app's own classes do. */
public final class NativeLibrary {
    private NativeLibrary() {}

    public static void load(String path) {
        System.load(path);
    }
}
