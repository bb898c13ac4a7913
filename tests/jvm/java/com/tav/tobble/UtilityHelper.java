package com.tav.tobble;

import com.tav.testing.CallLog;

/** Test double of the app's dialog, toast and browser helper: records every call. */
public final class UtilityHelper {
    /** -1: dialogs stay open; 0 or 1: a dialog answers that button at once, on the caller's thread. */
    private static int autoAnswer = -1;

    private UtilityHelper() {}

    public static void setAutoAnswer(int button) {
        autoAnswer = button;
    }

    public static void showYesNoDialog(String title, String message, String positive, String negative, long id) {
        CallLog.record(UtilityHelper.class, "showYesNoDialog", title, message, positive, negative, id);
        if (autoAnswer >= 0) nativeOnFinishDialog(0L, (int) id, autoAnswer);
    }

    public static void showOkDialog(String title, String message, String button, long id) {
        CallLog.record(UtilityHelper.class, "showOkDialog", title, message, button, id);
        if (autoAnswer >= 0) nativeOnFinishDialog(0L, (int) id, autoAnswer);
    }

    public static void showLongToast(String text) {
        CallLog.record(UtilityHelper.class, "showLongToast", text);
    }

    public static void showShortToast(String text) {
        CallLog.record(UtilityHelper.class, "showShortToast", text);
    }

    public static void openLink(String url) {
        CallLog.record(UtilityHelper.class, "openLink", url);
    }

    /** Answers a dialog from Java on the calling thread, as a dialog's button would. */
    public static void answer(int id, int button) {
        nativeOnFinishDialog(System.nanoTime(), id, button);
    }

    /** Answers a dialog from another Java thread (the phone's UI thread) and waits for it. */
    public static void answerOnOtherThread(int id, int button) throws InterruptedException {
        Thread ui = new Thread(() -> nativeOnFinishDialog(System.nanoTime(), id, button), "ui");
        ui.start();
        ui.join();
    }

    private static native void nativeOnFinishDialog(long token, int id, int button);
}
