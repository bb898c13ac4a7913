#include "InWindowPlatform.h"

#include <algorithm>

#include "InWindowDialog.h"

void InWindowPlatform::pollEvents(std::vector<stage::PlatformEvent>& out) {
    const size_t first = out.size();
    _inner->pollEvents(out);
    InWindowDialog* dialog = InWindowDialog::openOne();
    if (!dialog) return;
    // Only the first back key answers; a second one in the same poll would
    // reach the screen under it once the dialog is closed, so it goes too.
    bool answered = false;
    const auto taken =
        std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [&](const stage::PlatformEvent& e) {
            if (e.type != stage::PlatformEvent::Type::kBackKey) return false;
            if (!answered && dialog->isOpen()) dialog->cancel();
            answered = true;
            return true;
        });
    out.erase(taken, out.end());
}

bool InWindowPlatform::showMessageBox(const char* title, const char* message) {
    return InWindowDialog::shared()->notify(title, message);
}
