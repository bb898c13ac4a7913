package com.tav.jni;

import com.tav.testing.CallLog;

/** Test double of the app's device services: answers the identifier it was given. */
public final class JNIConnection {
    private static String imei = "test-device";

    private JNIConnection() {}

    public static void setImei(String value) {
        imei = value;
    }

    public static String getIMEI() {
        CallLog.record(JNIConnection.class, "getIMEI");
        return imei;
    }
}
