/*
 * Holds the names and signatures used both to look up Java methods and to register the host
 * handlers that replace them, so the two sides cannot drift apart. A change here must be matched
 * in the Java code, since JNI finds methods by exact name and signature.
 */
#pragma once

// The app's Java classes and static methods that the library calls, exactly as
// the Java side declares them.
namespace java_classes {

inline constexpr const char* kUtilityHelper = "com/tav/tobble/UtilityHelper";
inline constexpr const char* kShowYesNoDialog = "showYesNoDialog";
// Four strings and a long (J), returning void (V); the long carries the dialog id.
inline constexpr const char* kShowYesNoDialogSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V";
inline constexpr const char* kShowOkDialog = "showOkDialog";
// One string fewer than the yes/no form, as there is a single button label.
inline constexpr const char* kShowOkDialogSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V";
inline constexpr const char* kShowLongToast = "showLongToast";
inline constexpr const char* kShowShortToast = "showShortToast";
inline constexpr const char* kOpenLink = "openLink";
inline constexpr const char* kOneStringSignature = "(Ljava/lang/String;)V";

inline constexpr const char* kJNIConnection = "com/tav/jni/JNIConnection";
inline constexpr const char* kGetIMEI = "getIMEI";
inline constexpr const char* kGetIMEISignature = "()Ljava/lang/String;";

inline constexpr const char* kKedJNI = "com/tav/dorrik/KedJNI";
inline constexpr const char* kShareFacebook = "shareFacebook";
inline constexpr const char* kShowAdsFull = "showAdsFull";
inline constexpr const char* kNoArgumentSignature = "()V";

}  // namespace java_classes
