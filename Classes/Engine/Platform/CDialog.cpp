/*
 * Sends dialog, toast and link requests to static Java methods and decides what the game does when
 * a dialog is answered. Outgoing calls run through callUtilityHelper and return without an answer.
 * The id passed out with a dialog comes back to processDialogCallback, which informs the listener
 * and then quits, opens the download link or does nothing. The shared state is the single instance
 * and the listener it holds.
 */
#include "CDialog.h"

#include <strings.h>
#include <cstring>

#include "Data/LocalizedString.h"
#include "JavaClasses.h"
#include "Model/GameConfig.h"
#include "base/Log.h"
#include "jni/JniHelper.h"
#include "jni/MainThreadQueue.h"
#include "run/Director.h"

CDialog* CDialog::_dialog = nullptr;

namespace {

// Looks the UtilityHelper method up, calls it with `args`, releases the class.
// True when the look-up succeeded.
bool callUtilityHelper(const char* method, const char* signature, std::initializer_list<stage::JniArg> args) {
    // The answer to what is shown now comes back on this thread.
    stage::MainThreadQueue::getInstance()->attach();
    stage::JniMethodInfo info;
    // When the look-up fails, nothing is called and nothing is released; the false result tells
    // the caller that no request went out.
    if (!stage::JniHelper::getStaticMethodInfo(info, java_classes::kUtilityHelper, method, signature)) return false;
    stage::JniHelper::callStaticVoidMethod(info, args);
    // JNI keeps a local reference until control returns to Java, so repeated calls from one
    // long-running native method would pile them up without this release.
    stage::JniHelper::deleteLocalRef(info);
    return true;
}

}  // namespace

CDialog* CDialog::shared() {
    if (!_dialog) _dialog = new CDialog();
    return _dialog;
}

// The listener is lost with the instance and has to be set again on the next one. Pointers
// obtained earlier from shared() must not be used after this.
void CDialog::purge() {
    delete _dialog;
    _dialog = nullptr;
}

void CDialog::showYesNoDialog(int id, const char* title, const char* message, const char* positive,
                              const char* negative) {
    stage::log("+++++++++++++CDialog::showYesNoDialog++++++++++++");
    // The arguments must match the signature constant in order and type: four strings, then the
    // 64-bit id. The compiler cannot check this across JNI.
    if (callUtilityHelper(
            java_classes::kShowYesNoDialog, java_classes::kShowYesNoDialogSignature,
            {stage::JniArg::string(title), stage::JniArg::string(message), stage::JniArg::string(positive),
             stage::JniArg::string(negative), stage::JniArg::int64(id)})) {
        // Logged only when the method was found, so an opening line without this one in the log
        // points to a failed look-up.
        stage::log("----------------CDialog::showYesNoDialog-------------");
    }
}

void CDialog::showOKDialog(int id, const char* title, const char* message, const char* button) {
    callUtilityHelper(java_classes::kShowOkDialog, java_classes::kShowOkDialogSignature,
                      {stage::JniArg::string(title), stage::JniArg::string(message), stage::JniArg::string(button),
                       stage::JniArg::int64(id)});
}

void CDialog::showToastWithLongTime(const char* text) {
    callUtilityHelper(java_classes::kShowLongToast, java_classes::kOneStringSignature, {stage::JniArg::string(text)});
}

void CDialog::showToastWithShortTime(const char* text) {
    callUtilityHelper(java_classes::kShowShortToast, java_classes::kOneStringSignature, {stage::JniArg::string(text)});
}

bool CDialog::isOpenableLink(const char* url) {
    if (!url) return false;
    const size_t length = std::strlen(url);
    size_t scheme = 0;
    if (length > 7 && strncasecmp(url, "http://", 7) == 0) scheme = 7;
    if (length > 8 && strncasecmp(url, "https://", 8) == 0) scheme = 8;
    if (scheme == 0 || length > 4096) return false;
    // Nothing a browser launcher could take for a second argument or a control.
    for (size_t i = 0; i < length; ++i) {
        // As unsigned values, bytes from 0x80 up, such as those of UTF-8 text, pass the test.
        // Where char is signed they would be negative, fall under the blank and be refused.
        const auto c = static_cast<unsigned char>(url[i]);
        if (c <= ' ' || c == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`' || c == '<' || c == '>') {
            return false;
        }
    }
    return true;
}

void CDialog::openLink(const char* url) {
    // The download link comes from the server: never hand the browser a
    // file:, intent: or script link.
    if (!isOpenableLink(url)) {
        stage::logAt(stage::LogLevel::kWarning, "CDialog: refusing to open the link '%s'", url ? url : "(null)");
        return;
    }
    callUtilityHelper(java_classes::kOpenLink, java_classes::kOneStringSignature, {stage::JniArg::string(url)});
}

void CDialog::showDialogConnectionError() {
    showYesNoDialog(kDialogConnectionError, "", localizedString("txt_cant_connect_to_server", "").c_str(),
                    localizedString("text_try_cmd", "").c_str(), localizedString("text_exit_game_cmd", "").c_str());
}

void CDialog::showDialogExitGame() {
    // Here the exit text is on the positive button, whereas the connection and update dialogs have
    // it on the negative one. processDialogCallback depends on this placement, so swapping the
    // texts means changing its cases as well.
    showYesNoDialog(kDialogExitGame, "", localizedString("text_exit_game_alert", "").c_str(),
                    localizedString("text_exit_game_cmd", "").c_str(), localizedString("text_btn_back", "").c_str());
}

void CDialog::showDialogUpdateVersion() {
    showYesNoDialog(kDialogUpdateVersion, "", localizedString("text_update_version_alert", "").c_str(),
                    localizedString("text_update", "").c_str(), localizedString("text_exit_game_cmd", "").c_str());
}

// With a single button there is no choice to make, so the answer ends the game whatever its code.
void CDialog::showDialogMaintain(const char* message) { showOKDialog(kDialogMaintain, "", message, "OK"); }

void CDialog::processDialogCallback(int id, int button) {
    // Runs before the switch so that the listener hears the answer before the director is told to
    // end.
    if (answerListener) answerListener->onDialogAnswer(id, button);
    bool quit = false;
    switch (id) {
        // A positive answer leaves quit false and does nothing more here, so any new connection
        // attempt is left to the listener.
        case kDialogConnectionError: quit = button == kButtonNegative; break;
        case kDialogExitGame: quit = button == kButtonPositive; break;
        case kDialogUpdateVersion:
            if (button == kButtonNegative) {
                quit = true;
            } else {
                const std::string link = GameConfig::shared()->getLinkDownLoad();
                // quit stays false, so the game keeps running behind the browser. An empty link
                // has no accepted scheme, and openLink then only logs its warning.
                openLink(link.c_str());
            }
            break;
        case kDialogMaintain: quit = true; break;
        default: break;
    }
    if (quit) stage::Director::getInstance()->end();
}
