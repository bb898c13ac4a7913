#pragma once

// The phone's own dialogs, toasts and browser, reached through static methods
// of the Java class "com/tav/tobble/UtilityHelper". A dialog is fire and
// forget: the Java side answers later through the native method
// Java_com_tav_tobble_UtilityHelper_nativeOnFinishDialog with the dialog's id
// and the button code (1 positive, 0 negative), which lands in
// processDialogCallback on the main thread. Without the Java class every call
// does nothing (the bridge logs one line). Main thread.
// Told of each dialog answer before CDialog acts on it.
class DialogAnswerListener {
public:
    virtual ~DialogAnswerListener() = default;
    virtual void onDialogAnswer(int id, int button) = 0;
};

class CDialog {
public:
    // Dialog ids, handed to Java and given back with the answer.
    static constexpr int kDialogConnectionError = 0;
    static constexpr int kDialogExitGame = 1;
    static constexpr int kDialogUpdateVersion = 2;
    static constexpr int kDialogMaintain = 3;
    // Button codes of the answer.
    static constexpr int kButtonNegative = 0;
    static constexpr int kButtonPositive = 1;

    // The one instance, made on the first call (and the first after purge).
    static CDialog* shared();
    // Deletes the instance.
    static void purge();

    // A two-button dialog; the id goes to Java widened to 64 bits.
    void showYesNoDialog(int id, const char* title, const char* message, const char* positive, const char* negative);
    // A one-button dialog.
    void showOKDialog(int id, const char* title, const char* message, const char* button);
    // A toast shown for the phone's long or short time.
    void showToastWithLongTime(const char* text);
    void showToastWithShortTime(const char* text);
    // Opens `url` in the browser. Only http:// and https:// links without
    // blanks, quotes or control characters are handed on; any other is refused
    // with one warning line.
    void openLink(const char* url);
    static bool isOpenableLink(const char* url);

    // The canned dialogs: ids 0 to 2 with the localized texts of
    // "txt_cant_connect_to_server" / "text_try_cmd" / "text_exit_game_cmd",
    // "text_exit_game_alert" / "text_exit_game_cmd" / "text_btn_back" and
    // "text_update_version_alert" / "text_update" / "text_exit_game_cmd";
    // id 3 shows `message` with one "OK" button. Titles are empty.
    void showDialogConnectionError();
    void showDialogExitGame();
    void showDialogUpdateVersion();
    void showDialogMaintain(const char* message);

    // Acts on an answer: ends the director for (0, 0), (1, 1), (2, 0) and
    // (3, any); opens GameConfig's download link for (2, not 0); nothing else.
    void processDialogCallback(int id, int button);
    // Who hears of every answer first (not owned; null: nobody). A screen that
    // asks its own questions (ids other than the four above) reads them here.
    void setAnswerListener(DialogAnswerListener* listener) { answerListener = listener; }
    DialogAnswerListener* getAnswerListener() const { return answerListener; }

    static CDialog* _dialog;

private:
    CDialog() = default;
    DialogAnswerListener* answerListener = nullptr;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;
};
