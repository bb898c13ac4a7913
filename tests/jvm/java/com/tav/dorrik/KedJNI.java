package com.tav.dorrik;

import com.tav.testing.CallLog;

/** Test double of the app's share and advert calls. */
public final class KedJNI {
    private KedJNI() {}

    public static void shareFacebook() {
        CallLog.record(KedJNI.class, "shareFacebook");
    }

    public static void showAdsFull() {
        CallLog.record(KedJNI.class, "showAdsFull");
    }
}
