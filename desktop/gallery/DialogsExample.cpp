#include "ExampleScreen.h"
#include "Examples.h"

namespace {
class DialogsExample : public ExampleScreen {
public:
    DialogsExample() : ExampleScreen("Dialogs", "soon") {}
    void build() override {}
};
}  // namespace

BaseGUI* makeDialogsExample() { return new DialogsExample(); }
